#pragma once

#include "data/connection.h"

#include <functional>

namespace data {

/**
 * A short transaction (DESIGN.md, Decisions: taking branch counters and the
 * counters kept in other tables' rows, such as a vehicle's event numbers,
 * and the few writes that must stand or fall together): begun on construction,
 * rolled back on destruction unless commit() was called. Elsewhere
 * statements run one by one.
 *
 * Begun inside a transaction already open on the connection (a counter
 * taken inside the caller's transaction), it is a savepoint of that one:
 * commit() keeps what ran since, rollback() undoes only that, and the
 * caller's transaction commits it all.
 *
 * On a Galera node autocommit is off while it runs, and commit() first makes
 * sure that the server has not rolled the transaction back in the meantime
 * (a node does so on a conflict with another node, not always saying so at
 * once): then it throws a refused commit (DatabaseError::isRefusedCommit())
 * and nothing is written. A single server tells a rolled-back transaction on
 * the statement that ran into it, so there the transaction is sent as it is.
 *
 *     data::Transaction t(db);
 *     q.open();   // SELECT ... FROM branch WHERE ... FOR UPDATE
 *     ...         // probes and the write-back
 *     t.commit();
 */
class Transaction
{
public:
    enum class Isolation {
        AsSession,     ///< the connection's own level
        ReadCommitted, ///< reads see what others committed while this one waited for a lock
    };

    explicit Transaction(Connection& connection, Isolation isolation = Isolation::AsSession);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool isActive() const { return m_active; }
    /** Whether it is a savepoint of a transaction the caller opened. */
    bool isNested() const { return m_savepoint > 0; }

private:
    /** ER_SP_DOES_NOT_EXIST: the savepoint went with a rollback the server made. */
    static constexpr unsigned SavepointMissing = 1305;
    QByteArray savepointName() const;
    void endNested(bool keep);
    /** Rolls back (when asked) and turns autocommit on again, never throwing. */
    void endOnServer(bool rollBack);
    /** Tells the connection that this transaction has ended (once). */
    void uncount();

    Connection& m_connection;
    bool m_active = false;
    int m_savepoint = 0;     ///< > 0: nested, the number of its savepoint
    bool m_guarded = false;  ///< autocommit off and the savepoint set (a cluster node)
    bool m_counted = false;  ///< told the connection it began (Connection::beginTransaction)
};

/** How many times RunRefusedAgain runs a refused transaction in all. */
inline constexpr int RefusedTries = 50;

/**
 * Runs `once`, which begins, runs and commits one short Transaction (a
 * counter held with SELECT ... FOR UPDATE, read, raised and the row that
 * uses the number written), and runs it again from the start when the server
 * refuses it at once (DatabaseError::isRefusedCommit(): a deadlock, or a
 * Galera node refusing a commit that conflicts with another node's; on a
 * node also a lock wait that ran out, see transaction.cpp), after a
 * short random pause (Connection::pause), up to RefusedTries times in all;
 * the last refusal is thrown as it is, and so is any other error at once
 * (a server lost in the middle is reported, never run again unseen).
 *
 * Called inside a transaction the caller opened, `once` runs once: the
 * server has rolled the caller's whole transaction back, so it is the
 * caller's to run again.
 */
void RunRefusedAgain(Connection& db, const std::function<void()>& once);

} // namespace data
