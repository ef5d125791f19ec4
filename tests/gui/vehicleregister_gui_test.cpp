/*
 * Drives the vehicle register as an operator would, against a seeded database and a fixed clock,
 * and saves a picture of each state it reaches. The fixture signs in and hides the login panel; a
 * test that needs more rows or other rights sets them before it opens the list with
 * Vehicles1Click. From there the tests select a vehicle's row, switch to a page of its record and
 * open a panel. Assertions on visibility, cells and captions come before many of the grabs, so a
 * picture is backed by a check on the state it shows. The pictures land beside the test program
 * and replace those of an earlier run.
 */
#include "fleet/vehiclescreen.h"
#include "gui/mainwindowhost.h"
#include "gui/renderer.h"
#include "support/mainwindowfixture.h"

#include <QCoreApplication>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The vehicle register as Funerals > "Vehicles" opens it on the seeded
// demonstration fleet: the list, the header of a new vehicle, and the
// images panel with its list and the upload panel.
class VehicleRegisterGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Fatal assertions return only from the function they stand in, so both the base SetUp and
        // the seeding are followed by this test. Without it the later steps would run on a
        // database that was not prepared.
        if (HasFatalFailure())
            return;
        loadSeed({"01-shared.sql", "15-fleet.sql"});
        if (HasFatalFailure())
            return;
        // The dates in the tests' rows are chosen around this day: a service planned for
        // 2026/12/18 lies four days ahead of it.
        desktop.fakeClock().set(QDateTime(QDate(2026, 12, 14), QTime(9, 5)));
        signIn(params(), QStringLiteral("ann"), QStringLiteral("Workshop"));
        form.get<ui::Panel>("Login").hide();
        // Two images of different types for one vehicle, so that choosing "All" has more than one
        // type to list. The image1 values are single letters and not pictures; the test reads the
        // list's text only.
        exec("INSERT INTO vehimage123456 (vehreg, `user`, description, datemod, imagetype, itype, image1) VALUES "
             "('ND 123-456', 'ann', 'Licence disk 2027', '2026-12-01 10:00:00', 'pdf', 'Licence-Disk', 'x'), "
             "('ND 123-456', 'ann', 'Front after the service', '2026-12-02 11:00:00', 'jpg', 'General', 'y')");
    }

    // Flushes the renderer and lets Qt handle its pending events first, so the picture shows the
    // latest state of the controls. The whole window is grabbed, while the lookup of the "Vehicle"
    // widget only proves that the screen exists. A failed ASSERT here leaves this helper but not
    // the calling test. The name needs its extension, since QPixmap::save takes the format from
    // it.
    void grab(gui::MainWindowHost& host, const char* name)
    {
        host.renderer().flush();
        QCoreApplication::processEvents();
        const QWidget* screen = host.widgetOf(QStringLiteral("Vehicle"));
        ASSERT_NE(screen, nullptr);
        const QString file = QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromLatin1(name);
        EXPECT_TRUE(host.grab().save(file)) << file.toStdString();
    }

    // Runs an action through the dispatcher as operator input. The tests wrap direct calls of
    // screen handlers such as Vehicles1Click in it, whereas click, toggle, choose and type are
    // called on the controls without it.
    void operate(const std::function<void()>& action) { form.desktop().dispatcher().operatorInput(action); }

    // Base classes are constructed before members, so form already exists when this reference is
    // bound.
    fleet::VehicleScreen& s = *form.Vehicles;
};

TEST_F(VehicleRegisterGui, register_record_header_and_images_grab_to_pngs)
{
    gui::MainWindowHost host(form);
    host.show();
    operate([this] { s.Vehicles1Click(); });
    host.renderer().flush();
    QCoreApplication::processEvents();
    // The cast yields null both when no such widget exists and when it is not a QTableWidget, so
    // the assertion below covers the two cases.
    auto* grid = qobject_cast<QTableWidget*>(host.widgetOf(QStringLiteral("VehGrid")));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isVisible());
    // Qt's item takes the row first and then the column, the reverse of cell and selectCell on the
    // ui grids. Row 0 holds the headings, so the first vehicle is on row 1.
    EXPECT_EQ(grid->item(1, 0)->text(), "NP 56-789"); // Saltrey first: branches descending
    EXPECT_EQ(grid->item(0, 0)->text(), "Reg Nr");
    grab(host, "vehicleregister.png");

    operate([this] { s.CreateVehClick(); });
    operate([this] { s.NewReg.setText(QStringLiteral("NP 77")); });
    grab(host, "vehiclerecord_new.png");

    operate([this] { s.images.open(); });
    s.images.combobox99.choose(QStringLiteral("ND 123-456"));
    s.images.combobox100.choose(QStringLiteral("All"));
    operate([this] { s.images.Button208Click(); });
    // Column 4 is read on rows 1 and 2 and either may hold the description, so the check does not
    // depend on the order in which the two images are listed.
    EXPECT_EQ((QStringList{s.images.sg39.cell(4, 1), s.images.sg39.cell(4, 2)}).contains(QStringLiteral("Front after the service")), true);
    grab(host, "vehicleimages.png");
}

