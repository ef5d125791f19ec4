#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace data {
class Connection;
}

namespace members::premium {

/** What the premium table gives for one key; every amount whole rands. */
struct TableRate
{
    bool found = false;                 ///< a `tblpremium` row matched
    int premium = 0;                    ///< `prempremium`
    QString insurerShare = QStringLiteral("0"); ///< `insurercontr` as stored ("0" when no row)
    int coverAmount = 0;                ///< `coveramount`
};

/** The fixed pensioner price of a plan (17, 18: 50; 21, 22: 70; 26, 31: 40), nullopt for any other plan. */
std::optional<int> pensionerPrice(int plan);

/** The grocery benefit's add-on: "500" 5, "1000" 10, "1500" 15, "2000" 20; any other text 0. */
int groceryAddOn(const QString& grocery);

/**
 * The date of a grocery movement: the first day of the month after the
 * paid-until date's month, written as year, month without leading zero and
 * "01" ("2018/2/01"); December is followed by January of the next year.
 */
QString groceryMovementDate(const QDate& paidTo);

/**
 * The main member's premium as the member details save prices it: the table
 * premium, replaced by the plan's pensioner price when the payment method is
 * exactly "Pensioners", then raised by the grocery add-on.
 */
int mainMemberPremium(int tablePremium, int plan, const QString& paymentMethod, const QString& grocery);

/** One person of a policy as the totals see them. */
struct PersonAmounts
{
    int premium = 0;
    QString insurerShare = QStringLiteral("0");
    QString status;                     ///< dependant status word; empty for the main member
};

/** A policy's totals. */
struct Totals
{
    int premium = 0;       ///< main member plus counted dependants
    int insurerShare = 0;  ///< the same for the insurer's share
};

/** True for a dependant that the totals count: any status but "CANCELLED" (in any case). */
bool countsInTotals(const QString& dependantStatus);

/**
 * The totals of a policy: the main member's amounts plus those of every
 * dependant that counts. Throws ui::NotWholeNumber for an insurer share that
 * is not a whole number.
 */
Totals policyTotals(const PersonAmounts& mainMember, const std::vector<PersonAmounts>& dependants);

// ---- Against the database -------------------------------------------------

/**
 * The premium lookup: the first `tblpremium` row (in the server's order)
 * whose `groupid` is the plan and `membertypeid` the member type (0 the main
 * member, otherwise a relationship code), and whose `orgid` is the
 * organisation when one is given. No row: all amounts 0.
 */
TableRate lookup(data::Connection& db, std::optional<int> organisation, int plan, int memberType);

/**
 * The premium lookup by price: the first `tblpremium` row (in the server's
 * order) whose `groupid` is the plan and `prempremium` the premium, both
 * compared as stored text. No row: all amounts 0.
 */
TableRate lookupByPremium(data::Connection& db, const QString& plan, const QString& premium);

/** What a recalculation wrote. */
struct Recalculation
{
    int mainPremium = 0;          ///< `lededata`.`premie` after the adjustments
    QString mainInsurerShare;     ///< `lededata`.`insurercontr`
    int coverAmount = 0;          ///< `lededata`.`coveramount` (shown in `Cover`)
    Totals totals;                ///< `initialpayment` (shown in `TotPrem`); the insurer total for `mndagter`
};

/**
 * Recalculates the policy on screen for the member details save: the main
 * member (row `cmemb`) priced with the organisation, plan, payment method and
 * grocery benefit given, member type 0; every dependant of the member number
 * that is not "CANCELLED" priced by its relationship with the same
 * organisation and plan; `premie`, `initialpayment`, `insurercontr` and
 * `coveramount` of the policy and `premie`, `insurercontr` of each counted
 * dependant written, `initialpayment` then set to the total premium.
 * `mndagter` is not written: the save writes the insurer total only with a
 * change of status. It all runs in one short transaction (a savepoint of the
 * caller's, when one is open) with the policy's row held, so that a dependant
 * added at another desk meanwhile is counted; a failure writes nothing.
 */
Recalculation recalculatePolicy(data::Connection& db, qint64 cmemb, const QString& memberNumber, int organisation,
                                int plan, const QString& paymentMethod, const QString& grocery);

/**
 * The plan preview of the member details (`PolTypeChange`): the table
 * premium of the organisation, the new plan and member type 0; nullopt when
 * no row matches (the box is then emptied). Nothing is written.
 */
std::optional<int> planPreview(data::Connection& db, int organisation, int plan);

} // namespace members::premium
