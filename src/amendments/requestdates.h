#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace data {
class Connection;
}

namespace amendments {

/**
 * The day a requested change takes effect unless its kind says otherwise:
 * the first of this month when today is the 1st to the 15th, else the first
 * of next month.
 */
QDate DefaultStartDate(const QDate& today);

/** The first day of the month after the one `d` lies in. */
QDate FirstOfNextMonth(const QDate& d);

/** A plan change starts on the paid-until date when that is a first of a month, else the day after it. */
QDate PlanChangeDate(const QDate& paidTo);

/** A change to pension deduction: two months on, three when today is after the 7th. */
QDate PensionChangeDate(const QDate& today);

/** The date a change to debit order is checked against: today, or a month on after the 16th. */
QDate DebitOrderCheckDate(const QDate& today);

/**
 * A stop-order change starts on the first of the month after the earliest
 * stop-order cut-off later than today, or on the first of next month when
 * the calendar has none.
 */
QDate StopOrderChangeDate(data::Connection& db, const QDate& today);

/**
 * The change date of a debit order deducted on that day of the month: the
 * deduction date (`debitdate`) of the first debit cut-off after today, earliest
 * first, whose deduction falls on the day; nothing when the calendar has
 * such cut-offs but none on that day. Without any debit cut-off after today,
 * `DeductionDayWithoutCalendar`.
 */
std::optional<QDate> DebitOrderChangeDate(data::Connection& db, const QDate& today, int day);

/** The day of this month, or of next month when that is earlier than today plus four days. */
QDate DeductionDayWithoutCalendar(const QDate& today, int day);

/** Year "-" month without leading zeros ("2026-7"), as the refusals write them. */
QString YearMonth(const QDate& d);

} // namespace amendments
