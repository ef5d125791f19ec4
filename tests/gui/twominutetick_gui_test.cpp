// The two-minute tick in the program's own desktop: a QTimer of two minutes,
// read, never waited for; and the main window with the marquee showing a due
// task after a tick, grabbed to a PNG for a reviewer.
#include "gui/guidesktop.h"
#include "gui/mainwindowhost.h"
#include "gui/renderer.h"
#include "layoutfaults.h"
#include "shell/menubar.h"
#include "shell/twominutetick.h"
#include "shell/welcomepanel.h"
#include "support/mainwindowfixture.h"
#include "ui/scrollingtext.h"
#include "ui/ui.h"

#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(TwoMinuteTickGui, timer1_runs_on_a_qtimer_of_two_minutes_started_with_the_window)
{
    testsupport::MainWindowParts parts;
    gui::GuiDesktop desktop;
    shell::TForm1 form(parts.services(desktop));
    const QTimer* timer = desktop.qtTimerOf(form.get<ui::Timer>(QStringLiteral("Timer1")));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 120000);
    EXPECT_TRUE(timer->isActive());
}

class TwoMinuteTickWindow : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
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
    insert("tasks", {{"Taskfrom", "Bea Mokoena"}, {"description", "Inspect the hearse before Friday"}, {"recur", "0"},
                     {"taskstat", "In Progress"}, {"startdate", QDateTime(QDate(2024, 3, 15), QTime(8, 0))},
                     {"taskto1", "Ann Cash"}});
    gui::MainWindowHost host(form);
    host.show();
    form.Menu->item("Reminders1").setChecked(true);
    desktop.fakeClock().advance(120000);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    ui::ScrollingText& marquee = *form.ALScrollingText1;
    EXPECT_EQ(marquee.text(), QStringLiteral("Bea Mokoena : Inspect the hearse before Friday") + QString(13, ' '));
    ASSERT_TRUE(marquee.visible());
    desktop.fakeClock().advance(80 * 150); // let it scroll into view
    guitest::grabTo(host, QStringLiteral("two-minute-tick-marquee"));
    EXPECT_TRUE(host.renderer().widget(marquee)->isVisible());
}

} // namespace
