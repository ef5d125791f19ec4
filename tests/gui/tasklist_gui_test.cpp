// The task list on the task manager with a dozen tasks: due dates in the
// three colours, unseen changes and very urgent tasks marked, its panel
// whole over the view boxes, grabbed to a PNG beside the test program.
#include "layoutfaults.h"
#include "support/mainwindowfixture.h"
#include "tasks/taskmanagerscreen.h"

#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

// Due and review dates are counted from this day, and the clock is set to it, so the colours do
// not depend on the day the test runs.
const QDateTime Now(QDate(2018, 3, 14), QTime(10, 12));

class TaskListGui : public testsupport::DbTest, protected testsupport::MainWindow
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

// Fills the list through its own run, then follows it out to the Qt table: colours first, then the
// sort by a heading, then the screen with the view boxes uncovered. Each stage leaves its own
// picture, and the order matters because the sort moves the rows that the colour checks address by
// number.
TEST_F(TaskListGui, a_dozen_tasks_show_in_their_colours_on_the_list_panel)
{
    const struct
    {
        const char* from;
        const char* description;
        // Days from Now, negative for the past. An endIn of -2 gives 12 March 2018 and 45 gives 28
        // April.
        int endIn, reviewIn;
        const char* urgent;
        const char* seen;
    } tasks[] = {
        {"Ben Dube", "Renew the hearse licence", -2, -2, "N", "Y"},
        {"Cara Nkosi", "Order coffin handles", -1, 5, "Y", "Y"},
        {"Dan Moyo", "Call the Mokoena family", 0, 0, "N", ""},
        {"Ben Dube", "Check the cold room log", 1, 1, "N", "Y"},
        {"Cara Nkosi", "Banking for Fenrock", 3, 2, "Y", ""},
        {"Dan Moyo", "Service the generator", 4, 4, "N", "Y"},
        {"Ben Dube", "Quarterly stock count", 10, 12, "N", "Y"},
        {"Cara Nkosi", "Debit order rejections", 20, 6, "N", "Y"},
        {"Dan Moyo", "Print new member cards", 30, 30, "N", ""},
        {"Ben Dube", "Tombstone at Dravell", 45, 40, "Y", "Y"},
        {"Cara Nkosi", "Staff training plan", 60, 60, "N", "Y"},
        {"Dan Moyo", "Renew the fire certificate", 90, 80, "N", "Y"},
    };
    for (const auto& task : tasks) {
        const QDateTime end(Now.date().addDays(task.endIn), QTime(17, 0));
        insert("tasks", {{"taskfrom", task.from},
                         {"taskto1", "Ann Smith"},
                         {"newt1", task.seen},
                         {"comadddate", QDateTime(QDate(2018, 3, 12), QTime(9, 30))},
                         {"description", task.description},
                         {"startdate", QDateTime(QDate(2018, 3, 1), QTime(8, 0))},
                         {"enddate", end},
                         {"revdate", QDateTime(Now.date().addDays(task.reviewIn), QTime(9, 0))},
                         {"taskstat", "In Progress"},
                         {"taskprior", "Normal"},
                         {"urgentn", task.urgent}});
    }

    gui::MainWindowHost host(form);
    host.show();
    tasks::TaskManagerScreen& t = *form.Tasks;
    t.taskman.show();
    t.taskman.bringToFront();
    // The box gets a handler of its own that lists every task, so the rows do not depend on a
    // filter. The number in each heading is its column, not its place in the list: End Date is
    // column 4 though it is written after column 8. Ordering by tranid keeps the rows in the order
    // of the table above.
    t.lists.CheckBox320.onClick = [&] {
        t.lists.runView({.box = &t.lists.CheckBox320,
                         .title = QStringLiteral("Tasks assigned to me : In Progress"),
                         .headings = {{1, "From"},
                                      {2, "Description"},
                                      {3, "Review date"},
                                      {8, "Start Date"},
                                      {4, "End Date"},
                                      {5, "Status"}},
                         .selections = [&](tasks::TaskListRun& run) {
                             data::Query q(db(), "SELECT * FROM tasks ORDER BY tranid");
                             q.open();
                             run.appendAll(q);
                         }});
    };
    t.lists.sg55.setColWidth(7, -1);
    t.lists.CheckBox320.click();
    // Asserted before the cells are read, since the checks below dereference the items of rows 1
    // to 6.
    ASSERT_EQ(t.Label2672.caption(), "12");
    host.renderer().flush();
    QCoreApplication::processEvents();

    // The cast gives null for a widget of another class, so the pointer is tested before use.
    auto* table = qobject_cast<QTableWidget*>(host.renderer().widget(t.lists.sg55));
    ASSERT_TRUE(table);
    // Qt's item takes the row first, the grid's cell the column first. Row 0 holds the headings,
    // so row n is the nth task above: row 1 ended two days ago, row 3 ends today, and row 6 ends
    // in four days.
    EXPECT_EQ(table->item(1, 4)->foreground().color(), QColor(148, 0, 211)) << "overdue";
    EXPECT_EQ(table->item(3, 4)->foreground().color(), QColor(153, 153, 0)) << "due today";
    EXPECT_EQ(table->item(6, 4)->foreground().color(), QColor(0, 128, 128)) << "due in four days";
    // Row 3 has an empty newt1 and row 2 has urgentn Y. These marks fall in columns 0 and 2, apart
    // from the due-date colour in column 4.
    EXPECT_EQ(table->item(3, 0)->foreground().color(), QColor(0, 128, 128)) << "unseen";
    EXPECT_EQ(table->item(2, 2)->foreground().color(), QColor(211, 0, 110)) << "very urgent";
    EXPECT_EQ(lines(layoutFaults(host, t.lists.Panel78)), "");
    EXPECT_EQ(lines(layoutFaults(host, t.taskman, {"Panel78"})), "");
    grabTo(host, QStringLiteral("tasklist"));

    // A click on a heading reaches the sort through the window.
    emit table->cellClicked(0, 4);
    EXPECT_EQ(t.lists.sg55.cell(4, 0), "End Date>");
    // As text, 28/04/2018 comes above 24/03/2018 and also above 12/06/2018, the latest date of the
    // twelve. A sort by date would put 12/06/2018 here.
    EXPECT_EQ(t.lists.sg55.cell(4, 1), "28/04/2018") << "the texts descending, day first";
    grabTo(host, QStringLiteral("tasklist_sorted"));

    // The click uncovers the view boxes, so the whole task manager is checked again, this time
    // without naming Panel78.
    t.lists.Button166.click();
    host.renderer().flush();
    QCoreApplication::processEvents();
    EXPECT_EQ(lines(layoutFaults(host, t.taskman)), "") << "the view boxes uncovered";
    grabTo(host, QStringLiteral("tasklist_boxes"));
}

} // namespace
