#pragma once
// The claims printouts in tests: print queues that keep every page job on a
// recording canvas, and the jobs the test print server's "Report" received.

#include "print/printers.h"
#include "print/printqueues.h"
#include "print/recordingcanvas.h"
#include "shell/tform1.h"
#include "support/printserver.h"
#include "support/recordedqueues.h"
#include "ui/controls.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryFile>

#include <memory>
#include <vector>

namespace claimstest {

using testsupport::RecordedQueues;

/** The texts of one print job, in the order drawn. */
using PrintedJob = std::vector<print::CanvasOp>;

/** Clicks the button with the window printing on recording queues; the texts of each job it sent. */
inline std::vector<PrintedJob> printedBy(shell::TForm1& form, ui::Button& button)
{
    auto queues = std::make_unique<RecordedQueues>();
    RecordedQueues& recorded = *queues;
    form.printQueues = std::move(queues);
    form.printers = std::make_unique<print::Printers>(*form.printQueues);
    button.click();
    std::vector<PrintedJob> jobs;
    for (const auto& j : recorded.jobs) {
        EXPECT_TRUE(j->finished) << j->title.toStdString();
        jobs.push_back(j->canvas.texts());
    }
    return jobs;
}

/** The text printed on this line of the job, the lines `spacing` apart. */
inline QString lineOf(const PrintedJob& job, int line, int spacing = 40)
{
    for (const print::CanvasOp& op : job)
        if (op.at.top() == spacing * line)
            return op.text;
    return QStringLiteral("(no line %1)").arg(line);
}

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
