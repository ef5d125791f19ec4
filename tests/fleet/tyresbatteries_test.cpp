// The Tyres and Battery tabs against the real server: the next check date,
// the tyre check with its Update, the tyre order and its fitting (also from
// two workstations at once), repairs, alignment and balancing; the battery
// test and replacement with their conditions, charges, water checks, and the
// rights the tab buttons test.

#include "fleet/fleetdates.h"
#include "fleet/tyreorder.h"
#include "fleetscreentest.h"
#include "support/atonce.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A Friday: one month on is Friday 28 February.
const QDateTime TyreNow(QDate(2025, 1, 31), QTime(9, 12, 37));
// The one registration number the tests here use. A loop that wants a fresh vehicle deletes the
// old row before inserting the next, so two rows never share it.
const QString TbReg = QStringLiteral("TB 1");

// The month is added with the day clamped to the month's length, and a result on a weekend moves
// to the Monday. 31 January 2026 becomes Saturday 28 February, then Monday 2 March, so the next
// check can fall two calendar months after the one done.
TEST(NextCheckDate, is_one_calendar_month_on_then_past_the_weekend)
{
    struct Case
    {
        QDate done, next;
        const char* why;
    };
    const Case cases[] = {
        {QDate(2025, 1, 31), QDate(2025, 2, 28), "clamped to February's end, a Friday"},
        {QDate(2024, 1, 31), QDate(2024, 2, 29), "a leap year's February"},
        {QDate(2025, 2, 1), QDate(2025, 3, 3), "a Saturday moves to the Monday"},
        {QDate(2025, 2, 2), QDate(2025, 3, 3), "a Sunday moves to the Monday"},
        {QDate(2026, 1, 31), QDate(2026, 3, 2), "clamped to Saturday 28 February, then into March"},
        {QDate(2025, 12, 15), QDate(2026, 1, 15), "across the year"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fleet::NextCheckDate(c.done), c.next) << c.why;
}

// Fixture for a user who holds the rights both tabs need, with the clock fixed at TyreNow so that
// every proposed or stored date is predictable. Its helpers build one vehicle, open it on a tab
// and count its events.
class TyresBatteries : public testsupport::FleetScreenTest
{
protected:
    // The numbers are the user's rights. 85 and 86 are the ones the tab handlers test; the second
    // fixture further down leaves just these two out.
    TyresBatteries()
        : FleetScreenTest(TyreNow, {1, 23, 85, 86})
    {
    }

    qint64 vehicle(std::initializer_list<testsupport::Cell> extra = {})
    {
        // The odometer of 15500 and the pressure of 2.2 are the starting values that later
        // comparisons rely on. No next check date is set, so a test can tell whether nexttyr was
        // written at all.
        const qint64 id = insert("vehicle", {{"RegNr", TbReg}, {"branch", "Workshop"}, {"type", "4 X 4"},
                                             {"odometer", "15500"}, {"tyrpres", "2.2"}, {"tyrsize", "195/65 R15"}});
        // Extra cells go in through a second statement, so they can add columns or replace the
        // values above. With none given there is nothing to set and the update is skipped.
        if (extra.size() > 0)
            update("vehicle", id, extra);
        return id;
    }

    void openOn(ui::TabSheet& sheet)
    {
        // The record has to be loaded before the sheet is chosen. Calling this again in a loop
        // opens the vehicle afresh, with what the previous case stored.
        open(TbReg);
        s.PageControl4.setActivePage(&sheet);
    }

    qint64 events(const char* code)
    {
        // Counts over the whole table, whichever vehicle the rows belong to. The codes used here
        // are 2 battery test, 3 battery replacement, 4 tyre check, 5 tyre replacement, 10 water,
        // 21 charge, 41 repair, 42 alignment and 43 balancing.
        return one(QStringLiteral("SELECT COUNT(*) FROM vehevent WHERE vehwhat = '%1'").arg(QLatin1String(code)))
            .toLongLong();
    }

    /** The tyre check's five boxes and the km. */
    void fillCheck(const QString& km = QStringLiteral("16020"))
    {
        // The km ends up both in the event's vehkm and in the vehicle's odometer. The three
        // readings 7, 6 and 5 go to vehres, vehres2 and vehres3, and the 2.3 to vehres4; the
        // vehicle's own pressure comes from Edit540 instead.
        s.tyres.Edit451.type(km);
        s.tyres.Edit452.type(QStringLiteral("7"));
        s.tyres.Edit354.type(QStringLiteral("6"));
        s.tyres.Edit435.type(QStringLiteral("5"));
        s.tyres.ComboBox118.choose(QStringLiteral("Left Front"));
        s.tyres.Edit440.type(QStringLiteral("2.3"));
    }

    /** The Replace panel opened and set for one wheel. */
    void setFitting(const char* wheel)
    {
        // Panel and tick are looked at first so the helper works from any state: a blind toggle
        // would untick a box that is already ticked, and without the tick a fitting does nothing.
        if (!s.tyres.Panel105.visible())
            s.tyres.Button246.click();
        if (!s.tyres.CheckBox25.checked())
            s.tyres.CheckBox25.toggle();
        s.tyres.ComboBox119.choose(QString::fromLatin1(wheel));
    }
};

// ---- Tyres ----

TEST_F(TyresBatteries, tyre_update_with_every_box_records_the_check_and_the_next_check_date)
{
    vehicle();
    openOn(s.TabSheet16);
    // The vehicle has no next check date yet, so the picker shows today. After an Update it shows
    // the new next check date.
    EXPECT_EQ(s.tyres.dt50.date(), TyreNow.date());
    s.tyres.Edit540.type(QStringLiteral("2.4"));
    fillCheck();
    // The tyre size is typed on another sheet, yet the tyre tab's Update stores it along with the
    // pressure and the km. Going there and back must also leave the boxes already filled
    // untouched.
    s.PageControl4.setActivePage(&s.TabSheet25);
    s.info.Edit537.type(QStringLiteral("205/65 R15"));
    s.PageControl4.setActivePage(&s.TabSheet16);
    s.tyres.Button74.click();
    EXPECT_EQ(desktop.errors(), QStringList());

    // 2.3 is the pressure measured in this check, while the vehicle row below gets 2.4 from
    // Edit540. The nowdate has 00:00 although the clock stands at 09:12, so it is stored as a bare
    // date.
    EXPECT_EQ(all(QStringLiteral("SELECT vehwhat, DATE_FORMAT(vehwhen, '%Y-%m-%d'), vehuser, "
                                 "DATE_FORMAT(nowdate, '%Y-%m-%d %H:%i'), vehres, vehres2, vehres3, vehres4, vehkm, "
                                 "vehwheel FROM vehevent")),
              QStringList{"4|2025-01-31|Sipho|2025-01-31 00:00|7|6|5|2.3|16020|Left Front"});
    EXPECT_EQ(vehicleColumns("DATE_FORMAT(nexttyr, '%Y-%m-%d'), tyrsize, tyrpres, odometer"),
              "2025-02-28|205/65 R15|2.4|16020");
    // The row added at once, in the list's first empty row.
    EXPECT_EQ(listed(s.tyres.sg41), QStringList{"31/01/2025|Sipho|16020|7 6 5|Left Front|Check||"});
    EXPECT_EQ(s.tyres.dt50.date(), QDate(2025, 2, 28));

    // The boxes keep their values: a second Update records the check again, a month on.
    s.tyres.Button74.click();
    // The second check counts from the picker, which now holds 28 February, and not from today.
    // One month on gives Friday 28 March.
    EXPECT_EQ(events("4"), 2);
    EXPECT_EQ(vehicleColumns("DATE_FORMAT(nexttyr, '%Y-%m-%d')"), "2025-03-28");
    EXPECT_EQ(listed(s.tyres.sg41).size(), 2);
}

TEST_F(TyresBatteries, tyre_update_without_a_whole_check_writes_only_pressure_and_km)
{
    struct Case
    {
        const char *km, *outer, *wheel, *odometer;
        const char* why;
    };
    // An event needs both the outer reading and the wheel; pressure is written in every case. The
    // cases share one vehicle and build on each other, so the empty km must come first, while the
    // odometer is still 15500.
    const Case cases[] = {
        {"", "", "", "15500", "an empty km keeps the odometer"},
        {"16100", "", "", "16100", "only km and pressure: the odometer, no event"},
        {"16200", "7", "", "16200", "no wheel: no check"},
        {"16300", "", "Left Back", "16300", "no outer reading: no check"},
    };
    vehicle();
    for (const Case& c : cases) {
        openOn(s.TabSheet16);
        s.tyres.Edit540.type(QStringLiteral("2.5"));
        s.tyres.Edit451.type(QString::fromLatin1(c.km));
        s.tyres.Edit452.type(QString::fromLatin1(c.outer));
        s.tyres.Edit354.type(QStringLiteral("6"));
        s.tyres.Edit435.type(QStringLiteral("5"));
        if (*c.wheel)
            s.tyres.ComboBox118.choose(QString::fromLatin1(c.wheel));
        s.tyres.Edit440.type(QStringLiteral("2.3"));
        s.tyres.Button74.click();
        // The expected text ends in a bar with nothing after it: nexttyr must still be empty,
        // since without a recorded check the next date may not move.
        EXPECT_EQ(vehicleColumns("tyrpres, odometer, nexttyr"), QStringLiteral("2.5|%1|").arg(QLatin1String(c.odometer)))
            << c.why;
        EXPECT_EQ(events("4"), 0) << c.why;
        EXPECT_EQ(listed(s.tyres.sg41), QStringList()) << c.why;
    }
}

TEST_F(TyresBatteries, a_km_reading_that_is_no_whole_number_of_kilometres_stores_nothing_of_the_check)
{
    vehicle();
    const QString before = vehicleColumns("tyrpres, odometer, nexttyr");
    // One text with letters, one negative number and one beyond the range of a 32-bit integer.
    // Each must be refused as a whole and not cut down to a leading 16 or wrapped round.
    for (const char* km : {"16abc", "-16100", "99999999999"}) {
        SCOPED_TRACE(km);
        // Exactly one warning is expected per case, so those of the case before have to go first.
        desktop.clearMessages();
        openOn(s.TabSheet16);
        // The check is otherwise complete and would be recorded. The bad km typed over the good
        // one is thus the sole reason for the refusal.
        fillCheck();
        s.tyres.Edit451.type(QString::fromLatin1(km));
        s.tyres.Button74.click();
        const auto warnings = desktop.messagesOf(ui::MessageKind::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_TRUE(warnings.front().text.contains(QString::fromLatin1(km)));
        EXPECT_EQ(vehicleColumns("tyrpres, odometer, nexttyr"), before);
        EXPECT_EQ(events("4"), 0);
    }
}

TEST_F(TyresBatteries, a_check_and_a_replacement_in_one_update_move_the_next_check_two_months)
{
    vehicle();
    openOn(s.TabSheet16);
    fillCheck();
    setFitting("Spare");
    // This button closes the panel but leaves the fitting pending. Its row is written by the
    // Update that follows, after the check's row.
    s.tyres.Button247.click();
    EXPECT_FALSE(s.tyres.Panel105.visible());
    s.tyres.Button74.click();
    // The check is dated 31 January and moves the picker to 28 February. The replacement then
    // takes that as its own date and moves the next check on again, to 28 March. The list shows
    // today's date for both rows.
    EXPECT_EQ(all(QStringLiteral("SELECT vehwhat, DATE_FORMAT(vehwhen, '%Y-%m-%d'), vehres, vehkm, vehwheel "
                                 "FROM vehevent ORDER BY tranid")),
              (QStringList{"4|2025-01-31|7|16020|Left Front", "5|2025-02-28||16020|Spare"}));
    EXPECT_EQ(vehicleColumns("DATE_FORMAT(nexttyr, '%Y-%m-%d')"), "2025-03-28");
    EXPECT_EQ(listed(s.tyres.sg41), (QStringList{"31/01/2025|Sipho|16020|7 6 5|Left Front|Check||",
                                           "31/01/2025|Sipho|16020||Spare|Replace||"}));
}

TEST_F(TyresBatteries, an_order_of_two_tyres_is_closed_by_the_second_fitting_and_a_third_leaves_the_vehicle)
{
    // A single space stands for no open order. Closing an order writes the same space back, so an
    // empty string is not what to compare with.
    vehicle({{"tyreord", " "}});
    openOn(s.TabSheet16);
    s.tyres.Button246.click();
    ASSERT_TRUE(s.tyres.Panel105.visible());
    EXPECT_EQ(s.tyres.DateTimePicker29.date(), TyreNow.date());
    s.tyres.Edit469.type(QStringLiteral("PO 900"));
    s.tyres.Edit470.type(QStringLiteral("2"));
    s.tyres.Button249.click();
    EXPECT_FALSE(s.tyres.Panel105.visible());
    // In spite of its name, tyreorddone holds the tyres still to be fitted. It starts at the
    // ordered amount and counts down: 2, then 1, then 0, at which point the order is closed.
    EXPECT_EQ(vehicleColumns("tyreord, tyreordam, tyreorddone"), "PO 900|2|2");

    s.tyres.Edit451.type(QStringLiteral("16040"));
    setFitting("Left Front");
    EXPECT_EQ(s.tyres.Edit469.text(), "PO 900") << "the open order stays in the panel";
    s.tyres.Edit487.type(QStringLiteral("1450"));
    s.tyres.Edit667.type(QStringLiteral("Conti"));
    s.tyres.Edit668.type(QStringLiteral("CX-1"));
    s.tyres.Edit669.type(QStringLiteral("8"));
    // The fitting takes its date from this picker, so the events carry 30 January although today
    // is the 31st.
    s.tyres.DateTimePicker29.choose(QDate(2025, 1, 30));
    s.tyres.Button248.click();
    EXPECT_EQ(vehicleColumns("tyreord, tyreorddone"), "PO 900|1");
    EXPECT_EQ(s.tyres.Label1756.caption(), "1");
    EXPECT_TRUE(s.tyres.Panel105.visible()) << "open for the next wheel";

    s.tyres.ComboBox119.choose(QStringLiteral("Right Front"));
    s.tyres.Button248.click();
    // The last tyre takes the count from 1 to 0 and frees the order number in the same step. The
    // two order boxes are emptied with it, so the next fitting does not carry the old number.
    EXPECT_EQ(vehicleColumns("tyreord, tyreorddone"), " |0");
    EXPECT_EQ(s.tyres.Edit469.text(), "");
    EXPECT_EQ(s.tyres.Edit470.text(), "");

    // Snapshot of the whole vehicle row with the order closed. The third fitting still adds an
    // event, without an order number, but must not push the count below zero.
    const QString closed = vehicleRow(TbReg);
    s.tyres.ComboBox119.choose(QStringLiteral("Spare"));
    s.tyres.Button248.click();
    EXPECT_EQ(vehicleRow(TbReg), closed);
    EXPECT_EQ(desktop.errors(), QStringList());
    // The make of the tyre is stored in battpass, the column a battery test uses for its Pass
    // result. What the column means therefore depends on vehwhat, and a query on it has to filter
    // by the code.
    EXPECT_EQ(all(QStringLiteral("SELECT vehwheel, ordnr, veham, battpass, tyrcode, tyrmm, vehkm, vehres, "
                                 "DATE_FORMAT(vehwhen, '%Y-%m-%d') FROM vehevent WHERE vehwhat = '5' ORDER BY tranid")),
              (QStringList{"Left Front|PO 900|1450|Conti|CX-1|8|16040||2025-01-30",
                           "Right Front|PO 900|1450|Conti|CX-1|8|16040||2025-01-30",
                           "Spare||1450|Conti|CX-1|8|16040||2025-01-30"}));
    EXPECT_EQ(listed(s.tyres.sg41).size(), 3);

    // "Save" with the order number used up in this record changes nothing.
    s.tyres.Edit469.type(QStringLiteral("PO 900"));
    s.tyres.Edit470.type(QStringLiteral("4"));
    s.tyres.Button249.click();
    EXPECT_EQ(vehicleRow(TbReg), closed);
    EXPECT_TRUE(s.tyres.Panel105.visible());
    // A fitting without the tick does nothing.
    s.tyres.CheckBox25.toggle();
    // The count of events stays at three, the rows of the fittings made above.
    s.tyres.Button248.click();
    EXPECT_EQ(events("5"), 3);
}

TEST_F(TyresBatteries, a_count_to_fit_that_is_no_number_ends_with_the_error_after_the_fitted_tyre_row)
{
    // The count column holds text, so a word can be stored in it and comes to light when the
    // fitting tries to count down.
    vehicle({{"tyreord", "PO 5"}, {"tyreordam", "2"}, {"tyreorddone", "two"}});
    openOn(s.TabSheet16);
    setFitting("Left Back");
    s.tyres.Button248.click();
    EXPECT_EQ(desktop.errors(), QStringList{"'two' is not a valid integer value"});
    // The event is inserted before the count is read as a number, so its row remains. The
    // vehicle's columns and the list come after that point and stay as they were.
    EXPECT_EQ(events("5"), 1);
    EXPECT_EQ(vehicleColumns("tyreord, tyreorddone"), "PO 5|two");
    EXPECT_EQ(listed(s.tyres.sg41), QStringList());
}

TEST_F(TyresBatteries, two_workstations_fitting_tyres_of_one_order_count_each_tyre_once)
{
    struct Case
    {
        const char *toFit, *leftOver, *order;
        int counted;
    };
    // Two fittings start together, so the number counted is the smaller of 2 and the tyres left.
    // With 1 left, one call counts and closes the order and the other finds nothing. With 0 left
    // none counts, and the order number stays, because closing belongs to counting the last tyre.
    const Case cases[] = {{"1", "0", " ", 1}, {"2", "0", " ", 2}, {"3", "1", "PO 7", 2}, {"0", "0", "PO 7", 0}};
    for (const Case& c : cases) {
        exec(QStringLiteral("DELETE FROM vehicle"));
        const qint64 id = vehicle({{"tyreord", "PO 7"}, {"tyreorddone", c.toFit}});
        // Each call fits through the connection it is handed, as a separate workstation would. The
        // count must therefore be kept right by the database and not by anything shared in the
        // program.
        const int counted = testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int) {
            return fleet::FitOrderedTyre(own, QString::number(id)).counted;
        });
        EXPECT_EQ(counted, c.counted) << c.toFit;
        EXPECT_EQ(vehicleColumns("tyreorddone, tyreord"), QStringLiteral("%1|%2").arg(QLatin1String(c.leftOver),
                                                                                     QLatin1String(c.order)))
            << c.toFit;
    }
}

