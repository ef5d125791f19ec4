#include "print/printthread.h"

#include "ui/desktop.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace print {

namespace {

/** How often the window repaints while a request waits: a print system that answers does so before the first. */
constexpr int RepaintMilliseconds = 100;

} // namespace

PrinterNotAnswering::PrinterNotAnswering()
    : PrintError(QStringLiteral("The slip printer \"Receipt\" did not answer within %1 seconds: nothing more was "
                                "sent to it.")
                     .arg(SlipAnswerMilliseconds / 1000))
{
}

struct PrintThread::Request
{
    std::function<void()> work;
    std::exception_ptr failure;
    bool done = false;
    std::atomic<bool> givenUp = false;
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

thread_local const std::atomic<bool>* t_givenUp = nullptr;

} // namespace

bool PrintThread::givenUp()
{
    return t_givenUp && *t_givenUp;
}

PrintThread::PrintThread(ui::Desktop* desktop)
    : m_desktop(desktop)
{
}

PrintThread::~PrintThread()
{
    if (!m_shared)
        return;
    bool held = false;
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->stop = true;
        for (const auto& r : m_shared->queue)
            r->givenUp = true;
        m_shared->queue.clear();
        held = m_shared->running != nullptr;
    }
    m_shared->wake.notify_all();
    // A request the print system never answers would hold the program's
    // end: its thread is left to end with the program (it owns what it uses).
    if (held)
        m_shared->thread.detach();
    else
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
                t_givenUp = &r->givenUp;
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
                t_givenUp = nullptr;
                r->failure = failure;
                r->done = true;
                shared->running.reset();
                shared->ended.notify_all();
            }
        });
    }

    auto r = std::make_shared<Request>();
    r->work = std::move(work);
    const auto start = std::chrono::steady_clock::now();
    const auto waited = [&start] {
        return int(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                       .count());
    };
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
            // Given up: one not started never runs, one running is left to end on its own.
            r->givenUp = true;
            std::erase(m_shared->queue, r);
            time->spend(time->left());
            throw PrinterNotAnswering();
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
