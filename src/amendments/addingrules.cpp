/*
 * Works out age, premium, deduction day and row id from text and counts alone, keeping no state.
 * Callers pass in the current year, and an unreadable birth year gives no value instead of an age.
 */
#include "amendments/addingrules.h"

#include <QStringList>

namespace amendments {

namespace {

bool Digit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

std::optional<int> BirthYearOf(const QString& idno, int currentYear)
{
    if (idno.size() < 2 || !Digit(idno[0]) || !Digit(idno[1]))
        return std::nullopt;
    const int twoDigits = idno.left(2).toInt();
    // In 2026, "26" gives 2026 but "27" gives 1927.
    return currentYear < 2000 + twoDigits ? 1900 + twoDigits : 2000 + twoDigits;
}

std::optional<int> AgeByYearsOf(const QString& idno, int currentYear)
{
    const std::optional<int> born = BirthYearOf(idno, currentYear);
    if (!born)
        return std::nullopt;
    return currentYear - *born;
}

bool ChildIdReadable(const QString& idno)
{
    // Any year would do here: only whether a birth year comes out matters.
    return idno.size() >= 6 && BirthYearOf(idno, 2000).has_value();
}

QString ChildPremium(int activeChildren)
{
    return activeChildren < 7 ? QStringLiteral("0") : QStringLiteral("10");
}

QString SpousePremium(int activeSpouses)
{
    return activeSpouses <= 1 ? QStringLiteral("0") : QStringLiteral("ERR");
}

bool IsDeductionDay(const QString& day)
{
    return day == QLatin1String("1") || day == QLatin1String("15") || day == QLatin1String("25");
}

qint64 DependantIdOf(const QString& entry)
{
    const QString last = entry.section(QLatin1Char(' '), -1);
    QString digits;
    for (const QChar c : last)
        if (Digit(c))
            digits += c;
    // Eighteen digits always fit a qint64; an empty text converts to 0.
    return digits.left(18).toLongLong();
}

} // namespace amendments
