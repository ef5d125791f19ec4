#pragma once
// A row as a screen loaded it: a save that must not overwrite what another
// workstation stored in the row since the screen read it.

#include <QString>
#include <QStringList>

namespace data {

class Connection;
class Query;

/**
 * An SQL expression over these columns of a row that changes whenever one
 * of them does (NULL and empty told apart). A screen reads it with the row
 * it loads and its save compares it in the save's own WHERE, so that a save
 * onto a row another workstation changed since matches nothing:
 *
 *     "SELECT *, " + RowFingerprint(shown) + " AS asloaded FROM cvreg WHERE tranid = :id"
 *     "UPDATE cvreg SET ... WHERE tranid = :id AND " + RowFingerprint(shown) + " = :asloaded"
 */
QString RowFingerprint(const QStringList& columns);

/** The row's fingerprint over these columns now ("" when there is no such row); `locked`: held FOR UPDATE. */
QString ReadFingerprint(Connection& db, const QString& table, const QStringList& columns, qint64 key, bool locked = false);

/**
 * Runs `save`, an UPDATE of the table's row `tranid` = key whose WHERE
 * holds "RowFingerprint(columns) = :asloaded" (bound here to asLoaded), and
 * when it matched reads the row's new fingerprint in the same short
 * transaction into asLoaded, so that the screen's next save starts from
 * what it wrote itself. False, with nothing written and asLoaded as it was,
 * when the row changed since it was loaded or is gone.
 */
bool SaveAsLoaded(Connection& db, Query& save, const QString& table, const QStringList& columns, qint64 key,
                  QString& asLoaded);

} // namespace data
