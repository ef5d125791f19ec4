// The Service tab against the real server: planning and completing a
// service, the next service date, the warranty refusal, the order number
// that allows "Service Done", the edit of a listed service, the tab's Update
// and the rights the two buttons test.

#include "fleetscreentest.h"
#include "fleet/vehicleservice.h"
#include "support/atonce.h"

#include <gtest/gtest.h>

namespace {

// Drives the screen as an operator would and then reads the rows back with SQL, so both the boxes
// and the stored columns are checked. A test seeds a vehicle, opens it on its Service tab and
// presses Button245 to show Panel5. It fills the panel and presses Button244 to save. What that
// save does depends on the panel: with CheckBox388 ticked it completes the service, with a row id
// in Label2362 it edits that row, and otherwise it only stores the plan on the vehicle. The clock
// stands still at this moment, so the dates written can be compared exactly.
const QDateTime ServiceNow(QDate(2027, 3, 10), QTime(10, 15));

class VehicleServices : public testsupport::FleetScreenTest
{
protected:
    // The last test keeps rights 1 and 23 and takes 89 and 96 away, which is enough to stop the
    // service, the tab's Update and the fleet test.
    VehicleServices()
        : FleetScreenTest(ServiceNow, {1, 23, 89, 96})
    {
    }

    /** A vehicle with a planned service and its intervals. */
    void serviced(const QString& reg)
    {
        // The numbers are picked for the sums and limits below: 130000 plus the interval of 15000
        // gives a next service of 145000, and 150000 is the warranty limit. "PO 58" has five
        // characters, enough for "Service Done". The columns servtype and servtyp are different
        // things: the first is the type on the tab, the second the type of the planned service.
        insert("vehicle", {{"RegNr", reg}, {"branch", "Workshop"}, {"type", "4 X 4"}, {"odometer", "120500"},
                           {"nextserv", "130000"}, {"servint", "15000"}, {"servmon", "6"}, {"warrkm", "150000"},
                           {"servtype", "Minor"}, {"servord", "PO 58"}, {"servplan", "2027/03/20"},
                           {"servtyp", "Major"}, {"mechread", "N"}, {"chser", "Y"}});
    }

    /** The vehicle opened on its Service tab. */
    void openService(const QString& reg)
    {
        // Loops call this again after changing the row by SQL, so that each case starts from what
        // the row holds now and not from what the case before left in the boxes.
        open(reg);
        s.PageControl4.setActivePage(&s.TabSheet17);
    }

    /** "Service Done" ticked with both brake estimates: a completion once saved. */
    void fillCompletion()
    {
        // The box is toggled, not set, so its state is tested first; a blind toggle would untick a
        // box that is already ticked and turn the completion into a plan.
        if (!s.servicePanel.CheckBox388.checked())
            s.servicePanel.CheckBox388.toggle();
        s.servicePanel.Edit543.type(QStringLiteral("4"));
        s.servicePanel.Edit544.type(QStringLiteral("20000"));
    }

