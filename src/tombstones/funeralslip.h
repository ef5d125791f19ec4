#pragma once

#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTime>

#include <vector>

namespace print {
class Canvas;
}

namespace tombstones {

/** Lines `from` to `to` (from 0) of a slip printed at this size in points. */
struct SlipSize
{
    int from = 0;
    int to = 0;
    double size = 8;
};

/** A slip's size table: the first range that holds a line gives its size; lines in none are 8 points. */
using SlipSizes = std::vector<SlipSize>;

/** The receipt slip's sizes: line 0 at 30 points, lines 1 to 3 at 10, the rest at 8. */
SlipSizes ReceiptSlipSizes();

/** The size of line n by the table. */
double SlipLineSize(const SlipSizes& sizes, int n);

/** What the slip of a funeral-side receipt says. */
struct ReceiptSlipValues
{
    QString kind;        ///< `what`: "Funeral", "Coffin / Flower" or "Tombstone"
    QStringList header;  ///< the four receipt header lines ("Rec.Ini")
    QString branch;      ///< the printing operator's branch
    QString branchTel;   ///< `BrTel`
    QString cashier;     ///< the printing operator
    QString receiptNo;   ///< `RecNr`
    QString amount;      ///< `Amount`
    QString payer;       ///< `Payer`
    QString deceased;    ///< `deceased` (Funeral)
    QString stoneNr;     ///< `stonenr` (Tombstone)
    QString cofname;     ///< `cofname` (Coffin / Flower)
    QDate dateMod;       ///< the date of `DateMod` (Tombstone's "Paid On")
    QDate today;
    QTime now;
    QString installTel;  ///< the installation's telephone, for the complaint lines
};

/** The lines of a receipt slip, line 0 first; empty for a receipt of no kind. */
QStringList ComposeReceiptSlip(const ReceiptSlipValues& v);

/**
 * Draws one slip: the company's long name turned down the slip in Arial 10
 * at (400, 5) and (400, 200), the logo stretched into (1, 1)-(70, 50),
 * line 0 at (80, 10) and line n at (10, n x spacing + 60), each line at
 * the size the table gives it.
 */
void DrawReceiptSlip(print::Canvas& canvas, const QStringList& lines, int spacing, const QImage& logo,
                     const QString& longName, const SlipSizes& sizes);

} // namespace tombstones
