#include "shell/navigation.h"

#include "app/rights.h"
#include "app/securityscreen.h"
#include "funerals/arrangementsscreen.h"
#include "shell/menubar.h"
#include "shell/tform1.h"
#include "shell/welcomepanel.h"
#include "ui/desktop.h"

namespace shell {

Navigation::Navigation(TForm1& form)
    : m_form(form)
{
}

void Navigation::bind(WelcomePanel& welcome, MenuBar& menu)
{
    const struct
    {
        const char* button;
        const char* menuItem; // null: the button only
        void (Navigation::*launch)();
    } bindings[] = {
        {"BitBtn1", nullptr, &Navigation::BitBtn1Click},
        {"GoRepo", "Reports1", &Navigation::RepoClick},
        {"BitBtn9", "Users1", &Navigation::SecureClick},
        {"BitBtn19", "Open1", &Navigation::Open1Click},
        {"GoFun", "ViewArrangements1", &Navigation::ViewArrangements1Click},
        {"BitBtn5", "TombStones1", &Navigation::TombStClick},
        {"BitBtn16", nullptr, &Navigation::BitBtn16Click},
        {"BitBtn15", nullptr, &Navigation::BitBtn15Click},
        {"BitBtn2", "Sales1", &Navigation::Sales1Click},
        {"GoStock", "Maintenance1", &Navigation::Maintenance1Click},
        {"BitBtn17", nullptr, &Navigation::BitBtn17Click},
        {"BitBtn20", "Index1", &Navigation::Index1Click},
    };
    for (const auto& b : bindings) {
        auto launch = [this, f = b.launch] { (this->*f)(); };
        welcome.button(*WelcomePanel::launcher(QString::fromLatin1(b.button))).onClick = launch;
        if (b.menuItem)
            menu.item(b.menuItem).onClick = launch;
    }
}

bool Navigation::openScreen(const QString& panel, std::span<const int> rights)
{
    m_form.login.Nowlogged = 0;
    const auto granted = [&](int p) { return p > 0 && app::SecurePosition(m_form.login.SecureString, p); };
    const bool needsRight = std::any_of(rights.begin(), rights.end(), [](int p) { return p > 0; });
    if (needsRight && std::none_of(rights.begin(), rights.end(), granted))
        return false;
    ui::Panel& screen = m_form.get<ui::Panel>(panel);
    screen.show();
    screen.bringToFront();
    m_form.desktop().processMessages();
    return true;
}

void Navigation::openLauncher(const char* button)
{
    const WelcomePanel::Launcher& l = *WelcomePanel::launcher(QString::fromLatin1(button));
    openScreen(QString::fromLatin1(l.screen), l.rights);
}

void Navigation::BitBtn1Click()
{
    m_form.login.Nowlogged = 0;
    ui::Panel& members = m_form.get<ui::Panel>(QStringLiteral("Members"));
    members.show();
    m_form.get<ui::Panel>(QStringLiteral("Welcome")).hide();
    members.bringToFront();
    m_form.desktop().processMessages();
}

void Navigation::RepoClick() { openLauncher("GoRepo"); }
void Navigation::SecureClick() { m_form.Security->SecureClick(); }
void Navigation::Open1Click() { openLauncher("BitBtn19"); }
void Navigation::ViewArrangements1Click() { m_form.Arrange->ViewArrangements1Click(); }
void Navigation::TombStClick() { openLauncher("BitBtn5"); }
void Navigation::BitBtn16Click() { openLauncher("BitBtn16"); }
void Navigation::BitBtn15Click() { openLauncher("BitBtn15"); }
void Navigation::Sales1Click() { openLauncher("BitBtn2"); }
void Navigation::Maintenance1Click() { openLauncher("GoStock"); }
void Navigation::BitBtn17Click() { openLauncher("BitBtn17"); }
void Navigation::Index1Click() { openLauncher("BitBtn20"); }

} // namespace shell