    // Counts the services of the whole table, not of one registration, so a row written under a
    // wrong vehicle is noticed too.
    qint64 services() { return one(QStringLiteral("SELECT COUNT(*) FROM vehevent WHERE vehwhat = '6'")).toLongLong(); }
};

TEST_F(VehicleServices, planning_then_completing_a_service_writes_the_row_resets_the_plan_and_lists_it_at_once)
{
    serviced(QStringLiteral("SV 1"));
    // An older service gives the list one line, so the completion has to add its own below it and
    // must not overwrite it.
    insert("vehevent", {{"vehreg", "SV 1"}, {"vehwhat", "6"}, {"vehwhen", QDate(2026, 9, 1)}, {"vehuser", "ann"},
                        {"vehkm", "105000"}, {"vehwheel", "Minor"}});
    openService(QStringLiteral("SV 1"));
    ASSERT_EQ(listed(s.service.sg42).size(), 1);

    s.service.Button245.click();
    ASSERT_TRUE(s.servicePanel.Panel5.visible());
    EXPECT_EQ(s.service.Edit453.text(), "0") << "an empty Vehicle Km reads 0";
    EXPECT_EQ(s.servicePanel.DateTimePicker28.date(), ServiceNow.date());
    EXPECT_FALSE(s.servicePanel.Edit671.visible());
    EXPECT_EQ(s.servicePanel.Edit466.text(), "PO 58") << "the planned service as the record loaded it";

    // Planned: the order, date, type and notes wait on the vehicle; the odometer is only shown.
    s.servicePanel.Edit466.type(QStringLiteral("PO 77"));
    // Four days later than the stored plan of 20 March. The completion counts its months from this
    // date, not from today: 24 March plus 6 months gives 24 September.
    s.servicePanel.dt55.choose(QDate(2027, 3, 24));
    s.servicePanel.ComboBox211.choose(QStringLiteral("Major"));
    s.servicePanel.CheckBox389.toggle();
    s.servicePanel.Memo21.setText(QStringLiteral("Bring the spare key"));
    s.servicePanel.Edit672.type(QStringLiteral("121000"));
    s.servicePanel.Button244.click();
    EXPECT_FALSE(s.servicePanel.Panel5.visible());
    EXPECT_EQ(all(QStringLiteral("SELECT servord, servplan, mechread, servtyp, servcom, odometer FROM vehicle")),
              QStringList{"PO 77|2027/03/24|Y|Major|Bring the spare key|120500"});
    EXPECT_EQ(s.Edit463.text(), "121000");
    // Planning writes no service row; the one counted is the row seeded above.
    EXPECT_EQ(services(), 1);

    // Completed.
    s.service.Button245.click();
    fillCompletion();
    s.servicePanel.Edit670.type(QStringLiteral("Garage Oosthuizen"));
    s.servicePanel.Memo1.setText(QStringLiteral("Pads worn\r\nOil changed\r\nBelt fine"));
    s.servicePanel.Memo21.setText(QStringLiteral("Done early"));
    // Three different values, so that a swap between vehres, vehres2 and vehres3 would show in the
    // stored row.
    s.tyres.Edit452.setText(QStringLiteral("7"));
    s.tyres.Edit354.setText(QStringLiteral("6"));
    s.tyres.Edit435.setText(QStringLiteral("5"));
    // Set apart from the panel's "Major" to tell the two sources apart: the stored row takes the
    // panel's type, the line added to the list takes this one.
    s.service.ComboBox120.choose(QStringLiteral("Minor"));
    s.servicePanel.Button244.click();
    EXPECT_EQ(desktop.errors(), QStringList());
    EXPECT_FALSE(s.servicePanel.Panel5.visible());
    // The seeded row is a service as well, so the newest tranid picks the one just written. Its
    // vehwhen is the planned 24 March, while nowdate and servddate are 10 March, the day of the
    // fixed clock.
    EXPECT_EQ(all(QStringLiteral(
                  "SELECT vehreg, DATE_FORMAT(vehwhen, '%Y-%m-%d %T'), vehuser, DATE_FORMAT(nowdate, '%Y-%m-%d'), vehres, vehres2, vehres3, vehkm, vehwheel, ordnr, "
                  "mechrep, DATE_FORMAT(servddate, '%Y-%m-%d'), servtyp, servcom, servby, servlrep, linbra, brlin, brpad "
                  "FROM vehevent WHERE vehwhat = '6' ORDER BY tranid DESC LIMIT 1")),
              QStringList{"SV 1|2027-03-24 00:00:00|Sipho|2027-03-10|7|6|5|121000|Major|PO 77|"
                          "Pads worn\r\nOil changed\r\nBelt fine|2027-03-10|Major|Done early|Garage Oosthuizen|N||4|20000"});
    // L and P from the header's odometer, which the plan set to the OdoMeter.
    EXPECT_EQ(all(QStringLiteral("SELECT servord, servplan, mechread, nextserv, `5kkm` IS NULL, brline, brpad, "
                                 "brakemail IS NULL, odometer, DATE_FORMAT(nextdate, '%Y-%m-%d') FROM vehicle")),
              QStringList{" |1970/01/01|N|145000|1|121004|141000|1|121000|2027-09-24"});
    EXPECT_EQ(s.service.NextServ.text(), "145000");
    EXPECT_EQ(s.servicePanel.Edit466.text(), QString());
    // The planning date falls back to a week after today, 10 March plus 7 days.
    EXPECT_EQ(s.servicePanel.dt55.date(), QDate(2027, 3, 17));
    EXPECT_EQ(listed(s.service.sg42).value(1), "10/03/2027|Sipho|0|Minor|") << "the Service tab's km and type, in the next row";
    // The pattern leaves out the first letter to match both "Service" and "service"; a completion
    // adds no such line to the access log.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM accesslog WHERE Description LIKE '%ervic%'")), "0");
}

// The vehicle has no next service, interval, months or odometer, so each sum of the completion
// meets a missing value.
TEST_F(VehicleServices, a_bare_vehicle_completes_with_zeros_and_keeps_its_odometer)
{
    // The order number is the one planning value given, because without at least four characters
    // "Service Done" could not be ticked.
    insert("vehicle", {{"RegNr", "SV 2"}, {"branch", "Workshop"}, {"type", "2 X 4"}, {"servord", "PO 1234"}});
    openService(QStringLiteral("SV 2"));
    s.service.Button245.click();
    fillCompletion();
    s.servicePanel.Button244.click();
    EXPECT_EQ(desktop.errors(), QStringList());
    EXPECT_EQ(services(), 1);
    // Nothing to add to: N, L and P are 0; no OdoMeter typed leaves the stored one.
    EXPECT_EQ(all(QStringLiteral("SELECT nextserv, brline, brpad, odometer IS NULL, DATE_FORMAT(nextdate, '%Y-%m-%d') FROM vehicle")),
              QStringList{"0|0|0|1|1970-01-01"});
    EXPECT_EQ(s.service.NextServ.text(), "0");
    EXPECT_EQ(listed(s.service.sg42), QStringList{"10/03/2027|Sipho|0||"});
}

// The day of the month is kept where the target month has it and otherwise drops to that month's
// last day.
TEST_F(VehicleServices, the_next_service_date_moves_on_by_calendar_months)
{
    struct Case
    {
        QDate planned;
        const char* months;
        QDate next;
    };
    // 31 August 2027 plus 6 months would be 31 February 2028, so it becomes the 29th, the last day
    // of that month. With 0 months or an empty box there is no interval to add, and the date
    // stored is 1970-01-01.
    const Case cases[] = {
        {QDate(2028, 1, 31), "1", QDate(2028, 2, 29)}, // a leap year
        {QDate(2027, 1, 31), "1", QDate(2027, 2, 28)},
        {QDate(2027, 8, 31), "6", QDate(2028, 2, 29)},
        {QDate(2027, 3, 15), "12", QDate(2028, 3, 15)},
        {QDate(2027, 3, 15), "0", QDate(1970, 1, 1)},
        {QDate(2027, 3, 15), "", QDate(1970, 1, 1)},
    };
    serviced(QStringLiteral("SV 3"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.planned.toString(Qt::ISODate).toStdString() + " + " + c.months);
        // The completion of the round before has cleared the order number, and without one
        // "Service Done" is disabled. The date goes back to NULL so that an earlier result can't
        // pass for this round's.
        exec("UPDATE vehicle SET servord = 'PO 58', nextdate = NULL");
        openService(QStringLiteral("SV 3"));
        // Only the box is changed; the row still holds 6 months. The expected dates therefore
        // prove that the completion counts with what is on the tab.
        s.service.Edit532.setText(QString::fromLatin1(c.months));
        s.service.Button245.click();
        s.servicePanel.dt55.choose(c.planned);
        fillCompletion();
        s.servicePanel.Button244.click();
        EXPECT_EQ(one(QStringLiteral("SELECT DATE_FORMAT(nextdate, '%Y-%m-%d') FROM vehicle")), c.next.toString(Qt::ISODate));
    }
}

// The limit itself is already refused: with a warranty km of 150000, 149999 still opens the panel
// and 150000 does not.
TEST_F(VehicleServices, a_warranty_service_is_refused_from_the_warranty_km_on)
{
    struct Case
    {
        const char* km;
        bool opens;
    };
    serviced(QStringLiteral("SV 4"));
    // The accepted case stands between two refused ones, so the label has to be black again after
    // a red one, and the panel opened by the second case must be gone in the third.
    for (const Case c : {Case{"150000", false}, Case{"149999", true}, Case{"160000", false}}) {
        SCOPED_TRACE(c.km);
        openService(QStringLiteral("SV 4"));
        // The limit is compared with the km typed on the Service tab, so the test stops here if
        // the vehicle did not load it.
        ASSERT_EQ(s.finance.Edit468.text(), "150000");
        s.service.ComboBox120.choose(QStringLiteral("Warrantee"));
        s.service.Edit453.type(QString::fromLatin1(c.km));
        s.service.Button245.click();
        EXPECT_EQ(s.servicePanel.Panel5.visible(), c.opens);
        EXPECT_EQ(s.service.Label1724.fontColour(), c.opens ? ui::colour::Black : ui::colour::Red);
    }
    // Another type is never refused.
    s.service.ComboBox120.choose(QStringLiteral("Minor"));
    // The km box still holds 160000 from the last case, well over the limit, so it is the type
    // alone that lets the panel open.
    s.service.Button245.click();
    EXPECT_TRUE(s.servicePanel.Panel5.visible());
    EXPECT_EQ(s.service.Label1724.fontColour(), ui::colour::Black);
}

// Three characters against four: "PO1" keeps the completion locked and "PO12" unlocks it. The
// short number is still stored, since the limit concerns completing and not planning.
TEST_F(VehicleServices, a_plan_with_an_order_number_under_four_characters_leaves_service_done_disabled)
{
    serviced(QStringLiteral("SV 5"));
    for (auto [order, allowed] : {std::pair{"PO1", false}, std::pair{"PO12", true}}) {
        SCOPED_TRACE(order);
        openService(QStringLiteral("SV 5"));
        ASSERT_TRUE(s.servicePanel.CheckBox388.enabled()) << "the stored order allows it";
        s.service.Button245.click();
        s.servicePanel.Edit466.type(QString::fromLatin1(order));
        s.servicePanel.Button244.click();
        EXPECT_EQ(one(QStringLiteral("SELECT servord FROM vehicle")), order);
        // The vehicle is not opened again in between, so the state of the box has to follow from
        // the plan just saved.
        s.service.Button245.click();
        EXPECT_TRUE(s.servicePanel.Panel5.visible());
        EXPECT_EQ(s.servicePanel.CheckBox388.enabled(), allowed);
        // The mechanic's report belongs to a completion, so its memo and caption appear and vanish
        // together with the right to tick the box.
        EXPECT_EQ(s.servicePanel.Memo1.visible(), allowed);
        EXPECT_EQ(s.servicePanel.MechReportCaption.visible(), allowed);
        // Puts back a number long enough for the check at the top of the next round.
        exec("UPDATE vehicle SET servord = 'PO 58'");
    }
}

// Each estimate is left out once while the other is filled, so a check of only one of them would
// fail here.
TEST_F(VehicleServices, a_completion_without_both_brake_estimates_saves_nothing_and_stays_open)
{
    serviced(QStringLiteral("SV 6"));
    openService(QStringLiteral("SV 6"));
    const QString before = vehicleRow(QStringLiteral("SV 6"));
    for (auto [lining, pads] : {std::pair{"", "20000"}, std::pair{"4", ""}}) {
        s.service.Button245.click();
        s.servicePanel.CheckBox388.toggle();
        s.servicePanel.Edit543.type(QString::fromLatin1(lining));
        s.servicePanel.Edit544.type(QString::fromLatin1(pads));
        s.servicePanel.Button244.click();
        EXPECT_TRUE(s.servicePanel.Panel5.visible());
        // The panel stays open with the box ticked, and the next round toggles it again; without
        // this step that toggle would untick it and save a plan.
        s.servicePanel.CheckBox388.toggle();
    }
    EXPECT_EQ(services(), 0);
    EXPECT_EQ(vehicleRow(QStringLiteral("SV 6")), before);
    // The refusal raises no error; the panel staying open is what is tested.
    EXPECT_EQ(desktop.errors(), QStringList());
}

// The next service is read as an integer before the first write, so bad text can't leave a service
// row behind with the plan still standing.
TEST_F(VehicleServices, a_next_service_that_is_no_whole_number_ends_the_completion_before_anything_is_written)
{
    serviced(QStringLiteral("SV 7"));
    openService(QStringLiteral("SV 7"));
    const QString before = vehicleRow(QStringLiteral("SV 7"));
    s.service.NextServ.type(QStringLiteral("12k"));
    s.service.Button245.click();
    fillCompletion();
    s.servicePanel.Button244.click();
    EXPECT_EQ(desktop.errors(), QStringList{"'12k' is not a valid integer value"});
    EXPECT_EQ(services(), 0) << "the completion is whole or not at all";
    EXPECT_EQ(vehicleRow(QStringLiteral("SV 7")), before);

    // Mended and pressed again: one service row, not two.
    s.service.NextServ.setText(QStringLiteral("130000"));
    // The panel kept its entries after the error, so nothing is filled in again. A count of 1 also
    // shows that the failed attempt left no row.
    s.servicePanel.Button244.click();
    EXPECT_EQ(services(), 1);
}

// This screen still shows "PO 58" as planned although the row no longer does, so the save has to
// look at the row and not at its boxes.
TEST_F(VehicleServices, a_service_completed_meanwhile_at_another_desk_is_not_completed_again)
{
    serviced(QStringLiteral("SV 9"));
    openService(QStringLiteral("SV 9"));
    s.service.Button245.click();
    fillCompletion();
    s.servicePanel.Edit670.type(QStringLiteral("Garage O'Neill, Saltrey"));
    // The other desk completes the same planned service first.
    exec(QStringLiteral("INSERT INTO vehevent (vehreg, vehwhat, vehuser, ordnr) VALUES ('SV 9', '6', 'Lindiwe Khumalo', 'PO 58')"));
    // The same values a completion leaves behind, which is how this desk can tell that the plan is
    // gone.
    exec(QStringLiteral("UPDATE vehicle SET servord = ' ', servplan = '1970/01/01' WHERE RegNr = 'SV 9'"));
    s.servicePanel.Button244.click();
    // The one row is the other desk's; this desk gets a message and writes nothing.
    EXPECT_EQ(services(), 1);
    EXPECT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(one(QStringLiteral("SELECT servord FROM vehicle WHERE RegNr = 'SV 9'")), " ");
}

// Runs the hold, the insert and the reset from two connections at the same time, without the
// screen. Of two callers with the same order number exactly one may get true from
// HoldPlannedService.
TEST_F(VehicleServices, one_planned_service_completed_at_two_desks_at_once_is_recorded_once)
{
    serviced(QStringLiteral("SV 10"));
    const qint64 vehicle = one(QStringLiteral("SELECT tranid FROM vehicle WHERE RegNr = 'SV 10'")).toLongLong();
    // Two callers collide only when their timing overlaps, so one round would prove little.
    constexpr int Rounds = 50;
    int twice = 0;
    for (int round = 0; round < Rounds; ++round) {
        // The winner of the round before cleared the order, so it has to be planned anew or
        // neither caller could hold it.
        exec(QStringLiteral("UPDATE vehicle SET servord = 'PO 58', servplan = '2027/03/20' WHERE tranid = %1").arg(vehicle));
        const qint64 before = services();
        const int done = testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int i) {
            // Declared outside the body and set on each run of it, so if the body is run again the
            // last run's answer is the one returned.
            bool completed = false;
            data::RunRefusedAgain(own, [&] {
                data::Transaction t(own);
                // The hold has to share a transaction with the two writes below. If it ended
                // earlier, the second caller could still find the order number in place and record
                // the service again.
                completed = fleet::HoldPlannedService(own, vehicle, QStringLiteral("PO 58"));
                if (!completed)
                    return;
                data::Query row(own, QStringLiteral("INSERT INTO vehevent (vehreg, vehwhat, vehuser, ordnr) "
                                                    "VALUES ('SV 10', '6', :user, 'PO 58')"));
                row.bind("user", i == 0 ? QStringLiteral("Sipho Dlamini") : QStringLiteral("Zoë van der Merwe")).execSql();
                // Clearing the order before the commit is what makes the other caller's hold fail
                // once this one is through.
                data::Query done(own, QStringLiteral("UPDATE vehicle SET servord = ' ', servplan = '1970/01/01' "
                                                     "WHERE tranid = :id"));
                done.bind("id", vehicle).execSql();
                t.commit();
            });
            return completed;
        });
        EXPECT_EQ(done, 1) << "round " << round;
        // Adds 1 for a round that wrote two rows, so that a failure tells how often it happened.
        twice += services() - before == 2;
    }
    EXPECT_EQ(twice, 0) << twice << " of " << Rounds << " rounds recorded the service twice";
    EXPECT_EQ(services(), Rounds);
}

