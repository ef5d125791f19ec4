// "Tasks assigned by me" in progress and completed, "Tasks assigned to me :
// Completed" and the list a click on the task marquee opens, against the
// server: which tasks each lists, the person filter, the frame of the run,
// bad filter input and a slot completed at another workstation.
#include "data/query.h"
#include "support/mainwindowfixture.h"
#include "tasks/ownlists.h"
#include "tasks/taskmanagerscreen.h"
#include "ui/scrollingtext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

// Named: the test files of this folder are compiled together.
namespace ownlists_test {

namespace col = tasks::listcol;
using testsupport::Cell;

/** Tuesday 20 March 2018, 14:30:15: the start stamp of every run. */
const QDateTime Now(QDate(2018, 3, 20), QTime(14, 30, 15));
// The name the fixture signs in with. The views match it against taskfrom or the taskto columns,
// and it is also an entry of the person filter, so a test can choose the operator as the person.
const QString Me = QStringLiteral("Ann Smith");
// Writes a database null into a cell. That is a different case from an empty string, which one of
// the recurrence cases below stores on purpose.
const data::Value Null{data::null};

/** Slots first to last all "Completed", then these cells. */
std::vector<Cell> slotsCompleted(int first, int last, std::initializer_list<Cell> then = {})
{
    // Both ends count: 1 and 5 give taskstat1 to taskstat5, while 2 and 15 leave slot 1 to the
    // defaults of the task. The cells in then come last, so that in task() they win over a slot
    // status of the same column.
    std::vector<Cell> cells;
    for (int n = first; n <= last; ++n)
        cells.emplace_back(QStringLiteral("taskstat%1").arg(n), "Completed");
    cells.insert(cells.end(), then.begin(), then.end());
    return cells;
}

// Joins the test database to a signed-in main window. The usual path of a test is to insert tasks
// through mine() or given(), leave stale state behind, start a view with run() or clickMarquee(),
// and compare the keys from listed() with those the inserts returned.
class OwnLists : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        // The database must stand before the sign-in, which connects with params(). A fatal
        // assertion ends just the function it is in, so a failure in the base set-up has to be
        // asked for here, or the rest would run without a database.
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // The stamps of the tasks are offsets from Now, so the clock has to stand there before a
        // view compares them: a start of Now plus 3600 seconds is still ahead, one of Now minus
        // one second is past.
        desktop.fakeClock().set(Now);
        signIn(params(), Me, "Korvash");
        // The operator's role. The marquee test gives a task to this role instead of the name and
        // expects it to stay off the list.
        t().reports.Label1569.setCaption("HOD");
        t().reports.Label1570.setCaption("");
        t().taskman.show();
        t().taskman.bringToFront();
        // choose() fails for a name that is not among these entries, so a person used as a filter
        // in a new test has to be added here. One entry holds an apostrophe to exercise the
        // binding of the filter value.
        t().lists.ComboBox274.setItems({"All", "Ben Dube", "Cara Nkosi", "Dan O'Neill", Me});
        t().lists.ComboBox274.setItemIndex(-1);
    }

    tasks::TaskManagerScreen& t() { return *form.Tasks; }
    ui::StringGrid& grid() { return t().lists.sg55; }

    /** A task of these cells, the later of two cells of one column winning. */
    qint64 task(std::vector<Cell> cells, const std::vector<Cell>& overrides)
    {
        // Earlier cells of the column are removed before the new one goes in, so the insert names
        // a column once. Since this happens per override, the last of two overrides of one column
        // wins too: an enddate of Now plus 30 days followed by a null enddate is inserted as null.
        for (const Cell& o : overrides) {
            std::erase_if(cells, [&](const Cell& c) { return c.column == o.column; });
            cells.push_back(o);
        }
        return insertAll("tasks", cells);
    }
    /** A one-off task the operator gave Cara Nkosi yesterday, in progress. */
    qint64 mine(const std::vector<Cell>& overrides = {})
    {
        // The operator is the creator and slot 1 belongs to someone else. The filter cases rely on
        // this: a case that says nothing of taskto1 has the chosen person in slot 1.
        return task({{"taskfrom", Me}, {"taskto1", "Cara Nkosi"}, {"description", "Book the chapel"}, {"recur", "0"},
                     {"startdate", Now.addDays(-1)}, {"enddate", Now.addDays(7)}, {"taskstat", "In Progress"}},
                    overrides);
    }
    /** A one-off task Ben Dube gave the operator in slot 1, started yesterday, in progress. */
    qint64 given(const std::vector<Cell>& overrides = {})
    {
        // The mirror of mine(): the operator is the assignee in slot 1, so taskstat1 is the
        // operator's own status unless a test overrides taskto1.
        return task({{"taskfrom", "Ben Dube"}, {"taskto1", Me}, {"description", "Order wreaths"}, {"recur", "0"},
                     {"startdate", Now.addDays(-1)}, {"enddate", Now.addDays(7)}, {"taskstat", "In Progress"}},
                    overrides);
    }
    /** The view run as its callers run it: its box ticked by a click, or its handler called with it ticked. */
    void run(ui::CheckBox& box)
    {
        // A click on a ticked box would untick it, and unticking keeps the old rows and refreshes
        // just the count. A second run of the same view therefore calls the handler directly.
        if (box.checked())
            box.onClick();
        else
            box.click();
    }
    /** The marquee shown, as the two-minute tick leaves it with open tasks, and clicked. */
    void clickMarquee()
    {
        form.ALScrollingText1->setText("Ben Dube : Order wreaths             ");
        form.ALScrollingText1->setVisible(true);
        form.ALScrollingText1->click();
    }
    /** Column 0 of rows 1 to n: n the row count shown, or the rows before the last when it is empty. */
    QStringList listed()
    {
        // The count comes from the caption and not from the grid, so comparing the result also
        // tests the caption: one too low drops a key, one too high adds an empty string. A caption
        // that is no number reads as 0 and gives an empty list.
        QStringList out;
        const int count = t().Label2672.caption().toInt();
        for (int r = 1; r <= count; ++r)
            out << grid().cell(col::Id, r);
        return out;
    }
    static QStringList sorted(QStringList l)
    {
        // Compares as numbers, because as text "10" would come before "9". The expected lists are
        // written in order of insertion, so this matches them as long as later tasks get higher
        // keys.
        std::sort(l.begin(), l.end(), [](const QString& a, const QString& b) { return a.toLongLong() < b.toLongLong(); });
        return l;
    }
    // Keeps the order given. When the other side went through sorted(), the keys must be passed in
    // the order the tasks were made.
    static QStringList ids(std::initializer_list<qint64> keys)
    {
        QStringList out;
        for (qint64 k : keys)
            out << QString::number(k);
        return out;
    }
    /** An earlier list of this many rows below the headings. */
    void oldList(int rows)
    {
        // One row more than asked for, since row 0 holds the headings and is left as it is. With 5
        // the grid has 6 rows, and the last of them is filled too, unlike a list written by a
        // view, which ends in an empty row.
        grid().setRowCount(rows + 1);
        for (int r = 1; r <= rows; ++r)
            for (int c = 0; c < tasks::TaskListColumns; ++c)
                grid().setCell(c, r, QStringLiteral("old%1").arg(r));
    }
    /** A tick that runs no view, as one left from an earlier run. */
    static void tickQuietly(std::initializer_list<ui::CheckBox*> boxes)
    {
        for (ui::CheckBox* box : boxes) {
            // The handler is copied before it is cleared and put back after the tick. Setting the
            // state of a box runs its handler at once, so without this the preparation itself
            // would run a view and overwrite the stale state a test has laid out.
            const auto own = box->onClick;
            box->onClick = nullptr;
            box->setChecked(true);
            box->onClick = own;
        }
    }
    /** The person filter set to this entry (without running the ticked view again). */
    void choose(const QString& person)
    {
        // The index check catches a name missing from the entries, which would otherwise run the
        // view as if no person were chosen. The assertion marks the test as failed but leaves just
        // this method; the caller goes on.
        t().lists.ComboBox274.setText(person);
        ASSERT_NE(t().lists.ComboBox274.itemIndex(), -1) << person.toStdString();
    }

    /** A case of a table: a task's cells, and whether it is listed without and with the chosen person. */
    struct Case
    {
        const char* what;
        // Overrides for the task that make() inserts, so an empty list stands for the plain task
        // of mine().
        std::vector<Cell> cells;
        bool listed, listedForChosen;
    };
    /** Makes the tasks of the cases and runs the view without and with the chosen person. */
    void expectListed(ui::CheckBox& box, const std::vector<Case>& cases, const char* chosen,
                      const std::function<qint64(const std::vector<Cell>&)>& make)
    {
        // The tasks of the table are inserted before the first run, so both runs see the same rows
        // and a wrongly listed case shows up as an extra key. The expected keys gather in order of
        // insertion, as sorted() returns them.
        QStringList all, forChosen;
        for (const Case& c : cases) {
            const QString id = QString::number(make(c.cells));
            if (c.listed)
                all << id;
            if (c.listedForChosen)
                forChosen << id;
        }
        // The first run has the "All" entry in the filter, which has to list the same tasks as no
        // person would.
        t().lists.ComboBox274.setItemIndex(-1);
        t().lists.ComboBox274.setText("All");
        run(box);
        EXPECT_EQ(sorted(listed()), all) << "without a person";
        // The box is ticked from the first run by now, so run() takes its other branch and calls
        // the handler.
        choose(chosen);
        run(box);
        EXPECT_EQ(sorted(listed()), forChosen) << "for " << chosen;
        EXPECT_TRUE(desktop.messages().empty());
    }
};

