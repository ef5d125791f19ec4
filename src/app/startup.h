#pragma once

#include "app/appscreen.h"
#include "shell/tform1.h"

namespace app {

class LoginPanel;

/**
 * The main window's creation handler: fixes the date format, works out the
 * program folder, shows the login panel as the only screen, checks the
 * workstation's date and applies the edition profile of the program folder.
 * Nothing here touches the database.
 *
 * A missing settings file or logo of the edition, a print spacing that is
 * not a whole number, or database settings that checkDatabaseSettings
 * refuses (a public host without a CA), end it where it stands (the caller
 * shows the standard error message); what it had set stays.
 */
void FormCreate(shell::TForm1& form, LoginPanel& login, TAppScreen& screen);

} // namespace app
