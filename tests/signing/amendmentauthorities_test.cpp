// The mandates signed after a payment amendment and the post hand-over,
// end to end against the real server with a scripted pad: the authority's
// PDF read back, its filing under the amendment's number, the slip on the
// test print server's "Receipt" queue; the post receipt, its filing and
// the post item received.
#include "amendmentpadfixture.h"

#include "memberdocs/postregister.h"
#include "platform/editionsettings.h"
#include "shell/welcomepanel.h"
#include "signing/launchers.h"
#include "signing/postreceipt.h"
#include "signing/tform3.h"
#include "support/printserver.h"

#include <QDir>
#include <QFile>

namespace {

using namespace amendmentstest;

// Sets up a signed-in workstation with a scripted pad and a member ready for a payment amendment.
// A test runs member(), then amend(), then mandate(), in that order: amend() leaves the step
// caption in Label2569 and the number in signatureWindow, and the mandate takes up both.
class AmendmentAuthorities : public AmendmentOnPad
{
protected:
    // Calls AmendmentFixture's SetUp by name, so the pad is attached here and only once that has
    // passed. The numbering of branchchanges restarts from the clock because slips are looked up
    // by a title holding the amendment's number, and jobs of earlier runs may still lie on the
    // shared queue.
    void SetUp() override
    {
        AmendmentFixture::SetUp();
        // A fatal assertion inside the base SetUp returns only from that function, so it has to be
        // asked for here before the form and the database are used.
        if (HasFatalFailure())
            return;
        attachPad();
        settings = platform::EditionSettings::parse("PayrollDeductionCode=4321\nPayrollInstitutionCode=8765\n");
        shell::LoginState& login = form.login;
        login.PrinterOn = "N";
        login.PrintSpaceRec = 30;
        login.recHeader = {"VLM GROUP", "Korvash Road 1", "Header three", "Header four"};
        form.Welcome->Label2693.setCaption("VLM");
        // Numbers of their own on the shared print server's queue.
        exec(QStringLiteral("ALTER TABLE branchchanges AUTO_INCREMENT = %1")
                 .arg(QDateTime::currentMSecsSinceEpoch() % 1000000000LL + 1000));
    }

    /** The member on the member screen, Amend pressed, the payment boxes filled; a start in July of next year. */
    void member(const QString& lidno)
    {
        // The policy has to be in the database before open() brings the member to the screen. It
        // starts as an Economy policy paid in cash, so changing to a stop or debit order is a real
        // change of method.
        policy(lidno, Economy, Cash, today().addMonths(2));
        open(lidno);
        members::MemberScreen& m = members();
        m.Label46.setCaption("VLM Group (Pty) Ltd");
        // Two different amounts, so that a document shows which one it took: the stop order
        // authority prints the 180 of Label1250, the debit order authority the 120 of TotPrem.
        m.TotPrem.setText("120");
        m.Label1250.setCaption("180");
        m.Label1250.show();
        amendments::AmendmentScreen& a = screen();
        // The array keeps the boxes in the order of their numbers, and each box gets its own
        // number as text: i = 0 puts "e739" in Edit739, i = 9 puts "e748" in Edit748. A value
        // printed in the wrong place therefore names the box it came from.
        ui::Edit* payment[] = {&a.Edit739, &a.Edit740, &a.Edit741, &a.Edit742, &a.Edit743,
                               &a.Edit744, &a.Edit745, &a.Edit746, &a.Edit747, &a.Edit748};
        for (int i = 0; i < 10; ++i)
            payment[i]->setText(QStringLiteral("e%1").arg(739 + i));
        a.dt228.setDate(QDate(2027, 7, 1));
    }

