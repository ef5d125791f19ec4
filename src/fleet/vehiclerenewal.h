#pragma once

#include "fleet/vehiclepart.h"
#include "ui/controls.h"

namespace fleet {

/**
 * "Vehicle Registration Update" `Panel4` on the register, opened by the
 * record's "Update" beside "Lic Exp :" (right 98): the licence renewal with
 * its new expiry date and purchase order, and "Placed On Vehicle", from
 * the record's `regpurord`, `regdone` and `plonveh`; its Update (right 97)
 * runs its three steps apart (vehiclepapers.cpp).
 */
class VehicleRenewalPanel : public VehicleRecordTab
{
    ui::Panel& m_register;

public:
    /**
     * The panel on the register for the record whose key is `vehicleId`
     * and whose licence date `licenceExpiry` a renewal moves; `newVehicle`
     * tells a record opened by "New", which has no row yet.
     */
    VehicleRenewalPanel(shell::TForm1& form, ui::Panel& register_, const ui::Label& vehicleId,
                        ui::DateTimePicker& licenceExpiry, const bool& newVehicle, VehicleRecord& opened);

    ui::Panel Panel4{m_register, "Panel4"};
    ui::Label Panel4Title{Panel4, ""};
    ui::CheckBox CheckBox385{Panel4, "CheckBox385"}; ///< "New Registration Complete"
    ui::CheckBox CheckBox387{Panel4, "CheckBox387"}; ///< "Placed On Vehicle"
    ui::Label PurOrdCaption{Panel4, ""};
    ui::Edit Edit465{Panel4, "Edit465"};             ///< "Purchase Order"
    /** Two letters: "Y"/"N" of the loaded registration complete and placed on vehicle. */
    ui::Label Label843{Panel4, "Label843"};
    ui::Label ExpiryCaption{Panel4, ""};
    ui::DateTimePicker dt100{Panel4, "dt100"};         ///< "New Expiry Date"
    ui::Button Button241{Panel4, "Button241"};         ///< "Update"
    ui::Button Button242{Panel4, "Button242"};         ///< "Close"

    /** The purchase order, the two ticks and their letters from the row; the new expiry the licence date. */
    void load(const VehicleRecord& r) override;
    /** "Update" beside "Lic Exp :": with right 98 the panel in front, unticked, the new expiry a year from today. */
    void open();
    /** "Update": with right 97, the renewal, the purchase order and "Placed On Vehicle". */
    void Button241Click();
    /** "Close". */
    void Button242Click();

private:
    void layOut();

    const ui::Label& m_vehicleId;
    ui::DateTimePicker& m_licenceExpiry;
    const bool& m_newVehicle;
};

} // namespace fleet
