#pragma once

#include "fleet/vehiclepart.h"
#include "ui/controls.h"

namespace fleet {

/**
 * The vehicle register's due lists, battery checks `sg21`, tyre checks
 * `sg22` and services `sg25` with their boxes, and the fleet-wide tracking
 * test `Panel3`, opened by the register's "Fleet Test".
 */
class VehicleFleetTest : private VehiclePart
{
public:
    /** The lists and the panel on the register. */
    VehicleFleetTest(shell::TForm1& form, ui::Control& parent);

    /** The due lists, one shown at a time in one place: "Reg Nr", "Next Check", "Last Result". */
    ui::CheckBox CheckBox382; ///< "Show battery check"
    ui::CheckBox CheckBox383; ///< "Show tyre check"
    ui::CheckBox CheckBox403; ///< "Vehicle Services"
    ui::StringGrid sg21;             ///< battery checks
    ui::StringGrid sg22;             ///< tyre checks
    /** The services due: "Veh Reg", "Km", "To Next". */
    ui::StringGrid sg25;

    /** "Netstar Fleet Test": the fleet's next test and the results of one day. */
    ui::Panel Panel3;
    ui::Label Panel3Title{Panel3, ""};
    ui::Label NextTestCaption{Panel3, ""};
    ui::DateTimePicker dt43{Panel3, "dt43"};       ///< "Next Test" date
    ui::DateTimePicker dt71{Panel3, "dt71"};       ///< its time
    ui::Button Button238{Panel3, "Button238"};     ///< "Update"
    ui::Label ResultsDateCaption{Panel3, ""};
    ui::DateTimePicker dt72{Panel3, "dt72"};       ///< "Results" date
    ui::CheckBox CheckBox384{Panel3, "CheckBox384"}; ///< "Enter Results Now"
    ui::Label VehicleListCaption{Panel3, ""};
    ui::ComboBox ComboBox124{Panel3, "ComboBox124"}; ///< "Vehicle"
    ui::Label ResultListCaption{Panel3, ""};
    ui::ComboBox ComboBox125{Panel3, "ComboBox125"}; ///< "Results": "Pass", "Fail"
    ui::Button Button240{Panel3, "Button240"};     ///< "Update" of the results
    ui::Button Button239{Panel3, "Button239"};     ///< "Close"

    /** The register's "Fleet Test": with right 96, the fleet test panel and its audit row. */
    void open();
    /** "Update" beside "Next Test": the next test of every vehicle. */
    void Button238Click();
    /** "Enter Results Now": appends the vehicles of the results day to the Vehicle list. */
    void CheckBox384Click();
    /** "Update" beside the results: one code "9" row. */
    void Button240Click();
    /** "Close" of the fleet test panel. */
    void Button239Click();
    /** "Show battery check", "Show tyre check", "Vehicle Services": one due list shown, filled while empty. */
    void CheckBox382Click();
    void CheckBox383Click();
    void CheckBox403Click();

private:
    void layOut();
    void bind();
    /** A check list shown, or hidden with its box unticked; the other one hidden and unticked. */
    void showCheckList(const ui::CheckBox& box, ui::StringGrid& list, ui::CheckBox& otherBox, ui::StringGrid& otherList,
                       bool tyres);
    /** One of the check lists filled from its vehicles. */
    void fillCheckList(ui::StringGrid& grid, bool tyres);
};

} // namespace fleet
