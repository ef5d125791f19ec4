/*
 * Checks and builds decimal numbers held as text; fromCents works in whole numbers and then passes
 * its result through the same check as any other text.
 */
#include "data/value.h"

#include "data/error.h"

namespace data {

static bool isDecimalText(const QString& t)
{
    int i = 0;
    const int n = t.size();
    if (i < n && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    int digits = 0;
    while (i < n && t[i] >= u'0' && t[i] <= u'9') {
        ++i;
        ++digits;
    }
    if (i < n && t[i] == u'.') {
        ++i;
        while (i < n && t[i] >= u'0' && t[i] <= u'9') {
            ++i;
            ++digits;
        }
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." and "-" do not.
    return i == n && digits > 0;
}

Decimal::Decimal(const QString& text)
    : m_text(text.trimmed())
{
    if (!isDecimalText(m_text))
        throw DatabaseError(QStringLiteral("'%1' is not a valid decimal number").arg(text));
}

Decimal Decimal::fromCents(qint64 cents)
{
    const bool negative = cents < 0;
    // Negated as unsigned, because the lowest qint64 has no positive counterpart. For -5, a is 5,
    // the text "0.05" and the result "-0.05".
    const quint64 a = negative ? quint64(0) - quint64(cents) : quint64(cents);
    QString s = QStringLiteral("%1.%2").arg(a / 100).arg(a % 100, 2, 10, QLatin1Char('0'));
    if (negative)
        s.prepend(u'-');
    return Decimal(s);
}

} // namespace data
