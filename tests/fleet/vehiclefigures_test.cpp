// What the vehicle record's tabs work out and open by themselves, against the
// real server: the km of the three 30-day windows, the fuel table with its
// litre texts and economy, the washes, each filled once per opened vehicle;
// past battery charges, tracking-unit events, tyre repairs and services
// opened into their panels; the service type's caption; the event log's
// "Waiting" and "Completed".

#include "fleet/vehiclefigures.h"
#include "fleetscreentest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The last day of a month, counted back in days and not in months: 30 days earlier is 1 March, 60
// days is 30 January and 90 days is 31 December 2024.
const QDateTime FigNow(QDate(2025, 3, 31), QTime(14, 20));
const QString FigReg = QStringLiteral("FIG 1");

TEST(FuelLitreText, drops_a_trailing_t_then_T_then_L_then_l_once_each)
{
    // The four letters are tried in a fixed order, each once. "45.50lt" loses its t and then its
    // l; "40tt" loses one t and keeps the other, as t is not tried again. The blank in "30L "
    // hides the L from the check at the end, so that text stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"45.50lt", "45.50"}, {"45.50LT", "45.50"}, {"45.50Lt", "45.50"}, {"40l", "40"},   {"40", "40"},
        {"40tt", "40t"},      {"lt", ""},           {"30L ", "30L "},     {"Edit536", "Edit536"},
    };
    for (auto [stored, shown] : cases)
        EXPECT_EQ(fleet::FuelLitreText(QString::fromLatin1(stored)), QString::fromLatin1(shown)) << stored;
}

// The result is in hundredths of a litre, so the economy can be worked out in whole numbers.
// Further decimals are cut and not rounded: 45.559 gives 4555. A text that is not a plain number
// gives no value, which is different from the 0 that "0" gives.
TEST(LitreHundredths, reads_the_litres_as_a_decimal_number)
{
    // A comma counts as the point and white space around the number is ignored. At least one digit
    // must stand before the point: "40." is read, ".5" is not. Nine whole digits are accepted and
    // ten are refused. The "\xa0" stands in a literal of its own because a hex escape takes in
    // every hex digit after it, so the 4 and 0 would become part of it.
    const std::pair<const char*, std::optional<qint64>> cases[] = {
        {"40", 4000},   {"45.5", 4550},    {"45.50", 4550},        {"45,5", 4550}, {"45.559", 4555},
        {" 40 ", 4000}, {"0", 0},          {"40.", 4000},          {"", std::nullopt},
        {"Edit536", std::nullopt},          {"4O", std::nullopt},   {"-5", std::nullopt}, {"1.2.3", std::nullopt},
        {"\t12,34\r\n", 1234}, {"123456789", 12345678900}, {"1234567890", std::nullopt}, {".5", std::nullopt},
        {"  ", std::nullopt}, {"4 0", std::nullopt},      {"40l", std::nullopt},  {"007.05", 705},
        {"\xa0" "40", std::nullopt}, {"40\xb2", std::nullopt},
    };
    // Read as Latin-1, the bytes A0 and B2 become a no-break space and a superscript two. Neither
    // passes: the first is not trimmed away as a blank, the second is not taken for a digit.
    for (auto [text, hundredths] : cases)
        EXPECT_EQ(fleet::LitreHundredths(QString::fromLatin1(text)), hundredths) << text;
}

TEST(FuelEconomyText, shows_km_a_litre_with_two_decimals_for_two_to_five_characters)
{
    struct Case
    {
        qint64 distance, litres;
        const char* shown;
    };
    // Litres are in hundredths, so km a litre in hundredths is distance x 10000 / litres: 350 x
    // 10000 / 4000 = 875, shown as "8.75". The characters counted are those of this whole number
    // before the point is set: 87 has two and is shown as "0.87", 87500 has five and is shown as
    // "875.00", while 5 has one and is left blank.
    const Case cases[] = {
        {350, 4000, "8.75"}, {450, 4500, "10.00"}, {350, 40, "875.00"}, {87, 10000, "0.87"},
        {5, 10000, ""},      // one character
        {10000, 100, ""},    // 1000000: more than five
        {350, 0, ""},        // no litres
    };
    for (const Case& c : cases)
        EXPECT_EQ(fleet::FuelEconomyText(c.distance, c.litres), QString::fromLatin1(c.shown))
            << c.distance << " on " << c.litres;
}

