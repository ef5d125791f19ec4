/*
 * Builds the texts of three tombstone papers: the order form and the acknowledgement as numbered
 * rows, the purchase order as texts and rectangles at fixed points. The builders only turn the
 * values they are given into lists; DrawPurchaseOrder alone touches a canvas. The letterhead and a
 * branch's postal lines come from settings split at "|" and reach the purchase order through
 * PurchaseOrderValues. A line missing from such a list becomes an empty text, so the fixed layout
 * holds.
 */
#include "tombstones/stonedocuments.h"

#include "platform/editionsettings.h"
#include "print/canvas.h"

namespace tombstones {

namespace {

// MM is the month in Qt's formats; lower-case mm would print minutes. Leading zeros stay, unlike
// in PlainDmy: 05/03/2024.
const QString StoneDocsDate = QStringLiteral("dd/MM/yyyy");

// A list shorter than the layout expects gives an empty text instead of an index out of range.
// Only the upper end is checked, so i must not be negative.
QString stoneDocsLine(const QStringList& lines, int i) { return i < lines.size() ? lines[i] : QString(); }

/** A setting's lines separated by "|", blanks around each dropped; none for an empty setting. */
QStringList stoneDocsSplit(const QString& value)
{
    // Splitting an empty text would give one empty line, while PurchaseOrderTexts knows a branch
    // without postal lines by its empty list.
    if (value.trimmed().isEmpty())
        return {};
    // Empty parts are kept, so each line holds its position: "A | | B" gives "A", "" and "B".
    QStringList lines = value.split(QLatin1Char('|'));
    for (QString& l : lines)
        l = l.trimmed();
    return lines;
}

// The settings of the branches' postal lines; a branch is found by its name without blanks.
constexpr platform::EditionKey StoneDocsBranchKeys[] = {
    platform::EditionKey::BranchPostalKorvash, platform::EditionKey::BranchPostalSaltrey,
    platform::EditionKey::BranchPostalDravell, platform::EditionKey::BranchPostalFenrock,
    platform::EditionKey::BranchPostalBrimhollow,
};

} // namespace

QString PlainYmd(const QDate& day)
{
    return QStringLiteral("%1/%2/%3").arg(day.year()).arg(day.month()).arg(day.day());
}

QString PlainDmy(const QDate& day)
{
    return QStringLiteral("%1/%2/%3").arg(day.day()).arg(day.month()).arg(day.year());
}

QDate OneMonthBefore(const QDate& day) { return day.addMonths(-1); }

// Counts days whatever the month's length: 15 March 2024 gives 14 February, where OneMonthBefore
// gives the 15th.
QDate ThirtyDaysBefore(const QDate& day) { return day.addDays(-30); }

// Each row carries its own row number, so a row left out leaves a gap and moves nothing below it.
// The rows are appended in ascending order, with the optional ones at their place between the
// fixed ones.
std::vector<StonePageRow> StoneOrderFormRows(const StoneOrderFormValues& v)
{
    std::vector<StonePageRow> rows{
        {2, 10, stoneDocsLine(v.header, 1)},
        {3, 10, stoneDocsLine(v.header, 2)},
        {5, 12, QStringLiteral("Tombstone Order")},
        {7, 8, QStringLiteral("Date Received : ") + v.dateReceived},
        {8, 8, QStringLiteral("Branch : ") + v.branch},
        {9, 8, QStringLiteral("Stone Nr : ") + v.stoneNr},
        {10, 8, QStringLiteral("Purchaser : ") + v.purchaser},
        {11, 8, QStringLiteral("Tel(W) : ") + v.telW + QStringLiteral("   Tel(H) : ") + v.telH},
        {12, 8, QStringLiteral("Tel(C) : ") + v.telC},
    };
    // The destination is matched exactly, case included; any other text adds no row 13.
    if (v.destination == QLatin1String("Erection"))
        rows.push_back({13, 8, QStringLiteral("Requested erection date : ") + v.erectDate.toString(StoneDocsDate)});
    else if (v.destination == QLatin1String("Branch"))
        rows.push_back({13, 8, QStringLiteral("Requested collection date : ") + v.collectionDate.toString(StoneDocsDate)});
    rows.insert(rows.end(), {
        {14, 8, QStringLiteral("Grave cleaned by : ") + v.graveClean},
        {15, 8, QStringLiteral("Grave covered by : ") + v.graveCover},
        {17, 8, QStringLiteral("Destination : ") + v.destination},
        {19, 8, QStringLiteral("       Wording on stone")},
        {20, 8, v.stoneName},
        {21, 8, v.stoneDate1},
        {22, 8, v.stoneDate2},
        {23, 8, v.message1},
        {24, 8, v.message2},
        {25, 8, QStringLiteral("This stone must be collected")},
        {26, 8, QStringLiteral("      within 60 days.")},
    });
    // First row of the closing lines. Without lay-by they take rows 27, 29, 31, 33 and 35; with it
    // the payment text fills rows 28 to 34, so they start at 36 and end at 44.
    int closing = 27;
    if (v.layby) {
        // An erection date of 31 March 2024 gives 2024/2/29, printed in rows 29 and 31.
        const QString due = PlainYmd(OneMonthBefore(v.erectDate));
        rows.insert(rows.end(), {
            {28, 8, QStringLiteral("Final payment for this tombstone")},
            {29, 8, QStringLiteral("must be done before : ") + due + QLatin1Char('.')},
            {30, 8, QStringLiteral("If final payment has not been received")},
            {31, 8, QStringLiteral("by ") + due + QStringLiteral(" then this transaction")},
            {32, 8, QStringLiteral("will be cancelled.")},
            {33, 8, QStringLiteral("If this tombstone is cancelled")},
            {34, 8, QStringLiteral("then admin fees will be charged.")},
        });
        closing = 36;
    }
    for (const char* line : {"Date : ___________   Time : __________ ", "Place : ______________________",
                             "Cashier :  __________________", "Family member :   __________________", "*"}) {
        rows.push_back({closing, 8, QString::fromLatin1(line)});
        closing += 2;
    }
    return rows;
}

// The date to pay by is 30 days before the collection date: 15 March 2024 prints 2024/2/14. The
// rows with empty text keep space above the two signature lines.
std::vector<StonePageRow> StoneAcknowledgementRows(const StoneAcknowledgementValues& v)
{
    return {
        {2, 10, stoneDocsLine(v.header, 1)},
        {3, 10, stoneDocsLine(v.header, 2)},
        {4, 10, stoneDocsLine(v.header, 3)},
        {7, 10, QStringLiteral("Tombstone Payment")},
        {8, 8, QStringLiteral("Cashier : ") + v.cashier},
        {9, 8, v.now.date().toString(StoneDocsDate) + QLatin1Char(' ') + v.now.time().toString(QStringLiteral("hh:mm:ss"))},
        {10, 8, QStringLiteral("Deceased : ") + v.deceased},
        {11, 8, QStringLiteral("The outstanding amount of R ") + v.balance},
        {12, 8, QStringLiteral(" for this tombstone needs to be")},
        {13, 8, QStringLiteral("paid before ") + PlainYmd(ThirtyDaysBefore(v.collectionDate))},
        {14, 8, QStringLiteral("If this amount is not paid before")},
        {15, 8, QStringLiteral("the specified date then this")},
        {16, 8, QStringLiteral("application will be cancelled")},
        {17, 8, QString()},
        {18, 8, QString()},
        {19, 8, QString()},
        {20, 8, QStringLiteral("__________________________")},
        {21, 8, v.arrangedBy},
        {22, 8, QString()},
        {23, 8, QString()},
        {24, 8, QStringLiteral("__________________________")},
        {25, 8, v.company + QStringLiteral(" Representative")},
        {26, 8, v.cashier},
        {27, 8, QString()},
        {28, 8, QString()},
        {29, 8, QStringLiteral("*")},
    };
}

std::vector<QRect> PurchaseOrderRectangles()
{
    // QRect takes two corner points as given, whereas its four-number form would read the last two
    // as width and height.
    const auto box = [](int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r, b)); };
    return {box(50, 50, 2700, 1100),    box(50, 1150, 2700, 2150),  box(2750, 50, 4700, 1200),
            box(2750, 1250, 4700, 2150), box(50, 2170, 4700, 2770), box(50, 2770, 4700, 5640),
            box(50, 5670, 3400, 6300),  box(3450, 5670, 4700, 6300)};
}

