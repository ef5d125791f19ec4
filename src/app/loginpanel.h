#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"

#include <functional>

namespace shell {
class TForm1;
}

namespace app {

/**
 * The login screen: the only screen until an operator has logged in. The
 * operator types the login name and password, picks or types the database
 * and its host, and presses "Enter" to log in or "Exit" to end the program.
 * "Default" keeps the chosen database and host in "DataSet.Ini" for the next
 * start.
 */
class LoginPanel
{
public:
    explicit LoginPanel(shell::TForm1& form);

    shell::ScreenPanel Login;
    ui::Image Image6;     ///< the edition's logo
    ui::Label Label2604;  ///< company label
    ui::Label Label2605;  ///< "INTRANET"
    ui::Label UserNameLabel;
    ui::Edit UsersName1;  ///< login name, first in tab order
    ui::Label PasswordLabel;
    ui::Edit Password;    ///< shown as "*"
    // After the password the boxes the operator may need, then the buttons: the Tab order.
    ui::GroupBox DataBase;
    ui::Label DataNameLabel;
    ui::ComboBox DataName; ///< database name
    ui::Label DataHostLabel;
    ui::ComboBox DataHost; ///< database host
    ui::Button GoIn;      ///< "Enter"
    ui::Button ExitProg;  ///< "Exit"
    ui::Button Button220; ///< "Default", hidden until the database or host changes
    ui::Label Label1900;  ///< refusal messages of the login
    ui::Label Label1904;  ///< "Loading.    Please wait :"
    ui::Label Label1905;  ///< "Connecting : Please wait !"
    ui::Label Label1906;  ///< "System Date Wrong !"
    ui::ProgressBar ProgressBar1;

    /**
     * The login that "Enter" and the Enter key in the password box run:
     * Login::GoInClick, hooked in by the Login the main window makes after
     * this panel. Left empty (a panel on its own), "Enter" does nothing.
     */
    std::function<void()> login;

    /** "Enter": runs the login. */
    void GoInClick();
    /** Enter in the login-name box moves to the password box. */
    void UsersName1KeyDown(int& key, ui::Shift shift);
    /** A double click in the login-name box offers the last login name of "lastlog.ini". */
    void UsersName1DblClick();
    /** Enter in the password box logs in, unless "Enter" is disabled. */
    void PasswordKeyDown(int& key, ui::Shift shift);
    /** A database picked from the list presets its host and shows "Default". */
    void DataNameChange();
    /** The host box changed: shows "Default". */
    void DataHostChange();
    /** "Default": writes the database and host as lines 1 and 2 of "DataSet.Ini", keeping lines 3 and 4. */
    void Button220Click();
    /** "Exit": ends the program. */
    void ExitProgClick();

private:
    shell::TForm1& m_form;
};

} // namespace app
