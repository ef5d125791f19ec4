/*
 * Turns text into a Code 39 bar code. A table gives the nine elements of each character, the
 * canvas's resolution gives the module widths, and Code39Bars walks the framed text and makes one
 * rectangle for each bar. BarCodePaint joins these steps and fills the rectangles on the canvas.
 */
#include "print/code39.h"

#include "print/canvas.h"

namespace print {

namespace {

// The characters of Code 39 and their elements, as the standard gives them.
struct Code39Char
{
    char c;
    const char* elements;
};

constexpr Code39Char Code39Table[] = {
    {'0', "nnnwwnwnn"}, {'1', "wnnwnnnnw"}, {'2', "nnwwnnnnw"}, {'3', "wnwwnnnnn"}, {'4', "nnnwwnnnw"},
    {'5', "wnnwwnnnn"}, {'6', "nnwwwnnnn"}, {'7', "nnnwnnwnw"}, {'8', "wnnwnnwnn"}, {'9', "nnwwnnwnn"},
    {'A', "wnnnnwnnw"}, {'B', "nnwnnwnnw"}, {'C', "wnwnnwnnn"}, {'D', "nnnnwwnnw"}, {'E', "wnnnwwnnn"},
    {'F', "nnwnwwnnn"}, {'G', "nnnnnwwnw"}, {'H', "wnnnnwwnn"}, {'I', "nnwnnwwnn"}, {'J', "nnnnwwwnn"},
    {'K', "wnnnnnnww"}, {'L', "nnwnnnnww"}, {'M', "wnwnnnnwn"}, {'N', "nnnnwnnww"}, {'O', "wnnnwnnwn"},
    {'P', "nnwnwnnwn"}, {'Q', "nnnnnnwww"}, {'R', "wnnnnnwwn"}, {'S', "nnwnnnwwn"}, {'T', "nnnnwnwwn"},
    {'U', "wwnnnnnnw"}, {'V', "nwwnnnnnw"}, {'W', "wwwnnnnnn"}, {'X', "nwnnwnnnw"}, {'Y', "wwnnwnnnn"},
    {'Z', "nwwnwnnnn"}, {'-', "nwnnnnwnw"}, {'.', "wwnnnnwnn"}, {' ', "nwwnnnwnn"}, {'*', "nwnnwnwnn"},
    {'$', "nwnwnwnnn"}, {'/', "nwnwnnnwn"}, {'+', "nwnnnwnwn"}, {'%', "nnnwnwnwn"},
};

} // namespace

std::optional<QString> Code39Pattern(QChar c)
{
    for (const Code39Char& entry : Code39Table) {
        if (c == QLatin1Char(entry.c))
            return QString::fromLatin1(entry.elements);
    }
    return std::nullopt;
}

// Multiplying by 3 before the division keeps the wide module as exact as whole dots allow: 600
// dots an inch give 6 and 18, 150 give 1 and 4. Below 96 the narrow module is 0.
Code39Modules Code39ModulesAt(int dotsPerInch)
{
    return {dotsPerInch / 96, 3 * dotsPerInch / 96};
}

int Code39Width(const QString& text, const Code39Modules& m)
{
    return int(text.size() + 2) * (3 * m.wide + 7 * m.narrow);
}

std::vector<QRect> Code39Bars(const QString& text, const Code39Modules& m, int left, int top, int width,
                              int barHeight, BarAlign align)
{
    std::vector<QRect> bars;
    if (text.isEmpty())
        return bars;
    // Counts the gap after the closing "*" too, so a right-aligned code ends one narrow module
    // before the right edge.
    const int total = Code39Width(text, m);
    if (total > width)
        return bars;
    int x = left;
    if (align == BarAlign::Right)
        x = left + width - total;
    else if (align == BarAlign::Centre)
        x = left + (width - total) / 2;
    const QString framed = QLatin1Char('*') + text + QLatin1Char('*');
    for (const QChar c : framed) {
        const std::optional<QString> elements = Code39Pattern(c);
        if (!elements)
            continue;
        // Even elements are bars, odd ones are spaces that only move x. At modules 1 and 3 a "*"
        // starting at x 40 has bars at 40, 44, 46, 50 and 54; its gap then puts the next character
        // at 56.
        for (int i = 0; i < 9; ++i) {
            const int w = elements->at(i) == QLatin1Char('w') ? m.wide : m.narrow;
            if (i % 2 == 0)
                bars.emplace_back(x, top, w, barHeight);
            x += w;
        }
        x += m.narrow;
    }
    return bars;
}

void BarCodePaint(const QString& text, Canvas& canvas, int left, int top, int width, int barHeight, int alignment)
{
    // A number other than 1 or 2 counts as left.
    const BarAlign align = alignment == 1 ? BarAlign::Right : alignment == 2 ? BarAlign::Centre : BarAlign::Left;
    for (const QRect& bar : Code39Bars(text, Code39ModulesAt(canvas.dotsPerInchX()), left, top, width, barHeight, align))
        canvas.fillRect(bar);
}

} // namespace print
