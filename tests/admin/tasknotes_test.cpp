// A task's note log: the entry texts, a note saved from the notes panel
// (what it stores, whom it marks, what the log shows), the panel's buttons,
// a click in the log, the urgent alert, two workstations appending at once
// and input that must arrive as typed.
#include "admin/systemadminscreen.h"
#include "support/atonce.h"
#include "support/mainwindowfixture.h"
#include "tasks/taskmanagerscreen.h"
#include "tasks/tasknotes.h"

#include <gtest/gtest.h>

#include <map>

namespace {

/** Wednesday 14 March 2018, 09:07:03. */
const QDateTime Now(QDate(2018, 3, 14), QTime(9, 7, 3));
// Goes into the window's settings and into the expected texts alike, so the two can't drift apart.
const QString MapPrefix = QStringLiteral("https://maps.example.com/maps/");
// A tilde, 32 underscores and a tilde, 34 characters. The leading tilde ends the signature line
// before it, which is why no separator is put between signature and rule.
const QString Rule = QStringLiteral("~________________________________~");

using testsupport::Cell;

// ---------------------------------------------------------------- entry texts

TEST(NoteEntries, the_entries_are_lines_each_ended_by_a_tilde_then_the_rule)
{
    const QString signature = tasks::SignatureLine("Ann Smith", Now);
    EXPECT_EQ(signature, "Ann Smith 14/03/2018 09:07:03");
    EXPECT_EQ(Rule.size(), 34);
    EXPECT_EQ(tasks::NoteRule(), Rule);
    const struct
    {
        // An empty line still gets its tilde, so "Called the family" and a blank line give two in
        // a row. A typed tilde is stored unchanged, and a single blank line leaves an entry that
        // starts with a tilde.
        QStringList lines;
        QString expected;
    } notes[] = {
        {{"Called the family", "", "Quote ~ sent"},
         "Called the family~~Quote ~ sent~https://maps.example.com/maps/place/0,0~Ann Smith 14/03/2018 09:07:03" + Rule},
        {{""}, "~https://maps.example.com/maps/place/0,0~Ann Smith 14/03/2018 09:07:03" + Rule},
    };
    for (const auto& n : notes)
        EXPECT_EQ(tasks::NoteEntry(n.lines, tasks::LocationLine("Edit852", MapPrefix), signature), n.expected);

    // A box that holds just its own name, "Edit852", counts as having no location, like an empty
    // one: both give the 0,0 placeholder. A real address passes through unchanged.
    const struct
    {
        const char* box;
        QString line;
    } places[] = {
        {"Edit852", MapPrefix + "place/0,0"},
        {"", MapPrefix + "place/0,0"},
        {"https://maps.example.com/maps/place/-26.1234567,28.7654321",
         "https://maps.example.com/maps/place/-26.1234567,28.7654321"},
    };
    for (const auto& p : places)
        EXPECT_EQ(tasks::LocationLine(p.box, MapPrefix), p.line) << p.box;

    // The second space after "on" makes both markers 20 characters long.
    EXPECT_EQ(tasks::AlertMarker(true), "~ Urgent Alert on  ~");
    EXPECT_EQ(tasks::AlertMarker(false), "~ Urgent Alert off ~");
    EXPECT_EQ(tasks::AlertMarker(true).size(), 20);
    EXPECT_EQ(tasks::AlertMarker(false).size(), 20);
    // An alert entry has no location line: the marker's closing tilde is followed directly by the
    // signature and the rule.
    EXPECT_EQ(tasks::AlertEntry(false, signature), "~ Urgent Alert off ~Ann Smith 14/03/2018 09:07:03" + Rule);
}

// ---------------------------------------------------------------- the panel

class TaskNotes : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    TaskNotes()
        : testsupport::MainWindow(QStringLiteral("TaskMapLinkPrefix=") + MapPrefix)
    {
    }

