// "Funeral Arrangements" on the claim overview: the deceased's arrangement
// opened in the wizard by the identity number the overview shows, as the
// open arrangement, so that a Save writes this arrangement and no other.

#include "claims/claimoverviewscreen.h"

#include "data/auditrow.h"
#include "shell/tform1.h"

namespace claims {

void ClaimOverviewScreen::Label2986Click()
{
    m_form.login.Nowlogged = 0;
    const QString decid = Label3010.caption();
    // Without an arrangement the overview stays as it is.
    m_openArrangementOfDeceased(decid);
    // Named by the identity number: the tombstone's deceased box is not the overview's.
    data::WriteAuditRow(m_form.db(), {m_form.login.UserName, m_form.login.mymac, member()},
                        QStringLiteral("Tombstone funeral viewed : ") + decid);
}

} // namespace claims
