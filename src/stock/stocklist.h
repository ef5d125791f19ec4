#pragma once

#include <QString>

namespace stock {

/**
 * A price kept as text of whole cents as the stock grid shows it: a point
 * before the last two digits ("12345" shows "123.45", "5" shows "0.05").
 * An empty price, or one of more than seven digits, shows nothing.
 */
QString StockPriceText(const QString& cents);

/**
 * The stock grid's Surplus: onhand less minfloor when both are given and
 * onhand is the greater, else empty. Throws std::runtime_error (the standard
 * conversion message) when a given value is not a whole number.
 */
QString StockSurplus(const QString& onhand, const QString& minfloor);

} // namespace stock
