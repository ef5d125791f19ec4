#pragma once

namespace reports {

class ReportRun;

/**
 * "Cancelled Receipts" of the Branch run: every receipt taken after 00:00 of
 * `Candate2` and before 23:59 of `CanDate3` that was cancelled (whenever),
 * one line per cancellation, into <branch folder>Canrec<day>_<month>.csv.
 * Rows read one by one, a second's pause after every 90.
 */
void CancelledReceiptsBranch(ReportRun& run);

/** The Financial run's form: the one day of `candate`, no header, c:\reports\Canrec<day>_<month>.csv. */
void CancelledReceiptsFinancial(ReportRun& run);

/**
 * "Cancelled Receipts By Date": every cancellation made after 00:00 of `Dr1`
 * and before 23:59 of `Dr2` with every row of its receipt number, each with
 * its own operator, into <branch folder>Canrec_Date_<hour>_<minute>_<second>.csv.
 */
void CancelledReceiptsByDate(ReportRun& run);

/**
 * "Other Payments " of the Branch run: the other-payment receipts of the
 * branch typed in `ComboBox24` (an operator tied to a branch: that branch,
 * whatever was typed) and the funeral-side receipts of every branch, whole
 * days `OthPay1` to `OthPay2`, into c:\reports\Other_Pay_<month>_<day>.csv.
 */
void OtherPaymentsBranch(ReportRun& run);

/** The Financial run's form: every branch, `OtherPay1` to `OtherPay2`, the same file name. */
void OtherPaymentsFinancial(ReportRun& run);

/**
 * "Funeral Payments": the funeral-side receipts from 01:00 of `FunPayFrom` to
 * 23:59 of `FunPayTo`, of every branch for head office, finance and the
 * workshop, else of the operator's own branch, into
 * <branch folder>FunePay_<branch>_<month>_<day>-<hour>_<minute>_<second>.csv;
 * the audit row once the file is closed.
 */
void FuneralPayments(ReportRun& run);

} // namespace reports
