// The inspection screens as the Qt renderer shows them: the coffin
// inspection with its list and the condition dialog open, the gazebo
// inspection and the mortuary log, every control whole and apart;
// screenshots beside the test program.

#include "layoutfaults.h"
#include "support/mainwindowfixture.h"
#include "tombstones/coffininspection.h"
#include "tombstones/gazeboinspection.h"
#include "tombstones/mortuarylog.h"

#include <gtest/gtest.h>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

// The set-up loads the shared and the inspection seed and signs in at Head Office. Stock and the
// branch for the mortuary log are left to the tests that need them.
class InspectionsGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        loadSeed({"01-shared.sql", "10-inspections.sql"});
        signIn(params(), QStringLiteral("System Administrator"), QStringLiteral("Head Office"));
        form.get<ui::Panel>("Login").hide();
    }
};

TEST_F(InspectionsGui, the_coffin_inspection_with_the_condition_dialog_open_shows_whole_and_apart)
{
    // The two inserts belong together: the items point at the stock rows through stockcode, and
    // both carry the branch chosen below. They must be in place before the list is asked for.
    exec("INSERT INTO stock (stockcode, description, onhand, branch) VALUES "
         "('CF101', 'Coffin Pine Standard', '3', 'Korvash'), ('CF102', 'Casket Oak Deluxe', '2', 'Korvash')");
    exec("INSERT INTO stockitem (itemnr, stockcode, branch) VALUES ('KO0001', 'CF101', 'Korvash'), "
         "('KO0002', 'CF102', 'Korvash')");
    gui::MainWindowHost host(form);
    host.show();
    tombstones::CoffinInspectionScreen& s = *form.CoffinInsp;
    s.Coffin1Click();
    s.ComboBox257.choose("Korvash");
    s.Button571.click();
    // Column 0 of the first row under the heading. Going on with an empty list would make the
    // layout check pass without proving much.
    ASSERT_EQ(s.sg105.cell(0, 1), "KO0001");
    // Panel170 and Panel174 are named to the check here and are checked as containers of their own
    // further down.
    EXPECT_EQ(lines(layoutFaults(host, s.coffininsp, {"Panel170", "Panel174"})), "");
    // Column 0, row 3: picking this cell is what brings up the condition dialog.
    s.sg105.selectCell(0, 3);
    ASSERT_TRUE(s.Panel170.visible());
    EXPECT_TRUE(s.Edit758.visible());
    grabTo(host, QStringLiteral("coffin-inspection-condition"));
    EXPECT_EQ(lines(layoutFaults(host, s.Panel170)), "");
    s.Button577.click();
    s.Button573.click();
    // The add panel must really be up, or the grab and the check below would be of something else.
    ASSERT_TRUE(s.Panel174.visible());
    grabTo(host, QStringLiteral("coffin-inspection-add"));
    EXPECT_EQ(lines(layoutFaults(host, s.Panel174)), "");
}

TEST_F(InspectionsGui, the_gazebo_inspection_and_the_mortuary_log_show_whole_and_apart)
{
    gui::MainWindowHost host(form);
    host.show();
    tombstones::GazeboInspectionScreen& g = *form.GazeboInsp;
    g.Gazebo1Click();
    EXPECT_EQ(g.ComboBox131.count(), 4);
    grabTo(host, QStringLiteral("gazebo-inspection"));
    EXPECT_EQ(lines(layoutFaults(host, g.Gazebo)), "");

    tombstones::MortuaryLogScreen& m = *form.MortTemp;
    // Moves the signed-in user from Head Office to Korvash before the log is opened, so that it
    // opens for a branch.
    form.login.UserBranch = QStringLiteral("Korvash");
    m.MortuaryTemp1Click();
    m.ComboBox156.choose("3 of the 4 lights are on");
    m.Edit561.type("IR204");
    m.Edit328.type("3.5");
    m.Edit637.type("10.250");
    // The entries are deliberately of different shapes: a plain decimal, one with three places,
    // and a number with brackets and a space. The save below must accept them together.
    m.Edit648.type("(4 410)");
    m.Button141.click();
    ASSERT_EQ(m.Label1671.caption(), "Saved");
    grabTo(host, QStringLiteral("mortuary-log-branch"));
    EXPECT_EQ(lines(layoutFaults(host, m.morttemp, {"Panel73", "Panel150"})), "");
}

} // namespace