    /** The payment amendment signed from its panel; returns its number. */
    qint64 amend(const QString& kind)
    {
        // The kind box has to be set before the signing starts, since signing from Button551
        // records the kind that stands there. The number is read only after "OK", when the request
        // has been stored.
        screen().ComboBox234.setText(kind);
        signOnPad(screen().Button551);
        // signOnPad's assertions return only from signOnPad, so after a failed signing this line
        // still runs and the test goes on with whatever number the window holds.
        return signatureWindow.AmendmentNumber;
    }
    /** "Sign Mandate", then the mandate signed. */
    void mandate()
    {
        // Goes through the handler of Button555 rather than sign_now(). Errors are deliberately
        // not checked in this helper: one test makes the filing fail and looks at the messages
        // itself, and the others assert after the call that there are none.
        desktop.dispatcher().fire([&] { screen().Button555Click(); });
        EXPECT_TRUE(signatureWindow.visible());
        pads.stroke({{100, 100}, {300, 160}, {420, 120}});
        pads.press("OK");
    }
    // Returns void because the ASSERT macros need that. One signature is a launch through the
    // dispatcher, one stroke of three points and "OK"; the work that follows the signature has
    // been done when press() returns, as the callers read its results straight away.
    void signOnPad(ui::Control& sender)
    {
        desktop.dispatcher().fire([&] { form.Launchers->sign_now(sender); });
        ASSERT_TRUE(signatureWindow.visible());
        pads.stroke({{100, 100}, {300, 160}, {420, 120}});
        pads.press("OK");
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    }

