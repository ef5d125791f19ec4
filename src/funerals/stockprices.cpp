/*
 * Fetches an item's stored prices as text and keeps a typed amount between them, comparing in
 * cents but handing back the text itself.
 */
#include "funerals/stockprices.h"

#include "data/data.h"
#include "funerals/amounts.h"
#include "ui/wholenumber.h"

namespace funerals {

std::optional<StockPrices> firstStockRow(data::Connection& db, const QString& where, const QString& value)
{
    // The condition is joined into the SQL as it stands, so it must be fixed text naming :v; only
    // the value is bound.
    data::Query q(db, QStringLiteral("SELECT SellPrice, minsell, maxsell FROM stock WHERE ") + where +
                          QStringLiteral(" ORDER BY tranid LIMIT 1"));
    q.bind("v", value).open();
    if (q.eof())
        return std::nullopt;
    return StockPrices{q.field("SellPrice").asString(), q.field("minsell").asString(), q.field("maxsell").asString()};
}

qint64 requiredAmount(const QString& text)
{
    const std::optional<qint64> cents = readAmount(text);
    if (!cents)
        throw ui::NotWholeNumber(text);
    return *cents;
}

QString heldWithinBounds(const QString& amount, const std::optional<StockPrices>& stock, bool exempt)
{
    const qint64 cents = requiredAmount(amount);
    if (!stock || exempt)
        return amount;
    QString held = amount;
    if (cents < requiredAmount(stock->minSell))
        held = stock->minSell;
    // Tests the typed cents again, not the held text: with crossed bounds of 500 and 400, an
    // amount of 450 ends at 400.
    if (cents > requiredAmount(stock->maxSell))
        held = stock->maxSell;
    return held;
}

} // namespace funerals