TEST_F(TyresBatteries, a_repair_needs_a_listed_tyre_an_ir_and_an_order_and_is_edited_through_its_row)
{
    vehicle();
    insert("vehevent", {{"vehreg", TbReg}, {"vehwhat", "42"}, {"vehwhen", QDate(2024, 12, 2)}, {"vehuser", "ann"},
                        {"vehwheel", "Left Front"}});
    openOn(s.TabSheet16);
    // Opening the vehicle lists code 42 as "Allign", while the reload after a save writes "Align".
    // The two texts are set in different places, and this test pins both.
    EXPECT_EQ(s.tyres.sg41.cell(3, 1), "Allign");

    struct Refused
    {
        const char *tyre, *ir, *order;
    };
    // Each case breaks a single condition and meets the other two, so a refusal can be put down to
    // that one. "Left Middle" is typed because it is not among the listed tyres.
    const Refused refused[] = {{"Left Middle", "IR 5", "PO 1"}, {"Left Front", "", "PO 1"}, {"Left Front", "IR 5", ""}};
    for (const Refused& r : refused) {
        s.tyres.Button497.click();
        s.tyres.ComboBox209.type(QString::fromLatin1(r.tyre));
        s.tyres.Edit658.type(QString::fromLatin1(r.ir));
        s.tyres.Edit659.type(QString::fromLatin1(r.order));
        s.tyres.Button499.click();
        EXPECT_TRUE(s.tyres.Panel157.visible()) << r.tyre << r.ir << r.order;
        EXPECT_EQ(events("41"), 0) << r.tyre << r.ir << r.order;
    }

    s.tyres.Button497.click();
    EXPECT_EQ(s.tyres.Edit658.text(), "") << "a new repair starts empty";
    EXPECT_EQ(s.tyres.dt210.date(), TyreNow.date());
    s.tyres.ComboBox209.choose(QStringLiteral("Right Back Inner"));
    s.tyres.ComboBox210.choose(QStringLiteral("Mushroom Plug"));
    s.tyres.Edit658.type(QStringLiteral("IR 5"));
    s.tyres.Edit659.type(QStringLiteral("PO 1"));
    // The repair has its own date picker; alignment uses dt210 and balancing dt211, all on the
    // same panel.
    s.tyres.dt202.choose(QDate(2025, 1, 29));
    s.tyres.Edit660.type(QStringLiteral("16100"));
    s.tyres.Memo23.setText(QStringLiteral("Nail in the tread"));
    s.tyres.Button499.click();
    EXPECT_FALSE(s.tyres.Panel157.visible());
    EXPECT_EQ(all(QStringLiteral("SELECT DATE_FORMAT(vehwhen, '%Y-%m-%d'), vehuser, vehwheel, vehres, ordnr, vehkm, "
                                 "servcom, irnr, nowdate IS NOT NULL FROM vehevent WHERE vehwhat = '41'")),
              QStringList{"2025-01-29|Sipho|Right Back Inner|Mushroom Plug|PO 1|16100|Nail in the tread|IR 5|1"});
    const QString id = one(QStringLiteral("SELECT tranid FROM vehevent WHERE vehwhat = '41'"));
    // Reloaded from the table, the alignment now "Align".
    EXPECT_EQ(listed(s.tyres.sg41), (QStringList{"02/12/2024|ann|  |Align||Left Front||" +
                                               one(QStringLiteral("SELECT tranid FROM vehevent WHERE vehwhat = '42'")),
                                           "29/01/2025|Sipho|Mushroom Plug  |Repair|16100|Right Back Inner||" + id}));

    // Opened from its row, the repair is updated in place; its IR number stays.
    s.tyres.Button497.click();
    // The caption holds the tranid of the row being edited, and it makes the save an update
    // instead of an insert. It has to be set after the panel is opened, since opening starts a
    // new, empty repair.
    s.tyres.Label2375.setCaption(id);
    s.tyres.ComboBox209.choose(QStringLiteral("Spare"));
    s.tyres.ComboBox210.choose(QStringLiteral("Fit Tube"));
    s.tyres.Edit658.type(QStringLiteral("IR 9"));
    s.tyres.Edit659.type(QStringLiteral("PO 2"));
    s.tyres.Edit660.type(QStringLiteral("16150"));
    s.tyres.Button499.click();
    // The tranid is unchanged, so no second row was made. The typed IR 9 is ignored in favour of
    // IR 5, but the comment, left empty by the opening, overwrites the earlier text.
    EXPECT_EQ(all(QStringLiteral("SELECT tranid, vehwheel, vehres, ordnr, vehkm, servcom, irnr FROM vehevent "
                                 "WHERE vehwhat = '41'")),
              QStringList{id + "|Spare|Fit Tube|PO 2|16150||IR 5"});
}

