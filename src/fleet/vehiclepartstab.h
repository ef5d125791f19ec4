#pragma once

#include "fleet/vehiclepart.h"
#include "ui/controls.h"

#include <memory>
#include <vector>

namespace fleet {

/**
 * The vehicle record's Parts tab `TabSheet22`: the parts on order for the
 * vehicle (the orders' part lines and `vehpart`), a new one, and the
 * receipt of one not yet received.
 */
class VehiclePartsTab : public VehicleRecordTab
{
    ui::TabSheet& m_sheet;

public:
    /** The record's registration names the vehicle; its "Odometer" is the km a receipt records. */
    VehiclePartsTab(shell::TForm1& form, ui::TabSheet& sheet, const ui::Edit& registration, const ui::Edit& odometer,
                    VehicleRecord& opened);

    /** "Part", "Quantity", "Price", "Order", the key hidden in column 4, "Received". */
    ui::StringGrid sg23{m_sheet, "sg23"};
    ui::Edit Edit480{m_sheet, "Edit480"};             ///< "Part "
    ui::Edit Edit481{m_sheet, "Edit481"};             ///< "Quantity"
    ui::Edit Edit482{m_sheet, "Edit482"};             ///< "Total Price"
    ui::Edit Edit483{m_sheet, "Edit483"};             ///< "Order Nr"
    ui::Button Button266{m_sheet, "Button266"};       ///< "Order Part"
    /** "Receive Parts". */
    ui::Panel Panel111{m_sheet, "Panel111"};
    ui::Label Panel111Title{Panel111, ""};
    ui::Label ReceiveQuestion{Panel111, ""};          ///< "Has this part been received :"
    ui::Label Label1790{Panel111, "Label1790"};
    ui::Label Label1792{Panel111, "Label1792"};
    ui::Button Button267{Panel111, "Button267"};      ///< "Yes"
    ui::Button Button268{Panel111, "Button268"};      ///< "No"

    /** A new order's boxes emptied. */
    void load(const VehicleRecord& opened) override;
    void fillLists(const QString& registration) override;

    /** "Order Part": with right 94, a `vehpart` row and its list line. */
    void Button266Click();
    /** A row of the Parts list: the receive panel for a part of this vehicle not yet received. */
    void sg23SelectCell(int col, int row);
    /** "Yes" of the receive panel: the part marked received. */
    void Button267Click();
    /** "No" of the receive panel. */
    void Button268Click();

private:
    void layOut();

    const ui::Edit& m_registration;
    const ui::Edit& m_odometer;
    std::vector<std::unique_ptr<ui::Label>> m_captions;
};

} // namespace fleet
