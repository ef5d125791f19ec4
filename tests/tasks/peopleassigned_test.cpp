// The people of a task: the slot-name rule of the People panel and the Task
// To page, who may press "Update", what "Update" and the page's "Close"
// write (only the slots changed, each started afresh), two workstations at
// once, and the task report pickers that keep one choice at a time.
#include "support/atonce.h"
#include "support/mainwindowfixture.h"
#include "taskcolumns.h"
#include "tasks/peopleassigned.h"
#include "tasks/taskmanagerscreen.h"
#include "tasks/tasksave.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace peopletest {

using testsupport::Cell;

// The window's clock is fixed at this moment, while the task dates are checked against the
// database server's own time, so an expected stamp is not compared with this value.
const QDateTime PeopleNow(QDate(2018, 3, 14), QTime(10, 12, 5));
// Slots 1 to 7 start with this date unless a test says otherwise. It lies well before the server's
// present time, so a slot date that was not rewritten cannot pass for a fresh stamp.
const QDateTime Assigned(QDate(2018, 3, 1), QTime(8, 0));
// The order matters: the boxes' items are compared with this list as a whole, and choosing index 0
// must give Ann Smith.
const QStringList PeopleStaff = {"Ann Smith", "Ben Dube", "Cara Nkosi", "Dan Moyo", "Sue Super"};
const QStringList PeopleRoles = {"HOD", "Cashier"};

// ---------------------------------------------------------------- the rule, no server

TEST(PeopleSlotRule, the_panel_and_the_page_accept_their_names)
{
    // "admin" is on the list on purpose: it is refused all the same, which shows that being listed
    // is not enough when the first letter is lower case.
    const QStringList staff = {"Ann Smith", "Ben Dube", "admin"};
    const QStringList assignees = staff + QStringList{"HOD"};
    const struct
    {
        const char* what;
        QString text;
        QStringList list;
        // The two answers differ only for a single character that is off the list and is not a
        // lower-case letter. "X", "7" and a blank pass on the panel and fail on the page, while
        // "x" fails on both.
        bool panel, page;
    } cases[] = {
        {"empty", "", staff, true, true},
        {"an entry", "Ann Smith", staff, true, true},
        {"the first entry", "Ann Smith", assignees, true, true},
        {"an entry in another letter case", "ann Smith", staff, false, false},
        {"an entry with its first letter the same, the rest not", "Ann smith", staff, false, false},
        {"a blank after an entry", "Ann Smith ", staff, false, false},
        {"a name off the list", "Zed Unknown", staff, false, false},
        {"an entry that begins in lower case", "admin", staff, false, false},
        {"a role where only staff is offered", "HOD", staff, false, false},
        {"a role on the assignee list", "HOD", assignees, true, true},
        {"one upper-case letter, off the list", "X", staff, true, false},
        {"one digit", "7", staff, true, false},
        {"one blank", " ", staff, true, false},
        {"one lower-case letter", "x", staff, false, false},
    };
    // Each row goes through both rules with the same text and list, so a change to one rule that
    // leaks into the other shows up here.
    for (const auto& c : cases) {
        EXPECT_EQ(tasks::SlotNameAccepted(c.text, c.list, tasks::SlotBoxRule::PeoplePanel), c.panel) << c.what;
        EXPECT_EQ(tasks::SlotNameAccepted(c.text, c.list, tasks::SlotBoxRule::TaskToPage), c.page) << c.what;
    }
}

// ---------------------------------------------------------------- on the screen

