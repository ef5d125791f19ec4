// The receipts of the deceased from page 3: "Issue Receipt" opens the
// funeral-side receipts screen as its menu entry does, and "View Receipts"
// lays the first two of them over the page in a small grid that any cell
// closes. Page 1's ID number names the deceased, read through the wizard.

#include "data/auditrow.h"
#include "data/data.h"
#include "funerals/pagethreepage.h"
#include "funerals/wizardstate.h"
#include "shell/navigation.h"
#include "shell/tform1.h"

namespace funerals {

namespace {

/** The receipts grid's data rows that View Receipts empties; it fills the first two. */
constexpr int kReceiptRowsEmptied = 3;

} // namespace

void PageThree::bindReceipts()
{
    IssueFunRec.onClick = [this] { IssueFunRecClick(); };
    ViewRec.onClick = [this] { ViewRecClick(); };
    FunRecGrid.onSelectCell = [this](int col, int row, bool& canSelect) { FunRecGridSelectCell(col, row, canSelect); };
    // The headings close it too.
    FunRecGrid.onFixedCellClick = [this](int col, int row) {
        bool canSelect = true;
        FunRecGridSelectCell(col, row, canSelect);
    };
}

void PageThree::IssueFunRecClick()
{
    // Nothing of the arrangement goes across: the cashier captures the receipt afresh.
    m_form.navigation->openFuneralReceipts();
}

void PageThree::ViewRecClick()
{
    m_form.login.Nowlogged = 0;
    FunRecGrid.show();
    FunRecGrid.bringToFront();
    FunRecGrid.setRowCells(0, {QStringLiteral("Date"), QStringLiteral("Receipt Nr."), QStringLiteral("Amount"),
                               QStringLiteral("Operator")});
    for (int row = 1; row <= kReceiptRowsEmptied; ++row)
        FunRecGrid.setRowCells(row, {QString(), QString(), QString(), QString()});

    // Every kind of receipt taken for the person: funeral, coffin or flowers, tombstone.
    data::Query q(m_form.db(), QStringLiteral("SELECT DateMod, RecNr, Amount, `User` FROM funrec WHERE decid = :id "
                                              "ORDER BY tranid LIMIT 2"));
    q.bind("id", m_wizard.deceasedId()).open();
    int row = 1;
    for (data::Query& r : q.rows()) {
        const QString date = r.field("DateMod").isNull()
                                 ? QString()
                                 : r.field("DateMod").asDateTime().date().toString(m_form.login.aformat.shortDateFormat);
        FunRecGrid.setRowCells(row++, {date, r.field("RecNr").asString(), r.field("Amount").asString(),
                                       r.field("User").asString()});
    }

    const shell::LoginState& login = m_form.login;
    data::WriteAuditRow(m_form.db(), {login.UserName, login.mymac, m_form.member.CurrentMem},
                        QStringLiteral("Funeral receipts viewed ") + QString::number(m_wizard.FunSel));
}

void PageThree::FunRecGridSelectCell(int, int, bool&) { FunRecGrid.hide(); }

} // namespace funerals
