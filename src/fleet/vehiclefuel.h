#pragma once

#include "fleet/vehiclepart.h"
#include "ui/controls.h"

namespace fleet {

/** The fuel notes `Panel161` over the register, opened from the Fuel tab; its controls stand on the register. */
struct FuelNotesPanel
{
    ui::Panel& panel;
    ui::Label& title;
    ui::Memo& notes;
    ui::Button& update; ///< "Update"
    ui::Button& close;  ///< "Close"
};

/**
 * The vehicle record's Fuel tab `TabSheet26`: the fuel consumption from
 * one re-fuelling to the next, filled when the tab is first entered, and
 * the vehicle's fuel notes.
 */
class VehicleFuelTab : public VehicleRecordTab
{
    ui::TabSheet& m_sheet;

public:
    /** The record's registration names the vehicle. */
    VehicleFuelTab(shell::TForm1& form, ui::TabSheet& sheet, const ui::Edit& registration, FuelNotesPanel notes,
                   VehicleRecord& opened);

    ui::Button Button510{m_sheet, "Button510"};       ///< "Notes"
    ui::Label FuelTitle{m_sheet, ""};                 ///< "Fuel Consumption"
    /** "Date", "Driver", "Litre", "Start Km", "End Km", "Econ": one re-fuelling to the start of the next. */
    ui::StringGrid sg102{m_sheet, "sg102"};
    ui::Button Button339{m_sheet, "Button339"};       ///< "Refresh"

    void load(const VehicleRecord&) override {}
    /** "Fuel" entered, and its "Refresh": the fuel table, once per opened vehicle. */
    void TabSheet26Enter();
    /** The table filled anew when the tab is next entered. */
    void forget() { m_loaded = false; }
    /** Whether the tab holds the opened vehicle's table. */
    bool fuelLoaded() const { return m_loaded; }

    /** "Notes": the fuel notes panel with the vehicle's notes. */
    void Button510Click();
    /** "Update" of the fuel notes: the notes stored, the panel hidden. */
    void Button512Click();
    /** "Close" of the fuel notes. */
    void Button511Click();

private:
    void layOut();

    const ui::Edit& m_registration;
    FuelNotesPanel m_notes;
    bool m_loaded = false;
};

} // namespace fleet
