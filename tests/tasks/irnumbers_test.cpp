// The IR panel: opening it in place of the list, the next number as
// stored, the four views over the numbered tasks in the order of their
// text, the grid growing and cut back, and the blue description of tasks
// not completed.
#include "support/mainwindowfixture.h"
#include "tasks/irnumbers.h"
#include "tasks/taskmanagerscreen.h"

#include <gtest/gtest.h>

namespace {

// A fixed time for the run, later than the creation date that the tasks below are given.
const QDateTime kIrNow(QDate(2020, 6, 2), QTime(11, 0));

using testsupport::Cell;

// Each test starts signed in with the task screen open and two branch rows stored, but with the IR
// panel still closed. The tests open it with Button660, pick views from its box and read the grid.
class IrNumbers : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp does not stop this function by itself, and the inserts
        // below need the database.
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(kIrNow);
        insert("users", {{"Name", "Ann Smith"}, {"Code", "Ann Smith"}, {"LidNo", "1"}});
        // The counter is read from the first row by key, whatever the names.
        insert("branch", {{"branchname", "Zebra Bay"}, {"nextir", "43"}});
        // This name sorts before Zebra Bay but the row is stored second, so a read in name order
        // would show 99 instead of 43.
        insert("branch", {{"branchname", "Amber Hill"}, {"nextir", "99"}});
        signIn(params(), "Ann Smith", "Zebra Bay");
        t().taskman.show();
        t().taskman.bringToFront();
    }

    tasks::TaskManagerScreen& t() { return *form.Tasks; }

    /** A task with this IR number and status; none of either stores a null. */
    qint64 numbered(const std::optional<QString>& irnr, const std::optional<QString>& status,
                    const QString& description = "Broken window")
    {
        // No value becomes a database null, while an empty string is stored as such. The views
        // have to cope with both, for the number and for the status.
        const auto value = [](const std::optional<QString>& v) { return v ? data::Value(*v) : data::Value(data::null); };
        // Two assignees are stored so that a test can tell that just the first is shown, and the
        // hour, minute and second are single digits so that the zero padding shows.
        return insertAll("tasks", {{"irnr", value(irnr)},
                                   {"taskstat", value(status)},
                                   {"description", description},
                                   {"taskfrom", "Ann Smith"},
                                   {"taskto1", "Ben Dube"},
                                   {"taskto2", "Cara Nkosi"},
                                   {"taskdate", QDateTime(QDate(2020, 3, 7), QTime(9, 5, 3))}});
    }

    // The function returns nothing because a fatal assertion needs that. A failure leaves this
    // helper only, and the calling test goes on.
    void view(const QString& name)
    {
        ASSERT_TRUE(t().irPanel.ComboBox335.items().contains(name));
        t().irPanel.ComboBox335.choose(name);
    }

    /** Column `col` of the grid's rows below the heading. */
    QStringList column(int col)
    {
        // The empty row after the last task is included, so an expected column ends with an empty
        // text.
        QStringList cells;
        for (int row = 1; row < t().irPanel.sg82.rowCount(); ++row)
            cells << t().irPanel.sg82.cell(col, row);
        return cells;
    }
};

TEST_F(IrNumbers, opening_puts_the_panel_in_place_of_the_list_editor_form_and_notes)
{
    // All four are made visible first, as otherwise the check that they are hidden could pass with
    // nothing done.
    for (ui::Panel* p : {&t().lists.Panel78, &t().editor.Panel79, &t().newTaskForm.Panel77, &t().notes.tasknote})
        p->show();
    t().Button660.click();
    EXPECT_TRUE(t().irPanel.Panel190.showing());
    for (const ui::Panel* p : {&t().lists.Panel78, &t().editor.Panel79, &t().newTaskForm.Panel77, &t().notes.tasknote})
        EXPECT_FALSE(p->visible()) << p->name().toStdString();
    EXPECT_EQ(t().irPanel.Label2850.caption(), "Next IR Nr : 43") << "the stored counter of the first branch row";
    EXPECT_EQ(t().irPanel.ComboBox335.items(), QStringList({"All tasks in progress", "Last 20", "Last 100", "All"}));
    EXPECT_EQ(t().irPanel.sg82.colCount(), 7);
    EXPECT_EQ(t().irPanel.sg82.fixedCols(), 0);
    EXPECT_EQ(t().irPanel.sg82.fixedRows(), 1);
    EXPECT_EQ(t().irPanel.sg82.defaultRowHeight(), 21);
    QList<int> widths;
    for (int col = 0; col < 7; ++col)
        widths << t().irPanel.sg82.colWidth(col);
    EXPECT_EQ(widths, QList<int>({64, 64, 110, 132, 146, 125, 115}));

    // The list is shown again while the IR panel is open, to see that closing the panel neither
    // hides it nor brings back the editor.
    t().lists.Panel78.show();
    t().irPanel.Button661.click();
    EXPECT_FALSE(t().irPanel.Panel190.visible());
    EXPECT_TRUE(t().lists.Panel78.visible()) << "Close hides its own panel only";
    EXPECT_FALSE(t().editor.Panel79.visible());
}

