// The Insurance, Branch, Info, Fuel and Warrantee tabs against the real
// server: the two plain Updates, the branch transfer with its km taken from
// the newest ended trip, the fuel notes of one vehicle after another, the
// warranty claim's checks and list line, and the rights the buttons test.

#include "fleetscreentest.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Fills the boxes of one tab, presses its button and compares the stored row, the tab's list and
// the header with what was typed. The first fixture covers one operator at a time: plain updates,
// transfers, notes and claims, and what happens without the rights. The second adds another
// workstation, played by SQL that changes the row between the opening of the vehicle and the
// button. The order there is essential, because an Update compares the boxes with what was loaded
// or last saved. The fixed clock supplies the dates of events and list lines.
const QDateTime TabNow(QDate(2027, 3, 10), QTime(9, 40));

class VehicleTabUpdates : public testsupport::FleetScreenTest
{
protected:
    // Rights 87, 90, 92 and 94 are the ones the last test of this fixture takes away; 1 and 23
    // stay there so that a vehicle can still be opened.
    VehicleTabUpdates()
        : FleetScreenTest(TabNow, {1, 23, 87, 90, 92, 94})
    {
    }

    // A fatal failure in the base only returns from the base's own function, so it is checked here
    // before rows are inserted into a database that may not be there.
    void SetUp() override
    {
        FleetScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        // The lengths matter: a transfer to "Minta" with five characters is refused, one to
        // "Ostwyn" with six goes through.
        for (const char* name : {"Workshop", "Head Office", "Minta", "Ostwyn"})
            insert("branch", {{"branchname", name}});
    }

    // The odometer of 15500 differs from the km of the trips and from those typed in the tests, so
    // a transfer that took its km from the vehicle would be noticed.
    qint64 vehicle(const QString& reg, const QString& branch = QStringLiteral("Workshop"))
    {
        return insert("vehicle", {{"RegNr", reg}, {"branch", branch}, {"type", "4 X 4"}, {"odometer", "15500"}});
    }

    // An endkm of "0" stands for a trip that has not ended.
    void trip(const QString& reg, const char* endkm) { insert("trip", {{"vehreg", reg}, {"startkm", "100"}, {"endkm", endkm}}); }

    /** The vehicle opened on one of its tabs. */
    void openOn(const QString& reg, ui::TabSheet& sheet)
    {
        open(reg);
        s.PageControl4.setActivePage(&sheet);
    }

    // Services and transfers share the table vehevent; vehwhat '7' marks a transfer.
    qint64 transfers() { return one(QStringLiteral("SELECT COUNT(*) FROM vehevent WHERE vehwhat = '7'")).toLongLong(); }
};

// The texts go into the row unchanged: a premium of "1 250,00" keeps its space and comma and is
// not turned into a number.
TEST_F(VehicleTabUpdates, insurance_and_info_updates_write_their_boxes_as_typed)
{
    vehicle(QStringLiteral("TU 1"));
    // A second vehicle that must stay empty, which shows that each Update is limited to the
    // vehicle opened.
    vehicle(QStringLiteral("TU 2"));
    openOn(QStringLiteral("TU 1"), s.TabSheet20);
    s.insurance.Edit460.type(QStringLiteral("Sentinel Mutual"));
    s.insurance.Edit461.type(QStringLiteral("POL-8812"));
    s.insurance.Edit462.type(QStringLiteral("1 250,00"));
    s.insurance.Edit464.type(QStringLiteral("385000"));
    s.insurance.Button235.click();
    s.PageControl4.setActivePage(&s.TabSheet25);
    s.info.Edit537.type(QStringLiteral("235/75 R15"));
    s.info.Edit541.type(QStringLiteral("2100"));
    s.info.Edit542.type(QStringLiteral("900"));
    s.info.dt209.choose(QDate(2029, 6, 30));
    s.info.Edit663.type(QStringLiteral("120000"));
    s.info.AssetNr.type(QStringLiteral("AS-0042"));
    s.info.VehYear.type(QStringLiteral("2024"));
    s.info.VinNr.type(QStringLiteral("AHTFR22G906012345"));
    s.info.Button336.click();
    EXPECT_EQ(desktop.errors(), QStringList());
    EXPECT_EQ(all(QStringLiteral("SELECT RegNr, insure, inspol, insprem, insam, tyrsize, vehwei, vehload, "
                                 "DATE_FORMAT(warexpdate, '%Y-%m-%d'), warexkm, assetnr, vehyear, vinnr FROM vehicle "
                                 "ORDER BY tranid")),
              (QStringList{"TU 1|Sentinel Mutual|POL-8812|1 250,00|385000|235/75 R15|2100|900|2029-06-30|120000|AS-0042|"
                           "2024|AHTFR22G906012345",
                           "TU 2||||||||||||"}));

    // Opened again, the tabs show what was stored.
    open(QStringLiteral("TU 1"));
    EXPECT_EQ(s.insurance.Edit460.text(), "Sentinel Mutual");
    EXPECT_EQ(s.info.dt209.date(), QDate(2029, 6, 30));
}

