// The vehicle bookings and the daily km check's opener against the real
// server: the day list and its bounds, a booking made on the screen (08:00
// to 09:00, made at the server's time) and what the funeral wizard then
// leaves out, a funeral's booking, the grid's growth, deletion by right 75,
// and who opens the km check with which vehicles.

#include "fleet/kmcheckscreen.h"
#include "fleet/vehiclebookingscreen.h"
#include "fleetscreentest.h"
#include "funerals/arrangementsscreen.h"
#include "shell/menubar.h"
#include "support/workstationzone.h"

#include <gtest/gtest.h>

namespace {

// A Tuesday; the bookings are for the BookingDay after.
const QDateTime BookNow(QDate(2025, 6, 10), QTime(10, 15));
// Two days after BookNow, so a booking for this day stays off the list that opens on today's date
// until dt29 is moved to it.
const QDate BookingDay(2025, 6, 12);

class VehicleBookings : public testsupport::FleetScreenTest
{
protected:
    // Right 75 is held from the start because "New", the delete question and its "Yes" all need
    // it; the deletion test later takes it away to show that they stop.
    VehicleBookings()
        : FleetScreenTest(BookNow, {1, 75})
    {
    }

    void SetUp() override
    {
        // The base has to be set up before any row is inserted. A fatal failure inside it returns
        // from that function alone, so it is asked for here before going on.
        FleetScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        // HS 2 goes in before HS 1, so a list that shows HS 1 first has been sorted and is not
        // simply in the order of insertion.
        for (const char* reg : {"HS 2", "HS 1"})
            insert("vehicle", {{"RegNr", reg}, {"type", "Executive"}, {"branch", "Korvash"}, {"Available", "Y"},
                               {"funeral", "Y"}});
        // Each of these two vehicles misses the booking list for one reason: VAN 9 is available
        // but not for funerals, HS 0 is for funerals but not available.
        insert("vehicle", {{"RegNr", "VAN 9"}, {"type", "2 X 4"}, {"Available", "Y"}, {"funeral", "N"}});
        insert("vehicle", {{"RegNr", "HS 0"}, {"type", "Executive"}, {"Available", "N"}, {"funeral", "Y"}});
        // Again stored out of alphabetical order, and Finance is the branch whose funbr keeps it
        // out of the list.
        insert("branch", {{"branchname", "Saltrey"}, {"funbr", "Y"}});
        insert("branch", {{"branchname", "Korvash"}, {"funbr", "Y"}});
        insert("branch", {{"branchname", "Finance"}, {"funbr", "N"}});
        // The first three users share this rights text, so their branch alone decides whether they
        // are offered. The fourth has its first character set to 0, which shuts her out whatever
        // her branch.
        const QString enabled = testsupport::rightsWith({1});
        insert("users", {{"Code", "zola"}, {"Name", "Zola"}, {"Branch", "Saltrey"}, {"LidNo", enabled}});
        insert("users", {{"Code", "ayanda"}, {"Name", "Ayanda"}, {"Branch", "Workshop"}, {"LidNo", enabled}});
        insert("users", {{"Code", "barend"}, {"Name", "Barend"}, {"Branch", "Head Office"}, {"LidNo", enabled}});
        insert("users", {{"Code", "cilla"}, {"Name", "Cilla"}, {"Branch", "Korvash"}, {"LidNo", "0" + enabled.mid(1)}});
    }

    /** "New", the three lists chosen or typed, the date, "Save". */
    void book(const QString& vehicle, const QString& branch, const QString& who, const QDate& day)
    {
        // "New" has to come first: opening the panel empties the three texts, so anything typed
        // before it would be lost.
        b.Button173.click();
        b.ComboBox73.type(vehicle);
        b.ComboBox74.type(branch);
        b.ComboBox75.type(who);
        b.dt26.choose(day);
        b.Button174.click();
    }

    // Stores a one-hour booking straight into the table, past the screen, as made at BookNow. That
    // lets a test pick start times the screen does not give; a code other than "1" makes it
    // something else than a vehicle's booking.
    void booking(const QString& reg, const QDateTime& start, const char* what = "1")
    {
        insert("bookings", {{"bookwhat", what}, {"branch", "Korvash"}, {"bookwho", "Zola"}, {"bookwhere", "Korvash"},
                            {"starttime", start}, {"endtime", start.addSecs(3600)}, {"bookdate", BookNow},
                            {"whatnr", reg}});
    }

