#pragma once

// The archiving runs of the System Admin panel: old audit rows moved into
// the audit archives ("MoveAccess", "MoveAccess2").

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

/** "MoveAccess": `accesslog` below key 550531960 into `accesslogOld`. */
inline constexpr AuditArchiveMove AccessLogToArchive{"MoveAccess", "accesslog", "accesslogOld", 550531960, false};
/** "MoveAccess2": `accesslogOld` below key 7500001 into `accesslogOld1`. */
inline constexpr AuditArchiveMove ArchiveToSecondArchive{"MoveAccess2", "accesslogOld", "accesslogOld1", 7500001, true};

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

} // namespace admin
