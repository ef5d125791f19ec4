#pragma once

#include "platform/clock.h"

#include <functional>

namespace testsupport {

/**
 * A clock that stands still until a test moves it. The headless desktop
 * listens to it: moving it forward runs the timers that fall due on the way,
 * each at its own due time.
 */
class FakeClock final : public platform::Clock
{
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2024, 3, 15), QTime(9, 0))) : m_now(std::move(start)) {}

    QDateTime now() const override { return m_now; }
    /** Jumps to a time without running timers (forwards or backwards). */
    void set(const QDateTime& t) { m_now = t; }
    /** Moves forward, running the timers that fall due on the way. */
    void advance(qint64 milliseconds)
    {
        const QDateTime target = m_now.addMSecs(milliseconds);
        if (m_listener)
            m_listener(target);
        if (m_now < target) // a timer's own pause may have moved further
            m_now = target;
    }
    void advanceSeconds(qint64 s) { advance(s * 1000); }

    /** Called with the target time before the clock is moved there (the desktop's timer service). */
    void setListener(std::function<void(const QDateTime& target)> l) { m_listener = std::move(l); }

private:
    QDateTime m_now;
    std::function<void(const QDateTime&)> m_listener;
};

} // namespace testsupport
