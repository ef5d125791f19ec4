// The Netstar tab of the vehicle record: the tracking contract, the one-time
// record of the debit order change, the unit replacements (code "1") and the
// unit tests (code "111"), each new or edited from its list row.

#include "app/rights.h"
#include "data/data.h"
#include "fleet/gridlist.h"
#include "fleet/vehiclescreen.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace fleet {

namespace {

/** Right 95 "Netstar Battery": the tab's "Update", "Replace Unit" and the replacement's "Save". */
constexpr int TrackingRight = 95;

const QString UnitReplacedEvent = QStringLiteral("1"), UnitTestEvent = QStringLiteral("111");

struct StampColumns
{
    const char *who, *when;
    /** A stored name this long or longer counts as done. */
    int doneFrom;
};

StampColumns stampColumns(VehicleStamp stamp)
{
    switch (stamp) {
    case VehicleStamp::DebitOrderChanged:
        return {"netcontuser", "netcontdate", 6};
    case VehicleStamp::LogbookScanned:
        return {"logscanwho", "logscanwhen", 5};
    case VehicleStamp::ReRegistered:
        break;
    }
    return {"reregwho", "reregwhen", 5};
}

} // namespace

bool StampVehicle(data::Connection& db, VehicleStamp stamp, const QString& registration, const QString& user)
{
    const StampColumns c = stampColumns(stamp);
    data::Query up(db, QStringLiteral("UPDATE vehicle SET %1 = :user, %2 = current_timestamp "
                                      "WHERE regnr = :reg AND CHAR_LENGTH(COALESCE(%1, '')) < :done")
                           .arg(QLatin1String(c.who), QLatin1String(c.when)));
    up.bind("user", user).bind("reg", registration).bind("done", c.doneFrom);
    return up.execSql() > 0;
}

bool StampNewLogbook(data::Connection& db, const QString& vehicleId)
{
    data::Query up(db, QStringLiteral(
        "UPDATE vehicle SET newlogrec = current_timestamp WHERE tranid = :id AND COALESCE(lrec, '') <> 'Y'"));
    up.bind("id", vehicleId);
    return up.execSql() > 0;
}

void VehicleScreen::Button70Click()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, TrackingRight))
        return;
    data::Query up(m_form.db(), QStringLiteral(
        "UPDATE vehicle SET netsys = :system, netexp = :expire, conttype = :type, contend = :start WHERE tranid = :id"));
    up.bind("system", NetSys.text())
        .bind("expire", NetExp.date())
        .bind("type", ComboBox212.text())
        .bind("start", dt66.date())
        .bind("id", NewVehId.caption());
    up.execSql();
}

void VehicleScreen::CheckBox503Click()
{
    touch();
    // The record opener ticks a recorded change with the box disabled; only the operator's own tick records.
    if (!CheckBox503.enabled() || !CheckBox503.checked() || !Label2367.caption().isEmpty())
        return;
    const QString& user = m_form.login.UserName;
    const QDateTime now = m_form.desktop().clock().now();
    QString shown = user + QLatin1Char(' ') + now.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
                    now.toString(QStringLiteral("hh:mm:ss"));
    if (!StampVehicle(m_form.db(), VehicleStamp::DebitOrderChanged, NewReg.text(), user)) {
        // Another workstation recorded it first: its record is the one shown.
        data::Query q(m_form.db(), QStringLiteral(
            "SELECT netcontuser, netcontdate FROM vehicle WHERE regnr = :reg ORDER BY tranid LIMIT 1"));
        q.bind("reg", NewReg.text());
        q.open();
        if (!q.eof() && !q.field("netcontuser").asString().isEmpty()) {
            const QDateTime when = q.field("netcontdate").asDateTime();
            shown = q.field("netcontuser").asString() + QLatin1Char(' ') +
                    when.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
                    when.toString(QStringLiteral("hh:mm:ss"));
        }
    }
    CheckBox503.setEnabled(false);
    Label2367.setCaption(shown);
}

