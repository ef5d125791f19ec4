// Two workstations at once on the fleet's shared rows: a trip opened for one
// vehicle, the day's first wash, the odometer that only rises, and one
// inspection fault filed as a damage report; each with two connections on two
// threads and, for the buttons, two test programs of their own, each with its
// own main window, pressing at one moment.

#include "data/data.h"
#include "fleet/carwash.h"
#include "fleet/fleetscreens.h"
#include "fleet/tripscreen.h"
#include "fleet/vehicleinspectionscreen.h"
#include "fleet/vehiclerow.h"
#include "fleet/inspectionchecklist.h"
#include "fleetscreentest.h"
#include "shell/tform1.h"
#include "support/atonce.h"
#include "support/racingprocesses.h"

#include <gtest/gtest.h>

namespace {

// The expected totals are built from this number: a process race must give 50 winners and 50
// losers. The odometer test also writes the figure 64950 out in full, from 60000 + 49 * 100 + 50,
// so that literal has to change with it.
constexpr int Rounds = 50;

// The helpers below repeat this day as text, 2027/03/09 in wash() and 2027/3/9 in the fault test.
// A change here must be made there too, or the washes no longer fall on the day handed to
// StoreFirstWashOfDay.
const QDateTime RaceNow(QDate(2027, 3, 9), QTime(10, 15));
const QString Driver = QStringLiteral("Lebo Mokoena-Dube");

/** The vehicle of a round: one of its own, so the rounds do not meet. */
QString roundVehicle(int round) { return QStringLiteral("ND %1-456").arg(100 + round); }

// Trips ---------------------------------------------------------------------------

class TripRace : public testsupport::FleetScreenTest
{
protected:
    TripRace()
        : FleetScreenTest(RaceNow, {63, 140}, QStringLiteral("Sipho Ndlovu"), QStringLiteral("Korvash"))
    {
    }

    void addVehicle(const QString& reg)
    {
        // The odometer starts at 84000, below the 84100 typed by the racers, so a saved trip
        // visibly raises it.
        insert("vehicle", {{"RegNr", reg}, {"Available", "Y"}, {"branch", "Korvash"}, {"odometer", "84000"}});
    }

    void addDriver()
    {
        // The name comes from the same constant that is typed into the trip form, and driverex
        // lies after RaceNow.
        insert("users", {{"Name", Driver}, {"Code", "lebo"}, {"driver", "Y"}, {"driverex", QDate(2028, 6, 30)},
                         {"Branch", "Korvash"}});
    }

    /** How many vehicles have more than one unfinished trip. */
    int doublyOpen()
    {
        // The inner query yields one row for each vehicle with two or more open trips, and the
        // outer one counts those rows: a vehicle with three open trips still adds 1. A cancelled
        // trip, with tripcanwho filled, is not open even when its endkm is 0.
        return one(QStringLiteral("SELECT COUNT(*) FROM (SELECT vehreg FROM trip WHERE endkm = 0 AND tripcanwho IS NULL "
                                  "GROUP BY vehreg HAVING COUNT(*) > 1) d"))
            .toInt();
    }

