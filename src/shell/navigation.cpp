/*
 * Opens and closes screen panels: the rights are tested first, then the panel is shown, raised and
 * repainted before the caller goes on.
 */
#include "shell/navigation.h"

#include "shell/loginstate.h"
#include "shell/tform1.h"
#include "ui/controls.h"
#include "ui/desktop.h"

#include <algorithm>

namespace shell {

Navigation::Navigation(TForm1& form)
    : m_form(form)
{
}

bool Navigation::granted(std::span<const int> rights) const
{
    // Zeros are only padding: {54, 0, 0, 0, 0, 0} tests position 54 alone, and six zeros need no
    // right.
    const auto has = [&](int p) { return p > 0 && shell::SecurePosition(m_form.login.SecureString, p); };
    const bool needsRight = std::any_of(rights.begin(), rights.end(), [](int p) { return p > 0; });
    return !needsRight || std::any_of(rights.begin(), rights.end(), has);
}

bool Navigation::openScreen(const QString& panel, std::span<const int> rights)
{
    // Reset before the test, so a refused attempt restarts the idle count too.
    m_form.login.Nowlogged = 0;
    if (!granted(rights))
        return false;
    ui::Panel& screen = m_form.get<ui::Panel>(panel);
    screen.show();
    screen.bringToFront();
    m_form.desktop().processMessages();
    return true;
}

void Navigation::closeScreen(ui::Control& screen)
{
    m_form.login.Nowlogged = 0;
    screen.hide();
    m_form.desktop().processMessages();
}

} // namespace shell