std::vector<PlacedText> PurchaseOrderTexts(const PurchaseOrderValues& v)
{
    const QString today = PlainDmy(v.today);
    std::vector<PlacedText> texts;
    const int letterheadY[] = {100, 300, 400, 500};
    for (int i = 0; i < 4; ++i)
        texts.push_back({{500, letterheadY[i]}, stoneDocsLine(v.letterhead, i)});
    texts.push_back({{100, 700}, QStringLiteral("VLM Group ") + v.branch});
    // An empty list leaves these three places out; a list of one or two lines still fills all
    // three, the rest with empty texts, at heights 800, 900 and 1000.
    if (!v.branchLines.isEmpty())
        for (int i = 0; i < 3; ++i)
            texts.push_back({{100, 800 + 100 * i}, stoneDocsLine(v.branchLines, i)});
    // Printed unchanged as subtotal, amount before tax and total. Nothing is calculated; the three
    // agree because discount and tax are fixed texts of 0.00.
    const auto amount = v.amount;
    texts.insert(texts.end(), {
        {{100, 1500}, v.supplier},
        {{2800, 100}, QStringLiteral("Purchase Order  ") + v.orderNr},
        {{2800, 300}, QStringLiteral("Date                       ") + today},
        {{2800, 500}, QStringLiteral("Page                        1")},
        {{2800, 700}, QStringLiteral("Document No ")},
        {{2800, 1400}, QStringLiteral("Deliver To ")},
        {{100, 2200}, QStringLiteral("Account         Your reference             Tax Exempt               Tax Reference                   Sales Code                  Delivery ")},
        {{100, 2300}, QStringLiteral("R009                                                   N                                                                  ") + today + QStringLiteral("   Exclusive")},
        {{100, 2500}, QStringLiteral("Code            Description             Quantity Unit            Unit Price           Disc %                 Tax                  Nett Price")},
        {{100, 2800}, QStringLiteral("2110603")},
        {{750, 2800}, QStringLiteral("1 X Tombstone")},
        {{750, 2900}, QStringLiteral("Stone No : ") + v.stoneNr},
        {{750, 3000}, QStringLiteral("TR No : ") + v.trNr},
        {{750, 3100}, QStringLiteral("Deceased : ") + v.deceased},
        {{750, 3200}, QStringLiteral("Purchaser : ") + v.purchaser},
        {{3500, 5800}, QStringLiteral("Sub Total :           ") + amount},
        {{3500, 5900}, QStringLiteral("Discount @    0.00% :       0.00")},
        {{3500, 6000}, QStringLiteral("Amount Excl Tax : ") + amount},
        {{3500, 6100}, QStringLiteral("Tax :                     0.00")},
        {{3500, 6200}, QStringLiteral("Total :               ") + amount},
        {{100, 6000}, QStringLiteral("Received in good order")},
        {{100, 6200}, QStringLiteral("Signed ___________________             Date ____________________")},
    });
    return texts;
}

