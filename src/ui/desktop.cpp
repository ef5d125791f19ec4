#include "ui/desktop.h"

#include "ui/controls.h"

namespace ui {

namespace {
struct Depth
{
    explicit Depth(int& d) : m_d(d) { ++m_d; }
    ~Depth() { --m_d; }
    int& m_d;
};
} // namespace

void Dispatcher::action(const std::function<void()>& fn)
{
    if (m_depth > 0) {
        fn();
        return;
    }
    {
        Depth depth(m_depth);
        QString failure;
        bool failed = false;
        try {
            fn();
        } catch (const std::exception& e) {
            failed = true;
            failure = QString::fromUtf8(e.what());
        } catch (...) {
            failed = true;
        }
        if (failed)
            m_desktop.standardError(failure.isEmpty() ? QStringLiteral("An error occurred.") : failure);
    }
    runPending();
}

void Dispatcher::runPending()
{
    while (m_depth == 0 && !m_pending.empty()) {
        Timer* t = m_pending.front();
        m_pending.erase(m_pending.begin());
        tick(*t);
    }
}

bool Dispatcher::operatorInput(const std::function<void()>& fn)
{
    if (m_waiting > 0)
        return false;
    action(fn);
    return true;
}

void Dispatcher::fire(const std::function<void()>& fn)
{
    action(fn);
}

void Dispatcher::tick(Timer& timer)
{
    if (!timer.enabled())
        return;
    if (m_depth > 0) {
        if (std::find(m_pending.begin(), m_pending.end(), &timer) == m_pending.end())
            m_pending.push_back(&timer);
        return;
    }
    action([&timer] {
        if (timer.onTimer)
            timer.onTimer();
    });
}

void Dispatcher::forget(Timer& timer)
{
    m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), &timer), m_pending.end());
}

} // namespace ui
