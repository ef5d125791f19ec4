#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace data {
class Connection;
}

namespace stock {

/** The descriptions of a request's attachments (`orderimage`.`lidno` the request's id), as the server returns them. */
QStringList OrderImageDescriptions(data::Connection& db, const QString& lidno);

/** The stored type of a file: the last three characters of its name ("quote.jpeg" gives "peg"). */
QString OrderImageType(const QString& fileName);

/**
 * Stores a file as a new attachment of the request by one insert with its
 * bytes bound, so it lands in its own row whatever other workstations
 * upload meanwhile. Returns the row's key.
 */
qint64 StoreOrderImage(data::Connection& db, const QString& lidno, const QString& description, const QString& type,
                       const QByteArray& bytes);

/** An attachment's stored type and bytes. */
struct OrderImageFile
{
    QString type;
    QByteArray bytes;
};

/** The request's first attachment with this description (the lowest key); nothing when there is none. */
std::optional<OrderImageFile> FindOrderImage(data::Connection& db, const QString& lidno, const QString& description);

} // namespace stock
