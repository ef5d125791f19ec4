// The vehicle register against the real server: opening and listing, the
// record's Save, the odometer update, removal and the week's schedule.

#include "fleet/gridlist.h"
#include "fleet/vehiclescreen.h"
#include "funerals/arrangementsscreen.h"
#include "support/mainwindowfixture.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

namespace {

// A Monday.
const QDateTime RegisterNow(QDate(2024, 3, 18), QTime(10, 15));

// Each test gets a database and a signed-in main window, and works on the vehicle screen through
// s. The record is filled by a helper of this class, so Save and the odometer update are tested
// apart from the code that opens a record.
class VehicleRegister : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base set-up returns only from that function, so without this test
        // the sign-in would go on with no usable database.
        if (HasFatalFailure())
            return;
        // The clock is set before signing in, so what follows sees 18 March 2024; the expected
        // default dates, the year ahead and the schedule's weeks are all counted from it.
        desktop.fakeClock().set(RegisterNow);
        signIn(params(), QStringLiteral("Thandiwe"), QStringLiteral("Head Office"));
    }

    qint64 vehicle(const char* reg, const char* branch, const char* type = "2 X 4", const char* sold = nullptr)
    {
        // A null sold leaves the column out of the insert, which is not the same as storing an
        // empty text; the listing test uses both forms.
        if (sold)
            return insert("vehicle", {{"RegNr", reg}, {"branch", branch}, {"type", type}, {"vehsold", sold}});
        return insert("vehicle", {{"RegNr", reg}, {"branch", branch}, {"type", type}});
    }

    /** The registrations listed, in list order. */
    QStringList listed() const { return testsupport::FilledGridColumn(s.VehGrid, 0); }

    QString one(const QString& sql)
    {
        data::Query q(form.db(), sql);
        q.open();
        // A query without rows gives (none), so a missing row cannot be mistaken for an empty
        // value.
        return q.eof() ? QStringLiteral("(none)") : q.field(0).asString();
    }

    /** The vehicle of the list row in the record, as the record opener leaves it. */
    void openRecord(const QString& reg)
    {
        const int row = s.listRowOf(reg);
        // Row 0 holds the headings, so a listed vehicle has a row of 1 or more. A failure here
        // leaves only this helper; the calling test runs on.
        ASSERT_GT(row, 0) << reg.toStdString();
        data::Query q(form.db(), QStringLiteral("SELECT * FROM vehicle WHERE RegNr = :reg"));
        q.bind("reg", reg);
        q.open();
        ASSERT_FALSE(q.eof());
        s.setOpened(row, false);
        s.NewReg.setText(reg);
        s.NewVehBr.setText(q.field("branch").asString());
        s.NewVehBranch.setCaption(q.field("branch").asString());
        s.NewVehType.setText(q.field("type").asString());
        s.NewVehId.setCaption(q.field("tranid").asString());
        s.service.NextServ.setText(q.field("nextserv").asString());
        // The next service goes into two places: the box can be edited, while this caption keeps
        // the value as loaded. The pair supplies the was and now of the audit row that Save
        // writes.
        s.NewVehNextServ.setCaption(q.field("nextserv").asString());
        s.Edit463.setText(q.field("odometer").asString());
        // The loaded odometer is kept beside the entry box in the same way, so a new reading has
        // something to be measured against.
        s.NewVehOdoWas.setCaption(q.field("odometer").asString());
        s.NewVehSold.setChecked(q.field("vehsold").asString() == QLatin1String("Y"));
        s.NewVehSold.setEnabled(true);
        s.PageControl4.show();
        s.NewVeh.show();
        s.NewVeh.bringToFront();
    }

    /** "New" with the header filled for a vehicle of the branch and type. */
    void newVehicle(const QString& reg, const QString& branch, const QString& type)
    {
        // The fields are typed and chosen after pressing New, as a user would do it; the tests of
        // new vehicles depend on the screen being in that state when Save is pressed.
        s.CreateVeh.click();
        ASSERT_TRUE(s.NewVeh.visible());
        s.NewReg.type(reg);
        s.NewVehBr.choose(branch);
        s.NewVehType.choose(type);
    }

    // The reference is bound after the base classes are built, so form already exists when it is
    // read.
    fleet::VehicleScreen& s = *form.Vehicles;
};

