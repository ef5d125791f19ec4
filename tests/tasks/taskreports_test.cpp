// The task reports: the file's lines byte for byte, its name and the names
// it refuses, the report panel's opening by rights, the person, role and
// branch reports read back from the disk, a second workstation's change in
// the next report, and the operator's "My Ideas" page.
#include "platform/paths.h"
#include "support/atonce.h"
#include "support/mainwindowfixture.h"
#include "support/testhelpers.h"
#include "tasks/myideas.h"
#include "tasks/taskmanagerscreen.h"
#include "tasks/taskreportfile.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace taskreporttest {

using tasks::TaskReportKind;
using testsupport::Cell;

const QDateTime ReportStart(QDate(2018, 3, 5), QTime(8, 0)), ReportEnd(QDate(2018, 3, 9), QTime(17, 0));

/** A one-off task from Cara to Ann from 08:00 on 5 March to 17:00 on 9 March. */
tasks::OpenedTask reportRow()
{
    tasks::OpenedTask row;
    row.from = "Cara Nkosi";
    row.to[0] = "Ann Smith";
    row.description = "Count the float";
    row.recur = "0";
    row.start = ReportStart;
    row.end = ReportEnd;
    // All flags start off, so a test raises just those it needs. The next occurrences stay unset,
    // which is why this row's line ends in 30/12/1899 08:00:00, the zero date joined to the
    // start's time of day.
    row.options.fill("0");
    return row;
}

// ---------------------------------------------------------------- the file, no server

TEST(TaskReportFile, the_header_lines_read_exactly)
{
    // The uneven spaces and the small letters of the branch header's last column are part of the
    // text compared. The branch header has one column more, Task To, because its lines cover
    // several people.
    EXPECT_EQ(tasks::TaskReportHeader(TaskReportKind::PersonOrRole),
              "Task From , Description, Start Date, End Date, Recur , Next Recurrence, Recur Interval");
    EXPECT_EQ(tasks::TaskReportHeader(TaskReportKind::Branch),
              "Task From , Task To, Description, Start Date, End Date, Recur , Next Recurrence, recur interval");
}

TEST(TaskReportFile, a_line_joins_its_fields_as_the_report_is_read)
{
    const QDateTime next(QDate(2018, 3, 15), QTime(8, 0));
    // Builds a recurring row with one flag raised, counted from 0. The day, weekday or months text
    // is passed only where the wording quotes it, as index 3 with "15" gives "Day 15 of every
    // month".
    const auto recurring = [&](std::size_t flag, const char* day = "", const char* weekday = "",
                               const char* months = "") {
        tasks::OpenedTask row = reportRow();
        row.recur = "1";
        row.nextOccurrence[0] = next;
        row.options[flag] = "1";
        row.recurDay = day;
        row.recurWeekday = weekday;
        row.recurMonths = months;
        return row;
    };
    // Raises index 4 on top of index 0, to pin which wording wins when two flags are set.
    tasks::OpenedTask both = recurring(0);
    both.options[4] = "1";
    tasks::OpenedTask neverSet = recurring(7);
    neverSet.nextOccurrence[0] = QDateTime();
    // The part that all the person lines share, up to the recur flag. The spacing is uneven and
    // must stay so: none around the first two commas, but a space on both sides of the commas
    // after the dates.
    const QString head = "Cara Nkosi,Count the float,05/03/2018 08:00:00 , 09/03/2018 17:00:00 , ";
    const struct
    {
        const char* what;
        tasks::OpenedTask row;
        QString line;
    } cases[] = {
        {"a one-off task: its end at its own time, no next date", reportRow(),
         head + "0 , 30/12/1899 08:00:00,"},
        {"only \"Weekly\": no wording", recurring(7), head + "1 , 15/03/2018 08:00:00,"},
        {"only \"Monthly\": no wording", recurring(8), head + "1 , 15/03/2018 08:00:00,"},
        {"every day", recurring(0), head + "1 , 15/03/2018 08:00:00,Every Day"},
        {"every day and the last day: the later flag's wording", both,
         head + "1 , 15/03/2018 08:00:00,Last Day of every month"},
        {"a day of the month", recurring(3, "15"), head + "1 , 15/03/2018 08:00:00,Day 15 of every month"},
        {"a weekday", recurring(5, "", "Tuesday"), head + "1 , 15/03/2018 08:00:00,Every Tuesday"},
        {"every few months", recurring(6, "", "", "3"), head + "1 , 15/03/2018 08:00:00,Every 3 Months"},
        {"every weekday, every day but Sunday", recurring(2), head + "1 , 15/03/2018 08:00:00,Every Day Except Sunday"},
        {"a next date never set reads as the zero date at the start's time", neverSet,
         head + "1 , 30/12/1899 08:00:00,"},
    };
    // These rows hold Ann Smith in the first slot, so the next date set at index 0 is the one that
    // belongs to her.
    for (const auto& c : cases)
        EXPECT_EQ(tasks::TaskReportLine(TaskReportKind::PersonOrRole, c.row, "Ann Smith"), c.line) << c.what;
    // The branch kind puts the member's name in as the second field, in step with its longer
    // header; the rest of the line stays the same.
    EXPECT_EQ(tasks::TaskReportLine(TaskReportKind::Branch, reportRow(), "Ann Smith"),
              "Cara Nkosi,Ann Smith,Count the float,05/03/2018 08:00:00 , 09/03/2018 17:00:00 , 0 , "
              "30/12/1899 08:00:00,");
    // Index 1 has no line in the table above, so its wording is checked here on its own.
    EXPECT_EQ(tasks::RecurrenceWording(recurring(1)), "Every Weekday");
}

