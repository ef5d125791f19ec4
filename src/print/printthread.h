#pragma once

#include "print/printerror.h"

#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

namespace ui {
class Desktop;
}

namespace print {

/**
 * How long one slip waits for the print system, in all: finding the queue,
 * handing it the page and the drawer's kick. A print server that answers
 * does so in a fraction of a second; one that does not is given up after
 * this, and the cashier told.
 */
inline constexpr int SlipAnswerMilliseconds = 5000;

/**
 * The print system did not answer within the slip's time: nothing more was
 * sent for that slip. When the request given up had already handed over
 * what carries it out (a job's last bytes), the program cannot know whether
 * the print server took them: it may still be carried out.
 */
class PrinterNotAnswering final : public PrintError
{
public:
    explicit PrinterNotAnswering(bool mayBeCarriedOut = false);
    bool mayBeCarriedOut() const { return m_mayBeCarriedOut; }

private:
    bool m_mayBeCarriedOut;
};

/**
 * The time a slip may still wait for the print system, spent by each
 * request it waits for; a request asked once it is spent is given up at
 * once. The time the program itself takes (drawing the slip, a save in
 * between) is not counted.
 */
class AnswerTime
{
public:
    explicit AnswerTime(int milliseconds = SlipAnswerMilliseconds) : m_left(milliseconds) {}
    int left() const { return m_left; }
    bool spent() const { return m_left <= 0; }
    void spend(int milliseconds) { m_left -= milliseconds; }

private:
    int m_left;
};

/**
 * A thread of the program's own on which the print system is asked, one
 * request at a time, so that a print server that stops answering never
 * holds the window: the caller waits for its request at most for the time
 * left, the window repainting meanwhile (the desktop's processMessages,
 * every 100 ms), and then gives it up with PrinterNotAnswering. A
 * request given up before it started never runs; one that is running
 * cannot be stopped and keeps the thread until the print system answers
 * it, so later requests wait behind it, each within its own time. A request
 * given up may ask `givenUp()` between its calls to send nothing more.
 *
 * A request outlives its caller's wait: it captures by value what it uses,
 * or what outlives the thread (the queues of the Printers that own it). The
 * thread starts with the first request; on destruction every request is
 * given up and the thread waited for, so a request must end once given up
 * (the queues' requests close their connection then).
 */
class PrintThread
{
public:
    /** Milliseconds on a clock that only moves forward, by which a caller's wait is measured. */
    using WaitClock = std::function<qint64()>;
    /** The system's steady clock, the one the program waits by. */
    static qint64 steadyMilliseconds();

    /**
     * desktop: the window kept repainting while a request waits; none: the
     * caller just waits. clock: what the waits are measured by.
     */
    explicit PrintThread(ui::Desktop* desktop, WaitClock clock = steadyMilliseconds);
    ~PrintThread();
    PrintThread(const PrintThread&) = delete;
    PrintThread& operator=(const PrintThread&) = delete;

    /** Runs request on the thread within the time left and returns its result or throws what it threw. */
    template <class T>
    T ask(AnswerTime& time, std::function<T()> request)
    {
        auto result = std::make_shared<std::optional<T>>();
        wait(&time, [result, request = std::move(request)] { result->emplace(request()); });
        return std::move(**result);
    }
    void ask(AnswerTime& time, std::function<void()> request) { wait(&time, std::move(request)); }

    /**
     * Runs work of the program's own on the thread (drawing on a job the
     * thread opened), to its end and without repainting: it uses what the
     * caller holds, which stays as it is meanwhile. The thread must be free
     * (right after a request answered).
     */
    void run(std::function<void()> work) { wait(nullptr, std::move(work)); }

    /** On the thread: whether the caller of the request running has given it up. */
    static bool givenUp();
    /** Whether this is the print thread running a request. */
    static bool inRequest();
    /**
     * On the thread, just before the bytes that carry the request out: false
     * when its caller has given it up (send them never); true otherwise, and
     * a caller that gives it up from now on is told it may still be carried
     * out. True off the print thread.
     */
    static bool commit();

private:
    struct Shared;
    struct Request;
    void wait(AnswerTime* time, std::function<void()> work);
    ui::Desktop* m_desktop;
    WaitClock m_clock;
    std::shared_ptr<Shared> m_shared;
};

} // namespace print
