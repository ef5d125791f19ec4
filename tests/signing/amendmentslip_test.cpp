// The amendment notification slip and the express-plan receipt against the
// real server: what each caller puts on the slip, the schedule's line
// numbers, and the slips on the test print server's "Receipt" queue read
// back with pdftotext.
#include "amendments/amendmentfixture.h"

#include "platform/editionsettings.h"
#include "print/printers.h"
#include "print/recordingcanvas.h"
#include "receipts/receiptscreen.h"
#include "shell/welcomepanel.h"
#include "signing/amendmentslip.h"
#include "support/printserver.h"

#include <map>

namespace {

using namespace amendmentstest;
using signing::NotificationCaller;

// Prepares one open economy policy and fixed texts for header, footer and branch. The helpers turn
// a composed slip into a map from line number to text, so a test can name a line directly, and a
// number missing from the map is a line left empty.
class AmendmentSlip : public AmendmentFixture
{
protected:
    void SetUp() override
    {
        AmendmentFixture::SetUp();
        // A fatal failure in the base SetUp only ends that function. Without this check the code
        // below would go on to use a form that may not be ready.
        if (HasFatalFailure())
            return;
        // The number turns up on the printed slip as "HEAD OFFICE 011 555 0100 during".
        settings = platform::EditionSettings::parse("HeadOfficeTelephone=011 555 0100");
        shell::LoginState& login = form.login;
        login.PrinterOn = "Y";
        login.PrintSpaceRec = 30;
        login.recHeader = {"VLM GROUP", "Korvash Road 1", "Header three", "Header four"};
        login.recFooter = {"Footer one", "Footer two", "", ""};
        login.BrTel = "013 555 0101";
        // This caption and the next supply the two company names in the printed notice: "VLM
        // administrators" and "unless VLM Group (Pty) Ltd".
        form.Welcome->Label2693.setCaption("VLM");
        members().Label46.setCaption("VLM Group (Pty) Ltd");
        policy(Member, Economy, Cash, today().addMonths(2));
        open(Member); // the dependants each test adds are read by the slip itself
    }

    /** The slip the caller prints for the member, as line number to text. */
    std::map<int, QString> slip(NotificationCaller caller = NotificationCaller::Amendment)
    {
        // Goes through the same steps as a real slip, short of drawing: decide what the caller
        // prints, read the schedule by the rule found in the notification, then compose numbered
        // lines.
        const std::optional<signing::AmendmentNotification> n =
            signing::NotificationFor(form, screen(), members(), caller);
        if (!n) {
            // The ASSERT macros need a function that returns nothing, so the failure is recorded
            // and an empty map handed back.
            ADD_FAILURE() << "no notification for " << screen().ComboBox234.text().toStdString();
            return {};
        }
        // Header and telephone number are left unset, so the notice in these slips reads "HEAD
        // OFFICE  during" with two spaces.
        signing::NotificationSlipValues v;
        v.companyName = "VLM";
        v.amendmentNumber = 77;
        v.today = today();
        v.member = Member;
        // The dependants come from the database at this moment, which is why a test may add or
        // change them after the policy has been opened.
        const std::vector<signing::ScheduleRow> rows = signing::ReadSchedule(form.db(), Member, n->dependants);
        std::map<int, QString> out;
        for (const signing::SlipLine& l : signing::ComposeAmendmentNotification(v, *n, rows))
            out[l.line] = l.text;
        return out;
    }
    /** The first line of the notice. */
    static int noticeLine(const std::map<int, QString>& s)
    {
        // Finds the notice by its opening words, since its place depends on the length of the
        // schedule. The result is 0 when the words are missing, and the schedule below then comes
        // out empty.
        for (const auto& [line, text] : s)
            if (text == "It is the policy holder's")
                return line;
        return 0;
    }
    static std::map<int, QString> schedule(const std::map<int, QString>& s)
    {
        std::map<int, QString> out;
        for (const auto& [line, text] : s)
            if (line >= 30 && line < noticeLine(s))
                out[line] = text;
        return out;
    }
    // Puts the text straight into the box, so a test can also use texts that are no kind at all.
    void kind(const QString& k) { screen().ComboBox234.setText(k); }
    /** A list box holding the entry, chosen. */
    static void entry(ui::ComboBox& box, const QString& text)
    {
        box.setItems({text});
        box.setText(text);
    }

