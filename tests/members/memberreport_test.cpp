// The member details report: its lines from the member screen, where they
// are drawn, the unsaved-change guard, the range print and its audit row,
// and the job on the "Report" queue read back.
#include "memberfixture.h"

#include "members/memberreport.h"
#include "print/printers.h"
#include "print/recordingcanvas.h"
#include "support/printserver.h"

namespace {

class MemberReportTest : public memberstest::MemberFixture
{
protected:
    // A fatal failure in the base SetUp returns only from that function, so it is asked for again
    // before the form is touched.
    void SetUp() override
    {
        MemberFixture::SetUp();
        if (HasFatalFailure())
            return;
        form.login.PrintSpaceRec = 40;
        form.login.PrintSpaceRep = 50;
    }
    members::MemberReport& report() { return *form.MemberReport; }
    /** A policy with three dependants and two additional policies. */
    void fullPolicy()
    {
        // The extrapol row stores premiums of 30 and 40, while both additional policies have 150
        // in their own rows. The difference shows which of the two the report prints.
        policy("00001001");
        policy("00002001", {{"status", "3"}});
        policy("00002002", {{"status", "6"}});
        dependant("00001001", "AB", {{"sur", "Nkosinathi-Mokoen"}, {"idno", "0310025009087"}});
        dependant("00001001", "C");
        dependant("00001001", "D");
        insert("extrapol", {{"mainpol", "00001001"}, {"secpol1", "00002001"}, {"secpol1premie", "30"},
                            {"secpol2", "00002002"}, {"secpol2premie", "40"}});
    }
    // Gives the member numbers from first to last, padded to eight digits: "10" to "12" gives
    // 00000010, 00000011 and 00000012. The callers put "Member Details " in front to get the job
    // titles. A first number above the last gives an empty list.
    QStringList printedTitles(const QString& from, const QString& to)
    {
        QStringList numbers;
        for (int n = from.toInt(); n <= to.toInt(); ++n)
            numbers << QString::number(n).rightJustified(8, QLatin1Char('0'));
        return numbers;
    }
};

// The spaces depend on the text's length but do not fill it to one width: a name of 20 characters
// gets 6 and one of 16 gets 13, making 26 and 29. Names of 25 and of 6 characters get none. An
// identity number of 13 digits gets 1 space, one of 7 gets 11, and an empty one becomes 19 spaces.
TEST(MemberReportPadding, NamesAndIdNumbersGetTheirSpaces)
{
    EXPECT_EQ(members::paddedDependantName(QString(20, 'n')), QString(20, 'n') + QString(6, ' '));
    EXPECT_EQ(members::paddedDependantName(QString(16, 'n')), QString(16, 'n') + QString(13, ' '));
    EXPECT_EQ(members::paddedDependantName(QString(25, 'n')), QString(25, 'n'));
    EXPECT_EQ(members::paddedDependantName(QString(6, 'n')), QString(6, 'n'));
    EXPECT_EQ(members::paddedIdNumber(QString(13, '1')), QString(13, '1') + " ");
    EXPECT_EQ(members::paddedIdNumber(QString(7, '1')), QString(7, '1') + QString(11, ' '));
    EXPECT_EQ(members::paddedIdNumber(""), QString(19, ' '));
    EXPECT_EQ(members::paddedIdNumber(QString(14, '1')), QString(14, '1'));
}

TEST_F(MemberReportTest, ThreeDependantsAndTwoAdditionalPoliciesGiveTheSequence)
{
    fullPolicy();
    // The report reads what the screen shows, so the policy has to be looked up before the lines
    // are asked for.
    lookUp("00001001");
    const QStringList l = report().reportLines();
    ASSERT_GE(l.size(), 24);
    EXPECT_EQ(l[0], "  ");
    EXPECT_TRUE(l[1].startsWith("                           Membership Details      ")) << l[1].toStdString();
    EXPECT_TRUE(l[3].startsWith("   Member : 00001001      ")) << l[3].toStdString();
    EXPECT_EQ(l[13], "  Dependants : ");
    // One line for each dependant, at 15 to 17. The positions checked below depend on there being
    // three.
    for (int i = 15; i < 18; ++i)
        EXPECT_TRUE(l[i].startsWith("  ")) << i;
    // "AB Nkosinathi-Mokoen": 20 characters, then six spaces; 13 digits, then one.
    EXPECT_TRUE(l[15].startsWith("  AB Nkosinathi-Mokoen      0310025009087   ")) << l[15].toStdString();
    EXPECT_EQ(l[18], "   ");
    EXPECT_TRUE(l[19].startsWith("  Join date : ")) << l[19].toStdString();
    EXPECT_EQ(l[20], "  Additional / Extra Policies");
    // The premium is the 150 of the policy's own row, not the 30 or 40 of the extrapol row.
    EXPECT_TRUE(l[21].startsWith("  Policy : 00002001    Premium : 150    Status : Active")) << l[21].toStdString();
    EXPECT_TRUE(l[22].startsWith("  Policy : 00002002    Premium : 150    Status : Cancelled")) << l[22].toStdString();
    // Both additional policies count towards the total, the cancelled one too: 150 + 150 = 300 on
    // top of the screen's own figure.
    EXPECT_EQ(l[23], "  Total Premium  : " + QString::number(screen().TotPrem.text().toInt() + 300));
    EXPECT_TRUE(l[24].startsWith("  Paid to : ")) << l[24].toStdString();
    EXPECT_TRUE(l.contains(" Notes : "));
}

TEST_F(MemberReportTest, HeadingLinesUseTheReceiptSpacingAndTheRestTheReportSpacing)
{
    print::RecordingCanvas canvas;
    members::DrawMemberReport(canvas, {"a", "b", "c", "d", "e", "f"}, 40, 50);
    const std::vector<print::CanvasOp> t = canvas.texts();
    ASSERT_EQ(t.size(), 6u);
    // Each line is placed at its index times a spacing. Index 3 is still a heading, at 3 * 40 =
    // 120, and index 4 is the first with the report spacing, at 4 * 50 = 200, so the gap between
    // them is 80.
    EXPECT_EQ(t[3].at.topLeft(), QPoint(30, 120));
    EXPECT_EQ(t[4].at.topLeft(), QPoint(30, 200));
    EXPECT_EQ(t[0].font.name, "Arial");
    EXPECT_EQ(t[0].font.size, 10);
    for (const print::CanvasOp& op : canvas.ops())
        EXPECT_NE(op.kind, print::CanvasOp::Kind::NewPage);
}

TEST_F(MemberReportTest, AfterAPlanChangeNothingPrints)
{
    policy("00001001");
    lookUp("00001001");
    screen().PolType.choose(2);
    EXPECT_FALSE(screen().MemPrint.enabled());
    // Another test prints under the same title, so the queue may already hold such a job. The
    // number is compared with the one before the click, not with zero.
    const int before = testsupport::jobNumberByTitle("Report", "Member Details 00001001");
    // The handler is called directly because the button is disabled. It has to refuse by itself.
    report().MemPrintClick();
    EXPECT_EQ(testsupport::jobNumberByTitle("Report", "Member Details 00001001"), before);
}

TEST_F(MemberReportTest, PrintedReportReadsBackAsItsLines)
{
    policy("00001001");
    lookUp("00001001");
    // Taken before the click, so that the print is compared with the screen as it stood then.
    const QStringList lines = report().reportLines();
    report().MemPrintClick();
    EXPECT_EQ(form.printers->PrinterSetTo, "Report");
    const int job = testsupport::jobNumberByTitle("Report", "Member Details 00001001");
    ASSERT_GT(job, 0);
    QStringList read = testsupport::pdfLines(testsupport::jobBytes("Report", job));
    // Blank lines are dropped and runs of blanks become one on both sides, because text read back
    // from a PDF need not keep its spacing. The column padding is therefore not checked here but
    // in the tests of the lines.
    QStringList expected;
    for (const QString& l : lines)
        if (!l.trimmed().isEmpty())
            expected << l.simplified();
    for (QString& l : read)
        l = l.simplified();
    read.removeAll(QString());
    EXPECT_EQ(read, expected);
    EXPECT_TRUE(desktop.errors().isEmpty());
}

TEST_F(MemberReportTest, RangePrintsEachNumberAndAuditsOnceInEveryCase)
{
    struct Case
    {
        const char* from;
        const char* to;
        int printed;
    };
    // The valid range comes first: it shows Label380 and leaves jobs on the queue, so the later
    // cases also prove that the label is hidden again. They are a reversed range, a number with a
    // letter and an empty start. The test adds no policies, yet the range 10 to 12 must print
    // three reports.
    for (const Case& c : {Case{"10", "12", 3}, Case{"12", "10", 0}, Case{"1a", "12", 0}, Case{"", "12", 0}}) {
        form.get<ui::MenuItem>("Printmultiple1").click();
        ASSERT_TRUE(report().PrintRange.visible());
        report().printFrom.type(c.from);
        report().PrintTo.type(c.to);
        // Job numbers are noted per title before the click. Only a title whose number has changed
        // counts as printed, so jobs of an earlier case are not counted again.
        std::vector<int> before;
        for (const QString& n : printedTitles("10", "12"))
            before.push_back(testsupport::jobNumberByTitle("Report", "Member Details " + n));
        report().Button16.click();
        int printed = 0;
        const QStringList numbers = printedTitles("10", "12");
        for (int i = 0; i < numbers.size(); ++i)
            printed += testsupport::jobNumberByTitle("Report", "Member Details " + numbers[i]) != before[size_t(i)];
        EXPECT_EQ(printed, c.printed) << c.from << " " << c.to;
        EXPECT_EQ(report().Label380.visible(), c.printed > 0) << c.from;
        // The audit text holds the numbers as typed, without padding, and is written even when
        // nothing prints.
        EXPECT_EQ(auditCount(QStringLiteral("Range Print : %1 %2").arg(c.from, c.to)), 1) << c.from;
    }
}

TEST_F(MemberReportTest, RangeShowsTheHourglassUntilItsLastReportAndTheArrowAfter)
{
    policy("00000011");
    form.get<ui::MenuItem>("Printmultiple1").click();
    report().printFrom.type("10");
    report().PrintTo.type("12");
    QStringList seen;
    // The cursor is noted at each repaint while the range runs, since after the click only its
    // final state could be seen.
    desktop.duringRepaint([&] { seen << (form.cursor() == ui::Cursor::HourGlass ? "hourglass" : "arrow"); });
    report().Button16.click();
    ASSERT_TRUE(report().Label380.visible());
    // Without a repaint the count of arrows below would be 0 and prove nothing.
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.count("arrow"), 0) << seen.join(' ').toStdString();
    EXPECT_EQ(form.cursor(), ui::Cursor::Default);
}

TEST_F(MemberReportTest, WithoutRight72TheRangeDoesNothing)
{
    // The texts are set and the handlers called directly, so the refusal has to come from the
    // handlers and not from a hidden or disabled control.
    withoutRights({72});
    report().printFrom.setText("10");
    report().PrintTo.setText("12");
    report().Button16Click();
    EXPECT_EQ(auditCount("Range Print : 10 12"), 0);
    report().Printmultiple1Click();
    EXPECT_FALSE(report().PrintRange.visible());
}

} // namespace
