/*
 * Checks identity numbers and reads birth dates from their first six digits. The date readers
 * share one splitting step that vouches only for digits; whether the day exists is left to QDate,
 * and the readers differ in how they choose the century. Nothing is kept between calls, and the
 * caller supplies today's date.
 */
#include "members/idnumber.h"

#include "members/memberrules.h"

#include <stdexcept>

namespace members::idnumber {

namespace {

// Right only for an index inside the text and an ASCII digit, so callers check both first.
int digit(const QString& s, int i)
{
    return s.at(i).unicode() - '0';
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Day d5 d6 and month d3 d4 of the number; -1 when they are not digits.
bool dayMonthYear(const QString& id, int& day, int& month, int& yy)
{
    if (id.size() < 6)
        return false;
    for (int i = 0; i < 6; ++i)
        if (!isAsciiDigit(id.at(i)))
            return false;
    yy = digit(id, 0) * 10 + digit(id, 1);
    month = digit(id, 2) * 10 + digit(id, 3);
    day = digit(id, 4) * 10 + digit(id, 5);
    return true;
}

} // namespace

bool allDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), isAsciiDigit);
}

bool checkDigitValid(const QString& id)
{
    if (id.size() != 13 || !allDigits(id))
        return false;
    int a = 0;
    for (int i = 0; i < 12; i += 2)
        a += digit(id, i);
    // d2 d4 ... d12 as one number, doubled; B is the sum of its digits.
    qint64 even = 0;
    for (int i = 1; i < 12; i += 2)
        even = even * 10 + digit(id, i);
    // For 123456789012, a is 1+3+5+7+9+1 = 26; 246802 doubled is 493604, whose digits give b = 26;
    // 52 ends in 2, so the check digit is 8.
    qint64 doubled = even * 2;
    int b = 0;
    for (; doubled > 0; doubled /= 10)
        b += static_cast<int>(doubled % 10);
    const int last = (a + b) % 10;
    const int check = last == 0 ? 0 : 10 - last;
    return digit(id, 12) == check;
}

std::optional<QDate> memberBirthDate(const QString& id)
{
    int day = 0, month = 0, yy = 0;
    if (!dayMonthYear(id, day, month, yy))
        return std::nullopt;
    const QDate d(1900 + yy, month, day);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QDate memberBirthDateOrThrow(const QString& id)
{
    if (auto d = memberBirthDate(id))
        return *d;
    // Shorter texts still get a message, as mid and left return what there is: "85" gives
    // "//1985".
    const QString text = id.mid(4, 2) + QLatin1Char('/') + id.mid(2, 2) + QStringLiteral("/19") + id.left(2);
    throw std::runtime_error(QStringLiteral("'%1' is not a valid date").arg(text).toStdString());
}

std::optional<QDate> dependantBirthDate(const QString& id, const QDate& today)
{
    int day = 0, month = 0, yy = 0;
    if (!dayMonthYear(id, day, month, yy))
        return std::nullopt;
    if (!QDate(1900 + yy, month, day).isValid() && !QDate(2000 + yy, month, day).isValid())
        return std::nullopt;
    const int century = today.year() - (1900 + yy) >= 100 ? 2000 : 1900;
    const QDate d(century + yy, month, day);
    // Tested again because 29 February of year 00 exists in 2000 but not in 1900.
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString ageText(const QDate& birth, const QDate& today)
{
    return dependantAgeText(birth, today);
}

} // namespace members::idnumber
