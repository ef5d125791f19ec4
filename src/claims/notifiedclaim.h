#pragma once

#include "claims/claimnotifications.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace data {
class Connection;
}

/**
 * The claim a signed claim notification opens: the three routed tasks of
 * the claims staff, the claim summary `claimsumm`, the claim under the
 * company-wide "Head Office" number, and its document checklist
 * `claimdoc`. Every row is found again by the key of its own insert, so a
 * row another workstation writes meanwhile is never linked in its place.
 * Statements run one by one: what was written before a failure stays.
 */
namespace claims {

/** The tasks a notification opens, in the order they are made. */
enum class ClaimTaskKind { Enquiry, Claim, PaymentMethod };

/** Who sends the notification's tasks. */
inline constexpr char TaskSender[] = "System Attendant";
/** `claimuser` of a claim opened from a notification. */
inline constexpr char NotifiedClaimUser[] = "System Claim";
/** The most people a task is given to. */
inline constexpr int TaskSlots = 15;

/** The routing key of code group 48: "taskenq", "taskclaimfuneral" / "taskclaimcash", "taskpay". */
QString ClaimTaskKey(ClaimTaskKind kind, const QString& claimType);

/**
 * The task's one-line description, from the window's deceased line
 * ("Deceased : " and the name): "Claim Enquiry " and the line, "Claim ",
 * the member, a blank and the name, "Claim Payment Method " and the line.
 */
QString ClaimTaskDescription(ClaimTaskKind kind, const QString& member, const QString& deceasedLine);

/**
 * The operators who receive the task, the first fifteen in the server's
 * order: flagged `taskenq` at the branch or "Head Office", flagged
 * `taskclaim` or `taskpay` anywhere.
 */
QStringList ClaimTaskRecipients(data::Connection& db, ClaimTaskKind kind, const QString& branch);

/** The first code group 48 instruction line of the key; empty when there is none. */
QString ClaimTaskInstruction(data::Connection& db, const QString& key);

/** Whether the payment method ("3" debit order, "6" stop order) gets a payment-method task. */
bool PaymentMethodTaskMade(const QString& betmet);

/**
 * The deceased's age on the day in years of 365.25 days, cut (not rounded)
 * to two decimals: "45.23", "5.24", "101.50"; empty without a birth date.
 */
QString MemberAge(const QDate& birth, const QDate& day);
/** `memage` of a still-born child. */
inline constexpr char StillBornAge[] = "0.01";

/** Who died, as the claim and its summary record it. */
struct NotifiedDeceased
{
    QString name;      ///< `claimsumm`.`deceased`: the corrected name, else the entry's name
    QString kindWord;  ///< `claimsumm`.`relate`: the entry's kind as listed
    QString relation;  ///< `ClaimRelate`: "Main Member", "Dependant", "Still Born"
    QString idno;      ///< the corrected ID number, else the recorded one
    QString surname, initials;
    QDate birth;       ///< invalid when not known
};

/** What the notification's deceased box and corrections say. */
struct DeceasedNamed
{
    QString entry;                            ///< the box's text
    std::optional<DeceasedCandidate> chosen;  ///< the list entry it names, with whom it stands for
    QString correctedName, correctedId;       ///< empty when the listed ones are right
};

/**
 * Finds the deceased of the member's policy (its row policyRow preferred,
 * else the first under the number). An entry of the list is identified by
 * whom it stands for: the main member's `lededata` row, the dependant's
 * own `afhank` row. An entry typed, and the still-born entry, are split at
 * the last blank into name and kind, the name's part before its own last
 * blank being the initials of the member's first dependant who has them
 * (the main member for the kind "MainMember"). A corrected name gives the
 * name, and split at its last blank the initials and surname.
 */
NotifiedDeceased IdentifyDeceased(data::Connection& db, const QString& lidno, qint64 policyRow,
                                  const DeceasedNamed& named);

/** Everything a signed notification opens its claim from. */
struct NotifiedClaim
{
    QString lidno;
    qint64 policyRow = 0;       ///< the policy row shown, 0 for none
    QString operatorBranch;
    QString deceasedLine;       ///< the window's "Deceased : " line
    DeceasedNamed deceased;
    QString claimType, cause;
    QDate dateOfDeath;
    QString claimant, claimantId, claimantRelation, claimantTel;
    QString benefName, benefId;
    QDate statusDate;           ///< the policy's status date, from which its duration runs
    QDate today;
};

/** The keys and numbers of what was opened. */
struct OpenedClaim
{
    qint64 enquiryTask = 0, claimTask = 0;
    std::optional<qint64> paymentTask;
    QString irnr;
    NotifiedDeceased deceased;
    qint64 summary = 0;
    QString claimNr;
    QString polduration;
    QString memage;
    qint64 claim = 0;
    int checklistRows = 0;
};

/**
 * Opens the claim: the tasks (the claim task with the next IR number, the
 * payment-method task only for a debit or stop order), the deceased, the
 * summary, the next "Head Office" claim number, the claim linked to its
 * summary and the checklist of code group 47 for an exactly "Cash" or
 * "Funeral" claim. shown gets the claim number and the policy duration
 * as soon as they are known, before the claim is written.
 */
OpenedClaim OpenNotifiedClaim(data::Connection& db, const NotifiedClaim& n,
                              const std::function<void(const QString& claimNr, const QString& duration)>& shown = {});

} // namespace claims
