/*
 * Shows one vehicle's planned service in three places and saves a picture of each: the due list on
 * the register, the fleet test panel and the service panel over the record. The fixture seeds the
 * fleet, signs in and plans the service, and the single test then walks through the places in that
 * order. The planned service must be stored before Vehicles1Click opens the register.
 */
#include "fleet/vehiclescreen.h"
#include "gui/mainwindowhost.h"
#include "gui/renderer.h"
#include "support/mainwindowfixture.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The service panel over a seeded vehicle's record, the fleet test panel and
// the services due list on the register, grabbed for a reviewer.
class VehicleServicesGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        loadSeed({"01-shared.sql", "15-fleet.sql"});
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(QDateTime(QDate(2026, 12, 14), QTime(9, 5)));
        signIn(params(), QStringLiteral("ann"), QStringLiteral("Workshop"));
        form.get<ui::Panel>("Login").hide();
        // The planned day is four days after the fixed clock, which the test relies on when it
        // expects this vehicle first in the due list.
        exec("UPDATE vehicle SET servord = 'PO 4411', servplan = '2026/12/18', servtyp = 'Major', servint = '15000', "
             "servmon = '6' WHERE RegNr = 'ND 123-456'");
    }

    void grab(gui::MainWindowHost& host, const char* name)
    {
        host.renderer().flush();
        QCoreApplication::processEvents();
        const QString file = QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromLatin1(name);
        EXPECT_TRUE(host.grab().save(file)) << file.toStdString();
    }

    void operate(const std::function<void()>& action) { form.desktop().dispatcher().operatorInput(action); }

    fleet::VehicleScreen& s = *form.Vehicles;
};

TEST_F(VehicleServicesGui, service_panel_fleet_test_and_services_list_grab_to_pngs)
{
    gui::MainWindowHost host(form);
    host.show();
    operate([this] { s.Vehicles1Click(); });
    s.CheckBox403.toggle();
    ASSERT_TRUE(s.sg25.visible());
    // Column first, then row: row 0 holds the headings, so this is the first vehicle listed.
    EXPECT_EQ(s.sg25.cell(0, 1), "ND 123-456") << "the nearest service first";
    grab(host, "vehicleservices_due.png");

    s.Button237.click();
    ASSERT_TRUE(s.Panel3.visible());
    grab(host, "vehiclefleettest.png");
    s.Button239.click();

    operate([this] { s.VehGrid.selectCell(0, s.listRowOf(QStringLiteral("ND 123-456"))); });
    // The vehicle's row is selected before its service page is opened, so the panel belongs to
    // this vehicle's record.
    operate([this] { s.PageControl4.setActivePage(&s.TabSheet17); });
    s.Button245.click();
    ASSERT_TRUE(s.Panel5.visible());
    s.CheckBox504.toggle();
    s.Edit671.type(QStringLiteral("Ferodo"));
    s.Memo1.setText(QStringLiteral("Front pads at 4 mm.\r\nOil and filters changed."));
    grab(host, "vehicleservice.png");
}

} // namespace