TEST_F(VehicleRegister, opens_only_with_a_funeral_right_and_writes_its_audit_row_either_way)
{
    vehicle("ND 1", "Korvash");
    // With all five rights taken away the screen stays hidden and the list empty, yet the attempt
    // still leaves its audit row.
    form.login.SecureString = testsupport::rightsWithout({23, 24, 25, 26, 27});
    s.Vehicles1Click();
    EXPECT_FALSE(s.Vehicle.visible());
    EXPECT_EQ(listed(), QStringList());
    EXPECT_EQ(one("SELECT COUNT(*) FROM accesslog WHERE Description = 'Vehicle opened' AND User = 'Thandiwe' "
                  "AND mac = 'AA-BB-CC-DD-EE-FF'"),
              "1");

    for (int right : {23, 24, 25, 26, 27}) {
        SCOPED_TRACE(right);
        // The screen is hidden again for each right; otherwise it would still be visible from the
        // round before and the check would prove nothing.
        s.Vehicle.hide();
        form.login.SecureString = testsupport::rightsWith({1, right});
        s.Vehicles1Click();
        EXPECT_TRUE(s.Vehicle.visible());
        EXPECT_EQ(listed(), QStringList{"ND 1"});
    }
    // One refused opening and five successful ones make six rows.
    EXPECT_EQ(rowCount("accesslog"), 6);
}

TEST_F(VehicleRegister, lists_branch_descending_then_registration_and_sold_ones_only_with_show_sold)
{
    vehicle("NP 9", "Dravell", "4 X 4");
    vehicle("ND 2", "Korvash");
    vehicle("ND 1", "Korvash", "Executive", "N");
    vehicle("NX 5", "Workshop", "2 X 4", "Y");
    // An empty text in vehsold counts as not sold, as do N and a column never given; only the
    // vehicle stored with Y is held back.
    vehicle("NA 3", "Saltrey", "2 X 4", "");
    s.Vehicles1Click();
    // Branches run backwards, Saltrey, Korvash, Dravell, while registrations within Korvash run
    // forwards, ND 1 before ND 2. The insert order differs from this, so it cannot pass by chance.
    EXPECT_EQ(listed(), (QStringList{"NA 3", "ND 1", "ND 2", "NP 9"}));
    EXPECT_EQ(s.VehGrid.rowCells(0).mid(0, 6),
              (QStringList{"Reg Nr", "Branch", "Available", "Funeral", "Type", "Description"}));
    EXPECT_EQ(s.VehGrid.rowCells(2).mid(0, 5), (QStringList{"ND 1", "Korvash", "Y", "N", "Executive"}));
    // Four vehicles are listed, but the grid keeps the heading row and six base rows, seven in
    // all.
    EXPECT_EQ(s.VehGrid.rowCount(), 7) << "six base rows";

    s.CheckBox501.click();
    EXPECT_EQ(listed(), (QStringList{"NX 5", "NA 3", "ND 1", "ND 2", "NP 9"}));
    s.CheckBox501.click();
    EXPECT_EQ(listed(), (QStringList{"NA 3", "ND 1", "ND 2", "NP 9"})) << "nothing of the longer fill stays";
    EXPECT_EQ(rowCount("accesslog"), 1) << "Show Sold writes no audit row";
}

TEST_F(VehicleRegister, a_seventh_vehicle_grows_the_list_by_one_row)
{
    for (const char* reg : {"A 1", "A 2", "A 3", "A 4", "A 5", "A 6", "A 7"})
        vehicle(reg, "Korvash");
    s.Vehicles1Click();
    // Seven vehicles need one row more than the six base rows, which with the headings makes
    // eight.
    EXPECT_EQ(s.VehGrid.rowCount(), 8);
    EXPECT_EQ(listed().size(), 7);
}

