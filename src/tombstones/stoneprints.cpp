// The printed documents of the order on the detail page: the order form
// ("Print" on the action panel) and the acknowledgement of the balance, and
// the opening of the order request, whose panel prints the purchase order.
// Each prints what the page shows, on the program's current printer; none
// selects a printer.

#include "data/auditrow.h"
#include "platform/clock.h"
#include "print/pagejobs.h"
#include "receipts/counterreceipt.h"
#include "shell/tform1.h"
#include "tombstones/stonedocuments.h"
#include "tombstones/tombstonescreen.h"
#include "ui/desktop.h"

namespace tombstones {

namespace {

const QString StonePrintsDate = QStringLiteral("dd/MM/yyyy");

} // namespace

void TombstoneScreen::bindDocumentHandlers()
{
    Actions.PrintTomb.onClick = [this] { PrintTombClick(); };
    Button616.onClick = [this] { Button616Click(); };
    Button365.onClick = [this] { Button365Click(); };
    OrderRequest.bindHandlers();
}

void TombstoneScreen::PrintTombClick()
{
    const shell::LoginState& login = m_form.login;
    StoneOrderFormValues v;
    v.header = login.recHeader;
    v.dateReceived = Label1688.caption();
    v.branch = StoneBr.text();
    v.stoneNr = StoneNr.text();
    v.purchaser = PurName.text();
    v.telW = PurTelW.text();
    v.telH = PurTelH.text();
    v.telC = PurCell.text();
    v.destination = StoneDest.text();
    v.erectDate = ErectDate.date();
    v.collectionDate = dt74.date();
    v.graveClean = GraveClean.text();
    v.graveCover = GraveCover.text();
    v.stoneName = StoneName.text();
    v.stoneDate1 = StoneDat1.date().toString(StonePrintsDate);
    v.stoneDate2 = StoneDat2.date().toString(StonePrintsDate);
    v.message1 = StoneMess.text();
    v.message2 = Edit535.text();
    v.layby = CheckBox402.checked();
    const std::vector<StonePageRow> rows = StoneOrderFormRows(v);
    const QString head = v.header.isEmpty() ? QString() : v.header.front();
    // A missing logo prints nothing; a failing second copy leaves the first printed. Either way no audit row.
    const QImage logo = receipts::ReadSlipLogo(m_form.paths());
    print::PrintOnCurrentPrinter(*m_form.printers, QStringLiteral("Tombstone order ") + v.stoneNr, 2,
                                 [&](print::Canvas& canvas) { print::DrawHeadedPage(canvas, head, rows, login.recSpacing(), logo); });
    auditStone(QStringLiteral("Tombstone printed : "));
}

void TombstoneScreen::Button616Click()
{
    const shell::LoginState& login = m_form.login;
    data::WriteAuditRow(m_form.db(), {login.UserName, login.mymac, m_form.member.CurrentMem},
                        QStringLiteral("Tombstone debt ack printed ") + QString::number(StoneRow));
    StoneAcknowledgementValues v;
    v.header = login.recHeader;
    v.cashier = login.UserName;
    v.now = m_form.desktop().clock().now();
    v.deceased = StoneDec.text();
    v.balance = RecAmount.text();
    v.collectionDate = dt74.date();
    v.arrangedBy = ArrangeName.text();
    if (const auto* installation = m_form.find<ui::Label>(QStringLiteral("Label2693")))
        v.company = installation->caption();
    const std::vector<StonePageRow> rows = StoneAcknowledgementRows(v);
    const QString head = v.header.isEmpty() ? QString() : v.header.front();
    const QImage logo = receipts::ReadSlipLogo(m_form.paths());
    print::PrintOnCurrentPrinter(*m_form.printers, QStringLiteral("Tombstone payment ") + StoneNr.text(), 1,
                                 [&](print::Canvas& canvas) { print::DrawHeadedPage(canvas, head, rows, login.recSpacing(), logo); });
}

void TombstoneScreen::Button365Click()
{
    // The button is shown only with right 111; the handler holds to it as well.
    if (!hasRight(111))
        return;
    OrderRequest.open();
    auditStone(QStringLiteral("Tombstone order req clicked : "));
}

} // namespace tombstones
