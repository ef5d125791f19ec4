#pragma once

#include "print/printers.h"
#include "receipts/slipnotes.h"
#include "ui/controls.h"

#include <QDate>
#include <QImage>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace shell {
class TForm1;
}

namespace members {
class MemberScreen;
}

namespace ui {
class Desktop;
}

namespace print {
class AnswerTime;
struct SlipValues;
}

namespace receipts {

struct SavedReceipt;
enum class SlipOutcome;
class DoubtWatch;

/**
 * The counter receipt on the member screen's Receipts tab: "New Rec" checks
 * the policy and the operator and opens the receipt panel `PanNewRec`; the
 * arrears panel `Panel191` asks for a signed declaration first when the
 * premium is late; `Panel63` asks for the installation's code on a cancelled
 * or deceased policy; `Panel98` refuses the single-person plans whose linked
 * policy is not in force. Save takes the receipt, prints the slip on
 * "Receipt" and opens the cash drawer. Also "Open CashRegister".
 *
 * The panels `PanNewRec`, `Panel63` and `Panel98` are the member screen's;
 * this class puts their controls on them. Made by the main window after the
 * member screen.
 */
class ReceiptScreen
{
private:
    shell::TForm1& m_form;
    members::MemberScreen& m_members;
    DoubtWatch& m_doubts;

public:
    /** Money is taken through the desk's doubts. */
    ReceiptScreen(shell::TForm1& form, members::MemberScreen& members, DoubtWatch& doubts);
    ~ReceiptScreen();

    // "Issue New Receipt" (the member screen's PanNewRec)
    ui::Edit RecPrem;
    ui::Edit RecPaidTo;
    ui::Edit RecNr;
    ui::DateTimePicker RecDate;
    ui::Edit RecDesc;
    ui::Edit Payment;
    ui::ComboBox RecMeth;
    ui::Edit Edit145;
    ui::ComboBox ComboBox20;
    ui::CheckBox InitPay;
    // "Amount not correct !"
    ui::Label Label495;
    ui::Button SaveRec;
    ui::Button CancelRec;
    // "Authorize wrong payment amount !": opened by a save whose amount is not whole premiums
    ui::Panel AuthRec;
    ui::Edit RecAuthCode;
    // "Code Not Correct !"
    ui::Label Label527;
    ui::Button CanAuth;
    ui::Button OkAuth;

    // "Policy In Arrears"
    ui::Panel Panel191;
    ui::Label Label2866; ///< the amount the declaration names, whole rands
    ui::Edit Edit139;
    ui::ComboBox ComboBox337;
    ui::Label Label2873; ///< declaration kind: "1" amount may change, "2" amount fixed
    ui::Label Label2874; ///< "Declaration" when a declaration is required, else empty
    ui::Button Button36;
    ui::Button Button56;

    // "Authorize Receipt" (the member screen's Panel63)
    ui::Edit Edit296;
    ui::Button Button116;
    ui::Button Button115;

    // "Receipt Problem" (the member screen's Panel98)
    ui::Button Button212;

    /** The hidden text box of the main window in which a slip is composed before it is printed. */
    ui::RichEdit RichEdit1;

    /**
     * Starts a signed document on the signature pad: the main window's
     * `sign_now`, the sender naming the document (`Button36`: the arrears
     * declaration).
     */
    std::function<void(ui::Control& sender)> sign_now;

