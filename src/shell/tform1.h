#pragma once

#include "app/edition.h"
#include "app/loginstate.h"
#include "data/connection.h"
#include "ui/form.h"

#include <memory>

namespace platform {
class Paths;
class EditionSettings;
} // namespace platform

namespace ui {
class Desktop;
}

namespace app {
class LoginPanel;
}

namespace shell {

/** What the main window is given from outside: the desktop, the folders and the edition's settings. */
struct Services
{
    ui::Desktop& desktop;
    platform::Paths& paths;
    platform::EditionSettings& settings;
};

/**
 * The main window. Every screen is a panel on it; each screen is a class of
 * its own (holding its controls as members named as the screen names them and
 * its handlers as methods) created here and reached through this window. The
 * window also owns the login state, the current member and the database
 * connection.
 *
 * A screen class takes `TForm1&` in its constructor and builds its panel as a
 * child of the form; it includes only the headers of the screens it touches.
 */
class TForm1 : public ui::Form
{
public:
    explicit TForm1(Services services);
    ~TForm1() override;

    ui::Desktop& desktop() const { return m_services.desktop; }
    platform::Paths& paths() const { return m_services.paths; }
    platform::EditionSettings& settings() const { return m_services.settings; }

    /** The one database connection (closed until login opens it). */
    data::Connection& db() { return m_db; }

private:
    Services m_services;
    data::Connection m_db; // before the screens, whose queries must go first

public:
    app::LoginState login;
    /** The edition chosen at start-up; it holds for the whole run. */
    app::Edition edition = app::Edition::Default;

    // Screens, in the order they are created.
    std::unique_ptr<app::LoginPanel> Login;
};

} // namespace shell
