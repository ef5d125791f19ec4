#include "stock/stocklist.h"

#include "ui/wholenumber.h"

#include <QRegularExpression>

#include <algorithm>
#include <climits>

namespace stock {

QString StockPriceText(const QString& cents)
{
    const qsizetype n = cents.size();
    if (n == 0 || n > 7)
        return {};
    // Written into one string: the stock list shows two prices a row.
    const qsizetype rands = std::max<qsizetype>(n - 2, 1);
    QString out(rands + 3, Qt::Uninitialized);
    QChar* at = out.data();
    const QChar* digits = cents.constData();
    if (n > 2) {
        std::copy(digits, digits + rands, at);
        digits += rands;
    } else {
        *at = u'0';
    }
    at += rands;
    *at++ = u'.';
    *at++ = n == 1 ? QChar(u'0') : *digits++;
    *at = *digits;
    return out;
}

namespace {

/** Rands of at most randDigits digits, then at most one separator and two decimals, as whole cents. */
std::optional<QString> centsOf(const QString& entered, int randDigits)
{
    // A second separator would be stored as typed and shown mangled ("12.5.05").
    static const QRegularExpression Amount(QStringLiteral("^([0-9]*)(?:[.,]([0-9]{1,2}))?$"));
    const QRegularExpressionMatch m = Amount.match(entered.trimmed());
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.hasCaptured(2)) || m.captured(1).size() > randDigits)
        return std::nullopt;
    return m.captured(1) + m.captured(2).leftJustified(2, QLatin1Char('0'));
}

} // namespace

std::optional<QString> NormalisePrice(const QString& entered)
{
    // Nine digits of rands: eleven of cents, well inside the price columns and a sum of many.
    return centsOf(entered, MostPriceRandDigits);
}

bool IsCoffinCode(const QString& code)
{
    // No other character upper-cases to C or F.
    return code.size() >= 2 && (code[0] == u'C' || code[0] == u'c') && (code[1] == u'F' || code[1] == u'f');
}

std::optional<QString> NormaliseSellPrice(const QString& code, const QString& entered)
{
    if (!IsCoffinCode(code))
        return NormalisePrice(entered);
    const std::optional<QString> cents = NormalisePrice(entered);
    if (!cents || !cents->endsWith(QLatin1String("00")))
        return std::nullopt;
    const QString rands = cents->chopped(2);
    return rands.isEmpty() ? QStringLiteral("0") : rands;
}

const char* PriceRefusal(const QString& code, const QString& buy, const QString& sell)
{
    const auto negative = [](const QString& p) {
        const QString t = p.trimmed();
        return t.size() > 1 && t.startsWith(QLatin1Char('-')) && centsOf(t.mid(1), INT_MAX);
    };
    const auto tooLarge = [](const QString& p) { return !NormalisePrice(p) && centsOf(p, INT_MAX); };
    if (!NormalisePrice(buy))
        return negative(buy) ? PriceNegative : tooLarge(buy) ? PriceTooLarge : PriceRefused;
    if (negative(sell))
        return PriceNegative;
    if (tooLarge(sell))
        return PriceTooLarge;
    return IsCoffinCode(code) ? CoffinPriceRefused : PriceRefused;
}

QString SellPriceText(const QString& code, const QString& stored)
{
    if (!IsCoffinCode(code))
        return StockPriceText(stored);
    return stored.isEmpty() ? QString() : stored + QLatin1String(".00");
}

namespace {

/** Whether the text is a whole number as QString::number writes it ("0", "17", not "017", "+5" or " 5"). */
bool isPlainWholeNumber(const QString& text)
{
    const qsizetype n = text.size();
    if (n == 0 || n > 9 || (n > 1 && text[0] == u'0'))
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

/** The value of a text isPlainWholeNumber() accepts. */
int plainWholeNumber(const QString& text)
{
    int n = 0;
    for (QChar c : text)
        n = n * 10 + (c.unicode() - u'0');
    return n;
}

} // namespace

QString OnHandText(const QString& onhand)
{
    if (isPlainWholeNumber(onhand))
        return onhand; // shown as stored, without a copy
    return onhand.trimmed().isEmpty() ? QStringLiteral("0") : QString::number(ui::wholeNumber(onhand));
}

QString StockSurplus(const QString& onhand, const QString& minfloor)
{
    if (onhand.isEmpty() || minfloor.isEmpty())
        return {};
    // Quantities are stored as text; the conversion is the same as a premium's.
    const int have = isPlainWholeNumber(onhand) ? plainWholeNumber(onhand) : ui::wholeNumber(onhand);
    const int floor = isPlainWholeNumber(minfloor) ? plainWholeNumber(minfloor) : ui::wholeNumber(minfloor);
    return have > floor ? QString::number(have - floor) : QString();
}

} // namespace stock
