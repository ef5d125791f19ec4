#include "app/loginpanel.h"

#include "shell/tform1.h"

namespace app {

LoginPanel::LoginPanel(shell::TForm1& form)
    : Login(form, QStringLiteral("Login"))
    , m_form(form)
{
}

} // namespace app
