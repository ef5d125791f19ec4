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

constexpr int PartsRight = 94;
/** The boxes of an order are taken only past these many characters. */
constexpr int PartNameLength = 3, PartPriceLength = 1, PartOrderLength = 3;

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
    Button266.onClick = [this] { Button266Click(); };
    sg23.onSelectCell = [this](int col, int row, bool&) { sg23SelectCell(col, row); };
    Button267.onClick = [this] { Button267Click(); };
    Button268.onClick = [this] { Button268Click(); };
    CheckBox394.onClick = [this] { CheckBox394Click(); };
    CheckBox395.onClick = [this] { CheckBox395Click(); };
}

void VehicleScreen::Button266Click()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, PartsRight))
        return;
    const QString part = Edit480.text(), quantity = Edit481.text(), price = Edit482.text(), order = Edit483.text();
    if (part.size() <= PartNameLength || quantity.isEmpty() || price.size() <= PartPriceLength
        || order.size() <= PartOrderLength)
        return;
    data::Query ins(m_form.db(), QStringLiteral(
        "INSERT INTO vehpart (vehreg, part, quan, price, pord, partwho, partwhen, partrec, partrecwho, partrecwhen) "
        "VALUES (:reg, :part, :quantity, :price, :order, :user, current_timestamp, 'N', 'None', '2001-01-01')"));
    ins.bind("reg", NewReg.text())
        .bind("part", part)
        .bind("quantity", quantity)
        .bind("price", price)
        .bind("order", order)
        .bind("user", m_form.login.UserName);
    ins.execSql();
    // The line carries no key: it is received once the vehicle is opened again.
    AddToGridList(sg23, {part, quantity, price, order, QString(), QStringLiteral("N")});
    for (ui::Edit* box : {&Edit480, &Edit481, &Edit482, &Edit483})
        box->setText(QString());
}

void VehicleScreen::sg23SelectCell(int /*col*/, int row)
{
    touch();
    if (row < 1 || row >= sg23.rowCount())
        return;
    const QString key = sg23.cell(4, row);
    if (key.isEmpty() || sg23.cell(5, row) != QLatin1String("N") || !GridListKey(key))
        return;
    // Only a part of the vehicle on screen that still waits: a key of the
    // order system that names another vehicle's row offers nothing.
    data::Query q(m_form.db(), QStringLiteral(
        "SELECT tranid FROM vehpart WHERE tranid = :key AND vehreg = :reg AND partrec = 'N'"));
    q.bind("key", key.toLongLong()).bind("reg", NewReg.text());
    q.open();
    if (q.eof())
        return;
    Label1792.setCaption(key);
    Label1790.setCaption(sg23.cell(1, row) + QStringLiteral(" X ") + sg23.cell(0, row));
    Panel111.show();
    Panel111.bringToFront();
}

void VehicleScreen::Button267Click()
{
    touch();
    ReceiveVehiclePart(m_form.db(), Label1792.caption(), NewReg.text(), m_form.login.UserName, Edit463.text());
    Panel111.hide();
}

void VehicleScreen::Button268Click()
{
    touch();
    Panel111.hide();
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
