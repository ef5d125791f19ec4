#pragma once
// The vehicle record's tabs that show the vehicle's history and take no
// input: "Consumables", "Wash" and "Test drive".

#include "fleet/vehiclepart.h"
#include "ui/controls.h"

namespace fleet {

/** The Consumables tab `TabSheet21`: the stock moved onto the vehicle. */
class VehicleConsumablesTab : public VehicleRecordTab
{
    ui::TabSheet& m_sheet;

public:
    VehicleConsumablesTab(shell::TForm1& form, ui::TabSheet& sheet, VehicleRecord& opened);

    /** "Stock", "Amount", "User", "Date", "Km". */
    ui::StringGrid sg32{m_sheet, "sg32"};

    void load(const VehicleRecord&) override {}
    void fillLists(const QString& registration) override;
};

/** The Wash tab `TabSheet27`: the vehicle's washes, filled when the tab is first entered. */
class VehicleWashTab : public VehicleRecordTab
{
    ui::TabSheet& m_sheet;

public:
    /** The record's registration names the vehicle whose washes are listed. */
    VehicleWashTab(shell::TForm1& form, ui::TabSheet& sheet, const ui::Edit& registration, VehicleRecord& opened);

    /** "User", "Branch", "Date", "Reason". */
    ui::StringGrid sg46{m_sheet, "sg46"};

    void load(const VehicleRecord&) override {}
    /** The list filled anew when the tab is next entered. */
    void forget() { m_loaded = false; }
    /** "Wash" entered: the vehicle's washes, once per opened vehicle. */
    void TabSheet27Enter();

private:
    const ui::Edit& m_registration;
    bool m_loaded = false;
};

/** The Test drive tab `TabSheet28`: the vehicle's test drives. */
class VehicleTestDriveTab : public VehicleRecordTab
{
    ui::TabSheet& m_sheet;

public:
    VehicleTestDriveTab(shell::TForm1& form, ui::TabSheet& sheet, VehicleRecord& opened);

    /** "Date", "User", "Start Km", "Branch". */
    ui::StringGrid sg20{m_sheet, "sg20"};

    void load(const VehicleRecord&) override {}
    void fillLists(const QString& registration) override;
};

} // namespace fleet
