#include "app/operators.h"

#include "data/query.h"

namespace app {

QStringList EnabledOperatorNames(data::Connection& db, OperatorOrder order)
{
    data::Query q(db, QStringLiteral("SELECT name FROM users WHERE LidNo LIKE '1%'")
                          + (order == OperatorOrder::ByName ? QStringLiteral(" ORDER BY name") : QString()));
    q.open();
    QStringList names;
    for (; !q.eof(); q.next())
        names << q.field("name").asString();
    return names;
}

} // namespace app
