// Opening a stored arrangement: the wizard's state and page 1's identity
// boxes from the `funeral` row, page 1 in front.

#include "funerals/arrangementsscreen.h"

#include "data/query.h"
#include "shell/tform1.h"

namespace funerals {

void ArrangementsScreen::FunGridSelectCell(int col, int row, Caller caller)
{
    m_form.login.Nowlogged = 0;
    bool isKey = false;
    const int tranid = FunGrid.cell(7, row).toInt(&isKey);
    if (!isKey || (caller == Caller::List && FunGrid.cell(0, row).isEmpty()))
        return;
    data::Query q(m_form.db(), QStringLiteral("SELECT LidNo, Branch, DecName, DecId, bodytag FROM funeral "
                                              "WHERE tranid = :tranid"));
    q.bind("tranid", tranid).open();
    if (q.eof())
        return;
    FunSel = tranid;
    NewFun = false;
    m_form.member.cardcount = 0;
    Label889.setCaption(QString());
    Label890.setCaption(QString());
    Label1500.hide();
    FunLidno.setText(q.field("LidNo").asString());
    FunBranch.setText(q.field("Branch").asString());
    FunName.setText(q.field("DecName").asString());
    FunId.setText(q.field("DecId").asString());
    Edit338.setText(q.field("bodytag").asString());
    ViewRec.setEnabled(true);
    Button62.show();
    // A stored arrangement has the row the workshop panel writes to.
    Button353.show();
    Panel140.hide();
    DevProb.hide();
    FunArr.show();
    FunArr.bringToFront();
}

} // namespace funerals