TEST(TaskReportFile, the_next_recurrence_is_the_highest_slot_of_the_name)
{
    tasks::OpenedTask row = reportRow();
    row.to[3] = "Ann Smith";
    row.to[9] = "ann smith";
    // Each slot gets its own date, index i being i + 1 days after the start, so the date returned
    // tells which slot was taken.
    for (std::size_t i = 0; i < row.nextOccurrence.size(); ++i)
        row.nextOccurrence[i] = ReportStart.addDays(qint64(i) + 1);
    // The exact spelling stands at indexes 0 and 3 and the higher one wins, giving four days.
    // Index 9 differs in case and does not count, or the answer would be ten days.
    EXPECT_EQ(tasks::NextRecurrenceFor(row, "Ann Smith"), ReportStart.addDays(4)) << "slot 4, not slot 10";
    // No slot has this exact spelling, so the answer falls back to index 0, not to the highest
    // slot that differs only in case.
    EXPECT_EQ(tasks::NextRecurrenceFor(row, "ANN SMITH"), ReportStart.addDays(1))
        << "a name the server matched without regard to case: slot 1";
}

TEST(TaskReportFile, the_name_carries_the_time_without_leading_zeros_and_refuses_what_leaves_the_folder)
{
    // Hour, minute and second go in as plain numbers, so files sorted by name are not in order of
    // time: 14_10_0 comes before 14_5_9.
    EXPECT_EQ(tasks::TaskReportFileName("Ann Smith", QTime(14, 5, 9)), "c:\\reports\\Task_Ann Smith_14_5_9.csv");
    EXPECT_EQ(tasks::TaskReportFileName("HOD", QTime(0, 0, 0)), "c:\\reports\\Task_HOD_0_0_0.csv");
    // A dot, an apostrophe, a hyphen or an underscore inside a name is allowed. A slash of either
    // kind, a colon, a tab, the name ".." and an empty text are refused.
    const struct
    {
        const char* name;
        bool plain;
    } cases[] = {{"Ann Smith", true},     {"Workshop_Admin", true}, {"O'Brien-Smith", true}, {"Ann.Smith", true},
                 {"\\..\\Ann Smith", false}, {"..", false},         {"a/b", false},          {"c:Ann", false},
                 {"Ann\tSmith", false},   {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(tasks::PlainFileNamePart(QString::fromLatin1(c.name)), c.plain) << c.name;
}

// ---------------------------------------------------------------- on the screen

class TaskReports : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so it has to be asked
        // for here before the database is used.
        if (HasFatalFailure())
            return;
        // The clock stands still, so the reports of this fixture end in _14_5_9, and two runs for
        // one name aim at the same file.
        desktop.fakeClock().set(QDateTime(QDate(2018, 3, 14), QTime(14, 5, 9)));
        ASSERT_TRUE(QDir().mkpath(paths.toLocal("c:\\reports")));
        // LidNo carries the right that the branch report asks of a member: Old Hand lacks it, and
        // Cara has it but belongs to another branch. The names go in unsorted, so a sorted list
        // cannot come from the order of insertion.
        const struct
        {
            const char* name;
            const char* rights;
            const char* branch;
        } people[] = {{"Zoe Ziqubu", "1", "Korvash"}, {"Ann Smith", "1", "Korvash"}, {"Ben Dube", "1", "Korvash"},
                      {"Old Hand", "0", "Korvash"},   {"Cara Nkosi", "1", "Dravell"}};
        for (const auto& p : people)
            insert("users", {{"Name", p.name}, {"Code", p.name}, {"LidNo", p.rights}, {"Branch", p.branch}});
        // The role list keeps this order and is not sorted by name, as the opening test expects.
        insertCodes(43, 1, {"HOD", "Cashier", "Workshop_Admin"});
        for (const char* branch : {"Korvash", "Dravell"})
            insert("branch", {{"branchname", branch}});
    }

    tasks::TaskManagerScreen& t() { return *form.Tasks; }

    /** The operator at the task manager, with every right but those named. */
    void as(const QString& name, std::initializer_list<int> without = {83})
    {
        signIn(params(), name, "Korvash");
        // The string is set after signing in, so these rights replace whatever the login left
        // there. Right 83 is withheld by default because it ties the operator to his own report
        // and locks the boxes; an empty list grants it.
        form.login.SecureString = testsupport::rightsWithout(without);
        t().taskman.show();
        t().taskman.bringToFront();
    }

    // Fills only the first slot and ends the task nine hours after its start, so 08:00 gives 17:00
    // in the expected lines. The value returned serves as the task's tranid.
    qint64 task(const QString& to1, const QString& status, const QDateTime& start, const QString& from = "Cara Nkosi")
    {
        return insert("tasks", {{"taskfrom", from},
                                {"taskto1", to1},
                                {"description", "Task of " + to1},
                                {"startdate", start},
                                {"enddate", start.addSecs(9 * 3600)},
                                {"taskstat", status},
                                {"recur", "0"}});
    }

    QByteArray file(const QString& windowsName)
    {
        QFile f(paths.toLocal(windowsName));
        // A file that cannot be opened gives a marker text and not an empty array, so a report
        // never written cannot pass for an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
    }

    void run()
    {
        // Messages of earlier runs are dropped first, so the errors read afterwards belong to this
        // run alone.
        desktop.clearMessages();
        t().reports.Button179.click();
    }

    // Every line ends in CR LF, the last one too, so counting the line ends in a file counts its
    // lines, header included.
    static QByteArray crlf(const QStringList& lines)
    {
        QByteArray out;
        for (const QString& l : lines)
            out += l.toLatin1() + "\r\n";
        return out;
    }

    // Both headers come from the function under test, so their exact wording is pinned only by the
    // header test above.
    const QString personHeader = tasks::TaskReportHeader(TaskReportKind::PersonOrRole);
    const QString branchHeader = tasks::TaskReportHeader(TaskReportKind::Branch);
};

