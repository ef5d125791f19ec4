// The main window's seven-second tick on the fake clock, against the test
// server: the poll for very urgent tasks the operator has not seen, the
// alert tune three times a cycle and the task manager once, with the
// fixture's recording tune output in place of a sound device.

#include "program/sevensecondtick.h"

#include "platform/tunedevice.h"
#include "shell/menubar.h"
#include "program/taskreminders.h"
#include "program/twominutetick.h"
#include "shell/welcomepanel.h"
#include "support/atonce.h"
#include "support/mainwindowfixture.h"
#include "tasks/opentask.h"
#include "tasks/taskmanagerscreen.h"
#include "ui/ui.h"

#include <algorithm>
#include <array>

#include <gtest/gtest.h>

namespace sevensecondtick_test {

// Used both to sign in and as the name in the task slots; a task is hers only where the two are
// equal.
const QString kOperator = QStringLiteral("Ann Cash");
// The first tick falls at 10:00:07, and the times in the tests are counted from there.
const QDateTime kStart(QDate(2024, 3, 15), QTime(10, 0));

/** Ann Cash at work with Settings > "Tasks" not yet ticked, the tune output opened as her log-on opened it. */
class UrgentTick : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        signIn(params(), kOperator, QStringLiteral("Korvash"));
        // The tick does nothing while this panel shows.
        form.get<ui::Panel>("Login").hide();
        form.Welcome->Welcome.show();
        // The first tick raises this to 12, past the 11 at which a poll is due, so the poll does
        // not wait for a full cycle.
        form.login.tasktimer = 11; // as start-up leaves it
        // Keeps the two-minute work from running while the clock is moved on by several minutes.
        form.twoMinuteTick->Timer1.setEnabled(false);
        // Opening sends a program change of its own, which is why the recorded messages begin with
        // one that belongs to no tune.
        platform::OpenTuneDevice(form.tuneDevice());
        startTicks();
    }

    /** The ticks start again: the next falls due seven seconds after the start time. */
    void startTicks()
    {
        // The clock goes first, because switching the timer off and on begins a new interval from
        // the time it then shows.
        desktop.fakeClock().set(kStart);
        timer().setEnabled(false);
        timer().setEnabled(true);
    }
    /** The first tick, at which the poll runs once "Tasks" is ticked. */
    static QDateTime poll() { return kStart.addMSecs(program::SevenSecondTickMs); }
    // afterPoll(21) is 10:00:28, the third tick after the poll.
    static QDateTime afterPoll(int seconds) { return poll().addSecs(seconds); }
    // Moves by the difference from now, so the times given within a test must not go backwards.
    void runTo(const QDateTime& t) { desktop.fakeClock().advance(desktop.fakeClock().now().msecsTo(t)); }

    ui::Timer& timer() { return form.sevenSecondTick->Timer2; }
    ui::MenuItem& tasksItem() { return form.Menu->item("Reminders1"); }
    tasks::TaskManagerScreen& manager() { return *form.Tasks; }
    static QList<QDateTime> at(std::initializer_list<int> secondsAfterPoll)
    {
        QList<QDateTime> out;
        for (int s : secondsAfterPoll)
            out << afterPoll(s);
        return out;
    }

    /** A very urgent one-off task in progress for Ann in slot 1, new to her. */
    qint64 urgentTask(std::initializer_list<testsupport::Cell> more = {})
    {
        std::vector<testsupport::Cell> cells = {
            {"Taskfrom", "Boss"}, {"description", "Phone the family"}, {"taskprior", "Very Urgent"},
            {"taskstat", "In Progress"}, {"recur", "0"}, {"startdate", kStart.addDays(-1)},
            {"enddate", kStart.addDays(5)}, {"taskto1", kOperator}};
        // A given cell replaces the default of the same column, and a new column is added. Passing
        // taskto1 puts another name in slot 1, while comadd1 is appended. Without the match a
        // column would be named twice in the insert.
        for (const testsupport::Cell& c : more) {
            const auto same = std::find_if(cells.begin(), cells.end(), [&](const testsupport::Cell& d) {
                return d.column.compare(c.column, Qt::CaseInsensitive) == 0;
            });
            if (same != cells.end())
                *same = c;
            else
                cells.push_back(c);
        }
        return insertAll("tasks", cells);
    }
    /** Ann opens the task on this connection: her seen-marks are set as the task editor sets them. */
    void openTask(data::Connection& db, qint64 id)
    {
        // Read first: the marks are written from the task as it was opened. The connection is a
        // parameter so that a second workstation can do this on its own.
        const tasks::OpenedTask task = tasks::ReadOpenedTask(db, QString::number(id), QStringLiteral("Korvash"));
        tasks::WriteOpenFlags(db, task, kOperator);
    }
    void expectNoErrors() { EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString(); }
};

