// A vehicle's papers on its own row: the Finance tab, the logbook panel with
// the change of ownership, the two one-time logbook stamps, the
// roadworthiness tests (code "22") and the licence renewal panel.

#include "app/rights.h"
#include "data/data.h"
#include "fleet/fleetdates.h"
#include "fleet/gridlist.h"
#include "fleet/recordtablayout.h"
#include "fleet/vehiclescreen.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"

#include <memory>

namespace fleet {

namespace {

/** Right 91 "Update finance": the Finance tab's "Update", "Logbook" and the logbook panel's "Update". */
constexpr int FinanceRight = 91;
/** Right 97 "Update general": the renewal panel's "Update". */
constexpr int RenewalRight = 97;
/** A roadworthiness result is recorded from this many characters. */
constexpr int CorResultLength = 4;
/** "Purchase Order" alone is written from this many characters. */
constexpr int PurchaseOrderLength = 3;

constexpr int PaperRow = ui::layout::RowHeight, PaperPitch = PaperRow + 4;

const QString CorTestEvent = QStringLiteral("22");

QString paperFlag(bool ticked) { return ticked ? QStringLiteral("Y") : QStringLiteral("N"); }

/** The letter of a hidden "Y"/"N" label at that place; anything else counts as not "N". */
bool loadedNo(const QString& letters, int at) { return letters.size() > at && letters.at(at) == QLatin1Char('N'); }

} // namespace

void VehicleScreen::layOutPapers()
{
    // "COR": the past tests on the left, a new test and the re-test on the right.
    recordtab::RecordPanel(Panel67, Panel67Title, "COR", 60, 50, 650, 330);
    constexpr int Top = 40, Right = 372;
    sg52.setBounds(12, Top, 346, 330 - Top - 50);
    sg52.setColCount(3);
    sg52.setFixedCols(0);
    sg52.setColWidth(0, 90);
    sg52.setColWidth(1, 140);
    sg52.setColWidth(2, 100);
    int y = Top;
    recordtab::CaptionedBox(m_tabCaptions, Panel67, "Test Date", dt94, Right, y, 100, 150);
    recordtab::CaptionedBox(m_tabCaptions, Panel67, "Result", ComboBox218, Right, y += PaperPitch, 100, 150);
    Button515.setCaption(QStringLiteral("Test"));
    Button515.setBounds(Right + 104, y += PaperPitch, 90, ui::layout::ButtonHeight);
    y += PaperPitch + 16;
    recordtab::CaptionedBox(m_tabCaptions, Panel67, "Re-Test Date", dt95, Right, y, 100, 150);
    auto notes = std::make_unique<ui::Label>(Panel67, QString());
    notes->setCaption(QStringLiteral("Notes"));
    notes->setBounds(Right, (y += PaperPitch) + 3, 100, PaperRow - 3);
    m_tabCaptions.push_back(std::move(notes));
    Memo27.setBounds(Right + 104, y, 160, 330 - y - 50);
    recordtab::Buttons({{&Button516, "Update"}, {&Button514, "Close"}}, 12, 330 - 40);
}

void VehicleScreen::bindPapersAndTracking()
{

    Button234.onClick = [this] { Button234Click(); };
    Button254.onClick = [this] { Button254Click(); };
    Button255.onClick = [this] { Button255Click(); };
    Button256.onClick = [this] { Button256Click(); };
    CheckBox510.onClick = [this] { CheckBox510Click(); };
    CheckBox511.onClick = [this] { CheckBox511Click(); };
    Button513.onClick = [this] { Button513Click(); };
    Button515.onClick = [this] { Button515Click(); };
    Button516.onClick = [this] { Button516Click(); };
    Button514.onClick = [this] { Button514Click(); };
    Button241.onClick = [this] { Button241Click(); };
    Button242.onClick = [this] { Button242Click(); };
}

void VehicleScreen::Button234Click()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, FinanceRight))
        return;
    data::Query up(m_form.db(), QStringLiteral(
        "UPDATE vehicle SET finhouse = :house, accnr = :account, bank = :bank, finalpay = :final, ownera = :owner, "
        "warrkm = :km, logreq = :requested, logrec = :received, regcom = :notes WHERE tranid = :id"));
    up.bind("house", Edit455.text())
        .bind("account", Edit456.text())
        .bind("bank", Edit457.text())
        .bind("final", dt70.date())
        .bind("owner", Edit458.text())
        .bind("km", Edit468.text())
        .bind("requested", dt97.date())
        .bind("received", dt98.date())
        .bind("notes", Memo26.text())
        .bind("id", NewVehId.caption());
    up.execSql();
}

