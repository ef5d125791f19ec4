// The task search against the server: who a task found by its id or by its
// summary is listed for, the order of the two parts, the row the search
// writes, the list it leaves, typed text that is only ever a value, and a
// task added at another workstation.
#include "data/query.h"
#include "support/mainwindowfixture.h"
#include "tasks/taskmanagerscreen.h"
#include "tasks/tasksearch.h"

#include <gtest/gtest.h>

// Named, so that its helpers do not meet those of the other task tests built with it.
namespace tasksearchtest {
namespace {

namespace col = tasks::listcol;
using testsupport::Cell;

// The fake clock of each test starts here. The dates that task() writes lie around it: started on
// 1 March, review on 20 March, end on 30 March.
const QDateTime Now(QDate(2018, 3, 15), QTime(11, 20));
// This name is matched with taskfrom and the fifteen taskto columns. It has to differ from "Ben
// Dube" and "Cara Nkosi", or a task made from the defaults would count as one of the operator's
// own.
const QString Operator = QStringLiteral("Ann Smith");

// A test writes rows with task(), sets the right with seeAll(), runs search() through the real
// boxes and buttons, and reads the grid back with listed(). The expected side is built with ids(),
// so both sides are lists of text and a failed comparison prints the keys.
class TaskSearch : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in DbTest::SetUp returns only from that function. Without this check
        // the sign-in would go on after a failed database set-up.
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(Now);
        signIn(params(), Operator, "Korvash");
        // Starts without the right, so a test that never calls seeAll() runs the narrower search.
        // It comes after signIn so that it has the last word on the rights.
        seeAll(false);
        t().taskman.show();
        t().taskman.bringToFront();
    }

    tasks::TaskManagerScreen& t() { return *form.Tasks; }
    ui::StringGrid& grid() { return t().lists.sg55; }

    // Rights are a text with one digit each, counted from 1, so right 144 is the character at
    // index 143. The other 149 stay granted, which means a difference between the two settings can
    // come from this right alone.
    void seeAll(bool right)
    {
        QString rights(150, QLatin1Char('1'));
        rights[tasks::SeeAllRight - 1] = right ? QLatin1Char('1') : QLatin1Char('0');
        form.login.SecureString = rights;
    }

    /** A task from "Ben Dube" to "Cara Nkosi"; a later cell of one column wins. */
    qint64 task(const std::vector<Cell>& overrides = {})
    {
        // As it stands this task has no part for the operator: another person created it and
        // another holds slot 1. A test names only the cells that make its case.
        std::vector<Cell> cells = {{"taskfrom", "Ben Dube"},
                                   {"taskto1", "Cara Nkosi"},
                                   {"description", "Order flowers"},
                                   {"recur", "0"},
                                   {"startdate", QDateTime(QDate(2018, 3, 1), QTime(8, 0))},
                                   {"enddate", QDateTime(QDate(2018, 3, 30), QTime(17, 0))},
                                   {"revdate", QDateTime(QDate(2018, 3, 20), QTime(9, 0))},
                                   {"taskstat", "In Progress"},
                                   {"taskprior", "Normal"}};
        for (const Cell& o : overrides) {
            // The default has to go before the new cell is added, so that the column is named once
            // in what insertAll receives. For example {"taskto1", "HOD"} removes the "Cara Nkosi"
            // cell and is then appended.
            std::erase_if(cells, [&](const Cell& c) { return c.column == o.column; });
            cells.push_back(o);
        }
        return insertAll("tasks", cells);
    }

    /** The search as the operator runs it: the panel opened, the boxes typed, "Search" pressed. */
    void search(const QString& id, const QString& summary)
    {
        // This click has to come before the typing, because opening the panel empties both boxes.
        // In the other order each search would run with nothing typed.
        t().search.Button604.click();
        t().search.Edit750.setText(id);
        t().search.Edit764.setText(summary);
        t().search.Button606.click();
    }

