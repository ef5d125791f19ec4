/*
 * Builds the text of a tombstone order's slip, draws it on a canvas and sends it to the printer.
 * DeliverySlipLines merges the lines both slips share with the three of the chosen slip and puts
 * the order's values behind their labels. DrawDeliverySlip adds the header lines to that body, and
 * PrintDeliverySlip passes the drawing to the print job as a callback. Nothing is kept between
 * calls.
 */
#include "tombstones/deliveryslips.h"

#include "print/canvas.h"
#include "print/pagejobs.h"
#include "print/pagerows.h"

#include <algorithm>

namespace tombstones {

namespace {

/** A line of a slip: fixed text, or the text followed by one of the values. */
enum class SlipValue { None, Deceased, StoneNr, TrNr, Branch, Installation };

struct SlipText
{
    // Position on the slip's grid, which also decides the printing order; a number no table uses,
    // such as 19 or 22, stays a blank line on the slip.
    int line;
    const char* text;
    SlipValue value = SlipValue::None;
};

// What both slips print; each slip adds its own lines 9, 12 and 25.
constexpr SlipText CommonLines[] = {
    {7, " "},
    {8, " "},
    {10, "   "},
    {11, "This tombstone has been   "},
    {13, " "},
    {14, " Deceased : ", SlipValue::Deceased},
    {15, " Stone Nr : ", SlipValue::StoneNr},
    {16, " TR Nr : ", SlipValue::TrNr},
    {17, "  "},
    {18, "  "},
    {20, "Date : ___________   Time : __________ "},
    {21, "Place : ______________________"},
    {23, "", SlipValue::Installation},
    {27, "*"},
};

constexpr SlipText CollectionErectionLines[] = {
    {9, "  Tombstone collection / erection : "},
    {12, "collected / erected. "},
    {25, "Family member :   __________________"},
};

constexpr SlipText TransportLines[] = {
    {9, "  Tombstone transport : "},
    {12, "received at branch : ", SlipValue::Branch},
    {25, "Driver :   __________________"},
};

QString slipValue(SlipValue value, const DeliverySlipValues& v)
{
    switch (value) {
    case SlipValue::None:
        return {};
    case SlipValue::Deceased:
        return v.deceased;
    case SlipValue::StoneNr:
        return v.stoneNr;
    case SlipValue::TrNr:
        return v.trNr;
    case SlipValue::Branch:
        return v.branch;
    case SlipValue::Installation:
        return v.installation + QStringLiteral(" Employee :  __________________");
    }
    return {};
}

// A header with fewer than three lines yields empty text for the rest, so the slip still prints.
QString headerLine(const DeliverySlipValues& v, int i) { return i < v.header.size() ? v.header[i] : QString(); }

} // namespace

std::vector<SlipLine> DeliverySlipLines(DeliverySlip slip, const DeliverySlipValues& v)
{
    std::vector<const SlipText*> lines;
    for (const SlipText& l : CommonLines)
        lines.push_back(&l);
    if (slip == DeliverySlip::CollectionErection)
        for (const SlipText& l : CollectionErectionLines)
            lines.push_back(&l);
    else
        for (const SlipText& l : TransportLines)
            lines.push_back(&l);
    // The slip's own lines were appended behind the common ones; sorting turns 7, 8, 10 ... 27, 9,
    // 12, 25 into 7, 8, 9, 10 and so on.
    std::stable_sort(lines.begin(), lines.end(), [](const SlipText* a, const SlipText* b) { return a->line < b->line; });
    std::vector<SlipLine> out;
    for (const SlipText* l : lines)
        out.push_back({l->line, QString::fromLatin1(l->text) + slipValue(l->value, v)});
    return out;
}

void DrawDeliverySlip(print::Canvas& canvas, DeliverySlip slip, const DeliverySlipValues& v, int spacing,
                      const QImage& logo)
{
    // The header's lines 2 and 3, then the body, all in Arial 10.
    std::vector<StonePageRow> rows{{2, 10, headerLine(v, 1)}, {3, 10, headerLine(v, 2)}};
    for (const SlipLine& l : DeliverySlipLines(slip, v))
        rows.push_back({l.line, 10, l.text});
    print::DrawHeadedPage(canvas, headerLine(v, 0), rows, spacing, logo);
}

void PrintDeliverySlip(print::Printers& printers, DeliverySlip slip, const DeliverySlipValues& v, int spacing,
                       const QImage& logo)
{
    const QString title = (slip == DeliverySlip::Transport ? QStringLiteral("Tombstone transport ")
                                                           : QStringLiteral("Tombstone collection / erection "))
                          + v.stoneNr;
    print::PrintOnCurrentPrinter(printers, title, 2, [&](print::Canvas& canvas) {
        DrawDeliverySlip(canvas, slip, v, spacing, logo);
    });
}

} // namespace tombstones
