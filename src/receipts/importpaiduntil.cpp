#include "receipts/importpaiduntil.h"

#include "receipts/paiduntil.h"

#include <stdexcept>

namespace receipts {

namespace {

/** The month end of paidTo's own month, or of the month after it. */
QDate endOfMonthOrNext(const QDate& paidTo, bool next, MonthEnd end)
{
    int year = paidTo.year(), month = paidTo.month();
    // A line pays one month; a policy already paid to the last month there is takes none more.
    if (next && paidTo.isValid() && year == LastPaidUntil().year() && month == 12)
        throw std::runtime_error(QStringLiteral("Policy paid until %1: a month more would pass %2, the last day a "
                                                "policy can be paid to. Nothing of this payment was stored.")
                                     .arg(data::DateDdMmYyyy(paidTo), data::DateDdMmYyyy(LastPaidUntil()))
                                     .toStdString());
    if (next && ++month > 12) {
        month = 1;
        ++year;
    }
    return MonthEndOf(year, month, end);
}

} // namespace

QDate MonthEndOf(int year, int month, MonthEnd end)
{
    if (end == MonthEnd::Calendar)
        return QDate(year, month, 1).addMonths(1).addDays(-1);
    switch (month) {
    case 2:
        return QDate(year, month, 28);
    case 4:
    case 6:
    case 9:
    case 11:
        return QDate(year, month, 30);
    default:
        return QDate(year, month, 31);
    }
}

QDate HalfMonthPaidUntil(const QDate& paidTo, MonthEnd end)
{
    return endOfMonthOrNext(paidTo, paidTo.day() >= 15, end);
}

QDate TenthDayPaidUntil(const QDate& paidTo)
{
    return endOfMonthOrNext(paidTo, paidTo.day() >= 11, MonthEnd::Fixed);
}

QDate FirstDayPaidUntil(const QDate& paidTo)
{
    return endOfMonthOrNext(paidTo, paidTo.day() != 1, MonthEnd::Fixed);
}

} // namespace receipts
