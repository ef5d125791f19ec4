// The printer test ("Test printer") against the private print server with
// its queues "PDF", "Receipt" and "Report": the printers and the client
// name shown, the test page read back from the "PDF" queue, the pause on the
// fake clock, the receipt printer current again, also after a failed page,
// and a workstation without printers.
#include "admin/printertest.h"
#include "adminpanelfixture.h"
#include "print/printerror.h"
#include "print/printers.h"
#include "print/recordingcanvas.h"
#include "support/printserver.h"
#include "support/recordedqueues.h"

#include <gtest/gtest.h>

namespace {

/** The server's queues, with more queues named and described as a remote desktop connection shows them. */
class QueuesWithRedirected final : public print::PrintQueues
{
public:
    // The extra names share one description. The last argument names the queue, if there is one,
    // whose page job is to fail; left out, the class only adds queues.
    QueuesWithRedirected(QStringList extra, QString extraDescription, QString failing = {})
        : m_extra(std::move(extra))
        , m_description(std::move(extraDescription))
        , m_failing(std::move(failing))
    {
    }
    // The server's own names come first, so the extra ones start at the fourth place: with "Xa",
    // "Xb" and "Xc" added, "Xc" is the sixth.
    QStringList names() const override { return m_real.names() + m_extra; }
    QString systemDefault() const override { return m_real.systemDefault(); }
    QString description(const QString& q) const override
    {
        return m_extra.contains(q) ? m_description : m_real.description(q);
    }
    std::unique_ptr<print::PageJob> startPageJob(const QString& q, const QString& t,
                                                 const print::PageFormat& f) override
    {
        // The throw comes before the server is asked, so no job is made and the button's code
        // meets a PrintError where a page would have begun.
        if (q == m_failing)
            throw print::PrintError(QStringLiteral("Printer is not currently printing."));
        return m_real.startPageJob(q, t, f);
    }
    int sendRaw(const QString& q, const QString& t, const QByteArray& b) override { return m_real.sendRaw(q, t, b); }

private:
    print::CupsQueues m_real;
    QStringList m_extra;
    QString m_description, m_failing;
};

class PrinterTestTest : public testsupport::AdminPanelTest
{
protected:
    // The default names another machine than the workstation, TESTPC. A derived fixture passes the
    // workstation's own name instead, which changes what is shown as the client.
    explicit PrinterTestTest(const QString& terminalServer = QStringLiteral("TERMSRV"))
        : AdminPanelTest(QStringLiteral("PdfPrinterName=PDF\nTerminalServerName=%1\n").arg(terminalServer))
    {
    }
    void SetUp() override
    {
        AdminPanelTest::SetUp();
        // An ASSERT that fails in the base SetUp only leaves that function, so this one has to
        // stop itself before it touches a form that may not be ready.
        if (HasFatalFailure())
            return;
        form.login.PrintSpaceRec = 120;
        // Both the current printer and PrinterSetTo start on "Report", so a "Receipt" found after
        // the click was put there by the printer test.
        form.printers->SelectNamedPrinter(QStringLiteral("Report"));
        form.printers->PrinterSetTo = QStringLiteral("Report");
    }
    void useQueues(std::unique_ptr<print::PrintQueues> queues)
    {
        // The queues go in first, because the new Printers object is built on *form.printQueues.
        // What SetUp set on the former object goes with it, so a test that needs another printer
        // current selects it again after this call.
        form.printQueues = std::move(queues);
        form.printers = std::make_unique<print::Printers>(*form.printQueues);
    }
    void testPrinter()
    {
        // Errors left from before the click are dropped, so the counts checked afterwards belong
        // to this one click.
        desktop.clearMessages();
        s().control<ui::Button>("Button368").click();
    }
};

TEST_F(PrinterTestTest, ShowsThePrintersPrintsThePageOnThePdfQueueAndMakesTheReceiptPrinterCurrent)
{
    // The queue can still hold a "Test page" of an earlier test. Only a number above this one
    // shows that the click printed a page of its own.
    const int before = testsupport::jobNumberByTitle("PDF", "Test page");
    const QDateTime started = desktop.fakeClock().now();
    testPrinter();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    // The number of queues, then the workstation, then the client. No queue here names a client
    // and TERMSRV is another machine, so the workstation's name stands in both places.
    EXPECT_EQ(s().Edit6.text(), "3 (TESTPC) (TESTPC)");
    // The first pair of brackets stays empty in these tests; the five after it take the queue
    // names in order, so three queues leave the last two empty.
    EXPECT_EQ(s().Edit7.text(), "() (PDF) (Receipt) (Report) () ()");
    EXPECT_EQ(form.printers->current(), "Receipt");
    EXPECT_EQ(form.printers->PrinterSetTo, "Receipt");
    // The pause passes on the fake clock, so the test reads it as elapsed time without waiting two
    // real seconds.
    EXPECT_GE(started.msecsTo(desktop.fakeClock().now()), 2000) << "the pause after the page";

    const int job = testsupport::jobNumberByTitle("PDF", "Test page");
    ASSERT_GT(job, before) << "no page reached the PDF queue";
    EXPECT_EQ(testsupport::pdfLines(testsupport::jobBytes("PDF", job)),
              QStringList({"Test claim", "5", "4", "3", "1", "2"}));
}

TEST_F(PrinterTestTest, ASpacingOfZeroPrintsTheLinesApartAtTheStandardSpacing)
{
    // The default edition: no settings file gives a spacing.
    form.login.PrintSpaceRec = 0;
    const int before = testsupport::jobNumberByTitle("PDF", "Test page");
    testPrinter();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    const int job = testsupport::jobNumberByTitle("PDF", "Test page");
    ASSERT_GT(job, before) << "no page reached the PDF queue";
    EXPECT_EQ(testsupport::pdfLines(testsupport::jobBytes("PDF", job)),
              QStringList({"Test claim", "5", "4", "3", "1", "2"}));
}

TEST(PrinterTestPage, DrawsArialLinesAtMultiplesOfTheLineSpacing)
{
    print::RecordingCanvas canvas;
    // With a spacing of 40 the title stands at 5 x 40 = 200 and the "5" at 7 x 40 = 280, one step
    // left free between them; each further line is one step lower, down to 11 x 40 = 440.
    admin::DrawPrinterTestPage(canvas, 40);
    const std::vector<print::CanvasOp> texts = canvas.texts();
    const struct
    {
        int y;
        const char* text;
        double size;
        bool bold;
    } expected[] = {
        {200, "                                Test claim", 12, true},
        {280, " 5", 10, true},
        {320, " 4", 10, true},
        {360, " 3", 10, true},
        {400, " 1", 10, false},
        {440, " 2", 10, false},
    };
    // This must stop the test when it fails, since the loop below uses the index of a drawn text
    // to read the expected table.
    ASSERT_EQ(texts.size(), std::size(expected));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(texts[i].at.topLeft(), QPoint(30, expected[i].y));
        // The leading blanks are part of the drawn text and are compared here, while the lines
        // read back from the print server are expected without them.
        EXPECT_EQ(texts[i].text, expected[i].text);
        EXPECT_EQ(texts[i].font.name, "Arial");
        EXPECT_EQ(texts[i].font.size, expected[i].size);
        EXPECT_EQ(texts[i].font.bold, expected[i].bold);
    }
}

