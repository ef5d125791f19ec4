// The completion of a signed page against the real server, with a scripted
// pad and blocks registered by the test: the entry test and the end steps,
// the signature bitmap, a block's PDF and its filing, the table by member
// number, filing from several connections at once, and each block tied to
// the document that was on the pad.
#include "data/data.h"
#include "memberdocs/documentstore.h"
#include "print/pdfdocument.h"
#include "receipts/receiptscreen.h"
#include "signing/completion.h"
#include "signing/launchers.h"
#include "signing/tform3.h"
#include "support/mainwindowfixture.h"
#include "support/scriptedpad.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <thread>

namespace {

using signing::SignedBlock;
using signing::SignedCompletion;
using testsupport::ScriptedPad;

using testsupport::Pads;

// Runs a program to its end and returns its standard output as text. The exit state is not
// checked: a program that cannot start gives an empty string, and the comparisons on the text then
// fail. pdftotext and pdfinfo must therefore be on the path.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Common ground of the tests: a database, a scripted pad and the main window. Each test registers
// its own blocks, puts a page on the pad through a launcher and then signs. The step, the arrears
// panel and the upload button are read to tell how far the completion got.
class Completion : public testsupport::DbTest, protected Pads, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        // The database comes first, since the sign-in on the next line already uses its connection
        // parameters. The user and branch given there are what a filed row is later checked
        // against.
        DbTest::SetUp();
        signIn(params(), QStringLiteral("ann"), QStringLiteral("Durban"));
        form.member.CurrentMem = QStringLiteral("12345678");
        pads.addDevice(0x00);
        signatureWindow.setPadDriver(pads);
        // The arrears panel of the first receipt, when its screen is not built here.
        if (!form.find<ui::Panel>(QStringLiteral("Panel191")))
            ownPanel191 = std::make_unique<ui::Panel>(form, QStringLiteral("Panel191"));
        // The panel and the upload button start hidden, so a test that needs the declaration's
        // block must show the panel itself, and a visible button can only come from the end steps.
        panel191().hide();
        upload().hide();
        // File names and descriptions are built from this clock, so a fixed time makes them
        // predictable.
        desktop.fakeClock().set(QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7)));
    }

    // Looked up by name at each call, so it works alike for the form's own panel and for the one
    // SetUp makes in its place.
    ui::Panel& panel191() { return form.get<ui::Panel>(QStringLiteral("Panel191")); }
    ui::Button& upload() { return form.get<ui::Button>(QStringLiteral("Button581")); }
    ui::Label& step() { return form.get<ui::Label>(QStringLiteral("Label2565")); }
    QString local(const QString& windows) const { return paths.toLocal(windows); }
    QStringList reportsFiles() const
    {
        return QDir(paths.toLocal(QStringLiteral("c:\\reports"))).entryList(QDir::Files);
    }

    /** Every block registered, each only recording that it ran. */
    void registerRecorders()
    {
        // The index is captured by value, so each recorder keeps its own number after the loop has
        // moved on.
        for (int i = 1; i <= signing::SignedBlockCount; ++i)
            signatureWindow.registerBlock(SignedBlock(i), [this, i](SignedCompletion& c) {
                ran.push_back(i);
                c.setStep(QString::fromLatin1(signing::StepEnd));
            });
    }

    void click(const std::function<void()>& launcher) { desktop.dispatcher().fire(launcher); }
    /** The arrears declaration on the pad (as "Sign Declaration" puts it there). */
    void signDeclaration()
    {
        click([this] { form.Launchers->sign_now(form.Receipts->Button36); });
    }
    void signClaimNotification()
    {
        // The same button is passed as for the declaration. The launcher method alone decides
        // which document goes on the pad, and so which block may run.
        click([this] { form.Launchers->sign_now3(form.Receipts->Button36); });
    }
    // Needs a page already put on the pad by a launcher. The block and the end steps have run by
    // the time this returns, so the callers check results straight away.
    void signAndPressOk()
    {
        pads.stroke({{100, 100}, {200, 150}});
        pads.press("OK");
    }

    // Stays null when the form has its own panel. As a member of the fixture it is destroyed
    // before the base classes, and so before the form it was created on.
    std::unique_ptr<ui::Panel> ownPanel191;
    // Block numbers in the order they ran. Comparing the whole vector also catches a block that
    // ran twice or one that ran in addition.
    std::vector<int> ran;
};

