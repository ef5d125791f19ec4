/*
 * Works out the day a requested change takes effect from today, the paid-until date or the cut-off
 * calendar. The two functions that take a connection read the `cutdate` table and turn to plain
 * arithmetic when it holds no later cut-off; the others compute from their arguments alone.
 */
#include "amendments/requestdates.h"

#include "data/query.h"

namespace amendments {

QDate DefaultStartDate(const QDate& today)
{
    const QDate first(today.year(), today.month(), 1);
    // Starting from the 1st keeps the month step exact: 20 December 2026 gives 1 January 2027.
    return today.day() <= 15 ? first : first.addMonths(1);
}

QDate FirstOfNextMonth(const QDate& d)
{
    return QDate(d.year(), d.month(), 1).addMonths(1);
}

QDate PlanChangeDate(const QDate& paidTo)
{
    return paidTo.day() == 1 ? paidTo : paidTo.addDays(1);
}

QDate PensionChangeDate(const QDate& today)
{
    // Qt shortens the day to fit the target month: 30 November 2026 gives 28 February 2027.
    return today.addMonths(today.day() > 7 ? 3 : 2);
}

QDate DebitOrderCheckDate(const QDate& today)
{
    return today.day() > 16 ? today.addMonths(1) : today;
}

QDate StopOrderChangeDate(data::Connection& db, const QDate& today)
{
    data::Query q(db, "SELECT cutdate FROM cutdate WHERE whatcut = 'Stop' AND cutdate > :today "
                      "ORDER BY cutdate LIMIT 1");
    q.bind("today", today);
    q.open();
    return FirstOfNextMonth(q.eof() ? today : q.field("cutdate").asDate());
}

std::optional<QDate> DebitOrderChangeDate(data::Connection& db, const QDate& today, int day)
{
    data::Query q(db, "SELECT debitdate FROM cutdate WHERE whatcut = 'Debit' AND cutdate > :today "
                      "ORDER BY cutdate, tranid");
    q.bind("today", today);
    q.open();
    if (q.eof())
        return DeductionDayWithoutCalendar(today, day);
    for (data::Query& r : q.rows()) {
        // Stored as the calendar writes it: "2026/7/15".
        const std::optional<QDateTime> deduction = data::StoredDateTime(r.field("debitdate").asString());
        if (deduction && deduction->date().day() == day)
            return deduction->date();
    }
    // Empty here means cut-offs exist but none falls on the day, so the caller keeps its date.
    return std::nullopt;
}

QDate DeductionDayWithoutCalendar(const QDate& today, int day)
{
    const QDate inMonth(today.year(), today.month(), day);
    // On 28 July the limit is 1 August, so day 30 moves to 30 August.
    return inMonth < today.addDays(4) ? inMonth.addMonths(1) : inMonth;
}

QString YearMonth(const QDate& d)
{
    return QString::number(d.year()) + QLatin1Char('-') + QString::number(d.month());
}

} // namespace amendments
