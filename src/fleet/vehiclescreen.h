#pragma once

#include "ui/controls.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace shell {
class TForm1;
}

namespace fleet {

/** A new odometer reading this far or further above the stored one is taken for a typing error. */
inline constexpr qint64 OdometerJumpLimit = 500000;

/**
 * The odometer update's one test: the new reading when it is to be stored,
 * else nullopt. An empty loaded reading counts as 1; a reading is refused
 * when it has fewer than two characters, is no whole number, is not above
 * the loaded one or lies OdometerJumpLimit or more above it.
 */
std::optional<qint64> AcceptedOdometerReading(const QString& loaded, const QString& reading);

/** The branches that hold vehicles, in the record's list order. */
const QStringList& VehicleBranches();
/** "2 X 4", "4 X 4", "Executive". */
const QStringList& VehicleTypes();

/**
 * The vehicle register `Vehicle` (Funerals > "Vehicles"): the list of the
 * fleet `VehGrid`, "New", "Remove", "Show Sold", the week's funeral
 * schedule on `ScGrid` (which the repatriation trips share, their handlers
 * in claims::RepatTrips), the vehicle record `NewVeh` with its header and
 * Save, the odometer update, the registration update panel `Panel4`, and
 * the vehicle images `Panel99` with the upload panel `Panel97` and its
 * folder import.
 *
 * The record's tabs (`PageControl4` and what they hold) come with the
 * record's own screens; until then `RecordTabs` holds the tab boxes the
 * header's Save and "New" use and the tab buttons that login enables.
 *
 * Main-window state of the register lives on shell::TForm1 (`VehRow`,
 * `NewVehicle`, `fuelloaded`, `washloaded`).
 */
class VehicleScreen
{
public:
    explicit VehicleScreen(shell::TForm1& form);

    /** The data rows the vehicle list always shows; it grows one row at a time past them. */
    static constexpr int VehBaseRows = 6;
    /** The rows the schedule list has room for. */
    static constexpr int ScheduleBaseRows = 8;

    ui::Panel Vehicle;

    // ---- The register ----
    /** "Reg Nr", "Branch", "Available", "Funeral", "Type", "Description", and `regdate` hidden in the seventh column. */
    ui::StringGrid VehGrid{Vehicle, "VehGrid"};
    ui::Button CreateVeh{Vehicle, "CreateVeh"};     ///< "New"
    ui::Button DelVeh{Vehicle, "DelVeh"};           ///< "Remove"
    ui::Button Button261{Vehicle, "Button261"};     ///< "Consumable"
    ui::Button Button237{Vehicle, "Button237"};     ///< "Fleet Test"
    ui::CheckBox CheckBox501{Vehicle, "CheckBox501"}; ///< "Show Sold"
    ui::Button VehClose{Vehicle, "VehClose"};       ///< "&Close"
    /** The group "Show Schedule": the coming or the past week's funerals. */
    ui::GroupBox ScheduleGroup{Vehicle, "ScheduleGroup"};
    ui::CheckBox VehNextWeek{ScheduleGroup, "VehNextWeek"}; ///< "Next Week"
    ui::CheckBox VehLastWeek{ScheduleGroup, "VehLastWeek"}; ///< "Last Week"
    ui::Button Button12{ScheduleGroup, "Button12"};         ///< "Run"

    /** The vehicle's sub-panels (tracking test, fleet test, tyre repair, ...), filled by their screens. */
    ui::Panel Panel3{Vehicle, "Panel3"};
    ui::Panel Panel112{Vehicle, "Panel112"};
    ui::Panel Panel161{Vehicle, "Panel161"};
    /** The event log. */
    ui::Panel Panel176{Vehicle, "Panel176"};

    /** The group "Repatriation": the trips by status. */
    ui::GroupBox RepatGroup{Vehicle, "RepatGroup"};
    ui::RadioButton Rad1{RepatGroup, "Rad1"}; ///< "Waiting"
    ui::RadioButton Rad2{RepatGroup, "Rad2"}; ///< "Busy"
    ui::RadioButton Rad3{RepatGroup, "Rad3"}; ///< "Completed"
    ui::Button Button54{RepatGroup, "Button54"}; ///< "Run"
    /** The trip list and the week's schedule: "Vehicle", "Date", "Place", "Deceased", "ID". */
    ui::StringGrid ScGrid{Vehicle, "ScGrid"};
    ui::Button Button53{Vehicle, "Button53"}; ///< "New Trip"
    /** The transport panel of a repatriation trip; its boxes come with the trips. */
    ui::Panel NewRepatTrip{Vehicle, "NewRepatTrip"};
    /** "Confirmation": shown for a claim that is accepted or completed. */
    ui::Button Button59{NewRepatTrip, "Button59"};

