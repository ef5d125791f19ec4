#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace data {
class Connection;
}

/**
 * A claim's summary (`claimsumm`) and its document checklist (`claimdoc`)
 * as the claim overview reads and changes them, without screens. A
 * checklist row is named by member, summary id and document name.
 */
namespace claims {

/** How a checklist document is obtained (`whatdoc`). */
inline constexpr char ClaimDocsSign[] = "Claim Docs Sign";
inline constexpr char ClaimDocsUpload[] = "Claim Docs Upload";
inline constexpr char ClaimDocsPrint[] = "Claim Docs Print";

/** The one document of the print picker that prints anything. */
inline constexpr char ClaimNotificationDocument[] = "Claim Notification";

/** The summary of a claim as the overview shows it. */
struct ClaimSummary
{
    QString tranid; ///< the summary id
    QString deceased, decid, relate;
    QString taskenq, taskclaim, taskpay;
};

/** The member's summary with this id; nullopt for an empty id or no row. */
std::optional<ClaimSummary> ReadClaimSummary(data::Connection& db, const QString& lidno, const QString& summid);

/** One checklist row. */
struct ChecklistDocument
{
    QString doc1, whatdoc, doc1user, notneeded;
    QDateTime doc1date; ///< invalid when there is none
};

/** The checklist of the member's claim summary, outstanding documents (no operator) first. */
std::vector<ChecklistDocument> ReadChecklist(data::Connection& db, const QString& lidno, const QString& summid);

/** "dd/mm/yyyy hh:mm:ss", or empty for no date (also the zero date 30/12/1899). */
QString DateReceivedText(const QDateTime& when);

/** The grid's 4th column: "Delete" for a received document, with the right to remove. */
QString DeleteAction(const ChecklistDocument& d, bool mayRemove);
/** The grid's 5th column: "Not Needed" for an outstanding document, "Add" for one not needed, with the right. */
QString NeededAction(const ChecklistDocument& d, bool mayRemove);

/** The store description of a claim's document: "Claim ", the summary id, a blank and the document. */
QString ClaimDocumentDescription(const QString& summid, const QString& document);

/** The type of an uploaded file: its last four characters when a "." stands before them, else its last three. */
QString UploadedFileType(const QString& fileName);

/** The document received by the operator now (server time). */
void MarkDocumentReceived(data::Connection& db, const QString& lidno, const QString& summid, const QString& document,
                          const QString& user);
/** The document outstanding again: operator and date emptied; `notneeded` as it was. */
void ClearDocumentReceived(data::Connection& db, const QString& lidno, const QString& summid, const QString& document);
/** The document not needed, by the operator now. */
void MarkDocumentNotNeeded(data::Connection& db, const QString& lidno, const QString& summid, const QString& document,
                           const QString& user);
/** The document needed and outstanding: operator, date and the not-needed mark emptied. */
void MarkDocumentNeeded(data::Connection& db, const QString& lidno, const QString& summid, const QString& document);

/** What the signed insurer's claim form stores in the claim's summary, by its column names. */
struct InsurerClaimSummary
{
    QString parlour, parlourtel, claimaddress, claimcode, doctorname, practicenumber, mortuaryname, morttelnr;
    QString paidclient, paidparlour, nameaccount, accnr, branchcode, namebank, bankbranch, acctype;
};
/** Writes those columns into the member's summary with this id. */
void StoreInsurerClaimSummary(data::Connection& db, const QString& lidno, const QString& summid,
                              const InsurerClaimSummary& s);

/** The payment details a signed claim document writes into its claim. */
struct ClaimPayment
{
    QString bank, accountnr, branchnr, acctipe, accholder, claimadd1;
};
/** The death claim's further columns: the claimant's other address lines and the amounts. */
struct DeathClaimPayment
{
    QString claimadd2, claimadd3, grocery;
    /** Written into both `claimamount` and `funeralamount`. */
    QString claimamount;
};
/**
 * Writes the payment details (and, when given, the death claim's further
 * columns) into the member's claim with this key.
 */
void StoreClaimPayment(data::Connection& db, const QString& lidno, qint64 claimTranid, const ClaimPayment& p,
                       const std::optional<DeathClaimPayment>& death = std::nullopt);

/** The key of the funeral arrangement of the deceased with this ID number; nullopt for an empty number or none. */
std::optional<qint64> FuneralOfDeceased(data::Connection& db, const QString& decid);

} // namespace claims
