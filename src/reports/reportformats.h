#pragma once

// What the reports write alike: the audit row, dates and times, the bounds
// of a period in a statement, and the age text of the status reports.
//
// Month ends come from receipts::MonthEndOf (receipts/importpaiduntil.h):
// MonthEnd::Fixed is the reports' own table (February always 28),
// MonthEnd::Calendar the true last day; "y/m/d" dates are data::DateYmd.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace shell {
struct FormatSettings;
}

namespace shell {
class TForm1;
}

namespace reports {

/**
 * The report's audit row: the operator, the workstation and the text
 * exactly as given (trailing blanks kept), no member.
 */
void WriteReportAudit(shell::TForm1& form, const QString& description);

/** A date as the reports write it, "dd/mm/yyyy" by the login's date settings; no date is 30/12/1899. */
QString ReportDate(const shell::FormatSettings& format, const QDate& day);

/** A time as the reports write it: "hh:mm:ss". */
QString ReportTime(const QTime& time);

/** A bound of a statement's period: the day at the time of day its report names (" 00:00", " 23:59"). */
QDateTime PeriodBound(const QDate& day, int hour, int minute);

/** The day so many calendar months before, on the month's last day when it is shorter (31 May less one: 30 April). */
QDate MonthsBefore(const QDate& day, int months);

/**
 * A person's age as six characters: the years between the two days (the
 * absolute number of days over 365.25) in the 23-character exponent form
 * with 15 significant digits (" 2.15000000000000E+0001"), of which the
 * characters 1, 2, 4, 3, 5 and 6 in that order: " 21.50". Cut, not rounded;
 * outside 10 to 100 years the same six characters (9.5 years: " 95.00").
 */
QString AgeText(const QDate& birth, const QDate& today);

/** Whether a branch-tied operator (a `UserLock` of three or more characters) must not see a member of this branch. */
bool HiddenByBranchLock(const QString& userLock, const QString& memberBranch);

/**
 * A member's age as the new-members report writes it: a blank, then the
 * first four significant digits of the years between the two days (the
 * absolute number of days over 365.25) with a point after the second, or
 * after the third for a member born before 1908: " 45.25", " 118.2". Cut,
 * not rounded.
 */
QString MemberAgeText(const QDate& birth, const QDate& today);

/**
 * A subselect of the English description of a code, empty when the group
 * has no such code: the group bound as ":<groupParameter>", the code the SQL
 * expression given, compared as text (an empty code finds no code 0).
 */
QString CodeDescriptionSql(const QString& groupParameter, const QString& codeExpression);

} // namespace reports