TEST_F(Completion, WithTheStepAtEndNoBlockRunsAndOnlyTheEndStepsDo)
{
    registerRecorders();
    panel191().show();
    signDeclaration();
    // Set after the launch, so that it overrides whatever step the launch left. The panel is open
    // and the declaration is on the pad, so the step is the one thing that keeps its block from
    // running.
    step().setCaption(QStringLiteral("end"));
    signAndPressOk();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(step().caption(), "end");
    EXPECT_TRUE(upload().visible());
    EXPECT_EQ(upload().caption(), "Upload Docs");
    EXPECT_TRUE(reportsFiles().isEmpty());
    EXPECT_EQ(rowCount("imagelibrary78"), 0);
    EXPECT_FALSE(signatureWindow.visible());
}

TEST_F(Completion, TheSignatureIsTheUpperEightyPercentOfTheScreenInkedFromTouchingReportsOnly)
{
    // The block only saves the signature, as number 1, which becomes sign1.bmp in the reports
    // folder.
    signatureWindow.registerBlock(SignedBlock::ClientDeclaration, [](SignedCompletion& c) {
        c.saveSignature(1);
        c.setStep(QString::fromLatin1(signing::StepEnd));
    });
    panel191().show();
    signDeclaration();
    pads.stroke({{100, 100}, {200, 100}});
    pads.stroke({{300, 300}, {400, 300}}); // after a pen-up: no segment from (200, 100)
    pads.stroke({{100, 392}, {300, 405}}); // below the signature's 384 rows, above the buttons
    // Copied before OK is pressed, because the list belongs to the page on the pad and the
    // completion takes that page off. The copy is drawn again below for comparison.
    const std::vector<signing::TMyPenData> strokes = signatureWindow.PadStrokes;
    pads.press("OK");

    const print::Bitmap sign = print::Bitmap::load(local("c:\\reports\\sign1.bmp"));
    EXPECT_EQ(sign.width(), 800);
    // Eighty percent of the 480 screen rows: 480 * 80 / 100 = 384.
    EXPECT_EQ(sign.height(), 384);
    EXPECT_NE(sign.pixel(150, 100), 0xFFFFFFu);
    EXPECT_NE(sign.pixel(350, 301), 0xFFFFFFu);
    // A line wrongly drawn from the end of the first stroke (200, 100) to the start of the second
    // (300, 300) would pass through its midpoint (250, 200), so that pixel must stay white.
    EXPECT_EQ(sign.pixel(250, 200), 0xFFFFFFu); // the pen-up gap
    // The same strokes without the one below the line give the same bitmap.
    std::vector<signing::TMyPenData> upper;
    // The selection goes by the position on the screen, not by the raw pen values, because the
    // limit of 384 is a screen row.
    for (const auto& r : strokes)
        if (signatureWindow.PenToScreen(r).y < 384)
            upper.push_back(r);
    const auto toScreen = [this](const signing::TMyPenData& r) { return signatureWindow.PenToScreen(r); };
    EXPECT_EQ(signing::RenderSignature(upper, 800, 480, toScreen), sign);
    // 80 percent of 201 is 160.8, which gives 160 rows. Without strokes there is still a bitmap of
    // the full size.
    EXPECT_EQ(signing::RenderSignature({}, 320, 201, toScreen).height(), 160); // remainder dropped
}

