#pragma once

namespace reports {

class ReportRun;

/**
 * "All active policies from": every policy in force on the `ActiveTo` day
 * with the plan, status and premium it then had, rebuilt from its movements
 * after `ActiveFrom` (members::RebuildOnDate), its dependants then, its
 * claims and its plan's cover, into
 * "c:\reports\AllActive_<month>_<day>_<hour>-<minute>-<second>.csv". Only
 * for an operator not tied to a branch; others get no audit row and no file.
 */
void AllActiveMembers(ReportRun& run);

/** The same, reading the policies so many at a time (AllActiveMembers: 5,000). */
void AllActiveMembersInChunks(ReportRun& run, int chunkSize);

} // namespace reports
