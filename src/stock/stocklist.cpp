#include "stock/stocklist.h"

#include "members/premium.h"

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

QString StockSurplus(const QString& onhand, const QString& minfloor)
{
    if (onhand.isEmpty() || minfloor.isEmpty())
        return {};
    // Quantities are stored as text; the conversion is the same as a premium's.
    const int have = members::premium::wholeRands(onhand);
    const int floor = members::premium::wholeRands(minfloor);
    return have > floor ? QString::number(have - floor) : QString();
}

} // namespace stock