class VehicleFigures : public testsupport::FleetScreenTest
{
protected:
    VehicleFigures()
        : FleetScreenTest(FigNow, {1, 23})
    {
    }

    void SetUp() override
    {
        FleetScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        insert("vehicle", {{"RegNr", FigReg}, {"branch", "Workshop"}, {"type", "4 X 4"}});
    }

    // Stores a trip with ordinary values and returns its key. What a test passes in extra wins
    // over these values, so each test names just the columns it is about.
    qint64 trip(const QDateTime& start, int startKm, int endKm, std::vector<testsupport::Cell> extra = {},
                const QString& reg = FigReg)
    {
        std::vector<testsupport::Cell> cells = {{"vehreg", reg},       {"timestart", start}, {"startkm", startKm},
                                                {"endkm", endKm},      {"driver", "Lebo"},   {"reason", "Banking"}};
        // An extra cell replaces the default of its column.
        for (testsupport::Cell& c : extra) {
            // The server refuses an insert that names a column twice, so an extra value must take
            // the place of the default and not stand beside it. fuelTrip depends on this: its
            // "Re-Fuel" replaces "Banking".
            auto same = std::find_if(cells.begin(), cells.end(),
                                     [&](const testsupport::Cell& d) { return d.column == c.column; });
            if (same != cells.end())
                *same = c;
            else
                cells.push_back(c);
        }
        return insertAll("trip", cells);
    }

    // Adds the vehicle, the code and the user to the cells given. Unlike trip(), it does not look
    // for a column already there, so callers must leave out vehreg, vehwhat and vehuser.
    qint64 event(const char* code, std::vector<testsupport::Cell> cells)
    {
        cells.push_back({"vehreg", FigReg});
        cells.push_back({"vehwhat", code});
        cells.push_back({"vehuser", "Sipho"});
        return insertAll("vehevent", cells);
    }

    // A refuelling ten days back, on 21 March at 08:00. All of them share that one start, so their
    // order in the fuel table cannot come from the time.
    void fuelTrip(int startKm, int endKm, const char* litres, std::vector<testsupport::Cell> extra = {})
    {
        // The litres stay text, as some tests store a unit or a placeholder in them.
        extra.push_back({"fuell", litres});
        extra.push_back({"reason", "Re-Fuel"});
        trip(QDateTime(FigNow.date().addDays(-10), QTime(8, 0)), startKm, endKm, extra);
    }

    // The vehicle is opened before the tab is chosen, because entering the tab is what fills its
    // table for the vehicle then open.
    void openOn(ui::TabSheet& sheet)
    {
        open(FigReg);
        s.PageControl4.choose(sheet);
    }
};

