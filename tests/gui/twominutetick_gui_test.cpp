// The two-minute tick in the program's own desktop: a QTimer of two minutes,
// read, never waited for; and the main window with the marquee showing a due
// task after a tick, grabbed to a PNG for a reviewer.
#include "gui/guidesktop.h"
#include "gui/mainwindowhost.h"
#include "gui/renderer.h"
#include "layoutfaults.h"
#include "shell/menubar.h"
#include "program/twominutetick.h"
#include "shell/welcomepanel.h"
#include "support/mainwindowfixture.h"
#include "ui/scrollingtext.h"
#include "ui/ui.h"

#include <QThread>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

// Checks how the model's timers run in the real desktop and what a tick puts on the marquee. The
// first three tests look up the QTimer behind a model timer and read its interval, state and
// thread, so none of them waits two minutes. Where timers are held, the order is hold, build on
// another thread, join, release. The last test runs on the fixture's fake clock: a task row goes
// in, the clock moves on one interval, and the marquee is read and grabbed.
TEST(TwoMinuteTickGui, timer1_runs_on_a_qtimer_of_two_minutes_started_with_the_window)
{
    testsupport::MainWindowParts parts;
    gui::GuiDesktop desktop;
    program::MainWindow form(parts.services(desktop));
    const QTimer* timer = desktop.qtTimerOf(form.get<ui::Timer>(QStringLiteral("Timer1")));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 120000);
    EXPECT_TRUE(timer->isActive());
}

// The program builds its model on a thread of its own while the application
// starts; a QTimer belongs to the thread that makes it, so the timers wait
// for the GUI thread.
TEST(TwoMinuteTickGui, timers_told_while_held_get_their_qtimers_on_the_gui_thread_once_released)
{
    testsupport::MainWindowParts parts;
    gui::GuiDesktop desktop;
    // Held before the thread starts: a QTimer made during the build would belong to that thread,
    // which has no event loop and ends at once.
    desktop.holdTimers();
    std::unique_ptr<program::MainWindow> form;
    std::thread build([&] { form = std::make_unique<program::MainWindow>(parts.services(desktop)); });
    // The join comes before form is read, so the two threads never touch it at the same time.
    build.join();
    ui::Timer& timer1 = form->get<ui::Timer>(QStringLiteral("Timer1"));
    // Between hold and release a model timer has no QTimer, and the lookup answers null.
    EXPECT_EQ(desktop.qtTimerOf(timer1), nullptr);

    desktop.releaseTimers();
    const QTimer* timer = desktop.qtTimerOf(timer1);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->thread(), QThread::currentThread());
    EXPECT_EQ(timer->interval(), 120000);
    EXPECT_TRUE(timer->isActive());

}

// Intervals told while held are not queued one by one: after 50 and then 70, the release makes a
// timer of 70.
TEST(TwoMinuteTickGui, a_timer_held_gets_one_qtimer_as_last_told_and_one_ended_while_held_none)
{
    gui::GuiDesktop desktop;
    ui::Form form(desktop, QStringLiteral("Small"));
    desktop.holdTimers();
    // Declared after desktop and form, so it is destroyed before the two it was made on.
    std::unique_ptr<ui::Timer> kept;
    std::thread build([&] {
        kept = std::make_unique<ui::Timer>(form, QStringLiteral("Kept"));
        kept->setInterval(50);
        kept->setInterval(70);
        // A local of the lambda, so it ends with the thread's work while timers are still held.
        // The release that follows must not reach for it.
        ui::Timer gone(form, QStringLiteral("Gone"));
        gone.setInterval(30);
    });
    build.join();
    desktop.releaseTimers();

    const QTimer* timer = desktop.qtTimerOf(*kept);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 70);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->thread(), QThread::currentThread());
}

class TwoMinuteTickWindow : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // The clock is set first and Timer1 then switched off and on, so that its two minutes
        // count from 9:58 and the tick falls at 10:00.
        desktop.fakeClock().set(QDateTime(QDate(2024, 3, 15), QTime(9, 58)));
        form.twoMinuteTick->Timer1.setEnabled(false);
        form.twoMinuteTick->Timer1.setEnabled(true);
        signIn(params(), QStringLiteral("Ann Cash"), QStringLiteral("Korvash"));
        form.login.LoginDay = 10;
        form.get<ui::Panel>("Login").hide();
        form.Welcome->Welcome.show();
        form.Welcome->Welcome.bringToFront();
    }
};

TEST_F(TwoMinuteTickWindow, the_main_window_with_the_marquee_showing_a_due_task)
{
    // Addressed to the signed-in operator and begun at 8:00 on the clock's own day, so it is due
    // when the tick looks.
    insert("tasks", {{"Taskfrom", "Bea Mokoena"}, {"description", "Inspect the hearse before Friday"}, {"recur", "0"},
                     {"taskstat", "In Progress"}, {"startdate", QDateTime(QDate(2024, 3, 15), QTime(8, 0))},
                     {"taskto1", "Ann Cash"}});
    gui::MainWindowHost host(form);
    host.show();
    form.Menu->item("Reminders1").setChecked(true);
    desktop.fakeClock().advance(120000);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    ui::ScrollingText& marquee = *form.ALScrollingText1;
    // The marquee's text is the sender, " : ", the description and 13 trailing spaces.
    EXPECT_EQ(marquee.text(), QStringLiteral("Bea Mokoena : Inspect the hearse before Friday") + QString(13, ' '));
    ASSERT_TRUE(marquee.visible());
    // 80 * 150 is 12000 ms, far less than the 120000 to the next tick, so the text stays the same
    // while it scrolls.
    desktop.fakeClock().advance(80 * 150); // let it scroll into view
    guitest::grabTo(host, QStringLiteral("two-minute-tick-marquee"));
    EXPECT_TRUE(host.renderer().widget(marquee)->isVisible());
}

} // namespace
