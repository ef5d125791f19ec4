/*
 * Drives the policy history window against a real database: movements go into lidbeweeg, a policy
 * is looked up, and the grid, the removal of a row and the printout are compared with what was
 * stored. The window fills its grid when view() opens it, so movements must be written and the
 * policy looked up beforehand. Removal hangs on shared state: clicking a filled row puts its
 * tranid in form.member.RemHist and shows Panel8, and OKRemHist then moves that movement from
 * lidbeweeg to histrem. Printing reads the filled grid, so it also needs view() first.
 */
#include "memberfixture.h"

#include "members/movements.h"
#include "print/printers.h"
#include "print/recordingcanvas.h"
#include "support/printserver.h"

namespace {

class PolicyHistoryTest : public memberstest::MemberFixture
{
protected:
    void SetUp() override
    {
        MemberFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from the base function, so without this
        // check the policies would be written to a fixture that is not ready.
        if (HasFatalFailure())
            return;
        policy("00001001");
        policy("00001002", {{"ini", "Lerato"}});
    }

    members::PolicyHistory& history() { return screen().History; }

    /** A movement written as its writers write it, recorded at this time. */
    qint64 movement(const QString& lidno, const QString& code, const QString& prev, const QString& now,
                    const QString& user = "ben", const QDateTime& stamp = QDateTime(QDate(2018, 3, 5), QTime(14, 30)))
    {
        members::Movement m;
        m.code = code;
        m.lidno = lidno;
        m.prev = prev;
        m.now = now;
        // Only code "4" repeats the new value here. The removal test relies on "17" for its code
        // "3" movement, which it looks for again in histrem.
        m.blank = code == "4" ? now : QStringLiteral("17");
        // Deliberately written without a leading zero in the month. The grid is expected to show
        // it as 01/02/2018, day first.
        m.beweegDatum = "2018/2/01";
        m.user = user;
        m.currprem = "150";
        m.currdep = "2";
        const qint64 id = members::WriteMovement(db(), m);
        // The writer stamps a movement with the current time, so the fixed time can only be set
        // afterwards, by the tranid it returned.
        update("lidbeweeg", id, {{"datestamp", stamp}});
        return id;
    }
    // A failing ASSERT here returns from view() alone; the calling test carries on with its next
    // line.
    void view()
    {
        history().Button20.click();
        ASSERT_TRUE(screen().ClientHist.visible());
    }
    // Gives all six cells of a row, including column 5, which carries the tranid.
    QStringList shownRow(int r)
    {
        return history().HistGrid.rowCells(r);
    }
};

TEST_F(PolicyHistoryTest, MovementRowHoldsWhatTheWriterGave)
{
    // The fourth value is prev, and the "15" on either side of it are now and blank, so this
    // movement reads from 0 to 15. movement() takes prev before now, so the two orders must not be
    // mixed up.
    members::Movement m{"4", "00001001", "15", "0", "15", "2018/1/01", "ann", "165", "3"};
    const qint64 id = members::WriteMovement(db(), m);
    data::Query q(db(), "SELECT * FROM lidbeweeg WHERE tranid = :id");
    q.bind("id", id).open();
    EXPECT_EQ(q.field("LidBeweegKode").asString(), "4");
    EXPECT_EQ(q.field("LidNo").asString(), "00001001");
    EXPECT_EQ(q.field("now").asString(), "15");
    EXPECT_EQ(q.field("prev").asString(), "0");
    EXPECT_EQ(q.field("blank").asString(), "15");
    EXPECT_EQ(q.field("BeweegDatum").asDate(), QDate(2018, 1, 1));
    EXPECT_EQ(q.field("user").asString(), "ann");
    EXPECT_EQ(q.field("currprem").asString(), "165");
    EXPECT_EQ(q.field("currdep").asString(), "3");
    // The age is worked out by the database from its own NOW(), so the clock of the test machine
    // plays no part. No WHERE is needed because this test writes a single movement.
    EXPECT_EQ(value("SELECT TIMESTAMPDIFF(SECOND, datestamp, NOW()) < 60 AS v FROM lidbeweeg"), "1");
}

// The grid keeps at least five rows: the heading plus four, blank when there is nothing to show.
// The movement of the other policy proves that the list is filtered by policy.
TEST_F(PolicyHistoryTest, NoMovementsShowTheHeadingAndFourEmptyRows)
{
    movement("00001002", "3", "3", "6"); // another policy's
    lookUp("00001001");
    view();
    const ui::StringGrid& g = history().HistGrid;
    EXPECT_EQ(screen().ClientHist.caption(), "Policy History");
    EXPECT_EQ(g.rowCount(), 5);
    EXPECT_EQ(g.rowCells(0).mid(0, 5), QStringList({"From", "To", "Date", "Operator", "Change Date"}));
    // Column 5 is what a removal goes by, yet the operator is not meant to see it, hence the width
    // of -1.
    EXPECT_EQ(g.colWidth(5), -1);
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(shownRow(r), QStringList(6, QString())) << r;
    EXPECT_FALSE(history().Panel8.visible());
}

// The order follows the writing of the movements and not their datestamp: the grocery movement is
// stamped 9 April, later than the rest, and still comes fourth because three were written after
// it.
TEST_F(PolicyHistoryTest, MovementsShowNewestFirstByTheirCodes)
{
    const qint64 status = movement("00001001", "3", "3", "6", "ann");
    const qint64 plan = movement("00001001", "2", "17", "21", "ben");
    const qint64 grocery = movement("00001001", "4", "0", "15", "cas", QDateTime(QDate(2018, 4, 9), QTime(8, 0)));
    movement("00001001", "5", "1", "2");            // a code the history does not know
    movement("00001001", "3", "99", "8", "dan");      // a code without a description
    const qint64 last = movement("00001001", "3", "6", "8", "eve");
    lookUp("00001001");
    view();
    const ui::StringGrid& g = history().HistGrid;
    // Six movements and the heading make seven rows, so the unknown code "5" takes up a row as
    // well.
    ASSERT_EQ(g.rowCount(), 7);
    EXPECT_EQ(shownRow(1), QStringList({"Cancelled", "Re-Joined", "01/02/2018", "eve", "05/03/2018",
                                        QString::number(last)}));
    // Previous status "99" has no description, so only the From cell stays empty; the rest of the
    // row is filled as usual.
    EXPECT_EQ(shownRow(2).mid(0, 4), QStringList({"", "Re-Joined", "01/02/2018", "dan"}));
    // A code unknown to the history leaves the whole row blank, its tranid included.
    EXPECT_EQ(shownRow(3), QStringList(6, QString()));
    // Code "4" shows its amounts as stored, while codes "2" and "3" turn theirs into plan and
    // status descriptions.
    EXPECT_EQ(shownRow(4), QStringList({"0", "15", "01/02/2018", "cas", "09/04/2018", QString::number(grocery)}));
    EXPECT_EQ(shownRow(5), QStringList({"Plan 17", "Plan 21", "01/02/2018", "ben", "05/03/2018",
                                        QString::number(plan)}));
    EXPECT_EQ(shownRow(6), QStringList({"Active", "Cancelled", "01/02/2018", "ann", "05/03/2018",
                                        QString::number(status)}));

    // A policy with fewer movements leaves nothing of the longer list behind.
    movement("00001002", "3", "3", "9");
    history().CloseHist.click();
    EXPECT_FALSE(screen().ClientHist.visible());
    lookUp("00001002");
    view();
    // The same grid goes from seven rows back to the minimum of five, and the row below the single
    // movement must have been blanked again.
    EXPECT_EQ(g.rowCount(), 5);
    EXPECT_EQ(shownRow(1).mid(0, 2), QStringList({"Active", "Suspended"}));
    EXPECT_EQ(shownRow(2), QStringList(6, QString()));
}

// Without the right, neither a click on any visible cell nor a direct call of the handler may
// touch the movement.
TEST_F(PolicyHistoryTest, WithoutRight139NoQuestionEverShows)
{
    movement("00001001", "3", "3", "6");
    lookUp("00001001");
    withoutRights({139});
    view();
    for (int r = 0; r <= 4; ++r)
        for (int c = 0; c <= 4; ++c)
            history().HistGrid.selectCell(c, r);
    EXPECT_FALSE(history().Panel8.visible());
    EXPECT_EQ(form.member.RemHist, "0");
    // "OK" reached from code removes nothing either.
    form.member.RemHist = value("SELECT tranid AS v FROM lidbeweeg");
    // RemHist now holds a valid tranid and the handler is called without its button, so the
    // missing right is the one thing left to stop the removal.
    history().OKRemHistClick();
    EXPECT_EQ(rowCount("lidbeweeg"), 1);
    EXPECT_EQ(rowCount("histrem"), 0);
}

TEST_F(PolicyHistoryTest, RemovalKeepsACopyWithTheRemoverAndDatesWithoutTime)
{
    // Written first, so it stands on row 2 under the movement to be removed, and moves up to row 1
    // once that is gone.
    movement("00001001", "2", "17", "21", "ben");
    const qint64 removed = movement("00001001", "3", "3", "6", "ben", QDateTime(QDate(2018, 3, 7), QTime(16, 45, 12)));
    lookUp("00001001");
    view();
    // Arguments are column, then row. Two movements fill rows 1 and 2, which leaves row 4 empty
    // and without a tranid to remove.
    history().HistGrid.selectCell(2, 4); // an empty row asks nothing
    EXPECT_FALSE(history().Panel8.visible());
    history().HistGrid.selectCell(2, 1);
    ASSERT_TRUE(history().Panel8.visible());
    EXPECT_EQ(history().Panel8.caption(), "Remove this entry ?");
    EXPECT_EQ(form.member.RemHist, QString::number(removed));
    // Cancelling hides the question and leaves both movements in place; the same row can then be
    // picked again through another column.
    history().CanRemHist.click();
    EXPECT_FALSE(history().Panel8.visible());
    EXPECT_EQ(rowCount("lidbeweeg"), 2);

    history().HistGrid.selectCell(0, 1);
    history().OKRemHist.click();
    EXPECT_FALSE(history().Panel8.visible());
    // Confirming closes the history as well, which is why the test has to call view() again to see
    // the shortened list.
    EXPECT_FALSE(screen().ClientHist.visible());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) AS v FROM lidbeweeg WHERE tranid = %1").arg(removed)), "0");
    EXPECT_EQ(rowCount("lidbeweeg"), 1);
    // Cast to text in the query so that a time part would show up; 16:45:12 was stored and
    // "2018-03-07" must be all that is left.
    data::Query q(db(), "SELECT *, CAST(datestamp AS CHAR) AS stamp FROM histrem");
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field("LidBeweegKode").asString(), "3");
    EXPECT_EQ(q.field("Lidno").asString(), "00001001");
    EXPECT_EQ(q.field("Now").asString(), "6");
    EXPECT_EQ(q.field("Prev").asString(), "3");
    EXPECT_EQ(q.field("Blank").asString(), "17");
    EXPECT_EQ(q.field("User").asString(), "ben");
    // The copy keeps both people apart: User is still the "ben" who made the change, remuser the
    // "ann" who removed it.
    EXPECT_EQ(q.field("remuser").asString(), "ann");
    EXPECT_EQ(q.field("CurrPrem").asString(), "150");
    EXPECT_EQ(q.field("CurrDep").asString(), "2");
    EXPECT_EQ(q.field("BeweegDatum").asDate(), QDate(2018, 2, 1));
    EXPECT_EQ(q.field("stamp").asString(), "2018-03-07");

    view();
    EXPECT_EQ(history().HistGrid.cell(1, 1), "Plan 21");
    EXPECT_EQ(history().HistGrid.cell(5, 2), "");
}

