#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <QString>

namespace shell {
class TForm1;
}

namespace admin {

/**
 * The Settings screen `PanSett` and its three parts, each filling it and
 * opened from the Settings menu:
 *
 * - `PolSett` (Settings > "Policy Information", right 45): the premium table
 *   `tblpremium` in the grid `PolGrid`, the form `NewPol` that adds or edits
 *   one row, and `NewPolTT`, which adds a policy type (code group 33);
 * - `PrinterSetup` (Settings > "Printers"): the line spacings of slips and
 *   reports, saved to lines 3 and 4 of the settings file or set for this
 *   login alone;
 * - `Panel194` (Settings > "Receipt Utils", right 143): the paid-until date of
 *   one receipt and the credit of one member set by hand.
 *
 * Settings > "Print Receipts On" switches the receipt slips of this login
 * on and off.
 */
class SettingsScreen
{
private:
    shell::TForm1& m_form;

public:
    explicit SettingsScreen(shell::TForm1& form);

    shell::ScreenPanel PanSett;
    ui::Label SettHeading; ///< "Settings"

    // Policy settings.
    ui::Panel PolSett;
    ui::Label PolSettHeading; ///< "Policy Settings"
    ui::StringGrid PolGrid;
    ui::Button NewPolSett;   ///< "New Policy Setting"
    ui::Button NewPolTipe;   ///< "New Policy Tipe"
    ui::Button ClosePolSett; ///< "&Close"

    ui::Panel NewPol;
    ui::Label NewPolHeading; ///< "New Policy Setting"
    ui::Label PolOrgLabel, PolGroupLabel, PoloTipeLabel, PolAgeFromLabel, PolAgeToLabel, PolPremLabel,
        PolActiveLabel, PolContrLabel, PolCoverLabel, PolCommLabel;
    ui::ComboBox PolOrg;
    ui::ComboBox PolGroup;
    ui::ComboBox PoloTipe;
    ui::MaskEdit PolAgeFrom; ///< "999"
    ui::MaskEdit PolAgeTo;   ///< "999"
    ui::MaskEdit PolPrem;    ///< "R999.99", whole rands only
    ui::MaskEdit PolActive;  ///< "99"
    ui::MaskEdit PolContr;   ///< "R999.99", cents
    ui::Edit PolCover;
    ui::MaskEdit PolComm; ///< "R 999.99", cents, may be empty
    ui::Button OkNewPol;     ///< "Ok"
    ui::Button CancelNewPol; ///< "Cancel"
    /** "All fields are required !", or "Premium must be whole rands !"; hidden until Ok refuses. */
    ui::Label NewPolMessage;

    ui::Panel NewPolTT;
    ui::Label NewPolTTHeading; ///< "New Policy Tipe"
    ui::Label NewTipePolLabel; ///< "Name"
    ui::Edit NewTipePol;
    ui::Button AddPolTipe;  ///< "Save"
    ui::Button CancPolTipe; ///< "Cancel"

    /** True while the form makes a new row, false while it edits the row last selected. */
    bool NewPolNow = false;
    /** The grid row last selected. */
    int NewPolRow = 0;

    void PolicyInformation1Click();
    void NewPolSettClick();
    void PolGridSelectCell(int col, int row);
    void OkNewPolClick();
    void CancelNewPolClick();
    void NewPolTipeClick();
    void AddPolTipeClick();
    void CancPolTipeClick();
    void ClosePolSettClick();

    // Printer settings.
    ui::Panel PrinterSetup;
    ui::Label PrinterHeading; ///< "Printer Settings"
    ui::Label RecSpaceLabel;  ///< "Receipt Spacing"
    ui::Edit RecSpace;
    ui::Label RepspaceLabel; ///< "Report Spacing"
    ui::Edit Repspace;
    ui::Button SavePrintSetup;  ///< "Save"
    ui::Button ClosePrintSetup; ///< "Close"
    ui::Label SessionLabel;     ///< "Only this session :"
    ui::Edit Edit343;
    ui::Button Button607; ///< "Update"

    /** Settings > "Print Receipts On": printing between on and off, the item's tick following it. */
    void Print1Click();
    void Printer1Click();
    void SavePrintSetupClick();
    void Button607Click();
    void ClosePrintSetupClick();

    // Receipt utilities.
    ui::Panel Panel194;
    ui::Label UtilsHeading; ///< "Receipt Utils"
    ui::Label Edit137Label, Edit138Label, SysDat1Label, Edit140Label, Edit141Label;
    ui::Edit Edit137; ///< receipt number
    ui::Edit Edit138; ///< policy number
    ui::DateTimePicker SysDat1;
    ui::Label Label818; ///< "Done !", or "Not found !"
    ui::Button Button24; ///< "Update Now"
    ui::Edit Edit140;    ///< member number
    ui::Edit Edit141;    ///< credit
    ui::Label Label824;  ///< "Done !", or "Not found !"
    ui::Button Button39; ///< "Update Now"
    ui::Button Button568; ///< "Close"

    void ReceiptUtils1Click();
    /** The screen as its opening leaves it (boxes empty, today's date, labels hidden); the System Admin opening runs it too. */
    void resetReceiptUtils();
    void Button24Click();
    void Button39Click();
    void Edit137Change();
    void Button568Click();

private:
    void showPart(ui::Panel& part);
    void fillPolGrid();
    void loadFormLists();
    void refuse(const QString& message);
};

} // namespace admin
