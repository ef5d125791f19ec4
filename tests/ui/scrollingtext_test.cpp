/*
 * Checks the scrolling text control in two layers: the free functions in ui::scrolling that work
 * out colours and offsets, each fed from a table of cases, and the control itself on a headless
 * desktop. The control is moved either by its own timer, when the fake clock advances, or by
 * direct doScroll calls that need no clock. The cycle and timer tests set text, jump and direction
 * first, then call loaded(), and count steps from the start position that gives. Positions are
 * pixels at or below zero, with the control's width minus the whole width as the lower bound.
 */
#include "support/headlessdesktop.h"
#include "ui/ui.h"

#include <gtest/gtest.h>

using testsupport::HeadlessDesktop;
using ui::TextDirection;
namespace colour = ui::colour;
namespace scrolling = ui::scrolling;

namespace {

// ---- the pure drawing rules ------------------------------------------------

struct FadeCase
{
    // start is the background's end of the fade and end the font's; each of the three bytes is
    // faded by itself.
    ui::Colour start, end;
    // index counts from 1 up to and including count.
    int index, count;
    ui::Colour expected;
};

TEST(ScrollingTextRules, fade_colour_steps_from_the_background_to_the_font_rounding_each_part)
{
    // Each byte moves from start by (end - start) * (index - 1) / (count - 1), rounded to the
    // nearest whole step with halves away from zero. Step 2 of 15 from 0xF0 to 0x80 is -112 / 14 =
    // -8, so 232 or 0xE8. With a count of 1 that divisor would be zero, hence the row for a single
    // step.
    const FadeCase cases[] = {
        {0xF0F0F0, 0x008080, 1, 15, 0xF0F0F0},  // first step: the background
        {0xF0F0F0, 0x008080, 15, 15, 0x008080}, // last step: the font colour
        {0xF0F0F0, 0x008080, 2, 15, 0xDFE8E8},  // 240 - 17.14 -> 223; 240 - 8
        {0x000000, 0xFFFFFF, 2, 3, 0x808080},   // 127.5 rounds up to 128
        {0xFFFFFF, 0x000000, 2, 3, 0x7F7F7F},   // 255 - 127.5: the step rounds away from zero
        {0x102030, 0x102030, 7, 9, 0x102030},   // no span: the colour itself
        {0xFF0000, 0x00FF00, 1, 1, 0xFF0000},   // a single step takes the background
    };
    for (const FadeCase& c : cases) {
        EXPECT_EQ(scrolling::fadeColour(c.start, c.end, c.index, c.count), c.expected)
            << std::hex << c.start << " to " << c.end << " step " << std::dec << c.index << " of " << c.count;
    }
}

TEST(ScrollingTextRules, fade_colour_refuses_an_index_outside_one_to_the_count)
{
    // Just below the range, just above it, negative, and past a count of one.
    for (const auto& [index, count] : {std::pair{0, 15}, std::pair{16, 15}, std::pair{-1, 3}, std::pair{2, 1}}) {
        // Caught by hand because the wording is compared too: one message serves both ends of the
        // range and names the count, so index -1 of 3 still says "greater than 3".
        try {
            scrolling::fadeColour(0xF0F0F0, 0x008080, index, count);
            ADD_FAILURE() << "index " << index << " of " << count << " was taken";
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(std::string(e.what()), "ColorIndex can't be less than 1 or greater than " + std::to_string(count));
        }
    }
}

TEST(ScrollingTextRules, the_transparent_colour_is_red_only_where_green_is_in_use)
{
    struct Case
    {
        ui::Colour font, background, expected;
    };
    // Green is the choice unless the font or the background already uses it; then it is Red. Lime
    // is a different colour value from Green and does not force the change.
    const Case cases[] = {
        {colour::Teal, 0xF0F0F0, colour::Green},
        {colour::Green, 0xF0F0F0, colour::Red},
        {colour::Black, colour::Green, colour::Red},
        {colour::Green, colour::Red, colour::Red}, // equals the background: the whole line shows the font colour
        {colour::Lime, colour::Red, colour::Green},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scrolling::transparentColour(c.font, c.background), c.expected) << std::hex << c.font << " on " << c.background;
}

TEST(ScrollingTextRules, the_fade_lines_run_from_the_background_at_both_edges_to_the_font_colour_inside)
{
    // Black to white makes every byte of a column show the fade's fraction of 255 directly.
    const ui::Colour bg = 0x000000, font = 0xFFFFFF;
    // Fade 3 over 8 columns: 0, 127.5 -> 128, 255 from each edge inwards.
    EXPECT_EQ(scrolling::backColumns(8, 3, bg, font),
              (std::vector<ui::Colour>{0x000000, 0x808080, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x808080, 0x000000}));
    // As wide as the control: the lines cross, and the later (inner) steps cover the outer ones.
    EXPECT_EQ(scrolling::backColumns(3, 3, bg, font), (std::vector<ui::Colour>{0xFFFFFF, 0x808080, 0xFFFFFF}));
    // Steps 0, 85, 170, 255 are written to column i - 1 and to column width - i. Step 2 fills
    // columns 1 and 2 with 0x55, step 3 covers both with 0xAA, and step 4 puts the font colour
    // over the edges.
    EXPECT_EQ(scrolling::backColumns(4, 4, bg, font),
              (std::vector<ui::Colour>{0xFFFFFF, 0xAAAAAA, 0xAAAAAA, 0xFFFFFF}));
    // With one column more, step 1 keeps the edges, step 3 meets itself in the middle column, and
    // step 4 covers what step 2 wrote beside it.
    EXPECT_EQ(scrolling::backColumns(5, 4, bg, font),
              (std::vector<ui::Colour>{0x000000, 0xFFFFFF, 0xAAAAAA, 0xFFFFFF, 0x000000}));
    // A fade of one column: that column takes the background colour.
    EXPECT_EQ(scrolling::backColumns(4, 1, bg, font), (std::vector<ui::Colour>{0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000}));
}

TEST(ScrollingTextRules, the_text_stands_at_the_top_in_the_middle_or_at_the_bottom)
{
    struct Case
    {
        ui::TextLayout layout;
        // expected is the distance from the control's top edge to the text's, negative when the
        // text begins above it.
        int height, textHeight, expected;
    };
    const Case cases[] = {
        {ui::TextLayout::Top, 25, 18, 0},
        {ui::TextLayout::Center, 25, 18, 3},  // 12 - 9
        {ui::TextLayout::Center, 25, 19, 3},  // 12 - 9: each half toward zero
        {ui::TextLayout::Center, 10, 19, -4}, // 5 - 9: a text higher than the control
        {ui::TextLayout::Bottom, 25, 18, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scrolling::textTop(c.layout, c.height, c.textHeight), c.expected)
            << int(c.layout) << " " << c.height << " " << c.textHeight;
}

// ---- the control on the fake clock ------------------------------------------

class ScrollingText : public ::testing::Test
{
protected:
    // At a width of 100 the whole width is the text's plus 200, so "Text" at 10 pixels a character
    // gives 240 and a lower bound of -140.
    ScrollingText() { marquee.setBounds(0, 0, 100, 25); }

    /** Steps the fake clock by one interval of the control's timer. */
    void step(int n = 1) { desktop.fakeClock().advance(qint64(n) * marquee.speed()); }

    // Declared in order of need: the form takes the desktop and the control takes the form, and
    // they are destroyed the other way round.
    HeadlessDesktop desktop;
    ui::Form form{desktop, "Form1"};
    ui::ScrollingText marquee{form, "Marquee"};
};

TEST_F(ScrollingText, starts_with_the_defaults_of_its_kind)
{
    // A second control, since the fixture has already resized its own.
    ui::ScrollingText fresh(form, "Fresh");
    EXPECT_EQ(fresh.width(), 50);
    EXPECT_EQ(fresh.height(), 18);
    EXPECT_EQ(fresh.text(), "Text");
    EXPECT_EQ(fresh.speed(), 50);
    EXPECT_EQ(fresh.edgeFadeWidth(), 15);
    EXPECT_EQ(fresh.backgroundColour(), colour::BtnFace);
    EXPECT_EQ(fresh.fontColour(), colour::WindowText);
    EXPECT_EQ(fresh.layout(), ui::TextLayout::Center);
    EXPECT_EQ(fresh.textDirection(), TextDirection::LeftToRight);
    EXPECT_EQ(fresh.pixelJump(), 1);
    // Before loaded() the position is minus the width, not the bound 50 - 140 = -90 where a loaded
    // left-to-right control starts.
    EXPECT_EQ(fresh.position(), -50);
    // The text's 4 * 10 pixels plus the control's width of 50 on either side.
    EXPECT_EQ(fresh.wholeWidth(), 40 + 100);
}

struct CycleCase
{
    TextDirection direction;
    int width;
    QString text; // 10 pixels a character
    int jump;
    // stepsPerCycle includes the step that lands on restart: 140 pixels at 2 a step is 70, and at
    // 3 a step 47, as 46 steps reach only -138.
    int start, restart, stepsPerCycle;
};

TEST_F(ScrollingText, each_cycle_starts_again_once_the_text_has_crossed_the_control)
{
    const CycleCase cases[] = {
        // Right to left from 0 down to the bound (width - whole width), which starts again at 0.
        {TextDirection::RightToLeft, 100, "abcd", 2, 0, 0, 70},     // whole 240, bound -140
        {TextDirection::RightToLeft, 100, "abcd", 3, 0, 0, 47},     // -141 passes the bound
        {TextDirection::RightToLeft, 100, "", 2, 0, 0, 50},         // empty: two control widths
        // Left to right from the bound up to 0, which starts again at the bound.
        {TextDirection::LeftToRight, 100, "abcd", 2, -140, -140, 70},
        {TextDirection::LeftToRight, 60, "", 1, -60, -60, 60},
    };
    for (const CycleCase& c : cases) {
        ui::ScrollingText m(form, "Cycle");
        m.setBounds(0, 0, c.width, 25);
        m.setText(c.text);
        m.setPixelJump(c.jump);
        m.setTextDirection(c.direction);
        // Called last, so that the start position comes from the final width, text and direction.
        m.loaded();
        const std::string what = (c.direction == TextDirection::RightToLeft ? "rtl " : "ltr ") + c.text.toStdString()
                                 + " jump " + std::to_string(c.jump);
        ASSERT_EQ(m.position(), c.start) << what;
        int steps = 0;
        // The start equals the restart in every row, so the position is tested after the step; a
        // test before it would end with no steps. The limit of 1000 ends the loop for a control
        // that never comes round, and the step count then fails.
        do {
            m.doScroll();
            ++steps;
            // Right to left, 0 is the restart and may be seen. Left to right, 0 is the cycle's
            // end, and the same step replaces it with the bound.
            const bool inside = c.direction == TextDirection::RightToLeft ? m.position() <= 0 : m.position() < 0;
            ASSERT_TRUE(inside) << what << " position " << m.position();
        } while (m.position() != c.restart && steps < 1000);
        EXPECT_EQ(steps, c.stepsPerCycle) << what;
    }
}

TEST_F(ScrollingText, its_own_timer_steps_it_at_its_speed_and_not_while_disabled)
{
    marquee.setText("abcd");
    marquee.setTextDirection(TextDirection::RightToLeft);
    marquee.setPixelJump(2);
    marquee.setSpeed(80);
    marquee.loaded();
    // The speed is the timer's interval in milliseconds: 79 of 80 move nothing, and the next one
    // brings the first jump.
    desktop.fakeClock().advance(79);
    EXPECT_EQ(marquee.position(), 0);
    desktop.fakeClock().advance(1);
    EXPECT_EQ(marquee.position(), -2);
    step(9);
    EXPECT_EQ(marquee.position(), -20);

    marquee.setEnabled(false);
    step(10);
    EXPECT_EQ(marquee.position(), -20) << "a disabled control does not move";
    // A direct call goes round the timer, which shows that the control itself refuses to move
    // while disabled.
    marquee.doScroll();
    EXPECT_EQ(marquee.position(), -20);
    marquee.setEnabled(true);
    // The ten intervals missed are not made up: one interval gives one jump, from -20 to -22.
    step(1);
    EXPECT_EQ(marquee.position(), -22);
}

TEST_F(ScrollingText, hiding_it_stops_it_and_showing_it_goes_on_from_where_it_stood)
{
    marquee.setTextDirection(TextDirection::RightToLeft);
    marquee.loaded();
    step(5);
    ASSERT_EQ(marquee.position(), -5);
    // Hiding also clears enabled, and show() sets it again.
    marquee.setVisible(false);
    EXPECT_FALSE(marquee.enabled());
    step(20);
    EXPECT_EQ(marquee.position(), -5);
    marquee.show();
    EXPECT_TRUE(marquee.enabled());
    step(1);
    EXPECT_EQ(marquee.position(), -6);
}

TEST_F(ScrollingText, the_same_text_again_rebuilds_nothing_and_a_new_one_keeps_the_position)
{
    int rebuilds = 0;
    marquee.observe([&](ui::Control&, ui::Change c) { rebuilds += c == ui::Change::Picture; });
    marquee.setTextDirection(TextDirection::RightToLeft);
    marquee.loaded();
    step(7);
    // Cleared after the set-up, so that only what setText reports is counted.
    rebuilds = 0;
    marquee.setText("Text");
    EXPECT_EQ(rebuilds, 0);
    EXPECT_EQ(marquee.position(), -7);
    marquee.setText("TEXT"); // case counts
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(marquee.position(), -7);
    EXPECT_EQ(marquee.wholeWidth(), 40 + 200);
}

TEST_F(ScrollingText, a_shorter_text_set_half_way_restarts_right_to_left_and_moves_on_left_to_right)
{
    // Right to left: half way through a long text, the short one's bound lies above the position.
    marquee.setText(QString(30, QLatin1Char('x'))); // 300 wide, whole 500, bound -400
    marquee.setTextDirection(TextDirection::RightToLeft);
    marquee.loaded();
    for (int i = 0; i < 200; ++i)
        marquee.doScroll();
    ASSERT_EQ(marquee.position(), -200);
    // setText leaves the position alone even beyond the new bound; the next step finds it past
    // -120 and starts again at 0.
    marquee.setText("ab"); // whole 220, bound -120
    EXPECT_EQ(marquee.position(), -200);
    marquee.doScroll();
    EXPECT_EQ(marquee.position(), 0);

    // Left to right: it moves on from where it stood until the cycle ends at 0.
    ui::ScrollingText ltr(form, "Ltr");
    ltr.setBounds(0, 0, 100, 25);
    ltr.setText(QString(30, QLatin1Char('x')));
    ltr.loaded();
    ASSERT_EQ(ltr.position(), -400);
    for (int i = 0; i < 200; ++i)
        ltr.doScroll();
    // Here -200 also lies below the new bound of -120, but left to right only reaching 0 ends the
    // cycle: one step to -199, then 199 more.
    ltr.setText("ab");
    ltr.doScroll();
    EXPECT_EQ(ltr.position(), -199);
    for (int i = 0; i < 199; ++i)
        ltr.doScroll();
    EXPECT_EQ(ltr.position(), -120) << "the cycle starts again at the new text's bound";
}

TEST_F(ScrollingText, a_new_direction_puts_the_text_at_its_start_and_the_images_follow_the_size_and_colours)
{
    marquee.setText("abc"); // whole 230
    marquee.setTextDirection(TextDirection::RightToLeft);
    EXPECT_EQ(marquee.position(), 0);
    // Moves the text off its start, so that the direction changes in mid-scroll.
    marquee.doScroll();
    marquee.setTextDirection(TextDirection::LeftToRight);
    EXPECT_EQ(marquee.position(), 100 - 230);

    marquee.setWidth(200);
    EXPECT_EQ(marquee.wholeWidth(), 30 + 400);
    // The text begins one control width into the whole width: 200 + 30 + 200.
    EXPECT_EQ(marquee.textLeft(), 200);
    EXPECT_EQ(marquee.backColumns().size(), 200u);
    marquee.setFontHeight(16);
    EXPECT_EQ(marquee.textTop(), 12 - 8);

    // The system colours are resolved before the fade: the background's own RGB at the edges.
    marquee.setSystemColours([](ui::Colour c) { return c == colour::BtnFace ? 0xD4D0C8u : 0x000000u; });
    marquee.setFontColour(colour::Teal);
    EXPECT_EQ(marquee.backColumns().front(), 0xD4D0C8u);
    EXPECT_EQ(marquee.backColumns().back(), 0xD4D0C8u);
    // Column 14 holds the fifteenth and last step of the default fade of 15, where the font colour
    // is reached.
    EXPECT_EQ(marquee.backColumns()[14], ui::Colour(colour::Teal));
    EXPECT_EQ(marquee.transparent(), ui::Colour(colour::Green));
    marquee.setEdgeFadeWidth(0);
    EXPECT_EQ(marquee.backColumns().front(), ui::Colour(colour::Teal)) << "no fade: the font colour up to the edges";
    marquee.setFontColour(colour::Green);
    EXPECT_EQ(marquee.transparent(), ui::Colour(colour::Red));
}

} // namespace
