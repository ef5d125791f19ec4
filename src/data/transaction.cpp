#include "data/transaction.h"

#include "data/error.h"

#include <mysql.h>

namespace data {

Transaction::Transaction(Connection& connection)
    : m_connection(connection)
{
    m_connection.exec(QStringLiteral("START TRANSACTION"));
    m_active = true;
}

Transaction::~Transaction()
{
    if (m_active && m_connection.isOpen())
        mysql_rollback(m_connection.handle()); // never throws from here
}

void Transaction::commit()
{
    if (!m_active)
        throw DatabaseError(QStringLiteral("No transaction to commit"));
    m_active = false;
    if (mysql_commit(m_connection.handle()))
        m_connection.raise(QStringLiteral("COMMIT"));
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    if (mysql_rollback(m_connection.handle()))
        m_connection.raise(QStringLiteral("ROLLBACK"));
}

} // namespace data
