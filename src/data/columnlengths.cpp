/*
 * Asks information_schema for the length limits of a table's text columns and returns them keyed
 * by lower-case name, so a lookup must use lower case too.
 */
#include "data/columnlengths.h"

#include "data/query.h"

#include <limits>

namespace data {

QHash<QString, int> TextColumnLengths(Connection& db, const QString& table)
{
    Query q(db, QStringLiteral("SELECT COLUMN_NAME AS name, CHARACTER_MAXIMUM_LENGTH AS most FROM information_schema.COLUMNS "
                               "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = :table "
                               "AND CHARACTER_MAXIMUM_LENGTH IS NOT NULL"));
    q.bind("table", table);
    QHash<QString, int> lengths;
    for (q.open(); !q.eof(); q.next()) {
        // A LONGTEXT keeps more characters than a box can hold.
        const qint64 most = q.field("most").asInt64();
        // A LONGTEXT's limit, 4294967295, does not fit an int and is cut to 2147483647.
        lengths.insert(q.field("name").asString().toLower(),
                       int(std::min<qint64>(most, std::numeric_limits<int>::max())));
    }
    return lengths;
}

} // namespace data
