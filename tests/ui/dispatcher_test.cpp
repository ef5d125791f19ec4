/*
 * These tests check how an event handler is run as an action: what happens when it throws, when
 * the same control is clicked again during it, and when a timer falls due meanwhile. Clicks and
 * timer ticks start the actions, and a HeadlessDesktop records the messages shown, supplies
 * scripted answers and owns a fake clock that moves only as a test or a handler advances it. An
 * exception ends the action and becomes a standard error message, after which the program goes on.
 */
#include "support/headlessdesktop.h"
#include "ui/ui.h"

using testsupport::HeadlessDesktop;

namespace {

class Dispatching : public ::testing::Test
{
protected:
    HeadlessDesktop desktop;
    ui::Form form{desktop, "Form1"};
    ui::Panel panel{form, "Panel1"};
    ui::Button button{panel, "Button1"};
    ui::Label label{panel, "Label1"};
};

TEST_F(Dispatching, failing_action_shows_standard_error_and_earlier_effects_stay)
{
    QStringList written;
    button.onClick = [&] {
        written << "row 1";
        label.setCaption("half way");
        throw std::runtime_error("Duplicate entry '7' for key 'PRIMARY'");
        written << "row 2";
    };
    button.click();
    // The throw leaves the handler at once, so "row 2" is never added, and nothing done before it
    // is rolled back.
    EXPECT_EQ(written, QStringList{"row 1"});
    EXPECT_EQ(label.caption(), "half way");
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].kind, ui::MessageKind::Error);
    EXPECT_EQ(desktop.messages()[0].caption, desktop.title());
    EXPECT_EQ(desktop.messages()[0].text, "Duplicate entry '7' for key 'PRIMARY'");
    // The program carries on: the next click runs again.
    button.onClick = [&] { written << "again"; };
    button.click();
    EXPECT_EQ(written.last(), "again");
}

TEST_F(Dispatching, failure_in_an_event_raised_by_code_ends_the_whole_action)
{
    ui::Edit edit(panel, "Edit1");
    int after = 0;
    // This exception passes out of setText into the button's handler and ends that too, so after
    // stays 0. It is shown once, by the outer action, not once per event.
    edit.onChange = [] { throw std::runtime_error("disk full"); };
    button.onClick = [&] {
        edit.setText("x");
        ++after;
    };
    button.click();
    EXPECT_EQ(after, 0);
    EXPECT_EQ(desktop.errors(), QStringList{"disk full"});
}

TEST_F(Dispatching, second_click_while_the_action_runs_does_nothing)
{
    int runs = 0;
    button.onClick = [&] {
        ++runs;
        // Tries to click the button again from inside its own action, while processMessages runs.
        // That click is dropped, not queued: a queued one would have made runs 2 after the first
        // click.
        desktop.duringRepaint([&] { button.click(); });
        desktop.processMessages();
    };
    button.click();
    EXPECT_EQ(runs, 1);
    button.click(); // after the action ended, a click runs again
    EXPECT_EQ(runs, 2);
}

TEST_F(Dispatching, timer_due_during_an_action_waits_until_it_has_ended)
{
    ui::Timer timer(form, "Timer1");
    timer.setInterval(1000);
    QStringList log;
    timer.onTimer = [&] { log << "tick " + desktop.clock().now().toString("ss"); };
    button.onClick = [&] {
        log << "start";
        // Ticks fall due at 1000 and 2000 ms and merge into one, run after "end". The clock then
        // stands at 2.5 seconds, which prints as "02".
        desktop.pause(2500); // two ticks fall due: they wait, and run once
        log << "end";
    };
    button.click();
    EXPECT_EQ(log, QStringList({"start", "end", "tick 02"}));
}

TEST_F(Dispatching, timers_run_on_the_fake_clock_at_their_due_times)
{
    ui::Timer timer(form, "Timer1");
    timer.setInterval(120000);
    QStringList at;
    timer.onTimer = [&] { at << desktop.clock().now().toString("hh:mm"); };
    // Five minutes hold two intervals of two minutes. During each tick the clock reads the time it
    // was due, not the 09:05 at which the advance ends.
    desktop.fakeClock().advance(5 * 60000);
    EXPECT_EQ(at, QStringList({"09:02", "09:04"}));
    timer.setEnabled(false);
    desktop.fakeClock().advance(10 * 60000);
    EXPECT_EQ(at.size(), 2);
    timer.setEnabled(true); // enabling restarts the count
    desktop.fakeClock().advance(119000);
    EXPECT_EQ(at.size(), 2);
    desktop.fakeClock().advance(1000);
    EXPECT_EQ(at.size(), 3);
}

TEST_F(Dispatching, failing_tick_shows_standard_error)
{
    ui::Timer timer(form, "Timer1");
    // No interval is set, so this relies on the default giving exactly one tick within 1000 ms.
    timer.onTimer = [] { throw std::runtime_error("Lost connection to server"); };
    desktop.fakeClock().advance(1000);
    EXPECT_EQ(desktop.errors(), QStringList{"Lost connection to server"});
}

TEST_F(Dispatching, questions_and_file_choosers_answer_from_the_script)
{
    desktop.answerYes();
    desktop.chooseFile(QString("/tmp/pay.csv"));
    // Scripted answers are used in the order given; nullopt stands for a chooser closed without a
    // file. The choosers add no entry to messages, which holds just the question.
    desktop.chooseFile(std::nullopt);
    bool yes = false;
    std::optional<QString> f1, f2;
    ui::Desktop& d = desktop; // screens see the interface
    button.onClick = [&] {
        yes = d.question("Delete ?");
        f1 = d.openFile("Open");
        f2 = d.openFile("Open");
    };
    button.click();
    EXPECT_TRUE(yes);
    EXPECT_EQ(f1, QString("/tmp/pay.csv"));
    EXPECT_FALSE(f2.has_value());
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].answer, ui::Answer::Yes);
}

} // namespace
