/*
 * Loads and saves the component list of a built item, held as one `stockbuilt` row with a numbered
 * pair of columns for each slot. Slot n is element n - 1 of the list in both directions. A save
 * either removes the list, inserts it or rewrites it, and the insert and the rewrite share the SQL
 * text from slotAssignments and the values from bindSlots, so the parameter names in those two
 * must stay the same. The `built` flag on the stock row changes when a list is created or removed,
 * not when it is rewritten.
 */
#include "stock/builtitems.h"

#include "data/data.h"
#include "data/transaction.h"

namespace stock {

namespace {

/** "item1 = :item1, amount1 = :amount1, ..." for the ten stored. */
QString slotAssignments()
{
    QStringList parts;
    // The single argument fills all four places of the pattern: n = 3 gives "item3 = :item3,
    // amount3 = :amount3".
    for (int n = 1; n <= ComponentSlots; ++n)
        parts << QStringLiteral("item%1 = :item%1, amount%1 = :amount%1").arg(n);
    return parts.join(QStringLiteral(", "));
}

void bindSlots(data::Query& q, const QList<Component>& rows)
{
    for (int n = 1; n <= ComponentSlots; ++n) {
        // value() gives an empty Component past the end of the list, so a short list still binds
        // every parameter and the slots after it become null. With three rows, slots 4 to 10 are
        // cleared.
        const Component slot = rows.value(n - 1);
        const QString item = QStringLiteral("item%1").arg(n);
        const QString amount = QStringLiteral("amount%1").arg(n);
        if (slot.code.isEmpty()) {
            q.bind(item, data::null);
            q.bind(amount, data::null);
        } else {
            q.bind(item, slot.code);
            q.bind(amount, slot.amount);
        }
    }
}

void setBuiltFlag(data::Connection& db, const QString& item, const QString& branch, const char* flag)
{
    data::Query q(db, QStringLiteral("UPDATE stock SET built = :flag WHERE stockcode = :code AND branch = :branch"));
    q.bind("flag", QString::fromLatin1(flag)).bind("code", item).bind("branch", branch).execSql();
}

} // namespace

std::optional<QList<Component>> LoadComponents(data::Connection& db, const QString& item, const QString& branch)
{
    // Should several rows match, the one with the lowest tranid is used.
    data::Query q(db, QStringLiteral("SELECT * FROM stockbuilt WHERE stockcode = :code AND branch = :branch "
                                     "ORDER BY tranid LIMIT 1"));
    q.bind("code", item).bind("branch", branch).open();
    if (q.eof())
        return std::nullopt;
    QList<Component> stored;
    // A row that is found always yields ten elements, empty slots included, so callers can rely on
    // positions.
    for (int n = 1; n <= ComponentSlots; ++n)
        stored << Component{q.field(QStringLiteral("item%1").arg(n)).asString(),
                           q.field(QStringLiteral("amount%1").arg(n)).asString()};
    return stored;
}

ComponentSave SaveComponents(data::Connection& db, const QString& item, const QString& branch,
                             const QList<Component>& rows)
{
    // value() also covers a list of fewer than two rows, which would be out of range with a plain
    // index.
    if (rows.value(0).code.isEmpty() && rows.value(1).code.isEmpty()) {
        data::Query del(db, QStringLiteral("DELETE FROM stockbuilt WHERE stockcode = :code"));
        del.bind("code", item).execSql();
        setBuiltFlag(db, item, branch, "N");
        return ComponentSave::Removed;
    }
    ComponentSave done = ComponentSave::Rewritten;
    data::RunRefusedAgain(db, [&] {
        data::Transaction t(db);
        // The lookup goes by code without the branch, so a list saved from another branch leads to
        // the update and not to a second row.
        data::Query held(db, QStringLiteral("SELECT tranid FROM stockbuilt WHERE stockcode = :code FOR UPDATE"));
        held.bind("code", item).open();
        if (held.eof()) {
            data::Query insert(db, QStringLiteral("INSERT INTO stockbuilt SET stockcode = :code, branch = :branch, ")
                                       + slotAssignments());
            insert.bind("code", item).bind("branch", branch);
            bindSlots(insert, rows);
            insert.execSql();
            setBuiltFlag(db, item, branch, "Y");
            done = ComponentSave::Created;
        } else {
            // The branch column is not among the assignments, so a rewritten list keeps the branch
            // it was created with.
            data::Query update(db, QStringLiteral("UPDATE stockbuilt SET ") + slotAssignments()
                                       + QStringLiteral(" WHERE stockcode = :code"));
            update.bind("code", item);
            bindSlots(update, rows);
            update.execSql();
            done = ComponentSave::Rewritten;
        }
        t.commit();
    });
    return done;
}

} // namespace stock