TEST_F(TaskReports, without_right_76_nothing_opens)
{
    // A list given here replaces the default, so 83 has to be named again beside 76.
    as("Ann Smith", {76, 83});
    t().Button147.click();
    EXPECT_FALSE(t().reports.taskrep.visible());
    // The empty list shows that the right is checked before the operators are loaded.
    EXPECT_EQ(t().reports.ComboBox77.count(), 0);
}

TEST_F(TaskReports, opening_fills_every_list_once_and_empties_the_boxes)
{
    as("Ann Smith");
    t().Button147.click();
    ASSERT_TRUE(t().reports.taskrep.visible());
    EXPECT_FALSE(t().reports.Label1551.visible());
    // Old Hand is offered here although a branch report leaves him out.
    EXPECT_EQ(t().reports.ComboBox77.items(),
              QStringList({"Ann Smith", "Ben Dube", "Cara Nkosi", "Old Hand", "Zoe Ziqubu"}))
        << "every operator, by name";
    EXPECT_EQ(t().reports.ComboBox103.items(), QStringList({"HOD", "Cashier", "Workshop_Admin"}));
    EXPECT_EQ(t().reports.ComboBox97.count(), 8) << "the form's eight names: the branches are not added";
    for (ui::ComboBox* box :
         {&t().reports.ComboBox77, &t().reports.ComboBox97, &t().reports.ComboBox98, &t().reports.ComboBox103})
        EXPECT_TRUE(box->enabled()) << box->name().toStdString();

    // These choices must be gone at the second opening, whereas the person list must stay as first
    // loaded: Abe Added goes in between the two and the count remains 5.
    t().reports.ComboBox98.choose("Completed");
    t().reports.ComboBox97.choose("Dravell");
    insert("users", {{"Name", "Abe Added"}, {"Code", "abe"}, {"LidNo", "1"}});
    t().reports.Button178.click();
    EXPECT_FALSE(t().reports.taskrep.visible());
    t().Button147.click();
    EXPECT_EQ(t().reports.ComboBox98.text(), "");
    EXPECT_EQ(t().reports.ComboBox97.text(), "");
    EXPECT_EQ(t().reports.ComboBox77.count(), 5) << "loaded once a run";
}

