#pragma once

#include <QDate>

namespace receipts {

/** Which day ends a month for a payment import's paid-until date. */
enum class MonthEnd {
    Calendar, ///< the real last day (29 February in leap years)
    Fixed,    ///< 31 or 30 as the month goes, and always 28 for February
};

/** The last day of the year's month by the rule chosen. */
QDate MonthEndOf(int year, int month, MonthEnd end);

/*
 * The rules below throw std::runtime_error for a date in December of
 * LastPaidUntil()'s year that they would move on to the next month.
 */

/**
 * Half-month rule: paid until the 15th or later moves to the month end of
 * the next month, until the 14th or earlier to the end of its own month.
 */
QDate HalfMonthPaidUntil(const QDate& paidTo, MonthEnd end);

/** Tenth-day rule: from the 11th on the fixed end of the next month, else of its own month. */
QDate TenthDayPaidUntil(const QDate& paidTo);

/** First-day rule: the 1st stays in its month (its fixed end), any other day moves to the fixed end of the next. */
QDate FirstDayPaidUntil(const QDate& paidTo);

} // namespace receipts