TEST_F(TyresBatteries, alignment_and_balancing_are_recorded_unchecked_and_hide_the_panel)
{
    vehicle();
    openOn(s.TabSheet16);
    s.tyres.Button497.click();
    s.tyres.ComboBox215.choose(QStringLiteral("Right Back"));
    s.tyres.ComboBox210.choose(QStringLiteral("Fit Tube"));
    s.tyres.Edit659.type(QStringLiteral("PO 3"));
    s.tyres.dt210.choose(QDate(2025, 1, 28));
    s.tyres.Button503.click();
    EXPECT_FALSE(s.tyres.Panel157.visible());
    s.tyres.Button497.click();
    s.tyres.dt211.choose(QDate(2025, 1, 27));
    s.tyres.Button504.click();
    // Neither save was given an IR number, which a repair would insist on. The balancing row even
    // goes in without wheel, work or order number.
    EXPECT_EQ(all(QStringLiteral("SELECT vehwhat, DATE_FORMAT(vehwhen, '%Y-%m-%d'), vehwheel, vehres, ordnr, "
                                 "nowdate IS NOT NULL FROM vehevent ORDER BY tranid")),
              (QStringList{"42|2025-01-28|Right Back|Fit Tube|PO 3|1", "43|2025-01-27||||1"}));
    EXPECT_EQ(listed(s.tyres.sg41), QStringList()) << "not reloaded";

    // "Cancel" hides the repair panel and the battery charge panel.
    s.tyres.Button497.click();
    s.PageControl4.setActivePage(&s.TabSheet15);
    s.battery.Button348.click();
    // One handler closes both panels, here with the battery tab in front and the repair panel on
    // the sheet behind.
    s.tyres.Button498Click();
    EXPECT_FALSE(s.tyres.Panel157.visible());
    EXPECT_FALSE(s.battery.Panel158.visible());
}

