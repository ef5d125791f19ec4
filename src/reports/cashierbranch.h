#pragma once

#include <QString>

namespace reports {

class ReportRun;

/** Cents as money text: 1250 "12.50", 5 "0.05", -5 "-0.05". */
QString CentsText(qint64 cents);

/**
 * "Cashiers     For  " of the Financial run: the takings from `CashDate1`
 * to `CashDate2`, of all branches when `WhatBranch` says "All" (or names no
 * item of its list), else of the login-enabled cashiers of the branch named,
 * each with its discount and insurer contribution, then the totals and the
 * amount to bank, into c:\reports\Cashier_<WhatBranch>_<month>_<day>_<hour>-<minute>-<second>.csv.
 * The audit row comes first; a typed branch that is not a plain name is
 * refused, naming the file, before any file is made.
 */
void CashierBranch(ReportRun& run);

} // namespace reports