TEST_F(VehicleRegister, save_refuses_in_order_with_its_four_messages_writing_nothing)
{
    vehicle("ND 1", "Korvash");
    s.Vehicles1Click();
    s.CreateVeh.click();
    // Each refusal has to leave the form open and the table at one row, so the entries can be
    // corrected and Save pressed again.
    const auto saveShows = [this](const char* message) {
        s.NewVehSave.click();
        EXPECT_TRUE(s.NewVehMsg.visible());
        EXPECT_EQ(s.NewVehMsg.caption(), QString::fromUtf8(message));
        EXPECT_EQ(s.NewVehMsg.fontColour(), ui::colour::Red);
        EXPECT_TRUE(s.NewVeh.visible());
        EXPECT_EQ(rowCount("vehicle"), 1);
    };
    saveShows("You must enter a registration Nr !");
    s.NewReg.type(QStringLiteral("ND 1"));
    saveShows("You must select a branch !");
    s.NewVehBr.choose(QStringLiteral("Dravell"));
    saveShows("You must select a type !");
    s.NewVehType.choose(QStringLiteral("4 X 4"));
    // The registration was already a duplicate at the second attempt, but that is reported only
    // after branch and type are filled, so this check comes last.
    saveShows("This vehicle allready exists !");
    EXPECT_EQ(listed(), QStringList{"ND 1"});
    EXPECT_EQ(one("SELECT branch FROM vehicle"), "Korvash");
}

TEST_F(VehicleRegister, a_new_vehicle_is_stored_listed_in_the_first_empty_row_and_offered_to_the_funerals)
{
    vehicle("ND 1", "Korvash");
    s.Vehicles1Click();
    newVehicle(QStringLiteral("NP 77"), QStringLiteral("Head Office"), QStringLiteral("Executive"));
    EXPECT_FALSE(s.PageControl4.visible()) << "a new vehicle has the header only";
    EXPECT_EQ(s.NewVehTitle.caption(), "New Vehicle");
    EXPECT_FALSE(s.NewVehSold.enabled());
    s.NewVehAvail.click();
    s.NewVehFun.click();
    s.NewVehDesc.type(QStringLiteral("Hearse"));
    s.NewVehMake.type(QStringLiteral("Ford"));
    s.NewVehRadio.type(QStringLiteral("Motorola"));
    s.dt56.setDate(QDate(2025, 4, 30));
    s.NewVehSave.click();
    EXPECT_FALSE(s.NewVeh.visible());
    // CONCAT_WS skips NULL values, which would shift the fields unnoticed; COALESCE turns the two
    // that should be NULL into a visible none. The dates in lpoli and netexp were not entered and
    // come out as the day of the clock.
    EXPECT_EQ(one("SELECT CONCAT_WS('|', branch, `type`, Available, funeral, description, vehmake, `2radio`, regdate, "
                  "lpoli, netexp, COALESCE(vehsold, 'none'), COALESCE(odometer, 'none')) FROM vehicle "
                  "WHERE RegNr = 'NP 77'"),
              "Head Office|Executive|Y|Y|Hearse|Ford|Motorola|2025-04-30|2024-03-18|2024-03-18|none|none");
    // The headings take row 0 and ND 1 row 1, so row 2 is the first empty one. The grid has room
    // for it and keeps its seven rows.
    EXPECT_EQ(s.VehGrid.rowCells(2).mid(0, 6), (QStringList{"NP 77", "Head Office", "Y", "Y", "Executive", "Hearse"}));
    EXPECT_EQ(s.VehGrid.rowCount(), 7);

    funerals::ArrangementsScreen& arrange = *form.Arrange;
    arrange.transportPage.CheckBox280.setChecked(true);
    arrange.transportPage.VehTipeChange();
    arrange.transportPage.VehTipe.setText(QStringLiteral("Executive"));
    // The registrations offered depend on the vehicle type, so the change handler is run again
    // once Executive, the type of the new vehicle, is in the box.
    arrange.transportPage.VehTipeChange();
    EXPECT_TRUE(arrange.transportPage.VehReg.items().contains(QStringLiteral("NP 77")));
}

TEST_F(VehicleRegister, a_new_vehicle_past_six_listed_takes_a_new_last_row)
{
    for (const char* reg : {"A 1", "A 2", "A 3", "A 4", "A 5", "A 6"})
        vehicle(reg, "Korvash");
    s.Vehicles1Click();
    newVehicle(QStringLiteral("B 1"), QStringLiteral("Korvash"), QStringLiteral("2 X 4"));
    s.NewVehSave.click();
    // Six vehicles fill the base rows, so the seventh goes to a new row 7 and the grid grows from
    // seven rows to eight.
    EXPECT_EQ(s.VehGrid.rowCount(), 8);
    EXPECT_EQ(s.VehGrid.cell(0, 7), "B 1");
}

