#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace data {
class Connection;
}

/**
 * The entries of the diary (`diary`), free of the entry form: what an entry
 * holds, the texts its note log takes, and the statements that store it and
 * write its marks. Every statement binds its values; a column name is only
 * ever joined from a slot number.
 */
namespace diary {

/** The invitee slots of an entry. */
inline constexpr int DiarySlots = 10;

/** One invitee slot: the name, the staff flag ("Y"/"N") and the response, as stored (NULL reads as ""). */
struct DiarySlot
{
    QString name;
    QString staff;
    QString response;
};

/** A stored entry as the entry form shows it. */
struct DiaryEntry
{
    qint64 tranid = 0;
    QString owner; ///< `user`
    QString doneBy;
    QDateTime start, end;
    QString location, summary, description, taskId;
    QString complete; ///< "Y", "N", or "" while NULL
    QString log;      ///< `comm`, "" while NULL
    std::array<DiarySlot, DiarySlots> invitees;
    /** The fingerprint of the invitees' names and staff flags as read (DiaryPeopleColumns): what the owner's store starts from. */
    QString peopleAsLoaded;
};

/** The columns the owner's store of the people panel decides on: `user1` to `user10` and their staff flags. */
const QStringList& DiaryPeopleColumns();

/** What the form gives a new entry, or a stored one's save. */
struct DiaryEntryFields
{
    QDateTime start, end; ///< taken to the minute when stored
    QString location, summary, description, taskId;
};

/** The closing rule of a diary log block: "~", 22 underscores, "~". */
QString DiaryRule();

/** A date-time with its seconds (and milliseconds) dropped: how the diary keeps a start and an end. */
QDateTime ToTheMinute(const QDateTime& value);

/** Whether two times differ in year, month, day, hour or minute (seconds do not count). */
bool DifferByTheMinute(const QDateTime& a, const QDateTime& b);

/** The staff flag of a slot: "Y" when the name is exactly one of the listed names, else "N" (so an empty name is "N"). */
QString StaffFlag(const QString& name, const QStringList& staff);

/**
 * The block appended to the log when a save moves the start or the end:
 * "~", then "Diary time updated by " and the operator, the previous start
 * and end, the new start and end (each "dd/mm/yyyy hh:mm:ss"), each line
 * ended by "~", then "Diary time" with today and now and the rule.
 */
QString TimeChangeBlock(const QString& userName, const QDateTime& oldStart, const QDateTime& oldEnd,
                        const QDateTime& newStart, const QDateTime& newEnd, const QDateTime& now);

/** A note appended from the notes panel: "~", each line and "~", the operator's signature and the rule. */
QString DiaryNoteBlock(const QStringList& lines, const QString& userName, const QDateTime& now);

/** The entry with this number, when there is one. */
std::optional<DiaryEntry> ReadDiaryEntry(data::Connection& db, qint64 tranid);

/** Only the note log of an entry ("" while NULL or when there is no such entry). */
QString ReadDiaryLog(data::Connection& db, qint64 tranid);

/**
 * Inserts a new entry into the diary of `owner`, made by `doneBy`, with the
 * server's time as `datedone`, the ten slots' names and staff flags;
 * responses, marks, log and completed flag stay NULL. Returns its number.
 */
qint64 InsertDiaryEntry(data::Connection& db, const QString& owner, const QString& doneBy,
                        const DiaryEntryFields& fields, const std::array<DiarySlot, DiarySlots>& invitees);

/**
 * Appends a block to the entry's log in one statement on the server (the
 * stored log, empty when NULL, then the block) and in the same statement
 * sets every update mark "Y", so two workstations appending at once both
 * keep their text. False when there is no such entry.
 */
bool AppendToDiaryLog(data::Connection& db, qint64 tranid, const QString& block);

/** A stored entry's save from the form: the server's time, the fields and the completed flag. Owner, maker and invitees stay. */
void UpdateDiaryEntry(data::Connection& db, qint64 tranid, const DiaryEntryFields& fields, bool completed);

/** Sets all eleven update marks (`userupd`, `user1upd` to `user10upd`) "Y". */
void MarkDiaryEntryChanged(data::Connection& db, qint64 tranid);

/**
 * The entry opened while the diary of `shown` is shown: as its owner the
 * owner's update mark NULL; then for each slot, in order, that names
 * `shown` its update mark NULL and its new mark "N". Each is a statement of
 * its own that holds only while the slot still names `shown`. Returns the
 * statements run.
 */
int MarkDiaryEntrySeen(data::Connection& db, const DiaryEntry& entry, const QString& shown);

/**
 * The owner's store of the people panel: the ten names, staff flags and
 * responses in one statement; no mark changes. A staff invitee who stays in
 * the slot keeps the response they gave (the owner answers only for the
 * others), and the store is made only while the names and flags are as the
 * owner's screen loaded them (`peopleAsLoaded`, DiaryEntry), so invitees
 * changed on another workstation meanwhile are not overwritten: false then,
 * with nothing written. On success `peopleAsLoaded` is what was stored.
 */
bool StoreDiaryPeople(data::Connection& db, qint64 tranid, const std::array<DiarySlot, DiarySlots>& invitees,
                      QString& peopleAsLoaded);

/** An invitee's response in slot (1 to 10), stored only while that slot still names `invitee`. */
bool StoreDiaryResponse(data::Connection& db, qint64 tranid, int slot, const QString& invitee, const QString& response);

} // namespace diary
