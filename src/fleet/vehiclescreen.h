#pragma once

#include "fleet/fleettest.h"
#include "fleet/vehiclebattery.h"
#include "fleet/vehicledamage.h"
#include "fleet/vehicleeventlog.h"
#include "fleet/vehiclefinance.h"
#include "fleet/vehiclefuel.h"
#include "fleet/vehiclehistorytabs.h"
#include "fleet/vehicleimagespanel.h"
#include "fleet/vehicleinfo.h"
#include "fleet/vehicleinsurance.h"
#include "fleet/vehicleservicetab.h"
#include "fleet/vehicletracking.h"
#include "fleet/vehicletransfer.h"
#include "fleet/vehicletyres.h"
#include "fleet/vehiclewarranty.h"
#include "fleet/vehiclepart.h"
#include "fleet/vehiclepartstab.h"
#include "fleet/vehiclerecordrow.h"
#include "fleet/vehicleremoval.h"
#include "fleet/vehiclerenewal.h"
#include "fleet/vehicleschedule.h"
#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace shell {
class TForm1;
}
namespace data {
class Connection;
class Query;
struct AuditContext;
}
namespace platform {
class EditionSettings;
}
namespace stock {
class OrderScreen;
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

/** Whether the operator decides on repairs of damage: a name of the edition setting `RepairDeciders`, exact. */
bool IsRepairDecider(const platform::EditionSettings& settings, const QString& userName);

/**
 * The receipt of an ordered part: the `vehpart` row of that key and
 * registration, while it is not yet received, marked received by the
 * operator at the server's time with the odometer reading. One conditional
 * update, so of two workstations receiving one part only the first records
 * it. False when nothing was marked (no such row, another vehicle's, or
 * received already).
 */
bool ReceiveVehiclePart(data::Connection& db, const QString& key, const QString& registration, const QString& user,
                        const QString& odometer);

/**
 * "Salary Deduction Done" of a damage report: `saldone` "Y", `salwho` the
 * operator and `salwhen` the server's time, by one update made only while
 * `saldone` is not "Y" yet, and then the audit row "Netstar checked :" and
 * the tracking-unit flag (no member). Of two workstations marking one report
 * the first one's stamp stands and only it writes an audit row. False when
 * nothing was stamped.
 */
bool MarkSalaryDeductionDone(data::Connection& db, qint64 report, const data::AuditContext& who,
                             const QString& netcheckFlag);

/** The branches that hold vehicles, in the record's list order. */
const QStringList& VehicleBranches();
/** "2 X 4", "4 X 4", "Executive". */
const QStringList& VehicleTypes();

/** The register's list of vehicles, by branch and registration; the sold ones too when everyVehicle. */
QString VehicleListSql(bool everyVehicle);

/**
 * The vehicle register `Vehicle` (Funerals > "Vehicles"): the list of the
 * fleet `VehGrid`, "New", "Remove", "Show Sold", the week's funeral
 * schedule on `ScGrid` (which the repatriation trips share, their handlers
 * in claims::RepatTrips), the vehicle record `NewVeh` with its header and
 * Save, the odometer update, the registration update panel `Panel4`, and
 * the vehicle images (VehicleImagesPanel).
 *
 * The record's tabs `PageControl4` (`vehiclerecordtabs.cpp`): fifteen
 * sheets, each a VehicleRecordTab owning its boxes, its list, the panels it
 * opens and their handlers, and its columns of the vehicle row; the service
 * and damage panels, made where they always stood, are parts of their own
 * beside their tabs. `VehGridSelectCell` loads the vehicle row once into
 * `m_opened` (VehicleRecord), which the header and every tab fill their
 * boxes from and their updates write back.
 *
 * The parts are composed where their controls always stood, so the
 * controls are made in the same order as ever.
 */
class VehicleScreen : private VehiclePart
{
    /** The order requests, which a damage report's repair order opens (made before the register). */
    stock::OrderScreen& m_orders;

public:
    VehicleScreen(shell::TForm1& form, stock::OrderScreen& orders);

    /** The data rows the vehicle list always shows; it grows one row at a time past them. */
    static constexpr int VehBaseRows = 6;

    shell::ScreenPanel Vehicle;

