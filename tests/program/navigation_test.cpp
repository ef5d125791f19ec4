/*
 * Opens screens from the main window's buttons and menu items and reads which panel lies on top.
 * Panels pile up in the order they are opened, and hiding the top one uncovers the next, down to
 * the Welcome panel or, once it has been opened, the member screen. Rights come as a string with
 * one character per right, which the launchers read at each press, so a test can change it in a
 * running session.
 */
#include "support/shellfixture.h"

using namespace shelltest;

TEST_F(ShellTest, closing_a_screen_opened_from_welcome_uncovers_the_welcome_panel)
{
    logIn(rightsWith({1, 9}));
    ASSERT_EQ(top(), "Welcome");
    button("GoRepo").click();
    EXPECT_EQ(top(), "Report");
    EXPECT_TRUE(panel("Welcome").visible()) << "other screens leave the Welcome panel beneath";
    panel("Report").hide(); // the report screen's Close
    EXPECT_EQ(top(), "Welcome");
}

TEST_F(ShellTest, screens_stack_in_the_order_they_were_opened)
{
    logIn(rightsWith({1, 9, 17, 54}));
    button("GoRepo").click();
    button("BitBtn19").click(); // task manager over the reports: both stay open
    EXPECT_EQ(top(), "taskman");
    panel("taskman").hide();
    EXPECT_EQ(top(), "Report");
    // Welcome was covered and not hidden, so it needs no showing again once both screens are gone.
    panel("Report").hide();
    EXPECT_EQ(top(), "Welcome");
}

TEST_F(ShellTest, member_screen_hides_welcome_so_a_screen_closed_over_it_shows_the_member_screen)
{
    logIn(rightsWith({1, 9}));
    button("BitBtn1").click();
    EXPECT_EQ(top(), "Members");
    // Unlike the report screen, the member screen hides Welcome and does not just cover it.
    EXPECT_FALSE(panel("Welcome").visible());

    item("Reports1").click(); // Export > "Reports"
    EXPECT_EQ(top(), "Report");
    panel("Report").hide();
    EXPECT_EQ(top(), "Members") << "the member screen, not the Welcome panel, lies beneath";

    // The member screen's own Close shows the Welcome panel again.
    auto* close = form.find<ui::Button>("Button9");
    // Both checks end the test with a clear message; without the first, a missing button would be
    // dereferenced below.
    ASSERT_NE(close, nullptr) << "the member screen's Close (Button9)";
    ASSERT_TRUE(static_cast<bool>(close->onClick)) << "the member screen's Close (Button9) has no handler";
    close->click();
    EXPECT_EQ(top(), "Welcome");
    EXPECT_FALSE(panel("Members").visible());
}

// Each launcher with rights: refused without any of them, opened by each one of them.
struct LauncherCase
{
    const char* button;
    const char* panel;
    // Counted from 1, so right p is character p - 1 of the rights string.
    std::vector<int> rights;
};

class LauncherRights : public ShellTest, public testing::WithParamInterface<LauncherCase>
{
};

TEST_P(LauncherRights, opens_with_any_one_of_its_rights_and_does_nothing_without)
{
    const LauncherCase& c = GetParam();
    // Starts from every right and takes away just those of this launcher, so a refusal can have no
    // other cause. For BitBtn2 only character 47, right 48, becomes '0'.
    QString none = rightsWithout({});
    for (int p : c.rights)
        none[p - 1] = '0';
    logIn(none);
    // Any value other than 0 would do; it makes a reset by the press visible.
    form.login.Nowlogged = 7;
    button(c.button).click();
    EXPECT_EQ(top(), "Welcome") << c.button << " opened without its rights";
    EXPECT_FALSE(panel(c.panel).visible());
    EXPECT_TRUE(desktop.messages().empty()) << "a refused launcher shows nothing";
    // The asset register alone leaves the idle counter as it was.
    const bool counts = std::string_view(c.button) != "BitBtn15";
    EXPECT_EQ(form.login.Nowlogged, counts ? 0 : 7) << "the press still counts as operator activity";

    // Gives back one right at a time: GoRepo is pressed four times, with 9, 39, 40 and 41 in turn,
    // and has to open on each alone.
    for (int p : c.rights) {
        QString one = none;
        one[p - 1] = '1';
        form.login.SecureString = one;
        // Otherwise the panel left by the previous right would still be on top and hide a refusal.
        panel(c.panel).hide();
        button(c.button).click();
        EXPECT_EQ(top(), QString::fromLatin1(c.panel)) << c.button << " with right " << p;
    }
}