    // The database comes first. A fatal failure in the base only leaves the base's SetUp, so it is
    // checked here before the inserts. The clock is set to Now, the moment signature() uses, which
    // lets the tests compare whole stored texts.
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(Now);
        for (const char* name : {"Ann Smith", "Ben Dube", "Cara Nkosi", "Dan Moyo"})
            insert("users", {{"Name", name}, {"Code", name}, {"LidNo", "1"}});
        as("Ann Smith");
    }

    // Can be called again within a test: signing in anew on the same window changes who the next
    // note is written by.
    void as(const QString& name)
    {
        signIn(params(), name, "Korvash");
        t().taskman.show();
        t().taskman.bringToFront();
    }

    tasks::TaskManagerScreen& t() { return *form.Tasks; }

    /** A task from Ben to Ann unless the cells say otherwise. */
    qint64 task(std::vector<Cell> cells = {})
    {
        // Notes which columns the caller gave, so that a default is added only for the others and
        // no column comes twice in the insert. For example, {"train", "Y"} alone gets all five
        // defaults.
        std::map<QString, bool> named;
        for (const Cell& c : cells)
            named[c.column] = true;
        const std::vector<Cell> defaults = {{"taskfrom", "Ben Dube"}, {"taskto1", "Ann Smith"},
                                            {"description", "Fix the chapel roof"}, {"taskstat", "In Progress"},
                                            {"recur", "0"}};
        for (const Cell& d : defaults)
            if (!named.count(d.column))
                cells.push_back(d);
        return insertAll("tasks", cells);
    }

    /** The task opened from the list. */
    void open(qint64 id)
    {
        // Puts the id straight into column 0 of row 1 and selects that cell, so a test can open
        // any task without loading the list first. Opening again also reads the log anew from the
        // table.
        t().lists.Panel78.show();
        t().lists.sg55.setCell(0, 1, QString::number(id));
        t().lists.sg55.selectCell(0, 1);
    }

    /** "Notes", "Update", the note typed, "Save". */
    void saveNote(qint64 id, const QString& typed)
    {
        // Opens the task first, so a second call for the same id adds to what the first one
        // stored. The box for typing is shown by the "Update" click, which has to come before the
        // text.
        open(id);
        t().editor.Button169.click();
        t().notes.Button585.click();
        t().notes.RichEdit24.type(typed);
        t().notes.Button171.click();
    }

    // The column name goes into the statement text because a bound value can't stand for a column.
    // NULL comes back as "(null)", apart from an empty text.
    QString column(qint64 id, const char* name)
    {
        data::Query q(db(), QStringLiteral("SELECT %1 FROM tasks WHERE tranid = :id").arg(name));
        q.bind("id", id);
        q.open();
        return q.field(name).isNull() ? QStringLiteral("(null)") : q.field(name).asString();
    }

    QString signature(const char* who = "Ann Smith") { return tasks::SignatureLine(who, Now); }
    QString placeholder() { return MapPrefix + "place/0,0"; }
};

TEST_F(TaskNotes, a_note_of_three_lines_stores_them_with_location_signature_and_rule_and_shows_by_right_150)
{
    const qint64 id = task();
    saveNote(id, "Roof inspected\nTwo sheets loose\nQuote asked");

    // Stored in this order: the typed lines, the location, the signature, the rule. The location
    // is written even though nobody gave one.
    EXPECT_EQ(column(id, "tasknote"),
              "Roof inspected~Two sheets loose~Quote asked~" + placeholder() + "~" + signature() + Rule);
    EXPECT_EQ(column(id, "emailcomm"), "1");
    EXPECT_FALSE(t().notes.tasknote.visible());
    EXPECT_EQ(t().notes.RichEdit19.lines(),
              (QStringList{"Roof inspected", "Two sheets loose", "Quote asked", signature()}))
        << "right after a save: the note and the signature only";
    EXPECT_TRUE(t().notes.RichEdit24.lines().isEmpty());

    open(id);
    // Read from the table again, the log has six lines: three typed, the location, the signature
    // and the rule. The rule's closing tilde ends its line and adds no empty seventh.
    EXPECT_EQ(t().notes.RichEdit19.lines().size(), 6);
    EXPECT_EQ(t().notes.RichEdit19.lines()[3], placeholder());
    // Without right 150 the location line is left out on display only. The note was stored before
    // the right was taken away and still holds it, so five lines remain.
    form.login.SecureString = testsupport::rightsWithout({150});
    open(id);
    EXPECT_EQ(t().notes.RichEdit19.lines(),
              (QStringList{"Roof inspected", "Two sheets loose", "Quote asked", signature(), QString(32, '_')}));
}

TEST_F(TaskNotes, a_location_in_the_system_admin_box_is_the_notes_location_line)
{
    const qint64 id = task();
    form.SystemAdmin->Edit852.setText(QStringLiteral("https://maps.example.com/maps/place/-26.2041,28.0473"));
    saveNote(id, "Hearse washed, O'Brien's wreath on");
    EXPECT_EQ(column(id, "tasknote"), "Hearse washed, O'Brien's wreath on~https://maps.example.com/maps/place/"
                                      "-26.2041,28.0473~" + signature() + Rule);

    // Emptied, the box gives the placeholder again.
    form.SystemAdmin->Edit852.setText(QString());
    saveNote(id, "Keys returned");
    // The second entry follows the first without any added separator. The tilde in front of "Keys
    // returned" is the closing one of the first entry's rule.
    EXPECT_TRUE(column(id, "tasknote").endsWith("~Keys returned~" + placeholder() + "~" + signature() + Rule));
}

