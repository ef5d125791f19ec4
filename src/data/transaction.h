#pragma once

#include "data/connection.h"

namespace data {

/**
 * A short transaction, only for taking branch counters (DESIGN.md,
 * Decisions): START TRANSACTION on construction, rolled back on destruction
 * unless commit() was called. Elsewhere statements run one by one.
 *
 * Autocommit is off while it runs, and commit() first makes sure that the
 * server has not rolled the transaction back in the meantime (a Galera node
 * does so on a conflict with another node, not always saying so at once):
 * then it throws a refused commit (DatabaseError::isRefusedCommit()) and
 * nothing is written.
 *
 *     data::Transaction t(db);
 *     q.open();   // SELECT ... FROM branch WHERE ... FOR UPDATE
 *     ...         // probes and the write-back
 *     t.commit();
 */
class Transaction
{
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool isActive() const { return m_active; }

private:
    /** ER_SP_DOES_NOT_EXIST: the savepoint went with a rollback the server made. */
    static constexpr unsigned SavepointMissing = 1305;
    void restoreAutocommit();

    Connection& m_connection;
    bool m_active = false;
    bool m_autocommitOff = false;
};

} // namespace data
