// "Funeral" on the detail page: the funeral arrangement of the order's
// deceased, found by the deceased id and opened in the arrangement wizard
// as the claims overview opens it, through the wizard's one loader. It
// becomes the wizard's open arrangement, so that a save after it writes
// this arrangement and no other; nothing of the order changes.

#include "tombstones/tombstonescreen.h"

namespace tombstones {

void TombstoneScreen::bindFuneralHandler()
{
    pageOne.Button356.onClick = [this] { Button356Click(); };
}

void TombstoneScreen::Button356Click()
{
    // Without an arrangement the wizard stays closed and the page as it is.
    m_openArrangementOfDeceased(pageOne.Edit442.text());
    auditStone(QStringLiteral("Tombstone funeral viewed : "));
}

} // namespace tombstones