TEST_F(VehicleFigures, each_window_adds_the_ended_uncancelled_trips_started_strictly_inside_it)
{
    const QDate today = FigNow.date();
    // Without a time it gives midnight, which is the bound of a window itself. The cases set trips
    // on that bound and a second to either side of it.
    const auto at = [&](int daysBack, const QTime& t = QTime(0, 0)) { return QDateTime(today.addDays(-daysBack), t); };
    enum Kind { Ended, Open, Cancelled, OtherVehicle };
    struct Case
    {
        QDateTime start;
        // The window in which the trip must be counted; it is also the index into expected below.
        int window; // 1 to 3, 0 for none
        const char* why;
        Kind kind = Ended;
    };
    const Case cases[] = {
        {at(30), 0, "midnight 30 days ago: in neither window"},
        {at(30, QTime(0, 0, 1)), 1, "just after D(30)"},
        {at(31, QTime(23, 59, 59)), 2, "just before D(30)"},
        {at(0, QTime(9, 0)), 1, "this morning"},
        {at(60), 0, "D(60) itself"},
        {at(59, QTime(12, 0)), 2, "in the second window"},
        {at(61, QTime(12, 0)), 3, "in the third window"},
        {at(90), 0, "D(90) itself"},
        {at(91, QTime(12, 0)), 0, "before the third window"},
        {at(5, QTime(10, 0)), 0, "open: endkm 0", Open},
        {at(5, QTime(11, 0)), 0, "cancelled", Cancelled},
        {at(5, QTime(12, 0)), 0, "another vehicle", OtherVehicle},
    };
    // Element 0 collects the trips that belong to no window. It is not compared, but it lets the
    // loop add without a special case.
    qint64 expected[4] = {0, 0, 0, 0};
    int km = 1;
    for (const Case& c : cases) {
        // Each trip a distance of its own, a power of two, so a sum tells which trips it holds.
        std::vector<testsupport::Cell> extra;
        if (c.kind == Cancelled)
            extra.push_back({"tripcan", "Y"});
        // An open trip has endkm 0. Were it counted, its distance would be 0 - 1000 and would pull
        // the sum down.
        trip(c.start, 1000, c.kind == Open ? 0 : 1000 + km, extra,
             c.kind == OtherVehicle ? QStringLiteral("FIG 2") : FigReg);
        expected[c.window] += km;
        km *= 2;
    }
    const fleet::KmDriven got = fleet::KmDrivenBack(form.db(), FigReg, today);
    // Twelve trips carry 1 to 2048 km. The first window holds the second and fourth, 2 + 8 = 10;
    // the second holds 4 + 32 = 36; the third holds 64. Any other sum names the trip that was
    // wrongly added or missed.
    EXPECT_EQ(got.oneMonth, expected[1]);
    EXPECT_EQ(got.twoMonths, expected[2]);
    EXPECT_EQ(got.threeMonths, expected[3]);
}

TEST_F(VehicleFigures, the_info_tab_works_the_figures_out_once_per_opened_vehicle)
{
    // Three days back is in the first window with 250 km, forty days back in the second with 100
    // km, and the third has none, so it must show "0" and not stay blank.
    trip(QDateTime(FigNow.date().addDays(-3), QTime(8, 0)), 1000, 1250);
    trip(QDateTime(FigNow.date().addDays(-40), QTime(8, 0)), 900, 1000);
    open(FigReg);
    // The caption is still the control's own name: opening a vehicle works nothing out until the
    // tab is entered.
    EXPECT_EQ(s.info.Label2414.caption(), "Label2414");
    s.PageControl4.choose(s.TabSheet25);
    EXPECT_EQ((QStringList{s.info.Label2414.caption(), s.info.Label2415.caption(), s.info.Label2416.caption()}),
              (QStringList{"250", "100", "0"}));

    // Adds 50 km after the figures were worked out. Leaving the tab and coming back must not read
    // them again.
    trip(QDateTime(FigNow.date().addDays(-2), QTime(8, 0)), 1250, 1300);
    s.PageControl4.choose(s.TabSheet13);
    s.PageControl4.choose(s.TabSheet25);
    EXPECT_EQ(s.info.Label2414.caption(), "250") << "kept until the vehicle is opened again";
    open(FigReg);
    EXPECT_EQ(s.info.Label2414.caption(), "Label2414");
    // Calls the tab's enter handler directly. After the vehicle is opened again it has to work the
    // sum out anew: 250 + 50 = 300.
    s.info.TabSheet25Enter();
    EXPECT_EQ(s.info.Label2414.caption(), "300");
}

TEST_F(VehicleFigures, the_fuel_table_runs_from_one_refuelling_to_the_next_with_the_economy_on_the_next_litres)
{
    // A row begins at the km where one refuelling trip ended and ends where the next began. From
    // 1000 to 1350 is 350 km on the next 40 litres, so 8.75; from 1400 to 1850 is 450 km on 45
    // litres, so 10.00. The last row has no next refuelling, so its End Km and Econ stay empty.
    fuelTrip(900, 1000, "30.00");
    fuelTrip(1350, 1400, "40.00");
    fuelTrip(1850, 1900, "45.00");
    // These three trips must neither be listed nor end the last row. Were the first counted, 1900
    // would show up there as End Km.
    trip(FigNow.addDays(-9), 1900, 1950);                                                // no litres
    trip(FigNow.addDays(-9), 1950, 1990, {{"fuell", "20.00"}, {"tripcan", "Y"}});       // cancelled
    trip(FigNow.addDays(-9), 1990, 1995, {{"fuell", "Edit536"}});                        // the empty box as stored
    openOn(s.TabSheet26);
    EXPECT_TRUE(s.fuel.fuelLoaded());
    EXPECT_EQ(s.fuel.sg102.rowCells(0), (QStringList{"Date", "Driver", "Litre", "Start Km", "End Km", "Econ"}));
    EXPECT_EQ(listed(s.fuel.sg102), (QStringList{"21/03/2025|Lebo|30.00|1000|1350|8.75", "21/03/2025|Lebo|40.00|1400|1850|10.00",
                                            "21/03/2025|Lebo|45.00|1900||"}));
}

