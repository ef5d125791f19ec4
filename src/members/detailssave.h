#pragma once

#include <QString>

namespace data {
class Connection;
}

namespace shell {
class TForm1;
}

namespace members {

class MemberScreen;

/**
 * Cancels the member's dependants that are in force (ACTIVE or RE-JOINED)
 * from the status date (year/month/day text, as the screens write it).
 * Returns how many were cancelled.
 */
int CancelDependantsInForce(data::Connection& db, const QString& lidno, const QString& statusDate);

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
    shell::TForm1& m_form;
    MemberScreen& m_screen;
};

} // namespace members
