#include "stock/stocklist.h"

#include "ui/wholenumber.h"

#include <QRegularExpression>

namespace stock {

QString StockPriceText(const QString& cents)
{
    const qsizetype n = cents.size();
    if (n == 0 || n > 7)
        return {};
    if (n == 1)
        return QStringLiteral("0.0") + cents;
    if (n == 2)
        return QStringLiteral("0.") + cents;
    return cents.left(n - 2) + QLatin1Char('.') + cents.right(2);
}

std::optional<QString> NormalisePrice(const QString& entered)
{
    // Rands, then at most one separator and two decimals; a second
    // separator would be stored as typed and shown mangled ("12.5.05").
    static const QRegularExpression Amount(QStringLiteral("^([0-9]*)(?:[.,]([0-9]{1,2}))?$"));
    const QRegularExpressionMatch m = Amount.match(entered.trimmed());
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.hasCaptured(2)))
        return std::nullopt;
    return m.captured(1) + m.captured(2).leftJustified(2, QLatin1Char('0'));
}

bool IsCoffinCode(const QString& code)
{
    return code.left(2).toUpper() == QLatin1String("CF");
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

QString SellPriceText(const QString& code, const QString& stored)
{
    if (!IsCoffinCode(code))
        return StockPriceText(stored);
    return stored.isEmpty() ? QString() : stored + QLatin1String(".00");
}

QString OnHandText(const QString& onhand)
{
    return onhand.trimmed().isEmpty() ? QStringLiteral("0") : QString::number(ui::wholeNumber(onhand));
}

QString StockSurplus(const QString& onhand, const QString& minfloor)
{
    if (onhand.isEmpty() || minfloor.isEmpty())
        return {};
    // Quantities are stored as text; the conversion is the same as a premium's.
    const int have = ui::wholeNumber(onhand);
    const int floor = ui::wholeNumber(minfloor);
    return have > floor ? QString::number(have - floor) : QString();
}

} // namespace stock
