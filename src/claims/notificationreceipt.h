#pragma once

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

namespace print {
class Canvas;
class Printers;
} // namespace print

/**
 * The claim notification receipt handed to the claimant: the header lines,
 * the notification, the documents still outstanding by its checklist, the
 * notices and the claimant's signature line. Text rows stand at x 10 and
 * y = 10 + row x the receipt line spacing.
 */
namespace claims {

/** What the receipt says. */
struct NotificationReceiptValues
{
    QStringList header; ///< the four receipt header lines
    QString deceased;
    QString cashier;   ///< the operator's name
    QString reference; ///< the notification's key
    QString policyNr;  ///< the notification's member
    QDate dateDeath;
    QString claimType, reporting, claimant;
    QString checkList; ///< as stored: a "0" in positions 2 to 18 is an outstanding document
    QDateTime printedAt;
};

/** One text row of the receipt. */
struct ReceiptRow
{
    int row = 0;
    QString text;
    friend bool operator==(const ReceiptRow&, const ReceiptRow&) = default;
};

/** The first row of the outstanding documents. */
inline constexpr int OutstandingRow = 24;

/**
 * The outstanding-document lines of a checklist, one a row, in the
 * receipt's order ("Funeral Arrangements" takes two rows); empty when none
 * is outstanding.
 */
QStringList OutstandingDocuments(const QString& checkList, const QString& claimType);

/** The text rows from row 9 to the closing ".", in order (blank rows left out). */
std::vector<ReceiptRow> NotificationReceiptRows(const NotificationReceiptValues& v);

/**
 * Draws the receipt: the logo stretched into (1, 1)-(70, 50), the first
 * header line in Arial 30 at (80, 10), the other three in Arial 10 at
 * (10, 60 + n x spacing), then the rows in Arial 9. A null logo is left out.
 */
void DrawNotificationReceipt(print::Canvas& canvas, const NotificationReceiptValues& v, int spacing,
                             const QImage& logo);

/**
 * Prints the receipt twice, as two jobs on the program's current printer;
 * throws print::PrintError when a job cannot be started or sent.
 */
void PrintNotificationReceipt(print::Printers& printers, const NotificationReceiptValues& v, int spacing,
                              const QImage& logo);

} // namespace claims
