/*
 * Checks slot names and writes them to the tasks table. The checks work on text alone; the writer
 * takes names as given, so callers check first. Each slot is its own statement, with no
 * transaction opened here around the set.
 */
#include "tasks/peopleassigned.h"

#include "data/data.h"
#include "tasks/taskrules.h"

namespace tasks {

bool BeginsLowerCase(const QString& text)
{
    return !text.isEmpty() && text[0] >= QLatin1Char('a') && text[0] <= QLatin1Char('z');
}

bool SlotNameAccepted(const QString& text, const QStringList& list, SlotBoxRule rule)
{
    if (text.isEmpty())
        return true;
    // Tested before the list, so "ann" is refused even when the list holds it.
    if (BeginsLowerCase(text))
        return false;
    if (rule == SlotBoxRule::PeoplePanel && text.size() == 1)
        return true;
    return list.contains(text, Qt::CaseSensitive);
}

std::vector<int> ReassignSlots(data::Connection& db, const QString& id, const std::vector<SlotName>& names)
{
    std::vector<int> written;
    for (const SlotName& s : names) {
        // The number is spliced into column names, which cannot be bound, so it must be in range
        // before the SQL is built.
        if (s.slot < 1 || s.slot > SlotCount)
            continue;
        // Compared as bytes: the column's collation would take "ann smith" or "Ann Smith " for "Ann Smith".
        data::Query q(db, QStringLiteral("UPDATE tasks SET taskto%1 = :name, taskstat%1 = 'Not Started', "
                                         "task%1date = current_timestamp "
                                         "WHERE tranid = :id AND BINARY COALESCE(taskto%1, '') <> BINARY :name")
                              .arg(s.slot));
        q.bind("name", s.name).bind("id", id);
        // Zero rows means the task is missing or already holds this name.
        if (q.execSql() > 0)
            written.push_back(s.slot);
    }
    return written;
}

QString ReadTaskCreator(data::Connection& db, const QString& id)
{
    data::Query q(db, "SELECT taskfrom FROM tasks WHERE tranid = :id");
    q.bind("id", id);
    q.open();
    return q.eof() ? QString() : q.field("taskfrom").asString();
}

} // namespace tasks