    // Reads the registrations from column 1 below the heading row. Empty rows are skipped because
    // the grid keeps ListRows rows even when the day has fewer bookings.
    QStringList listedVehicles()
    {
        QStringList regs;
        for (int row = 1; row < b.sg14.rowCount(); ++row)
            if (!b.sg14.cell(1, row).isEmpty())
                regs << b.sg14.cell(1, row);
        return regs;
    }

    // Bound after the base class is constructed, so form already exists here. It refers to the
    // form's own screen and does not own it.
    fleet::VehicleBookingScreen& b = *form.VehBookings;
};

TEST_F(VehicleBookings, opening_lists_todays_bookings_under_the_headings_with_the_key_column_hidden)
{
    // One booking today and one on BookingDay: with both stored, a list of HS 1 alone shows that
    // the opening filters by dt29's date.
    booking(QStringLiteral("HS 1"), QDateTime(BookNow.date(), QTime(9, 0)));
    booking(QStringLiteral("HS 2"), QDateTime(BookingDay, QTime(9, 0)));
    // Goes through the menu item, where the other tests call VehicleBooking1Click themselves, so
    // the link from menu to screen is covered too.
    form.Menu->item("VehicleBooking1").click();
    EXPECT_TRUE(b.vehbook.visible());
    EXPECT_FALSE(b.Panel82.visible());
    EXPECT_FALSE(b.Panel83.visible());
    EXPECT_EQ(b.dt29.date(), BookNow.date());
    EXPECT_EQ(b.sg14.rowCells(0), (QStringList{"", "Veh Reg", "Branch", "User", "Date Booked"}));
    // A width of -1 hides column 0, yet its cells still hold the booking's tranid, which the
    // delete question reads.
    EXPECT_EQ(b.sg14.colWidth(0), -1);
    EXPECT_EQ(b.sg14.rowCount(), fleet::VehicleBookingScreen::ListRows);
    EXPECT_EQ(listedVehicles(), QStringList{"HS 1"});
    // The key is cut off with mid(1) because the server gives it out. The date shown is bookdate,
    // with two spaces before the time, and not the 09:00 start.
    EXPECT_EQ(b.sg14.rowCells(1).mid(1), (QStringList{"HS 1", "Korvash", "Zola", "10/06/2025  10:15:00"}));
}

TEST_F(VehicleBookings, the_day_list_shows_when_a_booking_was_made_as_stored_on_the_days_the_clocks_change)
{
    // A workstation whose clocks go forward an hour at 02:00 on the last
    // Sunday of March (30 March 2025) and back at 03:00 on the last Sunday of October.
    const testsupport::WorkstationZone zone("BRN-1BRS,M3.5.0/2,M10.5.0/3");
    // On this workstation 02:30 does not exist on 30 March and comes twice on 26 October, so a
    // stored time that passed through local time could come out shifted. The third value lies
    // before the change on the same day and checks the leading zeros.
    const char* const made[] = {"2025-03-30 02:30:00", "2025-10-26 02:30:00", "2025-03-30 00:00:09"};
    for (const char* when : made)
        insert("bookings", {{"bookwhat", "1"}, {"branch", "Korvash"}, {"bookwho", "Zola"}, {"bookwhere", "Korvash"},
                            {"starttime", "2025-06-12 09:00:00"}, {"endtime", "2025-06-12 10:00:00"},
                            {"bookdate", when}, {"whatnr", "HS 1"}});
    // Bookings are for June, so they appear after dt29 is moved, in the order they were inserted.
    b.VehicleBooking1Click();
    b.dt29.choose(BookingDay);
    EXPECT_EQ(b.sg14.cell(4, 1), "30/03/2025  02:30:00");
    EXPECT_EQ(b.sg14.cell(4, 2), "26/10/2025  02:30:00");
    EXPECT_EQ(b.sg14.cell(4, 3), "30/03/2025  00:00:09");
}

TEST_F(VehicleBookings, two_bookings_of_one_vehicle_on_one_day_are_stored_from_eight_to_nine_and_listed_when_made)
{
    b.VehicleBooking1Click();
    book(QStringLiteral("HS 1"), QStringLiteral("Saltrey"), QStringLiteral("Zola"), BookingDay);
    EXPECT_FALSE(b.Panel82.visible());
    book(QStringLiteral("HS 1"), QStringLiteral("Korvash"), QStringLiteral("Ayanda"), BookingDay);
    // CONCAT_WS leaves out NULLs, so the empty field before the last "|1" shows that decname is
    // stored as an empty text. The closing 1 says that bookdate lies within two minutes of the
    // server's own clock; the fixed BookNow would fail there.
    EXPECT_EQ(all("SELECT CONCAT_WS('|', bookwhat, whatnr, branch, bookwho, bookwhere, starttime, endtime, decname, "
                  "TIMESTAMPDIFF(SECOND, bookdate, NOW()) BETWEEN 0 AND 120) FROM bookings ORDER BY tranid"),
              (QStringList{"1|HS 1|Saltrey|Zola|Saltrey|2025-06-12 08:00:00|2025-06-12 09:00:00||1",
                           "1|HS 1|Korvash|Ayanda|Korvash|2025-06-12 08:00:00|2025-06-12 09:00:00||1"}));
    EXPECT_EQ(listedVehicles(), QStringList()) << "the list waits for the next change of the day";

    // Choosing a day is what reads the list again. Both bookings then show although they claim the
    // same vehicle for the same hour: the screen does not refuse the second.
    b.dt29.choose(BookingDay);
    EXPECT_EQ(listedVehicles(), (QStringList{"HS 1", "HS 1"}));
    // "Date Booked" is the moment the booking was made, as the server has it, not its 08:00.
    const QStringList made = all("SELECT DATE_FORMAT(bookdate, '%d/%m/%Y  %H:%i:%s') FROM bookings ORDER BY tranid");
    EXPECT_EQ(b.sg14.cell(4, 1), made.value(0));
    EXPECT_EQ(b.sg14.cell(4, 2), made.value(1));
    // The hidden key column carries tranid, and the booking made first stands in the first row.
    EXPECT_EQ(b.sg14.cell(0, 1), one("SELECT MIN(tranid) FROM bookings"));
}

TEST_F(VehicleBookings, the_new_booking_panel_offers_funeral_vehicles_enabled_people_of_six_branches_and_funeral_branches)
{
    b.VehicleBooking1Click();
    b.Button173.click();
    EXPECT_TRUE(b.Panel82.visible());
    EXPECT_EQ(b.dt26.date(), BookNow.date());
    EXPECT_EQ(b.ComboBox73.items(), (QStringList{"HS 1", "HS 2"}));
    // Barend is enabled but his branch is not among those offered; Cilla is left out by the first
    // character of her rights text.
    EXPECT_EQ(b.ComboBox75.items(), (QStringList{"Ayanda", "Zola"}));
    EXPECT_EQ(b.ComboBox74.items(), (QStringList{"Korvash", "Saltrey"}));

    // The texts are emptied at every opening; a vehicle becoming available is offered the next time.
    b.ComboBox73.type(QStringLiteral("typed"));
    b.Button175.click();
    EXPECT_FALSE(b.Panel82.visible());
    // The key returned by insert goes straight into update, so HS 3 becomes available between two
    // openings of the panel.
    update("vehicle", insert("vehicle", {{"RegNr", "HS 3"}, {"funeral", "Y"}}), {{"Available", "Y"}});
    b.Button173.click();
    EXPECT_EQ(b.ComboBox73.text(), "");
    // The list is read anew at each "New"; a list filled once when the screen opened would still
    // lack HS 3.
    EXPECT_EQ(b.ComboBox73.items(), (QStringList{"HS 1", "HS 2", "HS 3"}));
}

TEST_F(VehicleBookings, a_save_without_a_vehicle_branch_or_person_stores_nothing_and_keeps_the_panel_open)
{
    struct Case
    {
        const char *vehicle, *branch, *who;
    };
    // Every case leaves exactly one of the three fields empty, so each check has to refuse by
    // itself.
    const Case cases[] = {{"", "Saltrey", "Zola"}, {"HS 1", "", "Zola"}, {"HS 1", "Saltrey", ""}};
    b.VehicleBooking1Click();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vehicle) + "/" + c.branch + "/" + c.who);
        // From the second case on, the panel is still open when book() clicks "New", because the
        // refused save did not close it.
        book(QString::fromLatin1(c.vehicle), QString::fromLatin1(c.branch), QString::fromLatin1(c.who), BookingDay);
        EXPECT_TRUE(b.Panel82.visible());
        EXPECT_EQ(rowCount("bookings"), 0);
    }
    // The refusal is silent: no error message reaches the desktop.
    EXPECT_EQ(desktop.errors(), QStringList());
}