// ---------------------------------------------------------------- assigned by me, in progress

TEST_F(OwnLists, by_me_in_progress_lists_the_operators_open_tasks_less_those_completed_in_all_fifteen_slots)
{
    // Two conditions meet here: the overall status must be in progress, and at least one of the
    // fifteen slots must not be completed. An unused slot counts as not completed, so two finished
    // assignees with thirteen empty slots keep the task listed. The chosen person may stand in any
    // slot, as the case with slot 12 shows.
    const std::vector<Case> cases = {
        {"in progress, Cara in slot 1", {}, true, true},
        {"the assignees all completed, the empty slots empty",
         {{"taskto2", "Dan O'Neill"}, {"taskstat1", "Completed"}, {"taskstat2", "Completed"}}, true, true},
        {"fifteen slot statuses completed, the task open", slotsCompleted(1, 15), false, false},
        {"fourteen completed, slot 15 without a status", slotsCompleted(1, 14), true, true},
        {"no overall status", {{"taskstat", Null}}, false, false},
        {"completed as a whole", {{"taskstat", "Completed"}}, false, false},
        {"Cara in slot 12 only", {{"taskto1", "Dan O'Neill"}, {"taskto12", "Cara Nkosi"}}, true, true},
        {"Cara nowhere", {{"taskto1", "Dan O'Neill"}}, true, false},
        {"another creator's, Cara in slot 1", {{"taskfrom", "Ben Dube"}}, false, false},
        {"a recurring one", {{"recur", "1"}}, true, true},
    };
    expectListed(t().lists.CheckBox321, cases, "Cara Nkosi", [this](const std::vector<Cell>& c) { return mine(c); });
}

