#pragma once
// The private print server of the test command (scripts/printserver): its
// queues "Receipt", "Report" and "PDF" write every job to a file of its own,
// <server folder>/out/<queue>/<job number>. CUPS_SERVER, the server's socket,
// is exported by scripts/test; without it these helpers fail the test.
// Header only: include it from test programs that link the print layer.

#include "print/printqueues.h"
#include "print/printthread.h"
#include "support/privateprintserver.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QTimer>

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <atomic>
#include <vector>

namespace testsupport {

/** The real queues with "Receipt" hidden, as on a workstation without a slip printer. */
class QueuesWithoutReceipt final : public print::PrintQueues
{
public:
    QStringList names() const override
    {
        QStringList n = m_real.names();
        n.removeAll("Receipt");
        return n;
    }
    QString systemDefault() const override { return "Report"; }
    std::unique_ptr<print::PageJob> startPageJob(const QString& q, const QString& t,
                                                 const print::PageFormat& f) override
    {
        return m_real.startPageJob(q, t, f);
    }
    int sendRaw(const QString& q, const QString& t, const QByteArray& b) override { return m_real.sendRaw(q, t, b); }

private:
    print::CupsQueues m_real;
};

/**
 * The real queues behind a print server that, while `answering` is off,
 * does not answer in time: each request ends at once as one whose slip's
 * time is spent (print::PrinterNotAnswering). How a screen ends then is
 * tested with it; the wait itself against a stopped server of the test's own.
 */
class SilentQueues final : public print::PrintQueues
{
public:
    QStringList names() const override
    {
        refuse();
        return m_real.names();
    }
    QString systemDefault() const override
    {
        refuse();
        return m_real.systemDefault();
    }
    std::unique_ptr<print::PageJob> startPageJob(const QString& q, const QString& t,
                                                 const print::PageFormat& f) override
    {
        refuse();
        return m_real.startPageJob(q, t, f);
    }
    int sendRaw(const QString& q, const QString& t, const QByteArray& b) override
    {
        refuse();
        return m_real.sendRaw(q, t, b);
    }

    std::atomic<bool> answering = false;

private:
    void refuse() const
    {
        if (!answering)
            throw print::PrinterNotAnswering();
    }
    print::CupsQueues m_real;
};

/** The folder the queue's jobs land in; empty (and the test failed) without the test print server. */
inline QString printOutFolder(const QString& queue)
{
    const QString server = qEnvironmentVariable("CUPS_SERVER");
    if (!server.startsWith(QLatin1Char('/'))) {
        ADD_FAILURE() << "CUPS_SERVER does not name the test print server's socket: run the tests with scripts/test";
        return {};
    }
    return QFileInfo(server).absolutePath() + QStringLiteral("/out/") + queue;
}

/**
 * The numbers of the queue's jobs whose title passes, in order. The server
 * answers at most 500 jobs a Get-Jobs (libcups's cupsGetJobs2 asks once,
 * so a long run would not find its newest): asked page by page, each from
 * the job after the last one seen. The attributes asked are libcups's own,
 * which have the server read each job whole (asked fewer, a job finishing
 * meanwhile may be answered without its title).
 */
template <class TitlePasses>
std::vector<int> jobNumbersWhere(const QString& queue, TitlePasses passes)
{
    std::vector<int> found;
    const QByteArray server = qgetenv("CUPS_SERVER");
    http_t* http = httpConnect2(server.constData(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1,
                                30000, nullptr);
    if (!http) {
        ADD_FAILURE() << "the print server " << server.toStdString() << " cannot be reached";
        return found;
    }
    const QByteArray uri = "ipp://localhost/printers/" + queue.toUtf8();
    const char* wanted[] = {"document-format",    "job-id",          "job-k-octets",       "job-name",
                            "job-originating-user-name", "job-printer-uri", "job-priority", "job-state",
                            "time-at-completed",  "time-at-creation", "time-at-processing"};
    for (int first = 1;;) {
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "first-job-id", first);
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(std::size(wanted)),
                      nullptr, wanted);
        ipp_t* answer = cupsDoRequest(http, request, "/");
        if (!answer || cupsLastError() > IPP_STATUS_OK_CONFLICTING)
            ADD_FAILURE() << "the print server did not list its jobs: " << cupsLastErrorString();
        // One group of attributes a job, in any order, between separators.
        int last = 0;
        int id = 0;
        QString title;
        const auto job = [&] {
            if (id > 0 && passes(title))
                found.push_back(id);
            last = std::max(last, id);
            id = 0;
            title.clear();
        };
        for (ipp_attribute_t* a = ippFirstAttribute(answer); a; a = ippNextAttribute(answer)) {
            const char* name = ippGetName(a);
            if (!name)
                job();
            else if (!strcmp(name, "job-id"))
                id = ippGetInteger(a, 0);
            else if (!strcmp(name, "job-name"))
                title = QString::fromUtf8(ippGetString(a, 0, nullptr));
        }
        job();
        ippDelete(answer);
        if (last < first)
            break;
        first = last + 1;
    }
    httpClose(http);
    std::sort(found.begin(), found.end());
    return found;
}