    /** "Remove Vehicle". */
    ui::Panel RemVehPanel{Vehicle, "RemVehPanel"};
    ui::Label RemVehCaption{RemVehPanel, ""};             ///< "Select vehicle to remove"
    ui::ComboBox RemVehReg{RemVehPanel, "RemVehReg"};     ///< the registrations listed; one may be typed
    ui::CheckBox RemVehSure{RemVehPanel, "RemVehSure"};   ///< " I Am Sure !"
    ui::Button RemVehNow{RemVehPanel, "RemVehNow"};       ///< "Remove"
    ui::Button CanRem{RemVehPanel, "CanRem"};             ///< "Cancel"

    // ---- The vehicle record ----
    ui::Panel NewVeh{Vehicle, "NewVeh"};
    ui::Label NewVehTitle{NewVeh, "NewVehTitle"}; ///< "New Vehicle" or "Edit Vehicle"
    /** The red message label of the record's checks. */
    ui::Label NewVehMsg{NewVeh, "NewVehMsg"};
    ui::Label RegCaption{NewVeh, ""};
    ui::Edit NewReg{NewVeh, "NewReg"}; ///< "Reg Nr :"
    ui::Label BranchCaption{NewVeh, ""};
    ui::ComboBox NewVehBr{NewVeh, "NewVehBr"}; ///< "Branch :"
    ui::Label TypeCaption{NewVeh, ""};
    ui::ComboBox NewVehType{NewVeh, "NewVehType"}; ///< "Type :"
    ui::Label DescCaption{NewVeh, ""};
    ui::Edit NewVehDesc{NewVeh, "NewVehDesc"}; ///< "Description :"
    ui::Label MakeCaption{NewVeh, ""};
    ui::Edit NewVehMake{NewVeh, "NewVehMake"}; ///< "Vehicle Make"
    ui::Label ModelCaption{NewVeh, ""};
    ui::Edit NewVehModel{NewVeh, "NewVehModel"}; ///< "Vehicle Model"
    ui::Label LicCaption{NewVeh, ""};
    ui::DateTimePicker NewVehLic{NewVeh, "NewVehLic"}; ///< "Lic Exp :"
    ui::Button Button75{NewVeh, "Button75"};           ///< "Update" beside "Lic Exp :"
    ui::Label OdoCaption{NewVeh, ""};
    ui::Edit NewVehOdo{NewVeh, "NewVehOdo"}; ///< "Odometer"
    ui::Button Button236{NewVeh, "Button236"}; ///< "Update" beside "Odometer"
    ui::Label RadioCaption{NewVeh, ""};
    ui::Edit NewVehRadio{NewVeh, "NewVehRadio"}; ///< "2 Way Radio"
    ui::Label PolishCaption{NewVeh, ""};
    ui::DateTimePicker NewVehPolish{NewVeh, "NewVehPolish"}; ///< "Last Polish"
    ui::CheckBox NewVehAvail{NewVeh, "NewVehAvail"}; ///< "Available"
    ui::CheckBox NewVehFun{NewVeh, "NewVehFun"};     ///< "Funeral"
    ui::CheckBox NewVehBatt{NewVeh, "NewVehBatt"};   ///< "Battery Check"
    ui::CheckBox NewVehTyre{NewVeh, "NewVehTyre"};   ///< "Tyre Check"
    ui::CheckBox NewVehNet{NewVeh, "NewVehNet"};     ///< "Netstar Test"
    ui::CheckBox NewVehServ{NewVeh, "NewVehServ"};   ///< "Service"
    ui::CheckBox NewVehSold{NewVeh, "NewVehSold"};   ///< "This vehicle has been sold !"
    ui::Button Button207{NewVeh, "Button207"};       ///< "Images"
    ui::Button NewVehSave{NewVeh, "NewVehSave"};     ///< "Save"
    ui::Button NewVehCancel{NewVeh, "NewVehCancel"}; ///< "Close"
    /** What the record was loaded with, never shown: `tranid`, `branch`, `nextserv`, `odometer`. */
    ui::Label NewVehId{NewVeh, "NewVehId"};
    ui::Label NewVehBranch{NewVeh, "NewVehBranch"};
    ui::Label NewVehNextServ{NewVeh, "NewVehNextServ"};
    ui::Label NewVehOdoWas{NewVeh, "NewVehOdoWas"};