// The target must differ from the loaded branch and have more than five characters, and there must
// be a km, either typed or taken from a trip. A refused transfer changes neither the branch, the
// list nor the header.
TEST_F(VehicleTabUpdates, a_branch_transfer_needs_another_branch_a_long_name_and_a_km)
{
    struct Case
    {
        const char* name;
        const char* to;
        const char* typedKm;
        std::vector<const char*> endings; // the vehicle's trips, oldest first
        // How often the button is pressed; the vehicle is not opened again in between.
        int updates;
        const char* kmAfter;
        int events;
        const char* branchAfter;
    };
    // In the fourth case the newest trip ends in 0, so it is still running and is passed over: of
    // 15100, 15230 and 0 the km proposed is 15230. In the last case the second press counts as
    // well, since the target is compared with the branch loaded at the opening, still "Workshop",
    // and so a second event is written.
    const Case cases[] = {
        {"to the loaded branch", "Workshop", "15000", {}, 1, "15000", 0, "Workshop"},
        {"to a branch of five characters", "Minta", "15000", {}, 1, "15000", 0, "Workshop"},
        {"no km and no ended trip", "Head Office", "", {"0"}, 1, "", 0, "Workshop"},
        {"no km: the newest ended trip's", "Head Office", "", {"15100", "15230", "0"}, 1, "15230", 1, "Head Office"},
        {"a typed km is kept", "Ostwyn", "15400", {"15230"}, 1, "15400", 1, "Ostwyn"},
        {"two in a row", "Head Office", "15300", {}, 2, "15300", 2, "Head Office"},
    };
    vehicle(QStringLiteral("TU 3"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM vehevent");
        exec("DELETE FROM trip");
        // An earlier case may have moved the vehicle, and the comparison with the loaded branch
        // needs "Workshop" at the start.
        exec("UPDATE vehicle SET branch = 'Workshop'");
        for (const char* end : c.endings)
            trip(QStringLiteral("TU 3"), end);
        trip(QStringLiteral("TU 9"), "99999"); // another vehicle's, the newest of all
        openOn(QStringLiteral("TU 3"), s.TabSheet18);
        // These two stop the test because the cases rest on them: another loaded branch or a km
        // already in the box would change what is being tested.
        ASSERT_EQ(s.transfer.Label1728.caption(), "Workshop");
        ASSERT_EQ(s.transfer.TransferKm.text(), QString()) << "empty when opened";
        s.transfer.ComboBox121.choose(QString::fromLatin1(c.to));
        s.transfer.TransferKm.type(QString::fromLatin1(c.typedKm));
        for (int i = 0; i < c.updates; ++i)
            s.transfer.Button233.click();
        EXPECT_EQ(desktop.errors(), QStringList());
        EXPECT_EQ(s.transfer.TransferKm.text(), c.kmAfter);
        EXPECT_EQ(transfers(), c.events);
        EXPECT_EQ(one(QStringLiteral("SELECT branch FROM vehicle")), c.branchAfter);
        EXPECT_EQ(listed(s.transfer.sg43).size(), c.events);
        // The header follows a transfer that was recorded, not the branch merely chosen in the
        // box.
        EXPECT_EQ(s.NewVehBr.text(), c.events ? QString::fromLatin1(c.to) : QStringLiteral("Workshop"));
    }
}

// The line added at once and the line read back later differ, so both are checked: the first shows
// today, the second the date chosen for the transfer.
TEST_F(VehicleTabUpdates, a_transfer_records_its_event_and_adds_the_history_line_below_the_last)
{
    vehicle(QStringLiteral("TU 4"));
    // The event's date and the date it was entered are one day apart, so the list can't mix up the
    // two columns unnoticed.
    insert("vehevent", {{"vehreg", "TU 4"}, {"vehwhat", "7"}, {"vehwhen", QDate(2026, 5, 2)}, {"vehuser", "ann"},
                        {"nowdate", QDate(2026, 5, 3)}, {"vehres", "Workshop"}, {"vehkm", "9000"}});
    trip(QStringLiteral("TU 4"), "15230");
    openOn(QStringLiteral("TU 4"), s.TabSheet18);
    ASSERT_EQ(listed(s.transfer.sg43), QStringList{"02/05/2026|ann|9000|Workshop|03/05/2026"});
    s.transfer.ComboBox121.choose(QStringLiteral("Head Office"));
    // Two days before the clock's date, to keep the transfer date apart from the date of entry.
    s.transfer.dt69.choose(QDate(2027, 3, 8));
    s.transfer.Button233.click();
    // The new branch goes to vehres and the old one to vehwheel. No km was typed, so 15230 comes
    // from the trip.
    EXPECT_EQ(all(QStringLiteral("SELECT vehreg, DATE_FORMAT(vehwhen, '%Y-%m-%d'), vehuser, DATE_FORMAT(nowdate, '%Y-%m-%d'), "
                                 "vehres, vehkm, vehwheel FROM vehevent WHERE vehwhat = '7' ORDER BY tranid DESC LIMIT 1")),
              QStringList{"TU 4|2027-03-08|Sipho|2027-03-10|Head Office|15230|Workshop"});
    EXPECT_EQ(listed(s.transfer.sg43), (QStringList{"02/05/2026|ann|9000|Workshop|03/05/2026", "10/03/2027|Sipho|15230|Head Office|"}))
        << "today's date, and Date Done only from the next opening";
    EXPECT_EQ(s.NewVehBr.text(), "Head Office");
    EXPECT_EQ(s.transfer.Label1728.caption(), "Workshop") << "the loaded branch stays";

    open(QStringLiteral("TU 4"));
    // Read from the table this time: vehwhen of 8 March comes first and nowdate of 10 March fills
    // the last column, which was blank in the line added by the button.
    EXPECT_EQ(listed(s.transfer.sg43).value(1), "08/03/2027|Sipho|15230|Head Office|10/03/2027");
    EXPECT_EQ(s.transfer.Label1728.caption(), "Head Office");
}

// The notes panel belongs to the whole screen and not to one vehicle, so its memo has to be filled
// afresh each time, also when there is nothing to show.
TEST_F(VehicleTabUpdates, fuel_notes_show_the_vehicle_opened_never_the_one_before)
{
    insert("vehicle", {{"RegNr", "TU 5"}, {"branch", "Workshop"}, {"fuelcomm", "Fill at the depot only\r\nCard 4471"}});
    // This vehicle has no notes, the case in which the text of the one before would stay visible.
    vehicle(QStringLiteral("TU 6"));
    openOn(QStringLiteral("TU 5"), s.TabSheet26);
    s.fuel.Button510.click();
    ASSERT_TRUE(s.Panel161.visible());
    EXPECT_EQ(s.Memo25.text(), "Fill at the depot only\r\nCard 4471");
    s.Button511.click();
    EXPECT_FALSE(s.Panel161.visible());

    openOn(QStringLiteral("TU 6"), s.TabSheet26);
    s.fuel.Button510.click();
    EXPECT_TRUE(s.Panel161.visible());
    EXPECT_EQ(s.Memo25.text(), QString());

    // Update stores them for this registration; Close stores nothing.
    s.Memo25.setText(QStringLiteral("Diesel, 80 l tank"));
    s.Button512.click();
    EXPECT_FALSE(s.Panel161.visible());
    // Opened once more so that Close is tried on changed text; the row must keep what Update
    // stored.
    s.fuel.Button510.click();
    s.Memo25.setText(QStringLiteral("not kept"));
    s.Button511.click();
    EXPECT_EQ(all(QStringLiteral("SELECT RegNr, fuelcomm FROM vehicle ORDER BY tranid")),
              (QStringList{"TU 5|Fill at the depot only\r\nCard 4471", "TU 6|Diesel, 80 l tank"}));
}

// The first free line of the list is used before a new one is added, which is why the row count is
// checked as well as the contents.
TEST_F(VehicleTabUpdates, a_warranty_claim_needs_km_and_parts_of_four_characters_and_fills_the_empty_row_first)
{
    vehicle(QStringLiteral("TU 7"));
    openOn(QStringLiteral("TU 7"), s.TabSheet23);
    ASSERT_EQ(s.warrantee.sg26.rowCount(), 2) << "an empty list: its header and one empty row";
    s.warrantee.dt57.choose(QDate(2027, 3, 2));
    s.warrantee.Edit680.type(QStringLiteral("IR 5521"));
    s.warrantee.Edit681.type(QStringLiteral("Fleet Motors"));
    // Three characters fail in either box: "152" stops the first claim and "Cab" the second.
    // "Pump" has exactly four and passes, so one row is expected from three presses.
    for (auto [km, parts] : {std::pair{"152", "Water pump"}, std::pair{"15200", "Cab"}, std::pair{"15200", "Pump"}}) {
        SCOPED_TRACE(std::string(km) + " / " + parts);
        s.warrantee.Edit484.type(QString::fromLatin1(km));
        s.warrantee.Edit485.type(QString::fromLatin1(parts));
        s.warrantee.Button271.click();
    }
    // The time of entry is tested only for being there; the other columns are compared by value.
    EXPECT_EQ(all(QStringLiteral("SELECT regnr, vehkm, DATE_FORMAT(vehdate, '%Y-%m-%d'), vehpart, vehwho, vehwhen IS NOT NULL, "
                                 "irnr, repby FROM vehwar")),
              QStringList{"TU 7|15200|2027-03-02|Pump|Sipho|1|IR 5521|Fleet Motors"})
        << "only the claim with 5 and 4 characters";
    EXPECT_EQ(s.warrantee.sg26.rowCount(), 2) << "the empty row taken, none added";
    EXPECT_EQ(listed(s.warrantee.sg26), QStringList{"02/03/2027|15200|Pump|Sipho||"});
    // An accepted claim empties the km and the part but keeps the date, the number and the
    // repairer, so that several parts of one repair can be entered in a row.
    EXPECT_EQ(s.warrantee.Edit484.text(), QString());
    EXPECT_EQ(s.warrantee.Edit485.text(), QString());
    EXPECT_EQ(s.warrantee.Edit680.text(), "IR 5521");
    EXPECT_EQ(s.warrantee.Edit681.text(), "Fleet Motors");
    EXPECT_EQ(s.warrantee.dt57.date(), QDate(2027, 3, 2));

    // A refused claim keeps what was typed; the next accepted one goes below.
    s.warrantee.Edit484.type(QStringLiteral("152"));
    s.warrantee.Edit485.type(QStringLiteral("Brake discs"));
    s.warrantee.Button271.click();
    EXPECT_EQ(s.warrantee.Edit485.text(), "Brake discs");
    // Only the km is typed again; the part is still there from the refused attempt and goes into
    // the row.
    s.warrantee.Edit484.type(QStringLiteral("15900"));
    s.warrantee.Button271.click();
    EXPECT_EQ(listed(s.warrantee.sg26), (QStringList{"02/03/2027|15200|Pump|Sipho||", "02/03/2027|15900|Brake discs|Sipho||"}));
}

// The boxes hold entries of the kind the other tests save, so it is the missing right that stops
// each handler and not a failed check.
TEST_F(VehicleTabUpdates, without_rights_87_90_92_and_94_their_buttons_do_nothing)
{
    vehicle(QStringLiteral("TU 8"));
    // An ended trip gives the transfer a km it could propose. The box staying empty shows that the
    // right is tested before the trips are looked up.
    trip(QStringLiteral("TU 8"), "15230");
    form.login.SecureString = testsupport::rightsWith({1, 23});
    open(QStringLiteral("TU 8"));
    const QString before = vehicleRow(QStringLiteral("TU 8"));
    s.PageControl4.setActivePage(&s.TabSheet20);
    s.insurance.Edit460.type(QStringLiteral("Sentinel Mutual"));
    // Called directly like the other handlers here, so the test does not depend on whether the
    // button can be clicked.
    s.insurance.Button235Click();
    s.PageControl4.setActivePage(&s.TabSheet18);
    s.transfer.ComboBox121.choose(QStringLiteral("Head Office"));
    s.transfer.Button233Click();
    s.PageControl4.setActivePage(&s.TabSheet23);
    s.warrantee.Edit484.type(QStringLiteral("15200"));
    s.warrantee.Edit485.type(QStringLiteral("Water pump"));
    s.warrantee.Button271Click();
    s.PageControl4.setActivePage(&s.TabSheet22);
    s.parts.Edit480.type(QStringLiteral("Fan belt"));
    s.parts.Edit481.type(QStringLiteral("1"));
    s.parts.Edit482.type(QStringLiteral("450"));
    s.parts.Edit483.type(QStringLiteral("PO 5511"));
    s.parts.Button266Click();
    EXPECT_EQ(vehicleRow(QStringLiteral("TU 8")), before);
    // One sum over the three tables: 0 means that no event, claim or part was written.
    EXPECT_EQ(one(QStringLiteral("SELECT (SELECT COUNT(*) FROM vehevent) + (SELECT COUNT(*) FROM vehwar) "
                                 "+ (SELECT COUNT(*) FROM vehpart)")),
              "0");
    EXPECT_EQ(s.transfer.TransferKm.text(), QString()) << "not even the km proposed";
    EXPECT_EQ(listed(s.parts.sg23), QStringList());
    EXPECT_EQ(listed(s.warrantee.sg26), QStringList());
    EXPECT_EQ(s.parts.Edit480.text(), "Fan belt");
}

// Two workstations on one vehicle: each tab's Update writes the boxes its
// operator changed since the opening, so what the other desk stored in the
// row meanwhile stands, in this tab's other columns and in other tabs'.
class VehicleTabsAtTwoDesks : public testsupport::FleetScreenTest
{
protected:
    VehicleTabsAtTwoDesks()
        : FleetScreenTest(TabNow, {1, 23, 90, 91, 92, 95})
    {
    }
};

// In each case the other desk changes a column of the same tab and one from elsewhere, and both
// must survive. An Update that wrote all its boxes would put back the old value it had loaded.
TEST_F(VehicleTabsAtTwoDesks, an_update_writes_only_what_its_operator_changed)
{
    struct Case
    {
        const char* tab;
        // A pointer to member, because the table names a sheet of the class and the fixture's own
        // screen is applied to it later.
        ui::TabSheet fleet::VehicleScreen::*sheet;
        // Types one value and presses the tab's button; it has to run after the other desk's
        // change.
        std::function<void(fleet::VehicleScreen&)> edit;
        const char* otherDesk; // what the other workstation stores meanwhile
        const char* columns;
        const char* stored;
    };
    // The typed texts contain quotes, commas and an umlaut, so the Update has to store them
    // unaltered as well as leave the other columns alone.
    const std::vector<Case> cases = {
        {"Insurance", &fleet::VehicleScreen::TabSheet20, [](fleet::VehicleScreen& v) { v.insurance.Edit460.type(QStringLiteral("Sentinel, \"Mutual\"")); v.insurance.Button235.click(); },
         "inspol = 'P-OTHER', vinnr = 'VIN-OTHER'", "insure, inspol, vinnr", "Sentinel, \"Mutual\"|P-OTHER|VIN-OTHER"},
        {"Info", &fleet::VehicleScreen::TabSheet25, [](fleet::VehicleScreen& v) { v.info.VinNr.type(QStringLiteral("VIN-Ö1")); v.info.Button336.click(); },
         "assetnr = 'AS-OTHER', insure = 'Other Insurer'", "vinnr, assetnr, insure", "VIN-Ö1|AS-OTHER|Other Insurer"},
        {"Netstar", &fleet::VehicleScreen::TabSheet14, [](fleet::VehicleScreen& v) { v.netstar.NetSys.type(QStringLiteral("Track, Plus")); v.netstar.Button70.click(); },
         "conttype = '36 Months', assetnr = 'AS-OTHER'", "netsys, conttype, assetnr", "Track, Plus|36 Months|AS-OTHER"},
        {"Finance", &fleet::VehicleScreen::TabSheet19, [](fleet::VehicleScreen& v) { v.finance.Edit455.type(QStringLiteral("Firstcap, Ltd")); v.finance.Button234.click(); },
         "bank = 'Other Bank', insure = 'Other Insurer'", "finhouse, bank, insure", "Firstcap, Ltd|Other Bank|Other Insurer"},
        {"Logbook", &fleet::VehicleScreen::TabSheet19, [](fleet::VehicleScreen& v) { v.finance.Button254.click(); v.finance.Edit459.type(QStringLiteral("in the safe")); v.finance.Button256.click(); },
         "preb = 'PB-OTHER', finhouse = 'Other House'", "logbookinfo, preb, finhouse", "in the safe|PB-OTHER|Other House"},
    };
    // A connection of its own, so that its changes reach the screen only through the server.
    data::Connection otherDesk(params());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        // Leaves one vehicle per case, which the other desk's UPDATE relies on as it has no WHERE.
        exec("DELETE FROM vehicle");
        insert("vehicle", {{"RegNr", "TD 1"}, {"branch", "Workshop"}, {"type", "4 X 4"}, {"insure", "Sure Co"},
                           {"inspol", "P-1"}, {"vinnr", "VIN-1"}, {"assetnr", "AS-1"}, {"netsys", "Track"},
                           {"conttype", "Month to month"}, {"finhouse", "House"}, {"bank", "Bank"},
                           {"logbookinfo", "drawer"}, {"preb", "PB-1"}});
        open(QStringLiteral("TD 1"));
        s.PageControl4.setActivePage(&(s.*c.sheet));
        // Placed after the opening and before the edit. Any earlier and the boxes would load the
        // new values, so that writing them all back would do no visible harm.
        data::Query(otherDesk, QStringLiteral("UPDATE vehicle SET %1").arg(QLatin1String(c.otherDesk))).execSql();
        c.edit(s);
        EXPECT_EQ(desktop.errors(), QStringList());
        EXPECT_EQ(vehicleColumns(c.columns), QString::fromUtf8(c.stored));
    }
}

