// Printing a task and its open log: the printed lines by line number as a
// table of tasks, the page breaks of a long text and a long note log, what
// is printed as stored and what as shown, the audit row, the jobs on the
// test print server read back by pdftotext, a workstation without a
// "Report" printer, and who opened a task when.
#include "data/auditrow.h"
#include "data/query.h"
#include "members/memberscreen.h"
#include "print/printers.h"
#include "support/atonce.h"
#include "support/mainwindowfixture.h"
#include "support/printserver.h"
#include "support/recordedqueues.h"
#include "tasks/taskmanagerscreen.h"
#include "tasks/taskprint.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <map>

// Named, so that its helpers do not meet those of the other task tests built with it.
namespace taskprinttest {
namespace {

using testsupport::Cell;
using tasks::TaskPrintValues;

// The fixture sets the fake clock to this moment, so a print made in a test must carry 14/03/2018
// 10:12:05 in its first line, the same text that values() writes by hand for the page tests.
const QDateTime Now(QDate(2018, 3, 14), QTime(10, 12, 5));

/** A task as the print is made of it: three long names, the dates, a summary, no text and no notes. */
TaskPrintValues values()
{
    TaskPrintValues v;
    v.companyName = QStringLiteral("Quendale Dignity Mutual");
    v.id = QStringLiteral("42");
    v.printedAt = QStringLiteral("14/03/2018 10:12:05");
    v.from = QStringLiteral("Ben Dube");
    // Index 0 is the slot printed as "Task To 1", so the printed number is always the index plus
    // one. The slots from index 3 on keep their default and must take no line on the page.
    v.to[0] = QStringLiteral("Ann Smith");
    v.to[1] = QStringLiteral("Cara Nkosi");
    v.to[2] = QStringLiteral("Dumisani");
    v.start = QStringLiteral("05/03/2018 09:07:00");
    v.end = QStringLiteral("20/03/2018 17:00:00");
    v.taskDate = QStringLiteral("01/03/2018 08:00:00");
    v.summary = QStringLiteral("Order flowers");
    return v;
}

/** The lines of one page by number, "size|text". */
std::map<int, QString> byLine(const tasks::TaskPrintPage& page)
{
    // A row that is not printed has no key here, and the tests rely on that to tell an empty line
    // from a printed one. Two entries with the same row number would collapse into the later one.
    std::map<int, QString> out;
    for (const print::PageRow& l : page)
        out[l.row] = QString::number(l.size) + QLatin1Char('|') + l.text;
    return out;
}

QStringList numbered(const QString& prefix, int count)
{
    QStringList out;
    for (int n = 1; n <= count; ++n)
        out << prefix + QString::number(n);
    return out;
}

// ---------------------------------------------------------------- the printed lines

TEST(TaskPrintPages, the_lines_of_a_task_stand_on_their_numbers_by_its_people_and_text)
{
    const std::map<int, QString> three = byLine(tasks::TaskPrintPages([] {
        TaskPrintValues v = values();
        v.description = {"Red roses", "for the chapel"};
        v.notes = {"Ben: ordered"};
        return v;
    }())[0]);
    const std::map<int, QString> expected = {
        {1, "10|Quendale Dignity Mutual                   14/03/2018 10:12:05"},
        {2, "10|Task Manager Reference : 42"},
        {4, "9|Task From : Ben Dube"},
        {5, "9|Task To 1 : Ann Smith"},
        {6, "9|Task To 2 : Cara Nkosi"},
        {7, "9|Task To 3 : Dumisani"},
        {9, "9|Start Date : 05/03/2018 09:07:00"},
        {10, "9|End Date : 20/03/2018 17:00:00"},
        {11, "9|Task Date : 01/03/2018 08:00:00"},
        {13, "9|Summary :"},
        {14, "9|Order flowers"},
        {15, "9|Description :"},
        {16, "9|Red roses"},
        {17, "9|for the chapel"},
        {19, "9|Notes :"},
        {20, "9|Ben: ordered"},
    };
    EXPECT_EQ(three, expected);

    // Each case changes a fresh copy of values() and names only the lines that matter to it. Lines
    // found in neither list are not checked, unlike in the full comparison above.
    const struct
    {
        const char* what;
        std::function<void(TaskPrintValues&)> change;
        std::map<int, QString> lines; // lines that must read so
        std::vector<int> empty;       // lines that must not be printed
    } cases[] = {
        {"all fifteen slots",
         [](TaskPrintValues& v) {
             for (int n = 1; n <= tasks::SlotCount; ++n)
                 v.to[size_t(n - 1)] = QStringLiteral("Person %1").arg(n);
         },
         {{19, "9|Task To 15 : Person 15"}, {21, "9|Start Date : 05/03/2018 09:07:00"},
          {23, "9|Task Date : 01/03/2018 08:00:00"}, {25, "9|Summary :"}},
         {20, 24}},
        {"\"None\" takes no line, \"Nobody\" one",
         [](TaskPrintValues& v) {
             v.to[1] = QStringLiteral("None");
             v.to[2] = QString();
             v.to[6] = QStringLiteral("Nobody");
         },
         {{5, "9|Task To 1 : Ann Smith"}, {6, "9|Task To 7 : Nobody"}, {8, "9|Start Date : 05/03/2018 09:07:00"}},
         {7}},
        {"a five-character name takes no line, an empty first slot one",
         [](TaskPrintValues& v) {
             // This pins the length limit from both sides: "Zanel" with five characters is left
             // out, "Ayanda" with six is printed. The first slot is exempt and keeps its line even
             // when empty, with the blank after the colon.
             v.to[0] = QString();
             v.to[1] = QStringLiteral("Ayanda");
             v.to[2] = QStringLiteral("Zanel");
         },
         {{5, "9|Task To 1 : "}, {6, "9|Task To 2 : Ayanda"}, {8, "9|Start Date : 05/03/2018 09:07:00"}},
         {7}},
        {"no text: \"Notes :\" after one empty line",
         [](TaskPrintValues&) {},
         {{15, "9|Description :"}, {17, "9|Notes :"}},
         {16, 18}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TaskPrintValues v = values();
        c.change(v);
        const std::vector<tasks::TaskPrintPage> pages = tasks::TaskPrintPages(v);
        ASSERT_EQ(pages.size(), 1u);
        const std::map<int, QString> lines = byLine(pages[0]);
        // The count is asked first because at() throws on a missing key; a line that was not
        // printed then fails as "(none)" and the remaining lines are still checked.
        for (const auto& [line, text] : c.lines)
            EXPECT_EQ(lines.count(line) ? lines.at(line) : QString("(none)"), text) << "line " << line;
        // The call to at() in the message is harmless for a missing line, since gtest evaluates
        // the streamed text only when the expectation fails, and then the line exists.
        for (int line : c.empty)
            EXPECT_FALSE(lines.count(line)) << "line " << line << ": " << lines.at(line).toStdString();
    }
}

TEST(TaskPrintPages, a_text_past_line_56_goes_on_at_line_2_and_a_note_is_checked_before_it_is_printed)
{
    // The text starts on line 16: lines 16 to 56 hold 41 of its lines.
    TaskPrintValues v = values();
    v.description = numbered("Text ", 45);
    v.notes = numbered("Note ", 3);
    std::vector<tasks::TaskPrintPage> pages = tasks::TaskPrintPages(v);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(byLine(pages[0]).at(56), "9|Text 41");
    // The map is sorted by line number, so its last key is the lowest line printed on the page;
    // nothing may stand below 56 here.
    EXPECT_EQ(byLine(pages[0]).rbegin()->first, 56);
    EXPECT_EQ(byLine(pages[1]), (std::map<int, QString>{{2, "9|Text 42"}, {3, "9|Text 43"}, {4, "9|Text 44"},
                                                       {5, "9|Text 45"}, {7, "9|Notes :"}, {8, "9|Note 1"},
                                                       {9, "9|Note 2"}, {10, "9|Note 3"}}));

    // The text ending on line 56: the next page starts empty at line 2, "Notes :" on 3.
    v.description = numbered("Text ", 41);
    pages = tasks::TaskPrintPages(v);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(byLine(pages[1]).begin()->first, 3);
    EXPECT_EQ(byLine(pages[1]).at(3), "9|Notes :");

    // "Notes :" on line 56 without a check, then the first note on line 2 of the next page.
    v.description = numbered("Text ", 39); // lines 16 to 54; 55 empty
    v.notes = numbered("Note ", 2);
    pages = tasks::TaskPrintPages(v);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(byLine(pages[0]).at(56), "9|Notes :");
    EXPECT_EQ(byLine(pages[1]), (std::map<int, QString>{{2, "9|Note 1"}, {3, "9|Note 2"}}));

    // A long note log: 41 notes from line 58 on a page after a text of 40 lines.
    v.description = numbered("Text ", 40); // lines 16 to 55; "Notes :" on 57
    v.notes = numbered("Note ", 60);
    pages = tasks::TaskPrintPages(v);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(byLine(pages[0]).at(57), "9|Notes :") << "the heading is printed without the page check";
    EXPECT_EQ(byLine(pages[1]).at(2), "9|Note 1") << "line 58 is past the page: the first note starts the next";
    EXPECT_EQ(byLine(pages[1]).at(56), "9|Note 55");
    EXPECT_EQ(byLine(pages[2]).at(2), "9|Note 56");
    EXPECT_EQ(byLine(pages[2]).rbegin()->second, "9|Note 60");
}

TEST(TaskPrintPages, every_line_is_drawn_at_three_spacings_in_arial_10_then_9)
{
    // The 45 text lines are there to force a second page, because the font has to be checked on a
    // page that has no size 10 heading of its own.
    TaskPrintValues v = values();
    v.description = numbered("Text ", 45);
    print::RecordingCanvas first, second;
    const std::vector<tasks::TaskPrintPage> pages = tasks::TaskPrintPages(v);
    tasks::DrawTaskPrintPage(first, pages[0], 50);
    tasks::DrawTaskPrintPage(second, pages[1], 50);
    for (const print::CanvasOp& op : first.texts()) {
        EXPECT_EQ(op.at.left(), 150);
        EXPECT_EQ(op.at.top() % 50, 0);
        EXPECT_EQ(op.font.name, "Arial");
        EXPECT_EQ(op.font.size, op.at.top() <= 100 ? 10 : 9) << op.text.toStdString();
    }
    ASSERT_FALSE(second.texts().empty());
    EXPECT_EQ(second.texts().front().at, QRect(150, 100, second.texts().front().at.width(),
                                              second.texts().front().at.height()));
    EXPECT_EQ(second.texts().front().font.size, 9) << "later pages keep Arial 9";
    EXPECT_EQ(second.texts().front().font.name, "Arial");
}

// ---------------------------------------------------------------- the editor's print and log

class TaskPrint : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in the base SetUp only leaves that function, so the failure has to be
        // asked for here; otherwise the inserts below would run on a setup that did not finish.
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(Now);
        for (const char* name : {"Ann Smith", "Ben Dube", "Cara Nkosi"})
            insert("users", {{"Name", name}, {"Code", name}, {"LidNo", "1"}});
        signIn(params(), "Ann Smith", "Korvash");
        // The line spacing for the prints of this fixture. It fixes the corner of the first text
        // at 3 x 40 = 120 from the left and 1 x 40 = 40 from the top.
        form.login.PrintSpaceRec = 40;
        // The print takes the company name of its first line from this caption, and the member
        // number set below ends up in the `Member` column of the audit row.
        form.Members->Label46.setCaption(QStringLiteral("Quendale Dignity Mutual"));
        form.member.CurrentMem = QStringLiteral("00012345");
        t().taskman.show();
        t().taskman.bringToFront();
    }

