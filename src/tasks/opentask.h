#pragma once

#include "tasks/taskrules.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace data {
class Connection;
class Query;
} // namespace data

namespace tasks {

/**
 * What opening a task in the editor reads of its `tasks` row, and the rules
 * that turn it into what the editor shows, free of the display.
 */

/** The number of link columns each way, `linkup1`..`linkup10` and `linkdo1`..`linkdo10`. */
inline constexpr int LinkCount = 10;

/** One `tasks` row as the editor opens it. */
struct OpenedTask
{
    /** False: no row has the id; every other member is empty. */
    bool found = false;
    QString id; ///< `tranid` as text
    QString from, description, details, notes, priority, status, irnr, urgent, training;
    std::array<QString, SlotCount> to, slotStatus;
    std::array<QDateTime, SlotCount> assigned, nextOccurrence; ///< `task`N`date`, `recurdate`N
    QDateTime created, start, end, review, statusDay;
    /** `recur` and `recura`..`recuri`, as stored. */
    QString recur;
    std::array<QString, 9> options;
    QString recurDay, recurWeekday, recurMonths;
    /** The next occurrence of the operator's branch (`<branch>recur`); invalid when the branch has no columns. */
    QDateTime branchNext;
    std::array<QString, LinkCount> linkUp, linkUpDescription, linkDown, linkDownDescription;
};

/** Whether a task id is a key: a whole number, digits only (no blank, sign or letter). */
bool IsTaskKey(const QString& id);

/**
 * Reads the task whose `tranid` is the id, with the branch recurrence
 * column of this operator's branch when it has one. An id that is no whole
 * number (IsTaskKey) finds no task.
 */
OpenedTask ReadOpenedTask(data::Connection& db, const QString& id, const QString& userBranch);

/** The task a `SELECT * FROM tasks` result stands on, read as ReadOpenedTask reads it. */
OpenedTask OpenedTaskFrom(const data::Query& q, const QString& userBranch);

/** The slots (1 to 15) whose `taskto`N is the operator's name exactly, in order. */
std::vector<int> HeldSlots(const OpenedTask& task, const QString& userName);

/**
 * The seen and opened flags of an opening: one statement for each slot the
 * operator holds (`lastopen`N to the server's time, `newt`N and `comadd`N to
 * "Y"), then one when the operator created the task (`lastopen`, `newtf`,
 * `comaddf`). Each sets constants and the server's time on the operator's
 * own columns only, so two workstations opening one task cannot undo each
 * other. Returns the statements run.
 */
int WriteOpenFlags(data::Connection& db, const OpenedTask& task, const QString& userName);

/** Who the operator is, for the values that depend on the slots held. */
struct Opener
{
    QString userName, role1, role2;
};

/** What the editor keeps and shows that depends on the operator's slots. */
struct SlotValues
{
    QString ownSlotName; ///< `Label1572`
    QString ownStatus;   ///< `Label1527`
    QString statusBox;   ///< `ComboBox69`
    /** `dt106`/`dt107`; invalid for a one-off task (the editor then shows now). */
    QDateTime nextOccurrence;
    /** `Label1528`: the occurrence of the last held slot (slot 1 when none) or the last status change. */
    QDateTime shownDate;
};

/**
 * The slot rules of an opening. The own-slot name is the operator's name
 * when a slot is held; else the role when `taskto1` is a role name equal to
 * one of the operator's two roles; else empty. The status box visits slots 6
 * to 15, then 2 to 5, then slot 1 only when `taskto2` is assigned.
 */
SlotValues SlotValuesFor(const OpenedTask& task, const Opener& opener);

/**
 * The note log's lines as the editor shows them: one a "~", and a line that
 * begins with the map link prefix (with or without its scheme) only when
 * showLocation. An empty prefix marks no line.
 */
QStringList ShownNoteLines(const QString& stored, const QString& mapLinkPrefix, bool showLocation);

/** Whether a line is a location line of this map link prefix (with or without its scheme); never for "". */
bool IsMapLine(const QString& line, const QString& mapLinkPrefix);

/** One row of the linked-tasks grid: the id, its summary and "U" (forward) or "D" (reverse). */
struct LinkRow
{
    QString id, description, direction;
};

/** The links the grid lists: forward then reverse, each only when its id is longer than one character. */
std::vector<LinkRow> LinkRows(const OpenedTask& task);

/** The People panel's assigned label of a slot: "dd/mm/yyyy hh:mm:ss", empty for a name under six characters or a year before 2008. */
QString AssignedText(const QString& name, const QDateTime& when);

/**
 * The task id of a control that opens a task from outside the task manager:
 * the diary's task box gives its text unchanged; a claims overview task
 * label ("Claim Task 1234") the digits of its caption from its first blank
 * on, every other character passed over ("" without a blank).
 */
QString OuterOpenerTaskId(const QString& text, bool label);

/** Whether the operator created the task or holds one of its fifteen slots (exact names). */
bool TakesPart(const OpenedTask& task, const QString& userName);

/** The People panel's status label of a slot: the status, or "Not Started" when empty and the name is longer than three characters. */
QString PeopleStatusText(const QString& name, const QString& status);

} // namespace tasks
