// "Urgent Tasks" and "Training Tasks" against the server: the review
// window's bounds, who a task is listed for, the completed-slot rule, the
// person filter that neither reads, the opening of the task manager on the
// urgent list, and a task completed at another workstation.
#include "data/query.h"
#include "shell/navigation.h"
#include "support/atonce.h"
#include "support/mainwindowfixture.h"
#include "tasks/taskmanagerscreen.h"
#include "tasks/urgenttraining.h"

#include <gtest/gtest.h>

#include <QHash>

#include <algorithm>
#include <functional>

namespace {

namespace col = tasks::listcol;
using testsupport::Cell;

/** Thursday 15 March 2018, 11:20:00: the window runs from Sunday 18 March 00:01 to Monday 19 March 23:59. */
const QDate Today(2018, 3, 15);
// Built from Today, which has to stay above it: constants in one file are initialised in the order
// they are written.
const QDateTime Now(Today, QTime(11, 20));
// The name the views look for in taskfrom and in the slots. The defaults of task() put it in slot
// 1, so here, unless overridden, a task is one the operator holds.
const QString Operator = QStringLiteral("Ann Smith");
// A NULL for the database, which is not the same as "". The cases use both, since a status that is
// missing and one that is empty can be treated differently.
const data::Value NoValue{data::null};

// Counts from Today and not from the fake clock, so the result stays the same when a test moves
// the clock. at(3, 0, 1) is 18 March 00:01:00.
QDateTime at(int days, int hour, int minute, int second = 0)
{
    return QDateTime(Today.addDays(days), QTime(hour, minute, second));
}

/** Every slot status "Completed", then these cells. */
std::vector<Cell> allSlotsCompleted(std::initializer_list<Cell> then = {})
{
    std::vector<Cell> cells;
    for (int n = 1; n <= tasks::SlotCount; ++n)
        cells.emplace_back(QStringLiteral("taskstat%1").arg(n), "Completed");
    // The given cells follow the fifteen statuses and may name one of them again. With
    // {"taskstat9", ""} the list holds slot 9 twice, and task() keeps the later cell, which leaves
    // fourteen completed slots and one empty.
    cells.insert(cells.end(), then.begin(), then.end());
    return cells;
}

// A test writes rows with task(), runs a view through its check box with run(), and reads the grid
// with listed(), which relies on the count the view itself has written. The two views share one
// grid, one count label and one title, so what a run leaves behind is what the next one starts
// from.
class UrgentAndTraining : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Signing in needs the database, so nothing more is done when the base set-up has failed.
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(Now);
        signIn(params(), Operator, "Korvash");
        // Gives the operator the role "HOD", which the cases for role tasks put in slot 1.
        t().reports.Label1569.setCaption("HOD");
        t().taskman.show();
        t().taskman.bringToFront();
    }

    tasks::TaskManagerScreen& t() { return *form.Tasks; }
    ui::StringGrid& grid() { return t().lists.sg55; }

    /**
     * An open training task from "Ben Dube" to the operator in slot 1, due
     * for review on the first day of the window; the later of two cells of
     * one column wins.
     */
    qint64 task(const std::vector<Cell>& overrides = {})
    {
        // The defaults satisfy both views: review on 18 March at noon lies inside the window,
        // train is "Y", the overall status is open and slot 1 has no status. A case changes one or
        // two cells to see whether the task drops out.
        std::vector<Cell> cells = {{"taskfrom", "Ben Dube"},        {"taskto1", Operator},
                                   {"description", "Order flowers"}, {"recur", "0"},
                                   {"startdate", Now.addDays(-2)},  {"enddate", Now.addDays(9)},
                                   {"revdate", at(3, 12, 0)},       {"taskstat", "In Progress"},
                                   {"train", "Y"}};
        for (const Cell& o : overrides) {
            // Compares with the column of the new cell, so it also removes an earlier override.
            // This is what lets a list from allSlotsCompleted() name a slot twice.
            std::erase_if(cells, [&](const Cell& c) { return c.column == o.column; });
            cells.push_back(o);
        }
        return insertAll("tasks", cells);
    }

    /** The view run as the operator runs it: its box ticked by a click, or its handler called while ticked. */
    void run(ui::CheckBox& box)
    {
        // A click on a ticked box would untick it, and that lists nothing. Calling the handler
        // leaves the tick and runs the view once more.
        if (box.checked())
            box.onClick();
        else
            box.click();
    }
    /** Column 0 of the listed rows, as many as the count says. */
    QStringList listed()
    {
        QStringList out;
        // The count label is used and not the number of rows, because an empty list still has one
        // blank row. A count of "0" gives {}, and a wrong count shows as missing or extra ids.
        const int count = t().Label2672.caption().toInt();
        for (int r = 1; r <= count; ++r)
            out << grid().cell(col::Id, r);
        return out;
    }
    static QStringList sorted(QStringList l)
    {
        // Compared as numbers. As text "10" would come before "9", and the expected lists, built
        // in the order of the keys, would not match.
        std::sort(l.begin(), l.end(), [](const QString& a, const QString& b) { return a.toLongLong() < b.toLongLong(); });
        return l;
    }
    /** The urgent list in its two parts: the rows of the created tasks, then those of the assigned ones, each sorted. */
    std::pair<QStringList, QStringList> urgentParts(qsizetype created)
    {
        // Cuts the list after the number of created rows the test expects. A task in the wrong
        // part still shows, since sorting stays inside each part; the order within a part is left
        // open.
        const QStringList l = listed();
        return {sorted(l.mid(0, created)), sorted(l.mid(created))};
    }
    static QStringList ids(std::initializer_list<qint64> keys)
    {
        QStringList out;
        for (qint64 k : keys)
            out << QString::number(k);
        return out;
    }
    /** A list of old rows in the grid, to see what a run leaves of it. */
    void oldList(int rows)
    {
        // One row more than asked for, because row 0 is the heading. The ids "old1", "old2" and so
        // on can be no task's key.
        grid().setRowCount(rows + 1);
        for (int r = 1; r <= rows; ++r)
            grid().setCell(col::Id, r, QStringLiteral("old%1").arg(r));
    }
};

