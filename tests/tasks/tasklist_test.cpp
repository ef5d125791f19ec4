// The task list: the row filler over stored tasks, the cut back of a run
// and its count, the colours of the drawn cells, the sort by a heading, the
// frame every view runs in and the two "Close" buttons.
#include "data/error.h"
#include "support/mainwindowfixture.h"
#include "tasks/tasklist.h"
#include "tasks/taskmanagerscreen.h"

#include <gtest/gtest.h>

namespace {

using tasks::TaskListRow;
namespace col = tasks::listcol;
namespace colour = tasks::listcolour;

/** Wednesday 14 March 2018, mid-morning. */
const QDateTime kListNow(QDate(2018, 3, 14), QTime(10, 12));
// The operator signed in and the name given to the row filler. It is matched with its letter case,
// so "ann smith" counts as another person.
const QString kListMe = QStringLiteral("Ann Smith");

// No task is stored by the set-up. A test either lists stored tasks through a run or writes rows
// straight into the grid with holdRows(), which needs no database rows and suits the colour and
// sort tests.
class TaskList : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // The colours of the end date count days from this clock, so every expected colour rests
        // on 14 March.
        desktop.fakeClock().set(kListNow);
        signIn(params(), kListMe, "Korvash");
        t().taskman.show();
        t().taskman.bringToFront();
    }

    tasks::TaskManagerScreen& t() { return *form.Tasks; }
    ui::StringGrid& grid() { return t().lists.sg55; }

    /** Every task, by number, through the row filler on a fresh run over the grid. */
    int listAll(tasks::TaskListRun& run, const tasks::TaskRowRule& rule = {})
    {
        // Ordered by number so that rows come in the order the test inserted them. The result is
        // the total of the run, not of this query, since a run can take several queries.
        data::Query q(db(), "SELECT * FROM tasks ORDER BY tranid");
        q.open();
        run.appendAll(q, rule);
        return run.listed();
    }
    // Each call starts again at the first data row, so a second run writes over the rows of the
    // one before it. Keep one run to append further.
    tasks::TaskListRun run() { return tasks::TaskListRun(grid(), {kListMe, true, "dd/MM/yyyy"}); }

    /** A row of the given cells, the others empty. */
    static TaskListRow row(std::initializer_list<std::pair<int, QString>> cells)
    {
        TaskListRow r;
        for (const auto& [c, text] : cells)
            r[size_t(c)] = text;
        return r;
    }
    /** The grid holding exactly these data rows under the headings "ID", "From" ... */
    void holdRows(const std::vector<TaskListRow>& rows)
    {
        // One more than the data rows, for the heading in row 0. Rows of an earlier, longer list
        // fall away here.
        grid().setRowCount(int(rows.size()) + 1);
        t().lists.setListHeadings();
        for (size_t i = 0; i < rows.size(); ++i)
            for (int c = 0; c < tasks::TaskListColumns; ++c)
                grid().setCell(c, int(i) + 1, rows[i][size_t(c)]);
    }
    // Row 0, the heading, is left out, but an empty last row is included and shows up as "".
    QStringList column(int c)
    {
        QStringList out;
        for (int r = 1; r < grid().rowCount(); ++r)
            out << grid().cell(c, r);
        return out;
    }
    QStringList headings() { return grid().rowCells(0); }
};

// ---------------------------------------------------------------- row filler

