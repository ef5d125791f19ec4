#pragma once

#include "shell/edition.h"
#include "shell/loginstate.h"
#include "data/connection.h"
#include "shell/currentmember.h"
#include "platform/ftpaccount.h"
#include "ui/form.h"

#include <memory>
#include <optional>

namespace platform {
class Paths;
class EditionSettings;
class Workstation;
class SoundRecorder;
class TuneDevice;
} // namespace platform

namespace ui {
class Desktop;
}

namespace print {
class PrintQueues;
class Printers;
} // namespace print

namespace shell {

class WelcomePanel;
class PleaseWaitPanel;
class MenuBar;
class Navigation;

/** What the main window is given from outside: the desktop, the folders, the edition's settings and the workstation. */
struct Services
{
    ui::Desktop& desktop;
    platform::Paths& paths;
    platform::EditionSettings& settings;
    platform::Workstation& workstation;
};

/**
 * The main window as every screen sees it: the login state, the edition, the
 * member shown, the database connection, the desktop, the folders, the
 * printers and the sound devices, the window's own panels (Welcome, the wait
 * notice, the menu) and the navigation, through which a screen opens or
 * drives a screen of a subsystem above its own. Every screen is a panel on it.
 *
 * It holds no screen of a subsystem and makes none: the composition root
 * (program::MainWindow, built on it) makes every screen in one order, keeps
 * them, and hands each screen in its constructor the screens it uses. A
 * screen class takes `TForm1&` in its constructor and builds its panel as a
 * child of the form; a screen of a subsystem above its own it reaches
 * through the navigation.
 */
class TForm1 : public ui::Form
{
public:
    explicit TForm1(Services services);
    ~TForm1() override;

    ui::Desktop& desktop() const { return m_services.desktop; }
    platform::Paths& paths() const { return m_services.paths; }
    platform::EditionSettings& settings() const { return m_services.settings; }
    /** The computer name and the workstation id of this machine. */
    platform::Workstation& workstation() const { return m_services.workstation; }

    /** The one database connection (closed until login opens it). */
    data::Connection& db() { return m_db; }
    /**
     * Shows the hourglass for the statements of the thread that calls it
     * (the constructor's thread until then): the window made on another
     * thread than its statements run on is told so once it is on theirs.
     */
    void showStatementWaitsHere();

    /**
     * The operator's login name, which the operator lists of the login-name
     * kind match (without regard to case): as the database holds it once
     * the login has found the operator (`login.loginCode`), before that as
     * typed on the login panel; `login.UserName` holds the operator's name.
     */
    QString loginName() const;

    /**
     * The database chosen on the login panel (its `DataName`), which names
     * the login's folder of the document store and the task archive.
     */
    QString dataName() const;

    /**
     * The workstation's sound input, one recording at a time for every
     * screen that records: this machine's own unless another is set.
     */
    platform::SoundRecorder& recorder() const { return *m_recorder; }
    /** Records through this recorder from now on (tests give a scripted one); it must outlive the window. */
    void setRecorder(platform::SoundRecorder& r) { m_recorder = &r; }

    /** The workstation's tune output (the alert tune): this machine's own unless another is set. */
    platform::TuneDevice& tuneDevice() const { return *m_tuneDevice; }
    /** Plays tunes through this device from now on (tests give a recording one); it must outlive the window. */
    void setTuneDevice(platform::TuneDevice& d) { m_tuneDevice = &d; }

private:
    Services m_services;
    std::unique_ptr<platform::SoundRecorder> m_ownRecorder;
    platform::SoundRecorder* m_recorder = nullptr;
    std::unique_ptr<platform::TuneDevice> m_ownTuneDevice;
    platform::TuneDevice* m_tuneDevice = nullptr;
    data::Connection m_db; // the screens, the composition root's, and their queries go first
    /** The hourglass, the window repainting, while a statement waits for the server. */
    void statementWaits(bool waiting);
    bool m_waitShown = false;
    ui::Cursor m_cursorBeforeWait = ui::Cursor::Default;
    std::optional<data::WaitSign> m_waitSign;

public:
    shell::LoginState login;
    /** The edition chosen at start-up; it holds for the whole run. */
    shell::Edition edition = shell::Edition::Default;
    /** The member shown on the member screen, read by the audit rows and the other screens. */
    shell::CurrentMember member;
    /** The FTP account of this login (host of the login, the edition's FTP user), set by login. */
    platform::FtpAccount ftp;

    /** The workstation's print queues (CUPS), and the program's printers over them. */
    std::unique_ptr<print::PrintQueues> printQueues;
    std::unique_ptr<print::Printers> printers;

    // The window's own panels and its navigation, which every screen may use;
    // made by the composition root, null in a window made without them.
    /** The Welcome panel `Welcome` and its launchers. */
    WelcomePanel* Welcome = nullptr;
    /** The wait notice `PleaseWait`. */
    PleaseWaitPanel* PleaseWait = nullptr;
    /** The main menu `MainMenu1`, attached by login. */
    MenuBar* Menu = nullptr;
    /** The launchers of the Welcome panel and the menu. */
    Navigation* navigation = nullptr;
};

} // namespace shell
