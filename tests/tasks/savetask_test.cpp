// The task editor's Save and Cancel: the history lines' texts and change
// tests, what each operator's save stores (supervisor, creator, assignee,
// role member, outsider), the status of slots and of the whole task, a
// failing statement, two workstations saving at once, and Cancel's way back.
#include "support/atonce.h"
#include "support/mainwindowfixture.h"
#include "taskcolumns.h"
#include "tasks/taskhistory.h"
#include "tasks/taskmanagerscreen.h"
#include "tasks/tasknotes.h"
#include "tasks/tasksave.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace savetest {

/** Wednesday 14 March 2018, mid-morning, on the workstation's clock. */
const QDateTime SaveNow(QDate(2018, 3, 14), QTime(10, 12, 5));
// The three dates differ in day and time, so a history line that quoted the wrong one would not
// match. All have zero seconds, which the seconds-only cases rely on.
const QDateTime SaveStart(QDate(2018, 3, 5), QTime(9, 0)), SaveReview(QDate(2018, 3, 12), QTime(8, 30)),
    SaveEnd(QDate(2018, 3, 20), QTime(17, 0));
// Closes each signed entry of the history. The tilde on both sides ends a line in the stored note,
// so expected texts are joined from blocks without adding line ends.
const QString Rule = QStringLiteral("~________________________________~");

using testsupport::Cell;

// ---------------------------------------------------------------- texts, no server

TEST(TaskHistoryText, the_blocks_read_byte_for_byte)
{
    // The texts go into a stored log, so blanks and tildes are part of the expected value. A date
    // prints as day/month/year with seconds, and one that was not set prints as a single blank.
    const struct
    {
        const char* what;
        QString block, expected;
    } cases[] = {
        {"a start date moved by a day",
         tasks::DateHistoryBlock(tasks::HistoryDate::Start, SaveStart, SaveStart.addDays(1), "Sue Super", SaveNow),
         "~ Task start date updated from 05/03/2018 09:00:00~     Task start date updated to 06/03/2018 09:00:00~"
         "Sue Super 14/03/2018 10:12:05" + Rule},
        {"the review date's wording",
         tasks::DateHistoryBlock(tasks::HistoryDate::Review, SaveReview, SaveReview.addSecs(3600 + 45), "Ann Smith",
                                 SaveNow),
         "~ Task review date updated from 12/03/2018 08:30:00~     Task review date updated to 12/03/2018 09:30:45~"
         "Ann Smith 14/03/2018 10:12:05" + Rule},
        {"the end date's wording",
         tasks::DateHistoryBlock(tasks::HistoryDate::End, SaveEnd, QDateTime(QDate(2018, 4, 1), QTime(7, 5, 3)),
                                 "Ann Smith", SaveNow),
         "~ Task end date updated from 20/03/2018 17:00:00~     Task end date updated to 01/04/2018 07:05:03~"
         "Ann Smith 14/03/2018 10:12:05" + Rule},
        {"a date never set shows its blank alone",
         tasks::DateHistoryBlock(tasks::HistoryDate::Review, QDateTime(), SaveReview, "Ann Smith", SaveNow),
         "~ Task review date updated from  ~     Task review date updated to 12/03/2018 08:30:00~"
         "Ann Smith 14/03/2018 10:12:05" + Rule},
        {"a priority from \"Low \" to \"High\": two blanks before \"to\", signed twice",
         tasks::PriorityHistoryBlock("Low ", "High", "Ann Smith", SaveNow),
         "~ Task priority updated from Low  to High~Ann Smith 14/03/2018 10:12:05" + Rule
             + "Ann Smith 14/03/2018 10:12:05" + Rule},
    };
    // Seconds appear in the text even though they alone do not cause a block: 08:30:00 plus 3645
    // seconds reads 09:30:45.
    for (const auto& c : cases)
        EXPECT_EQ(c.block, c.expected) << c.what;
}

TEST(TaskHistoryText, a_date_changes_by_its_day_hour_or_minute_never_by_seconds_alone)
{
    // Zero seconds keep the rows apart: adding 45 gives 09:00:45, still the same minute, while
    // adding 60 gives 09:01:00 and counts as a change.
    const QDateTime at(QDate(2018, 3, 5), QTime(9, 0, 0));
    const struct
    {
        const char* what;
        QDateTime edited;
        bool changed;
    } cases[] = {
        {"the same", at, false},
        {"seconds only", at.addSecs(45), false},
        {"a minute", at.addSecs(60), true},
        {"an hour", at.addSecs(3600), true},
        {"a day", at.addDays(1), true},
        {"a month", at.addMonths(1), true},
        {"a year", at.addYears(1), true},
        {"a day back, a minute and a second on: different fields", at.addDays(-1).addSecs(61), true},
        {"not set", QDateTime(), true},
    };
    // The test compares fields, not elapsed time or direction: a day back plus 61 seconds is 4
    // March at 09:01:01, and that is a change. A date that becomes unset counts too.
    for (const auto& c : cases)
        EXPECT_EQ(tasks::HistoryDateChanged(at, c.edited), c.changed) << c.what;
    // Two unset dates are equal. Without this, saving a task that has no review date would add a
    // history line each time.
    EXPECT_FALSE(tasks::HistoryDateChanged(QDateTime(), QDateTime())) << "never set either side";
}

