#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

namespace shell {
class TForm1;
}

namespace office {

/**
 * Tasks > "Read My Contract": every operator's own contract (`contracts` by
 * `empname`) opened from a new temporary file, and, with right 105 "Upload
 * Contracts", the contract upload screen `contracts` ("My Contract") with
 * the login-enabled operators in the "Username" box and in `StringGrid1`
 * ("Name", "Contract": "Y" or "N"), where a contract is uploaded for an
 * operator and viewed again.
 */
class ContractScreen
{
private:
    shell::TForm1& m_form;

public:
    explicit ContractScreen(shell::TForm1& form);

    shell::ScreenPanel contracts;
    ui::Label Heading;      ///< "My Contract"
    ui::Label UserCaption;  ///< "Username"
    ui::ComboBox ComboBox135;
    ui::Label FileCaption;  ///< "Contract File"
    ui::Edit Edit528;
    ui::Button Button274; ///< "?"
    ui::Button Button277; ///< "Upload"
    ui::Button Button329; ///< "View"
    ui::StringGrid StringGrid1;
    ui::Button Button278; ///< "Close"

    /** The menu item. */
    void ReadMyContract1Click();
    /** "?": the open-file dialog, starting at "c:\", fills "Contract File". */
    void Button274Click();
    /**
     * "Upload": the chosen file becomes the picked operator's contract, in
     * the database and as the copy on the scans share. The file is read
     * before anything changes; the share copy replaces the old one only
     * once it is written whole; a copy that fails still stores the row.
     */
    void Button277Click();
    /** "View": the operator's contract from the database, else from the share's FTP mirror, opened as a PDF. */
    void Button329Click();
    /** "Close": hides the screen. */
    void Button278Click();

    /** The local folder the contract files are written to: the user's temporary folder unless set. */
    const QString& temporaryFolder() const { return m_tempFolder; }
    void setTemporaryFolder(const QString& folder) { m_tempFolder = folder; }

private:
    void fillOperators();
    void openOwnContract();
    void audit(const QString& beginning);

    QString m_tempFolder;
};

} // namespace office
