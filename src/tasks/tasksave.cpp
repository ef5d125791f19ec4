/*
 * Writes an edited task back to its `tasks` row in steps, each allowed by what the operator is to
 * the task. SaveEditedTask drives them: it forms the next occurrence, stores a supervisor's dates,
 * stores the creator's edit, then writes the status. The row is read again between the steps, so
 * each one decides on what the step before it stored. History is appended before the update that
 * overwrites the old values. The steps are separate statements, and no transaction is opened here
 * around them.
 */
#include "tasks/tasksave.h"

#include "data/branchcounter.h"
#include "data/data.h"
#include "tasks/recurring.h"

#include <vector>

namespace tasks {

namespace {

// Entry i is the column of `EditedTask::options[i]`. SaveCreatorEdit loops over the size of that
// array, so the two must keep the same length and order.
const char* const SavedOptionColumns[] = {"recura", "recurb", "recurc", "recurd", "recure",
                                          "recurf", "recurg", "recurh", "recuri"};

const QString Completed = QStringLiteral("Completed");

QString oneZero(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

/** The three dates as stored now (a date never set, or no task: invalid). */
TaskDates readStoredDates(data::Connection& db, const QString& id)
{
    // Read at the moment of saving, not taken from the opening, so the history compares the new
    // dates with what the row holds now.
    const OpenedTask stored = ReadOpenedTask(db, id, QString());
    return {stored.start, stored.review, stored.end};
}

/** An update of one task whose SET list grows column by column, each value bound by the column's name. */
class TaskUpdate
{
public:
    void value(const QString& column, data::Value v)
    {
        // The column name goes into the statement and doubles as its placeholder, so add a column
        // once per update, take its name from code and do not use "id", which run binds itself.
        m_sets << column + QStringLiteral(" = :") + column;
        m_values.emplace_back(column, std::move(v));
    }
    // Stamped by the server's clock, so the times of several workstations agree; there is no value
    // to bind.
    void serverTime(const QString& column) { m_sets << column + QStringLiteral(" = current_timestamp"); }

    // Needs at least one column added before, as an empty SET list is not valid SQL. The condition
    // follows the id test directly and must bring its own leading " AND ".
    int run(data::Connection& db, const QString& id, const QString& condition = {})
    {
        data::Query q(db, QStringLiteral("UPDATE tasks SET %1 WHERE tranid = :id%2")
                              .arg(m_sets.join(QStringLiteral(", ")), condition));
        for (const auto& [column, v] : m_values)
            q.bind(column, v);
        q.bind("id", id);
        return q.execSql();
    }

private:
    QStringList m_sets;
    std::vector<std::pair<QString, data::Value>> m_values;
};

/** The slots whose name counts as assigned, in order. */
std::vector<int> assignedSlots(const OpenedTask& task)
{
    std::vector<int> numbers;
    for (int n = 1; n <= SlotCount; ++n)
        if (IsAssignedSlot(task.to[std::size_t(n - 1)]))
            numbers.push_back(n);
    return numbers;
}

} // namespace

bool StatusChanged(const EditedTask& edited)
{
    // Going back to the own status is no change either: with "Not Started" as own status and "In
    // Progress" shown at the opening, picking "Not Started" writes nothing.
    return edited.status != edited.ownStatus && edited.status != edited.statusAsOpened;
}

StatusStep StatusStepFor(const EditedTask& edited, bool mayChangeStatus)
{
    if (!mayChangeStatus || !StatusChanged(edited))
        return StatusStep::None;
    if (!edited.recur)
        return StatusStep::OneOff;
    return edited.status == Completed ? StatusStep::CompleteOccurrence : StatusStep::OtherOccurrenceStatus;
}

bool MayChangeStatus(const OpenedTask& task, const TaskSaver& saver)
{
    if (!task.found)
        return false;
    const QString& first = task.to[0];
    // Only slot 1 can hold the role. The IsRoleName test also keeps an empty slot 1 from matching
    // an operator whose role text is empty.
    const bool roleMember = IsRoleName(first) && (first == saver.role1 || first == saver.role2);
    return saver.supervisor || task.from == saver.userName || !HeldSlots(task, saver.userName).empty() || roleMember;
}

int SaveSupervisorDates(data::Connection& db, const EditedTask& edited, const QString& userName, const QDateTime& now)
{
    // Must come before the update below: once the new dates are stored, the old ones can no longer
    // be read for the history.
    const int appended =
        AppendDateHistory(db, edited.id, readStoredDates(db, edited.id), edited.dates, userName, now);
    TaskUpdate u;
    u.value(QStringLiteral("startdate"), edited.dates.start);
    u.value(QStringLiteral("enddate"), edited.dates.end);
    u.value(QStringLiteral("revdate"), edited.dates.review);
    u.value(QStringLiteral("train"), edited.training ? QStringLiteral("Y") : QStringLiteral("N"));
    u.run(db, edited.id);
    return appended;
}

QString RequestIrOnSave(data::Connection& db, const EditedTask& edited, int year)
{
    // Checked before the counter is touched, so a save that needs no number uses none up.
    if (!edited.requestIr || !edited.irShown.isEmpty())
        return {};
    const QString irnr = IrNumberText(data::TakeBranchCounter(db, data::BranchCounter::nextir), year);
    // A number stored meanwhile (another workstation's save) stays; the one taken here is a gap.
    data::Query q(db, "UPDATE tasks SET irnr = :irnr WHERE tranid = :id AND (irnr IS NULL OR irnr = '')");
    q.bind("irnr", irnr).bind("id", edited.id);
    // No row changed means the task had a number by then, or is gone; the caller gets an empty
    // text, not the unused number.
    return q.execSql() > 0 ? irnr : QString();
}

void SaveCreatorEdit(data::Connection& db, const EditedTask& edited, const OpenedTask& task, const QString& userName,
                     const QDateTime& now)
{
    RequestIrOnSave(db, edited, now.date().year());
    AppendPriorityHistory(db, edited.id, task.priority, edited.priority, userName, now);
    // When the creator is also a supervisor, SaveSupervisorDates has already stored these dates;
    // reading them again here compares equal values instead of the old ones.
    AppendDateHistory(db, edited.id, readStoredDates(db, edited.id), edited.dates, userName, now);

    TaskUpdate u;
    u.value(QStringLiteral("description"), edited.description);
    u.value(QStringLiteral("recur"), oneZero(edited.recur));
    for (std::size_t i = 0; i < edited.options.size(); ++i)
        u.value(QString::fromLatin1(SavedOptionColumns[i]), oneZero(edited.options[i]));
    u.value(QStringLiteral("recurday"), edited.recurDay);
    u.value(QStringLiteral("recdayofweek"), edited.recurWeekday);
    u.value(QStringLiteral("recurgam"), edited.recurMonths);
    u.value(QStringLiteral("startdate"), edited.dates.start);
    u.value(QStringLiteral("enddate"), edited.dates.end);
    u.value(QStringLiteral("revdate"), edited.dates.review);
    u.value(QStringLiteral("taskprior"), edited.priority);
    u.value(QStringLiteral("train"), edited.training ? QStringLiteral("Y") : QStringLiteral("N"));
    // The editor shows the details line by line: text after the last "~" is not shown and must not be lost.
    const QString details = TildeText(edited.details);
    // Both sides are compared in the form the editor shows. With "a~b~c" stored, the editor holds
    // "a" and "b"; left alone, both sides read "a~b~", the column is not written and "c" survives.
    if (details != TildeText(TildeLines(edited.detailsAsOpened)))
        u.value(QStringLiteral("taskfull"), details);
    // An unchanged box would put back a status another workstation stored since the opening.
    if (StatusChanged(edited))
        u.value(QStringLiteral("taskstat"), edited.status);
    // The box is compared with the opening, not with the row, so a slot this operator left alone
    // keeps a name stored meanwhile by another workstation. Emptying a box counts as a change too
    // and resets that slot's status.
    for (int n = 1; n <= SlotCount; ++n) {
        const std::size_t i = std::size_t(n - 1);
        if (edited.to[i] == edited.toAsOpened[i])
            continue;
        u.value(QStringLiteral("taskto%1").arg(n), edited.to[i]);
        u.value(QStringLiteral("taskstat%1").arg(n), QStringLiteral("Not Started"));
        u.serverTime(QStringLiteral("task%1date").arg(n));
    }
    u.run(db, edited.id);
}

int SaveOneOffStatus(data::Connection& db, const OpenedTask& task, const QString& status, const TaskSaver& saver)
{
    if (!task.found)
        return 0;
    const SlotValues own = SlotValuesFor(task, {saver.userName, saver.role1, saver.role2});
    if (IsRoleName(own.ownSlotName)) {
        // Without branch columns a role member's status has nowhere to go, so nothing is written
        // and 0 is returned.
        const std::optional<BranchColumns> columns = BranchColumnsFor(saver.userBranch);
        if (!columns)
            return 0;
        // The column names come from the fixed branch map.
        data::Query q(db, QStringLiteral("UPDATE tasks SET %1 = :status, %2 = current_timestamp, %3 = :who "
                                         "WHERE tranid = :id")
                              .arg(QuotedBranchColumn(columns->stat), QuotedBranchColumn(columns->when),
                                   QuotedBranchColumn(columns->who)));
        q.bind("status", status).bind("who", saver.userName).bind("id", task.id);
        q.execSql();
        return 1;
    }

    const std::vector<int> assigned = assignedSlots(task);
    // With slot 4 as the only assigned one, this writes `taskstat` and `taskstat4` while `taskto4`
    // still holds the name read. COALESCE is there for an unassigned slot 1 that is NULL, which no
    // equality test in SQL would match.
    if (assigned.size() <= 1) {
        const int n = assigned.empty() ? 1 : assigned.front();
        data::Query q(db, QStringLiteral("UPDATE tasks SET taskstat = :status, taskstat%1 = :status, "
                                         "statusday = current_timestamp "
                                         "WHERE tranid = :id AND COALESCE(taskto%1, '') = :name")
                              .arg(n));
        q.bind("status", status).bind("id", task.id).bind("name", task.to[std::size_t(n - 1)]);
        q.execSql();
        return 1;
    }

    int statements = 0;
    // One statement per slot, each with its own name test, so a slot reassigned since the read is
    // passed over while the others are still written. The count returned is of statements run, not
    // of rows changed.
    for (int n : HeldSlots(task, saver.userName)) {
        data::Query q(db, QStringLiteral("UPDATE tasks SET taskstat%1 = :status, statusday%1 = current_timestamp "
                                         "WHERE tranid = :id AND taskto%1 = :name")
                              .arg(n));
        q.bind("status", status).bind("id", task.id).bind("name", saver.userName);
        q.execSql();
        ++statements;
    }
    if (statements == 0 || status.toUpper() != Completed.toUpper())
        return statements;
    // Decided on the row as stored when this statement runs, not as read: two assignees completing at once
    // each find the other's slot open in what they read, and the last to write completes the task here.
    QStringList everySlotDone;
    // The length test repeats IsAssignedSlot in SQL, so change both together. With only slots 1
    // and 3 assigned, the other 13 pass by length and those two must read "Completed"; an assigned
    // slot whose status is NULL fails the test and keeps the task open.
    for (int k = 1; k <= SlotCount; ++k)
        everySlotDone << QStringLiteral("(CHAR_LENGTH(COALESCE(taskto%1, '')) <= 5 OR taskstat%1 = :completed)").arg(k);
    data::Query q(db, QStringLiteral("UPDATE tasks SET taskstat = :status, statusday = current_timestamp "
                                     "WHERE tranid = :id AND %1")
                          .arg(everySlotDone.join(QStringLiteral(" AND "))));
    q.bind("status", status).bind("id", task.id).bind("completed", Completed);
    q.execSql();
    return statements + 1;
}

void SaveEditedTask(data::Connection& db, const EditedTask& edited, const TaskSaver& saver, const QDateTime& now)
{
    // A recurring task's next occurrence first: one that cannot be formed ends the save before anything is written.
    const StatusStep intended = StatusStepFor(edited, true);
    // Planned as if the operator may change the status, because the task has not been read yet. If
    // MayChangeStatus refuses further down, the step becomes None and `next` goes unused.
    const bool occurrenceStep =
        intended == StatusStep::CompleteOccurrence || intended == StatusStep::OtherOccurrenceStatus;
    const QDateTime next = occurrenceStep
                               ? NextOccurrence(edited.occurrence, ChoiceOf(edited),
                                                intended == StatusStep::CompleteOccurrence ? NextDateCase::Completing
                                                                                           : NextDateCase::OtherStatus)
                               : QDateTime();
    if (saver.supervisor)
        SaveSupervisorDates(db, edited, saver.userName, now);
    // Read after the supervisor's write. A task no longer found skips the creator's edit here, and
    // MayChangeStatus then refuses the status as well.
    const OpenedTask task = ReadOpenedTask(db, edited.id, saver.userBranch);
    if (task.found && task.from == saver.userName)
        SaveCreatorEdit(db, edited, task, saver.userName, now);
    // Read again: the creator's edit may have given slots new names.
    const OpenedTask current = ReadOpenedTask(db, edited.id, saver.userBranch);
    // The status comes last because the creator's edit resets renamed slots to "Not Started"; run
    // earlier, a status written to such a slot would be lost. An operator who has just entered
    // their own name in a slot already counts as its holder.
    switch (StatusStepFor(edited, MayChangeStatus(current, saver))) {
    case StatusStep::OneOff:
        SaveOneOffStatus(db, current, edited.status, saver);
        break;
    case StatusStep::CompleteOccurrence:
        SaveOccurrence(db, edited, current, saver, next, true);
        break;
    case StatusStep::OtherOccurrenceStatus:
        SaveOccurrence(db, edited, current, saver, next, false);
        break;
    case StatusStep::None:
        break;
    }
}

} // namespace tasks
