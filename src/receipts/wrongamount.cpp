/*
 * Books a payment that need not match the premium by pooling it with the credit the policy already
 * holds. WholeRands turns the stored credit text into a number, ApplyCredit splits the pooled
 * total into paid months and a remainder, and SaveWrongAmountReceipt runs both inside one
 * transaction. The policy row is locked before its credit is read, so the figures written back
 * rest on values no other desk can change meanwhile.
 */
#include "receipts/wrongamount.h"

#include "data/auditrow.h"
#include "data/branchcounter.h"
#include "data/query.h"
#include "data/transaction.h"
#include "receipts/counterreceipt.h"
#include "receipts/moneytables.h"
#include "receipts/paiduntil.h"

#include <QRegularExpression>

#include <stdexcept>

namespace receipts {

CreditOutcome ApplyCredit(qint64 total, qint64 premium, const QDate& paidTo)
{
    CreditOutcome out;
    // A negative total also ends here and is kept as negative credit.
    if (total < premium) {
        out.credit = total;
        out.paidUntil = paidTo;
        return out;
    }
    out.paysMonth = true;
    // A total of 250 at premium 100 gives 2 months and credit 50; paid to the 10th, the months
    // drop to 1 while the credit stays 50. An invalid date has day 0 and so loses a month too.
    qint64 months = total / premium;
    out.credit = total % premium;
    if (paidTo.day() < 15)
        --months;
    // An amount that would take the date out of its range leaves it invalid: the save refuses it.
    const std::optional<QDate> until = PaidUntilWithin(paidTo, qMax<qint64>(months, 0));
    // Months can be 0 while paysMonth is true: 100 at premium 100, paid to the 10th, counts 1 - 1
    // = 0 months, yet the date is still written.
    out.months = until ? int(months) : 0;
    out.paidUntil = until.value_or(QDate());
    return out;
}

std::optional<qint64> WholeRands(const QString& text)
{
    // Twelve digits at most keep the number well inside qint64, so the conversion below cannot
    // overflow. A minus sign passes; "12.50" does not.
    static const QRegularExpression whole(QStringLiteral("^\\s*-?\\d{1,12}\\s*$"));
    if (text.trimmed().isEmpty())
        return 0;
    if (!whole.match(text).hasMatch())
        return std::nullopt;
    return text.trimmed().toLongLong();
}

WrongAmountSaved SaveWrongAmountReceipt(data::Connection& db, const WrongAmountReceipt& r, DoubtsOfSave* doubts)
{
    WrongAmountSaved out;
    // The credit and the date are the policy's as they are now, its row held
    // until the commit: a receipt at another desk waits and adds to this one's.
    data::RunRefusedAgain(db, [&] {
        // Each run of this body starts from an empty result, so nothing from an earlier attempt
        // reaches the caller.
        out = {};
        data::Transaction t(db);
        data::Query policy(db, QStringLiteral("SELECT krediet, bettot FROM lededata WHERE lidno = :lidno FOR UPDATE"));
        policy.bind("lidno", r.member);
        policy.open();
        if (policy.eof())
            return;
        const std::optional<qint64> credit = WholeRands(policy.field("krediet").asString());
        if (!credit)
            throw std::runtime_error("The credit of this policy is not a whole number of rands: the receipt cannot be "
                                     "issued.");
        const QDate paidTo = policy.field("bettot").isNull() ? r.paidTo : policy.field("bettot").asDate();
        policy.close();
        if (doubts)
            doubts->settle(db);
        // The number is used up with the receipt it authorises, or not at all.
        if (r.spendNumber && !r.spendNumber(db)) {
            out.refused = true;
            return;
        }
        // Credit 30 and amount 80 at premium 100 make 110: one premium is covered and 10 is left
        // as credit.
        out.credit = ApplyCredit(*credit + r.amount, r.premium, paidTo);
        if (out.credit.paysMonth && !out.credit.paidUntil.isValid())
            throw std::runtime_error(BeyondPaidUntilMessage(QString::number(r.amount)).toStdString());

        out.receiptNo = QString::number(data::TakeHeldBranchCounter(db, data::BranchCounter::NextRec, r.branch));

        data::Query ins = PaymentStatement(db, QStringLiteral(
            "INSERT INTO lidkwit (LIDNO, KWITNO, DATUM, BEDRAG, DESCR, BETMET, InitialPayment, `Operator`, Premium, "
            "OrgID, GroupID, InsurerContr, Bettot, II, mac, datemod) VALUES (:lidno, :kwitno, CURRENT_TIMESTAMP, "
            ":bedrag, :descr, :betmet, '0', :operator, :premium, :orgid, :groupid, '0', :bettot, 'N', :mac, "
            "CURRENT_TIMESTAMP)"));
        // The three item indexes count from 0 and are stored counting from 1.
        ins.bind("lidno", r.member)
            .bind("kwitno", out.receiptNo)
            .bind("bedrag", QString::number(r.amount))
            .bind("descr", r.description)
            .bind("betmet", QString::number(r.methodIndex + 1))
            .bind("operator", r.operatorName)
            .bind("premium", r.shownPremium)
            .bind("orgid", QString::number(r.companyIndex + 1))
            .bind("groupid", QString::number(r.planIndex + 1))
            .bind("bettot", out.credit.paidUntil)
            .bind("mac", r.mac);
        ins.execSql();
        // Read before the next statement runs; the doubt record below needs this key to point at
        // the receipt row.
        const qint64 row = ins.lastInsertId();

        data::Query up(db);
        // Below one premium `bettot` is left alone, so a policy without a date does not acquire
        // the one from the screen.
        if (out.credit.paysMonth) {
            up.setSql(QStringLiteral("UPDATE lededata SET krediet = :krediet, bettot = :bettot WHERE lidno = :lidno"));
            up.bind("bettot", out.credit.paidUntil);
        } else {
            up.setSql(QStringLiteral("UPDATE lededata SET krediet = :krediet WHERE lidno = :lidno"));
        }
        // This replaces the stored credit instead of adding to it, which is correct only because
        // the row has been locked since it was read.
        up.bind("krediet", QString::number(out.credit.credit)).bind("lidno", r.member);
        up.execSql();
        if (!out.credit.paysMonth)
            data::WriteAuditRow(db, {r.operatorName, r.mac, r.member}, QStringLiteral("Receipt wrong amount issued."));
        CommitKeepingDoubt(t, doubts,
                           ReceiptInDoubt{QString::fromLatin1(DoubtWrongAmount), PolicyHolder(r.member), r.member,
                                          QString::number(r.amount),
                                          {{ReceiptLedger::lidkwit, row, out.receiptNo, QString::number(r.amount)}}});
        // Reached only once the commit has returned; an exception before it leaves saved false.
        out.saved = true;
    });
    return out;
}

} // namespace receipts
