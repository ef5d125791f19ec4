/*
 * The tests check how typed text is fitted into an edit mask and how the bare value is taken out
 * again, first on the mask functions and then on a MaskEdit that uses them.
 */
#include "support/headlessdesktop.h"
#include "ui/mask.h"
#include "ui/ui.h"

namespace {

TEST(Mask, TypedTextFitsTheMaskAndYieldsItsDigits)
{
    struct Case {
        const char* mask;
        const char* typed;
        const char* text;
        const char* yielded;
    };
    // In "R999.99" the R and the point are fixed and each 9 is a place. Typing "65.00" fills two
    // places, and the typed point jumps to the mask's own, leaving the third blank: "R65 .00". The
    // value drops the fixed characters but keeps that inner blank, "65 00"; blanks at the end go.
    const Case cases[] = {
        {"R999.99", "65", "R65 .  ", "65"},
        {"R999.99", "R65.00", "R65 .00", "65 00"},
        {"R999.99", "65.00", "R65 .00", "65 00"},
        {"R999.99", "R120.00", "R120.00", "12000"},
        {"R999.99", "12000", "R120.00", "12000"},
        {"R999.99", "R 12.50", "R 12.50", " 1250"}, // the blank is no fixed character here: it fills a place
        {"R 999.99", "R 12.50", "R 12 .50", "12 50"},
        {"R 999.99", "R  12.50", "R  12.50", " 1250"},
        {"R 999.99", ".5", "R    .5 ", "   5"},
        {"999", "65", "65 ", "65"},
        {"999", "12345", "123", "123"},
        {"999", "6x5", "65 ", "65"},
        {"99", "7", "7 ", "7"},
        {"R999.99", "", "", ""},
        {"R999.99", "R .", "", ""},
        {"", "free 1.5", "free 1.5", "free 1.5"},
    };
    for (const Case& c : cases) {
        const QString text = ui::mask::fit(c.mask, c.typed);
        EXPECT_EQ(text, c.text) << c.mask << " typed " << c.typed;
        EXPECT_EQ(ui::mask::yield(c.mask, text), c.yielded) << c.mask << " typed " << c.typed;
        EXPECT_EQ(ui::mask::fit(c.mask, text), text) << "fitting again changes nothing: " << c.typed;
    }
    // The way back from a value to a text: the leading blank takes the first place, so "12" lands
    // right before the point.
    EXPECT_EQ(ui::mask::withPlaces("R 999.99", " 1250"), "R  12.50");
    EXPECT_EQ(ui::mask::withPlaces("R999.99", "65"), "R65 .  ");
}

TEST(Mask, TheMaskedEditHoldsTheFittedTextAndYieldsItsValue)
{
    testsupport::HeadlessDesktop desktop;
    ui::Form form{desktop, "Form1"};
    ui::Panel panel{form, "Panel1"};
    ui::MaskEdit box{panel, "PolPrem"};
    int changes = 0;
    box.onChange = [&] { ++changes; };
    box.setText("65");
    EXPECT_EQ(box.text(), "65"); // no mask: a plain edit box
    box.setMask("R999.99");
    EXPECT_EQ(box.text(), "R65 .  ");
    EXPECT_EQ(box.value(), "65");
    box.type("R65.00");
    EXPECT_EQ(box.text(), "R65 .00");
    EXPECT_EQ(box.value(), "65 00");
    // One change each for the text, the mask refitting it and the typing, which replaced the whole
    // text.
    EXPECT_EQ(changes, 3);
    box.setText("R65 .00"); // the same text: no change
    EXPECT_EQ(changes, 3);
    box.setText(QString());
    EXPECT_EQ(box.text(), "");
    EXPECT_EQ(box.value(), "");
    EXPECT_STREQ(box.kind(), "MaskEdit");
}

} // namespace
