#include "receipts/moneytables.h"

#include "data/query.h"

namespace receipts {

data::Query PaymentStatement(data::Connection& db, const QString& sql)
{
    return data::Query(db, sql);
}

void SetPaymentSql(data::Query& q, const QString& sql)
{
    q.setSql(sql);
}

data::Query NoMoneyStatement(data::Connection& db, NoMoney /*why: the reader's, at the call*/, const QString& sql)
{
    return data::Query(db, sql);
}

} // namespace receipts
