#pragma once

#include <QStringList>

namespace data {

class Query;

/**
 * Opens the query and gives its first column of every row as text, in the
 * order the server returns them (the lists of a box).
 */
QStringList QueryColumn(Query& q);

} // namespace data
