// Opening a vehicle from the register against the real server: the header
// and the tabs from the vehicle row, the sign-offs shown and never written,
// the sold rule, the ten history lists and the audit row.

#include "fleetscreentest.h"

#include <gtest/gtest.h>

namespace {

// These tests put rows straight into a database, open a vehicle by its registration and compare
// what the vehicle screen shows with what was stored. Data runs from the inserted row through the
// opening to the boxes, labels and grids of the tabs, and two tests read the database again to see
// what opening or saving wrote. The screen object is reused within a test, so opening several
// vehicles in turn also shows whether values of the one before are cleared. The clock is fixed at
// this moment, because a planned service date that is not stored falls back to today.
const QDateTime OpenNow(QDate(2024, 5, 14), QTime(9, 30));

class VehicleRecord : public testsupport::FleetScreenTest
{
protected:
    // The user name given here is the one the audit test looks for in accesslog, so the two must
    // change together.
    VehicleRecord()
        : FleetScreenTest(OpenNow, {1, 23}, QStringLiteral("Thandiwe"), QStringLiteral("Head Office"))
    {
    }
};

// Three openings run on one screen: a row with nearly everything filled, a row with almost
// nothing, and a listed vehicle whose row has been deleted. The order matters, because only a box
// that held something can show that the next opening emptied it.
TEST_F(VehicleRecord, a_full_vehicle_then_a_sparse_one_leaves_nothing_of_the_first_in_the_boxes)
{
    // The values are chosen to be told apart: each purchase order has its own number, PO 55 to PO
    // 60, so a box filled from the wrong order column shows the wrong number. Dates come in two
    // forms, real dates such as regdate and text such as netbat.
    insert("vehicle", {{"RegNr", "FULL 1"}, {"branch", "Korvash"}, {"type", "4 X 4"}, {"Available", "Y"},
                       {"funeral", "Y"}, {"description", "Hearse"}, {"regdate", QDate(2025, 2, 28)},
                       {"vehmake", "Vanta"}, {"vehmodel", "Longbed"}, {"odometer", "120500"}, {"2radio", "R-7"},
                       {"chbat", "Y"}, {"chtyr", "Y"}, {"chnet", "Y"}, {"chser", "Y"}, {"netsys", "Track Plus"},
                       {"conttype", "36 Months"}, {"netexp", QDate(2026, 1, 31)}, {"netbat", "2024/04/02"},
                       {"netbatord", "PO 55"}, {"netbatcomp", "Y"}, {"batnr", "B-991"}, {"batord", "PO 56"},
                       {"battcomm", "weak cell"}, {"tyrpres", "2.4"}, {"tyreord", "PO 57"}, {"tyreordam", "4"},
                       {"tyreorddone", "2"}, {"nextserv", "130000"}, {"servint", "15000"}, {"servmon", "6"},
                       {"brakerep", "60000"}, {"servtype", "Minor"}, {"servord", "PO 58"},
                       {"servplan", "2024/06/01"}, {"servtyp", "Major"}, {"mechread", "Y"}, {"finhouse", "Firstcap"},
                       {"accnr", "778"}, {"bank", "Weald"}, {"ownera", "Company"}, {"warrkm", "150000"},
                       {"regcom", "note"}, {"logbookorig", "Yes"}, {"logbookcop", "No"}, {"logbookinfo", "in safe"},
                       {"regch", "Y"}, {"regchord", "PO 59"}, {"lrec", "Y"}, {"lrecm", "Y"}, {"preb", "pb"},
                       {"tranname", "Brannock Ltd"}, {"regpurord", "PO 60"}, {"regdone", "Y"}, {"plonveh", "N"},
                       {"insure", "Sure Co"}, {"inspol", "P-1"}, {"insprem", "900"}, {"insam", "450000"},
                       {"tyrsize", "195R15"}, {"vehwei", "2100"}, {"vehload", "900"}, {"assetnr", "A-17"},
                       {"vehyear", "2019"}, {"vinnr", "VIN17"}, {"warexkm", "200000"}, {"vehsold", "N"}});
    // A stored N in netbatcomp stands beside flags that are not given at all, so both forms have
    // to show as an unticked box.
    insert("vehicle", {{"RegNr", "BARE 2"}, {"branch", "Saltrey"}, {"type", "2 X 4"}, {"Available", "N"},
                       {"netbatcomp", "N"}});

    open("FULL 1");
    EXPECT_EQ(s.NewVehTitle.caption(), "Edit Vehicle");
    EXPECT_TRUE(s.NewVeh.visible());
    EXPECT_EQ(s.PageControl4.activePage(), &s.TabSheet13);
    EXPECT_EQ(s.NewReg.text(), "FULL 1");
    EXPECT_EQ(s.NewVehBr.text(), "Korvash");
    EXPECT_TRUE(s.NewVehAvail.checked());
    EXPECT_EQ(s.dt56.date(), QDate(2025, 2, 28));
    EXPECT_EQ(s.NewVehOdoWas.caption(), "120500");
    EXPECT_EQ(s.netstar.NetSys.text(), "Track Plus");
    EXPECT_EQ(s.netstar.ComboBox212.text(), "36 Months");
    EXPECT_TRUE(s.netstar.CheckBox397.checked());
    // The column netbat holds the text 2024/04/02, read as year, month, day; taking it day first
    // would not give 2 April 2024.
    EXPECT_EQ(s.netstar.dt120.date(), QDate(2024, 4, 2));
    EXPECT_EQ(s.battery.Edit450.text(), "B-991");
    EXPECT_EQ(s.battery.Memo5.text(), "weak cell");
    // Four tyres ordered in tyreordam and two in tyreorddone leave two to fit. With neither
    // stored, the label reads 0 and not an empty text, as the second opening checks.
    EXPECT_EQ(s.tyres.Label1756.caption(), "2");
    EXPECT_EQ(s.service.Edit532.text(), "6");
    EXPECT_TRUE(s.servicePanel.CheckBox388.enabled()) << "a planned service";
    EXPECT_EQ(s.servicePanel.dt55.date(), QDate(2024, 6, 1));
    // Two columns differ by one letter: servtyp holds Major and servtype holds Minor. This box
    // belongs to servtyp, so Minor here would mean the columns were swapped.
    EXPECT_EQ(s.servicePanel.ComboBox211.text(), "Major");
    EXPECT_TRUE(s.servicePanel.Memo1.visible());
    EXPECT_EQ(s.finance.Edit455.text(), "Firstcap");
    EXPECT_TRUE(s.finance.CheckBox392.checked());
    EXPECT_EQ(s.finance.Label1840.caption(), "Y");
    EXPECT_EQ(s.renewal.Label843.caption(), "YN");
    EXPECT_EQ(s.insurance.Edit464.text(), "450000");
    EXPECT_EQ(s.info.VinNr.text(), "VIN17");
    EXPECT_EQ(s.renewal.Edit465.text(), "PO 60");

    // Something typed into the entry fields goes at the next opening.
    s.parts.Edit480.type(QStringLiteral("wiper"));
    s.service.Edit453.type(QStringLiteral("99"));
    open("BARE 2");
    EXPECT_EQ(s.NewVehBr.text(), "Saltrey");
    EXPECT_FALSE(s.NewVehAvail.checked());
    // The last two boxes in this list are the ones typed into just before; they were not filled
    // from the row, so they are emptied by the opening itself.
    for (const ui::Edit* e : {&s.NewVehMake, &s.Edit463, &s.netstar.NetSys, &s.battery.Edit450, &s.tyres.Edit540, &s.service.NextServ, &s.service.Edit532,
                              &s.finance.Edit455, &s.finance.Edit459, &s.insurance.Edit464, &s.info.VinNr, &s.renewal.Edit465, &s.parts.Edit480, &s.service.Edit453})
        EXPECT_EQ(e->text(), QString()) << e->name().toStdString();
    for (const ui::CheckBox* b : {&s.NewVehBatt, &s.netstar.CheckBox397, &s.finance.CheckBox393, &s.finance.CheckBox392, &s.servicePanel.CheckBox389})
        EXPECT_FALSE(b->checked()) << b->name().toStdString();
    EXPECT_EQ(s.tyres.Label1756.caption(), "0") << "no tyres left to fit reads 0";
    EXPECT_EQ(s.renewal.Label843.caption(), "NN");
    EXPECT_FALSE(s.servicePanel.CheckBox388.enabled()) << "no planned service";
    EXPECT_FALSE(s.servicePanel.Memo1.visible());
    // Without a planned date this box returns to the clock's day, 14 May 2024, and must not keep
    // the 1 June of the vehicle before. The licence date below behaves differently and becomes
    // empty.
    EXPECT_EQ(s.servicePanel.dt55.date(), OpenNow.date());
    EXPECT_FALSE(s.dt56.dateTime().isValid()) << "a row without a licence date leaves the box empty";
    EXPECT_FALSE(s.finance.dt70.dateTime().isValid());

    // A listed vehicle that is gone: an empty record, the licence date kept.
    open("FULL 1");
    // The row is deleted behind the screen's back, so the list still shows the registration and
    // its row can still be selected.
    db().exec("DELETE FROM vehicle WHERE RegNr = 'FULL 1'");
    s.VehGrid.selectCell(0, s.listRowOf(QStringLiteral("FULL 1")));
    EXPECT_EQ(s.NewReg.text(), "FULL 1");
    EXPECT_EQ(s.NewVehMake.text(), QString());
    EXPECT_FALSE(s.netstar.CheckBox397.checked());
    // A vehicle without a row keeps the date already in the box, while a row that exists without a
    // date empties it, as BARE 2 showed.
    EXPECT_EQ(s.dt56.date(), QDate(2025, 2, 28));
}

TEST_F(VehicleRecord, stored_placeholders_show_as_their_meaning)
{
    // The stored values are the names of the boxes that show these columns. A name stored in
    // servmon reads as 0, and one stored in brakerep reads as empty.
    insert("vehicle", {{"RegNr", "PH 1"}, {"branch", "Korvash"}, {"servmon", "Edit532"}, {"brakerep", "Edit709"}});
    open("PH 1");
    EXPECT_EQ(s.service.Edit532.text(), "0");
    EXPECT_EQ(s.service.Edit709.text(), QString());
}

TEST_F(VehicleRecord, a_stored_sign_off_shows_ticked_and_disabled_and_the_opening_writes_nothing)
{
    using Box = const ui::CheckBox& (*)(const fleet::VehicleScreen&);
    struct Case
    {
        const char *whoColumn, *whenColumn, *who;
        // A plain function pointer is enough here because the lambdas below capture nothing; each
        // picks its check box from the screen it is handed.
        Box box;
        bool done;
        // A null caption means the check box text is not compared; for those cases the name and
        // time are looked for in Label2367 instead.
        const char* caption;
    };
    // The return type is written out because a lambda would otherwise deduce a copy of the check
    // box, and would then not convert to Box.
    const Box reRegistered = [](const fleet::VehicleScreen& v) -> const ui::CheckBox& { return v.finance.CheckBox511; };
    const Box logbookScanned = [](const fleet::VehicleScreen& v) -> const ui::CheckBox& { return v.finance.CheckBox510; };
    const Box debitOrderChanged = [](const fleet::VehicleScreen& v) -> const ui::CheckBox& {
        return v.netstar.CheckBox503;
    };
    // The length of the stored name decides whether a sign-off counts. Four letters, Anna, are too
    // few for the first two pairs and five, Annie, are enough; for netcontuser five are too few
    // and seven, Annabel, are enough. A date alone does not make a sign-off, since it is stored in
    // every case.
    const Case cases[] = {
        {"reregwho", "reregwhen", "Anna", reRegistered, false, "Re-Registration complete"},
        {"reregwho", "reregwhen", "Annie", reRegistered, true, "Re-Registration complete : Annie 03/04/2024"},
        {"logscanwho", "logscanwhen", "Anna", logbookScanned, false, "Logbook Scanned"},
        {"logscanwho", "logscanwhen", "Annie", logbookScanned, true, "Logbook Scanned : Annie 03/04/2024"},
        {"netcontuser", "netcontdate", "Annie", debitOrderChanged, false, nullptr},
        {"netcontuser", "netcontdate", "Annabel", debitOrderChanged, true, nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.whoColumn) + " " + c.who);
        // Each case has its own registration, SO 1 to SO 6, so the row compared before and after
        // is the only one of that name.
        const QString reg = QStringLiteral("SO %1").arg(++n);
        insert("vehicle", {{"RegNr", reg}, {"branch", "Korvash"}, {c.whoColumn, c.who},
                           {c.whenColumn, QDateTime(QDate(2024, 4, 3), QTime(14, 5, 6))}});
        // The row is read before the opening, so the last check of the loop catches a write to it
        // while it is being shown.
        const QString before = vehicleRow(reg);
        open(reg);
        const ui::CheckBox& box = c.box(s);
        EXPECT_EQ(box.checked(), c.done);
        EXPECT_EQ(box.enabled(), !c.done);
        if (c.caption)
            EXPECT_EQ(box.caption(), c.caption);
        else
            EXPECT_EQ(s.netstar.Label2367.caption(), c.done ? QStringLiteral("Annabel 03/04/2024 14:05:06") : QString());
        EXPECT_EQ(vehicleRow(reg), before) << "showing a sign-off records nothing";
    }
}

