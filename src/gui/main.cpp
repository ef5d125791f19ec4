// The desktop program: builds the windows as app::Program does, shows the
// main window and runs the event loop until the program is told to end.
#include "app/startup.h"
#include "gui/guidesktop.h"
#include "gui/mainwindowhost.h"
#include "gui/onscreenpad.h"
#include "gui/startupwork.h"
#include "platform/editionsettings.h"
#include "platform/paths.h"
#include "platform/workstation.h"
#include "signing/tform3.h"

#include <QApplication>
#include <QScreen>

#include <exception>

int main(int argc, char** argv)
{
    // While TZ is unset the C library reads the zone file again at every
    // local-time conversion (a third of the time of a long dated list);
    // naming the system's own zone once keeps its first reading.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QApplication app(argc, argv);
    gui::setupApplication(app);
    gui::FontSetUp fonts; // beside the model below
    QApplication::setApplicationDisplayName(app::Program::title());
    gui::GuiDesktop desktop;
    desktop.setTitle(app::Program::title());

    platform::Paths paths = platform::Paths::fromEnvironment();
    platform::EditionSettings settings;
    try {
        settings = platform::EditionSettings::load(paths);
    } catch (const std::exception& e) {
        desktop.standardError(QString::fromStdString(e.what())); // starts with no edition settings
    }

    platform::SystemWorkstation workstation;
    // Before the program: the signature window's connection to it goes first.
    gui::OnScreenPad onScreenPad;
    const QScreen* screen = QGuiApplication::primaryScreen();
    app::Program program({desktop, paths, settings, workstation}, screen ? qRound(screen->logicalDotsPerInch()) : 96);
    // No pad driver of a maker is built in: a desk signs on the on-screen pad, or has no pad.
    if (settings.value(platform::EditionKey::OnScreenSignaturePad) == QLatin1String("Y"))
        program.signatureWindow().setPadDriver(onScreenPad);

    fonts.wait();
    gui::preloadStylePictures();
    gui::MainWindowHost mainWindow(program.mainWindow());
    gui::MainWindowHost signatureWindow(program.signatureWindow()); // shown by the signature launchers
    // The signature window and the pad open over the middle of the main window, not at the screen's corner.
    signatureWindow.setPlacedOver(&mainWindow);
    onScreenPad.setPlacedOver(&mainWindow);
    mainWindow.show();
    return app.exec();
}
