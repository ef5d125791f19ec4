/*
 * Carries one press of a Run button. A ReportRun keeps the caption, step and counters of the
 * running report and turns them into the one text shown in RepProgress. RunFile writes a report's
 * lines and feeds the line counter, while the report itself counts the rows it reads. The list of
 * files written lasts for the whole run, whereas begin() resets the rest for the next report.
 */
#include "reports/runframe.h"

#include "reports/reportformats.h"
#include "reports/reportscreen.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

#include <algorithm>

namespace reports {

namespace {

/** The progress label is refreshed at least this often while a report reads or writes. */
constexpr qint64 ProgressEveryLines = 500;

} // namespace

int TabRight(RunKind kind)
{
    switch (kind) {
    case RunKind::Policies:
        return 9;
    case RunKind::Financial:
        return 39;
    case RunKind::Other:
        return 40;
    case RunKind::Branch:
        return 41;
    }
    return 0;
}

RunPacer::RunPacer(ui::Desktop& desktop)
    : m_desktop(desktop)
    , m_sinceMs(desktop.clock().nowMs())
{
}

void RunPacer::pause(int milliseconds)
{
    // With 200 ms of work since the last pause, a request for 1000 ms waits 200; with 5000 ms of
    // work it waits 1000. A clock set back counts as no work, not as a negative pause.
    const qint64 worked = std::max<qint64>(0, m_desktop.clock().nowMs() - m_sinceMs);
    m_desktop.pause(int(std::min<qint64>(milliseconds, worked)));
    // Taken after the pause, so that the waiting is not counted as work next time.
    m_sinceMs = m_desktop.clock().nowMs();
}

ReportRun::ReportRun(shell::TForm1& f, ReportScreen& s)
    : form(f)
    , screen(s)
    , m_pacer(f.desktop())
{
}

void ReportRun::begin(const QString& caption)
{
    m_caption = caption.simplified();
    // "Post for day :" becomes "Post for day", since progressText() adds its own colon.
    if (m_caption.endsWith(QLatin1Char(':')))
        m_caption = m_caption.chopped(1).trimmed();
    m_step.clear();
    m_lines = 0;
    m_read = 0;
    // -1 means that no total is known; 0 is a real total and shows as "0 of 0 read".
    m_readTotal = -1;
    showProgress();
}

void ReportRun::audit(const QString& description)
{
    WriteReportAudit(form, description);
}

void ReportRun::pause(int milliseconds)
{
    showProgress();
    m_pacer.pause(milliseconds);
}

void ReportRun::repaint()
{
    showProgress();
    form.desktop().processMessages();
}

void ReportRun::keepAwake()
{
    form.login.Nowlogged = 0;
}

void ReportRun::countLine()
{
    if (++m_lines % ProgressEveryLines == 0)
        showProgress();
}

void ReportRun::countRead()
{
    if (++m_read % ProgressEveryLines == 0)
        showProgress();
}

void ReportRun::setReadTotal(qint64 total)
{
    m_readTotal = total;
    showProgress();
}

void ReportRun::setStep(const QString& step)
{
    m_step = step;
    // Only the rows read start again; the line count goes on through the report's steps.
    m_read = 0;
    m_readTotal = -1;
    showProgress();
}

QString ReportRun::progressText() const
{
    // Appended to one buffer, not formatted: a long run shows it at every repaint.
    QString text;
    text.reserve(m_caption.size() + m_step.size() + 64);
    text += m_caption;
    if (!m_step.isEmpty())
        text.append(u" : ").append(m_step);
    text += u" : ";
    if (m_readTotal >= 0)
        text.append(QString::number(m_read)).append(u" of ").append(QString::number(m_readTotal)).append(u" read, ");
    else if (m_read > 0 || !m_step.isEmpty())
        text.append(QString::number(m_read)).append(u" read, ");
    text.append(QString::number(m_lines)).append(u" lines");
    return text;
}

void ReportRun::showProgress()
{
    screen.RepProgress.setCaption(progressText());
}

RunFile::RunFile(ReportRun& run, const QString& windowsName, data::ReportFile::Mode mode)
    : m_run(run)
    , m_file(run.form.paths(), windowsName, mode)
{
    // Listed only once m_file is constructed, under the name that object reports.
    run.wrote(m_file.windowsName());
}

void ReportRun::wrote(const QString& windowsName)
{
    if (!m_written.contains(windowsName, Qt::CaseInsensitive))
        m_written << windowsName;
}

void ReportRun::showWritten()
{
    screen.RepProgress.setCaption(WrittenFilesLine(m_written));
    screen.RepProgress.setHint(m_written.join(QLatin1Char('\n')));
}

QString WrittenFilesLine(const QStringList& windowsNames, int maxLength)
{
    if (windowsNames.isEmpty())
        return QStringLiteral("No report file written.");
    // A name without a backslash gives an empty folder, as lastIndexOf returns -1.
    const auto folderOf = [](const QString& name) { return name.left(name.lastIndexOf(QLatin1Char('\\')) + 1); };
    const QString folder = folderOf(windowsNames.first());
    bool oneFolder = true;
    for (const QString& name : windowsNames)
        oneFolder = oneFolder && folderOf(name).compare(folder, Qt::CaseInsensitive) == 0;
    QStringList shown;
    for (const QString& name : windowsNames)
        shown << (oneFolder ? name.mid(folder.size()) : name);
    const QString head = oneFolder ? QStringLiteral("Written in %1: ").arg(folder) : QStringLiteral("Written: ");
    const QString line = head + shown.join(QStringLiteral(", "));
    // A single file is named in full even beyond maxLength, as a count would say less.
    if (line.size() <= maxLength || windowsNames.size() == 1)
        return line;
    return head + QStringLiteral("%1 files, the last %2").arg(windowsNames.size()).arg(shown.last());
}

void RunFile::line(const QString& text)
{
    m_file.line(text);
    m_run.countLine();
}

} // namespace reports
