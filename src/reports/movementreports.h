#pragma once

namespace reports {

class ReportRun;

/**
 * "Memb History": every plan ("2") and status ("3") movement recorded
 * strictly after the first day (`dt256`) at 00:00 and before the last day
 * (`dt257`) at 23:59, by member number, with who recorded it, into
 * "c:\reports\memb-hist-<hour>-<minute>-<second>.csv".
 */
void MemberHistory(ReportRun& run);

/**
 * "Dependent movement": every dependant whose status changed after the day
 * before `dt241` at 23:59 and before `dt242` at 23:59, with its policy, the
 * policy's counted dependants before and after the period (CountMovement)
 * and the policy's codes, into "c:\reports\dep_move_<minute>_<second>.csv".
 */
void DependantsMovement(ReportRun& run);

} // namespace reports
