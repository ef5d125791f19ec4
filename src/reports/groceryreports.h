#pragma once

#include <QDate>

namespace reports {

class ReportRun;

/**
 * The not-paid-until cut-off for the month chosen (1 to 12) on this day:
 * the month's last day by the reports' fixed table (February the 28th), in
 * this year, last year for a month more than one month ahead, next year for
 * January chosen in December.
 */
QDate NotPaidCutOff(int month, const QDate& today);

/**
 * "Policies with grocery": every member with a grocery benefit above 1,
 * with the plan's name and the premium without the grocery, into
 * "c:\reports\pol_groc_<h>_<m>_<s>.csv".
 */
void PoliciesWithGrocery(ReportRun& run);

/**
 * "Policy not paid untill :": the active, re-joined and suspended members
 * paid to a day before the cut-off of the month in `dbmonth`, by member
 * number, with their deduction day and dependants in force, into
 * "c:\reports\PaidUntil_<month name><M>_<D>_<D>_<h>-<m>-<s>.csv". No month
 * chosen lists nothing; a branch-tied operator sees that branch alone.
 */
void PoliciesNotPaidUntil(ReportRun& run);

} // namespace reports
