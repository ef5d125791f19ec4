#include "tasks/recurring.h"

#include "data/data.h"

#include <utility>
#include <vector>

namespace tasks {

namespace {

const QString StatusCompleted = QStringLiteral("Completed");

/** A start's copy is due this many days after its occurrence. */
constexpr int CopyDueDays = 5;
/** A start's copy is "Not Started" in its own status and in slots 1 to this; the rest stay null. */
constexpr int CopyStatusSlots = 10;

QString bitText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

/** A statement on one task whose columns grow one by one, each value bound by the column's name. */
class RowWrite
{
public:
    void value(const QString& column, data::Value v)
    {
        m_columns << column;
        m_values.emplace_back(column, std::move(v));
    }
    void serverTime(const QString& column) { m_serverTimes << column; }

    /** INSERT of the columns given; returns the new row's key. */
    qint64 insert(data::Connection& db) const
    {
        QStringList columns = m_columns, values;
        for (const QString& c : m_columns)
            values << QLatin1Char(':') + c;
        for (const QString& c : m_serverTimes) {
            columns << c;
            values << QStringLiteral("current_timestamp");
        }
        data::Query q(db, QStringLiteral("INSERT INTO tasks (%1) VALUES (%2)")
                              .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
        bindAll(q);
        q.execSql();
        return q.lastInsertId();
    }

    /** UPDATE of task `id`, while `condition` holds when one is given (its values in `more`); rows matched. */
    int update(data::Connection& db, const QString& id, const QString& condition = {},
               const std::vector<std::pair<QString, data::Value>>& more = {}) const
    {
        QStringList sets;
        for (const QString& c : m_columns)
            sets << c + QStringLiteral(" = :") + c;
        for (const QString& c : m_serverTimes)
            sets << c + QStringLiteral(" = current_timestamp");
        data::Query q(db, QStringLiteral("UPDATE tasks SET %1 WHERE tranid = :id%2")
                              .arg(sets.join(QStringLiteral(", ")),
                                   condition.isEmpty() ? QString() : QStringLiteral(" AND ") + condition));
        bindAll(q);
        for (const auto& [name, v] : more)
            q.bind(name, v);
        // By the key itself, so the statement locks the task's row and no range of a slot's index.
        q.bind("id", id.toLongLong());
        return q.execSql();
    }

private:
    void bindAll(data::Query& q) const
    {
        for (const auto& [column, v] : m_values)
            q.bind(column, v);
    }

    QStringList m_columns, m_serverTimes;
    std::vector<std::pair<QString, data::Value>> m_values;
};

/** A date-time to bind: NULL when not set, so that "<=>" compares it with a NULL column. */
data::Value storedValue(const QDateTime& at)
{
    return at.isValid() ? data::Value(at) : data::Value(data::null);
}

/** The copy a save files of the operator's occurrence. */
RowWrite occurrenceCopy(const EditedTask& edited, const TaskSaver& saver, bool completing)
{
    RowWrite copy;
    if (completing)
        copy.value(QStringLiteral("taskuser"), saver.userName);
    copy.value(QStringLiteral("taskfrom"), edited.peopleBox);
    copy.value(QStringLiteral("taskto1"), edited.ownSlotName);
    copy.value(QStringLiteral("description"), edited.description);
    for (const char* column : {"recur", "recura", "recurb", "recurc", "recurd", "recure"})
        copy.value(QString::fromLatin1(column), QStringLiteral("0"));
    copy.value(QStringLiteral("startdate"), edited.occurrence);
    copy.value(QStringLiteral("enddate"), edited.occurrence);
    copy.value(QStringLiteral("taskprior"), edited.priority);
    copy.value(QStringLiteral("taskstat"), edited.status);
    copy.value(QStringLiteral("taskfull"), TildeText(edited.details));
    copy.serverTime(QStringLiteral("taskdate"));
    copy.value(QStringLiteral("recurdate1"), edited.dates.start);
    copy.value(QStringLiteral("recurday"), edited.recurDay);
    copy.serverTime(QStringLiteral("statusday"));
    copy.value(QStringLiteral("taskorder"), TaskOrder(saver.userBranch));
    if (completing) {
        copy.value(QStringLiteral("recurh"), bitText(edited.options[std::size_t(Recurrence::Weekly)]));
        copy.value(QStringLiteral("recuri"), bitText(edited.options[std::size_t(Recurrence::Monthly)]));
    } else if (const auto branch = BranchColumnsFor(saver.userBranch)) {
        copy.value(branch->stat, edited.status);
    }
    for (int n = 1; n <= SlotCount; ++n)
        copy.value(QStringLiteral("newt%1").arg(n), QStringLiteral("Y"));
    copy.value(QStringLiteral("newtf"), QStringLiteral("Y"));
    if (completing)
        copy.value(QStringLiteral("train"), edited.training ? QStringLiteral("Y") : QStringLiteral("N"));
    return copy;
}

/** The end of a slot's series, then of the task: each decided on the row as stored when it runs. */
bool endOfSeries(data::Connection& db, const QString& id, int slot, const QString& userName)
{
    data::Query own(db, QStringLiteral("UPDATE tasks SET taskstat%1 = :completed "
                                       "WHERE tranid = :id AND taskto%1 = :name AND recurdate%1 > enddate")
                            .arg(slot));
    own.bind("completed", StatusCompleted).bind("id", id.toLongLong()).bind("name", userName);
    if (own.execSql() == 0)
        return false;
    // Slot 1 whatever its name; every other slot only when it is assigned.
    QStringList done{QStringLiteral("taskstat1 = :completed")};
    for (int k = 2; k <= SlotCount; ++k)
        done << QStringLiteral("(CHAR_LENGTH(COALESCE(taskto%1, '')) <= 5 OR taskstat%1 = :completed)").arg(k);
    data::Query whole(db, QStringLiteral("UPDATE tasks SET taskstat = :completed WHERE tranid = :id AND %1")
                              .arg(done.join(QStringLiteral(" AND "))));
    whole.bind("completed", StatusCompleted).bind("id", id.toLongLong());
    whole.execSql();
    return true;
}

} // namespace

RecurrenceChoice ChoiceOf(const EditedTask& edited)
{
    return {TickedRecurrence(edited.options), edited.recurDay, edited.recurWeekday, edited.recurMonths};
}

SavedOccurrence SaveOccurrence(data::Connection& db, const EditedTask& edited, const OpenedTask& task,
                               const TaskSaver& saver, const QDateTime& next, bool completing)
{
    SavedOccurrence saved;
    if (!task.found)
        return saved;
    RowWrite move;
    QString guard;
    std::vector<std::pair<QString, data::Value>> guardValues;
    if (IsRoleName(edited.ownSlotName)) {
        // The column's name comes from the fixed branch map; a branch without one keeps no date.
        if (const auto branch = BranchColumnsFor(saver.userBranch)) {
            move.value(branch->recur, next);
            guard = QuotedBranchColumn(branch->recur) + QStringLiteral(" <=> :read");
            guardValues = {{QStringLiteral("read"), storedValue(task.branchNext)}};
            saved.branchMoved = true;
        }
    } else if (const std::vector<int> held = HeldSlots(task, saver.userName); !held.empty()) {
        saved.movedSlot = held.back();
        move.value(QStringLiteral("recurdate%1").arg(saved.movedSlot), next);
        guard = QStringLiteral("taskto%1 = :name AND recurdate%1 <=> :read").arg(saved.movedSlot);
        guardValues = {{QStringLiteral("read"), storedValue(task.nextOccurrence[std::size_t(saved.movedSlot - 1)])},
                       {QStringLiteral("name"), saver.userName}};
    }
    if (completing && !guard.isEmpty())
        move.value(QStringLiteral("recurmail"), QStringLiteral("0"));

    // Read committed: no gap locks, so two of these filing their copies at once never wait on each other.
    data::Transaction t(db, data::Transaction::Isolation::ReadCommitted);
    if (!guard.isEmpty() && move.update(db, task.id, guard, guardValues) == 0)
        return {};
    occurrenceCopy(edited, saver, completing).insert(db);
    saved.copyFiled = true;
    if (completing && saved.movedSlot > 0)
        saved.seriesEnded = endOfSeries(db, task.id, saved.movedSlot, saver.userName);
    t.commit();
    return saved;
}

StartedRecurrence StartNextRecurrence(data::Connection& db, const OpenedTask& task, const RecurrenceChoice& choice,
                                      const QDateTime& endShown, const QString& userName)
{
    StartedRecurrence started;
    const QDateTime occurrence = task.nextOccurrence[0];
    if (!task.found || !occurrence.isValid())
        return started;
    started.working = NextOccurrence(occurrence, choice, NextDateCase::NextRecurrence);
    started.stored = QDateTime(started.working.date(), task.start.time());

    // Read committed: no gap locks, so two of these filing their copies at once never wait on each other.
    data::Transaction t(db, data::Transaction::Isolation::ReadCommitted);
    RowWrite dates;
    for (int n = 1; n <= SlotCount; ++n)
        dates.value(QStringLiteral("recurdate%1").arg(n), started.stored);
    if (dates.update(db, task.id, QStringLiteral("recurdate1 <=> :read"), {{QStringLiteral("read"), occurrence}}) == 0)
        return {}; // another workstation started it meanwhile

    RowWrite copy;
    copy.value(QStringLiteral("taskuser"), userName);
    copy.value(QStringLiteral("taskfrom"), task.from);
    for (int n = 1; n <= SlotCount; ++n)
        copy.value(QStringLiteral("taskto%1").arg(n), task.to[std::size_t(n - 1)]);
    copy.value(QStringLiteral("description"), task.description);
    copy.value(QStringLiteral("recur"), QStringLiteral("0"));
    copy.value(QStringLiteral("startdate"), occurrence);
    const QDateTime due(occurrence.date().addDays(CopyDueDays), task.end.time());
    copy.value(QStringLiteral("enddate"), due);
    copy.value(QStringLiteral("revdate"), due);
    copy.value(QStringLiteral("taskprior"), task.priority);
    copy.value(QStringLiteral("taskstat"), QStringLiteral("Not Started"));
    for (int n = 1; n <= CopyStatusSlots; ++n)
        copy.value(QStringLiteral("taskstat%1").arg(n), QStringLiteral("Not Started"));
    copy.value(QStringLiteral("taskfull"), QStringLiteral("Task created from task : ") + task.id
                                               + QLatin1Char('~') + task.details);
    copy.serverTime(QStringLiteral("taskdate"));
    for (int n = 1; n <= SlotCount; ++n)
        copy.serverTime(QStringLiteral("task%1date").arg(n));
    copy.insert(db);
    started.filed = true;

    if (endShown < started.stored) {
        RowWrite completed;
        completed.value(QStringLiteral("taskstat"), StatusCompleted);
        for (int n = 1; n <= SlotCount; ++n)
            completed.value(QStringLiteral("taskstat%1").arg(n), StatusCompleted);
        completed.update(db, task.id);
        started.completed = true;
    }
    t.commit();
    return started;
}

} // namespace tasks