// ---------------------------------------------------------------- the review window

TEST_F(UrgentAndTraining, the_review_window_lies_strictly_between_3_days_at_00_01_and_4_days_at_23_59)
{
    // Each review date is given to two tasks: one the operator created, one with the operator in slot 1.
    const struct
    {
        // Both ends are excluded to the second: 18 March 00:01:00 is out and 00:01:01 is in, 19
        // March 23:58:59 is in and 23:59:00 is out. Five of the fourteen dates are listed, and
        // each has two tasks, so a run gives ten rows.
        const char* what;
        data::Value revdate;
        bool listed;
    } cases[] = {
        {"today", at(0, 12, 0), false},
        {"tomorrow", at(1, 12, 0), false},
        {"the day after", at(2, 23, 59, 59), false},
        {"+3 days at 00:00", at(3, 0, 0), false},
        {"+3 days at 00:01", at(3, 0, 1), false},
        {"+3 days at 00:01:01", at(3, 0, 1, 1), true},
        {"+3 days at 00:02", at(3, 0, 2), true},
        {"+4 days at 00:00", at(4, 0, 0), true},
        {"+4 days at 23:58", at(4, 23, 58), true},
        {"+4 days at 23:58:59", at(4, 23, 58, 59), true},
        {"+4 days at 23:59", at(4, 23, 59), false},
        {"+5 days at 00:00", at(5, 0, 0), false},
        {"next month", at(31, 12, 0), false},
        {"no review date", NoValue, false},
    };
    QStringList created, assigned;
    for (const auto& c : cases) {
        // Slot 1 goes to another person, so this task can appear only among the created ones. The
        // next task is from "Ben Dube" and can appear only among the assigned ones. Each part of
        // the list is thus tested on its own.
        const qint64 own = task({{"taskfrom", Operator}, {"taskto1", "Cara Nkosi"}, {"revdate", c.revdate}});
        const qint64 slot = task({{"revdate", c.revdate}});
        if (c.listed) {
            created << QString::number(own);
            assigned << QString::number(slot);
        }
    }
    // The window comes from the workstation's date alone, whatever the time of day.
    for (const QTime& time : {QTime(0, 0, 5), QTime(11, 20), QTime(23, 59, 50)}) {
        // Just after midnight, midday and just before midnight. A window that was counted from the
        // current time would move by almost a day between the first and the last, and the dates
        // near its ends would change sides.
        desktop.fakeClock().set(QDateTime(Today, time));
        run(t().lists.CheckBox601);
        EXPECT_EQ(urgentParts(created.size()), std::make_pair(created, assigned)) << time.toString().toStdString();
    }
    EXPECT_TRUE(desktop.messages().empty()) << "a task without a review date is no error";

    // On 16 March the window runs from 19 March 00:01 to 20 March 23:59. Of the dates above, +4
    // days at 23:58, 23:58:59 and 23:59 and +5 days at 00:00 lie inside, four dates with two tasks
    // each. +4 days at 00:00 is now a minute too early.
    desktop.fakeClock().set(QDateTime(Today.addDays(1), QTime(9, 0)));
    run(t().lists.CheckBox601);
    EXPECT_EQ(listed().size(), 8) << "a day later, the window moves on: +4 days 23:58 to +5 days 00:00";
}