TEST_F(VehicleRegister, an_opened_vehicle_keeps_its_branch_and_licence_date_and_stays_sold)
{
    insert("vehicle", {{"RegNr", "ND 1"}, {"branch", "Korvash"}, {"type", "2 X 4"}, {"regdate", QDate(2024, 6, 30)},
                       {"nextserv", "9000"}});
    vehicle("ND 2", "Korvash");
    s.Vehicles1Click();
    openRecord(QStringLiteral("ND 1"));
    s.NewVehBr.choose(QStringLiteral("Dravell"));
    EXPECT_EQ(s.NewVehBr.text(), "Korvash") << "the branch list shows the recorded branch";
    // Setting the text directly gets round the lock on the list, so the check below shows that
    // Save itself leaves the recorded branch alone.
    s.NewVehBr.setText(QStringLiteral("Dravell")); // whatever the list shows
    s.dt56.setDate(QDate(2030, 1, 1));
    s.NewVehType.choose(QStringLiteral("4 X 4"));
    s.NewVehDesc.type(QStringLiteral("Bakkie"));
    s.service.NextServ.setText(QStringLiteral("10000"));
    s.NewVehSold.click();
    s.NewVehSave.click();
    EXPECT_FALSE(s.NewVeh.visible());
    // Branch and licence date stay as stored although both were changed on the screen; the other
    // edited fields and the sold mark are written.
    EXPECT_EQ(one("SELECT CONCAT_WS('|', branch, regdate, `type`, description, nextserv, vehsold) FROM vehicle "
                  "WHERE RegNr = 'ND 1'"),
              "Korvash|2024-06-30|4 X 4|Bakkie|10000|Y");
    // The list row is refreshed from the boxes on the screen and not from the table, so it shows
    // Dravell while the stored branch is still Korvash.
    EXPECT_EQ(s.VehGrid.rowCells(1).mid(0, 6), (QStringList{"ND 1", "Dravell", "N", "N", "4 X 4", "Bakkie"}));
    EXPECT_EQ(one("SELECT CONCAT_WS('|', User, Member, Description, mac) FROM accesslog WHERE Description LIKE "
                  "'Vehicle service%'"),
              "Thandiwe|00000000|Vehicle service updated, ND 1, was : 9000, now : 10000 |AA-BB-CC-DD-EE-FF");

    // Unticked and saved again: still sold, and no second audit row with the same next service.
    openRecord(QStringLiteral("ND 1"));
    // Once stored as sold, a vehicle is not turned back by saving with the box unticked. The
    // helper has loaded 10000 as both old and new next service, so no second audit row follows.
    s.NewVehSold.setChecked(false);
    s.NewVehSave.click();
    EXPECT_EQ(one("SELECT vehsold FROM vehicle WHERE RegNr = 'ND 1'"), "Y");
    EXPECT_EQ(one("SELECT COUNT(*) FROM accesslog WHERE Description LIKE 'Vehicle service%'"), "1");
}

TEST(OdometerReading, refused_unless_a_whole_number_above_the_loaded_one_and_less_than_500000_above_it)
{
    // Above a loaded 100000 the highest reading taken is 599999, which is 499999 more; 600000 is
    // refused. With nothing loaded, a reading needs two characters and may go up to 500000. A
    // sign, a space, a letter or a loaded value that is not a number refuses the reading.
    const struct
    {
        const char* loaded;
        const char* reading;
        qint64 stored; // 0: ignored
    } cases[] = {
        {"100000", "100000", 0}, {"100000", "99999", 0},  {"100000", "5", 0},        {"100000", "12a", 0},
        {"100000", "600000", 0}, {"100000", "599999", 599999}, {"100000", "100001", 100001}, {"100000", "", 0},
        {"100000", " 100001", 0}, {"100000", "-5", 0},   {"", "5", 0},              {"", "12", 12},
        {"", "500000", 500000},  {"", "500001", 0},     {"", "1", 0},              {"12x", "50", 0},
    };
    for (const auto& c : cases) {
        const std::optional<qint64> got =
            fleet::AcceptedOdometerReading(QString::fromLatin1(c.loaded), QString::fromLatin1(c.reading));
        // An empty result is turned into 0 to match the table; that is unambiguous because no
        // accepted reading in it is 0.
        EXPECT_EQ(got.value_or(0), c.stored) << c.loaded << " then " << c.reading;
    }
}

