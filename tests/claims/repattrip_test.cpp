// Repatriation transport trips on the fleet screen's vehicle panel: the
// distance total, "New Trip", "Trip" of a claim, "Save" of a new and of a
// stored trip, the trip list, the accommodation check boxes, and the
// transport schedule and confirmation letter, drawn on a recording canvas
// and printed to the private print server's "Report".
#include "claimfixture.h"
#include "printouts.h"

#include "claims/repatclaimpanel.h"
#include "claims/repattrippanel.h"
#include "fleet/vehiclescreen.h"
#include "print/printers.h"
#include "shell/tform1.h"
#include "ui/wholenumber.h"

namespace {

using claims::TripText;
using claimstest::lineOf;

// The fixture has the same name as the panel class claims::RepatTrips, so the helpers and tests
// spell out the namespace wherever they mean the panel. Each test starts with member 00002001
// shown and the vehicle panel in front. A test that needs another starting point has to undo that
// itself.
class RepatTrips : public claimstest::ClaimFixture
{
protected:
    void SetUp() override
    {
        ClaimFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function alone. Without this check
        // the lines below would go on using a form that may not have been set up.
        if (HasFatalFailure())
            return;
        form.login.PrintSpaceRec = 40;
        // The locale is pinned so that the expected texts do not depend on the regional settings
        // of the machine running the tests.
        form.login.aformat.locale = QLocale::c();
        show(QStringLiteral("00002001"));
        // The fleet screen open, as the operator finds the trip list.
        vehicle().Vehicle.show();
        vehicle().Vehicle.bringToFront();
    }

    claims::RepatTrips& trips() { return *form.Trips; }
    fleet::VehicleScreen& vehicle() { return *form.Vehicles; }
    // The letter's button sits on the vehicle screen, while the schedule's Button58 sits on the
    // trip panel. Tests therefore check the visibility of the two separately.
    ui::Button& confirmation() { return vehicle().Button59; }

    /** A repatriation claim of the member: the deceased, where the body lies and where it goes. */
    qint64 storedClaim(std::initializer_list<testsupport::Cell> more = {})
    {
        // The defaults go in first and the caller's cells follow as an update, so a column named
        // in both ends with the caller's value. The letter test relies on the deceased, the
        // hospital, the town and the family name given here.
        const qint64 id = insert("claimsrepat", {{"LidNo", "00002001"}, {"DecName", "Thabo Mokoena"},
                                                 {"DecId", "7804125009087"}, {"CurrCity", "Dravell"},
                                                 {"NextCity", "Fenrock"}, {"NextNameHosp", "Fenrock Parlour"},
                                                 {"FamName", "Kagiso Mokoena"}, {"ClaimStatus", "Accepted"}});
        if (more.size() > 0)
            update("claimsrepat", id, more);
        return id;
    }
    /** A trip as a workstation stored it, collected at 06:15 on 12 March 2024. */
    qint64 storedTrip(const QString& claimNr, const char* status, std::initializer_list<testsupport::Cell> more = {})
    {
        // The claim number is plain text and need not name a stored claim. Town and deceased are
        // columns of the trip itself, so a trip without a claim can still be listed. The readings
        // give a total of 1500 - 1000 = 500. The first stay is nearly complete, the third has just
        // a town, and the second is left empty.
        const qint64 id = insert("repattrip",
                                 {{"ClaimNr", claimNr}, {"RegNr", "MFU 101"}, {"EstDist", "640"},
                                  {"CollDate", QDateTime(QDate(2024, 3, 12), QTime(6, 15))},
                                  {"RouteToColl", "Korvash, Dravell"}, {"Driver", "Sam Nkosi"},
                                  {"Accom1Date", QDate(2024, 3, 11)}, {"Accom1Name", "Dravell Lodge"},
                                  {"Accom1Cost", "R450"}, {"Accom3Town", "Saltrey"}, {"KmDisp", "1000"},
                                  {"KmColl", "1200"}, {"KmHome", "1500"}, {"Status", status},
                                  {"CollTown", "Dravell"}, {"Deceased", "Thabo Mokoena"}});
        if (more.size() > 0)
            update("repattrip", id, more);
        return id;
    }
    QString tripColumn(qint64 tranid, const char* name) { return columnOf("repattrip", tranid, name); }
    qint64 lastTrip() { return lastKey("repattrip"); }