// ---------------------------------------------------------------- who a task is listed for

TEST_F(UrgentAndTraining, urgent_tasks_are_those_the_operator_created_then_those_with_an_open_slot_of_the_operator)
{
    const struct
    {
        // The two parts are chosen independently, so a task the operator created and also holds in
        // slot 4 has a row in each. One open slot of the operator's is enough even if another is
        // completed, and an empty or missing slot status counts as open. A missing overall status
        // hides a task, and so do fifteen completed slots when the operator created it.
        const char* what;
        std::vector<Cell> cells;
        int fromCreated, fromAssigned; // rows in each part of the list
    } cases[] = {
        {"another's, slot 1", {}, 0, 1},
        {"created, no slot", {{"taskfrom", Operator}, {"taskto1", "Cara Nkosi"}}, 1, 0},
        {"created and in slot 4", {{"taskfrom", Operator}, {"taskto1", "Cara Nkosi"}, {"taskto4", Operator}}, 1, 1},
        {"another's, slot 3 completed", {{"taskto1", "Cara Nkosi"}, {"taskto3", Operator}, {"taskstat3", "Completed"}},
         0, 0},
        {"another's, slot 3 completed, slot 7 empty",
         {{"taskto1", "Cara Nkosi"}, {"taskto3", Operator}, {"taskstat3", "Completed"}, {"taskto7", Operator},
          {"taskstat7", ""}},
         0, 1},
        {"another's, slot 3 completed, slot 7 without a status",
         {{"taskto1", "Cara Nkosi"}, {"taskto3", Operator}, {"taskstat3", "Completed"}, {"taskto7", Operator}},
         0, 1},
        {"created, fifteen slots completed, in progress",
         allSlotsCompleted({{"taskfrom", Operator}, {"taskto1", "Cara Nkosi"}}), 0, 0},
        {"created, fourteen slots completed, one empty",
         allSlotsCompleted({{"taskfrom", Operator}, {"taskto1", "Cara Nkosi"}, {"taskstat9", ""}}), 1, 0},
        {"a role task of the operator's role", {{"taskto1", "HOD"}}, 0, 0},
        {"a role task the operator created", {{"taskfrom", Operator}, {"taskto1", "HOD"}}, 1, 0},
        {"created, no overall status", {{"taskfrom", Operator}, {"taskto1", "Cara Nkosi"}, {"taskstat", NoValue}}, 0,
         0},
        {"another's, no overall status", {{"taskstat", NoValue}}, 0, 0},
        {"completed as a whole, the slot open", {{"taskstat", "Completed"}}, 0, 0},
        {"someone else's", {{"taskto1", "Cara Nkosi"}}, 0, 0},
        {"very urgent, reviewed next month", {{"urgentn", "Y"}, {"revdate", at(30, 9, 0)}}, 0, 0},
    };
    QStringList created, assigned;
    // Filled along with the tasks, because the rows come back in another order than the cases. It
    // is looked up by the id shown in the row.
    QHash<QString, QString> firstAssignee;
    for (const auto& c : cases) {
        const QString id = QString::number(task(c.cells));
        for (int i = 0; i < c.fromCreated; ++i)
            created << id;
        for (int i = 0; i < c.fromAssigned; ++i)
            assigned << id;
        // The default of task() for slot 1; the loop below replaces it when the case names
        // taskto1.
        firstAssignee[id] = Operator;
        for (const Cell& cell : c.cells)
            if (cell.column == QLatin1String("taskto1"))
                firstAssignee[id] = std::get<QString>(cell.value);
    }
    t().lists.ComboBox274.setItems({"All", "Ben Dube"});
    for (const char* filter : {"All", "Ben Dube"}) {
        // If the urgent box is ticked already, the choice alone runs the list. The run that
        // follows gives the same rows, so the check holds for both ways.
        t().lists.ComboBox274.choose(filter);
        run(t().lists.CheckBox601);
        EXPECT_EQ(urgentParts(created.size()), std::make_pair(created, assigned)) << "filter " << filter;
        // Counts rows, not tasks: four created and four assigned make 8, although only seven tasks
        // are listed, since one stands in both parts.
        EXPECT_EQ(t().Label2672.caption(), QString::number(created.size() + assigned.size()));
    }
    // Column 1 is headed "To": the first assignee in every row, the created ones too.
    EXPECT_EQ(grid().cell(col::Person, 0), "To");
    for (int r = 1; r <= int(created.size() + assigned.size()); ++r) {
        EXPECT_EQ(grid().cell(col::Person, r), firstAssignee.value(grid().cell(col::Id, r))) << "row " << r;
        // The listed cases all keep the default review date. The only case with another date lies
        // outside the window.
        EXPECT_EQ(grid().cell(col::Review, r), "18/03/2018") << "row " << r;
    }
}