    // Used by SetUp and by the helpers, so the policy stored, opened and printed is the same one.
    const QString Member = "00007001";
};

TEST_F(AmendmentSlip, NoDependantOnCoverPrintsNoDependentsAndTheNoticeFromLine34)
{
    dependant(Member, "Gone", {{"status", "CANCELLED"}});
    kind("Change main member name");
    const auto s = slip();
    EXPECT_EQ(schedule(s), (std::map<int, QString>{{30, "No dependents"}}));
    EXPECT_EQ(noticeLine(s), 34);
    EXPECT_EQ(s.at(8), "Amendment notification for VLM.");
    EXPECT_EQ(s.at(9), "Reference Nr : 77");
    EXPECT_EQ(s.at(10), "Date : 15/06/2026");
    EXPECT_EQ(s.at(11), "Policy number : 00007001");
    EXPECT_EQ(s.at(12), "Plan type :AA Plan A Economy");
    EXPECT_EQ(s.at(29), "schedule document.");
    EXPECT_FALSE(s.contains(20));
    // The notice, its groups one empty line apart, ends with the underwriter and the star three lines on.
    const int n = noticeLine(s);
    EXPECT_EQ(s.at(n + 7), "to be invalid.");
    EXPECT_FALSE(s.contains(n + 8));
    EXPECT_EQ(s.at(n + 9), "The policy holder hereby");
    EXPECT_EQ(s.at(n + 20), "Members to regard ");
    // The two spaces enclose the telephone number, which the helper does not supply.
    EXPECT_EQ(s.at(n + 31), "HEAD OFFICE  during");
    EXPECT_EQ(s.at(n + 34), "UNDERWRITTEN BY BRANNOCK LIFE");
    EXPECT_EQ(s.at(n + 38), " *");
    // The star is the highest line number of all, 72 here, so nothing is composed after it.
    EXPECT_EQ(s.rbegin()->first, n + 38);
}

// Runs different kinds over the same three dependants and the same filled boxes. Each kind may use
// only the boxes that concern it: the payment change lists Ann although she is chosen for
// cancelling.
TEST_F(AmendmentSlip, ScheduleLinesByTheCallersRule)
{
    const qint64 ann = dependant(Member, "Ann", {{"idno", "1001015009081"}});
    // The status is in small letters on purpose; Ben must still count as being on cover.
    const qint64 ben = dependant(Member, "Ben", {{"verwskap", "1"}, {"status", "re-joined"}, {"idno", "8001015009087"}});
    const qint64 cas = dependant(Member, "Cas", {{"status", "CANCELLED"}, {"idno", "0901015009082"}});
    amendments::AmendmentScreen& a = screen();
    entry(a.ComboBox241, QString("Ann Mokoena CHILD %1").arg(ann));
    entry(a.ComboBox262, QString("Cas Mokoena CHILD %1").arg(cas));
    entry(a.ComboBox243, QString("Ann Mokoena %1").arg(ann));
    a.Edit698.setText("Lerato");
    a.Edit699.setText("Dube");
    a.Edit700.setText("1503035009081"); // typing the number empties the relation
    entry(a.ComboBox235, "CHILD");
    // Kept outside the table because the row stored during the loop is changed after it.
    qint64 waiting = 0;
    // The order of the rows matters. From "Cancel dependent" on, a waiting cancellation for Ben is
    // stored, and the later rows still list him: adding, rejoining and updating take no notice of
    // it.
    const struct
    {
        const char* kind;
        // Runs after the kind is set and before the slip is composed. Most rows have none, hence
        // the test before the call.
        std::function<void()> setUp;
        std::map<int, QString> lines;
        int notice;
    } cases[] = {
        {"Change payment method to cash", {},
         {{31, "Ann Mokoena"}, {32, "CHILD 1001015009081"}, {33, "Ben Mokoena"}, {34, "SPOUSE 8001015009087"}},
         37},
        {"Main member deceased", {}, {{30, "No dependents"}}, 34},
        {"Cancel Policy", {}, {{30, "No dependents"}}, 34},
        // The chosen dependant and one whose cancellation waits keep one empty line each.
        {"Cancel dependent",
         [&] {
             waiting = insert("branchchanges", {{"lidno", Member}, {"changetype", "4"}, {"cv2", QString::number(ben)},
                                                {"status", "Waiting"}});
         },
         {},
         35},
        {"Add dependent", {},
         {{31, "Lerato Dube"}, {32, "CHILD 1503035009081"}, {33, "Ann Mokoena"}, {34, "CHILD 1001015009081"},
          {35, "Ben Mokoena"}, {36, "SPOUSE 8001015009087"}},
         39},
        {"Rejoin dependent", {},
         {{31, "Ann Mokoena"}, {32, "CHILD 1001015009081"}, {33, "Ben Mokoena"}, {34, "SPOUSE 8001015009087"},
          {35, "Cas Mokoena"}, {36, "CHILD 0901015009082"}},
         39},
        {"Update dependent",
         [&] {
             // Only the first name is replaced; the surname and the second line still come from
             // the stored row.
             entry(a.ComboBox245, "Name");
             a.Edit734.setText("Anna");
         },
         {{31, "Anna Mokoena"}, {32, "CHILD 1001015009081"}, {33, "Ben Mokoena"}, {34, "SPOUSE 8001015009087"}},
         37},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        kind(c.kind);
        if (c.setUp)
            c.setUp();
        const auto s = slip();
        EXPECT_EQ(schedule(s), c.lines);
        EXPECT_EQ(noticeLine(s), c.notice);
    }
    // A cancellation no longer waiting leaves its dependant listed.
    update("branchchanges", waiting, {{"status", "Accepted"}});
    kind("Cancel spouse");
    EXPECT_EQ(schedule(slip()), (std::map<int, QString>{{32, "Ben Mokoena"}, {33, "SPOUSE 8001015009087"}}));
}

// Tries every choice of what to update on one dependant. Name, surname and id number take the
// typed text, the relation takes the list's text, and a new gender leaves both lines as stored.
TEST_F(AmendmentSlip, UpdateDependentShowsEachNewDetailAndGenderUnchanged)
{
    const qint64 ann = dependant(Member, "Ann", {{"idno", "1001015009081"}});
    amendments::AmendmentScreen& a = screen();
    entry(a.ComboBox243, QString("Ann Mokoena %1").arg(ann));
    a.ComboBox246.setItems({"STUDENT", "FEMALE"});
    // One text serves three choices, so the place where "new" appears shows which detail was
    // replaced.
    a.Edit734.setText("new");
    const struct
    {
        const char* choice;
        const char* name;
        const char* second;
    } cases[] = {{"Name", "new Mokoena", "CHILD 1001015009081"},
                 {"Surname", "Ann new", "CHILD 1001015009081"},
                 {"ID No", "Ann Mokoena", "CHILD new"},
                 {"Relation", "Ann Mokoena", "STUDENT 1001015009081"},
                 {"Gender", "Ann Mokoena", "CHILD 1001015009081"}};
    kind("Update dependent");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        entry(a.ComboBox245, c.choice);
        // The box serves relation and gender alike. FEMALE set for the gender would show up in
        // place of CHILD if the two were mixed up.
        a.ComboBox246.setText(QString(c.choice) == "Gender" ? "FEMALE" : "STUDENT");
        const auto s = slip();
        EXPECT_EQ(s.at(31), c.name);
        EXPECT_EQ(s.at(32), c.second);
    }
}