    // The reference is bound while the fixture is built, which works because the base class, and
    // the form with it, is constructed first.
    fleet::TripScreen& t = form.fleetScreens->tripauth;
};

// Both programs fill in the whole form beforehand and only the save is raced, so each has seen the
// vehicle as free. One trip a round can then come only from a check made again at the moment of
// saving.
TEST_F(TripRace, two_workstations_opening_a_trip_for_one_vehicle_open_one)
{
    testsupport::ProcessRace race;
    race.rounds = Rounds;
    race.setUp = [&](int round) {
        // All rounds share one driver, so the row is inserted once, while each round adds a
        // vehicle that no earlier round has given a trip.
        if (round == 0)
            addDriver();
        addVehicle(roundVehicle(round));
    };
    race.prepare = [&](int racer, int round) {
        t.ripAuth1Click();
        t.Button103.click();
        t.ComboBox52.setText(roundVehicle(round));
        t.Edit293.setText(QStringLiteral("84100"));
        t.ComboBox53.setText(Driver);
        t.ComboBox54.setText(QStringLiteral("Banking"));
        // The quotes and the line break have to survive being stored, and the racer's number keeps
        // the two entries from being identical.
        t.RichEdit13.setText(QStringLiteral("Korvash to Dravell, \"the long way\"\nvia Mthatha (desk %1)").arg(racer));
    };
    // The outcome is read off the screen: a closed panel means saved, otherwise the visible
    // label's own text is returned. The plain "refused" matches neither count below, so a refusal
    // for some other cause fails the test instead of passing as the expected one.
    race.press = [&](int, int) {
        t.Button104.click();
        if (!t.Panel60.visible())
            return QStringLiteral("saved");
        return t.Label1777.visible() ? t.Label1777.caption() : QStringLiteral("refused");
    };
    const std::vector<QStringList> outcomes = testsupport::RunProcessRace(race);
    ASSERT_EQ(outcomes.size(), std::size_t(Rounds));
    EXPECT_EQ(doublyOpen(), 0) << "vehicles with two open trips";
    // No vehicle with two open trips would also be true if nobody had saved, so the winners are
    // counted too: 50 saved and 50 turned away with the message for an open trip.
    EXPECT_EQ(testsupport::CountOutcomes(outcomes, QStringLiteral("saved")), Rounds);
    EXPECT_EQ(testsupport::CountOutcomes(outcomes, QStringLiteral("There are previous unfinished trips !")), Rounds);
    // One distinct value over all vehicles lets the next line read just one of them: every
    // odometer went from 84000 to 84100.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(DISTINCT odometer) FROM vehicle")), "1");
    EXPECT_EQ(one(QStringLiteral("SELECT odometer FROM vehicle LIMIT 1")), "84100");
}

// The same rule without screens. The look for an open trip and the insert both run inside the
// callback, under the vehicle's lock; with the look outside it, both connections could find
// nothing and both insert.
TEST_F(TripRace, two_connections_deciding_under_the_vehicles_lock_open_one_trip_each_round)
{
    int twice = 0;
    for (int round = 0; round < Rounds; ++round) {
        const QString reg = roundVehicle(round);
        addVehicle(reg);
        const int opened = testsupport::CountAtOnce(params(), 2, [&](data::Connection& c, int) {
            return fleet::DecideUnderVehicleLock(c, reg, [&] {
                // The connection that gets the lock second finds the first one's row here and
                // returns false, which CountAtOnce does not count.
                if (fleet::HasUnfinishedTrip(c, reg))
                    return false;
                data::Query ins(c, QStringLiteral("INSERT INTO trip (vehreg, driver, startkm, endkm, timeend) "
                                                  "VALUES (:reg, :driver, 84100, 0, :open)"));
                // An endkm of 0 and the TripNotYetSet time store the trip as unfinished, which is
                // what the next caller must find.
                ins.bind("reg", reg).bind("driver", Driver).bind("open", fleet::TripNotYetSet()).execSql();
                return true;
            });
        });
        // Rounds in which both succeeded are added up apart, while the check below also catches a
        // round in which neither did.
        twice += opened == 2 ? 1 : 0;
        EXPECT_EQ(opened, 1) << reg.toStdString();
    }
    EXPECT_EQ(twice, 0);
    EXPECT_EQ(doublyOpen(), 0);
}

// Washes ---------------------------------------------------------------------------

class WashRace : public testsupport::FleetScreenTest
{
protected:
    WashRace()
        : FleetScreenTest(RaceNow, {1}, QStringLiteral("Thandi O'Brien-Nkosi"), QStringLiteral("Workshop"))
    {
    }

    void addStock()
    {
        // The stock covers all the rounds: 50 washes of 30 take 1500 of the 100000.
        insert("stock", {{"stockcode", fleet::WashingLiquidCode}, {"description", "Wash liquid, 5 l \"Shine\""},
                         {"branch", "Workshop"}, {"onhand", "100000"}});
    }

    void addVehicle(const QString& reg) { insert("vehicle", {{"RegNr", reg}, {"branch", "Workshop"}, {"odometer", "52000"}}); }

    /** How many vehicles were washed more than once on the day without a reason. */
    int washedTwice()
    {
        // COALESCE makes a NULL reason and an empty one the same. A second wash with a reason is
        // allowed and stays out of the count, and no date is needed in the grouping because these
        // tests wash on a single day.
        return one(QStringLiteral("SELECT COUNT(*) FROM (SELECT vehreg FROM vehwash WHERE COALESCE(reason, '') = '' "
                                  "GROUP BY vehreg HAVING COUNT(*) > 1) d"))
            .toInt();
    }