TEST_F(OwnLists, by_me_for_the_operators_own_name_lists_the_tasks_the_operator_gave_itself)
{
    const qint64 itself = mine({{"taskto1", Me}});
    // Slot 1 keeps the default assignee and the operator is added in slot 7, so a filter that
    // looked at the first slot alone would miss this task.
    const qint64 slot7 = mine({{"taskto7", Me}});
    // The next two must stay out, each for one reason: this one has the operator in no slot, the
    // other has the operator in slot 1 but a different creator.
    mine();
    given();
    choose(Me);
    run(t().lists.CheckBox321);
    EXPECT_EQ(sorted(listed()), ids({itself, slot7}));
}

TEST_F(OwnLists, by_me_in_progress_heads_the_list_writes_review_date_and_keeps_column_7)
{
    const qint64 id = mine();
    // The values left here differ from what the view should write, so that an untouched cell, box
    // or counter shows up. The width of 30 is the opposite case: it has to survive, where a hidden
    // column would read -1.
    oldList(5);
    grid().setCell(col::Review, 0, "Next");
    grid().setCell(col::Priority, 0, "Priority");
    grid().setColWidth(col::Seen, 30);
    t().newTaskForm.Panel77.show();
    // Any value but 0 would do; the run has to set it back to 0.
    form.login.Nowlogged = 6;
    tickQuietly({&t().lists.CheckBox320, &t().lists.CheckBox601});
    run(t().lists.CheckBox321);
    EXPECT_EQ(t().lists.Label1513.caption(), "Tasks assigned by me : In Progress");
    EXPECT_EQ(grid().rowCells(0), (QStringList{"ID", "To", "Description", "Review date", "End Date", "Status", "",
                                               "", "Start Date", "Priority"}));
    EXPECT_EQ(grid().cell(col::Person, 1), "Cara Nkosi");
    EXPECT_EQ(grid().colWidth(col::Seen), 30) << "column 7 is not hidden";
    EXPECT_EQ(grid().colWidth(col::LastNote), -1);
    EXPECT_FALSE(t().newTaskForm.Panel77.visible());
    EXPECT_TRUE(t().lists.Panel78.showing());
    EXPECT_FALSE(t().lists.CheckBox320.checked());
    EXPECT_FALSE(t().lists.CheckBox601.checked());
    EXPECT_EQ(form.login.Nowlogged, 0);
    EXPECT_EQ(listed(), ids({id}));
    // Three rows are the heading, the one task and the empty row that closes a list.
    EXPECT_EQ(grid().rowCount(), 3) << "the earlier rows cut back to one empty row";
    EXPECT_EQ(grid().cell(col::Id, 2), "");
}