// After a pick in the search the box still reads 00001001 while 00001002 is shown. A removal that
// went by the box would work on the wrong policy.
TEST_F(PolicyHistoryTest, RemovalGoesByTheMemberShownNotByTheMemberBox)
{
    const qint64 other = value("SELECT tranid AS v FROM lededata WHERE lidno = '00001002'").toLongLong();
    const qint64 mine = movement("00001002", "3", "3", "6");
    movement("00001001", "3", "3", "6");
    lookUp("00001001");
    // A pick in the member search shows another member; the box keeps its text.
    form.member.cmemb = QString::number(other);
    screen().EditFindChange(true);
    ASSERT_EQ(form.member.CurrentMem, "00001002");
    // These two checks make sure that box and shown member really differ; if they agreed, the test
    // would prove nothing.
    ASSERT_EQ(screen().EditFind.text(), "00001001");
    view();
    history().HistGrid.selectCell(0, 1);
    history().OKRemHist.click();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) AS v FROM lidbeweeg WHERE tranid = %1").arg(mine)), "0");
    EXPECT_EQ(value("SELECT Lidno AS v FROM histrem"), "00001002");
    EXPECT_EQ(rowCount("lidbeweeg"), 1);
}

TEST_F(PolicyHistoryTest, MovementRemovedMeanwhileIsNeitherCopiedNorDeleted)
{
    const qint64 gone = movement("00001001", "3", "3", "6");
    movement("00001001", "2", "17", "21");
    lookUp("00001001");
    view();
    // The movement to be lost was written first, so it is on row 2.
    history().HistGrid.selectCell(0, 2);
    ASSERT_EQ(form.member.RemHist, QString::number(gone));
    exec(QStringLiteral("DELETE FROM lidbeweeg WHERE tranid = %1").arg(gone)); // another workstation
    history().OKRemHist.click();
    // The tranid in RemHist no longer finds a row, so nothing is copied, the remaining movement
    // stays and no error is shown.
    EXPECT_EQ(rowCount("histrem"), 0);
    EXPECT_EQ(rowCount("lidbeweeg"), 1);
    EXPECT_TRUE(desktop.errors().isEmpty());
}

