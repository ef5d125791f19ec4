#pragma once

#include "tasks/tasklist.h"

#include <QString>

namespace data {
class Query;
}

namespace tasks {

/** Right 144 "See All": the id search lists a task the operator takes no part in. */
inline constexpr int SeeAllRight = 144;

/** Opens every column of the task whose `tranid` equals the typed text, bound as typed. */
void OpenTaskById(data::Query& q, const QString& typed);

/**
 * Opens every column of the tasks whose summary holds the typed text: the
 * pattern "%" + text + "%" as one bound value, so a "%" or "_" the operator
 * types is a wildcard; letter case as the column's collation compares it.
 */
void OpenTasksBySummary(data::Query& q, const QString& typed);

/**
 * The search's rows: the row filler's, with the status the operator sees
 * (the highest-numbered slot the operator holds overwriting `taskstat`).
 * With `everyTask` false, a task in which the operator is neither the
 * creator nor in a slot (exact names) takes no row.
 */
/** The two statements: the typed id as `:id`, the pattern as `:summary`. */
QString IdSearchSql();
QString SummarySearchSql();

TaskRowRule SearchRowRule(const QString& operatorName, bool everyTask);

} // namespace tasks
