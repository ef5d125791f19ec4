// The trip form against the real server: a new trip and what refuses it, an
// opened trip saved and ended (the odometer, the funeral leg, the tombstone
// erection), the boxes that complete themselves, and "Authorize" with its
// rights and two workstations at once.

#include "shell/edition.h"
#include "fleet/fleetscreens.h"
#include "fleet/tripscreen.h"
#include "shell/tform1.h"
#include "support/atonce.h"
#include "fleetscreentest.h"

#include <atomic>
#include <functional>

namespace {

// The 15 seconds are there on purpose: a new trip started at this moment is expected in the table
// as 09:30:00, so a test can tell that the start is cut to the minute.
const QDateTime TripNow(QDate(2024, 3, 18), QTime(9, 30, 15));
const QString Reg = QStringLiteral("ND 123-456");
const QString Driver = QStringLiteral("Lebo Mokoena");

// Each test drives the trip form through its controls and then reads the tables back with SQL. The
// fixture supplies one vehicle, one driver and one body, and the helpers bring the form to a state
// that saves, so a test only has to change what it is about.
class TripForm : public testsupport::FleetScreenTest
{
protected:
    // The branch and the rights decide what the form lists and permits, so both are parameters.
    // Right 140 in the default set is the one that authorises trips with canauth 0; trips with
    // canauth 1 need 130.
    explicit TripForm(QString branch = QStringLiteral("Korvash"), std::initializer_list<int> rights = {63, 140})
        : FleetScreenTest(TripNow, rights, QStringLiteral("Sipho"), std::move(branch))
    {
    }

    void SetUp() override
    {
        // An ASSERT that fails in the base SetUp only returns from that function, so the failure
        // is checked here before rows are inserted on a setup that did not finish.
        FleetScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        // The reading 84000 is the baseline: tests expecting that nothing was written compare the
        // odometer with it. The driver's driverex lies after TripNow, which keeps him in the
        // driver list.
        insert("vehicle", {{"RegNr", Reg}, {"Available", "Y"}, {"branch", "Korvash"}, {"odometer", "84000"}});
        insert("users", {{"Name", Driver}, {"Code", "lebo"}, {"driver", "Y"}, {"driverex", QDate(2025, 6, 30)}, {"Branch", "Korvash"}});
        insert("body", {{"bodytag", "Ko0000123"}});
    }

    // Bound while the fixture is constructed, so form.fleetScreens has to exist once the base
    // constructor is done and must not be replaced during a test.
    fleet::TripScreen& t = form.fleetScreens->tripauth;

    /** New Trip with a vehicle, reading, driver, reason and route that save. */
    void newTrip()
    {
        // The two clicks come first because they put the form into New Trip, and the boxes are
        // filled on top of that. 84100 is 100 above the vehicle's odometer, so a save shows up as
        // a changed reading.
        t.ripAuth1Click();
        t.Button103.click();
        t.ComboBox52.setText(Reg);
        t.Edit293.setText(QStringLiteral("84100"));
        t.ComboBox53.setText(Driver);
        t.ComboBox54.setText(QStringLiteral("Banking"));
        t.RichEdit13.setText(QStringLiteral("Korvash to Dravell"));
    }

    // Inserts an unfinished trip directly, without the form, and returns its tranid. Unfinished
    // means endkm 0 and a timeend of TripNotYetSet, which reads back as 2006-01-01 01:01:00. An
    // empty authby makes the trip unauthorised; pass a name for tests that end it.
    qint64 openTrip(qint64 start, const char* authby = "")
    {
        return insert("trip", {{"user", "Sipho"},
                               {"branch", "Korvash"},
                               {"vehreg", Reg},
                               {"driver", Driver},
                               {"startkm", start},
                               {"endkm", 0},
                               {"timestart", QDateTime(QDate(2024, 3, 18), QTime(8, 0))},
                               {"timeend", fleet::TripNotYetSet()},
                               {"reason", "Tombstone Erection"},
                               {"authby", authby},
                               {"canauth", "0"}});
    }

