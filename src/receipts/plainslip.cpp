#include "receipts/plainslip.h"

#include "receipts/counterreceipt.h"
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
    if (printed == SlipOutcome::NoReceiptPrinter) {
        desktop.warning(slip.noPrinter);
        return false;
    }
    return true;
}

} // namespace receipts
