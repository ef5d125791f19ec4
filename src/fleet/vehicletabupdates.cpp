// Three tabs of the vehicle record that write the vehicle row or add to its
// history: the branch transfer, Info and the fuel notes.

#include "app/rights.h"
#include "data/data.h"
#include "fleet/gridlist.h"
#include "fleet/vehiclescreen.h"
#include "shell/tform1.h"
#include "ui/layout.h"

namespace fleet {

namespace {

constexpr int UpdateRow = ui::layout::RowHeight, UpdatePitch = UpdateRow + 4;
constexpr int TransferRight = 90;
/** A transfer's branch name is taken only past this many characters. */
constexpr int TransferBranchLength = 5;
/** The code of a branch transfer in `vehevent`. */
const QString TransferEvent = QStringLiteral("7");

QString listDay(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

void VehicleScreen::layOutTabUpdates()
{
    Button336.setCaption(QStringLiteral("Update"));
    Button336.setBounds(148, 4 + 5 * UpdatePitch + 4, 90, ui::layout::ButtonHeight);
    Button510.setCaption(QStringLiteral("Notes"));
    Button510.setBounds(660, 4, 90, ui::layout::ButtonHeight);

    // The fuel notes lie over the record's tabs, below its header.
    Panel161.setCaptionApart(QStringLiteral("Fuel Notes"));
    Panel161Title.setCaption(QStringLiteral("Fuel Notes"));
    Panel161Title.setBold(true);
    Panel161Title.setBounds(12, 8, 300, UpdateRow);
    Memo25.setBounds(12, 8 + UpdatePitch, 640, 171 - UpdatePitch - 20);
    Button512.setCaption(QStringLiteral("Update"));
    Button511.setCaption(QStringLiteral("Close"));
    Button512.setBounds(666, 8 + UpdatePitch, 90, ui::layout::ButtonHeight);
    Button511.setBounds(666, 8 + UpdatePitch + ui::layout::ButtonHeight + 6, 90, ui::layout::ButtonHeight);
}

void VehicleScreen::bindTabUpdates()
{
    Button233.onClick = [this] { Button233Click(); };
    Button336.onClick = [this] { Button336Click(); };
    Button510.onClick = [this] { Button510Click(); };
    Button512.onClick = [this] { Button512Click(); };
    Button511.onClick = [this] { Button511Click(); };
}

void VehicleScreen::Button233Click()
{
    touch();
    if (!app::SecurePosition(m_form.login.SecureString, TransferRight))
        return;
    const QString reg = NewReg.text();

    // The km of the vehicle's newest ended trip, when none is typed.
    if (TransferKm.text().isEmpty()) {
        data::Query trip(m_form.db(), QStringLiteral(
            "SELECT endkm FROM trip WHERE vehreg = :reg AND endkm <> '0' ORDER BY tranid DESC LIMIT 1"));
        trip.bind("reg", reg);
        trip.open();
        if (!trip.eof())
            TransferKm.setText(trip.field("endkm").asString());
    }

    // Another branch, a real name and a km; else nothing, silently.
    const QString to = ComboBox121.text(), from = Label1728.caption(), km = TransferKm.text();
    if (to == from || to.size() <= TransferBranchLength || km.isEmpty())
        return;

    // The vehicle's branch, then the transfer event; a failing
    // insert leaves the branch written.
    data::Query branch(m_form.db(), QStringLiteral("UPDATE vehicle SET branch = :branch WHERE tranid = :id"));
    branch.bind("branch", to).bind("id", NewVehId.caption());
    branch.execSql();
    const QDate now = today();
    const QString& user = m_form.login.UserName;
    data::Query ev(m_form.db(), QStringLiteral(
        "INSERT INTO vehevent (vehreg, vehwhat, vehwhen, vehuser, nowdate, vehres, vehkm, vehwheel) "
        "VALUES (:reg, :what, :when, :user, :today, :to, :km, :from)"));
    ev.bind("reg", reg)
        .bind("what", TransferEvent)
        .bind("when", dt69.date())
        .bind("user", user)
        .bind("today", now)
        .bind("to", to)
        .bind("km", km)
        .bind("from", from);
    ev.execSql();

    // The header shows the new branch as it stands, and the
    // history its line; "Date Done" waits for the next opening. The loaded
    // branch stays, so a second Update records the transfer again.
    NewVehBr.setText(to);
    AddToGridList(sg43, {listDay(now), user, km, to});
}

void VehicleScreen::Button336Click()
{
    touch();
    data::Query up(m_form.db(), QStringLiteral(
        "UPDATE vehicle SET vehwei = :weight, tyrsize = :tyres, vehload = :load, warexkm = :warrantyKm, "
        "warexpdate = :warrantyDate, assetnr = :asset, vehyear = :year, vinnr = :vin WHERE tranid = :id"));
    up.bind("weight", Edit541.text())
        .bind("tyres", Edit537.text())
        .bind("load", Edit542.text())
        .bind("warrantyKm", Edit663.text())
        .bind("warrantyDate", dt209.date())
        .bind("asset", AssetNr.text())
        .bind("year", VehYear.text())
        .bind("vin", VinNr.text())
        .bind("id", NewVehId.caption());
    up.execSql();
}

void VehicleScreen::Button510Click()
{
    touch();
    // Emptied first, so no vehicle shows the notes of the one before.
    Memo25.setText(QString());
    data::Query q(m_form.db(), QStringLiteral("SELECT fuelcomm FROM vehicle WHERE RegNr = :reg ORDER BY tranid LIMIT 1"));
    q.bind("reg", NewReg.text());
    q.open();
    if (!q.eof())
        Memo25.setText(q.field("fuelcomm").asString());
    Panel161.show();
    Panel161.bringToFront();
}

void VehicleScreen::Button512Click()
{
    touch();
    data::Query up(m_form.db(), QStringLiteral("UPDATE vehicle SET fuelcomm = :notes WHERE RegNr = :reg"));
    up.bind("notes", Memo25.text()).bind("reg", NewReg.text());
    up.execSql();
    Panel161.hide();
}

void VehicleScreen::Button511Click()
{
    touch();
    Panel161.hide();
}

} // namespace fleet
