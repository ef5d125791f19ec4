// The printers against the private print server of the test command: the
// queues it has, the program's current printer, page jobs that land as PDF
// and the drawer-kick sent raw to the slip printer.
#include "support/headlessdesktop.h"
#include "support/printserver.h"

#include "print/printerror.h"
#include "print/printers.h"
#include "print/printqueues.h"
#include "print/printthread.h"
#include "print/receiptslip.h"

#include <QUuid>

using namespace print;

namespace {

/** The real queues with some of them hidden, as on a workstation that lacks them. */
class SomeQueues final : public PrintQueues
{
public:
    // Keeps a reference to the real queues without owning them, so they must outlive this object.
    // The tests declare them first for that reason.
    SomeQueues(PrintQueues& real, QStringList hidden) : m_real(real), m_hidden(std::move(hidden)) {}
    QStringList names() const override
    {
        // The real list is asked for on every call and the hidden names are taken out of the copy.
        QStringList n = m_real.names();
        for (const QString& h : m_hidden)
            n.removeAll(h);
        return n;
    }
    // Never the real server's default, so a test's starting printer does not depend on how the
    // server is set up.
    QString systemDefault() const override { return m_default; }
    /** The system default these queues give (none unless set). */
    void setDefault(const QString& queue) { m_default = queue; }
    std::unique_ptr<PageJob> startPageJob(const QString& q, const QString& t, const PageFormat& f) override
    {
        // Hiding works on names() alone: a job for a hidden queue would still reach the real one,
        // here and in sendRaw. A refusal seen in a test therefore comes from Printers.
        return m_real.startPageJob(q, t, f);
    }
    int sendRaw(const QString& q, const QString& t, const QByteArray& b) override { return m_real.sendRaw(q, t, b); }

private:
    PrintQueues& m_real;
    QStringList m_hidden;
    QString m_default;
};

/** The lines of a PDF page as a slip's lines compare with them, the turned company line left out. */
QStringList slipLinesOf(const QByteArray& pdf)
{
    QStringList printed;
    // Trims the line and makes each run of blanks one, which the exact match of removeAll below
    // relies on.
    for (const QString& l : testsupport::pdfLines(pdf))
        printed << l.simplified();
    printed.removeAll("TARVIK DEVELOPING MARKETS");
    return printed;
}

// The later tests print to these two queues; if this one fails, look at the server's setup before
// the printers' code.
TEST(Printers, TheTestServerHasTheSlipAndReportQueues)
{
    CupsQueues queues;
    EXPECT_TRUE(queues.names().contains("Receipt")) << queues.names().join(", ").toStdString();
    EXPECT_TRUE(queues.names().contains("Report"));
}

// Each call is given the other queue's name, to show that the argument has no say in the choice.
TEST(Printers, SetPrinterSelectsReceiptAndSetPrinter2ReportWhateverTheArgument)
{
    CupsQueues cups;
    // Hides nothing; it is used for its empty default, so that current() starts out empty.
    SomeQueues queues(cups, {});
    Printers printers(queues);
    EXPECT_EQ(printers.current(), "") << "no system default in this test";
    EXPECT_TRUE(printers.SetPrinter2("Receipt"));
    EXPECT_EQ(printers.current(), "Report");
    EXPECT_TRUE(printers.SetPrinter("Report"));
    EXPECT_EQ(printers.current(), "Receipt");
    EXPECT_FALSE(printers.SelectNamedPrinter("Kitchen"));
    EXPECT_FALSE(printers.SelectNamedPrinter("  "));
    EXPECT_EQ(printers.current(), "Receipt") << "an unknown name changes nothing";
}

TEST(Printers, WithoutASlipPrinterNothingIsSelectedAndTheDrawerIsRefused)
{
    CupsQueues cups;
    SomeQueues queues(cups, {"Receipt"});
    Printers printers(queues);
    // Report is selected first so that the failed SetPrinter can be seen to leave the selection
    // alone.
    EXPECT_TRUE(printers.SetPrinter2());
    EXPECT_FALSE(printers.SetPrinter());
    EXPECT_EQ(printers.current(), "Report");
    // Refused although Report is selected: the drawer kick goes to Receipt and does not fall back
    // to the current printer.
    EXPECT_THROW(printers.openCashDrawer(), PrintError);
}

// The whole way of a slip: its values become lines, the lines a page job, and the job's PDF is
// read back from the server and compared with the same lines.
TEST(Printers, ASlipPrintedOnReceiptReadsBackAsItsLinesAndTheDrawerKickFollowsIt)
{
    CupsQueues cups;
    Printers printers(cups);
    // startJob is given no queue, so the selection made here decides where the slip lands.
    ASSERT_TRUE(printers.SetPrinter());

    SlipValues v;
    v.header = {"VLM", "Header two", "Header three", "Header four"};
    v.footer = {"Footer one", "", "", ""};
    v.branch = "Dravell";
    v.cashier = "Ann";
    v.member = "00001234";
    // A random number of at most eight digits: 4123456789 would become 23456789.
    v.receiptNo = QString::number(QUuid::createUuid().data1 % 100000000u);
    v.amount = "200";
    v.paidUntil = "2018/3/31";
    v.today = QDate(2018, 2, 5);
    const QStringList lines = ComposeCounterSlip(v);

    // The server keeps jobs of other tests, so a title of its own is what finds this one again.
    const QString title = "Receipt " + QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto job = printers.startJob(title, SlipRoll);
    DrawCounterSlip(job->canvas(), lines, 30, QImage());
    // The page has to be handed over before the drawer is opened, or the kick could get the lower
    // job number.
    job->finish();
    const int drawer = printers.openCashDrawer();

    const int slip = testsupport::jobNumberByTitle("Receipt", title);
    ASSERT_GT(slip, 0);
    // The server numbers jobs upwards as they are created, so a higher number means a later job.
    EXPECT_GT(drawer, slip) << "the drawer opens after the slip";
    const QByteArray pdf = testsupport::jobBytes("Receipt", slip);
    ASSERT_TRUE(pdf.startsWith("%PDF")) << "Qt sends page jobs as PDF";
    // pdftotext joins runs of blanks and reads the turned company line as a line of its own.
    QStringList printed;
    for (const QString& l : testsupport::pdfLines(pdf))
        printed << l.simplified();
    // removeAll returns how many it took out, so the company line must be there exactly once.
    EXPECT_EQ(printed.removeAll("TARVIK DEVELOPING MARKETS"), 1);
    QStringList expected;
    for (const QString& l : lines) {
        // Blank lines, such as those from the empty footers, leave no text in the PDF to compare
        // with.
        if (!l.trimmed().isEmpty())
            expected << l.simplified();
    }
    EXPECT_EQ(printed.join('\n').toStdString(), expected.join('\n').toStdString());
    // The kick must arrive byte for byte, since a slip printer acts on the raw codes.
    EXPECT_EQ(testsupport::jobBytes("Receipt", drawer), DrawerKick());
}

TEST(Printers, AReportJobLandsOnTheReportQueue)
{
    CupsQueues cups;
    Printers printers(cups);
    ASSERT_TRUE(printers.SetPrinter2());
    const QString title = "Report " + QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto job = printers.startJob(title, PageFormat{});
    job->canvas().setFont(Font{});
    job->canvas().textOut(100, 100, "Report line");
    job->finish();
    const int n = testsupport::jobNumberByTitle("Report", title);
    ASSERT_GT(n, 0);
    EXPECT_EQ(testsupport::pdfLines(testsupport::jobBytes("Report", n)), QStringList{"Report line"});
}

TEST(Printers, a_slip_is_printed_through_the_print_thread_on_Receipt_with_the_drawer_after_it)
{
    CupsQueues cups;
    testsupport::HeadlessDesktop desktop;
    Printers printers(cups, &desktop);
    // Starting from Report shows that printSlip itself changes over to Receipt.
    ASSERT_TRUE(printers.SetPrinter2()); // a report printed last
    const QString title = "Receipt " + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QStringList lines{"Korvash", "Receipt Number : 77", "Payment Received : R150"};
    AnswerTime time;
    Printers::SlipProgress progress;
    ASSERT_TRUE(printers.printSlip(
        {.title = title, .draw = [&](Canvas& c) { DrawCounterSlip(c, lines, 30, QImage()); }, .openDrawer = true},
        time, &progress));
    EXPECT_TRUE(progress.pagePrinted);
    EXPECT_EQ(printers.PrinterSetTo, "Receipt");
    EXPECT_EQ(printers.current(), "Receipt");
    EXPECT_GT(time.left(), 0);

    const int slip = testsupport::jobNumberByTitle("Receipt", title);
    ASSERT_GT(slip, 0);
    EXPECT_EQ(slipLinesOf(testsupport::jobBytes("Receipt", slip)), lines);
    // printSlip does not return the kick's number, so it is looked for behind this slip, by title
    // and bytes. A kick left by another test cannot be taken for it.
    const int kick = testsupport::firstJobAfter("Receipt", "Cash drawer", slip, DrawerKick());
    EXPECT_GT(kick, slip) << "the drawer opens after the slip";
}

// The same workstation is asked twice: a slip meant for Receipt is answered with false and prints
// nothing, while one for the current printer prints its page and then throws over the drawer.
TEST(Printers, without_Receipt_a_slip_prints_nothing_and_one_on_the_current_printer_leaves_the_drawer_shut)
{
    CupsQueues cups;
    SomeQueues queues(cups, {"Receipt"});
    // Gives the second slip a printer to go to, as nothing is selected.
    queues.setDefault("Report");
    testsupport::HeadlessDesktop desktop;
    Printers printers(queues, &desktop);
    const QString title = "Slip " + QUuid::createUuid().toString(QUuid::WithoutBraces);
    AnswerTime time;
    Printers::SlipProgress progress;
    EXPECT_FALSE(printers.printSlip({.title = title, .draw = [](Canvas&) {}, .openDrawer = true}, time, &progress));
    EXPECT_FALSE(progress.pagePrinted);
    EXPECT_EQ(printers.PrinterSetTo, "");
    // The system default does not count as a selection, so this stays empty although Report is the
    // default.
    EXPECT_EQ(printers.selected(), "");
    EXPECT_EQ(testsupport::jobNumberByTitle("Receipt", title), 0);

    // A cash sale's slip goes to the current printer on its page; the drawer hangs on "Receipt".
    try {
        printers.printSlip({.title = title,
                            .draw = [](Canvas& c) { c.textOut(100, 100, "Sold"); },
                            .openDrawer = true,
                            .onCurrentPrinter = true},
                           time, &progress);
        ADD_FAILURE() << "the drawer of a workstation without \"Receipt\" was not refused";
    } catch (const PrinterNotAnswering&) {
        // Handlers are tried in order, so this one stands first: a print server that ran out of
        // time must not be mistaken for the refusal expected below.
        ADD_FAILURE() << "the print server answered";
    } catch (const PrintError& e) {
        EXPECT_STREQ(e.what(), "Printer Receipt is not installed.");
    }
    // Set although the call threw, which is how a caller learns that the page is already out and
    // only the drawer failed.
    EXPECT_TRUE(progress.pagePrinted);
    const int page = testsupport::jobNumberByTitle("Report", title);
    ASSERT_GT(page, 0);
    EXPECT_EQ(testsupport::pdfLines(testsupport::jobBytes("Report", page)), QStringList{"Sold"});
}

} // namespace

