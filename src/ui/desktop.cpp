/*
 * Runs one outermost action at a time and turns its failure into an error message. Top-level
 * events go through action() or answer(), which raise m_depth, run the callback under guarded()
 * and then call drain() for whatever was queued meanwhile. m_depth separates nested calls from
 * top-level ones. While m_waiting is raised, m_origin decides whether operator input is kept or
 * refused.
 */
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

void Dispatcher::action(Origin origin, const std::function<void()>& fn)
{
    // Nested code runs unguarded, so its exception unwinds to the outermost guarded() and ends the
    // whole action; m_origin stays that of the outer action.
    if (m_depth > 0) {
        fn();
        return;
    }
    {
        // This block must close before drain(), whose loop does nothing while m_depth is above
        // zero. The error box is still shown inside it, so a tick falling due meanwhile is queued.
        Depth depth(m_depth);
        m_origin = origin;
        guarded(fn);
    }
    drain();
}

bool Dispatcher::guarded(const std::function<void()>& fn)
{
    QString failure;
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
    }
    m_desktop.standardError(failure.isEmpty() ? QStringLiteral("An error occurred.") : failure);
    return false;
}

bool Dispatcher::answer(const std::function<void()>& fn)
{
    if (m_depth > 0)
        return guarded(fn);
    bool ok = false;
    {
        Depth depth(m_depth);
        m_origin = Origin::Code;
        ok = guarded(fn);
    }
    drain();
    return ok;
}

void Dispatcher::drain()
{
    if (m_draining)
        return; // an action run from the loop below: the loop goes on after it
    m_draining = true;
    while (m_depth == 0) {
        if (m_desktop.quitRequested())
            m_kept.clear(); // the program ends when the tick returns
        // Kept inputs go before ticks, looked at afresh on each pass: if a tick kept two clicks
        // while another timer fell due, both clicks run, then that timer.
        if (!m_kept.empty()) {
            const Kept k = std::move(m_kept.front());
            m_kept.pop_front();
            runKept(k);
        } else if (!m_pending.empty()) {
            Timer* t = m_pending.front();
            // Taken off the list before it runs, so the timer can be queued again during its own
            // tick.
            m_pending.erase(m_pending.begin());
            tick(*t);
        } else {
            break;
        }
    }
    m_draining = false;
}

void Dispatcher::runKept(const Kept& k)
{
    // The raw control pointer may be used only while this guard is alive; it is tested again below
    // because the action itself can destroy the control.
    if (k.life.expired())
        return;
    Control& c = *k.control;
    if (!k.needsEnabled || (c.showing() && c.effectivelyEnabled()))
        action(Origin::Operator, k.run);
    // The widget kept what the operator did; now it shows the model again, as after input that ran at once.
    if (!k.life.expired())
        c.changed(Change::Text);
}

void Dispatcher::activity()
{
    if (m_activity)
        m_activity();
}

Input Dispatcher::operatorInput(Control& control, std::function<void()> fn, bool needsEnabled, bool typing)
{
    // Tested before m_depth: a waiting action also has m_depth above zero, and its input would
    // otherwise run inline in the middle of it.
    if (m_waiting > 0) {
        if (m_depth == 0 || m_origin != Origin::Timer || m_desktop.quitRequested())
            return Input::Refused;
        m_kept.push_back({control.lifeGuard(), &control, std::move(fn), needsEnabled});
        activity();
        return Input::Kept;
    }
    if (m_depth > 0) {
        fn(); // code inside an action
        return Input::Ran;
    }
    if (needsEnabled && !(control.showing() && control.effectivelyEnabled()))
        return Input::Refused;
    if (typing)
        activity();
    action(Origin::Operator, fn);
    return Input::Ran;
}

bool Dispatcher::operatorInput(const std::function<void()>& fn)
{
    if (m_waiting > 0)
        return false;
    action(Origin::Operator, fn);
    return true;
}

void Dispatcher::fire(const std::function<void()>& fn)
{
    action(Origin::Code, fn);
}

void Dispatcher::tick(Timer& timer)
{
    if (!timer.enabled())
        return;
    // A timer is queued once however often it falls due. Its enabled state is read again when
    // drain() calls back, so one switched off meanwhile does not run.
    if (m_depth > 0) {
        if (std::find(m_pending.begin(), m_pending.end(), &timer) == m_pending.end())
            m_pending.push_back(&timer);
        return;
    }
    action(timer.carriesInput() ? Origin::Operator : Origin::Timer, [&timer] {
        if (timer.onTimer)
            timer.onTimer();
    });
}

void Dispatcher::forget(Timer& timer)
{
    m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), &timer), m_pending.end());
}

} // namespace ui
