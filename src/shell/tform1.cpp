#include "shell/tform1.h"

#include "platform/soundrecorder.h"
#include "platform/tunedevice.h"
#include "print/printers.h"
#include "print/printqueues.h"
#include "ui/controls.h"
#include "ui/desktop.h"

namespace shell {

TForm1::TForm1(Services services)
    : ui::Form(services.desktop, QStringLiteral("Form1"))
    , m_services(services)
    , m_ownRecorder(std::make_unique<platform::QtSoundRecorder>())
    , m_recorder(m_ownRecorder.get())
    , m_ownTuneDevice(std::make_unique<platform::QtTuneDevice>())
    , m_tuneDevice(m_ownTuneDevice.get())
{
    reserveNames(6000); // the screens name about 5,500 controls
    // A refused counter transaction waits on the desktop's clock before it runs again.
    m_db.setPause([this](int ms) { desktop().pause(ms); });
    showStatementWaitsHere();
    printQueues = std::make_unique<print::CupsQueues>();
    // A slip waiting for the print system keeps the window repainting.
    printers = std::make_unique<print::Printers>(*printQueues, &desktop());
}

void TForm1::showStatementWaitsHere()
{
    m_waitSign.reset();
    m_waitSign.emplace([this](bool waiting) { statementWaits(waiting); });
}

void TForm1::statementWaits(bool waiting)
{
    if (!waiting) {
        if (m_waitShown)
            setCursor(m_cursorBeforeWait);
        m_waitShown = false;
        return;
    }
    if (!m_waitShown) {
        m_cursorBeforeWait = cursor();
        m_waitShown = true;
        setCursor(ui::Cursor::HourGlass);
    }
    // Only within an action: the ticks that fall due wait for its end and
    // no input is taken meanwhile, so nothing else reaches the connection.
    if (desktop().dispatcher().busy())
        desktop().processMessages();
}

TForm1::~TForm1()
{
    desktop().dispatcher().setActivityHook({});
}

QString TForm1::loginName() const
{
    // Before the login has found the operator: as typed on the login panel.
    if (!login.loginCode.isEmpty())
        return login.loginCode;
    const ui::Edit* typed = find<ui::Edit>(QStringLiteral("UsersName1"));
    return typed ? typed->text() : QString();
}

QString TForm1::dataName() const
{
    const ui::ComboBox* chosen = find<ui::ComboBox>(QStringLiteral("DataName"));
    return chosen ? chosen->text() : QString();
}

} // namespace shell
