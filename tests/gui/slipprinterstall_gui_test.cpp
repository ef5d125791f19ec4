// A print server that stops answering in the middle of a counter receipt's
// save: a print server of the test's own (scripts/printserver), stopped with
// SIGSTOP as the save starts, never the suite's, which every other test
// program prints on. The window keeps answering throughout (a timer of its
// own thread ticks, as the program's desktop lets the toolkit run while it
// repaints), the receipt is stored once, the cashier is told within the
// slip's time (print::SlipAnswerMilliseconds, 5 s of waiting for the print
// system, plus the save) that its slip was not printed and how to print it
// again, and once the server runs again the reprint prints it. This test
// waits on the wall clock for that time: the stopped server is a real
// process, and the bound is what it tests.
#include "gui/mainwindowhost.h"
#include "members/memberscreen.h"
#include "operatorinput.h"
#include "print/printers.h"
#include "print/printqueues.h"
#include "print/printthread.h"
#include "receipts/receipthistory.h"
#include "receipts/receiptscreen.h"
#include "receipts/receiptscreens.h"
#include "receipts/slipnotes.h"
#include "support/memberscreenfixture.h"
#include "support/printserver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

#include <signal.h>

namespace {

class SlipPrinterStallGui : public testsupport::MemberScreenTest
{
protected:
    void beforeSignIn() override
    {
        exec("UPDATE lededata SET initialpayment = '90', premie = '90', bettot = '2024-03-31' "
             "WHERE lidno = '00001002'");
        desktop.fakeClock().set(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        writePicture(testsupport::kProgramFolder + "/tarvik.bmp", Qt::white, QSize(70, 50));
    }

    void afterSignIn() override
    {
        shell::LoginState& login = form.login;
        login.PrinterOn = "Y";
        login.PrintSpaceRec = 30;
        login.recHeader = {"VLM", "Main Road 1", "Header three", "Header four"};
        login.recFooter = {"Footer one", "", "", ""};
        // The desk's server time is the day's: the receipt is today's for its reprint.
        form.db().exec(QStringLiteral("SET timestamp = %1").arg(desktop.fakeClock().now().toSecsSinceEpoch()));

        ASSERT_TRUE(m_server.isValid());
        ASSERT_TRUE(printServer({"start", m_server.path()})) << "the test's own print server did not start";
        m_suiteServer = qgetenv("CUPS_SERVER");
        qputenv("CUPS_SERVER", QDir(m_server.path()).filePath("cups.sock").toUtf8());
        // Printers whose print thread is new, so that it finds this server.
        form.printers = std::make_unique<print::Printers>(*form.printQueues, &desktop);
    }

    void TearDown() override
    {
        wake();
        printServer({"stop", m_server.path()});
        qputenv("CUPS_SERVER", m_suiteServer);
        MemberScreenTest::TearDown();
    }

    bool printServer(const QStringList& arguments)
    {
        QProcess p;
        p.start(QStringLiteral(BRANNOCK_SOURCE_DIR "/scripts/printserver"), arguments);
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    pid_t serverPid() const
    {
        QFile f(QDir(m_server.path()).filePath("cupsd.pid"));
        return f.open(QIODevice::ReadOnly) ? pid_t(f.readAll().trimmed().toLongLong()) : 0;
    }
    void stop() { ::kill(serverPid(), SIGSTOP); }
    void wake()
    {
        if (serverPid() > 0)
            ::kill(serverPid(), SIGCONT);
    }

    /** The files the server's "Receipt" queue wrote: one a job. */
    QStringList receiptJobs() const
    {
        return QDir(QDir(m_server.path()).filePath("out/Receipt")).entryList(QDir::Files);
    }

    QStringList warnings() const
    {
        QStringList out;
        for (const auto& m : desktop.messagesOf(ui::MessageKind::Warning))
            out << m.text;
        return out;
    }

    QTemporaryDir m_server;
    QByteArray m_suiteServer;
};

TEST_F(SlipPrinterStallGui, a_stopped_print_server_holds_the_counter_only_for_the_slip_time_and_then_reprints)
{
    gui::MainWindowHost host(form);
    host.show();
    members::MemberScreen& s = *form.Members;
    s.EditFind.type(QStringLiteral("00001002"));
    s.Pages.choose(s.ReceiptsTab);
    guitest::press(host, QStringLiteral("NewRec"));
    ASSERT_TRUE(s.PanNewRec.visible());
    guitest::typeInto(host, QStringLiteral("Payment"), QStringLiteral("180"));
    QTest::keyClick(host.widgetOf(QStringLiteral("Payment")), Qt::Key_Tab);
    guitest::settle(host);
    const qint64 receiptsBefore = rowCount("lidkwit");

    // A timer of the window's thread: each tick is the window answering.
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> ticks;
    QTimer beat;
    beat.setInterval(100);
    QObject::connect(&beat, &QTimer::timeout, [&] { ticks.push_back(clock.elapsed()); });
    beat.start();
    // The window's repaint lets the toolkit run, as the program's desktop does.
    bool repainting = true;
    std::function<void()> repaint = [&] {
        QCoreApplication::processEvents();
        if (repainting)
            desktop.duringRepaint(repaint);
    };
    // The print server stops as the save starts (its first repaint, before it asks for the slip printer).
    desktop.duringRepaint([&] {
        stop();
        desktop.duringRepaint(repaint);
    });
    const qint64 pressed = clock.elapsed();
    guitest::press(host, QStringLiteral("SaveRec"));
    const qint64 told = clock.elapsed();
    beat.stop();
    repainting = false;
    desktop.processMessages();

    // Told within the slip's time and the save, after waiting that time for the stopped server.
    EXPECT_GE(told - pressed, print::SlipAnswerMilliseconds - 100);
    EXPECT_LE(told - pressed, print::SlipAnswerMilliseconds + 2000);
    // The window answered throughout: never a second without a tick.
    std::vector<qint64> during{pressed};
    for (qint64 t : ticks)
        if (t > pressed && t < told)
            during.push_back(t);
    during.push_back(told);
    qint64 longest = 0;
    for (std::size_t i = 1; i < during.size(); ++i)
        longest = std::max(longest, during[i] - during[i - 1]);
    EXPECT_LT(longest, 1000) << "the window did not answer for " << longest << " ms";
    EXPECT_GE(during.size(), 20u);

    // Stored once; the cashier told it is saved, its slip not printed, and how to print it again.
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(rowCount("lidkwit"), receiptsBefore + 1);
    const QString number = form.Receipts->RecNr.text();
    EXPECT_EQ(warnings(), QStringList{receipts::SavedNotPrinted.arg(receipts::NotAnsweredText(), "receipt", number,
                                                                    receipts::ReprintFromReceiptsTab)});
    EXPECT_FALSE(s.PanNewRec.visible()) << "Save is not offered again for the stored receipt";
    EXPECT_FALSE(QFile::exists(local(testsupport::kProgramFolder + "/" + receipts::SlipsNotPrintedFile)))
        << "the cashier was told: nothing is left for the next start";

    // The server runs again: the receipt's row on the Receipts tab prints its copy, nothing else came out.
    wake();
    auto* grid = qobject_cast<QTableWidget*>(host.widgetOf(QStringLiteral("Recs")));
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(grid->item(1, 0), nullptr);
    ASSERT_EQ(grid->item(1, 0)->text(), number);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(1, 0)).center());
    guitest::settle(host);
    ASSERT_TRUE(form.receiptScreens->History.RePrint.visible());
    guitest::press(host, QStringLiteral("Button32"));
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    QStringList printed = testsupport::pdfLines(testsupport::jobBytes(QStringLiteral("Receipt"), 1));
    for (QString& l : printed)
        l = l.simplified();
    const QString copy = printed.join('\n');
    EXPECT_TRUE(copy.contains(QStringLiteral("Receipt Copy"))) << copy.toStdString();
    EXPECT_TRUE(copy.contains(QStringLiteral("Receipt Number : ") + number)) << copy.toStdString();
    EXPECT_EQ(receiptJobs(), QStringList{QStringLiteral("000001")}) << "no slip nor drawer kick came out late";
    EXPECT_EQ(rowCount("lidkwit"), receiptsBefore + 1);
}

} // namespace
