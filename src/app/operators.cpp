/*
 * Reads operator names in a single query; LIKE '1%' tests only the first character of `LidNo`,
 * whatever follows it.
 */
#include "app/operators.h"

#include "data/query.h"
#include "data/querycolumn.h"

namespace app {

QStringList EnabledOperatorNames(data::Connection& db, OperatorOrder order)
{
    data::Query q(db, QStringLiteral("SELECT name FROM users WHERE LidNo LIKE '1%'")
                          + (order == OperatorOrder::ByName ? QStringLiteral(" ORDER BY name") : QString()));
    return data::QueryColumn(q);
}

} // namespace app
