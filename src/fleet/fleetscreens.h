#pragma once

#include "fleet/inspectionscreens.h"
#include "fleet/tripscreen.h"
#include "fleet/vehicleinspectionscreen.h"

namespace shell {
class TForm1;
}

namespace fleet {

/** The inspection and trip screens, made by the main window before the stock screens and the vehicle register. */
struct FleetScreens
{
    explicit FleetScreens(shell::TForm1& form)
        : vehinsp(form)
        , branchinsp(form)
        , lowerinsp(form)
        , tripauth(form)
    {
    }

    /** The vehicle inspection `vehinsp`. */
    VehicleInspectionScreen vehinsp;
    /** The branch inspection `branchinsp`. */
    BranchInspectionScreen branchinsp;
    /** The lowering machine inspection `lowerinsp`. */
    LoweringInspectionScreen lowerinsp;
    /** The trip authorisations `tripauth`. */
    TripScreen tripauth;
};

} // namespace fleet
