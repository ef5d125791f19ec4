#pragma once

#include "fleet/inspectionscreens.h"
#include "fleet/tripscreen.h"
#include "fleet/vehicleinspectionscreen.h"

namespace shell {
class TForm1;
}
namespace ui {
class Label;
}

namespace fleet {

/** The inspection and trip screens, made by the main window before the stock screens and the vehicle register. */
struct FleetScreens
{
    /** `companyLongName` carries the company's long name that the lowering and trip forms print. */
    FleetScreens(shell::TForm1& form, const ui::Label& companyLongName)
        : vehinsp(form)
        , branchinsp(form)
        , lowerinsp(form, companyLongName)
        , tripauth(form, companyLongName)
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