TEST_F(TaskList, the_row_filler_writes_each_task_from_its_own_columns)
{
    const QDateTime start(QDate(2018, 3, 5), QTime(9, 7)), end(QDate(2018, 3, 20), QTime(17, 0)),
        review(QDate(2018, 3, 16), QTime(8, 0));
    // In the case of the latest note, the operator's own note of 1 April is the newest but is
    // skipped. Of the others, 6 March 10:00:05 beats 5 March 09:07 and is written without leading
    // zeros as 6/3/2018 10:0:5.
    const struct
    {
        const char* what;
        std::vector<testsupport::Cell> cells;
        // Decides who stands in the person column: the creator under a "From" heading, the first
        // assignee under a "To" heading.
        bool fromHeading;
        // Only the columns a case is about are listed and compared. A date that was not stored is
        // expected as 30/12/1899, with 0:0:0 added for the note time.
        std::vector<std::pair<int, QString>> expected;
    } cases[] = {
        {"From heading: the creator",
         {{"taskfrom", "Ben Dube"}, {"taskto1", kListMe}, {"description", "Call"}, {"startdate", start}, {"enddate", end},
          {"revdate", review}, {"taskstat", "In Progress"}, {"taskprior", "High"}},
         true,
         {{col::Person, "Ben Dube"}, {col::Description, "Call"}, {col::Start, "05/03/2018"}, {col::End, "20/03/2018"},
          {col::Review, "16/03/2018"}, {col::Status, "In Progress"}, {col::Priority, "High"}}},
        {"To heading: the first assignee",
         {{"taskfrom", kListMe}, {"taskto1", "Ben Dube"}, {"enddate", end}, {"revdate", review}},
         false,
         {{col::Person, "Ben Dube"}, {col::Status, ""}}},
        {"no review date: the end date stands in column 3",
         {{"taskfrom", "Ben Dube"}, {"enddate", end}},
         true,
         {{col::Review, "20/03/2018"}, {col::End, "20/03/2018"}, {col::Start, "30/12/1899"}}},
        {"neither date", {{"taskfrom", "Ben Dube"}}, true, {{col::Review, "30/12/1899"}, {col::End, "30/12/1899"}}},
        {"urgentn Y", {{"taskprior", "Low "}, {"urgentn", "Y"}}, true, {{col::Priority, "Very Urgent"}}},
        {"urgentn y in lower case", {{"taskprior", "Low "}, {"urgentn", "y"}}, true, {{col::Priority, "Low "}}},
        {"creator and slot: the slot's flag wins",
         {{"taskfrom", kListMe}, {"newtf", "N"}, {"taskto2", kListMe}, {"newt2", "Y"}},
         true,
         {{col::Seen, "Y"}}},
        {"two slots: the later one's flag",
         {{"taskfrom", "Ben Dube"}, {"taskto3", kListMe}, {"newt3", "Y"}, {"taskto5", kListMe}, {"newt5", ""}},
         true,
         {{col::Seen, ""}}},
        {"the creator's flag alone", {{"taskfrom", kListMe}, {"newtf", "Y"}}, true, {{col::Seen, "Y"}}},
        {"another letter case is someone else", {{"taskfrom", "ann smith"}, {"newtf", "Y"}}, true, {{col::Seen, ""}}},
        {"the latest note of the others, not the operator's own",
         {{"taskfrom", "Ben Dube"}, {"comadddate", QDateTime(QDate(2018, 3, 5), QTime(9, 7))}, {"taskto1", kListMe},
          {"comadddate1", QDateTime(QDate(2018, 4, 1), QTime(8, 0))}, {"taskto2", "Cara Nkosi"},
          {"comadddate2", QDateTime(QDate(2018, 3, 6), QTime(10, 0, 5))}},
         true,
         {{col::LastNote, "6/3/2018 10:0:5"}}},
        {"the creator's note when it is the latest",
         {{"taskfrom", "Ben Dube"}, {"comadddate", QDateTime(QDate(2018, 11, 25), QTime(23, 59, 59))}},
         true,
         {{col::LastNote, "25/11/2018 23:59:59"}}},
        {"no note at all", {{"taskfrom", "Ben Dube"}, {"taskto1", kListMe}}, true, {{col::LastNote, "30/12/1899 0:0:0"}}},
    };
    // All tasks are stored before the first is read, and each is then fetched by its own number,
    // so a case cannot pick up values from its neighbours.
    std::vector<qint64> ids;
    for (const auto& c : cases)
        ids.push_back(insertAll("tasks", c.cells));

    for (size_t i = 0; i < std::size(cases); ++i) {
        data::Query q(db(), "SELECT * FROM tasks WHERE tranid = :id");
        q.bind("id", ids[i]);
        q.open();
        const TaskListRow r = tasks::FillTaskRow(q, tasks::TaskRowFields(q), {kListMe, cases[i].fromHeading, "dd/MM/yyyy"});
        EXPECT_EQ(r[col::Id], QString::number(ids[i])) << cases[i].what;
        for (const auto& [c, text] : cases[i].expected)
            EXPECT_EQ(r[size_t(c)], text) << cases[i].what << ", column " << c;
    }
}