TEST_F(PolicyHistoryTest, PrintDrawsTheHeadingsAndEveryGridRowOnePerLine)
{
    lookUp("00001001");
    view();
    print::RecordingCanvas canvas;
    // The last argument is the line height. With 30 the title is at y 30, the headings at 90 and
    // grid row r at (r + 4) * 30, so row 1 is at 150 and row 4 at 240.
    members::DrawPolicyHistory(canvas, "00001001", history().HistGrid, 30);
    const std::vector<print::CanvasOp> texts = canvas.texts();
    // Title, headings and the four blank rows: an empty row is still drawn, as a text of spaces.
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0].text, "Member policy history : 00001001");
    EXPECT_EQ(texts[0].at.topLeft(), QPoint(10, 30));
    EXPECT_EQ(texts[1].text, "From           To           Date           Operator        Change Date");
    EXPECT_EQ(texts[1].at.topLeft(), QPoint(10, 90));
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(texts[size_t(r) + 1].text, QString(18, QLatin1Char(' '))) << r;
        EXPECT_EQ(texts[size_t(r) + 1].at.topLeft(), QPoint(10, (r + 4) * 30)) << r;
    }
    EXPECT_EQ(texts[0].font.name, "Arial");
    EXPECT_EQ(texts[0].font.size, print::Font{}.size);
}

