// The Warrantee tab of the vehicle record: the vehicle's warranty claims.

#include "fleet/vehiclewarranty.h"

#include "app/rights.h"
#include "data/data.h"
#include "fleet/gridlist.h"
#include "fleet/recordtablayout.h"
#include "shell/tform1.h"

namespace fleet {

namespace {

// Position in the login's `SecureString` that must be granted before `Button271Click` writes a
// claim.
constexpr int WarrantyRight = 87;
/** "Veh Km" and "Parts" of a claim are taken only past this many characters. */
constexpr int WarrantyBoxLength = 3;

} // namespace

// The controls are built on `m_sheet` by their member initialisers, so the header has to declare
// that reference ahead of them.
VehicleWarrantyTab::VehicleWarrantyTab(shell::TForm1& form, ui::TabSheet& sheet, const ui::Edit& registration,
                                       VehicleRecord& opened)
    : VehicleRecordTab(form, opened)
    , m_sheet(sheet)
    , m_registration(registration)
{
    layOut();
    Button271.onClick = [this] { Button271Click(); };
}

void VehicleWarrantyTab::load(const VehicleRecord& /*opened*/)
{
    // The opened record is not read here: these boxes belong to a claim still to be entered, and
    // stored claims come through `fillLists`.
    for (ui::Edit* e : {&Edit484, &Edit485, &Edit680, &Edit681})
        e->setText(QString());
    recordtab::PutDay(dt57, today());
}

void VehicleWarrantyTab::fillLists(const QString& registration)
{
    // Ordered by `tranid` and not by claim date, so a back-dated claim stays where its key puts
    // it.
    data::Query q(m_form.db(), QStringLiteral("SELECT vehdate, vehkm, vehpart, vehwho, irnr, repby FROM vehwar "
                                              "WHERE regnr = :reg ORDER BY tranid"));
    q.bind("reg", registration);
    q.open();
    GridListFill fill(sg26, {QStringLiteral("Date"), QStringLiteral("Km"), QStringLiteral("Parts"), QStringLiteral("User"),
                             QStringLiteral("Ir Nr"), QStringLiteral("Repaired By")});
    auto s = [](data::Query& r, const char* col) { return r.field(col).asString(); };
    for (data::Query& r : q.rows())
        fill.add(ui::gridRow(GridListDate(r.field("vehdate")), s(r, "vehkm"), s(r, "vehpart"), s(r, "vehwho"),
                             s(r, "irnr"), s(r, "repby")));
}

void VehicleWarrantyTab::layOut()
{
    using namespace recordtab;
    sg26.setBounds(4, 4, 470, GridHeight);
    ShapeGrid(sg26, 6, {75, 60, 110, 80, 60, 80});
    Place(m_captions, m_sheet,
          {{"Date", &dt57}, {"Veh Km", &Edit484}, {"Parts", &Edit485}, {"IR Nr", &Edit680}, {"Repaired by", &Edit681}},
          484, 4, 80, 170, 5);
    Buttons({{&Button271, "Add"}}, 568, 4 + 5 * Pitch + 2);
}

void VehicleWarrantyTab::Button271Click()
{
    // Runs ahead of the right and length checks, so a refused click reaches it too.
    touch();
    if (!shell::SecurePosition(m_form.login.SecureString, WarrantyRight))
        return;
    const QString km = Edit484.text(), parts = Edit485.text();
    // Each text needs at least four characters: "999" km is turned away, "1000" passes. The return
    // is silent and leaves the boxes as typed.
    if (km.size() <= WarrantyBoxLength || parts.size() <= WarrantyBoxLength)
        return;
    const QString& user = m_form.login.UserName;
    data::Query ins(m_form.db(), QStringLiteral(
        "INSERT INTO vehwar (regnr, vehkm, vehdate, vehpart, vehwho, vehwhen, irnr, repby) "
        "VALUES (:reg, :km, :claimed, :parts, :user, current_timestamp, :ir, :by)"));
    ins.bind("reg", m_registration.text())
        .bind("km", km)
        .bind("claimed", dt57.date())
        .bind("parts", parts)
        .bind("user", user)
        .bind("ir", Edit680.text())
        .bind("by", Edit681.text());
    // The insert precedes the list line: if it throws, no row is added and the boxes keep their
    // text.
    ins.execSql();

    // The one empty row of a list without claims, else a new last row; the
    // IR number and the repairer show from the next opening.
    const bool onlyEmptyRow = sg26.rowCount() == 2 && sg26.cell(0, 1).isEmpty();
    // Rows count from 0 with the headings in row 0, so `rowCount()` is the index just past the
    // last row: with 4 rows the claim goes into row 4.
    PutGridListRow(sg26, onlyEmptyRow ? 1 : sg26.rowCount(), {recordtab::ListDay(dt57.date()), km, parts, user});
    // Emptying these two makes a repeated click stop at the length check instead of inserting the
    // claim again. The date, IR number and repairer stay until `load` resets them.
    Edit484.setText(QString());
    Edit485.setText(QString());
}

} // namespace fleet
