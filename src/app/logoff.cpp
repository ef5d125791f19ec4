/*
 * Runs the log-off as one straight sequence behind the Welcome panel's button: show the wait
 * panel, mark the operator logged off, look for a newer program, quit. Marking and quitting do not
 * depend on the branches between them; the file and update steps run only when ProgramUpdate does
 * not report itself excluded. ProgramUpdate does the reading, checking and writing, while this
 * code sets the order and writes the audit rows around it.
 */
#include "app/logoff.h"

#include "app/programupdate.h"
#include "data/auditrow.h"
#include "platform/editionsettings.h"
#include "platform/paths.h"
#include "platform/workstation.h"
#include "shell/pleasewait.h"
#include "shell/tform1.h"
#include "shell/welcomepanel.h"
#include "ui/desktop.h"

namespace app {

LogOff::LogOff(shell::TForm1& form, ProgramUpdate& update)
    : m_form(form)
    , m_update(update)
{
    form.Welcome->BitBtn11.onClick = [this] { BitBtn11Click(); };
}

void LogOff::BitBtn11Click()
{
    shell::LoginState& s = m_form.login;
    ui::Desktop& desktop = m_form.desktop();
    shell::PleaseWaitPanel& wait = *m_form.PleaseWait;
    s.Nowlogged = 0;
    wait.PleaseWait.show();
    wait.PleaseWait.bringToFront();
    // The steps below keep the message loop from running; without this pass the wait panel might
    // not be painted before them.
    desktop.processMessages();

    m_update.markLoggedOff(true);

    // Until the two-minute tick has read it, pcname is login's placeholder.
    m_update.renewPcName();

    if (!m_update.excluded()) {
        const platform::Paths& paths = m_form.paths();
        if (!paths.exists(paths.inProgramFolder(QStringLiteral("borlndmm.dll"))))
            m_update.writeMissingSystemFiles();
        std::optional<ProgramUpdate::Offer> offer = m_update.readOffer();
        if (offer) {
            // The texts show the numbers in their digit form ("1815 - 1816");
            // the comparison above is on the dotted versions.
            const QString versions = ProgramVersion::captionNumber(m_form.caption()) + QStringLiteral(" - ") +
                                     ProgramVersion::rowNumber(offer->row.description);
            const data::AuditContext withMember{s.UserName, s.mymac, m_form.member.CurrentMem};
            // An offer that is not newer gets an audit row and nothing else; a newer one that
            // fails loadVerified is not transferred, and the program just quits.
            if (!offer->newer) {
                data::WriteAuditRow(m_form.db(), withMember, QStringLiteral("No System update ") + versions);
            } else if (m_update.loadVerified(offer->row, QString::fromLatin1(updaterows::NewProgramFile), true)) {
                wait.Edit818.setText(versions);
                wait.Edit818.show();
                // The order matters: the earlier copy goes before the new one is written, and the
                // updater starts last, after both write steps.
                m_update.removeNewProgram(200);
                s.tryupdate = true;
                s.updatetimes = 0;
                data::WriteAuditRow(m_form.db(), withMember,
                                    QStringLiteral("System update, file transfer started ") + versions);
                m_update.writeNewProgram(offer->row);
                data::WriteAuditRow(m_form.db(), withMember, QStringLiteral("System update, file transfer finished"));
                m_update.writeMissingSystemFiles();
                m_update.startUpdater(QStringLiteral("u1.exe"));
            }
        }
    }
    desktop.quit();
}

} // namespace app
