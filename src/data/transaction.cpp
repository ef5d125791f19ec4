#include "data/transaction.h"
#include "data/connector.h"

#include "data/error.h"

#include <QRandomGenerator>

#include <algorithm>

namespace data {

namespace {
// Set at the start on a cluster node, released just before the commit.
constexpr char Whole[] = "brannock_whole";
constexpr char ReadCommitted[] = "SET TRANSACTION ISOLATION LEVEL READ COMMITTED";
// A node's statements wait for it to catch up with the others (the
// cluster's wsrep_sync_wait); within a transaction only its start does.
// A statement of a transaction that holds rows must not wait for the node's
// applier, which may be waiting for those rows (the eight workstations' races
// on two nodes were seen stalled: a COMMIT on one node waiting for the other,
// whose reads no longer answered).
constexpr char NoCatchUpWait[] = "SET SESSION wsrep_sync_wait = 0";
constexpr char EndOnNode[] = "SET SESSION autocommit = 1, wsrep_sync_wait = DEFAULT";

bool endOnNode(MYSQL* m)
{
    return connector().mysql_real_query(m, EndOnNode, sizeof EndOnNode - 1) == 0;
}

// ER_LOCK_WAIT_TIMEOUT on a cluster node: the row was held by a commit that
// the node's applier waited for. The node's server sometimes fails to set
// such a commit aside; then its applier asks again once its own wait for the
// lock is over (the node's innodb_lock_wait_timeout, which the README keeps
// short), and the cluster stands still until then. A take that waited behind
// that commit meets another's, as a refused commit does.
bool heldOnNode(Connection& db, const DatabaseError& e)
{
    return e.errorNumber() == DatabaseError::LockWaitTimeout && db.isClusterNode();
}
} // namespace

// A Galera node that rolls a transaction back for a conflict with another
// node does not always say so on the next statement: the statements after it
// would then run, and commit, on their own. With autocommit off they cannot
// commit on their own, and the savepoint, which the rollback takes with it,
// tells before the commit whether this is still the transaction that began.
// On a single server the statements that begin it need no answer before the
// next is sent, so they go in one round trip.
Transaction::Transaction(Connection& connection, Isolation isolation)
    : m_connection(connection)
{
    if (m_connection.inTransaction()) {
        // The level of a transaction under way cannot change: it keeps the caller's.
        m_savepoint = m_connection.enterSavepoint();
        try {
            m_connection.exec(QStringLiteral("SAVEPOINT ") + QString::fromLatin1(savepointName()));
        } catch (...) {
            m_connection.leaveSavepoint();
            throw;
        }
        m_active = true;
        return;
    }
    const bool readCommitted = isolation == Isolation::ReadCommitted;
    m_guarded = m_connection.isClusterNode();
    try {
        if (m_guarded) {
            // One statement at a time on a node, as it has always been sent there.
            if (readCommitted)
                m_connection.exec(QString::fromLatin1(ReadCommitted));
            if (connector().mysql_autocommit(m_connection.handle(), 0))
                m_connection.raise(QStringLiteral("SET autocommit = 0"));
            m_connection.exec(QStringLiteral("START TRANSACTION")); // the node has caught up
            m_active = true;
            m_connection.exec(QString::fromLatin1(NoCatchUpWait));
            m_connection.exec(QStringLiteral("SAVEPOINT %1").arg(QLatin1String(Whole)));
        } else if (readCommitted) {
            m_connection.execAll({ReadCommitted, "START TRANSACTION"});
        } else {
            m_connection.exec(QStringLiteral("START TRANSACTION"));
        }
        m_active = true;
        m_connection.beginTransaction();
        m_counted = true;
    } catch (...) {
        // No destructor runs for a transaction that never began: leave the
        // connection as it was found.
        endOnServer(true);
        throw;
    }
}

Transaction::~Transaction()
{
    uncount();
    if (!m_connection.isOpen())
        return;
    // Never throws from here.
    if (isNested()) {
        if (m_active)
            try {
                endNested(false);
            } catch (...) {
            }
        return;
    }
    endOnServer(m_active);
}

void Transaction::endOnServer(bool rollBack)
{
    if (!m_connection.isOpen())
        return;
    // A rollback that could not be sent (a connection out of step with the
    // server) would leave the transaction open, its rows held while this
    // workstation pauses or goes on: the connection is given up instead, and
    // the server rolls back. The next statement connects again.
    MYSQL* m = m_connection.handle();
    if ((rollBack && connector().mysql_rollback(m) != 0) || (m_guarded && !endOnNode(m)))
        m_connection.abandon();
}

void Transaction::uncount()
{
    if (m_counted) {
        m_counted = false;
        m_connection.endTransaction();
    }
}

QByteArray Transaction::savepointName() const
{
    return QByteArrayLiteral("brannock_nested_") + QByteArray::number(m_savepoint);
}

void Transaction::endNested(bool keep)
{
    m_active = false;
    m_connection.leaveSavepoint();
    // Released or rolled back to, the savepoint ends here; the caller's transaction goes on.
    const QString sql = QString::fromLatin1((keep ? "RELEASE SAVEPOINT " : "ROLLBACK TO SAVEPOINT ") + savepointName());
    try {
        m_connection.exec(sql);
    } catch (const DatabaseError& e) {
        if (e.errorNumber() != SavepointMissing)
            throw;
        // The server rolled the caller's whole transaction back.
        throw DatabaseError(QStringLiteral("The server rolled the transaction back; nothing of it was written."),
                            DatabaseError::RefusedCommit, QStringLiteral("40001"), sql);
    }
}

void Transaction::commit()
{
    if (!m_active)
        throw DatabaseError(QStringLiteral("No transaction to commit"));
    if (isNested()) {
        endNested(true);
        return;
    }
    if (m_guarded) {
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
        if (connector().mysql_commit(m_connection.handle()))
            m_connection.raise(QStringLiteral("COMMIT")); // the destructor turns autocommit on again
        uncount();
        m_guarded = false;
        // Committed: a server lost now must not be told as a transaction that
        // failed (a counter receipt would be taken again). The session is
        // given up instead, autocommit and all; the next statement connects again.
        if (!endOnNode(m_connection.handle()))
            m_connection.abandon();
        return;
    }
    m_active = false;
    try {
        if (connector().mysql_commit(m_connection.handle()))
            m_connection.raise(QStringLiteral("COMMIT"));
        uncount();
    } catch (...) {
        // A commit that failed leaves nothing open behind it.
        endOnServer(true);
        throw;
    }
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    if (isNested()) {
        endNested(false);
        return;
    }
    m_active = false;
    if (m_guarded) {
        if (connector().mysql_rollback(m_connection.handle()))
            m_connection.raise(QStringLiteral("ROLLBACK"));
        uncount();
        m_guarded = false;
        if (!endOnNode(m_connection.handle()))
            m_connection.raise(QString::fromLatin1(EndOnNode));
        return;
    }
    if (connector().mysql_rollback(m_connection.handle()))
        m_connection.raise(QStringLiteral("ROLLBACK"));
    uncount();
}

void RunRefusedAgain(Connection& db, const std::function<void()>& once)
{
    if (db.inTransaction()) {
        once();
        return;
    }
    for (int attempt = 1;; ++attempt) {
        try {
            once();
            return;
        } catch (const DatabaseError& e) {
            if (!(e.isRefusedCommit() || heldOnNode(db, e)) || attempt == RefusedTries)
                throw;
        }
        // Two workstations that met on one counter row, on two cluster nodes
        // or crosswise on one server, would meet again if both came back at
        // once: each waits a little longer after each refusal, and randomly,
        // but never more than a tenth of a second at a time.
        db.pause(static_cast<int>(QRandomGenerator::global()->bounded(5, 5 + 20 * std::min(attempt, 5))));
    }
}

} // namespace data