// The services due list and the fleet test on the register, and the service
// panel over a vehicle's record with a planned service.
TEST_F(VehicleRegisterGui, services_due_fleet_test_and_service_panel_grab_to_pngs)
{
    // Plans a service before the register is opened, so that the due list has this vehicle to show
    // and its record has an order number and type for the service panel.
    exec("UPDATE vehicle SET servord = 'PO 4411', servplan = '2026/12/18', servtyp = 'Major', servint = '15000', "
         "servmon = '6' WHERE RegNr = 'ND 123-456'");
    gui::MainWindowHost host(form);
    host.show();
    operate([this] { s.Vehicles1Click(); });
    s.fleetTest.CheckBox403.toggle();
    ASSERT_TRUE(s.fleetTest.sg25.visible());
    EXPECT_EQ(s.fleetTest.sg25.cell(0, 1), "ND 123-456") << "the nearest service first";
    grab(host, "vehicleservices_due.png");

    s.Button237.click();
    ASSERT_TRUE(s.fleetTest.Panel3.visible());
    grab(host, "vehiclefleettest.png");
    s.fleetTest.Button239.click();

    // The row is looked up by registration number rather than written as a number, so the
    // selection still finds the vehicle if the seed or the sorting of the list changes.
    operate([this] { s.VehGrid.selectCell(0, s.listRowOf(QStringLiteral("ND 123-456"))); });
    operate([this] { s.PageControl4.setActivePage(&s.TabSheet17); });
    s.service.Button245.click();
    ASSERT_TRUE(s.servicePanel.Panel5.visible());
    s.servicePanel.CheckBox504.toggle();
    s.servicePanel.Edit671.type(QStringLiteral("Ferodo"));
    s.servicePanel.Memo1.setText(QStringLiteral("Front pads at 4 mm.\r\nOil and filters changed."));
    grab(host, "vehicleservice.png");
}

// The Branch tab after a transfer whose km came from the last trip, and the
// receive panel over the Parts tab for a part still waiting.
TEST_F(VehicleRegisterGui, branch_transfer_and_part_receipt_grab_to_pngs)
{
    // The closing reading, 84480, is the figure the transfer must pick up. It differs from the
    // trip's start (84100) and from the earlier event (61020), so the check on sg43 can tell which
    // source was used.
    exec("INSERT INTO trip (vehreg, startkm, endkm) VALUES ('ND 123-456', '84100', '84480')");
    exec("INSERT INTO vehevent (vehreg, vehwhat, vehwhen, vehuser, nowdate, vehres, vehkm, vehwheel) VALUES "
         "('ND 123-456', '7', '2026-06-01', 'ann', '2026-06-01', 'Korvash', '61020', 'Dravell')");
    exec("INSERT INTO vehpart (vehreg, part, quan, price, pord, partwho, partwhen, partrec, partrecwho, partrecwhen) "
         "VALUES ('ND 123-456', 'Rear shock absorbers', '2', '3400', 'PO 8120', 'ann', '2026-12-01 10:00:00', 'N', "
         "'None', '2001-01-01')");
    // The tranid was not given when the part was inserted, so it is read back from vehpart to give
    // the order the same one. This must follow that insert, and with no WHERE it makes an order
    // for each row vehpart holds.
    exec("INSERT INTO orders (tranid, ordcat, veh1, item1, item1quan, pr1) "
         "SELECT tranid, 'Parts', vehreg, part, quan, price FROM vehpart");
    gui::MainWindowHost host(form);
    host.show();
    operate([this] { s.Vehicles1Click(); });
    operate([this] { s.VehGrid.selectCell(0, s.listRowOf(QStringLiteral("ND 123-456"))); });
    operate([this] { s.PageControl4.setActivePage(&s.TabSheet18); });
    s.transfer.ComboBox121.choose(QStringLiteral("Head Office"));
    s.transfer.Button233.click();
    EXPECT_EQ(s.transfer.sg43.cell(2, 2), "84480");
    EXPECT_EQ(s.NewVehBr.text(), "Head Office");
    grab(host, "vehiclebranchtransfer.png");

    operate([this] { s.PageControl4.setActivePage(&s.TabSheet22); });
    operate([this] { s.parts.sg23.selectCell(0, 1); });
    ASSERT_TRUE(s.parts.Panel111.visible());
    // The caption joins the quantity and the name of the inserted part: quan '2' and part 'Rear
    // shock absorbers'.
    EXPECT_EQ(s.parts.Label1790.caption(), "2 X Rear shock absorbers");
    grab(host, "vehiclereceivepart.png");
}

