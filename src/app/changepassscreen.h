#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

namespace shell {
class TForm1;
}

namespace app {
class Login;
class LoginPanel;

/**
 * The password-change panel `ChangePass`: login lays it over the login
 * panel when the operator's password has expired, and only a new password
 * that passes every rule (see passwordrules.h) takes the operator on. The
 * operators who keep the branch's alarm code and safe codes give them here
 * too; every box shows "*".
 */
class ChangePassScreen
{
public:
    ChangePassScreen(shell::TForm1& form, LoginPanel& loginPanel, Login& logon);

    shell::ScreenPanel ChangePass;
    ui::Label heading{ChangePass, {}};       ///< "Password Change"
    ui::Label mustChange{ChangePass, {}};    ///< "You must change your password !"
    ui::Label instruction{ChangePass, {}};   ///< "Enter your new password , then retype exactly the same !"
    ui::Label ruleLetters{ChangePass, {}};   ///< "Your new password must have two alphabetical characters ( A to Z )"
    ui::Label ruleNumbers{ChangePass, {}};   ///< "and two numbers ( 0 to 9 )."
    ui::Label ruleLength{ChangePass, {}};    ///< "Your new password must be at least 5 characters long !"
    ui::Label newLabel{ChangePass, {}};      ///< "New password :"
    ui::Edit Newpass{ChangePass, "Newpass"};
    ui::Label retypeLabel{ChangePass, {}};   ///< "Retype new password :"
    ui::Edit NewPass1{ChangePass, "NewPass1"};
    ui::Label Label1919{ChangePass, "Label1919"}; ///< "Branch alarm code"
    ui::Edit Edit436{ChangePass, "Edit436"};
    ui::Label Label2626{ChangePass, "Label2626"}; ///< "Safe Codes"
    ui::Edit Edit756{ChangePass, "Edit756"};
    ui::Edit Edit757{ChangePass, "Edit757"};
    ui::Label Label2059{ChangePass, "Label2059"}; ///< "These passwords must be the same."
    ui::Label Label2060{ChangePass, "Label2060"}; ///< "Must contain 2 numbers and 2 letters."
    ui::Label almostLine{ChangePass, {}};    ///< "This password allmost matches a previous used password."
    ui::Label tryAgainLine{ChangePass, {}};  ///< "Please try a different password !"
    /** "The branch alarm code and each safe code must have at least 4 characters." */
    ui::Label codesLine{ChangePass, "CodesLength"};
    ui::Button ChangePassNow{ChangePass, "ChangePassNow"}; ///< "OK"

    /**
     * "OK": checks the new password; a refused one changes only the
     * messages and the rule lines' colour. An accepted one is stored with its
     * new expiry (the old ones moving down the history), the branch codes
     * are kept, and the log-on is completed as login completes it.
     */
    void ChangePassNowClick();

private:
    shell::TForm1& m_form;
    LoginPanel& m_loginPanel;
    Login& m_logon;
};

} // namespace app