class PeoplePanel : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    // The setting makes Sue Super a supervisor, which is why she may press Update on a task that
    // Cara created.
    PeoplePanel() : testsupport::MainWindow(QStringLiteral("TaskSupervisors=Sue Super")) {}

    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base class's SetUp only leaves that function, so without this
        // check the inserts below would run on a fixture that was not set up.
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(PeopleNow);
        for (const QString& name : PeopleStaff)
            insert("users", {{"Name", name}, {"Code", name}, {"LidNo", "1"}});
        // This user differs from the staff in having LidNo 0. The staff boxes are compared with
        // exactly the five names of PeopleStaff, so the test fails if such a user is offered.
        insert("users", {{"Name", "Old Hand"}, {"Code", "old"}, {"LidNo", "0"}});
        // These names are expected after the staff in the boxes of slots 6 to 15, and in the role
        // box of the page.
        insertCodes(43, 1, PeopleRoles);
    }

    tasks::TaskManagerScreen& t() { return *form.Tasks; }

    // It can be called again within one test to change the operator. The task window is shown
    // again each time, because the tests go on to work in it directly.
    void as(const QString& name)
    {
        signIn(params(), name, "Korvash");
        t().taskman.show();
        t().taskman.bringToFront();
    }

    /**
     * Cara's task for six people: Ann, Ben (done), Dan, slot 4 Dan again,
     * slot 5 Ben (done), slot 6 Dan (done), slot 7 Sue, unless the cells
     * say otherwise.
     */
    qint64 task(std::vector<Cell> cells = {})
    {
        // The caller's columns are noted before any default is added, so a default never competes
        // with a value the test gave. With {"taskstat1", "Completed"} passed in, that cell is kept
        // and the other defaults are appended after it.
        std::map<QString, bool> named;
        for (const Cell& c : cells)
            named[c.column] = true;
        const std::vector<Cell> defaults = {
            {"taskfrom", "Cara Nkosi"},    {"taskto1", "Ann Smith"},     {"taskto2", "Ben Dube"},
            {"taskstat2", "Completed"},    {"taskto3", ""},              {"taskto4", "Dan Moyo"},
            {"taskstat4", "In Progress"},  {"taskto5", "Ben Dube"},      {"taskstat5", "Completed"},
            {"taskto6", "Dan Moyo"},       {"taskstat6", "Completed"},   {"taskto7", "Sue Super"},
            {"taskstat7", "In Progress"},  {"description", "Count the float"},
            {"startdate", Assigned},       {"enddate", Assigned.addDays(20)},
            {"taskstat", "In Progress"},   {"taskprior", "Normal"},      {"recur", "0"},
            {"train", "N"}};
        for (const Cell& d : defaults)
            if (!named.count(d.column))
                cells.push_back(d);
        // A slot date can be overridden by the same rule. The empty slot 3 gets a date too, so
        // filling it later must visibly change that date.
        for (int n = 1; n <= 7; ++n)
            if (!named.count(QStringLiteral("task%1date").arg(n)))
                cells.push_back({QStringLiteral("task%1date").arg(n), Assigned});
        return insertAll("tasks", cells);
    }

    // The list row is written by hand instead of being loaded, so the task opens whatever the
    // list's filters would show the signed-in operator.
    void open(qint64 id)
    {
        t().lists.Panel78.show();
        t().lists.sg55.setCell(0, 1, QString::number(id));
        t().lists.sg55.setCell(2, 1, QStringLiteral("Count the float"));
        // Selecting the cell is what opens the editor, so the id has to be in column 0 of row 1
        // before this step.
        t().lists.sg55.selectCell(0, 1);
        // ASSERT needs a void function and leaves only this helper: the calling test carries on
        // after a failure here.
        ASSERT_TRUE(t().editor.Panel79.visible());
    }

    // The row comes back as one "column=value" text per column, such as "taskto4=Dan Moyo", which
    // is the form the expected lists use.
    QStringList row(qint64 id) { return taskcolumns::Row(db(), id); }
    /** The columns that differ between two rows, with their new values. */
    static QStringList changed(const QStringList& before, const QStringList& after)
    {
        QStringList out;
        // Columns are matched by position, so both lists must be whole rows read through row().
        // Differences come out in column order, not sorted.
        for (qsizetype i = 0; i < before.size() && i < after.size(); ++i)
            if (before[i] != after[i])
                out << after[i];
        return out;
    }
    QString column(qint64 id, const QString& name) { return taskcolumns::Column(db(), id, name); }
    QDateTime serverNow()
    {
        // The time is asked of the server because the stamps are compared with it. The test
        // machine's clock may differ, and the window's clock stands still in 2018.
        data::Query q(db(), "SELECT current_timestamp AS now");
        q.open();
        return q.field("now").asDateTime();
    }
    /** Whether the column holds the server's time of a moment between the two. */
    bool stampedBetween(qint64 id, const QString& name, const QDateTime& from, const QDateTime& to)
    {
        const QDateTime at = taskcolumns::At(db(), id, name);
        // Both ends are included, since a quick write can carry the same time as the reading
        // before or after it. A column without a date is no stamp.
        return at.isValid() && at >= from && at <= to;
    }
};

