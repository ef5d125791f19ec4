#include "data/wrongpasswords.h"

#include "data/query.h"

namespace data {

int WrongPasswordsInARow(Connection& db, qint64 tranid)
{
    Query q(db, QStringLiteral("SELECT a.wrongpasswords FROM users u JOIN loginattempts a ON a.`Code` = u.`Code` "
                               "WHERE u.tranid = :id"));
    q.bind("id", tranid).open();
    return q.eof() ? 0 : q.field("wrongpasswords").asInt();
}

void CountWrongPassword(Connection& db, qint64 tranid)
{
    // Keyed by the name as the operator's row holds it, so that every
    // spelling the login accepts counts on one row.
    Query q(db, QStringLiteral("INSERT INTO loginattempts (`Code`, wrongpasswords, lastwrong) "
                               "SELECT `Code`, 1, CURRENT_TIMESTAMP FROM users WHERE tranid = :id "
                               "ON DUPLICATE KEY UPDATE wrongpasswords = loginattempts.wrongpasswords + 1, "
                               "lastwrong = CURRENT_TIMESTAMP"));
    q.bind("id", tranid).execSql();
}

void ForgetWrongPasswords(Connection& db, qint64 tranid)
{
    Query q(db, QStringLiteral("DELETE a FROM loginattempts a JOIN users u ON u.`Code` = a.`Code` WHERE u.tranid = :id"));
    q.bind("id", tranid).execSql();
}

} // namespace data
