// A print server that stalls in the middle of one request of a counter
// receipt's slip: the queue lookups, the page's Create-Job and Send-Document,
// the drawer kick's Create-Job and Send-Document. A proxy of the test's own
// (support/stallingprintproxy.h) holds that request in front of a print
// server of this program's own until the cashier has been told, then lets it
// go as a late network would: what comes out afterwards must be what the
// cashier was told, never a slip after "not printed" nor a drawer after "not
// opened". The slip's time runs on a clock of the test's own, moved on by
// the window's repaint once the request is held: nothing waits on the wall
// clock but the print server itself.
#include "receiptfixture.h"

#include "print/printers.h"
#include "print/printqueues.h"
#include "print/printthread.h"
#include "receipts/slipnotes.h"
#include "support/printserver.h"
#include "support/stallingprintproxy.h"

#include <QFile>

#include <cups/cups.h>

#include <atomic>
#include <optional>

namespace {

/** What the cashier is told of the slip. */
enum class Told { NotPrinted, MayStillPrint, DrawerShut, DrawerMayOpen };
/** What came out once the stalled request went on. */
struct Out
{
    bool page;
    bool drawer;
};

struct Stall
{
    const char* request;
    ipp_op_t operation;
    int occurrence;
    testsupport::StallingPrintProxy::From from;
    Told told;
    Out out;
};

/**
 * A document held from its body may still have reached its point of no
 * return before the slip's time ran out (libcups waits up to a second for
 * the server's go-ahead, then sends the body regardless; on a loaded machine
 * the window's next look comes later): then it is told as wholly sent.
 */
std::optional<Told> toldOnceWhollySent(const Stall& stall)
{
    if (stall.operation != IPP_OP_SEND_DOCUMENT || stall.from != testsupport::StallingPrintProxy::From::Body)
        return std::nullopt;
    return stall.told == Told::NotPrinted ? Told::MayStillPrint : Told::DrawerMayOpen;
}

/** One job of the private server: its title, state and whether it holds a document. */
struct Job
{
    int id;
    QString title;
    int state;
    int documents;
};


class SlipStallTest : public receipttest::ReceiptScreenFixture
{
protected:
    static void SetUpTestSuite()
    {
        s_server = new testsupport::PrivatePrintServer;
        ASSERT_TRUE(s_server->started()) << "the test's own print server did not start";
    }
    static void TearDownTestSuite() { delete s_server; }
    static QString socket() { return s_server->socket(); }
    static QString outFolder() { return s_server->outFolder(QStringLiteral("Receipt")); }

    /** The private server's jobs on "Receipt" numbered above `after`. */
    static std::vector<Job> jobsAfter(int after)
    {
        const QByteArray path = socket().toUtf8();
        http_t* http = httpConnect2(path.constData(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1,
                                    5000, nullptr);
        std::vector<Job> out;
        if (!http) {
            ADD_FAILURE() << "the test's print server cannot be reached";
            return out;
        }
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                     "ipp://localhost/printers/Receipt");
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
        const char* wanted[] = {"job-id", "job-name", "job-state", "number-of-documents"};
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr, wanted);
        ipp_t* answer = cupsDoRequest(http, request, "/");
        Job job{0, {}, 0, 0};
        const auto keep = [&] {
            if (job.id > after)
                out.push_back(job);
            job = {0, {}, 0, 0};
        };
        for (ipp_attribute_t* a = ippFirstAttribute(answer); a; a = ippNextAttribute(answer)) {
            const QByteArray name = ippGetName(a) ? ippGetName(a) : "";
            if (name.isEmpty() && job.id)
                keep();
            else if (name == "job-id")
                job.id = ippGetInteger(a, 0);
            else if (name == "job-name")
                job.title = QString::fromUtf8(ippGetString(a, 0, nullptr));
            else if (name == "job-state")
                job.state = ippGetInteger(a, 0);
            else if (name == "number-of-documents")
                job.documents = ippGetInteger(a, 0);
        }
        if (job.id)
            keep();
        ippDelete(answer);
        httpClose(http);
        return out;
    }
    static int lastJob()
    {
        int last = 0;
        for (const Job& j : jobsAfter(0))
            last = std::max(last, j.id);
        return last;
    }

    /**
     * The bytes the job printed: its file in the out folder once it lands;
     * none, at once, when the server holds it so that it never prints
     * (cancelled, aborted, or waiting for a document that never came).
     */
    static std::optional<QByteArray> printed(const Job& job)
    {
        const bool never = job.state == IPP_JSTATE_CANCELED || job.state == IPP_JSTATE_ABORTED
                           || (job.state == IPP_JSTATE_HELD && job.documents == 0);
        QFile f(never ? outFolder() + QStringLiteral("/%1").arg(job.id, 6, 10, QLatin1Char('0'))
                      : testsupport::landedJobFile(outFolder(), job.id));
        if (!f.open(QIODevice::ReadOnly)) {
            if (!never)
                ADD_FAILURE() << "job " << job.id << " in state " << job.state << " never landed";
            return std::nullopt;
        }
        return f.readAll();
    }

    QStringList warnings() const
    {
        QStringList out;
        for (const auto& m : desktop.messagesOf(ui::MessageKind::Warning))
            out << m.text;
        return out;
    }

    /** The slip's clock: moved on by the window's repaint once the proxy holds its request. */
    std::atomic<qint64> m_waitClock = 0;
    static testsupport::PrivatePrintServer* s_server;
};

testsupport::PrivatePrintServer* SlipStallTest::s_server = nullptr;

