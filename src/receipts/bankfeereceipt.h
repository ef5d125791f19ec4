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

/**
 * Takes a bank fee: spends the bfauth number first (nothing else happens
 * when it is not spare), then takes the branch's next receipt number,
 * inserts the "Bank Fees" receipt and writes the audit row "Bank fees
 * received.". The policy is not touched. Returns the receipt number, or
 * nothing when the number was not spent.
 */
std::optional<QString> TakeBankFee(data::Connection& db, const BankFee& f);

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

public:
    explicit BankFeeReceipt(shell::TForm1& form);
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
    /** "OK": spends the number and takes the fee. */
    void Button301Click();
    /** "Cancel": hides the panel. */
    void Button302Click();

private:
    void touch();
    bool allowed() const;

    std::vector<std::unique_ptr<ui::Label>> m_captions;
};

} // namespace receipts