// The boxes that normally feed the vehicle are filled as well, to show that an edit changes the
// event row and leaves the vehicle as it was.
TEST_F(VehicleServices, editing_a_listed_service_changes_that_row_only)
{
    serviced(QStringLiteral("SV 8"));
    const qint64 id = insert("vehevent", {{"vehreg", "SV 8"}, {"vehwhat", "6"}, {"vehwhen", QDate(2026, 9, 1)},
                                          {"vehuser", "ann"}, {"vehkm", "105000"}, {"vehwheel", "Minor"},
                                          {"brlin", "3"}, {"brpad", "15000"}, {"servlrep", "N"}});
    openService(QStringLiteral("SV 8"));
    const QString before = vehicleRow(QStringLiteral("SV 8"));
    s.service.Button245.click();
    // As a click on the listed row leaves the panel.
    s.servicePanel.Label2362.setCaption(QString::number(id));
    s.servicePanel.dt55.choose(QDate(2026, 9, 2));
    s.service.Edit453.type(QStringLiteral("118000"));
    s.service.ComboBox120.choose(QStringLiteral("Mayor"));
    s.servicePanel.Edit466.type(QStringLiteral("PO 9"));
    s.servicePanel.Memo1.setText(QStringLiteral("Belt replaced"));
    s.servicePanel.ComboBox211.choose(QStringLiteral("Major"));
    s.servicePanel.Edit670.type(QStringLiteral("Garage Oosthuizen"));
    // Ticking this stores servlrep as "Y" and shows Edit671, whose text goes to linbra.
    s.servicePanel.CheckBox504.toggle();
    EXPECT_TRUE(s.servicePanel.Edit671.visible());
    s.servicePanel.Edit671.type(QStringLiteral("Ferodo"));
    // Typed on purpose to be ignored: the row keeps its brake estimates of 3 and 15000.
    s.servicePanel.Edit543.type(QStringLiteral("9"));
    s.servicePanel.Edit544.type(QStringLiteral("99"));
    s.servicePanel.Button244.click();
    EXPECT_FALSE(s.servicePanel.Panel5.visible());
    // The km and vehwheel come from the Service tab's boxes, the rest from the panel.
    EXPECT_EQ(all(QStringLiteral("SELECT DATE_FORMAT(vehwhen, '%Y-%m-%d %T'), vehkm, vehwheel, ordnr, mechrep, servtyp, servby, servlrep, linbra, "
                                 "brlin, brpad FROM vehevent")),
              QStringList{"2026-09-02 00:00:00|118000|Mayor|PO 9|Belt replaced|Major|Garage Oosthuizen|Y|Ferodo|3|15000"});
    EXPECT_EQ(vehicleRow(QStringLiteral("SV 8")), before);
}