    /** "Trip" on the stored claim, opened on the member screen. */
    void tripOfClaim(qint64 claim)
    {
        // ASSERT returns from this helper and not from the calling test, which carries on after a
        // failure here.
        ASSERT_TRUE(form.Repat->openStored(QString::number(claim)));
        form.Repat->Button55.click();
        ASSERT_TRUE(vehicle().NewRepatTrip.visible());
    }
    /** The trips of this status in the trip list, and the row with this trip's ID chosen. */
    void openFromList(ui::RadioButton& status, qint64 tranid)
    {
        // The list is run again on each call, because choosing a status does not refresh the grid
        // by itself. A trip saved under another status must be looked for under that one.
        status.click();
        vehicle().Button54.click();
        ui::StringGrid& grid = vehicle().ScGrid;
        // Row 0 holds the headings, so the search starts at row 1. Column 4 is the trip's ID.
        for (int row = 1; row < grid.rowCount(); ++row)
            if (grid.cell(4, row) == QString::number(tranid)) {
                // Selecting the cell is what opens the trip. Column 0 is used because a cell in
                // the "Deceased" column brings up the vehicle list instead.
                grid.selectCell(0, row);
                return;
            }
        ADD_FAILURE() << "trip " << tranid << " not listed";
    }
    // The check covers the errors gathered since the messages were last cleared, so a test that
    // provokes one has to clear them before calling this again.
    void expectNoErrors() { EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString(); }

