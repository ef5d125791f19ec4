#pragma once

#include "print/printqueues.h"

#include <QString>

#include <functional>

namespace print {

class Canvas;
class Printers;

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
