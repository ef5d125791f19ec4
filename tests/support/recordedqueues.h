#pragma once
// Print queues for tests: one printer "Report", the system default, that
// keeps every page job on a recording canvas instead of printing it; and a
// workstation without printers.

#include "print/printqueues.h"
#include "print/recordingcanvas.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>
#include <vector>

namespace testsupport {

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

/** A workstation without printers: no queue, no system default, so no current printer. */
class NoPrintQueues final : public print::PrintQueues
{
public:
    QStringList names() const override { return {}; }
    QString systemDefault() const override { return {}; }
    std::unique_ptr<print::PageJob> startPageJob(const QString&, const QString&, const print::PageFormat&) override
    {
        throw std::logic_error("no queue to print on");
    }
    int sendRaw(const QString&, const QString&, const QByteArray&) override { return 0; }
};

} // namespace testsupport
