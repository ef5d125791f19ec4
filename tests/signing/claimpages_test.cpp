// The pad screens of the claim documents and the arrears declaration, with
// a scripted pad and a recording of the page: the declaration's window lines
// by kind, the role line by signer step, the management comments, the claim
// notification's lines and the payer's name drawn whole.
#include "claims/claimnotificationscreen.h"
#include "claims/claimoverviewscreen.h"
#include "claims/claimscreens.h"
#include "members/memberscreen.h"
#include "print/recordingcanvas.h"
#include "receipts/receiptscreen.h"
#include "shell/tform1.h"
#include "signing/launchers.h"
#include "signing/tform3.h"
#include "support/mainwindowfixture.h"
#include "support/scriptedpad.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Pads;

// The line drawn for the signature, 36 underscores long; the pages in these tests expect it first,
// at 20,260.
const QString Underline = QString(36, QLatin1Char('_'));
// Written in the form padTexts() gives, position first and then the text, so that it can stand in
// an expected list as it is.
const QString SignHere = QStringLiteral("50,290 Please sign on the above line");

// The order matters: body() reads the captions in this order and the expected lists are compared
// by position. Entry 0 is Label6, entries 1 to 5 are Label11 to Label15, and entries 6 to 12 are
// Label91 to Label97. Label5 and Label7 to Label10 are not among them and are checked by name.
const char* const BodyLabels[] = {"Label6",  "Label11", "Label12", "Label13", "Label14", "Label15", "Label91",
                                  "Label92", "Label93", "Label94", "Label95", "Label96", "Label97"};

// Runs a signing launcher against the main window and reads the result in two ways: the captions
// of the signature window, and the texts recorded while the pad's page was drawn. The base classes
// supply the pads and the window, and they are built before the constructor's body uses them.
class ClaimPages : public testing::Test, protected Pads, protected testsupport::MainWindow
{
protected:
    ClaimPages()
    {
        signatureWindow.setPadDriver(pads);
        pads.addDevice(0xA1);
        // The window keeps a pointer to this member, so later launches must empty the same object
        // and must not put another in its place.
        signatureWindow.pageRecorder = &recorded;
        // A fixed time makes the date and time line of the claim notification predictable.
        desktop.fakeClock().set(QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7)));
        form.login.UserName = QStringLiteral("ann");
        form.login.UserBranch = QStringLiteral("Korvash");
        form.member.CurrentMem = QStringLiteral("00005001");
        // These four boxes come back as the member lines that expectMemberLines() checks, with the
        // initials and the surname joined to "T Mokoena".
        members::MemberScreen& m = *form.Members;
        m.Ini.setText(QStringLiteral("T"));
        m.Sur.setText(QStringLiteral("Mokoena"));
        m.Id.setText(QStringLiteral("7001015009087"));
        m.Cell.setText(QStringLiteral("0821234567"));
        claims::ClaimOverviewScreen& o = overview();
        // The first two captions give the line of the deceased with the identity number. The last
        // two give the claimant's sentence, "I, Dube Child to the deceased,".
        o.Label3009.setCaption(QStringLiteral("Lerato Mokoena"));
        o.Label3010.setCaption(QStringLiteral("9505050123081"));
        o.Label3030.setCaption(QStringLiteral("Dube"));
        o.Label3032.setCaption(QStringLiteral("Child"));
    }

    claims::ClaimOverviewScreen& overview() { return form.claimScreens->ClaimOver; }
    claims::ClaimNotificationScreen& notification() { return form.claimScreens->ClaimNot; }
    receipts::ReceiptScreen& receipts() { return *form.Receipts; }

    void launch(const std::function<void()>& launcher)
    {
        // Assigning an empty canvas drops the texts of an earlier launch while the recorder's
        // pointer stays good. Without this the loops would compare a growing list.
        recorded = print::RecordingCanvas();
        // The launcher is fired through the desktop's dispatcher, and the error list is checked
        // afterwards, so that a launch that reported an error is not judged by captions it may not
        // have reached.
        desktop.dispatcher().fire(launcher);
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    }
    // The kind is read from the caption of Label2873 and not passed along, so it has to be set
    // before the launcher runs.
    void declaration(const char* kind)
    {
        receipts().Label2873.setCaption(QString::fromLatin1(kind));
        launch([this] { form.Launchers->sign_now(receipts().Button36); });
    }
    // Gives each text as "left,top text" in the order of drawing, so one comparison covers place,
    // wording and sequence.
    QStringList padTexts() const
    {
        QStringList out;
        for (const auto& t : recorded.texts())
            out << QStringLiteral("%1,%2 %3").arg(t.at.left()).arg(t.at.top()).arg(t.text);
        return out;
    }
    QString line(const char* name) { return signatureWindow.get<ui::Label>(QString::fromLatin1(name)).caption(); }
    QStringList body()
    {
        QStringList out;
        for (const char* name : BodyLabels)
            out << line(name);
        return out;
    }
    // Puts a known text into the thirteen body labels before a launch. Afterwards an empty caption
    // proves that the launcher cleared it, and the old text proves that it left it alone. Label5
    // is not included and has to be set separately.
    void fillBody(const QString& text)
    {
        for (const char* name : BodyLabels)
            signatureWindow.get<ui::Label>(QString::fromLatin1(name)).setCaption(text);
    }
    void expectMemberLines()
    {
        EXPECT_EQ(line("Label1"), "Member : 00005001");
        EXPECT_EQ(line("Label2"), "Name : T Mokoena");
        EXPECT_EQ(line("Label3"), "ID Nr : 7001015009087");
        EXPECT_EQ(line("Label4"), "Contact : 0821234567");
    }

    print::RecordingCanvas recorded;
};

