// The task search: by id and by a piece of the summary, listed into the
// task list in its usual row layout.
#include "tasks/tasksearch.h"

#include "data/error.h"
#include "data/query.h"
#include "data/value.h"
#include "tasks/taskrules.h"

#include <array>
#include <memory>
#include <optional>

namespace tasks {

namespace {

/** Where a result holds the creator and the fifteen slots' assignees and statuses. */
struct SearchColumns
{
    explicit SearchColumns(const data::Query& q)
        : row(q)
    {
        for (int n = 0; n < SlotCount; ++n) {
            const QString name = QStringLiteral("taskstat%1").arg(n + 1);
            taskstat[size_t(n)] = q.fieldIndex(name);
            if (taskstat[size_t(n)] < 0)
                throw data::DatabaseError(QStringLiteral("Field '%1' not found").arg(name), 0, {}, q.sql());
        }
    }
    TaskRowFields row;
    std::array<int, SlotCount> taskstat{};
};

} // namespace

QString IdSearchSql()
{
    return QStringLiteral("SELECT * FROM tasks WHERE tranid = :id");
}

QString SummarySearchSql()
{
    return QStringLiteral("SELECT * FROM tasks WHERE description LIKE :summary");
}

void OpenTaskById(data::Query& q, const QString& typed)
{
    q.setSql(IdSearchSql());
    q.bind(QStringLiteral("id"), typed);
    q.open();
}

void OpenTasksBySummary(data::Query& q, const QString& typed)
{
    q.setSql(SummarySearchSql());
    q.bind(QStringLiteral("summary"), QLatin1Char('%') + typed + QLatin1Char('%'));
    q.open();
}

TaskRowRule SearchRowRule(const QString& operatorName, bool everyTask)
{
    // The columns are found at the first row of a result, not at every row.
    auto columns = std::make_shared<std::optional<SearchColumns>>();
    const auto found = [columns](const data::Query& q) -> const SearchColumns& {
        if (!*columns)
            columns->emplace(q);
        return **columns;
    };
    TaskRowRule rule;
    if (!everyTask)
        rule.keep = [found, operatorName](const data::Query& q) {
            const SearchColumns& c = found(q);
            if (q.field(c.row.taskfrom).asString() == operatorName)
                return true;
            for (int column : c.row.taskto)
                if (q.field(column).asString() == operatorName)
                    return true;
            return false;
        };
    rule.adjust = [found, operatorName](const data::Query& q, TaskListRow& row) {
        const SearchColumns& c = found(q);
        for (int n = 0; n < SlotCount; ++n)
            if (q.field(c.row.taskto[size_t(n)]).asString() == operatorName)
                row[listcol::Status] = q.field(c.taskstat[size_t(n)]).asString();
    };
    return rule;
}

} // namespace tasks