// ---- Batteries ----

TEST_F(TyresBatteries, a_battery_test_is_saved_by_its_volt_and_load_rules)
{
    struct Case
    {
        const char *volt, *load;
        bool stood, saved;
        const char* why;
    };
    // The volt needs at least two characters. The load may be empty, but once filled it needs more
    // than two characters and the ticked 4-hour box, so "12" is refused even with the tick.
    const Case cases[] = {
        {"1", "", false, false, "one character of volt"},
        {"12", "", false, true, "two characters, no load"},
        {"12", "12", true, false, "a load of two characters blocks"},
        {"12", "120", false, false, "a load needs the 4-hour box"},
        {"12", "120", true, true, "a load with the 4-hour box"},
    };
    vehicle();
    openOn(s.TabSheet15);
    qint64 saved = 0;
    for (const Case& c : cases) {
        s.battery.Button252.click();
        ASSERT_TRUE(s.battery.Panel106.visible());
        s.battery.Edit449.type(QString::fromLatin1(c.volt));
        s.battery.Edit490.type(QString::fromLatin1(c.load));
        // The tick may be left over from the case before, so it is changed just when it differs
        // from what this case needs.
        if (s.battery.CheckBox457.checked() != c.stood)
            s.battery.CheckBox457.toggle();
        s.battery.Button251.click();
        // Events are not deleted between cases, so the expected count is a running total: 0, 1, 1,
        // 1, 2. A refused case must leave it unchanged and the panel open.
        saved += c.saved ? 1 : 0;
        EXPECT_EQ(events("2"), saved) << c.why;
        EXPECT_EQ(s.battery.Panel106.visible(), !c.saved) << c.why;
    }
    // Two log rows for two saved tests: the three refused attempts leave no trace in the log.
    EXPECT_EQ(all(QStringLiteral("SELECT `User`, Description, IFNULL(`Member`, '') FROM accesslog "
                                 "WHERE Description LIKE 'Vehicle battery%'")),
              (QStringList{"Sipho|Vehicle battery test TB 1|", "Sipho|Vehicle battery test TB 1|"}));
}