// ---- When the tick runs --------------------------------------------------------------------------

TEST_F(UrgentTick, nothing_runs_while_the_login_panel_shows_or_tasks_is_unticked_and_the_counter_stands_still)
{
    urgentTask();
    form.get<ui::Panel>("Login").show();
    tasksItem().setChecked(true);
    // These 84 seconds hold twelve ticks. One counted tick would have polled and set the counter
    // to 0, so 11 proves that none was.
    runTo(afterPoll(77));
    EXPECT_EQ(form.login.tasktimer, 11);

    form.get<ui::Panel>("Login").hide();
    tasksItem().setChecked(false);
    runTo(afterPoll(154));
    EXPECT_EQ(form.login.tasktimer, 11);
    EXPECT_TRUE(form.sevenSecondTick->tasknoti.empty());
    EXPECT_TRUE(tunes.handOverTimes().isEmpty());
    EXPECT_FALSE(manager().taskman.showing());
    EXPECT_EQ(timer().interval(), 7000);
    EXPECT_TRUE(timer().enabled());
}

TEST_F(UrgentTick, ticking_tasks_polls_at_the_next_tick_and_without_urgent_tasks_only_polls_every_77_seconds)
{
    // New to Ann but not urgent, urgent but seen: neither counts.
    urgentTask({{"taskprior", "Urgent"}, {"urgentn", "N"}});
    // Both marks of slot 1 are Y, which together mean seen and unchanged.
    urgentTask({{"comadd1", "Y"}, {"newt1", "Y"}});
    form.reminders->Reminders1Click();
    ASSERT_TRUE(tasksItem().checked());

    runTo(poll());
    EXPECT_EQ(form.login.tasktimer, 0) << "11 raised to 12: the poll ran";
    // The counter is 0 after a poll and rises by one a tick: 10 after 70 seconds, and the raise to
    // 11 at 77 seconds polls and sets it back to 0.
    for (int cycle = 1; cycle <= 3; ++cycle) {
        runTo(afterPoll(77 * cycle - 7));
        EXPECT_EQ(form.login.tasktimer, 10);
        runTo(afterPoll(77 * cycle));
        EXPECT_EQ(form.login.tasktimer, 0) << "cycle " << cycle;
    }
    EXPECT_TRUE(tunes.handOverTimes().isEmpty());
    EXPECT_FALSE(manager().taskman.showing());
    expectNoErrors();
}

// ---- One urgent task not yet seen ----------------------------------------------------------------

