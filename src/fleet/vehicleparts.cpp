// The Parts tab of the vehicle record (parts ordered into `vehpart` and their
// receipt) and the repair decision on a damage report.

#include "app/rights.h"
#include "data/data.h"
#include "fleet/gridlist.h"
#include "fleet/vehiclescreen.h"
#include "platform/editionsettings.h"
#include "shell/tform1.h"

namespace fleet {

namespace {


} // namespace

bool IsRepairDecider(const platform::EditionSettings& settings, const QString& userName)
{
    return !userName.isEmpty() && settings.listContains(platform::EditionKey::RepairDeciders, userName);
}

bool ReceiveVehiclePart(data::Connection& db, const QString& key, const QString& registration, const QString& user,
                        const QString& odometer)
{
    if (!GridListKey(key))
        return false;
    data::Query up(db, QStringLiteral(
        "UPDATE vehpart SET partrec = 'Y', partrecwho = :user, partrecwhen = current_timestamp, partkm = :km "
        "WHERE tranid = :key AND vehreg = :reg AND partrec = 'N'"));
    up.bind("user", user).bind("km", odometer).bind("key", key.toLongLong()).bind("reg", registration);
    return up.execSql() == 1;
}

void VehicleScreen::bindParts()
{
    CheckBox394.onClick = [this] { CheckBox394Click(); };
    CheckBox395.onClick = [this] { CheckBox395Click(); };
}

void VehicleScreen::recordRepairDecision(const ui::CheckBox& box, const QString& mark)
{
    touch();
    const QString report = Label1406.caption();
    if (!IsRepairDecider(m_form.settings(), m_form.login.UserName) || !GridListKey(report))
        return;
    // Unticked withdraws the decision: blanks, with the time of the change.
    const bool ticked = box.checked();
    data::Query up(m_form.db(), QStringLiteral(
        "UPDATE vehhist SET mustrep = :mark, mustrepwho = :who, mustrepwhen = current_timestamp WHERE tranid = :id"));
    up.bind("mark", ticked ? mark : QStringLiteral(" "))
        .bind("who", ticked ? m_form.login.UserName : QStringLiteral(" "))
        .bind("id", report.toLongLong());
    up.execSql();
}

void VehicleScreen::CheckBox394Click() { recordRepairDecision(CheckBox394, QStringLiteral("Y")); }

void VehicleScreen::CheckBox395Click() { recordRepairDecision(CheckBox395, QStringLiteral("N")); }

void VehicleScreen::showRepairDecision()
{
    const bool decider = IsRepairDecider(m_form.settings(), m_form.login.UserName);
    CheckBox394.setVisible(decider);
    CheckBox395.setVisible(decider);
    QString mark, who;
    QDate when;
    if (GridListKey(Label1406.caption())) {
        data::Query q(m_form.db(), QStringLiteral("SELECT mustrep, mustrepwho, mustrepwhen FROM vehhist WHERE tranid = :id"));
        q.bind("id", Label1406.caption().toLongLong());
        q.open();
        if (!q.eof()) {
            mark = q.field("mustrep").asString();
            who = q.field("mustrepwho").asString();
            if (!q.field("mustrepwhen").isNull())
                when = q.field("mustrepwhen").asDateTime().date();
        }
    }
    const QString since = who + QLatin1Char(' ') + when.toString(QStringLiteral("dd/MM/yyyy"));
    if (mark == QLatin1String("Y"))
        Label1771.setCaption(QStringLiteral("This damage must be repaired : ") + since);
    else if (mark == QLatin1String("N"))
        Label1771.setCaption(QStringLiteral("This damage may not be repaired : ") + since);
    else
        Label1771.setCaption(decider ? QStringLiteral("Do you want to repair this ?")
                                     : QStringLiteral("Please wait for management decision !"));
    Label1771.show();
}

} // namespace fleet