    tasks::TaskManagerScreen& t() { return *form.Tasks; }

    /** Prints land on a recording canvas from here on. */
    testsupport::RecordedQueues& record()
    {
        // The reference is taken before the pointer is moved away; it stays good because the move
        // hands over ownership and leaves the object where it is. Printers is constructed on the
        // queues, so it has to be built anew after they are swapped. The returned reference lasts
        // only until form.printQueues is replaced again.
        auto queues = std::make_unique<testsupport::RecordedQueues>();
        testsupport::RecordedQueues& recorded = *queues;
        form.printQueues = std::move(queues);
        form.printers = std::make_unique<print::Printers>(*form.printQueues);
        return recorded;
    }

    // Adds a task row with two people and returns its id. Passing a cell replaces the default of
    // that column, and a column without a default, such as "tranid", is simply added. In
    // "taskfull" the tilde parts the lines of the text.
    qint64 task(const std::vector<Cell>& overrides = {})
    {
        std::vector<Cell> cells = {{"taskfrom", "Ben Dube"},
                                   {"taskto1", "Ann Smith"},
                                   {"taskto2", "Cara Nkosi"},
                                   {"description", "Order flowers"},
                                   {"taskfull", "Red roses~for the chapel"},
                                   {"recur", "0"},
                                   {"startdate", QDateTime(QDate(2018, 3, 5), QTime(9, 7))},
                                   {"enddate", QDateTime(QDate(2018, 3, 20), QTime(17, 0))},
                                   {"taskdate", QDateTime(QDate(2018, 3, 1), QTime(8, 0))},
                                   {"taskstat", "In Progress"}};
        for (const Cell& o : overrides) {
            // The default is removed before the new cell is added, so that no column is named
            // twice in the insert.
            std::erase_if(cells, [&](const Cell& c) { return c.column == o.column; });
            cells.push_back(o);
        }
        return insertAll("tasks", cells);
    }

