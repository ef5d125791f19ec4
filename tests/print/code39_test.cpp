// Code 39 as the card backs and body tags draw it: the standard's elements,
// widths at a canvas's resolution, placing, what is left out, and codes read
// back by a real reader (zbarimg).
#include "print/bitmap.h"
#include "print/code39.h"
#include "print/recordingcanvas.h"
#include "support/barcodereader.h"

#include <gtest/gtest.h>

namespace {

using print::BarAlign;
using print::Code39Bars;
using print::Code39ModulesAt;
using print::Code39Width;

/** The widths of bars and spaces from the first bar to the last, in order. */
std::vector<int> elementWidths(const std::vector<QRect>& bars)
{
    std::vector<int> out;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (i > 0)
            out.push_back(bars[i].left() - (bars[i - 1].left() + bars[i - 1].width()));
        out.push_back(bars[i].width());
    }
    return out;
}

TEST(Code39, EachCharacterHasTheStandardsNineElementsAndAGap)
{
    // The standard's elements of these characters, narrow 1 and wide 3 at 96 dots an inch.
    struct Case
    {
        const char* text;
        std::vector<int> elements;
    };
    const Case cases[] = {
        {"0", {1, 1, 1, 3, 3, 1, 3, 1, 1}},
        {"A", {3, 1, 1, 1, 1, 3, 1, 1, 3}},
        {"-", {1, 3, 1, 1, 1, 1, 3, 1, 3}},
        {"*", {1, 3, 1, 1, 3, 1, 3, 1, 1}},
    };
    const std::vector<int> star = {1, 3, 1, 1, 3, 1, 3, 1, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<int> all =
            elementWidths(Code39Bars(c.text, Code39ModulesAt(96), 0, 0, 1000, 10, BarAlign::Left));
        ASSERT_EQ(all.size(), 29u); // start, gap, the character, gap, stop
        EXPECT_EQ(std::vector<int>(all.begin(), all.begin() + 9), star);
        EXPECT_EQ(all[9], 1);
        EXPECT_EQ(std::vector<int>(all.begin() + 10, all.begin() + 19), c.elements);
        EXPECT_EQ(all[19], 1);
        EXPECT_EQ(std::vector<int>(all.begin() + 20, all.end()), star);
    }
    // Every character of the code has three wide elements of nine.
    for (const QChar c : QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. *$/+%")) {
        const std::optional<QString> p = print::Code39Pattern(c);
        ASSERT_TRUE(p) << QString(c).toStdString();
        EXPECT_EQ(p->size(), 9);
        EXPECT_EQ(p->count(QLatin1Char('w')), 3) << QString(c).toStdString();
    }
    EXPECT_FALSE(print::Code39Pattern(QLatin1Char('a')));
}

TEST(Code39, ModulesAndTotalWidthFollowTheResolution)
{
    struct Case
    {
        int dpi, narrow, wide, total;
    };
    // "P00000123" framed is 11 characters of 3 wide and 7 narrow modules.
    const Case cases[] = {{96, 1, 3, 11 * 16}, {300, 3, 9, 11 * 48}, {600, 6, 18, 11 * 96}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        const print::Code39Modules m = Code39ModulesAt(c.dpi);
        EXPECT_EQ(m.narrow, c.narrow);
        EXPECT_EQ(m.wide, c.wide);
        EXPECT_EQ(Code39Width("P00000123", m), c.total);
        const std::vector<QRect> bars = Code39Bars("P00000123", m, 10, 5, 6000, 40, BarAlign::Left);
        ASSERT_FALSE(bars.empty());
        EXPECT_EQ(bars.front().left(), 10);
        // The code ends with the gap after its stop character.
        EXPECT_EQ(bars.back().left() + bars.back().width() + m.narrow - 10, c.total);
        EXPECT_EQ(bars.front().top(), 5);
        EXPECT_EQ(bars.front().height(), 40);
    }
}

TEST(Code39, ACodeOneModuleTooWideDrawsNothing)
{
    const print::Code39Modules m = Code39ModulesAt(96);
    const int total = Code39Width("123", m);
    EXPECT_TRUE(Code39Bars("123", m, 0, 0, total - 1, 10, BarAlign::Left).empty());
    EXPECT_FALSE(Code39Bars("123", m, 0, 0, total, 10, BarAlign::Left).empty());
    EXPECT_TRUE(Code39Bars("", m, 0, 0, 6000, 10, BarAlign::Left).empty());
}

TEST(Code39, TheAlignmentsPlaceTheFirstBar)
{
    const print::Code39Modules m = Code39ModulesAt(96);
    const int total = Code39Width("12", m); // 64
    struct Case
    {
        BarAlign align;
        int width, firstBar;
    };
    const Case cases[] = {
        {BarAlign::Left, 101, 20},
        {BarAlign::Right, 101, 20 + 101 - total},
        {BarAlign::Centre, 101, 20 + (101 - total) / 2}, // 37 / 2 cut to 18
        {BarAlign::Centre, total, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.align));
        EXPECT_EQ(Code39Bars("12", m, 20, 0, c.width, 10, c.align).front().left(), c.firstBar);
    }
}

TEST(Code39, UnknownAndLowerCaseCharactersAreLeftOutButCountInTheWidth)
{
    const print::Code39Modules m = Code39ModulesAt(96);
    EXPECT_EQ(Code39Bars("p12", m, 0, 0, 6000, 10, BarAlign::Left), Code39Bars("12", m, 0, 0, 6000, 10, BarAlign::Left));
    EXPECT_EQ(Code39Bars("1#2", m, 0, 0, 6000, 10, BarAlign::Left), Code39Bars("12", m, 0, 0, 6000, 10, BarAlign::Left));
    // The width test counts "p": a width that holds "12" alone draws nothing.
    EXPECT_TRUE(Code39Bars("p12", m, 0, 0, Code39Width("12", m), 10, BarAlign::Left).empty());
}

TEST(Code39, BarCodePaintFillsTheBarsAtTheCanvassResolution)
{
    print::RecordingCanvas canvas;
    canvas.setDotsPerInchX(600);
    print::BarCodePaint("AB", canvas, 150, 40, 6000, 150, 1);
    EXPECT_EQ(canvas.fills(), Code39Bars("AB", Code39ModulesAt(600), 150, 40, 6000, 150, BarAlign::Right));
    ASSERT_EQ(canvas.fills().size(), 4u * 5);
}

TEST(Code39, AReaderDecodesTheDrawnCodes)
{
    struct Case
    {
        const char* text;
        int dpi;
    };
    const Case cases[] = {{"P00000123", 300}, {"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%", 300}, {"PSA0001234", 96}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const print::Code39Modules m = Code39ModulesAt(c.dpi);
        print::Bitmap picture(Code39Width(c.text, m) + 300, 200);
        picture.fill(0xFFFFFF);
        print::BitmapCanvas canvas(picture, c.dpi);
        print::BarCodePaint(c.text, canvas, 150, 40, 6000, 120, 0);
        EXPECT_EQ(testsupport::readBarCodes(picture.image()).join(" "), QStringLiteral("CODE-39:") + c.text);
    }
}

} // namespace
