#pragma once

#include <QDate>

namespace reports {

class ReportRun;

/**
 * The start of the plan report's window for a period from this day: the
 * day before, a month's last day taken from the fixed table (February
 * always 28), so a period from 1 March starts after 28 February 0:01 in
 * every year, one from 1 January after 31 December.
 */
QDate PlanWindowStart(const QDate& from);

/**
 * "Policy plan changes": every plan movement of the window from
 * PlanWindowStart(`PolChangeFrom`) 0:01 to `PolChangeTo` 23:59 (both left
 * out) whose new and previous plan descriptions differ and that was not
 * made on a day the policy re-joined, with the member's details and its
 * dependants then in force (CountPlanWindow), into
 * "c:\reports\polchange_<m>_<d>_<h>-<mi>-<s>.csv". A branch-tied operator
 * sees that branch's members only.
 */
void PlanChanges(ReportRun& run);

/**
 * "Status Changes From": every status movement taking effect from
 * `StatDateFrom` to `StatDateTo` (by day, both included), each in
 * "c:\reports\StatChange_All<m>_<d>.csv" and, by the exact description of
 * its new status, in the "_cancel_", "_rejoin_" or "_deceased_" file, with
 * the member's plan, age and dependant counts (CountStatusWindow). A
 * branch-tied operator sees that branch's members only.
 */
void StatusChanges(ReportRun& run);

} // namespace reports
