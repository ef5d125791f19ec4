#pragma once

#include "ui/controls.h"
#include "ui/form.h"

namespace shell {
class TForm1;
}

namespace fleet {

/**
 * The vehicle inspection screen `vehinsp` (Tasks > Inspections >
 * "Vehicle"). It holds the controls that login and its opener reach; the
 * screen's own operations come with it.
 */
class VehicleInspectionScreen
{
public:
    explicit VehicleInspectionScreen(shell::TForm1& form);

    ui::Panel vehinsp;
    ui::Button Button125{vehinsp, "Button125"};
    ui::Panel Panel68{vehinsp, "Panel68"}; ///< "New Vehicle Inspection"
    ui::Panel Panel69{vehinsp, "Panel69"}; ///< "Vehicle Reports"
    ui::Panel Panel70{vehinsp, "Panel70"}; ///< "Vehicle Report"

    /** The screen in front with its three boxes closed; the operator then chooses "New" or "Reports". */
    void InspectVehicle1Click();

private:
    shell::TForm1& m_form;
};

} // namespace fleet
