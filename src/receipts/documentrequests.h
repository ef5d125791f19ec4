#pragma once

#include "ui/controls.h"

#include <QDate>
#include <QStringList>

#include <memory>

namespace data {
class Connection;
}

namespace members {
class MemberScreen;
}
namespace shell {
class TForm1;
}

namespace receipts {
struct DoubtsOfSave;
class DoubtWatch;
}

namespace receipts {

/** Who asks for a policy's documents, and where. */
struct DocumentRequest
{
    QString member;       ///< `CurrentMem`
    QString branch;       ///< `UserBranch`, whose `otherrec` numbers the receipt
    QString operatorName; ///< `UserName`
};

/** One `otherkwit` receipt; its `RecDate` and `DateMod` are the server's moment. */
struct OtherReceipt
{
    qint64 number = 0;    ///< the branch's `otherrec` number
    QString amount;       ///< rands as text
    QString paidFor;
    QString comments;
    QString operatorName; ///< `UserName`
    QString branch;       ///< `UserBranch`
};

/** Inserts the `otherkwit` row of a receipt; returns the row's key. */
qint64 InsertOtherReceipt(data::Connection& db, const OtherReceipt& receipt);

/** The fee for a copy of a policy's documents, exactly as the cashier types it. */
inline constexpr char DocumentFee[] = "120";

/** A request recorded. */
struct RecordedRequest
{
    qint64 number = 0; ///< the receipt's `otherrec` number
};

/**
 * Records a request and its receipt in one short transaction: holds the
 * branch's `otherrec` counter row and takes the next number, inserts the
 * waiting `docrequest` row and the `otherkwit` receipt of R 120 and raises
 * the counter. Either all three are written or none: a branch without a
 * `branch` row throws data::MissingBranchRow and a failing insert its
 * DatabaseError, and then nothing is written and the counter is not raised.
 *
 * doubts, when given, holds the desk's doubts on the branch's `otherrec`
 * row (a document request or a cash sale whose commit was never answered):
 * their transactions held the same counter row, so once that row is held
 * here they have ended; each is looked up and settled, and none is ever
 * taken for this request. Whatever it throws, nothing was written, unless the
 * server was lost in the commit itself (DatabaseError::isCommitOutcomeUnknown()):
 * then doubts->committing holds the receipt sent, to be kept in doubt.
 */
RecordedRequest RecordDocumentRequest(data::Connection& db, const DocumentRequest& request,
                                      DoubtsOfSave* doubts = nullptr);

/** What a document request's slip says besides its fixed lines. */
struct DocumentSlipValues
{
    QStringList header; ///< the four receipt header lines ("Rec.Ini")
    QStringList footer; ///< the four receipt footer lines
    QString branch;     ///< `UserBranch`
    QString branchTel;  ///< `BrTel`
    QString cashier;    ///< `UserName`
    QString receiptNo;
    QDate today;
};

/** The 23 lines of a document request's slip, line 0 first. */
QStringList ComposeDocumentRequestSlip(const DocumentSlipValues& v);

/**
 * Policy document requests on the member screen's Home tab: "Request
 * Policy Docs" (`Button199`) opens the box `Panel93`, whose "OK" takes the
 * fee of R 120 as a receipt of its own and prints its slip, with the cash
 * drawer. Made by the main window after the menu, which then joins Members >
 * "Document Requests" to the list of requests (`office::DocumentRequestScreen`).
 */
class DocumentRequests
{
private:
    shell::TForm1& m_form;
    ui::Panel& m_box;
    /** The receipt screen's slip box `RichEdit1`: the fee's slip is shown in it. */
    ui::RichEdit& m_receiptSlip;
    DoubtWatch& m_doubts;

public:
    DocumentRequests(shell::TForm1& form, members::MemberScreen& members, ui::RichEdit& receiptSlip,
                     DoubtWatch& doubts);
    ~DocumentRequests();

    /** "Request Policy Docs" on the Home tab. */
    ui::Button Button199;
    // "Request Policy Documents" (the member screen's Panel93)
    ui::Label Heading;
    ui::Label FeeText;     ///< "Client must pay R 120 for these policy documents."
    ui::Label AmountLabel; ///< "Receipt Amount :"
    ui::Edit Edit402;      ///< the amount received
    ui::Button Button200;  ///< "OK"
    ui::Button Button201;  ///< "Cancel"

    /** "Request Policy Docs": the desk's doubts looked up, the box in front, the amount empty. */
    void Button199Click();
    /**
     * "OK": with exactly "120" in the box, records the request and its
     * receipt, closes the box and prints the slip. An OK that lost the
     * server closes the box and says whether nothing was written
     * (RequestLost) or whether that is not known (RequestUnknown); after the
     * second the request is kept in doubt at the desk, which looks it up
     * itself and says what it found (DoubtWatch). Every OK is a request of
     * its own.
     */
    void Button200Click();
    static inline const QString RequestLost =
        QStringLiteral("The connection to the database was lost while the document request was being saved: nothing "
                       "of it was written. Take the request again once the database answers.");
    static inline const QString RequestUnknown =
        QStringLiteral("The connection to the database was lost while the document request was being stored: whether "
                       "it and its receipt were stored is not known. The program looks them up itself as soon as the "
                       "database answers and says what it found: take the request again only if it says they were "
                       "not stored.");
    /** "Cancel": closes the box; nothing is recorded. */
    void Button201Click();
};

} // namespace receipts
