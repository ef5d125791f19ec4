// The daily km check and the driver register against the real server: which
// vehicles are still to be read today, a reading's checks and what it leaves
// in the list and the vehicle; the drivers listed, the points left of a
// driver's fines and a new fine's checks.

#include "fleet/driverscreen.h"
#include "fleet/kmcheckscreen.h"
#include "fleetscreentest.h"
#include "shell/menubar.h"

#include <gtest/gtest.h>

namespace {

// The screens' clock and the day passed to the query both come from here, so "today" means the
// same in both.
const QDateTime CheckNow(QDate(2027, 3, 9), QTime(7, 30));

// Tests of the daily check either ask the query directly or type into the screen and look at the
// stored readings. Vehicles and earlier readings are put straight into the tables, past the
// screen's own checks.
class KmCheck : public testsupport::FleetScreenTest
{
protected:
    KmCheck()
        : FleetScreenTest(CheckNow, {1})
    {
    }

    // `sold` is tested as a pointer: nullptr leaves the column as the insert left it, while "" is
    // written as an empty text. Both have to count as not sold. The odometer gets a known value so
    // that a change to it would be noticed.
    void vehicle(const QString& reg, const char* sold = nullptr)
    {
        const qint64 id = insert("vehicle", {{"RegNr", reg}, {"branch", "Workshop"}, {"odometer", "52000"}});
        if (sold)
            update("vehicle", id, {{"vehsold", sold}});
    }

    void reading(const QString& reg, const QDateTime& when)
    {
        insert("vehkm", {{"vehreg", reg}, {"kmdate", when}, {"kmread", "52100"}, {"user", "ann"}});
    }

    /** The check in front with the vehicles still to be read, as the menu opens it. */
    void openCheck()
    {
        // The list is filled here by the query itself, once; what later disappears from it is
        // removed by the screen.
        k.vehcheckkm.show();
        k.KmVehicle.setItems(fleet::VehiclesWithoutKmCheck(form.db(), CheckNow.date()));
    }

    fleet::KmCheckScreen& k = *form.KmCheck;
};

TEST_F(KmCheck, the_list_holds_the_unsold_vehicles_not_yet_read_after_the_first_minute_of_today)
{
    // Inserted out of order, because the list is expected sorted by registration.
    vehicle(QStringLiteral("KM D"));
    vehicle(QStringLiteral("KM A"));
    vehicle(QStringLiteral("KM S"), "Y");
    vehicle(QStringLiteral("KM B"));
    vehicle(QStringLiteral("KM C"));
    vehicle(QStringLiteral("KM E"), "");
    const QDate today = CheckNow.date();
    reading(QStringLiteral("KM B"), QDateTime(today, QTime(0, 2)));       // read today
    reading(QStringLiteral("KM C"), QDateTime(today, QTime(0, 1)));       // the first minute does not count
    reading(QStringLiteral("KM D"), QDateTime(today.addDays(-1), QTime(18, 0)));
    // KM B is out because 00:02 is past the first minute; KM C, read at exactly 00:01, is still to
    // do. KM S is sold, KM D was read yesterday only, and the empty mark of KM E does not make it
    // sold.
    EXPECT_EQ(fleet::VehiclesWithoutKmCheck(form.db(), today), (QStringList{"KM A", "KM C", "KM D", "KM E"}));
}

TEST_F(KmCheck, a_reading_needs_a_listed_vehicle_and_three_characters)
{
    vehicle(QStringLiteral("KM A"));
    vehicle(QStringLiteral("KM S"), "Y");
    struct Case
    {
        const char* vehicle;
        bool chosen;
        const char* km;
        bool stored;
    };
    // The accepted reading has to stay last: the loop expects a row count of 0 or 1, and storing
    // it also takes KM A off the list.
    const Case cases[] = {
        {"KM A", true, "52", false},    // two characters
        {"KM S", false, "52100", false}, // a vehicle typed in
        {"KM A", true, "12abc", false},    // no whole number of kilometres
        {"KM A", true, "-52100", false},
        {"KM A", true, "10000000", false}, // past what an odometer shows
        {"KM A", true, "521", true},
    };
    openCheck();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vehicle) + "/" + c.km);
        // choose() picks an entry of the list, type() only puts text in the box. KM S is sold and
        // so not listed, which leaves typing as the way to enter it.
        if (c.chosen)
            k.KmVehicle.choose(QString::fromLatin1(c.vehicle));
        else
            k.KmVehicle.type(QString::fromLatin1(c.vehicle));
        k.KmRead.type(QString::fromLatin1(c.km));
        k.Button470.click();
        EXPECT_EQ(rowCount("vehkm"), c.stored ? 1 : 0);
        // A refused reading stays in the box to be corrected; a stored one empties it.
        EXPECT_EQ(k.KmRead.text(), c.stored ? QString() : QString::fromLatin1(c.km));
    }
    EXPECT_EQ(all("SELECT CONCAT_WS('|', vehreg, kmread, `user`, kmdate IS NOT NULL) FROM vehkm"),
              QStringList{"KM A|521|Sipho|1"});
    EXPECT_EQ(desktop.errors(), QStringList());
    EXPECT_EQ(desktop.messagesOf(ui::MessageKind::Warning).size(), 3u) << "each refused reading says why";
}