/** The numbers of every job of that title on the queue, in order. */
inline std::vector<int> jobNumbersByTitle(const QString& queue, const QString& title)
{
    return jobNumbersWhere(queue, [&title](const QString& t) { return t == title; });
}

/**
 * The numbers of every job on the queue as the server took them, in order:
 * a job is listed once printed, though its bytes may land in the out folder
 * later (jobBytes waits for them).
 */
inline std::vector<int> jobNumbers(const QString& queue)
{
    return jobNumbersWhere(queue, [](const QString&) { return true; });
}

/** The number of the newest job of that title on the queue, 0 when there is none. */
inline int jobNumberByTitle(const QString& queue, const QString& title)
{
    const std::vector<int> jobs = jobNumbersByTitle(queue, title);
    return jobs.empty() ? 0 : jobs.back();
}

/** The path of job number `job`'s file in a queue's out folder, once it lands there (30 s at most). */
inline QString landedJobFile(const QString& folder, int job)
{
    const QString path = folder + QStringLiteral("/%1").arg(job, 6, 10, QLatin1Char('0'));
    if (!QFileInfo::exists(path)) {
        QFileSystemWatcher watcher({folder});
        QEventLoop loop;
        QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, [&] {
            if (QFileInfo::exists(path))
                loop.quit();
        });
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        if (!QFileInfo::exists(path))
            loop.exec();
    }
    return path;
}

/**
 * The bytes of job number `job` of the queue, once the server has written
 * them (it waits on the folder's change notices, for 30 s at most; a job
 * that never lands fails the test).
 */
inline QByteArray jobBytes(const QString& queue, int job)
{
    const QString folder = printOutFolder(queue);
    if (folder.isEmpty() || job <= 0)
        return {};
    QFile f(landedJobFile(folder, job));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "job " << job << " never reached " << folder.toStdString();
        return {};
    }
    return f.readAll();
}

/**
 * The first job of that title on the queue numbered above `after` whose
 * bytes are `bytes`, 0 when there is none. Other test programs print on the
 * same server meanwhile, so their jobs take the numbers in between.
 */
inline int firstJobAfter(const QString& queue, const QString& title, int after, const QByteArray& bytes)
{
    for (int n : jobNumbersByTitle(queue, title))
        if (n > after && jobBytes(queue, n) == bytes)
            return n;
    return 0;
}

/** The text of a PDF as pdftotext reads it, one line a line. */
inline QStringList pdfLines(const QByteArray& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-"), QStringLiteral("-")});
    p.write(pdf);
    p.closeWriteChannel();
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (QString& l : lines)
        l = l.trimmed();
    lines.removeAll(QString());
    lines.removeAll(QStringLiteral("\f"));
    return lines;
}

/** Lines as a slip's PDF text compares with them: blank lines dropped, runs of blanks made one. */
inline QStringList slipText(const QStringList& lines)
{
    QStringList out;
    for (const QString& l : lines)
        if (!l.simplified().isEmpty())
            out << l.simplified();
    return out;
}

/** Expects job number `job` of the queue to print the composed slip lines. */
inline void expectSlipPrinted(const QString& queue, int job, const QStringList& composed)
{
    EXPECT_EQ(slipText(pdfLines(jobBytes(queue, job))), slipText(composed));
}

} // namespace testsupport
