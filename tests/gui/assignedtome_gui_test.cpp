// The default view of the task manager on the window: the tasks of the
// operator's role above the operator's own, grabbed to a PNG beside the
// test program.
#include "layoutfaults.h"
#include "support/mainwindowfixture.h"
#include "tasks/taskmanagerscreen.h"

#include <gtest/gtest.h>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

// Fills the task table with three tasks for a role and three for the operator, opens the task
// manager's default list and checks the count, the order, the layout and a screenshot. This fixed
// time drives the fake clock and also the end and recurrence dates of the rows, so which tasks are
// due or overdue does not depend on the day of the run.
const QDateTime Now(QDate(2018, 3, 14), QTime(10, 12, 30));

class AssignedToMeGui : public testsupport::DbTest, protected testsupport::MainWindow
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

TEST_F(AssignedToMeGui, role_tasks_then_own_tasks_fill_the_list)
{
    const QDateTime started(QDate(2018, 3, 1), QTime(8, 0));
    const struct
    {
        const char *to, *from, *description, *recur, *order;
        // Days from Now to the end date, which falls at 17:00. For example, 0 ends later today, -1
        // ended on 13 March and is overdue, and 60 gives 13 May.
        int endIn;
    } tasks[] = {
        {"HOD", "Ben Dube", "Approve the leave roster", "0", "1", 2},
        {"HOD", "Head Office", "Branch audit checklist", "0", "5", 9},
        {"HOD", "Head Office", "Weekly cash-up review", "1", "5", 60},
        {"Ann Smith", "Cara Nkosi", "Call the Mokoena family", "0", "1", 0},
        {"Ann Smith", "Dan Moyo", "Order coffin handles", "0", "1", -1},
        {"Ann Smith", "Ben Dube", "Check the cold room log", "1", "1", 30},
    };
    for (const auto& task : tasks)
        insert("tasks", {{"taskfrom", task.from},
                         {"taskto1", task.to},
                         {"description", task.description},
                         {"recur", task.recur},
                         {"taskorder", task.order},
                         {"startdate", started},
                         {"enddate", QDateTime(Now.date().addDays(task.endIn), QTime(17, 0))},
                         {"recurdate1", Now.addDays(-1)},
                         {"korvashstat", "In Progress"},
                         {"korvashrecur", Now.addDays(-1)},
                         {"taskstat", "In Progress"},
                         {"taskprior", "Normal"}});

    gui::MainWindowHost host(form);
    host.show();
    tasks::TaskManagerScreen& t = *form.Tasks;
    // The role is set by hand and matches the taskto1 of the first three rows. It must be in place
    // before the click below fills the list.
    t.reports.Label1569.setCaption("HOD");
    t.taskman.show();
    t.taskman.bringToFront();
    t.lists.sg55.setColWidth(7, -1);
    t.lists.CheckBox320.click();
    // Three role tasks and three of the operator's own make six.
    ASSERT_EQ(t.Label2672.caption(), "6");
    // The audit checklist was inserted second yet comes first, so the list is sorted and not in
    // order of insertion. The role's tasks take rows 1 to 3, and the operator's own begin at row
    // 4.
    EXPECT_EQ(t.lists.sg55.cell(2, 1), "Branch audit checklist") << "the head office task first";
    EXPECT_EQ(t.lists.sg55.cell(2, 4), "Call the Mokoena family");
    host.renderer().flush();
    QCoreApplication::processEvents();
    EXPECT_EQ(lines(layoutFaults(host, t.lists.Panel78)), "");
    grabTo(host, QStringLiteral("assignedtome"));
}

} // namespace
