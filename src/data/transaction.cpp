#include "data/transaction.h"

#include "data/error.h"

#include <mysql.h>

namespace data {

namespace {
// Set at the start, released just before the commit.
constexpr char Whole[] = "brannock_whole";
} // namespace

// A Galera node that rolls a transaction back for a conflict with another
// node does not always say so on the next statement: the statements after it
// would then run, and commit, on their own. With autocommit off they cannot
// commit on their own, and the savepoint, which the rollback takes with it,
// tells before the commit whether this is still the transaction that began.
Transaction::Transaction(Connection& connection)
    : m_connection(connection)
{
    if (mysql_autocommit(m_connection.handle(), 0))
        m_connection.raise(QStringLiteral("SET autocommit = 0"));
    m_autocommitOff = true;
    try {
        m_connection.exec(QStringLiteral("START TRANSACTION"));
        m_active = true;
        m_connection.exec(QStringLiteral("SAVEPOINT %1").arg(QLatin1String(Whole)));
    } catch (...) {
        // No destructor runs for a transaction that never began: leave the
        // connection as it was found.
        if (m_connection.isOpen()) {
            mysql_rollback(m_connection.handle());
            mysql_autocommit(m_connection.handle(), 1);
        }
        throw;
    }
}

Transaction::~Transaction()
{
    if (!m_connection.isOpen())
        return;
    if (m_active)
        mysql_rollback(m_connection.handle()); // never throws from here
    if (m_autocommitOff)
        mysql_autocommit(m_connection.handle(), 1);
}

void Transaction::commit()
{
    if (!m_active)
        throw DatabaseError(QStringLiteral("No transaction to commit"));
    try {
        m_connection.exec(QStringLiteral("RELEASE SAVEPOINT %1").arg(QLatin1String(Whole)));
    } catch (const DatabaseError& e) {
        if (e.errorNumber() != SavepointMissing)
            throw;
        // Rolled back under us: what ran since is undone in the destructor.
        throw DatabaseError(QStringLiteral("The server rolled the transaction back; nothing of it was written."),
                            DatabaseError::RefusedCommit, QStringLiteral("40001"), QStringLiteral("COMMIT"));
    }
    m_active = false;
    if (mysql_commit(m_connection.handle()))
        m_connection.raise(QStringLiteral("COMMIT"));
    restoreAutocommit();
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    if (mysql_rollback(m_connection.handle()))
        m_connection.raise(QStringLiteral("ROLLBACK"));
    restoreAutocommit();
}

void Transaction::restoreAutocommit()
{
    m_autocommitOff = false;
    if (mysql_autocommit(m_connection.handle(), 1))
        m_connection.raise(QStringLiteral("SET autocommit = 1"));
}

} // namespace data