TEST_F(KmCheck, a_read_vehicle_leaves_the_list_wherever_it_stood_and_keeps_its_odometer)
{
    for (const char* reg : {"KM 1", "KM 2", "KM 3", "KM 4"})
        vehicle(QString::fromLatin1(reg));
    struct Case
    {
        const char* read;
        QStringList left;
    };
    // Each case starts from the list the one before left behind, so the order of the cases is part
    // of the test.
    const Case cases[] = {
        {"KM 1", {"KM 2", "KM 3", "KM 4"}}, // first
        {"KM 3", {"KM 2", "KM 4"}},         // between
        {"KM 4", {"KM 2"}},                 // last
        {"KM 2", {}},                       // the only one
    };
    openCheck();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.read);
        k.KmVehicle.choose(QString::fromLatin1(c.read));
        k.KmRead.type(QStringLiteral("60123"));
        k.Button470.click();
        EXPECT_EQ(k.KmVehicle.items(), c.left);
        EXPECT_EQ(k.KmVehicle.text(), "");
        EXPECT_EQ(k.KmRead.text(), "");
    }
    EXPECT_EQ(rowCount("vehkm"), 4);
    // DISTINCT folds equal values, so a single 52000 proves that none of the four vehicles took
    // over the 60123 typed in.
    EXPECT_EQ(all("SELECT DISTINCT odometer FROM vehicle"), QStringList{"52000"});
    k.Button483.click();
    EXPECT_FALSE(k.vehcheckkm.visible());
}

// The drivers come from the users table and their points from the fines table. Nothing is kept as
// a running total: each expectation is 15 less the sum of the stored points.
class DriverRegister : public testsupport::FleetScreenTest
{
protected:
    DriverRegister()
        : FleetScreenTest(CheckNow, {1}, QStringLiteral("Sipho"), QStringLiteral("Head Office"))
    {
    }

    // The rights text decides by its first character whether the driver is listed: "1101" and "1"
    // are, "0111" is not.
    void user(const char* name, const char* driver, const char* rights)
    {
        insert("users", {{"Name", name}, {"Code", name}, {"driver", driver}, {"LidNo", rights}});
    }

    // Points are passed as text because the column can hold text that is no number, which one test
    // relies on. The entry date is set to the day of the loss at 09:00.
    void fine(const char* driver, const char* points, const QDate& lost, const QDate& expires,
              const char* what = "Speeding")
    {
        insert("fines", {{"driver", driver}, {"whatfine", what}, {"whatpoint", points}, {"datelost", lost},
                         {"dateexp", expires}, {"user", "ann"}, {"datedone", QDateTime(lost, QTime(9, 0))},
                         {"comments", "N1 north"}});
    }

    fleet::DriverScreen& d = *form.Drivers;
};

TEST_F(DriverRegister, the_register_lists_the_drivers_who_may_log_in_and_empties_its_boxes)
{
    user("Bongani", "Y", "1101");
    user("Andile", "Y", "0111");  // login not enabled
    user("Carol", "N", "1111");   // no driver
    user("Ayanda", "Y", "1");
    // Leftovers are planted in the boxes and the points label so that opening the register has
    // something to clear.
    d.FineWhat.setText(QStringLiteral("left over"));
    d.FinePointsLost.setText(QStringLiteral("3"));
    d.FineComments.setText(QStringLiteral("left over"));
    d.Label2011.setCaption(QStringLiteral("Points left : 4"));
    form.Menu->item("Drivers1").click();
    EXPECT_TRUE(d.driverinf.visible());
    EXPECT_EQ(d.ComboBox154.items(), (QStringList{"Bongani", "Ayanda"})) << "in table order";
    for (const ui::Edit* e : {&d.FineWhat, &d.FinePointsLost, &d.FineComments})
        EXPECT_EQ(e->text(), "") << e->name().toStdString();
    EXPECT_EQ(d.Label2011.caption(), "");
    EXPECT_EQ(d.FineDateLost.date(), CheckNow.date());
    EXPECT_EQ(d.FineExpire.date(), CheckNow.date());
    d.Button361.click();
    EXPECT_FALSE(d.driverinf.visible());
}