TEST_F(UrgentTick, an_urgent_unseen_task_tunes_at_21_42_and_63_seconds_and_opens_the_task_manager_at_35)
{
    const qint64 id = urgentTask();
    tasksItem().setChecked(true);
    // The last tick so far was at 28 seconds, with the counter at 4, so the poll's result is there
    // but the manager is not.
    runTo(afterPoll(34));
    EXPECT_EQ(form.sevenSecondTick->tasknoti, std::vector<qint64>{id});
    EXPECT_FALSE(manager().taskman.showing());
    // Set to a value other than 0 so that the reset on opening the manager can be seen.
    form.login.Nowlogged = 4;

    runTo(afterPoll(35));
    tasks::TaskManagerScreen& t = manager();
    EXPECT_TRUE(t.taskman.showing());
    EXPECT_EQ(form.topPanel(), &t.taskman);
    EXPECT_TRUE(t.lists.CheckBox320.checked());
    EXPECT_EQ(t.lists.Label1513.caption(), "Tasks assigned to me : In Progress");
    EXPECT_EQ(t.lists.sg55.cell(0, 1), QString::number(id));
    EXPECT_EQ(form.login.Nowlogged, 0);
    // The manager must come up with the plain list, with none of its side panels or editors over
    // it.
    for (ui::Panel* p : {&t.search.Panel178, &t.links.Panel189, &t.irPanel.Panel190, &t.ideas.Panel184, &t.taskimag,
                         &t.Panel180, &t.editor.people.Panel126, &t.editor.people.Panel173, &t.editor.Panel79})
        EXPECT_FALSE(p->visible()) << p->name().toStdString();

    // Ann opens the task and closes the manager: the last poll still stands for this cycle.
    openTask(db(), id);
    t.taskman.hide();
    runTo(afterPoll(76));
    // The tune at 63 seconds still sounds although the task has been seen, since nothing asks the
    // database between two polls.
    EXPECT_EQ(tunes.handOverTimes(), at({21, 42, 63}));

    // The poll at 77 seconds ends both.
    runTo(afterPoll(77 * 2 + 5));
    EXPECT_TRUE(form.sevenSecondTick->tasknoti.empty());
    // A second cycle would have added tunes at 98, 119 and 140 seconds and raised the manager at
    // 112.
    EXPECT_EQ(tunes.handOverTimes(), at({21, 42, 63}));
    EXPECT_FALSE(t.taskman.showing());
    expectNoErrors();
}

// Whatever the operator is doing in the manager must survive the tick that would otherwise open
// it: her view, the open editor panel and the idle counter.
TEST_F(UrgentTick, the_task_manager_already_showing_is_left_as_it_is)
{
    urgentTask();
    tasks::TaskManagerScreen& t = manager();
    t.taskman.show();
    t.taskman.bringToFront();
    t.lists.CheckBox601.setChecked(true); // the urgent tasks view
    ASSERT_EQ(t.lists.Label1513.caption(), "Urgent Tasks");
    t.editor.Panel79.show();
    form.login.Nowlogged = 3;
    tasksItem().setChecked(true);

    // Past the opening time of 35 seconds and all three tunes, but before the next poll.
    runTo(afterPoll(70));
    EXPECT_EQ(t.lists.Label1513.caption(), "Urgent Tasks");
    EXPECT_FALSE(t.lists.CheckBox320.checked());
    EXPECT_TRUE(t.editor.Panel79.visible());
    EXPECT_EQ(form.login.Nowlogged, 3);
    EXPECT_EQ(tunes.handOverTimes(), at({21, 42, 63}));
}

// ---- Which tasks count ---------------------------------------------------------------------------

