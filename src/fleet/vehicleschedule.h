#pragma once

#include "fleet/vehiclepart.h"
#include "ui/controls.h"

namespace fleet {

/**
 * The register's group "Show Schedule" `ScheduleGroup`: "Next Week" or
 * "Last Week" and "Run", which lists the funerals of the coming or the past
 * six days on the schedule list `ScGrid` (the list the repatriation trips
 * share).
 */
class VehicleSchedule : private VehiclePart
{
    ui::StringGrid& m_schedule;

public:
    /** The group on the register `register_`; it fills `schedule`, made after it. */
    VehicleSchedule(shell::TForm1& form, ui::Panel& register_, ui::StringGrid& schedule);

    /** The rows the schedule list has room for. */
    static constexpr int ScheduleBaseRows = 8;

    ui::GroupBox ScheduleGroup;
    ui::CheckBox VehNextWeek{ScheduleGroup, "VehNextWeek"}; ///< "Next Week"
    ui::CheckBox VehLastWeek{ScheduleGroup, "VehLastWeek"}; ///< "Last Week"
    ui::Button Button12{ScheduleGroup, "Button12"};         ///< "Run"

    /** "Run": the funerals 1 to 6 days after (or, "Last Week", before) today on the schedule list. */
    void ShowVehScheduleClick();
    void VehNextWeekClick();
    void VehLastWeekClick();

private:
    void layOut();
};

} // namespace fleet
