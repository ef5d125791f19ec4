#pragma once

#include <QStringList>

namespace data {
class Connection;
}

namespace app {

/** The order of FuneralBranchNames: by name, or as the server returns the rows. */
enum class BranchOrder { ByName, AsStored };

/**
 * The names of the funeral branches (`branch`.`funbr` = 'Y'), which the
 * claim notification, the body register, the coffin inspection, the
 * vehicle booking and the report screen offer. A caller replaces a list's
 * items with them rather than adding to them: with one funeral branch a
 * list stays below two entries and would gain a copy at every opening.
 */
QStringList FuneralBranchNames(data::Connection& db, BranchOrder order = BranchOrder::ByName);

} // namespace app
