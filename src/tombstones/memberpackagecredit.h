#pragma once

#include "data/auditrow.h"

#include <QDate>
#include <QString>

#include <optional>
#include <stdexcept>

namespace data {
class Connection;
}

namespace tombstones {

/** A member-package month credit given: what the member slip prints. */
struct PackageCredit
{
    QString member;    ///< the credited policy's `lidno`
    QString receiptNo; ///< the `lidkwit` receipt number, from the branch's `NextRec`
    QString amount;    ///< one month's premium (`initialpayment`)
    QDate paidUntil;   ///< the policy's new paid-until date
    int months = 0;    ///< months credited: 1, or 0 when the old date was only completed to its month end
};

/** A package credit that would pay the policy past receipts::LastPaidUntil(); the message names the policy. */
class PackageCreditBeyond : public std::runtime_error
{
public:
    explicit PackageCreditBeyond(const QString& member);
};

/** The months a package credit gives a policy paid to this date: 0 before the 15th (that month is completed), else 1. */
inline int PackageCreditMonths(const QDate& paidTo) { return paidTo.day() < 15 ? 0 : 1; }

/**
 * The member-package month credit of a printed funeral receipt for the
 * deceased `decid`: the first arrangement of that deceased recorded within
 * the last 60 days whose credit is not given yet, with an 8-character
 * `membpack` and a 13-character `decid`, credits its package member one
 * month's premium, in one short transaction with the policy's row held and
 * its paid-until date read as it is now: the arrangement is claimed by one
 * update of `membacc` from null to "y", and only when that changed the row
 * are the receipt number taken from the branch's `NextRec`, the "Member
 * discount" `lidkwit` row and the policy's new `bettot` written, each with
 * its audit row; all of it or none (a branch without a `branch` row throws
 * MissingBranchRow and nothing is written). Of two workstations crediting
 * one arrangement at once, one gives the credit. Nothing when no credit is
 * due (or it was claimed meanwhile). A month that would carry the policy
 * past receipts::LastPaidUntil() throws PackageCreditBeyond, nothing
 * written and the arrangement left unclaimed.
 */
std::optional<PackageCredit> GiveMemberPackageCredit(data::Connection& db, const QString& decid, const QDate& today,
                                                     const data::AuditContext& who, const QString& branch);

} // namespace tombstones
