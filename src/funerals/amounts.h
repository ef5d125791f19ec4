#pragma once

#include <QString>

#include <optional>

namespace funerals {

/**
 * The funeral wizard's amounts: rands as typed in the boxes, counted as
 * whole cents.
 *
 * Reading: an empty text is nothing (skipped, not zero). A text without "."
 * is whole rands ("00" is put after it), and so is one that ends in ".";
 * one digit after the last "." is tenths ("150.5" is 15050 cents). Then
 * every character but the digits is dropped: "1500", "1500.00" and
 * "R 1 500.00" are all 150000 cents. More than two digits after the last
 * ".", no digit at all, or more digits than 64 bits hold, throws
 * ui::NotWholeNumber, the standard conversion message, quoting the text.
 */
std::optional<qint64> readAmount(const QString& text);

/** The text's digits 0 to 9, everything else dropped. */
QString digitsOnly(const QString& text);

/** The digits the reader takes an amount from, as the trace lines show them. */
QString amountDigits(const QString& text);

/** Cents as rands: "." before the last two digits, "-" before a negative amount ("0.07", "-780.00", "0.00"). */
QString showAmount(qint64 cents);

/** 14 % VAT on an amount, rounded half away from zero to the whole cent. */
qint64 vatOn(qint64 cents);

} // namespace funerals
