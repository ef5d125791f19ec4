#pragma once

#include "data/daytext.h"

#include <QDate>
#include <QString>

#include <optional>

namespace receipts {

/**
 * An amount of money as whole cents, from text as the screens hold it ("120",
 * "120.5", "120.50"); nothing for text that is not such a number.
 */
std::optional<qint64> ToCents(const QString& text);

/** Cents as the screens show rands: "240" for whole rands, else "240.50". */
QString RandText(qint64 cents);

/** Whether the amount is a whole, non-zero number of premiums; never with a premium of zero or less. */
bool IsWholePremiums(qint64 amountCents, qint64 premiumCents);

/**
 * The months a counter receipt pays for: amount / premium, one month less
 * when the policy is paid to a day before the 15th (that month is still
 * being paid). Call only with a whole number of premiums.
 */
qint64 MonthsPaidFor(qint64 amountCents, qint64 premiumCents, const QDate& paidTo);

/**
 * The paid-until date after paying for months: paidTo moved on by calendar
 * months and then to the end of the month reached (29 February in a leap
 * year).
 */
QDate PaidUntilAfter(const QDate& paidTo, int months);

/** The first and the last day a policy's paid-until date can hold (its date column's range). */
QDate FirstPaidUntil();
QDate LastPaidUntil();

/**
 * PaidUntilAfter for any number of months, back (below 0) or on; nothing
 * when the date reached lies outside FirstPaidUntil() to LastPaidUntil() or
 * is no date at all.
 */
std::optional<QDate> PaidUntilWithin(const QDate& paidTo, qint64 months);

/** The refusal of an amount that would move the paid-until date out of its range, naming the amount (rands as typed). */
QString BeyondPaidUntilMessage(const QString& amount);

/** The rule of the arrears declaration that holds. */
enum class ArrearsRule { None, A, B, C };

/** What the arrears panel asks for. */
struct ArrearsDeclaration
{
    ArrearsRule rule = ArrearsRule::None;
    qint64 amountCents = 0;     ///< the amount that must be paid
    QString kind;               ///< "2": in arrears, amount fixed; "1": paid late in the month, amount may change
    bool signEnabled = false;   ///< whether the declaration may be signed at all
};

/** Whether the arrears rules are applied at all: after 31/01/2016 and not at "Head Office", "Quellmar" or "Finance". */
bool ArrearsRulesApply(const QDate& today, const QString& branch);

/**
 * The first arrears rule that holds for a policy paid to paidTo, with the
 * due dates paidTo plus one, two and three calendar months:
 * A: today after paidTo, day of the month above 15, before the due date: 2 premiums, kind "2";
 * B: as A with the day above 7: 1 premium, kind "1";
 * C: today after the due date: 2 premiums, 3 after the second due date,
 *    4 after the third, when signing is refused (kind "2").
 * On the due date itself none holds.
 */
ArrearsDeclaration ArrearsRuleFor(const QDate& today, const QDate& paidTo, qint64 premiumCents);

/**
 * The amount box after the cashier leaves it: any character that is not a
 * digit clears it; at a branch other than "Head Office", "Finance" and
 * "Workshop" an amount of more than four premiums falls back to one premium
 * (premium is the panel's premium text). A premium that is not a positive
 * amount sets no limit.
 */
QString LimitedPayment(const QString& payment, const QString& premium, const QString& branch);

} // namespace receipts