    std::vector<claimstest::PrintedJob> printed(ui::Button& button) { return claimstest::printedBy(form, button); }
};

// The total comes from the last filled reading after the dispatch, not from the highest one or
// from a sum of legs.
TEST_F(RepatTrips, TheTotalIsTheLastLaterReadingLessTheDispatch)
{
    struct Case
    {
        const char* what;
        QString dispatch;
        // Six places in travel order, with an empty string for a reading not taken. Position
        // decides which reading counts, so blanks must not be left out.
        std::vector<QString> later; // pre-collection to home base
        // No value means that there is no total to show, which is different from a distance of 0.
        std::optional<qint64> total;
    };
    // In the first case home base is filled, so 1500 - 1000 = 500 and the 1200 has no effect. In
    // the second, home base is empty and the 1400 before it counts, giving 400. The last case
    // shows that a dispatch of "12a" does no harm while there is no later reading to subtract it
    // from.
    const Case cases[] = {
        {"collection and home", "1000", {"", "1200", "", "", "", "1500"}, 500},
        {"the destination last", "1000", {"1050", "1200", "1300", "1400", "", ""}, 400},
        {"dispatch alone", "1000", {"", "", "", "", "", ""}, std::nullopt},
        {"no dispatch", "", {"", "1200", "", "", "", "1500"}, std::nullopt},
        {"no dispatch, none needed", "12a", {"", "", "", "", "", ""}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(claims::TripDistance(c.dispatch, c.later), c.total) << c.what;
    // Every later reading met is read, even one that a later one overrides.
    EXPECT_THROW(claims::TripDistance(QStringLiteral("1000"), std::vector<QString>{"12a", "", "", "", "", "1500"}),
                 ui::NotWholeNumber);
    // Here a later reading exists, so the dispatch is converted and its inner blank is refused.
    EXPECT_THROW(claims::TripDistance(QStringLiteral("1 000"), std::vector<QString>{"", "", "", "", "", "1500"}),
                 ui::NotWholeNumber);
}

// Opening fills the boxes before it works out the total. A bad reading therefore costs the total
// alone, and the operator still sees the trip and can correct it.
TEST_F(RepatTrips, AReadingThatIsNoWholeNumberEndsTheOpeningWithTheBoxesFilled)
{
    const qint64 good = storedTrip(QStringLiteral("7"), "Busy");
    // The bad reading lies before the home base value of 1500, which alone would decide the total.
    // It is still converted, and that ends the calculation.
    const qint64 bad = storedTrip(QStringLiteral("8"), "Busy", {{"KmDest", "12a"}, {"Driver", "Joe Dlamini"}});
    // A good trip is opened first to put a known "500" in the total, so that the later checks can
    // tell a kept caption from an emptied one.
    openFromList(vehicle().Rad2, good);
    expectNoErrors();
    EXPECT_EQ(trips().KmTotal.caption(), "500");

    openFromList(vehicle().Rad2, bad);
    // ASSERT is needed because the next line takes the first element, which an empty list does not
    // have.
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_EQ(desktop.errors().first(), "'12a' is not a valid integer value");
    EXPECT_TRUE(vehicle().NewRepatTrip.visible());
    EXPECT_EQ(trips().Edit123.text(), "8");
    EXPECT_EQ(trips().Edit129.text(), "Joe Dlamini");
    EXPECT_EQ(trips().Edit134.text(), "12a");
    EXPECT_EQ(trips().ComboBox19.text(), "Busy");
    EXPECT_EQ(trips().KmTotal.caption(), "500") << "the total keeps its text";

    // With no later reading the total keeps its text too.
    desktop.clearMessages();
    // The dispatch of 1000 stays while both later readings are emptied. That is the "dispatch
    // alone" case of the distance calculation, where no total results and no error is raised.
    const qint64 none = storedTrip(QStringLiteral("9"), "Busy", {{"KmColl", ""}, {"KmHome", ""}});
    openFromList(vehicle().Rad2, none);
    expectNoErrors();
    EXPECT_EQ(trips().KmTotal.caption(), "500");
}

// "New Trip" clears the trip's own details but keeps the claim number, the status and the total.
// The test then follows the save, the panel closing and the values copied from the claim.
TEST_F(RepatTrips, NewTripKeepsTheClaimNumberAndATripSavedWithoutStatusIsWaiting)
{
    const qint64 claim = storedClaim();
    const qint64 before = storedTrip(QString::number(claim), "Busy");
    openFromList(vehicle().Rad2, before);
    claims::RepatTrips& t = trips();
    // The schedule button must be showing at this point, or finding it hidden after "New Trip"
    // would prove nothing. Ticking the box on the next line serves the same purpose for the
    // accommodation panels.
    ASSERT_TRUE(t.Button58.visible());
    t.CheckBox13.click();
    const qint64 audits = rowCount("accesslog");

    vehicle().Button53.click();
    EXPECT_TRUE(t.NewTrip);
    EXPECT_TRUE(vehicle().NewRepatTrip.visible());
    EXPECT_FALSE(t.Button58.visible());
    EXPECT_FALSE(confirmation().visible());
    EXPECT_EQ(t.Edit123.text(), QString::number(claim)) << "the claim number stays";
    for (ui::Edit* e : {&t.Edit124, &t.Edit126, &t.Edit129, &t.Edit109, &t.Edit112, &t.Edit118, &t.Edit130, &t.Edit136})
        EXPECT_EQ(e->text(), "") << e->name().toStdString();
    EXPECT_EQ(t.ComboBox19.text(), "Busy") << "the status stays";
    EXPECT_EQ(t.KmTotal.caption(), "500") << "the total stays";
    // The opened trip had its first stay on 11 March, so 15 March shows that the pickers were
    // reset and did not keep the old trip's date.
    EXPECT_EQ(t.Stay1.date(), QDate(2024, 3, 15));
    EXPECT_EQ(t.Stay3.date(), QDate(2024, 3, 15));
    EXPECT_FALSE(t.CheckBox13.checked());
    for (ui::Panel* p : {&t.Accom1Pan, &t.Accom2Pan, &t.Accom3Pan})
        EXPECT_FALSE(p->visible()) << p->name().toStdString();

    // The operator types the claim number; no status chosen.
    t.Edit123.type(QStringLiteral(" %1 ").arg(claim));
    t.Edit124.type(QStringLiteral("MFU 202"));
    t.Edit132.type(QStringLiteral("88000"));
    t.ColDate.choose(QDateTime(QDate(2024, 3, 16), QTime(9, 45)));
    // Every stay is stored, whichever the check boxes show.
    t.CheckBox12.click();
    t.Edit110.type(QStringLiteral("4 Lodge Lane"));
    // Ticking the second box hides the first stay's panel, where an address has just been typed.
    // The address must still reach the Accom1Address column.
    t.CheckBox13.click();
    t.Stay2.choose(QDate(2024, 3, 17));
    // "New Trip" kept the status "Busy" of the earlier trip. It has to be emptied by hand here for
    // the save to fall back on "Waiting".
    t.ComboBox19.setText(QString());
    t.OkTransport.click();
    expectNoErrors();

    ASSERT_EQ(rowCount("repattrip"), 2);
    const qint64 id = lastTrip();
    EXPECT_EQ(tripColumn(id, "Status"), "Waiting");
    EXPECT_EQ(t.ComboBox19.text(), "Waiting");
    // The blanks around the number are stored, yet the town and the deceased below are found, so
    // they do not hinder the search for the claim.
    EXPECT_EQ(tripColumn(id, "ClaimNr"), QStringLiteral(" %1 ").arg(claim)) << "as typed";
    EXPECT_EQ(tripColumn(id, "RegNr"), "MFU 202");
    EXPECT_EQ(tripColumn(id, "Accom1Address"), "4 Lodge Lane");
    EXPECT_EQ(tripColumn(id, "KmColl"), "88000");
    EXPECT_EQ(tripColumn(id, "Driver"), "");
    EXPECT_EQ(tripColumn(id, "CollDate"), "16/03/2024 09:45:00");
    // The first stay's date was not touched and keeps the 15 March it was reset to, while the
    // second has the chosen 17 March.
    EXPECT_EQ(tripColumn(id, "Accom1Date"), "15/03/2024");
    EXPECT_EQ(tripColumn(id, "Accom2Date"), "17/03/2024");
    // What the list shows, from the claim the number names.
    EXPECT_EQ(tripColumn(id, "CollTown"), "Dravell");
    EXPECT_EQ(tripColumn(id, "Deceased"), "Thabo Mokoena");
    EXPECT_FALSE(vehicle().NewRepatTrip.visible());
    // The flag outlives the closing of the panel, so it says how the panel was last opened and not
    // whether a trip is being entered now.
    EXPECT_TRUE(t.NewTrip) << "until a trip is opened";
    EXPECT_EQ(rowCount("accesslog"), audits) << "no audit row";

    // A claim number that names no claim stores an empty town and deceased; "Cancel" stores nothing.
    vehicle().Button53.click();
    // Letters in the claim number do not stop the save. The trip is stored with what was typed,
    // and just the two values looked up from the claim stay empty.
    t.Edit123.type(QStringLiteral("QDM-5"));
    t.OkTransport.click();
    EXPECT_EQ(tripColumn(lastTrip(), "CollTown"), "");
    EXPECT_EQ(tripColumn(lastTrip(), "Deceased"), "");
    vehicle().Button53.click();
    t.Edit124.type(QStringLiteral("MFU 303"));
    t.CanTransport.click();
    EXPECT_FALSE(vehicle().NewRepatTrip.visible());
    // Three rows are the trip stored at the start, the one with status "Waiting" and the one for
    // QDM-5. The cancelled MFU 303 adds none.
    EXPECT_EQ(rowCount("repattrip"), 3);
}

// One button does two things, depending on whether a trip with the claim's number is already
// stored. Both ways are taken here in turn on the same claim.
TEST_F(RepatTrips, TripOnAClaimStartsItsTripOrOpensTheOneItHas)
{
    const qint64 claim = storedClaim();
    // The member screen in front, the vehicle list's own panels open.
    vehicle().Vehicle.hide();
    // These two panels are opened so that the test can see "Trip" close them. The vehicle panel is
    // hidden for the same reason, since SetUp had left it in front.
    vehicle().fleetTest.Panel3.show();
    vehicle().eventLog.Panel176.show();
    tripOfClaim(claim);
    claims::RepatTrips& t = trips();
    EXPECT_TRUE(vehicle().Vehicle.visible());
    // The last child of a parent is the one drawn on top, so this checks the stacking order and
    // not just visibility.
    EXPECT_EQ(form.children().back(), &vehicle().Vehicle) << "the vehicle panel in front";
    EXPECT_FALSE(vehicle().fleetTest.Panel3.visible());
    EXPECT_FALSE(vehicle().eventLog.Panel176.visible());
    EXPECT_TRUE(t.NewTrip);
    EXPECT_EQ(t.Edit123.text(), QString::number(claim));
    EXPECT_EQ(t.ColDate.date(), QDate(2024, 3, 15));
    // This differs from "New Trip", which leaves the status as it was. With nothing chosen, the
    // save below stores "Waiting", as the reopened trip shows.
    EXPECT_EQ(t.ComboBox19.itemIndex(), -1) << "the status emptied";
    EXPECT_FALSE(t.Button58.visible());
    EXPECT_FALSE(confirmation().visible());
    t.Edit129.type(QStringLiteral("Sam Nkosi"));
    t.OkTransport.click();
    expectNoErrors();
    ASSERT_EQ(rowCount("repattrip"), 1);
    const qint64 id = lastTrip();
    EXPECT_EQ(tripColumn(id, "ClaimNr"), QString::number(claim));

    // Again: the claim's trip opened.
    tripOfClaim(claim);
    // The trip saved above is found through its claim number, so the same button now opens it for
    // changing and offers both printouts.
    EXPECT_FALSE(t.NewTrip);
    EXPECT_EQ(t.ThisTrip, QString::number(id));
    EXPECT_TRUE(t.Button58.visible());
    EXPECT_TRUE(confirmation().visible());
    EXPECT_EQ(t.Edit129.text(), "Sam Nkosi");
    EXPECT_EQ(t.ComboBox19.text(), "Waiting");
}

// A stored trip is saved under its own ID. The claim number cannot serve as the key, because two
// trips here share one and the operator may change it.
TEST_F(RepatTrips, SavingAStoredTripChangesThatTripAloneAndLeavesThePanelOpen)
{
    const qint64 claim = storedClaim();
    const qint64 first = storedTrip(QString::number(claim), "Busy");
    // This trip differs from the first in vehicle and driver, so a save reaching both rows would
    // show up in the first one's columns.
    const qint64 second = storedTrip(QString::number(claim), "Busy", {{"RegNr", "MFU 909"}, {"Driver", "Joe Dlamini"}});
    const qint64 other = storedTrip(QStringLiteral("77"), "Waiting", {{"RegNr", "MFU 777"}});
    openFromList(vehicle().Rad2, second);
    claims::RepatTrips& t = trips();
    ASSERT_EQ(t.Edit124.text(), "MFU 909");
    t.Edit129.type(QStringLiteral("Lindiwe Khumalo"));
    t.ComboBox19.choose(QStringLiteral("Completed"));
    t.OkTransport.click();
    expectNoErrors();
    // Saving a stored trip keeps the panel open, while saving a new one closes it. The second
    // change below relies on this and does not open the trip again.
    EXPECT_TRUE(vehicle().NewRepatTrip.visible());
    EXPECT_EQ(tripColumn(second, "Driver"), "Lindiwe Khumalo");
    EXPECT_EQ(tripColumn(second, "Status"), "Completed");
    EXPECT_EQ(tripColumn(second, "RegNr"), "MFU 909");
    EXPECT_EQ(tripColumn(first, "Driver"), "Sam Nkosi") << "the other trip of the claim";
    EXPECT_EQ(tripColumn(first, "RegNr"), "MFU 101");
    EXPECT_EQ(tripColumn(first, "Status"), "Busy");

    // The claim number changed to that of another trip: only the opened trip changes.
    t.Edit123.type(QStringLiteral("77"));
    t.Edit124.type(QStringLiteral("MFU 910"));
    t.OkTransport.click();
    expectNoErrors();
    EXPECT_EQ(tripColumn(second, "RegNr"), "MFU 910");
    EXPECT_EQ(tripColumn(second, "ClaimNr"), "77");
    // The town was "Dravell" until now. Town and deceased are looked up again on each save, so a
    // number without a claim replaces them with empty text.
    EXPECT_EQ(tripColumn(second, "CollTown"), "") << "claim 77 does not exist";
    EXPECT_EQ(tripColumn(other, "RegNr"), "MFU 777");
    EXPECT_EQ(tripColumn(first, "RegNr"), "MFU 101");
    EXPECT_EQ(rowCount("repattrip"), 3);
}

// The time of day must survive the whole way from picker to column, back to the picker and on to
// both printouts. Losing it at one of these steps would show as another time below.
TEST_F(RepatTrips, TheCollectionTimeIsStoredAndPrintedAfterReopening)
{
    const qint64 claim = storedClaim();
    const qint64 id = storedTrip(QString::number(claim), "Waiting");
    openFromList(vehicle().Rad1, id);
    claims::RepatTrips& t = trips();
    EXPECT_EQ(t.ColDate.dateTime(), QDateTime(QDate(2024, 3, 12), QTime(6, 15)));
    t.ColDate.choose(QDateTime(QDate(2024, 3, 13), QTime(14, 30)));
    t.OkTransport.click();
    expectNoErrors();
    EXPECT_EQ(tripColumn(id, "CollDate"), "13/03/2024 14:30:00");

    // The picker moved on before the trip is opened again.
    t.ColDate.choose(QDateTime(QDate(2024, 3, 20), QTime(8, 0)));
    // The picker holds 20 March when the panel is cancelled. Reopening must load the stored 13
    // March, 14:30, and not keep what the control last showed.
    t.CanTransport.click();
    openFromList(vehicle().Rad1, id);
    EXPECT_EQ(t.ColDate.dateTime(), QDateTime(QDate(2024, 3, 13), QTime(14, 30)));
    const auto schedule = printed(t.Button58);
    // The schedule consists of two print jobs, one for each page, and the letter of one. The size
    // is asserted before a job is indexed.
    ASSERT_EQ(schedule.size(), 2u);
    EXPECT_EQ(lineOf(schedule[0], 14), "Collection date : 13/03/2024");
    EXPECT_EQ(lineOf(schedule[0], 15), "Collection time : 14:30:00");
    const auto letter = printed(confirmation());
    ASSERT_EQ(letter.size(), 1u);
    EXPECT_EQ(lineOf(letter[0], 18), "Date : 13/03/2024");
    EXPECT_EQ(lineOf(letter[0], 19), "Time : 14:30:00");
}

TEST_F(RepatTrips, TheListShowsTheTripsOfTheChosenStatus)
{
    const qint64 claim = storedClaim();
    const qint64 busy1 = storedTrip(QString::number(claim), "Busy");
    storedTrip(QStringLiteral("3"), "Waiting");
    // A null collection date must appear as an empty cell, not as some default date. The claim
    // number 4 plays no part, since the list takes town and deceased from the trip.
    const qint64 busy2 = storedTrip(QStringLiteral("4"), "Busy", {{"RegNr", "MFU 404"}, {"CollTown", "Saltrey"},
                                                                 {"Deceased", "Peter Zulu"}, {"CollDate", data::null}});
    storedTrip(QStringLiteral("5"), "Completed");
    ui::StringGrid& grid = vehicle().ScGrid;
    EXPECT_FALSE(grid.visible()) << "hidden until the first run";
    EXPECT_EQ(grid.colCount(), 5);
    const int widths[] = {80, 78, 189, 202, 64};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(grid.colWidth(c), widths[c]) << c;

    // No status chosen: nothing listed.
    vehicle().Button54.click();
    expectNoErrors();
    EXPECT_TRUE(grid.visible());
    EXPECT_EQ(vehicle().Vehicle.children().back(), &grid) << "in front";
    EXPECT_EQ(grid.rowCells(0), (QStringList{"Vehicle", "Date", "Place", "Deceased", "ID"}));
    // An empty result still leaves one blank row under the headings, so a row count of 2 can mean
    // either one trip or none.
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.rowCells(1), (QStringList{"", "", "", "", ""}));

    vehicle().Rad2.click();
    vehicle().Button54.click();
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.rowCells(1), (QStringList{"MFU 101", "12/03/2024", "Dravell", "Thabo Mokoena", QString::number(busy1)}));
    EXPECT_EQ(grid.rowCells(2), (QStringList{"MFU 404", "", "Saltrey", "Peter Zulu", QString::number(busy2)}));

    // One radio button at a time; a status with fewer trips leaves no rows of the longer list behind.
    vehicle().Rad3.click();
    EXPECT_FALSE(vehicle().Rad2.checked());
    EXPECT_FALSE(vehicle().Rad1.checked());
    vehicle().Button54.click();
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.cell(2, 1), "Dravell");