void VehicleScreen::Button254Click()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, FinanceRight))
        return;
    Panel108.show();
    Panel108.bringToFront();
}

void VehicleScreen::Button255Click()
{
    touch();
    Panel108.hide();
}

void VehicleScreen::Button256Click()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, FinanceRight))
        return;
    const QString id = NewVehId.caption();
    if (CheckBox391.checked() && Label1840.caption() == QLatin1String("N")) {
        StampNewLogbook(m_form.db(), id);
        // The first receipt is recorded: a second Update keeps its time.
        Label1840.setCaption(QStringLiteral("Y"));
    }
    data::Query up(m_form.db(), QStringLiteral(
        "UPDATE vehicle SET logbookorig = :original, logbookcop = :copy, logbookinfo = :info, regch = :changed, "
        "lrec = :received, lrecm = :management, regchord = :order, preb = :budget, cor = :cor, compl = :completed, "
        "loghr = :hr, insig = :signed, tranname = :company WHERE tranid = :id"));
    up.bind("original", ComboBox122.text())
        .bind("copy", ComboBox123.text())
        .bind("info", Edit459.text())
        .bind("changed", paperFlag(CheckBox393.checked()))
        .bind("received", paperFlag(CheckBox391.checked()))
        .bind("management", paperFlag(CheckBox392.checked()))
        .bind("order", Edit475.text())
        .bind("budget", Edit673.text())
        .bind("cor", Edit674.text())
        .bind("completed", Edit675.text())
        .bind("hr", Edit676.text())
        .bind("signed", Edit677.text())
        .bind("company", Edit690.text())
        .bind("id", id);
    up.execSql();
}

void VehicleScreen::stampLogbook(ui::CheckBox& box, VehicleStamp stamp, const QString& caption)
{
    touch();
    // The record opener ticks a stored stamp with the box disabled: only the operator's own tick writes one.
    if (!box.enabled() || !box.checked())
        return;
    QString who = m_form.login.UserName, when = today().toString(QStringLiteral("dd/MM/yyyy"));
    if (!StampVehicle(m_form.db(), stamp, NewReg.text(), who)) {
        // Another workstation stamped it first: its name and date are the ones shown.
        const bool scanned = stamp == VehicleStamp::LogbookScanned;
        data::Query q(m_form.db(), scanned ? QStringLiteral("SELECT logscanwho AS who, logscanwhen AS stamped FROM "
                                                           "vehicle WHERE regnr = :reg ORDER BY tranid LIMIT 1")
                                           : QStringLiteral("SELECT reregwho AS who, reregwhen AS stamped FROM "
                                                           "vehicle WHERE regnr = :reg ORDER BY tranid LIMIT 1"));
        q.bind("reg", NewReg.text());
        q.open();
        if (!q.eof() && !q.field("who").asString().isEmpty()) {
            who = q.field("who").asString();
            when = GridListDate(q.field("stamped"));
        }
    }
    box.setEnabled(false);
    box.setCaption(caption + who + QLatin1Char(' ') + when);
}

void VehicleScreen::CheckBox510Click()
{
    stampLogbook(CheckBox510, VehicleStamp::LogbookScanned, QStringLiteral("Logbook scanned : "));
}

void VehicleScreen::CheckBox511Click()
{
    stampLogbook(CheckBox511, VehicleStamp::ReRegistered, QStringLiteral("Re-Registration complete : "));
}

