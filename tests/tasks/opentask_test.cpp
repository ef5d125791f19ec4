// Opening a task in the editor from the task list: the guard on the clicked
// cell, the audit row, the flags of the opener's own places, what the editor
// shows by opener (layout, own status and slot, next occurrence), the texts,
// the linked-tasks grid, the closing steps, a task that is not there, and
// two workstations opening one task at once.
#include "support/atonce.h"
#include "support/mainwindowfixture.h"
#include "tasks/opentask.h"
#include "tasks/taskmanagerscreen.h"

#include <gtest/gtest.h>

#include <map>

namespace {

/** Wednesday 14 March 2018, mid-morning. */
const QDateTime kOpenNow(QDate(2018, 3, 14), QTime(10, 12));
// Used for the setting in the constructor and for the notes in the location test, so both have the
// same prefix.
const QString MapPrefix = QStringLiteral("https://maps.example.com/maps/");
// The start is at an odd minute, 09:07, so that it cannot be taken for the fake clock or a whole
// hour when the editor falls back on it.
const QDateTime Start(QDate(2018, 3, 5), QTime(9, 7)), End(QDate(2018, 3, 20), QTime(17, 0));

using testsupport::Cell;

// Tests insert a row with task(), open it with click() as the list would, and compare the editor's
// controls with the columns read back from the table.
class OpenTask : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    // The settings are handed to the base's constructor, so they are in place before any test body
    // opens a task. The supervisor is named here exactly as in the users table.
    OpenTask()
        : testsupport::MainWindow(QStringLiteral("TaskSupervisors=Sue Super\nTaskMapLinkPrefix=") + MapPrefix)
    {
    }

    void SetUp() override
    {
        // The base reports a fatal failure only through HasFatalFailure(); the inserts below need
        // its database.
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // The clock stands still, so a next occurrence that falls back on the current time can be
        // compared to the second.
        desktop.fakeClock().set(kOpenNow);
        for (const char* name : {"Ann Smith", "Ben Dube", "Cara Nkosi", "Sue Super"})
            insert("users", {{"Name", name}, {"Code", name}, {"LidNo", "1"}});
        // "Assistant_Vallo" is entered beside the two roles on purpose: the editor is expected to
        // show it as a person's name, while "Cashier" goes into the role box.
        insertCodes(43, 1, {"HOD", "Cashier", "Assistant_Vallo"});
        as("Ann Smith", "Korvash");
    }

    /** The operator at work, the task manager in front showing the list. */
    void as(const QString& name, const QString& branch, const QString& role1 = {})
    {
        signIn(params(), name, branch);
        // Written on every call, so a role given to one operator does not stay for the next: with
        // no third argument the caption becomes empty.
        t().reports.Label1569.setCaption(role1);
        t().taskman.show();
        t().taskman.bringToFront();
    }

    tasks::TaskManagerScreen& t() { return *form.Tasks; }

    /** A task from Ben to Ann unless the cells say otherwise. */
    qint64 task(std::vector<Cell> cells)
    {
        // Collects the columns the caller gave, so a default is added only where none was given. A
        // cell holding NULL also counts as given and keeps its default out.
        std::map<QString, bool> named;
        for (const Cell& c : cells)
            named[c.column] = true;
        const std::vector<Cell> defaults = {{"taskfrom", "Ben Dube"}, {"taskto1", "Ann Smith"},
                                            {"description", "Count the float"}, {"startdate", Start},
                                            {"enddate", End}, {"taskstat", "In Progress"}, {"recur", "0"}};
        // With {"taskto1", "HOD"} the default "Ann Smith" is skipped and the other six defaults
        // are added.
        for (const Cell& d : defaults)
            if (!named.count(d.column))
                cells.push_back(d);
        return insertAll("tasks", cells);
    }

    /** The list showing this task in row 1 (its ID, a description, an empty review date); a click on a cell of it. */
    void click(qint64 id, int col = 0)
    {
        // An earlier open hid the list, so it is shown again; that lets one test open several
        // tasks in a row.
        t().lists.Panel78.show();
        t().lists.sg55.setCell(0, 1, QString::number(id));
        t().lists.sg55.setCell(2, 1, QStringLiteral("Count the float"));
        // Column 3 is empty and column 5 holds one blank, the two kinds of cell that must not open
        // a task. Columns 0 and 2 have text and do.
        t().lists.sg55.setCell(3, 1, QString());
        t().lists.sg55.setCell(5, 1, QStringLiteral(" "));
        // Selecting the cell is what starts the opening, so the cells must be filled before it.
        t().lists.sg55.selectCell(col, 1);
    }