TEST_F(VehicleFigures, litres_without_decimals_count_whole_and_a_unit_is_dropped_from_the_litre_text)
{
    // The unit is dropped before the number is read. The first row takes the 40 of the next
    // refuelling: 350 / 40 = 8.75. The second takes 45.50, and 450 / 45.5 = 9.89.
    fuelTrip(900, 1000, "30.00lt");
    fuelTrip(1350, 1400, "40");
    fuelTrip(1850, 1900, "45.50lt");
    // Listed as a re-fuel though its litres are the form's placeholder, which gives no economy.
    fuelTrip(2000, 2100, "Edit536");
    // The reason here is "Banking" and the litres are the placeholder, so it is the 2lit value
    // that gets this trip into the table. In the test before, the same kind of trip without 2lit
    // was left out.
    trip(FigNow.addDays(-9), 2200, 2250, {{"fuell", "Edit536"}, {"2lit", "20"}});
    openOn(s.TabSheet26);
    // The third and fourth rows have an End Km because a later refuelling exists, but no economy,
    // because its litres cannot be read as a number.
    EXPECT_EQ(listed(s.fuel.sg102), (QStringList{"21/03/2025|Lebo|30.00|1000|1350|8.75",
                                            "21/03/2025|Lebo|40|1400|1850|9.89",
                                            "21/03/2025|Lebo|45.50|1900|2000|",
                                            "21/03/2025|Lebo|Edit536|2100|2200|", "22/03/2025|Lebo|Edit536|2250||"}));
}

TEST_F(VehicleFigures, refresh_after_the_fuel_table_is_filled_changes_nothing_and_reopening_fills_it_anew)
{
    fuelTrip(900, 1000, "30.00");
    openOn(s.TabSheet26);
    EXPECT_EQ(listed(s.fuel.sg102).size(), 1);
    // Stored after the table was filled, so every later check tells whether the table was read
    // again.
    fuelTrip(1350, 1400, "40.00");
    // "Refresh" respects the loaded mark just as entering the tab does; neither reads a table that
    // is already filled.
    s.fuel.Button339.click();
    EXPECT_EQ(listed(s.fuel.sg102).size(), 1);
    s.PageControl4.choose(s.TabSheet13);
    s.PageControl4.choose(s.TabSheet26);
    EXPECT_EQ(listed(s.fuel.sg102).size(), 1);
    open(FigReg);
    // Opening a vehicle clears the mark, even when it is the same vehicle, and the next visit to
    // the tab fills the table.
    EXPECT_FALSE(s.fuel.fuelLoaded());
    s.PageControl4.choose(s.TabSheet26);
    // The new refuelling also completes the row before it, which now has an End Km and an economy.
    EXPECT_EQ(listed(s.fuel.sg102), (QStringList{"21/03/2025|Lebo|30.00|1000|1350|8.75", "21/03/2025|Lebo|40.00|1400||"}));
}