TEST_F(TaskList, a_role_task_listed_over_a_row_with_a_seen_flag_leaves_column_7_empty)
{
    t().lists.setListHeadings();
    // The creator is the operator, so her flag fills column 7, and urgentn "Y" turns the priority
    // "High" into "Very Urgent".
    insert("tasks", {{"taskfrom", kListMe}, {"newtf", "Y"}, {"taskprior", "High"}, {"urgentn", "Y"}});
    tasks::TaskListRun first = run();
    listAll(first);
    // The precondition of the test: if these two cells were empty already, finding them empty
    // after the second run would prove nothing.
    ASSERT_EQ(grid().cell(col::Seen, 1), "Y");
    ASSERT_EQ(grid().cell(col::Priority, 1), "Very Urgent");

    exec("DELETE FROM tasks");
    // The assignee is a role, not the operator's name, and she did not create the task, so no seen
    // flag applies. The filler must still write the empty cell over the old "Y".
    insert("tasks", {{"taskfrom", "Ben Dube"}, {"taskto1", "HOD"}, {"description", "Count the float"}});
    tasks::TaskListRun second = run();
    listAll(second);
    EXPECT_EQ(grid().cell(col::Person, 1), "Ben Dube");
    EXPECT_EQ(grid().cell(col::Seen, 1), "") << "not the flag of the task listed there before";
    EXPECT_EQ(grid().cell(col::Priority, 1), "");
    // The colour of the description follows the priority text, so a "Very Urgent" left behind from
    // the first task would show here as well.
    EXPECT_EQ(grid().cellStyle(col::Description, 1).fontColour, ui::colour::Default) << "no urgent mark carried over";
}

TEST_F(TaskList, the_running_row_number_carries_over_selections_and_the_row_test_passes_rows_over)
{
    for (const char* d : {"one", "two", "three"})
        insert("tasks", {{"taskfrom", kListMe}, {"description", d}});
    tasks::TaskListRun r = run();
    // Takes rows 1 to 3. The next call passes the same run, so its tasks go on from row 4.
    listAll(r);
    // A task turned down by keep uses up no row: "one" lands in row 4 and "three" in row 5. The
    // adjust step changes the filled row before it reaches the grid.
    listAll(r, {.keep = [](const data::Query& q) { return q.field("description").asString() != "two"; },
                .adjust = [](const data::Query&, TaskListRow& row) { row[col::Priority] = "kept"; }});
    EXPECT_EQ(r.listed(), 5);
    EXPECT_EQ(column(col::Description).mid(0, 5), (QStringList{"one", "two", "three", "one", "three"}));
    EXPECT_EQ(grid().cell(col::Priority, 5), "kept");
    // Appending does not shorten the grid. Unused rows stay until the list is cut back.
    EXPECT_EQ(grid().rowCount(), tasks::TaskListRows) << "17 rows hold five tasks";
}

TEST_F(TaskList, a_result_without_the_columns_of_a_task_is_refused_before_any_row)
{
    insert("tasks", {{"taskfrom", kListMe}, {"description", "one"}});
    // A valid query with one task in the result, but it lacks most columns the filler reads.
    data::Query q(db(), "SELECT tranid, taskfrom, description FROM tasks");
    q.open();
    tasks::TaskListRun r = run();
    EXPECT_THROW(r.appendAll(q), data::DatabaseError);
    // The columns are checked before the first row, so the run has counted nothing and the grid
    // holds no half-filled task.
    EXPECT_EQ(r.listed(), 0);
}

// ---------------------------------------------------------------- close of a run

TEST_F(TaskList, the_close_of_a_run_leaves_one_empty_row_or_none_and_counts_the_tasks)
{
    // Row numbers include the heading, so 17 rows hold 16 tasks. Three tasks in 30 rows leave 3 +
    // heading + one empty row = 5, while 16 tasks in 17 rows leave no empty row.
    const struct
    {
        int rowsBefore, listed, rowsAfter;
        bool emptyLast;
    } cases[] = {
        {17, 0, 2, true},   // nothing: the heading and one empty row
        {17, 16, 17, false}, // exactly the data rows: no empty row
        {17, 20, 21, false}, // grown a row a task
        {30, 3, 5, true},   // a longer earlier list
        {17, 15, 17, true}, // one row short: that one stays, empty
    };
    for (const auto& c : cases) {
        grid().setRowCount(c.rowsBefore);
        // Every old cell gets a text, with a different one in column 7, so whatever the run or the
        // cut back fails to clear can be recognised.
        for (int r = 1; r < c.rowsBefore; ++r)
            grid().setRowCells(r, {"old", "x", "x", "x", "x", "x", "x", "seen", "x", "x"});
        tasks::TaskListRun r = run();
        for (int i = 1; i <= c.listed; ++i)
            r.append(row({{col::Id, QString::number(i)}, {col::Description, "new"}}));
        // The number of listed tasks comes from the run. The grid alone could not tell new rows
        // from the old ones below them.
        tasks::CutBackTaskList(grid(), r.listed());
        const std::string what = std::to_string(c.rowsBefore) + " rows, " + std::to_string(c.listed) + " listed";
        EXPECT_EQ(grid().rowCount(), c.rowsAfter) << what;
        // The count is worked out from the grid itself and has to agree with the run, with or
        // without an empty last row.
        EXPECT_EQ(tasks::TaskListCount(grid()), c.listed) << what;
        const QStringList last = grid().rowCells(grid().rowCount() - 1);
        if (c.emptyLast) {
            // The row left empty is cleared except for column 7, which keeps its old text. The
            // count is not disturbed by that, because it looks at the ID cell.
            EXPECT_EQ(last, (QStringList{"", "", "", "", "", "", "", "seen", "", ""})) << what;
        } else if (c.listed > 0) {
            EXPECT_EQ(last[col::Id], QString::number(c.listed)) << what;
            EXPECT_EQ(last[col::Seen], "") << what << ": a listed row keeps nothing of the old one";
        }
    }
}

