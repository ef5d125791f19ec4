#include "receipts/bankingamounts.h"

#include <limits>

namespace receipts {

namespace {

/** The digits of the text, in order, as a number; nothing when there are too many to hold. */
std::optional<qint64> BankingDigitsOf(const QString& text)
{
    qint64 value = 0;
    for (const QChar c : text) {
        if (!c.isDigit() || c.unicode() > '9')
            continue;
        if (value > (std::numeric_limits<qint64>::max() - 9) / 10)
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

} // namespace

std::optional<qint64> FuneralAmountCents(const QString& typed)
{
    const QString t = typed.trimmed();
    if (t.contains(QLatin1Char(',')) || t.contains(QLatin1Char('.')))
        return BankingDigitsOf(t);
    const std::optional<qint64> rands = WholeRands(t);
    if (!rands || *rands > std::numeric_limits<qint64>::max() / 100 || *rands < std::numeric_limits<qint64>::min() / 100)
        return std::nullopt;
    return *rands * 100;
}

QString CentsText(qint64 cents)
{
    const bool negative = cents < 0;
    // Negative totals come only from reversals outweighing the takings; the
    // digits are shown the same way behind the sign.
    QString digits = QString::number(negative ? -static_cast<quint64>(cents) : static_cast<quint64>(cents));
    if (digits.size() >= 3)
        digits.insert(digits.size() - 2, QLatin1Char('.'));
    return negative ? QLatin1Char('-') + digits : digits;
}

qint64 CentsOfText(const QString& shown)
{
    const qint64 v = BankingDigitsOf(shown).value_or(0);
    return shown.trimmed().startsWith(QLatin1Char('-')) ? -v : v;
}

} // namespace receipts