    // ---- The register ----
    /** "Reg Nr", "Branch", "Available", "Funeral", "Type", "Description", and `regdate` hidden in the seventh column. */
    ui::StringGrid VehGrid{Vehicle, "VehGrid"};
    ui::Button CreateVeh{Vehicle, "CreateVeh"};     ///< "New"
    ui::Button DelVeh{Vehicle, "DelVeh"};           ///< "Remove"
    ui::Button Button261{Vehicle, "Button261"};     ///< "Consumable"
    ui::Button Button237{Vehicle, "Button237"};     ///< "Fleet Test"
    ui::CheckBox CheckBox501{Vehicle, "CheckBox501"}; ///< "Show Sold"
    ui::Button VehClose{Vehicle, "VehClose"};       ///< "&Close"
    /** The group "Show Schedule": the coming or the past week's funerals on `ScGrid`. */
    VehicleSchedule schedule{m_form, Vehicle, ScGrid};

    /** The due lists and the fleet test. */
    VehicleFleetTest fleetTest{m_form, Vehicle};
    /** The vehicle's other sub-panels (tracking test, tyre repair, ...), filled by their screens. */
    ui::Panel Panel112{Vehicle, "Panel112"};
    /** "Fuel Notes", opened from the Fuel tab's "Notes", which lays it out and acts for it. */
    ui::Panel Panel161{Vehicle, "Panel161"};
    ui::Label Panel161Title{Panel161, ""};
    ui::Memo Memo25{Panel161, "Memo25"};
    ui::Button Button512{Panel161, "Button512"};   ///< "Update"
    ui::Button Button511{Panel161, "Button511"};   ///< "Close"
    ui::Button Button600{Vehicle, "Button600"};     ///< "Event Log"
    /** The event log over the whole register: the waiting or completed events of every vehicle. */
    VehicleEventLog eventLog{m_form, Vehicle};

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

    /** "Remove Vehicle" `RemVehPanel`, opened by "Remove". */
    VehicleRemovalPanel removal{m_form, Vehicle, VehGrid};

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
    ui::DateTimePicker dt56{NewVeh, "dt56"}; ///< "Lic Exp :"
    ui::Button Button75{NewVeh, "Button75"};           ///< "Update" beside "Lic Exp :": the renewal panel
    ui::Label OdoCaption{NewVeh, ""};
    ui::Edit Edit463{NewVeh, "Edit463"}; ///< "Odometer"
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

    /** The record's tabs, hidden for a new vehicle; "Damage" is the first. */
    ui::PageControl PageControl4{NewVeh, "PageControl4"};
    ui::TabSheet TabSheet13{PageControl4, "TabSheet13"}; ///< "Damage"
    ui::TabSheet TabSheet14{PageControl4, "TabSheet14"}; ///< "Netstar"
    ui::TabSheet TabSheet15{PageControl4, "TabSheet15"}; ///< "Battery"
    ui::TabSheet TabSheet16{PageControl4, "TabSheet16"}; ///< "Tyres"
    ui::TabSheet TabSheet17{PageControl4, "TabSheet17"}; ///< "Service"
    ui::TabSheet TabSheet18{PageControl4, "TabSheet18"}; ///< "Branch"
    ui::TabSheet TabSheet19{PageControl4, "TabSheet19"}; ///< "Finance"
    ui::TabSheet TabSheet20{PageControl4, "TabSheet20"}; ///< "Insurance"
    ui::TabSheet TabSheet21{PageControl4, "TabSheet21"}; ///< "Consumables"
    ui::TabSheet TabSheet22{PageControl4, "TabSheet22"}; ///< "Parts"
    ui::TabSheet TabSheet23{PageControl4, "TabSheet23"}; ///< "Warrantee"
    ui::TabSheet TabSheet25{PageControl4, "TabSheet25"}; ///< "Info"
    ui::TabSheet TabSheet26{PageControl4, "TabSheet26"}; ///< "Fuel"
    ui::TabSheet TabSheet27{PageControl4, "TabSheet27"}; ///< "Wash"
    ui::TabSheet TabSheet28{PageControl4, "TabSheet28"}; ///< "Test drive"

    /** The Damage tab. */
    VehicleDamageTab damage{m_form, TabSheet13, NewReg, m_opened};

    /** The Netstar tab. */
    VehicleTrackingTab netstar{m_form, TabSheet14, NewReg, NewVehId, m_opened};

    /** The Battery tab, with its test and charge panels over the record. */
    VehicleBatteryTab battery{m_form, TabSheet15, NewVeh, NewReg, NewVehId, m_opened};

    /** The Tyres tab, with its replacement and repair panels over the record. */
    VehicleTyresTab tyres{m_form, TabSheet16, NewVeh, NewReg, NewVehId, battery.Panel158, info.Edit537, m_opened};

    /** The Service tab. */
    VehicleServiceTab service{m_form, TabSheet17, NewVehId, m_opened};

