#pragma once

#include <QHash>
#include <QString>

namespace data {

class Connection;

/**
 * The most characters each text column of a table of the session's
 * database keeps (VARCHAR and CHAR, and the TEXT kinds), by column name in
 * lower case. A table without such columns, or not there, gives none.
 */
QHash<QString, int> TextColumnLengths(Connection& db, const QString& table);

} // namespace data
