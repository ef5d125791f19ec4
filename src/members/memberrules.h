#pragma once

#include <QDate>
#include <QString>

/**
 * The rules of member numbers, statuses, alert flags and ages that every
 * member screen applies. Pure functions: no database, no screen.
 */
namespace members {

/** Length of a member number in every database but the hospital group's. */
inline constexpr int MemberNumberLength = 8;
/** Length of an "F" number of the hospital group's database ("F" + 11 digits). */
inline constexpr int FundNumberLength = 12;
/** The database whose member numbers have 11 digits and the "F" form. */
inline constexpr const char* HospitalDatabase = "medrin";
/** The pseudo-member of the program-update rows; never a policy. */
inline constexpr const char* UpdateMember = "00getnew";

/** Whether the member-number box's text is looked up when typed: exactly 8 or 12 characters. */
bool isLookupLength(const QString& text);

/**
 * What a card scan leaves in the member-number box: a text longer than one
 * character that begins with an upper-case "P" loses it (a card's barcode
 * is the number behind a "P"); any other text is returned as it is.
 */
QString withoutCardPrefix(const QString& text);

/** Whether a key or typed text empties the member-number box before it is entered: "P", "p" or a blank. */
bool emptiesMemberBox(const QString& text);

/**
 * A new member number from a counter value: padded with "0" to 8 digits, or
 * in the hospital group's database to 11 digits, with a leading "F" for a
 * funeral policy there.
 */
QString formatMemberNumber(qint64 number, bool hospitalDatabase = false, bool funeral = false);

/** Policy status codes (`lededata`.`status`, code group 10). */
namespace status {
inline constexpr const char* Active = "3";
inline constexpr const char* FullyPaidUp = "4";
inline constexpr const char* Cancelled = "6";
inline constexpr const char* Deceased = "7";
inline constexpr const char* ReJoined = "8";
inline constexpr const char* Suspended = "9";
} // namespace status

/** Whether the member screens take a policy status code as in force: "3", "8" or "9". */
bool policyInForce(const QString& code);
/** Whether the payment imports take a policy status code as in force: also "4". */
bool policyInForceForImport(const QString& code);

/** Dependant status words (`afhank`.`status`) as written. */
namespace word {
inline constexpr const char* Active = "ACTIVE";
inline constexpr const char* ReJoined = "RE-JOINED";
inline constexpr const char* Suspended = "SUSPENDED";
inline constexpr const char* FullyPaidUp = "FULLY PAID UP";
inline constexpr const char* Cancelled = "CANCELLED";
inline constexpr const char* Deceased = "DECEASED";
} // namespace word

/** Whether a dependant status word counts as in force ("ACTIVE" or "RE-JOINED", any case). */
bool dependantInForce(const QString& word);

/** Whether a payment method's text ("Debit Order", "Debit + Stop Order") takes a bank debit order. */
bool methodHasDebitOrder(const QString& method);
/** Whether a payment method's text ("Stop Order", "Debit + Stop Order") takes a stop order. */
bool methodHasStopOrder(const QString& method);

/** Whether a stored `sex` reads as male: only "1"; anything else (also "0", "2", empty) is female. */
bool isMale(const QString& sex);
/** "Male" or "Female", as the screens show a stored `sex`. */
QString genderText(const QString& sex);

/** The number of member-screen alerts in `newprelidno`. */
inline constexpr int AlertCount = 9;
/**
 * Whether alert k (1 to 9) is raised in the flag text: its character is
 * "Y". A text shorter than 9 reads as padded with "0", so a missing flag is
 * clear; k outside 1 to 9 is never raised.
 */
bool alertRaised(const QString& flags, int k);

/**
 * The age text of the dependants grid: (today - birth) in days / 365.25,
 * cut (never rounded) to its leading digits:
 * "ddd.d" from 100 years, " dd.dd" from 10, " d.ddd" from 1, " 0.ddd" from
 * 0.1 and " 0.0ddd" below. A birth date after today counts as age 0.
 */
QString dependantAgeText(const QDate& birth, const QDate& today);

/**
 * The age text of the member screen's header: the same years cut to two
 * decimals, with two whole digits below 100 years ("45.37", "07.05") and
 * three from 100 ("102.50"). A birth date after today counts as age 0.
 */
QString memberAgeText(const QDate& birth, const QDate& today);

/**
 * The whole years and the decimals of an age text as the dependant alerts
 * read them: the number before the first "." (0 when empty) and the text
 * after it.
 */
struct AgeParts
{
    int years = 0;
    QString decimals;
};
AgeParts splitAgeText(const QString& ageText);

/** Which dependant alert an age text raises for a child. */
enum class ChildAgeAlert { None, Almost21, Over21 };
/** Over 21 from 21 whole years; almost 21 at 20 years when the decimals are "6" or more as text (20.60 up). */
ChildAgeAlert childAgeAlert(const QString& ageText);

/**
 * Whether a dependant's identity number marks it as wrong: 13 characters
 * whose characters 7 to 10 are "0000" or "9999", or 7 to 11 "11111".
 */
bool dependantIdWrong(const QString& idno);

} // namespace members