TEST_F(VehicleRegister, an_odometer_reading_is_stored_with_its_code_8_event_and_any_other_ignored)
{
    insert("vehicle", {{"RegNr", "ND 1"}, {"branch", "Korvash"}, {"odometer", "100000"}});
    s.Vehicles1Click();
    openRecord(QStringLiteral("ND 1"));
    // This figure has nothing to do with the reading; it is set so that the event's vehkm can be
    // seen to come from this box, while the reading goes to vehres.
    s.transfer.TransferKm.setText(QStringLiteral("250"));
    for (const char* ignored : {"100000", "99999", "5", "12a", "600000"}) {
        s.Edit463.setText(QString::fromLatin1(ignored));
        s.Button236.click();
        EXPECT_EQ(one("SELECT odometer FROM vehicle"), "100000") << ignored;
    }
    EXPECT_EQ(rowCount("vehevent"), 0);

    form.login.SecureString = testsupport::rightsWithout({99});
    s.Edit463.setText(QStringLiteral("599999"));
    // The handler is called directly instead of through the button, so the refusal cannot be due
    // to the state of the button.
    s.Button236Click();
    EXPECT_EQ(one("SELECT odometer FROM vehicle"), "100000") << "right 99 is the handler's own test";

    form.login.SecureString = testsupport::rightsWith({1, 99});
    s.Button236.click();
    EXPECT_EQ(one("SELECT odometer FROM vehicle"), "599999");
    // The event carries the date with the time set to midnight although the clock stands at 10:15,
    // and the vehicle's branch is stored in vehwheel.
    EXPECT_EQ(one("SELECT CONCAT_WS('|', vehreg, vehwhat, vehwhen, nowdate, vehuser, vehres, vehkm, vehwheel) "
                  "FROM vehevent"),
              "ND 1|8|2024-03-18 00:00:00|2024-03-18 00:00:00|Thandiwe|599999|250|Korvash");
    // The box still holds 599999. A second press is ignored only if the loaded value was moved up
    // to the new reading after the first one was stored.
    s.Button236.click();
    EXPECT_EQ(rowCount("vehevent"), 1) << "the same reading again is not above the stored one";
}

TEST_F(VehicleRegister, an_empty_stored_odometer_takes_a_reading_of_two_characters_or_more)
{
    insert("vehicle", {{"RegNr", "ND 1"}, {"branch", "Korvash"}});
    s.Vehicles1Click();
    openRecord(QStringLiteral("ND 1"));
    // A single character is refused even though there is no earlier reading it could fall below;
    // 12 passes because it has two.
    s.Edit463.setText(QStringLiteral("7"));
    s.Button236.click();
    EXPECT_EQ(rowCount("vehevent"), 0);
    s.Edit463.setText(QStringLiteral("12"));
    s.Button236.click();
    EXPECT_EQ(one("SELECT odometer FROM vehicle"), "12");
    EXPECT_EQ(rowCount("vehevent"), 1);
}

TEST_F(VehicleRegister, the_registration_update_panel_opens_with_right_98_a_year_ahead)
{
    vehicle("ND 1", "Korvash");
    s.Vehicles1Click();
    openRecord(QStringLiteral("ND 1"));
    form.login.SecureString = testsupport::rightsWithout({98});
    s.renewal.open();
    EXPECT_FALSE(s.renewal.Panel4.visible());
    form.login.SecureString = testsupport::rightsWith({1, 98});
    // The box is ticked beforehand so that the check below can tell that opening the panel clears
    // it.
    s.renewal.CheckBox385.setChecked(true);
    s.Button75.click();
    EXPECT_TRUE(s.renewal.Panel4.visible());
    EXPECT_FALSE(s.renewal.CheckBox385.checked());
    EXPECT_EQ(s.renewal.dt100.date(), QDate(2025, 3, 18));
}

TEST_F(VehicleRegister, removal_deletes_every_row_of_the_registration_and_its_list_row)
{
    vehicle("ND 1", "Korvash");
    s.Vehicles1Click();
    s.DelVeh.click();
    ASSERT_TRUE(s.removal.RemVehPanel.visible());
    EXPECT_EQ(s.removal.RemVehReg.items(), QStringList{"ND 1"});
    s.removal.RemVehReg.choose(QStringLiteral("ND 1"));
    // Pressed without the confirmation tick, the button deletes nothing and leaves the panel open,
    // so the user can tick and press again.
    s.removal.RemVehNow.click();
    EXPECT_EQ(rowCount("vehicle"), 1) << "not without \" I Am Sure !\"";
    EXPECT_TRUE(s.removal.RemVehPanel.visible());
    s.removal.RemVehSure.click();
    s.removal.RemVehNow.click();
    EXPECT_EQ(rowCount("vehicle"), 0);
    EXPECT_FALSE(s.removal.RemVehPanel.visible());
    EXPECT_EQ(s.VehGrid.rowCount(), 7) << "six empty rows stay";
    EXPECT_EQ(listed(), QStringList());
}