// A successful Update makes the stored values the new starting point. If the comparison stayed
// with the opening, "POL-8812" would still count as changed and the second press would overwrite
// "POL-OTHER".
TEST_F(VehicleTabsAtTwoDesks, a_second_update_with_nothing_changed_leaves_the_other_desks_value)
{
    insert("vehicle", {{"RegNr", "TD 2"}, {"branch", "Workshop"}, {"type", "4 X 4"}, {"insure", "Sure Co"}});
    open(QStringLiteral("TD 2"));
    s.PageControl4.setActivePage(&s.TabSheet20);
    s.insurance.Edit461.type(QStringLiteral("POL-8812"));
    s.insurance.Button235.click();
    data::Connection otherDesk(params());
    data::Query(otherDesk, QStringLiteral("UPDATE vehicle SET inspol = 'POL-OTHER'")).execSql();
    s.insurance.Button235.click();
    EXPECT_EQ(vehicleColumns("insure, inspol"), "Sure Co|POL-OTHER");
    // Typed again, the operator's value is the one stored.
    s.insurance.Edit461.type(QStringLiteral("POL-9000"));
    // "POL-9000" differs from the last saved "POL-8812", so it counts as a change and replaces the
    // other desk's value.
    s.insurance.Button235.click();
    EXPECT_EQ(vehicleColumns("insure, inspol"), "Sure Co|POL-9000");
}

