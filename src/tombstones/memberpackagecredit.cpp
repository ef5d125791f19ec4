// The member-package month credit: a funeral arranged on a member's package
// credits that member one month's premium when its funeral receipt prints.

#include "tombstones/memberpackagecredit.h"

#include "data/branchcounter.h"
#include "data/daytext.h"
#include "data/query.h"
#include "data/transaction.h"
#include "receipts/moneytables.h"
#include "receipts/paiduntil.h"
#include "shell/tform1.h"
#include "shell/welcomepanel.h"
#include "tombstones/funeralreceipts.h"
#include "ui/desktop.h"

namespace tombstones {

namespace {

constexpr int EligibleDays = 60;

} // namespace

std::optional<PackageCredit> GiveMemberPackageCredit(data::Connection& db, const QString& decid, const QDate& today,
                                                     const data::AuditContext& who, const QString& branch)
{
    data::Query arrangement(db, QStringLiteral("SELECT tranid, membpack FROM funeral WHERE DecId = :decid "
                                               "AND DateRec > :from AND membacc IS NULL ORDER BY tranid LIMIT 1"));
    arrangement.bind("decid", decid).bind("from", today.addDays(-EligibleDays)).open();
    if (arrangement.eof())
        return std::nullopt;
    const qint64 funeral = arrangement.field("tranid").asInt64();
    const QString member = arrangement.field("membpack").asString();
    if (member.size() != 8 || decid.size() != 13)
        return std::nullopt;

    // One short transaction with the policy's row held: the month
    // is completed from the date as it is now (a counter receipt at another
    // desk waits, or is waited for), and either all of it is stored or none.
    std::optional<PackageCredit> out;
    data::RunRefusedAgain(db, [&] {
        out.reset();
        data::Transaction t(db);
        // A policy without a paid-until date has no month to complete: the
        // arrangement keeps its credit for a receipt printed once it has one.
        data::Query policy(db, QStringLiteral("SELECT lidno, bettot, initialpayment, orgid, lidtipe, mndagter "
                                              "FROM lededata WHERE lidno = :lidno FOR UPDATE"));
        policy.bind("lidno", member).open();
        if (policy.eof() || policy.field("bettot").isNull())
            return;

        // The true month end, as every receipt stores it (29 February in a leap year).
        PackageCredit credit;
        credit.member = policy.field("lidno").asString();
        credit.amount = policy.field("initialpayment").asString();
        const QDate paidTo = policy.field("bettot").asDate();
        credit.months = PackageCreditMonths(paidTo);
        // Bounded as a counter receipt is: a month past LastPaidUntil() is refused before anything is written.
        const std::optional<QDate> until = receipts::PaidUntilWithin(paidTo, credit.months);
        if (!until)
            throw PackageCreditBeyond(credit.member);
        credit.paidUntil = *until;
        const QString perMonth = policy.field("mndagter").asString().trimmed();
        const QString insurer = credit.months == 0 || perMonth.isEmpty() ? QStringLiteral("0") : perMonth;
        const QString orgid = policy.field("orgid").asString(), groupid = policy.field("lidtipe").asString();
        policy.close();

        // The funeral is marked first: of two workstations printing receipts of this deceased, only
        // the one whose update changed the row credits the member.
        data::Query claim(db, QStringLiteral("UPDATE funeral SET membacc = 'y' WHERE tranid = :t AND membacc IS NULL"));
        claim.bind("t", funeral);
        if (claim.execSql() == 0)
            return;

        credit.receiptNo = QString::number(data::TakeHeldBranchCounter(db, data::BranchCounter::NextRec, branch));

        data::Query receipt = receipts::NoMoneyStatement(db, receipts::NoMoney::Claimed, QStringLiteral(
            "INSERT INTO lidkwit (LIDNO, KWITNO, DATUM, BEDRAG, DESCR, BETMET, InitialPayment, `Operator`, Premium, "
            "OrgID, GroupID, InsurerContr, Bettot, mac, datemod, Payer_Name, Payer_Rel, cardused, discount) "
            "VALUES (:lidno, :kwitno, CURRENT_TIMESTAMP, :bedrag, 'Member discount', '1', '0', :operator, :premium, "
            ":orgid, :groupid, :insurer, :bettot, :mac, CURRENT_TIMESTAMP, 'Main Member', 'Main Member', 'Y', "
            ":discount)"));
        receipt.bind("lidno", credit.member)
            .bind("kwitno", credit.receiptNo)
            .bind("bedrag", credit.amount)
            .bind("operator", who.user)
            .bind("premium", credit.amount)
            .bind("orgid", orgid)
            .bind("groupid", groupid)
            .bind("insurer", insurer)
            .bind("bettot", credit.paidUntil)
            .bind("mac", who.mac)
            .bind("discount", credit.amount)
            .execSql();
        data::WriteAuditRow(db, who, QStringLiteral("Receipt Inserted."));

        data::Query paid(db, QStringLiteral("UPDATE lededata SET bettot = :bettot WHERE lidno = :lidno"));
        paid.bind("bettot", credit.paidUntil).bind("lidno", credit.member).execSql();
        data::WriteAuditRow(db, who, QStringLiteral("Receipt Inserted, member updated."));
        t.commit();
        out = credit;
    });
    return out;
}

PackageCreditBeyond::PackageCreditBeyond(const QString& member)
    : std::runtime_error(QStringLiteral("The member-package credit would pay policy %1 past %2: no credit was given "
                                        "and nothing was written.")
                             .arg(member, data::DateDdMmYyyy(receipts::LastPaidUntil()))
                             .toStdString())
{
}

void FuneralReceiptsScreen::memberPackageCredit(const StoredReceipt& r)
{
    const shell::LoginState& login = m_form.login;
    const QDate today = m_form.desktop().clock().now().date();
    std::optional<PackageCredit> credit;
    try {
        credit = GiveMemberPackageCredit(m_form.db(), r.decid, today,
                                         {login.UserName, login.mymac, m_form.member.CurrentMem}, login.UserBranch);
    } catch (const PackageCreditBeyond& beyond) {
        m_form.desktop().error(QString::fromStdString(beyond.what()));
        return;
    }
    if (!credit)
        return;

    MemberSlipValues v;
    v.header = login.recHeader;
    v.footer = login.recFooter;
    v.branch = login.UserBranch;
    v.branchTel = login.BrTel;
    v.cashier = login.UserName;
    v.member = credit->member;
    v.receiptNo = credit->receiptNo;
    v.amount = credit->amount;
    v.paidUntil = credit->paidUntil;
    v.today = today;
    v.installName = m_form.Welcome->Label2693.caption();
    m_receiptSlip.setLines(ComposeMemberSlip(v));
    printSlips(1, QStringLiteral("Member Receipt ") + credit->receiptNo, QStringLiteral("Receipt Print Completed."),
               MemberSlipSizes());

    audit(QStringLiteral("Receipt issued done."));
}

} // namespace tombstones
