#pragma once

#include "fleet/vehiclepart.h"
#include "ui/controls.h"

#include <QDate>
#include <memory>
#include <vector>

namespace fleet {

/**
 * The vehicle record's Tyres tab `TabSheet16`: the tyre pressure, checks
 * (code "4"), the tyre order and its fitting one tyre at a time (code "5"),
 * the repairs (code "41") with the alignment and balancing ("42", "43"),
 * with the Replace panel `Panel105` and the repair panel `Panel157` over
 * the record.
 */
class VehicleTyresTab : public VehicleRecordTab
{
    ui::TabSheet& m_sheet;
    ui::Panel& m_record;

public:
    /**
     * The tab on its sheet, its panels over the record; the record's
     * registration and `tranid` name the vehicle. The repair panel's
     * "Cancel" hides the battery charge panel too; a check stores the Info
     * tab's "Tyre Size" with it.
     */
    VehicleTyresTab(shell::TForm1& form, ui::TabSheet& sheet, ui::Panel& record, const ui::Edit& registration,
                    const ui::Label& vehicleId, ui::Panel& batteryCharge, const ui::Edit& tyreSize,
                    VehicleRecord& opened);

    /** "Date", "User", "Result", "What", "Km", "Wheel", "Price", the key hidden in column 7. */
    ui::StringGrid sg41{m_sheet, "sg41"};
    ui::Edit Edit540{m_sheet, "Edit540"};             ///< "Recommended tyre pressure"
    ui::DateTimePicker dt50{m_sheet, "dt50"};         ///< "Date Done"
    ui::Edit Edit451{m_sheet, "Edit451"};             ///< "Vehicle km"
    ui::Edit Edit452{m_sheet, "Edit452"};             ///< "Tyre Check MM" O
    ui::Edit Edit354{m_sheet, "Edit354"};             ///< M
    ui::Edit Edit435{m_sheet, "Edit435"};             ///< I
    ui::ComboBox ComboBox118{m_sheet, "ComboBox118"}; ///< "Select Wheel"
    ui::Edit Edit440{m_sheet, "Edit440"};             ///< "Tyre Pressure"
    ui::Button Button497{m_sheet, "Button497"};       ///< "Repair"
    ui::Button Button246{m_sheet, "Button246"};       ///< "Replace"
    ui::Button Button74{m_sheet, "Button74"};         ///< "Update"
    /** "Replace Tyre", over the record. */
    ui::Panel Panel105{m_record, "Panel105"};
    ui::Label Panel105Title{Panel105, ""};
    ui::Edit Edit469{Panel105, "Edit469"};               ///< "Order Nr"
    ui::Edit Edit470{Panel105, "Edit470"};               ///< "Number of Tyres "
    ui::CheckBox CheckBox25{Panel105, "CheckBox25"};     ///< "Replace tyre"
    ui::ComboBox ComboBox119{Panel105, "ComboBox119"};
    ui::Edit Edit487{Panel105, "Edit487"};               ///< "Price per tyre"
    ui::DateTimePicker DateTimePicker29{Panel105, "DateTimePicker29"}; ///< "Date Replaced"
    ui::Edit Edit667{Panel105, "Edit667"};               ///< "Tyre Brand"
    ui::Edit Edit668{Panel105, "Edit668"};               ///< "Tyre Code"
    ui::Edit Edit669{Panel105, "Edit669"};               ///< "MM On New Tyre"
    ui::Label Label1756{Panel105, "Label1756"};          ///< the tyres still to fit
    ui::Label Label1757{Panel105, "Label1757"};          ///< the stored order number
    ui::Button Button248{Panel105, "Button248"};         ///< "Replace"
    ui::Button Button249{Panel105, "Button249"};         ///< "Save"
    ui::Button Button247{Panel105, "Button247"};         ///< "Close"
    /** "Tyre Repair", over the record: a new repair, or the one opened from its list row. */
    ui::Panel Panel157{m_record, "Panel157"};
    ui::Label Panel157Title{Panel157, ""};
    ui::ComboBox ComboBox209{Panel157, "ComboBox209"};   ///< "Tyre to repair :"
    ui::ComboBox ComboBox210{Panel157, "ComboBox210"};   ///< "Type of repair"
    ui::Edit Edit658{Panel157, "Edit658"};               ///< "Ir Nr"
    ui::Edit Edit659{Panel157, "Edit659"};               ///< "Order Nr"
    ui::DateTimePicker dt202{Panel157, "dt202"};         ///< "Date repaired"
    ui::Edit Edit660{Panel157, "Edit660"};               ///< "OdodMeter"
    ui::Memo Memo23{Panel157, "Memo23"};                 ///< the notes
    ui::DateTimePicker dt210{Panel157, "dt210"};         ///< "Wheel Allignment"
    ui::Button Button503{Panel157, "Button503"};         ///< "Done" of the alignment
    ui::DateTimePicker dt211{Panel157, "dt211"};         ///< "Wheel Balancing"
    ui::Button Button504{Panel157, "Button504"};         ///< "Done" of the balancing
    ui::ComboBox ComboBox215{Panel157, "ComboBox215"};   ///< "Wheel"
    /** The `tranid` of the repair being edited; empty for a new one. Never shown. */
    ui::Label Label2375{Panel157, "Label2375"};
    ui::Button Button499{Panel157, "Button499"};         ///< "Ok"
    ui::Button Button498{Panel157, "Button498"};         ///< "Cancel"

    /** The pressure and the order from the row; a new check's boxes emptied for today. */
    void load(const VehicleRecord& opened) override;
    void fillLists(const QString& registration) override;

    /** "Update" of the Tyres tab: with right 86, pressure and km, a tyre check and a replacement. */
    void Button74Click();
    /** "Replace" of the Tyres tab: with right 86, the Replace panel. */
    void Button246Click();
    /** "Save" of the Replace panel: a new tyre order. */
    void Button249Click();
    /** "Replace" of the Replace panel: one tyre fitted. */
    void Button248Click();
    /** "Close" of the Replace panel. */
    void Button247Click();
    /** "Repair" of the Tyres tab: the repair panel for a new repair. */
    void Button497Click();
    /** "Ok" of the repair panel: a new repair, or the one in `Label2375` edited. */
    void Button499Click();
    /** "Done" beside the alignment and the balancing. */
    void Button503Click();
    void Button504Click();
    /** "Cancel" of the repair panel: it and the battery charge panel hidden. */
    void Button498Click();
    /** A tyre row: a repair opened into the repair panel. */
    void sg41SelectCell(int col, int row);

private:
    void layOut();
    void bind();
    /** The tab's list from the table; the alignment is "Allign" at the opening, "Align" on a reload. */
    void fillTyreList(const QString& registration, bool reload);
    /** An alignment or a balancing of the repair panel's wheel on that date; the panel hidden. */
    void recordWheelWork(const QString& code, const QDate& done);

    const ui::Edit& m_registration;
    const ui::Label& m_vehicleId;
    ui::Panel& m_batteryCharge;
    const ui::Edit& m_tyreSize;
    std::vector<std::unique_ptr<ui::Label>> m_captions;
};

} // namespace fleet