    /**
     * "New Rec": the desk's doubts looked up (DoubtWatch::opening: told
     * before any new payment; nothing opens when no money can be taken at
     * the desk), then checks the policy and the operator and opens the
     * receipt panel, the arrears or the code panel.
     */
    void NewRecClick();
    /**
     * "Save": takes the receipt (number, row, paid-until date, audit, all of
     * it or none), prints the slip and reloads the member. A save that lost
     * the server says whether nothing was written (SaveLost) or whether that
     * is not known (SaveUnknown); after the second the receipt it sent is
     * kept in doubt at the desk (ReceiptDoubts, which a restart finds), and
     * the desk looks it up itself as soon as the server can tell and says
     * what it found (DoubtWatch). Every Save is a payment of its own, never
     * taken for a receipt in doubt; while one on this policy cannot be
     * looked up yet, Save takes nothing and says so. After a save known
     * to have failed the next press just takes it. An amount
     * that is no amount of money, or too long for the receipt, is refused
     * (NotAnAmount), and so is one that would take the paid-until date out
     * of its range; the panel stays open for it.
     */
    void SaveRecClick();
    static inline const QString SaveLost =
        QStringLiteral("The connection to the database was lost while the receipt was being saved: nothing of it was "
                       "written. Take the receipt again once the database answers.");
    static inline const QString SaveUnknown =
        QStringLiteral("The connection to the database was lost while the receipt was being stored: whether it was "
                       "stored is not known. The program looks the receipt up itself as soon as the database answers "
                       "and says what it found: take the payment again only if it says the receipt was not stored.");
    /** %1: the text of the amount box. */
    static inline const QString NotAnAmount =
        QStringLiteral("\"%1\" is not an amount a receipt can take: type the rands in digits, at most 12 of them. "
                       "Nothing was stored.");
    /** "Cancel" of the receipt panel: closes it and writes the audit row. */
    void CancelRecClick();
    /** Leaving the amount box: clears an amount that is not digits and limits a branch to four premiums. */
    void PaymentExit();
    /** "Sign Declaration": starts the declaration on the pad when the payer's name and relation are given. */
    void Button36Click();
    /** "Cancel" of the arrears panel: hides it. */
    void Button56Click();
    /** "OK" of the code panel: opens the receipt panel when the code is the installation's. */
    void Button116Click();
    /** "Cancel" of the code panel: hides it. */
    void Button115Click();
    /** "Close" of the receipt-problem panel: hides it. */
    void Button212Click();
    /** "Cancel" of the wrong-amount panel: hides it and gives the receipt panel back to the cashier. */
    void CanAuthClick();
    /**
     * "OK" of the wrong-amount panel: accepts the installation's code at head
     * office or spends a spare wrong-payment number at a branch, then takes
     * the amount into the policy's credit, moves the paid-until date by the
     * whole premiums in it, prints the slip and reloads the member. An OK
     * that lost the server closes both panels and ends as Save does.
     */
    void OkAuthClick();
    /** "Open CashRegister": opens the cash drawer; nothing is printed or written. */
    void Button29Click();
    /**
     * The payer signed the arrears declaration: the arrears panel closes and
     * the receipt panel opens with the declaration's amount (fixed when the
     * kind is "2"). Called by the signature pad when the document is complete.
     */
    void DeclarationSigned();
    /**
     * Reloads the member shown through the lookup, on the Receipts tab.
     * keepPaidUntilCaption: "This Policy Paid Until : " keeps the text the
     * receipt just showed (the lookup's may differ in a leap February).
     */
    void reloadMember(bool keepPaidUntilCaption = true);

private:
    ui::Label& caption(ui::Control& parent, const char* text);
    void touch();
    void audit(const QString& description);
    void openingResets();
    void showReceiptPanel();
    void planCheck();
    void showNewReceipt(const SavedReceipt& saved, const QString& paidUntilText);
    /** The printer the save's audit row names: "Receipt" made current first when printing, asked within time. */
    QString printerBeforeTheSave(bool printing, print::AnswerTime& time);
    /** The slip of a receipt just stored, within the time left, its note (none: printing off) forgotten once told. */
    void printSlip(const SavedReceipt& saved, print::AnswerTime& time, std::optional<StoredSlipNote>& note);
    print::SlipValues slipValues(const QString& receiptNo, const QDate& paidUntil, bool listDependants);
    /** What the desk notes of the receipt just stored until its slip is out. */
    StoredSlip storedSlip(const QString& receiptNo) const;
    /** The stored receipt's slip printed by job (StoredSlipNote::print), then "Receipt Print Completed.". */
    bool printStoredSlip(StoredSlipNote& note, const std::function<SlipOutcome(print::Printers::SlipProgress&)>& job);
    /** Closes the receipt panels and gives the desk back. */
    void endSave();

    std::vector<std::unique_ptr<ui::Label>> m_captions;
};

} // namespace receipts