// The last argument names each case after its button, so a button may appear only once here and
// its name must be made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Welcome, LauncherRights,
    testing::Values(LauncherCase{"GoRepo", "Report", {9, 39, 40, 41}}, LauncherCase{"BitBtn9", "Security", {13, 50}},
                    LauncherCase{"GoFun", "ViewArrange", {23, 24, 25, 26, 27}},
                    LauncherCase{"BitBtn5", "TombPan", {28, 29, 30, 31, 32, 33}},
                    LauncherCase{"BitBtn16", "bodyman", {54}}, LauncherCase{"BitBtn15", "assetman", {51}},
                    LauncherCase{"BitBtn2", "SalesPan", {48}}, LauncherCase{"GoStock", "StockMain", {17, 18, 19}},
                    LauncherCase{"BitBtn17", "OrderPan", {52, 53}}),
    [](const auto& info) { return std::string(info.param.button); });

TEST_F(ShellTest, stock_without_any_stock_right_does_nothing_from_button_or_menu)
{
    logIn(rightsWithout({17, 18, 19}));
    button("GoStock").click();
    item("Maintenance1").click();
    EXPECT_EQ(top(), "Welcome");
    EXPECT_FALSE(panel("StockMain").visible());
    EXPECT_TRUE(desktop.messages().empty());
    // A refused launcher looks no different from one that works.
    EXPECT_TRUE(button("GoStock").visible() && button("GoStock").enabled()) << "buttons are never greyed by rights";
}

// The missing menu item does not bar the way: the button still opens the task manager, and help
// then comes up over it.
TEST_F(ShellTest, task_manager_and_help_need_no_right)
{
    logIn(rightsWith({1}));
    EXPECT_FALSE(item("Open1").visible()) << "no Task Manager menu item without rights 69 and 70";
    button("BitBtn19").click();
    EXPECT_EQ(top(), "taskman");
    button("BitBtn20").click();
    EXPECT_EQ(top(), "ghelp");
}

TEST_F(ShellTest, menu_items_open_the_same_screens_as_their_buttons)
{
    // One sufficient right for each screen, such as 13 for Security and 17 for StockMain; 69 makes
    // the Open1 item appear.
    logIn(rightsWith({1, 13, 23, 28, 48, 17, 69}));
    const std::pair<const char*, const char*> items[] = {
        {"Users1", "Security"},  {"ViewArrangements1", "ViewArrange"}, {"TombStones1", "TombPan"},
        {"Sales1", "SalesPan"},  {"Maintenance1", "StockMain"},        {"Open1", "taskman"},
        {"Index1", "ghelp"},
    };
    // Nothing is hidden between the clicks, so each screen has to come to the front over those
    // already open.
    for (const auto& [menuItem, screen] : items) {
        item(menuItem).click();
        EXPECT_EQ(top(), QString::fromLatin1(screen)) << menuItem;
    }
}

TEST_F(ShellTest, a_disabled_menu_item_does_not_open_its_screen)
{
    // All the rights that can open the reports are gone, since any one of them would be enough.
    logIn(rightsWithout({9, 39, 40, 41}));
    EXPECT_FALSE(item("Reports1").enabled());
    item("Reports1").click();
    EXPECT_EQ(top(), "Welcome");
}