// The panel opens for all four people and the button alone tells them apart. The edits are then
// made as each of them, so copying names to the page's boxes does not depend on the right to
// update.
TEST_F(PeoplePanel, update_is_for_the_creator_and_a_supervisor_and_every_box_still_reaches_the_task_to_page)
{
    const struct
    {
        const char* opener;
        bool update;
    } cases[] = {{"Cara Nkosi", true}, {"Sue Super", true}, {"Ann Smith", false}, {"Ben Dube", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opener);
        as(c.opener);
        const qint64 id = task();
        open(id);
        // Any value but zero would do: a handler that resets the idle counter would turn the 4
        // into 0. The same device is used in the tests below.
        form.login.Nowlogged = 4;
        t().editor.Button587.click();
        EXPECT_TRUE(t().editor.people.Panel173.visible());
        EXPECT_EQ(t().editor.people.Button589.enabled(), c.update);
        EXPECT_EQ(form.login.Nowlogged, 4) << "opening the panel leaves the idle counter";
        // Slots 1 to 5 offer the staff, 6 to 15 the staff and the roles; a long enough name is selected.
        EXPECT_EQ(t().editor.people.ComboBox264.items(), PeopleStaff);
        EXPECT_EQ(t().editor.people.ComboBox285.items(), PeopleStaff + PeopleRoles);
        EXPECT_EQ(t().editor.people.ComboBox265.selectedItem(), "Ben Dube");
        // Slot 3 is empty in the default task, so its box has no entry selected.
        EXPECT_EQ(t().editor.people.ComboBox266.itemIndex(), -1);
        EXPECT_EQ(t().editor.people.Label2642.caption(), "Completed");
        // Slots 1 to 7 share one date, so this caption proves the date format but not which slot
        // the label belongs to.
        EXPECT_EQ(t().editor.people.Label2826.caption(), "01/03/2018 08:00:00");

        t().editor.people.ComboBox267.type("Sue Super");
        EXPECT_EQ(t().editor.people.ComboBox144.text(), "Sue Super");
        t().editor.people.ComboBox264.choose("Dan Moyo");
        EXPECT_EQ(t().editor.people.ComboBox141.text(), "Dan Moyo") << "slot 1 reaches the read-only box";
        t().editor.people.ComboBox297.type("zz");
        EXPECT_EQ(t().editor.people.ComboBox302.text(), "zz") << "even a name Update would refuse";
        // The edits above went from box to box on the screen; the stored row still has the name
        // from the opening until Update or Close is pressed.
        EXPECT_EQ(column(id, "taskto4"), "Dan Moyo") << "a change writes nothing";
        t().editor.people.Button588.click();
        EXPECT_FALSE(t().editor.people.Panel173.visible());
    }
}

