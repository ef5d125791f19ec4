// Leaving page 3 without saving, and the workshop panel's acknowledgement.

#include "funerals/arrangementsscreen.h"
#include "funerals/pagethree.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

#include <algorithm>

namespace funerals {

// Decides from the branch name and the acknowledgement box whether the workshop panel may close,
// and takes the operator off page 3, either out of the wizard or back to page 2, with an audit
// entry each way.
bool acknowledgingBranch(const QString& branch)
{
    static const QStringList acknowledging = {QStringLiteral("Korvash"), QStringLiteral("Dravell"),
                                              QStringLiteral("Fenrock"), QStringLiteral("Saltrey"),
                                              QStringLiteral("Brimhollow")};
    // The match is exact, so "korvash" counts as a branch that needs no acknowledgement.
    return acknowledging.contains(branch, Qt::CaseSensitive);
}

bool workshopCloseEnabled(const QString& branch, bool acknowledged)
{
    // "Korvash" gives false until acknowledged; an unlisted branch gives true either way.
    return !acknowledgingBranch(branch) || acknowledged;
}

void ArrangementsScreen::CancelP3Click()
{
    m_form.login.Nowlogged = 0;
    hideWizardPages();
    m_form.desktop().processMessages();
    ViewArrangements1Click();
    auditWizard("funeral edit cancelled ");
    list.NewFunButton.setFocus();
}

void ArrangementsScreen::PrevP3Click()
{
    m_form.login.Nowlogged = 0;
    // Only the panel is hidden; nothing here clears page 3's boxes.
    pageThree.FunArrP3.hide();
    showInFront(pageTwo.FunArrP2);
    m_form.desktop().processMessages();
    auditWizard("Funeral p3 prev ");
}

} // namespace funerals
