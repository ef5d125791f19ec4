#pragma once

#include <QString>

#include <optional>

namespace stock {

/**
 * A price kept as text of whole cents as the stock grid shows it: a point
 * before the last two digits ("12345" shows "123.45", "5" shows "0.05").
 * An empty price, or one of more than seven digits, shows nothing.
 */
QString StockPriceText(const QString& cents);

/** Why a typed price is not stored. */
inline constexpr char PriceRefused[] =
    "Please enter the price in rands with at most two decimals and without thousands separators";
/** Why a typed price with a minus sign before it ("-5") is not stored. */
inline constexpr char PriceNegative[] = "A price cannot be negative";
/** Why a typed price of more digits of rands than MostPriceRandDigits is not stored. */
inline constexpr char PriceTooLarge[] = "The price is too large: at most 999999999.99 rands";
/** Why a typed coffin sales price is not stored. */
inline constexpr char CoffinPriceRefused[] = "Please enter the coffin sales price in whole rands";

/** The most digits of rands a typed price may have. */
inline constexpr int MostPriceRandDigits = 9;

/**
 * A typed price as it is stored, whole cents: "12,50", "12,5" and "12.5"
 * store "1250", "12" stores "1200" (blanks around ignored; nothing typed
 * stores "00", nought). Nothing for a text that is no amount with at most
 * two decimals ("12.505", "1,250.00", "12.", "-5"), or with more than
 * MostPriceRandDigits digits of rands: the screen shows PriceRefused and
 * stores nothing.
 */
std::optional<QString> NormalisePrice(const QString& entered);

/** A coffin code: its first two characters, upper-cased, are "CF". */
bool IsCoffinCode(const QString& code);

/**
 * The sales price of the code as stored: whole rands for a coffin code, as
 * the funeral screens and the cash sale read it ("4500", "4500,00" and
 * "4500.00" store "4500"; other cents refused: CoffinPriceRefused), else
 * NormalisePrice.
 */
std::optional<QString> NormaliseSellPrice(const QString& code, const QString& entered);

/**
 * Why a buying and sales price typed for the code are not stored, when one
 * is refused (the buying price's reason first): PriceNegative for an amount
 * with a minus sign before it, PriceTooLarge for one of too many rands, else
 * PriceRefused, or CoffinPriceRefused for a coffin's sales price in cents.
 */
const char* PriceRefusal(const QString& code, const QString& buy, const QString& sell);

/** The stored sales price of the code as shown: rands with ".00" for a coffin code, else StockPriceText. */
QString SellPriceText(const QString& code, const QString& stored);

/**
 * A stored on-hand figure as the lists show it, a whole number; empty
 * counts as 0. Throws std::runtime_error (the standard conversion message)
 * when it is no whole number.
 */
QString OnHandText(const QString& onhand);

/**
 * The stock grid's Surplus: onhand less minfloor when both are given and
 * onhand is the greater, else empty. Throws std::runtime_error (the standard
 * conversion message) when a given value is not a whole number.
 */
QString StockSurplus(const QString& onhand, const QString& minfloor);

} // namespace stock
