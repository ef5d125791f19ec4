// The signature window's pen handling with a scripted pad: which on-pad
// button a pen press runs, which reports become samples, the live ink, and
// the Clear, Cancel and close actions.
#include "signing/tform3.h"
#include "support/headlessdesktop.h"
#include "support/scriptedpad.h"

#include <gtest/gtest.h>

namespace {

using signing::PadPoint;
using signing::PadRect;
using testsupport::ScriptedPad;

constexpr print::Rgb kWhite = 0xFFFFFF;

/** The signature window with a page on an 800 x 480 pad (model 0x00), as a page operation leaves it. */
class PadInk : public testing::Test
{
protected:
    PadInk()
    {
        // The pad is added first because front() on an empty device list is undefined, and the
        // capability can only be read once the tablet is connected.
        pads.addDevice(0x00);
        window.setPadDriver(pads);
        window.PadTablet = std::make_unique<platform::PadTablet>(pads);
        window.PadTablet->usbConnect(pads.usbDevices().front(), true);
        window.PadCapability = window.PadTablet->getCapability();
        window.BindPadEvents();
        const char* names[3] = {"OK", "Clear", "Cancel"};
        for (int i = 0; i < 3; ++i) {
            const QRect r = ScriptedPad::buttonBounds(0x00, 800, 480, i);
            // QRect's right() and bottom() are the last column and row inside it, and
            // PointInBounds counts both edges as inside too, so neighbouring buttons can share an
            // edge.
            window.PadButtons[i].Bounds = {r.left(), r.top(), r.right(), r.bottom()};
            window.PadButtons[i].Text = names[i];
        }
        // Only OK is replaced by a recorder. Clear and Cancel run the window's real handlers and
        // leave nothing in pressed, so tests on them look at the pad and the window instead.
        window.PadButtons[0].Click = [this] { pressed.append("OK"); };
        window.PadButtons[1].Click = [this] { window.PadClearClick(); };
        window.PadButtons[2].Click = [this] { window.PadCancelClick(); };
        // This bitmap is the clean page with the three button frames. Ink must never reach it, as
        // inked() and the Clear test compare against it.
        window.PadScreenBitmap = print::Bitmap(800, 480);
        window.PadScreenBitmap.fill(kWhite);
        for (const auto& b : window.PadButtons)
            window.PadScreenBitmap.rectangle(QRect(QPoint(b.Bounds.Left, b.Bounds.Top),
                                                   QPoint(b.Bounds.Right - 1, b.Bounds.Bottom - 1)),
                                             0x000000, kWhite);
        window.PadScreenData = platform::resizeAndFlatten(window.PadScreenBitmap.toBmp(), 0, 0, 800, 480, 800, 480,
                                                          false, 1, 0, 0);
        // This is the first page the pad receives, so every test starts with one entry in
        // pads.writes().
        window.ShowPadScreen();
        window.show();
    }

    /** The number of pixels of the window's image that differ from the page. */
    int inked() const
    {
        // Decodes what the window's image control holds, so a stroke counts only if it reached the
        // visible picture and not just the ink canvas.
        const print::Bitmap shown = print::Bitmap::fromBmp(window.Image1.pictureData());
        int n = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                n += shown.pixel(x, y) != window.PadScreenBitmap.pixel(x, y);
        return n;
    }