TEST(TaskHistoryText, the_status_counts_as_changed_only_against_both_the_own_status_and_the_box_as_opened)
{
    const struct
    {
        const char* what;
        bool recur;
        // The box is what the operator chose, own the status of the operator's slot, and asOpened
        // what the box showed on opening. The last two can differ, for instance when the slot has
        // no status yet.
        QString box, own, asOpened;
        bool mayChange;
        tasks::StatusStep step;
    } cases[] = {
        {"a new single-assignee task saved as opened (the slot's own status never set)", false, "Not Started", "",
         "Not Started", true, tasks::StatusStep::None},
        {"the same, recurring: no copy filed, no occurrence moved", true, "Not Started", "", "Not Started", true,
         tasks::StatusStep::None},
        {"the own status chosen again", false, "Deferred", "Deferred", "In Progress", true, tasks::StatusStep::None},
        {"a new status", false, "In Progress", "", "Not Started", true, tasks::StatusStep::OneOff},
        {"completing a recurring task", true, "Completed", "In Progress", "In Progress", true,
         tasks::StatusStep::CompleteOccurrence},
        {"another status on a recurring task", true, "Deferred", "In Progress", "In Progress", true,
         tasks::StatusStep::OtherOccurrenceStatus},
        {"an operator who may not change it", false, "Completed", "In Progress", "In Progress", false,
         tasks::StatusStep::None},
    };
    // "Not Started" against an own status of "" is still no change, as the box opened that way;
    // "Deferred" is none because the slot already has it. "In Progress" against "" and "Not
    // Started" differs from both and counts.
    for (const auto& c : cases) {
        tasks::EditedTask e;
        e.recur = c.recur;
        e.status = c.box;
        e.ownStatus = c.own;
        e.statusAsOpened = c.asOpened;
        // Once a change is found, recur and the word "Completed" choose the step. An operator
        // without the right gets None whatever the box says.
        EXPECT_EQ(tasks::StatusStepFor(e, c.mayChange), c.step) << c.what;
    }
}

// ---------------------------------------------------------------- on the screen

class SaveTask : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    // Ben is a supervisor here as well as an assignee or creator in some tests, which covers the
    // operator who has two rights at once.
    SaveTask() : testsupport::MainWindow(QStringLiteral("TaskSupervisors=Sue Super,Ben Dube")) {}

    void SetUp() override
    {
        DbTest::SetUp();
        // Stops after a failed base set-up, because the fatal failure ended just that function and
        // the inserts below need a working database.
        if (HasFatalFailure())
            return;
        // Signatures take their time from this clock, so the expected blocks can be built with the
        // same SaveNow.
        desktop.fakeClock().set(SaveNow);
        for (const char* name : {"Ann Smith", "Ben Dube", "Cara Nkosi", "Dan Moyo", "Sue Super"})
            insert("users", {{"Name", name}, {"Code", name}, {"LidNo", "1"}});
        insertCodes(43, 1, {"HOD", "Cashier"});
        // Both names have matching status columns in the tasks table, as the role cases show.
        // "Elsewhere" is deliberately not inserted; it serves as the branch without such columns.
        for (const char* branch : {"Korvash", "Head Office"})
            insert("branch", {{"branchname", branch}, {"nextir", "7"}});
    }

    tasks::TaskManagerScreen& t() { return *form.Tasks; }

    /** The operator at work, the task manager in front. */
    void as(const QString& name, const QString& branch = "Korvash", const QString& role1 = {})
    {
        signIn(params(), name, branch);
        // Set on each sign-in, so a role given to one operator does not carry over to the next row
        // of a table.
        t().reports.Label1569.setCaption(role1);
        t().taskman.show();
        t().taskman.bringToFront();
    }

    /** A one-off task from Cara to Ann unless the cells say otherwise. */
    qint64 task(std::vector<Cell> cells)
    {
        // Keyed by the column name exactly as written, so a caller must use the same spelling as
        // the defaults to replace one.
        std::map<QString, bool> named;
        for (const Cell& c : cells)
            named[c.column] = true;
        // A single assignee in slot 1 and no slot statuses: a save that sets a status therefore
        // starts from null there. The empty texts keep the repeat boxes from being null.
        const std::vector<Cell> defaults = {
            {"taskfrom", "Cara Nkosi"}, {"taskto1", "Ann Smith"},   {"description", "Count the float"},
            {"startdate", SaveStart},   {"revdate", SaveReview},    {"enddate", SaveEnd},
            {"taskprior", "Normal"},    {"taskstat", "Not Started"}, {"recur", "0"},
            {"train", "N"},             {"recurday", ""},           {"recdayofweek", ""},
            {"recurgam", ""}};
        for (const Cell& d : defaults)
            if (!named.count(d.column))
                cells.push_back(d);
        // Every option from 'a' on is written as "0" here, since the default task is a one-off.
        for (char option = 'a'; option <= 'i'; ++option)
            if (!named.count(QStringLiteral("recur") + QLatin1Char(option)))
                cells.push_back({QStringLiteral("recur") + QLatin1Char(option), "0"});
        return insertAll("tasks", cells);
    }

    /** The list showing this task in row 1, and a click on it. */
    void open(qint64 id)
    {
        // Fakes a list with the task in row 1 and selects it, so the editor opens through the same
        // selection as in use, without depending on the current view.
        t().lists.Panel78.show();
        t().lists.sg55.setCell(0, 1, QString::number(id));
        t().lists.sg55.setCell(2, 1, QStringLiteral("Count the float"));
        t().lists.sg55.selectCell(0, 1);
        ASSERT_TRUE(t().editor.Panel79.visible());
    }

    void save() { t().editor.Button167.click(); }

    QString column(qint64 id, const QString& name) { return taskcolumns::Column(db(), id, name); }
    QDateTime at(qint64 id, const QString& name) { return taskcolumns::At(db(), id, name); }
    QString note(qint64 id) { return column(id, "tasknote"); }

    /** Every column of the task as "name=value", less those named. */
    QStringList row(qint64 id, const QStringList& except = {}) { return taskcolumns::Row(db(), id, except); }

    /** The columns that differ between two rows. */
    static QStringList changed(const QStringList& before, const QStringList& after)
    {
        // Compares by position, which works because both lists come from the same task with the
        // same exceptions. The name is the text before the first '=', so a value holding '=' does
        // no harm.
        QStringList names;
        for (qsizetype i = 0; i < before.size() && i < after.size(); ++i)
            if (before[i] != after[i])
                names << before[i].section('=', 0, 0);
        return names;
    }

    QString signature(const QString& user) { return tasks::SignatureLine(user, SaveNow); }
};