// Checks the wording, the date and the plan line for a range of kinds, then for the two
// authorities, and lastly which texts print no notification.
TEST_F(AmendmentSlip, EachCallerWritesItsKindLineAndEffectiveDate)
{
    amendments::AmendmentScreen& a = screen();
    a.dt226.setDate(QDate(2026, 7, 1));
    a.dt227.setDate(QDate(2026, 8, 1));
    a.dt228.setDate(QDate(2026, 9, 1));
    a.dt230.setDate(QDate(2026, 10, 1));
    a.dt231.setDate(QDate(2026, 11, 1));
    a.dt250.setDate(QDate(2026, 12, 1));
    a.dt301.setDate(QDate(2027, 1, 1));
    const struct
    {
        NotificationCaller caller;
        const char* kind;
        // Not always the text on the screen: changes to the main member share one wording, and the
        // payment kinds lose the word "Change".
        const char* line19;
        // The format goes by kind: a full date, the month in words, or plain numbers. The proof of
        // registration prints 6/2026, a month that no picker holds; it is the month of today.
        const char* line22;
        // Null means the line is not compared. A plan change names the new plan here, while the
        // other kinds checked show the policy's own.
        const char* line12;
    } cases[] = {
        {NotificationCaller::Amendment, "Move child to express plan", "Move child to express plan", "01/01/2027",
         "Plan type :AA Plan A Economy"},
        {NotificationCaller::Amendment, "Update dependent", "Update dependent", "01/10/2026", nullptr},
        {NotificationCaller::Amendment, "Main member deceased", "Main member deceased", "July 2026", nullptr},
        {NotificationCaller::Amendment, "Cancel Policy", "Cancel Policy", "01/07/2026", nullptr},
        {NotificationCaller::Amendment, "Change main member cell nr", "Update main member details", "July 2026",
         nullptr},
        {NotificationCaller::Amendment, "Change main member beneficiary", "Update main member details", "July 2026",
         nullptr},
        {NotificationCaller::Amendment, "Change payment method to cash", "Payment method to cash", "01/09/2026",
         nullptr},
        {NotificationCaller::Amendment, "Change payment method to pensioners", "Payment method to pensioners",
         "September 2026", nullptr},
        {NotificationCaller::Amendment, "Change plan to economy", "Change plan to economy", "August 2026",
         "Plan type : Economy"},
        {NotificationCaller::Amendment, "Change plan to luxury", "Change plan to luxury", "August 2026",
         "Plan type : Luxury"},
        {NotificationCaller::Amendment, "Cancel dependent over 21", "Cancel dependent over 21", "November 2026",
         nullptr},
        {NotificationCaller::Amendment, "Receive proof of registration, over 21",
         "Receive proof of registration, over 21", "6/2026", nullptr},
        {NotificationCaller::Amendment, "Add spouse", "Add spouse", "December 2026", nullptr},
        {NotificationCaller::Amendment, "Rejoin dependent", "Rejoin dependent", "December 2026", nullptr},
        // The authorities print theirs whatever the kind on the screen.
        {NotificationCaller::StopOrderAuthority, "Change plan to luxury", "Payment method to stop order",
         "September 2026", "Plan type :AA Plan A Economy"},
        {NotificationCaller::DebitOrderAuthority, "", "Payment method to debit order", "September 2026", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The kind alone does not tell these rows apart, since "Change plan to luxury" is used
        // both by the amendment and by the stop order authority.
        SCOPED_TRACE(int(c.caller));
        kind(c.kind);
        const auto s = slip(c.caller);
        EXPECT_EQ(s.at(19), c.line19);
        EXPECT_EQ(s.at(21), "Effective date for amendment :");
        EXPECT_EQ(s.at(22), c.line22);
        if (c.line12) {
            EXPECT_EQ(s.at(12), c.line12);
        }
    }
    // The debit and stop order kinds print theirs with the authority; a text that is no kind prints none.
    for (const char* k : {"Change payment method to debit order", "Change stop order details", "cancel policy"}) {
        kind(k);
        // The last text shows that kinds are matched by case: "Cancel Policy" prints a slip,
        // "cancel policy" does not.
        EXPECT_FALSE(signing::NotificationFor(form, screen(), members(), NotificationCaller::Amendment)) << k;
    }
}

// The child who moves is left out but was on cover, so "No dependents" is not printed. The one
// empty line kept on 31 puts the notice at 31 + 1 + 2 = 34.
TEST_F(AmendmentSlip, TheExpressPlanForTheOnlyChildListsNobodyAndNamesTheChild)
{
    const qint64 child = dependant(Member, "Grown", {{"idno", "0512155009082"}});
    kind("Move child to express plan");
    entry(screen().ComboBox320, QString("Grown Mokoena %1").arg(child));
    const auto s = slip();
    EXPECT_EQ(s.at(20), "Grown Mokoena");
    EXPECT_EQ(schedule(s), (std::map<int, QString>{}));
    EXPECT_EQ(noticeLine(s), 34);
}

// The receipt covers the month of joining up to its last day, which is worked out from the
// calendar: joining on 1 February 2028 gives the 29th, in 2026 the 28th.
TEST_F(AmendmentSlip, TheExpressPlanReceiptIsPaidToTheTrueMonthEnd)
{
    const struct
    {
        QDate join;
        const char* paidUntil;
    } cases[] = {{QDate(2028, 2, 1), "Policy paid until : 2028/2/29"},
                 {QDate(2026, 2, 1), "Policy paid until : 2026/2/28"},
                 {QDate(2026, 4, 1), "Policy paid until : 2026/4/30"},
                 {QDate(2026, 12, 1), "Policy paid until : 2026/12/31"}};
    for (const auto& c : cases) {
        signing::ExpressPlanReceiptValues v;
        v.header = {"H1", "H2", "H3", "H4"};
        v.footer = {"F1", "F2", "F3", "F4"};
        v.branch = "Korvash";
        v.branchTel = "013";
        v.cashier = "ann";
        v.member = Member;
        v.childIdNumber = "0512155009082";
        v.today = today();
        v.joinDate = c.join;
        const QStringList lines = signing::ComposeExpressPlanReceipt(v);
        // Stops the test when the length is wrong, because the checks below reach into the list by
        // position.
        ASSERT_EQ(lines.size(), 22);
        EXPECT_EQ(lines[12], c.paidUntil);
        // Positions 4 to 11 follow the four header lines. The receipt number is the child's id
        // number, and the payment date has leading zeros while the paid-until date has none.
        EXPECT_EQ(lines.mid(4, 8), (QStringList{" ", "Branch :  Korvash", "Tel :  013", "Cashier :  ann",
                                                " Member Nr : 00007001", " Receipt Nr : 0512155009082",
                                                " Payment Received : R 15", " Paid On : 15/06/2026"}));
        EXPECT_EQ(lines[13], QString(32, ' ') + QChar(0x00A4) + " ");
        EXPECT_EQ(lines[16], "Underwritten by Tarvik Developing Markets");
        EXPECT_EQ(lines.last(), "F4");
    }
}

/** Whether the texts appear in the printed lines in this order (others between them). */
::testing::AssertionResult printedInOrder(const QStringList& printed, const QStringList& texts)
{
    // Moves forward only. A printed line is used up once matched, so a text asked for twice has to
    // be printed twice; for printed lines A, B, C the texts A, C pass and C, A fail.
    int at = 0;
    for (const QString& t : texts) {
        // Runs of spaces are reduced to one on both sides, so differences in spacing in the text
        // read back from the PDF do not matter.
        while (at < printed.size() && printed[at].simplified() != t.simplified())
            ++at;
        // Shows everything that was printed, because the text reported may well be there but in
        // the wrong place.
        if (at == printed.size())
            return ::testing::AssertionFailure() << "not printed in order: " << t.toStdString() << "\nprinted:\n"
                                                 << printed.join('\n').toStdString();
        ++at;
    }
    return ::testing::AssertionSuccess();
}

// Sends a real job through the test print server. Another printer is selected beforehand, so the
// slip has to switch to the receipt printer by itself.
TEST_F(AmendmentSlip, TheNotificationGoesToTheSlipPrinterAfterAReport)
{
    dependant(Member, "Ann", {{"idno", "1001015009081"}});
    form.login.PrinterOn = "N"; // the notification prints all the same
    ASSERT_TRUE(form.printers->SetPrinter2());
    kind("Change main member name");
    // Taken from the clock so that the job's title differs from those of earlier runs still on the
    // queue; the number repeats only after about eleven and a half days.
    const qint64 number = QDateTime::currentMSecsSinceEpoch() % 1000000000LL;
    const auto n = signing::NotificationFor(form, screen(), members(), NotificationCaller::Amendment);
    ASSERT_TRUE(n);
    signing::PrintAmendmentNotification(form, members(), number, *n);
    EXPECT_EQ(form.printers->current(), "Receipt");

    const int job = testsupport::jobNumberByTitle("Receipt", QString("Amendment Notification %1").arg(number));
    // Without a job there are no bytes to read back, so the test ends here.
    ASSERT_GT(job, 0);
    const QStringList printed = testsupport::pdfLines(testsupport::jobBytes("Receipt", job));
    // These texts gather values from several places: the stored member and dependant, the login,
    // the captions and the telephone number set up at the start.
    EXPECT_TRUE(printedInOrder(printed, {"Reference Nr : " + QString::number(number), "Policy number : 00007001",
                                         "Main member initial and surname", "Thabo Mokoena", "Cashier : ann",
                                         "Update main member details", "Ann Mokoena", "CHILD 1001015009081",
                                         "It is the policy holder's", "VLM administrators, in writing, if",
                                         "unless VLM Group (Pty) Ltd", "HEAD OFFICE 011 555 0100 during",
                                         "UNDERWRITTEN BY BRANNOCK LIFE", "*"}));
}

// Calls the receipt twice with the same child, first with printing off and then on. The text box
// is filled both times; only the second call may produce a job.
TEST_F(AmendmentSlip, TheExpressPlanReceiptPrintsOnlyWhenPrintingIsOn)
{
    writePicture(testsupport::kProgramFolder + "/tarvik.bmp", Qt::white, QSize(70, 50));
    // At most twelve digits of the clock, filled up with eights from the left to the thirteen of
    // an id number: 123456789012 becomes 8123456789012. The number is part of the title, which
    // keeps runs apart.
    const QString childId = QString::number(QDateTime::currentMSecsSinceEpoch() % 1000000000000LL).rightJustified(13, '8');
    const qint64 child = dependant(Member, "Grown", {{"idno", childId}});
    kind("Move child to express plan");
    entry(screen().ComboBox320, QString("Grown Mokoena %1").arg(child));
    screen().dt301.setDate(QDate(2028, 2, 1));
    const QString title = "Express Plan Receipt " + childId;

    form.login.PrinterOn = "N";
    signing::PrintExpressPlanReceipt(form, screen(), form.Receipts->RichEdit1, childId);
    // Also proves that the title is new, so the job found further down can only come from the
    // second call.
    EXPECT_EQ(testsupport::jobNumberByTitle("Receipt", title), 0);
    // The receipt is still written to the text box when nothing is printed; value gives an empty
    // text instead of failing if there are too few lines.
    EXPECT_EQ(form.Receipts->RichEdit1.lines().value(12), "Policy paid until : 2028/2/29");

    form.login.PrinterOn = "Y";
    ASSERT_TRUE(form.printers->SetPrinter2());
    signing::PrintExpressPlanReceipt(form, screen(), form.Receipts->RichEdit1, childId);
    const int job = testsupport::jobNumberByTitle("Receipt", title);
    ASSERT_GT(job, 0);
    EXPECT_TRUE(printedInOrder(testsupport::pdfLines(testsupport::jobBytes("Receipt", job)),
                               {"Branch : Korvash", "Cashier : ann", "Member Nr : 00007001", "Receipt Nr : " + childId,
                                "Payment Received : R 15", "Policy paid until : 2028/2/29",
                                "Underwritten by Tarvik Developing Markets", "Footer one", "Footer two"}));
    const int kick = testsupport::jobNumberByTitle("Receipt", "Cash drawer");
    // The title "Cash drawer" is the same on every run, so the higher number is what shows that
    // this job was sent after the receipt.
    EXPECT_GT(kick, job);
    // Compared byte for byte, as the drawer command must reach the printer unchanged.
    EXPECT_EQ(testsupport::jobBytes("Receipt", kick), print::DrawerKick());
}

// Draws on a recording canvas, so positions and fonts can be checked without a printer.
TEST_F(AmendmentSlip, TheNotificationDrawsItsLinesAtTheirLineNumbers)
{
    signing::AmendmentNotification n;
    n.kindLine = "Cancel Policy";
    n.effectiveDate = "01/07/2026";
    n.planType = "Plan type :X";
    signing::NotificationSlipValues v;
    v.header = {"One", "Two", "Three", "Four"};
    v.companyName = "VLM";
    const auto lines = signing::ComposeAmendmentNotification(v, n, {});
    print::RecordingCanvas canvas;
    signing::DrawAmendmentNotification(canvas, lines, 30, "VLM Group (Pty) Ltd");
    const auto texts = canvas.texts();
    ASSERT_GE(texts.size(), 5u);
    // The first two texts are drawn turned by 270 degrees at x = 400, beside the numbered lines,
    // so the lines themselves begin with the third text.
    EXPECT_EQ(texts[0].at.topLeft(), QPoint(400, 5));
    EXPECT_EQ(texts[1].at.topLeft(), QPoint(400, 200));
    EXPECT_EQ(texts[0].font.angle, 270);
    EXPECT_EQ(texts[0].font.size, 10);
    const struct
    {
        std::size_t index;
        int y;
        double size;
        const char* text;
    } expected[] = {{2, 30, 15, "One"}, {3, 90, 15, "Two"}, {4, 150, 15, "Three"}, {5, 240, 8, "Amendment notification for VLM."},
                    {25, 900, 8, "No dependents"}};
    for (const auto& e : expected) {
        EXPECT_EQ(texts[e.index].text, e.text);
        EXPECT_EQ(texts[e.index].at.topLeft(), QPoint(10, e.y)) << e.text;
        EXPECT_EQ(texts[e.index].font.size, e.size) << e.text;
        EXPECT_EQ(texts[e.index].font.angle, 0) << e.text;
    }
}

} // namespace
