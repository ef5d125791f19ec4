/*
 * Turns dates and times into fixed-layout text, digit by digit into a small stack buffer that is
 * then copied into a QString. The list functions check the calendar before writing, because the
 * two-digit writer checks nothing itself. DayText also keeps the last day's text per thread. The
 * receipt and report forms drop leading zeros and write something even for an invalid date.
 */
#include "data/daytext.h"

namespace data {

namespace {

// Needs n from 0 to 99: 7 gives "07", but 100 would give a character past '9'. Callers check their
// values first.
void two(char16_t* at, int n)
{
    at[0] = char16_t(u'0' + n / 10);
    at[1] = char16_t(u'0' + n % 10);
}

bool inCalendar(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && QDate::isValid(year, month, day);
}

/** "dd/mm/yyyy" into the first ten characters of at. */
void writeDay(char16_t* at, int year, int month, int day, QChar separator)
{
    two(at, day);
    two(at + 3, month);
    // The year goes in as two pairs: 2018 is 20 and then 18, and year 45 becomes "0045".
    two(at + 6, year / 100);
    two(at + 8, year % 100);
    at[2] = at[5] = separator.unicode();
}

} // namespace

QString DayText(int year, int month, int day, QChar separator)
{
    // A list's days repeat down its rows (the day of many requests, moves or
    // trips): the last day's text is shared, not made again.
    thread_local struct
    {
        int year = 0, month = 0, day = 0;
        char16_t separator = 0;
        QString text;
    } last;
    // Only a day that passed the calendar check is ever kept, so a match needs no second check.
    // The separator is part of the key.
    if (day == last.day && month == last.month && year == last.year && separator.unicode() == last.separator
        && !last.text.isEmpty())
        return last.text;
    if (!inCalendar(year, month, day))
        return {};
    char16_t text[10];
    writeDay(text, year, month, day, separator);
    last.year = year;
    last.month = month;
    last.day = day;
    last.separator = separator.unicode();
    last.text = QString(reinterpret_cast<const QChar*>(text), 10);
    return last.text;
}

QString TimeText(const QTime& t)
{
    if (!t.isValid())
        return {};
    char16_t text[8];
    two(text, t.hour());
    two(text + 3, t.minute());
    two(text + 6, t.second());
    text[2] = text[5] = u':';
    return QString(reinterpret_cast<const QChar*>(text), 8);
}

QString DayTimeText(int year, int month, int day, int hour, int minute, int second, QChar separator)
{
    if (!inCalendar(year, month, day) || !QTime::isValid(hour, minute, second))
        return {};
    char16_t text[19];
    writeDay(text, year, month, day, separator);
    text[10] = u' ';
    two(text + 11, hour);
    two(text + 14, minute);
    two(text + 17, second);
    text[13] = text[16] = u':';
    return QString(reinterpret_cast<const QChar*>(text), 19);
}

QString DateYmd(const QDate& d)
{
    // An invalid date gives "0/0/0", as each of its parts reads as 0.
    return QStringLiteral("%1/%2/%3").arg(d.year()).arg(d.month()).arg(d.day());
}

QString DateDmy(const QDate& d)
{
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day);
    if (year < 1 || year > 9999) // no day, or outside four digits
        return QString::number(day) + QLatin1Char('/') + QString::number(month) + QLatin1Char('/')
               + QString::number(year);
    // Digit by digit: a report writes one a line.
    char16_t text[10];
    qsizetype n = 0;
    const auto put = [&](int value, int from) {
        // Leading zeros are skipped by comparing the whole value with each unit: 5 gives "5",
        // while 2018 gives 2, 0, 1, 8, its inner zero kept since 2018 >= 100. The longest result,
        // "31/12/2018", just fills the ten characters.
        for (int unit = from; unit > 1; unit /= 10)
            if (value >= unit)
                text[n++] = char16_t(u'0' + value / unit % 10);
        text[n++] = char16_t(u'0' + value % 10);
    };
    put(day, 10);
    text[n++] = u'/';
    put(month, 10);
    text[n++] = u'/';
    put(year, 1000);
    return QString(reinterpret_cast<const QChar*>(text), n);
}

QString DateDdMmYyyy(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace data
