#pragma once

#include "fleet/vehiclepart.h"
#include "ui/controls.h"

#include <memory>
#include <vector>

namespace fleet {

/**
 * The vehicle record's Info tab `TabSheet25`: sizes, warranty, asset, year
 * and VIN of the vehicle row, and the km driven in the last three months.
 */
class VehicleInfoTab : public VehicleRecordTab
{
    ui::TabSheet& m_sheet;

public:
    /** The tab's boxes on its sheet; the record's registration and `tranid` name the vehicle. */
    VehicleInfoTab(shell::TForm1& form, ui::TabSheet& sheet, const ui::Edit& registration, const ui::Label& vehicleId,
                   VehicleRecord& opened);

    ui::Edit Edit537{m_sheet, "Edit537"};             ///< "Tyre Size"
    ui::Edit Edit541{m_sheet, "Edit541"};             ///< "Weight"
    ui::Edit Edit542{m_sheet, "Edit542"};             ///< "Load Capacity"
    ui::DateTimePicker dt209{m_sheet, "dt209"};       ///< "Warrantee Expire Date"
    ui::Edit Edit663{m_sheet, "Edit663"};             ///< "Warantee Expire Km"
    ui::Edit AssetNr{m_sheet, "Edit144"};             ///< "Asset Nr"
    ui::Edit VehYear{m_sheet, "Edit446"};             ///< "Vehicle Year"
    ui::Edit VinNr{m_sheet, "Edit814"};               ///< "Vin Nr"
    ui::Label Label2414{m_sheet, "Label2414"};        ///< "Km 1 Months Back"
    ui::Label Label2415{m_sheet, "Label2415"};        ///< "Km 2 Months Back"
    ui::Label Label2416{m_sheet, "Label2416"};        ///< "Km 3 Months Back"
    ui::Button Button336{m_sheet, "Button336"};       ///< "Update"
    ui::Label KmBack1Caption{m_sheet, ""};            ///< "Km 1 Months Back"
    ui::Label KmBack2Caption{m_sheet, ""};            ///< "Km 2 Months Back"
    ui::Label KmBack3Caption{m_sheet, ""};            ///< "Km 3 Months Back"

    void load(const VehicleRecord& opened) override;
    void store(VehicleRecord& edited) const override;
    /** A new vehicle: the boxes its Save writes emptied. */
    void clearForNew();

    /** "Update": the boxes the operator changed into the vehicle row. */
    void Button336Click();
    /** "Info" entered: the km of the three windows, once per opened vehicle. */
    void TabSheet25Enter();
    /** The km figures worked out anew when the tab is next entered. */
    void forgetKm();

private:
    void layOut();

    const ui::Edit& m_registration;
    const ui::Label& m_vehicleId;
    std::vector<std::unique_ptr<ui::Label>> m_captions;
};

} // namespace fleet
