/*
 * Composes the slip given to a claimant as a list of numbered text rows, then draws and prints it.
 * PrintNotificationReceipt passes a drawing callback to the print job, DrawNotificationReceipt
 * sets the heading and places each row by its number, and NotificationReceiptRows decides texts
 * and numbers. The rows down to 23 are fixed; those below shift with the number of outstanding
 * documents and with whether the claim is paid in cash. Keeping rows apart from drawing lets the
 * reprint reuse them.
 */
#include "claims/notificationreceipt.h"

#include "claims/claimnotifications.h"
#include "print/canvas.h"
#include "print/pagejobs.h"
#include "receipts/paiduntil.h"

namespace claims {

namespace {

constexpr int Left = 10, Top = 10;

// Pairs a checklist position with the text printed while that position is not ticked. The leading
// blanks of the text are its indentation on the slip.
struct Outstanding
{
    int position;
    const char* line;
};

// The documents in the receipt's order, by checklist position. The medical
// report, the police declaration and BI-1663 are outstanding only where
// the checklist requires them, which its "0" already says.
constexpr Outstanding OutstandingLines[] = {
    {2, "     Claim Notification. "},  {3, "     Death Claim Notification."}, {5, "     Deceased Proof Of ID."},
    {6, "     Claimant Proof Of ID."}, {8, "     VLM Affidavit. "},           {10, "     Medical Report."},
    {11, "     Police Declaration."},  {16, "     Death Certificate."},        {17, "     BI-1663"},
};
// Kept out of the table because it depends on the claim type as well and prints two lines.
constexpr int FuneralChecklistPosition = 18;

const char* const TombstoneNotice[] = {"Tombstones claims must be done", "within 12 months",
                                       "from date of approved claim, ", "otherwise additional cost will occur."};
const char* const ClosingRows[] = {"All claim and or requested documents", "must be submitted within 3 calendar",
                                   "months from date of this claim",       "notification.",
                                   "No claim will be entertained after",   "such date."};

// Ignores case, so "Cash" and "CASH" both drop the funeral lines and the tombstone notice.
bool isCash(const QString& claimType)
{
    return claimType.toUpper() == QLatin1String("CASH");
}

} // namespace

QStringList OutstandingDocuments(const QString& checkList, const QString& claimType)
{
    QStringList lines;
    // Positions 4, 7, 9 and 12 to 15 have no entry in the table, so leaving them unticked prints
    // nothing.
    for (const Outstanding& o : OutstandingLines)
        if (!CheckListTicked(checkList, o.position))
            lines << QString::fromLatin1(o.line);
    if (!CheckListTicked(checkList, FuneralChecklistPosition) && !isCash(claimType))
        lines << QStringLiteral("    Funeral Arrangements ") << QStringLiteral("         have not been done.");
    return lines;
}

std::vector<ReceiptRow> NotificationReceiptRows(const NotificationReceiptValues& v)
{
    // Rows 18 and 21 are skipped to leave blank lines. The reprint replaces the text of row 15, so
    // the deceased's line must keep that number.
    std::vector<ReceiptRow> rows = {
        {9, QStringLiteral("  Your claim has been received : ")},
        {10, QStringLiteral("Deceased : ") + v.deceased},
        {11, QStringLiteral("  Cashier : ") + v.cashier},
        {12, QStringLiteral("   Your Reference number : ") + v.reference},
        {13, QStringLiteral("  Policy Nr : ") + v.policyNr},
        {14, QStringLiteral("  Deceased : ")},
        {15, v.deceased},
        {16, QStringLiteral("  Date of death : ") + data::DateYmd(v.dateDeath)},
        {17, QStringLiteral("  Claim Type : ") + v.claimType},
        {19, QStringLiteral("  Claim reported by : ") + v.reporting},
        {20, QStringLiteral("  Claimant : ") + v.claimant},
        {22, QStringLiteral("  The following documents")},
        {23, QStringLiteral("          are outstanding :")},
    };
    // r is the next free row. Three outstanding lines take rows 24 to 26 and leave r at 27; the
    // tombstone notice then takes 28 to 31, the closing text 33 to 38, and the signature line
    // falls on 42.
    int r = OutstandingRow;
    const QStringList outstanding = OutstandingDocuments(v.checkList, v.claimType);
    for (const QString& line : outstanding)
        rows.push_back({r++, line});
    // r is not advanced here, but the blocks below start at r + 1, so row 24 is not printed over.
    if (outstanding.isEmpty()) // the row stays free for what follows
        rows.push_back({OutstandingRow, QStringLiteral("    There are no outstanding documents.")});
    if (!isCash(v.claimType)) {
        for (int i = 0; i < 4; ++i)
            rows.push_back({r + 1 + i, QString::fromLatin1(TombstoneNotice[i])});
        // Four rows of notice and the blank one before them; the closing text adds another blank
        // row of its own.
        r += 5;
    }
    // For a cash claim with nothing outstanding this is row 25, directly below the single line on
    // row 24.
    const int s = r + 1;
    for (int i = 0; i < 6; ++i)
        rows.push_back({s + i, QString::fromLatin1(ClosingRows[i])});
    const QTime at = v.printedAt.time();
    rows.push_back({s + 9, QStringLiteral("________________________")});
    rows.push_back({s + 10, QStringLiteral("Claimant Signature")});
    rows.push_back({s + 11, data::DateYmd(v.printedAt.date())
                                + QStringLiteral("  %1:%2").arg(at.hour()).arg(at.minute())});
    rows.push_back({s + 13, QStringLiteral(".")});
    return rows;
}

void DrawNotificationReceipt(print::Canvas& canvas, const NotificationReceiptValues& v, int spacing,
                             const QImage& logo)
{
    // Both corners belong to the rectangle, which makes it 70 wide and 50 high.
    if (!logo.isNull())
        canvas.stretchDraw(QRect(QPoint(1, 1), QPoint(70, 50)), logo);
    print::Font font;
    font.size = 30;
    canvas.setFont(font);
    canvas.textOut(80, Top, v.header.value(0));
    font.size = 10;
    canvas.setFont(font);
    // With spacing 12 these lines stand at 72, 84 and 96, and the first text row, number 9, at
    // 118. A header list with fewer lines gives empty text here.
    for (int n = 1; n <= 3; ++n)
        canvas.textOut(Left, 60 + n * spacing, v.header.value(n));
    font.size = 9;
    canvas.setFont(font);
    for (const ReceiptRow& row : NotificationReceiptRows(v))
        canvas.textOut(Left, Top + row.row * spacing, row.text);
}

void PrintNotificationReceipt(print::Printers& printers, const NotificationReceiptValues& v, int spacing,
                              const QImage& logo)
{
    // The callback refers to v, spacing and logo by reference, so it is valid only while this call
    // runs.
    print::PrintOnCurrentPrinter(printers, QStringLiteral("Claim Notification ") + v.reference, 2,
                                 print::CurrentSlipFormat(printers),
                                 [&](print::Canvas& canvas) { DrawNotificationReceipt(canvas, v, spacing, logo); });
}

} // namespace claims
