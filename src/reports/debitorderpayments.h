#pragma once

namespace reports {

class ReportRun;

/**
 * "Debit order payments in last 30 days": the debit-order receipts of the
 * last 31 days by the server's date, with the policy's address, plan and
 * deduction day, into "c:\reports\DebitOrder30_<month>_<day>.csv".
 */
void DebitOrderPayments(ReportRun& run);

} // namespace reports
