// The task calendar of the task manager against the server: the tasks due
// on a picked day (the six selections, their bounds and order, the
// own-slot test), the frame of the run, the person filter, the print right,
// the bold days, and a task moved meanwhile by another workstation.
#include "data/connection.h"
#include "data/query.h"
#include "support/mainwindowfixture.h"
#include "tasks/calendarday.h"
#include "tasks/taskmanagerscreen.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace calendarday {
namespace {

namespace col = tasks::listcol;
using testsupport::Cell;

/** Wednesday 14 March 2018, 10:12:30: the start stamp of every run. */
const QDateTime Now(QDate(2018, 3, 14), QTime(10, 12, 30));
/** The picked day, a week later. */
const QDate Day(2018, 3, 21);
// The operator signed in for each test, also written into the slot columns as the person a task is
// assigned to. The slot test minds the letters: "ann smith" or "ANN SMITH" in taskto1 is not this
// operator and lists nothing.
const QString Me = QStringLiteral("Ann Smith");
const data::Value Null{data::null};

QDateTime on(int h, int m, int s = 0)
{
    return QDateTime(Day, QTime(h, m, s));
}

// The review window runs from 00:01 to 23:59, the occurrence window from 00:00:01 to 23:59:59.
// Both are open at both ends, as the cases further down show: a review at 00:01:00 is out and one
// at 00:01:01 is in. In the bold mask day d is bit d - 1, so bits 2, 20 and 27 are the 3rd, 21st
// and 28th.
TEST(CalendarDay, the_windows_of_a_day_and_the_bold_days_of_april)
{
    EXPECT_EQ(tasks::DayReviewWindow(Day), std::make_pair(on(0, 1), on(23, 59)));
    EXPECT_EQ(tasks::OccurrenceWindow(Day), std::make_pair(on(0, 0, 1), on(23, 59, 59)));
    for (unsigned month = 1; month <= 12; ++month)
        EXPECT_EQ(tasks::TaskCalendarBoldDays(month), month == 4 ? (1u << 2 | 1u << 20 | 1u << 27) : 0u) << month;
}

// Signs the operator in on a fixed clock, writes tasks straight into the table and reads the
// result back from the grid cells. A test calls task() first, then pick(), then listed(), because
// the grid shows the table as it was at the last pick.
class DayView : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base leaves just the base's own function, so this one has to
        // stop by itself; otherwise the sign-in would run without a usable set-up.
        if (HasFatalFailure())
            return;
        // Pinned before the sign-in and the first pick. Cases compare dates with this stamp to the
        // second: a branch date at the stamp is listed, one a second later is not.
        desktop.fakeClock().set(Now);
        signIn(params(), Me, "Korvash");
        t().taskman.show();
        t().taskman.bringToFront();
        roles("HOD", "");
        // Five items is a length at which a pick leaves the filter alone, so the picks do not
        // refill it from the users table.
        t().lists.ComboBox274.setItems({"All", "Ben Dube", "Cara Nkosi", "Dan Moyo", "Eve Zulu"});
    }

    tasks::TaskManagerScreen& t() { return *form.Tasks; }
    ui::StringGrid& grid() { return t().lists.sg55; }

    // The run takes the operator's two roles from these captions, so a change takes effect at the
    // next pick. The text has to be the role name exactly: "hod", or "Cashier " with a trailing
    // blank, gives no role tasks, although a taskto1 of "hod" in the table does match the role
    // HOD.
    void roles(const QString& first, const QString& second)
    {
        t().reports.Label1569.setCaption(first);
        t().reports.Label1570.setCaption(second);
    }

    qint64 task(std::vector<Cell> cells, const std::vector<Cell>& overrides)
    {
        for (const Cell& o : overrides) {
            // The default has to go before the override is added, or the insert would name the
            // column twice. For {"revdate", Null} the default 10:00 is dropped and the null takes
            // its place. If the overrides name a column twice, the last one stays.
            std::erase_if(cells, [&](const Cell& c) { return c.column == o.column; });
            cells.push_back(o);
        }
        return insertAll("tasks", cells);
    }

    /** The kinds of task the view lists, each as it is listed on the picked day with nothing changed. */
    enum Kind { RoleOneOff, RoleRecurring, OwnOneOff, OwnRecurring };
    // The defaults of a kind meet one selection and no other, so a case that changes a single
    // column shows the effect of that condition alone.
    qint64 task(Kind kind, const std::vector<Cell>& overrides = {})
    {
        switch (kind) {
        case RoleOneOff:
            return task({{"taskfrom", "Ben Dube"}, {"taskto1", "HOD"}, {"recur", "0"}, {"revdate", on(10, 0)},
                         {"startdate", Now.addDays(-3)}, {"enddate", Now.addDays(20)}, {"taskstat", "Not Started"},
                         {"korvashstat", "In Progress"}, {"taskorder", "1"}},
                        overrides);
        // Qualifies by a review date on the day together with a branch recurrence date not later
        // than the stamp. No status is set, as none is looked at for this kind.
        case RoleRecurring:
            return task({{"taskfrom", "Ben Dube"}, {"taskto1", "HOD"}, {"recur", "1"}, {"revdate", on(10, 0)},
                         {"startdate", Now.addDays(-30)}, {"enddate", Now.addDays(300)},
                         {"korvashrecur", Now.addDays(-1)}, {"taskorder", "1"}},
                        overrides);
        case OwnOneOff:
            return task({{"taskfrom", "Ben Dube"}, {"taskto1", Me}, {"recur", "0"}, {"revdate", on(10, 0)},
                         {"startdate", Now.addDays(-3)}, {"enddate", Now.addDays(20)}, {"taskstat", "Not Started"}},
                        overrides);
        // The review date lies 40 days off, so the task can come in by its occurrence alone. Slot
        // 1 pairs taskto1 with recurdate1: an occurrence counts for the operator if the same slot
        // names the operator.
        case OwnRecurring:
            return task({{"taskfrom", "Ben Dube"}, {"taskto1", Me}, {"recur", "1"}, {"revdate", Now.addDays(40)},
                         {"startdate", Now.addDays(-30)}, {"enddate", Now.addDays(300)}, {"recurdate1", on(10, 0)},
                         {"taskstat", "In Progress"}},
                        overrides);
        }
        return 0;
    }

    /** The operator picks the day in the calendar. */
    void pick(const QDate& day = Day) { t().calendar.mc11.choose(day); }

    /** Column 0 of the rows the run wrote: every row below the heading whose ID is not empty. */
    QStringList listed()
    {
        // Stops at the first empty ID, so a gap in the rows would cut the list short and show up
        // as a missing task.
        QStringList ids;
        for (int r = 1; r < grid().rowCount() && !grid().cell(col::Id, r).isEmpty(); ++r)
            ids << grid().cell(col::Id, r);
        return ids;
    }
    static QStringList ids(std::initializer_list<qint64> keys)
    {
        QStringList out;
        for (qint64 k : keys)
            out << QString::number(k);
        return out;
    }
};

