#pragma once

#include "fleet/vehiclepart.h"
#include "ui/controls.h"

#include <memory>
#include <vector>

namespace fleet {

/** The vehicle record's Insurance tab `TabSheet20`: the insurer, policy, premium and amount of the vehicle row. */
class VehicleInsuranceTab : public VehicleRecordTab
{
    ui::TabSheet& m_sheet;

public:
    /** The tab's boxes on its sheet; the record's `tranid` names the vehicle row it writes. */
    VehicleInsuranceTab(shell::TForm1& form, ui::TabSheet& sheet, const ui::Label& vehicleId, VehicleRecord& opened);

    ui::Edit Edit460{m_sheet, "Edit460"};             ///< "Insured"
    ui::Edit Edit461{m_sheet, "Edit461"};             ///< "Policy Nr"
    ui::Edit Edit462{m_sheet, "Edit462"};             ///< "Premium"
    ui::Edit Edit464{m_sheet, "Edit464"};             ///< "Amount Insured"
    ui::Button Button235{m_sheet, "Button235"};       ///< "Update"

    void load(const VehicleRecord& opened) override;
    void store(VehicleRecord& edited) const override;

    /** "Update": with right 92, the boxes of the four the operator changed into the vehicle row. */
    void Button235Click();

private:
    void layOut();

    const ui::Label& m_vehicleId;
    std::vector<std::unique_ptr<ui::Label>> m_captions;
};

} // namespace fleet
