#pragma once

#include "ui/controls.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace shell {
class TForm1;
}

namespace members {
class MemberScreen;
}

namespace receipts {

/** Where cancelling a premium receipt takes the policy. */
struct Reversal
{
    int months = 0;     ///< whole premiums in the amount, and one more when the credit falls short
    qint64 credit = 0;  ///< the credit after the reversal
    QDate paidUntil;    ///< the end of the month the policy falls back to (29 February in a leap year)
};

/**
 * The reversal of a premium receipt of amount A on a policy of premium P
 * (above 0), paid until paidTo with this credit: the whole premiums in A
 * move the paid-until month back; the rest is taken from the credit, and
 * when that falls below 0 one premium more is taken back into it (and one
 * month more). The date is the last day of the month reached; invalid (and
 * months 0) when that lies before FirstPaidUntil(): no such reversal is made.
 */
Reversal ReverseReceipt(qint64 amount, qint64 premium, qint64 credit, const QDate& paidTo);

/** The last day of the month of a date written year/month/day ("2024/2/10"); invalid for other text. */
QDate MonthEndOf(const QString& ymd);

/**
 * Receipt cancellation on the Receipts tab: "Cancell" (`CancRec`) opens the
 * panel `CanRect` with the receipts of the grid that may be cancelled; "OK"
 * writes the reversing receipt row and, for a premium receipt, moves the
 * policy's paid-until date and credit back. Made by the main window after
 * the receipt history, whose grid it works from.
 */
class ReceiptCancellation
{
private:
    shell::TForm1& m_form;
    members::MemberScreen& m_members;
    /** The receipt screen's reload of the member shown, after a cancellation. */
    std::function<void()> m_reloadMember;

public:
    ReceiptCancellation(shell::TForm1& form, members::MemberScreen& members, std::function<void()> reloadMember);
    ~ReceiptCancellation();

    // "Cancel Receipt"
    ui::Panel CanRect;
    ui::ComboBox SelRec;
    ui::CheckBox CanSure; ///< "I am sure !"
    ui::Button OkCan;     ///< "OK"
    ui::Button Button1;   ///< "Exit"

    /** "Cancell": right 16; lists the receipts of the grid that may be cancelled. */
    void CancRecClick();
    /**
     * "OK": cancels the receipt chosen when "I am sure !" is ticked, in one
     * short transaction with the policy's row held: the reversing row, the
     * paid-until date and credit worked out from the row as it is now, and
     * the audit row. A receipt cancelled since (at another desk) is not
     * cancelled again: CancelledMeanwhile is shown and the member reloaded.
     */
    void OkCanClick();
    /** The receipt's number is %1. */
    static inline const QString CancelledMeanwhile =
        QStringLiteral("Receipt %1 has been cancelled already, at another desk meanwhile: nothing was written.");
    /** "Exit": hides the panel. */
    void Button1Click();

private:
    void touch();
    bool allowed() const;
    /** The receipt numbers of the current member that already have a reversing row. */
    QStringList reversedNumbers();

    std::vector<std::unique_ptr<ui::Label>> m_captions;
};

} // namespace receipts