TEST_F(Completion, ABlocksPdfHoldsItsLinesAndIsFiledWithTheBytesWritten)
{
    // Both are filled in by the block while OK is handled, so they hold the row number and the
    // file name once signAndPressOk has returned.
    qint64 filed = 0;
    QString file;
    signatureWindow.registerBlock(SignedBlock::ClaimNotification, [&](SignedCompletion& c) {
        c.setStep(QString::fromLatin1(signing::StepEnd));
        auto doc = c.newDocument();
        // The height falls by 14 for each line, 780, 766, 752, and pdftotext is expected to return
        // the lines in that same order.
        doc->textOut(50, 780, QStringLiteral("Claim Notification"));
        doc->textOut(50, 766, QStringLiteral("Member : 12345678"));
        doc->textOut(50, 752, QStringLiteral("Signed at the Durban branch"));
        SignedCompletion::placeSignature(*doc, QStringLiteral("image1"), c.signature(), signing::SingleSignerPlace);
        file = signing::ClaimNotificationFile(c.main().member.CurrentMem, c.now().time());
        // saveDocument hands back the bytes it wrote, and these same bytes are filed. File and
        // database row can then be compared byte for byte.
        const QByteArray bytes = c.saveDocument(*doc, file);
        filed = c.fileDocument(signing::ClaimNotificationDescription(c.now().date()), bytes);
    });
    signClaimNotification();
    signAndPressOk();

    // The name holds the minute and second without the hour or leading zeros: 9:05:07 plus two
    // seconds gives 5-9. The check is fatal because everything below reads this file.
    ASSERT_EQ(file, "c:\\reports\\claim-noti-12345678-5-9.pdf"); // after the launcher's two seconds
    QFile written(local(file));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_EQ(memberdocs::ReadBlob(db(), "12345678", filed), bytes);
    const auto row = memberdocs::FindDocument(db(), "12345678", filed);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->description, "Claim Notification 2026-3-4");
    EXPECT_EQ(row->type, "pdf");
    EXPECT_EQ(row->user, "ann");
    EXPECT_FALSE(bytes.contains("/Filter")) << "a stream was compressed";

    const QString text = run("pdftotext", {local(file), "-"});
    // Only the first three lines are compared, since pdftotext ends a page with a form feed, which
    // would count as one more line.
    EXPECT_EQ(text.split('\n', Qt::SkipEmptyParts).mid(0, 3),
              (QStringList{"Claim Notification", "Member : 12345678", "Signed at the Durban branch"}));
    const QString info = run("pdfinfo", {local(file)});
    EXPECT_TRUE(info.contains(QRegularExpression("Author:\\s+Signature File\\n")));
    EXPECT_TRUE(info.contains(QRegularExpression("Creator:\\s+Brannock Signature\\n")));
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n")));
    EXPECT_TRUE(info.contains("(A4)"));
    EXPECT_EQ(step().caption(), "end");
    EXPECT_FALSE(signatureWindow.visible());
}