    // The "Deceased" column brings the vehicle list to the front and opens nothing.
    vehicle().Rad2.click();
    vehicle().Button54.click();
    // Row 2 holds a real trip, so the fact that nothing opens is due to the column alone.
    grid.selectCell(3, 2);
    EXPECT_EQ(vehicle().Vehicle.children().back(), &vehicle().VehGrid);
    EXPECT_FALSE(vehicle().NewRepatTrip.visible());
    EXPECT_EQ(trips().ThisTrip, "");

    // Any other cell opens the row's trip.
    grid.selectCell(1, 2);
    EXPECT_TRUE(vehicle().NewRepatTrip.visible());
    EXPECT_EQ(trips().ThisTrip, QString::number(busy2));
    EXPECT_FALSE(trips().NewTrip);
    EXPECT_TRUE(trips().Button58.visible());
    EXPECT_EQ(trips().Edit124.text(), "MFU 404");
    EXPECT_EQ(trips().ComboBox19.text(), "Busy");

    // An empty "ID" ends there.
    trips().CanTransport.click();
    vehicle().Rad1.click();
    ui::RadioButton& none = vehicle().Rad1;
    // A click can only move the choice from one radio button to another. Unticking the one just
    // clicked leaves the group without a status, which gives the blank row needed below.
    none.setChecked(false);
    vehicle().Button54.click();
    // The blank row has an empty ID. Selecting it replaces the ID of the trip opened before with
    // empty text, but the panel stays closed.
    grid.selectCell(0, 1);
    EXPECT_EQ(trips().ThisTrip, "");
    EXPECT_FALSE(trips().NewTrip);
    EXPECT_FALSE(vehicle().NewRepatTrip.visible());
}

