#pragma once

#include "app/rights.h"
#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <array>
#include <memory>

namespace shell {
class TForm1;
}

namespace app {

/**
 * The Security screen: the panel `Security` of the main window, where an
 * operator with right 13 "Create Users" keeps the operators (details, task
 * flags, driver details and the 150 rights) and creates and deletes them, and
 * where right 13 or 50 "Log Off Users" releases a login left open. The box
 * `UserRel` releases logins and resets passwords; `Panel84` creates and
 * deletes operators.
 *
 * Every handler tests its own right, so a control reached some other way
 * than its (possibly disabled) button still refuses, without a message.
 */
class SecurityScreen
{
public:
    explicit SecurityScreen(shell::TForm1& form);
    ~SecurityScreen();
    SecurityScreen(const SecurityScreen&) = delete;
    SecurityScreen& operator=(const SecurityScreen&) = delete;

    /** The name of the check box of right p (1 to 150): "SubClaim" (14), "AccClaim" (15), else "SecRight" + p. */
    static QString rightBoxName(int position);

    shell::ScreenPanel Security;
    // the login-enabled operators: Name, Login, BirthDate, Branch, key
    ui::StringGrid UserGrid{Security, QStringLiteral("UserGrid")};
    // the loaded operator
    ui::Label NewnameLabel{Security, QStringLiteral("SecNameLabel")};
    ui::Edit Newname{Security, QStringLiteral("Newname")};
    ui::Label NewLoginLabel{Security, QStringLiteral("SecLoginLabel")};
    ui::Edit NewLogin{Security, QStringLiteral("NewLogin")};
    ui::Label NewDateLabel{Security, QStringLiteral("SecDateLabel")};
    ui::DateTimePicker NewDate{Security, QStringLiteral("NewDate")};
    ui::Label UBranchLabel{Security, QStringLiteral("SecBranchLabel")};
    /** An empty first entry, then the branch names that login appends. */
    ui::ComboBox UBranch{Security, QStringLiteral("UBranch")};
    ui::Label Role1Label{Security, QStringLiteral("SecRole1Label")};
    ui::ComboBox Role1{Security, QStringLiteral("SecRole1")};
    ui::Label Role2Label{Security, QStringLiteral("SecRole2Label")};
    ui::ComboBox Role2{Security, QStringLiteral("SecRole2")};
    // "You must select a branch." and Save's other refusals
    ui::Label SaveMessage{Security, QStringLiteral("SecSaveMsg")};
    ui::Button SaveUser{Security, QStringLiteral("SaveUser")};
    ui::Button ExitUser{Security, QStringLiteral("ExitUser")};
    ui::Button NewUser{Security, QStringLiteral("NewUser")};
    ui::Button ReleaseUser{Security, QStringLiteral("ReleaseUser")};
    ui::Button UserPass{Security, QStringLiteral("UserPass")};

    ui::PageControl PageControl2{Security, QStringLiteral("PageControl2")};
    ui::TabSheet TabPolicies{PageControl2, QStringLiteral("SecTabPolicies")};
    ui::TabSheet TabClaims{PageControl2, QStringLiteral("SecTabClaims")};
    ui::TabSheet TabVehicles{PageControl2, QStringLiteral("SecTabVehicles")};
    ui::TabSheet TabStock{PageControl2, QStringLiteral("SecTabStock")};
    ui::TabSheet TabMisc{PageControl2, QStringLiteral("SecTabMisc")};
    ui::TabSheet TabTasks{PageControl2, QStringLiteral("SecTabTasks")};
    ui::TabSheet TabTombstone{PageControl2, QStringLiteral("SecTabTombstone")};
    ui::TabSheet TabOther{PageControl2, QStringLiteral("SecTabOther")};
    ui::TabSheet TabCodes{PageControl2, QStringLiteral("SecTabCodes")};
    // "Misc": the branch an operator is locked to ("1" = none); login appends the branch names
    ui::Label UserLockLabel{TabMisc, QStringLiteral("SecUserLockLabel")};
    ui::ComboBox ComboBox29{TabMisc, QStringLiteral("ComboBox29")};
    // "Claims / Funerals": claim task routing
    ui::CheckBox TaskEnq{TabClaims, QStringLiteral("SecTaskEnq")};
    ui::CheckBox TaskClaim{TabClaims, QStringLiteral("SecTaskClaim")};
    ui::CheckBox TaskPay{TabClaims, QStringLiteral("SecTaskPay")};
    // "Tasks": driver details
    ui::CheckBox Driver{TabTasks, QStringLiteral("SecDriver")};
    ui::Label DriverExLabel{TabTasks, QStringLiteral("SecDriverExLabel")};
    ui::DateTimePicker DriverEx{TabTasks, QStringLiteral("SecDriverEx")};
    // "Codes": holders of the alarm-code and safe-code rights
    ui::Button Button608{TabCodes, QStringLiteral("Button608")};
    ui::StringGrid Codes{TabCodes, QStringLiteral("SecCodes")};