// ---------------------------------------------------------------- assigned by me, completed

TEST_F(OwnLists, by_me_completed_tests_slots_1_to_5_without_a_person_and_all_fifteen_with_one)
{
    // A task counts as completed by its overall status or by its slots, and the slots tested
    // depend on the filter. With slots 1 to 14 completed it is listed without a person, as 1 to 5
    // are done, but not for a chosen one, as 15 is open. Without a person the same task also
    // stands in the in-progress list, which wants all fifteen.
    const std::vector<Case> cases = {
        {"completed as a whole, the slots open", {{"taskstat", "Completed"}}, true, true},
        {"slots 1 to 5 completed, in progress", slotsCompleted(1, 5), true, false},
        {"all fifteen completed, in progress", slotsCompleted(1, 15), true, true},
        {"slots 1 to 4 completed", slotsCompleted(1, 4), false, false},
        {"slots 1 to 14 completed", slotsCompleted(1, 14), true, false},
        {"no overall status, slots open", {{"taskstat", Null}}, false, false},
        {"in progress", {}, false, false},
        {"completed, Cara nowhere", {{"taskstat", "Completed"}, {"taskto1", "Dan O'Neill"}}, true, false},
        {"completed, Cara in slot 15",
         {{"taskstat", "Completed"}, {"taskto1", "Dan O'Neill"}, {"taskto15", "Cara Nkosi"}}, true, true},
        {"another creator's, completed", {{"taskfrom", "Ben Dube"}, {"taskstat", "Completed"}}, false, false},
    };
    expectListed(t().lists.CheckBox318, cases, "Cara Nkosi", [this](const std::vector<Cell>& c) { return mine(c); });
}

TEST_F(OwnLists, by_me_completed_keeps_the_heading_of_column_3_and_leaves_column_9_empty)
{
    // A row the urgent list filled before, with a very urgent task in column 9.
    oldList(3);
    // Stale text in the row the task will take, so an empty cell afterwards proves that the view
    // cleared it and did not merely skip it.
    grid().setCell(col::Priority, 1, "Very Urgent");
    grid().setCell(col::Review, 0, "Review date>");
    // The task is urgent on purpose: the empty priority cell is then the doing of this view, not
    // of a task without a priority, as the second half shows with the same row.
    const qint64 id = mine({{"taskstat", "Completed"}, {"urgentn", "Y"}, {"taskprior", "High"}});
    run(t().lists.CheckBox318);
    EXPECT_EQ(t().lists.Label1513.caption(), "Tasks assigned by me : Completed");
    EXPECT_EQ(listed(), ids({id}));
    EXPECT_EQ(grid().cell(col::Review, 0), "Review date>");
    EXPECT_EQ(grid().cell(col::Person, 0), "To");
    EXPECT_EQ(grid().cell(col::Priority, 1), "");
    EXPECT_EQ(grid().cell(col::Description, 1), "Book the chapel");

    // The same task in progress: the other view writes its priority.
    data::Query open(db(), "UPDATE tasks SET taskstat = 'In Progress' WHERE tranid = :id");
    // Only the overall status changes. It has to go back to in progress, since the other view does
    // not list a task completed as a whole.
    open.bind("id", id).execSql();
    run(t().lists.CheckBox321);
    EXPECT_EQ(grid().cell(col::Priority, 1), "Very Urgent");
}

// ---------------------------------------------------------------- assigned to me, completed