TEST_F(Completion, TheMemberNumberChoosesTheTableAndOneWithoutDigitsStoresNothing)
{
    signatureWindow.registerBlock(SignedBlock::ClientDeclaration, [](SignedCompletion& c) {
        c.setStep(QString::fromLatin1(signing::StepEnd));
        auto doc = c.newDocument();
        doc->textOut(50, 780, QStringLiteral("Client Declaration"));
        const QByteArray bytes = c.saveDocument(*doc, signing::ClientDeclarationFile(c.main().member.CurrentMem,
                                                                                     c.now().time()));
        c.fileDocument(signing::ClientDeclarationDescription(c.now().date()), bytes);
    });
    // In these cases the table number is the 7th and 8th characters when both are digits,
    // otherwise the 6th and 7th. F12345678901 gives 67, and 1234567A also gives 67 because its 8th
    // character is a letter. 12345AB8 has no digits in either pair, and 1234 is too short.
    const struct
    {
        const char* member;
        const char* table; // empty: none
    } cases[] = {
        {"12345678", "imagelibrary78"},
        {"F12345678901", "imagelibrary67"},
        {"1234567A", "imagelibrary67"},
        {"00012345", "imagelibrary45"},
        {"12345AB8", ""},
        {"1234", ""},
    };
    panel191().show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        form.member.CurrentMem = QString::fromLatin1(c.member);
        // Messages and the button are reset for each member, so that the checks below see only
        // what this round did.
        desktop.clearMessages();
        upload().hide();
        // The three tables are counted together, so a row in the wrong one of them shows too: the
        // sum must grow by one while the newest row of the expected table carries this member.
        const qint64 before = rowCount("imagelibrary78") + rowCount("imagelibrary67") + rowCount("imagelibrary45");
        signDeclaration();
        signAndPressOk();
        const qint64 after = rowCount("imagelibrary78") + rowCount("imagelibrary67") + rowCount("imagelibrary45");
        if (*c.table) {
            EXPECT_TRUE(desktop.errors().isEmpty());
            // The table name is put into the text because SQL cannot bind an identifier. It comes
            // from the fixed list above.
            data::Query q(db(), QStringLiteral("SELECT LidNo FROM %1 ORDER BY tranid DESC LIMIT 1").arg(c.table));
            q.open();
            ASSERT_FALSE(q.eof());
            EXPECT_EQ(q.field("LidNo").asString(), c.member);
            EXPECT_EQ(after, before + 1);
            EXPECT_FALSE(signatureWindow.visible());
        } else {
            ASSERT_EQ(desktop.errors().size(), 1);
            EXPECT_TRUE(desktop.errors()[0].contains(c.member));
            EXPECT_EQ(after, before);
            // The completion ended where it failed: the page stays on the pad, no end steps.
            EXPECT_TRUE(signatureWindow.visible());
            EXPECT_FALSE(signatureWindow.PadStrokes.empty());
            EXPECT_FALSE(upload().visible());
            // The failed completion left the window open, so the test closes it itself before the
            // next member's page.
            signatureWindow.FormClose();
        }
    }
}

TEST_F(Completion, EightConnectionsFilingForOneMemberEachGetTheirOwnBytes)
{
    constexpr int Writers = 8;
    std::vector<std::thread> threads;
    // Sized before the threads start. Each thread writes only to its own element, so no lock is
    // needed and no vector grows while in use.
    std::vector<qint64> ids(Writers);
    std::vector<std::string> failures(Writers);
    for (int w = 0; w < Writers; ++w)
        threads.emplace_back([&, w] {
            // An exception that left the thread function would end the whole program. Its text is
            // kept and checked after the join, on the test's own thread.
            try {
                data::Connection c(params());
                // Every writer has its own connection, member and description being its only link
                // to the others' rows. The content differs per writer: number 3 files "%PDF-"
                // followed by 5000 times "3".
                ids[w] = SignedCompletion::file(c, "12345678", QStringLiteral("Amendment %1 Durban branch").arg(w),
                                                QByteArray("%PDF-").append(QByteArray::number(w).repeated(5000)),
                                                "ann");
            } catch (const std::exception& e) {
                failures[w] = e.what();
            }
        });
    for (std::thread& t : threads)
        t.join();
    for (int w = 0; w < Writers; ++w) {
        ASSERT_EQ(failures[w], "");
        // Reading back by the returned number shows that each writer got the number of its own
        // row, not that of a row another connection added at the same moment.
        EXPECT_EQ(memberdocs::ReadBlob(db(), "12345678", ids[w]),
                  QByteArray("%PDF-").append(QByteArray::number(w).repeated(5000)));
        EXPECT_EQ(memberdocs::FindDocument(db(), "12345678", ids[w])->description,
                  QStringLiteral("Amendment %1 Durban branch").arg(w));
    }
}

