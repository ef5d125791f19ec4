// The openers of Tasks > "Inspections" and "Mortuary Temp" against the real
// server, run from their menu items: each screen in front in its starting
// state, by rights, branch and edition.

#include "fleet/fleetscreens.h"
#include "fleet/inspectionscreens.h"
#include "fleet/vehicleinspectionscreen.h"
#include "shell/tform1.h"
#include "support/mainwindowfixture.h"
#include "tombstones/coffininspection.h"
#include "tombstones/gazeboinspection.h"
#include "tombstones/mortuarylog.h"

#include <gtest/gtest.h>

namespace {

// Every expected date and time in the fixture's tests is counted from this moment, so moving it
// also changes literals such as the 9:46 expected further down.
const QDateTime OpenersNow(QDate(2024, 3, 15), QTime(9, 45, 0));

// Joins a test database with a whole main window, so a test can click a menu item and then look
// both at the screen and at the rows written. Bases are built before members, so the two screen
// references below can bind to objects the form already owns. Tests set the branch, rights,
// edition or clock first and click afterwards, as the openers take their starting state from
// these.
class InspectionOpeners : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function; without this check
        // the inserts below would run after a failed set-up.
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(OpenersNow);
        // Saltrey goes in before Korvash although the tests expect Korvash first, so the branch
        // list has to come out sorted and not in insertion order. Head Office carries funbr N and
        // is expected to be absent from that list.
        insert("branch", {{"branchname", "Saltrey"}, {"funbr", "Y"}});
        insert("branch", {{"branchname", "Korvash"}, {"funbr", "Y"}});
        insert("branch", {{"branchname", "Head Office"}, {"funbr", "N"}});
        signIn(params(), QStringLiteral("Nomsa"), QStringLiteral("Head Office"));
        form.get<ui::Panel>("Login").hide();
    }

    // Changes only the branch of the operator already signed in; rights and name stay. It must
    // come before menu() to affect the opening.
    void at(const char* branch) { form.login.UserBranch = QString::fromUtf8(branch); }
    void menu(const char* item) { form.get<ui::MenuItem>(QString::fromLatin1(item)).click(); }
    // With no panel in front this gives "(none)", so a failed opening shows up as a readable
    // mismatch instead of a null dereference.
    QString top() const
    {
        ui::Panel* p = form.topPanel();
        return p ? p->name() : QStringLiteral("(none)");
    }
    void reading(const char* site, const QDateTime& when, const char* waterm, const char* waterm2)
    {
        insert("morttemp", {{"branch", site}, {"temptime", when}, {"waterm", waterm}, {"waterm2", waterm2}});
    }

    tombstones::CoffinInspectionScreen& coffin = *form.CoffinInsp;
    tombstones::MortuaryLogScreen& mort = *form.MortTemp;
};

TEST_F(InspectionOpeners, coffin_fixes_a_town_operators_branch_and_frees_head_offices)
{
    at("Saltrey");
    // A value other than 0 is planted so that the 0 expected after the click can only come from
    // the opener.
    form.login.Nowlogged = 7;
    menu("Coffin1");
    EXPECT_EQ(form.login.Nowlogged, 0);
    EXPECT_EQ(top(), "coffininsp");
    EXPECT_EQ(coffin.ComboBox257.text(), "Saltrey");
    EXPECT_FALSE(coffin.ComboBox257.enabled());
    EXPECT_EQ(coffin.ComboBox257.items(), (QStringList{"Korvash", "Saltrey"}));
    EXPECT_EQ(coffin.Label2646.caption(), "You must complete all items.");
    EXPECT_EQ(coffin.sg105.rowCells(0),
              (QStringList{"Item Nr", "On Hand", "Decription", "Condition", "New Item", "IR Nr"}));
    // Row 0 holds the headings, which leaves one row below them.
    EXPECT_EQ(coffin.sg105.rowCount(), 2);
    EXPECT_FALSE(coffin.Panel170.visible());
    EXPECT_FALSE(coffin.Panel174.visible());

    coffin.Button570.click();
    at("Head Office");
    menu("Coffin1");
    // The box shows Head Office although its list does not contain it: the text is set
    // independently of the items.
    EXPECT_EQ(coffin.ComboBox257.text(), "Head Office");
    EXPECT_TRUE(coffin.ComboBox257.enabled());
    EXPECT_EQ(coffin.ComboBox257.items(), (QStringList{"Korvash", "Saltrey"}));
}

TEST_F(InspectionOpeners, coffin_without_right_125_shows_nothing_but_fills_the_branch_list)
{
    form.login.SecureString = testsupport::rightsWithout({125});
    menu("Coffin1");
    EXPECT_FALSE(coffin.coffininsp.visible());
    // The missing right stops the panel from showing, but the list is filled all the same; a check
    // placed ahead of the whole opener would break this.
    EXPECT_EQ(coffin.ComboBox257.items(), (QStringList{"Korvash", "Saltrey"}));
}

