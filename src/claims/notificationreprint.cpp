/*
 * Prints a stored claim notification again, taking its rows from the original receipt and changing
 * one of them. NotificationReprintRows adapts the rows, DrawNotificationReprint places them under
 * the shared company heading, and PrintNotificationReprint sends two copies. A change to the
 * receipt's wording or row numbers therefore shows up here as well.
 */
#include "claims/notificationreprint.h"

#include "print/canvas.h"
#include "print/pagejobs.h"
#include "print/pagerows.h"

namespace claims {

namespace {

constexpr int ReprintLeft = 10, ReprintTop = 60, ReprintDeceasedIdRow = 15;

} // namespace

std::vector<ReceiptRow> NotificationReprintRows(const NotificationReceiptValues& v, const QString& deceasedId)
{
    std::vector<ReceiptRow> rows{{7, QStringLiteral(" ")}, {8, QStringLiteral(" ")}};
    for (ReceiptRow row : NotificationReceiptRows(v)) {
        // Row 15 repeats the deceased's name on the receipt, so replacing it loses nothing: the
        // name still stands on row 10.
        if (row.row == ReprintDeceasedIdRow)
            row.text = deceasedId;
        rows.push_back(std::move(row));
    }
    return rows;
}

void DrawNotificationReprint(print::Canvas& canvas, const NotificationReceiptValues& v, const QString& deceasedId,
                             int spacing, const QImage& logo)
{
    print::DrawCompanyHead(canvas, v.header, spacing, logo);
    print::Font font;
    font.size = 9;
    canvas.setFont(font);
    // With spacing 12, row 9 lands at 168.
    for (const ReceiptRow& row : NotificationReprintRows(v, deceasedId))
        canvas.textOut(ReprintLeft, row.row * spacing + ReprintTop, row.text);
}

void PrintNotificationReprint(print::Printers& printers, const NotificationReceiptValues& v,
                              const QString& deceasedId, int spacing, const QImage& logo)
{
    print::PrintOnCurrentPrinter(printers, QStringLiteral("Claim Notification ") + v.reference, 2,
                                 print::CurrentSlipFormat(printers), [&](print::Canvas& canvas) {
                                     DrawNotificationReprint(canvas, v, deceasedId, spacing, logo);
                                 });
}

} // namespace claims
