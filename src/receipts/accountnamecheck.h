#pragma once

#include "ui/controls.h"

namespace members {
class MemberScreen;
}
namespace shell {
class TForm1;
}

namespace receipts {

/**
 * The account-name check that "Start" runs in "Update Mode": it lists in the
 * member screen's panel `UpdatePan` every policy whose name on its debit or
 * stop order (`tbldebitorder`) differs from the name in the bank's or the
 * employer's file, and lets the operator store the file's name one policy
 * at a time ("Update") or pass it over ("Discard").
 */
class AccountNameCheck
{
private:
    shell::TForm1& m_form;
    members::MemberScreen& m_members;

public:
    AccountNameCheck(shell::TForm1& form, members::MemberScreen& members);

    // "Update Member Details"
    ui::Label Label497;
    // ">>>"
    ui::Label Label498;
    ui::StringGrid UpGrid;
    // "Update"
    ui::Button Button22;
    // "Discard"
    ui::Button Button23;
    // "Close"
    ui::Button CloseUpdate;

    /**
     * Reads the file (its Windows name; a missing file lists nothing) as the
     * kind says and shows the panel with the names that differ. Writes nothing.
     */
    void check(const QString& windowsName, const QString& kind, ui::Label& pleaseWait, ui::Label& finished);

    /** "Update": stores the first listed row's name in the file and drops the row. */
    void Button22Click();
    /** "Discard": drops the first listed row without storing. */
    void Button23Click();
    /** "Close": hides the panel. */
    void CloseUpdateClick();

private:
    void dropFirstRow();
    void listDifference(const QString& member, const QString& nameInFile, const QString& stored, qint64 orderRow);
    int m_listed = 0;
};

} // namespace receipts
