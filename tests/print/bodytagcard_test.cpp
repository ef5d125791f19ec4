// The body tag's two sides as drawn, and the bar code's off-screen image:
// its size and colour, where the bars lie and how deep, the modules at the
// screen's resolution, and the code read back by a scanner.
#include "print/bodytagcard.h"
#include "print/code39.h"
#include "print/recordingcanvas.h"
#include "support/barcodereader.h"

#include <gtest/gtest.h>

namespace {

using print::CanvasOp;

TEST(BodyTag, TheFrontNamesTheBranchBesideTheCardNumberAndThePicture)
{
    print::RecordingCanvas canvas;
    const QImage picture(640, 480, QImage::Format_RGB32);
    print::DrawBodyTagFront(canvas, "Saltrey", "1234", picture);
    const std::vector<CanvasOp>& ops = canvas.ops();
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0].text, "Saltrey");
    EXPECT_EQ(ops[0].at.topLeft(), QPoint(40, 30));
    EXPECT_EQ(ops[0].font.name, "Arial");
    EXPECT_EQ(ops[0].font.size, 14);
    EXPECT_EQ(ops[1].text, "1234");
    EXPECT_EQ(ops[1].at.topLeft(), QPoint(750, 30));
    EXPECT_EQ(ops[1].font.size, 26);
    EXPECT_FALSE(ops[1].font.bold);
    EXPECT_EQ(ops[2].kind, CanvasOp::Kind::Picture);
    EXPECT_EQ(ops[2].at, QRect(200, 280, 640, 480));
}

TEST(BodyTag, TheBackStretchesTheBarCodeImageOverTheTag)
{
    print::RecordingCanvas canvas;
    const print::Bitmap bars = print::BodyTagBarImage("PSA0001234", 96);
    print::DrawBodyTagBack(canvas, "1234", bars.image());
    const std::vector<CanvasOp>& ops = canvas.ops();
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].text, "1234");
    EXPECT_EQ(ops[0].at.topLeft(), QPoint(750, 30));
    EXPECT_EQ(ops[0].font.size, 26);
    EXPECT_EQ(ops[1].kind, CanvasOp::Kind::Picture);
    EXPECT_EQ(ops[1].at, QRect(QPoint(40, 460), QPoint(2199, 599)));
    EXPECT_EQ(ops[1].pictureSize, QSize(702, 223));
    EXPECT_TRUE(canvas.fills().empty()) << "the bars reach the page only as the image";
}

TEST(BodyTag, TheBarCodeImageIsDrawnAtTheScreensResolutionAndCutByItsLowerEdge)
{
    struct Case
    {
        int dpi;
        int narrow; // the start character's first bar
    };
    for (const Case c : {Case{96, 1}, Case{192, 2}}) {
        SCOPED_TRACE(c.dpi);
        const print::Bitmap image = print::BodyTagBarImage("PSA0001234", c.dpi);
        ASSERT_EQ(image.width(), 702);
        ASSERT_EQ(image.height(), 223);
        EXPECT_EQ(image.pixel(0, 0), 0xFFFFFFu);
        EXPECT_EQ(image.pixel(39, 100), 0xFFFFFFu);
        // The first bar from the top edge 10 down to the image's last row.
        EXPECT_EQ(image.pixel(40, 9), 0xFFFFFFu);
        EXPECT_EQ(image.pixel(40, 10), 0u);
        EXPECT_EQ(image.pixel(40, 222), 0u);
        EXPECT_EQ(image.pixel(40 + c.narrow - 1, 100), 0u);
        EXPECT_EQ(image.pixel(40 + c.narrow, 100), 0xFFFFFFu);
        // Every bar of the code and nothing else is black.
        const std::vector<QRect> bars = print::Code39Bars("PSA0001234", print::Code39ModulesAt(c.dpi), 40, 10, 5000,
                                                          400, print::BarAlign::Left);
        int black = 0, expected = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                black += image.pixel(x, y) == 0u;
        for (const QRect& r : bars)
            expected += r.intersected(QRect(0, 0, 702, 223)).width() * (223 - 10);
        EXPECT_EQ(black, expected);
        EXPECT_EQ(testsupport::readBarCodes(image.image()).join(" "), "CODE-39:PSA0001234");
    }
}

} // namespace