// The check boxes behave like radio buttons that can also be switched off: ticking one unticks the
// others, and unticking the ticked one leaves no panel showing.
TEST_F(RepatTrips, TickingAnAccommodationBoxShowsItsPanelAlone)
{
    vehicle().Button53.click();
    claims::RepatTrips& t = trips();
    ui::CheckBox* boxes[] = {&t.CheckBox12, &t.CheckBox13, &t.CheckBox14};
    ui::Panel* panels[] = {&t.Accom1Pan, &t.Accom2Pan, &t.Accom3Pan};
    for (int chosen = 0; chosen < 3; ++chosen) {
        boxes[chosen]->click();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(boxes[i]->checked(), i == chosen) << chosen << " " << i;
            EXPECT_EQ(panels[i]->visible(), i == chosen) << chosen << " " << i;
        }
    }
    // The loop ended with the third box ticked, so this click unticks it.
    t.CheckBox14.click();
    for (ui::Panel* p : panels)
        EXPECT_FALSE(p->visible()) << p->name().toStdString();
    for (ui::CheckBox* c : boxes)
        EXPECT_FALSE(c->checked()) << c->name().toStdString();
}

TEST_F(RepatTrips, TheScheduleAndTheLetterPrintTheirLinesAtTheReceiptSpacing)
{
    const qint64 claim = storedClaim();
    // The second stay gets a town and the third a cost, so that each of the three stays prints at
    // least one value that can be told apart.
    const qint64 id = storedTrip(QString::number(claim), "Busy", {{"Accom2Town", "Fenrock"}, {"Accom3Cost", "R380"}});
    openFromList(vehicle().Rad2, id);
    const auto schedule = printed(trips().Button58);
    ASSERT_EQ(schedule.size(), 2u);
    for (const auto& job : schedule)
        for (const print::CanvasOp& op : job) {
            EXPECT_EQ(op.at.left(), 30) << op.text.toStdString();
            EXPECT_EQ(op.font.name, "Arial");
            EXPECT_EQ(op.font.size, 10);
        }
    const auto& one = schedule[0];
    EXPECT_EQ(lineOf(one, 5), QString(54, QLatin1Char(' ')) + "QDM");
    EXPECT_EQ(lineOf(one, 8), QString(19, QLatin1Char(' ')) + "Internal Repatriation Transport / Overnight Schedule");
    EXPECT_EQ(lineOf(one, 11), "QDM Claim number : " + QString::number(claim));
    EXPECT_EQ(lineOf(one, 13), "Estimated tranfer distance (km) : 640");
    EXPECT_EQ(lineOf(one, 17), "Korvash, Dravell");
    EXPECT_EQ(lineOf(one, 24), "Name : Sam Nkosi");
    EXPECT_EQ(lineOf(one, 27), "Date : 11/03/2024");
    EXPECT_EQ(lineOf(one, 30), "Name : Dravell Lodge");
    EXPECT_EQ(lineOf(one, 37), "Town : Fenrock");
    EXPECT_EQ(lineOf(one, 45), "Town : Saltrey");
    // The number of drawn texts is checked as well, so an extra line fails the test even when the
    // lines named above are right.
    EXPECT_EQ(one.size(), 37u);
    const QList<int> bold1{5, 6, 8, 10, 23, 26, 34, 42};
    for (const print::CanvasOp& op : one)
        EXPECT_EQ(op.font.bold, bold1.contains(op.at.top() / 40)) << op.text.toStdString();

    const auto& two = schedule[1];
    const QString gap(18, QLatin1Char(' '));
    EXPECT_EQ(lineOf(two, 9), "Accomodation cost : R380");
    EXPECT_EQ(lineOf(two, 11), "Km reading : 1000" + gap + "(Dispatch)");
    // A reading not taken still prints its line, with nothing between the label and the gap.
    EXPECT_EQ(lineOf(two, 12), "Km reading : " + gap + "(Pre-collection Point)");
    EXPECT_EQ(lineOf(two, 13), "Km reading : 1200" + gap + "(Collection Point)");
    EXPECT_EQ(lineOf(two, 17), "Km reading : 1500" + gap + "(Home Base)");
    EXPECT_EQ(lineOf(two, 19), "Km reading : 500" + gap + "(Total)");
    EXPECT_EQ(two.size(), 13u);
    for (const print::CanvasOp& op : two)
        EXPECT_EQ(op.font.bold, op.at.top() == 10 * 40) << op.text.toStdString();

    auto letter = printed(confirmation());
    ASSERT_EQ(letter.size(), 1u);
    EXPECT_EQ(lineOf(letter[0], 6), QString(33, QLatin1Char(' ')) + "QUENDALE DIGNITY MUTUAL");
    EXPECT_EQ(lineOf(letter[0], 12), "Full Names : Thabo Mokoena");
    EXPECT_EQ(lineOf(letter[0], 13), "ID nr : 7804125009087");
    EXPECT_EQ(lineOf(letter[0], 22), "Kagiso Mokoena");
    EXPECT_EQ(lineOf(letter[0], 24), "Dravell Lodge");
    EXPECT_EQ(lineOf(letter[0], 25), "Destination Fenrock Parlour, Fenrock");
    EXPECT_EQ(lineOf(letter[0], 27), "Date : 11/03/2024");
    EXPECT_EQ(lineOf(letter[0], 30), "R450");
    EXPECT_EQ(letter[0].size(), 21u);
    const QList<int> bold{5, 6, 8, 16, 21, 25, 29};
    for (const print::CanvasOp& op : letter[0])
        EXPECT_EQ(op.font.bold, bold.contains(op.at.top() / 40)) << op.text.toStdString();

    // A passenger of one character is "None"; a claim number naming no claim prints the claim's values empty.
    update("claimsrepat", claim, {{"FamName", "K"}, {"NextNameHosp", ""}});
    // The trip has not been opened again, so the new values show that the letter reads the claim
    // at the moment of printing.
    letter = printed(confirmation());
    EXPECT_EQ(lineOf(letter[0], 22), "None");
    // Without a parlour the comma goes too, and the town stands alone.
    EXPECT_EQ(lineOf(letter[0], 25), "Destination Fenrock");
    // The letter follows the number in the box and not the stored one. The added letter makes it
    // match no claim, although it begins with a valid number.
    trips().Edit123.type(QStringLiteral("%1x").arg(claim));
    letter = printed(confirmation());
    EXPECT_EQ(lineOf(letter[0], 12), "Full Names : ");
    EXPECT_EQ(lineOf(letter[0], 14), QStringLiteral("QDM claim nr : %1x").arg(claim));
    EXPECT_EQ(lineOf(letter[0], 22), "None");
    EXPECT_EQ(lineOf(letter[0], 25), "Destination ");
    EXPECT_EQ(tripColumn(id, "ClaimNr"), QString::number(claim)) << "printing stores nothing";
}

