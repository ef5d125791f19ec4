#pragma once

#include "app/appscreen.h"
#include "program/mainwindow.h"

#include <memory>

namespace signing {
class TForm3;
}

namespace program {

/** The program as its entry builds it, windows in their order of creation. */
class Program
{
public:
    /**
     * Starts the program: the screen object (recording the display's own
     * pixels per inch), the main window and its creation handler (a failure
     * there shows the standard error message and the window still opens),
     * then the signature window, hidden. Showing the windows and running the
     * event loop is the caller's.
     */
    Program(shell::Services services, int displayPixelsPerInch);

    /**
     * The program in two steps, for an entry that builds the model of the
     * screens while the application starts: this builds the main window
     * alone, touching nothing of the desktop but its timers and clock, so it
     * may run on a thread of its own; create() then does the rest of the
     * constructor above on the GUI thread, in the same order.
     */
    struct CreateLater
    {
    };
    Program(shell::Services services, CreateLater);
    /** The rest of a program built with CreateLater: the screen object, the creation handler, the signature window. */
    void create(int displayPixelsPerInch);

    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    /** The application's screen object. */
    app::TAppScreen& appScreen() { return m_screen; }
    /** The main window. */
    MainWindow& mainWindow() { return *m_form1; }
    /** The signature window. */
    signing::TForm3& signatureWindow() { return *m_form3; }

    /** The application title, shown on the taskbar and as the caption of the standard error message. */
    static QString title();

private:
    app::TAppScreen m_screen;
    ui::Desktop& m_desktop;
    std::unique_ptr<MainWindow> m_form1;
    std::unique_ptr<signing::TForm3> m_form3;
};

} // namespace program
