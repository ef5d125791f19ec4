#include "shell/tform1.h"

#include "app/loginpanel.h"

namespace shell {

TForm1::TForm1(Services services)
    : ui::Form(services.desktop, QStringLiteral("Form1"))
    , m_services(services)
{
    Login = std::make_unique<app::LoginPanel>(*this);
}

TForm1::~TForm1() = default;

} // namespace shell