TEST_F(UrgentTick, an_urgent_task_counts_while_a_slot_of_the_operator_is_new_or_changed_for_her)
{
    struct Case {
        const char* what;
        std::vector<testsupport::Cell> cells;
        bool counts;
    };
    const QString other = QStringLiteral("Bea Other");
    // A task counts if it is urgent, by the priority "Very Urgent" or by urgentn Y, and one of the
    // operator's own slots lacks a Y in comadd or newt. The marks are read from the slot that
    // holds her name: in slot 7 they are comadd7 and newt7. Status and end date play no part, nor
    // does having created the task.
    const std::vector<Case> cases = {
        {"changed since last seen", {{"taskprior", "Very Urgent"}, {"taskto1", kOperator}, {"comadd1", "Y"}}, true},
        {"new to her", {{"taskprior", "Very Urgent"}, {"taskto1", kOperator}, {"newt1", "Y"}}, true},
        {"seen and unchanged",
         {{"taskprior", "Very Urgent"}, {"taskto1", kOperator}, {"comadd1", "Y"}, {"newt1", "Y"}},
         false},
        {"completed yet unseen",
         {{"taskprior", "Very Urgent"}, {"taskstat", "Completed"}, {"taskto1", kOperator}, {"taskstat1", "Completed"}},
         true},
        {"marked urgent, low priority", {{"taskprior", "Low "}, {"urgentn", "Y"}, {"taskto1", kOperator}}, true},
        {"marked urgent, no priority", {{"urgentn", "Y"}, {"taskto15", kOperator}}, true},
        {"only her creation", {{"taskprior", "Very Urgent"}, {"Taskfrom", kOperator}, {"taskto1", other}}, false},
        {"urgent but not very", {{"taskprior", "Urgent"}, {"urgentn", "N"}, {"taskto1", kOperator}}, false},
        {"another's slot unseen, hers seen",
         {{"taskprior", "Very Urgent"}, {"taskto1", other}, {"taskto7", kOperator}, {"comadd7", "Y"}, {"newt7", "Y"}},
         false},
        {"a name that only starts like hers", {{"taskprior", "Very Urgent"}, {"taskto2", kOperator + " Jr"}}, false},
        {"long ended", {{"taskprior", "Very Urgent"}, {"taskto3", kOperator}, {"enddate", kStart.addYears(-3)}}, true},
    };
    // Collected in the order of insertion, and compared as a list, so the poll must return the ids
    // in that order too.
    std::vector<qint64> expected;
    for (const Case& c : cases) {
        const qint64 id = insertAll("tasks", c.cells);
        if (c.counts)
            expected.push_back(id);
    }
    const std::vector<qint64> found = program::UrgentUnseenTasks(db(), kOperator);
    EXPECT_EQ(found, expected);
    // The quotes have to be taken as part of a name. Read as SQL, the condition would be true for
    // each row and the result would not be empty.
    EXPECT_TRUE(program::UrgentUnseenTasks(db(), QStringLiteral("x' OR '1'='1")).empty());
}

// ---- "Tasks" switched off ------------------------------------------------------------------------

TEST_F(UrgentTick, tasks_switched_off_mid_cycle_stops_everything_and_on_again_the_cycle_goes_on_where_it_stood)
{
    const qint64 id = urgentTask();
    tasksItem().setChecked(true);
    // Two ticks after the poll, so the next one to count would sound the first tune.
    runTo(afterPoll(14));
    ASSERT_EQ(form.login.tasktimer, 2);
    form.reminders->Reminders1Click(); // off

    openTask(db(), id); // seen meanwhile: only a poll could tell
    // Thirty ticks pass while "Tasks" is off. Had they counted, polls would have come and gone and
    // the counter would not be at 2.
    runTo(afterPoll(14 + 7 * 30));
    EXPECT_EQ(form.login.tasktimer, 2);
    EXPECT_TRUE(tunes.handOverTimes().isEmpty());
    EXPECT_FALSE(manager().taskman.showing());

    form.reminders->Reminders1Click(); // on again
    // This moment is itself a tick, so the next one is exactly seven seconds on.
    const QDateTime on = desktop.fakeClock().now();
    runTo(on.addSecs(7));
    EXPECT_EQ(form.login.tasktimer, 3);
    EXPECT_EQ(tunes.handOverTimes(), QList<QDateTime>{on.addSecs(7)}) << "the last poll's result still stands";
    // Nine ticks from 2 reach 11, which polls. The manager came up on the way, at the third of
    // them.
    runTo(on.addSecs(7 * 9));
    EXPECT_EQ(form.login.tasktimer, 0) << "the poll came after eight more ticks";
    EXPECT_TRUE(form.sevenSecondTick->tasknoti.empty());
    // Runs through a whole further cycle, long enough for more tunes to show if the poll had still
    // found the task.
    runTo(on.addSecs(7 * 20));
    EXPECT_EQ(tunes.handOverTimes().size(), 3) << "the poll found nothing: tunes at 6 and 9 before it only";
}

