/*
 * Builds the vehicle register, wires its buttons and fills its list. Vehicles1Click is the way in:
 * it checks the rights, brings the register to its resting state, lists the unsold vehicles and
 * hands the test date that listVehicles returns to the fleet test panel. Other panels sit on the
 * same surface and are shown or hidden rather than created anew, so frontAndHidePanels has to run
 * before a fresh list is shown. The vehicle grid is shared state: the record and the removal panel
 * find vehicles in it by row and column number.
 */
#include "fleet/vehiclescreen.h"

#include "app/rights.h"
#include "data/data.h"
#include "fleet/gridlist.h"
#include "shell/tform1.h"
#include "ui/layout.h"

#include <optional>
#include <utility>

namespace fleet {

namespace {

constexpr int RegisterRow = ui::layout::RowHeight, RegisterButton = ui::layout::ButtonHeight;

// Six headings for a grid of seven columns: the seventh carries the licence date and has no
// heading. The order must match the values listVehicles adds and the cell numbers
// VehGridSelectCell reads.
const QStringList& vehicleListHeader()
{
    static const QStringList header = {QStringLiteral("Reg Nr"), QStringLiteral("Branch"), QStringLiteral("Available"),
                                       QStringLiteral("Funeral"), QStringLiteral("Type"), QStringLiteral("Description")};
    return header;
}

} // namespace

VehicleScreen::VehicleScreen(shell::TForm1& form, stock::OrderScreen& orders)
    : VehiclePart(form)
    , m_orders(orders)
    , Vehicle(form, QStringLiteral("Vehicle"))
{
    layOut();
    layOutRecord();
    bind();
}

void VehicleScreen::layOut()
{
    // The vehicle list on the left, with the trip list over it; the group
    // "Repatriation", "New Trip" and the register's buttons beside them.
    VehGrid.setBounds(8, 8, 636, 300);
    VehGrid.setColCount(7);
    VehGrid.setFixedCols(0);
    constexpr int VehWidths[] = {90, 90, 64, 58, 80, 230};
    for (int c = 0; c < 6; ++c)
        VehGrid.setColWidth(c, VehWidths[c]);
    VehGrid.setColWidth(6, -1); // the licence date, for the record
    ResetGridList(VehGrid, vehicleListHeader(), VehBaseRows);
    // Same place and size as the vehicle list, so one of the two grids covers the other; this one
    // starts hidden.
    ScGrid.setBounds(8, 8, 636, 300);
    ScGrid.setColCount(5);
    ScGrid.setRowCount(2);
    ScGrid.setFixedCols(0);
    constexpr int ScWidths[] = {80, 78, 189, 202, 64};
    for (int c = 0; c < 5; ++c)
        ScGrid.setColWidth(c, ScWidths[c]);
    ScGrid.hide();
    RepatGroup.setCaption(QStringLiteral("Repatriation"));
    RepatGroup.setBounds(652, 8, 127, 136);
    // The running `top` places the radio buttons at 22, 45 and 68 and ends at 91, which puts "Run"
    // at 95.
    int top = 22;
    for (auto [radio, caption] : {std::pair{&Rad1, "Waiting"}, std::pair{&Rad2, "Busy"}, std::pair{&Rad3, "Completed"}}) {
        radio->setCaption(QString::fromLatin1(caption));
        radio->setBounds(10, top, 107, 21);
        top += 23;
    }
    Button54.setCaption(QStringLiteral("Run"));
    Button54.setBounds(10, top + 4, 107, RegisterButton);
    Button53.setCaption(QStringLiteral("New Trip"));
    Button53.setBounds(652, 152, 127, RegisterButton);
    // The column of buttons starts at 190 and "Show Sold" follows wherever the loop ends. A
    // further button here pushes that box down towards "Event Log", which has a fixed place at
    // 348.
    top = 190;
    for (auto [button, caption] : {std::pair{&CreateVeh, "New"}, std::pair{&DelVeh, "Remove"},
                                   std::pair{&Button261, "Consumable"}, std::pair{&Button237, "Fleet Test"}}) {
        button->setCaption(QString::fromLatin1(caption));
        button->setBounds(652, top, 127, RegisterButton);
        top += RegisterButton + 6;
    }
    Button600.setCaption(QStringLiteral("Event Log"));
    Button600.setBounds(652, 348, 127, RegisterButton);
    CheckBox501.setCaption(QStringLiteral("Show Sold"));
    CheckBox501.setBounds(656, top + 4, 120, RegisterRow);
    VehClose.setCaption(QStringLiteral("&Close"));
    VehClose.setBounds(652, 458, 127, RegisterButton);

    // The vehicle's own panels, which the fleet screens fill, below the lists.
    for (ui::Panel* p : {&fleetTest.Panel3, &Panel112, &Panel161}) {
        p->setBounds(8, 316, 771, 171);
        p->hide();
    }
    // The transport panel of a repatriation trip, over the whole vehicle panel.
    NewRepatTrip.setBounds(2, 2, 783, 491);
    NewRepatTrip.hide();
    Button59.setCaption(QStringLiteral("Confirmation"));
    Button59.setBounds(680, 458, 95, RegisterButton);
}

// The handlers for choosing a list row and for changing the tab are set in layOutTabs, and the
// removal panel and the schedule group wire their own buttons. The panels opened from here have
// their own open(), which prepares them before they show.
void VehicleScreen::bind()
{
    VehClose.onClick = [this] { VehCloseClick(); };
    CheckBox501.onClick = [this] { CheckBox501Click(); };
    CreateVeh.onClick = [this] { CreateVehClick(); };
    NewVehBr.onChange = [this] { NewVehBrChange(); };
    NewVehSave.onClick = [this] { NewVehSaveClick(); };
    NewVehCancel.onClick = [this] { NewVehCancelClick(); };
    Button236.onClick = [this] { Button236Click(); };
    Button75.onClick = [this] { renewal.open(); };
    DelVeh.onClick = [this] { removal.open(); };
    Button207.onClick = [this] { images.open(); };
    Button237.onClick = [this] { fleetTest.open(); };
    Button600.onClick = [this] { eventLog.open(); };
}

// The resting state of the register: vehicle list in front, schedule and panels hidden. Hiding is
// all that happens to an open record; nothing of it is saved or cleared here. A new panel that can
// lie over the list belongs in this loop, or it would stay visible when the register is opened
// again.
void VehicleScreen::frontAndHidePanels()
{
    Vehicle.show();
    Vehicle.bringToFront();
    ScGrid.hide();
    VehGrid.show();
    VehGrid.bringToFront();
    for (ui::Panel* p : {&NewRepatTrip, &images.Panel99, &images.Panel97, &fleetTest.Panel3, &Panel112, &Panel161, &eventLog.Panel176, &NewVeh, &renewal.Panel4,
                         &removal.RemVehPanel})
        p->hide();
}

QString VehicleListSql(bool everyVehicle)
{
    QString sql =
        QStringLiteral("SELECT RegNr, branch, Available, funeral, `type`, description, regdate, nettest FROM vehicle");
    // NULL, empty and 'N' count as not sold, and another value such as 'Y' leaves the vehicle out.
    // Without COALESCE a NULL would satisfy no comparison, and vehicles never marked either way
    // would vanish from the list.
    if (!everyVehicle)
        sql += QStringLiteral(" WHERE COALESCE(vehsold, '') IN ('', 'N')");
    return sql + QStringLiteral(" ORDER BY branch DESC, RegNr");
}

// Refills the grid and returns the `nettest` of the last vehicle in list order, which is the
// highest registration of the branch sorted last. The result is invalid when the list is empty or
// that vehicle has no test date, so callers must check it before use.
QDateTime VehicleScreen::listVehicles(bool everyVehicle)
{
    data::Query q(m_form.db(), VehicleListSql(everyVehicle));
    q.open();
    GridListFill fill(VehGrid, vehicleListHeader(), VehBaseRows);
    // Only the last vehicle's test date is kept: read as a date and a time,
    // the local date-time made once, not a look at the time zone a vehicle.
    std::optional<std::pair<QDate, QTime>> nextTest;
    // The columns found once, not by name on every vehicle.
    const int reg = q.fieldIndex("RegNr"), branch = q.fieldIndex("branch"), available = q.fieldIndex("Available"),
              funeral = q.fieldIndex("funeral"), type = q.fieldIndex("type"), description = q.fieldIndex("description"),
              registered = q.fieldIndex("regdate"), tested = q.fieldIndex("nettest");
    for (data::Query& r : q.rows()) {
        // The registration has to stay in column 0, where VehicleListRowOf and the removal panel
        // look for it. The licence date goes last, into the column without a heading.
        fill.add(ui::gridRow(r.field(reg).asString(), r.field(branch).asString(), r.field(available).asString(),
                             r.field(funeral).asString(), r.field(type).asString(), r.field(description).asString(),
                             r.field(registered).asString()));
        const data::Field test = r.field(tested);
        // Cleared on every row, so a date from an earlier vehicle does not survive when the last
        // one has NULL.
        nextTest.reset();
        if (!test.isNull())
            nextTest.emplace(test.asDate(), test.asTime());
    }
    return nextTest ? QDateTime(nextTest->first, nextTest->second) : QDateTime();
}

void VehicleScreen::Vehicles1Click()
{
    touch();
    const QString& rights = m_form.login.SecureString;
    bool allowed = false;
    // Any one of the rights 23 to 27 is enough to open the register.
    for (int p = 23; p <= 27; ++p)
        allowed = allowed || shell::SecurePosition(rights, p);
    if (allowed) {
        ResetGridList(VehGrid, vehicleListHeader(), VehBaseRows);
        frontAndHidePanels();
        // The due lists keep their rows until the program ends; only hidden here.
        for (ui::CheckBox* due : {&fleetTest.CheckBox382, &fleetTest.CheckBox383, &fleetTest.CheckBox403})
            due->setChecked(false);
        for (ui::StringGrid* list : {&fleetTest.sg21, &fleetTest.sg22, &fleetTest.sg25})
            list->hide();
        const QDateTime nextTest = listVehicles(false);
        // Without a valid date both pickers keep what they show. Otherwise dt43 gets the day at
        // midnight and dt71 the same day with its time: a test at 14:30 gives 00:00 in the first
        // and 14:30 in the second.
        if (nextTest.isValid()) {
            fleetTest.dt43.setDateTime(QDateTime(nextTest.date(), QTime(0, 0)));
            fleetTest.dt71.setDateTime(QDateTime(nextTest.date(), nextTest.time()));
        }
    }
    audit(QStringLiteral("Vehicle opened"));
}

// Hides the register and keeps its contents; the next Vehicles1Click with the rights lists the
// vehicles afresh.
void VehicleScreen::VehCloseClick()
{
    touch();
    Vehicle.hide();
}

void VehicleScreen::CheckBox501Click()
{
    touch();
    // An open record is closed before the list is refilled, because it remembers its line by
    // number (m_listRow) and the new list may have another vehicle there. The test date
    // listVehicles returns is not used here, so the fleet test pickers stay as they are.
    frontAndHidePanels();
    listVehicles(CheckBox501.checked());
}

// Uses the same search as the removal panel, so both agree on the line when a registration is
// listed twice. The number holds until the list is next filled or a line is removed, so look it up
// again rather than keep it.
int VehicleScreen::listRowOf(const QString& registration) const { return VehicleListRowOf(VehGrid, registration); }

} // namespace fleet
