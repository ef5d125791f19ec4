#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace data {
class Connection;
}

/**
 * The diary's day view free of the panel: the rows of the day grid, the
 * diary list, the filter and month lists and the statements that read
 * them. Nothing here writes.
 */
namespace diary {

/** The day grid's columns: time, summary, owner, entry number, completed flag (hidden). */
inline constexpr int DayGridColumns = 5;

/** One entry as the day grid and the lists show it. */
struct ListedEntry
{
    qint64 tranid = 0;
    QDateTime start;
    QString summary, owner, complete;
};

/** A start as the grid labels it: the hour without a leading zero, ":" and the minute in two digits ("7:05"). */
QString GridTime(const QTime& t);

/**
 * The rows of the day grid, each of five cells, for the day's entries in
 * order of start and the day's holiday description (none: no holiday):
 * entries before 8:00 a row each from row 0; the nineteen half-hour slots
 * "8:00" to "17:00", each on the next row (a full hour takes the starts to
 * :29, a half hour those from :30), a further entry of a slot on a new row
 * with an empty time; then entries from 17:30 a row each. A day without
 * entries has its nineteen labelled rows, "Holiday" and the description in
 * place of "8:00" on a holiday. On a holiday with entries the holiday line
 * takes row 0 when no entry stands there, else every row moves down one.
 */
std::vector<QStringList> DayGridRows(const std::vector<ListedEntry>& entries, const std::optional<QString>& holiday);

/** A list row: the start date without leading zeros ("5/3/2017"), summary, owner, entry number. */
QStringList ListRow(const ListedEntry& e);

/**
 * The diary list: the operator's own name, then the sharing slots
 * `diary1` to `diary10` in order that are longer than two characters, the
 * rule by which sight of a diary is granted.
 */
QStringList DiaryListNames(const QString& userName, const QStringList& sharing);

/** The operator's sharing slots `diary1` to `diary10` (empty when the operator has no row). */
QStringList ReadSharingSlots(data::Connection& db, const QString& userName);

/** The entries of the diary shown (owner or invitee) that start on the day, from 00:00 to the next 00:00, by start. */
std::vector<ListedEntry> ReadDayEntries(data::Connection& db, const QString& shown, const QDate& day);

/** The entries starting from `first` 00:00 for `days` days, by start: the month list. */
std::vector<ListedEntry> ReadPeriodEntries(data::Connection& db, const QString& shown, const QDate& first, int days);

/** "New": the entries naming the diary shown as an invitee whose slot's new mark is NULL, in the server's order. */
std::vector<ListedEntry> ReadNewEntries(data::Connection& db, const QString& shown);

/** "Updated": the entries whose update mark of the diary shown (owner or invitee) is "Y", in the server's order. */
std::vector<ListedEntry> ReadUpdatedEntries(data::Connection& db, const QString& shown);

/** What the task editor's "Diary" finds for the open task and the operator. */
struct TaskEntry
{
    enum class Kind { Open, None, NotOurs } kind = Kind::None;
    qint64 tranid = 0; ///< the entry to open (Open only)
};

/**
 * The task's entry for the operator: the entry `tasks`.`diaryid` names,
 * else the first by number whose `taskid` is the task and which names the
 * operator as owner or invitee; NotOurs when the entry found names neither
 * the operator as owner nor as invitee, or the `diaryid` entry is gone;
 * None when the task has no such entry.
 */
TaskEntry FindTaskEntry(data::Connection& db, const QString& taskId, const QString& userName);

/** The description of the day's holiday, when the day is one. */
std::optional<QString> ReadHoliday(data::Connection& db, const QDate& day);

} // namespace diary