    /** The named columns of a task, NULL read as "(null)". */
    QStringList columns(qint64 id, const QStringList& names)
    {
        // The column names come from the tests themselves and go into the text as they are; only
        // the key is bound.
        data::Query q(db(), QStringLiteral("SELECT %1 FROM tasks WHERE tranid = :id").arg(names.join(", ")));
        q.bind("id", id);
        q.open();
        QStringList out;
        // Keeps NULL apart from an empty text, which the flag checks depend on.
        for (const QString& n : names)
            out << (q.field(n).isNull() ? QStringLiteral("(null)") : q.field(n).asString());
        return out;
    }

    /** The flag columns an opening may write: the creator's and all fifteen slots'. */
    static QStringList flagColumns()
    {
        QStringList names{"newtf", "comaddf", "lastopen"};
        // Gives 48 names: three of the creator, then three for each slot in rising order.
        // setFlags() keeps this order, so expected lists must be written the same way, "newt2"
        // before "comadd2" before "newt7".
        for (int n = 1; n <= 15; ++n)
            names << QStringLiteral("newt%1").arg(n) << QStringLiteral("comadd%1").arg(n)
                  << QStringLiteral("lastopen%1").arg(n);
        return names;
    }
    /** The flag columns that are set (not NULL). */
    QStringList setFlags(qint64 id)
    {
        // Both lists run in the same order, so one index serves name and value. task() sets none
        // of these columns by default, so what is found comes from an opening.
        const QStringList names = flagColumns(), values = columns(id, names);
        QStringList set;
        for (qsizetype i = 0; i < names.size(); ++i)
            if (values[i] != "(null)")
                set << names[i];
        return set;
    }
};

// ---------------------------------------------------------------- by opener

