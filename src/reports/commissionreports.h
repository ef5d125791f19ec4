#pragma once

#include <QDate>

namespace reports {

class ReportRun;

/**
 * The commission earned on an amount by the number of policies: under 40
 * policies 40 percent, under 60 half, under 80 55 percent, under 100 60
 * percent, 100 or more 80 percent; whole rands, the remainder dropped.
 */
int CommissionTier(int policies, int amount);

/** The first day of the commission month: this year's, or last year's for a month still to come. */
QDate CommissionMonthStart(int month, const QDate& today);

/**
 * "Quaterly Commission": per recruiter of code group 35 the policies
 * recruited from the first to the last day of the quarter in `Edit235` of
 * the year in `Edit236` with their counts, into
 * "c:\reports\Rep_Q_<quarter>_<year>.csv"; an empty box leaves the file
 * empty. Typed text that is no plain name writes nothing.
 */
void QuarterlyCommission(ReportRun& run);

/**
 * "Commission For Month :": per recruiter of code group 35 the policies
 * recruited in the month of `ComboBox30` (to its true last day), the
 * commission on them, the deduction for young policies cancelled in the
 * month and the amount to pay, into "c:\reports\commission_<h>_<m>_<s>.csv".
 * No month chosen: the file stays empty.
 */
void MonthCommission(ReportRun& run);

/** The first day of the new commission's join month: three months before the month given, over the year's turn. */
QDate NewCommissionJoinDay(int month, int year);

/**
 * "New Commission": the policies of plans 65 and 66 that joined on the first
 * day of the join month (NewCommissionJoinDay of the month of `dt65`) and are
 * paid until the last day of that month or later (February ending on the
 * 28th), by recruiter, into "c:\reports\Comm_<hour>_<minute>_<second>.csv".
 */
void NewCommission(ReportRun& run);

} // namespace reports
