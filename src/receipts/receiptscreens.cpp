/*
 * Wires the receipt screens to the main window; History and BankFees share the receipt screen's
 * text box, and the callback given to Cancellation reloads the member without keeping the
 * paid-until caption.
 */
#include "receipts/receiptscreens.h"

#include "receipts/receiptscreen.h"

namespace receipts {

ReceiptScreens::ReceiptScreens(shell::TForm1& form, members::MemberScreen& members, ReceiptScreen& receipt,
                               DoubtWatch& doubts)
    : AuthNumbers(form)
    , History(form, members, receipt.RichEdit1)
    , Cancellation(form, members, [&receipt] { receipt.reloadMember(false); })
    , BankFees(form, members, receipt.RichEdit1, receipt.RecNr, doubts)
    , CutoffDates(form)
{
}

} // namespace receipts
