// The pad's bitmap: the toolkit's rectangle, BMP files, and the ink line
// pixel for pixel as Wu's algorithm gives it (worked by hand below).
#include "print/bitmap.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using print::Bitmap;

namespace {

constexpr print::Rgb kWhite = 0xFFFFFF, kBlue = 0x0000FF;

Bitmap white(int w = 12, int h = 10)
{
    Bitmap b(w, h);
    b.fill(kWhite);
    return b;
}

/** Blue at intensity c on white: red and green become Nearest(255 (1 - c)). */
print::Rgb blueOnWhite(int redGreen)
{
    return (print::Rgb(redGreen) << 16) | (print::Rgb(redGreen) << 8) | 0xFF;
}

struct PixelCase
{
    int x, y;
    print::Rgb expected;
};

struct LineCase
{
    const char* name;
    double x1, y1, x2, y2;
    std::vector<PixelCase> pixels;
};

class InkLine : public testing::TestWithParam<LineCase>
{
};

TEST_P(InkLine, BlendsThePixelsWorkedByHand)
{
    const LineCase& c = GetParam();
    Bitmap b = white();
    print::DrawInkLine(b, kBlue, c.x1, c.y1, c.x2, c.y2);
    for (const PixelCase& p : c.pixels)
        EXPECT_EQ(b.pixel(p.x, p.y), p.expected) << c.name << " at (" << p.x << ", " << p.y << ")";
}

// End points get half intensity (gap 0.5): 255 x 0.5 = 127.5, which rounds to the even 128.
INSTANTIATE_TEST_SUITE_P(
    Lines, InkLine,
    testing::Values(
        LineCase{"horizontal", 2, 3, 6, 3,
                 {{1, 3, kWhite}, {2, 3, blueOnWhite(128)}, {3, 3, kBlue}, {5, 3, kBlue},
                  {6, 3, blueOnWhite(128)}, {7, 3, kWhite}, {4, 4, kWhite}, {4, 2, kWhite}}},
        LineCase{"vertical", 3, 1, 3, 5,
                 {{3, 0, kWhite}, {3, 1, blueOnWhite(128)}, {3, 2, kBlue}, {3, 4, kBlue},
                  {3, 5, blueOnWhite(128)}, {3, 6, kWhite}, {4, 3, kWhite}}},
        LineCase{"45 degrees", 1, 1, 4, 4,
                 {{1, 1, blueOnWhite(128)}, {2, 2, kBlue}, {3, 3, kBlue}, {4, 4, blueOnWhite(128)},
                  {2, 3, kWhite}, {3, 2, kWhite}, {1, 2, kWhite}}},
        // y 0.25: the upper pixel gets 0.75, the lower 0.25 (end points half of that).
        LineCase{"between two rows", 0, 0.25, 4, 0.25,
                 {{0, 0, blueOnWhite(159)}, {0, 1, blueOnWhite(223)}, {2, 0, blueOnWhite(64)},
                  {2, 1, blueOnWhite(191)}, {4, 0, blueOnWhite(159)}, {4, 1, blueOnWhite(223)}, {2, 2, kWhite}}},
        // Both end points on one pixel: blended twice at 0.5 (255 -> 128 -> 64).
        LineCase{"coincident end points", 5, 5, 5, 5,
                 {{5, 5, blueOnWhite(64)}, {5, 6, kWhite}, {4, 5, kWhite}, {6, 5, kWhite}}},
        LineCase{"leaving the right edge", 9, 2, 16, 2, {{9, 2, blueOnWhite(128)}, {10, 2, kBlue}, {11, 2, kBlue}}},
        LineCase{"coming from the left of the image", -3, 5, 2, 5,
                 {{0, 5, kBlue}, {1, 5, kBlue}, {2, 5, blueOnWhite(128)}, {3, 5, kWhite}}}),
    [](const testing::TestParamInfo<LineCase>& i) {
        std::string n = i.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(InkLineBlend, ColouredPixelRoundsHalvesToEven)
{
    Bitmap b = white();
    b.setPixel(2, 3, 0x64C832); // (100, 200, 50)
    print::DrawInkLine(b, kBlue, 2, 3, 6, 3);
    // c = 0.5: red 50, green 100, blue (50 + 255) / 2 = 152.5, which goes to the even 152.
    EXPECT_EQ(b.pixel(2, 3), 0x326498u);
}

TEST(InkLineBlend, LeavesABitmapWithoutPixelsAlone)
{
    Bitmap none;
    print::DrawInkLine(none, kBlue, 0, 0, 5, 5);
    EXPECT_TRUE(none.isNull());
}

TEST(BitmapRectangle, OutlinesInsideTheCornersAndFillsWithTheBrush)
{
    Bitmap b = white();
    b.rectangle(QRect(QPoint(2, 2), QPoint(5, 4)), 0x000000, 0xC0C0C0);
    EXPECT_EQ(b.pixel(2, 2), 0x000000u);
    EXPECT_EQ(b.pixel(5, 4), 0x000000u);
    EXPECT_EQ(b.pixel(3, 3), 0xC0C0C0u);
    EXPECT_EQ(b.pixel(6, 3), kWhite);
    EXPECT_EQ(b.pixel(3, 5), kWhite);
}

TEST(BitmapFile, SavesA24BitBmpAndLoadsItBack)
{
    Bitmap b = white(7, 3); // a row of 21 bytes, padded to 24 in the file
    b.setPixel(0, 0, 0x123456);
    b.setPixel(6, 2, 0xABCDEF);
    const QByteArray bmp = b.toBmp();
    ASSERT_EQ(bmp.size(), 54 + 24 * 3);
    EXPECT_EQ(bmp.left(2), "BM");
    EXPECT_EQ(quint8(bmp[28]), 24); // bits a pixel
    // Rows from the bottom, blue green red: the top left pixel is in the last row.
    EXPECT_EQ(bmp.mid(54 + 24 * 2, 3), QByteArray("\x56\x34\x12", 3));

    QTemporaryDir dir;
    const QString path = dir.filePath("page.bmp");
    b.save(path);
    EXPECT_EQ(Bitmap::load(path), b);
    EXPECT_THROW(Bitmap::load(dir.filePath("missing.bmp")), std::runtime_error);
    EXPECT_THROW(Bitmap::fromBmp("not a bitmap"), std::runtime_error);
}

TEST(BitmapText, CentresACaptionInItsRectangle)
{
    Bitmap b = white(200, 60);
    const QRect r(QPoint(0, 0), QPoint(199, 59));
    b.drawCentred(r, "OK", print::Font{"Courier New", 25}, 0x000000);
    int minX = 200, maxX = -1, minY = 60, maxY = -1;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            if (b.pixel(x, y) != kWhite) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    ASSERT_GE(maxX, 0) << "nothing was drawn";
    EXPECT_NEAR((minX + maxX) / 2.0, 100, 4);
    EXPECT_NEAR((minY + maxY) / 2.0, 30, 6);
    EXPECT_EQ(print::fontFamilyFor("Courier New"), "Liberation Mono");
    EXPECT_EQ(print::fontPixels(25), 33);
    EXPECT_EQ(print::fontPixels(20), 27);
}

} // namespace
