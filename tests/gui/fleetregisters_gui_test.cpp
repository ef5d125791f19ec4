// The lowering device register with its device panel open on a seeded
// device, and an incident report opened from the list, as the Qt renderer
// shows them: every control whole and apart; screenshots beside the test
// program.

#include "app/rights.h"
#include "fleet/incidentscreen.h"
#include "fleet/loweringdevices.h"
#include "layoutfaults.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

// The window host is not kept here: the test makes it as a local, so it is gone before the fixture
// is torn down.
class FleetRegistersGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // The seeds bring the device LD-001 that the test opens; the incident is not taken from
        // them but inserted by the test.
        loadSeed({"01-shared.sql", "15-fleet.sql"});
        signIn(params(), QStringLiteral("System Administrator"), QStringLiteral("Head Office"));
        form.get<ui::Panel>("Login").hide();
    }
};

TEST_F(FleetRegistersGui, the_device_register_with_a_device_open_and_an_opened_incident_report_show_whole)
{
    gui::MainWindowHost host(form);
    host.show();
    auto& devices = form.get<fleet::LoweringDeviceScreen>(QStringLiteral("Lower"));
    devices.LoweringDevices1Click();
    // Confirms that the seeded device is in the cell about to be selected, so a missing seed fails
    // here and not as a panel that did not open.
    ASSERT_EQ(devices.LowerGrid.cell(0, 1), "LD-001");
    devices.LowerGrid.selectCell(0, 1);
    ASSERT_TRUE(devices.NewLower.visible());
    grabTo(host, QStringLiteral("lowering-devices-edit"));
    EXPECT_EQ(lines(layoutFaults(host, devices.NewLower)), "");

    // The incident runs from 9:00 to 9:45 on 29 May and is reported the next afternoon, so the
    // report shows three different times. The line break in repwhat makes that field take two
    // lines. The row goes in before the list is opened, so that the list can find it.
    insert("incident", {{"user", "Lebo Mokoena"},
                        {"branch", "Saltrey"},
                        {"repdate", QDateTime(QDate(2024, 5, 30), QTime(16, 5, 9))},
                        {"whenst", QDateTime(QDate(2024, 5, 29), QTime(9, 0))},
                        {"whenfi", QDateTime(QDate(2024, 5, 29), QTime(9, 45))},
                        {"repwhere", "Korvash yard"},
                        {"repwho", "Two drivers"},
                        {"repwhat", "A hearse reversed\r\ninto the gate"},
                        {"repwhy", "No one guided it"},
                        {"repcomm", "Gate to be repaired"}});
    fleet::IncidentScreen& incidents = *form.Incidents;
    incidents.IncidentReport1Click();
    incidents.sg47.selectCell(0, 1);
    ASSERT_TRUE(incidents.Panel139.visible());
    ASSERT_TRUE(incidents.Label1987.visible());
    grabTo(host, QStringLiteral("incident-report-opened"));
    // Only the opened report is checked, not the list it was opened from.
    EXPECT_EQ(lines(layoutFaults(host, incidents.Panel139)), "");
}

} // namespace
