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

namespace {

// The offsets the server takes for a session's zone: -12:59 to +13:00.
// Real zones reach +14:00 (the Line Islands) and +13:45 (the Chatham
// Islands in summer).
constexpr int kEastmostSeconds = 13 * 3600;
constexpr int kWestmostSeconds = -(12 * 3600 + 59 * 60);

/** Offsets are whole minutes everywhere today; the server takes no seconds. */
int wholeMinutes(int offsetSeconds)
{
    const int minutes = (std::abs(offsetSeconds) + 30) / 60;
    return (offsetSeconds < 0 ? -minutes : minutes) * 60;
}

int serverZone(int offsetSeconds)
{
    return std::clamp(wholeMinutes(offsetSeconds), kWestmostSeconds, kEastmostSeconds);
}

} // namespace

int Connection::clockShiftSeconds(int offsetSeconds)
{
    return wholeMinutes(offsetSeconds) - serverZone(offsetSeconds);
}

QByteArray Connection::timeZoneStatement(int offsetSeconds)
{
    const int zone = serverZone(offsetSeconds);
    const int minutes = std::abs(zone) / 60;
    return QByteArrayLiteral("SET time_zone = '") + (zone < 0 ? '-' : '+')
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
    QByteArray set = timeZoneStatement(zone);
    if (clockShiftSeconds(m_zoneOffset) != 0 && clockShiftSeconds(zone) == 0)
        set += QByteArrayLiteral(", timestamp = DEFAULT");
    if (connector().mysql_real_query(m_mysql, set.constData(), static_cast<unsigned long>(set.size())) == 0)
        m_zoneOffset = zone;
}

void Connection::shiftClock()
{
    const int shift = clockShiftSeconds(m_zoneOffset);
    if (!m_mysql || shift == 0)
        return;
    // The session's zone stops at the server's last offset: the rest is
    // added to the session's clock for the statement that follows, so that
    // NOW() and the times stored read the workstation's local time.
    // SYSDATE() is the server's clock as it runs; the session's own clock
    // stands still where it is set, so it is set again before each statement.
    const QByteArray set = QByteArrayLiteral("SET timestamp = DEFAULT, timestamp = UNIX_TIMESTAMP(SYSDATE(6)) + ")
                           + QByteArray::number(shift);
    if (connector().mysql_real_query(m_mysql, set.constData(), static_cast<unsigned long>(set.size())) != 0)
        raise(QString::fromLatin1(set));
}

st_mysql* Connection::statementHandle()
{
    st_mysql* m = handle();
    shiftClock();
    return m;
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
