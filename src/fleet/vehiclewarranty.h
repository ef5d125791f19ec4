#pragma once

#include "fleet/vehiclepart.h"
#include "ui/controls.h"

#include <memory>
#include <vector>

namespace fleet {

/** The vehicle record's Warrantee tab `TabSheet23`: the vehicle's warranty claims (`vehwar`) and a new one. */
class VehicleWarrantyTab : public VehicleRecordTab
{
    ui::TabSheet& m_sheet;

public:
    /** The tab's list and boxes on its sheet; the record's registration names the vehicle a claim is of. */
    VehicleWarrantyTab(shell::TForm1& form, ui::TabSheet& sheet, const ui::Edit& registration, VehicleRecord& opened);

    /** "Date", "Km", "Parts", "User", "Ir Nr", "Repaired By". */
    ui::StringGrid sg26{m_sheet, "sg26"};
    ui::DateTimePicker dt57{m_sheet, "dt57"};         ///< "Date"
    ui::Edit Edit484{m_sheet, "Edit484"};             ///< "Veh Km"
    ui::Edit Edit485{m_sheet, "Edit485"};             ///< "Parts"
    ui::Edit Edit680{m_sheet, "Edit680"};             ///< "IR Nr"
    ui::Edit Edit681{m_sheet, "Edit681"};             ///< "Repaired by"
    ui::Button Button271{m_sheet, "Button271"};       ///< "Add"

    /** A new claim's boxes emptied for today. */
    void load(const VehicleRecord& opened) override;
    /** The vehicle's claims. */
    void fillLists(const QString& registration) override;

    /** "Add": with right 87, a warranty claim and its list line. */
    void Button271Click();

private:
    void layOut();

    const ui::Edit& m_registration;
    std::vector<std::unique_ptr<ui::Label>> m_captions;
};

} // namespace fleet