    // The order matters: window is built from desktop and its tablet from pads. Members are
    // destroyed in reverse, so both are still alive when the window goes.
    testsupport::HeadlessDesktop desktop;
    ScriptedPad pads;
    signing::TForm3 window{desktop};
    QStringList pressed;
};

// The buttons of an 800 x 480 pad: OK (0, 411)-(268, 480), Clear (268, 411)-(534, 480), Cancel (534, 411)-(800, 480).
struct PressCase
{
    // Becomes the last part of the test's name, so it must be unique within the suite and made of
    // letters and digits.
    const char* name;
    // Each inner list is one pen stroke. A list of n points gives n touching reports and then a
    // lifting one, so a single point is a tap.
    std::vector<std::vector<QPoint>> strokes;
    QStringList pressed;
    // The expected length of PadStrokes after the whole script, lifting reports included.
    int samples;
};

class PadButtonPress : public PadInk, public testing::WithParamInterface<PressCase>
{
};

TEST_P(PadButtonPress, RunsOnlyTheButtonThePenWentDownAndCameUpOn)
{
    const PressCase& c = GetParam();
    for (const auto& s : c.strokes)
        pads.stroke(s);
    EXPECT_EQ(pressed, c.pressed);
    EXPECT_EQ(int(window.PadStrokes.size()), c.samples);
    // Zero means that no button is held. Each script ends with the pen up, so a press must be over
    // even when it ran nothing.
    EXPECT_EQ(window.PadPressedButton, 0);
}

// The edge cases sit on single pixels. At x = 268 both OK and Clear contain the point and OK, the
// earlier button, wins. Row 411 is still OK, while a tap on row 410 is ink and stores two samples,
// touch and lift. OkAfterInk counts 2 + 1 samples for the stroke and 1 for the lift of the tap.
INSTANTIATE_TEST_SUITE_P(
    Scripts, PadButtonPress,
    testing::Values(
        PressCase{"TapOnOk", {{{134, 445}}}, {"OK"}, 0},
        // Inks as any stroke does: two touching reports and the lifting one.
        PressCase{"StrokeEndingOverOk", {{{100, 100}, {134, 445}}}, {}, 3},
        PressCase{"DownOnClearUpOutside", {{{400, 445}, {400, 300}}}, {}, 0},
        PressCase{"DownOnOkUpOverClear", {{{134, 445}, {400, 445}}}, {}, 0},
        PressCase{"SharedEdgeOfOkAndClear", {{{268, 445}}}, {"OK"}, 0},
        PressCase{"TopEdgeOfOk", {{{0, 411}}}, {"OK"}, 0},
        PressCase{"JustAboveOkInks", {{{10, 410}}}, {}, 2},
        // Once there is ink a button press is not stored, but its lifting report is.
        PressCase{"OkAfterInk", {{{100, 100}, {200, 150}}, {{134, 445}}}, {"OK"}, 4}),
    [](const testing::TestParamInfo<PressCase>& i) { return std::string(i.param.name); });

TEST_F(PadInk, TheFirstTouchingReportOfAPageIsStoredAndDrawsNothing)
{
    pads.report({100, 100}, true);
    ASSERT_EQ(window.PadStrokes.size(), 1u);
    EXPECT_EQ(window.PadStrokes[0].sw, 1);
    // Samples keep tablet units, not pixels: 100 pixels times 12 units is 1200.
    EXPECT_EQ(window.PadStrokes[0].x, 1200);
    // A segment needs two samples, so the first one only sets the starting point.
    EXPECT_EQ(inked(), 0);

    pads.report({140, 100}, true);
    EXPECT_GT(inked(), 0);
    // Blue ink, five passes down and to the right of the segment.
    EXPECT_EQ(window.inkCanvas().pixel(120, 100), 0x0000FFu);
    EXPECT_EQ(window.inkCanvas().pixel(120, 102), 0x0000FFu);
    EXPECT_EQ(window.inkCanvas().pixel(120, 104), kWhite);
}

TEST_F(PadInk, LiftedPenReportsAreNotStoredBeforeTheFirstInk)
{
    pads.report({100, 100}, false);
    EXPECT_TRUE(window.PadStrokes.empty());
    EXPECT_EQ(window.PadPressedButton, 0);
}

TEST_F(PadInk, ALaterStrokeJoinsTheLastStoredSampleEvenALiftedOne)
{
    // Two points store three samples, the last of them lifted. The lifted move that follows makes
    // the fourth.
    pads.stroke({{100, 100}, {110, 100}});
    pads.report({300, 100}, false); // the pen moves lifted
    ASSERT_EQ(window.PadStrokes.size(), 4u);
    EXPECT_EQ(window.PadStrokes.back().sw, 0);
    // (200, 100) lies between the end of the stroke and the lifted position, so ink here would
    // mean that a lifted move draws.
    EXPECT_EQ(window.inkCanvas().pixel(200, 100), kWhite);

    pads.report({300, 200}, true); // down again: joined to the lifted sample at (300, 100)
    // Halfway down the segment from (300, 100) to (300, 200). A line from the last touching sample
    // at (110, 100) would miss this pixel.
    EXPECT_EQ(window.inkCanvas().pixel(300, 150), 0x0000FFu);
    EXPECT_EQ(window.inkCanvas().pixel(200, 100), kWhite);
    EXPECT_EQ(window.PadStrokes.size(), 5u);
}

TEST_F(PadInk, ClearBeforeAnyInkDoesNothing)
{
    pads.press("Clear");
    // The one write is the page the fixture showed; a Clear that acted would add a second.
    EXPECT_EQ(pads.writes().size(), 1u);
    EXPECT_TRUE(window.visible());
}

TEST_F(PadInk, ClearAfterInkWritesTheCleanPageAgainAndEmptiesTheStrokes)
{
    pads.stroke({{100, 100}, {300, 200}});
    ASSERT_GT(inked(), 0);
    pads.press("Clear");
    ASSERT_EQ(pads.writes().size(), 2u);
    EXPECT_EQ(pads.writes()[1].page.rgb, pads.writes()[0].page.rgb);
    EXPECT_EQ(pads.writes()[1].mode, window.PadEncodingMode);
    EXPECT_EQ(inked(), 0);
    EXPECT_EQ(window.Image1.pictureData(), window.PadScreenBitmap.toBmp());
    // A lifting report is stored once there is ink, yet the lift that ends the Clear press must
    // not survive in the list either.
    EXPECT_TRUE(window.PadStrokes.empty());

    pads.stroke({{50, 50}, {60, 60}});
    EXPECT_EQ(window.PadStrokes.size(), 3u); // a new list, starting with the new stroke
}

TEST_F(PadInk, CancelBlanksThePadEmptiesTheStrokesAndHidesTheWindow)
{
    pads.stroke({{100, 100}, {300, 200}});
    pads.press("Cancel");
    EXPECT_EQ(pads.clears(), 1);
    EXPECT_TRUE(pads.blank());
    EXPECT_TRUE(window.PadStrokes.empty());
    EXPECT_FALSE(window.visible());
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(PadInk, ClosingBlanksThePadAndDropsTheStrokes)
{
    pads.stroke({{100, 100}, {300, 200}});
    desktop.dispatcher().fire([this] { window.onClose(); });
    EXPECT_EQ(pads.clears(), 1);
    EXPECT_TRUE(window.PadStrokes.empty());
    EXPECT_FALSE(window.visible());
    EXPECT_TRUE(desktop.messages().empty());
}

// The failure comes from the call that blanks the pad. It must end as an information message and
// must not keep the window from being hidden.
TEST_F(PadInk, AFailureWhileClosingIsShownAndTheWindowStillCloses)
{
    pads.stroke({{100, 100}, {300, 200}});
    pads.failOn(ScriptedPad::Call::SetClearScreen, "The pad does not answer.");
    desktop.dispatcher().fire([this] { window.FormClose(); });
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].text, "The pad does not answer.");
    EXPECT_EQ(desktop.messages()[0].kind, ui::MessageKind::Information);
    EXPECT_FALSE(window.visible());
}

