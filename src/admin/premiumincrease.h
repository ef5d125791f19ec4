#pragma once

// The two premium increase runs of the System Admin panel: for each of its
// eight policy types a run sets the main member's premium in `tblpremium`
// and gives every policy of the type a fixed base plus its live dependants'
// premiums, in `premie`, `initialpayment` and every additional-policy slot
// 1 to 6 that carries it.

#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace admin {

class AdminRun;

/** One policy type of a run, in the run's order. */
struct PremiumIncreaseType
{
    int type;           ///< `lidtipe`, `GroupID`
    int premium;        ///< the new main-member premium, and the base of every member not a pensioner
    int pensionerBase;  ///< the base of a member whose `betmet` is "10"
    /** Whether only members off the exclusion list are counted (after the test), not every member (before it). */
    bool countAfterExclusion;
};

/** A run as data: its button's caption, its types and the divisor of its pauses. */
struct PremiumIncreaseRun
{
    const char* kind;
    std::array<PremiumIncreaseType, 8> types;
    int divisor;
};

/** "Prem Inc quorel" (`Button303`): types 2 to 67, a pause at every multiple of 9. */
const PremiumIncreaseRun& PremIncQuorel();
/** "Prem Inc VLM" (`Button305`): types 17 to 39, pensioners' bases, a pause at every multiple of 29. */
const PremiumIncreaseRun& PremIncVlm();

/** The lock both runs hold: they write the same premium table, so only one runs at a time. */
inline constexpr char PremiumIncreaseLock[] = "Premium Increase";

/** The pause of the runs, shortened by the run frame's pacing. */
inline constexpr int PremiumIncreasePauseMs = 2000;

/**
 * The exclusion list as a set of member numbers, or the message that
 * refuses the run: an item that is not an 8-digit member number (a mistyped
 * exclusion would otherwise raise that member's premium).
 */
struct PremiumExclusions
{
    QSet<QString> members;
    std::optional<QString> refusal;
};
PremiumExclusions ReadPremiumExclusions(const QStringList& items);

/**
 * The base plus the premiums of the live dependants ("ACTIVE", "RE-JOINED",
 * "SUSPENDED"), each added when above 0. An empty premium is 0, as the
 * server compares it; one that is not a whole number ("abc", "12.5") throws
 * the standard conversion message rather than pass unseen.
 */
int PremiumWithDependants(int base, const QStringList& liveDependantPremiums);

/**
 * The whole run through the run frame: progress into `Edit6` (member number,
 * a blank and the counter), `Edit7` ("type k of 8: <type>") and `Edit8`
 * (members done of the type's count); each type's `tblpremium` change and
 * then each member's change with its slots in one short transaction with
 * its record rows.
 */
void RunPremiumIncrease(AdminRun& run, const PremiumIncreaseRun& plan, const QSet<QString>& exclusions);

} // namespace admin