TEST_F(VehicleFigures, the_wash_tab_lists_the_vehicles_washes_once_per_opened_vehicle)
{
    // washdate is given as text with year first and no seconds. The tab has to turn it round and
    // add the seconds: "2025/03/28 09:05" is shown as "28/03/2025 09:05:00".
    insert("vehwash", {{"vehreg", FigReg}, {"user", "Ann"}, {"branch", "Saltrey"}, {"washdate", "2025/03/28 09:05"},
                       {"reason", "Funeral"}});
    insert("vehwash", {{"vehreg", "FIG 2"}, {"user", "Ben"}, {"branch", "Saltrey"}, {"washdate", "2025/03/29 10:00"}});
    insert("vehwash", {{"vehreg", FigReg}, {"user", "Cole"}, {"branch", "Korvash"}, {"washdate", "2025/03/30 16:45"},
                       {"reason", "Dirty"}});
    // Written without leading zeros, as an earlier workstation stored it.
    insert("vehwash", {{"vehreg", FigReg}, {"user", "Zoë O'Brien"}, {"branch", "Korvash"}, {"washdate", "2025/4/2 9:30"},
                       {"reason", "Mud, after \"the\" funeral"}});
    openOn(s.TabSheet27);
    EXPECT_EQ(s.wash.sg46.rowCells(0), (QStringList{"User", "Branch", "Date", "Reason"}));
    // The other vehicle's wash is missing, and the accent, the apostrophe and the quotation marks
    // must come through unchanged.
    EXPECT_EQ(listed(s.wash.sg46), (QStringList{"Ann|Saltrey|28/03/2025 09:05:00|Funeral", "Cole|Korvash|30/03/2025 16:45:00|Dirty",
                                           "Zoë O'Brien|Korvash|02/04/2025 09:30:00|Mud, after \"the\" funeral"}));
    // A fourth wash after the tab was filled: it stays out while the tab is left and entered
    // again, and appears once the vehicle is opened anew.
    insert("vehwash", {{"vehreg", FigReg}, {"user", "Dan"}, {"washdate", "2025/03/31 08:00"}});
    s.PageControl4.choose(s.TabSheet13);
    s.PageControl4.choose(s.TabSheet27);
    EXPECT_EQ(listed(s.wash.sg46).size(), 3);
    open(FigReg);
    s.PageControl4.choose(s.TabSheet27);
    EXPECT_EQ(listed(s.wash.sg46).size(), 4);
}

TEST_F(VehicleFigures, a_battery_charge_opens_into_its_panel_and_a_test_row_opens_nothing)
{
    // Code 2 is a test and 21 a charge. Both stand in the same grid, so the click has to tell them
    // apart by the event and not by the row.
    event("2", {{"vehwhen", QDateTime(QDate(2025, 3, 1), QTime(0, 0))}, {"vehres", "12.4"}});
    const qint64 charge = event("21", {{"vehwhen", QDateTime(QDate(2025, 3, 2), QTime(7, 30))},
                                       {"vehwhen2", QDateTime(QDate(2025, 3, 3), QTime(8, 15))},
                                       {"vehres", "Charged"}, {"vehres2", "11.9"}, {"vehres3", "12.7"}});
    openOn(s.TabSheet15);
    s.battery.sg38.selectCell(0, 1);
    EXPECT_FALSE(s.battery.Panel158.visible());
    s.battery.sg38.selectCell(0, 2);
    // Asserted, because the fields checked below mean nothing when the panel did not open.
    ASSERT_TRUE(s.battery.Panel158.visible());
    EXPECT_EQ(s.battery.Label2369.caption(), QString::number(charge));
    // Each stored moment is split over two controls, one for the date and one for the time:
    // vehwhen goes to dt203 and dt204, vehwhen2 to dt205 and dt206.
    EXPECT_EQ(s.battery.dt203.date(), QDate(2025, 3, 2));
    EXPECT_EQ(s.battery.dt204.time(), QTime(7, 30));
    EXPECT_EQ(s.battery.dt205.date(), QDate(2025, 3, 3));
    EXPECT_EQ(s.battery.dt206.time(), QTime(8, 15));
    EXPECT_EQ(s.battery.Edit662.text(), "11.9");
    EXPECT_EQ(s.battery.Edit665.text(), "12.7");
}

