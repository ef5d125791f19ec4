/*
 * Remembers whether the updating line was visible, hides it while the notice is up, and puts it
 * back on destruction.
 */
#include "shell/busynotice.h"

#include "shell/pleasewait.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

namespace shell {

BusyNotice::BusyNotice(TForm1& form)
    : m_form(form)
    , m_updatingShown(form.PleaseWait->updatingLine.visible())
{
    PleaseWaitPanel& wait = *m_form.PleaseWait;
    // Only "Please Wait !": a document transfer updates no account.
    wait.updatingLine.hide();
    wait.PleaseWait.show();
    wait.PleaseWait.bringToFront();
    // Runs the pending messages now, since blocking work in the caller's scope would leave the
    // notice unpainted.
    m_form.desktop().processMessages();
}

BusyNotice::~BusyNotice()
{
    m_form.PleaseWait->PleaseWait.hide();
    m_form.PleaseWait->updatingLine.setVisible(m_updatingShown);
}

} // namespace shell