TEST_F(VehicleBookings, a_day_lists_the_vehicle_bookings_starting_strictly_between_its_first_and_last_minute)
{
    struct Case
    {
        const char* reg;
        QDateTime start;
        const char* what;
    };
    // Both bounds are left out. 00:00:00 is not listed but 00:00:30 is; 23:59:00 is not listed but
    // 23:58:59 is. The row with code "2" lies well inside the day and falls out by its code alone.
    const Case cases[] = {
        {"AT MIDNIGHT", QDateTime(BookingDay, QTime(0, 0)), "1"},
        {"JUST AFTER", QDateTime(BookingDay, QTime(0, 0, 30)), "1"},
        {"MORNING", QDateTime(BookingDay, QTime(8, 0)), "1"},
        {"NOT A VEHICLE", QDateTime(BookingDay, QTime(9, 0)), "2"},
        {"LAST MINUTE", QDateTime(BookingDay, QTime(23, 59)), "1"},
        {"BEFORE LAST", QDateTime(BookingDay, QTime(23, 58, 59)), "1"},
        {"DAY BEFORE", QDateTime(BookingDay.addDays(-1), QTime(23, 59, 30)), "1"},
        {"DAY AFTER", QDateTime(BookingDay.addDays(1), QTime(0, 0)), "1"},
    };
    for (const Case& c : cases)
        booking(QString::fromLatin1(c.reg), c.start, c.what);
    b.VehicleBooking1Click();
    b.dt29.choose(BookingDay);
    EXPECT_EQ(listedVehicles(), (QStringList{"JUST AFTER", "MORNING", "BEFORE LAST"}));
}

