/*
 * Puts the main window's PleaseWait panel up without its updatingLine while the object lives; the
 * destructor undoes both, also when an exception ends the work.
 */
#include "memberdocs/busynotice.h"

#include "shell/pleasewait.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace memberdocs {

BusyNotice::BusyNotice(shell::TForm1& form)
    : m_form(form)
{
    shell::PleaseWaitPanel& wait = *m_form.PleaseWait;
    wait.updatingLine.hide();
    wait.PleaseWait.show();
    wait.PleaseWait.bringToFront();
    m_form.desktop().processMessages();
}

BusyNotice::~BusyNotice()
{
    m_form.PleaseWait->PleaseWait.hide();
    m_form.PleaseWait->updatingLine.show();
}

} // namespace memberdocs