// Update compares each box with the name it last knew for that slot. A differing slot gets the new
// name, the status "Not Started" and a new date. One refused name stops the whole update,
// including good changes in other slots.
TEST_F(PeoplePanel, update_starts_afresh_only_the_slots_whose_name_changed)
{
    using Edit = std::function<void(tasks::TaskManagerScreen&)>;
    const struct
    {
        const char* what;
        Edit edit;
        // An empty list means the row must be left exactly as it was, which covers both a refusal
        // and an edit that ends where it began.
        QStringList written; ///< the changed columns with their values, task dates aside
        QStringList stamped; ///< the task dates written
        // A focus move is expected only for a refused name that begins in lower case. "Zed
        // Unknown" and "HOD" in slot 3 are refused too, but leave the focus alone.
        const char* focused; ///< the box given the focus, or ""
    } cases[] = {
        {"slot 4 to another staff name",
         [](auto& s) { s.editor.people.ComboBox267.choose("Ben Dube"); },
         {"taskto4=Ben Dube", "taskstat4=Not Started"},
         {"task4date"},
         ""},
        {"slot 7 emptied",
         [](auto& s) { s.editor.people.ComboBox286.type(""); },
         {"taskto7=", "taskstat7=Not Started"},
         {"task7date"},
         ""},
        {"a role in slot 3: not on its list, nothing written",
         [](auto& s) { s.editor.people.ComboBox266.type("HOD"); },
         {},
         {},
         ""},
        {"a name off the list in slot 8", [](auto& s) { s.editor.people.ComboBox287.type("Zed Unknown"); }, {}, {}, ""},
        {"a role in slot 9: on its list",
         [](auto& s) { s.editor.people.ComboBox288.choose("HOD"); },
         {"taskto9=HOD", "taskstat9=Not Started"},
         {"task9date"},
         ""},
        {"the first staff entry into the empty slot 3",
         [](auto& s) { s.editor.people.ComboBox266.choose(0); },
         {"taskto3=Ann Smith", "taskstat3=Not Started"},
         {"task3date"},
         ""},
        {"one upper-case letter, off the list, in slot 10",
         [](auto& s) { s.editor.people.ComboBox289.type("X"); },
         {"taskto10=X", "taskstat10=Not Started"},
         {"task10date"},
         ""},
        {"two lower-case names and a good change: nothing, the last lower-case box focused",
         [](auto& s) {
             // This change would be accepted by itself. It is here to show that nothing is saved
             // in part when another box is refused.
             s.editor.people.ComboBox267.choose("Ben Dube");
             s.editor.people.ComboBox265.type("ben dube");
             // Slots 2 and 8 are both in lower case; the focus must end on slot 8, the later of
             // the two.
             s.editor.people.ComboBox287.type("x");
         },
         {},
         {},
         "ComboBox287"},
        {"a name changed and changed back: its slot is not written",
         [](auto& s) {
             // The name passes through Sue Super and ends as Ben Dube, as stored. Update must
             // judge by the final text: a mark set on the first edit would restart a completed
             // slot for nothing.
             s.editor.people.ComboBox268.type("Sue Super");
             s.editor.people.ComboBox268.type("Ben Dube");
         },
         {},
         {},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        as("Cara Nkosi");
        // A new task for each case keeps one case's writes from being the next one's starting
        // values.
        const qint64 id = task();
        open(id);
        t().editor.Button587.click();
        // The focus starts in a known box, slot 1, so that the checks after Update can tell a
        // moved focus from one left alone.
        t().editor.people.ComboBox264.focus();
        c.edit(t());
        QStringList typed;
        for (const ui::ComboBox* box : t().editor.people.peopleBoxes())
            typed << box->text();
        // Taken after the edit and right before the press, so the differences found later are
        // those made by Update.
        const QStringList before = row(id);
        // The two server times enclose the press; a slot date written by it must fall between
        // them.
        const QDateTime from = serverNow();
        form.login.Nowlogged = 4;
        t().editor.people.Button589.click();
        const QDateTime to = serverNow();
        // A refusal is silent: neither an error nor a message appears, even in the cases where
        // nothing is written.
        EXPECT_EQ(desktop.errors(), QStringList());
        EXPECT_TRUE(desktop.messages().empty());

        QStringList written;
        for (const QString& cell : changed(before, row(id)))
            if (!cell.contains(QStringLiteral("date=")))
                written << cell;
        QStringList expected = c.written;
        // The columns come in table order and the expectations in reading order, so both are
        // sorted before they are compared.
        expected.sort();
        written.sort();
        EXPECT_EQ(written, expected);
        for (const QString& date : c.stamped)
            EXPECT_TRUE(stampedBetween(id, date, from, to)) << date.toStdString();
        // The count closes the gap left by the date filter. For slot 4 it is 2 cells and 1 date,
        // so 3 columns may differ; for a refused name it is 0.
        EXPECT_EQ(changed(before, row(id)).size(), c.written.size() + c.stamped.size());

        // The first character of "" is the terminating zero, so cases without a focused box go to
        // the else branch.
        if (*c.focused)
            EXPECT_TRUE(form.get<ui::ComboBox>(QString::fromLatin1(c.focused)).focused());
        else
            EXPECT_TRUE(t().editor.people.ComboBox264.focused()) << "a check that passes moves no focus";
        QStringList after;
        for (const ui::ComboBox* box : t().editor.people.peopleBoxes())
            after << box->text();
        EXPECT_EQ(after, typed) << "the boxes keep what the operator typed";
        EXPECT_EQ(form.login.Nowlogged, 4);
        // The panel stays open on the values of the opening.
        EXPECT_TRUE(t().editor.people.Panel173.visible());
        // In the first case slot 4 is stored as "Not Started" by now, yet the label keeps the
        // status read when the panel opened.
        EXPECT_EQ(t().editor.people.Label2644.caption(), "In Progress");
        EXPECT_EQ(t().editor.people.Label2828.caption(), "01/03/2018 08:00:00");
        EXPECT_EQ(t().editor.people.Label2936.caption(), "Task Status : In Progress");
    }
}

// After a successful Update the saved names become the new basis for comparison. This is followed
// over three presses, with slot 4 going from Dan to Ben and back to Dan.
TEST_F(PeoplePanel, a_second_update_writes_only_what_changed_since_the_first)
{
    as("Sue Super");
    const qint64 id = task();
    open(id);
    t().editor.Button587.click();
    t().editor.people.ComboBox267.choose("Ben Dube");
    t().editor.people.Button589.click();
    ASSERT_EQ(column(id, "taskto4"), "Ben Dube");
    // Ben starts on it; then the supervisor changes slot 5 and presses Update again.
    data::Query starts(db(), "UPDATE tasks SET taskstat4 = 'In Progress' WHERE tranid = :id");
    // Written straight to the table, so the open panel knows nothing of Ben's progress.
    starts.bind("id", id).execSql();
    t().editor.people.ComboBox268.choose("Sue Super");
    t().editor.people.Button589.click();
    // Measured against the names of the opening, slot 4 would still count as changed, Dan to Ben,
    // and this press would throw away Ben's "In Progress".
    EXPECT_EQ(column(id, "taskstat4"), "In Progress") << "slot 4 is not started again";
    EXPECT_EQ(column(id, "taskto5"), "Sue Super");
    EXPECT_EQ(column(id, "taskstat5"), "Not Started");
    // Slot 4 put back to its first name is a change again.
    t().editor.people.ComboBox267.choose("Dan Moyo");
    // Dan is the name from the opening but not the one last saved, so the slot is written. In the
    // case "changed and changed back" above no save came between, and nothing was written.
    t().editor.people.Button589.click();
    EXPECT_EQ(column(id, "taskto4"), "Dan Moyo");
    EXPECT_EQ(column(id, "taskstat4"), "Not Started");
}

TEST_F(PeoplePanel, closing_the_task_to_page_starts_only_the_changed_slots_afresh)
{
    as("Cara Nkosi");
    const qint64 id = task();
    open(id);
    ASSERT_TRUE(t().editor.Button310.visible());
    form.login.Nowlogged = 4;
    t().editor.Button310.click();
    EXPECT_TRUE(t().editor.people.Panel126.visible());
    // Opening this page resets the idle counter, whereas opening the People panel leaves it.
    EXPECT_EQ(form.login.Nowlogged, 0);
    // The role box must start empty: a role in it would replace the name in slot 1, which is
    // expected to stay Ann Smith.
    ASSERT_EQ(t().editor.ComboBox96.text(), "");
    t().editor.people.ComboBox145.choose("Sue Super"); // slot 5: Ben had completed it
    t().editor.people.ComboBox281.type("");            // slot 7 emptied
    const QStringList before = row(id);
    const QDateTime from = serverNow();
    t().editor.people.Button309.click();
    const QDateTime to = serverNow();
    EXPECT_FALSE(t().editor.people.Panel126.visible());
    QStringList written;
    for (const QString& cell : changed(before, row(id)))
        if (!cell.contains(QStringLiteral("date=")))
            written << cell;
    written.sort();
    // Two slots with a name and a status each, in sorted order. Emptying slot 7 restarts it just
    // as a new name does.
    EXPECT_EQ(written, QStringList({"taskstat5=Not Started", "taskstat7=Not Started", "taskto5=Sue Super",
                                    "taskto7="}));
    EXPECT_TRUE(stampedBetween(id, "task5date", from, to));
    EXPECT_TRUE(stampedBetween(id, "task7date", from, to));
    EXPECT_EQ(column(id, "taskto1"), "Ann Smith") << "an empty role box leaves slot 1";
    EXPECT_EQ(column(id, "taskstat6"), "Completed") << "an unchanged slot keeps its status";
    // Four cells and two slot dates make six; a seventh would mean that an unchanged slot or
    // another column was written.
    EXPECT_EQ(changed(before, row(id)).size(), 6);

    // The new person has it among their open tasks, although Ben had completed the slot.
    as("Sue Super");
    // Clearing the box first makes the next call a real change whatever state it was in, so the
    // list is filled again for Sue.
    t().lists.CheckBox320.setChecked(false);
    t().lists.CheckBox320.setChecked(true);
    EXPECT_EQ(t().lists.sg55.cell(0, 1), QString::number(id));
}

// The page checks all its names before it writes, as the panel does, but with the stricter rule:
// "X", which the panel stores in slot 10, is refused here.
TEST_F(PeoplePanel, the_task_to_page_refuses_a_name_and_stays_open)
{
    const struct
    {
        const char* what;
        std::function<void(tasks::TaskManagerScreen&)> edit;
        // An empty text means that the focus is not checked in that case, unlike in the panel's
        // test.
        const char* focused;
    } cases[] = {
        {"one upper-case letter: the page has no exception for it",
         [](auto& s) { s.editor.people.ComboBox283.type("X"); }, ""},
        {"a name off the list", [](auto& s) { s.editor.people.ComboBox142.type("Zed Unknown"); }, ""},
        {"a lower-case role box and a lower-case slot 12: the last takes the focus",
         [](auto& s) {
             s.editor.ComboBox96.type("hod");
             // Both the role box and slot 12 are refused here, and slot 12 must win the focus; the
             // next case shows the role box taking it when it is the only one.
             s.editor.people.ComboBox299.type("sue super");
         },
         "ComboBox299"},
        {"the role box alone in lower case", [](auto& s) { s.editor.ComboBox96.type("cashier"); }, "ComboBox96"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        as("Cara Nkosi");
        const qint64 id = task();
        open(id);
        t().editor.Button310.click();
        // A valid change in slot 5 goes with each refused name, so an unchanged row proves that
        // Close writes all or nothing.
        t().editor.people.ComboBox145.choose("Sue Super");
        t().editor.people.ComboBox142.focus();
        c.edit(t());
        const QStringList before = row(id);
        t().editor.people.Button309.click();
        EXPECT_EQ(row(id), before);
        EXPECT_TRUE(t().editor.people.Panel126.visible());
        // The accepted change stays in its box after the refusal, so the operator need not enter
        // it again.
        EXPECT_EQ(t().editor.people.ComboBox145.text(), "Sue Super");
        EXPECT_TRUE(desktop.messages().empty());
        if (*c.focused) {
            EXPECT_TRUE(form.get<ui::ComboBox>(QString::fromLatin1(c.focused)).focused());
        }
    }
}

TEST_F(PeoplePanel, a_role_in_the_role_box_reaches_slot_one)
{
    as("Cara Nkosi");
    // The default task sets no status for slot 1. It is given as completed here so that the reset
    // to "Not Started" can be seen.
    const qint64 id = task({{"taskstat1", "Completed"}});
    open(id);
    t().editor.Button310.click();
    // The role takes the place of Ann Smith in slot 1 when the page closes, and counts as a change
    // of that slot.
    t().editor.ComboBox96.choose("HOD");
    t().editor.people.Button309.click();
    EXPECT_EQ(column(id, "taskto1"), "HOD");
    EXPECT_EQ(column(id, "taskstat1"), "Not Started");
    // Slot 2 was completed and its name is unchanged, so restarting slot 1 must not touch it.
    EXPECT_EQ(column(id, "taskstat2"), "Completed");
}

// ---------------------------------------------------------------- two workstations

class PeopleAtOnce : public PeoplePanel
{
};

TEST_F(PeopleAtOnce, the_page_closed_on_one_while_an_unchanged_slot_completes_on_the_other_keeps_both)
{
    // The order in which the two writes meet differs from run to run, so several rounds give a
    // clash more chances to appear.
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        const qint64 id = task();
        const QString key = QString::number(id);
        // The two calls run at the same time, each with its own connection, and the index tells
        // which workstation is acting. The returned count is not used; the stored columns decide.
        testsupport::CountAtOnce(params(), 2, [&](data::Connection& c, int i) {
            if (i == 0) {
                // The creator's page: slot 5 changed, slot 4 as it was.
                tasks::ReassignSlots(c, key, {{5, "Sue Super"}});
            } else {
                // Dan completes his slot 4.
                tasks::EditedTask e;
                e.id = key;
                e.status = "Completed";
                e.ownStatus = "In Progress";
                e.statusAsOpened = "In Progress";
                // Dan is named in slots 4 and 6. Slot 6 is completed from the start, so slot 4 is
                // the one whose status has to move.
                tasks::SaveEditedTask(c, e, {.userName = "Dan Moyo", .userBranch = "Korvash"}, PeopleNow);
            }
            return true;
        });
        // If the page wrote back all the slots it had loaded, this could return to "In Progress"
        // in the rounds where the page's write came last.
        EXPECT_EQ(column(id, "taskstat4"), "Completed");
        EXPECT_EQ(column(id, "taskstat6"), "Completed");
        EXPECT_EQ(column(id, "taskto5"), "Sue Super");
        EXPECT_EQ(column(id, "taskstat5"), "Not Started");
    }
}

TEST_F(PeopleAtOnce, two_supervisors_changing_two_slots_at_once_keep_both)
{
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        const qint64 id = task();
        const QString key = QString::number(id);
        const tasks::SlotName change[] = {{4, "Ben Dube"}, {7, "Ann Smith"}};
        EXPECT_EQ(testsupport::CountAtOnce(params(), 2,
                                           [&](data::Connection& c, int i) {
                                               // A workstation counts as successful when its call
                                               // reports exactly one slot; both must, so neither
                                               // write may be lost or refused because of the other.
                                               return tasks::ReassignSlots(c, key, {change[i]}).size() == 1;
                                           }),
                  2);
        EXPECT_EQ(column(id, "taskto4"), "Ben Dube");
        EXPECT_EQ(column(id, "taskto7"), "Ann Smith");
        EXPECT_EQ(column(id, "taskstat4"), "Not Started");
        EXPECT_EQ(column(id, "taskstat7"), "Not Started");
    }
}

