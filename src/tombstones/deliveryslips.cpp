#include "tombstones/deliveryslips.h"

#include "print/canvas.h"
#include "print/pagejobs.h"

#include <algorithm>

namespace tombstones {

namespace {

/** A line of a slip: fixed text, or the text followed by one of the values. */
enum class Value { None, Deceased, StoneNr, TrNr, Branch, Installation };

struct Line
{
    int line;
    const char* text;
    Value value = Value::None;
};

// What both slips print; each slip adds its own lines 9, 12 and 25.
constexpr Line Common[] = {
    {7, " "},
    {8, " "},
    {10, "   "},
    {11, "This tombstone has been   "},
    {13, " "},
    {14, " Deceased : ", Value::Deceased},
    {15, " Stone Nr : ", Value::StoneNr},
    {16, " TR Nr : ", Value::TrNr},
    {17, "  "},
    {18, "  "},
    {20, "Date : ___________   Time : __________ "},
    {21, "Place : ______________________"},
    {23, "", Value::Installation},
    {27, "*"},
};

constexpr Line CollectionErection[] = {
    {9, "  Tombstone collection / erection : "},
    {12, "collected / erected. "},
    {25, "Family member :   __________________"},
};

constexpr Line Transport[] = {
    {9, "  Tombstone transport : "},
    {12, "received at branch : ", Value::Branch},
    {25, "Driver :   __________________"},
};

QString valueOf(Value value, const DeliverySlipValues& v)
{
    switch (value) {
    case Value::None:
        return {};
    case Value::Deceased:
        return v.deceased;
    case Value::StoneNr:
        return v.stoneNr;
    case Value::TrNr:
        return v.trNr;
    case Value::Branch:
        return v.branch;
    case Value::Installation:
        return v.installation + QStringLiteral(" Employee :  __________________");
    }
    return {};
}

QString header(const DeliverySlipValues& v, int i) { return i < v.header.size() ? v.header[i] : QString(); }

} // namespace

std::vector<SlipLine> DeliverySlipLines(DeliverySlip slip, const DeliverySlipValues& v)
{
    std::vector<const Line*> lines;
    for (const Line& l : Common)
        lines.push_back(&l);
    if (slip == DeliverySlip::CollectionErection)
        for (const Line& l : CollectionErection)
            lines.push_back(&l);
    else
        for (const Line& l : Transport)
            lines.push_back(&l);
    std::stable_sort(lines.begin(), lines.end(), [](const Line* a, const Line* b) { return a->line < b->line; });
    std::vector<SlipLine> out;
    for (const Line* l : lines)
        out.push_back({l->line, QString::fromLatin1(l->text) + valueOf(l->value, v)});
    return out;
}

void DrawDeliverySlip(print::Canvas& canvas, DeliverySlip slip, const DeliverySlipValues& v, int spacing,
                      const QImage& logo)
{
    canvas.stretchDraw(QRect(QPoint(1, 1), QPoint(70, 50)), logo);
    print::Font font;
    font.size = 30;
    canvas.setFont(font);
    canvas.textOut(80, spacing + 10, header(v, 0));
    font.size = 10;
    canvas.setFont(font);
    for (int i = 1; i <= 2; ++i)
        canvas.textOut(10, 60 + (i + 1) * spacing, header(v, i));
    for (const SlipLine& l : DeliverySlipLines(slip, v))
        canvas.textOut(10, 60 + l.line * spacing, l.text);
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
