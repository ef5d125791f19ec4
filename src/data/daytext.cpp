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

} // namespace

QString DayText(int year, int month, int day, QChar separator)
{
    if (!inCalendar(year, month, day))
        return {};
    char16_t text[10];
    two(text, day);
    two(text + 3, month);
    two(text + 6, year / 100);
    two(text + 8, year % 100);
    text[2] = text[5] = separator.unicode();
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

QString DayTimeText(int year, int month, int day, int hour, int minute, int second, QChar separator)
{
    if (!inCalendar(year, month, day) || !QTime::isValid(hour, minute, second))
        return {};
    char16_t text[19];
    two(text, day);
    two(text + 3, month);
    two(text + 6, year / 100);
    two(text + 8, year % 100);
    text[2] = text[5] = separator.unicode();
    text[10] = u' ';
    two(text + 11, hour);
    two(text + 14, minute);
    two(text + 17, second);
    text[13] = text[16] = u':';
    return QString(reinterpret_cast<const QChar*>(text), 19);
}

} // namespace data
