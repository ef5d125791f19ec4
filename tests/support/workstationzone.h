#pragma once

#include "data/data.h"

#include <QByteArray>

#include <cstdlib>
#include <ctime>

namespace testsupport {

/**
 * The workstation in a time zone of a fixed offset from UTC for as long as
 * it lives, as a workstation set to that zone would be (the TZ variable):
 * the program's local time, the fake clock's and the connections' session
 * zone follow it. The zone before is put back at the end.
 */
class WorkstationZone
{
public:
    explicit WorkstationZone(int secondsEastOfUtc)
        : m_had(qEnvironmentVariableIsSet("TZ"))
        , m_was(qgetenv("TZ"))
    {
        // POSIX counts the other way: "BRN-02:00" is two hours east of UTC.
        const int minutes = std::abs(secondsEastOfUtc) / 60;
        const QByteArray zone = QByteArrayLiteral("BRN") + (secondsEastOfUtc > 0 ? '-' : '+')
                                + QByteArray::number(minutes / 60).rightJustified(2, '0') + ':'
                                + QByteArray::number(minutes % 60).rightJustified(2, '0');
        qputenv("TZ", zone);
        tzset();
    }
    /** A zone by its POSIX rule, summer time and all ("BRN-1BRS,M3.5.0/2,M10.5.0/3"). */
    explicit WorkstationZone(const char* posixRule)
        : m_had(qEnvironmentVariableIsSet("TZ"))
        , m_was(qgetenv("TZ"))
    {
        qputenv("TZ", posixRule);
        tzset();
    }
    ~WorkstationZone()
    {
        if (m_had)
            qputenv("TZ", m_was);
        else
            qunsetenv("TZ");
        tzset();
    }
    WorkstationZone(const WorkstationZone&) = delete;
    WorkstationZone& operator=(const WorkstationZone&) = delete;

    /** The offset from UTC of the server's own zone, in seconds east: what a session not set otherwise reads NOW() in. */
    static int serverOffsetSeconds(data::Connection& db)
    {
        db.exec(QStringLiteral("SET time_zone = @@GLOBAL.time_zone"));
        data::Query q(db, QStringLiteral("SELECT TIMESTAMPDIFF(MINUTE, UTC_TIMESTAMP(), NOW()) AS m"));
        q.open();
        const int minutes = q.field("m").asInt();
        db.exec(QString::fromLatin1(data::Connection::timeZoneStatement(db.sessionZoneOffset())));
        return minutes * 60;
    }

private:
    bool m_had;
    QByteArray m_was;
};

} // namespace testsupport
