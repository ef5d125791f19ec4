#pragma once

namespace reports {

class ReportRun;

/**
 * "All active policy addresses": every policy of status 3, 8 or 9 by member
 * number with its postal address, contact data, deduction details and
 * payment method ("Pensioners" for a policy with an "Auth..." or "Pens..."
 * note), into "c:\reports\AllAdd_<month>_<day>.csv".
 */
void AllAddresses(ReportRun& run);

/**
 * "New Members From": the policies that joined from the `NewMemFrom` day to
 * the `NewMemTo` day with their dependants then, the plan they joined on and
 * the member's age, into "c:\reports\NewMem_<minute>_<second>.csv".
 */
void NewMembers(ReportRun& run);

} // namespace reports
