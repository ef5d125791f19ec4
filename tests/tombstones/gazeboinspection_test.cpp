// The gazebo inspection against the real server: what "Save" refuses, the
// row it writes, the report's lines and their places, and the report as
// the test print server's "Report" queue receives it.

#include "members/memberscreen.h"
#include "print/printers.h"
#include "print/printqueues.h"
#include "print/recordingcanvas.h"
#include "support/mainwindowfixture.h"
#include "support/printserver.h"
#include "support/recordedqueues.h"
#include "tombstones/gazeboinspection.h"

#include <gtest/gtest.h>

namespace {

// Day and hour are both above 12 and the minutes and seconds need padding, so the expected
// "15/03/2024 14:05:09" can only come from a day-first, 24-hour, zero-padded format.
const QDateTime GazeboTestNow(QDate(2024, 3, 15), QTime(14, 5, 9));

/** The gazebo inspection open for Sipho at Korvash, printing to recorded queues. */
class GazeboInspection : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion leaves only the function it stands in, so a failed base set-up has to
        // be noticed here before the form is used.
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(GazeboTestNow);
        for (const char* nr : {"GZ0001", "GZ0002"})
            insert("gazebo", {{"gaznr", nr}});
        signIn(params(), QStringLiteral("Sipho"), QStringLiteral("Korvash"));
        form.login.PrintSpaceRec = 40;
        // The caption becomes the report's first line.
        form.Members->Label46.setCaption("Quendale Dignity Mutual");
        // The raw pointer is taken before the move, because ownership then passes to the form. It
        // stays good only while the form keeps these queues.
        auto queues = std::make_unique<testsupport::RecordedQueues>();
        recorded = queues.get();
        form.printQueues = std::move(queues);
        // Printers is built on a reference to the form's queues, so it comes after the move and
        // has to be rebuilt whenever the queues are replaced.
        form.printers = std::make_unique<print::Printers>(*form.printQueues);
        ASSERT_TRUE(form.printers->SetPrinter2());
        s.Gazebo1Click();
        ASSERT_TRUE(s.Gazebo.visible());
    }

    // Enters the three texts without saving, and leaves the declaration's tick box as it is.
    void fill(const QString& nr, const QString& gazebo, const QString& poles)
    {
        s.ComboBox131.type(nr);
        s.richedit33.setText(gazebo);
        s.richedit34.setText(poles);
    }

    // Reads one column of the newest inspection, the row with the highest tranid. The column name
    // is put into the SQL text because a bound value cannot name a column, so pass only fixed
    // names. An empty table gives "(no row)", which cannot be mistaken for an empty column.
    QString stored(const char* column)
    {
        data::Query q(db(), QStringLiteral("SELECT `%1` FROM gazinsp ORDER BY tranid DESC LIMIT 1").arg(column));
        q.open();
        return q.eof() ? QStringLiteral("(no row)") : q.field(0).asString();
    }

    // Bound while the fixture is constructed, before SetUp runs. The form comes from a base class
    // and so already exists by then.
    tombstones::GazeboInspectionScreen& s = *form.GazeboInsp;
    // Not owned; null until SetUp has handed the queues to the form.
    testsupport::RecordedQueues* recorded = nullptr;
};

TEST_F(GazeboInspection, too_short_a_number_or_memo_saves_and_prints_nothing)
{
    // Each case breaks one rule and keeps the other two entries acceptable: a number of three
    // characters, a first memo of three, then a second memo of three. A check that is dropped
    // therefore shows up in its own case.
    const struct
    {
        const char* nr;
        const char* gazebo;
        const char* poles;
    } refused[] = {{"GZ1", "Torn canvas", "Two poles bent"}, {"GZ0001", "Tor", "Two poles bent"},
                   {"GZ0001", "Torn canvas", "OK."}};
    for (const auto& r : refused) {
        fill(r.nr, r.gazebo, r.poles);
        s.Button297.click();
        EXPECT_EQ(rowCount("gazinsp"), 0) << r.nr << " " << r.gazebo << " " << r.poles;
    }
    EXPECT_TRUE(recorded->jobs.empty());
    // The refusal raises no error message, so the empty job list and the empty table are what
    // prove it.
    EXPECT_TRUE(desktop.errors().isEmpty());
}

