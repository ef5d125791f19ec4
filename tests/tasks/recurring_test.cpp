// Recurring tasks: the next-date rule, the occurrence copy and the move of
// the operator's date on Save (completing, another status, the end of the
// series), "Start Next Recurrence", a box that holds no number, and two
// workstations at once.
#include "support/atonce.h"
#include "support/mainwindowfixture.h"
#include "tasks/newtask.h"
#include "tasks/recurring.h"
#include "tasks/taskmanagerscreen.h"
#include "tasks/tasksave.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace recurtest {

using tasks::NextDateCase;
using tasks::Recurrence;
using testsupport::Cell;

// The defaults matter to the tables below: on(2018, 3, 5) is nine o'clock sharp, so an expected
// date written without a time also checks that 09:00:00 survived the move.
QDateTime on(int y, int m, int d, int h = 9, int min = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

// ---------------------------------------------------------------- the next-date rule, no server

TEST(NextDate, each_option_moves_as_its_case_says_and_keeps_the_time)
{
    // C and N rows follow the same arithmetic in this table. O departs from it for a day of the
    // month, a named weekday and weekly, so changing one of those options needs a look at its O
    // row as well.
    const NextDateCase C = NextDateCase::Completing, O = NextDateCase::OtherStatus,
                       N = NextDateCase::NextRecurrence;
    const struct
    {
        const char* what;
        std::optional<Recurrence> option;
        // One text serves all three boxes, so a row need not say which box its option reads. The
        // blanks around 29 in the leap-year row show that the number is accepted with blanks round
        // it.
        const char* value; ///< the day, weekday or months box, as the option uses it
        QDateTime from;
        NextDateCase nextCase;
        // A named weekday moves seven days first and then on to the day: Wednesday 7 March 2018
        // plus seven is the 14th, and the next Friday is the 16th. From a Wednesday the 14th
        // already fits and stays. A name that matches no weekday runs on to Monday, here the 19th.
        QDateTime expected;
    } cases[] = {
        {"every day", Recurrence::EveryDay, "", on(2018, 3, 5), C, on(2018, 3, 6)},
        {"every day over a month's end, the seconds kept", Recurrence::EveryDay, "", on(2018, 2, 28, 7, 35, 12), N,
         on(2018, 3, 1, 7, 35, 12)},
        {"every weekday from a Thursday", Recurrence::EveryWeekday, "", on(2018, 3, 8), N, on(2018, 3, 9)},
        {"every weekday from a Friday", Recurrence::EveryWeekday, "", on(2018, 3, 9), C, on(2018, 3, 12)},
        {"every weekday from a Saturday", Recurrence::EveryWeekday, "", on(2018, 3, 10), N, on(2018, 3, 12)},
        {"every weekday from a Friday, another status too", Recurrence::EveryWeekday, "", on(2018, 3, 9), O,
         on(2018, 3, 12)},
        {"every day except Sunday from a Saturday", Recurrence::EveryDayExceptSunday, "", on(2018, 3, 10), C,
         on(2018, 3, 12)},
        {"every day except Sunday from a Friday", Recurrence::EveryDayExceptSunday, "", on(2018, 3, 9), C,
         on(2018, 3, 10)},
        {"day 15 from 15 January", Recurrence::DayOfMonth, "15", on(2018, 1, 15), C, on(2018, 2, 15)},
        {"day 10 from 25 January", Recurrence::DayOfMonth, "10", on(2018, 1, 25), N, on(2018, 2, 10)},
        {"day 30 from 30 January: February's last day", Recurrence::DayOfMonth, "30", on(2018, 1, 30), C,
         on(2018, 2, 28)},
        {"day 30 from there: back on the 30th", Recurrence::DayOfMonth, "30", on(2018, 2, 28), C, on(2018, 3, 30)},
        {"day 31 from 31 January 2023, a start", Recurrence::DayOfMonth, "31", on(2023, 1, 31), N, on(2023, 2, 28)},
        {"day 29 in a leap year's February", Recurrence::DayOfMonth, " 29 ", on(2024, 1, 29), C, on(2024, 2, 29)},
        {"last day from 31 January 2024", Recurrence::LastDayOfMonth, "", on(2024, 1, 31), N, on(2024, 2, 29)},
        {"last day from 31 January 2023", Recurrence::LastDayOfMonth, "", on(2023, 1, 31), C, on(2023, 2, 28)},
        {"last day from 28 February 2023", Recurrence::LastDayOfMonth, "", on(2023, 2, 28), N, on(2023, 3, 31)},
        {"every 3 months from 31 January 2023", Recurrence::EveryMonths, "3", on(2023, 1, 31), N, on(2023, 4, 30)},
        {"every 3 months from there", Recurrence::EveryMonths, "3", on(2023, 4, 30), N, on(2023, 7, 30)},
        {"every 3 months, another status alike", Recurrence::EveryMonths, "3", on(2018, 1, 10), O, on(2018, 4, 10)},
        {"every Friday from Wednesday 7 March 2018", Recurrence::EveryNamedWeekday, "Friday", on(2018, 3, 7), C,
         on(2018, 3, 16)},
        {"every Wednesday from a Monday: nine days", Recurrence::EveryNamedWeekday, "Wednesday", on(2018, 3, 5), N,
         on(2018, 3, 14)},
        {"every Wednesday from a Wednesday: seven days", Recurrence::EveryNamedWeekday, "Wednesday", on(2018, 3, 7),
         N, on(2018, 3, 14)},
        {"every Tuesday typed in small letters, from a Monday", Recurrence::EveryNamedWeekday, "tuesday",
         on(2018, 3, 5), C, on(2018, 3, 13)},
        {"a weekday the box does not know: on to the Monday", Recurrence::EveryNamedWeekday, "Fri", on(2018, 3, 7),
         C, on(2018, 3, 19)},
        {"weekly", Recurrence::Weekly, "", on(2023, 3, 10, 8), N, on(2023, 3, 17, 8)},
        {"monthly: the next month's last day", Recurrence::Monthly, "", on(2018, 1, 15), C, on(2018, 2, 28)},
        {"monthly from there", Recurrence::Monthly, "", on(2018, 2, 28), N, on(2018, 3, 31)},
        {"monthly, another status alike", Recurrence::Monthly, "", on(2018, 1, 31), O, on(2018, 2, 28)},
        {"no option: the date stays", std::nullopt, "", on(2018, 3, 5), C, on(2018, 3, 5)},
        // Another status's three differences.
        {"another status, day 25: one month and no more", Recurrence::DayOfMonth, "25", on(2018, 1, 10), O,
         on(2018, 2, 10)},
        {"another status, every Friday: seven days and no more", Recurrence::EveryNamedWeekday, "Friday",
         on(2018, 3, 7), O, on(2018, 3, 14)},
        {"another status, weekly: unmoved", Recurrence::Weekly, "", on(2018, 3, 7), O, on(2018, 3, 7)},
    };
    // Day of the month keeps aiming at its number: 30 January gives 28 February, then 30 March.
    // Every-N-months works from the stored date alone, so a shortened day stays short: 31 January
    // gives 30 April and then 30 July, not the 31st.
    for (const auto& c : cases) {
        // A row with std::nullopt has no option ticked, and its date must come back unchanged
        // rather than raise an error.
        tasks::RecurrenceChoice choice{c.option, c.value, c.value, c.value};
        EXPECT_EQ(tasks::NextOccurrence(c.from, choice, c.nextCase), c.expected) << c.what;
    }
}

// A bad number surfaces as a std::runtime_error whose text is what the operator reads, so the
// wording is compared exactly. The same empty day box passes under another status, because that
// case moves one month without reading the day.
TEST(NextDate, a_box_without_a_whole_number_is_the_conversion_message_where_it_is_used)
{
    const struct
    {
        const char* what;
        Recurrence option;
        const char* value;
        NextDateCase nextCase;
        // Day 45 is refused although day 31 is accepted and shortened in the table above:
        // shortening applies to a day that some month has, not to any large number.
        const char* message; ///< empty: a date is formed
    } cases[] = {
        {"an empty day box, completing", Recurrence::DayOfMonth, "", NextDateCase::Completing,
         "'' is not a valid integer value"},
        {"letters in the day box, a start", Recurrence::DayOfMonth, "x", NextDateCase::NextRecurrence,
         "'x' is not a valid integer value"},
        {"day 0", Recurrence::DayOfMonth, "0", NextDateCase::Completing, "'0/2/2018' is not a valid date"},
        {"day 45", Recurrence::DayOfMonth, "45", NextDateCase::NextRecurrence, "'45/2/2018' is not a valid date"},
        {"an empty day box, another status: the day is not read", Recurrence::DayOfMonth, "",
         NextDateCase::OtherStatus, ""},
        {"an empty months box, completing", Recurrence::EveryMonths, "", NextDateCase::Completing,
         "'' is not a valid integer value"},
        {"an empty months box, another status too", Recurrence::EveryMonths, "", NextDateCase::OtherStatus,
         "'' is not a valid integer value"},
        {"an empty months box, a start", Recurrence::EveryMonths, "", NextDateCase::NextRecurrence,
         "'' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The third field stays empty, since no row here depends on a weekday name; the day and
        // months boxes both get the row's text.
        const tasks::RecurrenceChoice choice{c.option, c.value, {}, c.value};
        try {
            // Starting from 15 January makes the target February 2018, which is where the
            // "/2/2018" in the invalid-date messages comes from: day 0 becomes '0/2/2018'.
            tasks::NextOccurrence(on(2018, 1, 15), choice, c.nextCase);
            // Reached when no exception came. A row that expects a message then fails here, so a
            // date formed from a bad box cannot pass unnoticed.
            EXPECT_STREQ(c.message, "");
        } catch (const std::runtime_error& e) {
            // Works in both directions: a row expecting a date has an empty message, and an
            // unexpected exception then fails against it with its own text shown.
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// ---------------------------------------------------------------- on the screen

class RecurringTask : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    // Sue Super is neither creator nor assignee of the default task, so what she may do in these
    // tests comes from this setting alone.
    RecurringTask() : testsupport::MainWindow(QStringLiteral("TaskSupervisors=Sue Super")) {}

    // Builds the state every screen test starts from: a fixed clock, five operators, two role
    // names and the branch they sign in to.
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base set-up returns from that function but not from this one.
        // Without this check the inserts would run against a database that was not prepared.
        if (HasFatalFailure())
            return;
        // The clock reads 10:12:05 while the default occurrences are at 09:00:00 on the same day,
        // so a copy dated from the clock instead of the occurrence shows up as a difference.
        desktop.fakeClock().set(on(2018, 3, 5, 10, 12, 5));
        for (const char* name : {"Ann Smith", "Ben Dube", "Cara Nkosi", "Dan Moyo", "Sue Super"})
            insert("users", {{"Name", name}, {"Code", name}, {"LidNo", "1"}});
        insertCodes(43, 1, {"HOD", "Cashier"});
        insert("branch", {{"branchname", "Korvash"}, {"nextir", "7"}});
    }

    tasks::TaskManagerScreen& t() { return *form.Tasks; }

    // Signs the operator in and sets the role caption each time. The empty default matters in
    // loops: a plain as("Ben Dube") after an "HOD" sign-in clears the earlier role.
    void as(const QString& name, const QString& role1 = {})
    {
        signIn(params(), name, "Korvash");
        t().reports.Label1569.setCaption(role1);
        t().taskman.show();
        t().taskman.bringToFront();
    }

    /** A recurring "Every Day" task from Cara to Ann and Ben, unless the cells say otherwise. */
    qint64 task(std::vector<Cell> cells)
    {
        // Remembers which columns the caller gave, in lower case, so a default is added only where
        // none was given and no column appears twice in the insert.
        std::map<QString, bool> named;
        for (const Cell& c : cells)
            named[c.column.toLower()] = true;
        // Both assignees' occurrences are 5 March at 09:00, while the series starts on 1 March at
        // 07:30 and ends on 31 March at 23:00. The two times of day let a test tell which date a
        // result was taken from.
        const std::vector<Cell> defaults = {
            {"taskfrom", "Cara Nkosi"},     {"taskto1", "Ann Smith"},      {"taskto2", "Ben Dube"},
            {"description", "Lock up"},     {"startdate", on(2018, 3, 1, 7, 30)},
            {"revdate", on(2018, 3, 1, 7, 30)}, {"enddate", on(2018, 3, 31, 23)},
            {"taskprior", "Normal"},        {"taskstat", "In Progress"},   {"taskstat1", "In Progress"},
            {"taskstat2", "In Progress"},   {"recur", "1"},                {"recura", "1"},
            {"train", "N"},                 {"recurday", ""},              {"recdayofweek", ""},
            {"recurgam", ""},               {"recurmail", "1"},            {"taskfull", "Check the doors~"},
            {"recurdate1", on(2018, 3, 5)}, {"recurdate2", on(2018, 3, 5)}};
        for (const Cell& d : defaults)
            if (!named.count(d.column.toLower()))
                cells.push_back(d);
        // Starts at 'b' because recura is ticked in the defaults. A test that wants another option
        // must switch recura off itself, as with {"recura", "0"}, {"recurd", "1"}, or two options
        // would be ticked.
        for (char option = 'b'; option <= 'i'; ++option)
            if (!named.count(QStringLiteral("recur") + QLatin1Char(option)))
                cells.push_back({QStringLiteral("recur") + QLatin1Char(option), "0"});
        return insertAll("tasks", cells);
    }

    // Opens the task the way an operator does, by selecting its row. The id is written into column
    // 0 by hand, so the task need not belong to the view being shown.
    void open(qint64 id)
    {
        t().lists.Panel78.show();
        t().lists.sg55.setCell(0, 1, QString::number(id));
        t().lists.sg55.setCell(2, 1, QStringLiteral("Lock up"));
        t().lists.sg55.selectCell(0, 1);
        // This assertion leaves open() but not its caller, so after a failure here the later
        // checks of the same test still run and may fail as a consequence.
        ASSERT_TRUE(t().editor.Panel79.visible());
    }

    /** Opens the task, chooses the status and saves. */
    void saveStatus(qint64 id, const QString& status)
    {
        open(id);
        t().editor.ComboBox69.setText(status);
        t().editor.Button167.click();
    }

    // Gives null a text of its own, "(null)", because the tests tell an empty column from one that
    // was not written. The column name is placed into the SQL, as a name cannot be a bound
    // parameter; the id is bound.
    QString column(qint64 id, const QString& name)
    {
        data::Query q(db(), QStringLiteral("SELECT %1 FROM tasks WHERE tranid = :id").arg(name));
        q.bind("id", id);
        q.open();
        return q.field(name).isNull() ? QStringLiteral("(null)") : q.field(name).asString();
    }
    // A null column comes back as an invalid QDateTime, so isValid() on the result means that a
    // date was stored.
    QDateTime at(qint64 id, const QString& name)
    {
        data::Query q(db(), QStringLiteral("SELECT %1 FROM tasks WHERE tranid = :id").arg(name));
        q.bind("id", id);
        q.open();
        return q.field(name).isNull() ? QDateTime() : q.field(name).asDateTime();
    }
    /** The copies filed after task `id`, in order. */
    std::vector<qint64> copiesOf(qint64 id)
    {
        // Finds copies by a higher tranid than the series task, so the task under test must be
        // inserted last before the action. Tasks and copies left by earlier rounds of a loop have
        // lower numbers and are not counted.
        data::Query q(db(), "SELECT tranid FROM tasks WHERE tranid > :id ORDER BY tranid");
        q.bind("id", id);
        std::vector<qint64> ids;
        for (q.open(); !q.eof(); q.next())
            ids.push_back(q.field("tranid").asInt64());
        return ids;
    }
};

// Ben holds slot 2 and completes his occurrence. The finished work goes into a separate one-off
// task in his name, while the series task stays open with his next date.
TEST_F(RecurringTask, completing_files_the_copy_and_moves_only_the_holders_date)
{
    as("Ben Dube");
    const qint64 id = task({});
    saveStatus(id, "Completed");
    EXPECT_EQ(desktop.errors(), QStringList());
    EXPECT_FALSE(t().editor.Panel79.visible());

    const std::vector<qint64> copies = copiesOf(id);
    ASSERT_EQ(copies.size(), 1u);
    const qint64 copy = copies.front();
    // The copy no longer recurs and holds Ben alone, moved from slot 2 to slot 1. The "(null)"
    // rows are columns the copy leaves unset, which differs from the "0" and "" it writes
    // elsewhere.
    const std::pair<const char*, const char*> expected[] = {
        {"taskuser", "Ben Dube"},  {"taskfrom", "Cara Nkosi"}, {"taskto1", "Ben Dube"},
        {"taskto2", "(null)"},     {"description", "Lock up"}, {"recur", "0"},
        {"recura", "0"},           {"recure", "0"},            {"recurf", "(null)"},
        {"recurg", "(null)"},      {"recurh", "0"},            {"recuri", "0"},
        {"taskprior", "Normal"},   {"taskstat", "Completed"},  {"taskstat1", "(null)"},
        {"taskfull", "Check the doors~"}, {"recurday", ""},    {"taskorder", "1"},
        {"newtf", "Y"},            {"newt1", "Y"},             {"newt15", "Y"},
        {"train", "N"},            {"korvashstat", "(null)"},  {"comaddf", "(null)"},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(column(copy, name), value) << name;
    // Start and end are both the occurrence being completed, 5 March at 09:00, not the series' 1
    // March and not the clock's 10:12:05.
    EXPECT_EQ(at(copy, "startdate"), on(2018, 3, 5));
    EXPECT_EQ(at(copy, "enddate"), on(2018, 3, 5));
    // This column of the copy carries 1 March at 07:30, the value the series task has as its start
    // and review date, although both assignees' occurrences are on 5 March.
    EXPECT_EQ(at(copy, "recurdate1"), on(2018, 3, 1, 7, 30));
    EXPECT_TRUE(at(copy, "taskdate").isValid());
    EXPECT_TRUE(at(copy, "statusday").isValid());

    // Every day moves the date by one, from 5 to 6 March. That is before the end on 31 March, so
    // both the slot and the whole task keep "In Progress" below.
    EXPECT_EQ(at(id, "recurdate2"), on(2018, 3, 6));
    EXPECT_EQ(at(id, "recurdate1"), on(2018, 3, 5)) << "the other assignee's occurrence stays";
    // Completing turns the stored "1" into "0"; saving another status leaves it at "1", as a later
    // test checks.
    EXPECT_EQ(column(id, "recurmail"), "0");
    EXPECT_EQ(column(id, "taskstat2"), "In Progress");
    EXPECT_EQ(column(id, "taskstat"), "In Progress");
}

// Completing the last occurrence closes the operator's slot. The task as a whole closes with it
// only when no other assigned slot is still open.
TEST_F(RecurringTask, the_series_ends_only_strictly_past_the_end_and_the_task_with_the_last_slot)
{
    const struct
    {
        const char* what;
        QDateTime end;
        const char* firstSlot;
        // "None" counts as an unassigned slot. Every row stores "In Progress" as slot 3's status,
        // so the first and third rows differ in the name alone, and the name decides whether the
        // slot holds the task open.
        const char* thirdSlotName;
        const char* slot, *whole;
    } cases[] = {
        {"past the end, slot 1 completed: the slot and the task", on(2018, 3, 31, 23), "Completed", "None",
         "Completed", "Completed"},
        {"past the end, slot 1 still open: the slot only", on(2018, 3, 31, 23), "In Progress", "None", "Completed",
         "In Progress"},
        {"an assigned slot 3 still open holds the task", on(2018, 3, 31, 23), "Completed", "Dan Moyo", "Completed",
         "In Progress"},
        {"the next occurrence equal to the end to the second: it goes on", on(2018, 4, 1, 9), "Completed", "None",
         "In Progress", "In Progress"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        as("Ben Dube");
        // Ben's date is 31 March at 09:00, so the next one is 1 April at 09:00. Against an end of
        // 31 March 23:00 that is past; against an end of 1 April 09:00 it is equal, and the series
        // goes on.
        const qint64 id = task({{"enddate", c.end},
                                {"recurdate2", on(2018, 3, 31)},
                                {"taskstat1", c.firstSlot},
                                {"taskto3", c.thirdSlotName},
                                {"taskstat3", "In Progress"}});
        saveStatus(id, "Completed");
        EXPECT_EQ(desktop.errors(), QStringList());
        // The date moves and a copy is filed in every row, even when the series ends with this
        // save, so the last occurrence is recorded like the others.
        EXPECT_EQ(at(id, "recurdate2"), on(2018, 4, 1));
        EXPECT_EQ(column(id, "taskstat2"), c.slot);
        EXPECT_EQ(column(id, "taskstat"), c.whole);
        EXPECT_EQ(copiesOf(id).size(), 1u);
    }
}

// Another status also files a copy, but one with fewer columns filled, and the date moves by the
// OtherStatus rule, under which weekly stays where it is.
TEST_F(RecurringTask, another_status_files_its_copy_with_the_branch_status)
{
    const struct
    {
        const char* what;
        const char* operatorName;
        const char* role;
        // In the first row the role stands in slot 1, so the operator is matched through the role
        // and the date that moves is the branch's korvashrecur instead of a slot's recurdate.
        std::vector<Cell> cells;
        const char* movedColumn;
        QDateTime moved;
        // The copy keeps the addressee by which the operator was matched: the role name for a role
        // member, the person's own name for an assignee.
        const char* copyTo;
    } cases[] = {
        {"a HOD member, every day: the branch's date one day on", "Ann Smith", "HOD",
         {{"taskto1", "HOD"}, {"taskto2", ""}, {"korvashrecur", on(2018, 3, 5)}, {"korvashstat", ""}},
         "korvashrecur", on(2018, 3, 6), "HOD"},
        {"an assignee, weekly: the date unmoved", "Ben Dube", "", {{"recura", "0"}, {"recurh", "1"}}, "recurdate2",
         on(2018, 3, 5), "Ben Dube"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        as(c.operatorName, c.role);
        const qint64 id = task(c.cells);
        saveStatus(id, "Deferred");
        EXPECT_EQ(desktop.errors(), QStringList());
        const std::vector<qint64> copies = copiesOf(id);
        ASSERT_EQ(copies.size(), 1u);
        const qint64 copy = copies.front();
        EXPECT_EQ(column(copy, "taskstat"), "Deferred");
        // The status lands in korvashstat of the copy even for Ben, who is an ordinary assignee.
        // The copy made on completing leaves that column null.
        EXPECT_EQ(column(copy, "korvashstat"), "Deferred");
        EXPECT_EQ(column(copy, "taskto1"), c.copyTo);
        EXPECT_EQ(column(copy, "taskuser"), "(null)");
        EXPECT_EQ(column(copy, "train"), "(null)");
        EXPECT_EQ(column(copy, "recurh"), "(null)");
        EXPECT_EQ(at(copy, "startdate"), on(2018, 3, 5));
        EXPECT_EQ(at(id, c.movedColumn), c.moved);
        // The series task keeps its mail mark and its status: a deferred occurrence is recorded in
        // the copy alone.
        EXPECT_EQ(column(id, "recurmail"), "1");
        EXPECT_EQ(column(id, "taskstat"), "In Progress");
    }
}

// Slot 12 takes the same route as the low slots, from the choice of date column to the check that
// closes the task.
TEST_F(RecurringTask, a_holder_of_slot_12_moves_and_ends_like_slot_2)
{
    as("Dan Moyo");
    // Slots 1 and 2 are already completed, so Dan's is the last one open. His date moves from 31
    // March to 1 April, past the end, and his slot and the whole task close together.
    const qint64 id = task({{"taskto12", "Dan Moyo"},
                            {"taskstat12", "In Progress"},
                            {"recurdate12", on(2018, 3, 31)},
                            {"taskstat1", "Completed"},
                            {"taskstat2", "Completed"}});
    saveStatus(id, "Completed");
    EXPECT_EQ(desktop.errors(), QStringList());
    EXPECT_EQ(at(id, "recurdate12"), on(2018, 4, 1));
    EXPECT_EQ(column(id, "recurmail"), "0");
    EXPECT_EQ(column(id, "taskstat12"), "Completed");
    EXPECT_EQ(column(id, "taskstat"), "Completed");
    ASSERT_EQ(copiesOf(id).size(), 1u);
    EXPECT_EQ(column(copiesOf(id).front(), "taskto1"), "Dan Moyo");
}

// Runs two completions on one task, so the second starts from the date the first stored. It shows
// that a shortened February does not shorten March.
TEST_F(RecurringTask, day_30_completed_in_january_and_again_reaches_february_then_march)
{
    as("Ben Dube");
    desktop.fakeClock().set(on(2018, 1, 30, 10));
    // The end is pushed to December because the default of 31 March 23:00 would come close to the
    // dates reached here; this test is about the day, not the end of the series.
    const qint64 id = task({{"recura", "0"},
                            {"recurd", "1"},
                            {"recurday", "30"},
                            {"recurdate2", on(2018, 1, 30)},
                            {"enddate", on(2018, 12, 31, 23)}});
    saveStatus(id, "Completed");
    EXPECT_EQ(at(id, "recurdate2"), on(2018, 2, 28));
    // Completing can be repeated because Ben's slot still reads "In Progress" after the first
    // save, so choosing "Completed" counts as a new change. From 28 February the stored day 30
    // gives 30 March.
    saveStatus(id, "Completed");
    EXPECT_EQ(at(id, "recurdate2"), on(2018, 3, 30));
    EXPECT_EQ(desktop.errors(), QStringList());
    const std::vector<qint64> copies = copiesOf(id);
    ASSERT_EQ(copies.size(), 2u);
    // Each copy starts on the date that was due before its save moved it: 30 January for the
    // first, 28 February for the second.
    EXPECT_EQ(at(copies[0], "startdate"), on(2018, 1, 30));
    EXPECT_EQ(at(copies[1], "startdate"), on(2018, 2, 28));
}

// The number must be converted before anything is written. If the copy were filed first, a failed
// conversion would leave it behind, and the corrected second try would file another.
TEST_F(RecurringTask, an_empty_day_or_months_box_writes_nothing_until_it_is_filled)
{
    const struct
    {
        const char* what;
        std::vector<Cell> cells;
        bool start; ///< "Start Next Recurrence", else Save completing
        // From 5 March, day 15 gives 15 April and three months give 5 June. Save keeps the
        // occurrence's 09:00, while the start uses the series' 07:30.
        QDateTime movedTo;
    } cases[] = {
        {"day of the month, Save", {{"recura", "0"}, {"recurd", "1"}}, false, on(2018, 4, 15)},
        {"every N months, Save", {{"recura", "0"}, {"recurg", "1"}}, false, on(2018, 6, 5)},
        {"day of the month, the start", {{"recura", "0"}, {"recurd", "1"}}, true, on(2018, 4, 15, 7, 30)},
        {"every N months, the start", {{"recura", "0"}, {"recurg", "1"}}, true, on(2018, 6, 5, 7, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        as("Ben Dube");
        const qint64 id = task(c.cells);
        // The two dates and the status are joined into one text, so a single comparison after the
        // failed try shows that none of the three was written.
        const QString before = column(id, "recurdate1") + column(id, "recurdate2") + column(id, "taskstat");
        // The failed try and the corrected one go through the same steps, so the filled box is the
        // only thing that changes the outcome.
        const auto press = [&] {
            if (c.start) {
                t().editor.Button609.click();
            } else {
                t().editor.ComboBox69.setText("Completed");
                t().editor.Button167.click();
            }
        };
        open(id);
        ASSERT_TRUE(t().editor.Button609.visible());
        press();
        EXPECT_EQ(desktop.errors(), QStringList{"'' is not a valid integer value"});
        EXPECT_TRUE(copiesOf(id).empty());
        EXPECT_EQ(column(id, "recurdate1") + column(id, "recurdate2") + column(id, "taskstat"), before);
        EXPECT_TRUE(t().editor.Panel79.visible()) << "the editor stays with what was typed";

        // Empties the recorded messages; otherwise the first try's error would still be listed
        // when the second try is checked for having none.
        desktop.clearMessages();
        if (c.start)
            open(id); // the button stays hidden until the task is opened again
        // Both boxes are filled, but the ticked option decides which number counts, so the same
        // two lines serve all four rows.
        t().editor.Edit342.setText("15");
        t().editor.Edit418.setText("3");
        press();
        EXPECT_EQ(desktop.errors(), QStringList());
        EXPECT_EQ(copiesOf(id).size(), 1u);
        // Ben is in slot 2, so Save moves recurdate2. For the start slot 1's date is read instead,
        // as that action moves the other slots' dates too.
        EXPECT_EQ(at(id, c.start ? "recurdate1" : "recurdate2"), c.movedTo);
    }
}

// The start differs from completing: it files an open task for all assignees, takes slot 1's date
// as the occurrence and gives every slot the same next date.
TEST_F(RecurringTask, start_next_recurrence_files_slot_1s_occurrence_and_moves_every_date)
{
    desktop.fakeClock().set(on(2023, 3, 10, 9));
    // Slot 1's 10 March plus one week is the 17th. The time is the 07:30 of the start date, not
    // the 08:00 of the occurrence.
    const QDateTime next = on(2023, 3, 17, 7, 30);
    const struct
    {
        const char* what;
        QDateTime end;
        bool completed;
    } cases[] = {
        {"the end far ahead", on(2023, 12, 31, 16), false},
        {"the new date equal to the end to the second", next, false},
        {"the new date past the end: sixteen statuses completed", next.addSecs(-1), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        as("Ann Smith");
        // Slot 2 is given 24 March, a week beyond the new date, so the test can tell "all slots
        // set to slot 1's next date" from "each slot moved by a week".
        const qint64 id = task({{"recura", "0"},
                                {"recurh", "1"},
                                {"recurdate1", on(2023, 3, 10, 8)},
                                {"recurdate2", on(2023, 3, 24, 8)},
                                {"startdate", on(2023, 3, 1, 7, 30)},
                                {"enddate", c.end},
                                {"taskto12", "Dan Moyo"}});
        open(id);
        ASSERT_TRUE(t().editor.Button609.visible());
        EXPECT_EQ(t().editor.Button609.caption(), "Start Next Recurrence");
        t().editor.Button609.click();
        EXPECT_EQ(desktop.errors(), QStringList());
        EXPECT_FALSE(t().editor.Button609.visible());
        // The screen shows 17 March at 08:00, the occurrence's own time, while the row stores
        // 07:30; the two are meant to differ here.
        EXPECT_EQ(QDateTime(t().editor.dt106.date(), t().editor.dt107.time()), on(2023, 3, 17, 8))
            << "the working date kept";

        const std::vector<qint64> copies = copiesOf(id);
        ASSERT_EQ(copies.size(), 1u);
        const qint64 copy = copies.front();
        EXPECT_EQ(at(copy, "startdate"), on(2023, 3, 10, 8));
        // Five days on at the end's time of day.
        const QDateTime due(QDate(2023, 3, 15), c.end.time());
        // For the first row the due date is 15 March at 16:00: five days after the occurrence on
        // the 10th, with the hour taken from the end of the series.
        EXPECT_EQ(at(copy, "enddate"), due);
        EXPECT_EQ(at(copy, "revdate"), due);
        // Slot 12 keeps its name but gets no status: "Not Started" is checked in slots 1 and 10,
        // and null in slots 11, 12 and 15.
        const std::pair<const char*, const char*> expected[] = {
            {"taskuser", "Ann Smith"}, {"taskfrom", "Cara Nkosi"},   {"taskto1", "Ann Smith"},
            {"taskto2", "Ben Dube"},   {"taskto12", "Dan Moyo"},     {"description", "Lock up"},
            {"recur", "0"},            {"recurh", "(null)"},          {"taskprior", "Normal"},
            {"taskstat", "Not Started"}, {"taskstat1", "Not Started"}, {"taskstat10", "Not Started"},
            {"taskstat11", "(null)"},  {"taskstat12", "(null)"},     {"taskstat15", "(null)"},
            {"recurdate1", "(null)"},  {"newtf", "(null)"},          {"korvashstat", "(null)"},
        };
        for (const auto& [name, value] : expected)
            EXPECT_EQ(column(copy, name), value) << name;
        EXPECT_EQ(column(copy, "taskfull"),
                  QStringLiteral("Task created from task : %1~Check the doors~").arg(id));
        EXPECT_TRUE(at(copy, "taskdate").isValid());
        EXPECT_TRUE(at(copy, "task15date").isValid());

        // Runs over all slots, including those without an assignee, and slot 2 comes back from 24
        // to 17 March.
        for (int n = 1; n <= tasks::SlotCount; ++n)
            EXPECT_EQ(at(id, QStringLiteral("recurdate%1").arg(n)), next) << n;
        // The whole task's status with the first and last slots stand for the sixteen. Slot 15 was
        // not given a status, so it stays null while the series runs and becomes "Completed" once
        // the end is passed.
        for (const QString& name : {QStringLiteral("taskstat"), QStringLiteral("taskstat1"),
                                    QStringLiteral("taskstat15")})
            EXPECT_EQ(column(id, name), c.completed ? "Completed" : name == "taskstat15" ? "(null)" : "In Progress")
                << name.toStdString();
    }
}

TEST_F(RecurringTask, a_role_tasks_start_keeps_the_role_and_leaves_the_branch_columns)
{
    desktop.fakeClock().set(on(2023, 3, 10, 9));
    as("Ann Smith", "HOD");
    // The branch's own date, 12 March, differs from slot 1's, 10 March. The result of 11 March
    // therefore proves that slot 1's date was used. The default end in 2018 is already behind it,
    // so the branch status is also checked with the end passed.
    const qint64 id = task({{"taskto1", "HOD"},
                            {"taskto2", ""},
                            {"korvashstat", "In Progress"},
                            {"korvashrecur", on(2023, 3, 12, 8)},
                            {"recurdate1", on(2023, 3, 10, 8)}});
    open(id);
    ASSERT_TRUE(t().editor.Button609.visible());
    t().editor.Button609.click();
    const std::vector<qint64> copies = copiesOf(id);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(column(copies.front(), "taskto1"), "HOD");
    EXPECT_EQ(column(id, "korvashstat"), "In Progress");
    EXPECT_EQ(at(id, "korvashrecur"), on(2023, 3, 12, 8));
    EXPECT_EQ(at(id, "recurdate1"), on(2023, 3, 11, 7, 30));
}

// Cara is the creator, Ben an assignee and Sue a supervisor; Dan has no part in the task, so he
// gets no button.
TEST_F(RecurringTask, only_those_who_may_change_the_status_see_or_run_the_start)
{
    const struct
    {
        const char* who;
        bool shown;
    } cases[] = {{"Cara Nkosi", true}, {"Ben Dube", true}, {"Sue Super", true}, {"Dan Moyo", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        as(c.who);
        const qint64 id = task({});
        open(id);
        EXPECT_EQ(t().editor.Button609.visible(), c.shown);
        if (c.shown)
            continue;
        // Calls the handler directly, past the hidden button, to check that the right is tested
        // there as well and not just where the button is shown.
        t().editor.Button609Click();
        EXPECT_TRUE(copiesOf(id).empty());
        EXPECT_EQ(at(id, "recurdate1"), on(2018, 3, 5));
    }
    // A one-off task offers no start.
    as("Ann Smith");
    // Ann is the assignee and would see the button on a recurring task, so its absence here comes
    // from recur being "0".
    open(task({{"recur", "0"}}));
    EXPECT_FALSE(t().editor.Button609.visible());
}

// ---------------------------------------------------------------- two workstations

class RecurringAtOnce : public testsupport::DbTest
{
protected:
    // Extra cells are appended without looking for duplicates, unlike the screen fixture's task(),
    // so pass only columns that are not in this list.
    qint64 recurring(const std::vector<Cell>& extra = {})
    {
        std::vector<Cell> cells = {{"taskfrom", "Cara Nkosi"},
                                   {"taskto1", "Ann Smith"},
                                   {"taskto2", "Ben Dube"},
                                   {"description", "Lock up"},
                                   {"taskstat", "In Progress"},
                                   {"recur", "1"},
                                   {"recura", "1"},
                                   {"startdate", on(2018, 3, 1, 7, 30)},
                                   {"enddate", on(2018, 12, 31, 23)},
                                   {"recurdate1", on(2018, 3, 5)},
                                   {"recurdate2", on(2018, 3, 5)}};
        cells.insert(cells.end(), extra.begin(), extra.end());
        return insertAll("tasks", cells);
    }
    qint64 copies(qint64 id)
    {
        data::Query q(db(), "SELECT COUNT(*) AS n FROM tasks WHERE tranid > :id");
        q.bind("id", id);
        q.open();
        return q.field("n").asInt64();
    }
    QDateTime at(qint64 id, const QString& name)
    {
        data::Query q(db(), QStringLiteral("SELECT %1 FROM tasks WHERE tranid = :id").arg(name));
        q.bind("id", id);
        q.open();
        return q.field(name).isNull() ? QDateTime() : q.field(name).asDateTime();
    }
};

// The second start must notice that the first has already moved the dates and file nothing, even
// though its own copy of the task still shows the old ones.
TEST_F(RecurringAtOnce, two_starts_of_one_task_file_one_occurrence_and_move_the_dates_once)
{
    const tasks::RecurrenceChoice everyDay{Recurrence::EveryDay, {}, {}, {}};
    // A clash depends on timing and need not happen in one run, so the pair is tried ten times,
    // each with a fresh task.
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        const qint64 id = recurring();
        // Both workstations opened the task before either pressed the button.
        const tasks::OpenedTask opened = tasks::ReadOpenedTask(db(), QString::number(id), "Korvash");
        const QString who[] = {"Ann Smith", "Ben Dube"};
        // Counts the calls that returned true, here those that report a filed occurrence: one of
        // the two, whichever came first.
        EXPECT_EQ(testsupport::CountAtOnce(params(), 2,
                                           [&](data::Connection& c, int i) {
                                               return tasks::StartNextRecurrence(c, opened, everyDay,
                                                                                 on(2018, 12, 31, 23), who[i])
                                                   .filed;
                                           }),
                  1);
        EXPECT_EQ(copies(id), 1);
        // One move gives 6 March at the start date's 07:30. Had both calls moved the dates, this
        // would read 7 March.
        EXPECT_EQ(at(id, "recurdate1"), on(2018, 3, 6, 7, 30));
        EXPECT_EQ(at(id, "recurdate2"), on(2018, 3, 6, 7, 30));
        exec("DELETE FROM tasks");
    }
}

TEST_F(RecurringAtOnce, two_assignees_completing_at_once_each_file_their_copy_and_move_their_own_date)
{
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        const qint64 id = recurring({{"taskstat1", "In Progress"}, {"taskstat2", "In Progress"}});
        const QString who[] = {"Ann Smith", "Ben Dube"};
        EXPECT_EQ(testsupport::CountAtOnce(params(), 2,
                                           [&](data::Connection& c, int i) {
                                               // Filled by hand with what the editor would hold.
                                               // Both remembered statuses are "In Progress", so
                                               // "Completed" counts as a change, and recur makes it
                                               // the completion of an occurrence.
                                               tasks::EditedTask e;
                                               e.id = QString::number(id);
                                               e.recur = true;
                                               e.options[std::size_t(Recurrence::EveryDay)] = true;
                                               e.status = "Completed";
                                               e.ownStatus = e.statusAsOpened = "In Progress";
                                               e.occurrence = on(2018, 3, 5);
                                               // The slot is identified by the name it held on
                                               // opening, so the two calls differ in this name and
                                               // in the operator alone.
                                               e.ownSlotName = who[i];
                                               e.peopleBox = "Cara Nkosi";
                                               e.description = "Lock up";
                                               tasks::SaveEditedTask(c, e, {.userName = who[i], .userBranch = "Korvash"},
                                                                     on(2018, 3, 5, 10));
                                               // The call has no result to count, so true means
                                               // that it came through without an exception; two is
                                               // expected.
                                               return true;
                                           }),
                  2);
        EXPECT_EQ(copies(id), 2);
        // Ordered by name and not by tranid, since either assignee may have filed first.
        data::Query q(db(), "SELECT taskto1 FROM tasks WHERE tranid > :id ORDER BY taskto1");
        q.bind("id", id);
        QStringList to;
        for (q.open(); !q.eof(); q.next())
            to << q.field("taskto1").asString();
        EXPECT_EQ(to, (QStringList{"Ann Smith", "Ben Dube"}));
        // Both dates stand one day on, so neither save wrote the other's date back to 5 March.
        EXPECT_EQ(at(id, "recurdate1"), on(2018, 3, 6));
        EXPECT_EQ(at(id, "recurdate2"), on(2018, 3, 6));
        exec("DELETE FROM tasks");
    }
}

} // namespace recurtest