// Each row edits more than the operator may change where that matters, then compares the whole
// task before and after, so a column written without the right is caught even if nobody thought of
// it.
TEST_F(SaveTask, each_operator_stores_what_is_theirs_to_change)
{
    using Edit = std::function<void(tasks::TaskManagerScreen&)>;
    const Edit moveEnd = [](tasks::TaskManagerScreen& s) { s.editor.dt103.setDate(QDate(2018, 3, 22)); };
    // Touches fields of every kind: two dates, the summary, the priority and a person. What is
    // missing from the row's expected columns is what the save must ignore for that operator.
    const Edit editAll = [](tasks::TaskManagerScreen& s) {
        s.editor.dt103.setDate(QDate(2018, 3, 22));
        s.editor.dt101.setDate(QDate(2018, 3, 6));
        s.editor.Edit340.setText("Count the float twice");
        s.editor.ComboBox70.setText("High");
        s.editor.people.ComboBox142.setText("Dan Moyo");
    };
    // In the expected note this follows the start date's block although the edit sets the end
    // first: the save fixes the order, not the typing.
    const QString endBlock = QStringLiteral("~ Task end date updated from 20/03/2018 17:00:00~     Task end date "
                                            "updated to 22/03/2018 17:00:00~");
    const struct
    {
        const char* what;
        const char* opener;
        std::vector<Cell> cells;
        Edit edit;
        QStringList changedColumns; ///< sorted as the table orders them
        QString noteAfter;          ///< "(null)" when untouched
    } cases[] = {
        {"a supervisor (not the creator) moving the end date and editing the rest: the dates and the signed lines",
         "Sue Super",
         {},
         editAll,
         {"startdate", "enddate", "tasknote"},
         "~ Task start date updated from 05/03/2018 09:00:00~     Task start date updated to 06/03/2018 09:00:00~" +
             tasks::SignatureLine("Sue Super", SaveNow) + Rule + endBlock + tasks::SignatureLine("Sue Super", SaveNow) +
             Rule},
        {"the assignee, neither supervisor nor creator: only the status",
         "Ann Smith",
         {},
         [editAll](tasks::TaskManagerScreen& s) {
             // Ann makes all the edits a supervisor would and a status change too. Only the status
             // is stored, in the task and in her slot, and the note stays null, so ignored edits
             // leave no history either.
             editAll(s);
             s.editor.ComboBox69.setText("In Progress");
         },
         {"taskstat", "statusday", "taskstat1"},
         "(null)"},
        {"the creator saving nothing: the row rewritten as it was",
         "Cara Nkosi",
         {},
         [](tasks::TaskManagerScreen&) {},
         {},
         "(null)"},
        {"the creator's own status chosen again: no status written",
         "Cara Nkosi",
         {{"taskstat", "Deferred"}},
         [](tasks::TaskManagerScreen& s) {
             // Moves the box away and back, so it has been touched but ends on the value it
             // started with. The decision is made on the values at Save, not on the fact that the
             // box was used.
             s.editor.ComboBox69.setText("In Progress");
             s.editor.ComboBox69.setText("Deferred");
         },
         {},
         "(null)"},
        {"the creator editing the summary, a slot's name, the details and every-N-months",
         "Cara Nkosi",
         {{"taskto2", "Ben Dube"}, {"taskstat2", "Completed"}, {"taskfull", "Two sheets~"}},
         [](tasks::TaskManagerScreen& s) {
             // Replacing Ben by Dan in slot 2 also renews the slot's status and date: Ben's
             // "Completed" must not be taken for Dan's.
             s.editor.Edit340.setText("Count it again");
             s.editor.people.ComboBox142.setText("Dan Moyo");
             s.editor.RichEdit18.setLines({"Two sheets", "and the ladder"});
             // Ticking the option and typing 3 changes recurg and recurgam and nothing else about
             // the recurrence; recur is not among the expected columns.
             s.editor.CheckBox375.setChecked(true);
             s.editor.Edit418.setText("3");
         },
         {"description", "taskfull", "recurg", "recurgam", "taskto2", "taskstat2", "task2date"},
         "(null)"},
        {"an outsider: nothing, not even a status",
         "Dan Moyo",
         {},
         [](tasks::TaskManagerScreen& s) { s.editor.ComboBox69.setText("Completed"); },
         {},
         "(null)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        as(c.opener);
        const qint64 id = task(c.cells);
        open(id);
        // Read after opening and before editing, so the comparison covers the save alone and not
        // anything that opening the task may write.
        const QStringList before = row(id);
        c.edit(t());
        save();
        EXPECT_EQ(desktop.errors(), QStringList());
        // Equal size plus every expected name present means the two sets match, so both an extra
        // and a missing column fail. Case is ignored because the table spells its columns its own
        // way.
        QStringList got = changed(before, row(id));
        EXPECT_EQ(got.size(), c.changedColumns.size()) << got.join(",").toStdString();
        for (const QString& name : c.changedColumns)
            EXPECT_TRUE(got.contains(name, Qt::CaseInsensitive)) << name.toStdString();
        EXPECT_EQ(note(id), c.noteAfter);
        // The same ending is expected in all rows: even a save that stored nothing closes the
        // editor and returns to the list.
        EXPECT_FALSE(t().editor.Panel79.visible());
        EXPECT_TRUE(t().lists.Panel78.visible());
    }
}

// Checks what ends up in the note when several fields change in one save: the order is priority,
// start, review, end, whichever was edited first.
TEST_F(SaveTask, the_history_lines_follow_the_change_tests_in_their_order)
{
    using Edit = std::function<void(tasks::TaskManagerScreen&)>;
    const QString ann = tasks::SignatureLine("Ann Smith", SaveNow);
    const struct
    {
        const char* what;
        // A data::Value and not a string, because the note may be null, empty or filled before the
        // save; the first block must be appended correctly to all three.
        data::Value storedNote;
        Edit edit;
        QString note;
        // Kept beside the note because the two can part: 45 seconds more add no history line, yet
        // 09:00:45 is what gets stored.
        QDateTime start; ///< the stored start after the save
    } cases[] = {
        {"seconds only: no block, the seconds stored", QStringLiteral("Earlier~"),
         [](tasks::TaskManagerScreen& s) { s.editor.dt102.setTime(QTime(9, 0, 45)); }, "Earlier~",
         SaveStart.addSecs(45)},
        {"the minute: a block", QStringLiteral("Earlier~"),
         [](tasks::TaskManagerScreen& s) { s.editor.dt102.setTime(QTime(9, 1)); },
         "Earlier~~ Task start date updated from 05/03/2018 09:00:00~     Task start date updated to "
         "05/03/2018 09:01:00~" +
             ann + Rule,
         SaveStart.addSecs(60)},
        {"review and end both: review first, each signed and ruled", data::Null{},
         [](tasks::TaskManagerScreen& s) {
             // The end is edited before the review on purpose, while the expected note has the
             // review first.
             s.editor.dt104.setTime(QTime(18, 0));
             s.editor.dt84.setDate(QDate(2018, 3, 13));
         },
         "~ Task review date updated from 12/03/2018 08:30:00~     Task review date updated to 13/03/2018 08:30:00~" +
             ann + Rule +
             "~ Task end date updated from 20/03/2018 17:00:00~     Task end date updated to 20/03/2018 18:00:00~" +
             ann + Rule,
         SaveStart},
        {"priority and start: the priority first, signed twice", QString(),
         [](tasks::TaskManagerScreen& s) {
             // Again in reverse: the start is changed first, but the priority's block comes first
             // in the note, followed by its second signature.
             s.editor.dt101.setDate(QDate(2018, 3, 6));
             s.editor.ComboBox70.setText("High");
         },
         "~ Task priority updated from Normal to High~" + ann + Rule + ann + Rule +
             "~ Task start date updated from 05/03/2018 09:00:00~     Task start date updated to "
             "06/03/2018 09:00:00~" +
             ann + Rule,
         SaveStart.addDays(1)},
        {"nothing changed: the note as it was", QStringLiteral("Earlier~"), [](tasks::TaskManagerScreen&) {},
         "Earlier~", SaveStart},
    };
    as("Ann Smith");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Ann is the creator and Ben the assignee, so these edits pass through the creator's save.
        // Supervisor Sue's case is covered by the tests around this one.
        const qint64 id = task({{"taskfrom", "Ann Smith"}, {"taskto1", "Ben Dube"}, {"tasknote", c.storedNote}});
        open(id);
        c.edit(t());
        save();
        EXPECT_EQ(note(id), c.note);
        EXPECT_EQ(at(id, "startdate"), c.start);
    }
}