    /** The record's tabs, hidden for a new vehicle. */
    ui::Panel RecordTabs{NewVeh, "RecordTabs"};
    ui::Label AssetCaption{RecordTabs, ""};
    ui::Edit AssetNr{RecordTabs, "AssetNr"}; ///< "Asset Nr" (Info)
    ui::Label YearCaption{RecordTabs, ""};
    ui::Edit VehYear{RecordTabs, "VehYear"}; ///< "Model Year" (Info)
    ui::Label VinCaption{RecordTabs, ""};
    ui::Edit VinNr{RecordTabs, "VinNr"}; ///< "VIN Nr" (Info)
    ui::Label NetSysCaption{RecordTabs, ""};
    ui::Edit NetSys{RecordTabs, "NetSys"}; ///< "Tracking System" (Netstar)
    ui::Label NetExpCaption{RecordTabs, ""};
    ui::DateTimePicker NetExp{RecordTabs, "NetExp"}; ///< "Contract Expire" (Netstar)
    ui::Label NextServCaption{RecordTabs, ""};
    ui::Edit NextServ{RecordTabs, "NextServ"}; ///< "Next Service :" (Service)
    ui::Label TransferKmCaption{RecordTabs, ""};
    ui::Edit TransferKm{RecordTabs, "TransferKm"}; ///< "Km" (Branch)
    // The tab buttons login enables by right; their handlers come with their tabs.
    ui::CheckBox CheckBox392{RecordTabs, "CheckBox392"};
    ui::Button Button252{RecordTabs, "Button252"};
    ui::Button Button73{RecordTabs, "Button73"};
    ui::Button Button246{RecordTabs, "Button246"};
    ui::Button Button74{RecordTabs, "Button74"};
    ui::Button Button271{RecordTabs, "Button271"};
    ui::Button Button122{RecordTabs, "Button122"};
    ui::Button Button245{RecordTabs, "Button245"};
    ui::Button Button232{RecordTabs, "Button232"};
    ui::Button Button233{RecordTabs, "Button233"};
    ui::Button Button234{RecordTabs, "Button234"};
    ui::Button Button254{RecordTabs, "Button254"};
    ui::Button Button256{RecordTabs, "Button256"};
    ui::Button Button235{RecordTabs, "Button235"};
    ui::Button Button266{RecordTabs, "Button266"};
    ui::Button Button258{RecordTabs, "Button258"};
    ui::Button Button260{RecordTabs, "Button260"};
    ui::Button Button70{RecordTabs, "Button70"};

    /** "Vehicle Registration Update"; its Update is the registration papers' own. */
    ui::Panel Panel4{Vehicle, "Panel4"};
    ui::Label Panel4Title{Panel4, ""};
    ui::CheckBox RegComplete{Panel4, "RegComplete"}; ///< "New Registration Complete"
    ui::Label ExpiryCaption{Panel4, ""};
    ui::DateTimePicker NewExpiry{Panel4, "NewExpiry"}; ///< "New Expiry Date"
    ui::Button Button241{Panel4, "Button241"};         ///< "Update"
    ui::Button Panel4Close{Panel4, "Panel4Close"};     ///< "Close"