TEST_F(VehicleRegister, removing_one_of_seven_shortens_the_list_and_a_typed_registration_removes_no_list_row)
{
    for (const char* reg : {"A 1", "A 2", "A 3", "A 4", "A 5", "A 6", "A 7"})
        vehicle(reg, "Korvash");
    vehicle("Z 9", "Korvash", "2 X 4", "Y"); // sold: not listed
    vehicle("A 3", "Dravell");               // the registration twice
    s.Vehicles1Click();
    // Eight listed vehicles and the headings make nine rows; Z 9 is sold and takes none.
    ASSERT_EQ(s.VehGrid.rowCount(), 9);
    s.DelVeh.click();
    // Both table rows of A 3 are deleted, but only one row leaves the list. Branches run
    // backwards, so the Dravell one stood last, in row 8; it goes and the Korvash one stays on
    // show.
    s.removal.RemVehReg.choose(QStringLiteral("A 3"));
    s.removal.RemVehSure.click();
    s.removal.RemVehNow.click();
    EXPECT_EQ(one("SELECT COUNT(*) FROM vehicle WHERE RegNr = 'A 3'"), "0");
    EXPECT_EQ(s.VehGrid.rowCount(), 8);
    EXPECT_EQ(listed(), (QStringList{"A 1", "A 2", "A 3", "A 4", "A 5", "A 6", "A 7"}))
        << "the last row holding it went";

    s.DelVeh.click();
    // The registration is typed because a sold vehicle is not in the list. Its table row is
    // deleted, and with no list row to take out the grid keeps its length.
    s.removal.RemVehReg.type(QStringLiteral("Z 9"));
    s.removal.RemVehSure.click();
    s.removal.RemVehNow.click();
    EXPECT_EQ(one("SELECT COUNT(*) FROM vehicle WHERE RegNr = 'Z 9'"), "0");
    EXPECT_EQ(listed().size(), 7);
    EXPECT_EQ(s.VehGrid.rowCount(), 8);
}

TEST_F(VehicleRegister, the_schedule_lists_the_six_days_before_or_after_today_never_today)
{
    // Funerals are set on each day from 10 to 26 March, at 23:30 on odd days and 00:30 on even
    // ones, so a limit that is wrong by part of a day would let in or lose one.
    for (int day = 10; day <= 26; ++day)
        insert("funeral", {{"VehReg", QStringLiteral("V %1").arg(day)},
                           {"LowerDate", QDateTime(QDate(2024, 3, day), QTime(day % 2 ? 23 : 0, 30))},
                           {"LowerPlace", "Device 1"},
                           {"DecName", QStringLiteral("Deceased %1").arg(day)}});
    s.Vehicles1Click();
    // Collects the date column of the filled rows and sorts it, so the checks do not depend on the
    // order of the grid. Sorting as text works because the dates share one month and year.
    const auto scheduled = [this] {
        QStringList out;
        for (int row = 1; row < s.ScGrid.rowCount(); ++row)
            if (!s.ScGrid.cell(0, row).isEmpty())
                out << s.ScGrid.cell(1, row);
        out.sort();
        return out;
    };
    s.schedule.VehLastWeek.click();
    s.schedule.Button12.click();
    EXPECT_TRUE(s.ScGrid.visible());
    EXPECT_EQ(s.ScGrid.rowCells(0), (QStringList{"Vehicle", "Date", "Place", "Deceased", "ID"}));
    // Counted from Monday 18 March, the six days before are 12 to 17; the 11th and today itself
    // are left out.
    EXPECT_EQ(scheduled(), (QStringList{"12/03/2024", "13/03/2024", "14/03/2024", "15/03/2024", "16/03/2024",
                                        "17/03/2024"}));
    // Only six funerals are listed, but the grid keeps eight rows under the headings, nine in all.
    EXPECT_EQ(s.ScGrid.rowCount(), 9) << "room for eight rows";
    EXPECT_EQ(s.ScGrid.cell(2, 1), "Device 1");
    EXPECT_TRUE(s.ScGrid.cell(3, 1).startsWith(QLatin1String("Deceased ")));
    EXPECT_EQ(s.ScGrid.cell(4, 1), "") << "a schedule row has no trip";

    s.schedule.VehNextWeek.click();
    // Ticking one week unticks the other, so the button has just one direction to follow.
    EXPECT_FALSE(s.schedule.VehLastWeek.checked());
    s.schedule.Button12.click();
    EXPECT_EQ(scheduled(), (QStringList{"19/03/2024", "20/03/2024", "21/03/2024", "22/03/2024", "23/03/2024",
                                        "24/03/2024"}));
}