TEST_F(GazeboInspection, an_unticked_declaration_stores_n_and_prints_not_ready)
{
    // Counted after sign-in and opening, so the comparison below covers the save alone, which is
    // expected to add no audit row.
    const qint64 audits = rowCount("accesslog");
    s.ComboBox131.choose("GZ0002");
    // The line break is stored as part of one column value, but splits the memo into two lines on
    // the report.
    s.richedit33.setText("Canvas torn at one corner\r\nZip missing");
    s.richedit34.setText("Chair 4 wobbles");
    s.Button297.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(rowCount("gazinsp"), 1);
    EXPECT_EQ(stored("user"), "Sipho");
    EXPECT_EQ(stored("branch"), "Korvash");
    EXPECT_EQ(stored("gaznr"), "GZ0002");
    EXPECT_EQ(stored("rutil"), "N");
    EXPECT_EQ(stored("damage1"), "Canvas torn at one corner\r\nZip missing");
    EXPECT_EQ(stored("damage2"), "Chair 4 wobbles");
    // Only checked for being filled; the stored format is not pinned here.
    EXPECT_NE(stored("inspdate"), "");
    EXPECT_EQ(rowCount("accesslog"), audits);

    // Fatal on purpose, since the lines below index the first job.
    ASSERT_EQ(recorded->jobs.size(), 1u);
    EXPECT_EQ(recorded->jobs[0]->title, "Gazebo Inspection Report GZ0002");
    QStringList lines;
    // Position, font size and text are joined into one string, so a line that is moved or resized
    // fails the same comparison as a wrong word.
    for (const print::CanvasOp& t : recorded->jobs[0]->canvas.texts())
        lines << QStringLiteral("%1,%2 %3 %4").arg(t.at.x()).arg(t.at.y()).arg(t.font.size).arg(t.text);
    // k = 2 lines of the first memo, m = 1 of the second; y = line x 40 + 10.
    EXPECT_EQ(lines, (QStringList{"10,50 12 Quendale Dignity Mutual",
                                  "10,130 12  Gazebo Inspection Report ",
                                  "10,210 10 Branch : Korvash",
                                  "10,250 10 Date : 15/03/2024 14:05:09",
                                  "10,290 10 Gazebo Nr : GZ0002",
                                  "5,370 10 Inspection on this gazebo was performed",
                                  "5,410 10 and the following damages / defects",
                                  "5,450 10 were noted :",
                                  "10,490 10 Canvas torn at one corner",
                                  "10,530 10 Zip missing",
                                  "10,610 10 Furthermore the gazebo poles (18,) ",
                                  "10,650 10 canvas, chairs (6) and anchor pegs were",
                                  "10,690 10 inspected and the following damages / ",
                                  "10,730 10 defects were noted : ",
                                  "10,770 10 Chair 4 wobbles",
                                  "10,850 10 I declare that the gazebo poles, canvas,",
                                  "10,890 10 chairs and anchor pegs are",
                                  "10,930 10 not ready to be utilized by the company.",
                                  "10,1010 10 Inspected by : Sipho",
                                  "10,1090 10 ___________________ ",
                                  "10,1130 10     Signature."}));

    // Ticked, saved again: a second row and a second report; the entries stay.
    s.CheckBox430.click();
    s.Button297.click();
    EXPECT_EQ(rowCount("gazinsp"), 2);
    EXPECT_EQ(stored("rutil"), "Y");
    ASSERT_EQ(recorded->jobs.size(), 2u);
    // Index 17 counts from 0 and is the last line of the declaration, which read "not ready to be
    // utilized by the company." in the first report.
    EXPECT_EQ(recorded->jobs[1]->canvas.texts()[17].text, "ready to be utilized by the company.");
    EXPECT_EQ(s.ComboBox131.text(), "GZ0002");
}

