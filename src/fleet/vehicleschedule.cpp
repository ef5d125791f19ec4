/*
 * Lists the funerals of the days just after or just before today in a grid shared with the
 * repatriation trips. Two check boxes choose the direction and are kept exclusive by their click
 * handlers; Run turns the choice into a date range, queries `funeral` and refills the grid. The
 * grid lies over the vehicle list, so showing the result covers that list until the schedule is
 * hidden again.
 */
#include "fleet/vehicleschedule.h"

#include "data/data.h"
#include "fleet/gridlist.h"
#include "shell/tform1.h"
#include "ui/layout.h"

namespace fleet {

// The grid is constructed after this group, so the constructor may store the reference but must
// not call anything on it.
VehicleSchedule::VehicleSchedule(shell::TForm1& form, ui::Panel& register_, ui::StringGrid& schedule)
    : VehiclePart(form)
    , m_schedule(schedule)
    , ScheduleGroup(register_, "ScheduleGroup")
{
    layOut();
    Button12.onClick = [this] { ShowVehScheduleClick(); };
    VehNextWeek.onClick = [this] { VehNextWeekClick(); };
    VehLastWeek.onClick = [this] { VehLastWeekClick(); };
}

void VehicleSchedule::layOut()
{
    constexpr int Row = ui::layout::RowHeight, Button = ui::layout::ButtonHeight;
    ScheduleGroup.setCaption(QStringLiteral("Show Schedule"));
    ScheduleGroup.setBounds(8, 318, 330, 60);
    VehNextWeek.setCaption(QStringLiteral("Next Week"));
    VehNextWeek.setBounds(12, 24, 100, Row);
    VehLastWeek.setCaption(QStringLiteral("Last Week"));
    VehLastWeek.setBounds(118, 24, 100, Row);
    Button12.setCaption(QStringLiteral("Run"));
    Button12.setBounds(236, 22, 80, Button);
}

void VehicleSchedule::VehNextWeekClick()
{
    touch();
    // Ticking one box clears the other, while unticking leaves both off, which Run treats as "Next
    // Week".
    if (VehNextWeek.checked())
        VehLastWeek.setChecked(false);
}

void VehicleSchedule::VehLastWeekClick()
{
    touch();
    if (VehLastWeek.checked())
        VehNextWeek.setChecked(false);
}

void VehicleSchedule::ShowVehScheduleClick()
{
    touch();
    const QDate now = today();
    const bool lastWeek = VehLastWeek.checked();
    // Days 1 to 6 before or after today; today itself never.
    const QDate from = lastWeek ? now.addDays(-6) : now.addDays(1);
    // The end is exclusive. If today is the 10th, the coming days run from the 11th up to but not
    // including the 17th, and the past ones from the 4th up to but not including the 10th.
    const QDate to = lastWeek ? now : now.addDays(7);
    // Comparing with the start of a day on both ends keeps funerals at any hour of the last day in
    // the range.
    data::Query q(m_form.db(), QStringLiteral("SELECT VehReg, LowerDate, LowerPlace, DecName FROM funeral "
                                              "WHERE LowerDate >= :from AND LowerDate < :to"));
    q.bind("from", from.startOfDay()).bind("to", to.startOfDay());
    q.open();
    GridListFill fill(m_schedule,
                      {QStringLiteral("Vehicle"), QStringLiteral("Date"), QStringLiteral("Place"),
                       QStringLiteral("Deceased"), QStringLiteral("ID")},
                      ScheduleBaseRows);
    // The fifth value fills the "ID" column, which stays empty for funerals.
    for (data::Query& r : q.rows())
        fill.add(ui::gridRow(r.field("VehReg").asString(), r.field("LowerDate").asDate().toString(QStringLiteral("dd/MM/yyyy")),
                             r.field("LowerPlace").asString(), r.field("DecName").asString(), QString()));
    m_schedule.show();
    m_schedule.bringToFront();
}

} // namespace fleet