    /** The form as opening the trip leaves it in edit mode. */
    void editTrip(qint64 trip, qint64 start, const QString& end, const QString& authby)
    {
        // Edit mode is built by hand from a New Trip form: the trips code and the id in Label1373
        // point the save at an existing row. Nothing is read from the database here, so start and
        // authby have to agree with what openTrip stored.
        t.ripAuth1Click();
        t.Button103.click();
        t.trips = QStringLiteral("010");
        t.Label1373.setCaption(QString::number(trip));
        t.ComboBox52.setText(Reg);
        t.ComboBox53.setText(Driver);
        t.ComboBox54.setText(QStringLiteral("Tombstone Erection"));
        t.RichEdit13.setText(QStringLiteral("To the grave"));
        t.Edit293.setText(QString::number(start));
        t.Edit294.setText(end);
        t.Label2277.setCaption(authby);
        // Start and end are each held by a pair of controls, and both of a pair get the same
        // moment. A test that needs another end time changes dt341 afterwards.
        t.DT33.setDateTime(QDateTime(QDate(2024, 3, 18), QTime(8, 0)));
        t.dt331.setDateTime(QDateTime(QDate(2024, 3, 18), QTime(8, 0)));
        t.dt34.setDateTime(QDateTime(QDate(2024, 3, 18), QTime(15, 45)));
        t.dt341.setDateTime(QDateTime(QDate(2024, 3, 18), QTime(15, 45)));
    }

    // CONCAT_WS drops NULL arguments, which would shift the later fields, so the nullable columns
    // are given as '-'. An empty string stays empty, which lets a test tell "never written" from
    // "written as blank".
    QString tripRow(qint64 trip)
    {
        return one(QStringLiteral("SELECT CONCAT_WS('|', startkm, endkm, timeend, IFNULL(route, '-'), "
                                  "IFNULL(pass1, '-'), IFNULL(htoc, '-')) FROM trip WHERE tranid = %1")
                       .arg(trip));
    }

