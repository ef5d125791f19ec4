// The register's fleet test and its three due lists against the real
// server: the next test on every vehicle, the vehicles of a results day,
// the result row, the audit rows, and the battery, tyre and service lists.

#include "fleetscreentest.h"

#include <gtest/gtest.h>

namespace {

// Drives the register's fleet-test panel through its own controls over rows put straight into
// vehicle and vehevent, then compares the stored rows, the audit rows and the grid text. A test
// stores its vehicles and events first, opens the register, and only then presses a button or
// ticks a list box, because the presets are taken at opening and a due list is filled at its first
// tick. The fake clock stands at this moment, so a date preset from the clock can be compared
// exactly.
const QDateTime FleetNow(QDate(2027, 3, 10), QTime(10, 15));

class FleetTest : public testsupport::FleetScreenTest
{
protected:
    FleetTest()
        : FleetScreenTest(FleetNow, {1, 23, 96})
    {
    }

    // The extra cells go behind the three defaults and nothing here merges a repeated column, so
    // pass only columns other than RegNr, branch and type.
    void vehicle(const char* reg, std::initializer_list<testsupport::Cell> more = {})
    {
        std::vector<testsupport::Cell> cells{{"RegNr", reg}, {"branch", "Workshop"}, {"type", "2 X 4"}};
        cells.insert(cells.end(), more.begin(), more.end());
        insertAll("vehicle", cells);
    }

    // The code lands in vehwhat and decides which list reads the event: the tests below use "10"
    // for the results day, "2" for a battery test and "4" for a tyre check; a saved fleet-test
    // result comes back as "9".
    void event(const char* reg, const char* code, const QDateTime& when, std::initializer_list<testsupport::Cell> more = {})
    {
        std::vector<testsupport::Cell> cells{{"vehreg", reg}, {"vehwhat", code}, {"vehwhen", when}};
        cells.insert(cells.end(), more.begin(), more.end());
        insertAll("vehevent", cells);
    }

