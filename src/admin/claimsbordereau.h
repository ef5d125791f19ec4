#pragma once

// The underwriter's claims bordereau ("Export Claims" on the System Admin
// panel): one line of 26 fields for every claim reported in the fourth
// quarter of 2016, in "c:\reports\all_claims.csv".

#include <QDate>
#include <QString>

namespace admin {

class AdminRun;

/** The claimant's name as the claims file splits it. */
struct ClaimantName
{
    QString surname;
    QString firstName;
};

/**
 * The name as typed split into surname and first name: with no blank the
 * whole text is the surname; otherwise the first word is the first name and
 * the rest the surname, and when that rest holds a blank before its last two
 * characters (a title came first: "MRS MARY SMITH"), the word before that
 * blank becomes the first name and the text after it the surname.
 */
ClaimantName SplitClaimantName(const QString& typed);

/**
 * The claimant's date of birth as yyyymmdd from the first six characters of
 * the identity number, the century chosen as for a dependant
 * (members::idnumber::dependantBirthDate); "00000000" when the number gives
 * no date (fewer than six characters, not six digits, no such day).
 */
QString ClaimantBirthDate(const QString& claimId, const QDate& today);

/** The claims file's name. */
inline constexpr char ClaimsBordereauFile[] = "c:\\reports\\all_claims.csv";

/** The header line: 26 names, as the underwriter's file layout spells them. */
QString ClaimsBordereauHeader();

/**
 * The whole run through the run frame: the file replaced, its header, then a
 * line for every claim whose `ClaimDate` lies from 1 October 2016 up to, not
 * including, 1 January 2017, `Edit6` the claim's member number and `Edit7`
 * the step digits "1" to "5" as the line is built. Column 6 is edition.ini's
 * `UnderwriterClientId`. Reads only; writes no audit row and shows no message.
 */
void RunClaimsBordereau(AdminRun& run);

} // namespace admin
