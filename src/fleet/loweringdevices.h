#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <QDate>

#include <optional>

namespace data {
class Connection;
}
namespace shell {
class TForm1;
}

namespace fleet {

/** A lowering device as the device panel saves it: `lastserv` counts the uses since `servdate`. */
struct LoweringDevice
{
    QString devid;
    QString branch;
    int lastserv = 0;
    QDate servdate;
};

/** Uses typed on the device panel: a whole number from 0, blanks around it allowed; anything else nullopt. */
std::optional<int> DeviceUses(const QString& text);

/** One more `lowerdev` row, "Previous Service" not set; an id already there gets a second row. */
void AddLoweringDevice(data::Connection& db, const LoweringDevice& device);

/**
 * Every `lowerdev` row of the id takes the branch, the uses and the service
 * date; a row whose stored service date differs from the new one keeps that
 * date as its "Previous Service", a row whose date stays keeps the one it
 * had. One statement, so that a funeral counting a use or another
 * workstation saving the device at the same time is not overwritten from a
 * stale read. Returns whether the id has a row.
 */
bool UpdateLoweringDevice(data::Connection& db, const LoweringDevice& device);

/**
 * The lowering device register `Lower` ("Lowering Devices", Funerals >
 * "Lowering Devices"): the devices with their branch, uses since the last
 * service and the last two service dates; the device panel adds or edits
 * one, the removal panel erases one. None of it tests a right or writes an
 * audit row; the list is kept up to date by the screen's own saves, not
 * reloaded.
 */
class LoweringDeviceScreen : public shell::ScreenPanel
{
private:
    shell::TForm1& m_form;

public:
    /** The screen is the top-level panel `Lower` itself, made by the main window: `form.make<LoweringDeviceScreen>(form, "Lower")`. */
    LoweringDeviceScreen(shell::TForm1& form, const QString& panelName);

    ui::Label Heading{*this, QString()};              ///< "Lowering Devices"
    /** "Device ID", "Branch", "Last Service", "Service Date", "Previous Service"; never fewer than six data rows. */
    ui::StringGrid LowerGrid{*this, "LowerGrid"};
    ui::Button Button5{*this, "Button5"};             ///< "New"
    ui::Button DelDev{*this, "DelDev"};               ///< "Erase"
    ui::Button Button4{*this, "Button4"};             ///< "Close"

    ui::Panel NewLower{*this, "NewLower"};
    ui::Label Label282{NewLower, "Label282"};         ///< "New Lowering Device" or "Edit Lowering Device"
    ui::Label IdCaption{NewLower, QString()};         ///< "Device ID"
    ui::Edit NewDevId{NewLower, "NewDevId"};
    ui::Label BranchCaption{NewLower, QString()};     ///< "Branch"
    ui::ComboBox NewDevBr{NewLower, "NewDevBr"};
    ui::Label UsesCaption{NewLower, QString()};       ///< "Uses After Last Service"
    ui::Edit NewDevServ{NewLower, "NewDevServ"};
    ui::Label ServiceCaption{NewLower, QString()};    ///< "Service Date"
    ui::DateTimePicker ServDate{NewLower, "ServDate"};
    ui::Button NewLowerSave{NewLower, "NewLowerSave"};     ///< "Save"
    ui::Button NewLowerCancel{NewLower, "NewLowerCancel"}; ///< "Cancel"
    /** Red, hidden until a save is refused: "All fields are required !" or why the uses are refused. */
    ui::Label Label287{NewLower, "Label287"};

    ui::Panel RemDev{*this, "RemDev"};
    ui::Label RemTitle{RemDev, QString()};            ///< "Erase Lowering Device"
    ui::Label RemCaption{RemDev, QString()};          ///< "Select device to remove"
    ui::ComboBox SelDevRem{RemDev, "SelDevRem"};
    ui::CheckBox SureDelDev{RemDev, "SureDelDev"};    ///< "I Am Sure"
    ui::Button DelDevYes{RemDev, "DelDevYes"};        ///< "Remove"
    ui::Button DelDevCancel{RemDev, "DelDevCancel"};  ///< "Cancel"

    /** True while the device panel adds a new device, false while it edits the one chosen in the list. */
    bool NewLowDev = false;

    static const QStringList Headings;
    /** The branches offered for a device; another may be typed. */
    static const QStringList Branches;
    /** The list's rows, heading included, when it holds six devices or fewer. */
    static constexpr int ListRows = 7;

    /** Funerals > "Lowering Devices": the register in front listing every device in table order. */
    void LoweringDevices1Click();
    /** "Close". */
    void Button4Click();
    /** "New": the device panel empty for a new device, its service date today. */
    void Button5Click();
    /** A cell of the list chosen: the device panel for the device of the row; an empty row opens nothing. */
    void LowerGridSelectCell(int col, int row);
    /** "Save" on the device panel: the device added, or every row of its id updated, and the list with it. */
    void NewLowerSaveClick();
    /** "Cancel" on the device panel. */
    void NewLowerCancelClick();
    /** "Erase": the removal panel offering the id of every list row. */
    void DelDevClick();
    /** "Remove": with "I Am Sure" ticked, every row of a known id deleted and its last list row taken out. */
    void DelDevYesClick();
    /** "Cancel" on the removal panel. */
    void DelDevCancelClick();

private:
    /** The device panel in front for a new device or an opened one. */
    void openDevicePanel(bool adding);
    /** A refused save: the reason in red, the panel left open. */
    void refuse(const QString& reason);
    /** The device panel hidden and the window repainted. */
    void closeDevicePanel();
};

} // namespace fleet
