// "Tasks In The Future" against the server: the one-off tasks of the roles
// and of the operator ahead, the window, the person filter, the recurring
// tasks whose next occurrence is ahead, and the frame of the run.
#include "data/query.h"
#include "support/mainwindowfixture.h"
#include "tasks/future.h"
#include "tasks/taskmanagerscreen.h"

#include <gtest/gtest.h>

#include <algorithm>

// Named, so that its values do not meet those of the other task tests built with it.
namespace futuretasks {
namespace {

namespace col = tasks::listcol;
using testsupport::Cell;

/** Thursday 1 March 2018, 10:12:30: the start stamp of every run. */
const QDateTime Now(QDate(2018, 3, 1), QTime(10, 12, 30));
// Windows are counted from this date, not from the 10:12:30 stamp, so a window ends at midnight at
// the start of its end day.
const QDate Today = Now.date();
// Own tasks carry this exact spelling in a slot. The cell tests also store it in capitals, which
// still lists the task but finds no slot for its date.
const QString Me = QStringLiteral("Ann Smith");
// A database null for a cell, kept apart from an empty string because the view treats a null
// overall status, slot status or date as a case of its own.
const data::Value Null{data::null};

// A moment on a day counted from Today, at a clock time of its own. Now.addDays keeps 10:12:30 and
// so cannot reach a window's edge, while at(29, 23, 59, 59) is 30 March 23:59:59, the last second
// inside "30 Days".
QDateTime at(int days, int h, int m, int s)
{
    return QDateTime(Today.addDays(days), QTime(h, m, s));
}

TEST(FutureWindow, the_window_end_is_today_plus_the_days_its_exact_text_names)
{
    // The first six texts are the items the box offers. The others miss an item by letter case, a
    // missing letter, the number, a leading space or by being empty, and each gives no end at all,
    // exactly as "All" does, rather than an error or a nearest match.
    const struct
    {
        const char* text;
        std::optional<QDate> end;
    } cases[] = {
        {"All", std::nullopt},
        {"30 Days", Today.addDays(30)},
        {"60 Days", Today.addDays(60)},
        {"90 Days", Today.addDays(90)},
        {"6 Months", Today.addDays(182)},
        {"12 Months", Today.addDays(365)},
        {"30 days", std::nullopt},
        {"30 Day", std::nullopt},
        {"45 Days", std::nullopt},
        {" 30 Days", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tasks::FutureWindowEnd(c.text, Today), c.end) << c.text;
    // The table computes its ends with addDays as well, so one literal date pins the count: 1
    // March plus 30 days is 31 March.
    EXPECT_EQ(tasks::FutureWindowEnd("30 Days", Today), QDate(2018, 3, 31));
    // The order matters too, since this list is what the box shows.
    EXPECT_EQ(tasks::FutureWindowItems(),
              (QStringList{"All", "30 Days", "60 Days", "90 Days", "6 Months", "12 Months"}));
}

// Each test starts signed in as Me at the Korvash branch, with the task screen open, HOD as the
// first role and no second role. The tests then store tasks, run the view through its tick box and
// read the grid and the count label back.
class Future : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function. Without this check
        // the sign-in below would go on with no usable database.
        if (HasFatalFailure())
            return;
        // The clock is fixed before the sign-in and before any run, so "ahead" means later than
        // Now in every test and the one-second edges hold.
        desktop.fakeClock().set(Now);
        signIn(params(), Me, "Korvash");
        t().taskman.show();
        t().taskman.bringToFront();
        // An empty second role selects no tasks, so by default a role task is found once, through
        // HOD alone.
        roles("HOD", "");
        // "All" has to be entry 0, because the table test picks it by index. Ben Dube is the
        // creator of the tasks made below, and Cara Nkosi is the entry that should exclude them.
        t().lists.ComboBox274.setItems({"All", "Ben Dube", "Cara Nkosi"});
    }

    tasks::TaskManagerScreen& t() { return *form.Tasks; }
    ui::StringGrid& grid() { return t().lists.sg55; }

    // The view takes the operator's two roles from these captions at each run, so a test can
    // change them between runs without signing in again.
    void roles(const QString& first, const QString& second)
    {
        t().reports.Label1569.setCaption(first);
        t().reports.Label1570.setCaption(second);
    }

