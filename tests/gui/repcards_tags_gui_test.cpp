// The representative card and body tag panels as the Qt renderer shows
// them, filled in as an operator leaves them before "Print": every control
// whole and apart; screenshots beside the test program.

#include "layoutfaults.h"
#include "memberdocs/repcardprint.h"
#include "memberdocs/tagprint.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

// Opens two print panels from their menu items, fills them in and checks that the layout has no
// faults. The fixture signs an operator in before each test, and the test then builds its window
// host over the fixture's form. Each picture is saved before its layout check, so a failing layout
// still leaves one to look at.
class RepCardsTagsGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before signing in.
        if (HasFatalFailure())
            return;
        // The settings name the same operator, boss, that signs in on the next line.
        settings = platform::EditionSettings::parse("RepCardOperators=boss\n");
        signIn(params(), QStringLiteral("Ann Dlamini"), QStringLiteral("Head Office"), QStringLiteral("boss"));
        form.get<ui::Panel>("Login").hide();
        form.get<ui::Panel>("ChangePass").hide();
    }
};

TEST_F(RepCardsTagsGui, the_tag_panel_with_a_branch_chosen_shows_its_boxes_and_buttons_apart)
{
    gui::MainWindowHost host(form);
    host.show();
    memberdocs::TagPrintScreen& s = *form.BodyTags;
    form.get<ui::MenuItem>("Print2").click();
    ASSERT_TRUE(s.tagprint.visible());
    s.ComboBox39.choose("Brimhollow");
    s.Edit232.setText("1234");
    s.CheckBox54.setChecked(true);
    grabTo(host, QStringLiteral("body-tag-print"));
    // Comparing the joined faults with an empty string makes a failure print the faults
    // themselves.
    EXPECT_EQ(lines(layoutFaults(host, s.tagprint)), "");
}

TEST_F(RepCardsTagsGui, the_rep_card_panel_filled_in_shows_its_boxes_ticks_and_buttons_apart)
{
    gui::MainWindowHost host(form);
    host.show();
    memberdocs::RepCardScreen& s = *form.RepCards;
    form.get<ui::MenuItem>("PrintRepCard1").click();
    ASSERT_TRUE(s.printrepcard.visible());
    s.Edit300.setText("Lerato Dube");
    s.Edit301.setText("8001015009087");
    s.Edit302.setText("c:\\photos\\lerato.bmp");
    for (ui::CheckBox* box : {&s.CheckBox82, &s.CheckBox80, &s.CheckBox81})
        box->setChecked(true);
    grabTo(host, QStringLiteral("rep-card-print"));
    EXPECT_EQ(lines(layoutFaults(host, s.printrepcard)), "");
}

} // namespace
