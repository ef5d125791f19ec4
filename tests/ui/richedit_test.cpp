// The rich-text area: a style per line that plain text set over it clears,
// the character count without line breaks, and the operator's typing held
// to the area's limit while code may set more.

#include "support/headlessdesktop.h"
#include "support/styledlineprint.h"
#include "ui/ui.h"

#include <gtest/gtest.h>

namespace {

using ui::LineStyle;

class RichEditTest : public ::testing::Test
{
protected:
    testsupport::HeadlessDesktop desktop;
    ui::Form form{desktop, "Form1"};
    ui::Panel panel{form, "Panel1"};
    ui::RichEdit area{panel, "RichEdit1"};
};

// A style belongs to a line's position, so each way of replacing the text must also reset the
// styles, or new words would inherit old ones.
TEST_F(RichEditTest, lines_keep_their_styles_until_plain_text_replaces_them)
{
    int changes = 0;
    area.onChange = [&] { ++changes; };
    const std::vector<ui::StyledLine> styled = {
        {"Heading", LineStyle::Bold}, {"Text", LineStyle::Normal}, {"Sub", LineStyle::BoldUnderlined}};
    area.setStyledLines(styled);
    EXPECT_EQ(area.styledLines(), styled);
    EXPECT_EQ(area.lines(), (QStringList{"Heading", "Text", "Sub"}));
    // Three lines set in one call make one change.
    EXPECT_EQ(changes, 1);

    // Added without a style, the line is Normal, although the line before it is BoldUnderlined.
    area.addLine(QStringLiteral("More"));
    area.addLine(QStringLiteral("Last"), LineStyle::Bold);
    EXPECT_EQ(area.lineStyle(3), LineStyle::Normal);
    EXPECT_EQ(area.lineStyle(4), LineStyle::Bold);
    EXPECT_EQ(area.lineStyle(5), LineStyle::Normal) << "beyond the text";
    EXPECT_EQ(area.lineStyle(-1), LineStyle::Normal);

    // The same words set as plain lines: the styles go.
    area.setLines(area.lines());
    for (qsizetype i = 0; i < area.lines().size(); ++i)
        EXPECT_EQ(area.lineStyle(i), LineStyle::Normal) << i;
    // The styles are set again so that setText has something to clear.
    area.setStyledLines(styled);
    area.setText(QStringLiteral("Heading\r\nText"));
    EXPECT_EQ(area.lineStyle(0), LineStyle::Normal);
    area.clear();
    // The new line takes index 0, where the bold heading stood, and must not pick up its style.
    area.addLine(QStringLiteral("Fresh"));
    EXPECT_EQ(area.lineStyle(0), LineStyle::Normal);
}

TEST_F(RichEditTest, the_operator_types_no_more_than_the_limit_line_breaks_not_counted)
{
    area.setMaxLength(5);
    // The letters a to e use up the limit of 5, and "fgh" is dropped. The two breaks, one "\n" and
    // one "\r\n", split lines but cost nothing.
    area.type(QStringLiteral("ab\ncd\r\nefgh"));
    EXPECT_EQ(area.lines(), (QStringList{"ab", "cd", "e"}));
    EXPECT_EQ(area.characterCount(), 5);
    area.setLines({QStringLiteral("longer than five")});
    EXPECT_EQ(area.characterCount(), 16) << "code may set more";
    area.setReadOnly(true);
    area.type(QStringLiteral("x"));
    EXPECT_EQ(area.lines(), QStringList{"longer than five"});
}

TEST_F(RichEditTest, mouse_presses_and_releases_reach_their_handlers)
{
    QStringList seen;
    area.onMouseDown = [&] { seen << "down"; };
    area.onMouseUp = [&] { seen << "up"; };
    // Read-only stops typing but not the mouse events.
    area.setReadOnly(true);
    area.pressMouse();
    area.releaseMouse();
    EXPECT_EQ(seen, (QStringList{"down", "up"}));
}

} // namespace
