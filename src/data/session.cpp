// What a connection sets up in its session, and what it asks of it: the
// time zone of the workstation and the largest value the server takes.
#include "data/session.h"

#include "data/connection.h"
#include "data/connector.h"
#include "data/error.h"

#include <QLocale>

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace data {

int localUtcOffsetSeconds()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local))
        return 0;
    return static_cast<int>(local.tm_gmtoff);
}

QByteArray Connection::timeZoneStatement(int offsetSeconds)
{
    // Offsets are whole minutes everywhere today; the server takes no seconds.
    const int minutes = (std::abs(offsetSeconds) + 30) / 60;
    return QByteArrayLiteral("SET time_zone = '") + (offsetSeconds < 0 ? '-' : '+')
           + QByteArray::number(minutes / 60).rightJustified(2, '0') + ':'
           + QByteArray::number(minutes % 60).rightJustified(2, '0') + '\'';
}

void Connection::followLocalZone()
{
    if (!m_mysql)
        return;
    const int zone = localUtcOffsetSeconds();
    if (zone == m_zoneOffset)
        return;
    // Never thrown from here (a rollback on the way out runs through it): a
    // server that fails the change fails the statement that follows with its
    // own message, and the change is tried again before the next.
    const QByteArray set = timeZoneStatement(zone);
    if (connector().mysql_real_query(m_mysql, set.constData(), static_cast<unsigned long>(set.size())) == 0)
        m_zoneOffset = zone;
}

qint64 Connection::largestValue()
{
    if (m_largestValue < 0) {
        const qint64 server = firstRowValue("SELECT @@SESSION.max_allowed_packet", 0).toLongLong();
        const auto own = static_cast<qint64>(m_params.maxAllowedPacket);
        m_packetLimit = server > 0 && server < own ? server : own;
        // A row is read back in one packet with its other columns: a value
        // of the whole limit is stored, but is then lost to every reader.
        m_largestValue = std::max(m_packetLimit - kRowRoom, m_packetLimit / 2);
    }
    return m_largestValue;
}

namespace {

QString sizeText(qint64 bytes)
{
    const QLocale c = QLocale::c();
    return QStringLiteral("%1 bytes (%2 MB)").arg(c.toString(bytes), c.toString(double(bytes) / (1024.0 * 1024.0), 'f', 1));
}

} // namespace

void Connection::checkFits(qint64 bytes)
{
    const qint64 largest = largestValue();
    if (bytes <= largest)
        return;
    throw DatabaseError(QStringLiteral("The file is too large for the database: it has %1, and the database server "
                                       "takes at most %2 in one piece (its max_allowed_packet of %3 bytes, less "
                                       "room for the rest of the row). Nothing of it was stored.")
                            .arg(sizeText(bytes), sizeText(largest), QLocale::c().toString(m_packetLimit)),
                        DatabaseError::TooLarge);
}

} // namespace data
