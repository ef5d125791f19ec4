#pragma once
// The claims printouts in tests: print queues that keep every page job on a
// recording canvas, and the jobs the test print server's "Report" received.

#include "print/printqueues.h"
#include "print/recordingcanvas.h"
#include "support/printserver.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryFile>

#include <memory>
#include <vector>

namespace claimstest {

/** Queues of one printer "Report", the system default, that keep every page job on a recording canvas. */
class RecordedQueues final : public print::PrintQueues
{
public:
    struct Job
    {
        QString queue, title;
        print::RecordingCanvas canvas;
        bool finished = false;
    };

    QStringList names() const override { return {QStringLiteral("Report")}; }
    QString systemDefault() const override { return QStringLiteral("Report"); }
    std::unique_ptr<print::PageJob> startPageJob(const QString& queue, const QString& title,
                                                 const print::PageFormat&) override
    {
        jobs.push_back(std::make_unique<Job>());
        jobs.back()->queue = queue;
        jobs.back()->title = title;
        return std::make_unique<Page>(*jobs.back());
    }
    int sendRaw(const QString&, const QString&, const QByteArray&) override { return 0; }

    std::vector<std::unique_ptr<Job>> jobs;

private:
    class Page final : public print::PageJob
    {
    public:
        explicit Page(Job& job) : m_job(job) {}
        print::Canvas& canvas() override { return m_job.canvas; }
        void finish() override { m_job.finished = true; }

    private:
        Job& m_job;
    };
};

/** The pages of a PDF, as pdfinfo counts them. */
inline int pageCount(const QByteArray& pdf)
{
    QTemporaryFile file;
    if (!file.open() || file.write(pdf) != pdf.size() || !file.flush())
        return -1;
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {file.fileName()});
    if (!p.waitForFinished(30000))
        return -1;
    const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = pages.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

/**
 * The newest job of this title on the test print server's "Report" is one
 * page whose text, read back with pdftotext, holds every line (blanks
 * collapsed on both sides).
 */
inline void expectReportPage(const QString& title, const QStringList& lines)
{
    const int job = testsupport::jobNumberByTitle(QStringLiteral("Report"), title);
    ASSERT_GT(job, 0) << title.toStdString();
    const QByteArray pdf = testsupport::jobBytes(QStringLiteral("Report"), job);
    EXPECT_EQ(pageCount(pdf), 1) << title.toStdString();
    QStringList text = testsupport::pdfLines(pdf);
    for (QString& l : text)
        l = l.simplified();
    for (const QString& line : lines)
        EXPECT_TRUE(text.contains(line.simplified())) << title.toStdString() << ": " << line.toStdString() << "\n"
                                                      << text.join('\n').toStdString();
}

} // namespace claimstest
