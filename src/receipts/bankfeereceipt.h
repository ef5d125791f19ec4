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

/** A bank fee taken. */
struct BankFeeTaken
{
    QString receiptNo;
};

struct DoubtsOfSave;
class DoubtWatch;

/**
 * Takes a bank fee in one short transaction with the policy's row held:
 * spends the bfauth number (nothing else happens when it is not spare),
 * takes the branch's next receipt number, inserts the "Bank Fees" receipt
 * and writes the audit row "Bank fees received.": all of it or none, so a
 * receipt lost before its commit leaves the number spare. The policy is not
 * changed. Nothing when the number was not spent.
 *
 * doubts, when given, holds the desk's doubts on the policy's row: once it
 * is held each is looked up and settled; none is ever taken for this fee.
 * Lost in the commit itself, doubts->committing holds the fee sent.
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
    DoubtWatch& m_doubts;

public:
    BankFeeReceipt(shell::TForm1& form, members::MemberScreen& members, ui::RichEdit& receiptSlip,
                   ui::Edit& receiptNumber, DoubtWatch& doubts);
    ~BankFeeReceipt();

    ui::Button Button300;     ///< "Bank Fee" on the Receipts tab
    // "Bank Fees" (the member screen's Panel124)
    ui::ComboBox edit523;     ///< the fee: "10" or "20"
    ui::Edit Edit12;          ///< the authorisation number
    ui::ComboBox ComboBox146; ///< "Cash" or "Debit Order"
    ui::Button Button301;     ///< "OK"
    ui::Button Button302;     ///< "Cancel"

    /** "Bank Fee": right 8 and an active or re-joined policy; the desk's doubts looked up, opens the panel. */
    void Button300Click();
    /**
     * "OK": spends the number and takes the fee. A press that lost the
     * server closes the panel and says whether nothing was written (FeeLost:
     * the number is still spare) or whether that is not known (FeeUnknown);
     * after the second the fee is kept in doubt at the desk, which looks it
     * up itself and says what it found (DoubtWatch). Every OK is a fee of
     * its own.
     */
    void Button301Click();
    static inline const QString FeeLost =
        QStringLiteral("The connection to the database was lost while the bank fee was being saved: nothing of it "
                       "was written and the authorisation number is still spare. Take the fee again once the "
                       "database answers.");
    static inline const QString FeeUnknown =
        QStringLiteral("The connection to the database was lost while the bank fee was being stored: whether it was "
                       "stored is not known. The program looks its receipt up itself as soon as the database answers "
                       "and says what it found: take the fee again only if it says the receipt was not stored.");
    /** "Cancel": hides the panel. */
    void Button302Click();

private:
    void touch();
    bool allowed() const;

    std::vector<std::unique_ptr<ui::Label>> m_captions;
};

} // namespace receipts