TEST_F(InspectionOpeners, branch_gazebo_lowering_and_vehicle_open_in_their_starting_state)
{
    fleet::FleetScreens& screens = *form.fleetScreens;
    menu("Branch1");
    EXPECT_EQ(top(), "branchinsp");
    screens.branchinsp.CanBrInsp.click();
    EXPECT_FALSE(screens.branchinsp.branchinsp.visible());

    // Both panels are shown by hand first, so finding them hidden afterwards proves that the
    // opener hides them.
    screens.vehinsp.Panel68.show();
    screens.vehinsp.Panel70.show();
    menu("Vehicle1");
    EXPECT_EQ(top(), "vehinsp");
    EXPECT_FALSE(screens.vehinsp.Panel68.visible());
    EXPECT_FALSE(screens.vehinsp.Panel69.visible());
    EXPECT_FALSE(screens.vehinsp.Panel70.visible());

    insert("gazebo", {{"gaznr", "GZ0001"}});
    insert("gazebo", {{"gaznr", "GZ0002"}});
    tombstones::GazeboInspectionScreen& gazebo = *form.GazeboInsp;
    // Leftovers of an earlier use: the opening must clear the number and the text but leave the
    // tick alone.
    gazebo.ComboBox131.type("GZ9");
    gazebo.richedit33.setText("left over");
    gazebo.CheckBox430.setChecked(true);
    menu("Gazebo1");
    EXPECT_EQ(top(), "Gazebo");
    EXPECT_EQ(gazebo.ComboBox131.text(), "");
    EXPECT_EQ(gazebo.ComboBox131.items(), (QStringList{"GZ0001", "GZ0002"}));
    EXPECT_EQ(gazebo.richedit33.text(), "");
    EXPECT_TRUE(gazebo.CheckBox430.checked()) << "the declaration keeps its state";

    // The lowering devices are listed on the first opening only.
    insert("lowerdev", {{"devid", "LD01"}});
    insert("lowerdev", {{"devid", "LD02"}});
    fleet::LoweringInspectionScreen& lower = screens.lowerinsp;
    lower.Counts[0].type("2");
    lower.Counts[10].type("1");
    lower.Edit522.type("Belt frayed");
    menu("LoweringMachines1");
    EXPECT_EQ(top(), "lowerinsp");
    EXPECT_EQ(lower.Counts[0].text(), "");
    EXPECT_EQ(lower.Counts[10].text(), "");
    EXPECT_EQ(lower.Edit522.text(), "");
    EXPECT_EQ(lower.ComboBox130.items(), (QStringList{"LD01", "LD02"}));
    // Added between two openings, so a list read afresh would now hold three devices instead of
    // two.
    insert("lowerdev", {{"devid", "LD03"}});
    menu("LoweringMachines1");
    EXPECT_EQ(lower.ComboBox130.items(), (QStringList{"LD01", "LD02"}));
}

TEST_F(InspectionOpeners, mortuary_water_button_and_second_meter_by_branch_and_edition)
{
    // Dravell appears under two editions and flips both flags, while Korvash and Dravell differ
    // within one edition, so neither branch nor edition decides alone.
    const struct
    {
        shell::Edition edition;
        const char* branch;
        bool water, secondMeter;
    } cases[] = {
        {shell::Edition::Default, "Korvash", false, true},     {shell::Edition::Default, "Dravell", false, false},
        {shell::Edition::Rnl, "Dravell", true, true},          {shell::Edition::Default, "Head Office", true, true},
        {shell::Edition::Dorsql6, "Workshop", false, false},
    };
    for (const auto& c : cases) {
        form.edition = c.edition;
        at(c.branch);
        // Typed again before each opening, so every case proves the clearing, also where the field
        // ends up hidden.
        mort.Edit648.type("999");
        menu("MortuaryTemp1");
        EXPECT_EQ(mort.Button475.enabled(), c.water) << c.branch << " " << int(c.edition);
        EXPECT_EQ(mort.Edit648.visible(), c.secondMeter) << c.branch << " " << int(c.edition);
        EXPECT_EQ(mort.Edit648.text(), "");
    }
    // The five cases share one database, so their rows add up; another case in the table raises
    // this number by one.
    EXPECT_EQ(auditCount("Mort temp entered : "), 5) << "one audit row per opening";
}

