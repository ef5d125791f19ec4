#pragma once

#include "claims/notificationreceipt.h"

/**
 * The claim notification receipt as the claim overview reprints it: the
 * rows of the receipt printed at the save, with the deceased's ID number
 * under "  Deceased : ", placed one row lower (y = row x spacing + 60, the
 * first header line at y = spacing + 10).
 */
namespace claims {

/** The rows of the reprint, from row 7 (two blank rows) to the closing "."; the ID number on row 15. */
std::vector<ReceiptRow> NotificationReprintRows(const NotificationReceiptValues& v, const QString& deceasedId);

/** Draws the reprint: the logo stretched into (1, 1)-(70, 50), the header in Arial 30 and 10, the rows in Arial 9. */
void DrawNotificationReprint(print::Canvas& canvas, const NotificationReceiptValues& v, const QString& deceasedId,
                             int spacing, const QImage& logo);

/** Prints the reprint twice, two jobs on the program's current printer; throws print::PrintError. */
void PrintNotificationReprint(print::Printers& printers, const NotificationReceiptValues& v,
                              const QString& deceasedId, int spacing, const QImage& logo);

} // namespace claims