TEST_F(TaskList, the_count_is_the_rows_less_one_or_less_two_under_an_empty_last_id)
{
    // Three rows with no ID in the last: 3 - 2 = 1. The description there does not make it a task.
    holdRows({row({{col::Id, "4"}}), row({{col::Description, "no id"}})});
    EXPECT_EQ(tasks::TaskListCount(grid()), 1);
    // With an ID in the last row only the heading is taken off: 3 - 1 = 2.
    grid().setCell(col::Id, 2, "7");
    EXPECT_EQ(tasks::TaskListCount(grid()), 2);
    grid().setRowCount(1);
    EXPECT_EQ(tasks::TaskListCount(grid()), 0) << "the heading alone";
}

// ---------------------------------------------------------------- colours

TEST_F(TaskList, the_end_date_is_coloured_by_the_earlier_of_end_and_review)
{
    // The earlier date decides: before today is overdue, today up to 3 days ahead is due soon, 4
    // days or more is later. With review 01/04 and end 18/03 the end counts, 4 days ahead. If
    // either text is no full dd/MM/yyyy date, the cell keeps the default colour.
    const struct
    {
        const char* review;
        const char* end;
        ui::Colour expected;
    } cases[] = {
        {"13/03/2018", "13/03/2018", colour::Overdue}, // yesterday
        {"14/03/2018", "14/03/2018", colour::DueSoon}, // today
        {"17/03/2018", "17/03/2018", colour::DueSoon}, // in 3 days
        {"18/03/2018", "18/03/2018", colour::Later},   // in 4 days
        {"30/12/1899", "30/12/1899", colour::Overdue}, // neither date
        {"10/03/2018", "30/03/2018", colour::Overdue}, // review before the end: the review
        {"30/03/2018", "15/03/2018", colour::DueSoon}, // review after the end: the end
        {"01/04/2018", "18/03/2018", colour::Later},
        {"14/03/2018", "", ui::colour::Default},
        {"14/03/2018", "31/02/2024", ui::colour::Default},
        {"14/03/2018", "abc", ui::colour::Default},
        {"14/03/2018", "abcdefghijk", ui::colour::Default},
        {"abc", "14/03/2018", ui::colour::Default},
        {"", "14/03/2018", ui::colour::Default},
        {"14/03/2018", "14/3/2018", ui::colour::Default}, // 9 characters
    };
    std::vector<TaskListRow> rows;
    for (const auto& c : cases)
        rows.push_back(row({{col::Id, "1"}, {col::Review, c.review}, {col::End, c.end}}));
    holdRows(rows);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const int r = int(i) + 1;
        EXPECT_EQ(grid().cellStyle(col::End, r).fontColour, cases[i].expected)
            << "review " << cases[i].review << ", end " << cases[i].end;
        EXPECT_EQ(grid().cellStyle(col::Review, r).fontColour, ui::colour::Default) << "only column 4 is coloured";
    }
    // Working out the colours reads dates as text, and the shared date format must still be the
    // same afterwards.
    EXPECT_EQ(form.login.aformat.shortDateFormat, "dd/MM/yyyy");
}