    // ---- The vehicle images ----
    /** "Vehicle Images". */
    ui::Panel Panel99{Vehicle, "Panel99"};
    ui::Label Panel99Title{Panel99, ""};
    ui::Label Reg99Caption{Panel99, ""};
    ui::ComboBox combobox99{Panel99, "combobox99"}; ///< "Registration Nr :"
    ui::Label Type100Caption{Panel99, ""};
    ui::ComboBox combobox100{Panel99, "combobox100"}; ///< "Image Type :"
    /** The key hidden in column 0, "Date", "User", "Type", "Description". */
    ui::StringGrid sg39{Panel99, "sg39"};
    ui::Button Button208{Panel99, "Button208"}; ///< "Upload"
    ui::Button Button215{Panel99, "Button215"}; ///< "Close"
    /** "Upload Vehicle Image". */
    ui::Panel Panel97{Panel99, "Panel97"};
    ui::Label Panel97Title{Panel97, ""};
    ui::Label FileCaption{Panel97, ""};
    ui::Edit Edit404{Panel97, "Edit404"};     ///< "File Name :"
    ui::Button Button209{Panel97, "Button209"}; ///< "?"
    ui::Label Reg101Caption{Panel97, ""};
    ui::ComboBox combobox101{Panel97, "combobox101"}; ///< "Registration Nr :"
    ui::Label Type102Caption{Panel97, ""};
    ui::ComboBox combobox102{Panel97, "combobox102"}; ///< "Type :"
    ui::Label Desc405Caption{Panel97, ""};
    ui::Edit Edit405{Panel97, "Edit405"};       ///< "Description :"
    ui::Button Button210{Panel97, "Button210"}; ///< "Upload"
    ui::Button Button211{Panel97, "Button211"}; ///< "Cancel"
    ui::Button Button223{Panel97, "Button223"}; ///< "Import"

    // ---- The register's handlers ----
    /** Funerals > "Vehicles": with one of the rights 23 to 27 the register in front listing the unsold vehicles; the audit row in any case. */
    void Vehicles1Click();
    /** "&Close": the register hidden. */
    void VehCloseClick();
    /** "Show Sold": relists, every vehicle when ticked. */
    void CheckBox501Click();
    /** "New": the record emptied for a new vehicle, header only. */
    void CreateVehClick();
    /** The branch list of a vehicle opened from the list always shows its recorded branch. */
    void NewVehBrChange();
    /** "Save": the checks, then the new row or the update, the sold mark, the audit row and the list row. */
    void NewVehSaveClick();
    /** "Close" of the record. */
    void NewVehCancelClick();
    /** "Update" beside "Odometer": a higher reading stored with its code "8" event; any other ignored. */
    void Button236Click();
    /** "Update" beside "Lic Exp :": the registration update panel. */
    void Button75Click();
    /** "Remove": the removal panel with the listed registrations. */
    void DelVehClick();
    /** "Remove" of the removal panel: every row of the chosen registration deleted, once " I Am Sure !" is ticked. */
    void RemVehNowClick();
    void CanRemClick();
    /** "Run" of "Show Schedule": the funerals 1 to 6 days after (or, "Last Week", before) today on `ScGrid`. */
    void ShowVehScheduleClick();
    void VehNextWeekClick();
    void VehLastWeekClick();

    // ---- The images' handlers ----
    /** "Images": the images panel, both filters and the list empty; the registrations loaded on the first opening. */
    void Button207Click();
    /** Either filter changed: the images of the registration and type chosen. */
    void combobox99Change();
    /** A listed image written to the working file and opened. */
    void sg39SelectCell(int col, int row);
    /** "Upload" of the images panel: the upload panel emptied. */
    void Button208Click();
    /** "?": the file chooser from "c:\". */
    void Button209Click();
    /** "Upload" of the upload panel: the file stored, then the images panel opened again. */
    void Button210Click();
    void Button211Click();
    void Button215Click();
    /** "Import": every file the file name finds stored for the registration; only for the operator named by `AdminUser`. */
    void Button223Click();

    /** The list row of a registration, the last one when it is listed more than once; 0 when it is not listed. */
    int listRowOf(const QString& registration) const;

private:
    void layOut();
    void layOutRecord();
    void layOutImages();
    void bind();
    /** Brings the register and its list to the front and hides every sub-panel. */
    void frontAndHidePanels();
    /** The vehicles, unsold ones only unless every one is asked for. */
    void listVehicles(bool everyVehicle);
    void audit(const QString& description);
    void touch();
    /** The record's message label, red and shown. */
    void refuse(const QString& message);
    QDate today() const;
    /** The images panel's registration boxes, on its first opening. */
    void loadImageRegistrations();

    shell::TForm1& m_form;
};

} // namespace fleet
