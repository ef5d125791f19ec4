// "Tasks assigned to me : In Progress" against the server: the role tasks
// of the operator's two roles at the operator's branch, the operator's own
// one-off and recurring tasks, the person filter, and the frame of the run.
#include "data/query.h"
#include "support/mainwindowfixture.h"
#include "tasks/assignedtome.h"
#include "tasks/taskmanagerscreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

namespace col = tasks::listcol;
using testsupport::Cell;

/** Wednesday 14 March 2018, 10:12:30: the start stamp of every run. */
const QDateTime Now(QDate(2018, 3, 14), QTime(10, 12, 30));
// The signed-in operator's name as the task slots hold it; the helpers for own tasks put it in
// taskto1.
const QString Me = QStringLiteral("Ann Smith");
const data::Value Null{data::null};

// Signs an operator in at Korvash under a stopped clock, with both role texts empty, so that a
// test sees role tasks only after it calls roles(). The row helpers each insert a task that the
// view should list, and a test overrides the one or two cells it is about. run() then starts the
// view, and listed() reads the result back from the grid.
class AssignedToMe : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone; without this check
        // the sign-in would go on without a working database.
        if (HasFatalFailure())
            return;
        // Set before the sign-in, so that everything from there on reads the same moment as the
        // rows dated relative to Now.
        desktop.fakeClock().set(Now);
        signIn(params(), Me, "Korvash");
        t().taskman.show();
        t().taskman.bringToFront();
        roles("", "");
    }

    tasks::TaskManagerScreen& t() { return *form.Tasks; }
    ui::StringGrid& grid() { return t().lists.sg55; }

    /** The role texts login leaves on the task reports panel. */
    void roles(const QString& first, const QString& second)
    {
        // Label1569 holds the first role and Label1570 the second. The order matters: the second
        // role's tasks are listed ahead of the first's.
        t().reports.Label1569.setCaption(first);
        t().reports.Label1570.setCaption(second);
    }

    /** A task of these cells, the later of two cells of one column winning. */
    qint64 task(std::vector<Cell> cells, std::initializer_list<Cell> overrides)
    {
        // An override replaces the default cell instead of joining it, so that each column reaches
        // the insert once. With {"taskorder", "5"} the default "1" is erased first and the row is
        // stored with 5.
        for (const Cell& o : overrides) {
            std::erase_if(cells, [&](const Cell& c) { return c.column == o.column; });
            cells.push_back(o);
        }
        return insertAll("tasks", cells);
    }
    /** A one-off task of the role, started yesterday, in progress at Korvash. */
    qint64 roleOneOff(const QString& role, std::initializer_list<Cell> overrides = {})
    {
        // The overall taskstat differs from korvashstat on purpose: role tasks are judged by the
        // branch's status, and a view reading the wrong column would show up in the tests.
        return task({{"taskfrom", "Ben Dube"}, {"taskto1", role}, {"recur", "0"}, {"startdate", Now.addDays(-1)},
                     {"taskstat", "Not Started"}, {"korvashstat", "In Progress"}, {"taskorder", "1"}},
                    overrides);
    }
    /** A recurring task of the role whose next occurrence at Korvash came yesterday. */
    qint64 roleRecurring(const QString& role, std::initializer_list<Cell> overrides = {})
    {
        // No status is set at all, because a recurring role task is chosen by its start and the
        // branch's occurrence date, whatever its status.
        return task({{"taskfrom", "Ben Dube"}, {"taskto1", role}, {"recur", "1"}, {"startdate", Now.addDays(-10)},
                     {"korvashrecur", Now.addDays(-1)}, {"taskorder", "1"}},
                    overrides);
    }
    /** A one-off task for the operator in slot 1, started yesterday. */
    qint64 ownOneOff(std::initializer_list<Cell> overrides = {})
    {
        // The slot's own taskstat1 is left unset, which counts as open; the overall taskstat has
        // to be filled, since a task without one is not listed.
        return task({{"taskfrom", "Ben Dube"}, {"taskto1", Me}, {"recur", "0"}, {"startdate", Now.addDays(-1)},
                     {"enddate", Now.addDays(7)}, {"taskstat", "Not Started"}},
                    overrides);
    }
    /** A recurring task for the operator in slot 1, its next occurrence yesterday. */
    qint64 ownRecurring(std::initializer_list<Cell> overrides = {})
    {
        // Slot n is the set taskto, recurdate and taskstat with the same number. The occurrence in
        // slot 1 lies between the start ten days ago and the end in thirty days, as the view
        // demands.
        return task({{"taskfrom", "Ben Dube"}, {"taskto1", Me}, {"recur", "1"}, {"startdate", Now.addDays(-10)},
                     {"enddate", Now.addDays(30)}, {"recurdate1", Now.addDays(-1)}, {"taskstat", "In Progress"}},
                    overrides);
    }

    /** The view run as its box's callers run it: ticked by the operator, or called with it ticked. */
    void run()
    {
        // A click on a ticked box would untick it, so a second run in the same test calls the
        // handler directly and leaves the tick in place.
        if (t().lists.CheckBox320.checked())
            t().lists.CheckBox320Click();
        else
            t().lists.CheckBox320.click();
    }
    /** Column 0 of the listed rows, as many as the row count says. */
    QStringList listed()
    {
        QStringList ids;
        // The count label sets how far to read, so rows left below the list do not come in, while
        // a count too high brings in empty texts and fails the comparison. A caption that is no
        // number reads as 0.
        const int count = t().Label2672.caption().toInt();
        for (int r = 1; r <= count; ++r)
            ids << grid().cell(col::Id, r);
        return ids;
    }
    static QStringList ids(std::initializer_list<qint64> keys)
    {
        // Keeps the order given, so that a comparison with listed() also checks the order of the
        // rows.
        QStringList out;
        for (qint64 k : keys)
            out << QString::number(k);
        return out;
    }
    static QStringList sorted(QStringList l)
    {
        // Compares as numbers, since as texts "10" would come before "9". The expected lists grow
        // in insertion order, which is ascending id order, so this is for tests that check which
        // tasks are listed and not their order.
        std::sort(l.begin(), l.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        return l;
    }
};