    /** Column 0 of rows 1 to the last. */
    QStringList listed()
    {
        // Row 0 is the heading. A grid with nothing found still has row 1, so an empty result
        // reads as {""} and not as {}; tests for "nothing found" compare with that.
        QStringList out;
        for (int r = 1; r < grid().rowCount(); ++r)
            out << grid().cell(col::Id, r);
        return out;
    }
    // Keeps the order in which the keys are given, so comparing it with listed() checks the order
    // of the rows as well as which tasks are there.
    static QStringList ids(std::initializer_list<qint64> keys)
    {
        QStringList out;
        for (qint64 k : keys)
            out << QString::number(k);
        return out;
    }
    QString checksum()
    {
        // The server answers with one row: the table's name in field 0 and the checksum in field
        // 1. The value depends on the content of the rows, so an UPDATE shows here although the
        // number of rows stays the same.
        data::Query q(db(), QStringLiteral("CHECKSUM TABLE tasks"));
        q.open();
        return q.field(1).asString();
    }
    static QString text(qint64 id) { return QString::number(id); }
};

// ---------------------------------------------------------------- who a task is listed for

TEST_F(TaskSearch, the_id_search_lists_a_task_the_operator_takes_no_part_in_only_by_right_144)
{
    // The last member tells whether the task is listed without the right; with the right each of
    // the five is listed. The third case shows that the name is compared with its letter case
    // here, while the summary search ignores case in descriptions.
    const struct
    {
        const char* what;
        std::vector<Cell> cells;
        bool withoutRight;
    } cases[] = {
        {"neither created nor held", {}, false},
        {"held by the operator's role name only", {{"taskto1", "HOD"}}, false},
        {"the operator's name in another case", {{"taskto1", "ann smith"}}, false},
        {"created by the operator", {{"taskfrom", Operator}}, true},
        {"the operator in slot 15", {{"taskto15", Operator}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Tasks of earlier cases stay in the table. They do not disturb this one, since the search
        // is for the new key only.
        const qint64 id = task(c.cells);
        for (bool right : {false, true}) {
            seeAll(right);
            search(text(id), QString());
            const bool shown = right || c.withoutRight;
            EXPECT_EQ(listed(), shown ? ids({id}) : QStringList{""}) << (right ? "with 144" : "without 144");
            // Two rows in both outcomes: the heading, then either the task found or the one empty
            // row.
            EXPECT_EQ(grid().rowCount(), 2);
        }
    }
    // With the right, a task the operator takes no part in has no seen flag of the operator's.
    const qint64 other = task({{"newtf", "Y"}, {"newt1", "Y"}});
    seeAll(true);
    search(text(other), QString());
    // The creator's flag and slot 1's flag are both "Y" in this task, so an empty cell shows that
    // neither is taken in place of one of the operator's.
    EXPECT_EQ(grid().cell(col::Seen, 1), "");
    EXPECT_TRUE(desktop.errors().isEmpty());
}

TEST_F(TaskSearch, the_summary_search_lists_only_the_operators_tasks_whatever_the_rights)
{
    // The seven tasks separate the two conditions. Two match in both person and summary, two match
    // in summary only, and three belong to the operator with another, an empty or a missing
    // summary.
    const qint64 created = task({{"taskfrom", Operator}, {"description", "Flowers for the chapel"}});
    const qint64 held = task({{"taskto7", Operator}, {"description", "Order FLOWERS"}});
    task({{"description", "Order flowers"}});                    // another's
    task({{"taskto1", "HOD"}, {"description", "Order flowers"}}); // a role's
    const qint64 elsewhere = task({{"taskto2", Operator}, {"description", "Count the float"}});
    const qint64 blank = task({{"taskto2", Operator}, {"description", ""}});
    task({{"taskto2", Operator}, {"description", data::Value(data::null)}});
    for (bool right : {false, true}) {
        seeAll(right);
        search(QString(), QStringLiteral("flowers"));
        EXPECT_EQ(listed(), ids({created, held})) << "the column's collation ignores letter case";
        // A typed % matches a text of any length, the empty one included, so the task with "" is
        // listed. NULL matches no pattern, so the last task stays out.
        search(QString(), QStringLiteral("%"));
        EXPECT_EQ(listed(), ids({created, held, elsewhere, blank})) << "every summary but a missing one";
        // The _ meets the blank in "Order FLOWERS". "Flowers for the chapel" has nothing before
        // its "fl" that could fit, so only the held task remains.
        search(QString(), QStringLiteral("Order_fl"));
        EXPECT_EQ(listed(), ids({held})) << "a typed _ stands for any one character";
    }
}

TEST_F(TaskSearch, both_boxes_list_the_id_row_first_then_the_summary_rows_the_same_task_twice)
{
    const qint64 first = task({{"taskfrom", Operator}, {"description", "Book the hall"}});
    const qint64 second = task({{"taskto3", Operator}, {"description", "Book the hearse"}});
    // The id part gives the second task, then the summary part gives both in the order of their
    // keys. That makes three rows under the heading, so the row count is 4.
    search(text(second), QStringLiteral("Book"));
    EXPECT_EQ(listed(), ids({second, first, second}));
    EXPECT_EQ(grid().rowCount(), 4) << "the grid grows a row at a time, with no empty row after";

    // A summary that matches nothing adds no row and does not take away the row the id part has
    // written.
    search(text(first), QStringLiteral("no such summary"));
    EXPECT_EQ(listed(), ids({first}));
    search(QStringLiteral("999999"), QString());
    EXPECT_EQ(listed(), QStringList{""}) << "nothing found: the heading and one empty row, no message";
    EXPECT_TRUE(desktop.messages().empty());
}

// ---------------------------------------------------------------- the row

TEST_F(TaskSearch, the_row_shows_the_operators_own_status_seen_flag_and_the_others_latest_note)
{
    // Each case names only the columns it is about. For the two notes, 14 March is the operator's
    // own and is left out although it is the latest; of slot 2 on 5 March and slot 6 on 28
    // February the first wins. Dates in the other columns are padded, as in "30/03/2018", while
    // the note's are not, as in "5/3/2018 9:7:3".
    const struct
    {
        const char* what;
        std::vector<Cell> cells;
        std::vector<std::pair<int, QString>> expected;
    } cases[] = {
        {"no review date: the end date",
         {{"taskfrom", Operator}, {"revdate", data::Value(data::null)}},
         {{col::Review, "30/03/2018"}, {col::End, "30/03/2018"}, {col::Start, "01/03/2018"}}},
        {"very urgent whatever the priority",
         {{"taskfrom", Operator}, {"urgentn", "Y"}},
         {{col::Priority, "Very Urgent"}, {col::Review, "20/03/2018"}}},
        {"creator and holder of slot 4: slot 4's status and seen flag",
         {{"taskfrom", Operator}, {"newtf", "N"}, {"taskto4", Operator}, {"taskstat4", "Deferred"}, {"newt4", "Y"}},
         {{col::Status, "Deferred"}, {col::Seen, "Y"}, {col::Person, Operator}}},
        {"two slots held: the higher one's status wins",
         {{"taskto2", Operator}, {"taskstat2", "Completed"}, {"taskto9", Operator}, {"taskstat9", "Waiting On Someone Else"}},
         {{col::Status, "Waiting On Someone Else"}}},
        {"not the creator and no status in the held slot",
         {{"taskto2", Operator}},
         {{col::Status, ""}}},
        {"the later of two other slots' notes, unpadded",
         {{"taskfrom", Operator},
          {"comadddate", QDateTime(QDate(2018, 3, 14), QTime(23, 0))},
          {"comadddate2", QDateTime(QDate(2018, 3, 5), QTime(9, 7, 3))},
          {"comadddate6", QDateTime(QDate(2018, 2, 28), QTime(10, 0))}},
         {{col::LastNote, "5/3/2018 9:7:3"}}},
        {"the creator's note counts for a holder",
         {{"taskto1", Operator}, {"comadddate", QDateTime(QDate(2018, 3, 6), QTime(8, 4, 0))},
          {"comadddate2", QDateTime(QDate(2018, 3, 5), QTime(9, 7, 3))}},
         {{col::LastNote, "6/3/2018 8:4:0"}}},
        {"no note anywhere", {{"taskfrom", Operator}}, {{col::LastNote, "30/12/1899 0:0:0"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 id = task(c.cells);
        search(text(id), QString());
        // Fatal, because the cells checked below would otherwise be those of the empty row and
        // fail with misleading messages.
        ASSERT_EQ(listed(), ids({id}));
        EXPECT_EQ(grid().cell(col::Description, 1), "Order flowers");
        for (const auto& [column, value] : c.expected)
            EXPECT_EQ(grid().cell(column, 1), value) << "column " << column;
    }
}

// ---------------------------------------------------------------- the list it leaves

TEST_F(TaskSearch, the_search_sets_the_headings_and_widths_and_cuts_a_longer_list_to_what_it_finds)
{
    const qint64 id = task({{"taskfrom", Operator}});
    // A list of eleven old rows, headings of another view and a narrow first column stand in for
    // what an earlier view leaves. Each of them differs from what the search should produce, so a
    // value left untouched can be told from one written again.
    grid().setRowCount(12);
    for (int r = 1; r < 12; ++r)
        grid().setCell(col::Id, r, QStringLiteral("old%1").arg(r));
    grid().setCell(col::Person, 0, "To");
    grid().setCell(col::Priority, 0, "Priority kept");
    grid().setCell(col::Seen, 1, "kept");
    grid().setColWidth(col::Id, 10);

    // With both boxes empty neither part finds a row, not even the operator's own task. The search
    // still writes the headings and widths and cuts the list.
    search(QString(), QString());
    EXPECT_EQ(grid().rowCount(), 2);
    EXPECT_EQ(listed(), QStringList{""});
    EXPECT_EQ(grid().cell(col::Seen, 1), "kept") << "columns 6 and 7 of row 1 are not emptied";
    EXPECT_EQ(grid().rowCells(0).mid(0, 6), (QStringList{"ID", "From", "Description", "Review date", "End Date", "Status"}));
    EXPECT_EQ(grid().cell(col::Start, 0), "Start Date");
    EXPECT_EQ(grid().cell(col::Priority, 0), "Priority kept");
    EXPECT_EQ(grid().colWidth(col::Id), 60);
    EXPECT_EQ(grid().colWidth(col::LastNote), -1);
    EXPECT_EQ(grid().colWidth(col::Seen), -1);
    EXPECT_TRUE(t().lists.Panel78.visible());
    EXPECT_TRUE(t().search.Panel178.visible()) << "the panel stays for the next search";

    search(text(id), QString());
    EXPECT_EQ(grid().cell(col::Person, 1), Operator) << "column 1 is the creator under \"From\"";

    // "Close" hides the panel; the list keeps its rows.
    t().search.Button605.click();
    EXPECT_FALSE(t().search.Panel178.visible());
    EXPECT_EQ(listed(), ids({id}));
    // "Search" on taskman empties both boxes.
    t().search.Edit750.setText("12");
    // Both boxes hold text before the click, or boxes that were empty already could not be told
    // from boxes it emptied.
    t().search.Edit764.setText("x");
    t().search.Button604.click();
    EXPECT_TRUE(t().search.Panel178.visible());
    EXPECT_EQ(t().search.Edit750.text(), "");
    EXPECT_EQ(t().search.Edit764.text(), "");
}

TEST_F(TaskSearch, a_found_row_opens_in_the_editor_and_a_heading_click_sorts_the_found_rows)
{
    // Key order and the ascending order of the summaries are the same here, so only a descending
    // sort changes the list. The heading click below then has a visible effect.
    const qint64 a = task({{"taskfrom", Operator}, {"description", "Alpha summary"}});
    const qint64 b = task({{"taskto2", Operator}, {"description", "Beta summary"}});
    search(QString(), QStringLiteral("summary"));
    ASSERT_EQ(listed(), ids({a, b}));
    t().lists.sg55FixedCellClick(col::Description, 0);
    EXPECT_EQ(listed(), ids({b, a})) << "descending first";
    // After the sort row 1 is the second task. The editor has to take the id from the row as it
    // now stands, not from the order in which the search found it.
    grid().selectCell(col::Id, 1);
    EXPECT_TRUE(t().editor.Panel79.visible());
    EXPECT_EQ(t().editor.Label1524.caption(), text(b));
}

TEST_F(TaskSearch, a_failing_statement_shows_the_error_and_leaves_the_emptied_list)
{
    const qint64 id = task({{"taskfrom", Operator}});
    search(text(id), QString());
    // Fatal while the table still has its own name, so a stop here cannot leave it renamed. The
    // filled row also makes the emptying after the failure visible.
    ASSERT_EQ(listed(), ids({id}));
    exec("RENAME TABLE tasks TO tasksaway");
    search(text(id), QString());
    // Renamed back before the checks, so the table is in place whatever they find and the last
    // search can succeed with the same text.
    exec("RENAME TABLE tasksaway TO tasks");
    EXPECT_FALSE(desktop.errors().isEmpty());
    EXPECT_EQ(listed(), QStringList{""});
    desktop.clearMessages();
    search(text(id), QString());
    EXPECT_EQ(listed(), ids({id}));
    EXPECT_TRUE(desktop.errors().isEmpty());
}

// ---------------------------------------------------------------- typed text is a value

TEST_F(TaskSearch, typed_text_is_only_ever_a_bound_value_and_the_search_writes_nothing)
{
    // One summary holds a quote, a percent sign and a backslash; the doubled backslash is a single
    // one in the stored text. The second task has the same text but belongs to others, so a search
    // that reached past the operator's tasks would show it as an extra row.
    const qint64 own = task({{"taskfrom", Operator}, {"description", "It's 100% \\done"}});
    const qint64 other = task({{"description", "It's 100% \\done too"}});
    const QString before = checksum();
    const qint64 audits = rowCount("accesslog");
    // "0 OR 1=1" is read as the number 0, which is no task's key. The two texts with OR are looked
    // for as summaries, and no summary contains them. A single blank is not trimmed to nothing: it
    // matches the blanks in the operator's summary.
    const struct
    {
        QString id, summary;
        QStringList rows;
    } cases[] = {
        // The server compares a text with the number column as a number, as it reads it.
        {text(own) + "a", "", ids({own})},
        {" " + text(own), "", ids({own})},
        {text(other) + "a", "", {""}},
        {"0 OR 1=1", "", {""}},
        {"", "It's", ids({own})},
        {"", "100%", ids({own})},
        {"", "\\done", ids({own})},
        {"", "' OR '1'='1", {""}},
        {"", "%' OR taskfrom <> '", {""}},
        {"", " ", ids({own})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.toStdString() + " | " + c.summary.toStdString());
        search(c.id, c.summary);
        EXPECT_EQ(listed(), c.rows);
        EXPECT_TRUE(desktop.errors().isEmpty());
    }
    // Taken once before the ten searches and once after them, so it covers them all. The count of
    // accesslog shows in the same way that no search added a record there.
    EXPECT_EQ(checksum(), before);
    EXPECT_EQ(rowCount("accesslog"), audits);
}

TEST_F(TaskSearch, a_task_added_at_another_workstation_is_found_by_the_next_search)
{
    const qint64 mine = task({{"taskfrom", Operator}, {"description", "Call the family"}});
    search(QString(), QStringLiteral("family"));
    ASSERT_EQ(listed(), ids({mine}));
    // A second connection has its own session on the server, as another workstation would. The
    // first session must find the new row without signing in again.
    data::Connection other(params());
    data::Query q(other, QStringLiteral("INSERT INTO tasks (taskfrom, taskto1, description, recur) "
                                        "VALUES ('Ben Dube', :me, 'Visit the family', '0')"));
    q.bind("me", Operator);
    q.execSql();
    search(QString(), QStringLiteral("family"));
    // The new key is not read back, so the test checks the number of rows and that the older task,
    // with the lower key, still comes first.
    EXPECT_EQ(listed().size(), 2);
    EXPECT_EQ(listed().first(), text(mine));
}

} // namespace
} // namespace tasksearchtest
