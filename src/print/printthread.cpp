#include "print/printthread.h"

#include "ui/desktop.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>

namespace print {

namespace {

/** How often the window repaints while a request waits: a print system that answers does so before the first. */
constexpr int RepaintMilliseconds = 100;

} // namespace

PrinterNotAnswering::PrinterNotAnswering(bool mayBeCarriedOut)
    : PrintError((mayBeCarriedOut ? QStringLiteral("The slip printer \"Receipt\" did not answer within %1 seconds: "
                                                   "what was sent to it may still print.")
                                  : QStringLiteral("The slip printer \"Receipt\" did not answer within %1 seconds: "
                                                   "nothing more was sent to it."))
                     .arg(SlipAnswerMilliseconds / 1000))
    , m_mayBeCarriedOut(mayBeCarriedOut)
{
}

namespace {

// A request's state, one atomic for both threads: the caller gives it up,
// the thread commits it, and whichever comes first decides.
constexpr int GivenUp = 1;
constexpr int Committed = 2;

} // namespace

struct PrintThread::Request
{
    std::function<void()> work;
    std::exception_ptr failure;
    bool done = false;
    std::atomic<int> state = 0; // GivenUp, Committed
};

struct PrintThread::Shared
{
    std::mutex mutex;
    std::condition_variable wake;  // a request queued, or the end
    std::condition_variable ended; // a request done
    std::deque<std::shared_ptr<Request>> queue;
    std::shared_ptr<Request> running;
    bool stop = false;
    std::thread thread;
};

namespace {

thread_local std::atomic<int>* t_state = nullptr;

} // namespace

bool PrintThread::givenUp()
{
    return t_state && (*t_state & GivenUp);
}

bool PrintThread::inRequest()
{
    return t_state != nullptr;
}

bool PrintThread::commit()
{
    if (!t_state)
        return true;
    int before = 0;
    if (t_state->compare_exchange_strong(before, Committed))
        return true;
    return !(before & GivenUp);
}

qint64 PrintThread::steadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

PrintThread::PrintThread(ui::Desktop* desktop, WaitClock clock)
    : m_desktop(desktop)
    , m_clock(std::move(clock))
{
}

PrintThread::~PrintThread()
{
    if (!m_shared)
        return;
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->stop = true;
        for (const auto& r : m_shared->queue)
            r->state |= GivenUp;
        m_shared->queue.clear();
        if (m_shared->running)
            m_shared->running->state |= GivenUp;
    }
    m_shared->wake.notify_all();
    // A request given up ends soon (the queues close its connection), and
    // its queues must outlive it: the thread is waited for.
    m_shared->thread.join();
}

void PrintThread::wait(AnswerTime* time, std::function<void()> work)
{
    if (time && time->spent())
        throw PrinterNotAnswering();
    if (!m_shared) {
        m_shared = std::make_shared<Shared>();
        m_shared->thread = std::thread([shared = m_shared] {
            std::unique_lock lock(shared->mutex);
            for (;;) {
                shared->wake.wait(lock, [&] { return shared->stop || !shared->queue.empty(); });
                if (shared->queue.empty())
                    return;
                std::shared_ptr<Request> r = std::move(shared->queue.front());
                shared->queue.pop_front();
                shared->running = r;
                t_state = &r->state;
                std::function<void()> work = std::move(r->work);
                lock.unlock();
                std::exception_ptr failure;
                try {
                    work();
                } catch (...) {
                    failure = std::current_exception();
                }
                work = nullptr; // what the request owned goes here, off the window's thread
                lock.lock();
                t_state = nullptr;
                r->failure = failure;
                r->done = true;
                shared->running.reset();
                shared->ended.notify_all();
            }
        });
    }

    auto r = std::make_shared<Request>();
    r->work = std::move(work);
    const qint64 start = m_clock();
    const auto waited = [this, start] { return int(std::min<qint64>(m_clock() - start, std::numeric_limits<int>::max())); };
    std::unique_lock lock(m_shared->mutex);
    m_shared->queue.push_back(r);
    m_shared->wake.notify_one();
    // A print system that answers does so within the first slice, before
    // any repaint; one that does not is waited for slice by slice, the
    // window repainting between them, until the time is spent.
    for (bool repaint = false; !r->done; repaint = true) {
        if (!time) {
            m_shared->ended.wait(lock, [&] { return r->done; });
            break;
        }
        if (repaint && m_desktop) {
            lock.unlock();
            m_desktop->processMessages();
            lock.lock();
            if (r->done)
                break;
        }
        const int left = time->left() - waited();
        if (left <= 0) {
            // Given up: one not started never runs, one running is left to
            // end on its own, told so; one that had committed may still be
            // carried out by the print server.
            const int before = r->state.fetch_or(GivenUp);
            std::erase(m_shared->queue, r);
            time->spend(time->left());
            throw PrinterNotAnswering((before & Committed) != 0);
        }
        m_shared->ended.wait_for(lock, std::chrono::milliseconds(std::min(left, RepaintMilliseconds)),
                                 [&] { return r->done; });
    }
    if (time)
        time->spend(waited());
    if (r->failure)
        std::rethrow_exception(r->failure);
}

} // namespace print
