#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "receipts/receiptdoubts.h"

#include <memory>
#include <optional>

namespace data {
class Connection;
}
namespace receipts {
class DoubtWatch;
struct DoubtsOfSave;
struct ReceiptInDoubt;
} // namespace receipts
namespace shell {
class TForm1;
}

namespace amendments {

class BranchNewScreen;

/**
 * The months a first receipt pays: one with the joining fee, else the
 * amount in premiums. At "Quellmar" the joining fee of 100 is counted off the
 * amount first, with the fee ticked or not. Call with a premium above 0.
 */
int FirstReceiptMonths(int amount, int premium, bool joiningFee, bool quellmar);

/**
 * The last day of the month a first receipt pays the application to: the
 * join month, or the next one when the applicant joins on the 15th or later,
 * and a month further for every month paid beyond the first.
 */
QDate FirstReceiptPaidUntil(const QDate& joinDate, int months);

/**
 * The number of a new member's first receipt: the identity number, else the
 * identity number and "1", else with "12", whichever no `lidkwit` receipt
 * and no other application's row (`branchmember`.`RecNr`, but the row
 * `ownApplication` itself) has; nullopt when all three are taken.
 */
std::optional<QString> FirstReceiptNumber(data::Connection& db, const QString& idNumber, qint64 ownApplication = 0);

/** The kind of a first receipt in the desk's doubts (receipts::ReceiptInDoubt::kind). */
using receipts::DoubtNewMember;

/** What the first receipt's slip says. */
struct FirstReceiptSlip
{
    QStringList header;  ///< the four header lines
    QStringList footer;  ///< the four footer lines
    QString branch;
    QString branchTel;
    QString cashier;
    QString idNumber;
    QString company;     ///< the company name of the `install` row
    QString plan;
    QString receiptNo;
    QString amount;      ///< whole rands
    QDate today;
    QDate paidUntil;
};

/** The slip's lines, first line first. */
QStringList ComposeFirstReceiptSlip(const FirstReceiptSlip& v);

/**
 * The first receipt of a new member at a branch without pad signing: the
 * panel `NewMemRec` over the branch application screen, the joining fee,
 * the receipt recorded on the application row, and its slip.
 */
class NewMemberReceipt
{
public:
    /** doubts: the desk's, which the receipt is taken through. */
    NewMemberReceipt(shell::TForm1& form, BranchNewScreen& screen, receipts::DoubtWatch& doubts);
    ~NewMemberReceipt();

    void DoNewRecClick();
    void JoinFeeClick();
    void OKNewMemRecClick();
    void CancelNewmemRecClick();

    /** A new application: no joining fee, no amount paid. */
    void startAfresh();

    static inline const QString ReceiptLost =
        QStringLiteral("The connection to the database was lost while the first receipt was being saved: nothing of "
                       "it was written, neither the application nor its receipt. Take it again once the database "
                       "answers.");
    static inline const QString ReceiptUnknown =
        QStringLiteral("The connection to the database was lost while the first receipt was being stored: whether "
                       "the application and its receipt were stored is not known. The program looks it up itself as "
                       "soon as the database answers and says what it found; the application on the screen follows "
                       "it. Take the receipt again only if it says it was not stored.");

private:
    /**
     * Everything from the amount test to the slip; OK is enabled again by the
     * caller. The application's row and its receipt are written in one short
     * transaction that holds the branch's row (its receipt counter's) and
     * commits keeping the receipt in doubt, through the desk's doubts
     * (receipts::DoubtWatch::take): a COMMIT whose answer is lost leaves the
     * application on the screen; "Receipt" and OK again look it up first, and
     * a receipt found stored is taken for the application's own, never
     * written a second time.
     */
    void issue();
    /** The application row and its first receipt stored: the applicant fixed, "Receipt" done. */
    void recorded(qint64 application, const QString& receiptNo);
    /**
     * The lost receipt settled by a look that did not know it was this
     * screen's (another panel opened meanwhile): looked up again here, its
     * transaction having ended, and the screen follows what it was. False
     * when the server cannot be asked: nothing is taken.
     */
    bool followLost();

    shell::TForm1& m_form;
    BranchNewScreen& m_screen;
    receipts::DoubtWatch& m_doubts;
    /** The receipt whose commit went unanswered, while its application is on the screen. */
    std::unique_ptr<receipts::ReceiptInDoubt> m_lost;
};

} // namespace amendments
