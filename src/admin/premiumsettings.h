#pragma once

#include <QString>

#include <optional>

namespace data {
class Connection;
}

/** The values of the premium table `tblpremium` as its settings screen shows and takes them. */
namespace admin::premium {

/**
 * An amount kept in cents as a string of digits ("12345") shown as rands with
 * two decimals: "123.45"; one digit "5" shows as "0.05", two "75" as "0.75",
 * an empty one as "0.00".
 */
QString centsAsRands(const QString& cents);

/**
 * The inverse for a masked field of five digit places: the point removed
 * and the digits set right-aligned into the places ("12.50" gives " 1250");
 * an empty text gives "000" in the last three places.
 */
QString randsAsPlaces(const QString& rands);

/** What the premium field "R999.99" gives: whole rands, or why it is refused. */
struct Premium
{
    enum class Outcome { Rands, Empty, NotWhole };
    Outcome outcome = Outcome::Empty;
    QString rands; ///< the whole rands as a number's text ("65", "120") when Outcome::Rands
};

/**
 * Reads the premium from what the field yields (three rand places, two cent
 * places): "65" (cents left empty), "65 00" and "06500" are 65 rands,
 * "12000" is 120; cents other than zero are NotWhole; no rand digit at all is
 * Empty.
 */
Premium readPremium(const QString& yielded);

/**
 * Adds the policy type name to code group 33 with the next `GenericID` (one
 * more than the group's highest, 1 for an empty group) and returns that id.
 * The group's rows are locked while the id is taken, so two workstations
 * adding at once get two ids.
 */
int addPolicyType(data::Connection& db, const QString& name);

} // namespace admin::premium
