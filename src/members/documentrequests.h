#pragma once

#include "ui/controls.h"

#include <QDate>
#include <QStringList>

namespace data {
class Connection;
}

namespace shell {
class TForm1;
}

namespace members {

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

/** Inserts the `otherkwit` row of a receipt. */
void InsertOtherReceipt(data::Connection& db, const OtherReceipt& receipt);

/** The fee for a copy of a policy's documents, exactly as the cashier types it. */
inline constexpr char DocumentFee[] = "120";

/**
 * Records a request and its receipt: takes the branch's next `otherrec`
 * number and, while the counter is still locked, inserts the waiting
 * `docrequest` row and the `otherkwit` receipt of R 120. Either all three
 * are written or none: a branch without a `branch` row throws
 * data::MissingBranchRow and a failing insert its DatabaseError, and then
 * nothing is written and the counter is not raised. Returns the number.
 */
qint64 RecordDocumentRequest(data::Connection& db, const DocumentRequest& request);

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

public:
    explicit DocumentRequests(shell::TForm1& form);

    /** "Request Policy Docs" on the Home tab. */
    ui::Button Button199;
    // "Request Policy Documents" (the member screen's Panel93)
    ui::Label Heading;
    ui::Label FeeText;     ///< "Client must pay R 120 for these policy documents."
    ui::Label AmountLabel; ///< "Receipt Amount :"
    ui::Edit Edit402;      ///< the amount received
    ui::Button Button200;  ///< "OK"
    ui::Button Button201;  ///< "Cancel"

    /** "Request Policy Docs": the box in front, the amount empty. */
    void Button199Click();
    /** "OK": with exactly "120" in the box, records the request and its receipt, closes the box and prints the slip. */
    void Button200Click();
    /** "Cancel": closes the box; nothing is recorded. */
    void Button201Click();
};

} // namespace members