TEST_F(SlipStallTest, what_the_cashier_is_told_is_what_comes_out_once_the_stalled_request_goes_on)
{
    // The counter save asks: the queues before the save (for the audit row's
    // printer), the queues again for the slip, then the page's and the
    // kick's Create-Job and Send-Document, in that order.
    constexpr auto Body = testsupport::StallingPrintProxy::From::Body;
    constexpr auto Answer = testsupport::StallingPrintProxy::From::Answer;
    const Stall stalls[] = {
        {"the queue lookup before the save", IPP_OP_CUPS_GET_PRINTERS, 1, Body, Told::NotPrinted, {false, false}},
        {"the slip's queue lookup", IPP_OP_CUPS_GET_PRINTERS, 2, Body, Told::NotPrinted, {false, false}},
        {"the page's Create-Job", IPP_OP_CREATE_JOB, 1, Body, Told::NotPrinted, {false, false}},
        {"the page's Create-Job, answer held", IPP_OP_CREATE_JOB, 1, Answer, Told::NotPrinted, {false, false}},
        {"the page's Send-Document", IPP_OP_SEND_DOCUMENT, 1, Body, Told::NotPrinted, {false, false}},
        // Wholly sent: the program cannot know, and says the slip may still come out.
        {"the page's Send-Document, answer held", IPP_OP_SEND_DOCUMENT, 1, Answer, Told::MayStillPrint,
         {true, false}},
        {"the kick's Create-Job", IPP_OP_CREATE_JOB, 2, Body, Told::DrawerShut, {true, false}},
        {"the kick's Create-Job, answer held", IPP_OP_CREATE_JOB, 2, Answer, Told::DrawerShut, {true, false}},
        {"the kick's Send-Document", IPP_OP_SEND_DOCUMENT, 2, Body, Told::DrawerShut, {true, false}},
        {"the kick's Send-Document, answer held", IPP_OP_SEND_DOCUMENT, 2, Answer, Told::DrawerMayOpen,
         {true, true}},
    };
    today(QDate(2024, 3, 15));
    form.db().exec(QStringLiteral("SET timestamp = %1").arg(desktop.fakeClock().now().toSecsSinceEpoch()));
    int k = 0;
    for (const Stall& stall : stalls) {
        SCOPED_TRACE(stall.request);
        desktop.clearMessages();
        const QString member = QStringLiteral("000072%1").arg(k, 2, 10, QLatin1Char('0'));
        const QString receipt = number(k++);
        policy(member, QDate(2024, 3, 31));
        open(member);
        const int before = lastJob();

        testsupport::StallingPrintProxy proxy(socket(), stall.operation, stall.occurrence, stall.from);
        print::CupsQueues queues(proxy.address());
        form.printers = std::make_unique<print::Printers>(queues, &desktop, [this] { return m_waitClock.load(); });
        // Each repaint while the request is held spends the slip's time.
        bool looking = true;
        std::function<void()> repaint = [&] {
            if (!looking)
                return;
            if (proxy.holding())
                m_waitClock += print::SlipAnswerMilliseconds;
            desktop.duringRepaint(repaint);
        };
        desktop.duringRepaint(repaint);
        receive("100");
        looking = false;
        desktop.processMessages();
        // The program's end of every request is closed: its print thread has ended them all.
        form.printers.reset();
        EXPECT_TRUE(proxy.holding()) << "the request was not stalled";

        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) AS v FROM lidkwit WHERE lidno = '%1'").arg(member)), "1");
        const QString reason = receipts::NotAnsweredText();
        const auto text = [&](Told t) {
            return t == Told::NotPrinted
                       ? receipts::SavedNotPrinted.arg(reason, "receipt", receipt, receipts::ReprintFromReceiptsTab)
                   : t == Told::MayStillPrint
                       ? receipts::SavedMayPrint.arg(reason, "receipt", receipt, receipts::ReprintFromReceiptsTab)
                   : t == Told::DrawerShut ? receipts::SavedDrawerShut.arg(reason, "receipt", receipt)
                                           : receipts::SavedDrawerMayOpen.arg(reason, "receipt", receipt);
        };
        const std::optional<Told> later = toldOnceWhollySent(stall);
        const bool toldLater = later && warnings().join('\n') == text(*later);
        if (!toldLater)
            EXPECT_EQ(warnings().join('\n').toStdString(), text(stall.told).toStdString());

        // The stalled request goes on, late; the server answers all that reached it.
        proxy.release();
        ASSERT_TRUE(proxy.drained(30000)) << "the print server did not end its connections";
        bool page = false;
        bool drawer = false;
        for (const Job& job : jobsAfter(before)) {
            const std::optional<QByteArray> bytes = printed(job);
            if (!bytes)
                continue;
            if (*bytes == print::DrawerKick())
                drawer = true;
            else if (bytes->startsWith("%PDF"))
                page = true;
            else
                ADD_FAILURE() << "job " << job.id << " printed something else: " << bytes->left(40).toStdString();
        }
        if (toldLater) {
            // Told it may still come out: whatever came out, never a drawer after "not opened".
            if (*later == Told::MayStillPrint)
                EXPECT_FALSE(drawer) << "the cash drawer opened after \"not opened\"";
            else
                EXPECT_TRUE(page) << "the slip's page";
            continue;
        }
        EXPECT_EQ(page, stall.out.page) << "the slip's page";
        EXPECT_EQ(drawer, stall.out.drawer) << "the cash drawer";
    }
}

} // namespace