    /** A task of these cells, a later cell of one column winning. */
    qint64 task(std::vector<Cell> cells, const std::vector<Cell>& overrides)
    {
        // The default is erased before the new cell is added, so a column is named once in the
        // insert. With {"startdate", Now} over an own one-off task, the default of Now plus a day
        // goes and Now alone is stored.
        for (const Cell& o : overrides) {
            std::erase_if(cells, [&](const Cell& c) { return c.column == o.column; });
            cells.push_back(o);
        }
        // The key returned here is what the tests compare with the Id column of the grid.
        return insertAll("tasks", cells);
    }

    /** The kinds of task the view lists, each as it is listed with nothing changed. */
    enum Kind { OwnOneOff, RoleOneOff, OwnRecurring, RoleRecurring };
    // Stores a task that the view lists as it stands, so a test names just the cells it is about
    // and a change in the result can be put down to them.
    qint64 task(Kind kind, const std::vector<Cell>& overrides = {})
    {
        switch (kind) {
        // It starts tomorrow, inside even the shortest window, and its overall status is set
        // because a one-off task with a null one is not listed.
        case OwnOneOff:
            return task({{"taskfrom", "Ben Dube"}, {"taskto1", Me}, {"recur", "0"}, {"startdate", Now.addDays(1)},
                         {"enddate", Now.addDays(40)}, {"taskstat", "Not Started"}},
                        overrides);
        // The same task with a role in slot 1 in place of the operator. The role has to be in one
        // of the two captions for it to be found.
        case RoleOneOff:
            return task({{"taskfrom", "Ben Dube"}, {"taskto1", "HOD"}, {"recur", "0"}, {"startdate", Now.addDays(1)},
                         {"enddate", Now.addDays(40)}, {"taskstat", "Not Started"}},
                        overrides);
        // The start lies ten days back, so the task can be listed only through recurdate1, which
        // is tomorrow and well before the end date.
        case OwnRecurring:
            return task({{"taskfrom", "Ben Dube"}, {"taskto1", Me}, {"recur", "1"}, {"startdate", Now.addDays(-10)},
                         {"enddate", Now.addDays(400)}, {"recurdate1", Now.addDays(1)}, {"taskstat", "In Progress"}},
                        overrides);
        // Two dates count here. The branch's own korvashrecur must not be before the stamp, and
        // recurdate1 must be present and earlier than the end date. The overall status is left
        // out, as it plays no part for this kind.
        case RoleRecurring:
            return task({{"taskfrom", "Ben Dube"}, {"taskto1", "HOD"}, {"recur", "1"}, {"startdate", Now.addDays(-10)},
                         {"enddate", Now.addDays(400)}, {"recurdate1", Now.addDays(1)},
                         {"korvashrecur", Now.addDays(2)}},
                        overrides);
        }
        // Every enumerator returns above; this only gives the function a value after the switch.
        return 0;
    }

