// The task manager as the seven-second tick brings it up for a very urgent
// task the operator has not seen, grabbed to a PNG beside the test program.
#include "gui/mainwindowhost.h"
#include "layoutfaults.h"
#include "shell/menubar.h"
#include "program/sevensecondtick.h"
#include "program/twominutetick.h"
#include "support/mainwindowfixture.h"
#include "tasks/taskmanagerscreen.h"

#include <gtest/gtest.h>

namespace urgenttick_gui_test {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

// Lets the seven-second tick run on a fake clock until it brings up the task manager by itself,
// then checks the list and grabs it. SetUp signs the operator in, turns reminders on and leaves
// the seven-second timer as the one that matters. The test stores two tasks, shows the window and
// moves the clock; nothing in it opens the manager directly.
const QDateTime Now(QDate(2018, 3, 14), QTime(10, 12, 30));

class UrgentTickGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        signIn(params(), "Ann Smith", "Korvash");
        form.get<ui::Panel>("Login").hide();
        // The two-minute timer is kept out, so what appears comes from the seven-second tick.
        form.twoMinuteTick->Timer1.setEnabled(false);
        form.login.tasktimer = 11;
        form.Menu->item("Reminders1").setChecked(true);
        desktop.fakeClock().set(Now);
        // Switched off and on after the clock is set, so that its interval counts from Now and not
        // from the time the form was built.
        form.sevenSecondTick->Timer2.setEnabled(false);
        form.sevenSecondTick->Timer2.setEnabled(true);
    }
};

TEST_F(UrgentTickGui, the_tick_brings_up_the_operators_tasks_in_progress)
{
    insert("tasks", {{"taskfrom", "Ben Dube"},
                     {"taskto1", "Ann Smith"},
                     {"description", "Phone the Mokoena family today"},
                     {"recur", "0"},
                     {"startdate", Now.addDays(-1)},
                     {"enddate", Now.addDays(2)},
                     {"taskstat", "In Progress"},
                     {"taskprior", "Very Urgent"}});
    // A task of normal priority, with comadd1 and newt1 set, which the first row leaves out. The
    // expected count of 2 shows that the list takes in both, not just the very urgent one.
    insert("tasks", {{"taskfrom", "Cara Nkosi"},
                     {"taskto1", "Ann Smith"},
                     {"description", "Order coffin handles"},
                     {"recur", "0"},
                     {"startdate", Now.addDays(-3)},
                     {"enddate", Now.addDays(4)},
                     {"taskstat", "In Progress"},
                     {"taskprior", "Normal"},
                     {"comadd1", "Y"},
                     {"newt1", "Y"}});

    gui::MainWindowHost host(form);
    host.show();
    // Six whole intervals, about 42 seconds, take the clock from 10:12:30 to 10:13:12.
    desktop.fakeClock().advance(6 * program::SevenSecondTickMs);
    tasks::TaskManagerScreen& t = *form.Tasks;
    // Asserted, since the count, the layout and the picture mean nothing if the manager did not
    // come up.
    ASSERT_TRUE(t.taskman.showing());
    ASSERT_EQ(t.Label2672.caption(), "2");
    EXPECT_EQ(t.lists.Label1513.caption(), "Tasks assigned to me : In Progress");
    host.renderer().flush();
    QCoreApplication::processEvents();
    EXPECT_EQ(lines(layoutFaults(host, t.lists.Panel78)), "");
    grabTo(host, QStringLiteral("urgenttick"));
}

} // namespace urgenttick_gui_test
