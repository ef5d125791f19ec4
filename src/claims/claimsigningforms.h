#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>

namespace data {
class Connection;
}

namespace claims {

// The rules of the claim overview's three signing forms: the death claim's
// prefill from the claim amount table, and the checks each sign button
// makes before it starts the pad.

inline constexpr const char* CashDeathClaimDocument = "Cash Death Claim";
inline constexpr const char* FuneralDeathClaimDocument = "Funeral Death Claim";
inline constexpr const char* ManagementCommentsDocument = "Management Comments";
inline constexpr const char* InsurerClaimFormDocument = "Tarvik Claim Form";

/** The payment kind of the claim amounts: "PENSIONER" for payment method "10", else "CASH". */
QString ClaimPaymentKind(const QString& betmet);

/**
 * The class of one dependant: a spouse, wife or husband (`verwskap` "1",
 * "3" or "4") is "MAIN MEMBER"; any other by age in whole years of 365.25
 * days to `today`: 14 and over "14-21", 6 to 13 "6-13", under 6 "0-15". A
 * dependant of another relationship without a birth date has no class.
 */
QString DependantClassOf(const QString& verwskap, const QDate& birth, const QDate& today);

/**
 * The class of the deceased for the claim amounts: "MAIN MEMBER" for the
 * summary's relation "MainMember", "STILL" for "Stillborn"; otherwise that
 * of the one dependant of the member with the deceased's ID number, and
 * empty when none or several have it.
 */
QString DeceasedClass(data::Connection& db, const QString& lidno, const QString& relate, const QString& decid,
                      const QDate& today);

struct ClaimAmounts
{
    QString cover, tent, grocery;
};

/** The `claimamount` row of the plan (compared in upper case), class and payment kind; none when absent. */
std::optional<ClaimAmounts> ReadClaimAmounts(data::Connection& db, const QString& plan, const QString& depen,
                                             const QString& paymeth);

/** What the death claim form must hold before it is signed. */
struct DeathClaimEntries
{
    /** The claim number, the address lines, the bank boxes and the beneficiary, each required. */
    QStringList required;
    QString cash, tent, grocery;
    /** The chosen document, "Cash Death Claim" or "Funeral Death Claim". */
    QString document;
};

/** Every required box filled, and the amounts of the document's kind: cash, or tent and grocery. */
bool DeathClaimComplete(const DeathClaimEntries& entries);
/** A mortuary number of two characters or more and comments of six or more. */
bool ManagementCommentsComplete(const QString& mortuaryNo, const QString& comments);
/** The parlour, the claimant's address and the two amounts, each of three characters or more. */
bool InsurerClaimComplete(std::initializer_list<QString> required);

} // namespace claims

namespace claims {

/** What the death claim takes of the member's `lededata` row. */
struct ClaimBeneficiary
{
    QString benefname, benefid, betmet;
};

/** The member's beneficiary and payment method; empty values when the member has no row. */
ClaimBeneficiary ReadClaimBeneficiary(data::Connection& db, const QString& lidno);
/** The tag of the body registered under this ID number; none when no body has it. */
std::optional<QString> RegisteredBodyTag(data::Connection& db, const QString& idno);

} // namespace claims
