/*
 * Logs one action as a single insert, its texts bound as parameters rather than spliced into the
 * SQL.
 */
#include "data/auditrow.h"

#include "data/query.h"

namespace data {

qint64 WriteAuditRow(Connection& db, const AuditContext& context, const QString& description)
{
    Query q(db, QStringLiteral("INSERT INTO accesslog (`User`, `Date`, `Member`, `Description`, mac) "
                               "VALUES (:user, CURRENT_TIMESTAMP, :member, :description, :mac)"));
    q.bind("user", context.user);
    q.bind("member", context.member);
    q.bind("description", description);
    q.bind("mac", context.mac);
    // No transaction is opened here: the insert joins whatever the caller has open on db.
    q.execSql();
    return q.lastInsertId();
}

} // namespace data