TEST_F(OpenTask, each_opener_gets_the_layout_flags_status_and_own_slot_of_their_places)
{
    // Three different moments, so the date shown tells which column it came from: recurdate1,
    // recurdate7 or HeadOfficerecur.
    const QDateTime seventh(QDate(2018, 4, 7), QTime(8, 0)), first(QDate(2018, 4, 1), QTime(8, 0)),
        headOffice(QDate(2018, 5, 2), QTime(7, 30));
    const struct
    {
        const char* what;
        const char* opener;
        const char* branch;
        const char* role;
        std::vector<Cell> cells;
        // True when the opener created the task, even if they also hold a slot, as in the first
        // case with slot 3.
        bool creatorLayout;
        // Every flag column that may be set after the opening, in the order of flagColumns(). A
        // member who opens a task through a role and is not named in it leaves none.
        QStringList flags;
        // The two statuses can differ. With slot 2 "Deferred" and slot 7 "Completed" the box shows
        // the first and the label the last. For slot 1 alone the box keeps the task's "In
        // Progress" while the label says "Completed".
        QString statusBox, ownStatus, ownSlot;
        QDateTime next; ///< invalid: now
        // Who the task is with, split over two boxes. A person goes into the first and a role into
        // the second: the creator of a "Cashier" task sees the first one empty.
        QString box68, box96;
        QString label1528 = {}; ///< the occurrence of the last held slot (slot 1 when none), or the status change
    } cases[] = {
        {"the creator holding slot 3",
         "Ann Smith", "Korvash", "",
         {{"taskfrom", "Ann Smith"}, {"taskto1", "Ben Dube"}, {"taskto2", "Cara Nkosi"}, {"taskto3", "Ann Smith"},
          {"taskstat3", "Deferred"}},
         true, {"newtf", "comaddf", "lastopen", "newt3", "comadd3", "lastopen3"},
         "Deferred", "Deferred", "Ann Smith", {}, "Ben Dube", ""},
        {"an assignee of slot 1 only",
         "Ann Smith", "Korvash", "",
         {{"taskstat1", "Completed"}},
         false, {"newt1", "comadd1", "lastopen1"},
         "In Progress", "Completed", "Ann Smith", {}, "Ben Dube", ""},
        {"slots 2 and 7 of a recurring task",
         "Ann Smith", "Korvash", "",
         {{"taskto1", "Cara Nkosi"}, {"taskto2", "Ann Smith"}, {"taskto7", "Ann Smith"}, {"taskstat2", "Deferred"},
          {"taskstat7", "Completed"}, {"recur", "1"}, {"recura", "1"}, {"recurdate1", first},
          {"recurdate7", seventh}},
         false, {"newt2", "comadd2", "lastopen2", "newt7", "comadd7", "lastopen7"},
         "Deferred", "Completed", "Ann Smith", seventh, "Ben Dube", "", "07/04/2018 08:00:00"},
        {"a head-office HOD member and a recurring HOD task",
         "Cara Nkosi", "Head Office", "HOD",
         {{"taskto1", "HOD"}, {"recur", "1"}, {"recura", "1"}, {"recurdate1", first},
          {"HeadOfficerecur", headOffice}},
         false, {}, "In Progress", "In Progress", "HOD", headOffice, "Ben Dube", "", "01/04/2018 08:00:00"},
        {"the same member and a task to a person",
         "Cara Nkosi", "Head Office", "HOD",
         {{"taskto1", "Ben Dube"}},
         false, {}, "In Progress", "In Progress", "", {}, "Ben Dube", ""},
        {"the creator of a task to Assistant_Vallo: a person's name",
         "Ann Smith", "Korvash", "",
         {{"taskfrom", "Ann Smith"}, {"taskto1", "Assistant_Vallo"}},
         true, {"newtf", "comaddf", "lastopen"}, "In Progress", "In Progress", "", {}, "Assistant_Vallo", ""},
        {"the creator of a role task: the role in the role box",
         "Ann Smith", "Korvash", "",
         {{"taskfrom", "Ann Smith"}, {"taskto1", "Cashier"}},
         true, {"newtf", "comaddf", "lastopen"}, "In Progress", "In Progress", "", {}, "", "Cashier"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        as(c.opener, c.branch, c.role);
        // What an earlier open left must not stand.
        t().editor.Label1572.setCaption("left over");
        // Each case has its own new row, so flags written for one opener cannot show up in the
        // next case.
        const qint64 id = task(c.cells);
        click(id);

        EXPECT_TRUE(t().editor.Panel79.visible());
        EXPECT_FALSE(t().lists.Panel78.visible());
        EXPECT_EQ(t().editor.Label1514.caption(), QStringLiteral("Task Status %1").arg(id));
        EXPECT_EQ(t().editor.Label1524.caption(), QString::number(id));
        EXPECT_EQ(setFlags(id), c.flags);
        EXPECT_EQ(t().editor.ComboBox69.text(), c.statusBox);
        // The editor also keeps the status it loaded, apart from the box that the operator can
        // change.
        EXPECT_EQ(t().editor.statusAsOpened(), c.statusBox);
        EXPECT_EQ(t().editor.Label1527.caption(), c.ownStatus);
        EXPECT_EQ(t().editor.Label1572.caption(), c.ownSlot);
        // The moment is shown in two controls, the date in one and the time in the other, so they
        // are joined for the comparison.
        const QDateTime next = c.next.isValid() ? c.next : kOpenNow;
        EXPECT_EQ(QDateTime(t().editor.dt106.date(), t().editor.dt107.time()), next);

        EXPECT_EQ(t().editor.Label1515.caption(), c.creatorLayout ? "Task To : " : "Task From : ");
        EXPECT_EQ(t().editor.Button310.visible(), c.creatorLayout);
        // What only the creator may edit. The status, the review date and time, and Edit418
        // checked further down stay open to every opener.
        for (ui::Control* ctl : std::initializer_list<ui::Control*>{
                 &t().editor.Edit340, &t().editor.ComboBox68, &t().editor.CheckBox322, &t().editor.CheckBox431,
                 &t().editor.dt101, &t().editor.dt104, &t().editor.ComboBox70, &t().editor.CheckBox596})
            EXPECT_EQ(ctl->enabled(), c.creatorLayout) << ctl->name().toStdString();
        EXPECT_EQ(t().editor.RichEdit18.readOnly(), !c.creatorLayout);
        EXPECT_EQ(t().editor.ComboBox96.enabled(), c.creatorLayout) << "right 81 is held";
        for (ui::Control* ctl : std::initializer_list<ui::Control*>{&t().editor.ComboBox69, &t().editor.dt84,
                                                                    &t().editor.dt85, &t().editor.Edit418})
            EXPECT_TRUE(ctl->enabled()) << ctl->name().toStdString();
        EXPECT_EQ(t().editor.ComboBox68.text(), c.box68);
        EXPECT_EQ(t().editor.ComboBox96.text(), c.box96);
        EXPECT_EQ(t().editor.Label1528.caption(), c.label1528);
    }
}

TEST_F(OpenTask, the_list_opener_writes_its_audit_row_and_empties_the_return_task)
{
    const qint64 id = task({});
    // Stands for a task number left by an earlier step; opening from the list must clear it.
    t().editor.Label2847.setCaption("77");
    click(id, 2);
    EXPECT_EQ(t().editor.Label2847.caption(), "");
    EXPECT_EQ(auditCount(QStringLiteral("Task opened : %1").arg(id)), 1);
    // Reads without a condition, which works because the log holds just this one row, as the last
    // line checks.
    data::Query q(db(), "SELECT `User`, Member, mac FROM accesslog");
    q.open();
    EXPECT_EQ(q.field("User").asString(), "Ann Smith");
    EXPECT_EQ(q.field("Member").asString(), "Task");
    EXPECT_EQ(q.field("mac").asString(), kWorkstationId);
    EXPECT_EQ(rowCount("accesslog"), 1);
}

TEST_F(OpenTask, an_empty_or_single_blank_cell_opens_nothing_while_another_cell_of_its_row_does)
{
    const qint64 id = task({});
    // See click(): column 3 is empty and column 5 is a single blank.
    for (int col : {3, 5}) {
        click(id, col);
        EXPECT_TRUE(t().lists.Panel78.visible()) << "column " << col;
        EXPECT_FALSE(t().editor.Panel79.visible()) << "column " << col;
    }
    // The refusal comes before anything is written, neither an audit row nor a flag.
    EXPECT_EQ(rowCount("accesslog"), 0);
    EXPECT_EQ(setFlags(id), QStringList());
    // The same row opens from its description, so it is the clicked cell that is tested and not
    // the row.
    click(id, 2);
    EXPECT_TRUE(t().editor.Panel79.visible());
    EXPECT_EQ(t().editor.Label1524.caption(), QString::number(id));
}

// ---------------------------------------------------------------- fields

TEST_F(OpenTask, the_fields_follow_the_row_where_it_holds_no_date_a_past_assignment_or_two_options)
{
    // One row holds every special case at once. Slots 1 to 3 each have an assignment date but
    // differ in name or year; recurg and recurh are both ticked, and there is no review date.
    const qint64 id = task({{"taskto2", "None"}, {"task1date", QDateTime(QDate(2018, 3, 1), QTime(8, 5, 9))},
                            {"task2date", QDateTime(QDate(2018, 3, 1), QTime(8, 5))},
                            {"task3date", QDateTime(QDate(2007, 12, 31), QTime(8, 5))}, {"taskto3", "Cara Nkosi"},
                            {"irnr", "0042/18"}, {"recur", "1"}, {"recurg", "1"}, {"recurgam", "3"}, {"recurh", "1"},
                            {"taskfull", "Line one~~Line three~after the last"}, {"taskprior", "Low "},
                            {"urgentn", "Y"}, {"train", "Y"}, {"recurday", "9"},
                            {"taskdate", QDateTime(QDate(2018, 3, 2), QTime(14, 3, 4))}});
    click(id);

    EXPECT_EQ(QDateTime(t().editor.dt84.date(), t().editor.dt85.time()), Start) << "no review date: the start";
    // Slot 1 meets both conditions for the date: its name is long enough and the date lies after
    // 2007. Slot 2 fails the first and slot 3 the second, by a single day.
    EXPECT_EQ(t().editor.people.Label2825.caption(), "01/03/2018 08:05:09");
    EXPECT_EQ(t().editor.people.Label2826.caption(), "") << "\"None\" is under six characters";
    EXPECT_EQ(t().editor.people.Label2642.caption(), "Not Started") << "but longer than three";
    EXPECT_EQ(t().editor.people.Label2827.caption(), "") << "assigned before 2008";
    EXPECT_EQ(t().editor.people.Label2643.caption(), "Not Started");
    EXPECT_EQ(t().editor.people.Label2644.caption(), "");
    EXPECT_EQ(t().editor.people.Label2936.caption(), "Task Status : In Progress");
    EXPECT_EQ(t().editor.people.ComboBox265.text(), "None");
    // The name in slot 3 is shown although its date is held back.
    EXPECT_EQ(t().editor.people.ComboBox143.text(), "Cara Nkosi");

    EXPECT_TRUE(t().editor.CheckBox322.checked());
    EXPECT_TRUE(t().editor.CheckBox431.checked()) << "Weekly comes after the months";
    EXPECT_FALSE(t().editor.CheckBox375.checked());
    // The row holds "3" in recurgam, but Weekly won over the months, so the number is not shown.
    // The 9 in recurday stays hidden in the same way.
    EXPECT_EQ(t().editor.Edit418.text(), "");
    EXPECT_EQ(t().editor.Edit342.text(), "") << "Day is not ticked";

    EXPECT_EQ(t().editor.Edit809.text(), "0042/18");
    EXPECT_FALSE(t().editor.CheckBox585.enabled());
    EXPECT_FALSE(t().editor.CheckBox585.checked());
    // Each "~" ends a line. The two in a row give an empty line that is kept, and the text after
    // the last one is not shown.
    EXPECT_EQ(t().editor.RichEdit18.lines(), (QStringList{"Line one", "", "Line three"}));
    // The blank at the end stays, so the text is shown as stored.
    EXPECT_EQ(t().editor.ComboBox70.text(), "Low ");
    EXPECT_EQ(t().editor.Label1522.caption(), "02/03/2018 14:03:04");
    EXPECT_TRUE(t().editor.CheckBox596.checked());
    EXPECT_FALSE(t().editor.CheckBox596.enabled()) << "a training task opened by an assignee";
    EXPECT_EQ(t().notes.CheckBox612.caption(), "Urgent Alert on");
    EXPECT_TRUE(t().notes.CheckBox612.checked());
    EXPECT_EQ(columns(id, {"urgentn", "tasknote"}), (QStringList{"Y", "(null)"})) << "the open writes no alert";
}

TEST_F(OpenTask, location_lines_show_by_right_150_and_an_empty_prefix_marks_none)
{
    const QString note = "Called~" + MapPrefix + "place/1.5,2.5~maps.example.com/maps/place/0,0~Ann 14/03/2018~";
    const qint64 id = task({{"tasknote", note}});
    const struct
    {
        bool right150;
        QStringList shown;
    } cases[] = {
        {true, {"Called", MapPrefix + "place/1.5,2.5", "maps.example.com/maps/place/0,0", "Ann 14/03/2018"}},
        {false, {"Called", "Ann 14/03/2018"}},
    };
    for (const auto& c : cases) {
        // Each pass changes the rights and opens the same task again, so the notes are rebuilt
        // under the new rights.
        form.login.SecureString = c.right150 ? testsupport::rightsWithout({}) : testsupport::rightsWithout({150});
        click(id);
        EXPECT_EQ(t().notes.RichEdit19.lines(), c.shown) << "right 150: " << c.right150;
    }
    // Called without the right, which would leave two lines if the prefix were set; all four stay.
    EXPECT_EQ(tasks::ShownNoteLines(note, QString(), false).size(), 4) << "an empty prefix hides nothing";
    EXPECT_FALSE(tasks::IsMapLine("anything", QString()));
}

TEST_F(OpenTask, recurrence_decides_start_next_recurrence_and_update_and_a_supervisor_gets_the_dates)
{
    const qint64 once = task({}), recurring = task({{"recur", "1"}, {"recurb", "1"}});
    // The recurring task is opened first, so the second opening has to turn the buttons round
    // again and cannot pass on what the screen started with.
    click(recurring);
    EXPECT_TRUE(t().editor.Button609.visible());
    EXPECT_FALSE(t().notes.Button585.visible());
    EXPECT_EQ(t().editor.Label1528.caption(), "") << "recurdate1 is not set";
    click(once);
    EXPECT_FALSE(t().editor.Button609.visible());
    EXPECT_TRUE(t().notes.Button585.visible());
    EXPECT_TRUE(t().notes.Button585.enabled());
    EXPECT_TRUE(t().editor.Button167.enabled());
    EXPECT_FALSE(t().editor.dt101.enabled()) << "Ann is no supervisor";

    // The second spelling must not count: the name is compared with its capitals.
    for (const char* name : {"Sue Super", "sue super"}) {
        as(name, "Korvash");
        click(once);
        // A supervisor who did not create the task gets the assignee's layout, only with the four
        // date controls open. The description stays closed to them.
        EXPECT_EQ(t().editor.Label1515.caption(), "Task From : ") << name;
        for (ui::DateTimePicker* d : {&t().editor.dt101, &t().editor.dt102, &t().editor.dt103, &t().editor.dt104})
            EXPECT_EQ(d->enabled(), QString(name) == "Sue Super") << name << " " << d->name().toStdString();
        EXPECT_FALSE(t().editor.Edit340.enabled()) << name;
    }
}

// ---------------------------------------------------------------- linked tasks

TEST_F(OpenTask, the_linked_tasks_grid_lists_links_longer_than_one_character_then_an_empty_current_row)
{
    // These count how often a row of the linked grid is selected and keep the last row, which
    // shows that an opening selects just once.
    int selections = 0, selectedRow = -1;
    t().links.sg80.onSelectCell = [&](int, int row, bool&) {
        ++selections;
        selectedRow = row;
    };
    // Five links are filled in but only three are longer than one character. "7" and the empty one
    // are left out of the grid.
    const qint64 linked = task({{"linkup1", "7"}, {"linkup2", "120"}, {"linkupdesc2", "Roof"}, {"linkup4", "131"},
                                {"linkupdesc4", "Gutter"}, {"linkdo1", "99"}, {"linkdodesc1", "Parent"},
                                {"linkdo2", ""}});
    click(linked);
    // The heading, the links 120, 131 and 99, and the empty row at the end.
    EXPECT_EQ(t().links.sg80.rowCount(), 5);
    EXPECT_EQ(t().links.sg80.rowCells(0).mid(0, 3), (QStringList{"ID", "Description", "U/D"}));
    EXPECT_EQ(t().links.sg80.colWidth(2), -1);
    // "U" marks a link from a linkup column and "D" one from a linkdo column; all the "U" rows
    // come first.
    EXPECT_EQ(t().links.sg80.rowCells(1).mid(0, 3), (QStringList{"120", "Roof", "U"}));
    EXPECT_EQ(t().links.sg80.rowCells(2).mid(0, 3), (QStringList{"131", "Gutter", "U"}));
    EXPECT_EQ(t().links.sg80.rowCells(3).mid(0, 3), (QStringList{"99", "Parent", "D"}));
    EXPECT_EQ(t().links.sg80.rowCells(4).join(""), "");
    EXPECT_EQ(t().links.sg80.row(), 4);
    EXPECT_EQ(selectedRow, 4);
    EXPECT_EQ(t().editor.Label2853.caption(), "7") << "the labels show every forward link";
    EXPECT_EQ(t().editor.Label2854.caption(), "120");
    EXPECT_EQ(t().editor.Label2862.caption(), "");

    // Opened after a task with links, so rows and labels left from that one would show.
    click(task({}));
    EXPECT_EQ(t().links.sg80.rowCount(), 2) << "the header and one empty row";
    EXPECT_EQ(t().links.sg80.rowCells(1).join(""), "");
    EXPECT_EQ(t().editor.Label2854.caption(), "") << "not the links of the task before";
    // One selection for each of the two openings; rebuilding the rows adds none.
    EXPECT_EQ(selections, 2);
}

// ---------------------------------------------------------------- no such task

TEST_F(OpenTask, a_task_that_is_not_there_leaves_nothing_of_the_task_shown_before)
{
    // Fills as many parts of the editor as possible, with Ann as creator and in slot 1, so
    // anything left standing after the next opening is noticed.
    const qint64 shown = task({{"taskfrom", "Ann Smith"}, {"taskto1", "Ann Smith"}, {"tasknote", "Old note~"},
                               {"urgentn", "Y"}, {"train", "Y"}, {"irnr", "0001/18"}, {"linkup1", "55"}});
    click(shown);
    ASSERT_EQ(t().editor.Edit340.text(), "Count the float");
    // Empties the seen and opened flags but not the two lastopen columns. If the opening of the
    // missing task wrote to this row, the flags would be back.
    exec(QStringLiteral("UPDATE tasks SET newtf = NULL, comaddf = NULL, newt1 = NULL, comadd1 = NULL"));

    // The table holds a single task, so no row has this key.
    const qint64 missing = shown + 100;
    click(missing);
    // The attempt is logged although no task is found.
    EXPECT_EQ(auditCount(QStringLiteral("Task opened : %1").arg(missing)), 1);
    EXPECT_EQ(t().editor.Label1514.caption(), QStringLiteral("Task Status %1").arg(missing));
    EXPECT_EQ(t().editor.Label1524.caption(), QString::number(missing));
    EXPECT_EQ(t().editor.Edit340.text(), "");
    EXPECT_TRUE(t().editor.RichEdit18.lines().isEmpty());
    EXPECT_TRUE(t().notes.RichEdit19.lines().isEmpty());
    EXPECT_EQ(t().editor.Edit809.text(), "");
    EXPECT_EQ(t().editor.people.ComboBox141.text(), "");
    EXPECT_EQ(t().editor.Label2853.caption(), "");
    EXPECT_EQ(t().editor.Label1572.caption(), "");
    EXPECT_EQ(t().editor.Label1527.caption(), "");
    EXPECT_EQ(t().editor.statusAsOpened(), "");
    EXPECT_EQ(t().notes.CheckBox612.caption(), "Urgent Alert off");
    EXPECT_FALSE(t().notes.CheckBox612.checked());
    EXPECT_FALSE(t().editor.CheckBox596.checked());
    EXPECT_TRUE(t().notes.Button585.enabled());
    EXPECT_TRUE(t().notes.Button585.visible());
    EXPECT_EQ(t().links.sg80.rowCount(), 2);
    // The screen no longer shows a task that could be saved, so the buttons are off until one is
    // found.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&t().editor.Button167, &t().editor.Button609,
                                                              &t().editor.people.Button589})
        EXPECT_FALSE(c->enabled()) << c->name().toStdString() << ": no save reaches the task shown before";
    EXPECT_EQ(setFlags(shown), (QStringList{"lastopen", "lastopen1"})) << "no flag written";
    // Emptying the alert box and the notes on the screen must not reach the table.
    EXPECT_EQ(columns(shown, {"urgentn", "tasknote"}), (QStringList{"Y", "Old note~"}));

    // The controls turned off for the missing task have to be turned on again by the next opening,
    // not just left alone.
    click(shown);
    EXPECT_TRUE(t().editor.Button167.enabled()) << "the next task found can be saved again";
    EXPECT_TRUE(t().editor.people.Button589.enabled());
}