TEST_F(UrgentAndTraining, training_tasks_are_the_open_ones_the_operator_created_or_holds_an_open_slot_in)
{
    const struct
    {
        // In contrast to the urgent list, a task the operator both created and holds appears once.
        // A completed slot takes the task away only if the operator has no other place in it, and
        // a creator loses it when all fifteen slots are completed. Only "Y" in train counts: "N",
        // empty and NULL do not.
        const char* what;
        std::vector<Cell> cells;
        bool listed;
    } cases[] = {
        {"slot 1, in progress", {}, true},
        {"created, no slot", {{"taskfrom", Operator}, {"taskto1", "Cara Nkosi"}}, true},
        {"created and in slot 5: once", {{"taskfrom", Operator}, {"taskto1", "Cara Nkosi"}, {"taskto5", Operator}},
         true},
        {"slot 2 completed, no other place", {{"taskto1", "Cara Nkosi"}, {"taskto2", Operator}, {"taskstat2",
                                                                                                 "Completed"}},
         false},
        {"slot 2 open", {{"taskto1", "Cara Nkosi"}, {"taskto2", Operator}}, true},
        {"created, no overall status", {{"taskfrom", Operator}, {"taskstat", NoValue}}, false},
        {"slot 1, no overall status", {{"taskstat", NoValue}}, false},
        {"completed as a whole", {{"taskfrom", Operator}, {"taskstat", "Completed"}}, false},
        {"created, fifteen slots completed", allSlotsCompleted({{"taskfrom", Operator}, {"taskto1", "Cara Nkosi"}}),
         false},
        {"created, fourteen slots completed, one empty",
         allSlotsCompleted({{"taskfrom", Operator}, {"taskto1", "Cara Nkosi"}, {"taskstat12", ""}}), true},
        {"created, fourteen slots completed, one without a status",
         allSlotsCompleted({{"taskfrom", Operator}, {"taskto1", "Cara Nkosi"}, {"taskstat12", NoValue}}), true},
        {"train N", {{"train", "N"}}, false},
        {"train empty", {{"train", ""}}, false},
        {"train NULL", {{"taskfrom", Operator}, {"train", NoValue}}, false},
        {"a role task of the operator's role", {{"taskto1", "HOD"}}, false},
        {"a role task naming the operator in slot 3", {{"taskto1", "HOD"}, {"taskto3", Operator}}, true},
        {"the review date plays no part", {{"revdate", NoValue}}, true},
        {"someone else's", {{"taskto1", "Cara Nkosi"}}, false},
    };
    QStringList expected;
    for (const auto& c : cases) {
        const qint64 id = task(c.cells);
        // Keys rise with each insert, so this list is already sorted and only the listed side
        // needs sorted().
        if (c.listed)
            expected << QString::number(id);
    }
    t().lists.ComboBox274.setItems({"All", "Ben Dube", "Cara Nkosi"});
    for (const char* filter : {"All", "Cara Nkosi"}) {
        // With the training box ticked this choice runs nothing, so the call of run() below is
        // what writes the list under the second filter.
        t().lists.ComboBox274.choose(filter);
        run(t().lists.CheckBox602);
        EXPECT_EQ(sorted(listed()), expected) << "filter " << filter;
    }
    EXPECT_EQ(t().lists.Label1513.caption(), "Training Tasks");
    // Column 1 is headed "From": the creator, never the first assignee.
    EXPECT_EQ(grid().cell(col::Person, 0), "From");
    for (int r = 1; r <= int(expected.size()); ++r)
        EXPECT_TRUE(grid().cell(col::Person, r) == "Ben Dube" || grid().cell(col::Person, r) == Operator)
            << grid().cell(col::Person, r).toStdString();
    EXPECT_TRUE(desktop.messages().empty());
}