TEST_F(IrNumbers, each_view_lists_the_numbered_tasks_by_the_text_of_their_number)
{
    // The one completed task: it is missing from the view of tasks in progress and last in the
    // other three.
    numbered("0042/17", "Completed");
    numbered("0043/17", "In Progress");
    // An empty number and a null one both mean that the task is not numbered, so neither row
    // appears in a view.
    numbered("", "In Progress");
    numbered(std::nullopt, "In Progress");
    numbered("9999/19", "Deferred");
    // The greatest number by value, yet it comes after "42" and "9999/19", because the order is
    // that of the text, descending, and "1" sorts below "4" and "9". Its empty status counts as in
    // progress.
    numbered("10000/20", "");
    // A null status counts as in progress too; a plain "not equal to Completed" in SQL would drop
    // this row.
    numbered("0044/17", std::nullopt);
    numbered("42", "Not Started"); // a claim task's bare counter
    const struct
    {
        const char* view;
        QStringList listed;
    } cases[] = {
        {"All tasks in progress", {"9999/19", "42", "10000/20", "0044/17", "0043/17"}},
        {"Last 20", {"9999/19", "42", "10000/20", "0044/17", "0043/17", "0042/17"}},
        {"Last 100", {"9999/19", "42", "10000/20", "0044/17", "0043/17", "0042/17"}},
        {"All", {"9999/19", "42", "10000/20", "0044/17", "0043/17", "0042/17"}},
    };
    t().Button660.click();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        view(c.view);
        // The expected list gets an empty text appended, to match the spare row that column() also
        // returns.
        EXPECT_EQ(column(0), QStringList(c.listed) << QString()) << "one empty row after the last";
    }
}

TEST_F(IrNumbers, a_row_shows_the_first_assignee_the_status_and_the_creation_date_and_long_time)
{
    const qint64 id = numbered("0007/20", "Waiting On Someone Else", "Flooded office");
    t().Button660.click();
    view("All");
    EXPECT_EQ(t().irPanel.sg82.rowCells(0), tasks::IrHeadings());
    EXPECT_EQ(tasks::IrHeadings(),
              QStringList({"IR Nr", "Task ID", "Task From", "Task To", "Description", "Task Status", "Task Date"}));
    // The date is written day first with a 24-hour time, so 7 March 2020 at 9:05:03 becomes
    // 07/03/2020 09:05:03.
    EXPECT_EQ(t().irPanel.sg82.rowCells(1),
              QStringList({"0007/20", QString::number(id), "Ann Smith", "Ben Dube", "Flooded office",
                           "Waiting On Someone Else", "07/03/2020 09:05:03"}));
}

TEST_F(IrNumbers, the_last_views_keep_the_greatest_numbers_and_the_grid_follows_each_view)
{
    // The numbers are padded to four digits, so here the order of the text is also that of the
    // values. Numbers 1 to 13 are completed, which leaves the 12 from 14 to 25 open.
    for (int n = 1; n <= 25; ++n)
        numbered(QStringLiteral("%1/18").arg(n, 4, 10, QLatin1Char('0')), n <= 13 ? "Completed" : "In Progress");
    t().Button660.click();

    view("Last 20");
    ASSERT_EQ(t().irPanel.sg82.rowCount(), 22) << "heading, 20 rows, one empty";
    EXPECT_EQ(t().irPanel.sg82.cell(0, 1), "0025/18");
    // The greatest 20 of 25 run from 25 down to 6, so the five smallest are left out.
    EXPECT_EQ(t().irPanel.sg82.cell(0, 20), "0006/18");
    view("All");
    // All 25 tasks, the heading and the empty row.
    EXPECT_EQ(t().irPanel.sg82.rowCount(), 27);
    view("All tasks in progress");
    EXPECT_EQ(column(0).size(), 13) << "cut back to the 12 open tasks and one empty row";
    EXPECT_EQ(column(0).first(), "0025/18");
    EXPECT_EQ(column(0).at(11), "0014/18");
    // This row held a task in the view before, so its cells must have been cleared and not just
    // left below the new list.
    EXPECT_EQ(t().irPanel.sg82.rowCells(13).join(""), "");

    exec("UPDATE tasks SET taskstat = 'Completed'");
    // The same entry is chosen a second time, and it must query again although the text of the box
    // does not change.
    view("All tasks in progress");
    EXPECT_EQ(t().irPanel.sg82.rowCount(), 2) << "an empty view leaves the heading and one empty row";
    EXPECT_EQ(t().irPanel.sg82.rowCells(0), tasks::IrHeadings());
    EXPECT_EQ(t().irPanel.sg82.rowCells(1).join(""), "");
}

