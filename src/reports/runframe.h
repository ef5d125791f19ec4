#pragma once

// The frame every report of a Run shares: the run tables (which box runs
// which report, under which rights position), the pacing of pauses, the
// progress shown while it runs, and the report's file and audit row.
//
// Adding a report: write its block, `void SomeReport(ReportRun& run)`, in a
// unit of its own, and put it in its row of runtables.cpp. The block reads
// the screen's inputs (run.screen), writes its audit row (run.audit), its
// file (RunFile) and pauses and repaints through the run (run.pause,
// run.repaint); anything it throws ends the run with the standard error
// message.

#include "data/reportfile.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <span>

namespace shell {
class TForm1;
}

namespace ui {
class CheckBox;
class Desktop;
} // namespace ui

namespace reports {

class ReportScreen;
class ReportRun;

/** The four tabs with a Run button. */
enum class RunKind { Policies, Financial, Other, Branch };

/** A report of a Run. */
using ReportBlock = void (*)(ReportRun& run);

/** One row of a run table: the report runs when its box is ticked and its own position granted. */
struct RunRow
{
    /** The report's check box, on whichever tab it stands. */
    ui::CheckBox ReportScreen::*box;
    /** The box's caption, as the screen shows it. */
    const char* caption;
    /** The rights position the report tests besides the handler's; 0: none. */
    int ownPosition;
    /** The report (never null: the tables check it as they are compiled). */
    ReportBlock block;
};

/** The run table of a tab, in run order. */
std::span<const RunRow> RunTable(RunKind kind);

/** The rights position of a tab ("Print Reports Policies" 9, Financial 39, Other 40, Branch 41). */
int TabRight(RunKind kind);

/**
 * The pauses of a long run. Each lasts the time asked or the time the run
 * has worked since its previous pause (or the start), whichever is
 * shorter: the run leaves the shared server at least half its time, and
 * a long run takes at most about twice its work.
 */
class RunPacer
{
public:
    explicit RunPacer(ui::Desktop& desktop);
    /** Pauses (the window repainting) for at most the milliseconds given. */
    void pause(int milliseconds);

private:
    ui::Desktop& m_desktop;
    qint64 m_sinceMs;
};

/** One press of a Run button, as its reports see it. */
class ReportRun
{
public:
    ReportRun(shell::TForm1& form, ReportScreen& screen);

    shell::TForm1& form;
    ReportScreen& screen;

    /** A report of the run starts: its caption goes into the progress. */
    void begin(const QString& caption);
    /** The report's audit row (reportformats.h). */
    void audit(const QString& description);
    /** A pause of a report: paced (RunPacer), the progress refreshed, the idle counter untouched. */
    void pause(int milliseconds);
    /** "Let the window repaint": the progress refreshed, then pending events handled. */
    void repaint();
    /** The idle counter back to 0, as long reports keep it while they read. */
    void keepAwake();

    /** A line of the running report was written (RunFile counts its own). */
    void countLine();
    /** A row of the running report's selection was read: the progress shows them before its lines. */
    void countRead();
    /** The rows the running report's selection holds, counted before it reads: the progress shows "n of total". */
    void setReadTotal(qint64 total);
    /** A step of the running report begins (a source, a day): the progress names it, its rows read counted from 0. */
    void setStep(const QString& step);
    /** The progress text: the running report and its lines so far. */
    QString progressText() const;
    /** Shows the progress text in `RepProgress`. */
    void showProgress();

    /** A file of the run was made (RunFile tells its own), by its Windows name. */
    void wrote(const QString& windowsName);
    /** The files the run made, by their Windows names, in the order made. */
    const QStringList& written() const { return m_written; }
    /** Shows in `RepProgress` where the run's files went (the whole list in its hint). */
    void showWritten();

private:
    RunPacer m_pacer;
    QString m_caption;
    QString m_step;
    qint64 m_lines = 0;
    qint64 m_read = 0;
    qint64 m_readTotal = -1;
    QStringList m_written;
};

/**
 * The line that names a run's files: "Written in c:\reports\: a.csv, b.csv"
 * when they share a folder, else each by its whole name; a list longer than
 * the line holds is given by its count and its last file. No file: "No
 * report file written.".
 */
QString WrittenFilesLine(const QStringList& windowsNames, int maxLength = 80);

/** A report's file, its lines counted into the run's progress. */
class RunFile
{
public:
    RunFile(ReportRun& run, const QString& windowsName, data::ReportFile::Mode mode = data::ReportFile::Replace);

    const QString& windowsName() const { return m_file.windowsName(); }
    void line(const QString& text = {});
    /** The lines reach the disk as the buffer fills and at close() (data::ReportFile::bufferLines). */
    void bufferLines() { m_file.bufferLines(); }
    void close() { m_file.close(); }

private:
    ReportRun& m_run;
    data::ReportFile m_file;
};

} // namespace reports