    // Create User / Delete User
    ui::Panel Panel84{Security, QStringLiteral("Panel84")};
    ui::Label Label84Name{Panel84, QStringLiteral("SecNewNameLabel")};
    ui::Edit Edit766{Panel84, QStringLiteral("Edit766")};
    ui::Label NameMessage{Panel84, QStringLiteral("SecNameMsg")};
    ui::Label Label84Login{Panel84, QStringLiteral("SecNewLoginLabel")};
    ui::Edit Edit767{Panel84, QStringLiteral("Edit767")};
    ui::Label LoginMessage{Panel84, QStringLiteral("SecLoginMsg")};
    ui::Label Label84Pass{Panel84, QStringLiteral("SecNewPassLabel")};
    ui::Edit NewPassword{Panel84, QStringLiteral("SecNewPass")};
    ui::Label Label84Branch{Panel84, QStringLiteral("SecNewBranchLabel")};
    ui::ComboBox NewBranch{Panel84, QStringLiteral("SecNewBranch")};
    ui::Label BranchMessage{Panel84, QStringLiteral("SecNewBranchMsg")};
    ui::Button Button620{Panel84, QStringLiteral("Button620")};
    ui::Button Button621{Panel84, QStringLiteral("Button621")};
    ui::Label Label84Delete{Panel84, QStringLiteral("SecDeleteLabel")};
    ui::ComboBox DeleteList{Panel84, QStringLiteral("SecDeleteList")};
    ui::Button Button34{Panel84, QStringLiteral("Button34")};

    // Release a login, reset a password
    ui::Panel UserRel{Security, QStringLiteral("UserRel")};
    ui::Label RelTitle{UserRel, QStringLiteral("SecRelTitle")};
    ui::Label RelPrompt{UserRel, QStringLiteral("SecRelPrompt")};
    ui::ComboBox ComboBox13{UserRel, QStringLiteral("ComboBox13")};
    ui::Edit Edit10{UserRel, QStringLiteral("Edit10")};
    ui::Button RelNow{UserRel, QStringLiteral("RelNow")};
    ui::Button okpass{UserRel, QStringLiteral("okpass")};
    ui::Button CloseRel{UserRel, QStringLiteral("CloseRel")};
    ui::Label RelDone{UserRel, QStringLiteral("SecRelDone")};
    ui::Label RelNotLogged{UserRel, QStringLiteral("SecRelNotLogged")};

    /** The check box of right p (1 to 150). */
    ui::CheckBox& rightBox(int position) { return *m_rights.at(position - 1); }
    /** "Submit Claim Note" (14) and "Accept Claim Note" (15). */
    ui::CheckBox& SubClaim() { return rightBox(14); }
    ui::CheckBox& AccClaim() { return rightBox(15); }

    /** `tranid` of the loaded operator (0 for none); Save writes to that row. */
    qint64 CUser = 0;

    /** Opens the screen (13 or 50), lists the operators, fills the role lists; the reduced editions' cuts first. */
    void SecureClick();
    /** Loads the operator of a row (13 only). */
    void UserGridSelectCell(int col, int row, bool& canSelect);
    /**
     * Writes the loaded operator back (13 only); refuses a name or login name
     * another operator holds. Records "User add / update complete." on every
     * Save, whether or not the row was written.
     */
    void SaveUserClick();
    /** Hides the screen. */
    void ExitUserClick();
    /** Opens the Create User / Delete User box (13 only). */
    void NewUserClick();
    /** Creates an operator from the box (13 only). */
    void Button620Click();
    /** Hides the Create User / Delete User box. */
    void Button621Click();
    /** Deletes the operators of the chosen name, after asking (13 only). */
    void Button34Click();
    /** Proposes a login name and tells whether the name exists. */
    void Edit766Exit();
    /** "Too short" beside the login name of five characters or fewer. */
    void Edit767Change();
    /** The claim-note rule: "Accept Claim Note" ticked keeps "Submit Claim Note" ticked. */
    void AccClaimClick();
    void SubClaimClick();
    /** Lists the holders of the alarm-code (84) and safe-code (126) rights. */
    void Button608Click();
    /** Opens `UserRel` for a release. */
    void ReleaseUserClick();
    /** Opens `UserRel` for a password reset (13 only). */
    void UserPassClick();
    /** Marks the chosen operator as logged off (13 or 50). */
    void RelNowClick();
    /** Gives the chosen operator a new password that expires at once (13 only). */
    void okpassClick();
    /** Hides `UserRel`. */
    void CloseRelClick();

private:
    bool granted(int position) const;
    void audit(const QString& description);
    /**
     * Save's update of the operator loaded (`CUser`), in its three statements;
     * nothing when none is loaded or its row has gone, or with a message when
     * no branch is chosen or the name or login name is another operator's.
     */
    void updateLoadedOperator();
    void fillUserGrid();
    void fillDeleteList();
    void fillOperatorList();
    bool nameExists(const QString& name);

    shell::TForm1& m_form;
    std::array<std::unique_ptr<ui::CheckBox>, rights::Count> m_rights;
    /** Whether "Licence Expire" shows a stored date (else today's, standing in for none). */
    bool m_licenceStored = false;
    /** Whether the operator changed "Licence Expire" since the operator was loaded. */
    bool m_licenceEdited = false;
};

} // namespace app
