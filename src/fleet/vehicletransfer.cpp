// The Branch tab of the vehicle record: a vehicle moved to another branch.

#include "fleet/vehicletransfer.h"

#include "app/rights.h"
#include "data/data.h"
#include "fleet/gridlist.h"
#include "fleet/recordtablayout.h"
#include "fleet/vehiclerecordrow.h"
#include "shell/tform1.h"

namespace fleet {

namespace {

constexpr int TransferRight = 90;
/** A transfer's branch name is taken only past this many characters. */
constexpr int TransferBranchLength = 5;
/** The code of a branch transfer in `vehevent`. */
const QString TransferEvent = QStringLiteral("7");

} // namespace

VehicleTransferTab::VehicleTransferTab(shell::TForm1& form, ui::TabSheet& sheet, const ui::Edit& registration,
                                       const ui::Label& vehicleId, ui::ComboBox& branchShown, VehicleRecord& opened)
    : VehicleRecordTab(form, opened)
    , m_sheet(sheet)
    , m_registration(registration)
    , m_vehicleId(vehicleId)
    , m_branchShown(branchShown)
{
    layOut();
    Button233.onClick = [this] { Button233Click(); };
}

void VehicleTransferTab::layOut()
{
    using namespace recordtab;
    sg43.setBounds(4, 4, 430, GridHeight);
    ShapeGrid(sg43, 5, {80, 100, 70, 90, 80});
    Place(m_captions, m_sheet, {{"Transfer", &ComboBox121}, {"Date", &dt69}, {"Km", &TransferKm}}, 446, 4, 80, 150, 3);
    ComboBox121.setStyle(ui::ComboBox::Style::DropDownList);
    Label1728.setBounds(446, 4 + 5 * Pitch, 80, Row - 3);
    Label1728.hide();
    Buttons({{&Button233, "Update"}}, 446, 4 + 3 * Pitch + 4);
}

void VehicleTransferTab::load(const VehicleRecord& r)
{
    Label1728.setCaption(r.branch);
    ComboBox121.setText(QString());
    TransferKm.setText(QString());
    recordtab::PutDay(dt69, today());
}

void VehicleTransferTab::fillLists(const QString& registration)
{
    data::Query q(m_form.db(), QStringLiteral(
        "SELECT vehwhen, vehuser, vehkm, vehres, nowdate FROM vehevent WHERE vehreg = :reg AND vehwhat IN ('7') "
        "ORDER BY tranid"));
    q.bind("reg", registration);
    q.open();
    GridListFill fill(sg43, {QStringLiteral("Date"), QStringLiteral("User"), QStringLiteral("Km"),
                             QStringLiteral("To Branch"), QStringLiteral("Date Done")});
    for (data::Query& r : q.rows())
        fill.add(ui::gridRow(GridListDate(r.field("vehwhen")), r.field("vehuser").asString(), r.field("vehkm").asString(),
                             r.field("vehres").asString(), GridListDate(r.field("nowdate"))));
    loadBranches();
}

void VehicleTransferTab::loadBranches()
{
    if (ComboBox121.items().size() >= 2)
        return;
    data::Query q(m_form.db(), QStringLiteral("SELECT branchname FROM branch ORDER BY branchname"));
    q.open();
    QStringList names;
    for (data::Query& r : q.rows())
        names << r.field("branchname").asString();
    ComboBox121.setItems(names);
}

void VehicleTransferTab::Button233Click()
{
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, TransferRight))
        return;
    const QString reg = m_registration.text();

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

    // The vehicle's branch and the transfer event together, or neither.
    data::Transaction t(m_form.db());
    data::Query branch(m_form.db(), QStringLiteral("UPDATE vehicle SET branch = :branch WHERE tranid = :id"));
    branch.bind("branch", to).bind("id", m_vehicleId.caption());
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
    t.commit();

    // The header shows the new branch as it stands, and the
    // history its line; "Date Done" waits for the next opening. The loaded
    // branch stays, so a second Update records the transfer again.
    m_branchShown.setText(to);
    AddToGridList(sg43, {recordtab::ListDay(now), user, km, to});
}

} // namespace fleet