    /** The Branch tab. */
    VehicleTransferTab transfer{m_form, TabSheet18, NewReg, NewVehId, NewVehBr, m_opened};

    /** The Finance tab, with the logbook and roadworthiness panels over the record. */
    VehicleFinanceTab finance{m_form, TabSheet19, NewVeh, NewReg, NewVehId, m_opened};

    /** The Insurance tab. */
    VehicleInsuranceTab insurance{m_form, TabSheet20, NewVehId, m_opened};

    /** The Consumables tab. */
    VehicleConsumablesTab consumables{m_form, TabSheet21, m_opened};

    /** The Parts tab. */
    VehiclePartsTab parts{m_form, TabSheet22, NewReg, Edit463, m_opened};

    /** The Warrantee tab. */
    VehicleWarrantyTab warrantee{m_form, TabSheet23, NewReg, m_opened};

    /** The Info tab. */
    VehicleInfoTab info{m_form, TabSheet25, NewReg, NewVehId, m_opened};

    /** The Fuel tab, with the fuel notes over the register. */
    VehicleFuelTab fuel{m_form, TabSheet26, NewReg, {Panel161, Panel161Title, Memo25, Button512, Button511}, m_opened};
    /** The Wash tab. */
    VehicleWashTab wash{m_form, TabSheet27, NewReg, m_opened};
    /** The Test drive tab. */
    VehicleTestDriveTab testDrive{m_form, TabSheet28, m_opened};

    /** "Service Vehicle" `Panel5` over the record, opened from the Service tab. */
    VehicleServicePanel servicePanel{m_form,   NewVeh,  service,         tyres,   NewReg,
                                     NewVehId, Edit463, finance.Edit468, m_opened};

    /** "Damage Detail" `Panel65` over the register, opened from the Damage tab. */
    DamageReportPanel damageReport{m_form, Vehicle, damage, NewReg, m_orders, m_opened};

    /** "Vehicle Registration Update" `Panel4`, opened by "Update" beside "Lic Exp :". */
    VehicleRenewalPanel renewal{m_form, Vehicle, NewVehId, dt56, m_newVehicle, m_opened};

    // ---- The vehicle images ----
    /** "Vehicle Images" `Panel99`, opened by the record's "Images". */
    VehicleImagesPanel images{m_form, Vehicle, Button207};

    // ---- The register's handlers ----
    /** A row of the vehicle list: the record of that vehicle with its tabs and their lists. */
    void VehGridSelectCell(int col, int row);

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

    // ---- The record's tabs (vehiclerecordtabs.cpp) ----
    /** Another tab chosen: the Info figures or the Fuel table, then the chosen sheet entered. */
    void PageControl4Change();
    /** The Fuel and Wash tabs filled anew when they are next entered. */
    void reloadFigures();

    /** The order a damage report's request stored (DamageReportPanel::orderStored). */
    void orderStored(qint64 orderId, const QString& amount, const QString& company);

    /** The list row of a registration, the last one when it is listed more than once; 0 when it is not listed. */
    int listRowOf(const QString& registration) const;

    /** Whether the record was opened by "New", not from the list: its Save inserts. */
    bool newVehicle() const { return m_newVehicle; }
    /**
     * The record taken as opened from the list row (a new vehicle's when
     * isNew), as the opener leaves it; for a caller that fills the boxes
     * itself.
     */
    void setOpened(int listRow, bool isNew)
    {
        m_listRow = listRow;
        m_newVehicle = isNew;
    }

private:
    /** The tabs that are classes of their own, in tab order. */
    std::vector<VehicleRecordTab*> tabs();
    /** The header's boxes into the row. */
    void storeHeader(VehicleRecord& r) const;
    void layOut();
    void layOutRecord();
    void layOutTabs();
    /** The `vehicle` row into the header and the tabs; an empty record when the vehicle is gone. */
    void loadVehicleRow(const QString& registration);
    void bind();
    /** Brings the register and its list to the front and hides every sub-panel. */
    void frontAndHidePanels();
    /** The vehicles, unsold ones only unless every one is asked for; the `nettest` of the last row listed. */
    QDateTime listVehicles(bool everyVehicle);
    /** The record's message label, red and shown. */
    void refuse(const QString& message);

    /** The vehicle row the record opened, shared by its tabs; empty for a new vehicle. */
    VehicleRecord m_opened;
    /** The register's list row of the vehicle last opened in the record. */
    int m_listRow = 0;
    /** The record was opened by "New", not from the list. */
    bool m_newVehicle = false;
};

} // namespace fleet
