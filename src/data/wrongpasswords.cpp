#include "data/wrongpasswords.h"

#include "data/query.h"

namespace data {

int WrongPasswordsInARow(Connection& db, qint64 tranid)
{
    Query q(db, QStringLiteral("SELECT wrongpasswords FROM users WHERE tranid = :id"));
    q.bind("id", tranid).open();
    return q.eof() ? 0 : q.field("wrongpasswords").asInt();
}

void CountWrongPassword(Connection& db, qint64 tranid)
{
    Query q(db, QStringLiteral("UPDATE users SET wrongpasswords = wrongpasswords + 1, lastwrong = CURRENT_TIMESTAMP "
                               "WHERE tranid = :id"));
    q.bind("id", tranid).execSql();
}

void ForgetWrongPasswords(Connection& db, qint64 tranid)
{
    Query q(db, QStringLiteral("UPDATE users SET wrongpasswords = 0 WHERE tranid = :id AND wrongpasswords <> 0"));
    q.bind("id", tranid).execSql();
}

} // namespace data