TEST_F(PrinterTestTest, TakesTheClientNameFromARedirectedPrintersDescription)
{
    // The server's three queues and "Slip" make four, and the client in its description takes the
    // place of the workstation's name.
    useQueues(std::make_unique<QueuesWithRedirected>(QStringList{"Slip"}, "Slip (from DESK7)"));
    testPrinter();
    EXPECT_EQ(s().Edit6.text(), "4 (TESTPC) (DESK7)");
    EXPECT_EQ(s().Edit7.text(), "() (PDF) (Receipt) (Report) (Slip) ()");
}

TEST(RedirectedClient, ReadsTheTextBetweenFromAndTheClosingParenthesis)
{
    // The name ends at the first closing parenthesis after "from", and blanks around it are
    // dropped: "(from  BRANCH-PC2 ) (redirected 3)" gives "BRANCH-PC2". Without a closing
    // parenthesis there is no client at all.
    const struct
    {
        const char* text;
        const char* client; ///< "<none>": no client
    } cases[] = {
        {"Slip (from DESK7)", "DESK7"},
        {"HP LaserJet (from  BRANCH-PC2 ) (redirected 3)", "BRANCH-PC2"},
        {"Slip (from DESK7", "<none>"},
        {"PDF printer", "<none>"},
        {"(from)", ""},
    };
    // "(from)" gives a client that is present but empty, and value_or keeps that apart from a
    // description that names none.
    for (const auto& c : cases)
        EXPECT_EQ(admin::RedirectedClient(QString::fromLatin1(c.text)).value_or("<none>"), c.client) << c.text;
}

TEST_F(PrinterTestTest, OnlyTheFirstFiveQueuesAreLookedAt)
{
    // The server's three, then three redirected: the sixth's client is not read.
    useQueues(std::make_unique<QueuesWithRedirected>(QStringList{"Xa", "Xb", "Xc"}, "Xa (from DESK7)"));
    testPrinter();
    // The count covers all six queues, although only five names fit: "Xa" and "Xb" are listed and
    // "Xc" is not.
    EXPECT_EQ(s().Edit6.text(), "6 (TESTPC) (DESK7)");
    EXPECT_EQ(s().Edit7.text(), "() (PDF) (Receipt) (Report) (Xa) (Xb)");
}

TEST_F(PrinterTestTest, AFailedPageStillMakesTheReceiptPrinterCurrent)
{
    useQueues(std::make_unique<QueuesWithRedirected>(QStringList{}, QString(), "PDF"));
    // Selected again because useQueues has built a new Printers object; the change to "Receipt"
    // has to show after the failure as well.
    form.printers->SelectNamedPrinter(QStringLiteral("Report"));
    testPrinter();
    // One message for the one failed page: the failure is reported, and going on to the receipt
    // printer adds no second error.
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_EQ(form.printers->current(), "Receipt");
    EXPECT_EQ(form.printers->PrinterSetTo, "Receipt");
}

TEST_F(PrinterTestTest, WithoutPrintersShowsNoneAndEndsWithTheStandardErrorMessage)
{
    useQueues(std::make_unique<testsupport::NoPrintQueues>());
    testPrinter();
    // The client still falls back to the workstation's name, as that needs no queue.
    EXPECT_EQ(s().Edit6.text(), "0 (TESTPC) (TESTPC)");
    EXPECT_EQ(s().Edit7.text(), "() () () () () ()");
    EXPECT_EQ(desktop.errors().size(), 1);
}

class PrinterTestOnTheTerminalServer : public PrinterTestTest
{
protected:
    // Written in small letters although the workstation shows as TESTPC, so the two names must be
    // compared without regard to case.
    PrinterTestOnTheTerminalServer()
        : PrinterTestTest(QStringLiteral("testpc"))
    {
    }
};

TEST_F(PrinterTestOnTheTerminalServer, LeavesTheClientEmptyWithoutRedirectedPrinters)
{
    testPrinter();
    // On the terminal server itself the workstation's name says nothing about who is connected, so
    // the client stays empty where the other tests show TESTPC twice.
    EXPECT_EQ(s().Edit6.text(), "3 (TESTPC) ()");
}

} // namespace