TEST(GridList, resets_grows_adds_to_the_first_empty_row_and_removes_as_the_register_does)
{
    testsupport::HeadlessDesktop desktop;
    ui::Form form(desktop, QStringLiteral("F"));
    ui::StringGrid grid(form, QStringLiteral("G"));
    grid.setColCount(2);
    // The last argument is the number of base rows under the headings: two of them and the heading
    // row give three. A third value then makes the grid grow to four.
    fleet::GridListFill fill(grid, {"A", "B"}, 2);
    EXPECT_EQ(grid.rowCount(), 3);
    for (const char* v : {"1", "2", "3"})
        fill.add({v, v});
    EXPECT_EQ(grid.rowCount(), 4);
    fleet::ResetGridList(grid, {"A", "B"}, 2);
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.rowCells(1), (QStringList{"", ""}));
    EXPECT_EQ(fleet::AddToGridList(grid, {"x", "y"}), 1);
    EXPECT_EQ(fleet::AddToGridList(grid, {"z", "w"}), 2);
    // The first two values go into the empty base rows; the third finds none and is put in a new
    // last row. The number returned is the row used.
    EXPECT_EQ(fleet::AddToGridList(grid, {"q", "r"}), 3);
    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.rowCells(3), (QStringList{"q", "r"}));
    // Removing row 1 moves the rows below up by one. Above the base size the grid also gets
    // shorter, here from four rows to three.
    fleet::RemoveGridListRow(grid, 1, 2);
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.cell(0, 1), "z");
    // The grid is now at its base size, so it keeps its three rows; q moves up to row 1 and the
    // last row is left blank, where the next value goes.
    fleet::RemoveGridListRow(grid, 1, 2);
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.rowCells(2), (QStringList{"", ""}));
    fleet::AddToGridList(grid, {"new", ""});
    EXPECT_EQ(grid.cell(0, 2), "new");
}

// A list grown again over rows a longer list left behind shows none of their
// strings, and cells past the grid's last column are not kept.
TEST(GridList, a_row_grown_again_starts_empty_and_keeps_no_cell_past_the_last_column)
{
    testsupport::HeadlessDesktop desktop;
    ui::Form form(desktop, QStringLiteral("F"));
    ui::StringGrid grid(form, QStringLiteral("G"));
    grid.setColCount(3);
    {
        fleet::GridListFill fill(grid, {"A", "B", "C"});
        // Four rows are filled so that rows 2 to 4 hold text that must not come back when the grid
        // is made shorter and then longer again.
        for (const char* v : {"Zoë, \"1\"", "2", "3", "4"})
            fill.add({v, v, v});
    }
    ASSERT_EQ(grid.rowCount(), 5);
    {
        fleet::GridListFill fill(grid, {"A", "B", "C"});
        // The grid has three columns, so the fourth value has no place and is dropped.
        fill.add({"x", "y", "z", "past the last column"});
    }
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.rowCells(1), (QStringList{"x", "y", "z"}));
    // Writing to row 4 of a grid with two rows makes it grow to five. Rows 2 and 3 are new and not
    // written, and row 4 gets one value, so anything else in them would be left from the first
    // fill.
    fleet::PutGridListRow(grid, 4, {"only the first"});
    EXPECT_EQ(grid.rowCount(), 5);
    EXPECT_EQ(grid.rowCells(2), (QStringList{"", "", ""}));
    EXPECT_EQ(grid.rowCells(3), (QStringList{"", "", ""}));
    EXPECT_EQ(grid.rowCells(4), (QStringList{"only the first", "", ""}));
    fleet::PutGridListRow(grid, 1, {"x2"});
    EXPECT_EQ(grid.rowCells(1), (QStringList{"x2", "y", "z"})) << "a row written again keeps the cells after those given";
}

} // namespace