// ---------------------------------------------------------------- what is listed

TEST_F(DayView, each_task_is_listed_by_its_review_date_or_next_occurrence_its_statuses_and_its_slots)
{
    // Each case changes a few columns of a kind and states how many rows the task must fill. The
    // bounds come in pairs a second apart: 23:58:59 is listed, 23:59:00 is not. A task in which
    // the operator holds two open slots, taskto1 and taskto7, still fills one row.
    const struct
    {
        const char* what;
        Kind kind;
        std::vector<Cell> cells;
        int times;
    } cases[] = {
        // the review window of the one-off tasks, the operator's and the roles'
        {"own: at 00:01:00", OwnOneOff, {{"revdate", on(0, 1, 0)}}, 0},
        {"own: at 00:01:01", OwnOneOff, {{"revdate", on(0, 1, 1)}}, 1},
        {"own: at 23:58:59", OwnOneOff, {{"revdate", on(23, 58, 59)}}, 1},
        {"own: at 23:59:00", OwnOneOff, {{"revdate", on(23, 59, 0)}}, 0},
        {"own: the day before", OwnOneOff, {{"revdate", on(10, 0).addDays(-1)}}, 0},
        {"own: no review date", OwnOneOff, {{"revdate", Null}}, 0},
        {"role: at 00:01:00", RoleOneOff, {{"revdate", on(0, 1, 0)}}, 0},
        {"role: at 00:01:01", RoleOneOff, {{"revdate", on(0, 1, 1)}}, 1},
        {"role: at 23:58:59", RoleOneOff, {{"revdate", on(23, 58, 59)}}, 1},
        {"role: at 23:59:00", RoleOneOff, {{"revdate", on(23, 59, 0)}}, 0},
        // the branch status of a role's one-off task; the overall status plays no part
        {"role: no branch status", RoleOneOff, {{"korvashstat", Null}}, 0},
        {"role: completed at the branch", RoleOneOff, {{"korvashstat", "Completed"}}, 0},
        {"role: only another branch's status", RoleOneOff, {{"korvashstat", Null}, {"dravellstat", "In Progress"}}, 0},
        {"role: completed overall, open at the branch", RoleOneOff, {{"taskstat", "Completed"}}, 1},
        {"role: another role's task", RoleOneOff, {{"taskto1", "Cashier"}}, 0},
        {"role: the role in other letters", RoleOneOff, {{"taskto1", "hod"}}, 1},
        {"role: a recurring task by review date", RoleOneOff, {{"recur", "1"}, {"korvashrecur", Null}}, 0},
        // the statuses and slots of the operator's one-off tasks
        {"own: completed overall", OwnOneOff, {{"taskstat", "Completed"}}, 0},
        {"own: no overall status", OwnOneOff, {{"taskstat", Null}}, 0},
        {"own: the slot completed", OwnOneOff, {{"taskstat1", "Completed"}}, 0},
        {"own: the slot in progress", OwnOneOff, {{"taskstat1", "In Progress"}}, 1},
        {"own: the slot completed, another open", OwnOneOff, {{"taskstat1", "Completed"}, {"taskto12", Me}}, 1},
        {"own: two open slots", OwnOneOff, {{"taskto7", Me}}, 1},
        {"own: the slot in other letters", OwnOneOff, {{"taskto1", "ann smith"}}, 0},
        {"own: someone else's", OwnOneOff, {{"taskto1", "Cara Nkosi"}}, 0},
        // the recurring tasks of the roles
        {"role recurring: at 00:01:00", RoleRecurring, {{"revdate", on(0, 1, 0)}}, 0},
        {"role recurring: at 00:01:01", RoleRecurring, {{"revdate", on(0, 1, 1)}}, 1},
        {"role recurring: at 23:58:59", RoleRecurring, {{"revdate", on(23, 58, 59)}}, 1},
        {"role recurring: at 23:59:00", RoleRecurring, {{"revdate", on(23, 59, 0)}}, 0},
        {"role recurring: the branch date at the stamp", RoleRecurring, {{"korvashrecur", Now}}, 1},
        {"role recurring: the branch date a second later", RoleRecurring, {{"korvashrecur", Now.addSecs(1)}}, 0},
        {"role recurring: no branch date", RoleRecurring, {{"korvashrecur", Null}}, 0},
        {"role recurring: only another branch's date",
         RoleRecurring,
         {{"korvashrecur", Null}, {"dravellrecur", Now.addDays(-1)}},
         0},
        {"role recurring: completed everywhere",
         RoleRecurring,
         {{"taskstat", "Completed"}, {"korvashstat", "Completed"}, {"taskstat1", "Completed"}},
         1},
        {"role recurring: starting next year", RoleRecurring, {{"startdate", Now.addDays(365)}}, 1},
        // the operator's recurring tasks by their next occurrence
        {"own recurring: at 00:00:01", OwnRecurring, {{"recurdate1", on(0, 0, 1)}}, 0},
        {"own recurring: at 00:00:02", OwnRecurring, {{"recurdate1", on(0, 0, 2)}}, 1},
        {"own recurring: at 23:59:58", OwnRecurring, {{"recurdate1", on(23, 59, 58)}}, 1},
        {"own recurring: at 23:59:59", OwnRecurring, {{"recurdate1", on(23, 59, 59)}}, 0},
        {"own recurring: at its end", OwnRecurring, {{"enddate", on(10, 0)}}, 0},
        {"own recurring: a second before its end", OwnRecurring, {{"enddate", on(10, 0, 1)}}, 1},
        {"own recurring: no end", OwnRecurring, {{"enddate", Null}}, 0},
        {"own recurring: starting at the stamp", OwnRecurring, {{"startdate", Now}}, 1},
        {"own recurring: starting a second later", OwnRecurring, {{"startdate", Now.addSecs(1)}}, 0},
        {"own recurring: no start", OwnRecurring, {{"startdate", Null}}, 0},
        {"own recurring: completed overall", OwnRecurring, {{"taskstat", "Completed"}}, 0},
        {"own recurring: the slot completed", OwnRecurring, {{"taskstat1", "Completed"}}, 0},
        {"own recurring: a null slot status", OwnRecurring, {{"taskstat1", Null}}, 1},
        {"own recurring: the due slot someone else's",
         OwnRecurring,
         {{"recurdate1", on(10, 0).addDays(1)}, {"taskto2", "Cara Nkosi"}, {"recurdate2", on(10, 0)}},
         0},
        {"own recurring: due in another slot of mine",
         OwnRecurring,
         {{"recurdate1", on(10, 0).addDays(1)}, {"taskto9", Me}, {"recurdate9", on(10, 0)}},
         1},
        {"own recurring: the slot in other letters", OwnRecurring, {{"taskto1", "ANN SMITH"}}, 0},
        {"own recurring: a one-off task by occurrence", OwnRecurring, {{"recur", "0"}, {"revdate", Null}}, 0},
        // dates never set
        {"own: every date null",
         OwnOneOff,
         {{"revdate", Null}, {"startdate", Null}, {"enddate", Null}, {"recurdate1", Null}},
         0},
        {"role recurring: every date null",
         RoleRecurring,
         {{"revdate", Null}, {"startdate", Null}, {"enddate", Null}, {"korvashrecur", Null}},
         0},
    };
    for (const auto& c : cases) {
        // Emptied first so that the one task of the case is the only candidate; otherwise the
        // tasks of earlier cases would be listed too.
        testsupport::emptyTables(db());
        const qint64 id = task(c.kind, c.cells);
        pick();
        QStringList expected;
        for (int i = 0; i < c.times; ++i)
            expected << QString::number(id);
        EXPECT_EQ(listed(), expected) << c.what;
        EXPECT_TRUE(desktop.messages().empty()) << c.what;
    }
}

