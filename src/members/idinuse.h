#pragma once

#include <QString>

#include <optional>

namespace data {
class Connection;
}

/**
 * Searches for an identity number that another policy, dependant or queued
 * application already holds. They only read. Each gives what the screens
 * name as the place the number was found: a member number, or nothing.
 */
namespace members::idinuse {

/** What the new-member panel shows when the number is in the application queue. */
inline constexpr const char* ImportQueue = "Import Queue";

/**
 * Whether a queued application ("Waiting" or "Busy") holds the number as
 * the applicant's or as one of dependants 1 to 6.
 */
bool inApplicationQueue(data::Connection& db, const QString& id);

/**
 * The member number of a policy holding exactly this identity number, of
 * any status, whose number differs from `exceptNumber` (the new policy's own
 * number, "Auto Allocate" until it has one); nullopt when there is none.
 */
std::optional<QString> policyHolding(data::Connection& db, const QString& id, const QString& exceptNumber);

/** The member number of a policy in force ("3", "8" or "9") holding the number. */
std::optional<QString> inForcePolicyHolding(data::Connection& db, const QString& id);

/**
 * The member number of a dependant in force ("ACTIVE" or "RE-JOINED")
 * holding the number; with `policyInForce`, only a dependant whose own
 * policy is in force ("3", "8" or "9") counts.
 */
std::optional<QString> dependantHolding(data::Connection& db, const QString& id, bool policyInForce);

/** The member number of a dependant in state "ACTIVE" holding the number. */
std::optional<QString> activeDependantHolding(data::Connection& db, const QString& id);

/** The member number of a dependant of any status holding the number. */
std::optional<QString> anyDependantHolding(data::Connection& db, const QString& id);

/**
 * The search of the new-member panel when its number is left: the queue
 * (unless a branch application is being completed), then any other policy,
 * then a dependant in force on a policy in force. The text for `Label2907`
 * ("Import Queue" or the member number), nullopt when the number is free.
 */
std::optional<QString> newMemberIdInUse(data::Connection& db, const QString& id, const QString& newMemberNumber,
                                        bool addingFromBranch);

} // namespace members::idinuse
