#pragma once

#include "print/printqueues.h"

#include <QString>

#include <functional>

namespace print {

class Canvas;
class Printers;

/**
 * One job of one page on the program's current printer in the given page
 * format, drawn by `draw` in the printer's dots. Throws PrintError when
 * there is no current printer or the job fails.
 */
void PrintPage(Printers& printers, const QString& title, const PageFormat& format,
               const std::function<void(Canvas&)>& draw);

/**
 * Prints a page document on the program's current printer (none is
 * selected for it) in `copies` copies, each a job of its own drawn by
 * `draw` in the printer's dots; more than one copy is titled with its copy
 * number ("title, copy 1 of 2"). Throws PrintError when there is no
 * current printer or a job fails.
 */
void PrintOnCurrentPrinter(Printers& printers, const QString& title, int copies,
                           const std::function<void(Canvas&)>& draw);

/**
 * The page of a slip drawn "in the printer's units" on the current printer:
 * the roll of the "Receipt" slip printer when that is current, whose other
 * slips use its dots with the same line spacing, else the current printer's
 * page.
 */
PageFormat CurrentSlipFormat(const Printers& printers);

/** PrintOnCurrentPrinter on a page of the given format. */
void PrintOnCurrentPrinter(Printers& printers, const QString& title, int copies, const PageFormat& format,
                           const std::function<void(Canvas&)>& draw);

} // namespace print
