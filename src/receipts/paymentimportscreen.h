#pragma once

#include "receipts/accountnamecheck.h"
#include "ui/controls.h"

namespace members {
class MemberScreen;
}
namespace shell {
class TForm1;
}

namespace receipts {

class DoubtWatch;

/**
 * The payment import panel `Import` on the member screen, opened by
 * Import > "Payments": the operator picks the file and its kind and presses
 * "Start"; every usable line becomes a receipt or a line of the result file
 * under "c:\reports\". Made by the main window after the menu.
 */
class PaymentImportScreen
{
private:
    shell::TForm1& m_form;
    members::MemberScreen& m_members;
    DoubtWatch& m_doubts;

public:
    /** The import takes money through the desk's doubts. */
    PaymentImportScreen(shell::TForm1& form, members::MemberScreen& members, DoubtWatch& doubts);

    ui::Panel Import;
    // "Import Payments"
    ui::Label Label151;
    // "FileName"
    ui::Label Label152;
    ui::Edit ImportFile;
    // "?"
    ui::Button lookFile;
    // "Payment Tipe"
    ui::Label Label153;
    ui::ComboBox ImportTipe;
    ui::ProgressBar Probar1;
    // "Please wait !"
    ui::Label Label368;
    // "Import finished !"
    ui::Label Label367;
    ui::CheckBox UpdateMode;
    ui::Button StartImport;
    ui::Button ExitImport;

    /** The account-name check of "Update Mode" and its grid panel `UpdatePan`. */
    AccountNameCheck Names;

    /**
     * Import > "Payments": opens the panel on the member screen for right 8,
     * the desk's doubts looked up first (not opened when no money can be
     * taken at the desk); always writes the audit row.
     */
    void ImportDebitOrder1Click();
    /** "?": the open-file chooser, starting in "c:\"; the path chosen goes into `ImportFile`. */
    void lookFileClick();
    /**
     * "Start": imports the file as the kind chosen (nothing when no money can
     * be taken at the desk), or runs the account-name check in Update Mode.
     */
    void StartImportClick();
    /** "Exit": hides the panel and writes the audit row. */
    void ExitImportClick();

private:
    void touch();
    void audit(const QString& description);
    void ensureConnection();
    bool counterRowExists(const QString& branch);
    void importFile();
};

} // namespace receipts
