/*
 * Composes the text of receipt slips, their re-prints and member slips as plain lists of lines,
 * and draws such a list on a canvas. The two halves are tied together by line numbers: the size
 * tables pick a font size by a line's index, so a line added or dropped in a composer shifts the
 * sizes of those after it. A receipt and its re-print share one body, and a table looked up by the
 * receipt's kind holds what differs. A caller composes first, then hands the lines to the drawing
 * together with the matching size table.
 */
#include "tombstones/funeralslip.h"

#include "print/canvas.h"
#include "print/receiptslip.h"
#include "receipts/paiduntil.h"
#include "tombstones/stonelists.h"

namespace tombstones {

namespace {

const QString Blank = QStringLiteral(" ");
const QString DateFormat = QStringLiteral("dd/MM/yyyy");

/** What the three kinds print differently: the amount's lead, the paid-on date, what was paid for. */
struct KindLines
{
    const char* kind;
    const char* received; ///< line 9 before the amount
    bool paidOnDateMod;   ///< line 10 from `DateMod` (else today)
    const char* paidFor;  ///< line 13
    const char* itemLead; ///< line 14 before the item
    QString ReceiptSlipValues::*item;
    bool markAlways;      ///< the closing mark also outside the branch towns
    // The re-print's differences.
    QString ReceiptSlipValues::*reprintItem;
    bool reprintOwnBranch; ///< the branch line names the receipt's branch
    int reprintGap;        ///< blank lines before and after the cashier's signature
    int reprintEnd;        ///< blank lines that end the slip; with 2, one more follows the complaint lines
};

// The composers read a kind's differences from its row. The item columns are pointers to members,
// so `v.*(k->item)` reads `stoneNr` for a Tombstone and `deceased` for a Funeral. The values go by
// position: a field added to the struct needs its value at the same place in these rows.
const KindLines Kinds[] = {
    {"Tombstone", "  Payment Received : R", true, " Payment received for TombStone : ", "    Stone Nr : ",
     &ReceiptSlipValues::stoneNr, false, &ReceiptSlipValues::stoneNr, false, 1, 2},
    {"Funeral", "  Payment Received : R ", false, " Payment received for funeral : ", "    ",
     &ReceiptSlipValues::deceased, true, &ReceiptSlipValues::deceased, false, 2, 2},
    {"Coffin / Flower", "  Payment Received : R ", false, " Payment received for Items : ", "      ",
     &ReceiptSlipValues::cofname, false, &ReceiptSlipValues::item, true, 2, 3},
};

// Exact, case-sensitive match on the kind's text; null for anything else, which both receipt
// composers turn into an empty list.
const KindLines* kindOf(const QString& kind)
{
    for (const KindLines& candidate : Kinds)
        if (kind == QLatin1String(candidate.kind))
            return &candidate;
    return nullptr;
}

QStringList blanks(int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << Blank;
    return out;
}

QStringList headerLines(const QStringList& header)
{
    QStringList out;
    for (int i = 0; i < 4; ++i)
        out << header.value(i);
    return out << Blank;
}

QString receivedMark() { return QString(32, QLatin1Char(' ')) + QChar(0x00A4) + QLatin1Char(' '); }

/** The slip from its branch line to the cashier's signature, with `gap` blank lines before and after it. */
QStringList receiptBody(const KindLines& k, const ReceiptSlipValues& v, const QString& branch, const QString& received,
                        const QString& paidOn, const QString& item, int gapBefore, int gapAfter)
{
    QStringList out;
    out << QStringLiteral(" Branch :  ") + branch;
    out << QStringLiteral(" Tel :  ") + v.branchTel;
    out << QStringLiteral(" Cashier :  ") + v.cashier;
    out << QStringLiteral("  Receipt Nr : ") + v.receiptNo;
    out << received + v.amount;
    out << QStringLiteral("  Paid On : ") + paidOn;
    out << QStringLiteral("  Paid By : ") + v.payer;
    out << Blank;
    out << QString::fromLatin1(k.paidFor);
    out << QString::fromLatin1(k.itemLead) + item;
    out << receivedMark();
    out << blanks(3);
    out << QStringLiteral(" __________________") << QStringLiteral("   Payer Signature ");
    out << blanks(gapBefore);
    out << QStringLiteral(" __________________") << QStringLiteral("   Cashier Signature ");
    out << blanks(gapAfter);
    return out;
}

QStringList complaintLines(const QString& installTel)
{
    return {QStringLiteral("If queries or complaints please contact"), QStringLiteral("Head Office at ") + installTel,
            QStringLiteral("on weekdays between 08h00 and 16h30")};
}

const QStringList ClosedDays = {
    QStringLiteral("  16 December - Closed"), QStringLiteral("  24 December - Closed"),
    QStringLiteral("  25 December - Closed"), QStringLiteral("  26 December - Closed"),
    QStringLiteral("  27 December - Closed"), QStringLiteral("  01 January - Closed"),
    QStringLiteral("  02 January - Closed")};

} // namespace

SlipSizes ReceiptSlipSizes() { return {{0, 0, 30}, {1, 3, 10}}; }

SlipSizes MemberSlipSizes() { return {{0, 0, 30}, {1, 3, 10}, {23, 26, 12}}; }

double SlipLineSize(const SlipSizes& sizes, int n)
{
    for (const SlipSize& s : sizes)
        if (n >= s.from && n <= s.to)
            return s.size;
    return 8;
}

QStringList ComposeReceiptSlip(const ReceiptSlipValues& v)
{
    const KindLines* k = kindOf(v.kind);
    if (!k)
        return {};
    // Only the date depends on the kind; the time is `now` for a Tombstone too, as in "05/03/2024
    // 14:07:09".
    const QString paidOn = (k->paidOnDateMod ? v.dateMod : v.today).toString(DateFormat) + QStringLiteral("  ")
                           + v.now.toString(QStringLiteral("hh:mm:ss"));
    QStringList out = headerLines(v.header);
    out << receiptBody(*k, v, v.branch, QString::fromLatin1(k->received), paidOn, v.*(k->item), 2, 1);
    // The branch towns print the complaint lines.
    const bool town = isBranchTown(v.branch);
    if (town)
        out << complaintLines(v.installTel);
    // In a branch town the mark follows the three complaint lines; elsewhere only a Funeral gets
    // it, right after the blank line under the cashier's signature.
    if (town || k->markAlways)
        out << QString(33, QLatin1Char(' ')) + QChar(0x256C);
    out << blanks(3);
    return out;
}

QStringList ComposeReprintSlip(const ReceiptSlipValues& v)
{
    const KindLines* k = kindOf(v.kind);
    if (!k)
        return {};
    QStringList out = headerLines(v.header);
    out << receiptBody(*k, v, k->reprintOwnBranch ? v.receiptBranch : v.branch,
                       QStringLiteral("  Payment Received : R"), v.recDate.toString(DateFormat), v.*(k->reprintItem),
                       k->reprintGap, k->reprintGap);
    // The complaint lines go by the printing operator's branch.
    if (isBranchTown(v.branch)) {
        out << complaintLines(v.installTel);
        // Three blank lines follow the complaint lines for every kind: this one and two at the
        // end, or the three at the end of a Coffin / Flower slip.
        if (k->reprintEnd == 2)
            out << Blank;
    }
    out << blanks(k->reprintEnd);
    return out;
}

QStringList ComposeMemberSlip(const MemberSlipValues& v)
{
    QStringList out = headerLines(v.header);
    out << QStringLiteral("Branch :  ") + v.branch;
    out << QStringLiteral("Tel :  ") + v.branchTel;
    out << QStringLiteral("Cashier :  ") + v.cashier;
    out << QStringLiteral(" Member Nr : ") + v.member;
    out << QStringLiteral(" Company :    Policy : ");
    out << QStringLiteral(" Receipt Nr : ") + v.receiptNo;
    out << QStringLiteral(" Payment Received : R") + v.amount;
    out << QStringLiteral(" Paid On : ") + v.today.toString(DateFormat);
    out << Blank;
    out << QStringLiteral(" Your policy is now paid until : ");
    out << QString(8, QLatin1Char(' ')) + data::DateYmd(v.paidUntil);
    out << receivedMark();
    out << QStringLiteral("Thank you for your support.  ");
    out << Blank;
    for (int i = 0; i < 4; ++i)
        out << v.footer.value(i);
    // Without this block the slip has 23 lines and ends with the footer.
    if (print::FestiveSeason(v.today) && v.branch != QLatin1String("Quellmar")) {
        out << blanks(2);
        out << QString(5, QLatin1Char(' ')) + v.installName + QStringLiteral(" wishes you a  ");
        out << QStringLiteral("   wonderful festive season") << print::ProsperousLine(v.today);
        out << Blank;
        out << QStringLiteral("Please take note of our office  ") << QStringLiteral("hours during December. ");
        out << ClosedDays;
        out << blanks(2);
        out << QStringLiteral(" .");
    }
    return out;
}

void DrawReceiptSlip(print::Canvas& canvas, const QStringList& lines, int spacing, const QImage& logo,
                     const QString& longName, const SlipSizes& sizes)
{
    // A font of its own keeps the 270 degree turn away from the slip's lines, which are drawn with
    // `f` below.
    print::Font turned;
    turned.size = 10;
    turned.angle = 270;
    canvas.setFont(turned);
    canvas.textOut(400, 5, longName);
    canvas.textOut(400, 200, longName);

    canvas.stretchDraw(QRect(QPoint(1, 1), QPoint(70, 50)), logo);

    print::Font f;
    for (int n = 0; n < lines.size(); ++n) {
        f.size = SlipLineSize(sizes, n);
        canvas.setFont(f);
        if (n == 0)
            canvas.textOut(80, 10, lines[n]);
        else
            canvas.textOut(10, n * spacing + 60, lines[n]);
    }
}

} // namespace tombstones