    fleet::Wash wash(const QString& reg, int desk)
    {
        // The desk's digit ends both the time and the reading, so the rows differ: desk 0 gives
        // 10:10 and 52340, desk 1 gives 10:11 and 52341. Two washes are thus refused for their
        // day, not for being equal.
        fleet::Wash w;
        w.vehreg = reg;
        w.washdate = QStringLiteral("2027/03/09 10:1%1").arg(desk);
        w.user = QStringLiteral("Thandi O'Brien-Nkosi");
        w.branch = QStringLiteral("Workshop");
        w.vehkm = QStringLiteral("5234%1").arg(desk);
        w.washam = QStringLiteral("30");
        w.polam = QStringLiteral("0");
        return w;
    }

    fleet::CarWashScreen& w = *form.CarWash;
};

// The loser is not simply turned away: its form stays open and shows the reason box, since a
// further wash on the day needs a reason.
TEST_F(WashRace, two_workstations_washing_one_vehicle_store_one_wash_and_ask_the_other_for_its_reason)
{
    testsupport::ProcessRace race;
    race.rounds = Rounds;
    race.setUp = [&](int round) {
        if (round == 0)
            addStock();
        addVehicle(roundVehicle(round));
    };
    race.prepare = [&](int racer, int round) {
        w.Wash1Click();
        w.WashVehicle.type(roundVehicle(round));
        w.WashKm.type(QStringLiteral("5234%1").arg(racer));
        w.WashLiquid.type(QStringLiteral("30 ml"));
        w.WashPreInsp.type(QStringLiteral("Dusty, mud on the sills; \"sticky\" seats"));
    };
    // Three outcomes are told apart so that a form left open without the reason box counts as
    // "refused" and breaks the totals below.
    race.press = [&](int, int) {
        w.Button340.click();
        if (!w.carwash.visible())
            return QStringLiteral("stored");
        return w.WashReason.visible() ? QStringLiteral("reason asked") : QStringLiteral("refused");
    };
    const std::vector<QStringList> outcomes = testsupport::RunProcessRace(race);
    ASSERT_EQ(outcomes.size(), std::size_t(Rounds));
    EXPECT_EQ(washedTwice(), 0) << "vehicles washed twice without a reason";
    EXPECT_EQ(testsupport::CountOutcomes(outcomes, QStringLiteral("stored")), Rounds);
    EXPECT_EQ(testsupport::CountOutcomes(outcomes, QStringLiteral("reason asked")), Rounds);
    // Only the stored wash may take liquid: 100000 - 30 * 50 = 98500. A loser that took its 30
    // before being asked for a reason would show here.
    EXPECT_EQ(one(QStringLiteral("SELECT onhand FROM stock")), QString::number(100000 - 30 * Rounds));
}

TEST_F(WashRace, two_connections_storing_the_days_first_wash_store_one)
{
    addStock();
    int twice = 0;
    for (int round = 0; round < Rounds; ++round) {
        const QString reg = roundVehicle(round);
        addVehicle(reg);
        // The function itself reports whether it stored the wash, so exactly one of the two calls
        // must return true.
        const int stored = testsupport::CountAtOnce(params(), 2, [&](data::Connection& c, int desk) {
            return fleet::StoreFirstWashOfDay(c, wash(reg, desk), RaceNow.date());
        });
        twice += stored == 2 ? 1 : 0;
        EXPECT_EQ(stored, 1) << reg.toStdString();
    }
    EXPECT_EQ(twice, 0);
    EXPECT_EQ(washedTwice(), 0);
}

// The odometer ---------------------------------------------------------------------------

TEST_F(WashRace, the_odometer_keeps_the_highest_reading_of_two_workstations_and_of_a_form_left_open)
{
    addStock();
    const QString reg = QStringLiteral("ODO 1");
    addVehicle(reg);
    int lowered = 0;
    for (int round = 0; round < Rounds; ++round) {
        // The base climbs by 100 a round, so both readings lie above all earlier ones: 60010 and
        // 60050 in round 0, 64910 and 64950 in the last.
        const qint64 base = 60000 + round * 100;
        // The returned true carries no result and the count is ignored; what matters is the figure
        // left in the table.
        testsupport::CountAtOnce(params(), 2, [&](data::Connection& c, int desk) {
            fleet::RaiseOdometer(c, reg, QString::number(base + (desk == 0 ? 10 : 50)));
            return true;
        });
        // Whichever connection comes last, the higher reading must stand. The query needs no WHERE
        // because this test holds a single vehicle.
        lowered += one(QStringLiteral("SELECT odometer FROM vehicle")) != QString::number(base + 50) ? 1 : 0;
        // Puts the expected figure in place, so a round that went wrong does not alter where the
        // next one starts.
        exec(QStringLiteral("UPDATE vehicle SET odometer = '%1'").arg(base + 50));
    }
    EXPECT_EQ(lowered, 0) << "rounds whose lower reading stood";

    // A wash and a trip's start typed on forms loaded before: the odometer stays.
    fleet::StoreWash(db(), wash(reg, 1));
    // The wash carries 52341, far below the 64950 left by the last round, so it is stored without
    // moving the odometer.
    EXPECT_EQ(one(QStringLiteral("SELECT odometer FROM vehicle")), "64950");
    fleet::RaiseOdometer(db(), reg, QStringLiteral("not a reading"));
    EXPECT_EQ(one(QStringLiteral("SELECT odometer FROM vehicle")), "64950");
    exec("UPDATE vehicle SET odometer = 'unknown'");
    // The blanks around the figure are dropped: the next line finds plain 65000.
    fleet::RaiseOdometer(db(), reg, QStringLiteral(" 65000 "));
    EXPECT_EQ(one(QStringLiteral("SELECT odometer FROM vehicle")), "65000") << "a stored text that is no reading is replaced";
    exec("UPDATE vehicle SET odometer = NULL");
    // With NULL stored there is nothing to compare with, so even a low 900 is taken.
    fleet::RaiseOdometer(db(), reg, QStringLiteral("900"));
    EXPECT_EQ(one(QStringLiteral("SELECT odometer FROM vehicle")), "900");
    // This figure would still fit a signed 64-bit integer, so it is turned away for its length and
    // not for overflowing that type.
    fleet::RaiseOdometer(db(), reg, QStringLiteral("1000000000000000000"));
    EXPECT_EQ(one(QStringLiteral("SELECT odometer FROM vehicle")), "900") << "19 digits are no reading";
}

TEST_F(TripRace, ending_a_trip_below_the_stored_odometer_leaves_it)
{
    addDriver();
    addVehicle(QStringLiteral("ND 1-456"));
    // The figures are chosen to cross: the trip starts at 84100 and ends at 84900, a valid
    // distance, while the vehicle already stands at 85000.
    exec("UPDATE vehicle SET odometer = '85000'");
    const qint64 trip = insert("trip", {{"user", "Sipho Ndlovu"},  {"branch", "Korvash"},
                                        {"vehreg", "ND 1-456"},    {"driver", Driver},
                                        {"startkm", 84100},        {"endkm", 0},
                                        {"timestart", RaceNow},    {"timeend", fleet::TripNotYetSet()},
                                        {"reason", "Banking"},     {"authby", "Nomsa Khumalo"},
                                        {"canauth", "0"}});
    // The list is opened only after the trip is inserted, so that the trip is among its rows.
    t.ripAuth1Click();
    // Finds the trip's row by its key in column 0, starting below row 0. A missing trip gives -1,
    // and the ASSERT then stops the test before a wrong row is selected.
    const int row = [&] {
        for (int r = 1; r < t.sg34.rowCount(); ++r)
            if (t.sg34.cell(0, r) == QString::number(trip))
                return r;
        return -1;
    }();
    ASSERT_GT(row, 0);
    t.sg34.selectCell(0, row);
    t.Edit294.setText(QStringLiteral("84900"));
    t.dt34.setDateTime(RaceNow.addSecs(3600));
    t.dt341.setDateTime(RaceNow.addSecs(3600));
    t.Button104.click();
    EXPECT_FALSE(t.Panel60.visible());
    EXPECT_EQ(one(QStringLiteral("SELECT endkm FROM trip")), "84900") << "the trip ends with its reading";
    EXPECT_EQ(one(QStringLiteral("SELECT odometer FROM vehicle")), "85000") << "the odometer is not moved back";
}

// Inspection faults filed as damage reports ------------------------------------------------------

class FaultRace : public testsupport::FleetScreenTest
{
protected:
    FaultRace()
        : FleetScreenTest(RaceNow, {66, 67}, QStringLiteral("Bongani van der Merwe"), QStringLiteral("Workshop"))
    {
    }

