#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace data {
class Connection;
}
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
 * has; nullopt when all three are taken.
 */
std::optional<QString> FirstReceiptNumber(data::Connection& db, const QString& idNumber);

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
    NewMemberReceipt(shell::TForm1& form, BranchNewScreen& screen);

    void DoNewRecClick();
    void JoinFeeClick();
    void OKNewMemRecClick();
    void CancelNewmemRecClick();

    /** A new application: no joining fee, no amount paid. */
    void startAfresh();

private:
    /** Everything from the amount test to the slip; OK is enabled again by the caller. */
    void issue();

    shell::TForm1& m_form;
    BranchNewScreen& m_screen;
};

} // namespace amendments
