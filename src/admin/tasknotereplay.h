#pragma once

// Three maintenance tools of the System Admin panel: the task notes found in
// a text dump of the server's change log written to a task-note file
// ("Button586"), the task-note files 1 to 5865 put back into `tasks`
// ("insert") and the count of signed client declarations in the document
// store ("dec signed"). The replay reads only the task-note format
// (tasknotefile.h): a file never carries a statement.

#include <QDateTime>
#include <QString>

namespace admin {

class AdminRun;

/** The dump the extraction reads, and the number of the task-note file it writes. */
inline constexpr int DumpFileNumber = 5864;
/** The dump lines the extraction reads at most. */
inline constexpr int DumpMaxLines = 9999;
/** The task-note files the replay reads, in order. */
inline constexpr int ReplayFirstFile = 1, ReplayLastFile = 5865;

/** The prefixes when edition.ini gives none. */
inline constexpr char DefaultBinlogDumpPrefix[] = "d:\\backup\\binlog\\mysql-bin.";
inline constexpr char DefaultReplayFilePrefix[] = "c:\\temp1\\tasknote.";

/** The prefix and the number in six digits, zero-padded: 5864 gives the ending "005864". */
QString NumberedFileName(const QString& prefix, int number);

/** The declarations counted: filed after this moment. */
inline const QDateTime DeclarationsSince(QDate(2016, 2, 1), QTime(0, 1));
/** The start of the description of a signed client declaration. */
inline constexpr char DeclarationPrefix[] = "Client Dec";

/**
 * The extraction: the first DumpMaxLines lines of dump DumpFileNumber
 * scanned (ScanChangeLogDump), the notes written whole to task-note file
 * DumpFileNumber (a temporary name renamed), the dump lines not taken, one
 * number a line, to the same name with ".rejected". `Edit7` the file number,
 * `Edit6` the lines read, `Edit8` each id and the start of its note, "done"
 * at the end. A missing dump ends it with nothing written.
 */
void RunTaskNoteExtraction(AdminRun& run);

/**
 * The replay: each task-note file from ReplayFirstFile to ReplayLastFile
 * read whole and checked before any line of it is applied; each note
 * written by the one bound update, with its record row (old note, new
 * note), in a short transaction. A task that does not exist is counted in
 * `Edit6`. `Edit7` the file number, `Edit8` the lines gone through. A
 * missing file stops the run at its number; a refused one ends it with
 * "<file> line <n> : <reason>". Files before stay applied.
 */
void RunTaskNoteReplay(AdminRun& run);

/** The count: the hundred document tables in order, the running total in `Edit6`. */
void RunDeclarationCount(AdminRun& run);

} // namespace admin