    // With an empty name this gives the reports folder itself, which the pensioner's test uses to
    // list its files.
    QString reports(const QString& name) const { return paths.toLocal("c:\\reports\\" + name); }
    /** A PDF's text, blanks run together, one line a line. */
    static QString text(const QByteArray& pdf) { return testsupport::slipText(testsupport::pdfLines(pdf)).join('\n'); }
    // A file that cannot be opened gives an empty array, so a PDF that was not written shows up as
    // failing text and byte comparisons in the test that asked for it.
    static QByteArray bytesOf(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    /** The newest document of the member's table: its description and its bytes. */
    std::pair<QString, QByteArray> newestDocument(const QString& table)
    {
        // The highest tranid is the latest filing. The table name is put into the text because a
        // table name cannot be a bound parameter. In these tests it ends in the last two digits of
        // the member number: 00007101 files in imagelibrary01, 00012345 in imagelibrary45.
        data::Query q(db(), QStringLiteral("SELECT Description, ImageType, imageblob FROM %1 ORDER BY tranid DESC "
                                           "LIMIT 1").arg(table));
        q.open();
        // An empty table gives an empty description and no bytes, which the callers' comparisons
        // then report.
        if (q.eof())
            return {};
        EXPECT_EQ(q.field("ImageType").asString(), "pdf");
        return {q.field("Description").asString(), q.field("imageblob").asBytes()};
    }
    // Gives all jobs with the title, not just one, so that a test can tell a slip printed twice
    // from a slip printed once, and an early slip from none.
    std::vector<int> slips(qint64 number)
    {
        return testsupport::jobNumbersByTitle("Receipt", QStringLiteral("Amendment Notification %1").arg(number));
    }
    // The state in which a payment amendment is finished: the step caption reads "all done", the
    // controls for signing the mandate are gone, Button530 is back and the payment panel is
    // closed. The stop order, debit order and pensioner's routes all have to end here.
    void expectMandateDone()
    {
        const amendments::AmendmentScreen& a = screen();
        EXPECT_EQ(a.Label2569.caption(), "all done");
        EXPECT_FALSE(a.Button555.visible());
        EXPECT_FALSE(a.Shape130.visible());
        EXPECT_TRUE(a.Button530.visible());
        EXPECT_FALSE(a.Panel164.visible());
    }
};

TEST_F(AmendmentAuthorities, AStopOrderNamesItsStartMonthAndIsFiledUnderTheAmendment)
{
    const QString lidno = "00007101";
    member(lidno);
    // Moves the clock away from the start date, so that the two dates on the page cannot be
    // confused: the signing line has to say 20 May 2026, while the deduction month comes from
    // dt228 and has to say July 2027.
    setToday(QDate(2026, 5, 20));
    // Shown by hand so that expectMandateDone() proves that the step closed the panel, and not
    // that it was never open.
    screen().Panel164.show();
    const qint64 number = amend("Change payment method to stop order");
    ASSERT_EQ(screen().Label2569.caption(), "stop done");
    // The stop order's slip waits for the mandate. A slip found here would mean that the member
    // was notified before the authority was signed.
    EXPECT_TRUE(slips(number).empty());
    mandate();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();

    const QString file = reports(QStringLiteral("%1 Stop Order %2 Korvash branch.pdf").arg(lidno).arg(number));
    const QString page = text(bytesOf(file));
    // Each expected line joins fixed wording to a box value, so the list also fixes which box
    // feeds which blank: e743 is the salary number, e746 the rank, e747 the pay point and e748 the
    // headquarters. The codes 4321 and 8765 come from the settings parsed in SetUp.
    for (const QString& line :
         {QStringLiteral("to deduct R 180 (premium and stamp duty) for the month of July 2027"),
          QStringLiteral("and monthly with effect from July 2027 the premium of R 180 from my"),
          QStringLiteral("Signed at Korvash on this 20 day of May 2026"),
          QStringLiteral("(a) Full name Thabo Mokoena"), QStringLiteral("(d) Headquarters e748 (e) Pay point e747"),
          QStringLiteral("(b) Rank e746 (c) Salary Nr e743"),
          QStringLiteral("hereby autorize the accountant of the department of e739"),
          QStringLiteral("(deduction code 4321) ( institution code 8765)"),
          QStringLiteral("Reference number (policy number) ") + lidno, QStringLiteral("Signed by : Mr Thabo Mokoena"),
          QStringLiteral("Administered by VLM Group (Pty) Ltd")})
        EXPECT_TRUE(page.contains(line)) << line.toStdString() << "\n" << page.toStdString();
    // Employer name 2 and the payer's ID number are stored with the request only.
    EXPECT_FALSE(page.contains("e740"));
    EXPECT_FALSE(page.contains("e742"));

    const auto [description, bytes] = newestDocument("imagelibrary01");
    EXPECT_EQ(description, QStringLiteral("Stop Order %1 Korvash branch").arg(number));
    // The row has to hold the very bytes of the file in the reports folder, so the filed copy and
    // the one on disk cannot drift apart.
    EXPECT_EQ(bytes, bytesOf(file));
    const std::vector<int> printed = slips(number);
    // Fatal, because front() on an empty list is undefined.
    ASSERT_EQ(printed.size(), 1u);
    const QString slip = text(testsupport::jobBytes("Receipt", printed.front()));
    EXPECT_TRUE(slip.contains("Payment method to stop order")) << slip.toStdString();
    EXPECT_TRUE(slip.contains("July 2027")) << slip.toStdString();
    expectMandateDone();
}

TEST_F(AmendmentAuthorities, ADebitOrderDeductsThePolicyPremiumAndPrintsItsSlipAfterTheDocument)
{
    const QString lidno = "00007102";
    member(lidno);
    const qint64 number = amend("Change payment method to debit order");
    // The step caption decides which authority the mandate draws, so a wrong one is caught here
    // instead of as a missing file further down.
    ASSERT_EQ(screen().Label2569.caption(), "debit done");
    mandate();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();

    // The debit order's file name starts with "pol", the stop order's does not, although both are
    // filed under the same form of description.
    const QString file = reports(QStringLiteral("pol %1 Debit Order %2 Korvash branch.pdf").arg(lidno).arg(number));
    const QString page = text(bytesOf(file));
    // The amount is the 120 of TotPrem even though Label1250 is on show with 180. The same boxes
    // mean other things here than on the stop order: e740 is the bank, e742 the branch code and
    // e745 the account type. The start date prints without leading zeros, 1-7-2027.
    for (const QString& line :
         {QStringLiteral("Hereby authorize VLM Group (Pty) Ltd to deduct an insurance premium of R 120"),
          QStringLiteral("I, e739 I.d. 7804125009087"),
          QStringLiteral("from my bank account in respect of policy number ") + lidno,
          QStringLiteral("Bank e740 Branch e741"), QStringLiteral("Account nr e743 Account type e745"),
          QStringLiteral("Branch code e742 Account holder e739"),
          QStringLiteral("Deduction will be done on day e744 of each and every month commencing on 1-7-2027"),
          QStringLiteral("Signed by : Mr Thabo Mokoena"), QStringLiteral("Signed at Korvash on this 15 day of June 2026")})
        EXPECT_TRUE(page.contains(line)) << line.toStdString() << "\n" << page.toStdString();
    const auto [description, bytes] = newestDocument("imagelibrary02");
    EXPECT_EQ(description, QStringLiteral("Debit Order %1 Korvash branch").arg(number));
    EXPECT_EQ(bytes, bytesOf(file));
    const std::vector<int> printed = slips(number);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_TRUE(text(testsupport::jobBytes("Receipt", printed.front())).contains("Payment method to debit order"));
    expectMandateDone();
}

TEST_F(AmendmentAuthorities, APensionersMandateEndsTheStepWithoutADocument)
{
    const QString lidno = "00007103";
    member(lidno);
    const qint64 number = amend("Change payment method to pensioners");
    ASSERT_EQ(screen().Label2569.caption(), "pens done");
    // The counts and the file list are taken after the amendment and before the mandate, since the
    // amendment has already filed its own document and printed its slip. Comparing with zero would
    // fail; what matters is that the mandate adds nothing.
    const qint64 filed = rowCount("imagelibrary03");
    const std::size_t printed = slips(number).size();
    const QStringList files = QDir(reports(QString())).entryList(QDir::Files);
    mandate();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    expectMandateDone();
    EXPECT_EQ(rowCount("imagelibrary03"), filed);
    EXPECT_EQ(slips(number).size(), printed);
    EXPECT_EQ(QDir(reports(QString())).entryList(QDir::Files), files);
}

TEST_F(AmendmentAuthorities, AStopOrderWhoseFilingFailedIsSignedAgainUnderItsNumber)
{
    const QString lidno = "00007104";
    member(lidno);
    const qint64 number = amend("Change stop order details");
    // The table is taken away only after amend(), which has to file the amendment itself in it.
    // Only the authority's filing then meets the missing table.
    exec("RENAME TABLE imagelibrary04 TO imagelibrary04away");
    mandate();
    // Put back before the expectations, so that the second attempt and the row count find the
    // table again.
    exec("RENAME TABLE imagelibrary04away TO imagelibrary04");
    EXPECT_FALSE(desktop.errors().isEmpty());
    // After a failed filing the step stays at "stop done" with Button555 in view, so the operator
    // can sign again, and no slip tells the member that the change went through.
    EXPECT_EQ(screen().Label2569.caption(), "stop done");
    EXPECT_TRUE(screen().Button555.visible());
    EXPECT_TRUE(slips(number).empty());
    // Without this the messages of the failed attempt would still be listed and the check after
    // the second signing would fail.
    desktop.clearMessages();

    mandate();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(newestDocument("imagelibrary04").first, QStringLiteral("Stop Order %1 Korvash branch").arg(number));
    EXPECT_EQ(rowCount("imagelibrary04"), 2); // the amendment, then its authority once
    EXPECT_EQ(slips(number).size(), 1u);
    expectMandateDone();
}

TEST_F(AmendmentAuthorities, TheMandateCarriesTheNumberOfTheAmendmentItFollows)
{
    const QString lidno = "00007105";
    member(lidno);
    amend("Change payment method to stop order");
    mandate();
    ASSERT_EQ(screen().Label2569.caption(), "all done");
    screen().Label2569.setCaption("debit"); // the pad screens of the next payment amendment
    // Signed while the first amendment's number is already known to the program, so a mandate
    // holding on to the old number would file under the wrong request.
    const qint64 second = amend("Change bank details");
    ASSERT_EQ(screen().Label2569.caption(), "debit done");
    // Another workstation records a request for the member meanwhile.
    insert("branchchanges", {{"lidno", lidno}, {"changetype", "5"}, {"status", "Waiting"}});
    // The row inserted just before has a higher tranid than the second amendment. A mandate that
    // looked up the member's newest request would take that one; the file name and the description
    // have to carry the number kept from the signing.
    mandate();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(newestDocument("imagelibrary05").first, QStringLiteral("Debit Order %1 Korvash branch").arg(second));
    EXPECT_TRUE(QFile::exists(reports(QStringLiteral("pol %1 Debit Order %2 Korvash branch.pdf").arg(lidno).arg(second))));
}

TEST(PostItemKey, EndsAtTheFirstCharacterThatIsNoDigit)
{
    // The second case is the one that matters: item 412 with the text "2024 statement" must give
    // "412" and not "4122024". A line without leading digits, or an empty one, gives an empty key.
    const struct
    {
        const char* line;
        const char* key;
    } cases[] = {{"412 Membership card", "412"}, {"412 2024 statement", "412"}, {"412", "412"},
                 {"Membership card", ""},       {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(signing::PostItemKey(c.line), c.key) << c.line;
}

// Adds the post hand-over to the same workstation. The chosen item reaches the program only as the
// text of Label2019, with the row's number in front, so the tests check both that the right
// postsend row is written and that its neighbours are not.
class PostReceipt : public AmendmentAuthorities
{
protected:
    qint64 post(const QString& lidno, const QString& whatsend)
    {
        return insert("postsend", {{"lidno", lidno}, {"whatsend", whatsend}, {"recby", "nobody"}});
    }
    /** The item chosen on the hand-over panel with its collector, and signed for on the pad. */
    void handOver(qint64 id, const QString& whatsend, const char* collector)
    {
        members::MemberScreen& m = members();
        // Built as number, blank, text, the form from which the key is taken back: the digits up
        // to the first other character.
        m.Label2019.setCaption(QStringLiteral("%1 %2").arg(id).arg(whatsend));
        // Edit770 and Edit771, the collector and the relation, are printed on the receipt. Edit772
        // is stored as cellnr and Edit773 to Edit776 as add1 to add4, in that order.
        const std::pair<ui::Edit*, const char*> boxes[] = {
            {&m.Edit770, collector}, {&m.Edit771, "Brother"}, {&m.Edit772, "0825551234"}, {&m.Edit773, "12 Long Street"},
            {&m.Edit774, "Box 5"},   {&m.Edit775, "Korvash"}, {&m.Edit776, "0042"}};
        for (const auto& [box, value] : boxes)
            box->setText(value);
        m.Panel12.show();
        // Emptied so that the signature is taken for the post and not for an amendment kind left
        // over in the box.
        screen().ComboBox234.setText(QString());
        signOnPad(button369);
    }
    QString postColumns(qint64 id)
    {
        // The times differ from run to run, so the three date columns are folded into one flag
        // that is 1 only when all of them are set. A waiting row thus reads "nobody", eight empty
        // columns and 0.
        data::Query q(db(), "SELECT recby, recbranch, formback, scanby, cellnr, add1, add2, add3, add4, "
                            "recdate IS NOT NULL AND formbackdate IS NOT NULL AND scandate IS NOT NULL AS dated "
                            "FROM postsend WHERE tranid = :id");
        q.bind("id", id);
        q.open();
        QStringList out;
        for (const char* c : {"recby", "recbranch", "formback", "scanby", "cellnr", "add1", "add2", "add3", "add4",
                              "dated"})
            out << q.field(c).asString();
        return out.join('|');
    }

    ui::Button& button369 = form.Post->Button369;
};

TEST_F(PostReceipt, TheCollectorSignsAndTheItemIsReceived)
{
    const QString lidno = "00012345";
    // A second waiting item of the same member, which must come out untouched: an update made by
    // member number instead of item number would change it as well.
    const qint64 other = post(lidno, "Statement");
    // The item's text begins with digits: the key still ends at the blank.
    const qint64 id = post(lidno, "2024 statement");
    member(lidno);
    handOver(id, "2024 statement", "Sipho Dlamini");
    EXPECT_FALSE(members().Panel12.visible());
    EXPECT_EQ(postColumns(id), "ann|Korvash|System Scan|System Scan|0825551234|12 Long Street|Box 5|Korvash|0042|1");
    EXPECT_EQ(postColumns(other), "nobody|||||||||0");

    // The file name holds the member number but no item number, so it is the same for each of the
    // member's receipts.
    const QString file = reports("pol 00012345 Post Korvash branch.pdf");
    const auto [description, bytes] = newestDocument("imagelibrary45");
    EXPECT_EQ(description, QStringLiteral("Post : %1 2024 statement").arg(id));
    EXPECT_EQ(bytes, bytesOf(file));
    const QString page = text(bytes);
    // The title line joins the caption of Label2693, "VLM", to the first receipt header, "VLM
    // GROUP", which is why the word appears twice.
    for (const QString& line : {QStringLiteral("VLM VLM GROUP Post Received"),
                                QStringLiteral("Received: %1 2024 statement").arg(id),
                                QStringLiteral("Signed by : Sipho Dlamini Relation : Brother"),
                                QStringLiteral("Contact : 0825551234"), QStringLiteral("Member : 00012345"),
                                QStringLiteral("Post given by : ann"), QStringLiteral("Signed by : Sipho Dlamini"),
                                QStringLiteral("Signed at Korvash on this 15 day of June 2026")})
        EXPECT_TRUE(page.contains(line)) << line.toStdString() << "\n" << page.toStdString();
}

TEST_F(PostReceipt, EachHandOverReloadsTheMemberAndFilesItsOwnReceipt)
{
    const QString lidno = "00012345";
    const qint64 card = post(lidno, "Membership card");
    const qint64 letter = post(lidno, "Letter");
    member(lidno);
    // Makes sure that the waiting post is announced to begin with; otherwise the label being
    // hidden at the end would prove nothing.
    ASSERT_TRUE(members().Label1269.visible());
    // The member box shows the member throughout: each receipt reloads the member all the same.
    handOver(card, "Membership card", "Sipho Dlamini");
    EXPECT_TRUE(members().Label1269.visible()) << "the letter still waits";
    handOver(letter, "Letter", "Thandi Dlamini");
    EXPECT_EQ(members().EditFind.text(), lidno);
    EXPECT_FALSE(members().Label1269.visible()) << "no post waits after the reload";

    // The one receipt file overwritten, a row for each.
    EXPECT_EQ(rowCount("imagelibrary45"), 2);
    const auto [description, bytes] = newestDocument("imagelibrary45");
    EXPECT_EQ(description, QStringLiteral("Post : %1 Letter").arg(letter));
    EXPECT_EQ(bytes, bytesOf(reports("pol 00012345 Post Korvash branch.pdf")));
    EXPECT_TRUE(text(bytes).contains("Signed by : Thandi Dlamini Relation : Brother"));
}

TEST_F(PostReceipt, AnItemNoLongerRegisteredIsNotReportedReceived)
{
    const QString lidno = "00012345";
    member(lidno);
    members::MemberScreen& m = members();
    m.Label2019.setCaption("999999 Gone");
    m.Panel12.show();
    // Launched directly and not through signOnPad(), because that helper asserts that no errors
    // were shown and an error is what this test expects.
    desktop.dispatcher().fire([&] { form.Launchers->sign_now(button369); });
    pads.stroke({{100, 100}, {300, 160}});
    pads.press("OK");
    EXPECT_FALSE(desktop.errors().isEmpty());
}

} // namespace

namespace {

/** The hand-over as the operator runs it: "Check Post ", a waiting line, "Yes". */
class PostHandOver : public AmendmentOnPad
{
protected:
    // Leaves the hand-over just after Button369, with the signature window open if a pad is
    // attached. Only the collector and the relation are typed; the contact boxes are left to the
    // screen. Returns the item's number.
    qint64 waitingItem(const QString& lidno)
    {
        policy(lidno, Economy, Cash, today().addMonths(2));
        const qint64 id = insert("postsend", {{"lidno", lidno}, {"whatsend", "Membership card"}, {"recby", "Nobody"}});
        open(lidno);
        members().Label1269.click();
        form.Post->Label1274.click();
        members().Edit770.setText("Sipho Dlamini");
        members().Edit771.setText("Brother");
        // An amendment chosen before would be what the pad presents.
        screen().ComboBox234.setText("Cash");
        desktop.dispatcher().fire([&] { form.Post->Button369.click(); });
        // Button369 itself has to empty the kind box, since "Cash" was put there a moment before.
        EXPECT_TRUE(screen().ComboBox234.text().isEmpty());
        return id;
    }
    QString row(qint64 id)
    {
        // CONCAT_WS leaves out NULL values but keeps empty strings. For a waiting item the dates
        // are NULL, so the last term is NULL and vanishes: "Nobody" is followed by eight bars and
        // no flag. After a hand-over the flag is 1 if each time lies within a minute of the
        // server's clock.
        data::Query q(db(), "SELECT CONCAT_WS('|', recby, recbranch, formback, scanby, cellnr, add1, add2, add3, add4, "
                            "ABS(TIMESTAMPDIFF(SECOND, recdate, NOW())) < 60 AND "
                            "ABS(TIMESTAMPDIFF(SECOND, formbackdate, NOW())) < 60 AND "
                            "ABS(TIMESTAMPDIFF(SECOND, scandate, NOW())) < 60) AS v FROM postsend WHERE tranid = :id");
        q.bind("id", id);
        q.open();
        return q.field("v").asString();
    }
};

TEST_F(PostHandOver, TheMemberSignsOnThePadAndTheItemIsHandedOver)
{
    // Has to come before waitingItem(), whose click on Button369 is what opens the signature
    // window.
    attachPad();
    const qint64 id = waitingItem("00012345");
    ASSERT_TRUE(signatureWindow.visible());
    pads.stroke({{100, 100}, {300, 160}, {420, 120}});
    pads.press("OK");
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    // The phone number and address were not typed by the test. They have to come from the member's
    // own details, filled into the panel when the item was chosen.
    EXPECT_EQ(row(id), "ann|Korvash|System Scan|System Scan|0825550303|PO Box 12|4 Main Road|Korvash|0042|1");
    EXPECT_FALSE(members().Panel12.visible());
    // The member's post list shows the hand-over.
    members().SendPostNw.setVisible(true);
    // Reads the list again from the database, so the cells show what was stored. The two dates are
    // checked only for being there, as their text depends on the moment of the run.
    form.Post->SendPostNwClick();
    EXPECT_EQ(form.Post->sg29.cell(3, 1), "ann");
    EXPECT_EQ(form.Post->sg29.cell(6, 1), "System Scan");
    EXPECT_EQ(form.Post->sg29.cell(8, 1), "System Scan");
    EXPECT_FALSE(form.Post->sg29.cell(7, 1).isEmpty());
    EXPECT_FALSE(form.Post->sg29.cell(9, 1).isEmpty());
}

TEST_F(PostHandOver, WithoutAPadTheItemStaysWaiting)
{
    const qint64 id = waitingItem("00012345");
    EXPECT_FALSE(signatureWindow.visible());
    // Without a signature nothing may be written: the original receiver stays, and branch, scan
    // columns and dates remain unset.
    EXPECT_EQ(row(id), "Nobody||||||||");
}

} // namespace
