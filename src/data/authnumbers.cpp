#include "data/authnumbers.h"

#include "data/query.h"

namespace data {

QString authTableName(AuthTable table)
{
    switch (table) {
    case AuthTable::premauth:
        return QStringLiteral("premauth");
    case AuthTable::bfauth:
        return QStringLiteral("bfauth");
    case AuthTable::newmemauth:
        return QStringLiteral("newmemauth");
    case AuthTable::tombauth:
        return QStringLiteral("tombauth");
    }
    return {};
}

bool SpendAuthNumber(Connection& db, AuthTable table, const QString& authno, const AuthUse& use)
{
    // Every number is six digits: anything else (a trailing blank that the
    // collation would ignore, say) is no number at all.
    if (authno.size() != 6)
        return false;
    for (const QChar c : authno)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;

    // The spare test is in the update itself, so that the row lock decides
    // between two counters that type the same number at once.
    Query q(db);
    if (table == AuthTable::tombauth) {
        q.setSql(QStringLiteral("UPDATE tombauth SET used = 'Y' WHERE authno = :authno AND used = 'N'"));
        q.bind("authno", authno);
        return q.execSql() == 1;
    }
    if (table == AuthTable::newmemauth) {
        q.setSql(QStringLiteral("UPDATE newmemauth SET `user` = :user, dateused = CURRENT_TIMESTAMP, branch = :branch, "
                                "idno = :idno WHERE authno = :authno AND `user` IS NULL"));
        q.bind("idno", use.idno);
    } else {
        q.setSql(QStringLiteral("UPDATE %1 SET `user` = :user, lidno = :lidno, dateused = CURRENT_TIMESTAMP, "
                                "amount = :amount, branch = :branch WHERE authno = :authno AND `user` = 'None'")
                     .arg(authTableName(table)));
        q.bind("lidno", use.lidno).bind("amount", use.amount);
    }
    q.bind("user", use.user).bind("branch", use.branch).bind("authno", authno);
    return q.execSql() == 1;
}

} // namespace data