// The editor holds the note as it was on opening. If Save wrote that text back with its block, an
// entry added meanwhile would be lost, so the block has to be added to the stored note.
TEST_F(SaveTask, a_note_saved_elsewhere_after_the_opening_stays_with_the_block_after_it)
{
    as("Sue Super");
    const qint64 id = task({{"tasknote", "Earlier~"}});
    open(id);
    const QString entry = tasks::NoteEntry({"Ladder booked"}, "loc", "Ann Smith 14/03/2018 10:00:00");
    {
        // The entry goes in over a second connection, which is closed at the end of this block,
        // before the save begins.
        data::Connection other(params());
        tasks::AppendToNoteLog(other, QString::number(id), entry, true);
    }
    t().editor.dt101.setDate(QDate(2018, 3, 6));
    save();
    // The order follows the time of writing: what was there, the other workstation's entry, then
    // the history block.
    EXPECT_EQ(note(id), "Earlier~" + entry
                            + tasks::DateHistoryBlock(tasks::HistoryDate::Start, SaveStart, SaveStart.addDays(1),
                                                      "Sue Super", SaveNow));
}

// Ben qualifies twice, by the supervisor setting and as creator. If both ways of saving ran in
// full, the same change would be logged twice; the exact comparison allows one block.
TEST_F(SaveTask, a_supervisor_who_created_the_task_gets_one_block_and_the_creators_blocks_are_signed)
{
    as("Ben Dube");
    const qint64 id = task({{"taskfrom", "Ben Dube"}});
    open(id);
    t().editor.dt103.setDate(QDate(2018, 3, 22));
    save();
    EXPECT_EQ(note(id), "~ Task end date updated from 20/03/2018 17:00:00~     Task end date updated to "
                        "22/03/2018 17:00:00~" + signature("Ben Dube") + Rule);
    // Only the day was edited, so 17:00 must survive; date and time come from separate controls
    // and are joined on saving.
    EXPECT_EQ(at(id, "enddate"), QDateTime(QDate(2018, 3, 22), QTime(17, 0)));
}

