#pragma once
// "Funerals Week Ending :" of the Branch run: the funerals buried in the
// week ending on `FunDay2`, the policy funerals on the first worksheet and
// the others on the second, the policy funerals also in a report file.

#include <QDate>
#include <QString>
#include <QStringList>

namespace reports {

class ReportRun;

/** The "Repatriation" cell of a policy funeral: "4385.97" for the four exact amount texts, else empty. */
QString WeekRepatriation(const QString& invAmount);

/** Whether an operator of this branch sees every branch's funerals ("Finance", "Workshop", "Head Office" in any case). */
bool WeekSeesEveryBranch(const QString& userBranch);

/** The header of the policy file: the names of its values, in their order. */
QString WeekPolicyFileHeader();

/**
 * The report block: the week's funerals read in one selection; the
 * workbook "c:\reports\FuneralLastWeek_<month>_<day>_<h-m-s>.xlsx" of two
 * worksheets, "c:\reports\FuneralLastWeek_cash<month>_<day>.csv" with the
 * policy funerals and the header-only "c:\reports\FuneralLastWeek_Pol<month>_<day>.csv";
 * the files closed, the workbook saved and opened, then the audit row. A
 * failure saves and opens the workbook as far as it got; no audit row.
 */
void FuneralsWeekEnding(ReportRun& run);

} // namespace reports