TEST_F(VehicleBookings, a_funeral_arrangements_booking_lists_with_the_operators_branch_and_name)
{
    // As the arrangement's save writes it.
    insert("bookings", {{"bookwhat", "1"}, {"branch", "Fenrock"}, {"bookwho", "Nomsa"}, {"bookwhere", "Funeral"},
                        {"starttime", QDateTime(BookingDay, QTime(11, 0))}, {"endtime", QDateTime(BookingDay, QTime(12, 0))},
                        {"bookdate", QDateTime(QDate(2025, 6, 9), QTime(16, 40, 5))}, {"whatnr", "HS 2"},
                        {"decname", "J Mokoena"}, {"decid", "5001015009087"}, {"bookref", "FE0000123"}});
    b.VehicleBooking1Click();
    b.dt29.choose(BookingDay);
    // The columns come from branch, bookwho and bookdate. The "Funeral" in bookwhere, the
    // deceased's details and the 11:00 start do not appear in the list.
    EXPECT_EQ(b.sg14.rowCells(1).mid(1), (QStringList{"HS 2", "Fenrock", "Nomsa", "09/06/2025  16:40:05"}));
}

TEST_F(VehicleBookings, eleven_bookings_on_a_day_grow_the_grid_to_twelve_rows_and_another_day_cuts_it_back)
{
    // Starts run from 08:00 to 08:10, one minute apart, so the last booking, HS 10, belongs in the
    // last row.
    for (int i = 0; i < 11; ++i)
        booking(QStringLiteral("HS %1").arg(i), QDateTime(BookingDay, QTime(8, i)));
    booking(QStringLiteral("LONE"), QDateTime(BookingDay.addDays(1), QTime(8, 0)));
    b.VehicleBooking1Click();
    b.dt29.choose(BookingDay);
    // Eleven bookings and the heading row make twelve.
    EXPECT_EQ(b.sg14.rowCount(), 12);
    EXPECT_EQ(b.sg14.cell(1, 11), "HS 10");
    b.dt29.choose(BookingDay.addDays(1));
    // Going back to ListRows must also clear what the longer list left behind, otherwise old
    // registrations would stand below LONE.
    EXPECT_EQ(b.sg14.rowCount(), fleet::VehicleBookingScreen::ListRows);
    EXPECT_EQ(listedVehicles(), QStringList{"LONE"});
}

