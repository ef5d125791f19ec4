// The wizard's transport page: its boxes, made in the order the window shows them.

#include "funerals/transportpagecontrols.h"

namespace funerals {

TransportPage::TransportPage(ui::Control& parent)
    : Panel19(parent, QStringLiteral("Panel19"))
{
}

} // namespace funerals