TEST_F(TaskList, the_id_shows_unseen_changes_and_the_description_urgency)
{
    // The ID is coloured when the note text is long enough and the seen flag is empty. "1/1/2018
    // 0:" has 11 characters and does not count, while the 16 of "30/12/1899 0:0:0" do, although
    // that is the text for no note. Urgency needs exactly "Very Urgent" and a person in the row.
    const struct
    {
        const char* what;
        TaskListRow cells;
        ui::Colour id, description;
    } cases[] = {
        {"a note, no flag", row({{col::Person, "Ben"}, {col::LastNote, "30/12/1899 0:0:0"}}), colour::Later,
         ui::colour::Default},
        {"a note, seen", row({{col::LastNote, "6/3/2018 10:0:5"}, {col::Seen, "Y"}}), ui::colour::Default,
         ui::colour::Default},
        {"11 characters of note", row({{col::LastNote, "1/1/2018 0:"}}), ui::colour::Default, ui::colour::Default},
        {"very urgent", row({{col::Person, "Ben"}, {col::Priority, "Very Urgent"}}), ui::colour::Default,
         colour::Urgent},
        {"very urgent without column 1", row({{col::Priority, "Very Urgent"}}), ui::colour::Default,
         ui::colour::Default},
        {"high", row({{col::Person, "Ben"}, {col::Priority, "High"}}), ui::colour::Default, ui::colour::Default},
    };
    std::vector<TaskListRow> rows;
    for (const auto& c : cases)
        rows.push_back(c.cells);
    holdRows(rows);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(grid().cellStyle(col::Id, int(i) + 1).fontColour, cases[i].id) << cases[i].what;
        EXPECT_EQ(grid().cellStyle(col::Description, int(i) + 1).fontColour, cases[i].description) << cases[i].what;
    }
    // The heading row goes through the same style lookup and must stay uncoloured in every column.
    for (int c = 0; c < tasks::TaskListColumns; ++c)
        EXPECT_EQ(grid().cellStyle(c, 0).fontColour, ui::colour::Default) << "heading " << c;
}

// ---------------------------------------------------------------- sort

TEST_F(TaskList, a_heading_sorts_descending_then_ascending_as_text)
{
    t().lists.Panel78.show();
    // Column 7 carries a letter for each row. It is not sorted by, so its order afterwards shows
    // whether whole rows moved or only the clicked column.
    holdRows({row({{col::Id, "9"}, {col::End, "15/03/2018"}, {col::Seen, "a"}}),
              row({{col::Id, "10"}, {col::End, "01/04/2018"}, {col::Seen, "b"}}),
              row({{col::Id, "2"}, {col::End, "02/05/2018"}, {col::Seen, "c"}})});
    // Any value but 0 will do: it makes the reset by the click visible.
    form.login.Nowlogged = 5;
    // The first click sorts descending. As text "9" is above "2" and "2" above "10", because the
    // first character decides.
    grid().clickFixedCell(col::Id, 0);
    EXPECT_EQ(form.login.Nowlogged, 0);
    EXPECT_EQ(column(col::Id), (QStringList{"9", "2", "10"}));
    EXPECT_EQ(column(col::Seen), (QStringList{"a", "c", "b"})) << "rows move whole";
    EXPECT_EQ(grid().cell(col::Id, 0), "ID>");

    // A second click on the same heading turns the order round, and the marker changes from ">" to
    // "<".
    grid().clickFixedCell(col::Id, 0);
    EXPECT_EQ(column(col::Id), (QStringList{"10", "2", "9"})) << "\"10\" before \"9\"";
    EXPECT_EQ(grid().cell(col::Id, 0), "ID<");

    // Another column starts again with descending. The dates compare as text from the left, so
    // 15/03 comes before 02/05 and 01/04 whatever the month.
    grid().clickFixedCell(col::End, 0);
    EXPECT_EQ(column(col::End), (QStringList{"15/03/2018", "02/05/2018", "01/04/2018"})) << "by day first";
    EXPECT_EQ(headings().mid(0, 6), (QStringList{"ID", "From", "Description", "Review date", "End Date>", "Status"}))
        << "the marker moves to the new column";
    grid().clickFixedCell(col::End, 0);
    EXPECT_EQ(column(col::End), (QStringList{"01/04/2018", "02/05/2018", "15/03/2018"}));
    EXPECT_EQ(grid().cell(col::End, 0), "End Date<");
}