// Screens left shown by earlier work do not claim a signature on another document.
TEST_F(Completion, OnlyTheBlockOfTheDocumentOnThePadRuns)
{
    registerRecorders();
    panel191().show();
    // The arrears panel is open here as well, yet only the claim's block may run: a visible panel
    // is not enough without its document on the pad.
    signClaimNotification();
    signAndPressOk();
    EXPECT_EQ(ran, std::vector<int>{int(SignedBlock::ClaimNotification)});

    ran.clear();
    signDeclaration();
    signAndPressOk();
    EXPECT_EQ(ran, std::vector<int>{int(SignedBlock::ClientDeclaration)});

    // The arrears panel closed meanwhile: the declaration's page runs no block.
    ran.clear();
    signDeclaration();
    // Hidden after the launch but before OK, so the entry test has to look at the panel when the
    // page is completed, not when it was put on the pad.
    panel191().hide();
    signAndPressOk();
    EXPECT_TRUE(ran.empty());
    // The end steps run even when no block did.
    EXPECT_EQ(step().caption(), "end");
}

TEST(SignedFileNames, AreNamedWithoutLeadingZerosAndStayInTheReportsFolder)
{
    // Three different values, so a swapped part shows: the insurer's claim uses hour, minute and
    // second run together, 753, while the names with a member number use minute and second, 5-3.
    const QTime t(7, 5, 3);
    EXPECT_EQ(signing::SignatureFile(6), "c:\\reports\\sign6.bmp");
    EXPECT_EQ(signing::InsurerClaimFile(t), "c:\\reports\\tarvik-claim753.pdf");
    EXPECT_EQ(signing::DeathClaimFile("12345678", t), "c:\\reports\\death-claim-12345678-5-3.pdf");
    EXPECT_EQ(signing::ManagementCommentsFile("12345678", t), "c:\\reports\\mann-comm-12345678-5-3.pdf");
    EXPECT_EQ(signing::ClientDeclarationFile("12345678", t), "c:\\reports\\client-dec-12345678-5-3.pdf");
    EXPECT_EQ(signing::PostReceiptFile("12345678", "Durban"), "c:\\reports\\pol 12345678 Post Durban branch.pdf");
    EXPECT_EQ(signing::AmendmentFile("12345678", 42, "Durban"),
              "c:\\reports\\pol 12345678 Amendment 42 Durban branch.pdf");
    // The word is an optional last argument. Without it the name says "Amendment", as in the check
    // above.
    EXPECT_EQ(signing::AmendmentFile("12345678", 42, "Durban", signing::AmendmentWord::Amend),
              "c:\\reports\\pol 12345678 Amend 42 Durban branch.pdf");
    EXPECT_EQ(signing::StopOrderFile("12345678", 42, "Durban"), "c:\\reports\\12345678 Stop Order 42 Durban branch.pdf");
    EXPECT_EQ(signing::DebitOrderFile("12345678", 42, "Durban"),
              "c:\\reports\\pol 12345678 Debit Order 42 Durban branch.pdf");
    EXPECT_EQ(signing::AmendmentDescription(42, "Durban", signing::AmendmentWord::Amend), "Amend 42 Durban branch");
    EXPECT_EQ(signing::StopOrderDescription(42, "Durban"), "Stop Order 42 Durban branch");
    EXPECT_EQ(signing::InsurerClaimDescription(9, "Death Certificate"), "Tarvik Claim 9 Death Certificate");
    EXPECT_EQ(signing::ManagementCommentsDescription(9), "Claim 9 Management Comments");
    EXPECT_EQ(signing::PostDescription("17 Policy card"), "Post : 17 Policy card");
    // Member number and branch become part of a path, so one that holds a separator is refused
    // with an exception. Both the backslash and the slash count.
    EXPECT_THROW(signing::DeathClaimFile("..\\..\\x", t), memberdocs::NotPlainName);
    EXPECT_THROW(signing::PostReceiptFile("12345678", "a/b"), memberdocs::NotPlainName);
}

} // namespace
