/*
 * Prints slips of plain lines by handing PrintOnSlipPrinter a callback that draws the lines and
 * logo. The first function prints directly and shows the warning itself; the second wraps the same
 * printing in PrintStoredSlip, which receives the warning text and returns the result.
 */
#include "receipts/plainslip.h"

#include "print/printthread.h"
#include "receipts/counterreceipt.h"
#include "receipts/slipnotes.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

#include <QImage>

namespace receipts {

bool PrintPlainSlip(print::Printers& printers, const platform::Paths& paths, ui::Desktop& desktop, int spacing,
                    const PlainSlip& slip)
{
    const QImage logo = ReadSlipLogo(paths);
    const SlipOutcome printed = PrintOnSlipPrinter(
        printers, slip.title,
        [&](print::Canvas& canvas) { DrawPlainSlip(canvas, slip.lines, spacing, logo, slip.turned); },
        slip.openDrawer);
    // Any other outcome that is returned counts as printed.
    if (printed == SlipOutcome::NoReceiptPrinter) {
        desktop.warning(slip.noPrinter);
        return false;
    }
    return true;
}

bool PrintStoredPlainSlip(shell::TForm1& form, const StoredSlip& stored, int spacing, const PlainSlip& slip)
{
    print::AnswerTime time;
    return PrintStoredSlip(form, stored, slip.noPrinter, [&](print::Printers::SlipProgress& progress) {
        // The logo is read inside the callback, so a failure to read it arises within
        // PrintStoredSlip, once the receipt is in its hands.
        const QImage logo = ReadSlipLogo(form.paths());
        return PrintOnSlipPrinter(
            *form.printers, time, progress, slip.title,
            [&](print::Canvas& canvas) { DrawPlainSlip(canvas, slip.lines, spacing, logo, slip.turned); },
            slip.openDrawer);
    });
}

} // namespace receipts