TEST_F(TyresBatteries, a_battery_test_records_its_readings_and_the_next_test_from_the_end_of_january)
{
    vehicle();
    openOn(s.TabSheet15);
    s.battery.Button252.click();
    EXPECT_EQ(s.battery.dt108.date(), QDate(2026, 1, 31)) << "the warranty proposed a year on";
    EXPECT_EQ(s.battery.ComboBox183.items().size(), 13);
    // Thirteen entries, of which two are blank, so a position in this list is not simply the
    // position of a reading.
    EXPECT_EQ(s.battery.ComboBox183.items().count(QString()), 2);
    s.battery.Edit449.type(QStringLiteral("12.6"));
    const char* cells[] = {"1.30", "1.28", "1.26", "1.24", "1.22", "1.20"};
    int k = 0;
    // The boxes are walked in the same order as the readings. That order shows up in vehres2,
    // where the six values are joined with spaces.
    for (ui::ComboBox* c : {&s.battery.ComboBox183, &s.battery.ComboBox184, &s.battery.ComboBox185, &s.battery.ComboBox186, &s.battery.ComboBox187,
                            &s.battery.ComboBox188})
        c->choose(QString::fromLatin1(cells[k++]));
    s.battery.ComboBox214.choose(QStringLiteral("Pass"));
    s.battery.Edit666.type(QStringLiteral("IR 44"));
    s.battery.Memo5.setText(QStringLiteral("Terminals cleaned"));
    s.battery.Button251.click();
    EXPECT_EQ(desktop.errors(), QStringList());
    EXPECT_EQ(all(QStringLiteral("SELECT vehwhat, DATE_FORMAT(vehwhen, '%Y-%m-%d'), vehuser, vehres, vehres2, vehres3, "
                                 "battpass, irnr, nowdate IS NOT NULL FROM vehevent")),
              QStringList{"2|2025-01-31|Sipho|12.6|1.30 1.28 1.26 1.24 1.22 1.20||Pass|IR 44|1"});
    // The comment is kept on the vehicle and not on the event, so a later test's comment takes its
    // place there.
    EXPECT_EQ(vehicleColumns("DATE_FORMAT(nextbat, '%Y-%m-%d'), battcomm"), "2025-02-28|Terminals cleaned");
    EXPECT_EQ(s.battery.dt68.date(), QDate(2025, 2, 28));
    EXPECT_EQ(listed(s.battery.sg38), QStringList{"31/01/2025|Sipho|12.6|Test||||"});
}