// Update compares a box with the name known to the panel, not with the row as it is now. Slot 7
// still shows Sue, as at the opening, so it counts as unchanged and Ann, stored meanwhile, is
// kept.
TEST_F(PeoplePanel, an_update_leaves_a_slot_another_workstation_changed_when_its_box_was_not_touched)
{
    as("Sue Super");
    const qint64 id = task();
    open(id);
    t().editor.Button587.click();
    // Meanwhile another supervisor gives slot 7 to Ann.
    tasks::ReassignSlots(db(), QString::number(id), {{7, "Ann Smith"}});
    t().editor.people.ComboBox267.choose("Ben Dube");
    t().editor.people.Button589.click();
    EXPECT_EQ(column(id, "taskto4"), "Ben Dube");
    EXPECT_EQ(column(id, "taskto7"), "Ann Smith") << "the box still showing Sue puts nothing back";
}

// ---------------------------------------------------------------- the report pickers

TEST_F(PeoplePanel, the_report_pickers_keep_one_choice_at_a_time)
{
    as("Cara Nkosi");
    t().reports.taskrep.show();
    t().reports.taskrep.bringToFront();
    // The test fills the person and role pickers itself, so the choices below do not depend on
    // what the report window loads.
    t().reports.ComboBox77.setItems(PeopleStaff);
    t().reports.ComboBox103.setItems(PeopleRoles);
    // The fixed lists are checked first, because the steps choose their entries by text.
    ASSERT_EQ(t().reports.ComboBox98.items(),
              QStringList({"All", "In Progress", "Completed", "Not Started", "Deferred", "Waiting On Someone Else"}));
    ASSERT_EQ(t().reports.ComboBox97.items(), QStringList({"Korvash", "Finance", "Head Office", "Dravell", "Brimhollow",
                                                           "Saltrey", "Fenrock", "Workshop"}));
    using Step = std::function<void(tasks::TaskManagerScreen&)>;
    const struct
    {
        const char* what;
        std::vector<Step> steps;
        // Choosing a person empties the status and the role; choosing a role empties the status,
        // person and branch; a branch leaves the status. Typing in a picker clears no other, so
        // four values can stand together in that case.
        QStringList left; ///< status, person, branch, role
    } cases[] = {
        {"a branch after \"Completed\" keeps it",
         {[](auto& s) { s.reports.ComboBox98.choose("Completed"); },
          [](auto& s) { s.reports.ComboBox97.choose("Dravell"); }},
         {"Completed", "", "Dravell", ""}},
        {"a person empties the status",
         {[](auto& s) { s.reports.ComboBox98.choose("Completed"); },
          [](auto& s) { s.reports.ComboBox77.choose("Ben Dube"); }},
         {"", "Ben Dube", "", ""}},
        {"a role empties the status",
         {[](auto& s) { s.reports.ComboBox98.choose("Completed"); },
          [](auto& s) { s.reports.ComboBox103.choose("HOD"); }},
         {"", "", "", "HOD"}},
        {"a typed name changes nothing",
         {[](auto& s) { s.reports.ComboBox98.choose("Completed"); },
          [](auto& s) { s.reports.ComboBox97.choose("Dravell"); },
          [](auto& s) { s.reports.ComboBox77.type("Ben Dube"); }, [](auto& s) { s.reports.ComboBox103.type("HOD"); }},
         {"Completed", "Ben Dube", "Dravell", "HOD"}},
        {"a role after a person and a branch leaves only the role",
         {[](auto& s) { s.reports.ComboBox77.choose("Ann Smith"); },
          [](auto& s) { s.reports.ComboBox98.choose("All"); }, [](auto& s) { s.reports.ComboBox97.choose("Korvash"); },
          [](auto& s) { s.reports.ComboBox103.choose("Cashier"); }},
         {"", "", "", "Cashier"}},
        {"a person after a role leaves only the person",
         {[](auto& s) { s.reports.ComboBox103.choose("HOD"); },
          [](auto& s) { s.reports.ComboBox77.choose("Dan Moyo"); }},
         {"", "Dan Moyo", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same window serves all the cases, so the pickers are emptied first; otherwise a
        // choice left from one case would show up in the next.
        for (ui::ComboBox* box :
             {&t().reports.ComboBox98, &t().reports.ComboBox77, &t().reports.ComboBox97, &t().reports.ComboBox103})
            box->setItemIndex(-1);
        // Every last step is a picker's: its handler resets the idle counter.
        for (const Step& step : c.steps) {
            // Set again before each step, so the zero expected after the loop must come from the
            // last step and not from an earlier one. In one case that step is typed, not chosen,
            // and resets the counter too.
            form.login.Nowlogged = 4;
            step(t());
        }
        EXPECT_EQ(form.login.Nowlogged, 0);
        EXPECT_EQ(QStringList({t().reports.ComboBox98.text(), t().reports.ComboBox77.text(),
                               t().reports.ComboBox97.text(), t().reports.ComboBox103.text()}),
                  c.left);
    }
}

} // namespace peopletest
