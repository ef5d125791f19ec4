#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace data {
class Connection;
}

namespace tasks {

/**
 * The rules every task screen shares about the values of a `tasks` row:
 * who a task is for, how its texts are stored, which columns a branch's
 * progress of a role task lives in.
 */

/** The number of assignee slots, `taskto1` to `taskto15`. */
inline constexpr int SlotCount = 15;

/** The code group of the task roles and the other names a task can go to. */
inline constexpr int TaskRoleGroup = 43;

/**
 * The seven role names a role task's `taskto1` holds, exactly as code group
 * 43 spells them: "HOD", "Cashier", "Manager", "Workshop_Admin",
 * "Workshop_Officials", "Workshop_Official_on_call",
 * "Workshop_Official_not_on_call".
 */
const QStringList& RoleNames();

/**
 * Whether this slot text names a role (whole text, letter case counting).
 * Other entries of code group 43, such as "Assistant_Vallo", are names of
 * people.
 */
bool IsRoleName(const QString& name);

/**
 * A condition on every slot for a statement: the slot test written once for
 * each slot with its number in place of "%N", each in brackets, joined with
 * OR, the whole in brackets. A slot's test reads only its own columns.
 */
QString AnySlotSql(const QString& slotTest);

/** A branch column as a quoted identifier; the name comes from BranchColumnsFor, never from an operator's text. */
QString QuotedBranchColumn(const QString& name);

/** Whether a slot counts as assigned: its text is longer than five characters ("None" and "" are not, "Nobody" is). */
bool IsAssignedSlot(const QString& taskto);

/** The sort key `taskorder` of a task made at this branch: "5" at head office ("HEAD OFFICE" in upper case), else "1". */
QString TaskOrder(const QString& userBranch);

/**
 * The IR number of a task: the counter's value left-padded with "0" to at
 * least four digits, "/", and the year less 2000 (42 in 2018: "0042/18").
 * A longer counter is never cut.
 */
QString IrNumberText(qint64 counter, int year);

/**
 * The lines a stored text of "~"-ended lines shows (`taskfull`, `tasknote`):
 * one line per "~"; the text after the last "~" is not shown.
 */
QStringList TildeLines(const QString& stored);

/** The stored form of lines: each line followed by "~" (so the text ends with "~"; no lines: ""). */
QString TildeText(const QStringList& lines);

/** Whether a date-time read from a task counts as not set: NULL (invalid) or any day of 1899. */
bool DateNotSet(const QDateTime& value);

/**
 * The four columns that hold one branch's progress of a role task:
 * `<branch>stat`, `<branch>when`, `<branch>who` and `<branch>recur`.
 */
struct BranchColumns
{
    QString stat, when, who, recur;
};

/**
 * The branch columns of an operator of this branch (`UserBranch`), taken
 * from a fixed map and never from the text: the branch word is the branch
 * name with "Head Office" written "HeadOffice", compared without regard to
 * case (as the server compares column names) with `korvash`, `dravell`,
 * `fenrock`, `saltrey`, `brimhollow`, `workshop` and `HeadOffice`. Any
 * other branch has no columns: its operators cannot set a branch status,
 * and readers and writers of branch columns pass over it.
 */
std::optional<BranchColumns> BranchColumnsFor(const QString& userBranch);

/**
 * The role rule of the task lists: the roles whose tasks a list asks for,
 * and the operator's branch columns those tasks are tested on.
 */
struct RoleSelections
{
    /**
     * The role texts to ask for, the second role before the first; a text
     * that is not exactly one of the seven role names is left out. The same
     * role twice is asked twice.
     */
    QStringList roles;
    /** The columns of the operator's branch (BranchColumnsFor). */
    BranchColumns columns;
};

/**
 * The role selections of an operator with these two role texts (`role1`
 * and `role2` of `users`, as login leaves them on `taskrep`) at this
 * branch. A branch without columns gets no role at all: its role tasks
 * have nowhere to keep a status, and the lists go on with the rest.
 */
RoleSelections RoleSelectionsFor(const QString& firstRole, const QString& secondRole, const QString& userBranch);

/**
 * The assignee list every assignee picker offers: the operators whose login
 * is enabled, by name, then the entries of code group 43 in table order.
 */
QStringList LoadAssigneeList(data::Connection& db);

/** The staff list: the operators whose login is enabled, by name, without the roles. */
QStringList LoadStaffList(data::Connection& db);

} // namespace tasks
