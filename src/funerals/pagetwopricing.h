#pragma once

#include <QString>

#include <optional>

namespace funerals {

/**
 * The Tarvik edition's fixed coffin price of a plan and coffin, both
 * spelled exactly as the table has them (letter case counts); none for any
 * other pair.
 */
std::optional<QString> fixedCoffinPrice(const QString& plan, const QString& coffin);

/** An amount without a "." gets ".00" after it (an empty one becomes ".00"). */
QString withCents(const QString& amount);

/** The mortuary amount as the page keeps it: empty is "0.00", whole rands get ".00", "0.0" is "0.00". */
QString mortuaryAmount(const QString& amount);

/** A lowering-device charge that means no charge: empty, "0", "0.0" or "0.00". */
bool noLoweringCharge(const QString& charge);

/**
 * A pattern for LIKE ... ESCAPE '!' that matches the text as itself:
 * "!", "%" and "_" escaped, so that a typed wildcard matches only itself.
 */
QString likeItself(const QString& text);

/** Ten percent of a coffin amount in cents, cut to whole cents (98440 gives 9844, 123456 gives 12345). */
qint64 tenPercent(qint64 cents);

/**
 * An amount of the commission arithmetic in cents: empty text, or text
 * without a digit, counts 0; otherwise as the wizard's amount reader reads
 * it (ui::NotWholeNumber for what it refuses).
 */
qint64 commissionCents(const QString& text);

/** a + b; a sum beyond what 64 bits hold is the standard conversion error of the text. */
qint64 addCents(qint64 a, qint64 b, const QString& text);

} // namespace funerals
