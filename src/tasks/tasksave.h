#pragma once

#include "tasks/opentask.h"
#include "tasks/taskhistory.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>

namespace data {
class Connection;
}

namespace tasks {

/**
 * What the editor's Save writes, free of the display: the supervisor's
 * dates, the creator's edit with its IR number and history lines, and the
 * status of an assignee's slot, a branch or the whole task.
 *
 * Several workstations save one task at once: every status write is one
 * statement whose condition is the stored row itself (a slot written only
 * while it still holds the operator's name, the task completed only while
 * every other assigned slot reads "Completed"), and history lines are
 * appended on the server, so nothing one workstation stores is undone by
 * what another read before it.
 */

/** What the editor holds when Save is pressed. */
struct EditedTask
{
    QString id;          ///< `Label1524`
    QString description; ///< `Edit340`
    QString status;      ///< `ComboBox69`
    QString priority;    ///< `ComboBox70`
    TaskDates dates;     ///< `dt101`/`dt102`, `dt84`/`dt85`, `dt103`/`dt104`
    bool training = false;
    bool recur = false;
    /** `recura` to `recuri`, in that order ("Every Day" first). */
    std::array<bool, 9> options{};
    QString recurDay, recurWeekday, recurMonths; ///< `Edit342`, `ComboBox72`, `Edit418`
    std::array<QString, SlotCount> to;           ///< the Task To page, slot 1 first
    QStringList details;                         ///< `RichEdit18`
    bool requestIr = false;                      ///< `CheckBox585`
    QString irShown;                             ///< `Edit809`
    QDateTime occurrence;                        ///< `dt106` with `dt107`: the operator's current occurrence
    QString peopleBox;                           ///< `ComboBox68`
    QString ownSlotName;                         ///< `Label1572`

    // What the opening left for Save.
    QString ownStatus;      ///< `Label1527`
    QString statusAsOpened; ///< `ComboBox69` as the opening filled it
    std::array<QString, SlotCount> toAsOpened;
    QString detailsAsOpened; ///< `taskfull` as the opening read it
};

/** The operator saving. */
struct TaskSaver
{
    QString userName{}, userBranch{}, role1{}, role2{};
    bool supervisor = false; ///< named in `TaskSupervisors`
};

/**
 * Whether the status counts as changed: the box differs from the own
 * status and from what the opening showed in it. (A single assignee's box
 * shows the task's status while the own status is the slot's, which may
 * never have been set: the box saved as it was is no change.)
 */
bool StatusChanged(const EditedTask& edited);

/** What a save does about the status. */
enum class StatusStep {
    None,            ///< unchanged, or the operator may not change it
    CompleteOccurrence, ///< a recurring task completed (its occurrence handling)
    OtherOccurrenceStatus, ///< another status on a recurring task
    OneOff,          ///< a task that does not recur: SaveOneOffStatus
};

/** The step a save runs for the status, given whether the operator may change it at all. */
StatusStep StatusStepFor(const EditedTask& edited, bool mayChangeStatus);

/** Whether the operator may change the task's status: its creator, a slot holder, a member of its role or a supervisor. */
bool MayChangeStatus(const OpenedTask& task, const TaskSaver& saver);

/**
 * The supervisor's date edit: the history lines of the changed dates, then
 * the three dates and the training flag stored. Returns the history blocks
 * appended.
 */
int SaveSupervisorDates(data::Connection& db, const EditedTask& edited, const QString& userName, const QDateTime& now);

/**
 * The creator's edit of a task read as `task` (its creator is the operator):
 * an IR number when asked for and none is shown, stored only while the
 * task still has none (a number taken and not stored is a gap); the
 * priority's history line, then the dates'; then one update of the fields
 * the creator edits. That update writes the status only when it changed
 * (StatusChanged), the details only when they differ from what the opening
 * showed, and a slot's name only when its box differs from the name the
 * opening loaded; a slot given a new name starts again ("Not Started", its
 * assignment stamped) so the new assignee does not inherit the old status.
 */
void SaveCreatorEdit(data::Connection& db, const EditedTask& edited, const OpenedTask& task, const QString& userName,
                     const QDateTime& now);

/** The IR number of SaveCreatorEdit; the number stored, or empty when none was taken or the task had one meanwhile. */
QString RequestIrOnSave(data::Connection& db, const EditedTask& edited, int year);

/**
 * A new status on a task that does not recur, read as `task`:
 * - a member of the task's role holding no slot (own-slot name a role):
 *   the branch's status, time and name (nothing at a branch without columns);
 * - a task with at most one assigned slot: the task's status and that slot's
 *   (slot 1 when none), with the task's status time, while the slot holds
 *   the name read;
 * - else each slot the operator holds, while it still holds the name; and
 *   on "Completed" the task completed by one statement while every assigned
 *   slot reads "Completed".
 * Returns the statements run.
 */
int SaveOneOffStatus(data::Connection& db, const OpenedTask& task, const QString& status, const TaskSaver& saver);

/**
 * Save against the database, after its checks: a recurring task's next
 * occurrence, the supervisor's dates, the creator's edit and the status, each
 * as far as the operator may change the task (see the functions above).
 */
void SaveEditedTask(data::Connection& db, const EditedTask& edited, const TaskSaver& saver, const QDateTime& now);

} // namespace tasks
