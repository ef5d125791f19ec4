#pragma once

#include <QString>

#include <optional>

namespace data {
class Connection;
}

namespace stock {

/** A one-off coffin made to order: its selling price as typed, the branch holding it and the operator. */
struct SpecialOrderCoffin
{
    QString price;
    QString branch;
    QString creator;
};

/**
 * Creates a special-order coffin as a `stock` row of its branch: stock code
 * "CFSP" and description "Special Order " followed by the number taken from
 * the company-wide counter `specialord` (empty counts as 0; the raised value
 * is written to every `branch` row), one on hand, not built, the price as
 * its selling price and both bounds, free to sell (`canuse` null). The row
 * is written under the counter's lock, so the number and its coffin are
 * written together or not at all. Returns the number; nothing when `branch`
 * has no rows.
 */
std::optional<qint64> CreateSpecialOrderCoffin(data::Connection& db, const SpecialOrderCoffin& coffin);

} // namespace stock