// The Damage tab listing a vehicle's reports and the damage detail panel of
// an opened report with its salary deduction done and a repair decided.
TEST_F(VehicleRegisterGui, damage_list_and_damage_detail_grab_to_pngs)
{
    // The first report has its salary deduction done, with the user and time that the detail panel
    // must show. The second is mostly empty, with N flags and NULLs, so the list is also drawn for
    // a report on which little has been filled in.
    exec("INSERT INTO vehhist (vehreg, refnr, reqnr, reqdate, amount, ordnr, repaired, kmread, detail, compl, "
         "updateby, reporter, driver, whatwrong, branchcomm, fixed, saldeduc, saldone, salwho, salwhen, whenrep, "
         "reprefnr, daterep, irnr, netcheck, mustrep, mustrepwho, mustrepwhen) VALUES "
         "('ND 123-456', 'DR 2026/14', 'RQ 881', '2026-11-30', '4250.00', '7731', 'Fix-It Panel Beaters', '84210', "
         "'Left rear door dented', 'C2', 'ann', 'Thandi Mokoena', 'Bongani Dube', 'Reversed into a gate post', "
         "'Driver reversed at the Dravell chapel.\r\nDoor and tail light to be replaced.', 'N', 'Y', 'Y', 'ann', "
         "'2026-12-10 14:32:05', '2026-12-08', 'FX-5521', '2026-11-30 16:05:00', 'IR 114/26', 'Y', 'Y', 'ann', "
         "'2026-12-01 09:00:00'), "
         "('ND 123-456', 'DR 2026/15', '', '2026-12-03', '', '', '', '84390', 'Windscreen chipped', '', 'ann', "
         "'ann', 'Bongani Dube', 'Stone chip', '', 'N', 'N', 'N', 'N', '2005-01-01', '2026-12-03', '', "
         "'2026-12-03 08:10:00', '', NULL, ' ', NULL, NULL)");
    // Names the signed-in user as the one who decides repairs. It is set before the register opens
    // and the report is selected.
    settings = platform::EditionSettings::parse(QStringLiteral("RepairDeciders = ann\n"));
    gui::MainWindowHost host(form);
    host.show();
    operate([this] { s.Vehicles1Click(); });
    operate([this] { s.VehGrid.selectCell(0, s.listRowOf(QStringLiteral("ND 123-456"))); });
    s.damage.CheckBox134.toggle();
    EXPECT_EQ(s.damage.sgd6.cell(5, 2), "Windscreen chipped");
    grab(host, "vehicledamagelist.png");

    // Row 1 is the report with the deduction done. Its salwho and salwhen give the caption below:
    // 2026-12-10 14:32:05 is shown day first, after the name and two spaces.
    operate([this] { s.damage.sgd6.selectCell(1, 1); });
    ASSERT_TRUE(s.damageReport.Panel65.visible());
    EXPECT_EQ(s.damageReport.Label1544.caption(), "ann  10/12/2026 14:32:05");
    grab(host, "vehicledamagedetail.png");
}