TEST_F(VehicleFigures, a_tracking_unit_event_opens_by_its_code_and_another_code_opens_no_panel)
{
    // Code 1 opens Panel109 and code 111 opens Panel159. The battery event further down has a code
    // that belongs to neither and is stored for its key.
    const qint64 replaced = event("1", {{"vehwhen", QDateTime(QDate(2025, 2, 3), QTime(0, 0))}, {"ordnr", "PO 9"},
                                        {"irnr", "IR 4"}, {"servtyp", "Y"}, {"servcom", "new unit"}});
    const qint64 tested = event("111", {{"vehwhen", QDateTime(QDate(2025, 2, 9), QTime(0, 0))}, {"vehres", "Unit Faulty"},
                                        {"servcom", "no signal"}});
    const qint64 battery = event("2", {{"vehwhen", QDateTime(QDate(2025, 2, 10), QTime(0, 0))}});
    openOn(s.TabSheet14);
    s.netstar.sg40.selectCell(0, 1);
    ASSERT_TRUE(s.netstar.Panel109.visible());
    EXPECT_FALSE(s.netstar.Panel159.visible());
    EXPECT_EQ(s.netstar.dt120.date(), QDate(2025, 2, 3));
    EXPECT_EQ((QStringList{s.netstar.Edit476.text(), s.netstar.Edit664.text(), s.netstar.Memo22.text()}), (QStringList{"PO 9", "IR 4", "new unit"}));
    EXPECT_TRUE(s.netstar.CheckBox397.checked());
    // The key is written to both labels here, whereas the tested unit is checked on Label2398.
    EXPECT_EQ(s.netstar.Label2366.caption(), QString::number(replaced));
    EXPECT_EQ(s.netstar.Label2398.caption(), QString::number(replaced));
    // Hidden by hand so that a panel seen after the next click was opened by that click.
    s.netstar.Panel109.hide();

    s.netstar.sg40.selectCell(0, 2);
    ASSERT_TRUE(s.netstar.Panel159.visible());
    EXPECT_FALSE(s.netstar.Panel109.visible());
    EXPECT_EQ(s.netstar.dt67.date(), QDate(2025, 2, 9));
    EXPECT_EQ(s.netstar.ComboBox213.text(), "Unit Faulty");
    EXPECT_EQ(s.netstar.Memo24.text(), "no signal");
    EXPECT_EQ(s.netstar.Label2398.caption(), QString::number(tested));
    s.netstar.Panel159.hide();

    // A key that names an event of another kind, and a row without a key.
    s.netstar.sg40.setCell(3, 1, QString::number(battery));
    s.netstar.sg40.setCell(3, 2, QString());
    s.netstar.sg40.selectCell(0, 1);
    s.netstar.sg40.selectCell(0, 2);
    EXPECT_FALSE(s.netstar.Panel109.visible());
    EXPECT_FALSE(s.netstar.Panel159.visible());
    EXPECT_EQ(desktop.errors(), QStringList());
}

TEST_F(VehicleFigures, a_tyre_repair_opens_into_the_repair_panel_with_its_wheel_dates_today)
{
    // Code 4 is a test and 41 a repair; the same click opens the panel for the repair and leaves
    // it shut for the test.
    event("4", {{"vehwhen", QDateTime(QDate(2025, 3, 1), QTime(0, 0))}, {"vehres", "7"}});
    const qint64 repair = event("41", {{"vehwhen", QDateTime(QDate(2025, 3, 4), QTime(0, 0))}, {"vehwheel", "Left Back"},
                                       {"vehres", "Mushroom Plug"}, {"ordnr", "PO 12"}, {"vehkm", "15600"},
                                       {"servcom", "nail"}, {"irnr", "IR 77"}});
    openOn(s.TabSheet16);
    s.tyres.sg41.selectCell(0, 1);
    EXPECT_FALSE(s.tyres.Panel157.visible()) << "a test row";
    // Values planted beforehand show what loading does to fields outside the stored repair:
    // ComboBox215 is emptied, Edit658 is left alone although the event has an irnr.
    s.tyres.ComboBox215.setText(QStringLiteral("Spare"));
    s.tyres.Edit658.setText(QStringLiteral("kept"));
    s.tyres.sg41.selectCell(0, 2);
    ASSERT_TRUE(s.tyres.Panel157.visible());
    EXPECT_EQ(s.tyres.Label2375.caption(), QString::number(repair));
    EXPECT_EQ(s.tyres.dt202.date(), QDate(2025, 3, 4));
    EXPECT_EQ((QStringList{s.tyres.ComboBox209.text(), s.tyres.ComboBox210.text(), s.tyres.Edit659.text(), s.tyres.Edit660.text(), s.tyres.Memo23.text()}),
              (QStringList{"Left Back", "Mushroom Plug", "PO 12", "15600", "nail"}));
    // These two dates are set to today, not to the repair's own 4 March, which goes to dt202.
    EXPECT_EQ(s.tyres.dt210.date(), FigNow.date());
    EXPECT_EQ(s.tyres.dt211.date(), FigNow.date());
    EXPECT_EQ(s.tyres.ComboBox215.text(), "");
    EXPECT_EQ(s.tyres.Edit658.text(), "kept") << "the Ir Nr is not loaded";
}

