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
    QString item;        ///< `item` (Coffin / Flower re-print)
    QString receiptBranch; ///< the receipt's `branch` (Coffin / Flower re-print's branch line)
    QDate dateMod;       ///< the date of `DateMod` (Tombstone's "Paid On")
    QDate recDate;       ///< the date of `RecDate` (a re-print's "Paid On")
    QDate today;
    QTime now;
    QString installTel;  ///< the installation's telephone, for the complaint lines
};

/** The lines of a receipt slip, line 0 first; empty for a receipt of no kind. */
QStringList ComposeReceiptSlip(const ReceiptSlipValues& v);

/**
 * The lines of a re-printed receipt slip: the cashier is the receipt's
 * `User`, "Paid On" its `RecDate` without a time, a Coffin / Flower slip
 * names the receipt's own branch and its `item`, the blank lines around the
 * cashier's signature and at the end differ by kind, and there is no
 * closing mark. Empty for a receipt of no kind.
 */
QStringList ComposeReprintSlip(const ReceiptSlipValues& v);

/** What the member slip of a member-package month credit says. */
struct MemberSlipValues
{
    QStringList header;  ///< the four receipt header lines ("Rec.Ini" lines 1 to 4)
    QStringList footer;  ///< the four receipt footer lines ("Rec.Ini" lines 5 to 8)
    QString branch;      ///< the printing operator's branch
    QString branchTel;   ///< `BrTel`
    QString cashier;     ///< the printing operator
    QString member;      ///< the credited member's `lidno`
    QString receiptNo;   ///< the `lidkwit` receipt number
    QString amount;      ///< one month's premium
    QDate paidUntil;     ///< the new paid-until date
    QDate today;
    QString installName; ///< the installation's name, in the season's wishes
};

/** The lines of the member slip, line 0 first; the festive lines in season at every branch but "Quellmar". */
QStringList ComposeMemberSlip(const MemberSlipValues& v);

/** The member slip's sizes: as the receipt slip's, with lines 23 to 26 at 12 points. */
SlipSizes MemberSlipSizes();

/**
 * Draws one slip: the company's long name turned down the slip in Arial 10
 * at (400, 5) and (400, 200), the logo stretched into (1, 1)-(70, 50),
 * line 0 at (80, 10) and line n at (10, n x spacing + 60), each line at
 * the size the table gives it.
 */
void DrawReceiptSlip(print::Canvas& canvas, const QStringList& lines, int spacing, const QImage& logo,
                     const QString& longName, const SlipSizes& sizes);

} // namespace tombstones
