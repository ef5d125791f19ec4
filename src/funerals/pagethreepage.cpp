// The wizard's page 3: its boxes, made in the order the window shows them.

#include "funerals/pagethreepage.h"

namespace funerals {

PageThree::PageThree(ui::Control& parent)
    : FunArrP3(parent, QStringLiteral("FunArrP3"))
{
}

} // namespace funerals