TEST_F(PadInk, AReportErrorHidesTheWindowWithoutAMessage)
{
    pads.reportError("The pad sent a broken report.");
    EXPECT_FALSE(window.visible());
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(PadInk, AReportArrivingDuringAnActionWaitsUntilTheActionHasEnded)
{
    // Starts at -1 so that an action that never ran cannot pass for one that saw no samples.
    int seenInside = -1;
    window.PadButtons[0].Click = [this, &seenInside] {
        pressed.append("OK");
        // The stroke is played from inside processMessages(), while the OK action is still on the
        // stack. Its three reports have to be held back and then handled in their original order.
        desktop.duringRepaint([this] { pads.stroke({{100, 100}, {120, 100}}); });
        desktop.processMessages(); // the completion lets the window repaint
        seenInside = int(window.PadStrokes.size());
    };
    pads.press("OK");
    EXPECT_EQ(seenInside, 0) << "a report was handled inside the running action";
    EXPECT_EQ(window.PadStrokes.size(), 3u);
    EXPECT_EQ(window.PadStrokes[0].x, 1200);
    EXPECT_EQ(window.PadStrokes[2].sw, 0);
}

TEST_F(PadInk, AFailingButtonActionShowsTheStandardErrorAndTheReportsGoOn)
{
    window.PadButtons[0].Click = [] { throw std::runtime_error("Disk full"); };
    pads.press("OK");
    EXPECT_EQ(desktop.errors(), QStringList{"Disk full"});
    // If the button stayed marked as held after the exception, the next stroke would count as part
    // of that press and would not be stored as ink.
    EXPECT_EQ(window.PadPressedButton, 0) << "the failed press left the pen down";
    pads.stroke({{100, 100}, {120, 100}});
    EXPECT_EQ(window.PadStrokes.size(), 3u);
}

struct ScaleCase
{
    // Raw 16-bit tablet units, so 65535 is the largest value a report can carry.
    std::uint16_t x, y;
    PadPoint expected;
};

class PenToScreen : public PadInk, public testing::WithParamInterface<ScaleCase>
{
};

// Integer division by 12 in both directions: 23 gives 1 and 65535 gives 5461. The result is not
// clamped to the screen, so 9600 gives 800, one past the last column.
TEST_P(PenToScreen, ScalesTabletUnitsDroppingTheRemainder)
{
    const ScaleCase& c = GetParam();
    signing::TMyPenData d;
    d.x = c.x;
    d.y = c.y;
    EXPECT_EQ(window.PenToScreen(d), c.expected);
}

// Tablet 9600 x 5760 onto 800 x 480: twelve tablet units a pixel.
INSTANTIATE_TEST_SUITE_P(Reports, PenToScreen,
                         testing::Values(ScaleCase{0, 0, {0, 0}}, ScaleCase{11, 11, {0, 0}},
                                         ScaleCase{12, 23, {1, 1}}, ScaleCase{9599, 5759, {799, 479}},
                                         ScaleCase{9600, 5760, {800, 480}}, ScaleCase{65535, 65535, {5461, 5461}}));

// The rectangle is left, top, right, bottom. Two opposite corners count as inside, and a point one
// pixel beyond each side does not.
TEST(PointInBounds, IncludesAllFourEdges)
{
    const PadRect r{10, 20, 30, 40};
    EXPECT_TRUE(signing::TForm3::PointInBounds(r, {10, 20}));
    EXPECT_TRUE(signing::TForm3::PointInBounds(r, {30, 40}));
    EXPECT_FALSE(signing::TForm3::PointInBounds(r, {9, 30}));
    EXPECT_FALSE(signing::TForm3::PointInBounds(r, {31, 30}));
    EXPECT_FALSE(signing::TForm3::PointInBounds(r, {20, 41}));
    EXPECT_FALSE(signing::TForm3::PointInBounds(r, {20, 19}));
}

} // namespace
