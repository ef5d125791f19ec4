#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace data {
class Connection;
}

namespace stock {

/** A component of a built item: its stock code and quantity (up to three digits). */
struct Component
{
    QString code;
    QString amount;
};

/** The slots of a component list: `item1`/`amount1` to `item10`/`amount10`. */
inline constexpr int ComponentSlots = 10;

/**
 * The ten slots of the item's component list as saved from the branch (an
 * empty slot empty); nothing when that branch saved none for the item.
 */
std::optional<QList<Component>> LoadComponents(data::Connection& db, const QString& item, const QString& branch);

/** What a save did. */
enum class ComponentSave {
    Removed,   ///< rows 1 and 2 empty: the list of the code gone, the branch's `built` "N"
    Created,   ///< a new list, `built` "Y" on the branch's row
    Rewritten, ///< the item's stored list, of whichever branch, rewritten
};

/**
 * Stores the list rows as slots 1 to 10 (rows past the tenth are not
 * stored; an empty row is an empty slot, so a component removed from the
 * list does not stay in its old slot). Rows 1 and 2 both without a code
 * remove the list instead. "Already there" is decided under the lock of a
 * short SELECT ... FOR UPDATE transaction, so two workstations saving a new
 * list at once make one row.
 */
ComponentSave SaveComponents(data::Connection& db, const QString& item, const QString& branch,
                             const QList<Component>& rows);

} // namespace stock