    /** The register as Funerals > "Vehicles" opens it. */
    void openRegister() { s.Vehicles1Click(); }
};

TEST_F(FleetTest, the_next_test_goes_on_every_vehicle_and_the_three_audit_rows_are_exact)
{
    // The notice starts as "y" so that the update below can be seen putting it back to "n".
    vehicle("FT 1", {{"nettest", QDateTime(QDate(2027, 2, 1), QTime(8, 0))}, {"nettestnotice", "y"}});
    vehicle("FT 2", {{"nettest", QDateTime(QDate(2027, 2, 3), QTime(9, 30))}, {"vehsold", "Y"}});
    vehicle("FT 3", {{"nettest", QDateTime(QDate(2027, 2, 5), QTime(11, 45))}});
    openRegister();
    // Preset from the last vehicle listed (the sold one is not).
    EXPECT_EQ(s.fleetTest.dt43.date(), QDate(2027, 2, 5));
    EXPECT_EQ(s.fleetTest.dt71.time(), QTime(11, 45));

    // One item is planted before the panel opens, to show that opening clears the text of the box
    // but not its items.
    s.fleetTest.ComboBox124.setItems({QStringLiteral("FT 1")});
    s.fleetTest.ComboBox124.setText(QStringLiteral("FT 1"));
    s.Button237.click();
    ASSERT_TRUE(s.fleetTest.Panel3.visible());
    EXPECT_EQ(s.fleetTest.dt72.date(), FleetNow.date());
    EXPECT_FALSE(s.fleetTest.CheckBox384.checked());
    EXPECT_EQ(s.fleetTest.ComboBox124.text(), QString());
    EXPECT_EQ(s.fleetTest.ComboBox124.items(), QStringList{"FT 1"}) << "the list stays";

    s.fleetTest.dt43.choose(QDate(2027, 4, 2));
    // The 33 seconds are there to be cut: 14:45:33 must be stored as 14:45:00.
    s.fleetTest.dt71.choose(QDateTime(QDate(2027, 4, 2), QTime(14, 45, 33)));
    s.fleetTest.Button238.click();
    // The update has no regard for sold vehicles: FT 2 is left out of the register's list, yet
    // gets the new date as well.
    EXPECT_EQ(all(QStringLiteral("SELECT RegNr, DATE_FORMAT(nettest, '%Y-%m-%d %T'), nettestnotice FROM vehicle ORDER BY tranid")),
              (QStringList{"FT 1|2027-04-02 14:45:00|n", "FT 2|2027-04-02 14:45:00|n", "FT 3|2027-04-02 14:45:00|n"}));

    s.fleetTest.Button239.click();
    EXPECT_FALSE(s.fleetTest.Panel3.visible());
    // The member number stands on the opening row only. On the other two the column is an empty
    // string, since a NULL would read back as "(null)".
    EXPECT_EQ(all(QStringLiteral("SELECT `User`, Description, COALESCE(Member, '(null)'), mac FROM accesslog "
                                 "WHERE Description LIKE '%fleet test%' ORDER BY tranid")),
              (QStringList{"Sipho|Vehicle fleet test opened  |00012345|" + kWorkstationId,
                           "Sipho|Vehicle fleet test updated||" + kWorkstationId,
                           "Sipho|vehicle fleet test closed||" + kWorkstationId}));
}

TEST_F(FleetTest, each_click_on_enter_results_now_appends_the_vehicles_of_the_results_day)
{
    const QDate day(2027, 3, 8);
    vehicle("FT 1", {{"chnet", "Y"}});
    vehicle("FT 2", {{"chnet", "Y"}});
    vehicle("FT 3", {{"chnet", "N"}});
    vehicle("FT 4", {{"chnet", "Y"}});
    vehicle("FT 5", {{"chnet", "Y"}});
    event("FT 1", "10", QDateTime(day, QTime(0, 0)));
    event("FT 1", "10", QDateTime(day, QTime(15, 0)));   // listed once however many
    // Midnight of the next day is already outside, while 23:59 on FT 5 is still inside: the day
    // runs from 00:00 up to, but not including, the next 00:00.
    event("FT 2", "10", QDateTime(day.addDays(1), QTime(0, 0)));
    event("FT 3", "10", QDateTime(day, QTime(0, 0)));    // not in the test
    event("FT 4", "2", QDateTime(day, QTime(0, 0)));     // another kind of event
    event("FT 5", "10", QDateTime(day, QTime(23, 59)));
    openRegister();
    s.Button237.click();
    s.fleetTest.dt72.choose(day);
    // The first toggle ticks the box and the second unticks it; both run the search and append to
    // what is there, so two vehicles become four items.
    s.fleetTest.CheckBox384.toggle();
    s.fleetTest.CheckBox384.toggle();
    EXPECT_EQ(s.fleetTest.ComboBox124.items(), (QStringList{"FT 1", "FT 5", "FT 1", "FT 5"}));

    s.fleetTest.ComboBox124.choose(QStringLiteral("FT 5"));
    s.fleetTest.ComboBox125.choose(QStringLiteral("Pass"));
    s.fleetTest.Button240.click();
    // vehwhen takes the chosen results day at midnight, not the clock's 10 March 10:15; the moment
    // of entry goes to nowdate.
    EXPECT_EQ(all(QStringLiteral("SELECT vehreg, DATE_FORMAT(vehwhen, '%Y-%m-%d %T'), vehuser, nowdate IS NOT NULL, vehres FROM vehevent "
                                 "WHERE vehwhat = '9'")),
              QStringList{"FT 5|2027-03-08 00:00:00|Sipho|1|Pass"});
    EXPECT_EQ(s.fleetTest.ComboBox125.items(), (QStringList{"Pass", "Fail"})) << "both lists keep their items";
    EXPECT_EQ(s.fleetTest.ComboBox124.items().size(), 4);
}

TEST_F(FleetTest, the_battery_list_shows_the_newest_test_and_two_blanks_for_none)
{
    vehicle("BT 1", {{"chbat", "Y"}, {"nextbat", QDate(2027, 5, 1)}});
    vehicle("BT 2", {{"chbat", "Y"}, {"nextbat", QDate(2027, 6, 1)}});
    vehicle("BT 3", {{"chbat", "N"}, {"nextbat", QDate(2027, 7, 1)}});
    // The newer test is stored first, so a list that took the last inserted row would show 11.9
    // and fail.
    event("BT 1", "2", QDateTime(QDate(2027, 3, 1), QTime(0, 0)), {{"vehres", "12.6"}, {"vehres2", "1250"}, {"vehres3", "Good"}});
    event("BT 1", "2", QDateTime(QDate(2026, 3, 1), QTime(0, 0)), {{"vehres", "11.9"}, {"vehres2", "1100"}, {"vehres3", "Weak"}});
    // Newer than both battery tests but of another kind; it must not become the last result.
    event("BT 1", "3", QDateTime(QDate(2027, 3, 5), QTime(0, 0)), {{"vehres", "new"}});
    openRegister();
    // The tyre list is opened first so that ticking the battery box has something to hide and a
    // box to untick.
    s.fleetTest.CheckBox383.toggle();
    s.fleetTest.CheckBox382.toggle();
    EXPECT_TRUE(s.fleetTest.sg21.visible());
    EXPECT_FALSE(s.fleetTest.sg22.visible());
    EXPECT_FALSE(s.fleetTest.CheckBox383.checked());
    EXPECT_EQ(s.fleetTest.sg21.rowCells(0), (QStringList{"Reg Nr", "Next Check", "Last Result"}));
    // The latest next check comes first. The three results are joined by single blanks, which is
    // why a vehicle without a test shows two blanks and not an empty cell.
    EXPECT_EQ(listed(s.fleetTest.sg21), (QStringList{"BT 2|01/06/2027|  ", "BT 1|01/05/2027|12.6 1250 Good"}));

    // Filled once: a later tick only shows it again.
    vehicle("BT 4", {{"chbat", "Y"}, {"nextbat", QDate(2027, 8, 1)}});
    s.fleetTest.CheckBox382.toggle();
    EXPECT_FALSE(s.fleetTest.sg21.visible());
    s.fleetTest.CheckBox382.toggle();
    EXPECT_EQ(listed(s.fleetTest.sg21).size(), 2);
    openRegister();
    EXPECT_FALSE(s.fleetTest.CheckBox382.checked());
    EXPECT_FALSE(s.fleetTest.sg21.visible());
    EXPECT_EQ(listed(s.fleetTest.sg21).size(), 2) << "the register's opening hides the list, keeping its rows";
}

TEST_F(FleetTest, the_tyre_list_shows_the_newest_five_checks_that_exist_newest_first)
{
    vehicle("TY 1", {{"chtyr", "Y"}, {"nexttyr", QDate(2027, 4, 1)}});
    vehicle("TY 2", {{"chtyr", "Y"}, {"nexttyr", QDate(2027, 5, 1)}});
    vehicle("TY 3", {{"chtyr", "Y"}, {"nexttyr", QDate(2027, 3, 1)}});
    // Each check carries its month as the result, so the seven checks must read "7 6 5 4 3", with
    // months 2 and 1 dropped.
    for (int month = 1; month <= 7; ++month)
        event("TY 1", "4", QDateTime(QDate(2026, month, 1), QTime(0, 0)), {{"vehres", QString::number(month)}});
    event("TY 2", "4", QDateTime(QDate(2026, 1, 1), QTime(0, 0)), {{"vehres", "6"}, {"vehres2", "x"}});
    event("TY 2", "4", QDateTime(QDate(2026, 2, 1), QTime(0, 0)), {{"vehres", "5"}});
    // The newest event of TY 2 has another code, so its 9 must not appear; nor does the "x" in
    // vehres2 above, as this list shows vehres alone.
    event("TY 2", "5", QDateTime(QDate(2026, 3, 1), QTime(0, 0)), {{"vehres", "9"}});
    openRegister();
    // Services first, then tyres: the services grid gives way but its box stays ticked, unlike the
    // battery and tyre boxes, which untick each other.
    s.fleetTest.CheckBox403.toggle();
    s.fleetTest.CheckBox383.toggle();
    EXPECT_TRUE(s.fleetTest.sg22.visible());
    EXPECT_FALSE(s.fleetTest.sg25.visible());
    EXPECT_TRUE(s.fleetTest.CheckBox403.checked()) << "the services box stays as it is";
    EXPECT_EQ(listed(s.fleetTest.sg22), (QStringList{"TY 2|01/05/2027|5 6", "TY 1|01/04/2027|7 6 5 4 3", "TY 3|01/03/2027|"}));
}

TEST_F(FleetTest, vehicle_services_are_listed_fully_by_km_to_the_next_service)
{
    // Sixteen vehicles stored furthest from their service first.
    for (int i = 0; i < 16; ++i) {
        const QByteArray reg = "SV " + QByteArray::number(i);
        // The distance left is 15000 - 1000 * i: 15000 km for SV 0 down to 0 km for SV 15, the
        // reverse of the order wanted in the list.
        vehicle(reg.constData(), {{"chser", "Y"}, {"odometer", "100000"},
                                  {"nextserv", QString::number(100000 + 15000 - 1000 * i)}});
    }
    vehicle("SV X", {{"chser", "Y"}, {"odometer", "50000"}});   // no next service: overdue by all its km
    vehicle("SV Y", {{"chser", "N"}, {"odometer", "1"}, {"nextserv", "2"}});
    openRegister();
    s.fleetTest.CheckBox382.toggle();
    s.fleetTest.CheckBox403.toggle();
    EXPECT_TRUE(s.fleetTest.sg25.visible());
    EXPECT_FALSE(s.fleetTest.sg21.visible());
    EXPECT_TRUE(s.fleetTest.CheckBox382.checked());
    EXPECT_EQ(s.fleetTest.sg25.rowCells(0), (QStringList{"Veh Reg", "Km", "To Next"}));
    const QStringList rows = listed(s.fleetTest.sg25);
    // Sixteen numbered vehicles and SV X; SV Y is left out because its chser is "N".
    ASSERT_EQ(rows.size(), 17);
    // A missing next service counts as 0, so 0 - 50000 gives -50000 and puts the vehicle at the
    // top.
    EXPECT_EQ(rows.first(), "SV X|50000|-50000");
    EXPECT_EQ(rows.value(1), "SV 15|100000|0");
    EXPECT_EQ(rows.last(), "SV 0|100000|15000");
    // The third column is compared as numbers, because as text "10000" would come before "2000".
    for (int i = 1; i < rows.size(); ++i)
        EXPECT_LE(rows[i - 1].section(QLatin1Char('|'), 2).toLongLong(), rows[i].section(QLatin1Char('|'), 2).toLongLong())
            << rows[i].toStdString();

    // Filled while its first row is empty: a later tick only shows it.
    vehicle("SV Z", {{"chser", "Y"}, {"odometer", "1"}, {"nextserv", "1"}});
    s.fleetTest.CheckBox403.toggle();
    EXPECT_FALSE(s.fleetTest.sg25.visible());
    s.fleetTest.CheckBox403.toggle();
    EXPECT_EQ(listed(s.fleetTest.sg25), rows);
}

TEST_F(FleetTest, a_stored_km_that_is_no_number_ends_the_services_list_with_the_rows_before_it)
{
    vehicle("SV 1", {{"chser", "Y"}, {"odometer", "1000"}, {"nextserv", "5000"}});
    // "12k" cannot be turned into a whole number, so the fill stops here with an error on the
    // desktop: SV 1 keeps its 5000 - 1000 = 4000 and SV 3 is not reached.
    vehicle("SV 2", {{"chser", "Y"}, {"odometer", "12k"}, {"nextserv", "5000"}});
    vehicle("SV 3", {{"chser", "Y"}, {"odometer", "1000"}, {"nextserv", "2000"}});
    openRegister();
    s.fleetTest.CheckBox403.toggle();
    EXPECT_EQ(desktop.errors(), QStringList{"'12k' is not a valid integer value"});
    EXPECT_EQ(listed(s.fleetTest.sg25), QStringList{"SV 1|1000|4000"});
}

} // namespace
