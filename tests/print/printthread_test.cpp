// The print thread: a request to the print system runs off the window's
// thread while the window repaints, and the caller gives it up when its time
// is spent; one given up before it started never runs, one that was running
// learns it was given up and ends on its own. The print system here is a
// request held until the test lets it go: its time is spent from the
// window's repaint, so nothing waits on the wall clock.
#include "print/printthread.h"
#include "support/headlessdesktop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

using namespace print;

namespace {

/** A request of the print system that does not answer until let go. */
struct Held
{
    std::promise<void> letGo;
    std::shared_future<void> answered = letGo.get_future().share();
    std::atomic<bool> ran = false;
    std::atomic<bool> sawGivenUp = false;
    std::promise<void> ended;

    /** The request: waits until let go, then says whether its caller had given it up. */
    std::function<int()> request(int answer)
    {
        return [this, answer] {
            ran = true;
            answered.wait();
            sawGivenUp = PrintThread::givenUp();
            ended.set_value();
            return answer;
        };
    }
};

TEST(PrintThread, a_request_runs_off_the_window_thread_while_the_window_repaints_and_gives_its_answer)
{
    testsupport::HeadlessDesktop desktop;
    PrintThread thread(&desktop);
    Held held;
    desktop.duringRepaint([&] { held.letGo.set_value(); });
    AnswerTime time;
    std::thread::id ranOn;
    const int answer = thread.ask<int>(time, [&held, &ranOn] {
        ranOn = std::this_thread::get_id();
        held.answered.wait();
        return 7;
    });
    EXPECT_EQ(answer, 7);
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_GE(desktop.repaints(), 1) << "the window repainted while the print system was asked";
    EXPECT_FALSE(time.spent());

    // What the print system throws reaches the caller as it was.
    try {
        thread.ask(time, [] { throw PrintError(QStringLiteral("Printer is not currently printing.")); });
        ADD_FAILURE() << "the printer's failure was not passed on";
    } catch (const PrintError& e) {
        EXPECT_STREQ(e.what(), "Printer is not currently printing.");
    }
}

TEST(PrintThread, a_request_that_is_not_answered_in_its_time_is_given_up_and_what_waits_behind_it_waits_in_its_own)
{
    testsupport::HeadlessDesktop desktop;
    PrintThread thread(&desktop);
    Held stuck;
    AnswerTime time;
    // The time runs out while the request waits.
    desktop.duringRepaint([&] { time.spend(time.left()); });
    EXPECT_THROW(thread.ask<int>(time, stuck.request(1)), PrinterNotAnswering);
    EXPECT_TRUE(time.spent());
    // Once spent, the slip asks nothing more.
    std::atomic<bool> askedAgain = false;
    EXPECT_THROW(thread.ask(time, [&askedAgain] { askedAgain = true; }), PrinterNotAnswering);

    // A request behind the held one, given up before the thread was free, never runs.
    AnswerTime second;
    std::atomic<bool> secondRan = false;
    desktop.duringRepaint([&] { second.spend(second.left()); });
    EXPECT_THROW(thread.ask(second, [&secondRan] { secondRan = true; }), PrinterNotAnswering);

    // The print system answers at last: the next request runs once the held one has ended, told it was given up.
    AnswerTime third;
    desktop.duringRepaint([&] { stuck.letGo.set_value(); });
    EXPECT_EQ(thread.ask<int>(third, [] { return 3; }), 3);
    EXPECT_TRUE(stuck.sawGivenUp);
    EXPECT_FALSE(secondRan);
    EXPECT_FALSE(askedAgain);
}

TEST(PrintThread, the_program_ends_while_a_request_is_held_giving_it_up_and_waiting_for_it)
{
    // The request waits as one of the print system does: until answered or given up.
    std::atomic<bool> sawGivenUp = false;
    std::atomic<bool> ended = false;
    {
        testsupport::HeadlessDesktop desktop;
        PrintThread thread(&desktop);
        AnswerTime time;
        desktop.duringRepaint([&] { time.spend(time.left()); });
        EXPECT_THROW(thread.ask<int>(time,
                                     [&] {
                                         while (!PrintThread::givenUp())
                                             std::this_thread::yield();
                                         sawGivenUp = true;
                                         ended = true;
                                         return 1;
                                     }),
                     PrinterNotAnswering);
        // The thread goes with its owner once the request has ended: what it uses is still there.
    }
    EXPECT_TRUE(ended);
    EXPECT_TRUE(sawGivenUp);
}

TEST(PrintThread, a_request_given_up_before_it_commits_never_commits_and_one_given_up_after_may_be_carried_out)
{
    for (const bool commitsFirst : {false, true}) {
        SCOPED_TRACE(commitsFirst ? "committed, then given up" : "given up, then asked to commit");
        testsupport::HeadlessDesktop desktop;
        PrintThread thread(&desktop);
        AnswerTime time;
        std::promise<void> committedOnce;
        std::shared_future<void> committed = committedOnce.get_future().share();
        std::atomic<int> commitAnswer = -1;
        desktop.duringRepaint([&] {
            if (commitsFirst)
                committed.wait();
            time.spend(time.left());
        });
        try {
            thread.ask(time, [&, commitsFirst] {
                if (!commitsFirst)
                    while (!PrintThread::givenUp())
                        std::this_thread::yield();
                commitAnswer = PrintThread::commit() ? 1 : 0;
                committedOnce.set_value();
                while (!PrintThread::givenUp())
                    std::this_thread::yield();
            });
            ADD_FAILURE() << "the request was not given up";
        } catch (const PrinterNotAnswering& e) {
            EXPECT_EQ(e.mayBeCarriedOut(), commitsFirst);
        }
        committed.wait();
        EXPECT_EQ(commitAnswer, commitsFirst ? 1 : 0);
    }
    EXPECT_TRUE(PrintThread::commit()) << "off the print thread nothing is given up";
}

} // namespace