    void addDriver()
    {
        insert("users", {{"Name", "Lebo"}, {"Code", "drv1"}, {"driver", "Y"}, {"driverex", QDate(2028, 1, 1)}});
    }

    void addVehicle(const QString& reg) { insert("vehicle", {{"RegNr", reg}, {"regdate", QDate(2028, 2, 28)}}); }

    /** The inspection of the vehicle started and its first item answered "N": the defect report open. */
    void fault(const QString& reg, int desk)
    {
        // Takes the screen's own path, from the menu to the vehicle and driver lists, so the
        // vehicle must already be stored when this runs.
        form.get<ui::MenuItem>(QStringLiteral("Vehicle1")).click();
        s.Button124.click();
        s.ComboBox60.focus();
        s.ComboBox60.choose(reg);
        s.ComboBox61.choose(QStringLiteral("Lebo"));
        s.Edit689.focus();
        const int position = 1;
        ui::TabSheet* tabs[] = {&s.InspTab1, &s.InspTab2, &s.InspTab3};
        // The item's tab number counts from 1 and the array from 0, hence the - 1. The tab is then
        // chosen only if it is not in front already.
        ui::TabSheet& tab = *tabs[fleet::InspectionItemAt(position).tab - 1];
        if (s.PageControl3.activePage() != &tab)
            s.PageControl3.choose(tab);
        s.noBox(position).toggle();
        // The two desks describe the same fault in different words, so a repeat has to be
        // recognised by something other than this text.
        s.RichEdit15.setText(QStringLiteral("Oil low, dipstick \"dry\"\nseen by desk %1").arg(desk));
        s.Edit322.setText(QStringLiteral("12345"));
    }