TEST_F(VehicleFigures, a_service_opens_with_its_linings_replaced_or_not)
{
    // Every column gets a value of its own, so two fields swapped in loading would show.
    const qint64 replaced =
        event("6", {{"vehwhen", QDateTime(QDate(2025, 2, 20), QTime(0, 0))}, {"vehkm", "61000"}, {"vehwheel", "Minor"},
                    {"vehres", "6"}, {"vehres2", "5"}, {"vehres3", "4"}, {"ordnr", "PO 30"}, {"mechrep", "worn pads"},
                    {"servddate", QDateTime(QDate(2025, 2, 21), QTime(0, 0))}, {"servtyp", "Major"}, {"servcom", "ok"},
                    {"servby", "Garage A"}, {"brlin", "3"}, {"brpad", "20000"}, {"servlrep", "Y"}, {"linbra", "Ferodo"}});
    // servlrep is "N" but a brand is still stored, so the second half of the test can show that
    // the mark decides and not the brand text.
    event("6", {{"vehwhen", QDateTime(QDate(2025, 3, 20), QTime(0, 0))}, {"vehkm", "64000"}, {"servlrep", "N"},
                {"linbra", "old brand"}});
    openOn(s.TabSheet17);
    s.service.sg42.selectCell(0, 1);
    ASSERT_TRUE(s.servicePanel.Panel5.visible());
    EXPECT_EQ(s.servicePanel.Label2362.caption(), QString::number(replaced));
    EXPECT_TRUE(s.servicePanel.Label2362.visible());
    // vehwhen and servddate are a day apart, so the two date controls cannot be mistaken for each
    // other.
    EXPECT_EQ(s.servicePanel.dt55.date(), QDate(2025, 2, 20));
    EXPECT_EQ(s.servicePanel.DateTimePicker28.date(), QDate(2025, 2, 21));
    // Loading one service fills controls on three pages: the km and type on the service page,
    // vehres to vehres3 on the tyres page, and the rest on the service panel.
    EXPECT_EQ((QStringList{s.service.Edit453.text(), s.service.ComboBox120.text(), s.tyres.Edit452.text(), s.tyres.Edit354.text(), s.tyres.Edit435.text(),
                           s.servicePanel.Edit466.text(), s.servicePanel.Memo1.text(), s.servicePanel.ComboBox211.text(), s.servicePanel.Memo21.text(), s.servicePanel.Edit670.text(),
                           s.servicePanel.Edit543.text(), s.servicePanel.Edit544.text()}),
              (QStringList{"61000", "Minor", "6", "5", "4", "PO 30", "worn pads", "Major", "ok", "Garage A", "3", "20000"}));
    EXPECT_TRUE(s.servicePanel.Memo1.visible());
    EXPECT_TRUE(s.servicePanel.CheckBox504.checked());
    EXPECT_TRUE(s.servicePanel.BrandCaption.visible());
    EXPECT_TRUE(s.servicePanel.Edit671.visible());
    EXPECT_EQ(s.servicePanel.Edit671.text(), "Ferodo");

    // Opened straight over the first service, so whatever is not loaded anew would still show the
    // first one's values. The brand box has to be emptied as well as hidden: neither "Ferodo" nor
    // the stored "old brand" may stay in it.
    s.service.sg42.selectCell(0, 2);
    EXPECT_EQ(s.service.Edit453.text(), "64000");
    EXPECT_FALSE(s.servicePanel.CheckBox504.checked());
    EXPECT_FALSE(s.servicePanel.BrandCaption.visible());
    EXPECT_FALSE(s.servicePanel.Edit671.visible());
    EXPECT_EQ(s.servicePanel.Edit671.text(), "");
}

