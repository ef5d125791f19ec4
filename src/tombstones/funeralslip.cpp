#include "tombstones/funeralslip.h"

#include "print/canvas.h"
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
};

const KindLines Kinds[] = {
    {"Tombstone", "  Payment Received : R", true, " Payment received for TombStone : ", "    Stone Nr : ",
     &ReceiptSlipValues::stoneNr, false},
    {"Funeral", "  Payment Received : R ", false, " Payment received for funeral : ", "    ",
     &ReceiptSlipValues::deceased, true},
    {"Coffin / Flower", "  Payment Received : R ", false, " Payment received for Items : ", "      ",
     &ReceiptSlipValues::cofname, false},
};

} // namespace

SlipSizes ReceiptSlipSizes() { return {{0, 0, 30}, {1, 3, 10}}; }

double SlipLineSize(const SlipSizes& sizes, int n)
{
    for (const SlipSize& s : sizes)
        if (n >= s.from && n <= s.to)
            return s.size;
    return 8;
}

QStringList ComposeReceiptSlip(const ReceiptSlipValues& v)
{
    const KindLines* k = nullptr;
    for (const KindLines& candidate : Kinds)
        if (v.kind == QLatin1String(candidate.kind))
            k = &candidate;
    if (!k)
        return {};

    QStringList out;
    for (int i = 0; i < 4; ++i)
        out << v.header.value(i);
    out << Blank;
    out << QStringLiteral(" Branch :  ") + v.branch;
    out << QStringLiteral(" Tel :  ") + v.branchTel;
    out << QStringLiteral(" Cashier :  ") + v.cashier;
    out << QStringLiteral("  Receipt Nr : ") + v.receiptNo;
    out << QString::fromLatin1(k->received) + v.amount;
    out << QStringLiteral("  Paid On : ") + (k->paidOnDateMod ? v.dateMod : v.today).toString(DateFormat)
               + QStringLiteral("  ") + v.now.toString(QStringLiteral("hh:mm:ss"));
    out << QStringLiteral("  Paid By : ") + v.payer;
    out << Blank;
    out << QString::fromLatin1(k->paidFor);
    out << QString::fromLatin1(k->itemLead) + v.*(k->item);
    out << QString(32, QLatin1Char(' ')) + QChar(0x00A4) + QLatin1Char(' ');
    out << Blank << Blank << Blank;
    out << QStringLiteral(" __________________") << QStringLiteral("   Payer Signature ");
    out << Blank << Blank;
    out << QStringLiteral(" __________________") << QStringLiteral("   Cashier Signature ");
    out << Blank;
    // The branch towns print the complaint lines.
    const bool town = isBranchTown(v.branch);
    if (town)
        out << QStringLiteral("If queries or complaints please contact") << QStringLiteral("Head Office at ") + v.installTel
            << QStringLiteral("on weekdays between 08h00 and 16h30");
    if (town || k->markAlways)
        out << QString(33, QLatin1Char(' ')) + QChar(0x256C);
    out << Blank << Blank << Blank;
    return out;
}

void DrawReceiptSlip(print::Canvas& canvas, const QStringList& lines, int spacing, const QImage& logo,
                     const QString& longName, const SlipSizes& sizes)
{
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