    /** How many vehicles have the same open fault filed more than once. */
    int filedTwice()
    {
        // Groups by vehicle and whatwrong together, so two different open faults on one vehicle
        // are no repeat, and a fault already fixed may be filed again.
        return one(QStringLiteral("SELECT COUNT(*) FROM (SELECT vehreg FROM vehhist WHERE fixed = 'N' "
                                  "GROUP BY vehreg, whatwrong HAVING COUNT(*) > 1) d"))
            .toInt();
    }

    fleet::VehicleInspectionScreen& s = form.fleetScreens->vehinsp;
};

TEST_F(FaultRace, two_workstations_filing_one_inspection_fault_file_it_once)
{
    testsupport::ProcessRace race;
    race.rounds = Rounds;
    // The screen lists the vehicles once: all of them before the first round.
    race.setUp = [&](int round) {
        if (round != 0)
            return;
        addDriver();
        for (int r = 0; r < Rounds; ++r)
            addVehicle(roundVehicle(r));
    };
    race.prepare = [&](int racer, int round) { fault(roundVehicle(round), racer); };
    // Unlike the trip race, both programs should end with "closed": the one that comes second is
    // not refused, its report just adds no row.
    race.press = [&](int, int) {
        s.Button135.click();
        return s.Panel70.visible() ? QStringLiteral("open") : QStringLiteral("closed");
    };
    const std::vector<QStringList> outcomes = testsupport::RunProcessRace(race);
    ASSERT_EQ(outcomes.size(), std::size_t(Rounds));
    EXPECT_EQ(filedTwice(), 0) << "vehicles with one fault filed twice";
    // The exact number of rows is needed beside filedTwice(), which would also be 0 if nothing had
    // been filed at all.
    EXPECT_EQ(rowCount("vehhist"), Rounds);
    EXPECT_EQ(testsupport::CountOutcomes(outcomes, QStringLiteral("closed")), 2 * Rounds);
}

TEST_F(FaultRace, two_connections_filing_one_fault_file_it_once_and_a_second_press_files_nothing)
{
    addDriver();
    for (int round = 0; round < Rounds; ++round) {
        const QString reg = roundVehicle(round);
        addVehicle(reg);
        // Only the call that adds the row returns true, although the two descriptions differ by
        // desk.
        const int filed = testsupport::CountAtOnce(params(), 2, [&](data::Connection& c, int desk) {
            return fleet::FileInspectionFault(c, {reg, QStringLiteral("12345"),
                                                  QStringLiteral("Oil low, seen by desk %1").arg(desk),
                                                  QStringLiteral("Bongani van der Merwe"), QStringLiteral("Engine : Oil"),
                                                  QStringLiteral("2027/3/9 10:15:0"), QStringLiteral("Lebo")});
        });
        EXPECT_EQ(filed, 1) << reg.toStdString();
    }
    EXPECT_EQ(filedTwice(), 0);

    // One desk pressing "Save" twice.
    addVehicle(QStringLiteral("TWICE 1"));
    // The second press comes after the first has dealt with the report, and the vehicle must still
    // have one row.
    fault(QStringLiteral("TWICE 1"), 0);
    s.Button135.click();
    s.Button135.click();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM vehhist WHERE vehreg = 'TWICE 1'")), "1");
}

} // namespace
