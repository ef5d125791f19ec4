// "New Tasks" and "Updated Tasks" against the server: each role of the
// operator judged by its own status and flag, the person filter, its
// entries and its change, and the flags set and emptied at another
// workstation.
#include "data/query.h"
#include "shell/navigation.h"
#include "support/atonce.h"
#include "support/mainwindowfixture.h"
#include "tasks/newupdated.h"
#include "tasks/opentask.h"
#include "tasks/taskmanagerscreen.h"
#include "tasks/tasknotes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

namespace col = tasks::listcol;
using testsupport::Cell;

/** Thursday 15 March 2018, 11:20:00. */
const QDateTime Today(QDate(2018, 3, 15), QTime(11, 20));
// SetUp signs this name in, and created() puts it in slot 1. A case that wants the operator out of
// slot 1 must name another person in taskto1.
const QString Operator = QStringLiteral("Ann Smith");
// Writes NULL into a column. Leaving the cell out is not the same: created() would then keep its
// own default, such as "Y" in newt1.
const data::Value NoValue{data::null};

// Tests put rows in with created() or opened(), run a view with run(), and read the grid back with
// listed() or sortedListed(). The form comes from the MainWindow base and the database from
// DbTest.
class NewAndUpdated : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    // Puts the signed-in operator in front of the task manager with the clock standing still, the
    // state in which each test begins.
    void SetUp() override
    {
        // A fatal failure inside the base only returns from the base's own function, so it has to
        // be asked for here. Without the check the sign-in would go on without a usable database.
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // Set before signing in, so the screen and the rows agree on the day: created() counts its
        // start and end dates from the same Today.
        desktop.fakeClock().set(Today);
        signIn(params(), Operator, "Korvash");
        t().taskman.show();
        t().taskman.bringToFront();
    }

    tasks::TaskManagerScreen& t() { return *form.Tasks; }
    ui::StringGrid& grid() { return t().lists.sg55; }

    /**
     * A task as creating it leaves it, from "Ben Dube" to the operator in
     * slot 1: every seen flag "Y", every opened flag NULL; the later of two
     * cells of one column wins.
     */
    qint64 created(std::initializer_list<Cell> overrides = {})
    {
        // No taskstatN, comaddN or comaddf is named here. The slot therefore has no status of its
        // own and counts as never opened, until a case says otherwise.
        std::vector<Cell> cells = {{"taskfrom", "Ben Dube"},      {"taskto1", Operator},
                                   {"description", "Collect the urn"}, {"recur", "0"},
                                   {"startdate", Today.addDays(-1)}, {"enddate", Today.addDays(6)},
                                   {"taskstat", "Not Started"},    {"newtf", "Y"}};
        for (int n = 1; n <= tasks::SlotCount; ++n)
            cells.emplace_back(QStringLiteral("newt%1").arg(n), "Y");
        for (const Cell& o : overrides) {
            // Drops the default before adding the override, so a column is named only once in the
            // INSERT. With {"newt1", NoValue} the "Y" from the loop above goes and NULL is written
            // in its place.
            std::erase_if(cells, [&](const Cell& c) { return c.column == o.column; });
            cells.push_back(o);
        }
        return insertAll("tasks", cells);
    }
    /** The same task once every participant has opened it: the opened flags "Y" too. */
    qint64 opened(std::initializer_list<Cell> overrides = {})
    {
        // Created without the overrides, which are applied last. Passed in here, {"comadd1",
        // NoValue} would be lost, because the UPDATE below sets every comadd flag to "Y".
        const qint64 id = created();
        QString sets = QStringLiteral("comaddf = 'Y'");
        for (int n = 1; n <= tasks::SlotCount; ++n)
            sets += QStringLiteral(", comadd%1 = 'Y'").arg(n);
        // Only column names built in this method go into the statement text; the key is bound.
        data::Query q(db(), QStringLiteral("UPDATE tasks SET %1 WHERE tranid = :id").arg(sets));
        q.bind("id", id).execSql();
        // Without overrides there is no column to set, so the second update is skipped.
        if (overrides.size() > 0)
            update("tasks", id, overrides);
        return id;
    }

    /** The view run as the operator runs it: its box ticked by a click, or its handler called while ticked. */
    void run(ui::CheckBox& box)
    {
        // A click on a ticked box would untick it, and an unticked box does not run its view.
        // Calling the handler keeps the tick, so a test can run the same view repeatedly.
        if (box.checked())
            box.onClick();
        else
            box.click();
    }
    /** Column 0 of the listed rows, as many as the count says. */
    QStringList listed()
    {
        // Row 0 holds the headings, so the tasks are rows 1 to the count in Label2672. The number
        // of grid rows would mislead, because an empty list still keeps one blank row. A caption
        // that is no number reads as 0 and gives an empty list.
        QStringList out;
        const int count = t().Label2672.caption().toInt();
        for (int r = 1; r <= count; ++r)
            out << grid().cell(col::Id, r);
        return out;
    }
    QStringList sortedListed()
    {
        QStringList l = listed();
        // Compared as numbers, because as text "10" would come before "9". Duplicates stay in, so
        // a task listed twice still fails the comparison.
        std::sort(l.begin(), l.end(), [](const QString& a, const QString& b) { return a.toLongLong() < b.toLongLong(); });
        return l;
    }
    // Gives the keys as text in the order passed. For a comparison with sortedListed() they must
    // be passed in rising order, which is the order of creation.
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
        // One more than the old rows, for the heading in row 0.
        grid().setRowCount(rows + 1);
        for (int r = 1; r <= rows; ++r)
            grid().setCell(col::Id, r, QStringLiteral("old%1").arg(r));
    }
    // Adds users the person filter can offer. The code is the first three letters of the name,
    // "Car" for "Cara Nkosi". LidNo is "1110" here, while the filter test inserts a user with
    // "0111" and expects that one to be left out.
    void operators(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            insert("users", {{"Name", name}, {"Code", QString::fromUtf8(name).left(3)}, {"LidNo", "1110"}});
    }
};