TEST_F(IrNumbers, last_20_with_fewer_numbered_tasks_lists_them_all)
{
    for (int n = 1; n <= 12; ++n)
        numbered(QStringLiteral("%1/18").arg(n, 4, 10, QLatin1Char('0')), "In Progress");
    t().Button660.click();
    view("Last 20");
    EXPECT_EQ(column(0).size(), 13);
    // Index 11 is the twelfth and smallest number; the thirteenth entry is the empty row.
    EXPECT_EQ(column(0).at(11), "0001/18");
}

TEST_F(IrNumbers, reopening_empties_the_view_box_keeps_the_rows_and_a_typed_view_runs_nothing)
{
    numbered("0001/20", "In Progress");
    t().Button660.click();
    view("All");
    ASSERT_EQ(t().irPanel.sg82.cell(0, 1), "0001/20");
    // Stored after the view ran, so this number shows up only if a later step queries again.
    numbered("0002/20", "In Progress");
    // Both branch rows get 44, and the panel is still open with the caption it read before.
    exec("UPDATE branch SET nextir = '44'");

    t().irPanel.Button661.click();
    t().Button660.click();
    EXPECT_EQ(t().irPanel.ComboBox335.text(), "");
    EXPECT_EQ(t().irPanel.ComboBox335.itemIndex(), -1);
    EXPECT_EQ(column(0), QStringList({"0001/20", ""})) << "the rows of the last view stay";
    EXPECT_EQ(t().irPanel.Label2850.caption(), "Next IR Nr : 44") << "read again at each opening";

    // The text equals an item of the box, but the view runs on a chosen entry and not on the text.
    // A query here would already bring in 0002/20.
    t().irPanel.ComboBox335.type("Last 20");
    EXPECT_EQ(column(0), QStringList({"0001/20", ""})) << "a typed text selects no view";
    view("Last 20");
    EXPECT_EQ(column(0), QStringList({"0002/20", "0001/20", ""}));
}

TEST_F(IrNumbers, the_description_is_blue_unless_the_status_is_exactly_completed)
{
    // An empty status and "Completed" with a trailing space both give blue, so the comparison is
    // exact and without trimming.
    const struct
    {
        const char* status;
        bool blue;
    } cases[] = {{"Completed", false}, {"Deferred", true}, {"", true}, {"In Progress", true}, {"Completed ", true}};
    // One row for each of the five statuses, and the heading. The cells are written straight into
    // the grid, since the colour is worked out from the status text in column 5 and needs no
    // query.
    t().irPanel.sg82.setRowCount(int(std::size(cases)) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        t().irPanel.sg82.setCell(4, int(i) + 1, "Broken window");
        t().irPanel.sg82.setCell(5, int(i) + 1, cases[i].status);
    }
    // The heading text is not "Completed" either, so by the status alone the description heading
    // would turn blue. The last check shows that row 0 is left out of the rule.
    t().irPanel.sg82.setCell(5, 0, "Task Status");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].status);
        const int row = int(i) + 1;
        EXPECT_EQ(t().irPanel.sg82.cellStyle(4, row).fontColour == ui::colour::Blue, cases[i].blue);
        for (int col : {0, 3, 5})
            EXPECT_NE(t().irPanel.sg82.cellStyle(col, row).fontColour, ui::colour::Blue) << "only the description";
    }
    EXPECT_NE(t().irPanel.sg82.cellStyle(4, 0).fontColour, ui::colour::Blue) << "never the heading";
}

TEST_F(IrNumbers, no_branch_row_shows_the_caption_alone)
{
    // The rows are removed after the sign-in, so only the read of the counter meets the empty
    // table. The caption then ends after the colon, with no 0 in place of the number.
    exec("DELETE FROM branch");
    t().Button660.click();
    EXPECT_EQ(t().irPanel.Label2850.caption(), "Next IR Nr : ");
}

} // namespace
