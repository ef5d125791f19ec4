#pragma once

#include "fleet/vehiclepart.h"
#include "ui/controls.h"

#include <memory>
#include <vector>

namespace fleet {

/**
 * The vehicle record's Battery tab `TabSheet15`: the battery's number and
 * warranty, its tests, replacements, water checks and charges (codes "2",
 * "3", "10", "21"), with the test panel `Panel106` and the charge panel
 * `Panel158` over the record.
 */
class VehicleBatteryTab : public VehicleRecordTab
{
    ui::TabSheet& m_sheet;
    ui::Panel& m_record;

public:
    /** The tab on its sheet, its panels over the record; the record's registration and `tranid` name the vehicle. */
    VehicleBatteryTab(shell::TForm1& form, ui::TabSheet& sheet, ui::Panel& record, const ui::Edit& registration,
                      const ui::Label& vehicleId, VehicleRecord& opened);

    /** "Date", "User", "Volt", "Hydro", "Load", "Amount", the key hidden in column 6, "Pass/Fail". */
    ui::StringGrid sg38{m_sheet, "sg38"};
    ui::Edit Edit472{m_sheet, "Edit472"};             ///< "Battery Nr "
    ui::DateTimePicker dt105{m_sheet, "dt105"};       ///< "Warrantee Expire"
    ui::CheckBox CheckBox458{m_sheet, "CheckBox458"}; ///< "Battery water checked"
    ui::CheckBox CheckBox459{m_sheet, "CheckBox459"}; ///< "Battery water topped up"
    ui::DateTimePicker dt208{m_sheet, "dt208"};
    ui::Button Button342{m_sheet, "Button342"};       ///< "Update" of the water check
    ui::Button Button348{m_sheet, "Button348"};       ///< "Charge"
    ui::Button Button252{m_sheet, "Button252"};       ///< "Test"
    ui::Button Button73{m_sheet, "Button73"};         ///< "Update"
    /** "Battery Test", over the record. */
    ui::Panel Panel106{m_record, "Panel106"};
    ui::Label Panel106Title{Panel106, ""};
    ui::DateTimePicker dt68{Panel106, "dt68"};           ///< "New Test Date"
    ui::Edit Edit449{Panel106, "Edit449"};               ///< "Result Volt"
    /** "Result Hydro": the six cells' readings. */
    ui::ComboBox ComboBox183{Panel106, "ComboBox183"};
    ui::ComboBox ComboBox184{Panel106, "ComboBox184"};
    ui::ComboBox ComboBox185{Panel106, "ComboBox185"};
    ui::ComboBox ComboBox186{Panel106, "ComboBox186"};
    ui::ComboBox ComboBox187{Panel106, "ComboBox187"};
    ui::ComboBox ComboBox188{Panel106, "ComboBox188"};
    ui::CheckBox CheckBox457{Panel106, "CheckBox457"};   ///< "Vehicle has been standing for 4 hours."
    ui::Edit Edit490{Panel106, "Edit490"};               ///< "Result Load"
    ui::ComboBox ComboBox214{Panel106, "ComboBox214"};   ///< "Test pass / fail"
    ui::Edit Edit666{Panel106, "Edit666"};               ///< "Ir Nr"
    ui::CheckBox CheckBox24{Panel106, "CheckBox24"};     ///< "Battery replaced"
    ui::Edit Edit450{Panel106, "Edit450"};               ///< "Battery Nr"
    ui::Edit Edit473{Panel106, "Edit473"};               ///< "Order Nr"
    ui::DateTimePicker dt108{Panel106, "dt108"};         ///< "Warrantee Expire"
    ui::Edit Edit486{Panel106, "Edit486"};               ///< "Price"
    ui::Edit Edit538{Panel106, "Edit538"};               ///< "Make"
    ui::Edit Edit539{Panel106, "Edit539"};               ///< "Model"
    ui::Memo Memo5{Panel106, "Memo5"};                   ///< "Comments"
    ui::Button Button251{Panel106, "Button251"};         ///< "Save"
    ui::Button Button250{Panel106, "Button250"};         ///< "Close"
    /** "Battery Charge", over the record: a new charge, or the one opened from its list row. */
    ui::Panel Panel158{m_record, "Panel158"};
    ui::Label Panel158Title{Panel158, ""};
    ui::DateTimePicker dt203{Panel158, "dt203"};         ///< "Start Time" date
    ui::DateTimePicker dt204{Panel158, "dt204"};         ///< its time
    ui::DateTimePicker dt205{Panel158, "dt205"};         ///< "End Time" date
    ui::DateTimePicker dt206{Panel158, "dt206"};         ///< its time
    ui::Edit Edit662{Panel158, "Edit662"};               ///< "Volt Meter before"
    ui::Edit Edit665{Panel158, "Edit665"};               ///< "Volt Meter Next day"
    /** The `tranid` of the charge being edited; empty for a new one. Never shown. */
    ui::Label Label2369{Panel158, "Label2369"};
    ui::Button Button500{Panel158, "Button500"};         ///< "Save"
    ui::Button Button501{Panel158, "Button501"};         ///< "Cancel"

    /** The battery's boxes from the row; the test panel emptied for a new test today. */
    void load(const VehicleRecord& opened) override;
    void fillLists(const QString& registration) override;

    /** "Test" of the Battery tab: with right 85, the test panel. */
    void Button252Click();
    /** "Save" of the test panel: a test or a replacement. */
    void Button251Click();
    /** "Close" of the test panel. */
    void Button250Click();
    /** "Charge": the charge panel for a new charge. */
    void Button348Click();
    /** "Save" of the charge panel: a new charge, or the one in `Label2369` edited. */
    void Button500Click();
    /** "Cancel" of the charge panel. */
    void Button501Click();
    /** "Update" beside the water boxes: one code "10" row per ticked box. */
    void Button342Click();
    /** "Update" of the Battery tab: with right 85, the battery number and warranty. */
    void Button73Click();
    /** A battery row: a charge opened into the charge panel. */
    void sg38SelectCell(int col, int row);

private:
    void layOut();
    void bind();
    /** The tab's list from the table; a reload shows "Test" and "Replace" under "Hydro". */
    void fillBatteryList(const QString& registration, bool reload);

    const ui::Edit& m_registration;
    const ui::Label& m_vehicleId;
    std::vector<std::unique_ptr<ui::Label>> m_captions;
};

} // namespace fleet
