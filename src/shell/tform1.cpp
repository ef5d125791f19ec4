#include "shell/tform1.h"

#include "app/loginpanel.h"
#include "members/memberscreen.h"
#include "shell/menubar.h"
#include "shell/navigation.h"
#include "shell/pleasewait.h"
#include "shell/screens.h"
#include "shell/toplevelpanels.h"
#include "shell/welcomepanel.h"

namespace shell {

TForm1::TForm1(Services services)
    : ui::Form(services.desktop, QStringLiteral("Form1"))
    , m_services(services)
{
    Login = std::make_unique<app::LoginPanel>(*this);
    Welcome = std::make_unique<WelcomePanel>(*this);
    PleaseWait = std::make_unique<PleaseWaitPanel>(*this);
    Members = std::make_unique<members::MemberScreen>(*this);
    screens = std::make_unique<Screens>(*this);
    Menu = std::make_unique<MenuBar>(*this);
    navigation = std::make_unique<Navigation>(*this);
    navigation->bind(*Welcome, *Menu);
    // Last, after every screen class: the remaining top-level panels, and
    // every top-level panel's design place and start visibility.
    toplevel::createAndPlace(*this);
}

TForm1::~TForm1() = default;

} // namespace shell
