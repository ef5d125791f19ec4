#pragma once

#include "tasks/newtask.h"
#include "tasks/opentask.h"
#include "tasks/tasksave.h"

#include <QDateTime>
#include <QString>

namespace data {
class Connection;
}

namespace tasks {

/**
 * A recurring task moves from occurrence to occurrence: a save with a new
 * status files a one-off copy of the operator's occurrence and moves that
 * occurrence on (SaveOccurrence); "Start Next Recurrence" files slot 1's
 * occurrence and moves every slot's (StartNextRecurrence). Both take the
 * next date from NextOccurrence before they write, so a date that cannot be
 * formed writes nothing.
 *
 * Two workstations at once: the date moves only while it still holds the
 * value read, and the copy is filed in the same short transaction only when
 * it did, so one occurrence is filed once; each assignee's move touches only
 * that assignee's column.
 */

/** The editor's ticked option and its boxes' texts, as the next-date rule takes them. */
RecurrenceChoice ChoiceOf(const EditedTask& edited);

/** What a save did with a recurring task's occurrence. */
struct SavedOccurrence
{
    bool copyFiled = false;
    int movedSlot = 0;        ///< the slot whose `recurdate`N moved; 0 none
    bool branchMoved = false; ///< the branch's recurrence column moved (a role member)
    bool seriesEnded = false; ///< the slot completed, its next date past the end
};

/**
 * Save's handling of a recurring task read as `task` (just before, after
 * the creator's edit) given a new status: `next` is the occurrence after
 * `edited.occurrence` by NextOccurrence, worked out before any write.
 *
 * One short transaction: the operator's next date stored, while it still
 * holds what `task` read (a member of the task's role: the branch's
 * recurrence column, where the branch has one; else the last slot the
 * operator holds, 1 to 15), with `recurmail` "0" when completing; then the
 * copy filed: a one-off task from the people box to the own-slot name whose
 * start and end are the occurrence. An operator with no slot and no role
 * column gets the copy and no move. A date that moved meanwhile (the same
 * occurrence saved on another workstation) files nothing.
 *
 * Completing, a slot whose stored date is now strictly later than the
 * task's end is "Completed", and the task too once slot 1 and every other
 * assigned slot read "Completed", each by one conditional statement.
 */
SavedOccurrence SaveOccurrence(data::Connection& db, const EditedTask& edited, const OpenedTask& task,
                               const TaskSaver& saver, const QDateTime& next, bool completing);

/** What "Start Next Recurrence" did. */
struct StartedRecurrence
{
    bool filed = false;     ///< the copy filed and the dates moved
    QDateTime working;      ///< slot 1's occurrence moved by the rule (invalid when nothing was filed)
    QDateTime stored;       ///< what every `recurdate`N became: the working day at the start's time
    bool completed = false; ///< the end shown lies before `stored`: every status "Completed"
};

/**
 * "Start Next Recurrence" of a task read as `task`, by `userName`, with the
 * editor's option and the end it shows: slot 1's occurrence moved by
 * NextOccurrence (throws before anything is written), then in one short
 * transaction `recurdate1` to `recurdate15` set to the working day at the
 * start's time of day, while `recurdate1` still holds what `task` read, and
 * only then the copy filed: the task's people, summary and priority, from
 * the occurrence to five days later at the end's time of day (review the
 * same), "Not Started" in `taskstat` and slots 1 to 10, and the details
 * after the line "Task created from task : " and the id. When the end shown
 * is strictly before the new date, `taskstat` and the fifteen slot
 * statuses become "Completed". A start that finds the date moved meanwhile
 * writes nothing. A role task's branch columns are not touched.
 */
StartedRecurrence StartNextRecurrence(data::Connection& db, const OpenedTask& task, const RecurrenceChoice& choice,
                                      const QDateTime& endShown, const QString& userName);

} // namespace tasks