TEST_F(RepatTrips, BothPrintoutsReachTheReportPrinter)
{
    const qint64 claim = storedClaim();
    openFromList(vehicle().Rad2, storedTrip(QString::number(claim), "Busy"));
    // The other tests capture what is drawn, but here the buttons are clicked directly and the
    // pages go to a printer, so one must be set first.
    ASSERT_TRUE(form.printers->SetPrinter2());
    trips().Button58.click();
    confirmation().click();
    expectNoErrors();
    claimstest::expectReportPage(QStringLiteral("Transport Schedule 1 of 2"),
                                 {"QDM", "QUENDALE DIGNITY MUTUAL", "Internal Repatriation Transport / Overnight Schedule",
                                  "Reg. nr : MFU 101", "Collection time : 06:15:00", "Name : Dravell Lodge"});
    // The expected text has a single blank where the canvas line has a gap of 18, so this check is
    // about wording and not about layout.
    claimstest::expectReportPage(QStringLiteral("Transport Schedule 2 of 2"),
                                 {"In trip details", "Km reading : 1200 (Collection Point)", "Km reading : 500 (Total)"});
    claimstest::expectReportPage(QStringLiteral("Arrangement Confirmation Letter"),
                                 {"Arrangement confirmation letter", "Full Names : Thabo Mokoena", "Kagiso Mokoena",
                                  "Destination Fenrock Parlour, Fenrock", "Time : 06:15:00"});
}

} // namespace