TEST_F(GazeboInspection, without_a_current_printer_the_row_stays_and_the_standard_error_shows)
{
    // Replacing the queues destroys the recorded ones, so `recorded` must not be used from here
    // on. SetPrinter2 is not called for the new Printers, which leaves it without a current
    // printer.
    form.printQueues = std::make_unique<testsupport::NoPrintQueues>();
    form.printers = std::make_unique<print::Printers>(*form.printQueues);
    fill("GZ0001", "Canvas faded", "All poles fine");
    s.Button297.click();
    // The row is written before printing starts, and a failed print does not take it back.
    EXPECT_EQ(rowCount("gazinsp"), 1);
    EXPECT_EQ(desktop.errors().size(), 1);
}

TEST(GazeboReport, a_first_memo_of_two_lines_puts_the_poles_heading_on_line_15)
{
    tombstones::GazeboReportValues v;
    v.gazebo = {"one", "two"};
    v.poles = {"three"};
    const std::vector<tombstones::GazeboReportLine> lines = tombstones::GazeboReportLines(v);
    // Finds a text by its line number, not by its index, because blank lines have no entry in the
    // list.
    const auto at = [&](int line) {
        for (const tombstones::GazeboReportLine& l : lines)
            if (l.line == line)
                return l.text;
        return QStringLiteral("(empty)");
    };
    // The two memo lines take 12 and 13, so 14 is the gap. The heading fills 15 to 18, the one
    // poles line is 19, and the signature lines follow at 27 and 28.
    EXPECT_EQ(at(14), "(empty)");
    EXPECT_EQ(at(15), "Furthermore the gazebo poles (18,) ");
    EXPECT_EQ(at(19), "three");
    EXPECT_EQ(at(27), "___________________ ");
    EXPECT_EQ(at(28), "    Signature.");
}

/** The report on the test print server's "Report" queue, made the current printer. */
class GazeboReportPrinted : public GazeboInspection
{
protected:
    void SetUp() override
    {
        // The base set-up signs in and opens the screen on recorded queues, which are then swapped
        // for real ones. `recorded` is no longer valid in these tests.
        GazeboInspection::SetUp();
        if (HasFatalFailure())
            return;
        form.printQueues = std::make_unique<print::CupsQueues>();
        form.printers = std::make_unique<print::Printers>(*form.printQueues);
        ASSERT_TRUE(form.printers->SetPrinter2());
        form.login.PrintSpaceRec = 100;
    }
};

TEST_F(GazeboReportPrinted, reads_back_as_its_lines)
{
    // This number is not in the gazebo table, so it is typed and not chosen. It also makes the job
    // title differ from the others here, which matters because the job is looked up by title.
    s.ComboBox131.type("GZ0417");
    s.richedit33.setText("Canvas torn");
    s.richedit34.setText("Pole 7 bent");
    s.CheckBox430.click();
    s.Button297.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    const int job = testsupport::jobNumberByTitle("Report", "Gazebo Inspection Report GZ0417");
    ASSERT_GT(job, 0);
    // The expected texts lack the leading and trailing spaces the report lines carry, as with
    // "Gazebo Inspection Report" and "Signature.".
    testsupport::expectSlipPrinted("Report", job,
                                   {"Quendale Dignity Mutual", "Gazebo Inspection Report", "Branch : Korvash",
                                    "Date : 15/03/2024 14:05:09", "Gazebo Nr : GZ0417",
                                    "Inspection on this gazebo was performed", "and the following damages / defects",
                                    "were noted :", "Canvas torn", "Furthermore the gazebo poles (18,)",
                                    "canvas, chairs (6) and anchor pegs were", "inspected and the following damages /",
                                    "defects were noted :", "Pole 7 bent", "I declare that the gazebo poles, canvas,",
                                    "chairs and anchor pegs are", "ready to be utilized by the company.",
                                    "Inspected by : Sipho", "___________________", "Signature."});
}

} // namespace