// The order is: one-off tasks of the second role, then of the first, recurring tasks of the second
// role, then of the first, the operator's one-off tasks, and last the operator's recurring ones.
// The tasks are inserted in nearly the opposite order, so the order of the keys cannot produce the
// expected list.
TEST_F(DayView, the_six_selections_come_in_their_order_with_one_running_row_number)
{
    roles("HOD", "Cashier");
    const qint64 ownRec = task(OwnRecurring);
    // Within one role's recurring tasks the higher taskorder comes first, so 5 stands above 1
    // although it was inserted later.
    const qint64 hodRecLow = task(RoleRecurring, {{"taskorder", "1"}});
    const qint64 hodRecHigh = task(RoleRecurring, {{"taskorder", "5"}});
    const qint64 cashierRec = task(RoleRecurring, {{"taskto1", "Cashier"}});
    const qint64 own = task(OwnOneOff);
    // Meets two selections, as a task of HOD in slot 1 and as the operator's in slot 4, and is
    // listed in both: the selections are not merged.
    const qint64 hodAndMe = task(RoleOneOff, {{"taskto4", Me}, {"taskstat4", "In Progress"}});
    const qint64 cashier = task(RoleOneOff, {{"taskto1", "Cashier"}});
    pick();
    EXPECT_EQ(listed(), ids({cashier, hodAndMe, cashierRec, hodRecHigh, hodRecLow, own, hodAndMe, ownRec}));
    EXPECT_EQ(grid().rowCount(), 10) << "the heading, the eight rows and one empty row";
    // The recurring task shows its review date, not the occurrence that qualified it.
    EXPECT_EQ(grid().cell(col::Review, 8), Now.addDays(40).toString("dd/MM/yyyy"));
    EXPECT_EQ(grid().cell(col::Person, 1), "Ben Dube");

    // The same role twice lists its tasks twice; a text that is no role name adds none.
    const struct
    {
        const char* first;
        const char* second;
        QStringList expected;
    } cases[] = {
        {"HOD", "HOD", ids({hodAndMe, hodAndMe, hodRecHigh, hodRecLow, hodRecHigh, hodRecLow, own, hodAndMe, ownRec})},
        {"", "", ids({own, hodAndMe, ownRec})},
        {"Cashier ", "hod", ids({own, hodAndMe, ownRec})},
        {"Workshop_Admin", "Manager", ids({own, hodAndMe, ownRec})},
    };
    // The tasks stay as they are and just the captions change between picks. With HOD in both
    // places its one-off group comes twice, then its recurring group twice, so the recurring rows
    // run 5, 1, 5, 1 by taskorder.
    for (const auto& c : cases) {
        roles(c.first, c.second);
        pick();
        EXPECT_EQ(listed(), c.expected) << c.first << "/" << c.second;
    }
}