TEST_F(TaskReports, report_own_only_runs_the_operators_own_first_slot_tasks)
{
    // The later task goes in first, so the order in the file proves a sort by start. No status is
    // chosen below, and both statuses are listed.
    task("Ann Smith", "In Progress", ReportStart.addDays(2));
    task("Ann Smith", "Completed", ReportStart);
    insert("tasks", {{"taskfrom", "Cara Nkosi"}, {"taskto1", "Ben Dube"}, {"taskto2", "Ann Smith"},
                     {"startdate", ReportStart}, {"recur", "0"}});
    as("Ann Smith", {});
    t().Button147.click();
    EXPECT_EQ(t().reports.ComboBox77.text(), "Ann Smith");
    for (ui::ComboBox* box :
         {&t().reports.ComboBox77, &t().reports.ComboBox97, &t().reports.ComboBox98, &t().reports.ComboBox103})
        EXPECT_FALSE(box->enabled()) << box->name().toStdString();
    run();
    EXPECT_EQ(desktop.errors(), QStringList());
    EXPECT_EQ(testsupport::ReportFiles(paths), QStringList({"Task_Ann Smith_14_5_9.csv"}));
    EXPECT_EQ(file("c:\\reports\\Task_Ann Smith_14_5_9.csv"),
              crlf({personHeader,
                    "Cara Nkosi,Task of Ann Smith,05/03/2018 08:00:00 , 05/03/2018 17:00:00 , 0 , "
                    "30/12/1899 08:00:00,",
                    "Cara Nkosi,Task of Ann Smith,07/03/2018 08:00:00 , 07/03/2018 17:00:00 , 0 , "
                    "30/12/1899 08:00:00,"}))
        << "by start; a task where Ann holds only slot 2 is not listed";
    EXPECT_EQ(t().reports.Label1551.caption(), "Done ! New Report ?");
    EXPECT_EQ(t().reports.Label1551.fontColour(), ui::colour::Green);
    EXPECT_TRUE(t().reports.Label1551.visible());

    // Without the right the boxes open for the next operator at this workstation.
    as("Ben Dube");
    // The form is the same one Ann used, so this opening has to undo the name and the locks that
    // hers set.
    t().Button147.click();
    EXPECT_EQ(t().reports.ComboBox77.text(), "");
    EXPECT_TRUE(t().reports.ComboBox77.enabled());
}

