// The vehicle bookings with a day's list and each of its two boxes, the
// daily km check's list and the vehicle record's Info, Fuel and Wash tabs,
// as the Qt renderer shows them: every control whole and apart; screenshots
// beside the test program.

#include "fleet/kmcheckscreen.h"
#include "fleet/vehiclebookingscreen.h"
#include "fleet/vehiclescreen.h"
#include "layoutfaults.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

// Shows the fleet screens one after another with known rows and checks each for layout faults
// beside its screenshot. SetUp loads the seed, fixes the clock to this moment and adds the vehicle
// HS 301. Each test stores its own bookings, trips or washes first and then opens the screen
// through its click handler, because the screen reads what is stored by then. A cell or caption is
// asserted before most grabs, so that an empty screen cannot pass.
const QDateTime GuiNow(QDate(2025, 6, 10), QTime(10, 15));

class VehicleBookingsGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        loadSeed({"01-shared.sql", "15-fleet.sql"});
        desktop.fakeClock().set(GuiNow);
        signIn(params(), QStringLiteral("System Administrator"), QStringLiteral("Head Office"));
        form.get<ui::Panel>("Login").hide();
        insert("vehicle", {{"RegNr", "HS 301"}, {"type", "Executive"}, {"branch", "Korvash"}, {"Available", "Y"},
                           {"funeral", "Y"}});
    }

    // Stores a booking of one hour on the clock's day, made the afternoon before, with the branch
    // also as the place. The start has to be before 23:00: QTime wraps at midnight, and the end
    // would land before the start on the same date.
    void booking(const char* reg, const char* branch, const char* who, const QTime& at)
    {
        insert("bookings", {{"bookwhat", "1"}, {"branch", branch}, {"bookwho", who}, {"bookwhere", branch},
                            {"starttime", QDateTime(GuiNow.date(), at)}, {"endtime", QDateTime(GuiNow.date(), at.addSecs(3600))},
                            {"bookdate", QDateTime(QDate(2025, 6, 9), QTime(15, 2, 44))}, {"whatnr", reg}});
    }
};

TEST_F(VehicleBookingsGui, the_bookings_of_a_day_and_both_boxes_show_whole)
{
    booking("HS 301", "Korvash", "Lebo Mokoena", QTime(8, 0));
    booking("HS 301", "Saltrey", "Johannes van der Merwe", QTime(11, 0));
    booking("ND 123-456", "Fenrock", "Thandiwe", QTime(14, 0));
    gui::MainWindowHost host(form);
    host.show();
    fleet::VehicleBookingScreen& b = *form.VehBookings;
    b.VehicleBooking1Click();
    // The bookings of 8:00, 11:00 and 14:00 take rows 1 to 3, so the last one's registration is on
    // row 3.
    ASSERT_EQ(b.sg14.cell(1, 3), "ND 123-456");
    grabTo(host, QStringLiteral("vehicle-bookings-day"));
    // The two boxes are named here and are each checked on their own below, once they are open.
    EXPECT_EQ(lines(layoutFaults(host, b.vehbook, {"Panel82", "Panel83"})), "");

    b.Button173.click();
    ASSERT_TRUE(b.Panel82.visible());
    grabTo(host, QStringLiteral("vehicle-bookings-new"));
    EXPECT_EQ(lines(layoutFaults(host, b.Panel82)), "");
    b.Button175.click();

    // Picking a booked row, here the 11:00 booking for Saltrey, is what brings up the second box.
    b.sg14.selectCell(1, 2);
    ASSERT_TRUE(b.Panel83.visible());
    grabTo(host, QStringLiteral("vehicle-bookings-delete"));
    EXPECT_EQ(lines(layoutFaults(host, b.Panel83)), "");
}

TEST_F(VehicleBookingsGui, the_km_check_list_shows_whole)
{
    gui::MainWindowHost host(form);
    host.show();
    fleet::KmCheckScreen& k = *form.KmCheck;
    k.VehicleKm1Click();
    ASSERT_TRUE(k.vehcheckkm.visible());
    // More than one vehicle is needed for a real choice; the seed's fleet and HS 301 supply them.
    ASSERT_GT(k.KmVehicle.count(), 1);
    k.KmVehicle.choose(k.KmVehicle.items().first());
    k.KmRead.type(QStringLiteral("52100"));
    grabTo(host, QStringLiteral("vehicle-km-check"));
    EXPECT_EQ(lines(layoutFaults(host, k.vehcheckkm)), "");
}

TEST_F(VehicleBookingsGui, the_info_fuel_and_wash_tabs_of_an_opened_vehicle_show_whole)
{
    // Stores a refuelling trip that began daysBack days before the clock's date. The litres are
    // passed as text because they are stored as an operator may write them, with or without
    // decimals or a unit.
    const auto fuel = [&](int startKm, int endKm, const char* litres, int daysBack) {
        insert("trip", {{"vehreg", "HS 301"}, {"driver", "Lebo Mokoena"}, {"reason", "Re-Fuel"}, {"fuell", litres},
                        {"startkm", startKm}, {"endkm", endKm},
                        {"timestart", QDateTime(GuiNow.date().addDays(-daysBack), QTime(8, 0))}});
    };
    fuel(41000, 41200, "52.00", 50);
    fuel(41650, 41700, "48.50lt", 20);
    fuel(42180, 42260, "55", 3);
    insert("vehwash", {{"vehreg", "HS 301"}, {"user", "Ann"}, {"branch", "Korvash"}, {"washdate", "2025/06/09 09:05"},
                       {"reason", "Funeral"}});
    gui::MainWindowHost host(form);
    host.show();
    fleet::VehicleScreen& s = *form.Vehicles;
    s.Vehicles1Click();
    s.VehGrid.selectCell(0, s.listRowOf(QStringLiteral("HS 301")));
    ASSERT_TRUE(s.NewVeh.visible());

    s.PageControl4.choose(s.TabSheet25);
    // 130 is 50 + 80, the kilometres of the trips 20 and 3 days back. The 200 km of the trip 50
    // days back are not in it.
    ASSERT_EQ(s.info.Label2414.caption(), "130");
    grabTo(host, QStringLiteral("vehicle-info-tab"));
    EXPECT_EQ(lines(layoutFaults(host, s.TabSheet25)), "");

    s.PageControl4.choose(s.TabSheet26);
    // From the first trip's end at 41200 to the second one's start at 41650 is 450 km. Over 48.5
    // litres that gives 9.278, and the expected text stops at 9.27 without rounding up. The "lt"
    // after the litres must not spoil the number.
    ASSERT_EQ(s.fuel.sg102.cell(5, 1), "9.27");
    grabTo(host, QStringLiteral("vehicle-fuel-tab"));
    EXPECT_EQ(lines(layoutFaults(host, s.TabSheet26)), "");

    s.PageControl4.choose(s.TabSheet27);
    ASSERT_EQ(s.wash.sg46.cell(0, 1), "Ann");
    grabTo(host, QStringLiteral("vehicle-wash-tab"));
    EXPECT_EQ(lines(layoutFaults(host, s.TabSheet27)), "");
}

} // namespace