    /** The view run as its box's callers run it: ticked by the operator, or called with it ticked. */
    void run()
    {
        // A click on a ticked box would untick it, so the handler is called directly in that case.
        // This lets a test run the view several times in a row.
        if (t().lists.CheckBox332.checked())
            t().lists.CheckBox332Click();
        else
            t().lists.CheckBox332.click();
    }
    /** Column 0 of the listed rows, as many as the row count says. */
    QStringList listed()
    {
        QStringList ids;
        // The count label bounds the loop, not the row count of the grid, which includes the
        // heading and an empty row after the tasks. A caption that is no number gives 0 and so an
        // empty list.
        const int count = t().Label2672.caption().toInt();
        for (int r = 1; r <= count; ++r)
            ids << grid().cell(col::Id, r);
        return ids;
    }
    // Order and repeats are kept, so an expected list can state that one task is listed twice.
    static QStringList ids(std::initializer_list<qint64> keys)
    {
        QStringList out;
        for (qint64 k : keys)
            out << QString::number(k);
        return out;
    }
};

// ---------------------------------------------------------------- what is listed

TEST_F(Future, each_task_is_listed_by_its_start_or_next_occurrence_the_window_the_filter_and_its_statuses)
{
    /** Person: "" picks "All", a name picks its entry, "~" and a text types the text (no entry selected). */
    const struct
    {
        const char* what;
        Kind kind;
        // Changes to the kind's default cells; an empty list stores the default task.
        std::vector<Cell> cells;
        // The start must be after the stamp and before the window's end. For "30 Days" the end is
        // 31 March 00:00, so 30 March 23:59:59 is listed and midnight is not. A text that is no
        // item sets no end, which is why a start 700 days ahead is listed under "45 Days".
        const char* window;
        // The filter and the window apply to the operator's own tasks. Role tasks ignore both: one
        // starting in 730 days and created by Ben Dube is listed under "30 Days" with Cara Nkosi
        // chosen.
        const char* person;
        // How many rows the task should give, 0 for a task that must stay out.
        int times;
    } cases[] = {
        // the start and the window
        {"starting at the stamp", OwnOneOff, {{"startdate", Now}}, "All", "", 0},
        {"starting a second later", OwnOneOff, {{"startdate", Now.addSecs(1)}}, "All", "", 1},
        {"30 Days: 30 March 23:59:59", OwnOneOff, {{"startdate", at(29, 23, 59, 59)}}, "30 Days", "", 1},
        {"30 Days: 31 March 00:00", OwnOneOff, {{"startdate", at(30, 0, 0, 0)}}, "30 Days", "", 0},
        {"60 Days: the last second", OwnOneOff, {{"startdate", at(59, 23, 59, 59)}}, "60 Days", "", 1},
        {"90 Days: the end day", OwnOneOff, {{"startdate", at(90, 0, 0, 0)}}, "90 Days", "", 0},
        {"6 Months: 182 days less a second", OwnOneOff, {{"startdate", at(181, 23, 59, 59)}}, "6 Months", "", 1},
        {"6 Months: 182 days", OwnOneOff, {{"startdate", at(182, 0, 0, 0)}}, "6 Months", "", 0},
        {"12 Months: 365 days less a second", OwnOneOff, {{"startdate", at(364, 23, 59, 59)}}, "12 Months", "", 1},
        {"12 Months: 365 days", OwnOneOff, {{"startdate", at(365, 0, 0, 0)}}, "12 Months", "", 0},
        {"a typed window that is no item", OwnOneOff, {{"startdate", Now.addDays(700)}}, "45 Days", "", 1},
        {"an empty window", OwnOneOff, {{"startdate", Now.addDays(700)}}, "", "", 1},
        {"a partly typed window", OwnOneOff, {{"startdate", Now.addDays(700)}}, "30 Day", "", 1},
        {"a window in other letters", OwnOneOff, {{"startdate", Now.addDays(700)}}, "30 days", "", 1},
        // the person filter
        {"a typed name selecting no entry", OwnOneOff, {}, "All", "~Cara", 1},
        {"the creator chosen", OwnOneOff, {}, "All", "Ben Dube", 1},
        {"another creator chosen", OwnOneOff, {}, "All", "Cara Nkosi", 0},
        {"the creator chosen, recurring", OwnRecurring, {}, "All", "Ben Dube", 1},
        {"another creator chosen, recurring", OwnRecurring, {}, "All", "Cara Nkosi", 0},
        // the statuses of the one-off tasks
        {"a slot in progress", OwnOneOff, {{"taskstat1", "In Progress"}}, "All", "", 1},
        {"the slot completed", OwnOneOff, {{"taskstat1", "Completed"}}, "All", "", 0},
        {"the slot completed, another open", OwnOneOff, {{"taskstat1", "Completed"}, {"taskto9", Me}}, "All", "", 1},
        {"completed overall", OwnOneOff, {{"taskstat", "Completed"}}, "All", "", 0},
        {"no overall status", OwnOneOff, {{"taskstat", Null}}, "All", "", 0},
        {"someone else's", OwnOneOff, {{"taskto1", "Cara Nkosi"}}, "All", "", 0},
        {"a recurring task by start", OwnOneOff, {{"recur", "1"}}, "All", "", 0},
        // the role's one-off tasks
        {"a role task two years ahead", RoleOneOff, {{"startdate", Now.addDays(730)}}, "30 Days", "Cara Nkosi", 1},
        {"a role task starting at the stamp", RoleOneOff, {{"startdate", Now}}, "All", "", 0},
        {"a role task completed overall", RoleOneOff, {{"taskstat", "Completed"}}, "All", "", 0},
        {"a role task with no status", RoleOneOff, {{"taskstat", Null}}, "All", "", 0},
        {"another role's task", RoleOneOff, {{"taskto1", "Cashier"}}, "All", "", 0},
        // the operator's recurring tasks
        {"next a second after the stamp", OwnRecurring, {{"recurdate1", Now.addSecs(1)}}, "All", "", 1},
        {"next at the stamp", OwnRecurring, {{"recurdate1", Now}}, "All", "", 0},
        {"next at the end", OwnRecurring, {{"enddate", Now.addDays(5)}, {"recurdate1", Now.addDays(5)}}, "All", "",
         0},
        {"next 30 March 23:59:59", OwnRecurring, {{"recurdate1", at(29, 23, 59, 59)}}, "30 Days", "", 1},
        {"next 31 March 00:00", OwnRecurring, {{"recurdate1", at(30, 0, 0, 0)}}, "30 Days", "", 0},
        {"next far ahead, no window", OwnRecurring, {{"recurdate1", Now.addDays(390)}}, "45 Days", "", 1},
        {"completed overall, the slot open", OwnRecurring, {{"taskstat", "Completed"}}, "All", "", 1},
        {"a null slot status", OwnRecurring, {{"taskstat1", Null}}, "All", "", 1},
        {"the slot completed, recurring", OwnRecurring, {{"taskstat1", "Completed"}}, "All", "", 0},
        {"the due slot someone else's",
         OwnRecurring,
         {{"recurdate1", Now.addDays(-1)}, {"taskto2", "Cara Nkosi"}, {"recurdate2", Now.addDays(1)}},
         "All",
         "",
         0},
        // the roles' recurring tasks
        {"a role's recurring task", RoleRecurring, {}, "All", "", 1},
        {"its end at the stamp", RoleRecurring, {{"enddate", Now}, {"recurdate1", Now.addDays(-3)}}, "All", "", 1},
        {"its branch date at the stamp", RoleRecurring, {{"korvashrecur", Now}}, "All", "", 1},
        {"its branch date a second before", RoleRecurring, {{"korvashrecur", Now.addSecs(-1)}}, "All", "", 0},
        {"no branch date", RoleRecurring, {{"korvashrecur", Null}}, "All", "", 0},
        {"only another branch's date", RoleRecurring, {{"korvashrecur", Null}, {"dravellrecur", Now.addDays(2)}},
         "All", "", 0},
        {"no recurdate1", RoleRecurring, {{"recurdate1", Null}}, "All", "", 0},
        {"the end at recurdate1", RoleRecurring, {{"recurdate1", Now.addDays(400)}}, "All", "", 0},
        {"under a window, completed, far ahead",
         RoleRecurring,
         {{"taskstat", "Completed"}, {"korvashrecur", Now.addDays(300)}},
         "30 Days",
         "Cara Nkosi",
         1},
    };
    for (const auto& c : cases) {
        // With the tables emptied, the listing can hold nothing but this case's one task.
        testsupport::emptyTables(db());
        const qint64 id = task(c.kind, c.cells);
        t().lists.ComboBox292.setText(c.window);
        const QString person = QString::fromUtf8(c.person);
        // The mark "~" is cut off before the text is set. "~Cara" leaves "Cara" in the box, which
        // matches no entry, so the filter stays off and Ben Dube's task is still listed.
        if (person.isEmpty())
            t().lists.ComboBox274.setItemIndex(0);
        else if (person.startsWith('~'))
            t().lists.ComboBox274.setText(person.mid(1));
        else
            t().lists.ComboBox274.setText(person);
        // The first case ticks the box; it stays ticked, so the later cases go through the handler
        // call in run().
        run();
        QStringList expected;
        for (int i = 0; i < c.times; ++i)
            expected << QString::number(id);
        EXPECT_EQ(listed(), expected) << c.what;
        // Odd window texts and null cells must be passed over silently, not reported to the
        // operator.
        EXPECT_TRUE(desktop.messages().empty()) << c.what;
    }
}

TEST_F(Future, the_selections_come_in_their_order_and_a_task_matching_two_is_listed_for_each)
{
    roles("HOD", "Cashier");
    // The tasks are stored in an order unlike the expected one, so the list cannot come out right
    // merely by following the keys.
    const qint64 cashierRec = task(RoleRecurring, {{"taskto1", "Cashier"}});
    const qint64 hodRec = task(RoleRecurring);
    const qint64 ownRec = task(OwnRecurring);
    const qint64 own = task(OwnOneOff);
    const qint64 cashier = task(RoleOneOff, {{"taskto1", "Cashier"}});
    // HOD is in slot 1 and the operator in slot 3, so both the role selection and the own
    // selection find this task.
    const qint64 hodAndMe = task(RoleOneOff, {{"taskto3", Me}});
    run();
    // One-off tasks of HOD, then of Cashier, then the operator's own; after them the own recurring
    // tasks and last those of the roles, with Cashier before HOD. The six tasks give seven rows
    // because hodAndMe is in two selections.
    EXPECT_EQ(listed(), ids({hodAndMe, cashier, own, hodAndMe, ownRec, cashierRec, hodRec}));
    EXPECT_EQ(t().Label2672.caption(), "7");

    // With the same role in both captions each role selection runs twice, and no step removes the
    // repeats.
    roles("HOD", "HOD");
    testsupport::emptyTables(db());
    const qint64 oneOff = task(RoleOneOff);
    const qint64 recurring = task(RoleRecurring);
    run();
    EXPECT_EQ(listed(), ids({oneOff, oneOff, recurring, recurring}));
}

TEST_F(Future, role_texts_that_are_no_role_names_give_only_the_own_rows)
{
    // Each text misses a role name by letter case, by being empty, by a trailing space or by being
    // another kind of name altogether. The match is exact.
    for (const char* text : {"hod", "", "HOD ", "Assistant_Vallo"}) {
        testsupport::emptyTables(db());
        roles(text, text);
        // This task is assigned to the very text in the captions. It still stays out, so a caption
        // equal to the slot is not enough: the text must be a known role name.
        task(RoleOneOff, {{"taskto1", text}});
        task(RoleOneOff);
        task(RoleRecurring);
        // The own selections do not depend on the captions, so these two rows remain for every
        // text.
        const qint64 own = task(OwnOneOff);
        const qint64 ownRec = task(OwnRecurring);
        run();
        EXPECT_EQ(listed(), ids({own, ownRec})) << text;
    }
}

TEST_F(Future, a_branch_without_columns_keeps_the_role_one_off_tasks_and_skips_the_recurring_ones)
{
    // The branch is changed after the sign-in, which works because the view reads it at each run.
    form.login.UserBranch = "Finance";
    roles("HOD", "");
    const qint64 oneOff = task(RoleOneOff);
    // Its korvashrecur is set, but that date counts only for the Korvash branch, so the task is
    // left out here without a message.
    task(RoleRecurring);
    const qint64 own = task(OwnOneOff);
    run();
    EXPECT_EQ(listed(), ids({oneOff, own}));
    EXPECT_TRUE(desktop.messages().empty());

    // The branch name has a space and its column, HeadOfficerecur, has none.
    form.login.UserBranch = "Head Office";
    testsupport::emptyTables(db());
    // The Korvash date is null, so the task can be listed only through the column of the new
    // branch.
    const qint64 headOffice = task(RoleRecurring, {{"korvashrecur", Null}, {"HeadOfficerecur", Now.addDays(3)}});
    // The opposite case: a Korvash date and none for Head Office, so it must not appear.
    task(RoleRecurring);
    run();
    EXPECT_EQ(listed(), ids({headOffice}));
    // The branch date gives 04/03/2018. The default recurdate1 would give 02/03/2018, so the two
    // cannot be confused.
    EXPECT_EQ(grid().cell(col::Start, 1), Today.addDays(3).toString("dd/MM/yyyy"));
}

// ---------------------------------------------------------------- the cells

TEST_F(Future, next_date_shows_the_start_the_operators_last_slot_or_the_branch_date)
{
    roles("HOD", "");
    const qint64 oneOff = task(OwnOneOff, {{"startdate", at(4, 9, 0, 0)}, {"newt1", "Y"}});
    // Slot 1 is open and due on 6 March, which is what lists the task. Slot 7 is completed and
    // holds 10 March, and the cell takes the date of the last slot with the operator's name,
    // whatever its status.
    const qint64 twoSlots = task(OwnRecurring, {{"recurdate1", at(5, 9, 0, 0)},
                                                {"taskto7", Me},
                                                {"taskstat7", "Completed"},
                                                {"recurdate7", at(9, 9, 0, 0)},
                                                {"newt1", "Y"},
                                                {"comadddate", at(-2, 8, 0, 0)}});
    // The database comparison that selects the task ignores letter case, while the search for the
    // slot whose date is shown does not.
    const qint64 otherLetters = task(OwnRecurring, {{"taskto1", "ANN SMITH"}});
    const qint64 role = task(RoleRecurring, {{"recurdate1", at(6, 9, 0, 0)}, {"korvashrecur", at(7, 9, 0, 0)}});
    run();
    // Fatal on failure, because the checks below rely on which task is in which row.
    ASSERT_EQ(listed(), ids({oneOff, twoSlots, otherLetters, role}));
    EXPECT_EQ(grid().cell(col::Start, 1), "05/03/2018");
    EXPECT_EQ(grid().cell(col::Seen, 1), "Y") << "a one-off task keeps the operator's seen flag";
    EXPECT_EQ(grid().cell(col::Start, 2), "10/03/2018") << "slot 7, not slot 1 which qualified";
    EXPECT_EQ(grid().cell(col::Seen, 2), "") << "no seen flag of its own";
    EXPECT_EQ(grid().cell(col::LastNote, 2), "") << "no last note of its own";
    EXPECT_EQ(grid().cell(col::Start, 3), "") << "no slot holds exactly the operator's name";
    EXPECT_EQ(grid().cell(col::Start, 4), "08/03/2018") << "the branch's date, not recurdate1";
    EXPECT_EQ(grid().cell(col::Person, 4), "Ben Dube");
}

// ---------------------------------------------------------------- the frame

TEST_F(Future, a_run_titles_the_list_heads_next_date_unticks_the_other_views_and_cuts_back)
{
    // Two of the other views are ticked beforehand, so that the run has something to untick.
    t().lists.CheckBox601.setChecked(true);
    t().lists.CheckBox320.setChecked(true);
    // Sixteen filler rows with the ids 901 to 916 stand for a longer earlier list, which the run
    // must overwrite and cut back.
    grid().setRowCount(17);
    for (int r = 1; r < grid().rowCount(); ++r)
        grid().setCell(col::Id, r, QString::number(900 + r));
    // A marker text: it shows that the run writes the other headings but leaves this one as it
    // was.
    grid().setCell(col::Seen, 0, "seen heading");
    t().newTaskForm.Panel77.show();
    // Any value but 0 would do; the run is expected to set it back to 0.
    form.login.Nowlogged = 4;
    const qint64 own = task(OwnOneOff, {{"enddate", at(19, 17, 0, 0)}});
    // With the view unticked, choosing a window must not query. The count becomes 16, the 17 rows
    // less the heading, and the filler ids stay.
    t().lists.ComboBox292.choose("90 Days");
    EXPECT_FALSE(t().lists.CheckBox332.checked()) << "unticked, the window only counts";
    EXPECT_EQ(t().Label2672.caption(), "16");
    EXPECT_EQ(grid().cell(col::Id, 1), "901");

    run();
    EXPECT_TRUE(t().lists.CheckBox332.checked());
    for (ui::CheckBox* other :
         {&t().lists.CheckBox320, &t().lists.CheckBox321, &t().lists.CheckBox319, &t().lists.CheckBox318,
          &t().lists.CheckBox548, &t().lists.CheckBox549, &t().lists.CheckBox601, &t().lists.CheckBox602})
        EXPECT_FALSE(other->checked()) << other->name().toStdString();
    EXPECT_EQ(t().lists.Label1513.caption(), "Tasks assigned by me : In The Future");
    EXPECT_EQ(grid().rowCells(0).mid(0, 6),
              (QStringList{"ID", "From", "Description", "Review date", "End Date", "Status"}));
    EXPECT_EQ(grid().cell(col::Start, 0), "Next Date");
    EXPECT_EQ(grid().cell(col::Seen, 0), "seen heading");
    EXPECT_EQ(grid().colWidth(col::Id), 60);
    EXPECT_EQ(grid().colWidth(col::LastNote), -1);
    EXPECT_FALSE(t().newTaskForm.Panel77.visible());
    EXPECT_TRUE(t().lists.Panel78.showing());
    EXPECT_EQ(form.login.Nowlogged, 0);
    EXPECT_EQ(grid().rowCount(), 3) << "the heading, the task and one empty row";
    EXPECT_EQ(listed(), ids({own}));
    EXPECT_EQ(grid().cell(col::End, 1), "20/03/2018");
    EXPECT_EQ(t().Label2672.caption(), "1");

    // A click on a heading cell sorts the list, and the sort replaces "Next Date" with the usual
    // text until the view runs again.
    t().lists.sg55FixedCellClick(col::Id, 0);
    EXPECT_EQ(grid().cell(col::Start, 0), "Start Date") << "the sort writes the usual headings";
    // The task starts tomorrow, so it is inside the shorter window as well and the same row comes
    // back.
    t().lists.ComboBox292.choose("30 Days");
    EXPECT_EQ(grid().cell(col::Start, 0), "Next Date") << "the window runs the ticked view again";
    EXPECT_EQ(listed(), ids({own}));
}

TEST_F(Future, no_match_leaves_the_heading_one_empty_row_and_a_count_of_0)
{
    roles("HOD", "Cashier");
    // It started yesterday and does not recur, so no selection takes it, and neither role has any
    // task.
    task(OwnOneOff, {{"startdate", Now.addDays(-1)}});
    run();
    EXPECT_EQ(grid().rowCount(), 2);
    EXPECT_EQ(grid().cell(col::Id, 1), "");
    EXPECT_EQ(grid().cell(col::Start, 0), "Next Date");
    EXPECT_EQ(t().Label2672.caption(), "0");
}

TEST_F(Future, typing_a_window_runs_the_view_at_every_text_and_a_partial_one_lists_as_all)
{
    // One starts on 11 March and the other on 20 April, so the "30 Days" end of 31 March falls
    // between them.
    const qint64 soon = task(OwnOneOff, {{"startdate", Now.addDays(10)}});
    const qint64 later = task(OwnOneOff, {{"startdate", Now.addDays(50)}});
    run();
    for (const char* typed : {"3", "30", "30 D", "30 Days"}) {
        // Typing fires the change handler of the box, and as run() has ticked the view, each text
        // queries again. "30 D" is no item and lists both tasks; the full "30 Days" leaves the
        // first.
        t().lists.ComboBox292.type(typed);
        EXPECT_EQ(listed(), QString(typed) == "30 Days" ? ids({soon}) : ids({soon, later})) << typed;
        EXPECT_TRUE(desktop.messages().empty()) << typed;
    }
}

TEST_F(Future, the_person_filter_runs_the_ticked_view_again_with_its_chosen_person)
{
    task(OwnOneOff);
    const qint64 cara = task(OwnOneOff, {{"taskfrom", "Cara Nkosi"}});
    run();
    EXPECT_EQ(t().Label2672.caption(), "2");
    // The choice alone must refresh the list, so run() is not called again.
    t().lists.ComboBox274.choose("Cara Nkosi");
    EXPECT_EQ(listed(), ids({cara}));
}

TEST_F(Future, the_view_only_reads_and_the_next_run_shows_a_task_saved_at_another_workstation)
{
    const qint64 first = task(OwnOneOff);
    run();
    EXPECT_EQ(listed(), ids({first}));

    // A second connection stands for the other workstation: the row is saved without the screen
    // being told of it.
    data::Connection other(params());
    // The operator is in slot 4 here, and no status is given for that slot. A null slot status
    // counts as open, so the task is listed.
    data::Query save(other, "INSERT INTO tasks (taskfrom, taskto4, recur, startdate, taskstat) "
                            "VALUES (:from, :to, '0', :start, 'Not Started')");
    save.bind("from", "Cara Nkosi").bind("to", Me).bind("start", Now.addDays(1));
    save.execSql();
    const qint64 second = save.lastInsertId();

    // The checksum is taken after the insert and before the run, so a difference could come only
    // from the run itself. CHECKSUM TABLE returns the table name first and the sum in field 1.
    data::Query sum(db(), "CHECKSUM TABLE tasks");
    sum.open();
    const QString before = sum.field(1).asString();
    run();
    EXPECT_EQ(listed(), ids({first, second}));
    // Opening the query again executes it again, so this reads a fresh checksum and not the
    // earlier row.
    sum.open();
    EXPECT_EQ(sum.field(1).asString(), before);
}

} // namespace
} // namespace futuretasks
