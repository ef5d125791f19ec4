// The Netstar tab and the vehicle's papers against the real server: the unit
// replacement and test, new and edited; the one-time stamps, also from two
// workstations at once; the logbook's first receipt; the roadworthiness
// tests; the licence renewal's three steps on the fake clock; and the rights
// the handlers test.

#include "fleetscreentest.h"
#include "support/atonce.h"

#include <gtest/gtest.h>

namespace {

// One calendar month on is 15 February.
const QDateTime PapersNow(QDate(2025, 1, 15), QTime(10, 20, 30));
// Each vehicle made by vehicle() carries this one registration, so a test that needs a fresh row
// deletes the old one first, as the renewal table does.
const QString PaperReg = QStringLiteral("PP 1");

// Sets the clock to PapersNow and hands the base the numbers of the operator's rights. 91, 95 and
// 97 among them are the ones the last test takes away one at a time.
class VehiclePapers : public testsupport::FleetScreenTest
{
protected:
    // The name ends up in the stamps, and its length matters: the default has five characters,
    // which the debit order tests below depend on.
    explicit VehiclePapers(QString name = QStringLiteral("Sipho"))
        : FleetScreenTest(PapersNow, {1, 23, 91, 95, 97, 98}, std::move(name))
    {
    }

    // Inserts the plain row first and applies the extra columns as an update, so a test names only
    // the columns it is about. The returned key lets a test change the row behind the open screen.
    qint64 vehicle(std::initializer_list<testsupport::Cell> extra = {})
    {
        const qint64 id = insert("vehicle", {{"RegNr", PaperReg}, {"branch", "Workshop"}, {"type", "4 X 4"}});
        if (extra.size() > 0)
            update("vehicle", id, extra);
        return id;
    }

    // The vehicle is opened before the tab is chosen, so the boxes are already loaded when the
    // test starts clicking.
    void openOn(ui::TabSheet& sheet)
    {
        open(PaperReg);
        s.PageControl4.setActivePage(&sheet);
    }

