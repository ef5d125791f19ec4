#pragma once

// The archiving runs of the System Admin panel: old audit rows moved into
// the audit archives ("MoveAccess", "MoveAccess2"), and old file contents
// of the task images and the member document store moved onto the scans
// share ("Task Imag", "Trans Imag").

#include <QDate>
#include <QString>
#include <QtGlobal>

namespace admin {

class AdminRun;

/** One stage of the audit archive: the rows of `from` with a key below `bound` move into `into`. */
struct AuditArchiveMove
{
    /** The run's kind, its button's caption. */
    const char* kind;
    const char* from;
    const char* into;
    qint64 bound;
    /** MoveAccess2 repaints after every row; MoveAccess only at its pauses. */
    bool repaintEveryRow;
};

/** "MoveAccess": `accesslog` below key 550531960 into `accesslogold`. */
inline constexpr AuditArchiveMove AccessLogToArchive{"MoveAccess", "accesslog", "accesslogold", 550531960, false};
/** "MoveAccess2": `accesslogold` below key 7500001 into `accesslogold1`. */
inline constexpr AuditArchiveMove ArchiveToSecondArchive{"MoveAccess2", "accesslogold", "accesslogold1", 7500001, true};

/** The rows a move reads at a time, by key, so no result holds the whole table. */
inline constexpr int AuditMoveBatch = 10000;
/** Every so many rows a move pauses 140 milliseconds for the server and shows the row's date in `Edit6`. */
inline constexpr int AuditMovePauseEvery = 121, AuditMovePauseMs = 140;

/**
 * Moves the stage's rows, by key: each row's insert into the archive (its
 * values as read, the archive's own key) and its delete by key are one
 * short transaction, so a stop leaves every row moved or untouched and a
 * second run finds nothing twice. Only these two fixed statements and the
 * batch's select run, every value bound. `Edit6` shows each row's key as it
 * goes, and the row's date and time at every pause; `Edit8` the rows done.
 */
void MoveAuditRows(AdminRun& run, const AuditArchiveMove& move);

/** A description as its file on the share is named: each "/", "\", double quote, "'", "." and ":" a "-". */
QString CleanedDescription(const QString& description);

/** One kind of file archive: the hundred tables of a store whose old blobs move onto the scans share. */
struct BlobArchiveMove
{
    /** The run's kind, its button's caption. */
    const char* kind;
    /** The tables: this and "00" to "99". The columns as the run's record names them (the server matches any case). */
    const char* tablePrefix;
    const char* ownerColumn;
    const char* descriptionColumn;
    const char* typeColumn;
    const char* dateColumn;
    const char* blobColumn;
    /** Rows whose date is before this day move. */
    int beforeYear, beforeMonth, beforeDay;
    /** The pause after each row's local file, in milliseconds. */
    int pauseMs;
    /** The member documents: the local file in the table number's folder below "c:\reports\", which must exist. */
    bool memberDocuments;
};

/** "Task Imag": task images uploaded before 14 December 2016. */
inline constexpr BlobArchiveMove TaskImagesToShare{"Task Imag", "taskimag", "taskid", "imagedesc", "imagetype",
                                                   "dateup", "imag1", 2016, 12, 14, 1000, false};
/** "Trans Imag": member documents filed before 5 February 2018. */
inline constexpr BlobArchiveMove MemberDocumentsToShare{"Trans Imag", "imagelibrary", "lidno", "description",
                                                        "imagetype", "datemod", "imageblob", 2018, 2, 5, 2000, true};

/**
 * Moves the old files of the hundred tables (numbers from the fixed loop 00
 * to 99 only) onto the scans share, row by row in key order, read in
 * batches by key with each blob read alone. Per row: the cleaned
 * description; the file in the reports folder (a missing table folder of
 * the member documents ends the run); the paced pause; `Edit6` the table
 * number and the key; the cleaned description written back when it
 * differs; the copy to the share, never over a file there; the blob set to
 * null only after that copy, recorded with the share path as its new value.
 * A row whose file name is not plain (a ".." description, a control
 * character) or whose copy fails keeps its blob and is counted in `Edit7`;
 * the run goes on.
 */
void MoveBlobsToShare(AdminRun& run, const BlobArchiveMove& move);

} // namespace admin