TEST_F(VehicleRecord, the_sold_box_and_save_follow_right_106)
{
    insert("vehicle", {{"RegNr", "SOLD 1"}, {"branch", "Korvash"}, {"vehsold", "Y"}});
    insert("vehicle", {{"RegNr", "KEPT 2"}, {"branch", "Korvash"}, {"vehsold", "N"}});
    struct Case
    {
        const char* reg;
        bool right106, sold, boxEnabled, saveEnabled;
    };
    // Without right 106 the sold box is locked for both vehicles, but Save is locked only for the
    // sold one; with the right both are open. A locked case comes first, so the next opening has
    // to unlock Save again.
    for (const Case& c : {Case{"SOLD 1", false, true, false, false}, Case{"KEPT 2", false, false, false, true},
                          Case{"SOLD 1", true, true, true, true}, Case{"KEPT 2", true, false, true, true}}) {
        SCOPED_TRACE(std::string(c.reg) + (c.right106 ? " with 106" : " without 106"));
        // The rights are changed before the opening, which is when the box and Save are set for
        // the vehicle.
        form.login.SecureString = c.right106 ? testsupport::rightsWith({1, 23, 106}) : testsupport::rightsWith({1, 23});
        open(QString::fromLatin1(c.reg));
        EXPECT_EQ(s.NewVehSold.checked(), c.sold);
        EXPECT_EQ(s.NewVehSold.enabled(), c.boxEnabled);
        EXPECT_EQ(s.NewVehSave.enabled(), c.saveEnabled);
    }
}