    /** The task opened from the list, as the operator opens it. */
    void open(qint64 id)
    {
        // Column 0 of the list holds the id, and row 1 is the row selected. Selecting the cell is
        // what loads the editor. The ASSERT at the end only leaves this helper, so a test goes on
        // after a failed opening, though it is already marked as failed.
        t().lists.Panel78.show();
        t().lists.sg55.setCell(0, 1, QString::number(id));
        t().lists.sg55.setCell(2, 1, QStringLiteral("Order flowers"));
        t().lists.sg55.selectCell(0, 1);
        ASSERT_EQ(t().editor.Label1524.caption(), QString::number(id));
    }

    // Returns the matching audit rows in the order they were written, each as "description |
    // member | user". The prefix keeps the rows for opened tasks, which go to the same table, out
    // of the count of printed ones.
    QStringList audits(const QString& prefix)
    {
        data::Query q(db(), QStringLiteral("SELECT `Description`, `Member`, `User` FROM accesslog "
                                           "WHERE `Description` LIKE :p ORDER BY tranid"));
        q.bind("p", prefix + "%");
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << q.field("Description").asString() + " | " + q.field("Member").asString() + " | "
                       + q.field("User").asString();
        return out;
    }

    /** The texts of a recorded job, top to bottom. */
    static QStringList texts(const testsupport::RecordedQueues::Job& job)
    {
        QStringList out;
        for (const print::CanvasOp& op : job.canvas.texts())
            out << op.text;
        return out;
    }
};

TEST_F(TaskPrint, the_print_shows_the_stored_people_and_dates_and_the_editors_unsaved_texts_then_one_audit_row)
{
    const qint64 id = task();
    open(id);
    testsupport::RecordedQueues& recorded = record();
    // Edits not saved, and a change stored meanwhile by another workstation.
    t().editor.Edit340.setText("Order lilies");
    // The editor was loaded before these changes, so each source can be told apart: "Cara Nkosi"
    // in the print would mean the people came from the editor, "Stored summary" that the summary
    // came from the table.
    t().editor.RichEdit18.setLines({"White lilies", "for the hall"});
    t().notes.RichEdit19.setLines({"14/03/2018 Ann: asked the florist"});
    exec("UPDATE tasks SET taskto2 = 'Dumisani Zulu', description = 'Stored summary' WHERE tranid = "
         + QString::number(id));
    // Any value other than the one a reset would leave will do; it is kept to be compared after
    // the print.
    const int idle = form.login.Nowlogged = 7;
    t().editor.Button618.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    ASSERT_EQ(recorded.jobs.size(), 1u);
    EXPECT_EQ(recorded.jobs[0]->queue, "Report");
    EXPECT_TRUE(recorded.jobs[0]->finished);
    // Empty lines draw no text, so the headings follow directly on the texts before them in this
    // list.
    EXPECT_EQ(texts(*recorded.jobs[0]),
              (QStringList{"Quendale Dignity Mutual                   14/03/2018 10:12:05",
                           "Task Manager Reference : " + QString::number(id), "Task From : Ben Dube",
                           "Task To 1 : Ann Smith", "Task To 2 : Dumisani Zulu", "Start Date : 05/03/2018 09:07:00",
                           "End Date : 20/03/2018 17:00:00", "Task Date : 01/03/2018 08:00:00", "Summary :",
                           "Order lilies", "Description :", "White lilies", "for the hall", "Notes :",
                           "14/03/2018 Ann: asked the florist"}));
    EXPECT_EQ(recorded.jobs[0]->canvas.texts()[0].at.topLeft(), QPoint(120, 40));
    EXPECT_EQ(audits("Task Printed"), QStringList{"Task Printed : " + QString::number(id) + " | 00012345 | Ann Smith"});
    EXPECT_EQ(form.login.Nowlogged, idle) << "printing does not reset the idle counter";
    EXPECT_EQ(form.printers->PrinterSetTo, "Report");
}

TEST_F(TaskPrint, a_long_description_prints_in_the_lines_its_box_wraps_it_into)
{
    // One line of 4,984 characters, as a branch typed it: commas, quotes and accents, no line break.
    QString text;
    // The loop runs past the wanted length by part of a sentence, and truncate() then cuts it to
    // exactly 4,984 characters, in the middle of a word if need be.
    while (text.size() < 4984)
        text += QStringLiteral("Mrs O'Neill-Dlamini, \"Zoë\", asked for the hall at Korvash; ");
    text.truncate(4984);
    const qint64 id = task();
    open(id);
    testsupport::RecordedQueues& recorded = record();
    t().editor.RichEdit18.setLines({text});
    t().editor.Button618.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    ASSERT_FALSE(recorded.jobs.empty());
    QStringList printed;
    // Each page is a job of its own, so the texts are strung together first; the description can
    // then be cut out between its two headings without regard to the page break.
    for (const auto& job : recorded.jobs)
        printed << texts(*job);
    const qsizetype from = printed.indexOf("Description :"), to = printed.indexOf("Notes :");
    ASSERT_GE(from, 0);
    ASSERT_GT(to, from);
    const QStringList lines = printed.mid(from + 1, to - from - 1);
    EXPECT_GT(lines.size(), 40) << "wrapped as the box shows it, not one line off the page";
    // Joining without a separator gives the typed text back only if the blank at each break stays
    // with one of the lines. That is also why the lines are trimmed before their width is measured
    // below.
    EXPECT_EQ(lines.join(QString()), text) << "nothing lost at the breaks";
    // The widths are measured in the application's font at the size the box shows, not in the
    // Arial 9 of the print, because the breaks are those of the box.
    QFont font = QGuiApplication::font();
    font.setPointSize(t().editor.RichEdit18.effectiveFontSize());
    const QFontMetricsF metrics(font);
    for (const QString& line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line.trimmed()), t().editor.RichEdit18.width()) << line.toStdString();
    EXPECT_EQ(recorded.jobs.size(), 2u) << "a description longer than the page goes on on the next";
}

