#pragma once

#include <QDateTime>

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
};

/** The real clock of the machine. */
class SystemClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace platform
