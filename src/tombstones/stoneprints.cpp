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
    pageOne.Button616.onClick = [this] { Button616Click(); };
    pageOne.Button365.onClick = [this] { Button365Click(); };
    OrderRequest.bindHandlers();
}

void TombstoneScreen::PrintTombClick()
{
    const shell::LoginState& login = m_form.login;
    StoneOrderFormValues v;
    v.header = login.recHeader;
    v.dateReceived = pageOne.Label1688.caption();
    v.branch = pageOne.StoneBr.text();
    v.stoneNr = pageOne.StoneNr.text();
    v.purchaser = pageOne.PurName.text();
    v.telW = pageOne.PurTelW.text();
    v.telH = pageOne.PurTelH.text();
    v.telC = pageOne.PurCell.text();
    v.destination = pageOne.StoneDest.text();
    v.erectDate = pageOne.ErectDate.date();
    v.collectionDate = pageOne.dt74.date();
    v.graveClean = pageOne.GraveClean.text();
    v.graveCover = pageOne.GraveCover.text();
    v.stoneName = pageTwo.StoneName.text();
    v.stoneDate1 = pageTwo.StoneDat1.date().toString(StonePrintsDate);
    v.stoneDate2 = pageTwo.StoneDat2.date().toString(StonePrintsDate);
    v.message1 = pageTwo.StoneMess.text();
    v.message2 = pageTwo.Edit535.text();
    v.layby = pageTwo.CheckBox402.checked();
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
    v.deceased = pageOne.StoneDec.text();
    v.balance = pageOne.RecAmount.text();
    v.collectionDate = pageOne.dt74.date();
    v.arrangedBy = pageOne.ArrangeName.text();
    if (const auto* installation = m_form.find<ui::Label>(QStringLiteral("Label2693")))
        v.company = installation->caption();
    const std::vector<StonePageRow> rows = StoneAcknowledgementRows(v);
    const QString head = v.header.isEmpty() ? QString() : v.header.front();
    const QImage logo = receipts::ReadSlipLogo(m_form.paths());
    print::PrintOnCurrentPrinter(
        *m_form.printers, QStringLiteral("Tombstone payment ") + pageOne.StoneNr.text(), 1,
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