void VehicleScreen::Button258Click()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, TrackingRight))
        return;
    Label2366.setCaption(QString());
    Panel109.show();
    Panel109.bringToFront();
}

void VehicleScreen::Button260Click()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, TrackingRight))
        return;
    const QString replaced = CheckBox397.checked() ? QStringLiteral("Y") : QStringLiteral("N");
    const QString id = Label2366.caption(), reg = NewReg.text();
    if (id.isEmpty()) {
        data::Query up(m_form.db(), QStringLiteral(
            "UPDATE vehicle SET netbatcomp = :replaced, netbatdone = :user, netbatwhen = current_timestamp "
            "WHERE tranid = :id"));
        up.bind("replaced", replaced).bind("user", m_form.login.UserName).bind("id", NewVehId.caption());
        up.execSql();
        data::Query ins(m_form.db(), QStringLiteral(
            "INSERT INTO vehevent (vehreg, vehwhat, vehwhen, vehuser, nowdate, vehres, servcom, irnr, ordnr, servtyp) "
            "VALUES (:reg, :what, :when, :user, current_timestamp, 'Replaced', :notes, :ir, :order, :replaced)"));
        ins.bind("reg", reg)
            .bind("what", UnitReplacedEvent)
            .bind("when", dt120.date())
            .bind("user", m_form.login.UserName)
            .bind("notes", Memo22.text())
            .bind("ir", Edit664.text())
            .bind("order", Edit476.text())
            .bind("replaced", replaced);
        ins.execSql();
    } else if (GridListKey(id)) {
        data::Query up(m_form.db(), QStringLiteral(
            "UPDATE vehevent SET vehwhen = :when, servcom = :notes, irnr = :ir, ordnr = :order, servtyp = :replaced "
            "WHERE tranid = :id AND vehreg = :reg AND vehwhat = :what"));
        up.bind("when", dt120.date())
            .bind("notes", Memo22.text())
            .bind("ir", Edit664.text())
            .bind("order", Edit476.text())
            .bind("replaced", replaced)
            .bind("id", id)
            .bind("reg", reg)
            .bind("what", UnitReplacedEvent);
        up.execSql();
    }
    Panel109.hide();
}

void VehicleScreen::Button259Click()
{
    touch();
    Panel109.hide();
}

void VehicleScreen::Button505Click()
{
    touch();
    dt67.setDateTime(QDateTime(today(), QTime(0, 0)));
    ComboBox213.setText(QString());
    Memo24.setText(QString());
    Label2398.setCaption(QString());
    Panel159.show();
    Panel159.bringToFront();
}

void VehicleScreen::Button507Click()
{
    touch();
    const QString id = Label2398.caption(), reg = NewReg.text(), result = ComboBox213.text();
    if (id.isEmpty()) {
        // A new test without one of the results is skipped; the panel stays open.
        if (!ComboBox213.items().contains(result))
            return;
        data::Query ins(m_form.db(), QStringLiteral(
            "INSERT INTO vehevent (vehreg, vehwhat, vehwhen, vehuser, nowdate, vehres, servcom) "
            "VALUES (:reg, :what, :when, :user, current_timestamp, :result, :notes)"));
        ins.bind("reg", reg)
            .bind("what", UnitTestEvent)
            .bind("when", dt67.date())
            .bind("user", m_form.login.UserName)
            .bind("result", result)
            .bind("notes", Memo24.text());
        ins.execSql();
        ComboBox213.setText(QString());
    } else if (GridListKey(id)) {
        data::Query up(m_form.db(), QStringLiteral(
            "UPDATE vehevent SET vehwhen = :when, vehres = :result, servcom = :notes "
            "WHERE tranid = :id AND vehreg = :reg AND vehwhat = :what"));
        up.bind("when", dt67.date())
            .bind("result", result)
            .bind("notes", Memo24.text())
            .bind("id", id)
            .bind("reg", reg)
            .bind("what", UnitTestEvent);
        up.execSql();
    }
    Panel159.hide();
}

void VehicleScreen::Button506Click()
{
    touch();
    Panel159.hide();
}

} // namespace fleet