TEST_F(TaskPrint, texts_with_quotes_a_trailing_tilde_and_characters_outside_latin_1_print_as_shown)
{
    const qint64 id = task({{"taskfrom", "O'Brien \"Ben\""},
                            {"description", "Ŝuma's 100% ✓"},
                            {"taskfull", "Line \\ one~Ωmega line~"}});
    open(id);
    testsupport::RecordedQueues& recorded = record();
    t().editor.Button618.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    ASSERT_EQ(recorded.jobs.size(), 1u);
    const QStringList printed = texts(*recorded.jobs[0]);
    EXPECT_TRUE(printed.contains("Task From : O'Brien \"Ben\""));
    EXPECT_TRUE(printed.contains("Ŝuma's 100% ✓"));
    const qsizetype d = printed.indexOf("Description :");
    ASSERT_GE(d, 0);
    // The number of lines to compare comes from the box, so the print has to match what is shown
    // there line by line, starting right after the heading.
    EXPECT_EQ(printed.mid(d + 1, t().editor.RichEdit18.lines().size()), t().editor.RichEdit18.lines());
    EXPECT_EQ(t().editor.RichEdit18.lines().first(), "Line \\ one");
    EXPECT_EQ(audits("Task Printed").size(), 1);
}

TEST_F(TaskPrint, a_two_page_task_is_two_jobs_on_report_read_back_and_none_on_receipt)
{
    // Printing has to choose "Report" itself and not go on with the printer left selected. The
    // recording queues are not used in this test, so the jobs really reach the print server.
    form.printers->SetPrinter(); // the slip printer was the last used
    const qint64 id = task({{"description", "Two pages of work"}});
    open(id);
    QStringList text;
    for (int n = 1; n <= 45; ++n)
        text << QStringLiteral("Step %1 of the work").arg(n);
    t().editor.RichEdit18.setLines(text);
    t().editor.Button618.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    const QString title = "Task " + QString::number(id) + " page ";
    // The title carries the task's id and the page number. The lookup gives 0 when there is no
    // such job, hence the checks for a number above 0 here and for 0 on page 3 and on "Receipt".
    const int first = testsupport::jobNumberByTitle("Report", title + "1");
    const int second = testsupport::jobNumberByTitle("Report", title + "2");
    ASSERT_GT(first, 0);
    ASSERT_GT(second, first);
    EXPECT_EQ(testsupport::jobNumberByTitle("Report", title + "3"), 0);
    EXPECT_EQ(testsupport::jobNumberByTitle("Receipt", title + "1"), 0);
    QStringList one = testsupport::pdfLines(testsupport::jobBytes("Report", first));
    // Runs of blanks in the text read back depend on the layout of the page, so they are reduced
    // to single ones before comparing.
    for (QString& l : one)
        l = l.simplified();
    EXPECT_TRUE(one.contains("Task Manager Reference : " + QString::number(id))) << one.join("\n").toStdString();
    EXPECT_TRUE(one.contains("Summary :"));
    // Two people: the text starts on line 15, so lines 15 to 56 hold 42 of its lines.
    EXPECT_TRUE(one.contains("Step 42 of the work"));
    EXPECT_FALSE(one.contains("Step 43 of the work"));
    QStringList two = testsupport::pdfLines(testsupport::jobBytes("Report", second));
    for (QString& l : two)
        l = l.simplified();
    // The full comparison also shows that the company line and the reference are not repeated on
    // the second page. Without notes, the heading "Notes :" is the last text.
    EXPECT_EQ(two, (QStringList{"Step 43 of the work", "Step 44 of the work", "Step 45 of the work", "Notes :"}));
    EXPECT_EQ(audits("Task Printed").size(), 1);
}

