#pragma once

#include "ui/controls.h"

#include <QDate>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace data {
class Connection;
}

namespace shell {
class TForm1;
}

namespace members {
class MemberScreen;
}

namespace receipts {

/** What a bank-fee slip says. */
struct BankFeeSlipValues
{
    QStringList header; ///< the four header lines ("Rec.Ini" lines 1 to 4)
    QStringList footer; ///< the four footer lines
    QString branch;     ///< `UserBranch`
    QString branchTel;  ///< `BrTel`
    QString cashier;    ///< `UserName`
    QString member;     ///< `CurrentMem`
    QString company;    ///< the text of `Comp`
    QString policy;     ///< the text of `PolType`
    QString receiptNo;
    QString fee;        ///< "10" or "20"
    QDate today;
    QDate paidTo;       ///< the policy's paid-until date, unchanged by the fee
};

/** The 24 lines of a bank-fee slip, line 0 first. */
QStringList ComposeBankFeeSlip(const BankFeeSlipValues& v);

/** A bank fee taken at the counter. */
struct BankFee
{
    QString member;       ///< `CurrentMem`
    QString authNo;       ///< the bank-fee authorisation number typed
    QString fee;          ///< "10" or "20"
    bool debitOrder = false; ///< paid by debit order (method code 3), else cash (1)
    int companyIndex = 0; ///< the company box's item index
    int planIndex = 0;    ///< the plan box's item index
    QDate paidTo;         ///< the policy's paid-until date, written unchanged into the receipt
    QString branch;       ///< `UserBranch`
    QString operatorName; ///< `UserName`
    QString mac;          ///< `mymac`
};

/** A bank fee taken, or the one whose commit went unanswered found stored. */
struct BankFeeTaken
{
    QString receiptNo;
    bool storedBeforeTheLoss = false; ///< the fee in doubt was stored: nothing new was written, no number spent
};

struct DoubtsOfSave;

/**
 * Takes a bank fee in one short transaction with the policy's row held:
 * spends the bfauth number (nothing else happens when it is not spare),
 * takes the branch's next receipt number, inserts the "Bank Fees" receipt
 * and writes the audit row "Bank fees received.": all of it or none, so a
 * receipt lost before its commit leaves the number spare. The policy is not
 * changed. Nothing when the number was not spent.
 *
 * doubts, when given, holds the desk's doubts on the policy's row: once it
 * is held each is looked up and settled, and a bank fee of this amount on
 * this policy found stored is returned with storedBeforeTheLoss, nothing
 * written. Lost in the commit itself, doubts->committing holds the fee sent.
 */
std::optional<BankFeeTaken> TakeBankFee(data::Connection& db, const BankFee& f, DoubtsOfSave* doubts = nullptr);

/**
 * Bank-fee receipts on the Receipts tab: "Bank Fee" (`Button300`) opens the
 * panel `Panel124`, whose "OK" spends a bank-fee authorisation number and
 * takes the fee as a receipt of its own that leaves the paid-until date as
 * it is, with its own slip and the cash drawer.
 */
class BankFeeReceipt
{
private:
    shell::TForm1& m_form;
    members::MemberScreen& m_members;
    /** The receipt screen's slip box `RichEdit1` and receipt number `RecNr`: the fee's slip is shown in them. */
    ui::RichEdit& m_receiptSlip;
    ui::Edit& m_receiptNumber;

public:
    BankFeeReceipt(shell::TForm1& form, members::MemberScreen& members, ui::RichEdit& receiptSlip,
                   ui::Edit& receiptNumber);
    ~BankFeeReceipt();

    ui::Button Button300;     ///< "Bank Fee" on the Receipts tab
    // "Bank Fees" (the member screen's Panel124)
    ui::ComboBox edit523;     ///< the fee: "10" or "20"
    ui::Edit Edit12;          ///< the authorisation number
    ui::ComboBox ComboBox146; ///< "Cash" or "Debit Order"
    ui::Button Button301;     ///< "OK"
    ui::Button Button302;     ///< "Cancel"

    /** "Bank Fee": right 8 and an active or re-joined policy; opens the panel. */
    void Button300Click();
    /**
     * "OK": spends the number and takes the fee. A press that lost the
     * server closes the panel and says whether nothing was written (FeeLost:
     * the number is still spare) or whether that is not known (FeeUnknown);
     * after the second the fee is kept in doubt at the desk and the next
     * save holding the policy's row settles it: OK again on a fee of this
     * amount finds it stored (TakenBeforeTheLoss) or says it was not
     * (NotStoredBeforeTheLoss) and takes this one.
     */
    void Button301Click();
    static inline const QString FeeLost =
        QStringLiteral("The connection to the database was lost while the bank fee was being saved: nothing of it "
                       "was written and the authorisation number is still spare. Take the fee again once the "
                       "database answers.");
    static inline const QString FeeUnknown =
        QStringLiteral("The connection to the database was lost while the bank fee was being stored: whether it was "
                       "stored is not known. Take the fee again once the database answers: it is taken only when it "
                       "was not stored.");
    /** %1: the receipt's number, %2: the fee. */
    static inline const QString TakenBeforeTheLoss =
        QStringLiteral("Bank-fee receipt %1 of R %2 was stored on this policy by a save cut off before the database "
                       "answered: it is not taken again.");
    /** %1: the number of the receipt taken now. */
    static inline const QString NotStoredBeforeTheLoss =
        QStringLiteral("The bank fee whose save was cut off before the database answered was not stored: it is taken "
                       "now as receipt %1.");
    /** "Cancel": hides the panel. */
    void Button302Click();

private:
    void touch();
    bool allowed() const;

    std::vector<std::unique_ptr<ui::Label>> m_captions;
};

} // namespace receipts
