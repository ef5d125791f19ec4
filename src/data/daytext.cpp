#include "data/daytext.h"

namespace data {

namespace {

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
    two(at + 6, year / 100);
    two(at + 8, year % 100);
    at[2] = at[5] = separator.unicode();
}

} // namespace

QString DayText(int year, int month, int day, QChar separator)
{
    if (!inCalendar(year, month, day))
        return {};
    char16_t text[10];
    writeDay(text, year, month, day, separator);
    return QString(reinterpret_cast<const QChar*>(text), 10);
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

} // namespace data
