/*
 * Runs the caller's query into a text list, leaving it open at eof().
 */
#include "data/querycolumn.h"

#include "data/query.h"

namespace data {

QStringList QueryColumn(Query& q)
{
    q.open();
    QStringList out;
    for (Query& r : q.rows())
        out << r.field(0).asString();
    return out;
}

} // namespace data