TEST_F(TaskNotes, who_saves_decides_whose_seen_flags_empty_and_whose_note_time_is_stamped)
{
    const struct
    {
        const char* writer;
        const char* from;
        // Place number and name: {2, "Cara Nkosi"} fills taskto2, whose seen flag is newt2 and
        // whose note time is comadddate2.
        std::vector<std::pair<int, const char*>> places;
        // In the first case Ben is the sender, so newtf stays and comadddate is stamped, while the
        // flags of the places are emptied, even newt15 with nobody in it. Ann, both sender and
        // third recipient, gets both times stamped, and her own flags are emptied too. Dan has no
        // part in the task, so no flag or time changes.
        QStringList nulled, kept, stamped, unstamped;
    } cases[] = {
        {"Ben Dube", "Ben Dube", {{1, "Ann Smith"}, {2, "Cara Nkosi"}},
         {"newt1", "newt2", "newt3", "newt15"}, {"newtf"}, {"comadddate", "taskreset"}, {"comadddate1", "comadddate2"}},
        {"Cara Nkosi", "Ben Dube", {{1, "Ann Smith"}, {2, "Cara Nkosi"}},
         {"newtf", "newt1", "newt3", "newt15"}, {"newt2"}, {"comadddate2", "taskreset"}, {"comadddate", "comadddate1"}},
        {"Ann Smith", "Ann Smith", {{1, "Ben Dube"}, {3, "Ann Smith"}},
         {"newtf", "newt1", "newt3", "newt4"}, {}, {"comadddate", "comadddate3", "taskreset"}, {"comadddate1"}},
        {"Dan Moyo", "Ben Dube", {{1, "Ann Smith"}},
         {}, {"newtf", "newt1", "newt2"}, {}, {"comadddate", "comadddate1", "taskreset"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.writer);
        // All sixteen flags start as "Y", so an emptied flag reads "(null)" and an untouched one
        // still reads "Y".
        std::vector<Cell> cells{{"taskfrom", c.from}, {"newtf", "Y"}};
        for (int n = 1; n <= 15; ++n)
            cells.push_back({QStringLiteral("newt%1").arg(n), "Y"});
        for (const auto& [n, name] : c.places)
            cells.push_back({QStringLiteral("taskto%1").arg(n), name});
        const qint64 id = task(cells);
        as(c.writer);
        saveNote(id, "Seen to");
        // Checked for Dan as well: a writer with no part in the task still gets the note stored,
        // and emailcomm is set.
        EXPECT_TRUE(column(id, "tasknote").startsWith("Seen to~"));
        EXPECT_EQ(column(id, "emailcomm"), "1");
        for (const QString& f : c.nulled)
            EXPECT_EQ(column(id, f.toLatin1().constData()), "(null)") << f.toStdString();
        for (const QString& f : c.kept)
            EXPECT_EQ(column(id, f.toLatin1().constData()), "Y") << f.toStdString();
        // Checks only that a time was written, not which one.
        for (const QString& f : c.stamped)
            EXPECT_NE(column(id, f.toLatin1().constData()), "(null)") << f.toStdString();
        for (const QString& f : c.unstamped)
            EXPECT_EQ(column(id, f.toLatin1().constData()), "(null)") << f.toStdString();
    }
}

TEST_F(TaskNotes, blank_lines_a_typed_tilde_a_hidden_note_and_an_empty_box)
{
    const qint64 id = task();
    // The log splits at tildes on reading, so the typed one breaks its line in two, "Second " and
    // " part". The blank line survives as an empty one.
    saveNote(id, "First\n\nSecond ~ part");
    open(id);
    EXPECT_EQ(t().notes.RichEdit19.lines().mid(0, 4), (QStringList{"First", "", "Second ", " part"}));

    // "Update", typing, "Cancel": the hidden text is still saved.
    t().editor.Button169.click();
    // The same button opens and closes the box, changing its caption and its place: 150 as
    // "Cancel", 245 as "Update".
    t().notes.Button585.click();
    EXPECT_EQ(t().notes.Button585.caption(), "Cancel");
    EXPECT_EQ(t().notes.Button585.left(), 150);
    EXPECT_TRUE(t().notes.RichEdit24.visible());
    EXPECT_TRUE(t().notes.RichEdit24.focused());
    t().notes.RichEdit24.type("Kept while hidden");
    t().notes.Button585.click();
    EXPECT_EQ(t().notes.Button585.caption(), "Update");
    EXPECT_EQ(t().notes.Button585.left(), 245);
    EXPECT_FALSE(t().notes.RichEdit24.visible());
    // Saving goes by the text in the box, not by whether the box can be seen, so "Cancel" hides a
    // note without dropping it.
    t().notes.Button171.click();
    EXPECT_TRUE(column(id, "tasknote").contains("~Kept while hidden~" + placeholder()));

    // An empty box stores nothing and closes the panel.
    const QString before = column(id, "tasknote");
    // The save above emptied the box, so this click on "Save" finds no lines at all.
    t().editor.Button169.click();
    t().notes.Button171.click();
    EXPECT_EQ(column(id, "tasknote"), before);
    EXPECT_FALSE(t().notes.tasknote.visible());

    // A box of blank lines is a note.
    saveNote(id, "\n");
    // One typed line break makes two empty lines, each ended by its tilde, hence the "~~". The box
    // of the step before held no line, and that is the difference between a note and none.
    EXPECT_EQ(column(id, "tasknote"), before + "~~" + placeholder() + "~" + signature() + Rule);

    t().editor.Button169.click();
    t().notes.Button170.click();
    EXPECT_FALSE(t().notes.tasknote.visible()) << "Close";
}

TEST_F(TaskNotes, a_training_task_disables_update_and_a_task_deleted_meanwhile_stores_nothing)
{
    const qint64 training = task({{"train", "Y"}});
    open(training);
    t().editor.Button169.click();
    EXPECT_TRUE(t().notes.tasknote.visible());
    EXPECT_FALSE(t().notes.Button585.enabled());

    const qint64 id = task();
    open(id);
    t().editor.Button169.click();
    // The button was disabled for the training task, so opening an ordinary one must enable it
    // again.
    EXPECT_TRUE(t().notes.Button585.enabled());
    t().notes.Button585.click();
    t().notes.RichEdit24.type("Too late");
    // The row goes while the panel is open. The save then finds nothing to change, which is no
    // error, and the one row left is the training task: the save must not bring the deleted one
    // back.
    exec(QStringLiteral("DELETE FROM tasks WHERE tranid = %1").arg(id));
    t().notes.Button171.click();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("\n").toStdString();
    EXPECT_EQ(rowCount("tasks"), 1);
    EXPECT_EQ(t().notes.RichEdit19.lines(), (QStringList{"Too late", signature()})) << "the memo still takes the lines";
}

TEST_F(TaskNotes, the_alert_on_then_off_appends_two_entries_and_the_opener_appends_none)
{
    const qint64 id = task({{"tasknote", "Started~"}});
    open(id);
    ASSERT_EQ(t().notes.CheckBox612.caption(), "Urgent Alert off");
    t().editor.Button169.click();
    // Each click stores the new state in urgentn at once and appends its entry, with no "Save"
    // needed.
    t().notes.CheckBox612.click();
    EXPECT_EQ(column(id, "urgentn"), "Y");
    EXPECT_EQ(t().notes.CheckBox612.caption(), "Urgent Alert on");
    t().notes.CheckBox612.click();
    EXPECT_EQ(column(id, "urgentn"), "N");
    EXPECT_EQ(t().notes.CheckBox612.caption(), "Urgent Alert off");
    const QString log = column(id, "tasknote");
    // The clock stands still, so both entries carry the same signature and differ only in the
    // marker.
    EXPECT_EQ(log, "Started~" + tasks::AlertEntry(true, signature()) + tasks::AlertEntry(false, signature()));
    EXPECT_EQ(column(id, "emailcomm"), "(null)") << "an alert is no note";

    open(id);
    const QStringList shown = t().notes.RichEdit19.lines();
    // The tilde after "Started" meets the one that opens the marker, which gives the empty line at
    // index 1. Index 4 is the rule, and its closing tilde meets the next marker in the same way,
    // so the second entry begins at index 5 with an empty line.
    EXPECT_EQ(shown.mid(0, 4), (QStringList{"Started", "", " Urgent Alert on  ", signature()}));
    EXPECT_EQ(shown.mid(5, 3), (QStringList{"", " Urgent Alert off ", signature()}));

    // Opening a task sets the check box from urgentn. If that counted as a click, reading an
    // urgent task would add an entry, and so would moving on from it to a task without the alert.
    const qint64 urgent = task({{"urgentn", "Y"}});
    open(urgent);
    EXPECT_TRUE(t().notes.CheckBox612.checked());
    EXPECT_EQ(t().notes.CheckBox612.caption(), "Urgent Alert on");
    EXPECT_EQ(column(urgent, "tasknote"), "(null)") << "opening appends nothing";
    open(id);
    EXPECT_EQ(column(urgent, "tasknote"), "(null)") << "nor does unticking it for the next task";
    EXPECT_EQ(column(id, "tasknote"), log);
}

TEST_F(TaskNotes, a_click_in_the_log_numbers_its_line_and_opens_a_map_line)
{
    const qint64 id = task({{"tasknote", "One~Two~Three~Four~" + MapPrefix + "place/1.5,2.5~maps.example.com/maps/x~"}});
    open(id);
    t().editor.Button169.click();
    // Lines are counted from 0: 3 is "Four", 4 the address with its scheme and 5 the one without.
    t().notes.RichEdit19.clickLine(3);
    EXPECT_EQ(t().notes.Label1523.caption(), "3");
    EXPECT_TRUE(desktop.openedUrls().isEmpty());
    t().notes.RichEdit19.clickLine(4);
    EXPECT_EQ(t().notes.Label1523.caption(), MapPrefix + "place/1.5,2.5");
    EXPECT_EQ(desktop.openedUrls(), QStringList{MapPrefix + "place/1.5,2.5"});
    t().notes.RichEdit19.clickLine(5);
    EXPECT_EQ(t().notes.Label1523.caption(), "5") << "without its scheme a line is only numbered";
    EXPECT_EQ(desktop.openedUrls().size(), 1);

    // Every text begins with an empty one, so with no address set a plain prefix comparison would
    // take any line for a link.
    settings = platform::EditionSettings::parse(QString());
    t().notes.RichEdit19.clickLine(1);
    EXPECT_EQ(t().notes.Label1523.caption(), "1") << "an empty address makes no line a link";
    EXPECT_EQ(desktop.openedUrls().size(), 1);
}

TEST_F(TaskNotes, two_workstations_appending_at_once_both_keep_their_entry)
{
    const qint64 id = task({{"tasknote", "Start~"}});
    const QString entries[] = {"From the first~", "From the second~"};
    // Each append has its own connection. Reading the log and writing the whole text back would
    // let the later one wipe out the earlier, while both still reported success.
    const int stored = testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int i) {
        return tasks::AppendToNoteLog(own, QString::number(id), entries[i], true);
    });
    EXPECT_EQ(stored, 2);
    const QString log = column(id, "tasknote");
    // Either order is right, since nothing decides who comes first. Both entries must be there,
    // complete and after the old text.
    EXPECT_TRUE(log == "Start~" + entries[0] + entries[1] || log == "Start~" + entries[1] + entries[0]) << log.toStdString();
}