TEST_F(TaskReports, a_branch_report_lists_each_enabled_member_by_name_with_the_status_chosen)
{
    // The start days run against the names, Zoe on the 5th, Ann on the 6th and Ben on the 8th, so
    // the result shows an order by member and not by date. Ann's second task differs only in
    // status and day, to test the filter.
    task("Zoe Ziqubu", "Completed", ReportStart);
    task("Ann Smith", "Completed", ReportStart.addDays(1));
    task("Ann Smith", "In Progress", ReportStart);
    task("Ben Dube", "Completed", ReportStart.addDays(3));
    task("Old Hand", "Completed", ReportStart);
    task("Cara Nkosi", "Completed", ReportStart, "Ann Smith");
    as("Ann Smith");
    t().Button147.click();
    t().reports.ComboBox98.choose("Completed");
    t().reports.ComboBox97.choose("Korvash");
    run();
    // The member's name appears twice because task() builds the description from it. The day is
    // passed as text to keep its leading zero.
    const auto line = [](const char* member, const char* day) {
        return QStringLiteral("Cara Nkosi,%1,Task of %1,%2/03/2018 08:00:00 , %2/03/2018 17:00:00 , 0 , "
                              "30/12/1899 08:00:00,")
            .arg(QLatin1String(member), QLatin1String(day));
    };
    EXPECT_EQ(file("c:\\reports\\Task_Korvash_14_5_9.csv"),
              crlf({branchHeader, line("Ann Smith", "06"), line("Ben Dube", "08"), line("Zoe Ziqubu", "05")}))
        << "Old Hand, without right 1, left out; Cara is of another branch";

    // "All" takes every status.
    t().reports.ComboBox98.choose("All");
    run();
    // The second run replaces the file: the header, two lines for Ann and one each for Ben and Zoe
    // make five.
    EXPECT_EQ(file("c:\\reports\\Task_Korvash_14_5_9.csv").count("\r\n"), 5);
}

TEST_F(TaskReports, a_role_a_person_and_a_branch_each_get_their_file_in_that_order)
{
    // The role has a task, yet the first run writes no file for it: a role name this short is
    // passed over, whereas a person without tasks still gets a header.
    task("HOD", "Not Started", ReportStart);
    as("Ann Smith");
    t().Button147.click();
    // Set from code, as no picker leaves all three chosen.
    t().reports.ComboBox103.setText("HOD"); // three characters: no report
    t().reports.ComboBox77.setText("Ben Dube");
    t().reports.ComboBox97.setText("Dravell");
    run();
    EXPECT_EQ(testsupport::ReportFiles(paths), QStringList({"Task_Ben Dube_14_5_9.csv", "Task_Dravell_14_5_9.csv"}));
    EXPECT_EQ(file("c:\\reports\\Task_Ben Dube_14_5_9.csv"), crlf({personHeader})) << "an empty result: the header";
    t().reports.ComboBox103.setText("Workshop_Admin");
    t().reports.ComboBox77.setText("");
    t().reports.ComboBox97.setText("");
    run();
    // The files of the first run are still in the folder, so only the presence of the new one is
    // checked.
    EXPECT_TRUE(testsupport::ReportFiles(paths).contains("Task_Workshop_Admin_14_5_9.csv"));
}

TEST_F(TaskReports, two_reports_in_one_second_overwrite_one_file_and_a_change_elsewhere_shows_in_the_next)
{
    const qint64 id = task("Ben Dube", "In Progress", ReportStart);
    as("Ann Smith");
    t().Button147.click();
    t().reports.ComboBox97.choose("Korvash");
    t().reports.ComboBox98.choose("Completed");
    run();
    // The task is still in progress, so the "Completed" filter leaves the header alone.
    EXPECT_EQ(file("c:\\reports\\Task_Korvash_14_5_9.csv"), crlf({branchHeader}));
    // Ben completes it at his own workstation.
    testsupport::CountAtOnce(params(), 1, [&](data::Connection& c, int) {
        // The update goes through the connection handed in and not the screen's own, so the next
        // report can show it only by querying again.
        data::Query q(c, "UPDATE tasks SET taskstat = 'Completed' WHERE tranid = :id");
        q.bind("id", id);
        return q.execSql() == 1;
    });
    run();
    EXPECT_EQ(testsupport::ReportFiles(paths), QStringList({"Task_Korvash_14_5_9.csv"}));
    // Header and one task. Had the second run added to the file, there would be three line ends.
    EXPECT_EQ(file("c:\\reports\\Task_Korvash_14_5_9.csv").count("\r\n"), 2);
}

TEST_F(TaskReports, nothing_chosen_writes_nothing_and_says_done)
{
    as("Ann Smith");
    t().Button147.click();
    run();
    EXPECT_EQ(testsupport::ReportFiles(paths), QStringList());
    // The caption is the same as after a real report, so it tells that the run ended, not that a
    // file exists.
    EXPECT_EQ(t().reports.Label1551.caption(), "Done ! New Report ?");
    EXPECT_TRUE(t().reports.Label1551.visible());
}

