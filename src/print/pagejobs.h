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

} // namespace print
