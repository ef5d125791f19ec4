#pragma once

namespace reports {

class ReportRun;

/**
 * "Bank Fees Paid": the bank-fee receipts, cancelled ones among them,
 * strictly between the from day at 00:00 and the to day at 23:59, into
 * "c:\reports\Bank_Fees_<minute>_<second>.csv". No audit row.
 */
void BankFeesPaid(ReportRun& run);

} // namespace reports
