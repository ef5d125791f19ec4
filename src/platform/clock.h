#pragma once

#include <QDateTime>
#include <QtGlobal>

namespace platform {

/**
 * The workstation's clock. Everything that reads the time or waits goes
 * through one of these, so that tests run on a fake clock without sleeping.
 */
class Clock
{
public:
    virtual ~Clock() = default;
    /** The workstation's local date and time. */
    virtual QDateTime now() const = 0;
    /** now() as milliseconds since 1970 UTC: for measuring spans, without the time zone's rules. */
    virtual qint64 nowMs() const { return now().toMSecsSinceEpoch(); }
};

/** The real clock of the machine. */
class SystemClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    // The local time costs a look at the time zone's file each time.
    qint64 nowMs() const override { return QDateTime::currentMSecsSinceEpoch(); }
};

/**
 * Names the system's own zone as the time zone when none is named, once at
 * start-up: while TZ is unset the C library reads the zone file again at
 * every local-time conversion (a third of the time of a long dated list).
 * The file holds the zone's summer-time changes, which are still followed.
 */
inline void NameSystemZoneOnce()
{
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
}

} // namespace platform
