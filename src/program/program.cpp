#include "program/program.h"

#include "app/startup.h"
#include "program/mainwindow.h"
#include "signing/tform3.h"
#include "ui/desktop.h"

namespace program {

QString Program::title()
{
    return QStringLiteral("Brannock");
}

Program::Program(shell::Services services, int displayPixelsPerInch) : Program(services, CreateLater{})
{
    create(displayPixelsPerInch);
}

Program::Program(shell::Services services, CreateLater) : m_desktop(services.desktop)
{
    services.desktop.setTitle(title());
    m_form1 = std::make_unique<MainWindow>(services);
}

void Program::create(int displayPixelsPerInch)
{
    m_screen = app::TAppScreen(displayPixelsPerInch);
    m_form1->useAppScreen(m_screen);
    shell::TForm1& form = *m_form1;
    // The model may have been built on a thread of its own; its statements run on this one.
    form.showStatementWaitsHere();
    // As the window's creation handler: a failure ends it with the standard
    // error message and the window opens all the same.
    m_desktop.dispatcher().fire([this, &form] { app::FormCreate(form, *m_form1->Login, m_screen); });
    m_form3 = std::make_unique<signing::TForm3>(m_desktop);
    m_form1->joinSignatureWindow(*m_form3);
}

Program::~Program() = default;

} // namespace program
