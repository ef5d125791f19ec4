#pragma once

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
 * ("Name", "Contract": "Y" or "N").
 */
class ContractScreen
{
private:
    shell::TForm1& m_form;

public:
    explicit ContractScreen(shell::TForm1& form);

    ui::Panel contracts;
    ui::Label Heading;      ///< "My Contract"
    ui::Label UserCaption;  ///< "Username"
    ui::ComboBox ComboBox135;
    ui::Label FileCaption;  ///< "Contract File"
    ui::Edit Edit528;
    ui::StringGrid StringGrid1;
    ui::Button Button278; ///< "Close"

    /** The menu item. */
    void ReadMyContract1Click();
    /** "Close": hides the screen. */
    void Button278Click();

    /** The local folder the contract files are written to: the user's temporary folder unless set. */
    const QString& temporaryFolder() const { return m_tempFolder; }
    void setTemporaryFolder(const QString& folder) { m_tempFolder = folder; }

private:
    void fillOperators();
    void openOwnContract();

    QString m_tempFolder;
};

} // namespace office