TEST_F(DayView, a_branch_without_columns_gets_only_the_operators_own_tasks)
{
    // The role selections read columns named after the branch, such as korvashstat and
    // korvashrecur. A branch without them must drop these selections quietly, while the operator's
    // own, which go by taskstat and the slot columns, still run.
    form.login.UserBranch = "Nowhere";
    roles("HOD", "Cashier");
    task(RoleOneOff);
    task(RoleRecurring);
    const qint64 own = task(OwnOneOff);
    const qint64 ownRec = task(OwnRecurring);
    pick();
    EXPECT_EQ(listed(), ids({own, ownRec}));
    EXPECT_TRUE(desktop.messages().empty());
}

// ---------------------------------------------------------------- the frame of the run

TEST_F(DayView, a_day_without_tasks_after_a_longer_list_shows_its_title_the_headings_and_one_empty_row)
{
    // A long list comes first, so that the next pick has to shrink the grid and clear old rows; on
    // a fresh grid no leftovers could show.
    for (int i = 0; i < 20; ++i)
        task(OwnOneOff);
    // Ticked to give the run something to act on: CheckBox321 has to be cleared, CheckBox320 has
    // to survive.
    t().lists.CheckBox321.setChecked(true);
    t().lists.CheckBox320.setChecked(true);
    t().Label2672.setCaption("20");
    pick();
    ASSERT_EQ(listed().size(), 20);
    EXPECT_EQ(t().Label2672.caption(), "");

    pick(Day.addDays(1));
    EXPECT_EQ(t().lists.Label1513.caption(), "Tasks assigned to me : 22/03/2018");
    EXPECT_EQ(grid().rowCount(), 2);
    EXPECT_EQ(listed(), QStringList());
    const QStringList headings{"ID",          "From",   "Description", "Review date", "End Date",
                               "Status",      "",       "",            "Start Date",  "Priority"};
    for (int c = 0; c < tasks::TaskListColumns; ++c) {
        if (c != col::LastNote && c != col::Seen) {
            EXPECT_EQ(grid().cell(c, 0), headings[c]) << c;
        }
        EXPECT_EQ(grid().cell(c, 1), "") << c;
    }
    EXPECT_EQ(t().Label2672.caption(), "");
    EXPECT_EQ(grid().colWidth(col::Id), 60);
    for (int c : {int(col::LastNote), int(col::Seen), int(col::Priority)})
        EXPECT_EQ(grid().colWidth(c), -1) << c;
    EXPECT_TRUE(t().lists.Panel78.visible());
    EXPECT_FALSE(t().newTaskForm.Panel77.visible());
    EXPECT_FALSE(t().editor.Panel79.visible());
    for (ui::CheckBox* box :
         {&t().lists.CheckBox318, &t().lists.CheckBox319, &t().lists.CheckBox321, &t().lists.CheckBox332,
          &t().lists.CheckBox548, &t().lists.CheckBox549, &t().lists.CheckBox601, &t().lists.CheckBox602})
        EXPECT_FALSE(box->checked()) << box->name().toStdString();
    EXPECT_TRUE(t().lists.CheckBox320.checked()) << "the default view's box keeps its tick";
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(DayView, the_person_filter_never_narrows_the_day_and_is_refilled_only_when_short)
{
    // The three differ in LidNo: 1 and 10 get into the refilled filter, 01 does not, so a 1 behind
    // another digit is not enough. Zoe is inserted before Abe, yet the refill lists Abe first, by
    // name.
    insert("users", {{"Name", "Zoe Able"}, {"Code", "zoe"}, {"LidNo", "1"}});
    insert("users", {{"Name", "Abe Bloch"}, {"Code", "abe"}, {"LidNo", "10"}});
    insert("users", {{"Name", "Off Duty"}, {"Code", "off"}, {"LidNo", "01"}});
    const qint64 own = task(OwnOneOff);
    const qint64 other = task(OwnOneOff, {{"taskfrom", "Cara Nkosi"}});

    // Index 3 is Dan Moyo, as "All" has index 0. Neither task comes from that person, so a filter
    // at work would empty the list.
    t().lists.ComboBox274.setItemIndex(3);
    ASSERT_EQ(t().lists.ComboBox274.text(), "Dan Moyo");
    pick();
    EXPECT_EQ(listed(), ids({own, other}));
    EXPECT_EQ(t().lists.ComboBox274.count(), 5) << "five items are kept";
    EXPECT_EQ(t().lists.ComboBox274.text(), "Dan Moyo");

    // One item fewer than the fixture gives: four is short, five is not. The refill replaces the
    // old items and keeps "All" at the top.
    t().lists.ComboBox274.setItems({"All", "Ben Dube", "Cara Nkosi", "Dan Moyo"});
    t().lists.ComboBox274.setItemIndex(2);
    pick();
    EXPECT_EQ(listed(), ids({own, other}));
    EXPECT_EQ(t().lists.ComboBox274.items(), (QStringList{"All", "Abe Bloch", "Zoe Able"}));
}

// The right is the 128th character, index 127, and must be 1. A shorter string is filled with
// zeros to 128, so 100 ones gain 28 zeros and grant nothing; a longer one is left uncut. In the
// case of 130 characters the 128th is 0, and the ones behind it do not help.
TEST_F(DayView, print_shows_by_right_128_and_the_rights_string_comes_out_128_long)
{
    const QString ones128 = QString(128, '1');
    const struct
    {
        QString rights;
        bool print;
        QString after;
    } cases[] = {
        {QString(100, '1'), false, QString(100, '1') + QString(28, '0')},
        {QString(), false, QString(128, '0')},
        {QString(127, '1'), false, QString(127, '1') + "0"},
        {ones128, true, ones128},
        {QString(127, '1') + "0" + "11", false, QString(127, '1') + "011"},
        {QString(150, '1'), true, QString(150, '1')},
    };
    for (const auto& c : cases) {
        form.login.SecureString = c.rights;
        // Shown before each pick, so a case that expects no button proves that the pick hid it.
        t().editor.Button618.show();
        pick();
        EXPECT_EQ(t().editor.Button618.visible(), c.print) << c.rights.size();
        EXPECT_EQ(form.login.SecureString, c.after) << c.rights.size();
    }
}

TEST_F(DayView, the_calendar_starts_its_weeks_on_monday_and_marks_april_3_21_and_28_in_any_year)
{
    EXPECT_EQ(t().calendar.mc11.firstDayOfWeek(), Qt::Monday);
    const quint32 april = 1u << 2 | 1u << 20 | 1u << 27;
    const struct
    {
        int year, month;
        quint32 days;
    } cases[] = {{2023, 4, april}, {2024, 4, april}, {2024, 3, 0}, {2024, 5, 0}, {1999, 12, 0}};
    for (const auto& c : cases) {
        // Set to something other than 0 for each month, because a request for the month's bold
        // days must reset the counter just as a click does.
        form.login.Nowlogged = 7;
        EXPECT_EQ(t().calendar.mc11.askMonthInfo(c.year, c.month), c.days) << c.year << "/" << c.month;
        EXPECT_EQ(form.login.Nowlogged, 0);
    }
    EXPECT_TRUE(t().calendar.mc11.isBold(QDate(2024, 4, 21)));
    EXPECT_FALSE(t().calendar.mc11.isBold(QDate(2024, 4, 22)));
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(DayView, a_click_resets_the_idle_counter_and_leaves_the_tasks_as_they_are)
{
    const qint64 id = task(OwnOneOff);
    form.login.Nowlogged = 9;
    const qint64 before = rowCount("tasks");
    pick();
    EXPECT_EQ(form.login.Nowlogged, 0);
    EXPECT_EQ(rowCount("tasks"), before);
    // Read from the table and not from the grid: neither column was set at the insert, and both
    // must still be null after the day was viewed.
    data::Query q(db(), "SELECT newt1, comadd1 FROM tasks WHERE tranid = :id");
    q.bind("id", id);
    q.open();
    EXPECT_TRUE(q.field("newt1").isNull()) << "the view marks nothing seen";
    EXPECT_TRUE(q.field("comadd1").isNull());
}

// ---------------------------------------------------------------- two workstations

TEST_F(DayView, a_task_moved_at_another_workstation_leaves_the_day_at_the_next_pick)
{
    const qint64 moved = task(OwnOneOff);
    const qint64 stays = task(OwnOneOff);
    pick();
    EXPECT_EQ(listed(), ids({moved, stays}));

    // A second connection with the same parameters plays the other workstation. The change does
    // not pass through the screen, which finds it by reading the table again at the next pick.
    data::Connection other(params());
    data::Query u(other, "UPDATE tasks SET revdate = :rev WHERE tranid = :id");
    u.bind("rev", on(10, 0).addDays(2)).bind("id", moved);
    u.execSql();
    pick();
    EXPECT_EQ(listed(), ids({stays}));
    EXPECT_EQ(grid().rowCount(), 3) << "one empty row below the day's task";
    pick(Day.addDays(2));
    EXPECT_EQ(listed(), ids({moved}));
}

} // namespace
} // namespace calendarday
