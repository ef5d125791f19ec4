// The wizard's page 2: its boxes, made in the order the window shows them.

#include "funerals/pagetwopage.h"

namespace funerals {

PageTwo::PageTwo(ui::Control& parent)
    : FunArrP2(parent, QStringLiteral("FunArrP2"))
{
}

} // namespace funerals
