#pragma once

// The task-note file: the only thing the task-note replay reads, a fixed
// data format parsed whole and applied with bound values (nothing read from
// a file is ever run as a statement), and the scan of a server change-log
// text dump that writes it.
//
//     BRANNOCK TASKNOTE REPLAY 1
//     1<TAB>Called the family~
//     42<TAB>Two lines\nof note, a \\ and a \t
//
// UTF-8; lines end in LF or CR LF; every line after the first is a task id
// (1 to 10 digits, no leading zero, at most 2147483647), one TAB and the
// note, in which only \\, \t, \r and \n are escapes; at most 65,535 bytes of
// note once decoded. Nothing else is accepted.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace admin {

/** The first line of every task-note file. */
inline constexpr char TaskNoteFileHeader[] = "BRANNOCK TASKNOTE REPLAY 1";
/** The longest note a line may carry, in bytes of UTF-8 once decoded. */
inline constexpr qsizetype TaskNoteMaxBytes = 65535;
/** The highest task id a line may name (the key's type). */
inline constexpr qint64 TaskIdMax = 2147483647;

/** One note to put back: the task and its whole note text. */
struct TaskNote
{
    qint64 id = 0;
    QString note;
    bool operator==(const TaskNote&) const = default;
};

/** A file refused: the line (1 the header) and why. */
struct TaskNoteRefusal
{
    int line = 0;
    QString reason;
};

/** A task-note file read whole: its notes in order, or the first line refused. */
struct TaskNoteReading
{
    std::vector<TaskNote> notes;
    std::optional<TaskNoteRefusal> refusal;
};

/** Reads a whole task-note file; a refusal leaves no notes, so nothing of the file is applied. */
TaskNoteReading ReadTaskNoteFile(const QByteArray& bytes);

/** The notes as a task-note file: the header, one line each, every line ended by CR LF. */
QByteArray WriteTaskNoteFile(const std::vector<TaskNote>& notes);

/**
 * What a scan of a change-log text dump found: each task-note statement in
 * the order met, and the 1-based number of each dump line where a statement
 * began that was not taken.
 */
struct DumpScan
{
    std::vector<TaskNote> notes;
    std::vector<int> rejectedLines;
};

/**
 * Scans dump lines (without their line ends) for "update tasks set
 * tasknote" in any case. A statement is taken only when it is exactly
 * `update tasks set tasknote = <literal> where tranid = <id>` with an
 * optional ";": the literal in single or double quotes with the server's
 * escapes (\\ \' \" \n \r \t \0 \b \Z and the doubled quote) decoded, the id
 * bare or between matching quotes. A literal still open at the end of its
 * line goes on at the start of the next one, the line break kept in the
 * note; one still open after that is not taken. Anything else is not taken
 * and its line listed; the scan goes on after it on the same line.
 */
DumpScan ScanChangeLogDump(const QList<QByteArray>& lines);

/** The lines of a text file: split at LF, a CR before it dropped; no line after a final line end. */
QList<QByteArray> TextFileLines(const QByteArray& bytes);

} // namespace admin
