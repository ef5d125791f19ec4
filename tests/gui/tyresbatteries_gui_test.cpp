// The tyre repair panel and the battery test panel over a vehicle's record
// on the seeded demonstration fleet, shown by the Qt renderer and grabbed to
// PNGs beside the test program.

#include "fleet/vehiclescreen.h"
#include "gui/mainwindowhost.h"
#include "gui/renderer.h"
#include "support/mainwindowfixture.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Walks through a vehicle's record as a workshop operator would and pictures two panels filled in.
// SetUp loads the seed and adds earlier events for ND 123-456, so that the tabs have history to
// show. The test then picks that vehicle in the list, opens the tyre tab and its repair panel, and
// after that the battery tab and its test panel. Each step needs the one before it, since the
// panels work on the selected vehicle.
class TyresBatteriesGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        loadSeed({"01-shared.sql", "15-fleet.sql"});
        // Checked a second time because a fatal failure inside loadSeed only leaves loadSeed, not
        // SetUp.
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(QDateTime(QDate(2026, 12, 14), QTime(9, 5)));
        signIn(params(), QStringLiteral("ann"), QStringLiteral("Workshop"));
        form.login.SecureString = testsupport::rightsWith({1, 23, 85, 86});
        form.get<ui::Panel>("Login").hide();
        // Both kinds of tyre event share one table and its vehres columns: the '4' row holds three
        // numbers there, the '41' row the name of a plug.
        exec("INSERT INTO vehevent (vehreg, vehwhat, vehwhen, vehuser, nowdate, vehres, vehres2, vehres3, vehkm, "
             "vehwheel) VALUES ('ND 123-456', '4', '2026-11-14', 'ann', '2026-11-14', '7', '6', '6', '84020', "
             "'Left Front'), ('ND 123-456', '41', '2026-11-20', 'ann', '2026-11-20', 'Mushroom Plug', '', '', "
             "'84200', 'Right Back')");
        // One battery test is one row: the voltage in vehres and six readings, parted by spaces,
        // together in vehres2.
        exec("INSERT INTO vehevent (vehreg, vehwhat, vehwhen, vehuser, nowdate, vehres, vehres2, battpass) VALUES "
             "('ND 123-456', '2', '2026-11-14', 'ann', '2026-11-14', '12.6', '1.28 1.28 1.26 1.28 1.28 1.26', 'Pass')");
    }

    // Flushes the renderer and lets Qt handle its events first, so the picture shows the latest
    // model state. A failed save is reported but does not stop the test.
    void grab(gui::MainWindowHost& host, const char* name)
    {
        host.renderer().flush();
        QCoreApplication::processEvents();
        const QString file = QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromLatin1(name);
        EXPECT_TRUE(host.grab().save(file)) << file.toStdString();
    }

    // Runs the action through the dispatcher as operator input instead of calling the handler
    // bare.
    void operate(const std::function<void()>& action) { form.desktop().dispatcher().operatorInput(action); }

    // Bound when the fixture is constructed, which works because the base class holding form is
    // built before this member.
    fleet::VehicleScreen& s = *form.Vehicles;
};

TEST_F(TyresBatteriesGui, tyre_repair_and_battery_test_over_the_record_grab_to_pngs)
{
    gui::MainWindowHost host(form);
    host.show();
    operate([this] { s.Vehicles1Click(); });
    // The row is looked up by registration inside the action, after the list has opened, so the
    // seed's order does not matter.
    operate([this] { s.VehGrid.selectCell(0, s.listRowOf(QStringLiteral("ND 123-456"))); });
    operate([this] { s.PageControl4.setActivePage(&s.TabSheet16); });
    // The stored '41' event of 20 November reads "Repair" on row 2, below the one of 14 November.
    EXPECT_EQ(s.sg41.cell(3, 2), "Repair");
    operate([this] { s.Button497Click(); });
    ASSERT_TRUE(s.Panel157.visible());
    s.ComboBox209.choose(QStringLiteral("Right Back"));
    s.ComboBox210.choose(QStringLiteral("Mushroom Plug"));
    s.Edit658.type(QStringLiteral("IR 2210"));
    s.Edit659.type(QStringLiteral("PO 8140"));
    s.Edit660.type(QStringLiteral("84200"));
    s.Memo23.setText(QStringLiteral("Screw in the tread, plugged."));
    grab(host, "tyrerepair.png");
    operate([this] { s.Button498Click(); });

    operate([this] { s.PageControl4.setActivePage(&s.TabSheet15); });
    operate([this] { s.Button252Click(); });
    ASSERT_TRUE(s.Panel106.visible());
    s.Edit449.type(QStringLiteral("12.5"));
    s.ComboBox183.choose(QStringLiteral("1.28"));
    s.ComboBox184.choose(QStringLiteral("1.26"));
    s.ComboBox214.choose(QStringLiteral("Pass"));
    grab(host, "batterytest.png");
}

} // namespace
