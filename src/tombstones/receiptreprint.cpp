// The re-print panel of the funeral-side receipts screen: the slip of one of
// the operator's own receipts of the day printed again.

#include "tombstones/funeralreceipts.h"

#include "data/query.h"
#include "shell/tform1.h"
#include "shell/welcomepanel.h"
#include "ui/desktop.h"
#include "ui/layout.h"

#include <QDateTime>

namespace tombstones {

namespace {

constexpr int ReprintRow = ui::layout::RowHeight;
constexpr int ReprintLeft = 16, ReprintTop = 40, ReprintWidth = 360;

} // namespace

// Sets up the re-print panel and connects its buttons. Reprintfun opens it, Printfunrecre prints
// the chosen entry.
void FuneralReceiptsScreen::placeReprint()
{
    Panel41.setCaption(QString());
    ReprintCaption.setCaption(QStringLiteral("Select receipt to  re-print :"));
    ReprintCaption.setBounds(ReprintLeft, 14, ui::layout::textWidth(ReprintCaption.caption()), ReprintRow - 3);
    // Only the listed entries: each stands for its receipt's row.
    ComboBox47.setStyle(ui::ComboBox::Style::DropDownList);
    ComboBox47.setBounds(ReprintLeft, ReprintTop, ReprintWidth, ReprintRow);
    Printfunrecre.setCaption(QStringLiteral("Print"));
    ClosePanel41.setCaption(QStringLiteral("Cancel"));
    ui::layout::buttonRow({&Printfunrecre, &ClosePanel41}, ReprintLeft, ReprintTop + ReprintRow + 16, 90);

    Reprintfun.onClick = [this] { ReprintfunClick(); };
    Printfunrecre.onClick = [this] { PrintfunrecreClick(); };
    ClosePanel41.onClick = [this] { ClosePanel41Click(); };
}

// Fills the choice with the operator's receipts modified since midnight. The entries and
// m_reprintIds are built in step, so entry 0 belongs to m_reprintIds[0]; neither may be sorted or
// filtered alone.
void FuneralReceiptsScreen::ReprintfunClick()
{
    ComboBox46.setText(QString());
    PrintFunRec.hide();
    for (ui::Panel* p : {&Panel38, &Panel39, &Panel40})
        p->hide();
    Panel41.show();
    Panel41.bringToFront();

    ComboBox47.clearItems();
    m_reprintIds.clear();
    const QDate today = m_form.desktop().clock().now().date();
    data::Query q(m_form.db(), QStringLiteral("SELECT tranid, RecNr, Payer FROM funrec WHERE `User` = :user "
                                              "AND DateMod > :from ORDER BY tranid"));
    q.bind("user", m_form.login.UserName).bind("from", QDateTime(today, QTime(0, 0))).open();
    QStringList entries;
    for (; !q.eof(); q.next()) {
        entries << q.field("RecNr").asString() + QLatin1Char(' ') + q.field("Payer").asString();
        m_reprintIds.push_back(q.field("tranid").asInt64());
    }
    ComboBox47.setItems(entries);
}

// Prints the chosen receipt again from its stored row. Stock and package credit are left alone,
// since those belong to Button549Click.
void FuneralReceiptsScreen::PrintfunrecreClick()
{
    // The index is negative while nothing is chosen; the size test keeps it inside m_reprintIds.
    const int entry = ComboBox47.itemIndex();
    if (entry < 0 || std::size_t(entry) >= m_reprintIds.size() || ComboBox47.text().isEmpty())
        return;

    // By the entry's row: the number alone may be another branch's receipt too.
    const std::optional<StoredReceipt> r = ReadReceipt(m_form.db(), m_reprintIds[std::size_t(entry)]);
    if (!r)
        return;
    // The list does not filter on authorisation, so an unauthorised receipt can be chosen but ends
    // here without a message.
    if (!ReceiptAuthorised(r->authname))
        return;

    // A coffin / flower slip names the branch that sold the items and its
    // telephone; the operator's own telephone stays the login's.
    shell::LoginState& login = m_form.login;
    const bool ownBranch = r->what != QLatin1String("Coffin / Flower");
    const std::optional<QString> tel = BranchTelephone(m_form.db(), ownBranch ? login.UserBranch : r->branch);
    // The login keeps this number for later slips too. When the lookup finds none, the number it
    // already has stays in use.
    if (ownBranch && tel)
        login.BrTel = *tel;

    ReceiptSlipValues v;
    v.kind = r->what;
    v.header = login.recHeader;
    v.branch = login.UserBranch;
    v.receiptBranch = r->branch;
    // For a coffin or flower receipt a telephone that is not found is left empty; the operator's
    // own is not put in its place.
    v.branchTel = ownBranch ? login.BrTel : tel.value_or(QString());
    // The user stored on the receipt, where the first print names the operator who is printing.
    v.cashier = r->user;
    v.receiptNo = r->recNr;
    v.amount = r->amount;
    v.payer = r->payer;
    v.deceased = r->deceased;
    v.stoneNr = r->stonenr;
    v.item = r->item;
    v.recDate = r->recDate;
    v.installTel = m_form.Welcome->Label2694.caption();
    const QStringList lines = ComposeReprintSlip(v);
    // Leaving here keeps the previous lines in m_receiptSlip and prints nothing.
    if (lines.isEmpty())
        return;
    m_receiptSlip.setLines(lines);
    // Called directly and not through printStoredSlips, so no stored-slip note is involved.
    printSlips(2, QStringLiteral("Funeral Receipt Re-Print ") + r->recNr,
               QStringLiteral("Receipt Re-Printed ") + r->recNr);
}

void FuneralReceiptsScreen::ClosePanel41Click() { Panel41.hide(); }

} // namespace tombstones