// ---------------------------------------------------------------- role tasks

TEST_F(AssignedToMe, one_off_role_tasks_have_started_and_are_open_at_the_operators_branch)
{
    roles("HOD", "");
    const struct
    {
        const char* what;
        // Each list's cells live as long as the array they are written in. A case copied out of
        // the array would still point to those cells, so it must not outlive the array.
        std::initializer_list<Cell> cells;
        bool listed;
    } cases[] = {
        {"in progress here", {}, true},
        {"starting at the stamp", {{"startdate", Now}}, true},
        {"starting a second later", {{"startdate", Now.addSecs(1)}}, false},
        {"no status at the branch", {{"korvashstat", Null}}, false},
        {"an empty status", {{"korvashstat", ""}}, true},
        {"completed here", {{"korvashstat", "Completed"}}, false},
        {"completed at another branch", {{"dravellstat", "Completed"}}, true},
        {"completed overall, open here", {{"taskstat", "Completed"}}, true},
        {"a recurring task", {{"recur", "1"}}, false},
        {"another role", {{"taskto1", "Cashier"}}, false},
    };
    QStringList expected;
    for (const auto& c : cases) {
        const qint64 id = roleOneOff("HOD", c.cells);
        if (c.listed)
            expected << QString::number(id);
    }
    run();
    EXPECT_EQ(sorted(listed()), expected);
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(AssignedToMe, recurring_role_tasks_are_listed_once_their_start_and_branch_occurrence_have_come)
{
    roles("Manager", "");
    const struct
    {
        const char* what;
        std::initializer_list<Cell> cells;
        bool listed;
    } cases[] = {
        {"occurrence yesterday", {}, true},
        {"completed everywhere", {{"taskstat", "Completed"}, {"korvashstat", "Completed"}}, true},
        {"occurrence at the stamp", {{"korvashrecur", Now}}, true},
        {"occurrence a second later", {{"korvashrecur", Now.addSecs(1)}}, false},
        {"no occurrence at the branch", {{"korvashrecur", Null}}, false},
        {"occurrence here at another branch only", {{"korvashrecur", Null}, {"dravellrecur", Now.addDays(-1)}}, false},
        {"starting a second later", {{"startdate", Now.addSecs(1)}}, false},
        {"a one-off task", {{"recur", "0"}}, false},
    };
    QStringList expected;
    for (const auto& c : cases) {
        const qint64 id = roleRecurring("Manager", c.cells);
        if (c.listed)
            expected << QString::number(id);
    }
    run();
    EXPECT_EQ(sorted(listed()), expected);
}

TEST_F(AssignedToMe, a_head_office_operator_is_tested_on_the_head_office_columns)
{
    // Changed after the sign-in at Korvash; the view takes the branch from here when it runs.
    form.login.UserBranch = "Head Office";
    roles("Cashier", "");
    // Each pair tells the two branches apart. The first task is open by HeadOfficestat alone, its
    // Korvash status being NULL; the second still has "In Progress" at Korvash and would be listed
    // if that column were read.
    const qint64 open = roleOneOff("Cashier", {{"HeadOfficestat", "In Progress"}, {"korvashstat", Null}});
    roleOneOff("Cashier", {{"HeadOfficestat", Null}});
    // The same pairing for the occurrence: the first is due by HeadOfficerecur alone, and the
    // second keeps yesterday's date in korvashrecur but must stay out.
    const qint64 due = roleRecurring("Cashier", {{"HeadOfficerecur", Now.addDays(-2)}, {"korvashrecur", Null}});
    roleRecurring("Cashier", {{"HeadOfficerecur", Null}});
    run();
    EXPECT_EQ(listed(), ids({open, due}));
}

TEST_F(AssignedToMe, a_role_text_that_is_not_exactly_a_role_name_adds_nothing)
{
    // Other letter case, an empty text, a trailing space and an unknown name. The tables are
    // emptied on each turn so that one text's rows cannot count for the next.
    for (const char* text : {"hod", "", "HOD ", "Assistant_Vallo"}) {
        testsupport::emptyTables(db());
        roles(text, text);
        // Addressed to exactly the text on the panel, so even an equal taskto1 does not bring a
        // task in when the text is no role name.
        roleOneOff(text);
        roleOneOff("HOD");
        roleRecurring("HOD");
        const qint64 own = ownOneOff();
        run();
        EXPECT_EQ(listed(), ids({own})) << text;
    }
}

TEST_F(AssignedToMe, the_second_role_comes_first_and_head_office_tasks_first_within_each_role)
{
    roles("Cashier", "HOD");
    // Inserted in an order far from the expected one, the operator's recurring task first although
    // it is listed last, so that a list sorted by id would fail.
    const qint64 ownRec = ownRecurring();
    const qint64 own = ownOneOff();
    const qint64 cashierRec = roleRecurring("Cashier");
    const qint64 hodRec1 = roleRecurring("HOD");
    const qint64 hodRec5 = roleRecurring("HOD", {{"taskorder", "5"}});
    const qint64 cashier5 = roleOneOff("Cashier", {{"taskorder", "5"}});
    const qint64 hod1 = roleOneOff("HOD");
    const qint64 hod5 = roleOneOff("HOD", {{"taskorder", "5"}});
    run();
    // The one-off role tasks come first, then the recurring role tasks, then the own one-off and
    // the own recurring ones. Within both role groups HOD, the second text, precedes Cashier, and
    // within HOD taskorder 5 precedes 1.
    EXPECT_EQ(listed(), ids({hod5, hod1, cashier5, hodRec5, hodRec1, cashierRec, own, ownRec}));
}

TEST_F(AssignedToMe, one_role_in_both_texts_and_a_role_task_naming_the_operator_are_listed_twice)
{
    // Each of the two texts brings its tasks in on its own and duplicates are not merged, so one
    // task takes two neighbouring rows.
    roles("HOD", "HOD");
    const qint64 oneOff = roleOneOff("HOD");
    const qint64 recurring = roleRecurring("HOD");
    run();
    EXPECT_EQ(listed(), ids({oneOff, oneOff, recurring, recurring}));

    roles("HOD", "");
    testsupport::emptyTables(db());
    // The operator's name in slot 3 makes the same row match the own-task part as well, with
    // taskstat3 unset and therefore open.
    const qint64 mine = roleOneOff("HOD", {{"taskto3", Me}});
    run();
    EXPECT_EQ(listed(), ids({mine, mine})) << "by the role, then by name";
    EXPECT_EQ(grid().cell(col::Person, 1), "Ben Dube") << "the creator under \"From\"";
}

TEST_F(AssignedToMe, a_branch_without_columns_gets_no_role_tasks_and_the_rest_of_the_view)
{
    // Finance has no status or occurrence columns, and the other two differ from "Head Office" by
    // a doubled space and by letter case. The branch name has to match exactly before role tasks
    // are looked up.
    for (const char* branch : {"Finance", "Head  Office", "head office"}) {
        testsupport::emptyTables(db());
        form.login.UserBranch = branch;
        roles("HOD", "HOD");
        // Would be listed for an operator at Korvash, where an empty status counts as open.
        roleOneOff("HOD", {{"korvashstat", ""}});
        const qint64 own = ownOneOff();
        const qint64 ownRec = ownRecurring();
        run();
        // The role part is left out quietly: no message appears, and the own tasks are still
        // listed and counted.
        EXPECT_TRUE(desktop.messages().empty()) << branch;
        EXPECT_EQ(listed(), ids({own, ownRec})) << branch;
        EXPECT_EQ(t().Label2672.caption(), "2") << branch;
    }
}

// ---------------------------------------------------------------- the operator's own tasks

TEST_F(AssignedToMe, own_one_off_tasks_start_before_the_end_of_today_and_are_open_in_the_operators_slot)
{
    const QDate today = Now.date();
    const struct
    {
        const char* what;
        std::initializer_list<Cell> cells;
        bool listed;
    } cases[] = {
        {"started yesterday", {}, true},
        {"starting today at 23:58:59", {{"startdate", QDateTime(today, QTime(23, 58, 59))}}, true},
        {"starting today at 23:59:00", {{"startdate", QDateTime(today, QTime(23, 59))}}, false},
        {"starting tomorrow", {{"startdate", QDateTime(today.addDays(1), QTime(0, 0))}}, false},
        {"completed overall, the slot open", {{"taskstat", "Completed"}}, false},
        {"no overall status", {{"taskstat", Null}}, false},
        {"the slot completed", {{"taskstat1", "Completed"}}, false},
        {"the slot in progress", {{"taskstat1", "In Progress"}}, true},
        {"two slots, one completed", {{"taskstat1", "Completed"}, {"taskto9", Me}}, true},
        {"in slot 15 only", {{"taskto1", "Ben Dube"}, {"taskto15", Me}}, true},
        {"the name in other letters", {{"taskto1", "ann smith"}}, false},
        {"someone else's", {{"taskto1", "Cara Nkosi"}}, false},
        {"a recurring task", {{"recur", "1"}, {"recurdate1", Null}}, false},
    };
    QStringList expected;
    for (const auto& c : cases) {
        const qint64 id = ownOneOff(c.cells);
        if (c.listed)
            expected << QString::number(id);
    }
    run();
    // Compared unsorted: the expected ids stand in insertion order, so this also shows that a task
    // with two matching slots appears once.
    EXPECT_EQ(listed(), expected) << "oldest first, once each";
    EXPECT_EQ(t().Label2672.caption(), QString::number(expected.size())) << "a row passed over takes no row";
}

TEST_F(AssignedToMe, own_recurring_tasks_are_listed_once_a_slots_occurrence_has_come_before_the_end)
{
    const QDateTime end = Now.addDays(30);
    const struct
    {
        const char* what;
        std::initializer_list<Cell> cells;
        bool listed;
    } cases[] = {
        {"occurrence yesterday", {}, true},
        {"occurrence at the stamp", {{"recurdate1", Now}}, true},
        {"occurrence a second later", {{"recurdate1", Now.addSecs(1)}}, false},
        {"occurrence at the end", {{"recurdate1", end}, {"enddate", end}}, false},
        {"occurrence after the end", {{"enddate", Now.addDays(-2)}}, false},
        {"starting a second later", {{"startdate", Now.addSecs(1)}}, false},
        {"completed overall", {{"taskstat", "Completed"}}, false},
        {"no overall status", {{"taskstat", Null}}, false},
        {"the slot completed", {{"taskstat1", "Completed"}}, false},
        {"the name in other letters", {{"taskto1", "ANN SMITH"}}, true},
        {"the due occurrence is someone else's slot",
         {{"recurdate1", Now.addDays(2)}, {"taskto2", "Ben Dube"}, {"recurdate2", Now.addDays(-1)}},
         false},
        {"in slot 12, due there", {{"taskto1", "Ben Dube"}, {"taskto12", Me}, {"recurdate12", Now.addDays(-3)}}, true},
        {"a one-off task", {{"recur", "0"}, {"startdate", Now.addDays(2)}}, false},
    };
    QStringList expected;
    for (const auto& c : cases) {
        const qint64 id = ownRecurring(c.cells);
        if (c.listed)
            expected << QString::number(id);
    }
    run();
    EXPECT_EQ(sorted(listed()), expected);
}

TEST_F(AssignedToMe, the_person_filter_chooses_the_creator_of_the_own_tasks_only)
{
    roles("HOD", "");
    t().lists.ComboBox274.setItems({"All", "Ben Dube", "Cara Nkosi", "Dan O'Brien"});
    // Created by Cara Nkosi, yet part of each expected list, also when Ben Dube is chosen: the
    // filter does not touch role tasks.
    const qint64 role = roleOneOff("HOD", {{"taskfrom", "Cara Nkosi"}});
    const qint64 ben = ownOneOff();
    const qint64 cara = ownOneOff({{"taskfrom", "Cara Nkosi"}});
    const qint64 benRec = ownRecurring();
    const qint64 danRec = ownRecurring({{"taskfrom", "Dan O'Brien"}});
    const QStringList everyone = ids({role, ben, cara, benRec, danRec});
    const struct
    {
        const char* what;
        std::function<void(ui::ComboBox&)> filter;
        QStringList listed;
    } cases[] = {
        {"All chosen", [](ui::ComboBox& f) { f.setItemIndex(0); }, everyone},
        {"an empty text", [](ui::ComboBox& f) { f.setText(""); }, everyone},
        {"a typed name that selects no entry", [](ui::ComboBox& f) { f.setText("Ben"); }, everyone},
        {"a chosen person", [](ui::ComboBox& f) { f.setItemIndex(1); }, ids({role, ben, benRec})},
        {"a typed name that selects its entry", [](ui::ComboBox& f) { f.setText("Cara Nkosi"); }, ids({role, cara})},
        {"a name with a quote", [](ui::ComboBox& f) { f.setItemIndex(3); }, ids({role, danRec})},
    };
    for (const auto& c : cases) {
        // The same rows serve all cases; the box is ticked from the second turn on, so run() then
        // calls the handler directly.
        c.filter(t().lists.ComboBox274);
        run();
        EXPECT_EQ(sorted(listed()), c.listed) << c.what;
        EXPECT_TRUE(desktop.messages().empty()) << c.what;
    }
}

// ---------------------------------------------------------------- the frame

TEST_F(AssignedToMe, a_run_titles_the_list_unticks_the_other_views_and_cuts_an_earlier_list_back)
{
    roles("HOD", "");
    t().lists.CheckBox601.setChecked(true); // its view cuts the list back and heads column 1 "To"
    t().lists.CheckBox549.setChecked(true);
    // Sixteen old rows with the ids 901 to 916, filled in after the other views have run, since
    // those would have cut the grid back.
    grid().setRowCount(17);
    for (int r = 1; r < grid().rowCount(); ++r)
        grid().setCell(col::Id, r, QString::number(900 + r));
    // The panel shown and Nowlogged at 4 are states the run has to change; with their end values
    // set beforehand, the checks below would prove nothing.
    t().newTaskForm.Panel77.show();
    form.login.Nowlogged = 4;
    const qint64 role = roleOneOff("HOD", {{"enddate", QDateTime(QDate(2018, 3, 20), QTime(17, 0))}});
    const qint64 own = ownOneOff();
    run();

    EXPECT_TRUE(t().lists.CheckBox320.checked());
    // All the other views' boxes must be clear, whether ticked above or not, so that one view at a
    // time owns the list.
    for (ui::CheckBox* other :
         {&t().lists.CheckBox321, &t().lists.CheckBox332, &t().lists.CheckBox319, &t().lists.CheckBox318,
          &t().lists.CheckBox548, &t().lists.CheckBox549, &t().lists.CheckBox601, &t().lists.CheckBox602})
        EXPECT_FALSE(other->checked()) << other->name().toStdString();
    EXPECT_EQ(t().lists.Label1513.caption(), "Tasks assigned to me : In Progress");
    EXPECT_EQ(grid().rowCells(0).mid(0, 6), (QStringList{"ID", "From", "Description", "Review date", "End Date",
                                                         "Status"}));
    EXPECT_EQ(grid().cell(col::Start, 0), "Start Date");
    EXPECT_EQ(grid().colWidth(col::Id), 60);
    EXPECT_EQ(grid().colWidth(col::LastNote), -1);
    EXPECT_FALSE(t().newTaskForm.Panel77.visible());
    EXPECT_TRUE(t().lists.Panel78.showing());
    EXPECT_EQ(form.login.Nowlogged, 0);
    EXPECT_EQ(grid().rowCount(), 4) << "the heading, two tasks and one empty row";
    EXPECT_EQ(listed(), ids({role, own}));
    // The spare last row must have lost its earlier id 903, not just be left out of the count.
    EXPECT_EQ(grid().cell(col::Id, 3), "");
    // The stored end is 20 March at 17:00; the column shows the day without the time.
    EXPECT_EQ(grid().cell(col::End, 1), "20/03/2018");
    EXPECT_EQ(t().Label2672.caption(), "2");
}

TEST_F(AssignedToMe, an_operator_with_nothing_sees_the_heading_and_one_empty_row)
{
    roles("HOD", "Cashier");
    run();
    // The grid keeps one row below the heading even with no task, so the row count is the tasks
    // plus two: 2 here and 4 for two tasks.
    EXPECT_EQ(grid().rowCount(), 2);
    EXPECT_EQ(grid().cell(col::Id, 1), "");
    EXPECT_EQ(t().Label2672.caption(), "0");
    EXPECT_TRUE(t().lists.Panel78.showing());
}

TEST_F(AssignedToMe, an_unticked_box_changes_only_the_count)
{
    // A task that a full run would list, so the untouched rows show that no list was made.
    ownOneOff();
    grid().setRowCount(4);
    for (int r = 1; r < 4; ++r)
        grid().setCell(col::Id, r, QString::number(70 + r));
    t().lists.Label1513.setCaption("Before");
    form.login.Nowlogged = 4;
    // The handler is called without ticking the box. It counts the filled ids 71 to 73 that are
    // already in the grid and leaves the title, the rows and Nowlogged alone.
    t().lists.CheckBox320Click();
    EXPECT_EQ(t().Label2672.caption(), "3");
    EXPECT_EQ(grid().cell(col::Id, 1), "71");
    EXPECT_EQ(grid().rowCount(), 4);
    EXPECT_EQ(t().lists.Label1513.caption(), "Before");
    EXPECT_EQ(form.login.Nowlogged, 4);
    EXPECT_FALSE(t().lists.Panel78.visible());
}

TEST_F(AssignedToMe, a_box_unticked_by_another_view_meanwhile_lists_nothing_and_only_counts)
{
    ownOneOff();
    grid().setRowCount(5);
    for (int r = 1; r < 5; ++r)
        grid().setCell(col::Id, r, QString::number(80 + r));
    // Row 4 is emptied so that the count of 3 below can be told from the grid's four rows under
    // the heading.
    grid().setCell(col::Id, 4, "");
    // Its stand-in first: ticking the box runs its handler.
    t().lists.CheckBox321.onClick = [this] { t().lists.CheckBox320.setChecked(false); };
    t().lists.CheckBox321.setChecked(true);
    t().lists.Label1513.setCaption("Before");
    // Taken after the set-up, so that repaints caused by the ticking above are not counted.
    const int repaints = desktop.repaints();
    // The click ticks the box and its run unticks CheckBox321, whose handler unticks CheckBox320
    // again. The run must notice this and stop before it changes the title or the rows, leaving
    // the count and one repaint.
    t().lists.CheckBox320.click();
    EXPECT_FALSE(t().lists.CheckBox320.checked());
    EXPECT_EQ(t().lists.Label1513.caption(), "Before");
    EXPECT_EQ(grid().rowCount(), 5) << "not cut back";
    EXPECT_EQ(grid().cell(col::Id, 1), "81");
    EXPECT_FALSE(t().lists.Panel78.visible()) << "not shown";
    EXPECT_EQ(t().Label2672.caption(), "3");
    EXPECT_EQ(desktop.repaints() - repaints, 1);
}

TEST_F(AssignedToMe, the_grid_repaints_before_the_second_roles_first_rows_and_at_the_close)
{
    const qint64 hod = roleOneOff("HOD");
    // A marker in the first row: the first appended task overwrites it, so its presence during a
    // repaint shows that nothing has been added yet.
    grid().setCell(col::Id, 1, "old");
    QString atFirstRepaint;
    // Reads the grid in the middle of the run, as the state at a repaint is gone afterwards. The
    // hook has to act on the first repaint alone: at the closing one the cell already holds the
    // task's id.
    desktop.duringRepaint([&] { atFirstRepaint = grid().cell(col::Id, 1); });
    roles("", "HOD");
    int before = desktop.repaints();
    run();
    EXPECT_EQ(atFirstRepaint, "old") << "the statement is open, no row appended yet";
    // One repaint before the second role's rows and one at the close. With the role in the first
    // text alone, the run further down makes just the closing one.
    EXPECT_EQ(desktop.repaints() - before, 2);
    EXPECT_EQ(listed(), ids({hod}));

    roles("HOD", "");
    before = desktop.repaints();
    run();
    EXPECT_EQ(desktop.repaints() - before, 1) << "only at the close without a second role";
}

TEST_F(AssignedToMe, the_view_only_reads_and_the_next_run_shows_a_task_saved_at_another_workstation)
{
    const qint64 first = ownOneOff();
    run();
    EXPECT_EQ(listed(), ids({first}));

    // A second connection stands for the other workstation. It stores its task after the first
    // run, so the list can show it only by asking the server again.
    data::Connection other(params());
    data::Query save(other, "INSERT INTO tasks (taskfrom, taskto4, recur, startdate, taskstat) "
                            "VALUES (:from, :to, '0', :start, 'Not Started')");
    // Slot 4 and a start one minute before the stamp make it an own one-off task that is due.
    save.bind("from", "Cara Nkosi").bind("to", Me).bind("start", Now.addSecs(-60));
    save.execSql();
    const qint64 second = save.lastInsertId();

    // CHECKSUM TABLE gives the table's name in column 0 and the checksum in column 1. It is taken
    // after the other workstation's insert, which would itself change it.
    data::Query sum(db(), "CHECKSUM TABLE tasks");
    sum.open();
    const QString before = sum.field(1).asString();
    run();
    EXPECT_EQ(listed(), ids({first, second}));
    // Opening the query again sends the statement again, so this is the checksum after the run; an
    // equal value means that the view wrote nothing to the tasks.
    sum.open();
    EXPECT_EQ(sum.field(1).asString(), before);
}

// Plain TEST without the fixture, as both functions work on the values given and need neither
// server nor window.
TEST(AssignedToMeValues, the_stamps_are_to_the_second_and_the_end_of_today_is_23_59)
{
    // The milliseconds are cut off, not rounded: 09:05:07.870 becomes 09:05:07 and not 09:05:08.
    EXPECT_EQ(tasks::StartStamp(QDateTime(QDate(2018, 2, 5), QTime(9, 5, 7, 870))),
              QDateTime(QDate(2018, 2, 5), QTime(9, 5, 7)));
    EXPECT_EQ(tasks::EndOfToday(QDate(2018, 2, 7)), QDateTime(QDate(2018, 2, 7), QTime(23, 59)));
}

} // namespace