TEST_F(TyresBatteries, a_replacement_clears_the_expiry_marks_only_for_a_warranty_past_today)
{
    struct Case
    {
        QDate warranty;
        const char* marks;
    };
    // The border is today itself: a warranty ending today keeps the marks, one ending tomorrow
    // clears them.
    const Case cases[] = {{TyreNow.date(), "a|b|c"}, {TyreNow.date().addDays(1), "(null)|(null)|(null)"}};
    for (const Case& c : cases) {
        exec(QStringLiteral("DELETE FROM vehicle"));
        vehicle({{"batex3", "a"}, {"batex1", "b"}, {"batex0", "c"}, {"batord", "BO 1"}, {"batnr", "OLD 1"}});
        openOn(s.TabSheet15);
        s.battery.Button252.click();
        // This tick turns the test into a replacement, recorded under code 3 instead of 2.
        s.battery.CheckBox24.toggle();
        s.battery.Edit449.type(QStringLiteral("12.8"));
        s.battery.Edit450.type(QStringLiteral("BAT 77"));
        EXPECT_EQ(s.battery.Edit473.text(), "BO 1");
        s.battery.dt108.choose(c.warranty);
        s.battery.Edit486.type(QStringLiteral("1850"));
        s.battery.Edit538.type(QStringLiteral("Willard"));
        s.battery.Edit539.type(QStringLiteral("652"));
        s.battery.Button251.click();
        EXPECT_FALSE(s.battery.Panel106.visible());
        // The marks are set to NULL and not to an empty text; IFNULL makes the difference visible
        // in the comparison.
        EXPECT_EQ(vehicleColumns("IFNULL(batex3, '(null)'), IFNULL(batex1, '(null)'), IFNULL(batex0, '(null)')"),
                  QString::fromLatin1(c.marks));
        // The next test is a month from today in both cases, whatever the warranty. The battery
        // order number stays on the vehicle, unlike a tyre order, which is blanked once used up.
        EXPECT_EQ(vehicleColumns("batnr, DATE_FORMAT(batwarex, '%Y-%m-%d'), DATE_FORMAT(nextbat, '%Y-%m-%d'), batord"),
                  "BAT 77|" + c.warranty.toString(Qt::ISODate) + "|2025-02-28|BO 1");
        EXPECT_EQ(s.battery.Edit472.text(), "BAT 77");
        EXPECT_EQ(s.battery.dt105.date(), c.warranty);
    }
    // For a replacement vehwhen holds the end of the warranty and nowdate the day it was done,
    // hence 1 February in the second row. Both rows are there because the loop deletes vehicles
    // but not events.
    EXPECT_EQ(all(QStringLiteral("SELECT vehwhat, DATE_FORMAT(vehwhen, '%Y-%m-%d'), DATE_FORMAT(nowdate, '%Y-%m-%d'), "
                                 "vehres, veham, vehres2, vehres3 FROM vehevent ORDER BY tranid")),
              (QStringList{"3|2025-01-31|2025-01-31|12.8|1850|Willard|652",
                           "3|2025-02-01|2025-01-31|12.8|1850|Willard|652"}));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM accesslog WHERE Description LIKE 'Vehicle battery%'")), "0");
}