TEST_F(VehicleRecord, each_tab_lists_only_its_rows_of_the_vehicle_in_row_order)
{
    insert("vehicle", {{"RegNr", "LIST 1"}, {"branch", "Korvash"}});
    insert("vehicle", {{"RegNr", "OTHER 2"}, {"branch", "Korvash"}});
    const QDateTime when(QDate(2024, 3, 5), QTime(8, 0));
    // One event of every code on the vehicle, in code order, and one on another vehicle.
    for (const char* code : {"1", "111", "2", "3", "10", "21", "4", "5", "41", "42", "43", "6", "7", "8", "9"})
        insert("vehevent", {{"vehreg", "LIST 1"}, {"vehwhat", code}, {"vehwhen", when}, {"nowdate", when},
                            {"vehuser", "Sipho"}, {"vehres", QStringLiteral("r%1").arg(code)}, {"vehres2", "b"},
                            {"vehres3", "c"}, {"vehkm", "500"}, {"vehwheel", "Spare"}, {"veham", "10"},
                            {"battpass", "Pass"}});
    insert("vehevent", {{"vehreg", "OTHER 2"}, {"vehwhat", "6"}, {"vehwhen", when}, {"vehuser", "Other"}});
    const qint64 damage = insert("vehhist", {{"vehreg", "LIST 1"}, {"reqdate", when}, {"kmread", "400"},
                                             {"Repaired", "N"}, {"Amount", "300"}, {"detail", "dent"}});
    insert("vehhist", {{"vehreg", "OTHER 2"}, {"detail", "other"}});
    insert("stockmove", {{"vehreg", "LIST 1"}, {"description", "Oil"}, {"moveamount", "2"}, {"user", "Sipho"},
                         {"movedate", when}, {"vehkm", "510"}});
    insert("vehwar", {{"regnr", "LIST 1"}, {"vehdate", when}, {"vehkm", "520"}, {"vehpart", "pump"},
                      {"vehwho", "Sipho"}, {"irnr", "0042/24"}, {"repby", "Dealer"}});
    insert("trip", {{"vehreg", "LIST 1"}, {"reason", "Test Drive"}, {"timestart", when}, {"user", "Sipho"},
                    {"startkm", "530"}, {"branch", "Korvash"}});
    // This trip belongs to the same vehicle but has another reason, so it must stay out of the
    // test drive list.
    insert("trip", {{"vehreg", "LIST 1"}, {"reason", "Funeral"}, {"timestart", when}, {"user", "Sipho"}});
    // Line 10 of one order and line 1 of another name the vehicle; the later order comes first.
    const qint64 tenth = insert("orders", {{"ordcat", "Parts"}, {"veh10", "LIST 1"}, {"item10", "mirror"},
                                           {"Item10Quan", "1"}, {"pr10", "250"}, {"Item10Rec", "x"},
                                           {"veh1", "OTHER 2"}, {"item1", "not this"}});
    // The name refers to the line of the order that holds the vehicle, not to the age of the
    // order: this one is inserted after tenth, so it is listed before it.
    const qint64 first = insert("orders", {{"ordcat", "Parts"}, {"veh1", "LIST 1"}, {"item1", "filter"},
                                           {"item1quan", "2"}, {"pr1", "80"}});
    insert("orders", {{"ordcat", "Stationery"}, {"veh1", "LIST 1"}, {"item1", "paper"}});

    open("LIST 1");
    const QString t = QString::number(damage);
    EXPECT_EQ(listed(s.damage.sgd6), QStringList{t + "|05/03/2024|400|N|300|dent"});
    // Finds the row number of the vehicle's single event with the code; the grids show it as a
    // cell and its value is not known beforehand.
    const auto id = [this](const char* code) {
        return one(QStringLiteral("SELECT tranid FROM vehevent WHERE vehreg = 'LIST 1' AND vehwhat = '%1'").arg(code));
    };
    EXPECT_EQ(listed(s.netstar.sg40), (QStringList{"05/03/2024|Sipho|r1|" + id("1"), "05/03/2024|Sipho|r111|" + id("111")}));
    // Four battery rows, with two, five, one and one in the other event lists, make thirteen, so
    // at least two of the fifteen events appear in none of these lists.
    EXPECT_EQ(listed(s.battery.sg38).size(), 4);
    EXPECT_EQ(listed(s.battery.sg38).first(), "05/03/2024|Sipho|r2|b|c|10|" + id("2") + "|Pass");
    const QStringList tyres = listed(s.tyres.sg41);
    ASSERT_EQ(tyres.size(), 5);
    // The three results are joined into one cell here, r4 b c, while the battery list keeps them
    // in three cells.
    EXPECT_EQ(tyres[0], "05/03/2024|Sipho|r4 b c|Test|500|Spare|10|" + id("4"));
    QStringList kinds;
    for (const QString& row : tyres)
        kinds << row.section(u'|', 3, 3);
    EXPECT_EQ(kinds, (QStringList{"Test", "Replace", "Repair", "Allign", "Balance"}));
    EXPECT_EQ(listed(s.service.sg42), QStringList{"05/03/2024|Sipho|500|Spare|" + id("6")}) << "only this vehicle's service";
    EXPECT_EQ(listed(s.transfer.sg43), QStringList{"05/03/2024|Sipho|500|r7|05/03/2024"});
    EXPECT_EQ(listed(s.consumables.sg32), QStringList{"Oil|2|Sipho|05/03/2024|510"});
    // The last cell turns on whether the line's received column is filled: Item10Rec holds x and
    // gives Y, while the line of the other order has none and gives N.
    EXPECT_EQ(listed(s.parts.sg23), (QStringList{"filter|2|80|" + QString::number(first) + "|" + QString::number(first) + "|N",
                                           "mirror|1|250|" + QString::number(tenth) + "|" + QString::number(tenth) + "|Y"}));
    EXPECT_EQ(listed(s.warrantee.sg26), QStringList{"05/03/2024|520|pump|Sipho|0042/24|Dealer"});
    EXPECT_EQ(listed(s.testDrive.sg20), QStringList{"05/03/2024 08:00:00|Sipho|530|Korvash"});
    EXPECT_EQ(s.testDrive.sg20.cell(0, 0), "Date");
    EXPECT_EQ(s.tyres.sg41.cell(3, 0), "What");

    // A vehicle with fewer rows afterwards shows only its own.
    open("OTHER 2");
    EXPECT_EQ(listed(s.service.sg42), QStringList{"05/03/2024|Other|||" +
                                          one("SELECT tranid FROM vehevent WHERE vehreg = 'OTHER 2'")});
    for (const ui::StringGrid* g : {&s.netstar.sg40, &s.battery.sg38, &s.tyres.sg41, &s.transfer.sg43, &s.consumables.sg32, &s.warrantee.sg26, &s.testDrive.sg20}) {
        EXPECT_EQ(listed(*g), QStringList()) << g->name().toStdString();
        // An empty list still has two rows, the headings and one blank row, so the row count
        // cannot tell whether anything is listed.
        EXPECT_EQ(g->rowCount(), 2) << g->name().toStdString();
    }
    EXPECT_EQ(listed(s.damage.sgd6).size(), 1);
    EXPECT_EQ(listed(s.parts.sg23).size(), 1) << "line 1 of the order that names it";
}