TEST_F(TaskPrint, without_a_report_printer_nothing_prints_the_operator_is_told_and_no_audit_row_is_written)
{
    const qint64 id = task();
    open(id);
    // The task is opened first, and Printers is rebuilt on the new queues, so that the click on
    // print is the first thing to meet the lack of a printer.
    form.printQueues = std::make_unique<testsupport::NoPrintQueues>();
    form.printers = std::make_unique<print::Printers>(*form.printQueues);
    t().editor.Button618.click();
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages().front().text,
              "No printer named \"Report\" is installed: task " + QString::number(id) + " was not printed.");
    EXPECT_TRUE(audits("Task Printed").isEmpty());
}

TEST_F(TaskPrint, two_workstations_printing_one_task_at_once_each_write_their_own_row)
{
    const qint64 id = task();
    // Each of the two runs works on its own connection and its own values, and counts as done only
    // if it read the task's row. The index picks the user, so the two rows come from different
    // people.
    const int done = testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int i) {
        TaskPrintValues v;
        if (!tasks::ReadTaskPrintRow(own, QString::number(id), v) || v.from != "Ben Dube")
            return false;
        data::WriteAuditRow(own, {i == 0 ? "Ann Smith" : "Ben Dube", "mac", ""},
                            "Task Printed : " + QString::number(id));
        return true;
    });
    EXPECT_EQ(done, 2);
    EXPECT_EQ(audits("Task Printed").size(), 2);
    // An id without a task makes the read return false and leaves the sender empty, so a caller
    // can tell it from a task with no people.
    TaskPrintValues none;
    EXPECT_FALSE(tasks::ReadTaskPrintRow(db(), "999999", none));
    EXPECT_TRUE(none.from.isEmpty());
}