// The declaration's paragraphs, one constant for each label. They are compared character by
// character, so the blank at the end of NoClaims1 has to stay.
const QString Late1 =
    "In the event that premiums can only be paid between the 8th and last day of the month, notification";
const QString Late2 = "is given that such premiums must be in advance for the month to follow.";
const QString NoClaims1 =
    "The premium payer hereby declares that there is no outstanding claims in regards with un-reported ";
const QString NoClaims2 = "deaths on this policy and VLM GROUP places on record that it receives the arrear premium for";
const QString NoClaims3 = "the sole purpose of bringing the policy contributions up to date for policy benefits to be";
const QString NoClaims4 = "un-suspended and be made active from the date and time the premium was received.";
const QString Double1 = "The policy is currently in arrears and requies a double (2X) premium to be paid in order";
const QString Double2 = "to bring the policy up to date and un-suspend the policy benefits.";

// Kind 1 has the late payment and the claims paragraphs. Kind 2 puts the double premium before
// them, which moves them down by three labels. Kind 3 leaves the thirteen body labels alone, while
// the heading lines are still written and Label5 is still emptied.
TEST_F(ClaimPages, TheDeclarationWritesTheBodyOfItsKindAndLeavesAnotherKindsBodyAsItWas)
{
    const QString old = QStringLiteral("from the page before");
    const struct
    {
        const char* kind;
        QStringList body; // Label6, Label11 ... Label15, Label91 ... Label97
    } cases[] = {
        {"1", {Late1, Late2, "", NoClaims1, NoClaims2, NoClaims3, NoClaims4, "", "", "", "", "", ""}},
        {"2", {Double1, Double2, "", Late1, Late2, "", NoClaims1, NoClaims2, NoClaims3, NoClaims4, "", "", ""}},
        {"3", QStringList(13, old)},
    };
    // The payer's name belongs to the drawn page, not to the labels, and is expected last, at
    // 40,370 under the title of the declaration.
    receipts().Edit139.setText(QStringLiteral("Bea Payer"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Refilled in each pass, since otherwise kind 3 would show the body of kind 2 and not the
        // text it is compared with.
        fillBody(old);
        signatureWindow.Label5.setCaption(old);
        declaration(c.kind);
        EXPECT_EQ(line("Label7"), "VLM GROUP Policy Declaration");
        EXPECT_EQ(line("Label8"),
                  "1. Notification is hereby given by VLM GROUP with regards to policy number 00005001 that");
        EXPECT_EQ(line("Label9"),
                  "premiums for the current month are required to be paid before closure of the 7th business day of each");
        EXPECT_EQ(line("Label10"), "month, or policy benefits will be suspended and the policy may lapse.");
        EXPECT_EQ(line("Label5"), "");
        EXPECT_EQ(body(), c.body);
        expectMemberLines();
        EXPECT_EQ(padTexts(), (QStringList{"20,260 " + Underline, SignHere, "50,330 Policy Declaration",
                                           "40,370 Bea Payer"}));
        EXPECT_TRUE(signatureWindow.visible());
        EXPECT_EQ(form.get<ui::Label>("Label2565").caption(), "start");
    }
}

// The step in Label3011 chooses the role line under the signature. Steps outside a document's
// signers, such as 4, an empty step, or 3 for the management comments, draw the line and the
// request to sign but no role.
TEST_F(ClaimPages, EachClaimPageDrawsTheRoleLineOfItsSignerStep)
{
    using Launcher = void (signing::Launchers::*)(ui::Control&);
    const struct
    {
        Launcher launcher;
        const char* title;
        const char* step;
        const char* role; // empty: no role line
    } cases[] = {
        {&signing::Launchers::sign_now6, "Tarvik Death Claim", "1", "Claimant Sign"},
        {&signing::Launchers::sign_now6, "Tarvik Death Claim", "2", "Claimant Sign"},
        {&signing::Launchers::sign_now6, "Tarvik Death Claim", "3", "Employee Sign"},
        {&signing::Launchers::sign_now6, "Tarvik Death Claim", "4", ""},
        {&signing::Launchers::sign_now5, "VLM GROUP Death Claim", "1", "Account Holder Sign"},
        {&signing::Launchers::sign_now5, "VLM GROUP Death Claim", "2", "Claimant Sign"},
        {&signing::Launchers::sign_now5, "VLM GROUP Death Claim", "3", "Employee Sign"},
        {&signing::Launchers::sign_now5, "VLM GROUP Death Claim", "", ""},
        {&signing::Launchers::sign_now4, "VLM GROUP Management Comments", "1", "Client Sign"},
        {&signing::Launchers::sign_now4, "VLM GROUP Management Comments", "2", "Manager Sign"},
        {&signing::Launchers::sign_now4, "VLM GROUP Management Comments", "3", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " " + c.step);
        overview().Label3011.setCaption(QString::fromLatin1(c.step));
        // Set to another value first, so that "start" after the launch can only come from this
        // launch and not from the pass before.
        form.get<ui::Label>("Label2565").setCaption(QStringLiteral("end"));
        // The brackets around the member pointer expression are needed, because the call would
        // otherwise bind before ->* does.
        launch([&] { (form.Launchers->*c.launcher)(overview().ClaimOver); });
        EXPECT_EQ(line("Label7"), c.title);
        QStringList expected{"20,260 " + Underline, SignHere};
        // An empty role text stands for no third entry at all, which is different from an entry
        // with an empty text.
        if (*c.role)
            expected << QStringLiteral("50,330 ") + c.role;
        EXPECT_EQ(padTexts(), expected);
        EXPECT_EQ(form.get<ui::Label>("Label2565").caption(), "start");
    }
}

// The two launchers are expected to fill the same labels and to differ in the body only by the
// company named in the direction. The wording is compared exactly, including the two blanks after
// "direct".
TEST_F(ClaimPages, TheDeathClaimsNameTheDeceasedTheClaimantAndTheirInsurer)
{
    const struct
    {
        void (signing::Launchers::*launcher)(ui::Control&);
        const char* direction;
    } cases[] = {
        {&signing::Launchers::sign_now6, "hereby direct  Tarvik to dispose of the above claim"},
        {&signing::Launchers::sign_now5, "hereby direct  VLM GROUP to dispose of the above claim"},
    };
    overview().Label3011.setCaption(QStringLiteral("1"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        fillBody(QStringLiteral("old"));
        launch([&] { (form.Launchers->*c.launcher)(overview().ClaimOver); });
        EXPECT_EQ(line("Label8"), "Branch : Korvash");
        EXPECT_EQ(line("Label9"), "Deceased : Lerato Mokoena        Id No : 9505050123081");
        EXPECT_EQ(line("Label10"), "Policy : 00005001");
        EXPECT_EQ(line("Label5"), "I, Dube Child to the deceased,");
        // Five lines fill Label11 to Label15. Label6 and the seven labels from Label91 on must
        // come out empty, although each of them held "old" before the launch.
        EXPECT_EQ(body(), (QStringList{"", c.direction, "amount as detailed above",
                                       "I understand and acknowledge that i will submit all ",
                                       "original claim documents for my claim before it can", "be processed.", "", "",
                                       "", "", "", "", ""}));
        expectMemberLines();
    }
}

// The pad has room for five memo lines. A shorter memo must empty the labels left over, and a
// longer one is cut after the fifth line and does not run on into Label91.
TEST_F(ClaimPages, TheManagementCommentsShowTheFirstFiveLinesOfTheMemo)
{
    const struct
    {
        QStringList memo;
        QStringList shown; // Label11 to Label15
    } cases[] = {
        {{"Body collected", "Family informed"}, {"Body collected", "Family informed", "", "", ""}},
        {{"one", "two", "three", "four", "five", "six", "seven"}, {"one", "two", "three", "four", "five"}},
    };
    overview().Label3011.setCaption(QStringLiteral("1"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.memo.size());
        fillBody(QStringLiteral("old"));
        signatureWindow.Label5.setCaption(QStringLiteral("old"));
        overview().Memo37.setLines(c.memo);
        launch([this] { form.Launchers->sign_now4(overview().ClaimOver); });
        EXPECT_EQ(line("Label7"), "VLM GROUP Management Comments");
        EXPECT_EQ(line("Label8"), "Branch : Korvash");
        EXPECT_EQ(line("Label9"), "Deceased : Lerato Mokoena        Id No : 9505050123081");
        EXPECT_EQ(line("Label10"), "Policy : 00005001");
        EXPECT_EQ(line("Label5"), "");
        // One empty entry for Label6, five memo lines and seven empty entries for Label91 to
        // Label97 make up the thirteen.
        EXPECT_EQ(body(), QStringList{""} + c.shown + QStringList(7, QString()));
    }
}

// A name in Edit843 takes the place of the one in DecName. While it is empty, the chosen name is
// shown whole, with the word CHILD at its end.
TEST_F(ClaimPages, TheClaimNotificationNamesTheCorrectedDeceasedOrTheOneChosen)
{
    claims::ClaimNotificationScreen& n = notification();
    n.DecName.setText(QStringLiteral("L Mokoena CHILD"));
    n.DateDeath.setDate(QDate(2026, 3, 1));
    n.ClaimType.setText(QStringLiteral("Funeral"));
    n.Reporting.setText(QStringLiteral("Sipho Dube"));
    n.Claimant.setText(QStringLiteral("Thabo Mokoena"));
    const struct
    {
        const char* corrected;
        const char* deceased;
    } cases[] = {{"", "Deceased : L Mokoena CHILD"}, {"Lerato Mokoena", "Deceased : Lerato Mokoena"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.corrected);
        n.Edit843.setText(QString::fromLatin1(c.corrected));
        fillBody(QStringLiteral("old"));
        // Unlike the other pages, the notification must leave Label5 as it finds it, so the
        // reference number set here has to be there after the launch.
        signatureWindow.Label5.setCaption(QStringLiteral("Your Reference Number : 41"));
        form.get<ui::Label>("Label2565").setCaption(QStringLiteral("end"));
        // The launcher moves the fake clock on by two seconds, from 09:05:07 to 09:05:09. Without
        // setting it back, the second pass would show 09:05:11.
        desktop.fakeClock().set(QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7)));
        launch([this] { form.Launchers->sign_now3(notification().SaveNot); });
        EXPECT_EQ(line("Label7"), "VLM GROUP Claim Notification");
        EXPECT_EQ(line("Label8"), "Your claim has been received :");
        EXPECT_EQ(line("Label9"), "04/03/2026 09:05:09"); // after the launcher's two seconds
        EXPECT_EQ(line("Label10"), "Cashier : ann");
        EXPECT_EQ(line("Label6"), "Policy Number : 00005001");
        EXPECT_EQ(line("Label5"), "Your Reference Number : 41");
        EXPECT_EQ(body(), (QStringList{"Policy Number : 00005001", c.deceased, "Date of death : 01/03/2026",
                                       "Claim Type : Funeral", "Claim reported by : Sipho Dube",
                                       "Claimant : Thabo Mokoena", "", "", "", "", "", "", ""}));
        expectMemberLines();
        EXPECT_EQ(padTexts(), (QStringList{"20,260 " + Underline, SignHere, "50,330 Claim Notification"}));
        EXPECT_EQ(form.get<ui::Label>("Label2565").caption(), "start");
    }
}