    // There is no WHERE clause, so this is meant for tests in which the fixture's vehicle is the
    // only one.
    QString odometer() { return one(QStringLiteral("SELECT odometer FROM vehicle")); }
};

TEST_F(TripForm, a_new_trip_is_saved_with_its_boxes_and_moves_the_odometer_to_its_start)
{
    newTrip();
    // The short number is completed only when the box is left, so the exit handler is called by
    // hand. The saved row then carries Ko0000123.
    t.Edit298.setText(QStringLiteral("123"));
    t.Edit298Exit();
    t.CheckBox283.setChecked(true);
    t.CheckBox78.setChecked(true);
    t.Edit311.setText(QStringLiteral("Ann Dube"));
    t.Button104.click();
    EXPECT_FALSE(t.Panel60.visible());
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join(u'\n').toStdString();
    // The three IS NULL checks at the end of the row compare presence only. A new trip has authby
    // NULL rather than empty, while timeauth and nowtime1 are filled; timeend and tup hold the
    // 2006 placeholder.
    EXPECT_EQ(all("SELECT CONCAT_WS('|', `user`, branch, vehreg, driver, startkm, endkm, timestart, timeend, reason, "
                  "route, mortno, canauth, pass1, htom, htoc, tup, authby IS NULL, timeauth IS NOT NULL, "
                  "nowtime1 IS NOT NULL) FROM trip"),
              QStringList{"Sipho|Korvash|ND 123-456|Lebo Mokoena|84100|0|2024-03-18 09:30:00|2006-01-01 01:01:00|"
                          "Banking|Korvash to Dravell|Ko0000123|1|Ann Dube|0|1|2006-01-01 01:01:00|1|1|1"});
    // Saving the start is enough to move the odometer, from 84000 to 84100; the trip has not been
    // ended yet.
    EXPECT_EQ(odometer(), "84100");
    EXPECT_EQ(listed(t.sg34).size(), 1);
}

TEST_F(TripForm, a_refused_new_trip_changes_neither_the_odometer_nor_the_trips)
{
    struct Case
    {
        const char* what;
        // Runs after newTrip, so it spoils one thing in a form that would otherwise save, and the
        // refusal can be put down to that one change.
        std::function<void()> arrange;
        const char* message; // nullptr: the message label stays hidden
    };
    const Case cases[] = {
        {"an unfinished trip", [&] { openTrip(83000); }, "There are previous unfinished trips !"},
        {"a vehicle not from the list", [&] { t.ComboBox52.setText(QStringLiteral("ND 999-999")); }, nullptr},
        {"a driver not from the list", [&] { t.ComboBox53.setText(QStringLiteral("Somebody Else")); }, nullptr},
        {"a mortuary number not in the body register",
         [&] {
             // The fixture registers only Ko0000123, so 999 matches no body once the exit handler
             // has run.
             t.Edit298.setText(QStringLiteral("999"));
             t.Edit298Exit();
         },
         nullptr},
        {"a reason under five characters", [&] { t.ComboBox54.setText(QStringLiteral("Bank")); }, nullptr},
        {"a route under five characters", [&] { t.RichEdit13.setText(QStringLiteral("Home")); }, nullptr},
        {"no start reading", [&] { t.Edit293.setText(QString()); }, nullptr},
        {"a tombstone number no order has",
         [&] {
             t.Edit503.show();
             t.Edit503.setText(QStringLiteral("123456"));
         },
         nullptr},
        {"a tombstone number of two characters",
         [&] {
             // An order with the number 12 does exist here, so the refusal comes from the length
             // of the number and not from a failed lookup.
             insert("tombstone", {{"AuthNo", "12"}});
             t.Edit503.show();
             t.Edit503.setText(QStringLiteral("12"));
         },
         nullptr},
        {"a must-repair report without its check",
         [&] { insert("vehhist", {{"vehreg", Reg}, {"mustrep", "Y"}, {"netcheck", "N"}}); },
         "Netstar check not done !"},
        {"an end time before the start on one day",
         [&] { t.dt341.setTime(QTime(9, 0)); },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases add rows of their own, so these tables are emptied before each one; a leftover
        // open trip would refuse every later case for the wrong reason. The vehicle needs no reset
        // because a refusal must leave it at 84000.
        exec("DELETE FROM trip");
        exec("DELETE FROM vehhist");
        exec("DELETE FROM tombstone");
        newTrip();
        c.arrange();
        // Taken after arrange, since the first case inserts a trip itself. The comparison
        // therefore shows what the click did and not what the setup did.
        const QStringList before = all("SELECT CONCAT_WS('|', tranid, startkm, endkm) FROM trip");
        t.Button104.click();
        EXPECT_TRUE(t.Panel60.visible());
        EXPECT_EQ(all("SELECT CONCAT_WS('|', tranid, startkm, endkm) FROM trip"), before);
        EXPECT_EQ(odometer(), "84000");
        EXPECT_EQ(t.Label1777.visible(), c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(t.Label1777.caption(), c.message);
        }
    }
    EXPECT_EQ(t.dt341.fontColour(), ui::colour::Red);
}

TEST_F(TripForm, a_start_reading_of_two_characters_passes_the_unfinished_trip_check)
{
    // The same open trip refuses a start of 84100 in the case list above. Here only the length of
    // the reading differs: "12" gets through, leaving two trips in the table.
    openTrip(83000);
    exec("UPDATE vehicle SET odometer = '11'"); // the odometer only rises: below the reading
    newTrip();
    t.Edit293.setText(QStringLiteral("12"));
    t.Button104.click();
    EXPECT_FALSE(t.Panel60.visible());
    EXPECT_EQ(rowCount("trip"), 2);
    EXPECT_EQ(odometer(), "12");
}

TEST_F(TripForm, a_reading_that_is_no_whole_number_ends_with_the_conversion_message_and_writes_nothing)
{
    newTrip();
    t.Edit293.setText(QStringLiteral("12a"));
    t.Button104.click();
    // Inserted only after the first attempt, because an open trip would have refused the new one
    // before its reading was converted. The single row counted below is this one, so the first
    // attempt wrote nothing.
    const qint64 trip = openTrip(12000, "Thandi Mbeki");
    editTrip(trip, 12000, QStringLiteral("12a"), QStringLiteral("Thandi Mbeki"));
    t.Button104.click();
    // One message for each of the two saves: the first for the start reading of a new trip, the
    // second for the end reading of an opened one.
    EXPECT_EQ(desktop.errors(), QStringList({"'12a' is not a valid integer value", "'12a' is not a valid integer value"}));
    EXPECT_EQ(rowCount("trip"), 1);
    EXPECT_EQ(tripRow(trip), "12000|0|2006-01-01 01:01:00|-|-|-");
    EXPECT_EQ(odometer(), "84000");
}

TEST_F(TripForm, a_reading_past_what_an_odometer_shows_or_below_nought_is_refused_by_name_and_writes_nothing)
{
    // The three values are an eight-digit reading, one too large for a 32-bit integer, and a
    // negative one. Each must be named in the warning as it was typed.
    for (const char* start : {"10000000", "99999999999", "-84100"}) {
        SCOPED_TRACE(start);
        // Messages pile up across passes, and the check below expects exactly one.
        desktop.clearMessages();
        newTrip();
        t.Edit293.setText(QString::fromLatin1(start));
        t.Button104.click();
        const auto warnings = desktop.messagesOf(ui::MessageKind::Warning);
        // Has to be an ASSERT: front() on an empty list is undefined, so the test must stop here
        // if no warning came.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_TRUE(warnings.front().text.contains(QString::fromLatin1(start))) << warnings.front().text.toStdString();
        EXPECT_EQ(rowCount("trip"), 0);
    }
    const qint64 trip = openTrip(12000, "Thandi Mbeki");
    desktop.clearMessages();
    // 2147483648 is one more than the largest signed 32-bit integer, so the end reading is tried
    // just past that limit.
    editTrip(trip, 12000, QStringLiteral("2147483648"), QStringLiteral("Thandi Mbeki"));
    t.Button104.click();
    EXPECT_EQ(desktop.messagesOf(ui::MessageKind::Warning).size(), 1u);
    EXPECT_EQ(tripRow(trip), "12000|0|2006-01-01 01:01:00|-|-|-");
    EXPECT_EQ(odometer(), "84000");
}

TEST_F(TripForm, an_opened_trip_saves_up_to_4999_kilometres_and_shows_end_km_to_high_past_them)
{
    // With a start of 12000, the end 16999 makes 4999 km and saves, while 17000 makes 5000 and is
    // refused. 11999 would be a negative distance and 12000 no distance at all; both are refused
    // too.
    const struct
    {
        const char* end;
        bool saved;
    } cases[] = {{"16999", true}, {"17000", false}, {"11999", false}, {"12000", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        // Each pass gets its own trip, and earlier ones stay in the table, so the result is looked
        // up by tranid.
        const qint64 trip = openTrip(12000, "Thandi Mbeki");
        editTrip(trip, 12000, QString::fromLatin1(c.end), QStringLiteral("Thandi Mbeki"));
        t.Button104.click();
        EXPECT_EQ(t.Panel60.visible(), !c.saved);
        EXPECT_EQ(one(QStringLiteral("SELECT endkm FROM trip WHERE tranid = %1").arg(trip)), c.saved ? c.end : "0");
        if (!c.saved) {
            // An end equal to the start is refused without the message.
            EXPECT_EQ(t.Label2880.visible(), QString::fromLatin1(c.end) != QLatin1String("12000"));
            // The caption is checked even for the equal reading, where the label is hidden; only
            // its visibility tells the cases apart.
            EXPECT_EQ(t.Label2880.caption(), "End km to high !");
        }
    }
}

TEST_F(TripForm, an_opened_trip_keeps_the_start_reading_the_operator_confirmed_and_says_why_a_short_one_is_refused)
{
    struct Case
    {
        const char* name;
        const char* stored;    // startkm as the trip was opened
        const char* shortOne;  // typed first: refused with the message
    };
    // Neither "0" nor "12" can stand as a start reading, so opening either trip must leave the
    // start box editable. This test opens the trip from the grid instead of using editTrip, since
    // what the form does on opening is part of what is checked.
    for (const Case& c : {Case{"opened with no reading", "0", "5"}, Case{"opened with two characters", "12", "12"}}) {
        SCOPED_TRACE(c.name);
        const qint64 trip = insert("trip", {{"user", "Sipho"}, {"branch", "Korvash"}, {"vehreg", Reg},
                                            {"driver", Driver}, {"startkm", c.stored}, {"endkm", 0},
                                            {"timestart", QDateTime(QDate(2024, 3, 18), QTime(8, 0))},
                                            {"timeend", fleet::TripNotYetSet()}, {"reason", "Banking"},
                                            {"route", "Korvash to Dravell"}, {"authby", "Thandi Mbeki"},
                                            {"canauth", "0"}});
        t.ripAuth1Click();
        // Row 0 is passed over, and column 0 holds the trip number. If the trip is not listed the
        // loop stops at rowCount, and the ASSERT below keeps selectCell from being called with a
        // row that does not exist.
        int row = 1;
        while (row < t.sg34.rowCount() && t.sg34.cell(0, row) != QString::number(trip))
            ++row;
        ASSERT_LT(row, t.sg34.rowCount());
        t.sg34.selectCell(1, row);
        ASSERT_TRUE(t.Panel60.visible());
        ASSERT_FALSE(t.Edit293.readOnly()) << "a start reading that cannot stand is open to be put right";
        t.Edit293.type(QString::fromLatin1(c.shortOne));
        // Against a start of 5 this end would be 12115 km away, also past the 4999 limit, yet the
        // operator must be told about the start reading.
        t.Edit294.type(QStringLiteral("12120"));
        t.Button104.click();
        EXPECT_TRUE(t.Panel60.visible()) << "refused";
        EXPECT_TRUE(t.Label1777.visible());
        EXPECT_EQ(t.Label1777.caption(), "Start Km must have at least 3 digits !");
        // Only the first two fields, startkm and endkm, are compared: the refused save must leave
        // the stored start as it was and the trip open.
        EXPECT_EQ(tripRow(trip).section('|', 0, 1), QString::fromLatin1(c.stored) + "|0");

        // The form is still open after the refusal, so the correction is made in place. 12120 less
        // 12000 is 120 km, which is within the limit.
        t.Edit293.type(QStringLiteral("12000"));
        t.Button104.click();
        EXPECT_FALSE(t.Panel60.visible()) << "ended";
        EXPECT_EQ(tripRow(trip).section('|', 0, 1), "12000|12120") << "the readings the operator confirmed";
        EXPECT_TRUE(desktop.errors().isEmpty());
    }
}

TEST_F(TripForm, an_unauthorised_trip_saved_with_end_0_changes_passengers_route_and_legs_only)
{
    const qint64 trip = openTrip(12000);
    // The empty end box counts as 0 and the empty authby marks the trip as unauthorised.
    editTrip(trip, 12000, QString(), QString());
    t.Edit311.setText(QStringLiteral("Ann Dube"));
    t.CheckBox283.setChecked(true);
    t.Button104.click();
    EXPECT_FALSE(t.Panel60.visible());
    // timeend keeps its placeholder although the end pickers show 15:45, so with no end reading
    // the picked time is not stored.
    EXPECT_EQ(tripRow(trip), "12000|0|2006-01-01 01:01:00|To the grave|Ann Dube|1");
    EXPECT_EQ(odometer(), "84000");
    // Both stamps must have left the 2006 placeholder range. The comparison with 2007 proves that
    // without depending on the exact time written.
    EXPECT_EQ(one(QStringLiteral("SELECT tup > '2007-01-01' AND nowtime2 > '2007-01-01' FROM trip")), "1");
}

TEST_F(TripForm, ending_an_authorised_trip_writes_the_odometer_the_funeral_leg_and_the_tombstone_erection)
{
    // Two funerals share one body tag, to pin down that only the first gets the readings. The
    // second must keep NULL in all its columns.
    const qint64 first = insert("funeral", {{"bodytag", "Ko0000123"}, {"DecName", "First"}});
    const qint64 second = insert("funeral", {{"bodytag", "Ko0000123"}, {"DecName", "Second"}});
    insert("tombstone", {{"AuthNo", "445566"}});
    insert("tombstone", {{"AuthNo", "778899"}});
    const qint64 trip = openTrip(12000, "Thandi Mbeki");
    exec("UPDATE vehicle SET odometer = '12000'"); // as the trip's start left it
    editTrip(trip, 12000, QStringLiteral("12480"), QStringLiteral("Thandi Mbeki"));
    t.Edit298.setText(QStringLiteral("Ko0000123"));
    t.CheckBox283.setChecked(true);
    t.Edit503.setText(QStringLiteral("445566"));
    t.Button104.click();
    EXPECT_FALSE(t.Panel60.visible());
    // The passenger field is empty and not '-': ending the trip writes the blank box as an empty
    // string over the NULL.
    EXPECT_EQ(tripRow(trip), "12000|12480|2024-03-18 15:45:00|To the grave||1");
    EXPECT_EQ(odometer(), "12480");
    // CheckBox283 selects the toChuOdo pair, which receives start 12000 and end 12480. tomortodo1
    // belongs to another leg and must stay NULL.
    EXPECT_EQ(all(QStringLiteral("SELECT CONCAT_WS('|', tranid, IFNULL(toChuOdo1, '-'), IFNULL(ToChuOdo2, '-'), "
                                 "IFNULL(tomortodo1, '-')) FROM funeral ORDER BY tranid")),
              (QStringList{QStringLiteral("%1|12000|12480|-").arg(first), QStringLiteral("%1|-|-|-").arg(second)}));
    // Only the order whose AuthNo was entered is written; the second order is there to catch an
    // update that reaches too far.
    EXPECT_EQ(all("SELECT CONCAT_WS('|', AuthNo, IFNULL(odo1, '-'), IFNULL(odo2, '-')) FROM tombstone ORDER BY AuthNo"),
              (QStringList{"445566|12000|12480", "778899|-|-"}));
}

TEST_F(TripForm, a_cancelled_trip_writes_no_odometer_funeral_or_tombstone_reading)
{
    insert("funeral", {{"bodytag", "Ko0000123"}});
    insert("tombstone", {{"AuthNo", "445566"}});
    const qint64 trip = openTrip(12000, "Thandi Mbeki");
    editTrip(trip, 12000, QStringLiteral("12480"), QStringLiteral("Thandi Mbeki"));
    t.Edit298.setText(QStringLiteral("Ko0000123"));
    t.CheckBox281.setChecked(true);
    t.Edit503.setText(QStringLiteral("445566"));
    // New Trip leaves this box disabled, and editTrip goes through New Trip, so it is enabled by
    // hand before being ticked.
    t.CheckBox505.setEnabled(true);
    t.CheckBox505.setChecked(true);
    t.Button104.click();
    EXPECT_EQ(odometer(), "84000");
    // '-' stands for NULL, so the leg's columns must not have been touched at all, not even with a
    // zero.
    EXPECT_EQ(one("SELECT CONCAT_WS('|', IFNULL(tomortodo1, '-'), IFNULL(tomortodo2, '-')) FROM funeral"), "-|-");
    EXPECT_EQ(one("SELECT IFNULL(odo1, '-') FROM tombstone"), "-");
}

// The same data seen from the Workshop branch, while the vehicle, the driver and the trips still
// belong to Korvash. The tests below cover the wider lists and the full correction this branch
// gets.
class YardTripForm : public TripForm
{
protected:
    YardTripForm()
        : TripForm(QStringLiteral("Workshop"))
    {
    }
};

TEST_F(YardTripForm, a_full_correction_with_end_0_keeps_the_trip_open)
{
    const qint64 trip = openTrip(12000, "Thandi Mbeki");
    editTrip(trip, 12000, QStringLiteral("0"), QStringLiteral("Thandi Mbeki"));
    t.Button104.click();
    EXPECT_FALSE(t.Panel60.visible());
    // The end pickers say 15:45, but an end of 0 must not store them: timeend keeps its
    // placeholder, which is what allows the same trip to be corrected again below.
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT_WS('|', endkm, timeend, reason) FROM trip")),
              "0|2006-01-01 01:01:00|Tombstone Erection");

    // With an end reading the correction writes the end to the second.
    editTrip(trip, 12000, QStringLiteral("12300"), QStringLiteral("Thandi Mbeki"));
    // The 30 seconds must survive into timeend, unlike the start of a new trip, which is stored to
    // the minute.
    t.dt341.setTime(QTime(15, 45, 30));
    t.Button104.click();
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT_WS('|', endkm, timeend) FROM trip")), "12300|2024-03-18 15:45:30");
}

TEST_F(YardTripForm, new_trip_lists_every_vehicle_and_driver_for_the_yard)
{
    // Each extra row tests one filter: a vehicle of another branch is listed, an unavailable one
    // is not even for its own branch. A driver whose driverex is today is already left out, while
    // one expiring in September stays.
    insert("vehicle", {{"RegNr", "ND 777-111"}, {"Available", "Y"}, {"branch", "Dravell"}});
    insert("vehicle", {{"RegNr", "ND 000-001"}, {"Available", "N"}, {"branch", "Workshop"}});
    insert("users", {{"Name", "Dravell Man"}, {"Code", "dman"}, {"driver", "Y"}, {"driverex", QDate(2024, 9, 1)}, {"Branch", "Dravell"}});
    insert("users", {{"Name", "Expired Today"}, {"Code", "expired"}, {"driver", "Y"}, {"driverex", QDate(2024, 3, 18)}, {"Branch", "Workshop"}});
    insert("generics", {{"GenGroupID", 37}, {"GenericDescriptionENG", "Saltrey Chapel"}});
    insert("generics", {{"GenGroupID", 37}, {"GenericDescriptionENG", "Dravell Cemetery"}});
    t.ripAuth1Click();
    t.Button103.click();
    EXPECT_EQ(t.ComboBox52.items(), (QStringList{"ND 123-456", "ND 777-111"}));
    EXPECT_EQ(t.ComboBox53.items(), (QStringList{Driver, "Dravell Man"}));
    // Inserted in the opposite order, so this shows that the places are sorted by name.
    EXPECT_EQ(t.ComboBox111.items(), (QStringList{"Dravell Cemetery", "Saltrey Chapel"}));
    EXPECT_EQ(t.ComboBox54.items(), fleet::TripScreen::Reasons);
    EXPECT_TRUE(t.Edit311.visible());
    EXPECT_FALSE(t.Edit312.visible());
    EXPECT_FALSE(t.Button113.visible());
    EXPECT_FALSE(t.CheckBox505.enabled());
}

TEST_F(TripForm, a_branch_lists_its_own_vehicles_and_drivers_senior_management_and_its_shared_account)
{
    insert("vehicle", {{"RegNr", "ND 777-111"}, {"Available", "Y"}, {"branch", "Dravell"}});
    insert("users", {{"Name", "Dravell Man"}, {"Code", "dman"}, {"driver", "Y"}, {"driverex", QDate(2024, 9, 1)}, {"Branch", "Dravell"}});
    // Edition, rights and user name are set before the form is opened, because the lists are
    // filled from them during the two clicks.
    form.edition = shell::Edition::Dorsql6;
    form.login.SecureString = testsupport::rightsWith({63, 114});
    form.login.UserName = QStringLiteral("Korvash Driver 2");
    t.ripAuth1Click();
    t.Button103.click();
    EXPECT_EQ(t.ComboBox52.items(), QStringList{Reg});
    // "Korvash Driver 2" has no row in users: it is listed because it is the logged-in account.
    // The Dravell driver is valid but missing, as this is not the yard.
    EXPECT_EQ(t.ComboBox53.items(), (QStringList{"Senior Management", Driver, "Korvash Driver 2"}));
}

TEST_F(TripForm, the_boxes_complete_themselves)
{
    newTrip();
    t.Edit298.setText(QStringLiteral("123"));
    t.Edit298Exit();
    // "123" is padded to seven digits behind the "Ko" prefix, giving a tag the body register
    // holds. The Dr tag below has the same digits but no row, so it turns red.
    EXPECT_EQ(t.Edit298.text(), "Ko0000123");
    EXPECT_EQ(t.Edit298.fontColour(), ui::colour::Black);
    t.Edit298.setText(QStringLiteral("Dr0000123"));
    t.Edit298Exit();
    EXPECT_EQ(t.Edit298.fontColour(), ui::colour::Red);

    // One or two characters get ".00" appended. "4.5" and "125" have three and stay as typed, and
    // an empty box stays empty.
    for (auto [typed, kept] : {std::pair{"5", "5.00"}, {"45", "45.00"}, {"4.5", "4.5"}, {"125", "125"}, {"", ""}}) {
        t.Edit536.setText(QString::fromLatin1(typed));
        t.Edit536Exit();
        EXPECT_EQ(t.Edit536.text(), kept) << typed;
    }

    t.CheckBox372.setChecked(true);
    t.CheckBox281.setChecked(true);
    // Ticking 284 must clear 281, which was ticked before it, but leave 372 alone, as that box is
    // not part of the exclusive group.
    t.CheckBox284.setChecked(true);
    EXPECT_FALSE(t.CheckBox281.checked());
    EXPECT_TRUE(t.CheckBox284.checked());
    EXPECT_TRUE(t.CheckBox372.checked());
    t.CheckBox284.setChecked(false);
    EXPECT_FALSE(t.CheckBox283.checked());

    t.Edit311.setText(QStringLiteral("Ann"));
    EXPECT_TRUE(t.Edit312.visible());
    // A lone space counts as no passenger, so the next passenger box is hidden again.
    t.Edit311.setText(QStringLiteral(" "));
    EXPECT_FALSE(t.Edit312.visible());
}

TEST_F(TripForm, authorize_writes_only_for_the_right_of_the_trips_kind)
{
    const qint64 local = openTrip(12000);
    const qint64 away = openTrip(13000);
    // canauth is what separates the two kinds: the trip set to '1' needs right 130 and the one
    // left at '0' needs 140. The cases try each trip with both rights.
    exec(QStringLiteral("UPDATE trip SET canauth = '1' WHERE tranid = %1").arg(away));
    const struct
    {
        qint64 trip;
        int right;
        bool written;
    } cases[] = {{away, 140, false}, {away, 130, true}, {local, 130, false}, {local, 140, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.right);
        // Clears what an earlier case wrote, so that a name found afterwards can only come from
        // this click.
        exec("UPDATE trip SET authby = '', authdate = NULL");
        form.login.SecureString = testsupport::rightsWith({63, c.right});
        editTrip(c.trip, 12000, QString(), QString());
        // The button is shown by hand, so the click reaches the check behind it whatever the form
        // decided about its visibility.
        t.Button113.show();
        t.Button113.click();
        EXPECT_EQ(one(QStringLiteral("SELECT CONCAT_WS('|', authby, authdate IS NOT NULL) FROM trip WHERE tranid = %1")
                          .arg(c.trip)),
                  c.written ? "Sipho|1" : "|0");
        EXPECT_EQ(t.Panel60.visible(), !c.written);
    }
}

TEST_F(TripForm, of_two_authorisations_at_once_the_first_stays)
{
    // How the two calls interleave differs from run to run, so several rounds give a collision
    // more chances to happen.
    for (int round = 0; round < 5; ++round) {
        const qint64 trip = openTrip(12000);
        const QString names[] = {QStringLiteral("Thandi Mbeki"), QStringLiteral("Pieter Nel")};
        // Written from the workers, hence atomic; -1 means nobody won. Only a call that returned
        // true stores its index, which is also its position in names, so names needs an entry for
        // each worker.
        std::atomic<int> winner{-1};
        const int done = testsupport::CountAtOnce(params(), 2, [&](data::Connection& db, int i) {
            const bool won = fleet::AuthoriseTrip(db, trip, names[i]);
            if (won)
                winner = i;
            return won;
        });
        EXPECT_EQ(done, 1);
        // Stops the test before names would be indexed with -1.
        ASSERT_GE(winner.load(), 0);
        EXPECT_EQ(one(QStringLiteral("SELECT authby FROM trip WHERE tranid = %1").arg(trip)), names[winner.load()]);
        // A later call on its own must fail as well: the refusal depends on the name already
        // stored, not on two calls overlapping.
        EXPECT_FALSE(fleet::AuthoriseTrip(db(), trip, QStringLiteral("Late Comer")));
    }
}

} // namespace
