#pragma once

namespace reports {

class ReportRun;

/**
 * "Cashier funds received", the Branch run's form: for the cashier named in
 * `CashierName` (or "All") everything taken at a counter from `CashDateFrom`
 * to `CashDateTo`: member receipts, payments taken with applications not yet
 * completed, card fees and "Move child to express plan" requests not yet
 * accepted, then the totals and the amount to bank, into
 * <branch folder>Cashier_<cashier>_<month>_<day>_<hour>_<minute>.csv.
 *
 * An operator tied to a branch may run it only for a cashier of that branch;
 * anyone else (and "All") gets a file in "c:\reports\" saying "Access denied !"
 * and no audit row. Allowed, the audit row is written, then an empty cashier
 * ends the report without a file. A cashier name that would lead the file out
 * of its folder ("..", "\", "/", control characters) is refused with the
 * standard error message before any file is made.
 */
void CashierFundsBranch(ReportRun& run);

/**
 * The same report in the Policies run (the Branch tab's "include member
 * branch"): each receipt line shows the member's own branch in place of the
 * description, applications count whatever their status and from midnight,
 * and each express-plan request counts a fixed 15 from 03:00. Here the audit
 * row and the stop on an empty cashier come before the access check; a
 * refused run's file says "Access Denied !".
 */
void CashierFundsMemberBranch(ReportRun& run);

} // namespace reports