// ---------------------------------------------------------------- the person filter

TEST_F(UrgentAndTraining, a_change_of_the_filter_runs_the_urgent_list_again_unnarrowed_and_never_the_training_list)
{
    t().lists.ComboBox274.setItems({"All", "Ben Dube", "Cara Nkosi"});
    const qint64 first = task();
    run(t().lists.CheckBox601);
    ASSERT_EQ(listed(), ids({first}));

    // From "Cara Nkosi", so a list narrowed to "Ben Dube" would leave it out. Two rows after the
    // choice show both that the list ran again and that it was not narrowed.
    const qint64 second = task({{"taskfrom", "Cara Nkosi"}});
    // The choice itself has to start the run; no run() follows it here.
    t().lists.ComboBox274.choose("Ben Dube");
    EXPECT_EQ(sorted(listed()), ids({first, second})) << "run again, Cara's task too";
    EXPECT_EQ(t().Label2672.caption(), "2") << "the re-run writes its own count";

    // Ticking this box unticks the urgent one. That matters for the next choice, which would
    // otherwise run the urgent list.
    run(t().lists.CheckBox602);
    ASSERT_EQ(sorted(listed()), ids({first, second}));
    // A third task, a grid of old ids and a title no view writes: any run after this would replace
    // at least one of them. The count "3" equals what a run would give, so the old ids and the
    // title are what prove that none took place.
    task();
    oldList(3);
    t().lists.Label1513.setCaption("Before");
    t().Label2672.setCaption("3");
    t().lists.ComboBox274.choose("Cara Nkosi");
    EXPECT_EQ(grid().cell(col::Id, 3), "old3") << "training ticked: a change runs nothing";
    EXPECT_EQ(t().lists.Label1513.caption(), "Before");
    EXPECT_EQ(t().Label2672.caption(), "3");
    EXPECT_TRUE(t().lists.CheckBox602.checked());
    run(t().lists.CheckBox602);
    EXPECT_EQ(listed().size(), 3) << "a later run lists all of the operator's training tasks";
}

