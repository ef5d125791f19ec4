/*
 * Lists `branchname` from the `branch` rows whose `funbr` is 'Y', sorted by the server only when
 * ByName is asked for.
 */
#include "app/branches.h"

#include "data/query.h"
#include "data/querycolumn.h"

namespace app {

QStringList FuneralBranchNames(data::Connection& db, BranchOrder order)
{
    data::Query q(db, QStringLiteral("SELECT branchname FROM branch WHERE funbr = 'Y'")
                          + (order == BranchOrder::ByName ? QStringLiteral(" ORDER BY branchname") : QString()));
    return data::QueryColumn(q);
}

} // namespace app
