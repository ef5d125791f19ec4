/*
 * Turns a drawing callback into print jobs: PrintPage starts a job, lets the callback draw on its
 * canvas and finishes it, and the copying functions repeat that.
 */
#include "print/pagejobs.h"

#include "print/printers.h"

namespace print {

void PrintPage(Printers& printers, const QString& title, const PageFormat& format,
               const std::function<void(Canvas&)>& draw)
{
    std::unique_ptr<PageJob> job = printers.startJob(title, format);
    draw(job->canvas());
    job->finish();
}

void PrintOnCurrentPrinter(Printers& printers, const QString& title, int copies,
                           const std::function<void(Canvas&)>& draw)
{
    PrintOnCurrentPrinter(printers, title, copies, CurrentPrinterPage, draw);
}

PageFormat CurrentSlipFormat(const Printers& printers)
{
    return printers.current() == QLatin1String(ReceiptPrinter) ? SlipRoll : CurrentPrinterPage;
}

void PrintOnCurrentPrinter(Printers& printers, const QString& title, int copies, const PageFormat& format,
                           const std::function<void(Canvas&)>& draw)
{
    // draw runs once for each copy, so it must be repeatable. A count below 1 prints nothing, and
    // a failing copy ends the loop with the earlier ones already sent.
    for (int copy = 1; copy <= copies; ++copy) {
        const QString jobTitle = copies > 1 ? QStringLiteral("%1, copy %2 of %3").arg(title).arg(copy).arg(copies) : title;
        PrintPage(printers, jobTitle, format, draw);
    }
}

} // namespace print
