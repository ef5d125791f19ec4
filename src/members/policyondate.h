#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>
#include <span>
#include <utility>
#include <vector>

/**
 * A policy as it stood on a past day, rebuilt from its movements: the
 * policy record holds only today's plan and status, and every plan or
 * status change leaves a movement (movements.h) whose `Prev` is what the
 * policy held before it. Pure functions over one policy's rows; the rows
 * are read by PoliciesOnDateReader (policiesondate.h). The all-active-members
 * report, the bordereau and the insurer extracts share them.
 */
namespace members {

/** A plan or status movement as the rebuild reads it. */
struct PastMovement
{
    QDate date;      ///< `BeweegDatum`, the day from which it counts
    QString prev;    ///< `Prev`: the plan or status code held before it
    QString premium; ///< `currprem`: the premium recorded with it
};

/**
 * The movement walk: of one kind's movements newest first, the earliest
 * dated later than the moment, whose `Prev` is what the policy held at the
 * moment; null when none is later. A movement's day counts from midnight,
 * so one dated on the moment's own day counts as earlier whenever the
 * moment has a time of day. Movements out of date order are taken as given:
 * the last in the list that is later decides.
 */
const PastMovement* EarliestAfter(std::span<const PastMovement> newestFirst, const QDateTime& moment);

/** A dependant as the rebuild reads it. */
struct PastDependant
{
    PastDependant(QString status_ = {}, QDate statusDate_ = {}, QString relation_ = {}, QString sex_ = {},
                  QDate birth_ = {})
        : status(std::move(status_))
        , statusDate(statusDate_)
        , relation(std::move(relation_))
        , sex(std::move(sex_))
        , birth(birth_)
    {
    }
    QString status;   ///< `afhank`.`Status`, an upper-case word (members::word)
    QDate statusDate; ///< `StatusDate`; none reads as 30/12/1899
    QString relation; ///< `verwskap`, code group 14
    QString sex;      ///< "1" male
    QDate birth;      ///< `gebdat`
};

/**
 * Whether a dependant (joined before the day) was on the policy at the
 * moment: "ACTIVE", "RE-JOINED" or "FULLY PAID UP" since before the moment,
 * or any other word given only after it. A status date equal to the
 * moment counts in neither case.
 */
bool DependantOnPolicyAt(const PastDependant& dependant, const QDateTime& moment);

/** A policy's dependants counted by relation `verwskap` "1" to "8" (index 0 is "1"). */
using RelationCounts = std::array<int, 8>;

/**
 * One policy's rows for the rebuild: its record, its plan and status
 * movements dated after the start day (newest first), its dependants
 * joined before the end day, and its claims.
 */
struct PolicyPast
{
    QString status;           ///< `lededata`.`status`, today's
    QString plan;             ///< `lidtipe`, today's
    QString premium;          ///< `initialpayment`, today's
    QString storedDependants; ///< `aantafh`
    std::vector<PastMovement> planMoves;   ///< code "2" (movement::PlanChanged)
    std::vector<PastMovement> statusMoves; ///< code "3" (movement::StatusChanged)
    std::vector<PastDependant> dependants;
    int claims = 0;       ///< all its claims
    int claimsBefore = 0; ///< those dated before ClaimsCutOff()
    /** Its dependants "ACTIVE" or "RE-JOINED" today by relation, when the reading counts them. */
    RelationCounts relations{};
};

/** The day before which claims count in the paths that count claims so. */
QDate ClaimsCutOff();

/** How a policy's state on the day is found, by its status today. */
enum class OnDatePath {
    Unchanged, ///< in force today, no status movement since the start: today's status
    Changed,   ///< in force today, with status movements since the start
    Ended,     ///< cancelled or deceased today
    Never,     ///< any other status: never listed
};

/** A policy on the end moment. */
struct PolicyOnDate
{
    OnDatePath path = OnDatePath::Never;
    /** In force on the moment ("3", "4", "8" or "9"). */
    bool inForce = false;
    QString status;     ///< the status code held then; "0" when none was found
    QString plan;       ///< the plan code held then
    QString premium;    ///< the premium the path gives
    QString dependants; ///< counted, or the stored number (Changed)
    int claims = 0;     ///< all, or before the cut-off (Changed, Ended)
};

/**
 * The policy's state on the end moment (its full value, time of day kept):
 *
 * - plan: the `Prev` of the earliest plan movement after the moment, else
 *   today's; status: today's (Unchanged), else the `Prev` of the earliest
 *   status movement after the moment. Without one a policy cancelled or
 *   deceased today was not in force ("0"); one in force today keeps
 *   today's status, since nothing changed it after the moment.
 * - premium: Unchanged: that of the earliest plan movement after the
 *   moment, else today's. Changed: that of the earliest plan movement since
 *   the start, else of the earliest status movement since the start.
 *   Ended: that of the earliest plan movement after the moment, else of the
 *   earliest status movement after it, else today's.
 * - dependants counted by DependantOnPolicyAt, except Changed: the stored
 *   number; claims all (Unchanged) or before the cut-off.
 */
PolicyOnDate RebuildOnDate(const PolicyPast& policy, const QDateTime& moment);

/** The word a status code in force is listed with ("3" "ACTIVE", "4" "FULLY PAID UP", ...); empty for others. */
QString InForceStatusWord(const QString& code);

/**
 * The cover of a plan by its description exactly as written (case and
 * blanks count), lower for some plans paid as "Pensioners"; a description
 * outside the table gives 24 zeros.
 */
QString PlanCover(const QString& planDescription, const QString& paymentDescription);

} // namespace members