// ---------------------------------------------------------------- what is new

TEST_F(NewAndUpdated, a_task_is_new_while_a_role_the_operator_holds_is_open_and_never_opened)
{
    // Each case is one task; the cells not named are those of a task just created for the operator in slot 1.
    const struct
    {
        // Tells the reader what the row stands for. The check compares the whole list at once, so
        // a failure shows the task's key and not this text.
        const char* what;
        std::initializer_list<Cell> cells;
        bool listed;
    } cases[] = {
        {"slot 1, never opened", {}, true},
        {"slot 3 and creator, never opened", {{"taskfrom", Operator}, {"taskto1", "Ben Dube"}, {"taskto3", Operator}},
         true},
        {"the slot completed, never opened", {{"taskstat1", "Completed"}}, false},
        {"the slot without a status", {{"taskstat1", NoValue}, {"taskstat", NoValue}}, true},
        {"the slot opened", {{"comadd1", "Y"}}, false},
        {"the slot opened, not seen since", {{"comadd1", "Y"}, {"newt1", NoValue}}, false},
        {"completed as a whole, the slot open", {{"taskstat", "Completed"}}, true},
        {"starting next week", {{"startdate", Today.addDays(7)}}, true},
        {"slot 2 opened while slot 1's flag is empty", {{"taskto1", "Ben Dube"}, {"taskto2", Operator},
                                                         {"comadd2", "Y"}},
         false},
        {"slot 15, the others completed", {{"taskto1", "Ben Dube"}, {"taskstat1", "Completed"},
                                           {"taskto15", Operator}},
         true},
        {"the creator's own, completed", {{"taskfrom", Operator}, {"taskto1", "Ben Dube"}, {"taskstat", "Completed"}},
         false},
        {"the creator's own, no status", {{"taskfrom", Operator}, {"taskto1", "Ben Dube"}, {"taskstat", NoValue}},
         true},
        {"the creator's own, opened", {{"taskfrom", Operator}, {"taskto1", "Ben Dube"}, {"comaddf", "Y"}}, false},
        {"opened as creator, never in slot 7", {{"taskfrom", Operator}, {"taskto1", "Ben Dube"}, {"comaddf", "Y"},
                                                {"taskto7", Operator}},
         true},
        {"someone else's", {{"taskto1", "Cara Nkosi"}}, false},
        {"for a role", {{"taskto1", "HOD"}}, false},
    };
    // All the cases go into the table first and the view runs once over them. Keys rise as rows
    // are inserted, so this list is already in the order sortedListed() gives.
    QStringList expected;
    for (const auto& c : cases) {
        const qint64 id = created(c.cells);
        if (c.listed)
            expected << QString::number(id);
    }
    run(t().lists.CheckBox548);
    // The second case makes the operator both creator and slot 3, with neither opened. Both roles
    // match, yet its key may come up only once.
    EXPECT_EQ(sortedListed(), expected) << "once each, whatever the number of roles";
    // Eight of the sixteen cases are to be listed, so the label must read 8.
    EXPECT_EQ(t().Label2672.caption(), QString::number(expected.size()));
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(NewAndUpdated, a_task_the_operator_opens_leaves_the_new_list_at_the_next_run)
{
    // The default leaves the operator in slot 1 as well, so three roles are open here: creator,
    // slot 1 and slot 4. If the opening missed the flag of one of them, the task would still be
    // new.
    const qint64 both = created({{"taskfrom", Operator}, {"taskto4", Operator}});
    const qint64 other = created();
    run(t().lists.CheckBox548);
    ASSERT_EQ(sortedListed(), ids({both, other}));

    // Does the opening through the two functions, without the editor. The write needs what the
    // read returned, so the read comes first.
    const tasks::OpenedTask read = tasks::ReadOpenedTask(db(), QString::number(both), "Korvash");
    tasks::WriteOpenFlags(db(), read, Operator);
    // The grid does not follow the table by itself; the view has to run again to drop the task.
    run(t().lists.CheckBox548);
    EXPECT_EQ(listed(), ids({other}));
}

// ---------------------------------------------------------------- what is updated

TEST_F(NewAndUpdated, a_task_is_updated_while_a_role_the_operator_holds_is_open_and_not_seen)
{
    // Each case is one task every participant has opened; the cells named change it from there.
    const struct
    {
        // As in the test for new tasks, this only describes the row and is not printed on failure.
        const char* what;
        std::initializer_list<Cell> cells;
        bool listed;
    } cases[] = {
        {"seen by everyone", {}, false},
        {"slot 1 not seen", {{"newt1", NoValue}}, true},
        {"slot 4 not seen, no status", {{"taskto1", "Ben Dube"}, {"taskto4", Operator}, {"newt4", NoValue}}, true},
        {"slot 4 not seen, completed", {{"taskto1", "Ben Dube"}, {"taskto4", Operator}, {"newt4", NoValue},
                                        {"taskstat4", "Completed"}},
         false},
        {"slot 4 seen, completed", {{"taskto1", "Ben Dube"}, {"taskto4", Operator}, {"taskstat4", "Completed"}},
         false},
        {"the slot open, completed as a whole", {{"newt1", NoValue}, {"taskstat", "Completed"}}, true},
        {"slot 2 seen while slot 1's flag is empty", {{"taskto1", "Ben Dube"}, {"taskto2", Operator},
                                                       {"newt1", NoValue}},
         false},
        {"never opened, the flags as created", {{"comadd1", NoValue}}, false},
        {"the creator, completed, no slot", {{"taskfrom", Operator}, {"taskto1", "Ben Dube"}, {"newtf", NoValue},
                                             {"taskstat", "Completed"}},
         false},
        {"the creator, open, no slot", {{"taskfrom", Operator}, {"taskto1", "Ben Dube"}, {"newtf", NoValue}}, true},
        {"creator and slot 2 both not seen", {{"taskfrom", Operator}, {"taskto1", "Ben Dube"}, {"taskto2", Operator},
                                              {"newtf", NoValue}, {"newt2", NoValue}},
         true},
        {"someone else's slot not seen", {{"taskto1", "Cara Nkosi"}, {"newt1", NoValue}}, false},
    };
    // Five of the twelve cases end up here. A seen flag counts only for a role the operator holds,
    // and only while that role is not completed: a slot goes by its own taskstatN, the creator by
    // taskstat.
    QStringList expected;
    for (const auto& c : cases) {
        const qint64 id = opened(c.cells);
        if (c.listed)
            expected << QString::number(id);
    }
    run(t().lists.CheckBox549);
    EXPECT_EQ(sortedListed(), expected) << "once each, whatever the number of roles";
    EXPECT_EQ(t().lists.Label1513.caption(), "Updated Tasks");
}

TEST_F(NewAndUpdated, a_task_inserted_without_seen_flags_is_updated_for_each_open_participant)
{
    // Inserted directly and not through created(), which would set every seen flag to "Y". Here
    // newtf and the newt flags are not set at all.
    const qint64 id = insert("tasks", {{"taskfrom", "Ben Dube"},
                                       {"taskto1", Operator},
                                       {"taskto2", "Cara Nkosi"},
                                       {"taskstat2", "Completed"},
                                       {"taskto3", "Dan Mokoena"},
                                       {"recur", "0"},
                                       {"taskstat", "In Progress"}});
    // Cara is left out because her slot 2 is "Completed". Ann and Dan have no status in their
    // slots, and Ben as creator goes by the task's "In Progress", so the same row is listed for
    // those three.
    const struct
    {
        const char* who;
        bool listed;
    } participants[] = {{"Ann Smith", true}, {"Ben Dube", true}, {"Cara Nkosi", false}, {"Dan Mokoena", true}};
    for (const auto& p : participants) {
        // Only the name changes; there is no new sign-in. From the second person on the box is
        // already ticked, so run() calls its handler directly.
        form.login.UserName = p.who;
        run(t().lists.CheckBox549);
        EXPECT_EQ(listed(), p.listed ? ids({id}) : QStringList()) << p.who;
    }
}

// ---------------------------------------------------------------- the run

TEST_F(NewAndUpdated, both_views_head_the_list_the_same_way_and_list_the_creator_under_from)
{
    // One row that fits both views: slot 1 was never opened, so it is new, and its seen flag is
    // empty, so it is updated.
    const qint64 id = created({{"taskfrom", "Cara Nkosi"}, {"newt1", NoValue}});
    for (ui::CheckBox* box : {&t().lists.CheckBox548, &t().lists.CheckBox549}) {
        // The widths, headings, panel and Nowlogged are set to other values on each pass. What is
        // expected below can then only come from this run, not from the one before.
        grid().setColWidth(col::Seen, 40);
        grid().setColWidth(col::Id, 10);
        grid().setCell(col::Person, 0, "To");
        grid().setCell(col::Priority, 0, "Priority");
        t().newTaskForm.Panel77.show();
        form.login.Nowlogged = 7;
        run(*box);
        EXPECT_EQ(grid().rowCells(0), (QStringList{"ID", "From", "Description", "Review date", "End Date", "Status",
                                                   "", "", "Start Date", "Priority"}))
            << box->caption().toStdString();
        EXPECT_EQ(grid().colWidth(col::Id), 60);
        EXPECT_EQ(grid().colWidth(col::LastNote), -1);
        EXPECT_EQ(grid().colWidth(col::Seen), -1);
        EXPECT_EQ(listed(), ids({id}));
        EXPECT_EQ(grid().cell(col::Person, 1), "Cara Nkosi");
        // Today is 15 March and created() sets the end date six days later, which gives the 21st.
        EXPECT_EQ(grid().cell(col::End, 1), "21/03/2018");
        EXPECT_EQ(form.login.Nowlogged, 0);
        EXPECT_TRUE(t().lists.Panel78.showing());
        EXPECT_TRUE(t().newTaskForm.Panel77.visible()) << "the new task form is left as it is";
        // Put away again so that the next pass shows it itself before its run.
        t().newTaskForm.Panel77.hide();
    }
}

TEST_F(NewAndUpdated, a_view_unticks_the_eight_others_in_its_order)
{
    const struct
    {
        // A reference to the real box, so ticking it in the loop works on the screen itself.
        ui::CheckBox& box;
        // The order matters, since the recorded names are compared as a sequence. The two lists
        // differ only in the sixth place, where each view names the other one.
        std::vector<ui::CheckBox*> others;
        const char* title;
    } views[] = {
        {t().lists.CheckBox548,
         {&t().lists.CheckBox320, &t().lists.CheckBox321, &t().lists.CheckBox332, &t().lists.CheckBox319,
          &t().lists.CheckBox318, &t().lists.CheckBox549, &t().lists.CheckBox601, &t().lists.CheckBox602},
         "New Tasks"},
        {t().lists.CheckBox549,
         {&t().lists.CheckBox320, &t().lists.CheckBox321, &t().lists.CheckBox332, &t().lists.CheckBox319,
          &t().lists.CheckBox318, &t().lists.CheckBox548, &t().lists.CheckBox601, &t().lists.CheckBox602},
         "Updated Tasks"},
    };
    for (const auto& v : views) {
        // Each other box records being unticked in place of its own view; the recorder is put back afterwards.
        std::vector<QString> unticked;
        // Holds the real handlers in the order of v.others, so that the index puts each one back
        // on its own box.
        std::vector<std::function<void()>> own;
        for (ui::CheckBox* other : v.others) {
            own.push_back(other->onClick);
            // The recorder notes a box only when it finds it unticked, so the ticking just below
            // adds nothing to the sequence.
            other->onClick = [&unticked, other] {
                if (!other->checked())
                    unticked.push_back(other->name());
            };
            other->setChecked(true);
        }
        // The box is unticked at this point, so the click ticks it and runs the view with all
        // eight others ticked.
        v.box.click();
        std::vector<QString> expected;
        for (ui::CheckBox* other : v.others)
            expected.push_back(other->name());
        EXPECT_EQ(unticked, expected) << v.title;
        EXPECT_EQ(t().lists.Label1513.caption(), v.title);
        EXPECT_TRUE(v.box.checked());
        // Has to happen before the pass ends: the recorder refers to this pass's list of names,
        // which is gone afterwards.
        for (std::size_t i = 0; i < v.others.size(); ++i)
            v.others[i]->onClick = own[i];
        // Leaves the screen with this view off before the other view takes its turn.
        v.box.setChecked(false);
    }
}

TEST_F(NewAndUpdated, nothing_listed_leaves_the_heading_and_one_empty_row_and_more_tasks_grow_the_grid)
{
    for (ui::CheckBox* box : {&t().lists.CheckBox548, &t().lists.CheckBox549}) {
        // Twenty old rows give the run something to remove. Filled again for the second box,
        // because the first run has already emptied the grid.
        oldList(20);
        run(*box);
        // The heading and one blank row, although the count is 0.
        EXPECT_EQ(grid().rowCount(), 2) << box->caption().toStdString();
        EXPECT_EQ(grid().cell(col::Id, 1), "");
        EXPECT_EQ(t().Label2672.caption(), "0");
    }

    QStringList expected;
    // Three tasks more than TaskListRows, and the grid below starts with that many rows including
    // the heading, so the run cannot fit them without adding rows.
    for (int i = 0; i < tasks::TaskListRows + 3; ++i)
        expected << QString::number(created());
    grid().setRowCount(tasks::TaskListRows);
    run(t().lists.CheckBox548);
    EXPECT_EQ(sortedListed(), expected);
    // One row for each of the TaskListRows + 3 tasks and one for the heading.
    EXPECT_EQ(grid().rowCount(), tasks::TaskListRows + 4) << "the grown grid keeps no empty row";
    EXPECT_EQ(t().Label2672.caption(), QString::number(tasks::TaskListRows + 3));
}

TEST_F(NewAndUpdated, an_unticked_box_leaves_the_list_and_shows_and_counts_it)
{
    // This task would be listed as new, so a run that wrongly filled the grid would replace
    // "old1".
    created();
    t().lists.CheckBox549.setChecked(true);
    // Placed after the box is ticked, so whatever the ticking may have put in the grid is
    // overwritten.
    oldList(3);
    t().lists.Label1513.setCaption("Before");
    for (ui::CheckBox* box : {&t().lists.CheckBox548, &t().lists.CheckBox549}) {
        form.login.Nowlogged = 5;
        t().lists.Panel78.hide();
        // Both ways end in a handler that finds its box unticked: the box for updated tasks is
        // clicked off, and the one for new tasks was never ticked and has its handler called.
        if (box->checked())
            box->click(); // the operator unticks it
        else
            box->onClick();
        EXPECT_EQ(grid().cell(col::Id, 1), "old1") << box->caption().toStdString();
        EXPECT_EQ(t().lists.Label1513.caption(), "Before");
        // Counted from the rows in the grid: oldList(3) left four rows, and the heading is not a
        // task.
        EXPECT_EQ(t().Label2672.caption(), "3");
        EXPECT_TRUE(t().lists.Panel78.showing());
        EXPECT_EQ(form.login.Nowlogged, 0);
    }
}

TEST_F(NewAndUpdated, a_failing_statement_shows_the_error_and_leaves_the_previous_list)
{
    const qint64 id = created();
    run(t().lists.CheckBox548);
    ASSERT_EQ(listed(), ids({id}));
    // These two values mark how far the failing run gets. A run that reached the headings would
    // put back "From" and the width 60.
    grid().setCell(col::Person, 0, "To");
    grid().setColWidth(col::Id, 50);
    // With the table under another name the view's statement must fail. The name is put back
    // straight after the click, as the second run needs it.
    exec("RENAME TABLE tasks TO tasksaway");
    t().lists.CheckBox549.click();
    exec("RENAME TABLE tasksaway TO tasks");
    EXPECT_FALSE(desktop.errors().isEmpty());
    // Unticking the others, the title and the hidden Seen column come before the statement, so
    // they have changed although it failed.
    EXPECT_FALSE(t().lists.CheckBox548.checked());
    EXPECT_EQ(t().lists.Label1513.caption(), "Updated Tasks");
    EXPECT_EQ(grid().colWidth(col::Seen), -1);
    EXPECT_EQ(grid().cell(col::Person, 0), "To") << "the headings come after the statement";
    EXPECT_EQ(grid().colWidth(col::Id), 50);
    // The rows and the count still belong to the earlier run of new tasks, under the title of the
    // view that failed.
    EXPECT_EQ(grid().cell(col::Id, 1), QString::number(id));
    EXPECT_EQ(t().Label2672.caption(), "1");
    // Without this, the error of the failed run would still be there when the next run is checked
    // for errors.
    desktop.clearMessages();

    run(t().lists.CheckBox549);
    EXPECT_TRUE(desktop.errors().isEmpty());
    // The list is empty because the only task has its seen flags set, so it is new but not
    // updated.
    EXPECT_EQ(listed(), QStringList()) << "prepared again once the table is back";
}

// ---------------------------------------------------------------- the person filter

TEST_F(NewAndUpdated, a_chosen_person_narrows_both_views_to_what_that_person_created)
{
    // The cases select by position: 0 is "All", 1 the operator, 2 Ben and 3 Dan.
    t().lists.ComboBox274.setItems({"All", "Ann Smith", "Ben Dube", "Dan O'Brien"});
    // New and updated for the operator alike: never opened, and a seen flag emptied.
    const qint64 ben = created({{"newt1", NoValue}});
    const qint64 dan = created({{"taskfrom", "Dan O'Brien"}, {"newt1", NoValue}});
    // Here the operator is creator only. comaddf was never set and newtf is emptied, so the task
    // fits both views through that one role.
    const qint64 own = created({{"taskfrom", Operator}, {"taskto1", "Ben Dube"}, {"newtf", NoValue}});
    const struct
    {
        const char* what;
        // Sets up the filter before the run. Only a selected entry narrows the list: the text
        // "Ben" selects nothing, so everything is listed although "Ben Dube" begins with it. The
        // quote in "Dan O'Brien" would end a text literal if the name were pasted into the
        // statement.
        std::function<void(ui::ComboBox&)> choose;
        QStringList listed;
    } cases[] = {
        {"All", [](ui::ComboBox& f) { f.setItemIndex(0); }, ids({ben, dan, own})},
        {"no entry selected", [](ui::ComboBox& f) { f.setItemIndex(-1); }, ids({ben, dan, own})},
        {"a typed name that selects nothing", [](ui::ComboBox& f) { f.setText("Ben"); }, ids({ben, dan, own})},
        {"another operator", [](ui::ComboBox& f) { f.setItemIndex(2); }, ids({ben})},
        {"a name with a quote", [](ui::ComboBox& f) { f.setItemIndex(3); }, ids({dan})},
        {"the operator's own name", [](ui::ComboBox& f) { f.setItemIndex(1); }, ids({own})},
    };
    for (ui::CheckBox* box : {&t().lists.CheckBox548, &t().lists.CheckBox549})
        for (const auto& c : cases) {
            c.choose(t().lists.ComboBox274);
            run(*box);
            // The three tasks are used for every case and both boxes, since running a view changes
            // none of them.
            EXPECT_EQ(sortedListed(), c.listed) << box->caption().toStdString() << ": " << c.what;
        }
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(NewAndUpdated, a_change_of_the_filter_runs_the_ticked_view_again_with_the_person)
{
    t().lists.ComboBox274.setItems({"All", "Ben Dube", "Cara Nkosi"});
    const qint64 ben = created({{"newt1", NoValue}});
    const qint64 cara = created({{"taskfrom", "Cara Nkosi"}, {"newt1", NoValue}});
    // CheckBox320 belongs to another view that also lists both tasks, so the change must run the
    // view that is ticked and not a fixed one.
    for (ui::CheckBox* box : {&t().lists.CheckBox548, &t().lists.CheckBox549, &t().lists.CheckBox320}) {
        t().lists.ComboBox274.setItemIndex(0);
        run(*box);
        ASSERT_EQ(sortedListed(), ids({ben, cara})) << box->name().toStdString();
        // Choosing goes through the filter's change handler; the box is not clicked, yet the list
        // narrows at once.
        t().lists.ComboBox274.choose("Cara Nkosi");
        EXPECT_EQ(listed(), ids({cara})) << box->name().toStdString();
        EXPECT_TRUE(box->checked());
        t().lists.ComboBox274.choose("All");
        EXPECT_EQ(sortedListed(), ids({ben, cara})) << "All runs the view again, unfiltered";
    }
}

TEST_F(NewAndUpdated, a_person_chosen_before_ticking_new_tasks_narrows_it_from_the_start)
{
    t().lists.ComboBox274.setItems({"All", "Ben Dube", "Cara Nkosi"});
    created();
    const qint64 cara = created({{"taskfrom", "Cara Nkosi"}});
    t().lists.Panel78.show();
    t().lists.ComboBox274.choose("Cara Nkosi"); // no box ticked: nothing runs
    // A run would have written a number here, "0" at the least, so the empty caption shows that
    // none took place.
    EXPECT_EQ(t().Label2672.caption(), "");
    t().lists.CheckBox548.click();
    // Ben's task is new too, but the person chosen earlier is read when the box is ticked.
    EXPECT_EQ(listed(), ids({cara}));
}

TEST_F(NewAndUpdated, a_change_runs_nothing_without_a_selected_entry_a_ticked_box_or_for_training_tasks)
{
    t().lists.ComboBox274.setItems({"All", "Ben Dube"});
    created();
    const struct
    {
        const char* what;
        // A null pointer stands for no box ticked; the loop below then unticks all three, since
        // none of them equals it.
        ui::CheckBox* ticked;
        std::function<void(ui::ComboBox&)> change;
    } cases[] = {
        {"new tasks, a typed text", &t().lists.CheckBox548, [](ui::ComboBox& f) { f.type("Be"); }},
        {"updated tasks, the text typed away", &t().lists.CheckBox549, [](ui::ComboBox& f) { f.type(""); }},
        {"training tasks, a person chosen", &t().lists.CheckBox602, [](ui::ComboBox& f) { f.choose("Ben Dube"); }},
        {"no box ticked, a person chosen", nullptr, [](ui::ComboBox& f) { f.choose("Ben Dube"); }},
    };
    for (const auto& c : cases) {
        for (ui::CheckBox* box : {&t().lists.CheckBox548, &t().lists.CheckBox549, &t().lists.CheckBox602})
            box->setChecked(box == c.ticked);
        // After the boxes are set, so that these rows are the last thing written to the grid
        // before the change.
        oldList(4);
        t().lists.Label1513.setCaption("Before");
        form.login.Nowlogged = 3;
        c.change(t().lists.ComboBox274);
        EXPECT_EQ(grid().rowCount(), 5) << c.what;
        EXPECT_EQ(grid().cell(col::Id, 4), "old4") << c.what;
        EXPECT_EQ(t().lists.Label1513.caption(), "Before") << c.what;
        // Reset even though no view runs, so the change handler itself does it.
        EXPECT_EQ(form.login.Nowlogged, 0) << c.what;
        // The last case has no box to look at.
        if (c.ticked) {
            EXPECT_TRUE(c.ticked->checked()) << c.what;
        }
    }
}

TEST_F(NewAndUpdated, urgent_tasks_ticked_a_change_runs_the_urgent_view_again)
{
    t().lists.ComboBox274.setItems({"All", "Ben Dube"});
    t().lists.CheckBox601.setChecked(true);
    // The old rows and the caption "Before" stand in for an earlier list; the title turning to
    // "Urgent Tasks" shows that the view ran.
    oldList(4);
    t().lists.Label1513.setCaption("Before");
    t().lists.ComboBox274.choose("Ben Dube");
    EXPECT_EQ(t().lists.Label1513.caption(), "Urgent Tasks");
    EXPECT_TRUE(t().lists.CheckBox601.checked());
}

TEST_F(NewAndUpdated, the_filter_is_refilled_only_while_it_holds_fewer_than_five_entries)
{
    operators({"Cara Nkosi", "Ben Dube"});
    insert("users", {{"Name", "Zoe Locked"}, {"Code", "zoe"}, {"LidNo", "0111"}});
    const auto reopen = [this] { form.navigation->openTaskManager(); }; // "Task Manager" on the Welcome panel
    reopen();
    // Sorted by name behind "All", although Cara was inserted first.
    EXPECT_EQ(t().lists.ComboBox274.items(), (QStringList{"All", "Ben Dube", "Cara Nkosi"}));
    EXPECT_EQ(t().lists.ComboBox274.itemIndex(), -1);

    t().lists.ComboBox274.choose("Cara Nkosi");
    operators({"Abe Venter"});
    reopen();
    EXPECT_EQ(t().lists.ComboBox274.items(), (QStringList{"All", "Abe Venter", "Ben Dube", "Cara Nkosi"}))
        << "four entries: loaded again";
    // The refill drops the choice of Cara made just before, although she is still among the
    // entries.
    EXPECT_EQ(t().lists.ComboBox274.itemIndex(), -1) << "no person chosen after a refill";
    EXPECT_FALSE(tasks::ChosenPerson(t().lists.ComboBox274));

    t().lists.ComboBox274.choose("Ben Dube");
    operators({"Eve Botha"});
    reopen();
    // Chosen again because the reopening just above found four entries, loaded the list afresh and
    // lost the choice. Now there are five, so the next reopening must keep both the entries and
    // Ben.
    t().lists.ComboBox274.choose("Ben Dube");
    operators({"Fay Dlamini"});
    reopen();
    EXPECT_EQ(t().lists.ComboBox274.items(), (QStringList{"All", "Abe Venter", "Ben Dube", "Cara Nkosi", "Eve Botha"}))
        << "five entries: kept, Fay comes only after a restart";
    EXPECT_EQ(tasks::ChosenPerson(t().lists.ComboBox274), "Ben Dube");
}

// ---------------------------------------------------------------- two workstations

TEST_F(NewAndUpdated, an_opening_and_a_note_at_other_workstations_show_at_the_next_run)
{
    // Never opened, so it is new at the start; the other task is opened and seen, so it is in
    // neither list.
    const qint64 toOpen = created();
    const qint64 toNote = opened();
    run(t().lists.CheckBox548);
    ASSERT_EQ(listed(), ids({toOpen}));
    run(t().lists.CheckBox549);
    ASSERT_EQ(listed(), QStringList());

    // The operator opens one task at a second workstation while its creator saves a note on the other.
    const int done = testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int i) {
        // Each worker has its own connection, as a second workstation would, and counts as done
        // only when its statement changed exactly one row.
        if (i == 0) {
            const tasks::OpenedTask read = tasks::ReadOpenedTask(own, QString::number(toOpen), "Korvash");
            return tasks::WriteOpenFlags(own, read, Operator) == 1;
        }
        const QString id = QString::number(toNote);
        // Written as Ben, the creator, so the seen flag of the operator in slot 1 is the one to be
        // emptied.
        return tasks::MarkNoteWritten(own, id, tasks::ReadNoteParticipants(own, id), "Ben Dube") == 1;
    });
    // Stops the test here if either write failed, because both lists below depend on them.
    ASSERT_EQ(done, 2);

    run(t().lists.CheckBox548);
    EXPECT_EQ(listed(), QStringList()) << "opened there: no longer new here";
    run(t().lists.CheckBox549);
    EXPECT_EQ(listed(), ids({toNote})) << "written into there: updated here";
}

} // namespace