// ---------------------------------------------------------------- the open log

TEST_F(TaskPrint, the_log_lists_the_list_and_link_openings_newest_first_and_never_another_tasks)
{
    // Ids 12 and 123 whatever the table held before.
    exec("DELETE FROM tasks");
    // 12 is the beginning of 123, so a log that looked for the description by its beginning alone
    // would list the openings of 123 under 12 as well. The emptied table makes sure both ids are
    // free.
    const qint64 twelve = task({{"tranid", "12"}});
    const qint64 big = task({{"tranid", "123"}});
    ASSERT_EQ(twelve, 12);
    ASSERT_EQ(big, 123);

    // A task nobody opened through the list or a link: the headings and one empty row.
    t().editor.openTask({.id = QString::number(twelve), .audit = false});
    // Rows and a text left over from before, so that the test sees the grid shrink to the headings
    // and one row and that row being cleared.
    t().taskLog.StringGrid19.setRowCount(5);
    t().taskLog.StringGrid19.setCell(0, 1, "old");
    t().editor.Button683.click();
    EXPECT_TRUE(t().taskLog.Panel201.visible());
    EXPECT_EQ(t().taskLog.StringGrid19.rowCells(0), (QStringList{"Date", "User"}));
    ASSERT_EQ(t().taskLog.StringGrid19.rowCount(), 2);
    EXPECT_EQ(t().taskLog.StringGrid19.rowCells(1), (QStringList{"", ""}));

    // Openings at set times: the server writes the time, so each is put in place afterwards.
    const auto opened = [&](qint64 id, const char* user, const char* at) {
        // The description comes from the same function the program offers for it, so the rows
        // written here read like real openings. The UPDATE then hits the row with the highest
        // tranid, which is the one just added as long as nothing else writes in between.
        data::WriteAuditRow(db(), {user, "mac", "Task"}, tasks::TaskOpenedDescription(QString::number(id)));
        exec(QStringLiteral("UPDATE accesslog SET `Date` = '%1' ORDER BY tranid DESC LIMIT 1").arg(at));
    };
    opened(123, "Ben Dube", "2018-03-10 08:00:00");
    opened(12, "Ann Smith", "2018-03-11 09:05:07");
    opened(12, "Ann Smith", "2018-03-12 10:00:00");
    opened(123, "Cara Nkosi", "2018-03-13 11:00:00");
    // The opening from the diary writes no row; from a link it writes one as the list does.
    t().editor.openTask({.id = QString::number(big), .audit = false});
    // Only this second opening may add a row. The date set next goes to the newest row: had this
    // opening written none, Cara Nkosi's row would be changed instead and the count below would be
    // one short.
    t().editor.openTask({.id = QString::number(big)});
    exec("UPDATE accesslog SET `Date` = '2018-03-14 10:12:05' ORDER BY tranid DESC LIMIT 1");

    t().taskLog.Button683Click();
    // The headings and three openings of task 123: two put in by hand and the one by link, under
    // the signed-in Ann Smith. A row from the diary opening would make it five.
    EXPECT_EQ(t().taskLog.StringGrid19.rowCount(), 4);
    EXPECT_EQ(t().taskLog.StringGrid19.rowCells(1), (QStringList{"14/03/2018 10:12:05", "Ann Smith"}));
    EXPECT_EQ(t().taskLog.StringGrid19.rowCells(2), (QStringList{"13/03/2018 11:00:00", "Cara Nkosi"}));
    EXPECT_EQ(t().taskLog.StringGrid19.rowCells(3), (QStringList{"10/03/2018 08:00:00", "Ben Dube"}));

    t().taskLog.Button684.click();
    EXPECT_FALSE(t().taskLog.Panel201.visible());
    t().editor.openTask({.id = QString::number(twelve), .audit = false});
    t().editor.Button683.click();
    // The grid had four rows for task 123 and must come down to the headings and the two openings
    // of task 12.
    EXPECT_EQ(t().taskLog.StringGrid19.rowCount(), 3) << "no row of task 123 left below";
    EXPECT_EQ(t().taskLog.StringGrid19.rowCells(1), (QStringList{"12/03/2018 10:00:00", "Ann Smith"}));
    EXPECT_EQ(t().taskLog.StringGrid19.rowCells(2), (QStringList{"11/03/2018 09:05:07", "Ann Smith"}));
    EXPECT_TRUE(audits("Task Printed").isEmpty());
}

} // namespace
} // namespace taskprinttest
