/*
 * Replaces an employee's stored contract as a single step and reads it back.
 */
#include "office/contracts.h"

#include "data/data.h"
#include "data/transaction.h"

namespace office {

void ReplaceContract(data::Connection& db, const QString& employee, const QByteArray& bytes)
{
    data::Transaction t(db);
    // The lock is taken on `users` because an employee without a contract has no `contracts` row
    // to lock. It is held until the commit.
    data::Query lock(db, QStringLiteral("SELECT tranid FROM users WHERE Name = :name FOR UPDATE"));
    lock.bind("name", employee);
    lock.open();
    data::Query gone(db, QStringLiteral("DELETE FROM contracts WHERE empname = :name"));
    gone.bind("name", employee);
    gone.execSql();
    data::Query put(db, QStringLiteral("INSERT INTO contracts (empname, contr) VALUES (:name, :contr)"));
    put.bind("name", employee).bind("contr", bytes);
    put.execSql();
    t.commit();
}

std::optional<QByteArray> StoredContract(data::Connection& db, const QString& employee)
{
    // Rows without a document are passed over, so an empty result means there is nothing to show.
    data::Query q(db, QStringLiteral("SELECT contr FROM contracts WHERE empname = :name AND contr IS NOT NULL "
                                     "ORDER BY tranid LIMIT 1"));
    q.bind("name", employee);
    q.open();
    if (q.eof())
        return std::nullopt;
    return q.field("contr").asBytes();
}

} // namespace office