TEST_F(TyresBatteries, a_replacement_without_its_numbers_writes_nothing_and_stays_open)
{
    // The order number is loaded from the vehicle into the panel, so the single character arrives
    // there without being typed.
    vehicle({{"batord", "B"}});
    openOn(s.TabSheet15);
    const QString before = vehicleRow(TbReg);
    s.battery.Button252.click();
    s.battery.CheckBox24.toggle();
    s.battery.Edit449.type(QStringLiteral("12.8"));
    s.battery.Edit450.type(QStringLiteral("BAT 1"));
    s.battery.Button251.click();
    EXPECT_TRUE(s.battery.Panel106.visible()) << "an order number of one character";
    EXPECT_EQ(vehicleRow(TbReg), before);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM vehevent")), "0");
}

TEST_F(TyresBatteries, a_charge_is_saved_with_seconds_then_edited_to_the_minute_keeping_the_last_charge)
{
    vehicle();
    insert("vehevent", {{"vehreg", TbReg}, {"vehwhat", "2"}, {"vehwhen", QDate(2024, 12, 1)}, {"vehuser", "ann"},
                        {"vehres", "12.4"}, {"vehres2", "1.30 1.30"}});
    openOn(s.TabSheet15);
    EXPECT_EQ(s.battery.sg38.cell(3, 1), "1.30 1.30") << "the opening lists the readings";
    s.battery.Button348.click();
    ASSERT_TRUE(s.battery.Panel158.visible());
    EXPECT_EQ(s.battery.dt204.time(), TyreNow.time());
    s.battery.Edit662.type(QStringLiteral("11.9"));
    s.battery.Edit665.type(QStringLiteral("12.6"));
    // Only the end's date is chosen; its time is the one the panel proposed, the current 09:12:37.
    s.battery.dt205.choose(QDate(2025, 2, 1));
    s.battery.Button500.click();
    EXPECT_FALSE(s.battery.Panel158.visible());
    const QString charge = one(QStringLiteral("SELECT tranid FROM vehevent WHERE vehwhat = '21'"));
    EXPECT_EQ(all(QStringLiteral("SELECT DATE_FORMAT(vehwhen, '%Y-%m-%d %T'), DATE_FORMAT(vehwhen2, '%Y-%m-%d %T'), vehuser, vehres, "
                                 "vehres2, vehres3 FROM vehevent "
                                 "WHERE vehwhat = '21'")),
              QStringList{"2025-01-31 09:12:37|2025-02-01 09:12:37|Sipho|Charged|11.9|12.6"});
    // The vehicle remembers the end of the charge, 1 February, and not its start.
    EXPECT_EQ(vehicleColumns("DATE_FORMAT(batchargedate, '%Y-%m-%d %T'), batchargeuser"), "2025-02-01 09:12:37|Sipho");
    // Reloaded: the test shows "Test" under "Hydro", the charge its "Charged".
    EXPECT_EQ(s.battery.sg38.cell(3, 1), "Test");
    EXPECT_EQ(s.battery.sg38.cell(2, 2), "Charged");
    EXPECT_EQ(s.battery.sg38.cell(6, 2), charge);

    // Edited through its row: the start to the second, the end to the minute.
    s.battery.Button348.click();
    // As with repairs, the caption carries the tranid and turns the save into an update. It is set
    // after the button has opened an empty panel.
    s.battery.Label2369.setCaption(charge);
    s.battery.dt203.choose(QDate(2025, 1, 30));
    // The 21 seconds are there to be dropped: an edited end is stored as 17:45:00, while the start
    // keeps its 09:12:37.
    s.battery.dt206.choose(QDateTime(QDate(2025, 2, 1), QTime(17, 45, 21)));
    s.battery.dt205.choose(QDate(2025, 2, 2));
    s.battery.Edit665.type(QStringLiteral("12.7"));
    s.battery.Button500.click();
    // The reading before charging was not typed again, so the 11.9 is overwritten with an empty
    // text. An edit stores the boxes as they stand.
    EXPECT_EQ(all(QStringLiteral("SELECT tranid, DATE_FORMAT(vehwhen, '%Y-%m-%d %T'), DATE_FORMAT(vehwhen2, '%Y-%m-%d %T'), "
                                 "vehres2, vehres3 FROM vehevent "
                                 "WHERE vehwhat = '21'")),
              QStringList{charge + "|2025-01-30 09:12:37|2025-02-02 17:45:00||12.7"});
    // Still the end from the first save: an edit corrects the event but does not touch the
    // vehicle's last charge.
    EXPECT_EQ(vehicleColumns("DATE_FORMAT(batchargedate, '%Y-%m-%d %T'), batchargeuser"), "2025-02-01 09:12:37|Sipho");
}