// A number is used up once taken, so asking again for a task that already has one must leave both
// the task and the counter alone.
TEST_F(SaveTask, request_ir_nr_takes_a_number_only_for_a_task_without_one)
{
    const struct
    {
        const char* what;
        QString stored, irnr, nextir;
    } cases[] = {
        {"no IR number yet: the counter's value, padded, and the counter raised", "", "0007/18", "8"},
        {"an IR number shown: nothing taken", "0003/18", "0003/18", "7"},
    };
    as("Cara Nkosi");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the counter back to 7 for each row, since the first row raises it and the second
        // expects to find it untouched.
        exec("UPDATE branch SET nextir = '7'");
        const qint64 id = task({{"irnr", c.stored}});
        open(id);
        t().editor.CheckBox585.setChecked(true);
        save();
        // The counter's 7 is padded to four digits and joined to the two-digit year of the fixed
        // clock, 2018, giving "0007/18"; the counter then stands at 8.
        EXPECT_EQ(column(id, "irnr"), c.irnr);
        data::Query q(db(), "SELECT DISTINCT nextir FROM branch");
        q.open();
        EXPECT_EQ(q.field("nextir").asString(), c.nextir);
    }
}

// The editor believes the task has no number, so the check made on opening is not enough: the
// stored value has to be looked at again when saving.
TEST_F(SaveTask, an_ir_number_stored_meanwhile_is_never_overwritten)
{
    as("Cara Nkosi");
    const qint64 id = task({});
    open(id);
    t().editor.CheckBox585.setChecked(true);
    // Runs between opening and saving, so the screen still shows an empty number when Save is
    // pressed.
    update("tasks", id, {{"irnr", "0005/18"}}); // another workstation's save
    save();
    EXPECT_EQ(column(id, "irnr"), "0005/18");
    // No history line is left behind for the request that was turned down.
    EXPECT_EQ(column(id, "tasknote"), "(null)");
}

// Shows where a status goes: to the whole task, to a slot or to a branch's columns, depending on
// who saves and how many are assigned.
TEST_F(SaveTask, single_assignee_creator_and_role_statuses)
{
    const struct
    {
        const char* what;
        const char* opener;
        const char* branch;
        const char* role;
        std::vector<Cell> cells;
        const char* status;
        // Only the columns named are checked. The "(null)" entries matter as much as the others,
        // since they show that the status did not spread to a slot or task it should leave alone.
        std::map<QString, QString> expected; ///< "(set)": any time
    } cases[] = {
        {"a single assignee's \"In Progress\": the task's and slot 1's, the task's time", "Ann Smith", "Korvash", "",
         {},
         "In Progress",
         {{"taskstat", "In Progress"}, {"taskstat1", "In Progress"}, {"statusday", "(set)"},
          {"statusday1", "(null)"}}},
        {"the creator completing a three-assignee task: the task only", "Cara Nkosi", "Korvash", "",
         {{"taskto2", "Ben Dube"}, {"taskto3", "Dan Moyo"}, {"taskstat", "In Progress"}},
         "Completed",
         {{"taskstat", "Completed"}, {"taskstat1", "(null)"}, {"taskstat2", "(null)"}, {"taskstat3", "(null)"}}},
        {"the creator completing a single-assignee task: slot 1 too, the time stamped", "Cara Nkosi", "Korvash", "",
         {{"taskstat", "In Progress"}},
         "Completed",
         {{"taskstat", "Completed"}, {"taskstat1", "Completed"}, {"statusday", "(set)"}}},
        {"a HOD member: the branch's columns, not the task's", "Dan Moyo", "Korvash", "HOD",
         {{"taskto1", "HOD"}, {"taskstat", "In Progress"}},
         "Completed",
         {{"korvashstat", "Completed"}, {"korvashwhen", "(set)"}, {"korvashwho", "Dan Moyo"},
          {"taskstat", "In Progress"}, {"taskstat1", "(null)"}, {"HeadOfficestat", "(null)"}}},
        {"a HOD member at a branch without columns: nothing", "Dan Moyo", "Elsewhere", "HOD",
         {{"taskto1", "HOD"}, {"taskstat", "In Progress"}},
         "Completed",
         {{"taskstat", "In Progress"}, {"taskstat1", "(null)"}}},
        {"slots 1 and 3 assigned, slot 3 completing: slot 3 alone", "Dan Moyo", "Korvash", "",
         {{"taskto3", "Dan Moyo"}, {"taskstat", "In Progress"}, {"taskstat3", "In Progress"}},
         "Completed",
         {{"taskstat3", "Completed"}, {"statusday3", "(set)"}, {"taskstat1", "(null)"}, {"taskstat", "In Progress"},
          {"statusday", "(null)"}}},
    };
    // With one assignee the task and slot 1 are kept in step, whichever of the two people saves.
    // With several, the creator's "Completed" goes to the task and leaves the slots, while an
    // assignee's goes to that slot.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        as(c.opener, c.branch, c.role);
        const qint64 id = task(c.cells);
        open(id);
        t().editor.ComboBox69.setText(c.status);
        save();
        EXPECT_EQ(desktop.errors(), QStringList());
        for (const auto& [name, value] : c.expected) {
            const QString got = column(id, name);
            // The moment of writing is not compared, just that one was stored.
            if (value == "(set)")
                EXPECT_NE(got, "(null)") << name.toStdString();
            else
                EXPECT_EQ(got, value) << name.toStdString();
        }
    }
}

