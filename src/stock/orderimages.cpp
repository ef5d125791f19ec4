/*
 * Keeps the files attached to an order request as rows of the orderimage table, tied to the
 * request by lidno. A caller lists the descriptions and then fetches one file by request and
 * description.
 */
#include "stock/orderimages.h"

#include "data/connection.h"
#include "data/query.h"

namespace stock {

QStringList OrderImageDescriptions(data::Connection& db, const QString& lidno)
{
    data::Query q(db, QStringLiteral("SELECT description FROM orderimage WHERE lidno = :lidno"));
    q.bind("lidno", lidno);
    q.open();
    QStringList out;
    for (; !q.eof(); q.next())
        out << q.field(0).asString();
    return out;
}

QString OrderImageType(const QString& fileName)
{
    // A name shorter than three characters comes back whole.
    return fileName.right(3);
}

qint64 StoreOrderImage(data::Connection& db, const QString& lidno, const QString& description, const QString& type,
                       const QByteArray& bytes)
{
    data::Query q(db, QStringLiteral("INSERT INTO orderimage (lidno, description, imagetype, imageblob) "
                                     "VALUES (:lidno, :description, :type, :blob)"));
    q.bind("lidno", lidno).bind("description", description).bind("type", type).bind("blob", bytes);
    q.execSql();
    return q.lastInsertId();
}

std::optional<OrderImageFile> FindOrderImage(data::Connection& db, const QString& lidno, const QString& description)
{
    // Several attachments may share a description; sorting by key before the limit makes the same
    // row come back on each call.
    data::Query q(db, QStringLiteral("SELECT imagetype, imageblob FROM orderimage "
                                     "WHERE lidno = :lidno AND description = :description ORDER BY tranid LIMIT 1"));
    q.bind("lidno", lidno).bind("description", description);
    q.open();
    if (q.eof())
        return std::nullopt;
    // A null blob gives empty bytes, so a stored attachment without content still differs from one
    // that was not found.
    return OrderImageFile{q.field(0).asString(), q.field(1).isNull() ? QByteArray() : q.field(1).asBytes()};
}

} // namespace stock