// ---- The tunes as the output receives them -------------------------------------------------------

TEST_F(UrgentTick, the_tunes_reach_the_output_at_their_times_and_sound_program_0_first_then_80)
{
    urgentTask();
    tasksItem().setChecked(true);
    runTo(afterPoll(21));
    // A tune lasts 3.6 seconds, yet the clock has not moved beyond the tick: the notes are handed
    // over with their times, not waited for.
    EXPECT_EQ(desktop.fakeClock().now(), afterPoll(21)) << "the hand-over returned at once";
    ASSERT_EQ(tunes.handOverTimes(), at({21}));
    EXPECT_EQ(tunes.sequence(0), platform::AlertTune());
    runTo(afterPoll(77 + 21));
    EXPECT_EQ(tunes.handOverTimes(), at({21, 42, 63, 77 + 21}));

    // The open's program change, then the tunes' messages, each stamped with its hand-over.
    ASSERT_EQ(tunes.messages.size(), 1 + 4 * platform::AlertTune().size());
    EXPECT_EQ(tunes.messages[0].message, platform::MidiProgramChange(0));
    EXPECT_EQ(tunes.messages[1].handedOver, afterPoll(21));
    EXPECT_EQ(tunes.messages.back().handedOver, afterPoll(98));
    // Nine notes of 400 ms each put the last message at 3600 ms after the hand-over.
    EXPECT_EQ(tunes.messages.back().atMs, 3600);

    ASSERT_EQ(tunes.notes.size(), 36u);
    // A tune chooses no program before its first note, so that note sounds with whatever was set
    // last: 0 from the opening for the first tune, 80 from the end of the previous tune for the
    // later ones.
    const std::vector<int> first = {0, 60, 80, 80, 60, 80, 80, 60, 80};
    const std::vector<int> later = {80, 60, 80, 80, 60, 80, 80, 60, 80};
    for (std::size_t tune = 0; tune < 4; ++tune)
        for (std::size_t i = 0; i < 9; ++i) {
            const platform::SoundingNote& n = tunes.notes[tune * 9 + i];
            EXPECT_EQ(n.program, (tune == 0 ? first : later)[i]) << tune << "/" << i;
            // The three pitches repeat three times within a tune.
            EXPECT_EQ(n.note, (std::array{50, 60, 70})[i % 3]);
            EXPECT_EQ(n.velocity, 127);
            EXPECT_EQ(n.toMs - n.fromMs, 400);
        }
}

TEST_F(UrgentTick, without_a_tune_output_the_cycle_is_the_same_and_silent)
{
    testsupport::RecordingTuneDevice none(desktop.fakeClock());
    // Has to be set before the device is opened below.
    none.hasOutputDevice = false;
    form.setTuneDevice(none);
    platform::OpenTuneDevice(none);
    urgentTask();
    tasksItem().setChecked(true);
    runTo(afterPoll(76));
    // The tick still hands the tunes over at the usual times; it is the device that turns them
    // into nothing.
    EXPECT_EQ(none.handOverTimes(), at({21, 42, 63}));
    EXPECT_TRUE(none.messages.empty());
    EXPECT_TRUE(none.notes.empty());
    EXPECT_TRUE(manager().taskman.showing());
    expectNoErrors();
}

// ---- Input while the tick runs -------------------------------------------------------------------