// The tyre repair panel and the battery test panel over a vehicle's record
// with a check, a repair and a battery test listed.
TEST_F(VehicleRegisterGui, tyre_repair_and_battery_test_over_the_record_grab_to_pngs)
{
    // Replaces the rights left by the sign-in with a string built from these numbers, before the
    // register and its tyre and battery panels are opened.
    form.login.SecureString = testsupport::rightsWith({1, 23, 85, 86});
    // Event 41 is the repair. The tyre list is expected to read "Repair" on row 2, below the
    // headings and one other row.
    exec("INSERT INTO vehevent (vehreg, vehwhat, vehwhen, vehuser, nowdate, vehres, vehres2, vehres3, vehkm, "
         "vehwheel) VALUES ('ND 123-456', '4', '2026-11-14', 'ann', '2026-11-14', '7', '6', '6', '84020', "
         "'Left Front'), ('ND 123-456', '41', '2026-11-20', 'ann', '2026-11-20', 'Mushroom Plug', '', '', "
         "'84200', 'Right Back')");
    // The six readings of vehres2 share one field, parted by spaces, while the panel takes such
    // values through separate combo boxes.
    exec("INSERT INTO vehevent (vehreg, vehwhat, vehwhen, vehuser, nowdate, vehres, vehres2, battpass) VALUES "
         "('ND 123-456', '2', '2026-11-14', 'ann', '2026-11-14', '12.6', '1.28 1.28 1.26 1.28 1.28 1.26', 'Pass')");
    gui::MainWindowHost host(form);
    host.show();
    operate([this] { s.Vehicles1Click(); });
    operate([this] { s.VehGrid.selectCell(0, s.listRowOf(QStringLiteral("ND 123-456"))); });
    operate([this] { s.PageControl4.setActivePage(&s.TabSheet16); });
    EXPECT_EQ(s.tyres.sg41.cell(3, 2), "Repair");
    operate([this] { s.tyres.Button497Click(); });
    ASSERT_TRUE(s.tyres.Panel157.visible());
    s.tyres.ComboBox209.choose(QStringLiteral("Right Back"));
    s.tyres.ComboBox210.choose(QStringLiteral("Mushroom Plug"));
    s.tyres.Edit658.type(QStringLiteral("IR 2210"));
    s.tyres.Edit659.type(QStringLiteral("PO 8140"));
    s.tyres.Edit660.type(QStringLiteral("84200"));
    s.tyres.Memo23.setText(QStringLiteral("Screw in the tread, plugged."));
    grab(host, "tyrerepair.png");
    operate([this] { s.tyres.Button498Click(); });

    operate([this] { s.PageControl4.setActivePage(&s.TabSheet15); });
    operate([this] { s.battery.Button252Click(); });
    ASSERT_TRUE(s.battery.Panel106.visible());
    s.battery.Edit449.type(QStringLiteral("12.5"));
    s.battery.ComboBox183.choose(QStringLiteral("1.28"));
    s.battery.ComboBox184.choose(QStringLiteral("1.26"));
    s.battery.ComboBox214.choose(QStringLiteral("Pass"));
    grab(host, "batterytest.png");
}

// The logbook panel, the roadworthiness panel and the licence renewal panel
// over a vehicle's record.
TEST_F(VehicleRegisterGui, logbook_roadworthiness_and_renewal_panels_grab_to_pngs)
{
    // These tests need other rights than the tyre and battery ones, so the string is built anew
    // here, again before the register is opened.
    form.login.SecureString = testsupport::rightsWith({1, 23, 91, 97, 98});
    exec("INSERT INTO vehevent (vehreg, vehwhat, vehwhen, vehuser, nowdate, vehres) VALUES "
         "('ND 123-456', '22', '2026-11-02', 'ann', '2026-11-02', 'Failed: lights')");
    gui::MainWindowHost host(form);
    host.show();
    operate([this] { s.Vehicles1Click(); });
    operate([this] { s.VehGrid.selectCell(0, s.listRowOf(QStringLiteral("ND 123-456"))); });
    operate([this] { s.PageControl4.setActivePage(&s.TabSheet19); });
    operate([this] { s.finance.Button254Click(); });
    ASSERT_TRUE(s.finance.Panel108.visible());
    s.finance.ComboBox122.choose(QStringLiteral("Yes"));
    s.finance.Edit690.type(QStringLiteral("Brannock Funeral Services"));
    grab(host, "vehiclelogbook.png");
    operate([this] { s.finance.Button255Click(); });

    // The roadworthiness panel is opened from the page that is already active, so no change of
    // page is needed after the logbook.
    operate([this] { s.finance.Button513Click(); });
    ASSERT_TRUE(s.finance.Panel67.visible());
    s.finance.ComboBox218.type(QStringLiteral("Pass"));
    grab(host, "vehiclecor.png");
    operate([this] { s.finance.Button514Click(); });

    operate([this] { s.renewal.open(); });
    ASSERT_TRUE(s.renewal.Panel4.visible());
    s.renewal.Edit465.type(QStringLiteral("PO 9120"));
    grab(host, "vehiclerenewal.png");
}

} // namespace
