// The generator screen as the Qt renderer shows it: a seeded generator's
// run panel with a run started and waiting for its end, its details after
// the run has ended, the details of a run in progress, the safety checks
// and the fuel panel with an open exchange; every control whole and apart;
// screenshots beside the test program.

#include "fleet/generatorscreen.h"
#include "layoutfaults.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

// Joins a database fixture with the main window form. Both tests open the generator list
// themselves and then drive its controls directly, with layout checks on the panel that each step
// has brought up.
class GeneratorsGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        loadSeed({"01-shared.sql", "15-fleet.sql"});
        // The clock is pinned to 09:07:03 on 18 March 2024 before signing in, so times taken from
        // it are the same on every run and fit the dates the tests write.
        desktop.fakeClock().set(QDateTime(QDate(2024, 3, 18), QTime(9, 7, 3)));
        signIn(params(), QStringLiteral("System Administrator"), QStringLiteral("Head Office"));
        form.login.SecureString = testsupport::rightsWith({101, 108});
        // Hidden by hand, since a login panel left showing could lie over the screens that are
        // grabbed.
        form.get<ui::Panel>("Login").hide();
    }
};

TEST_F(GeneratorsGui, a_run_waiting_for_its_end_and_the_details_after_it_show_whole)
{
    gui::MainWindowHost host(form);
    host.show();
    fleet::GeneratorScreen& g = *form.Generators;
    g.Messages2Click();
    // Cells are addressed by column and then row, so (1, 1) is the second column of the row under
    // the heading. The test stops here if the seed did not put GEN-001 there.
    ASSERT_EQ(g.sg27.cell(1, 1), "GEN-001");
    // What choosing the generator in the list leaves.
    g.details.Panel117.show();
    // The details panel is filled by hand from the row's first column. The second test takes the
    // other way in, through selectCell.
    g.details.Label1825.setCaption(g.sg27.cell(0, 1));
    g.refreshDetails();

    g.details.Button285.click();
    g.run.Edit507.setText(QStringLiteral("Power cut from 08:50"));
    g.run.Edit650.setText(QStringLiteral("1207"));
    g.run.Edit653.setText(QStringLiteral("IR 4410"));
    // The same button serves both ends of a run. Pressed now, with no end time given, it leaves
    // the run waiting.
    g.run.Button284.click();
    ASSERT_EQ(g.run.Label1824.caption(), "Waiting for end time.");
    grabTo(host, QStringLiteral("generator-run-waiting"));
    EXPECT_EQ(lines(layoutFaults(host, g.run.Panel118)), "");

    g.run.dt116.setTime(QTime(11, 37));
    g.run.Edit652.setText(QStringLiteral("1208"));
    // With the end time 11:37 and the second number 1208 filled in, this second press ends the run
    // and the details get their new figure.
    g.run.Button284.click();
    ASSERT_EQ(g.details.Label1833.caption(), "690");
    g.run.Button286.click();
    grabTo(host, QStringLiteral("generator-details-after-run"));
    EXPECT_EQ(lines(layoutFaults(host, g.details.Panel117)), "");
}

TEST_F(GeneratorsGui, a_run_in_progress_its_safety_checks_and_an_open_exchange_show_whole)
{
    // Written before the screen is opened, so that it finds a run already going: the start at
    // 08:50 lies 17 minutes before the fixed clock's 09:07.
    exec(QStringLiteral("UPDATE generat SET laststart = '2024-03-18 08:50:00', lastnote = 'Power cut', manconf = 'N', "
                        "sauser = 'Lebo Mokoena', satime = '2024-03-18 08:45:12' WHERE assetnr = 'GEN-001'"));
    // Taking tranid from the generator's own row ties the event to GEN-001 without knowing its
    // number. Were there no such row, the SELECT would give nothing and no event would be added.
    exec(QStringLiteral("INSERT INTO genevent (generat, genwhat, quan, starttime, gennote, genuser) "
                        "SELECT tranid, 'Ech', '25', '2024-03-17 11:00:00', 'Dravell', 'Ann Dube' FROM generat "
                        "WHERE assetnr = 'GEN-001'"));
    gui::MainWindowHost host(form);
    host.show();
    fleet::GeneratorScreen& g = *form.Generators;
    g.Messages2Click();
    g.sg27.selectCell(1, 1);
    ASSERT_TRUE(g.details.Panel117.visible());
    ASSERT_TRUE(g.details.Button319.visible());
    grabTo(host, QStringLiteral("generator-details-run-in-progress"));
    EXPECT_EQ(lines(layoutFaults(host, g.details.Panel117)), "");

    g.details.Button285.click();
    g.run.Button487.click();
    // Nothing in the test has ticked this box, so its state must come from what the screen loaded.
    ASSERT_TRUE(g.safety.CheckBox500.checked());
    grabTo(host, QStringLiteral("generator-safety-checks"));
    EXPECT_EQ(lines(layoutFaults(host, g.safety.Panel154)), "");
    g.safety.Button488.click();
    g.run.Button286.click();

    g.details.Button287.click();
    // Dravell is the gennote of the event inserted above, which shows that the panel has picked up
    // that exchange and is not merely empty.
    ASSERT_EQ(g.fuel.Edit651.text(), "Dravell");
    grabTo(host, QStringLiteral("generator-fuel-open-exchange"));
    EXPECT_EQ(lines(layoutFaults(host, g.fuel.Panel119)), "");
    // The group is passed as a container of its own, so that the controls inside it are measured
    // against its edges and not the panel's.
    EXPECT_EQ(lines(layoutFaults(host, g.fuel.PlanningGroup)), "");
}

} // namespace
