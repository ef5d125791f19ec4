// "Tasks In The Future" under "90 Days" on the window, grabbed to PNGs
// beside the test program: the list, and the view boxes with the window
// combo once the list is closed.
#include "gui/renderer.h"
#include "layoutfaults.h"
#include "shell/navigation.h"
#include "support/mainwindowfixture.h"
#include "tasks/taskmanagerscreen.h"

#include <gtest/gtest.h>

namespace {

using guitest::layoutFaults;
using guitest::lines;

// The clock is set to this moment and the tasks' start dates are counted from it, so the same
// tasks fall within the 90 days whenever the test runs.
const QDateTime Now(QDate(2018, 3, 15), QTime(11, 20));

class FutureTasksGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(Now);
        signIn(params(), "Ann Smith", "Korvash");
    }
};

TEST_F(FutureTasksGui, tasks_in_the_future_within_90_days)
{
    // Counted from 15 March 2018, the starts fall on 4 April, 21 March, 29 April and 13 July.
    // Ninety days reach to 13 June, so the first three belong in the window and the refresher does
    // not.
    const struct
    {
        const char *from, *description, *recur;
        int startIn;
    } tasks[] = {
        {"Ben Dube", "Quarterly hearse service", "1", 20},
        {"Cara Nkosi", "Prepare the memorial evening", "0", 6},
        {"Dan Moyo", "Renew the cemetery lease", "0", 45},
        {"Ben Dube", "Staff first-aid refresher", "0", 120},
    };
    for (const auto& task : tasks) {
        const QDateTime start(Now.date().addDays(task.startIn), QTime(9, 0));
        // Every task is given to Ann, who is signed in, and ends 200 days after its start, so none
        // of them is over by the fixed date.
        insert("tasks", {{"taskfrom", task.from},
                         {"taskto1", "Ann Smith"},
                         {"description", task.description},
                         {"recur", task.recur},
                         {"startdate", start},
                         {"recurdate1", start},
                         {"enddate", start.addDays(200)},
                         {"taskstat", "Not Started"},
                         {"taskprior", "Normal"}});
    }

    gui::MainWindowHost host(form);
    host.show();
    tasks::TaskManagerScreen& t = *form.Tasks;
    form.navigation->openTaskManager();
    t.lists.Button166.click();
    t.lists.ComboBox292.choose("90 Days");
    // Flushes the renderer and handles waiting events first, so that the check and the picture see
    // the result of the choice.
    host.renderer().flush();
    QCoreApplication::processEvents();
    EXPECT_EQ(lines(layoutFaults(host, t.taskman)), "");
    const QString dir = QCoreApplication::applicationDirPath();
    EXPECT_TRUE(host.grab().save(dir + QStringLiteral("/futuretasks_window.png")));

    t.lists.CheckBox332.click();
    // The count of 3 shows that the task 120 days ahead was left out, before the second picture is
    // taken.
    ASSERT_EQ(t.Label2672.caption(), "3");
    host.renderer().flush();
    QCoreApplication::processEvents();
    EXPECT_EQ(lines(layoutFaults(host, t.lists.Panel78)), "");
    EXPECT_TRUE(host.grab().save(dir + QStringLiteral("/futuretasks_list.png")));
}

} // namespace