TEST_F(UrgentTick, a_key_during_a_tune_is_taken_at_once_and_one_during_the_task_manager_opening_after_the_tick)
{
    urgentTask();
    tasksItem().setChecked(true);
    // A box that shows before and after the task manager comes up.
    ui::Edit& box = form.make<ui::Edit>(form.Welcome->Welcome, QStringLiteral("TypedBox"));
    runTo(afterPoll(21));
    ASSERT_EQ(tunes.handOverTimes().size(), 1);
    // The second note runs from 400 to 800 ms, so the key arrives in the middle of the tune.
    runTo(afterPoll(21).addMSecs(400)); // the tune's second note sounds
    box.type(QStringLiteral("1"));
    EXPECT_EQ(box.text(), "1");
    // The clock is unchanged, so the key did not have to wait for the tune to end.
    EXPECT_EQ(desktop.fakeClock().now(), afterPoll(21).addMSecs(400));

    // Typed while the task list fills its grid: kept until the tick has ended.
    manager().Label2672.setCaption(QString());
    // Tells a handler that never ran apart from one that ran and found an empty count.
    QString countWhenTyped = QStringLiteral("(not typed)");
    box.onChange = [&] { countWhenTyped = manager().Label2672.caption(); };
    // The key is pressed from within a repaint, while the tick is still at work. The caption was
    // emptied above, so a "1" seen by the handler can come only from the list filled in this tick.
    desktop.duringRepaint([&] { box.type(QStringLiteral("12")); });
    runTo(afterPoll(35));
    EXPECT_EQ(box.text(), "12");
    EXPECT_EQ(countWhenTyped, "1") << "the key ran after the list had counted its row";
    EXPECT_EQ(form.login.Nowlogged, 0);
    expectNoErrors();
}

// ---- A failing poll ------------------------------------------------------------------------------

TEST_F(UrgentTick, a_failing_poll_ends_the_tick_with_the_error_and_the_next_tick_polls_again)
{
    const qint64 id = urgentTask();
    tasksItem().setChecked(true);
    // With the table gone under that name the poll's query fails on the server.
    exec("RENAME TABLE tasks TO tasks_away");
    runTo(poll());
    // Put back before the checks, because a failed ASSERT leaves the test at once and the table
    // would stay away.
    exec("RENAME TABLE tasks_away TO tasks");
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().front().contains("tasks")) << desktop.errors().front().toStdString();
    // The counter was raised from 11 but not set back, as the error came first. At 12 it is still
    // past the mark, so the next tick polls without waiting for a cycle.
    EXPECT_EQ(form.login.tasktimer, 12);

    // Clears the expected error so that the check at the end sees only what came later.
    desktop.clearMessages();
    runTo(afterPoll(7));
    EXPECT_EQ(form.login.tasktimer, 0);
    EXPECT_EQ(form.sevenSecondTick->tasknoti, std::vector<qint64>{id});
    expectNoErrors();
}

// ---- Two workstations ----------------------------------------------------------------------------

TEST_F(UrgentTick, the_task_opened_at_another_workstation_stops_the_tunes_at_the_next_poll)
{
    const qint64 id = urgentTask();
    // Her name is in slot 2 here, so opening this task has to set the marks of that slot and not
    // those of slot 1.
    const qint64 other = urgentTask({{"taskto1", "Bea Other"}, {"taskto2", kOperator}});
    tasksItem().setChecked(true);
    // Just after the first tune, with two more still to come from the same poll.
    runTo(afterPoll(22));

    // Ann opens both tasks at her second desk while this one goes on ticking.
    const int opened = testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int i) {
        // The two calls run on connections of their own, and the index decides which task each
        // opens.
        openTask(own, i == 0 ? id : other);
        return true;
    });
    EXPECT_EQ(opened, 2);
    // Both tasks are seen by now, but the tunes at 42 and 63 seconds still follow the earlier
    // poll.
    runTo(afterPoll(76));
    EXPECT_EQ(tunes.handOverTimes(), at({21, 42, 63}));
    runTo(afterPoll(77 * 2));
    EXPECT_EQ(tunes.handOverTimes(), at({21, 42, 63})) << "the poll at 77 seconds saw both opened";
    EXPECT_TRUE(form.sevenSecondTick->tasknoti.empty());
    expectNoErrors();
}

} // namespace sevensecondtick_test