TEST_F(VehicleBookings, a_booking_made_here_keeps_its_vehicle_from_the_funeral_wizard_for_a_leg_within_its_hour)
{
    b.VehicleBooking1Click();
    book(QStringLiteral("HS 1"), QStringLiteral("Korvash"), QStringLiteral("Zola"), BookingDay);

    funerals::ArrangementsScreen& arrange = *form.Arrange;
    // Sets the leg's day, hours and vehicle type first and then calls VehTipeChange, which fills
    // VehReg from them. Called earlier, it would work with the values of the previous leg.
    const auto offered = [&](const QDate& day, const QTime& from, const QTime& to) {
        arrange.transportPage.ChurchToGrave.setDate(day);
        arrange.transportPage.T5.setTime(from);
        arrange.transportPage.DateTimePicker3.setTime(to);
        arrange.transportPage.VehTipe.setText(QStringLiteral("Executive"));
        arrange.transportPage.VehTipeChange();
        return arrange.transportPage.VehReg.items();
    };
    // The leg from 08:30 to 09:30 shares half an hour with the booking from 08:00 to 09:00, which
    // is enough to withhold HS 1. HS 2 in the next check shows that the list is not just empty.
    EXPECT_FALSE(offered(BookingDay, QTime(8, 30), QTime(9, 30)).contains(QStringLiteral("HS 1")));
    EXPECT_TRUE(offered(BookingDay, QTime(8, 30), QTime(9, 30)).contains(QStringLiteral("HS 2")));
    // A leg that starts at the minute the booking ends does not clash with it.
    EXPECT_TRUE(offered(BookingDay, QTime(9, 0), QTime(10, 0)).contains(QStringLiteral("HS 1"))) << "free from nine";
    EXPECT_TRUE(offered(BookingDay.addDays(1), QTime(8, 30), QTime(9, 30)).contains(QStringLiteral("HS 1")));
}

TEST_F(VehicleBookings, a_booking_is_deleted_by_right_75_only_and_an_empty_rows_yes_deletes_nothing)
{
    booking(QStringLiteral("HS 1"), QDateTime(BookNow.date(), QTime(8, 0)));
    booking(QStringLiteral("HS 2"), QDateTime(BookNow.date(), QTime(8, 0)));
    b.VehicleBooking1Click();
    b.Button173.click();

    // An empty row offers a booking without a number.
    b.sg14.selectCell(2, 5);
    EXPECT_FALSE(b.Panel82.visible());
    EXPECT_TRUE(b.Panel83.visible());
    EXPECT_EQ(b.BookingId.caption(), "");
    // "Yes" with an empty caption must not reach the table; both bookings have to survive it.
    b.Button176.click();
    EXPECT_FALSE(b.Panel83.visible());
    EXPECT_EQ(rowCount("bookings"), 2);

    // Clicked in another column than before: the question depends on the row, and takes its number
    // from the hidden column 0.
    b.sg14.selectCell(3, 1);
    EXPECT_EQ(b.BookingId.caption(), b.sg14.cell(0, 1));
    // Button177 is the "No": it closes the question and leaves the booking, which is why the row
    // is selected once more before "Yes".
    b.Button177.click();
    EXPECT_FALSE(b.Panel83.visible());
    EXPECT_EQ(rowCount("bookings"), 2);
    b.sg14.selectCell(3, 1);
    b.Button176.click();
    EXPECT_EQ(all("SELECT whatnr FROM bookings"), QStringList{"HS 2"});
    EXPECT_EQ(listedVehicles(), QStringList{"HS 2"}) << "the day listed again";

    // Without the right: no question, and neither "Yes" nor "New" acts though reached.
    form.login.SecureString = testsupport::rightsWith({1});
    b.sg14.selectCell(1, 1);
    EXPECT_FALSE(b.Panel83.visible());
    // The question did not open, so the number of a real booking is put in by hand and the
    // handlers are called directly. A missing check in either handler would then show at once.
    b.BookingId.setCaption(b.sg14.cell(0, 1));
    b.Button176Click();
    EXPECT_EQ(rowCount("bookings"), 1);
    b.Button173Click();
    EXPECT_FALSE(b.Panel82.visible());
}

// ---- The daily km check's opener ----

