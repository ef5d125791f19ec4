#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace data {
class Connection;
}

/**
 * The claims register `claims`: its rows as the claim-details panel writes
 * and reads them, the rules a new claim is held to, and applying a death to
 * the policy. Every value is bound. A claim is found by its `tranid`, never
 * by its claim number, which two branches' counters may both hand out.
 */
namespace claims {

/** The `ClaimRelate` of a claim: who died. */
inline constexpr char MainMember[] = "Main Member";
inline constexpr char Dependant[] = "Dependant";
inline constexpr char StillBorn[] = "Still Born";

/** The claim number a new claim shows until it is recorded. */
inline constexpr char AutoAllocate[] = "<Auto Allocate>";

/** The columns of a claim that the claim-details panel writes, as it writes them. */
struct ClaimValues
{
    QString tombnr; ///< empty for "None"
    QDate claimDate;
    QString claimAmount, grocery, funeralAmount; ///< "0" when left empty
    int cashfuneral = 0;                         ///< 0 Cash, 1 Funeral
    QString deceasedIni, deceasedSur, deceasedId;
    QString claimRelate;
    QString causeDeath, causeDeath2; ///< the free text, and "Natural" / "UnNatural"
    QDate dateOfDeath;
    QString benefName, benefId;
    QString claimSur, claimId, claimRel;
    QString claimtel, claimadd1, claimadd2, claimadd3;
    QString bank, branchNr, accTipe, accHolder, accountNr;
    QString polduration; ///< written when the claim is recorded only
    QDate appovaldate, effectiveDate;
    QString claimStatus, claimstat2;
    QString claimApp; ///< "Y" / "N"
    int claimSettled = 0;
    QString stoneir;
    QString comments;
    QString paid; ///< "Y" / "N"
};

/** A stored claim: the panel's columns and the rest of the row. */
struct ClaimRow
{
    qint64 tranid = 0;
    QString lidno, claimNr;
    ClaimValues values;
    QString paidwho, grocpaid, grocwho;
    QDateTime paidwhen, grocwhen;
    QString memage, claimuser;
    QDateTime claimdone;
    std::optional<qint64> summid;
};

/**
 * Inserts a new claim of the member with this number, recorded by the
 * operator at the server's current time (`claimdone`). The paid marks,
 * the grocery columns, `memage` and `summid` are not written. Returns the
 * new row's `tranid`.
 */
qint64 InsertClaim(data::Connection& db, const QString& lidno, const QString& claimNr, const ClaimValues& v,
                   const QString& user);

/**
 * Writes the panel's columns to the claim with this key, all but the claim
 * number and the policy duration; `claimuser` and `claimdone` keep their
 * values. Returns the rows matched (0 when the claim is gone).
 */
qint64 UpdateClaim(data::Connection& db, qint64 tranid, const ClaimValues& v);

/** The claim with this key, if there is one. */
std::optional<ClaimRow> ReadClaim(data::Connection& db, qint64 tranid);

/**
 * Whether a deceased's ID number lets a new claim be recorded: 13
 * characters, or 6 whose first two are the last two digits of today's year
 * or of the year twelve months before today (a child's birth date).
 */
bool ClaimIdAcceptable(const QString& id, const QDate& today);

/**
 * How long the policy has run at today, counted from its status date in
 * whole months (days are not counted): "3 Years 9 Months".
 */
QString PolicyDuration(const QDate& statusDate, const QDate& today);

/** Whether the operator may use the claim's "Finance": the branch "Finance", or named in the operator list. */
bool ClaimFinanceAllowed(const QString& userBranch, const QString& userName, const QStringList& financeOperators);

/** A death to apply to a policy: whose, from when, by whom. */
struct Death
{
    QString lidno;       ///< the claim's member
    /** The member's `lededata` row on screen; when not one of the member's, the first row under the number. */
    qint64 policyRow = 0;
    QDate date;          ///< the claim's effective date
    QString deceasedId;  ///< the deceased's ID number (a dependant's death)
    QString user;        ///< the operator
};

/**
 * The main member died: the policy row becomes Deceased ("7") from the
 * date, a status movement from its previous status to "7" is written with
 * its policy type code and premium, and the member's ACTIVE and RE-JOINED
 * dependants are cancelled from the date. A member already Deceased is
 * written again (a movement from 7 to 7). Without a policy row only the
 * dependants change. Returns whether a policy row was changed.
 */
bool ApplyMainMemberDeath(data::Connection& db, const Death& death);

/**
 * A dependant died: the member's dependants whose ID number is the
 * deceased's become DECEASED from the date. An empty or blank ID number
 * marks nobody. Returns how many rows were marked.
 */
int MarkDependantsDeceased(data::Connection& db, const Death& death);

/** The status code of the member's policy row (see Death::policyRow), or empty when there is none. */
QString PolicyStatus(data::Connection& db, const QString& lidno, qint64 policyRow);

} // namespace claims
