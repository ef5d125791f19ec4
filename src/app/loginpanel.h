#pragma once

#include "ui/controls.h"

namespace shell {
class TForm1;
}

namespace app {

/** The login screen: the only screen until an operator has logged in. */
class LoginPanel
{
public:
    explicit LoginPanel(shell::TForm1& form);

    ui::Panel Login;

private:
    shell::TForm1& m_form;
};

} // namespace app