// A task with several assignees closes with the last open slot, not with slot order: Ben, Ann and
// Dan complete in the order 2, 1, 3.
TEST_F(SaveTask, three_assignees_complete_one_by_one_and_a_none_slot_does_not_hold_the_task)
{
    // Created once outside the loop, as each step builds on the slots completed before it. Slot 4
    // reads "None" and has no status, yet the third step must still close the task.
    const qint64 id = task({{"taskto1", "Ann Smith"}, {"taskto2", "Ben Dube"}, {"taskto3", "Dan Moyo"},
                            {"taskto4", "None"}, {"taskstat", "In Progress"}});
    const struct
    {
        const char* who;
        QString taskStatus;
    } steps[] = {{"Ben Dube", "In Progress"}, {"Ann Smith", "In Progress"}, {"Dan Moyo", "Completed"}};
    // Runs parallel to steps: entry i is the slot of the person in step i, so the two lists must
    // be changed together.
    int slot[] = {2, 1, 3};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].who);
        as(steps[i].who);
        open(id);
        t().editor.ComboBox69.setText("Completed");
        save();
        EXPECT_EQ(column(id, QStringLiteral("taskstat%1").arg(slot[i])), "Completed");
        EXPECT_NE(column(id, QStringLiteral("statusday%1").arg(slot[i])), "(null)");
        // After two of three the task is still "In Progress"; the third completion changes the
        // slot and the whole task in the same save.
        EXPECT_EQ(column(id, "taskstat"), steps[i].taskStatus);
    }
    EXPECT_NE(column(id, "statusday"), "(null)");
}