// A long run leaves more jobs on its print server than libcups's own job
// list answers (the first 500): the newest is still found by its title.
TEST(Printers, a_job_is_found_by_its_title_behind_more_jobs_than_the_server_lists_at_once)
{
    // A server of its own keeps the 510 jobs away from the other tests. Declared first, it is
    // still running when everything below is done with it.
    testsupport::PrivatePrintServer server;
    ASSERT_TRUE(server.started());
    const QByteArray suiteServer = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", server.socket().toUtf8());
    // Puts the suite's server back on every way out, a failed assertion included, so that later
    // tests do not ask a server that is gone.
    const auto restore = qScopeGuard([&] { qputenv("CUPS_SERVER", suiteServer); });
    // Jobs created and never sent: the server keeps them, listed, without printing a page.
    const QByteArray socket = server.socket().toUtf8();
    // The socket's path stands in the host's place; the 1 asks for a blocking connection and 30000
    // is the time limit in milliseconds.
    http_t* http = httpConnect2(socket.constData(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1,
                                30000, nullptr);
    ASSERT_NE(http, nullptr);
    // Ten more than the 500 that one list holds, so the newest job cannot be reached by reading a
    // single list.
    for (int i = 0; i < 510; ++i) {
        ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                     "ipp://localhost/printers/Receipt");
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, "Earlier slip");
        // cupsDoRequest frees the request itself; the answer it returns belongs to the caller and
        // is deleted here.
        ippDelete(cupsDoRequest(http, request, "/printers/Receipt"));
    }
    httpClose(http);

    CupsQueues queues(server.socket());
    const QString title = "Receipt " + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const int sent = queues.sendRaw("Receipt", title, DrawerKick());
    // Shows that the new job stands behind all the earlier ones, without which the search below
    // would prove nothing.
    ASSERT_GT(sent, 510);
    EXPECT_EQ(testsupport::jobNumberByTitle("Receipt", title), sent);
    EXPECT_EQ(testsupport::jobBytes("Receipt", sent), DrawerKick());
    // Counts past the 500 as well, and confirms that every request of the loop really made a job.
    EXPECT_EQ(testsupport::jobNumbersByTitle("Receipt", "Earlier slip").size(), 510u);
}
