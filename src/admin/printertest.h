#pragma once

// The printer test ("Test printer" on the System Admin panel): which printers
// the workstation or the remote desktop connection sees, a short test page on
// the PDF printer, and the receipt printer made the current printer again.

#include <QString>

#include <optional>

namespace print {
class Canvas;
}

namespace admin {

class AdminRun;

/**
 * The client computer of a printer redirected from a remote desktop
 * connection: the text after "(from" up to the next ")", blanks around it
 * dropped; nullopt when the text holds no "(from" closed by ")".
 */
std::optional<QString> RedirectedClient(const QString& text);

/** The test page on a canvas: Arial at x 30, each line at a multiple of the receipt line spacing. */
void DrawPrinterTestPage(print::Canvas& canvas, int lineSpacing);

/**
 * The whole test: `Edit6` the number of queues, the computer name and the
 * client name; `Edit7` the first five queue names in six pairs of
 * parentheses; the test page on edition.ini's `PdfPrinterName` when that
 * queue exists (else on the current printer); then the last of the first
 * five queues whose name holds "Receip" current again, also when the page
 * failed (the failure then goes on as the standard error message).
 */
void RunPrinterTest(AdminRun& run);

} // namespace admin
