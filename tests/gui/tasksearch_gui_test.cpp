// The search panel beside a task list of a few found tasks: laid out
// without faults, grabbed to a PNG beside the test program.
#include "layoutfaults.h"
#include "support/mainwindowfixture.h"
#include "tasks/taskmanagerscreen.h"

#include <gtest/gtest.h>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

class TaskSearchGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(QDateTime(QDate(2018, 3, 14), QTime(10, 12)));
        insert("users", {{"Name", "Ann Smith"}, {"Code", "Ann Smith"}, {"LidNo", "1"}});
        // Odd tasks go from the signed-in user to the other one and even tasks come back, three
        // each way. Task 1 runs from 1 to 11 March and task 6 from 6 to 16 March, so their end
        // dates fall on both sides of the clock's 14 March.
        for (int n = 1; n <= 6; ++n)
            insert("tasks", {{"taskfrom", n % 2 ? "Ann Smith" : "Ben Dube"},
                             {"taskto1", n % 2 ? "Ben Dube" : "Ann Smith"},
                             {"description", QStringLiteral("Flowers for service %1").arg(n)},
                             {"taskstat", "In Progress"},
                             {"taskprior", "Normal"},
                             {"recur", "0"},
                             {"startdate", QDateTime(QDate(2018, 3, n), QTime(8, 0))},
                             {"enddate", QDateTime(QDate(2018, 3, 10 + n), QTime(17, 0))}});
        signIn(params(), "Ann Smith", "Korvash");
    }
};

TEST_F(TaskSearchGui, the_search_panel_stands_beside_the_found_tasks)
{
    // Local to the test and built on the finished form, so it is gone before the form is
    // destroyed.
    gui::MainWindowHost host(form);
    host.show();
    tasks::TaskManagerScreen& t = *form.Tasks;
    t.taskman.show();
    t.taskman.bringToFront();
    t.search.Button604.click();
    t.search.Edit764.setText("Flowers");
    t.search.Button606.click();
    // All six descriptions contain the word searched for, so the grid holds six found tasks and
    // its heading row: 6 + 1 = 7.
    ASSERT_EQ(t.lists.sg55.rowCount(), 7);
    EXPECT_EQ(lines(layoutFaults(host, t.search.Panel178)), "");
    grabTo(host, QStringLiteral("tasksearch"));
}

} // namespace
