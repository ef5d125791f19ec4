/*
 * Converts typed rand amounts to whole cents and back, and works out VAT in integers, so no binary
 * fractions enter. Reading goes from `readAmount` through `amountDigits`, which evens the decimals
 * out to two, and `digitsOnly`, then to a 64-bit number. The functions share no state.
 */
#include "funerals/amounts.h"

#include "ui/wholenumber.h"

#include <algorithm>

namespace funerals {

namespace {

bool isAmountDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

QString digitsOnly(const QString& text)
{
    QString digits;
    std::copy_if(text.cbegin(), text.cend(), std::back_inserter(digits), isAmountDigit);
    return digits;
}

QString amountDigits(const QString& text)
{
    QString t = text;
    const qsizetype point = t.lastIndexOf(QLatin1Char('.'));
    // Only digits count as decimals, so "150.5 " has one and still gives 15050.
    const qsizetype decimals =
        point < 0 ? -1 : std::count_if(t.cbegin() + point + 1, t.cend(), isAmountDigit);
    if (decimals > 2)
        throw ui::NotWholeNumber(text);
    // Whole rands get their cents; tenths their second decimal.
    if (decimals <= 0)
        t += QStringLiteral("00");
    else if (decimals == 1)
        t += QLatin1Char('0');
    return digitsOnly(t);
}

std::optional<qint64> readAmount(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    // Needed before the padding: "R" alone would become "R00" and read as zero.
    if (std::none_of(text.cbegin(), text.cend(), isAmountDigit))
        throw ui::NotWholeNumber(text);
    bool ok = false;
    const qint64 cents = amountDigits(text).toLongLong(&ok);
    if (!ok)
        throw ui::NotWholeNumber(text);
    return cents;
}

QString showAmount(qint64 cents)
{
    // Split by magnitude, since -7 / 100 is 0 and would lose the sign.
    const qint64 whole = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(whole / 100)
        .arg(whole % 100, 2, 10, QLatin1Char('0'));
}

qint64 vatOn(qint64 cents)
{
    const qint64 whole = cents < 0 ? -cents : cents;
    // Adding 50 rounds halves up: 25 cents gives 400 / 100 = 4, and -25 gives -4.
    const qint64 vat = (whole * 14 + 50) / 100;
    return cents < 0 ? -vat : vat;
}

} // namespace funerals