TEST_F(VehicleServices, the_tab_update_writes_the_boxes_and_keeps_the_odometer_for_no_km)
{
    serviced(QStringLiteral("SV 9"));
    // An empty box and "0" both mean that no km was given and leave 120500 stored; only a real
    // reading replaces it.
    for (auto [km, stored] : {std::pair{"", "120500"}, std::pair{"0", "120500"}, std::pair{"125000", "125000"}}) {
        SCOPED_TRACE(km);
        openService(QStringLiteral("SV 9"));
        s.service.NextServ.type(QStringLiteral("140000"));
        s.service.Edit532.type(QStringLiteral("3"));
        s.service.Edit453.type(QString::fromLatin1(km));
        s.service.ComboBox120.choose(QStringLiteral("Mayor"));
        s.service.Edit467.type(QStringLiteral("10000"));
        s.service.Edit709.type(QStringLiteral("55000"));
        s.service.Button232.click();
        EXPECT_EQ(all(QStringLiteral("SELECT nextserv, servmon, odometer, servtype, servint, brakerep FROM vehicle")),
                  QStringList{QStringLiteral("140000|3|%1|Mayor|10000|55000").arg(QLatin1String(stored))});
        exec("UPDATE vehicle SET odometer = '120500'");
    }
}

TEST_F(VehicleServices, without_their_rights_service_update_and_fleet_test_do_nothing)
{
    serviced(QStringLiteral("SV 10"));
    // Set before the vehicle is opened. Rights 1 and 23 stay, so that the opening itself still
    // works and only the buttons are tested.
    form.login.SecureString = testsupport::rightsWith({1, 23});
    openService(QStringLiteral("SV 10"));
    const QString before = vehicleRow(QStringLiteral("SV 10"));
    // Calls the handler directly and not through a click, so its own test of the right is reached
    // whatever state the button is in.
    s.servicePanel.Button245Click();
    EXPECT_FALSE(s.servicePanel.Panel5.visible());
    s.service.NextServ.type(QStringLiteral("1"));
    s.service.Button232Click();
    EXPECT_EQ(vehicleRow(QStringLiteral("SV 10")), before);
    // Neither the panel nor the audit line may appear, so the right has to be tested before both.
    s.fleetTest.open();
    EXPECT_FALSE(s.fleetTest.Panel3.visible());
    EXPECT_EQ(auditCount(QStringLiteral("Vehicle fleet test opened  ")), 0);
}

} // namespace