TEST_F(InspectionOpeners, mortuary_branch_operator_records_now_for_the_own_branch_and_workshop_sees_the_graphs)
{
    at("Dravell");
    // One minute past the fixture's time, 9:45 becomes 9:46, which shows that the time box is
    // filled at opening and not when the window is built.
    desktop.fakeClock().set(OpenersNow.addSecs(60));
    mort.Label1671.show();
    mort.Edit328.type("3.5");
    mort.Edit561.type("IR1");
    menu("MortuaryTemp1");
    EXPECT_EQ(top(), "morttemp");
    EXPECT_EQ(mort.ComboBox63.text(), "Dravell");
    EXPECT_FALSE(mort.ComboBox63.enabled());
    EXPECT_FALSE(mort.DT75.enabled());
    EXPECT_FALSE(mort.Dt76.enabled());
    EXPECT_EQ(mort.DT75.date(), OpenersNow.date());
    EXPECT_EQ(mort.Dt76.time(), QTime(9, 46, 0));
    EXPECT_FALSE(mort.Button151.enabled());
    EXPECT_FALSE(mort.Panel73.visible());
    EXPECT_FALSE(mort.Label1671.visible());
    EXPECT_FALSE(mort.Label2018.visible());
    EXPECT_FALSE(mort.Edit561.visible());
    EXPECT_EQ(mort.Edit328.text(), "");
    EXPECT_EQ(mort.Edit561.text(), "");
    EXPECT_TRUE(mort.Edit328.focused());

    // Reopens the same screen without a reset, so the opener must also enable again what the
    // Dravell opening disabled.
    at("Workshop");
    menu("MortuaryTemp1");
    EXPECT_EQ(mort.ComboBox63.text(), "");
    EXPECT_TRUE(mort.ComboBox63.enabled());
    EXPECT_TRUE(mort.DT75.enabled());
    EXPECT_TRUE(mort.Dt76.enabled());
    EXPECT_TRUE(mort.Button151.enabled());
    EXPECT_TRUE(mort.Panel73.visible());
    // The last child is painted over its siblings, so being last in the list means lying in front.
    EXPECT_EQ(mort.morttemp.children().back(), &mort.Panel73) << "the graph box lies in front of the log";
    EXPECT_EQ(top(), "morttemp");
    EXPECT_EQ(mort.ComboBox62.items().size(), 12);
    EXPECT_TRUE(mort.Edit328.focused());
    mort.Button150.click();
    EXPECT_FALSE(mort.Panel73.visible());
}

TEST_F(InspectionOpeners, mortuary_shows_the_last_water_readings_of_the_last_seven_days)
{
    at("Korvash");
    // Eight days back is 7 March, outside the seven days, so both captions stay blank although the
    // branch has a reading.
    reading("Korvash", OpenersNow.addDays(-8), "1000", "500");
    menu("MortuaryTemp1");
    EXPECT_EQ(mort.Label2284.caption(), "");
    EXPECT_EQ(mort.Label2285.caption(), "");

    // Of Korvash's two newer rows, 13 March (1090 and 545) must win over 8 March (1040 and 520).
    // Saltrey's row is only a minute old, the newest of all, and would show 7 and 8 if the branch
    // were not respected.
    reading("Korvash", QDateTime(OpenersNow.date().addDays(-7), QTime(0, 30)), "1040", "520");
    reading("Korvash", QDateTime(OpenersNow.date().addDays(-2), QTime(8, 0)), "1090", "545");
    reading("Saltrey", OpenersNow.addSecs(-60), "7", "8");
    menu("MortuaryTemp1");
    EXPECT_EQ(mort.Label2284.caption(), "1090");
    EXPECT_EQ(mort.Label2285.caption(), "545");

    // Head office opens on an empty branch box: no readings shown.
    at("Head Office");
    menu("MortuaryTemp1");
    EXPECT_EQ(mort.Label2284.caption(), "");
    EXPECT_EQ(mort.Label2285.caption(), "");
}

// Needs neither database nor window, as the site list depends on the edition alone.
TEST(MortuaryChartSites, by_edition)
{
    // Lists are compared element by element, so the order of the sites counts as well as their
    // names. Dorsql6 has just these ten, Rnl just the two numbered branches, and Default and Dnm
    // the ten followed by those two.
    const QStringList ten = {"Korvash",  "Dravell",     "Dravell House", "Brimhollow",  "Saltrey",
                             "Fenrock",  "Workshop",    "Head Office",   "Quist House", "Darro House"};
    const struct
    {
        shell::Edition edition;
        QStringList sites;
    } cases[] = {
        {shell::Edition::Dorsql6, ten},
        {shell::Edition::Rnl, {"Branch 1", "Branch 2"}},
        {shell::Edition::Default, ten + QStringList{"Branch 1", "Branch 2"}},
        {shell::Edition::Dnm, ten + QStringList{"Branch 1", "Branch 2"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tombstones::MortuaryChartSites(c.edition), c.sites) << int(c.edition);
}

} // namespace
