#pragma once

// Three one-off checks and corrections of policy data on the System Admin
// panel: "Paid Ahead 10" (the receipts taken before October 2017 that paid
// beyond it, with the part of each amount for October onwards), "add age"
// (a pay-point file copied with each member's age) and "Fix Pens Branch"
// (members who pay at the counter by hand moved to the pensioners' branch).

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace admin {

class AdminRun;

/** The report of "Paid Ahead 10", replaced on every run. */
inline constexpr char PaidAheadFile[] = "c:\\reports\\rep1.csv";
/** Its heading line. */
inline constexpr char PaidAheadHeading[] = "Member, Receipt, Date paid, Amount paid, Paid untill, After 30/09/2017";

/**
 * The part of a receipt's amount that pays for October 2017 onwards. A
 * premium of 0 takes the amount. When the amount holds the premium exactly
 * once (amount / premium truncated is 1) the whole amount counts; otherwise
 * the whole months from 1 October 2017 to the paid-until day (days / 30.4375,
 * truncated) plus one, times the premium, at most the amount.
 */
qint64 PaidAheadAfterSeptember(qint64 amount, qint64 premium, const QDate& paidUntil);

/** The whole "Paid Ahead 10" run through the run frame: `Edit8` the receipts read, `Edit6` the member. */
void RunPaidAhead(AdminRun& run);

/** The folder of the pay-point files; "add age" never makes it. */
inline constexpr char PayPointFolder[] = "c:\\temp1\\";
/** The pay-point file "add age" reads, and the copy it writes (replaced on every run). */
inline constexpr char PayPointFile[] = "c:\\temp1\\paypoint.csv";
inline constexpr char PayPointAgesFile[] = "c:\\temp1\\paypoint1.csv";

/** Whole years from the birth date to today: days / 365.25, truncated. */
int AgeInYears(const QDate& born, const QDate& today);

/**
 * The member number of a pay-point line: the text before its first comma
 * with "0" put in front up to eight characters; nullopt for a line without
 * a comma (copied with an empty age).
 */
std::optional<QString> PayPointMember(const QString& line);

/**
 * The whole "add age" run: the heading dropped, each further line copied as
 * read with "," and the member's age as of the clock's day (empty for a
 * number without a member record or birth date). A missing "c:\temp1\" or
 * pay-point file ends it naming the one missing, with nothing written.
 * `Edit8` the lines copied, `Edit6` the member.
 */
void RunAddAge(AdminRun& run);

/** The list of the members "Fix Pens Branch" moved, replaced on every run. */
inline constexpr char PensionersMovedFile[] = "c:\\reports\\br.csv";
/** The branch of the pensioners who pay by hand. */
inline constexpr char PensionersBranch[] = "Korvash Pensioners";

/**
 * Whether a member's newest receipts (newest first, at most three looked at)
 * all have descriptions of at least three characters beginning "MAN" in any
 * case: the member pays by hand at the counter.
 */
bool PaysByHand(const QStringList& newestDescriptions);

/**
 * The whole "Fix Pens Branch" run: every member with a receipt described
 * "Man..." after 1 November 2015 who pays by hand and is not yet in the
 * pensioners' branch is moved there, each move one change with its record,
 * and listed (member, former branch) once it is committed. `Edit8` the
 * members examined, `Edit6` the member.
 */
void RunFixPensionersBranch(AdminRun& run);

} // namespace admin
