#pragma once

#include <QDateTime>
#include <QString>

namespace data {
class Connection;
}

namespace tasks {

/**
 * The history lines of a task: the blocks appended to its note log
 * `tasknote` when the editor's Save changes its priority or one of its
 * three dates, saying what the value was, what it became, who changed it
 * and when. Values are written "dd/mm/yyyy" and "hh:mm:ss", as every other
 * entry of the log; today and the time come from the workstation's clock.
 */

/** The three dates a history line is written for, in the order a save writes them. */
enum class HistoryDate { Start, Review, End };

/**
 * A date's block: "~ Task start date updated from " and the stored value,
 * "~     Task start date updated to " (five blanks after the "~") and the
 * new value, "~", the signature, and the rule ("~", 32 underscores, "~").
 * "review" and "end" in place of "start" for the other dates. A value not
 * set shows as its blank alone.
 */
QString DateHistoryBlock(HistoryDate which, const QDateTime& stored, const QDateTime& edited, const QString& userName,
                         const QDateTime& now);

/**
 * The priority's block: "~ Task priority updated from ", the stored and the
 * new priority with " to " between ("Low " keeps its blank), "~", the
 * signature, the rule, the signature again and the rule again.
 */
QString PriorityHistoryBlock(const QString& stored, const QString& edited, const QString& userName,
                             const QDateTime& now);

/** Whether a date counts as changed: year, month, day, hour or minute differ; seconds alone never. */
bool HistoryDateChanged(const QDateTime& stored, const QDateTime& edited);

/** A task's start, review and end date. */
struct TaskDates
{
    QDateTime start, review, end;
};

/**
 * Appends the block of each changed date, start, then review, then end, to
 * the task's log: one statement each, the stored log (empty when NULL)
 * followed by the block on the server, so a note another workstation saves
 * meanwhile stays and each block is stored once. Returns the blocks
 * appended. A failing statement throws; the blocks before it stay.
 */
int AppendDateHistory(data::Connection& db, const QString& taskId, const TaskDates& stored, const TaskDates& edited,
                      const QString& userName, const QDateTime& now);

/** Appends the priority's block when the priority differs (exact text) as AppendDateHistory does; whether it did. */
bool AppendPriorityHistory(data::Connection& db, const QString& taskId, const QString& stored, const QString& edited,
                           const QString& userName, const QDateTime& now);

} // namespace tasks