TEST_F(TaskList, the_sort_keeps_equal_texts_in_order_and_moves_an_empty_last_row)
{
    t().lists.Panel78.show();
    // Two pairs of equal statuses plus an empty row, so both the order within a pair and the place
    // of the empty row can be seen.
    holdRows({row({{col::Id, "1"}, {col::Status, "Open"}}), row({{col::Id, "2"}, {col::Status, "Done"}}),
              row({{col::Id, "3"}, {col::Status, "Open"}}), row({{col::Id, "4"}, {col::Status, "Done"}}),
              row({})});
    // Set by hand, so a sort that recounted the rows, now possibly with the empty one on top,
    // would be noticed.
    t().Label2672.setCaption("4");
    grid().clickFixedCell(col::Status, 0);
    EXPECT_EQ(column(col::Id), (QStringList{"1", "3", "2", "4", ""})) << "descending: the empty row stays last";
    grid().clickFixedCell(col::Status, 0);
    // Not the descending list read backwards: 2 stays before 4 and 1 before 3, as equal texts keep
    // the order they had.
    EXPECT_EQ(column(col::Id), (QStringList{"", "2", "4", "1", "3"})) << "ascending: the empty row first";
    EXPECT_EQ(t().Label2672.caption(), "4") << "a sort leaves the count as it was";
}

TEST_F(TaskList, the_sort_rewrites_seven_headings_and_piles_markers_on_the_others)
{
    t().lists.Panel78.show();
    holdRows({row({{col::Id, "1"}}), row({{col::Id, "2"}})});
    // A heading other than the standard one, to show that a sort by any column puts "Start Date"
    // back.
    grid().setCell(col::Start, 0, "Next Date");
    grid().setCell(col::Priority, 0, "Priority");
    // The priority heading is not rewritten, so each click adds its marker to the last:
    // "Priority>", "Priority><", "Priority><>".
    for (int click = 0; click < 3; ++click)
        grid().clickFixedCell(col::Priority, 0);
    EXPECT_EQ(grid().cell(col::Priority, 0), "Priority><>");
    EXPECT_EQ(grid().cell(col::Start, 0), "Start Date");

    // The person heading may be "To" or "From". The sort drops the old marker but keeps the word
    // that was there.
    grid().setCell(col::Person, 0, "To<");
    grid().clickFixedCell(col::LastNote, 0);
    EXPECT_EQ(grid().cell(col::Person, 0), "To");
    // The note column has no heading text, so the marker stands alone.
    EXPECT_EQ(grid().cell(col::LastNote, 0), ">");
    // The ">" says the column is sorted descending, so this click sorts ascending. The heading is
    // first set back to "From" and then gets "<", which is why no markers pile up here.
    grid().setCell(col::Person, 0, "From>");
    grid().clickFixedCell(col::Person, 0);
    EXPECT_EQ(grid().cell(col::Person, 0), "From<") << "rewritten, then marked";
    // Without any text there is no marker to read and no "From" to keep, so the result is "To"
    // with the marker of a first click.
    grid().setCell(col::Person, 0, "");
    grid().clickFixedCell(col::Person, 0);
    EXPECT_EQ(grid().cell(col::Person, 0), "To>") << "an empty heading counts as unsorted";
}

// ---------------------------------------------------------------- the frame of a view run

/** A view of every task, by number, in two selections: those the operator created, then the others. */
class TaskViewFrame : public TaskList
{
protected:
    void SetUp() override
    {
        TaskList::SetUp();
        if (HasFatalFailure())
            return;
        // Replaces the handler the screen came with. The view is built anew at each click, and a
        // test can change secondSelection beforehand.
        t().lists.CheckBox320.onClick = [this] { t().lists.runView(view()); };
        // Counts every call, ticked or unticked, and then runs a view without selections. Ticked,
        // it leaves the heading and one empty row; unticked, it only refreshes the count.
        t().lists.CheckBox321.onClick = [this] {
            ++otherRuns;
            t().lists.runView({.box = &t().lists.CheckBox321, .title = "other"});
        };
    }

    tasks::TaskView view()
    {
        return {
            .box = &t().lists.CheckBox320,
            .untick = {&t().lists.CheckBox321, &t().lists.CheckBox332, &t().lists.CheckBox319, &t().lists.CheckBox318},
            .title = "Mine",
            .headings = {{col::Person, "To"}, {col::Start, "Start Date"}},
            .selections = [this](tasks::TaskListRun& run) {
                // Both selections append to the one run, so the second goes on below the first.
                // The query object is used again, and the name is bound anew after its text
                // changes.
                data::Query q(db(), "SELECT * FROM tasks WHERE taskfrom = :me ORDER BY tranid");
                q.bind("me", kListMe);
                q.open();
                run.appendAll(q);
                q.setSql(secondSelection);
                q.bind("me", kListMe);
                q.open();
                run.appendAll(q);
            }};
    }

