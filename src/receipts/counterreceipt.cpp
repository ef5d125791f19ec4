/*
 * Stores a payment taken at the counter and prints slips. The save is one transaction over three
 * prepared statements: the policy's row is locked and read, the amount is turned into months, and
 * only then are a receipt number taken and the rows written, so each check that can refuse the
 * payment comes before the first insert. Printing is separate from saving: the printing functions
 * all end in one call of printSlip, and the shorter overloads supply their own time limit and
 * progress record. The logo is read on its own and handed in as an image.
 */
#include "receipts/counterreceipt.h"

#include "data/auditrow.h"
#include "data/branchcounter.h"
#include "data/data.h"
#include "data/transaction.h"
#include "platform/fileerror.h"
#include "platform/paths.h"
#include "print/canvas.h"
#include "print/printers.h"
#include "print/printqueues.h"
#include "print/printthread.h"
#include "print/receiptslip.h"
#include "receipts/moneytables.h"
#include "receipts/paiduntil.h"

#include <QImageReader>

namespace receipts {

// The connection is kept by reference and must outlive this object. The first statement's FOR
// UPDATE holds the row only inside a transaction, so it has to be opened after one has begun. The
// receipt's dates come from the server's clock, not the workstation's.
CounterReceiptStatements::CounterReceiptStatements(data::Connection& db)
    : policy(db, QStringLiteral("SELECT bettot FROM lededata WHERE lidno = :lidno FOR UPDATE"))
    , receipt(PaymentStatement(db, QStringLiteral(
          "INSERT INTO lidkwit (LIDNO, KWITNO, DATUM, BEDRAG, DESCR, BETMET, InitialPayment, `Operator`, Premium, "
          "OrgID, GroupID, InsurerContr, Bettot, II, mac, datemod, Payer_Name, Payer_Rel, cardused, decsign) "
          "VALUES (:lidno, :kwitno, CURRENT_TIMESTAMP, :bedrag, :descr, :betmet, '0', :operator, :premium, "
          ":orgid, :groupid, :insurer, :bettot, '', :mac, CURRENT_TIMESTAMP, :payer, :payerrel, :cardused, :decsign)")))
    , paid(db, QStringLiteral("UPDATE lededata SET bettot = :bettot WHERE lidno = :lidno"))
    , m_db(db)
{
}

SavedReceipt SaveCounterReceipt(data::Connection& db, const CounterReceipt& r, const QString& currentPrinter,
                                DoubtsOfSave* doubts)
{
    CounterReceiptStatements statements(db);
    return SaveCounterReceipt(statements, r, currentPrinter, doubts);
}

SavedReceipt SaveCounterReceipt(CounterReceiptStatements& st, const CounterReceipt& r, const QString& currentPrinter,
                                DoubtsOfSave* doubts)
{
    data::Connection& db = st.db();
    // An unreadable or zero amount leaves before any transaction begins, with the default outcome
    // NoAmount; the doubts are not settled on this path either.
    const std::optional<qint64> amount = ToCents(r.amount);
    if (!amount || *amount == 0)
        return {};

    SavedReceipt out;
    // The policy's row is held from the read of its date to the commit: a
    // receipt at another desk waits and then moves on from this one's month.
    data::RunRefusedAgain(db, [&] {
        // The block may run more than once, so nothing from a refused run, such as its receipt
        // number, may remain in the result.
        out = {};
        data::Transaction t(db);
        data::Query& policy = st.policy;
        policy.bind("lidno", r.member);
        policy.open();
        if (policy.eof() || policy.field("bettot").isNull())
            throw std::runtime_error("This policy has no paid-until date: the receipt cannot be issued.");
        out.paidBefore = policy.field("bettot").asDate();
        // Closing ends the reading only; the row's lock stays until the transaction ends.
        policy.close();

        // The lost saves' transactions held this row too: they have ended,
        // and their receipts are there now or never will be.
        if (doubts)
            doubts->settle(db);

        // An unreadable premium is treated like an uneven amount. With a premium of 120, a payment
        // of 300 ends here and one of 360 goes on. The result still carries paidBefore.
        const std::optional<qint64> premium = ToCents(r.allPremie);
        if (!premium || !IsWholePremiums(*amount, *premium)) {
            out.outcome = SaveOutcome::NotWholePremiums;
            return;
        }
        // Any amount: the months are counted in 64 bits and the date reached must be one a policy can hold.
        const qint64 months = MonthsPaidFor(*amount, *premium, out.paidBefore);
        const std::optional<QDate> until = PaidUntilWithin(out.paidBefore, months);
        if (!until) {
            out.outcome = SaveOutcome::BeyondPaidUntil;
            return;
        }
        // Narrowed only after the date check, which has already turned away month counts too large
        // for a policy's date.
        out.months = int(months);
        out.paidUntil = *until;

        // Taken after the checks, so a refused amount uses up no number. From here other desks of
        // the branch wait for the counter row until the commit.
        out.receiptNo = QString::number(data::TakeHeldBranchCounter(db, data::BranchCounter::NextRec, r.branch));

        data::Query& ins = st.receipt;
        // Item indexes count from 0 and are stored from 1, so methodIndex 0 is written as "1". The
        // insurer's part is multiplied in 64 bits: 3 months at a share of 40 store 120.
        ins.bind("lidno", r.member)
            .bind("kwitno", out.receiptNo)
            .bind("bedrag", r.amount.trimmed())
            .bind("descr", r.description)
            .bind("betmet", QString::number(r.methodIndex + 1))
            .bind("operator", r.operatorName)
            .bind("premium", r.allPremie.trimmed())
            .bind("orgid", QString::number(r.companyIndex + 1))
            .bind("groupid", QString::number(r.planIndex + 1))
            .bind("insurer", QString::number(qint64(out.months) * r.insurerShare))
            .bind("bettot", out.paidUntil)
            .bind("mac", r.mac)
            .bind("payer", r.payerName)
            .bind("payerrel", r.payerRelation)
            .bind("cardused", QString::fromLatin1(r.cardcount >= 8 && r.cardcount <= 10 ? "Y" : "N"))
            .bind("decsign", r.declaration);
        ins.execSql();
        // The key is needed below, where it identifies this receipt if the commit goes unanswered.
        out.row = ins.lastInsertId();

        data::Query& paid = st.paid;
        paid.bind("bettot", out.paidUntil).bind("lidno", r.member);
        paid.execSql();

        // Written in the same transaction, so the audit row stands or falls with the receipt.
        data::WriteAuditRow(db, {r.operatorName, r.mac, r.member},
                            QStringLiteral("Current Printer : ") + currentPrinter);
        // The receipt's key, number and amount are handed over along with the commit, because
        // after a lost connection they are what is left to look it up by.
        CommitKeepingDoubt(t, doubts,
                           ReceiptInDoubt{QString::fromLatin1(DoubtCounter), PolicyHolder(r.member), r.member,
                                          r.amount.trimmed(),
                                          {{ReceiptLedger::lidkwit, out.row, out.receiptNo, r.amount.trimmed()}}});
        // Reached only when the commit has returned without throwing.
        out.outcome = SaveOutcome::Saved;
    });
    return out;
}

QImage ReadSlipLogo(const platform::Paths& paths)
{
    const QString logoName = paths.inProgramFolder(QStringLiteral("tarvik.BMP"));
    QImageReader reader(paths.toLocal(logoName));
    const QImage logo = reader.read();
    // A null image is how the reader reports failure; the error names the program's own path, not
    // the local one used for reading.
    if (logo.isNull())
        throw platform::FileError(logoName, QStringLiteral("Cannot read file"), reader.errorString());
    return logo;
}

SlipOutcome PrintOnSlipPrinter(print::Printers& printers, const QString& title,
                               const std::function<void(print::Canvas&)>& draw, bool openDrawer,
                               const print::PageFormat& format)
{
    // The progress record is dropped on return, so a caller that must know whether the page went
    // out before a failure needs the longer overload.
    print::AnswerTime time;
    print::Printers::SlipProgress progress;
    return PrintOnSlipPrinter(printers, time, progress, title, draw, openDrawer, format);
}

SlipOutcome PrintOnSlipPrinter(print::Printers& printers, print::AnswerTime& time,
                               print::Printers::SlipProgress& progress, const QString& title,
                               const std::function<void(print::Canvas&)>& draw, bool openDrawer,
                               const print::PageFormat& format)
{
    // False means only that the queue is absent; other failures arrive as exceptions.
    return printers.printSlip({title, draw, openDrawer, format}, time, &progress) ? SlipOutcome::Printed
                                                                                  : SlipOutcome::NoReceiptPrinter;
}

SlipOutcome PrintCounterSlip(print::Printers& printers, const print::SlipValues& slip, int spacing, const QImage& logo)
{
    print::AnswerTime time;
    print::Printers::SlipProgress progress;
    return PrintCounterSlip(printers, time, progress, slip, spacing, logo);
}

SlipOutcome PrintCounterSlip(print::Printers& printers, print::AnswerTime& time,
                             print::Printers::SlipProgress& progress, const print::SlipValues& slip, int spacing,
                             const QImage& logo)
{
    // The drawing function refers to the slip and logo without copying them, so both must last
    // until printing is over. The final argument asks for the cash drawer.
    return PrintOnSlipPrinter(
        printers, time, progress, QStringLiteral("Receipt ") + slip.receiptNo,
        [&](print::Canvas& canvas) { print::DrawCounterSlip(canvas, print::ComposeCounterSlip(slip), spacing, logo); },
        true);
}

void DrawPlainSlip(print::Canvas& canvas, const QStringList& lines, int spacing, const QImage& logo,
                   const QString& turned, double headerSize)
{
    // Both corner points belong to the rectangle, making the logo 70 wide and 50 high.
    canvas.stretchDraw(QRect(QPoint(1, 1), QPoint(70, 50)), logo);
    print::Font f;
    if (!turned.isEmpty()) {
        f.size = 9;
        f.angle = 270;
        canvas.setFont(f);
        canvas.textOut(400, 75, turned);
        // The same font object serves the lines below, which would otherwise be turned as well.
        f.angle = 0;
    }
    for (int i = 0; i < lines.size(); ++i) {
        f.size = i == 0 ? 30 : i <= 3 ? headerSize : 8;
        canvas.setFont(f);
        if (i == 0)
            canvas.textOut(80, 10, lines[i]);
        else
            canvas.textOut(10, 60 + i * spacing, lines[i]);
    }
}

} // namespace receipts
