#pragma once

#include "receipts/authnumbers.h"
#include "receipts/bankfeereceipt.h"
#include "receipts/cutoffcalendar.h"
#include "receipts/receiptcancel.h"
#include "receipts/receipthistory.h"

namespace shell {
class TForm1;
}

namespace receipts {

class ReceiptScreen;
class DoubtWatch;

/** The receipt screens that the main window makes after its menu, whose items they serve. */
struct ReceiptScreens
{
    /** Over the member screen's Receipts tab, showing their slips in the receipt screen's box; the bank fee takes money through the desk's doubts. */
    ReceiptScreens(shell::TForm1& form, members::MemberScreen& members, ReceiptScreen& receipt, DoubtWatch& doubts);

    /** Security > Auth: the issue screens of the authorisation numbers. */
    AuthNumberScreens AuthNumbers;
    /** The Receipts tab's grid, reprint and the receipt lookup of the Members menu. */
    ReceiptHistory History;
    /** "Cancell" on the Receipts tab and its panel `CanRect`. */
    ReceiptCancellation Cancellation;
    /** "Bank Fee" on the Receipts tab and its panel `Panel124`. */
    BankFeeReceipt BankFees;
    /** Settings > "Stop / Debit order dates": the cut-off calendar `bankdates`. */
    CutoffCalendar CutoffDates;
};

} // namespace receipts