TEST_F(PolicyHistoryTest, PrintGoesToTheReportPrinterAndReadsBackAsTheGrid)
{
    // Even numbers go from active to cancelled and odd ones back, so neighbouring rows differ in
    // both status and operator.
    for (int i = 0; i < 6; ++i)
        movement("00001001", "3", i % 2 ? "6" : "3", i % 2 ? "3" : "6", QStringLiteral("op%1").arg(i));
    form.login.PrintSpaceRec = 60;
    lookUp("00001001");
    view();
    history().PrintHist.click();
    EXPECT_EQ(form.printers->PrinterSetTo, "Report");
    EXPECT_EQ(form.printers->current(), "Report");
    const int job = testsupport::jobNumberByTitle("Report", "Policy History 00001001");
    ASSERT_GT(job, 0);
    QStringList lines = testsupport::pdfLines(testsupport::jobBytes("Report", job));
    // The columns are padded with spaces; folding each run into one lets the lines be compared
    // without depending on alignment.
    for (QString& l : lines)
        l = l.simplified();
    QStringList expected = {"Member policy history : 00001001", "From To Date Operator Change Date"};
    // Counts down because the newest movement is printed first: i = 5 gives "Cancelled Active
    // 01/02/2018 op5 05/03/2018".
    for (int i = 5; i >= 0; --i)
        expected << QStringLiteral("%1 %2 01/02/2018 op%3 05/03/2018")
                        .arg(i % 2 ? "Cancelled" : "Active", i % 2 ? "Active" : "Cancelled")
                        .arg(i);
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(desktop.errors().isEmpty());
}

// Printing goes by the recorded PrinterSetTo. When that already says "Report" no printer is
// selected, and the job lands on whichever one is current.
TEST_F(PolicyHistoryTest, PrintWithNoMovementsAndReportAlreadySetSelectsNoPrinter)
{
    form.login.PrintSpaceRec = 60;
    lookUp("00001001");
    view();
    // "Report" is recorded as the default; the program's printer is the slip printer all the same.
    ASSERT_TRUE(form.printers->SetPrinter());
    form.printers->PrinterSetTo = "Report";
    // The other print test uses the same title, so the Report printer may already hold such a job.
    // Comparing the number before and after shows that no new one arrived.
    const int onReport = testsupport::jobNumberByTitle("Report", "Policy History 00001001");
    history().PrintHist.click();
    EXPECT_EQ(form.printers->current(), "Receipt");
    EXPECT_EQ(testsupport::jobNumberByTitle("Report", "Policy History 00001001"), onReport);
    const int job = testsupport::jobNumberByTitle("Receipt", "Policy History 00001001");
    ASSERT_GT(job, 0);
    QStringList lines = testsupport::pdfLines(testsupport::jobBytes("Receipt", job));
    for (QString& l : lines)
        l = l.simplified();
    // The blank grid rows leave no text in the printed document, so only the two heading lines are
    // read back.
    EXPECT_EQ(lines, QStringList({"Member policy history : 00001001", "From To Date Operator Change Date"}));
}

} // namespace