TEST_F(TyresBatteries, both_water_boxes_write_a_row_each_and_are_unticked)
{
    vehicle();
    openOn(s.TabSheet15);
    s.battery.dt208.choose(QDate(2025, 1, 29));
    s.battery.CheckBox458.toggle();
    s.battery.CheckBox459.toggle();
    s.battery.Button342.click();
    // The chosen day goes to vehwhen and today to nowdate. Both rows share code 10, so the text in
    // vehres is what tells a check from a top-up.
    EXPECT_EQ(all(QStringLiteral("SELECT vehwhat, DATE_FORMAT(vehwhen, '%Y-%m-%d'), DATE_FORMAT(nowdate, '%Y-%m-%d'), "
                                 "vehres FROM vehevent ORDER BY tranid")),
              (QStringList{"10|2025-01-29|2025-01-31|Water Checked", "10|2025-01-29|2025-01-31|Water Topped up"}));
    EXPECT_FALSE(s.battery.CheckBox458.checked());
    EXPECT_FALSE(s.battery.CheckBox459.checked());
    EXPECT_EQ(listed(s.battery.sg38).size(), 2);
    // Neither ticked: only the list again.
    s.battery.Button342.click();
    // The boxes were unticked by the first save, so a second click cannot record the same water
    // check twice.
    EXPECT_EQ(events("10"), 2);
}

TEST_F(TyresBatteries, the_battery_tab_update_writes_number_and_warranty)
{
    vehicle();
    openOn(s.TabSheet15);
    s.battery.Edit472.type(QStringLiteral("BAT 12"));
    s.battery.dt105.choose(QDate(2027, 5, 31));
    s.battery.Button73.click();
    EXPECT_EQ(vehicleColumns("batnr, DATE_FORMAT(batwarex, '%Y-%m-%d')"), "BAT 12|2027-05-31");
}

// The same clock without rights 85 and 86, for checking that the handlers refuse by themselves.
class TyresBatteriesWithoutRights : public testsupport::FleetScreenTest
{
protected:
    TyresBatteriesWithoutRights()
        : FleetScreenTest(TyreNow, {1, 23})
    {
    }
};

TEST_F(TyresBatteriesWithoutRights, the_handlers_of_rights_85_and_86_do_nothing)
{
    insert("vehicle", {{"RegNr", TbReg}, {"branch", "Workshop"}, {"odometer", "15500"}});
    open(TbReg);
    const QString before = vehicleRow(TbReg);
    // New values are typed first, so a handler that went ahead would change the vehicle row and be
    // noticed.
    s.tyres.Edit540.type(QStringLiteral("2.9"));
    s.tyres.Edit451.type(QStringLiteral("17000"));
    s.battery.Edit472.type(QStringLiteral("BAT 99"));
    // The handlers are called directly and not through their buttons, so what is tested is the
    // check inside each of them, whatever state the buttons are in.
    s.tyres.Button74Click();
    s.tyres.Button246Click();
    s.battery.Button252Click();
    s.battery.Button73Click();
    EXPECT_EQ(vehicleRow(TbReg), before);
    EXPECT_FALSE(s.tyres.Panel105.visible());
    EXPECT_FALSE(s.battery.Panel106.visible());
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM vehevent")), "0");
}

} // namespace
