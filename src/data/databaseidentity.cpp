#include "data/databaseidentity.h"

#include "data/error.h"
#include "data/query.h"

namespace data {

namespace {

/** ER_NO_SUCH_TABLE */
constexpr unsigned NoSuchTable = 1146;

} // namespace

DatabaseIdentity ReadDatabaseIdentity(Connection& db)
{
    static const QString server = QStringLiteral("CONCAT(@@hostname, ':', @@port, ' ', @@datadir) AS server");
    DatabaseIdentity out;
    try {
        // One round trip, the usual case.
        Query q(db, QStringLiteral("SELECT %1, (SELECT dbid FROM %2 WHERE onlyrow = 1) AS dbid")
                        .arg(server, QLatin1String(DatabaseIdentityTable)));
        q.open();
        out.server = q.field("server").asString();
        out.database = q.field("dbid").asString();
    } catch (const DatabaseError& e) {
        // A database the upgrade has not yet given the table has no identity.
        if (e.errorNumber() != NoSuchTable)
            throw;
        Query q(db, QStringLiteral("SELECT ") + server);
        q.open();
        out.server = q.field("server").asString();
    }
    return out;
}

} // namespace data