void VehicleScreen::fillCorList(const QString& registration)
{
    data::Query q(m_form.db(), QStringLiteral(
        "SELECT vehwhen, vehres, vehuser FROM vehevent WHERE vehreg = :reg AND vehwhat = :what ORDER BY tranid"));
    q.bind("reg", registration).bind("what", CorTestEvent);
    q.open();
    GridListFill fill(sg52, {QStringLiteral("Date"), QStringLiteral("Result"), QStringLiteral("User")});
    for (data::Query& r : q.rows())
        fill.add(ui::gridRow(GridListDate(r.field("vehwhen")), r.field("vehres").asString(), r.field("vehuser").asString()));
}

void VehicleScreen::Button513Click()
{
    touch();
    ComboBox218.setText(QString());
    dt94.setDateTime(QDateTime(today(), QTime(0, 0)));
    fillCorList(NewReg.text());
    Panel67.show();
    Panel67.bringToFront();
}

void VehicleScreen::Button515Click()
{
    touch();
    const QString result = ComboBox218.text();
    if (result.size() < CorResultLength)
        return;
    data::Query ins(m_form.db(), QStringLiteral(
        "INSERT INTO vehevent (vehreg, vehwhat, vehwhen, vehuser, nowdate, vehres) "
        "VALUES (:reg, :what, :when, :user, current_timestamp, :result)"));
    ins.bind("reg", NewReg.text())
        .bind("what", CorTestEvent)
        .bind("when", dt94.date())
        .bind("user", m_form.login.UserName)
        .bind("result", result);
    ins.execSql();
    fillCorList(NewReg.text());
}

void VehicleScreen::Button516Click()
{
    touch();
    data::Query up(m_form.db(), QStringLiteral("UPDATE vehicle SET cortest = :retest, corcom = :notes WHERE regnr = :reg"));
    up.bind("retest", dt95.date()).bind("notes", Memo27.text()).bind("reg", NewReg.text());
    up.execSql();
    Panel67.hide();
}

void VehicleScreen::Button514Click()
{
    touch();
    Panel67.hide();
}

void VehicleScreen::Button241Click()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, RenewalRight))
        return;
    // A new vehicle not yet saved: the hidden id still names the vehicle opened before.
    if (m_newVehicle)
        return;
    const QString id = NewVehId.caption(), loaded = Label843.caption();
    const bool renewal = CheckBox385.checked();

    if (renewal && dt100.date() > PlusCalendarMonths(today(), 1) && loadedNo(loaded, 0)) {
        data::Query up(m_form.db(), QStringLiteral(
            "UPDATE vehicle SET regdate = :expiry, regpurord = :order WHERE tranid = :id"));
        up.bind("expiry", dt100.date()).bind("order", Edit465.text()).bind("id", id);
        up.execSql();
        Panel4.hide();
        dt56.setDateTime(QDateTime(dt100.date(), QTime(0, 0)));
    }
    if (Edit465.text().size() >= PurchaseOrderLength && !renewal) {
        data::Query up(m_form.db(), QStringLiteral("UPDATE vehicle SET regpurord = :order WHERE tranid = :id"));
        up.bind("order", Edit465.text()).bind("id", id);
        up.execSql();
        Panel4.hide();
    }
    if (CheckBox387.checked() && loadedNo(loaded, 1)) {
        // Recorded once per vehicle: of two workstations the first one's name and time stand.
        const QDateTime now = m_form.desktop().clock().now();
        data::Query up(m_form.db(), QStringLiteral(
            "UPDATE vehicle SET plonveh = 'Y', plonvehwho = :user, plonvehwhen = :when "
            "WHERE tranid = :id AND COALESCE(plonveh, '') <> 'Y'"));
        up.bind("user", m_form.login.UserName)
            .bind("when", now.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")))
            .bind("id", id);
        up.execSql();
        Label843.setCaption(loaded.left(1) + QStringLiteral("Y"));
        Panel4.hide();
    }
}

void VehicleScreen::Button242Click()
{
    touch();
    Panel4.hide();
}

} // namespace fleet