    // Gives one string per event in order of entry, the columns joined by "|". There is no filter
    // on the vehicle. Tests wrap a column in COALESCE where NULL must be told from an empty
    // string.
    QStringList events(const char* columns)
    {
        return all(QStringLiteral("SELECT %1 FROM vehevent ORDER BY tranid").arg(QLatin1String(columns)));
    }
};

// ---- Tracking units ----

TEST_F(VehiclePapers, a_replacement_with_every_box_empty_then_its_edit_by_the_list_row)
{
    vehicle({{"netbatcomp", "Y"}});
    openOn(s.TabSheet14);
    s.netstar.Button258.click();
    ASSERT_TRUE(s.netstar.Panel109.visible());
    EXPECT_TRUE(s.netstar.Label2366.caption().isEmpty());
    s.netstar.CheckBox397.toggle(); // loaded ticked from `netbatcomp`: now unticked
    s.netstar.Button260.click();
    EXPECT_EQ(desktop.errors(), QStringList());
    EXPECT_FALSE(s.netstar.Panel109.visible());
    // The vehicle row takes N from the unticked box, together with the operator and a time, in the
    // same save that adds the event.
    EXPECT_EQ(vehicleColumns("netbatcomp, netbatdone, netbatwhen IS NOT NULL"), "N|Sipho|1");
    // Without a date vehwhen is stored as NULL, while the three empty text boxes are stored as
    // empty strings: a NULL there would read "-".
    EXPECT_EQ(events("vehwhat, vehwhen IS NULL, vehuser, nowdate IS NOT NULL, vehres, "
                     "COALESCE(ordnr, '-'), COALESCE(irnr, '-'), COALESCE(servcom, '-'), servtyp"),
              QStringList{"1|1|Sipho|1|Replaced||||N"});
    EXPECT_EQ(listed(s.netstar.sg40), QStringList()) << "the list is not refreshed";

    // The row opened from the list: its five columns change, the vehicle row does not.
    const QString before = vehicleRow(PaperReg);
    s.netstar.Button258.click();
    // The key in this label turns the save into an edit; for the new replacement above it was
    // empty after the same click. The test writes the key itself instead of clicking a list row.
    s.netstar.Label2366.setCaption(one("SELECT tranid FROM vehevent"));
    s.netstar.dt120.setDateTime(QDateTime(QDate(2025, 1, 10), QTime(0, 0)));
    s.netstar.Edit476.type(QStringLiteral("PO 71"));
    s.netstar.Edit664.type(QStringLiteral("IR 9"));
    s.netstar.Memo22.type(QStringLiteral("unit swapped"));
    s.netstar.CheckBox397.toggle();
    s.netstar.Button260.click();
    EXPECT_EQ(events("vehwhat, DATE_FORMAT(vehwhen, '%Y-%m-%d'), ordnr, irnr, servcom, servtyp, vehres"),
              QStringList{"1|2025-01-10|PO 71|IR 9|unit swapped|Y|Replaced"});
    // The box was ticked again, and the event's servtyp became Y, yet netbatcomp on the vehicle is
    // still the N of the first save.
    EXPECT_EQ(vehicleRow(PaperReg), before);
}

TEST_F(VehiclePapers, a_unit_test_needs_a_result_and_its_edit_needs_none)
{
    vehicle();
    openOn(s.TabSheet14);
    // The clock moves on after the vehicle is opened, so the 17 January expected below shows that
    // the panel takes its date when the button is clicked, not at the opening.
    desktop.fakeClock().set(PapersNow.addDays(2));
    s.netstar.Button505.click();
    ASSERT_TRUE(s.netstar.Panel159.visible());
    EXPECT_EQ(s.netstar.dt67.date(), PapersNow.date().addDays(2));
    s.netstar.Memo24.type(QStringLiteral("no signal"));
    s.netstar.Button507.click();
    EXPECT_EQ(rowCount("vehevent"), 0);
    EXPECT_TRUE(s.netstar.Panel159.visible()) << "without a result the panel stays open";

    s.netstar.ComboBox213.choose(QStringLiteral("Unit Faulty"));
    s.netstar.Button507.click();
    // The number in vehwhat tells the kinds of event apart: 111 for this test, 1 for a replacement
    // and 22 for a roadworthiness test.
    EXPECT_EQ(events("vehwhat, DATE_FORMAT(vehwhen, '%Y-%m-%d'), vehuser, vehres, servcom"),
              QStringList{"111|2025-01-17|Sipho|Unit Faulty|no signal"});
    EXPECT_TRUE(s.netstar.ComboBox213.text().isEmpty());
    EXPECT_FALSE(s.netstar.Panel159.visible());

    // Opened from the list: the row is updated as it stands, even without a result.
    s.netstar.Button505.click();
    // With a key in the label the check for a result is passed over. The box was emptied by the
    // save above, so the stored "Unit Faulty" gives way to an empty result.
    s.netstar.Label2398.setCaption(one("SELECT tranid FROM vehevent"));
    s.netstar.Memo24.type(QStringLiteral("retested"));
    s.netstar.Button507.click();
    EXPECT_EQ(events("vehwhat, vehres, servcom"), QStringList{"111||retested"});
    EXPECT_FALSE(s.netstar.Panel159.visible());
}

TEST_F(VehiclePapers, the_contract_update_writes_the_four_boxes)
{
    vehicle();
    openOn(s.TabSheet14);
    s.netstar.NetSys.type(QStringLiteral("Track Plus"));
    s.netstar.ComboBox212.choose(QStringLiteral("36 Months"));
    s.netstar.dt66.setDateTime(QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
    s.netstar.NetExp.setDateTime(QDateTime(QDate(2027, 1, 31), QTime(0, 0)));
    s.netstar.Button70.click();
    // The two dates differ so that a swap would show: contend must hold the date of dt66 and
    // netexp that of NetExp.
    EXPECT_EQ(vehicleColumns("netsys, conttype, DATE_FORMAT(contend, '%Y-%m-%d'), DATE_FORMAT(netexp, '%Y-%m-%d')"),
              "Track Plus|36 Months|2024-02-01|2027-01-31");
}

// The same fixture under a name of eight characters, because a stamp by the five characters of
// "Sipho" is not shown as recorded when the vehicle is opened again.
class DebitOrder : public VehiclePapers
{
protected:
    DebitOrder()
        : VehiclePapers(QStringLiteral("Thandeka"))
    {
    }
};

TEST_F(DebitOrder, one_tick_records_it_and_later_ticks_and_unticks_write_nothing)
{
    const qint64 id = vehicle();
    openOn(s.TabSheet14);
    s.netstar.CheckBox503.toggle();
    EXPECT_EQ(vehicleColumns("netcontuser, netcontdate IS NOT NULL"), "Thandeka|1");
    EXPECT_FALSE(s.netstar.CheckBox503.enabled());
    EXPECT_EQ(s.netstar.Label2367.caption(), "Thandeka 15/01/2025 10:20:30");

    // The stored time is moved to 08:00, which the clock never shows here. A second write would
    // change the row, and the label seen after reopening can only have come from the row.
    update("vehicle", id, {{"netcontdate", QDateTime(PapersNow.date(), QTime(8, 0))}});
    const QString stamped = vehicleRow(PaperReg);
    s.netstar.CheckBox503.toggle(); // disabled: refused
    // toggle() acts as the operator and is refused on a disabled box, whereas setChecked() changes
    // the box from code. Neither way may touch the stamp.
    s.netstar.CheckBox503.setChecked(false);
    s.netstar.CheckBox503.setChecked(true);
    EXPECT_EQ(vehicleRow(PaperReg), stamped);

    // Opened again, after another vehicle with an empty label: shown, not written again.
    insert("vehicle", {{"RegNr", "PP 2"}, {"branch", "Workshop"}});
    open(QStringLiteral("PP 2"));
    open(PaperReg);
    EXPECT_TRUE(s.netstar.CheckBox503.checked());
    EXPECT_FALSE(s.netstar.CheckBox503.enabled());
    EXPECT_EQ(s.netstar.Label2367.caption(), "Thandeka 15/01/2025 08:00:00");
    EXPECT_EQ(vehicleRow(PaperReg), stamped);
}

TEST_F(VehiclePapers, a_debit_order_change_by_a_five_character_name_shows_unrecorded_at_the_next_opening)
{
    vehicle();
    openOn(s.TabSheet14);
    s.netstar.CheckBox503.toggle();
    // The tick itself stores the short name and locks the box. The difference from DebitOrder
    // appears only when the vehicle is loaded again.
    EXPECT_EQ(vehicleColumns("netcontuser"), "Sipho");
    EXPECT_FALSE(s.netstar.CheckBox503.enabled());
    open(PaperReg);
    EXPECT_FALSE(s.netstar.CheckBox503.checked());
    EXPECT_TRUE(s.netstar.CheckBox503.enabled());
    EXPECT_TRUE(s.netstar.Label2367.caption().isEmpty());
}

// ---- The stamps ----

TEST_F(VehiclePapers, of_two_workstations_stamping_at_once_one_name_and_time_stand)
{
    // Pairs each stamp with the column that keeps its name. The three use separate columns, so one
    // vehicle serves them all without being reset between rounds.
    const struct
    {
        fleet::VehicleStamp stamp;
        const char* who;
    } stamps[] = {{fleet::VehicleStamp::LogbookScanned, "logscanwho"},
                  {fleet::VehicleStamp::ReRegistered, "reregwho"},
                  {fleet::VehicleStamp::DebitOrderChanged, "netcontuser"}};
    vehicle();
    for (const auto& c : stamps) {
        // Both workers stamp the same vehicle, each through the connection it is given, and the
        // calls that return true are counted. Exactly one may succeed, and which one is left open.
        const int stamped = testsupport::CountAtOnce(params(), 2, [&](data::Connection& db, int i) {
            return fleet::StampVehicle(db, c.stamp, PaperReg, QStringLiteral("Worker %1").arg(i));
        });
        EXPECT_EQ(stamped, 1) << c.who;
        const QString who = vehicleColumns(c.who);
        EXPECT_TRUE(who == "Worker 0" || who == "Worker 1") << c.who << " " << who.toStdString();
        // A call that comes after the race returns false and leaves the name alone, so a filled
        // stamp is final even without competition.
        EXPECT_FALSE(fleet::StampVehicle(form.db(), c.stamp, PaperReg, QStringLiteral("Latecomer"))) << c.who;
        EXPECT_EQ(vehicleColumns(c.who), who);
    }
}

TEST_F(VehiclePapers, a_tick_stamps_once_and_a_stamp_made_elsewhere_meanwhile_is_the_one_shown)
{
    const qint64 id = vehicle();
    openOn(s.TabSheet19);
    s.finance.CheckBox510.toggle();
    EXPECT_EQ(vehicleColumns("logscanwho, logscanwhen IS NOT NULL"), "Sipho|1");
    EXPECT_FALSE(s.finance.CheckBox510.enabled());
    EXPECT_EQ(s.finance.CheckBox510.caption(), "Logbook scanned : Sipho 15/01/2025");

    // Another workstation stamps the re-registration after this one opened the vehicle.
    s.finance.Button254.click();
    // The box must still be enabled here: the screen loaded the row before the stamp below was
    // made, and knows nothing of it.
    ASSERT_TRUE(s.finance.CheckBox511.enabled());
    update("vehicle", id, {{"reregwho", "Nomsa"}, {"reregwhen", QDateTime(QDate(2025, 1, 14), QTime(16, 0))}});
    s.finance.CheckBox511.toggle();
    EXPECT_EQ(vehicleColumns("reregwho, DATE_FORMAT(reregwhen, '%Y-%m-%d %H:%i')"), "Nomsa|2025-01-14 16:00");
    EXPECT_FALSE(s.finance.CheckBox511.enabled());
    // The tick finds the stamp taken and reads back what is stored. The caption therefore shows
    // Nomsa and the 14th, not Sipho and today's 15th.
    EXPECT_EQ(s.finance.CheckBox511.caption(), "Re-Registration complete : Nomsa 14/01/2025");

    // The opening shows both and writes nothing.
    const QString stamped = vehicleRow(PaperReg);
    open(PaperReg);
    EXPECT_EQ(vehicleRow(PaperReg), stamped);
    EXPECT_FALSE(s.finance.CheckBox510.enabled());
    EXPECT_TRUE(s.finance.CheckBox510.checked());
}

// ---- Finance and the logbook ----

TEST_F(VehiclePapers, the_finance_update_writes_its_boxes_even_empty_ones)
{
    // The columns start filled, so that an update which skipped empty boxes would leave the old
    // values standing and fail the test.
    vehicle({{"finhouse", "Old House"}, {"bank", "Old Bank"}, {"finalpay", QDate(2024, 1, 1)}, {"regcom", "old"}});
    openOn(s.TabSheet19);
    s.finance.Edit455.setText(QString());
    s.finance.Edit457.setText(QString());
    s.finance.Memo26.setText(QString());
    // A null QDateTime is the empty date box. finalpay goes from 1 January 2024 to NULL, shown as
    // "-", while the emptied text boxes are stored as empty strings.
    s.finance.dt70.setDateTime(QDateTime());
    s.finance.Edit456.type(QStringLiteral("ACC 5"));
    s.finance.Edit468.type(QStringLiteral("150000"));
    s.finance.dt97.setDateTime(QDateTime(QDate(2025, 1, 2), QTime(0, 0)));
    s.finance.Button234.click();
    EXPECT_EQ(vehicleColumns("finhouse, accnr, bank, COALESCE(finalpay, '-'), warrkm, "
                             "DATE_FORMAT(logreq, '%Y-%m-%d'), COALESCE(logrec, '-'), regcom"),
              "|ACC 5||-|150000|2025-01-02|-|");
}

TEST_F(VehiclePapers, a_new_logbook_received_is_stamped_once_over_two_updates)
{
    const qint64 id = vehicle({{"lrec", "N"}});
    openOn(s.TabSheet19);
    s.finance.Button254.click();
    ASSERT_TRUE(s.finance.Panel108.visible());
    s.finance.CheckBox391.toggle();
    s.finance.CheckBox393.toggle();
    s.finance.ComboBox122.choose(QStringLiteral("Yes"));
    s.finance.Edit690.type(QStringLiteral("Brannock Ltd"));
    s.finance.Button256.click();
    // lrec went from N to Y in this update, and that change is what fills newlogrec. lrecm stays N
    // because its box was not touched.
    EXPECT_EQ(vehicleColumns("newlogrec IS NOT NULL, lrec, regch, lrecm, logbookorig, tranname"),
              "1|Y|Y|N|Yes|Brannock Ltd");
    EXPECT_TRUE(s.finance.Panel108.visible());

    // A marker text replaces the stamp, so a second stamping would overwrite it visibly. The box
    // is still ticked in the next update, which must save the new remark only.
    update("vehicle", id, {{"newlogrec", "first receipt"}});
    s.finance.Edit459.type(QStringLiteral("in the safe"));
    s.finance.Button256.click();
    EXPECT_EQ(vehicleColumns("newlogrec, logbookinfo"), "first receipt|in the safe");
}

TEST_F(VehiclePapers, a_vehicle_opened_with_its_new_logbook_writes_the_columns_only)
{
    vehicle({{"lrec", "Y"}});
    openOn(s.TabSheet19);
    s.finance.Button254.click();
    s.finance.Edit475.type(QStringLiteral("PO 12"));
    s.finance.Button256.click();
    // lrec was already Y when the vehicle was opened, so this update brings no first receipt:
    // newlogrec stays NULL although the box is ticked.
    EXPECT_EQ(vehicleColumns("COALESCE(newlogrec, '-'), lrec, regchord"), "-|Y|PO 12");
}

TEST_F(VehiclePapers, management_receipt_stays_as_stored_for_an_operator_login_leaves_it_disabled_for)
{
    vehicle({{"lrecm", "Y"}});
    // Disabled before the vehicle is opened, which also proves that neither the opening nor the
    // logbook panel enables the box again.
    s.finance.CheckBox392.setEnabled(false); // as login leaves it outside `LogbookOperators`
    openOn(s.TabSheet19);
    s.finance.Button254.click();
    EXPECT_FALSE(s.finance.CheckBox392.enabled());
    s.finance.CheckBox392.toggle();
    EXPECT_TRUE(s.finance.CheckBox392.checked());
    // The update writes the box as it was loaded. Since the operator's toggle was refused, the
    // stored Y is written back unchanged.
    s.finance.Button256.click();
    EXPECT_EQ(vehicleColumns("lrecm"), "Y");
}

// ---- Roadworthiness ----

TEST_F(VehiclePapers, a_roadworthiness_result_is_recorded_from_four_characters_and_listed_at_once)
{
    vehicle({{"cortest", QDate(2025, 2, 3)}, {"corcom", "brakes"}});
    insert("vehevent", {{"vehreg", PaperReg}, {"vehwhat", "22"}, {"vehwhen", QDate(2024, 12, 2)},
                        {"vehuser", "Nomsa"}, {"vehres", "Failed lights"}});
    // An event of the same kind for another vehicle, which must stay out of the list below.
    insert("vehevent", {{"vehreg", "OTHER"}, {"vehwhat", "22"}, {"vehres", "Pass"}});
    openOn(s.TabSheet19);
    s.finance.Button513.click();
    ASSERT_TRUE(s.finance.Panel67.visible());
    EXPECT_EQ(s.finance.dt94.date(), PapersNow.date());
    EXPECT_EQ(s.finance.dt95.date(), QDate(2025, 2, 3));
    EXPECT_EQ(listed(s.finance.sg52), QStringList{"02/12/2024|Failed lights|Nomsa"});

    s.finance.ComboBox218.type(QStringLiteral("Fai"));
    s.finance.Button515.click();
    // Three characters are refused, so only the two events inserted above are there. "Pass" has
    // four and is taken.
    EXPECT_EQ(rowCount("vehevent"), 2);
    s.finance.ComboBox218.type(QStringLiteral("Pass"));
    s.finance.Button515.click();
    EXPECT_EQ(listed(s.finance.sg52), (QStringList{"02/12/2024|Failed lights|Nomsa", "15/01/2025|Pass|Sipho"}));
    EXPECT_EQ(s.finance.ComboBox218.text(), "Pass");

    s.finance.dt95.setDateTime(QDateTime(QDate(2025, 2, 10), QTime(0, 0)));
    s.finance.Memo27.setText(QStringLiteral("lights fixed"));
    // This button saves the next test date and the remark on the vehicle and closes the panel.
    // Button515 above recorded the result as an event and left the panel open.
    s.finance.Button516.click();
    EXPECT_FALSE(s.finance.Panel67.visible());
    EXPECT_EQ(vehicleColumns("DATE_FORMAT(cortest, '%Y-%m-%d'), corcom"), "2025-02-10|lights fixed");
}

// ---- The licence renewal ----

TEST_F(VehiclePapers, the_renewal_steps_by_their_conditions)
{
    // regdone and plonveh are stored before the opening, and the fields up to newVehicle say what
    // is set on the screen. stored is the expected row as date, order number, placed, by whom and
    // when; open tells whether the panel stays.
    struct Case
    {
        const char *regdone, *plonveh;
        bool renewal;
        QDate expiry;
        const char* order;
        bool placed, newVehicle;
        const char *stored, *why;
        bool open;
    };
    const QDate month = QDate(2025, 2, 15);
    // A new date must lie later than one month ahead: 15 February is refused, 16 February is saved
    // with PO 1. With the renewal box ticked and refused, the order number is not saved either;
    // unticked, it is saved alone from three characters. The panel closes exactly in the cases
    // that write something.
    const Case cases[] = {
        {"N", "N", true, month, "PO 1", false, false, "2025-03-01|PO 0|N|-|-", "exactly a month ahead", true},
        {"N", "N", true, month.addDays(1), "PO 1", false, false, "2025-02-16|PO 1|N|-|-", "a day later", false},
        {"Y", "N", true, QDate(2026, 1, 15), "PO 1", false, false, "2025-03-01|PO 0|N|-|-", "registration complete",
         true},
        {"N", "N", false, month, "PO", false, false, "2025-03-01|PO 0|N|-|-", "two characters", true},
        {"N", "N", false, month, "PO1", false, false, "2025-03-01|PO1|N|-|-", "three characters", false},
        {"N", "N", false, month, "", true, false, "2025-03-01|PO 0|Y|Sipho|2025-01-15 10:20:30", "placed", false},
        {"N", "Y", false, month, "", true, false, "2025-03-01|PO 0|Y|-|-", "placed before", true},
        {"N", "N", true, QDate(2026, 1, 15), "PO 9", true, true, "2025-03-01|PO 0|N|-|-", "a new vehicle", true},
    };
    for (const Case& c : cases) {
        // Each case needs a row without a placed stamp, and vehicle() reuses the registration, so
        // the previous case's row goes first.
        exec(QStringLiteral("DELETE FROM vehicle"));
        vehicle({{"regdate", QDate(2025, 3, 1)}, {"regpurord", "PO 0"}, {"regdone", c.regdone},
                 {"plonveh", c.plonveh}});
        open(PaperReg);
        s.Button75.click();
        ASSERT_TRUE(s.renewal.Panel4.visible()) << c.why;
        if (c.renewal)
            s.renewal.CheckBox385.toggle();
        s.renewal.dt100.setDateTime(QDateTime(c.expiry, QTime(0, 0)));
        s.renewal.Edit465.setText(QString::fromLatin1(c.order));
        // The box is loaded from plonveh, so it is toggled only where it differs. In the "placed
        // before" case it is already ticked, and the update must not stamp it.
        if (c.placed != s.renewal.CheckBox387.checked())
            s.renewal.CheckBox387.toggle();
        // Marks the opened list row as a new vehicle just before the save. The mark is taken back
        // at the end of the loop so that it does not reach the next case.
        s.setOpened(s.listRowOf(PaperReg), c.newVehicle);
        s.renewal.Button241.click();
        EXPECT_EQ(vehicleColumns("DATE_FORMAT(regdate, '%Y-%m-%d'), regpurord, plonveh, COALESCE(plonvehwho, '-'), "
                                 "COALESCE(DATE_FORMAT(plonvehwhen, '%Y-%m-%d %H:%i:%s'), '-')"),
                  QString::fromLatin1(c.stored))
            << c.why;
        EXPECT_EQ(s.renewal.Panel4.visible(), c.open) << c.why;
        s.setOpened(s.listRowOf(PaperReg), false);
    }
    EXPECT_EQ(desktop.errors(), QStringList());
}

TEST_F(VehiclePapers, a_renewal_moves_the_licence_date_and_placed_on_vehicle_is_recorded_once)
{
    vehicle({{"regdate", QDate(2025, 3, 1)}, {"plonveh", "N"}});
    open(PaperReg);
    s.Button75.click();
    s.renewal.CheckBox385.toggle();
    s.renewal.CheckBox387.toggle();
    s.renewal.Button241.click();
    // The test enters no date: the screen's own proposal is one year after the clock's 15 January
    // 2025, and the header shows it without a reopening.
    EXPECT_EQ(s.dt56.date(), QDate(2026, 1, 15));
    EXPECT_EQ(vehicleColumns("DATE_FORMAT(regdate, '%Y-%m-%d'), plonveh, plonvehwho"), "2026-01-15|Y|Sipho");

    // A second Update before the vehicle is opened again keeps the first record.
    desktop.fakeClock().set(PapersNow.addSecs(60));
    s.Button75.click();
    s.renewal.Button241.click();
    EXPECT_EQ(vehicleColumns("DATE_FORMAT(plonvehwhen, '%H:%i:%s')"), "10:20:30");
}

// ---- Rights ----

TEST_F(VehiclePapers, without_their_right_the_handlers_do_nothing)
{
    // The handlers are called directly rather than through their buttons, so that it is the
    // handler's own test of the right that is proved.
    struct Case
    {
        int right;
        void (*handler)(fleet::VehicleScreen&);
        const char* why;
    };
    const Case cases[] = {
        {95, [](fleet::VehicleScreen& v) { v.netstar.Button70Click(); }, "contract update"},
        {95, [](fleet::VehicleScreen& v) { v.netstar.Button258Click(); }, "replace unit"},
        {95, [](fleet::VehicleScreen& v) { v.netstar.Button260Click(); }, "replacement save"},
        {91, [](fleet::VehicleScreen& v) { v.finance.Button234Click(); }, "finance update"},
        {91, [](fleet::VehicleScreen& v) { v.finance.Button254Click(); }, "logbook"},
        {91, [](fleet::VehicleScreen& v) { v.finance.Button256Click(); }, "logbook update"},
        {97, [](fleet::VehicleScreen& v) { v.renewal.Button241Click(); }, "renewal update"},
    };
    vehicle({{"regdate", QDate(2025, 3, 1)}, {"lrec", "N"}});
    open(PaperReg);
    // Every box set so that with the right each handler would write or open.
    s.netstar.NetSys.setText(QStringLiteral("Track Plus"));
    s.finance.Edit455.setText(QStringLiteral("House"));
    s.finance.CheckBox391.setChecked(true);
    s.renewal.CheckBox385.setChecked(true);
    s.renewal.dt100.setDateTime(QDateTime(QDate(2026, 1, 15), QTime(0, 0)));
    s.renewal.CheckBox387.setChecked(true);
    // Taken after the boxes are set, so that the comparison covers the handlers alone.
    const QString before = vehicleRow(PaperReg);
    for (const Case& c : cases) {
        // The operator holds every right but the one under test, so a handler that tested a
        // different number would go through and fail the checks below.
        form.login.SecureString = testsupport::rightsWithout({c.right});
        // A renewal that saves closes this panel, so it is shown before each call and must still
        // be open afterwards.
        s.renewal.Panel4.show();
        c.handler(s);
        EXPECT_EQ(vehicleRow(PaperReg), before) << c.why;
        EXPECT_EQ(rowCount("vehevent"), 0) << c.why;
        EXPECT_FALSE(s.netstar.Panel109.visible()) << c.why;
        EXPECT_FALSE(s.finance.Panel108.visible()) << c.why;
        EXPECT_TRUE(s.renewal.Panel4.visible()) << c.why;
    }
}

} // namespace
