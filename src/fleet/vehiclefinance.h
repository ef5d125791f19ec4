#pragma once

#include "fleet/vehiclepart.h"
#include "fleet/vehicletracking.h"
#include "ui/controls.h"

#include <memory>
#include <vector>

namespace fleet {

/**
 * The vehicle record's Finance tab `TabSheet19`: the finance and ownership
 * columns of the vehicle row, the two one-time logbook stamps, the logbook
 * panel `Panel108` with the change of ownership, and the roadworthiness
 * tests (code "22") on `Panel67`; both panels lie over the record.
 */
class VehicleFinanceTab : public VehicleRecordTab
{
    ui::TabSheet& m_sheet;
    ui::Panel& m_record;

public:
    /** The tab on its sheet, its panels over the record; the record's registration and `tranid` name the vehicle. */
    VehicleFinanceTab(shell::TForm1& form, ui::TabSheet& sheet, ui::Panel& record, const ui::Edit& registration,
                      const ui::Label& vehicleId, VehicleRecord& opened);

    ui::Edit Edit455{m_sheet, "Edit455"};             ///< "Finance House"
    ui::Edit Edit456{m_sheet, "Edit456"};             ///< "Account Number"
    ui::Edit Edit457{m_sheet, "Edit457"};             ///< "Bank"
    ui::DateTimePicker dt70{m_sheet, "dt70"};         ///< "Final Payment"
    ui::Edit Edit458{m_sheet, "Edit458"};             ///< "Ownership"
    ui::Edit Edit468{m_sheet, "Edit468"};             ///< "Warrantee KM"
    ui::DateTimePicker dt97{m_sheet, "dt97"};         ///< "Logbook Requested"
    ui::DateTimePicker dt98{m_sheet, "dt98"};         ///< "Logbook Received"
    ui::Memo Memo26{m_sheet, "Memo26"};               ///< "Notes"
    ui::CheckBox CheckBox510{m_sheet, "CheckBox510"}; ///< "Logbook Scanned"
    ui::Button Button234{m_sheet, "Button234"};       ///< "Update"
    ui::Button Button254{m_sheet, "Button254"};       ///< "Logbook"
    ui::Button Button513{m_sheet, "Button513"};       ///< "COR"
    /** "Logbook Info", over the record: it has more rows than a tab. */
    ui::Panel Panel108{m_record, "Panel108"};
    ui::ComboBox ComboBox122{Panel108, "ComboBox122"};   ///< "Original Logbook"
    ui::ComboBox ComboBox123{Panel108, "ComboBox123"};   ///< "Copy Logbook"
    ui::Edit Edit459{Panel108, "Edit459"};               ///< "Logbook Info"
    ui::Edit Edit475{Panel108, "Edit475"};               ///< "Order Nr"
    ui::CheckBox CheckBox393{Panel108, "CheckBox393"};   ///< "Registration Changed"
    ui::CheckBox CheckBox391{Panel108, "CheckBox391"};   ///< "New Logbook Received"
    ui::Label Label1840{Panel108, "Label1840"};          ///< "Y" when the loaded logbook was received
    ui::CheckBox CheckBox392{Panel108, "CheckBox392"};   ///< "Logbook received by management"
    ui::GroupBox OwnershipGroup{Panel108, "OwnershipGroup"}; ///< "Change Of Ownership"
    ui::Edit Edit673{OwnershipGroup, "Edit673"};         ///< "Pre-Budget"
    ui::Edit Edit674{OwnershipGroup, "Edit674"};         ///< "COR"
    ui::Edit Edit675{OwnershipGroup, "Edit675"};         ///< "Completed"
    ui::Edit Edit676{OwnershipGroup, "Edit676"};         ///< "Logbook to HR"
    ui::Edit Edit677{OwnershipGroup, "Edit677"};         ///< "Index Signed Off"
    ui::Edit Edit690{OwnershipGroup, "Edit690"};         ///< "Company Name "
    ui::CheckBox CheckBox511{OwnershipGroup, "CheckBox511"}; ///< "Re-Registration Complete"
    ui::Button Button256{Panel108, "Button256"};         ///< "Update"
    ui::Button Button255{Panel108, "Button255"};         ///< "Close"
    /** "COR": the roadworthiness tests and the re-test, over the record. */
    ui::Panel Panel67{m_record, "Panel67"};
    ui::Label Panel67Title{Panel67, ""};
    /** The tests: "Date", "Result", "User". */
    ui::StringGrid sg52{Panel67, "sg52"};
    ui::DateTimePicker dt94{Panel67, "dt94"};            ///< "Test Date"
    ui::ComboBox ComboBox218{Panel67, "ComboBox218"};    ///< "Result", free text
    ui::Button Button515{Panel67, "Button515"};          ///< "Test"
    ui::DateTimePicker dt95{Panel67, "dt95"};            ///< "Re-Test Date"
    ui::Memo Memo27{Panel67, "Memo27"};
    ui::Button Button516{Panel67, "Button516"};          ///< "Update"
    ui::Button Button514{Panel67, "Button514"};          ///< "Close"

    /** The tab's and its panels' boxes from the row, the stamps shown and never written. */
    void load(const VehicleRecord& opened) override;

    /** "Update" of the Finance tab: with right 91, its boxes into the vehicle row. */
    void Button234Click();
    /** "Logbook": with right 91, the logbook panel in front. */
    void Button254Click();
    /** "Close" of the logbook panel. */
    void Button255Click();
    /** "Update" of the logbook panel: with right 91, the first receipt of a new logbook stamped, then its boxes. */
    void Button256Click();
    /** "Logbook Scanned" and "Re-Registration Complete": a tick stamps the operator and the time, once. */
    void CheckBox510Click();
    void CheckBox511Click();
    /** "COR": the roadworthiness panel with the vehicle's tests. */
    void Button513Click();
    /** "Test": a result of more than three characters recorded and listed. */
    void Button515Click();
    /** "Update" of the roadworthiness panel: the re-test date and notes, the panel hidden. */
    void Button516Click();
    /** "Close" of the roadworthiness panel. */
    void Button514Click();

private:
    void layOut();
    void layOutCor();
    /** The Finance tab's boxes into the row. */
    void storeFinance(VehicleRecord& r) const;
    /** The logbook panel's boxes into the row. */
    void storeLogbook(VehicleRecord& r) const;
    /** The roadworthiness list from the vehicle's code "22" rows. */
    void fillCorList(const QString& registration);
    /** A logbook stamp box ticked: the stamp written once, the box disabled with who and when. */
    void stampLogbook(ui::CheckBox& box, VehicleStamp stamp, const QString& caption);

    const ui::Edit& m_registration;
    const ui::Label& m_vehicleId;
    std::vector<std::unique_ptr<ui::Label>> m_captions;
};

} // namespace fleet
