#include "app/branches.h"

#include "data/query.h"

namespace app {

QStringList FuneralBranchNames(data::Connection& db, BranchOrder order)
{
    data::Query q(db, QStringLiteral("SELECT branchname FROM branch WHERE funbr = 'Y'")
                          + (order == BranchOrder::ByName ? QStringLiteral(" ORDER BY branchname") : QString()));
    q.open();
    QStringList names;
    for (; !q.eof(); q.next())
        names << q.field("branchname").asString();
    return names;
}

} // namespace app