// A save must check that the slot still belongs to the person who opened the task. Otherwise Ann's
// "Completed" would be recorded as Dan's work.
TEST_F(SaveTask, a_slot_given_to_someone_else_after_the_opening_keeps_its_new_holders_status)
{
    const struct
    {
        const char* what;
        std::vector<Cell> cells;
        // Kept as text because it is appended to "taskto" and "taskstat" to form the column names.
        const char* slot;
    } cases[] = {
        {"one of several assignees", {{"taskto1", "Ben Dube"}, {"taskto2", "Ann Smith"}}, "2"},
        {"the only assignee", {{"taskto1", "Ann Smith"}}, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        as("Ann Smith");
        const qint64 id = task(c.cells);
        open(id);
        // The creator's People panel on another workstation.
        update("tasks", id, {{QStringLiteral("taskto") + c.slot, "Dan Moyo"},
                             {QStringLiteral("taskstat") + c.slot, "Not Started"}});
        // Ann's editor still regards the slot as hers, so the name stored in the row has to
        // decide.
        t().editor.ComboBox69.setText("Completed");
        save();
        EXPECT_EQ(column(id, QStringLiteral("taskstat") + c.slot), "Not Started");
        // In the single-assignee row the task's status normally moves with slot 1, so it too must
        // stay when the slot has changed hands.
        EXPECT_EQ(column(id, "taskstat"), "Not Started");
    }
}

// Records which part of a save survives a failure. The history and the main update are separate
// writes, so after an error the note may tell of a change that the columns do not show.
TEST_F(SaveTask, a_failing_statement_ends_the_save_keeping_what_ran_before_and_what_was_typed)
{
    as("Cara Nkosi");
    const qint64 id = task({});
    open(id);
    // 256 characters are more than the description column takes, so the database refuses the
    // update; the priority and start date in that statement fail with it.
    const QString tooLong(256, QLatin1Char('x'));
    t().editor.ComboBox70.setText("High");
    t().editor.Edit340.setText(tooLong);
    t().editor.dt101.setDate(QDate(2018, 3, 6));
    save();
    // One message and no more: the save ends at the failing statement instead of going on to the
    // next.
    EXPECT_EQ(desktop.errors().size(), 1);
    // The history lines were appended before the update that failed; nothing of that update is stored.
    EXPECT_TRUE(note(id).startsWith("~ Task priority updated from Normal to High~"));
    EXPECT_TRUE(note(id).contains("~ Task start date updated from 05/03/2018 09:00:00~"));
    EXPECT_EQ(column(id, "description"), "Count the float");
    EXPECT_EQ(column(id, "taskprior"), "Normal");
    EXPECT_EQ(at(id, "startdate"), SaveStart);
    // The editor stays open with the long summary and the new priority, so the operator can
    // shorten the text and save again without retyping.
    EXPECT_TRUE(t().editor.Panel79.visible());
    EXPECT_EQ(t().editor.Edit340.text(), tooLong);
    EXPECT_EQ(t().editor.ComboBox70.text(), "High");
}

TEST_F(SaveTask, save_rebuilds_the_ticked_view)
{
    as("Ann Smith");
    const qint64 id = task({{"taskstat", "In Progress"}});
    // Ticked before the task is opened, so Save finds a view to rebuild. It lists tasks in
    // progress, which this one stops being on completion.
    t().lists.CheckBox320.setChecked(true);
    open(id);
    t().editor.ComboBox69.setText("Completed");
    save();
    EXPECT_EQ(t().lists.Label1513.caption(), "Tasks assigned to me : In Progress");
    // open() had written the id into this row by hand, so its absence shows that the list was
    // really filled again.
    EXPECT_NE(t().lists.sg55.cell(0, 1), QString::number(id)) << "the completed task left the list";
}

// Cancel goes back one step along a followed link, but only by way of the list: the return task is
// looked up among the rows shown, and opened if it is there.
TEST_F(SaveTask, cancel_reopens_the_task_a_link_was_followed_from_when_the_list_shows_it)
{
    as("Ann Smith");
    const qint64 from = task({{"description", "Parent"}}), to = task({{"description", "Child"}});
    const struct
    {
        const char* what;
        bool listed;
    } cases[] = {{"listed in row 2", true}, {"not listed", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        t().lists.Panel78.show();
        // Gives the list enough rows to put the parent in row 2, behind another id, so a search
        // that looked at the first row alone would fail.
        t().lists.sg55.setRowCount(4);
        t().lists.sg55.setCell(0, 1, "999");
        t().lists.sg55.setCell(0, 2, QString::number(from));
        t().lists.sg55.setCell(2, 2, "Parent");
        t().lists.sg55.selectCell(0, 2);
        // Label1524 carries the id of the task in the editor. It must be the parent before the
        // link is followed, because that id becomes the return task.
        ASSERT_EQ(t().editor.Label1524.caption(), QString::number(from));
        // Followed a link: the task shown so far becomes the return task.
        t().editor.openTask(
            {.id = QString::number(to), .returnTask = tasks::TaskEditor::TaskOpening::ReturnTask::TaskShown});
        ASSERT_EQ(t().editor.Label2847.caption(), QString::number(from));
        // Overwrites the parent's id after the link was followed, so the return task is known but
        // no row shows it.
        if (!c.listed)
            t().lists.sg55.setCell(0, 2, "998");
        t().editor.Button168.click();
        // Found, the parent replaces the child in the editor. Not found, the editor closes and the
        // list is shown instead.
        EXPECT_EQ(t().editor.Panel79.visible(), c.listed);
        EXPECT_TRUE(t().lists.Panel78.visible() || c.listed);
        EXPECT_EQ(t().editor.Label1524.caption(), QString::number(c.listed ? from : to));
        EXPECT_EQ(t().lists.sg55.row(), 2);
        EXPECT_EQ(t().lists.sg55.cell(0, 2), c.listed ? QString::number(from) : "998") << "the rows are kept";
        // The return id is cleared once it has been used, so a further Cancel does not lead to the
        // same task again. When the task was not found it stays as it was.
        EXPECT_EQ(t().editor.Label2847.caption(), c.listed ? QString() : QString::number(from));
        // No view is ticked in either row, and Cancel leaves it so. The default view is for a
        // Cancel without a return task, which the next test covers.
        EXPECT_FALSE(t().lists.CheckBox320.checked()) << "no list rebuilt";
    }
}

TEST_F(SaveTask, cancel_with_no_view_ticked_shows_the_default_view)
{
    as("Ann Smith");
    const qint64 id = task({{"taskstat", "In Progress"}});
    open(id);
    // The starting condition of this test: with any view ticked, Cancel would have no reason to
    // fall back to the default one.
    for (ui::CheckBox* box : t().lists.viewBoxes())
        ASSERT_FALSE(box->checked());
    t().editor.Edit340.setText("Not saved");
    t().editor.Button168.click();
    EXPECT_TRUE(t().lists.CheckBox320.checked());
    EXPECT_EQ(t().lists.Label1513.caption(), "Tasks assigned to me : In Progress");
    EXPECT_EQ(t().lists.sg55.cell(0, 1), QString::number(id));
    EXPECT_FALSE(t().editor.Panel79.visible());
    // The typed summary is dropped: the stored text is what it was before the editor opened.
    EXPECT_EQ(column(id, "description"), "Count the float");
}

// ---------------------------------------------------------------- two workstations

class SaveTaskAtOnce : public testsupport::DbTest
{
protected:
    /** What an assignee's editor holds to set a status on a one-off task. */
    static tasks::EditedTask statusEdit(qint64 id, const QString& status, const QString& asOpened)
    {
        // Leaves the other fields empty, which suits an assignee, for whom a save stores the
        // status alone. For a creator's save they must be filled, as below, or empty texts would
        // be stored.
        tasks::EditedTask e;
        e.id = QString::number(id);
        e.status = status;
        // Own status and opened status are the same here, so passing a different status makes a
        // change and passing the same one makes none.
        e.ownStatus = asOpened;
        e.statusAsOpened = asOpened;
        return e;
    }
    QString column(qint64 id, const QString& name) { return taskcolumns::Column(db(), id, name); }
};

// Each save must see the other's slot when deciding whether the task is finished. If both looked
// before either had written, each would find one slot open and the task would stay "In Progress"
// for good.
TEST_F(SaveTaskAtOnce, the_last_two_assignees_completing_at_once_complete_the_task_and_the_creator_does_not_reopen_it)
{
    // Repeated ten times with a new task, since the two saves overlap in a different way each
    // time.
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        // Slot 1 is already completed, so the two saves below fill the last open slots and the
        // later of them has to close the task.
        const qint64 id = insert("tasks", {{"taskfrom", "Cara Nkosi"},
                                           {"taskto1", "Ann Smith"},
                                           {"taskto2", "Ben Dube"},
                                           {"taskto3", "Dan Moyo"},
                                           {"taskstat1", "Completed"},
                                           {"taskstat", "In Progress"},
                                           {"recur", "0"}});
        const QString who[] = {"Ben Dube", "Dan Moyo"};
        EXPECT_EQ(testsupport::CountAtOnce(params(), 2,
                                           [&](data::Connection& c, int i) {
                                               tasks::SaveEditedTask(
                                                   c, statusEdit(id, "Completed", "In Progress"),
                                                   {.userName = who[i], .userBranch = "Korvash"}, SaveNow);
                                               return true;
                                           }),
                  2);
        EXPECT_EQ(column(id, "taskstat2"), "Completed");
        EXPECT_EQ(column(id, "taskstat3"), "Completed");
        EXPECT_EQ(column(id, "taskstat"), "Completed");

        // The creator's editor still shows the task as it was opened, before the completions.
        tasks::EditedTask creator = statusEdit(id, "In Progress", "In Progress");
        // The creator's save writes these fields, so they are filled in as the screen would have
        // them.
        creator.description = "Count the float";
        creator.priority = "Normal";
        creator.to = {"Ann Smith", "Ben Dube", "Dan Moyo"};
        // With the names unchanged no slot counts as newly given, so the assignees' "Completed" is
        // not set back to a fresh status.
        creator.toAsOpened = creator.to;
        tasks::SaveEditedTask(db(), creator, {.userName = "Cara Nkosi", .userBranch = "Korvash"}, SaveNow);
        // The creator's box still says "In Progress", but that equals the status on opening, so it
        // is no change and the finished task is not reopened.
        EXPECT_EQ(column(id, "taskstat"), "Completed");
        EXPECT_EQ(column(id, "taskstat2"), "Completed");
    }
}

// The history block and another operator's note go to the same column at the same moment. Adding
// to the stored text, instead of writing back a copy read earlier, is what keeps both.
TEST_F(SaveTaskAtOnce, a_note_saved_by_another_workstation_meanwhile_stays_beside_the_history_line)
{
    const QDateTime start(QDate(2018, 3, 5), QTime(9, 0));
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        const qint64 id = insert("tasks", {{"taskfrom", "Cara Nkosi"},
                                           {"taskto1", "Ann Smith"},
                                           {"startdate", start},
                                           {"tasknote", "Earlier~"},
                                           {"recur", "0"}});
        tasks::EditedTask e;
        e.id = QString::number(id);
        // Only the start is set. The row has no review or end date either, and unset on both sides
        // is no change, so exactly one block is expected.
        e.dates.start = start.addDays(1);
        const QString entry = tasks::NoteEntry({"Ladder booked"}, "loc", "Ann Smith 14/03/2018 10:00:00");
        // The index decides which workstation plays which part. The count is not used, because the
        // stored note tells the result.
        testsupport::CountAtOnce(params(), 2, [&](data::Connection& c, int i) {
            if (i == 0)
                tasks::SaveSupervisorDates(c, e, "Sue Super", SaveNow);
            else
                tasks::AppendToNoteLog(c, e.id, entry, true);
            return true;
        });
        const QString block = tasks::DateHistoryBlock(tasks::HistoryDate::Start, start, start.addDays(1),
                                                      "Sue Super", SaveNow);
        const QString stored = column(id, "tasknote");
        // Either may come first, so both orders pass; a lost, doubled or interleaved entry matches
        // neither.
        EXPECT_TRUE(stored == "Earlier~" + entry + block || stored == "Earlier~" + block + entry)
            << stored.toStdString();
    }
}

} // namespace savetest
