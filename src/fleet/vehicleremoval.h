#pragma once

#include "fleet/vehiclepart.h"
#include "ui/controls.h"

namespace fleet {

/** The list row of a registration in the vehicle list, the last one when it is listed more than once; 0 when it is not listed. */
int VehicleListRowOf(const ui::StringGrid& list, const QString& registration);

/**
 * "Remove Vehicle" `RemVehPanel` on the register, opened by its "Remove":
 * the listed registrations (one may be typed), " I Am Sure !" and Remove,
 * which deletes every row of the registration and takes its line out of
 * the list.
 */
class VehicleRemovalPanel : private VehiclePart
{
    ui::StringGrid& m_list;

public:
    /** The panel on the register `register_`, over the vehicle list `list` whose rows it removes. */
    VehicleRemovalPanel(shell::TForm1& form, ui::Panel& register_, ui::StringGrid& list);

    ui::Panel RemVehPanel;
    ui::Label RemVehCaption{RemVehPanel, ""};             ///< "Select vehicle to remove"
    ui::ComboBox RemVehReg{RemVehPanel, "RemVehReg"};     ///< the registrations listed; one may be typed
    ui::CheckBox RemVehSure{RemVehPanel, "RemVehSure"};   ///< " I Am Sure !"
    ui::Button RemVehNow{RemVehPanel, "RemVehNow"};       ///< "Remove"
    ui::Button CanRem{RemVehPanel, "CanRem"};             ///< "Cancel"

    /** The register's "Remove": the panel with the listed registrations, nothing chosen. */
    void open();
    /** "Remove": every row of the chosen registration deleted, once " I Am Sure !" is ticked. */
    void RemVehNowClick();
    /** "Cancel". */
    void CanRemClick();

private:
    void layOut();
};

} // namespace fleet