TEST_F(VehicleFigures, a_type_other_than_warrantee_paints_the_type_caption_black_again)
{
    openOn(s.TabSheet17);
    // Red is set by hand, so the black at the end can come from the choice of "Minor" alone.
    // "Warrantee" has to leave the red as it is.
    s.service.Label1724.setFontColour(ui::colour::Red);
    s.service.ComboBox120.choose(QStringLiteral("Warrantee"));
    EXPECT_EQ(s.service.Label1724.fontColour(), ui::colour::Red);
    s.service.ComboBox120.choose(QStringLiteral("Minor"));
    EXPECT_EQ(s.service.Label1724.fontColour(), ui::colour::Black);
}

TEST_F(VehicleFigures, completed_lists_every_vehicles_done_events_newest_first_without_task_numbers)
{
    // Whether an event is done is told by whoconf: a name makes it "Completed", NULL leaves it
    // "Waiting". Every row gets a tmref, so an empty Task Nr in the list is not for want of a
    // value.
    const auto logged = [&](const char* reg, const QDateTime& when, const char* who, const char* ref) {
        insertAll("vehlog", {{"vehreg", reg}, {"user", "Ann"}, {"date", when}, {"categ", "Tyres"}, {"refnr", ref},
                             {"tmref", "T 12"},
                             {"whoconf", who ? data::Value(QString::fromLatin1(who)) : data::Value(data::null)}});
    };
    logged("FIG 1", QDateTime(QDate(2025, 3, 1), QTime(9, 0)), "Thabo Nkosi", "FIG 1/2025/1");
    logged("FIG 2", QDateTime(QDate(2025, 3, 20), QTime(9, 0)), "Thabo Nkosi", "FIG 2/2025/1");
    logged("FIG 1", QDateTime(QDate(2025, 3, 25), QTime(9, 0)), nullptr, "FIG 1/2025/2");
    logged("FIG 3", QDateTime(QDate(2025, 3, 10), QTime(9, 0)), "Thabo Nkosi", "FIG 3/2025/1");
    // No vehicle is opened here, and the filters must list the events of all three.
    s.Vehicles1Click();
    s.eventLog.open();
    // A value other than 0, so that a filter which reset the idle counter would be noticed.
    form.login.Nowlogged = 4;
    s.eventLog.RadioButton19.click();
    EXPECT_EQ(form.login.Nowlogged, 4) << "a filter is no action for the idle counter";
    // Column 5 is hidden, and it is taken out of each row before the comparison below.
    EXPECT_EQ(s.eventLog.sg209.colWidth(5), -1);
    QStringList rows;
    for (int row = 1; row < s.eventLog.sg209.rowCount(); ++row) {
        QStringList cells = s.eventLog.sg209.rowCells(row);
        cells.removeAt(5);
        rows << cells.join(QLatin1Char('|'));
    }
    // Stored as 1, 20 and 10 March and listed as 20, 10 and 1, so the order comes from the date.
    // The "|" at the end of each row is the empty Task Nr. The event of 25 March is missing
    // because nobody has confirmed it.
    EXPECT_EQ(rows, (QStringList{"FIG 2|Ann|20/03/2025 09:00:00|Tyres|FIG 2/2025/1|",
                                 "FIG 3|Ann|10/03/2025 09:00:00|Tyres|FIG 3/2025/1|",
                                 "FIG 1|Ann|01/03/2025 09:00:00|Tyres|FIG 1/2025/1|"}));
    // The other filter turns the choice round: of the four events, the one with NULL in whoconf is
    // left.
    s.eventLog.RadioButton18.click();
    EXPECT_EQ(listed(s.eventLog.sg209).size(), 1);
    EXPECT_EQ(s.eventLog.sg209.cell(4, 1), "FIG 1/2025/2");
    EXPECT_EQ(s.eventLog.sg209.cell(6, 1), "") << "the filter's list leaves Task Nr empty";
}

} // namespace
