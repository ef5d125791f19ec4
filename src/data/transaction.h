#pragma once

#include "data/connection.h"

namespace data {

/**
 * A short transaction, only for taking branch counters (DESIGN.md,
 * Decisions): START TRANSACTION on construction, rolled back on destruction
 * unless commit() was called. Elsewhere statements run one by one.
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
    Connection& m_connection;
    bool m_active = false;
};

} // namespace data