TEST_F(VehicleRecord, an_opening_after_new_makes_the_next_save_an_update_and_writes_one_audit_row)
{
    insert("vehicle", {{"RegNr", "UP 1"}, {"branch", "Korvash"}, {"type", "2 X 4"}});
    insert("branch", {{"branchname", "Korvash"}});
    insert("branch", {{"branchname", "Dravell"}});
    // Pressing New first leaves the screen in its new vehicle state; if the opening did not end
    // that state, the Save below would try to store a second vehicle instead of changing UP 1.
    s.Vehicles1Click();
    s.CreateVeh.click();
    ASSERT_TRUE(s.newVehicle());
    open("UP 1");
    EXPECT_FALSE(s.newVehicle());
    // The branches were inserted with Korvash first, so this order shows that the list is sorted
    // by name.
    EXPECT_EQ(s.transfer.ComboBox121.items(), (QStringList{"Dravell", "Korvash"}));
    s.NewVehDesc.type(QStringLiteral("Opened then saved"));
    s.NewVehSave.click();
    EXPECT_EQ(rowCount("vehicle"), 1);
    EXPECT_EQ(one("SELECT description FROM vehicle WHERE RegNr = 'UP 1'"), "Opened then saved");
    EXPECT_EQ(one("SELECT COUNT(*) FROM accesslog WHERE Description = 'Vehicle opened : UP 1' "
                  "AND User = 'Thandiwe' AND `Member` = '00012345'"),
              "1");
}

} // namespace