TEST_F(TaskNotes, quotes_percent_backslashes_and_a_long_line_are_stored_as_typed_and_a_failure_keeps_the_text)
{
    const qint64 id = task();
    // Quotes of both kinds, a percent sign, backslashes and a piece of SQL: all of it must reach
    // the column as plain text, next to a line of 5000 characters.
    const QString odd = QStringLiteral("It's \"done\" 100% \\ C:\\reports\\ '; DROP TABLE tasks; --");
    const QString longLine(5000, QLatin1Char('x'));
    saveNote(id, odd + "\n" + longLine);
    EXPECT_EQ(column(id, "tasknote"), odd + "~" + longLine + "~" + placeholder() + "~" + signature() + Rule);

    // A statement that fails leaves the typed note in its box.
    exec("ALTER TABLE tasks CHANGE emailcomm emailcomm_gone VARCHAR(1) NULL DEFAULT NULL");
    open(id);
    t().editor.Button169.click();
    t().notes.Button585.click();
    t().notes.RichEdit24.type("Not lost");
    // The save fails because it needs emailcomm, which has another name at this moment. The name
    // is put back before the log is read again.
    t().notes.Button171.click();
    exec("ALTER TABLE tasks CHANGE emailcomm_gone emailcomm VARCHAR(1) NULL DEFAULT NULL");
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_EQ(t().notes.RichEdit24.lines(), QStringList{"Not lost"});
    // The failed save leaves no part behind either: the log does not hold the note, and the text
    // is still in the box to be saved again.
    EXPECT_FALSE(column(id, "tasknote").contains("Not lost"));
}

} // namespace