// ---------------------------------------------------------------- the run

TEST_F(UrgentAndTraining, opening_the_task_manager_shows_the_urgent_list_and_its_count_and_a_re_run_counts_anew)
{
    task();
    task({{"taskfrom", Operator}, {"taskto1", "Cara Nkosi"}});
    // 23 March lies outside the window, so only the first two tasks are counted.
    task({{"revdate", at(8, 9, 0)}});
    // Neither the right count nor zero, so a label that was not written again is noticed.
    t().Label2672.setCaption("17");
    form.navigation->openTaskManager(); // "Task Manager" on the Welcome panel
    EXPECT_TRUE(t().lists.CheckBox601.checked());
    EXPECT_EQ(t().lists.Label1513.caption(), "Urgent Tasks");
    EXPECT_EQ(grid().rowCells(0), (QStringList{"ID", "To", "Description", "Review date", "End Date", "Status", "",
                                               "", "Start Date", ""}));
    EXPECT_EQ(t().Label2672.caption(), "2");
    EXPECT_EQ(grid().colWidth(col::Seen), -1);
    EXPECT_TRUE(t().lists.Panel78.showing());

    // This third match is in the table before the box is unticked. The count staying at 2
    // therefore shows that unticking reads nothing, and the 3 afterwards comes from a new run.
    task();
    t().lists.CheckBox601.click(); // unticked: nothing changes
    EXPECT_EQ(t().Label2672.caption(), "2");
    EXPECT_EQ(listed().size(), 2);
    t().lists.CheckBox601.click();
    EXPECT_EQ(t().Label2672.caption(), "3") << "its own count, not the one shown before";
}