TEST_F(OwnLists, to_me_completed_lists_one_off_then_recurring_tasks_completed_in_the_operators_slot)
{
    // The operator holds slots 1 and 4, both completed. A lookup that gave one row per matching
    // slot would list this task twice.
    const qint64 twoSlots = given({{"taskto4", Me}, {"taskstat1", "Completed"}, {"taskstat4", "Completed"}});
    // Listed although the second assignee is still open: what counts is the operator's slot, not
    // those of the others. The next task turns this round, with another's slot completed and the
    // operator's slot 3 open.
    const qint64 othersOpen = given({{"taskto2", "Cara Nkosi"}, {"taskstat1", "Completed"}});
    given({{"taskto1", "Cara Nkosi"}, {"taskstat1", "Completed"}, {"taskto3", Me}, {"taskstat3", "In Progress"}});
    given({{"taskstat", "Completed"}}); // completed as a whole, the operator's slot open
    given({{"taskstat1", Null}});
    // This task and the next have a recur value that is neither "0" nor "1", and the list takes
    // neither of them although the operator's slot is completed.
    given({{"recur", "2"}, {"taskstat1", "Completed"}});
    given({{"recur", ""}, {"taskstat1", "Completed"}});
    const qint64 byCara = given({{"taskfrom", "Cara Nkosi"}, {"taskstat1", "Completed"}});
    const std::vector<Cell> rec = {{"recur", "1"}, {"startdate", Now.addDays(-10)}, {"enddate", Now.addDays(30)}};
    // The shared cells go in front, so that a cell passed by the caller comes later and wins in
    // task(), as the null enddate below does.
    auto recurringTask = [&](std::vector<Cell> cells) {
        cells.insert(cells.begin(), rec.begin(), rec.end());
        return given(cells);
    };
    // A recurring task also counts as completed when the next date of the operator's slot lies
    // after the end: day 31 against an end on day 30. The cases that follow take away one part at
    // a time: the same day, no date, no end, and a date that belongs to someone else's slot.
    const qint64 pastEnd = recurringTask({{"taskstat1", "In Progress"}, {"recurdate1", Now.addDays(31)}});
    recurringTask({{"taskstat1", "In Progress"}, {"recurdate1", Now.addDays(30)}}); // on the end: not later
    recurringTask({{"taskstat1", "In Progress"}, {"recurdate1", Null}});
    const qint64 completedNoDate = recurringTask({{"taskstat1", "Completed"}, {"recurdate1", Null}});
    recurringTask({{"taskstat1", "In Progress"}, {"recurdate1", Now.addDays(31)}, {"enddate", Null}});
    recurringTask({{"taskto1", "Cara Nkosi"}, {"taskstat1", "Completed"}, {"taskto2", Me},
                   {"recurdate1", Now.addDays(40)}}); // slot 1's date counts for slot 1 only
    const qint64 recurringByCara = recurringTask({{"taskfrom", "Cara Nkosi"}, {"taskstat1", "Completed"}});

    oldList(14);
    grid().setColWidth(col::Seen, 30);
    run(t().lists.CheckBox319);
    const QStringList l = listed();
    // Fatal, because the checks below cut the list at 3 and read its first entry, which needs the
    // six rows to be there.
    ASSERT_EQ(l.size(), 6) << l.join(' ').toStdString();
    EXPECT_EQ(sorted(l.mid(0, 3)), ids({twoSlots, othersOpen, byCara})) << "the one-off tasks first, once each";
    EXPECT_EQ(sorted(l.mid(3)), ids({pastEnd, completedNoDate, recurringByCara}));
    EXPECT_EQ(t().lists.Label1513.caption(), "Tasks assigned to me : Completed");
    EXPECT_EQ(grid().cell(col::Person, 0), "From");
    // The order inside the one-off block is left open, so the expected name follows from the key
    // that came first.
    EXPECT_EQ(grid().cell(col::Person, 1), l[0] == QString::number(byCara) ? "Cara Nkosi" : "Ben Dube");
    EXPECT_EQ(grid().colWidth(col::Seen), -1) << "column 7 hidden at the close";
    // The heading, six tasks and one empty row, cut back from the 15 rows of the earlier list.
    EXPECT_EQ(grid().rowCount(), 8);

    choose("Cara Nkosi");
    run(t().lists.CheckBox319);
    // In this view the filter is matched with the creator, not with an assignee. The keys are
    // compared unsorted, as one of them is a one-off task and has to come before the recurring
    // one.
    EXPECT_EQ(listed(), ids({byCara, recurringByCara}));
}

// ---------------------------------------------------------------- the marquee list