TEST_F(DriverRegister, points_left_are_fifteen_less_every_fine_expired_or_not)
{
    for (const char* name : {"Bongani", "Ayanda", "Zola"})
        user(name, "Y", "1");
    const QDate today = CheckNow.date();
    fine("Bongani", "2", QDate(2026, 1, 10), QDate(2027, 1, 10)); // expired
    fine("Bongani", "4", QDate(2026, 6, 1), QDate(2028, 6, 1));
    // The leading space is meant: the stored text must still count as 3.
    fine("Bongani", " 3", QDate(2026, 9, 2), QDate(2028, 9, 2));
    fine("Ayanda", "6", today, today.addYears(2));
    fine("Ayanda", "12", today, today.addYears(2));
    struct Case
    {
        const char* driver;
        const char* pointsLeft;
        int fines;
    };
    // Bongani has 15 - (2 + 4 + 3) = 6 with the expired fine included, Ayanda 15 - (6 + 12) = -3,
    // so the result is not held at zero, and Zola keeps all 15.
    const Case cases[] = {{"Bongani", "Points left : 6", 3}, {"Ayanda", "Points left : -3", 2},
                          {"Zola", "Points left : 15", 0}};
    form.Menu->item("Drivers1").click();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver);
        d.ComboBox154.choose(QString::fromLatin1(c.driver));
        EXPECT_EQ(d.Label2011.caption(), QString::fromLatin1(c.pointsLeft));
        // One heading row plus one row for each fine, but never fewer than two rows: Zola's grid
        // keeps an empty row, which listed() does not count.
        EXPECT_EQ(d.sg200.rowCount(), std::max(2, c.fines + 1));
        EXPECT_EQ(d.sg200.rowCells(0), fleet::DriverScreen::Headings);
        EXPECT_EQ(listed(d.sg200).size(), c.fines);
    }
    d.ComboBox154.choose(QStringLiteral("Bongani"));
    EXPECT_EQ(listed(d.sg200).front(), "Speeding|2|10/01/2026|10/01/2027|ann|10/01/2026|N1 north");

    // A name typed in is no driver chosen: the list and the points are emptied.
    d.ComboBox154.type(QStringLiteral("Bongan"));
    EXPECT_EQ(d.Label2011.caption(), "");
    EXPECT_EQ(listed(d.sg200), QStringList());
}

TEST_F(DriverRegister, a_stored_point_that_is_no_whole_number_ends_the_listing_with_the_error)
{
    user("Bongani", "Y", "1");
    fine("Bongani", "2", QDate(2026, 1, 10), QDate(2028, 1, 10));
    // The good fine comes first, so a total of 13 could already be worked out when "two" is met;
    // the label must stay empty instead of showing it.
    fine("Bongani", "two", QDate(2026, 2, 10), QDate(2028, 2, 10));
    form.Menu->item("Drivers1").click();
    d.ComboBox154.choose(QStringLiteral("Bongani"));
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_EQ(d.Label2011.caption(), "") << "no points shown that leave a fine out";
}

TEST_F(DriverRegister, a_fine_is_added_for_the_driver_chosen_or_typed_and_its_points_must_be_a_whole_number)
{
    user("Bongani", "Y", "1");
    form.Menu->item("Drivers1").click();
    d.ComboBox154.choose(QStringLiteral("Bongani"));
    struct Case
    {
        const char* fine;
        const char* points;
        bool added;
    };
    const Case cases[] = {
        {"", "3", false},             // no fine
        {"Red light", "two", false},  // points that are no number
        {"Red light", "", false},
        {"Red light", "3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fine) + "/" + c.points);
        d.FineWhat.type(QString::fromLatin1(c.fine));
        d.FinePointsLost.type(QString::fromLatin1(c.points));
        // Both dates differ from today, so the check after the loop can tell that the date box was
        // reset once the fine was stored.
        d.FineDateLost.choose(QDate(2027, 3, 1));
        d.FineExpire.choose(QDate(2029, 3, 1));
        d.FineComments.type(QStringLiteral("Main road"));
        d.Button362.click();
        EXPECT_EQ(rowCount("fines"), c.added ? 1 : 0);
    }
    // The time of entry is compared only as being present, the other columns by their exact
    // content.
    EXPECT_EQ(all("SELECT CONCAT_WS('|', driver, whatfine, whatpoint, datelost, dateexp, `user`, "
                  "datedone IS NOT NULL, comments) FROM fines"),
              QStringList{"Bongani|Red light|3|2027-03-01|2029-03-01|Sipho|1|Main road"});
    // 15 - 3 = 12, shown without choosing the driver again: adding a fine also refreshes the
    // points and the list.
    EXPECT_EQ(d.Label2011.caption(), "Points left : 12");
    EXPECT_EQ(listed(d.sg200).size(), 1);
    for (const ui::Edit* e : {&d.FineWhat, &d.FinePointsLost, &d.FineComments})
        EXPECT_EQ(e->text(), "") << e->name().toStdString();
    EXPECT_EQ(d.FineDateLost.date(), CheckNow.date());

    // A driver typed by hand: the fine is stored under that name.
    d.ComboBox154.type(QStringLiteral("Visiting Driver"));
    d.FineWhat.type(QStringLiteral("Parking"));
    d.FinePointsLost.type(QStringLiteral("1"));
    d.Button362.click();
    // The highest tranid is the row added last, so this reads the new fine and not Bongani's.
    EXPECT_EQ(one("SELECT driver FROM fines ORDER BY tranid DESC"), "Visiting Driver");
    EXPECT_EQ(desktop.errors(), QStringList());
}

} // namespace
