#pragma once

#include <QString>

namespace shell {
class TForm1;
}

namespace members {

class MemberScreen;

/**
 * The member details save ("Save" of the header `LookHist`): writes the
 * policy holder back, cancels the dependants with a cancelled or deceased
 * policy, recalculates the premiums, records the plan, grocery and status
 * changes as movements, writes the audit row and reloads the member. Also
 * the status list's change handler. Operators need right 5 "Update Members".
 */
class MemberDetailsSave
{
public:
    MemberDetailsSave(shell::TForm1& form, MemberScreen& screen);

    /** "Save". */
    void SaveMemClick();
    /** The status list changed: the header is unsaved; a status other than "CANCELLED" may be saved. */
    void StatusChange();

private:
    int cancelDependants(const QString& statusDate);

    shell::TForm1& m_form;
    MemberScreen& m_screen;
};

} // namespace members
