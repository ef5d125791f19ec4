#pragma once

#include "tasks/opentask.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace data {
class Connection;
} // namespace data

namespace platform {
class Paths;
}

namespace tasks {

/**
 * The task reports of the "Task Reports" panel, free of the display: whose
 * tasks a report lists, the file's name and its lines, byte for byte.
 */

/** A person's or role's report (seven fields), or a branch's, which carries "Task To" second. */
enum class TaskReportKind { PersonOrRole, Branch };

/** The header line, exactly: the branch report's ends in a lower-case "recur interval". */
QString TaskReportHeader(TaskReportKind kind);

/**
 * The recurrence wording: `recura` to `recurg` tested in order, each "1"
 * replacing the wording of the earlier ones; "Weekly" and "Monthly" are
 * not worded, so a task with only those, or none, gives the empty text.
 */
QString RecurrenceWording(const OpenedTask& task);

/**
 * The next recurrence of the line's name: `recurdate`N of the highest slot
 * holding exactly that name; slot 1 when none does (the report selects by
 * `taskto1`, which the server compares without regard to case).
 */
QDateTime NextRecurrenceFor(const OpenedTask& task, const QString& name);

/**
 * One task's line for the name it is listed under: the dates "dd/mm/yyyy"
 * and the long time ("08:00:00"), a date never set as 30/12/1899; the end
 * with the end's own time, the next recurrence with the start's time.
 */
QString TaskReportLine(TaskReportKind kind, const OpenedTask& task, const QString& name);

/** The report's Windows file name: "c:\reports\Task_", the name, "_h_m_s.csv" (no leading zeros). */
QString TaskReportFileName(const QString& name, const QTime& at);

/**
 * Whether a chosen name may stand in a file name as it is: not empty, no
 * "\", "/", ":" or control character and no "..", so a typed name can
 * never lead the report out of the reports folder.
 */
bool PlainFileNamePart(const QString& name);

/** Every `users`.`Name`, by name, whatever the operator's rights: the people a report can be run for. */
QStringList TaskReportPeople(data::Connection& db);

/** Every `branch`.`branchname`, in the order the server returns them. */
QStringList TaskReportBranches(data::Connection& db);

/** A branch report's staff: the login-enabled operators (`LidNo` beginning "1") of the branch, by name. */
QStringList TaskReportStaff(data::Connection& db, const QString& branch);

/**
 * One report file, started at this time of day: "c:\reports\Task_" and
 * the name (TaskReportFileName), created or emptied, the header, then one
 * line a task whose `taskto1` is the name (a branch's: each of its staff in
 * turn, the status, unless empty or "All", narrowing them), by `startdate`.
 * A name that is no plain file-name part writes nothing and throws
 * platform::FileError naming the file. Lines already written stay when a
 * statement or the disk fails.
 */
void WriteTaskReport(data::Connection& db, const platform::Paths& paths, TaskReportKind kind, const QString& name,
                     const QString& status, const QTime& at);

} // namespace tasks