TEST_F(TaskReports, typed_names_run_as_typed_and_a_name_that_leaves_the_folder_writes_nothing)
{
    task("Ann Smith", "In Progress", ReportStart);
    as("Ann Smith");
    t().Button147.click();
    // type() enters text that is not in the list; an unknown person is no error and gets a file
    // with the header only.
    t().reports.ComboBox77.type("Nobody Known");
    run();
    EXPECT_EQ(file("c:\\reports\\Task_Nobody Known_14_5_9.csv"), crlf({personHeader}));
    // Ann's task would turn up in this report if the quotes were read as SQL. The same text is
    // also accepted as part of a file name.
    t().reports.ComboBox77.type("x' OR '1'='1");
    run();
    EXPECT_EQ(file("c:\\reports\\Task_x' OR '1'='1_14_5_9.csv"), crlf({personHeader})) << "a bound value";

    // The files of the two runs above stay in the folder, so the check is that the list does not
    // change.
    const QStringList before = testsupport::ReportFiles(paths);
    t().reports.ComboBox77.type("\\..\\Ann Smith");
    run();
    // An ASSERT, because the next check reads the first error and must not run on an empty list.
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors()[0].contains("c:\\reports\\Task_\\..\\Ann Smith_14_5_9.csv"))
        << desktop.errors()[0].toStdString();
    EXPECT_EQ(testsupport::ReportFiles(paths), before);
    EXPECT_FALSE(QFile::exists(paths.toLocal("c:\\Ann Smith_14_5_9.csv")));
    // The busy notice goes with the failed run: the label shows what it showed before it.
    EXPECT_EQ(t().reports.Label1551.caption(), "Done ! New Report ?");
    EXPECT_EQ(t().reports.Label1551.fontColour(), ui::colour::Green);
}

TEST_F(TaskReports, names_outside_the_code_page_are_written_as_question_marks)
{
    // Right 1 and the Korvash branch are both needed, or the branch report would leave this member
    // out.
    insert("users", {{"Name", "Zoë Łukasz"}, {"Code", "zl"}, {"LidNo", "1"}, {"Branch", "Korvash"}});
    task("Zoë Łukasz", "Completed", ReportStart);
    as("Ann Smith");
    t().Button147.click();
    t().reports.ComboBox97.choose("Korvash");
    run();
    const QByteArray bytes = file("c:\\reports\\Task_Korvash_14_5_9.csv");
    // The byte EB stands for ë, while Ł has no byte in the page and becomes a question mark. The
    // space after \xEB is part of the name and also ends the hex escape.
    EXPECT_TRUE(bytes.contains("Cara Nkosi,Zo\xEB ?ukasz,Task of Zo\xEB ?ukasz,")) << bytes.toStdString();
}

TEST_F(TaskReports, my_ideas_keep_their_lines)
{
    as("Ben Dube");
    t().Button639.click();
    ASSERT_TRUE(t().ideas.Panel184.visible());
    EXPECT_EQ(t().ideas.Memo35.lines(), QStringList());
    EXPECT_TRUE(t().ideas.Memo35.focused());
    t().ideas.Memo35.type("Paint the chapel\r\nA second hearse\r\n  Fewer forms");
    t().ideas.Button640.click();
    EXPECT_FALSE(t().ideas.Panel184.visible());
    // The memo is stored as one text with CR LF between the lines and none after the last; the
    // spaces that lead the third line survive.
    EXPECT_EQ(tasks::ReadIdeas(db(), "Ben Dube"), "Paint the chapel\r\nA second hearse\r\n  Fewer forms");
    EXPECT_EQ(tasks::ReadIdeas(db(), "Ann Smith"), "") << "only the operator's own row";
    t().Button639.click();
    EXPECT_EQ(t().ideas.Memo35.lines(), QStringList({"Paint the chapel", "A second hearse", "  Fewer forms"}));

    t().ideas.Memo35.type("");
    t().ideas.Button640.click();
    // ReadIdeas gives an empty text for Ann too, who never saved anything, so the field itself is
    // read to tell empty from null.
    data::Query q(db(), "SELECT myidea FROM users WHERE Name = 'Ben Dube'");
    q.open();
    EXPECT_FALSE(q.field("myidea").isNull());
    EXPECT_EQ(q.field("myidea").asString(), "") << "an empty memo is stored empty";
}

} // namespace taskreporttest
