// The desktop program. For now: an empty main window with a placeholder
// panel; the start-up Part replaces this with the real program entry.
#include "gui/guidesktop.h"
#include "gui/mainwindowhost.h"
#include "ui/ui.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    gui::setupApplication(app);
    gui::GuiDesktop desktop;
    ui::Form form(desktop, "Form1");
    form.setCaption("Brannock");
    form.setBounds(0, 0, 797, 517);
    form.setCloseEnabled(true);
    ui::Panel login(form, "Login");
    login.setBounds(4, 8, 787, 495);
    ui::Label title(login, "Label2604");
    title.setCaption("Brannock");
    title.setBounds(300, 200, 200, 40);
    title.setFontSize(20);
    title.setBold(true);
    gui::MainWindowHost host(form);
    host.show();
    return app.exec();
}
