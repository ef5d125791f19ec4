#pragma once

#include <QString>

namespace reports {

class ReportRun;

/** The header line of both access reports. */
inline constexpr char AccessLogHeader[] = "Operator , Date , Time , Member , Description";

/**
 * "Members Access     From": its audit row, then every `accesslog` row of
 * the days from `Log1` to `Log2`, both whole, by key, into
 * "c:\reports\AccessLog_" + month + "_" + day + ".csv"; the period takes in
 * this report's own audit row when it reaches today.
 */
void MembersAccessByPeriod(ReportRun& run);

/**
 * "Member Access for member :": skipped without trace while `Edit166` is
 * empty; else its audit row (the member number in the text only), then the
 * rows of that member from `accesslogold`, `accesslogold1` and `accesslog`,
 * table after table, each by date, into "c:\reports\AccessLog_Member_" +
 * month + "_" + day + ".csv", a name of its own so that a run ticking both
 * reports keeps the period's file.
 */
void MemberAccess(ReportRun& run);

} // namespace reports