void DrawPurchaseOrder(print::Canvas& canvas, const PurchaseOrderValues& v)
{
    // Only the size is set here, the rest being the defaults of print::Font. The coordinates go to
    // the canvas unscaled, so it must work in the units of the layout.
    print::Font font;
    font.size = 8;
    canvas.setFont(font);
    for (const QRect& r : PurchaseOrderRectangles())
        canvas.rectangle(r);
    for (const PlacedText& t : PurchaseOrderTexts(v))
        canvas.textOut(t.at.x(), t.at.y(), t.text);
}

// The number of lines is not checked here; PurchaseOrderTexts reads the first four and fills up
// missing ones.
QStringList PurchaseOrderLetterhead(const platform::EditionSettings& settings)
{
    return stoneDocsSplit(settings.value(platform::EditionKey::PurchaseOrderLetterhead));
}

// Only branches listed in StoneDocsBranchKeys can be found, so a new branch needs its key there as
// well as its setting. Case counts, and only the space character is removed: "Brim hollow" looks
// for BranchPostalBrimhollow.
QStringList BranchPostalLines(const platform::EditionSettings& settings, const QString& branch)
{
    QString name = branch;
    name.remove(QLatin1Char(' '));
    const QString key = QStringLiteral("BranchPostal") + name;
    for (platform::EditionKey k : StoneDocsBranchKeys)
        if (platform::EditionSettings::keyName(k) == key)
            return stoneDocsSplit(settings.value(k));
    return {};
}

} // namespace tombstones