// The recorded text alone cannot show how a name fits, so this test also looks at the pixels of
// the pad's picture.
TEST_F(ClaimPages, APayersNameWiderThanThePadIsDrawnSmallerOnOneLineInsideTheEdge)
{
    const QString name = QString(60, QLatin1Char('W'));
    receipts().Edit139.setText(name);
    declaration("1");
    // The name reaches the canvas as one entry with its sixty letters, neither shortened nor split
    // over several texts.
    EXPECT_EQ(padTexts().last(), "40,370 " + name);
    // The whole name on its line, clear of the right edge, and nothing wrapped beneath it above the buttons.
    const print::Bitmap& page = signatureWindow.PadScreenBitmap;
    // The two flags collect ink over rows 370 to 399: one in the last four columns, which must
    // stay white, and one in the middle column, which shows that the name was drawn at all and
    // reaches half the width.
    bool inkAtTheEdge = false, ink = false;
    for (int y = 370; y < 400; ++y) {
        for (int x = page.width() - 4; x < page.width(); ++x)
            inkAtTheEdge = inkAtTheEdge || page.pixel(x, y) != 0xFFFFFFu;
        ink = ink || page.pixel(page.width() / 2, y) != 0xFFFFFFu;
    }
    EXPECT_FALSE(inkAtTheEdge);
    EXPECT_TRUE(ink);
    // Rows 402 to 410 must be white over the full width, as a second line of the name would leave
    // ink there. The assertion is fatal so that the first dark pixel ends the test instead of
    // reporting each one.
    for (int y = 402; y < 411; ++y)
        for (int x = 0; x < page.width(); ++x)
            ASSERT_EQ(page.pixel(x, y), 0xFFFFFFu) << x << "," << y;
}

} // namespace