TEST_F(OwnLists, the_marquee_lists_the_operators_open_started_tasks_by_name_whatever_the_filter)
{
    // The start bound includes the present second: this task and the next, which starts exactly at
    // Now, are listed, and the one an hour later is not.
    const qint64 aSecondAgo = given({{"startdate", Now.addSecs(-1)}});
    const qint64 rightNow = given({{"startdate", Now}});
    given({{"startdate", Now.addSecs(3600)}}); // later today
    // The overall status is not asked for here, so a task completed as a whole stays listed while
    // the operator's slot is open. A slot status of null counts as open as well.
    const qint64 wholeCompleted = given({{"taskstat", "Completed"}});
    const qint64 noSlotStatus = given({{"taskstat1", Null}});
    given({{"taskstat1", "Completed"}});
    // One of the operator's two slots is completed and the other, slot 9, is open; a single open
    // slot is enough.
    const qint64 twoSlots = given({{"taskstat1", "Completed"}, {"taskto9", Me}, {"taskstat9", "In Progress"}});
    given({{"taskto1", "HOD"}, {"korvashstat", "In Progress"}}); // the operator's role only
    const qint64 byCara = given({{"taskfrom", "Cara Nkosi"}});
    given({{"recur", "2"}});
    const std::vector<Cell> rec = {{"recur", "1"}, {"startdate", Now.addDays(-10)}, {"enddate", Now.addDays(30)}};
    auto recurringTask = [&](std::vector<Cell> cells) {
        cells.insert(cells.begin(), rec.begin(), rec.end());
        return given(cells);
    };
    // For a recurring task the slot's date has to be reached as well: a date of exactly Now is
    // due, one second later is not. The last task of this group is past its date but starts in 60
    // seconds, and stays out for that.
    const qint64 dueNow = recurringTask({{"recurdate1", Now}});
    recurringTask({{"recurdate1", Now.addSecs(1)}});
    recurringTask({{"enddate", Now.addDays(-2)}, {"recurdate1", Now.addDays(-2)}}); // on its end
    const qint64 recurringCompletedWhole = recurringTask({{"taskstat", "Completed"}, {"recurdate1", Now.addDays(-1)}});
    recurringTask({{"taskstat1", "Completed"}, {"recurdate1", Now.addDays(-1)}});
    recurringTask({{"startdate", Now.addSecs(60)}, {"recurdate1", Now.addDays(-1)}});

    // The expected list holds tasks from another creator, so it would come out short if the view
    // used this filter.
    choose("Ben Dube"); // not read
    tickQuietly({&t().lists.CheckBox320});
    oldList(16);
    clickMarquee();
    const QStringList l = listed();
    ASSERT_EQ(l.size(), 8) << l.join(' ').toStdString();
    EXPECT_EQ(sorted(l.mid(0, 6)), ids({aSecondAgo, rightNow, wholeCompleted, noSlotStatus, twoSlots, byCara}))
        << "the one-off tasks first, once each";
    EXPECT_EQ(sorted(l.mid(6)), ids({dueNow, recurringCompletedWhole}));
    EXPECT_EQ(grid().rowCount(), 10) << "an earlier longer list cut back to one empty row";
    EXPECT_EQ(grid().cell(col::Id, 9), "");
    EXPECT_EQ(t().Label2672.caption(), "8") << "the list writes its own count at the end";
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(OwnLists, the_marquee_opens_the_task_manager_in_front_ticks_nothing_and_writes_no_audit_row)
{
    const qint64 id = given();
    for (bool right : {false, true}) {
        SCOPED_TRACE(right ? "with right 128" : "without right 128");
        QString rights(150, QLatin1Char('1'));
        // Rights are counted from 1 and the string from 0, so right 128 is the character at index
        // 127. The others stay granted, which leaves this one as the difference between the two
        // passes.
        rights[127] = right ? QLatin1Char('1') : QLatin1Char('0');
        form.login.SecureString = rights;
        // The button starts in the opposite state, so in both passes the view has to change it; a
        // view that left it alone would fail.
        t().editor.Button618.setVisible(!right);
        for (ui::Control* c : std::initializer_list<ui::Control*>{
                 &t().search.Panel178, &t().links.Panel189, &t().irPanel.Panel190, &t().ideas.Panel184, &t().taskimag,
                 &t().Panel180, &t().newTaskForm.Panel77})
            c->show();
        t().taskman.hide();
        // Six boxes are ticked and four of them have to be cleared. The handlers stay silent here,
        // or a view would run and rewrite the captions and headings.
        tickQuietly({&t().lists.CheckBox318, &t().lists.CheckBox319, &t().lists.CheckBox321, &t().lists.CheckBox332,
                     &t().lists.CheckBox320, &t().lists.CheckBox548});
        // Leftovers of another view. The heading row is compared as a whole later, so a heading
        // the marquee failed to replace would show.
        t().lists.Label1513.setCaption("Training Tasks");
        grid().setCell(col::Person, 0, "To");
        grid().setCell(col::Review, 0, "Review date<");
        grid().setCell(col::LastNote, 0, "");
        grid().setCell(col::Seen, 0, "Seen");
        grid().setCell(col::Priority, 0, "Priority");
        grid().setColWidth(col::Id, 20);
        grid().setColWidth(col::LastNote, 50);
        form.login.Nowlogged = 9;
        data::Query audit(db(), "SELECT COUNT(*) FROM accesslog");
        audit.open();
        // Counted after the sign-in and just before the click, so rows written by the sign-in do
        // not matter. The same query is opened again afterwards to read the new count.
        const qint64 auditRows = audit.field(0).asInt64();

        clickMarquee();
        EXPECT_TRUE(t().taskman.showing());
        EXPECT_TRUE(t().lists.Panel78.showing());
        for (ui::Control* c : std::initializer_list<ui::Control*>{
                 &t().search.Panel178, &t().links.Panel189, &t().irPanel.Panel190, &t().ideas.Panel184, &t().taskimag,
                 &t().Panel180, &t().newTaskForm.Panel77})
            EXPECT_FALSE(c->visible()) << c->name().toStdString();
        EXPECT_EQ(t().editor.Button618.visible(), right);
        for (ui::CheckBox* box :
             {&t().lists.CheckBox318, &t().lists.CheckBox319, &t().lists.CheckBox321, &t().lists.CheckBox332})
            EXPECT_FALSE(box->checked()) << box->name().toStdString();
        EXPECT_TRUE(t().lists.CheckBox320.checked()) << "the default view's box keeps its tick";
        EXPECT_TRUE(t().lists.CheckBox548.checked());
        EXPECT_EQ(t().lists.Label1513.caption(), "Tasks assigned to me : In Progress");
        EXPECT_EQ(grid().rowCells(0), (QStringList{"ID", "From", "Description", "Review date", "End Date", "Status",
                                                   "", "Seen", "Start Date", "Priority"}));
        EXPECT_EQ(grid().colWidth(col::Id), 60);
        EXPECT_EQ(grid().colWidth(col::LastNote), -1);
        EXPECT_EQ(form.login.Nowlogged, 0);
        EXPECT_EQ(listed(), ids({id}));
        EXPECT_EQ(grid().cell(col::Person, 1), "Ben Dube");
        audit.open();
        EXPECT_EQ(audit.field(0).asInt64(), auditRows);
    }
}

TEST_F(OwnLists, the_marquee_with_nothing_open_leaves_the_heading_and_one_empty_row)
{
    given({{"taskstat1", "Completed"}});
    // Seven rows have to shrink to two, although no task is there to overwrite the old ones.
    oldList(6);
    clickMarquee();
    EXPECT_EQ(grid().rowCount(), 2);
    // Emptying a row skips column 7, so the text from the earlier list is expected there and empty
    // strings in the other columns.
    QStringList emptied(tasks::TaskListColumns, QString());
    emptied[col::Seen] = "old1";
    EXPECT_EQ(grid().rowCells(1), emptied) << "an emptied row keeps column 7";
    EXPECT_EQ(t().Label2672.caption(), "0");
}

// ---------------------------------------------------------------- the frame

TEST_F(OwnLists, a_box_unticked_by_hand_or_by_another_view_keeps_the_rows_and_refreshes_only_the_count)
{
    // This task and the next give the views something to list, so a run started by mistake would
    // replace the old rows and be noticed.
    mine();
    given({{"taskstat1", "Completed"}});
    for (ui::CheckBox* box : {&t().lists.CheckBox321, &t().lists.CheckBox318, &t().lists.CheckBox319}) {
        for (bool byHand : {true, false}) {
            SCOPED_TRACE(box->name().toStdString() + (byHand ? " by hand" : " by another view"));
            // Ticking runs the view, so the old rows, captions and the hidden panel can be set
            // only after it.
            box->setChecked(true);
            oldList(4);
            // Five rows less the heading and the emptied last one make the 3 expected in the
            // caption.
            grid().setCell(col::Id, 4, "");
            t().lists.Label1513.setCaption("Before");
            t().Label2672.setCaption("x");
            t().lists.Panel78.hide();
            if (byHand)
                box->click();
            else
                box->setChecked(false); // as a view's unticking does: the box's handler runs at once
            EXPECT_FALSE(box->checked());
            EXPECT_EQ(grid().rowCount(), 5);
            EXPECT_EQ(grid().cell(col::Id, 3), "old3");
            EXPECT_EQ(t().lists.Label1513.caption(), "Before");
            EXPECT_EQ(t().Label2672.caption(), "3") << "the rows less the empty last one";
            EXPECT_FALSE(t().lists.Panel78.visible());
        }
    }
}

TEST_F(OwnLists, bad_input_in_the_person_filter_lists_as_with_no_person_and_a_quote_is_bound)
{
    const qint64 cara = mine();
    const qint64 dan = mine({{"taskto1", "Dan O'Neill"}});
    const qint64 danGave = given({{"taskfrom", "Dan O'Neill"}, {"taskstat1", "Completed"}});
    const qint64 benGave = given({{"taskstat1", "Completed"}});

    run(t().lists.CheckBox321);               // the list and its filter shown
    t().lists.ComboBox274.type("Zed Nobody"); // selects no entry, so runs nothing
    EXPECT_EQ(t().lists.ComboBox274.itemIndex(), -1);
    run(t().lists.CheckBox321);
    EXPECT_EQ(sorted(listed()), ids({cara, dan}));
    // Matches no entry, so the view has to list as with no person.
    t().lists.ComboBox274.type("Ben' OR '1'='1");
    run(t().lists.CheckBox319);
    EXPECT_EQ(sorted(listed()), ids({danGave, benGave}));

    choose("Dan O'Neill");
    run(t().lists.CheckBox321);
    // The same filter is matched with the assignees here and with the creator in the next view,
    // hence a different task each time. The apostrophe in the name would break a statement that
    // had the text pasted in.
    EXPECT_EQ(listed(), ids({dan}));
    run(t().lists.CheckBox319);
    EXPECT_EQ(listed(), ids({danGave}));
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(OwnLists, a_slot_completed_at_another_workstation_moves_the_task_to_the_completed_lists_at_their_next_runs)
{
    // Every other slot completed; the operator's own slot 1 still open.
    std::vector<Cell> cells = slotsCompleted(2, 15, {{"taskfrom", Me}, {"taskto2", "Cara Nkosi"}});
    // The operator is both creator and assignee, so this single task can appear in the lists by
    // the operator and in those to the operator. With slots 2 to 15 completed, slot 1 alone
    // decides where.
    const qint64 id = given(cells);
    data::Query sum(db(), "CHECKSUM TABLE tasks");
    sum.open();
    // The statement returns the table name in column 0 and the checksum in column 1. Opened again
    // after the four views, it gives the same value if they changed no row.
    const QString before = sum.field(1).asString();
    run(t().lists.CheckBox321);
    EXPECT_EQ(listed(), ids({id}));
    run(t().lists.CheckBox319);
    EXPECT_EQ(listed(), QStringList());
    run(t().lists.CheckBox318);
    // Slot 1 is among the five slots tested without a person, so the fourteen completed ones are
    // not enough.
    EXPECT_EQ(listed(), QStringList());
    clickMarquee();
    EXPECT_EQ(listed(), ids({id}));
    sum.open();
    EXPECT_EQ(sum.field(1).asString(), before) << "the lists only read";

    // A connection of its own stands for the other workstation, so the views have to fetch the
    // change from the server at their next run.
    data::Connection other(params());
    data::Query done(other, "UPDATE tasks SET taskstat1 = 'Completed' WHERE tranid = :id AND taskto1 = :me");
    // Exactly one row must change. Otherwise the checks below would judge the views on a task that
    // is still open.
    ASSERT_EQ(done.bind("id", id).bind("me", Me).execSql(), 1);

    run(t().lists.CheckBox321);
    EXPECT_EQ(listed(), QStringList()) << "all its assignees completed: out of the in-progress list";
    run(t().lists.CheckBox319);
    EXPECT_EQ(listed(), ids({id}));
    run(t().lists.CheckBox318);
    // The overall status still reads in progress; the task is listed through its completed slots.
    EXPECT_EQ(listed(), ids({id}));
    clickMarquee();
    EXPECT_EQ(listed(), QStringList());
}

} // namespace ownlists_test