// ---------------------------------------------------------------- two workstations

TEST_F(OpenTask, the_creator_and_the_holder_of_slot_2_opening_at_once_each_set_only_their_own_flags)
{
    // Ben in slot 1 does not open the task, so his flags must stay empty.
    const qint64 id = task({{"taskfrom", "Ann Smith"}, {"taskto1", "Ben Dube"}, {"taskto2", "Cara Nkosi"}});
    const QString names[] = {"Ann Smith", "Cara Nkosi"};
    const int opened = testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int i) {
        // Each worker reads for itself on its own connection, so both may hold the same old state
        // when they write. That does no harm as long as each write names only the columns of its
        // own places.
        const tasks::OpenedTask read = tasks::ReadOpenedTask(own, QString::number(id), "Korvash");
        // One changed row means that this opening found the task and wrote its flags.
        return tasks::WriteOpenFlags(own, read, names[i]) == 1;
    });
    EXPECT_EQ(opened, 2);
    // The flags of both openers side by side: neither write took back the other's, and nothing was
    // set for slot 1.
    EXPECT_EQ(setFlags(id), (QStringList{"newtf", "comaddf", "lastopen", "newt2", "comadd2", "lastopen2"}));
    EXPECT_EQ(columns(id, {"newtf", "comaddf", "newt2", "comadd2"}), (QStringList{"Y", "Y", "Y", "Y"}));
}

} // namespace
