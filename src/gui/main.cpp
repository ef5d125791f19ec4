// The desktop program: builds the windows as program::Program does, shows the
// main window and runs the event loop until the program is told to end.
#include "program/program.h"
#include "gui/guidesktop.h"
#include "gui/logincheck.h"
#include "gui/mainwindowhost.h"
#include "gui/onscreenpad.h"
#include "gui/startupwork.h"
#include "platform/clock.h"
#include "platform/editionsettings.h"
#include "platform/paths.h"
#include "platform/workstation.h"
#include "signing/tform3.h"

#include <QApplication>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

namespace {

/** What the model of the screens is built from, and the model. */
struct Model
{
    platform::Paths paths;
    platform::EditionSettings settings;
    std::optional<QString> settingsError; // told once the application can show it
    platform::SystemWorkstation workstation;
    std::unique_ptr<program::Program> program;
};

} // namespace

int main(int argc, char** argv)
{
    // The toolkit takes the first thread that uses its object model for the
    // main thread, and an application made on any other takes no input: this
    // thread claims it before the threads below start.
    QThread::currentThread();
    // "--check-login": the run command's check (gui/logincheck.h).
    std::optional<std::pair<QString, QString>> check;
    QString checkHost;
    if (std::find(argv + 1, argv + argc, std::string_view("--check-login")) != argv + argc) {
        QString loginName, password;
        if (!gui::LoginCheck::readCredentials(loginName, password)) {
            std::fputs("brannock: --check-login reads the login name and the password from standard input\n", stderr);
            return 2;
        }
        check.emplace(loginName, password);
        checkHost = gui::LoginCheck::readHost();
    }
    platform::NameSystemZoneOnce();
    gui::FontSetUp fonts; // beside the application's start and the model below
    gui::GuiDesktop desktop;
    desktop.setTitle(program::Program::title());

    // The model of every screen needs neither the application nor the
    // display: it is built while the application starts. Until the thread is
    // joined it alone uses the desktop, whose timers wait for the GUI thread.
    // It makes no Qt object: one made there would belong to that thread.
    Model model{platform::Paths::fromEnvironment(QProcessEnvironment::systemEnvironment(),
                                                 platform::Paths::runningProgramFolder()),
                {}, {}, {}, {}};
    desktop.holdTimers();
    std::exception_ptr buildFailure;
    std::thread modelBuild([&model, &desktop, &buildFailure] {
        try {
            try {
                model.settings = platform::EditionSettings::load(model.paths);
            } catch (const std::exception& e) {
                model.settingsError = QString::fromStdString(e.what()); // starts with no edition settings
            }
            model.program = std::make_unique<program::Program>(
                shell::Services{desktop, model.paths, model.settings, model.workstation}, program::Program::CreateLater{});
        } catch (...) {
            buildFailure = std::current_exception(); // as if the GUI thread had built it
        }
    });

    QApplication app(argc, argv);
    gui::setupApplication(app);
    fonts.applicationStarted(); // with the window font set
    QApplication::setApplicationDisplayName(program::Program::title());
    int result = 0;
    {
        // Made before the program's signature window is given it, ended after the program.
        gui::OnScreenPad onScreenPad;
        modelBuild.join();
        if (buildFailure)
            std::rethrow_exception(buildFailure);
        desktop.releaseTimers();
        if (model.settingsError)
            desktop.standardError(*model.settingsError);

        program::Program& program = *model.program;
        const QScreen* screen = QGuiApplication::primaryScreen();
        program.create(screen ? qRound(screen->logicalDotsPerInch()) : 96);
        // No pad driver of a maker is built in: a desk signs on the on-screen pad, or has no pad.
        if (model.settings.value(platform::EditionKey::OnScreenSignaturePad) == QLatin1String("Y"))
            program.signatureWindow().setPadDriver(onScreenPad);

        gui::preloadStylePictures();
        {
            // The fonts may still be set up: the font database is safe to use
            // from any thread, and a widget that needs it waits for it.
            gui::MainWindowHost mainWindow(program.mainWindow());
            gui::MainWindowHost signatureWindow(program.signatureWindow()); // shown by the signature launchers
            // The signature window and the pad open over the middle of the main window, not at the screen's corner.
            signatureWindow.setPlacedOver(&mainWindow);
            onScreenPad.setPlacedOver(&mainWindow);
            // The on-screen pad lies under the document it signs, never over its text.
            onScreenPad.setDocument(&signatureWindow);
            mainWindow.show();
            std::optional<gui::LoginCheck> loginCheck;
            if (check) {
                loginCheck.emplace(mainWindow, check->first, check->second);
                loginCheck->setHost(checkHost);
            }
            fonts.wait();
            result = app.exec();
        }
        model.program.reset(); // and its timers with it, while the application and the pad still exist
    }
    return result;
}
