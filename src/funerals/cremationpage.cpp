// The wizard's cremation page: its boxes, and their part of an opened
// arrangement's load.

#include "funerals/cremationpage.h"

#include "funerals/arrangementcolumns.h"

namespace funerals {

CremationPage::CremationPage(ui::Control& parent)
    : Panel23(parent, QStringLiteral("Panel23"))
{
}

void CremationPage::load(data::Query& row)
{
    LoadColumns(Panel23.form(), row,
                {"CremDoc1", "CremDoc2", "CremDoc3", "CremFee", "chapel", "pianist", "Attend", "urn", "urndesc"});
}

} // namespace funerals
