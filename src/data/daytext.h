#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace data {

/**
 * A day as the lists show it, "dd/mm/yyyy" with the separator given, or a
 * day and a time of day, "dd/mm/yyyy hh:mm:ss": written digit by digit, as a
 * list of thousands of dates costs the toolkit's formatter more than reading
 * the rows. A day out of the calendar or the years 1 to 9999 gives nothing.
 */
QString DayText(int year, int month, int day, QChar separator = QLatin1Char('/'));
QString DayTimeText(int year, int month, int day, int hour, int minute, int second,
                    QChar separator = QLatin1Char('/'));
/** A time of day as the lists show it, "hh:mm:ss", written digit by digit; an invalid time gives nothing. */
QString TimeText(const QTime& t);
inline QString DayText(const QDate& d, QChar separator = QLatin1Char('/'))
{
    int y = 0, m = 0, dd = 0;
    d.getDate(&y, &m, &dd);
    return DayText(y, m, dd, separator);
}
inline QString DayTimeText(const QDate& d, const QTime& t, QChar separator = QLatin1Char('/'))
{
    int y = 0, m = 0, dd = 0;
    d.getDate(&y, &m, &dd);
    return DayTimeText(y, m, dd, t.hour(), t.minute(), t.second(), separator);
}

/** A date as year/month/day without leading zeros ("2018/3/31"), as receipts store and show it. */
QString DateYmd(const QDate& d);

/** A date as day/month/year without leading zeros ("31/3/2018"). */
QString DateDmy(const QDate& d);

/** A date as the screens and slips show it: "dd/mm/yyyy" ("05/03/2018"). */
QString DateDdMmYyyy(const QDate& d);

} // namespace data
