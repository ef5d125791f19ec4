#pragma once

#include "fleet/vehiclepart.h"
#include "ui/controls.h"

#include <memory>
#include <vector>

namespace fleet {

/** The vehicle record's Branch tab `TabSheet18`: the vehicle's branch transfers and a new one. */
class VehicleTransferTab : public VehicleRecordTab
{
    ui::TabSheet& m_sheet;

public:
    /**
     * The tab's list and boxes on its sheet; the record's registration and
     * `tranid` name the vehicle moved, and its "Branch :" shows the new branch.
     */
    VehicleTransferTab(shell::TForm1& form, ui::TabSheet& sheet, const ui::Edit& registration, const ui::Label& vehicleId,
                       ui::ComboBox& branchShown, VehicleRecord& opened);

    /** "Date", "User", "Km", "To Branch", "Date Done". */
    ui::StringGrid sg43{m_sheet, "sg43"};
    ui::ComboBox ComboBox121{m_sheet, "ComboBox121"}; ///< "Transfer"
    ui::DateTimePicker dt69{m_sheet, "dt69"};         ///< "Date"
    ui::Edit TransferKm{m_sheet, "Edit454"};          ///< "Km"
    ui::Label Label1728{m_sheet, "Label1728"};        ///< the branch as loaded
    ui::Button Button233{m_sheet, "Button233"};       ///< "Update"

    /** The loaded branch kept; a new transfer's boxes emptied for today. */
    void load(const VehicleRecord& opened) override;
    /** The transfers, and the branches to transfer to. */
    void fillLists(const QString& registration) override;

    /** "Update": with right 90, the transfer to the branch chosen, its code "7" event and history line. */
    void Button233Click();
private:
    /** The branches to transfer to, while the list holds fewer than two. */
    void loadBranches();
    void layOut();

    const ui::Edit& m_registration;
    const ui::Label& m_vehicleId;
    ui::ComboBox& m_branchShown;
    std::vector<std::unique_ptr<ui::Label>> m_captions;
};

} // namespace fleet
