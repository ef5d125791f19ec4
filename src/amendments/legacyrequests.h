#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "receipts/receiptdoubts.h"

#include <optional>

namespace data {
class Connection;
}
namespace receipts {
struct DoubtsOfSave;
}

/**
 * The requests of the older branch request screen `ReqPol`: change requests
 * stored without a signature under the older kind codes 1 to 8, the receipt
 * a re-join or a policy-type change takes, and the request slip. The rules
 * are functions; the writers take the connection they run on.
 */
namespace amendments::legacy {

/** The kinds the screen's list `ChangesPol` offers. */
inline constexpr char RejoinKind[] = "Policy Status to RE-JOIN";
inline constexpr char PolicyTypeKind[] = "Change Policy Type";
inline constexpr char TelephoneKind[] = "Telephone Number Change";
inline constexpr char AddressKind[] = "Address Change";
inline constexpr char NameKind[] = "Member Name / Id Nr.";
inline constexpr char DependantsKind[] = "Add / Remove Dependants";

/** The kind codes of the older screen, as `branchchanges`.`changetype` stores them. */
enum class Code { Rejoin = 1, PolicyType, Telephone, Address, AddDependant, CancelDependant, ActivateDependant, Name };

/** The premium asked for at a re-join when the plan has no code row, and at a type change when it has no premium row. */
inline constexpr char RejoinPremiumMissing[] = "9999";
inline constexpr char PolicyTypePremiumMissing[] = "999";

/** A re-join is dated the first of this month when asked for on the 1st to the 15th, else the first of next month. */
QDate RejoinDate(const QDate& today);

/** A type change starts on the first of the paid-to month when paid to a day before the 15th, else of the next month. */
QDate PolicyTypeChangeDate(const QDate& paidTo);

/**
 * The paid-until date of a re-join or type-change payment starting on
 * `start`: the amount in whole premiums, one month each, the first of them
 * the start month when the start is the first of its month; the date moves
 * by calendar months and ends on the month's last day (29 February in a leap
 * year). Nothing when the amount is empty, 0 or not a whole multiple of the
 * premium. Throws std::runtime_error (the standard conversion message) for
 * an amount or premium that is not a whole number, and for a premium of 0
 * or less, which no amount can be a multiple of.
 */
std::optional<QDate> PaidUntilFor(const QString& amount, const QString& premium, const QDate& start);

/** Whether a new dependant's number may stand: empty, six digits (a birth date alone), or 13 with a right check digit. */
bool NewDependantIdWellFormed(const QString& id);

/**
 * The birth date a new dependant's number gives: its first six digits as
 * YYMMDD when it has more than five characters and the month is 1 to 12 and
 * the day 1 to 31, the century 19 when YY exceeds the current year less
 * 2000, else 20. Nothing when the number gives no such date. Throws
 * std::runtime_error (the standard conversion message) for a date that does
 * not exist (31 February).
 */
std::optional<QDate> NewDependantBirthDate(const QString& id, const QDate& today);

/** Whether a name request holds enough to record: a title of three characters, a name or surname of five, or an ID of five. */
bool NameRequestHoldsSomething(const QString& title, const QString& name, const QString& surname, const QString& id);

/** The action button of a dependant row by its status (any case): "Cancel", "Active", or empty (no button). */
QString DependantAction(const QString& status);

// ---- Against the database -------------------------------------------------

/** The plans offered: the `BranchDesc` of every code-group-33 row that has one, in the server's order. */
QStringList Plans(data::Connection& db);

/** The premium of a re-join: `GenericDescriptionAFR` of the code row named by the plan (any group), else "9999". */
QString RejoinPremium(data::Connection& db, const QString& plan);

/**
 * The premium of a type change: `prempremium` of the plan's main-member row
 * in `tblpremium` (the plan's `GenericID` in group 33, "0" when the plan has
 * none), else "999".
 */
QString PolicyTypePremium(data::Connection& db, const QString& plan);

/** One request of the older screen. */
struct Request
{
    Code code = Code::Telephone;
    QString member;        ///< `CurrentMem`
    QString memberRow;     ///< `cmemb`, the policy's `lededata`.`tranid`
    QString operatorName;  ///< `UserName`
    QStringList values;    ///< `cv1` onwards
    QDate changedate1;
    QDate changedate2;     ///< code 5 only; invalid: NULL
};

/**
 * Inserts the request ("Waiting", the server's time, no branch) and
 * returns its key, the reference number the slip prints.
 */
qint64 InsertRequest(data::Connection& db, const Request& request);

/** The receipt taken with a re-join or a type change. */
struct Receipt
{
    QString branch;        ///< `UserBranch`: its `NextRec` numbers the receipt
    QString description;   ///< "Re_Joined From Branch" or "Policy Type Change From Branch"
    int amount = 0;
    int company = 0;       ///< `OrgID`: the company's place in the member screen's list plus one
    int plan = 0;          ///< `GroupID`: the plan's place in the member screen's list from 0
    QDate paidUntil;
    QString mac;           ///< `mymac`
};

/** What a paid request recorded. */
struct PaidRequest
{
    QString receiptNo;
    qint64 reference = 0;
};

/** The kinds of the desk's doubts of a paid request (receipts::ReceiptInDoubt::kind). */
using receipts::DoubtPolicyType;
using receipts::DoubtRejoin;

/**
 * In one short transaction that holds the policy's row: the desk's doubts
 * on it looked up (doubts->settle), the branch's next receipt number taken,
 * the `lidkwit` row and the request with that number in `cv2` (after the
 * plan in `cv1`) inserted, and committed keeping the receipt in doubt
 * (receipts::CommitKeepingDoubt), so that the four are committed together
 * or not at all and a COMMIT whose answer is lost leaves the receipt in the
 * desk's doubts. Throws data::MissingBranchRow for a branch without a
 * `branch` row, and std::runtime_error for a policy no longer on file;
 * then nothing is written.
 */
PaidRequest RecordPaidRequest(data::Connection& db, const Receipt& receipt, Request request,
                              receipts::DoubtsOfSave* doubts = nullptr);

// ---- The request slip -------------------------------------------------------

/** What the slip's head and tail say. */
struct SlipHead
{
    QStringList header;  ///< the four receipt header lines
    QStringList footer;  ///< the four receipt footer lines
    QString branch;
    QString branchTel;
    QString cashier;
    QString member;
    QString company;     ///< the member screen's company
    QString policy;      ///< the member screen's plan
};

/** The whole slip: the head, the kind's lines and the tail. */
QStringList ComposeSlip(const SlipHead& head, const QStringList& kindLines);

/** The lines of the slip's requests that take a payment. */
QStringList RejoinLines(const QString& receiptNo, int amount, const QDate& today, const QDate& rejoinDate,
                        const QDate& paidUntil, qint64 reference);
QStringList PolicyTypeLines(const QString& receiptNo, int amount, const QDate& today, const QDate& paidUntil,
                            qint64 reference);

/** The lines of the other requests, with the processed notice and the reference. */
QStringList TelephoneLines(const QString& cell, const QString& work, const QString& home, const QDate& today,
                           qint64 reference);
QStringList AddressLines(const QStringList& address, const QDate& today, qint64 reference);
QStringList NewDependantLines(const QString& name, const QString& surname, const QString& id, const QDate& today,
                              qint64 reference);
QStringList DependantStatusLines(const QString& name, const QString& surname, const QString& relation,
                                 const QString& newStatus, const QDate& today, qint64 reference);
QStringList NameLines(const QStringList& details, const QDate& today, qint64 reference);

} // namespace amendments::legacy