TEST_F(UrgentAndTraining, each_view_unticks_the_eight_others_in_its_order_and_heads_the_list)
{
    const struct
    {
        // The order of the others is the order in which the view has to untick them. It is
        // compared one by one with what the recorders collect.
        ui::CheckBox& box;
        std::vector<ui::CheckBox*> others;
        const char* title;
        const char* person;
    } views[] = {
        {t().lists.CheckBox601,
         {&t().lists.CheckBox319, &t().lists.CheckBox318, &t().lists.CheckBox549, &t().lists.CheckBox548,
          &t().lists.CheckBox332, &t().lists.CheckBox321, &t().lists.CheckBox320, &t().lists.CheckBox602},
         "Urgent Tasks",
         "To"},
        {t().lists.CheckBox602,
         {&t().lists.CheckBox319, &t().lists.CheckBox318, &t().lists.CheckBox549, &t().lists.CheckBox548,
          &t().lists.CheckBox332, &t().lists.CheckBox321, &t().lists.CheckBox320, &t().lists.CheckBox601},
         "Training Tasks",
         "From"},
    };
    const qint64 id = task();
    for (const auto& v : views) {
        // Each other box records being unticked in place of its own view; the recorder is put back afterwards.
        std::vector<QString> unticked;
        std::vector<std::function<void()>> own;
        for (ui::CheckBox* other : v.others) {
            // Saved in the order of the others, so that own[i] belongs to v.others[i] when the
            // handlers are put back.
            own.push_back(other->onClick);
            other->onClick = [&unticked, other] {
                // The handler is also called when a box becomes ticked, as happens a few lines
                // below. This condition keeps that from being recorded.
                if (!other->checked())
                    unticked.push_back(other->name());
            };
            // Comes after the recorder is in place. With its own handler the box would run its
            // view, which unticks boxes ticked before it.
            other->setChecked(true);
        }
        // Widths, headings, panels and Nowlogged are all set before the click. Most differ from
        // what the view should leave, such as 10 against 60 for the first column; the rest, such
        // as 30 for column 7, must come through unchanged.
        grid().setColWidth(col::Id, 10);
        grid().setColWidth(col::LastNote, 40);
        grid().setColWidth(col::Seen, 30);
        grid().setCell(col::Review, 0, "Review date");
        grid().setCell(col::Priority, 0, "Priority");
        t().newTaskForm.Panel77.show();
        t().lists.Panel78.hide();
        form.login.Nowlogged = 7;
        v.box.click();
        std::vector<QString> expected;
        for (ui::CheckBox* other : v.others)
            expected.push_back(other->name());
        // Equal lists mean that each box was unticked once and in the right order. A box missed,
        // or unticked twice, changes the length.
        EXPECT_EQ(unticked, expected) << v.title;
        EXPECT_TRUE(v.box.checked());
        EXPECT_EQ(t().lists.Label1513.caption(), v.title);
        EXPECT_EQ(grid().rowCells(0), (QStringList{"ID", v.person, "Description", "Review date", "End Date",
                                                   "Status", "", "", "Start Date", "Priority"}))
            << v.title << ": columns 3 and 9 keep their headings";
        EXPECT_EQ(grid().colWidth(col::Id), 60);
        EXPECT_EQ(grid().colWidth(col::LastNote), -1);
        EXPECT_EQ(grid().colWidth(col::Seen), 30) << "no view gives column 7 a width";
        EXPECT_FALSE(t().newTaskForm.Panel77.visible());
        EXPECT_TRUE(t().lists.Panel78.showing());
        EXPECT_EQ(form.login.Nowlogged, 0);
        EXPECT_EQ(listed(), ids({id}));
        // The recorders refer to the list declared in this pass of the loop, which ends with it. A
        // recorder left in place would write to a list that no longer exists.
        for (std::size_t i = 0; i < v.others.size(); ++i)
            v.others[i]->onClick = own[i];
        // Leaves the box unticked, so the next view starts with only the boxes it ticks itself.
        v.box.setChecked(false);
    }
}

TEST_F(UrgentAndTraining, nothing_listed_leaves_the_heading_and_one_empty_row_and_a_second_click_leaves_the_list)
{
    for (ui::CheckBox* box : {&t().lists.CheckBox601, &t().lists.CheckBox602}) {
        // The table has no tasks yet, and twenty old rows are in the grid. A run has to cut 21
        // rows to 2 and empty the one that remains.
        oldList(20);
        run(*box);
        EXPECT_EQ(grid().rowCount(), 2) << box->name().toStdString();
        EXPECT_EQ(grid().cell(col::Id, 1), "");
        EXPECT_EQ(t().Label2672.caption(), "0");
    }

    const qint64 id = task();
    for (ui::CheckBox* box : {&t().lists.CheckBox601, &t().lists.CheckBox602}) {
        run(*box);
        ASSERT_EQ(listed(), ids({id}));
        const QString title = t().lists.Label1513.caption();
        // This task would be listed by both views, so if unticking ran the view again, a second
        // row would appear.
        task({{"taskfrom", Operator}});
        form.login.Nowlogged = 4;
        box->click(); // the ticked box clicked again
        EXPECT_FALSE(box->checked());
        EXPECT_EQ(listed(), ids({id})) << box->name().toStdString() << ": the list stays";
        EXPECT_EQ(t().lists.Label1513.caption(), title);
        EXPECT_EQ(form.login.Nowlogged, 4) << "unticked, only the date settings";
        // Removes the task just added, so the next box again finds one task only. The first one is
        // from "Ben Dube" and stays.
        exec("DELETE FROM tasks WHERE taskfrom = 'Ann Smith'");
    }
}