class KmCheckOpener : public testsupport::FleetScreenTest
{
protected:
    // Every argument has a default, so this also serves as the default constructor that TEST_F
    // needs. Workshop is a branch that may open the check, and right 75 is not needed for it.
    explicit KmCheckOpener(const QString& branch = QStringLiteral("Workshop"), const QString& name = QStringLiteral("Sipho"))
        : FleetScreenTest(BookNow, {1}, name, branch)
    {
    }

    void SetUp() override
    {
        FleetScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        // KM B is not available and is still expected in the list: the km check goes by vehsold,
        // not by Available. It is stored before KM A to show the sorting.
        insert("vehicle", {{"RegNr", "KM B"}, {"Available", "N"}});
        insert("vehicle", {{"RegNr", "KM A"}});
        update("vehicle", insert("vehicle", {{"RegNr", "KM SOLD"}}), {{"vehsold", "Y"}});
    }

    fleet::KmCheckScreen& k = *form.KmCheck;
};

TEST_F(KmCheckOpener, a_vehicle_read_today_is_missing_the_next_time_and_a_sold_one_is_never_listed)
{
    form.Menu->item("VehicleKm1").click();
    EXPECT_TRUE(k.vehcheckkm.visible());
    EXPECT_EQ(k.KmVehicle.items(), (QStringList{"KM A", "KM B"}));
    // First round: a vehicle and a reading are entered but the panel is closed with Button483
    // without "Update", so nothing may be stored.
    k.KmVehicle.choose(QStringLiteral("KM A"));
    k.KmRead.type(QStringLiteral("52100"));
    k.Button483.click();
    EXPECT_FALSE(k.vehcheckkm.visible());
    // Leftovers planted after closing; the next opening has to empty both fields.
    k.KmVehicle.setText(QStringLiteral("left over"));
    k.KmRead.setText(QStringLiteral("9"));

    k.VehicleKm1Click();
    EXPECT_EQ(k.KmVehicle.items(), (QStringList{"KM A", "KM B"})) << "closed without Update: nothing read";
    EXPECT_EQ(k.KmVehicle.text(), "");
    EXPECT_EQ(k.KmRead.text(), "");
    k.KmVehicle.choose(QStringLiteral("KM A"));
    k.KmRead.type(QStringLiteral("52100"));
    // Button470 is the "Update" that stores the reading. KM A is then missing at the next opening,
    // as it has been read today.
    k.Button470.click();
    k.Button483.click();
    k.VehicleKm1Click();
    EXPECT_EQ(k.KmVehicle.items(), QStringList{"KM B"});
}

TEST_F(KmCheckOpener, only_workshop_head_office_and_the_named_operators_open_the_check)
{
    struct Case
    {
        const char *branch, *name, *named;
        bool opens;
    };
    // The setting is a list of names parted by commas, with the blank after the comma ignored. A
    // name must match whole: "Lebo Smith" is not let in by "Lebo". The first two cases open by
    // branch with no name listed.
    const Case cases[] = {
        {"Workshop", "Sipho", "", true},
        {"Head Office", "Sipho", "", true},
        {"Korvash", "Sipho", "", false},
        {"Korvash", "Lebo", "Ann, Lebo", true},
        {"Korvash", "lebo", "Ann, Lebo", false}, // names compared exactly
        {"Finance", "Lebo Smith", "Lebo", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.branch) + "/" + c.name);
        settings = platform::EditionSettings::parse(QStringLiteral("KmCheckOperators = %1\n").arg(QLatin1String(c.named)));
        form.login.UserBranch = QString::fromLatin1(c.branch);
        form.login.UserName = QString::fromLatin1(c.name);
        // Clears what the case before left, so a panel or items seen afterwards come from this
        // opening.
        k.vehcheckkm.hide();
        k.KmVehicle.clearItems();
        // Any value other than 0 would do: the opener sets the counter back even when it refuses
        // to open.
        form.login.Nowlogged = 7;
        k.VehicleKm1Click();
        EXPECT_EQ(k.vehcheckkm.visible(), c.opens);
        // The two vehicles are KM A and KM B; no reading is stored in this test, so neither drops
        // out.
        EXPECT_EQ(k.KmVehicle.count(), c.opens ? 2 : 0);
        EXPECT_EQ(form.login.Nowlogged, 0);
    }
}

} // namespace