    // A member rather than a fixed text, so that one test can make the second selection fail after
    // the first has listed its rows.
    QString secondSelection = QStringLiteral("SELECT * FROM tasks WHERE taskfrom <> :me ORDER BY tranid");
    int otherRuns = 0;
};

TEST_F(TaskViewFrame, a_ticked_box_unticks_the_others_and_lists_its_selections_one_after_another)
{
    // Stored first and so numbered lower. That "mine" still comes out on top shows the order of
    // the selections, not of the numbers.
    insert("tasks", {{"taskfrom", "Ben Dube"}, {"taskto1", "Ben Dube"}, {"description", "theirs"}});
    insert("tasks", {{"taskfrom", kListMe}, {"taskto1", "Cara Nkosi"}, {"description", "mine"}});
    // Ticking the box runs its handler, which leaves a grid of two rows. The counter is set to 0
    // afterwards so that only the later unticking is counted.
    t().lists.CheckBox321.setChecked(true);
    otherRuns = 0;
    // The list is hidden, the form shown, and a column width and the date format are spoilt, so
    // the checks below show that the run itself puts them right.
    t().lists.Panel78.hide();
    t().newTaskForm.Panel77.show();
    grid().setColWidth(col::Id, 10);
    form.login.aformat.shortDateFormat = "yyyy";
    t().lists.CheckBox320.click();

    EXPECT_TRUE(t().lists.CheckBox320.checked());
    EXPECT_FALSE(t().lists.CheckBox321.checked());
    EXPECT_EQ(otherRuns, 1) << "unticking the other box ran its handler, which listed nothing";
    EXPECT_EQ(t().lists.Label1513.caption(), "Mine");
    EXPECT_EQ(grid().cell(col::Id, 0), "ID");
    EXPECT_EQ(grid().cell(col::Person, 0), "To");
    EXPECT_EQ(grid().colWidth(col::Id), 60);
    EXPECT_EQ(grid().colWidth(col::LastNote), -1);
    // Two tasks in a grid that had only the heading and one row: it grows to three rows, and no
    // empty row is left at the end.
    EXPECT_EQ(column(col::Description), (QStringList{"mine", "theirs"})) << "grown from the two rows left before";
    EXPECT_EQ(column(col::Person), (QStringList{"Cara Nkosi", "Ben Dube"})) << "the To heading: the first assignee";
    // No end date is stored, so the text for no date is expected. Had the format "yyyy" still
    // applied, only the year would stand here.
    EXPECT_EQ(grid().cell(col::End, 1), "30/12/1899") << "the date settings reset first";
    EXPECT_FALSE(t().newTaskForm.Panel77.visible());
    EXPECT_TRUE(t().lists.Panel78.showing());
    EXPECT_EQ(t().Label2672.caption(), "2");
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(TaskViewFrame, an_unticked_box_only_refreshes_the_count)
{
    // The box has to be ticked beforehand, as the click below then unticks it and the handler
    // meets an unticked box.
    t().lists.CheckBox321.setChecked(true);
    t().lists.Panel78.hide();
    // Four rows with an empty last ID give 4 - 2 = 2, the count the handler is expected to write.
    holdRows({row({{col::Id, "4"}}), row({{col::Id, "5"}}), row({})});
    t().lists.Label1513.setCaption("Before");
    t().lists.CheckBox321.click(); // the operator unticks it
    EXPECT_EQ(t().Label2672.caption(), "2");
    EXPECT_EQ(t().lists.Label1513.caption(), "Before");
    EXPECT_EQ(column(col::Id), (QStringList{"4", "5", ""}));
    EXPECT_FALSE(t().lists.Panel78.visible());
}

TEST_F(TaskViewFrame, a_failing_selection_keeps_the_rows_before_it_and_does_not_close_the_run)
{
    insert("tasks", {{"taskfrom", kListMe}, {"description", "mine"}});
    // Old rows that the run writes over from the top. The first selection has one task, so only
    // row 1 changes before the second one fails.
    holdRows({row({{col::Id, "90"}}), row({{col::Id, "91"}}), row({{col::Id, "92"}})});
    t().Label2672.setCaption("3");
    // Still takes the name, so the failure comes from the table that does not exist and not from
    // the binding.
    secondSelection = "SELECT * FROM no_such_table WHERE taskfrom <> :me";
    t().lists.CheckBox320.click();
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(column(col::Description).first(), "mine");
    // Rows 2 and 3 still hold the old list, since the cut back belongs to the end of a run and
    // this one did not get there.
    EXPECT_EQ(column(col::Id).mid(1), (QStringList{"91", "92"})) << "not cut back";
    // The count is likewise written at the end, so the old caption stays although the grid has
    // changed.
    EXPECT_EQ(t().Label2672.caption(), "3");
    EXPECT_FALSE(t().lists.Panel78.visible());
}

TEST_F(TaskViewFrame, input_while_the_run_repaints_is_refused)
{
    insert("tasks", {{"taskfrom", kListMe}, {"description", "mine"}});
    // Notes the count caption at the moment the timer's handler really runs, which tells whether
    // that was during the listing or after it.
    ui::Timer tick(t().taskman, "probe");
    QString countAtTick = "not run";
    tick.onTimer = [&] { countAtTick = t().Label2672.caption(); };
    // Called while the run repaints: a click on another view's box, a click on the list's close
    // button and a timer tick. The clicks are dropped, the tick is only put off.
    desktop.duringRepaint([&] {
        t().lists.CheckBox321.click();
        t().lists.Button166.click();
        tick.tick();
    });
    t().lists.CheckBox320.click();
    EXPECT_EQ(countAtTick, "1") << "the tick waited for the end of the run";
    EXPECT_TRUE(t().lists.CheckBox320.checked());
    EXPECT_FALSE(t().lists.CheckBox321.checked()) << "the box clicked meanwhile was not ticked";
    EXPECT_EQ(otherRuns, 0);
    EXPECT_TRUE(t().lists.Panel78.showing()) << "nor was the list closed";
    // One task and one empty row: the run was cut back as usual in spite of the input in between.
    EXPECT_EQ(column(col::Description), (QStringList{"mine", ""}));
}

TEST_F(TaskViewFrame, the_urgent_box_runs_in_the_frame_and_writes_its_own_count)
{
    // Ticked so that the urgent box has to untick it. Its handler then counts the two rows held
    // below and writes "2", which the urgent view must replace with its own count.
    t().lists.CheckBox320.setChecked(true);
    holdRows({row({{col::Id, "4"}}), row({{col::Id, "5"}})});
    t().Label2672.setCaption("");
    t().lists.CheckBox601.click();
    EXPECT_FALSE(t().lists.CheckBox320.checked());
    EXPECT_EQ(t().lists.Label1513.caption(), "Urgent Tasks");
    EXPECT_EQ(grid().cell(col::Person, 0), "To");
    // No task is stored, so the list is the heading and one empty row.
    EXPECT_EQ(grid().rowCount(), 2);
    EXPECT_EQ(t().Label2672.caption(), "0") << "its own count, not the one the unticked view wrote before";
    EXPECT_TRUE(t().lists.Panel78.showing());

    // The second click unticks the box, and the title of the last listing stays.
    t().lists.CheckBox601.click();
    EXPECT_FALSE(t().lists.CheckBox601.checked());
    EXPECT_EQ(t().lists.Label1513.caption(), "Urgent Tasks");
}

// ---------------------------------------------------------------- close buttons

TEST_F(TaskViewFrame, the_close_buttons_hide_the_list_or_the_task_manager_and_change_nothing_else)
{
    insert("tasks", {{"taskfrom", kListMe}, {"description", "mine"}});
    t().lists.CheckBox320.click();
    // Kept to compare after each button, as closing must neither clear nor reload the list.
    const QStringList rows = column(col::Description);

    form.login.Nowlogged = 3;
    // Hides the list panel only. The task manager stays open and the view's box stays ticked.
    t().lists.Button166.click();
    EXPECT_EQ(form.login.Nowlogged, 0);
    EXPECT_FALSE(t().lists.Panel78.visible());
    EXPECT_TRUE(t().taskman.visible());
    EXPECT_TRUE(t().lists.CheckBox320.checked());
    EXPECT_EQ(column(col::Description), rows);

    // The box was still ticked, so this click unticks it and only refreshes the count. It takes
    // the next click to list again.
    t().lists.CheckBox320.click();
    t().lists.CheckBox320.click(); // ticked again: the list shows with the new listing
    EXPECT_TRUE(t().lists.Panel78.showing());

    form.login.Nowlogged = 3;
    // Hides the whole task manager. The tick and the rows remain as they were.
    t().Button161.click();
    EXPECT_EQ(form.login.Nowlogged, 0);
    EXPECT_FALSE(t().taskman.visible());
    EXPECT_TRUE(t().lists.CheckBox320.checked());
    EXPECT_EQ(column(col::Description), rows);
}

} // namespace
