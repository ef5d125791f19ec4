#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace data {
class Connection;
}

namespace tombstones {

// The search by the deceased's identity number ("Search for stones not yet
// claimed"): the order made from an accepted cash-funeral claim, and the
// late fee and member balance the search works out for the order it opens.

/** The only length of identity number the search looks up. */
inline constexpr int SearchIdLength = 13;

/**
 * The date of birth in an identity number: characters 1-2 the year within
 * the century, 3-4 the month, 5-6 the day, written "yyyy/mm/dd" as the
 * number holds them. The century is "19" when this year less 2000 is below
 * the two-digit year, else "20": 56/03/14 is "1956/03/14" from 2000 to 2055.
 */
QString BirthDateFromId(const QString& id, const QDate& today);

/**
 * Inserts the order made from the first accepted cash-funeral claim for
 * this identity number, when there is such a claim; returns whether it did.
 * Every value is written as text, dates as year/month/day without leading
 * zeros; `Claimed` keeps its default "None", so the order waits to be
 * claimed. A birth date that the number does not hold as a real date is
 * left empty. The order records its claim under a unique key: of two
 * workstations searching at once one inserts it, and the other finds it.
 */
bool CreateOrderFromClaim(data::Connection& db, const QString& id, const QDate& today);

/** Whether a late fee is due: the funeral lies more than 366 days back (an unset date is never due). */
bool LateFeeDue(const QDate& funeral, const QDate& today);

/** The code of the late fee of a stone number: "st003" for exactly "ST003", "st046" for "ST046", else none. */
std::optional<QString> LateFeeCode(const QString& stoneNr);

/** The late fee of code group 46 for that code (`BranchDesc`), empty when the group has no row for it. */
QString LateFee(data::Connection& db, const QString& code);

/** The whole months of 30.4375 days from today to a later date, the rest dropped; 0 for a date not later. */
int WholeMonthsUntil(const QDate& today, const QDate& until);

/** A member's balance: months times the price, as the product's tenths ("899.7" for 3 months at 2999). */
QString MemberBalance(int months, qint64 sellPrice);

} // namespace tombstones
