#pragma once

#include <QString>

#include <optional>

namespace data {
class Connection;
}

namespace funerals {

/** The prices of a `stock` row as stored: rands as text. */
struct StockPrices
{
    QString sellPrice, minSell, maxSell;
};

// The three ways the wizard finds an item's stock row, the value bound as
// :v: its description as typed (no wildcards, see likeItself), its
// description exactly, its stock code exactly.
inline const QString kDescriptionLike = QStringLiteral("description LIKE :v ESCAPE '!'");
inline const QString kDescriptionIs = QStringLiteral("description = :v");
inline const QString kCodeIs = QStringLiteral("stockcode = :v");

/** The prices of the first `stock` row (any branch, register order) that the condition finds, if any. */
std::optional<StockPrices> firstStockRow(data::Connection& db, const QString& where, const QString& value);

/** An amount that must be there, read as the invoice reads it: an empty text is the standard conversion error as well. */
qint64 requiredAmount(const QString& text);

/**
 * A coffin amount held within its stock row's selling price bounds, all
 * three read as the invoice reads amounts ("984.4" is R 984.40, not R 98.44):
 * below the lowest it becomes the lowest as stored; then, judged by the
 * amount as typed, above the highest the highest as stored; otherwise it
 * stays as typed. Without a row, or for an operator the bounds do not hold,
 * it stays. The amount is read first, so one the reader refuses is the
 * standard conversion error with or without a row; so is a bound it refuses
 * (an empty one too).
 */
QString heldWithinBounds(const QString& amount, const std::optional<StockPrices>& stock, bool exempt);

} // namespace funerals