// The event and the new branch stand or fall together; otherwise the vehicle would sit at a branch
// with no transfer in its history.
TEST_F(VehicleTabsAtTwoDesks, a_transfer_whose_event_is_refused_leaves_the_branch)
{
    insert("branch", {{"branchname", "Head Office"}});
    insert("branch", {{"branchname", "Workshop"}});
    insert("vehicle", {{"RegNr", "TD 3"}, {"branch", "Workshop"}, {"type", "4 X 4"}});
    // Makes the server refuse transfers and nothing else, since other values of vehwhat pass.
    // SQLSTATE 45000 is the general state for errors raised by the user's own SQL.
    exec("CREATE TRIGGER transfer_refused BEFORE INSERT ON vehevent FOR EACH ROW "
         "IF NEW.vehwhat = '7' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF");
    open(QStringLiteral("TD 3"));
    s.PageControl4.setActivePage(&s.TabSheet18);
    s.transfer.ComboBox121.choose(QStringLiteral("Head Office"));
    // There is no trip to take a km from, so one is typed; without it the transfer would end at
    // its own check and never reach the trigger.
    s.transfer.TransferKm.type(QStringLiteral("15000"));
    s.transfer.Button233.click();
    exec("DROP TRIGGER transfer_refused");
    // The server's text reaches the operator, which also proves that the insert was attempted.
    EXPECT_EQ(desktop.errors(), QStringList{"refused"});
    EXPECT_EQ(one(QStringLiteral("SELECT branch FROM vehicle")), "Workshop");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM vehevent")), "0");
}

} // namespace