TEST_F(UrgentAndTraining, a_failing_statement_shows_the_error_and_leaves_the_previous_list)
{
    const qint64 id = task();
    for (ui::CheckBox* box : {&t().lists.CheckBox601, &t().lists.CheckBox602}) {
        // Ticking the box from code runs its view too. It gives each pass a known list of one row,
        // and a ticked box that the failing view has to untick.
        t().lists.CheckBox320.setChecked(true); // the default view lists the task
        // Checked before the table is renamed, since a stop between the two renames would leave
        // the test database without its tasks table.
        ASSERT_EQ(listed(), ids({id}));
        t().lists.Panel78.hide();
        exec("RENAME TABLE tasks TO tasksaway");
        box->click();
        // Renamed back before the checks, so the later run() works even when one of them fails.
        exec("RENAME TABLE tasksaway TO tasks");
        EXPECT_FALSE(desktop.errors().isEmpty()) << box->name().toStdString();
        EXPECT_FALSE(t().lists.CheckBox320.checked()) << "what came before the statement stays";
        EXPECT_TRUE(box->checked());
        EXPECT_EQ(grid().cell(col::Id, 1), QString::number(id));
        EXPECT_EQ(t().Label2672.caption(), "1");
        EXPECT_FALSE(t().lists.Panel78.visible()) << "not shown by the failed run";
        desktop.clearMessages();
        // The failed click has left the box ticked, so this calls the handler and does not click
        // again.
        run(*box);
        EXPECT_TRUE(desktop.errors().isEmpty()) << "prepared again once the table is back";
        EXPECT_EQ(listed(), ids({id}));
        // The next box has to be clicked from the same starting state, with neither of the two
        // ticked.
        box->setChecked(false);
    }
}

// ---------------------------------------------------------------- two workstations

TEST_F(UrgentAndTraining, the_views_only_read_and_completions_at_other_workstations_show_at_the_next_run)
{
    // Three tasks that both views list: one to be completed as a whole, one in which only the
    // operator's slot 2 will be completed, and one that nobody touches.
    const qint64 whole = task();
    const qint64 ownSlot = task({{"taskto1", "Cara Nkosi"}, {"taskto2", Operator}});
    const qint64 kept = task();
    const auto checksum = [this] {
        data::Query q(db(), QStringLiteral("CHECKSUM TABLE tasks"));
        q.open();
        return q.field(1).asString();
    };
    // Taken after the inserts, so only what the two views do lies between this value and the
    // comparison. The count of accesslog covers a record written beside the tasks.
    const QString before = checksum();
    const qint64 audits = rowCount("accesslog");
    for (ui::CheckBox* box : {&t().lists.CheckBox601, &t().lists.CheckBox602}) {
        run(*box);
        ASSERT_EQ(sorted(listed()), ids({whole, ownSlot, kept})) << box->name().toStdString();
    }
    EXPECT_EQ(checksum(), before);
    EXPECT_EQ(rowCount("accesslog"), audits);

    // Cara completes the first task at one workstation while the operator completes a slot at another.
    const int done = testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int i) {
        // Each of the two calls uses the connection it is given, as a workstation of its own
        // would. The first changes the overall status, the second only slot 2 of another task, so
        // they do not write the same row.
        data::Query q(own, i == 0 ? QStringLiteral("UPDATE tasks SET taskstat = 'Completed' WHERE tranid = :id")
                                  : QStringLiteral("UPDATE tasks SET taskstat2 = 'Completed' WHERE tranid = :id"));
        q.bind("id", i == 0 ? whole : ownSlot);
        // True only if the statement changed one row, so the total of 2 confirms that both
        // completions took effect.
        return q.execSql() == 1;
    });
    ASSERT_EQ(done, 2);
    for (ui::CheckBox* box : {&t().lists.CheckBox601, &t().lists.CheckBox602}) {
        run(*box);
        // The second task is still "In Progress" as a whole. It goes because slot 2 was the
        // operator's only place in it.
        EXPECT_EQ(listed(), ids({kept})) << box->name().toStdString();
    }
}

} // namespace
