// The trip lists against the real server: what opening a trip offers, by
// its state, the operator's rights and branch and the list it came from;
// the form filled and locked from the trip; the completed view's period and
// vehicle filter; and a trip opened from the vigil list saving itself only.

#include "fleet/fleetscreens.h"
#include "fleet/tripopening.h"
#include "fleet/tripscreen.h"
#include "fleetscreentest.h"
#include "shell/tform1.h"

namespace triplists {

using fleet::TripList;

// Each test stores trips straight into the database, opens one through a list on the screen and
// compares the widgets, and often the row read back, with fixed expectations. The shared path lies
// in the fixture: trip inserts a row and returns its key, openFrom switches to a list and selects
// that key's row, and stored and wholeTrip read the row again. Rights and branch are set on
// form.login before a list is opened, because what an opening offers depends on them. The moment
// is handed to the fixture as an argument, so the completed view's period can be checked with
// exact dates.
const QDateTime Now(QDate(2024, 3, 18), QTime(9, 30, 15));
// The vehicle of a trip unless a test names another. Tests compare with this constant, so the
// stored row and the expectation change together.
const QString Reg = QStringLiteral("ND 123-456");

class TripLists : public testsupport::FleetScreenTest
{
protected:
    // The moment is a parameter so that a derived fixture can move it, as CompletedView does for
    // its month arithmetic.
    explicit TripLists(QDateTime now = Now)
        : FleetScreenTest(now, {63}, QStringLiteral("Sipho"), QStringLiteral("Korvash"))
    {
    }

    // Bound while the fixture is being constructed, before SetUp runs, so the base constructor
    // must already have created fleetScreens.
    fleet::TripScreen& t = form.fleetScreens->tripauth;

    /** An open, unauthorised trip in the municipal area; `cells` replace or add columns. */
    qint64 trip(std::initializer_list<testsupport::Cell> cells = {})
    {
        // MergedCells lays the caller's cells over these defaults, so trip({{"canauth", "1"}})
        // gives this same trip with one column changed. An end reading of 0 and a not yet set
        // timeend make it an open trip; the vigil cases override both. The result is the key that
        // tests pass on as tranid.
        return insertAll("trip", testsupport::MergedCells({{"user", "Mpho"},
                                                           {"branch", "Korvash"},
                                                           {"vehreg", Reg},
                                                           {"driver", "Lebo Mokoena"},
                                                           {"startkm", 1000},
                                                           {"endkm", 0},
                                                           {"timeauth", QDateTime(QDate(2024, 3, 17), QTime(7, 50))},
                                                           {"timestart", QDateTime(QDate(2024, 3, 17), QTime(8, 0))},
                                                           {"timeend", fleet::TripNotYetSet()},
                                                           {"tup", fleet::TripNotYetSet()},
                                                           {"reason", "Banking"},
                                                           {"route", "Korvash to Dravell"},
                                                           {"canauth", "0"},
                                                           {"authby", ""}},
                                                          cells));
    }

    /** The row of the trip in a list, or 0. */
    static int rowOf(const ui::StringGrid& grid, qint64 id)
    {
        // Row 0 holds the headings, so the search starts at 1 and 0 is free to mean that the trip
        // is not listed. The key stands in column 0 as text, hence the comparison of strings.
        for (int row = 1; row < grid.rowCount(); ++row)
            if (grid.cell(0, row) == QString::number(id))
                return row;
        return 0;
    }

    /** The screen's list as the operator reaches it, with the trip selected in its first column. */
    void openFrom(TripList list, qint64 id)
    {
        // Each opening goes in through this click again, so the helper does not depend on the list
        // an earlier call left showing. That matters for Button182, which is a toggle: what it
        // shows next depends on the list shown now.
        t.ripAuth1Click();
        ui::StringGrid* grid = &t.sg34;
        if (list == TripList::Completed) {
            t.Button182Click();
            grid = &t.sg35;
        } else if (list == TripList::Vigil) {
            t.Button343Click();
            grid = &t.sg111;
        }
        const int row = rowOf(*grid, id);
        // An ASSERT leaves just the function it stands in, so after a failure here the calling
        // test goes on with no row selected. The failure is still recorded, and the helper must
        // return void for the macro to compile.
        ASSERT_GT(row, 0) << "trip " << id << " not listed";
        // Selecting the cell is what opens the trip. Column 0 is used because a cell in column 7,
        // the reason, opens nothing.
        grid->selectCell(0, row);
    }

    /** Every column of the trip, joined, to show an action left it as it was. */
    QString wholeTrip(qint64 id)
    {
        // Selecting all columns means that a column added to the table later is covered by the
        // comparison too.
        data::Query q(form.db(), QStringLiteral("SELECT * FROM trip WHERE tranid = :id"));
        q.bind("id", id).open();
        QStringList cells;
        // NULL is written out as a word, so a column that goes from NULL to empty text, or back,
        // still changes the joined string.
        for (int c = 0; c < q.fieldCount(); ++c)
            cells << (q.field(c).isNull() ? QStringLiteral("(null)") : q.field(c).asString());
        return cells.join(u'|');
    }

    // Gives one column as text, with NULL as "(null)" and so distinct from empty text; the checks
    // of authby and vigil rely on that difference. A column name cannot be a bound parameter, so
    // it is placed in the statement as text and callers pass literals; the key is bound.
    QString stored(qint64 id, const char* column)
    {
        data::Query q(form.db(), QStringLiteral("SELECT `%1` FROM trip WHERE tranid = :id").arg(QLatin1String(column)));
        q.bind("id", id).open();
        return q.field(0).isNull() ? QStringLiteral("(null)") : q.field(0).asString();
    }
};

// Read as a rule, the table says that from the trips not completed a local trip (canauth 0) wants
// right 140 and one away (canauth 1) right 130. From the completed view 140 authorises a trip away
// and 130 does not, and from the vigil list 140 is not enough for one away. A trip that already
// has an authoriser offers OK without either right.
TEST_F(TripLists, what_an_opening_offers_follows_the_state_rights_branch_and_list)
{
    const QDateTime ended(QDate(2024, 3, 17), QTime(11, 0));
    struct Case
    {
        const char* name;
        TripList list;
        const char* canauth;
        const char* authby;
        const char* tripcanwho;
        // An initializer_list merely refers to its elements. They live as long as the cases array
        // because the braces below initialise it directly; a Case copied out of this function
        // would not keep them alive.
        std::initializer_list<int> rights;
        const char* branch;
        // ok and authorize are separate because an authorised trip can be confirmed though nothing
        // is left to authorise: the case "authorised, no right" expects true for the first and
        // false for the second.
        bool ok, authorize, reprint, routeOpen, cancelTicked, cancelEnabled;
    };
    // The cancel box follows its own rule. Right 140 does not enable it from the trips not
    // completed but does from the other two lists, the Workshop branch has it without any right,
    // and on a cancelled trip it is ticked and locked. From the vigil list the reprint depends on
    // the authoriser's length: "Thandi" offers it and "Sam" does not, while the unauthorised local
    // trip offers it as well.
    const Case cases[] = {
        {"local, right 140", TripList::NotCompleted, "0", "", "", {140}, "Korvash", true, true, false, true, false, false},
        {"local, no right", TripList::NotCompleted, "0", "", "", {}, "Korvash", false, false, false, true, false, false},
        {"local, right 130 only", TripList::NotCompleted, "0", "", "", {130}, "Korvash", false, false, false, true,
         false, false},
        {"away, right 140 only", TripList::NotCompleted, "1", "", "", {140}, "Korvash", false, false, false, true,
         false, false},
        {"away, right 130", TripList::NotCompleted, "1", "", "", {130}, "Korvash", true, true, false, true, false,
         false},
        {"away from the completed view, right 140", TripList::Completed, "1", "", "", {140}, "Korvash", true, true,
         false, true, false, true},
        {"away from the completed view, right 130 only", TripList::Completed, "1", "", "", {130}, "Korvash", false,
         false, false, true, false, false},
        {"authorised, no right", TripList::NotCompleted, "0", "Thandi", "", {}, "Korvash", true, false, true, false,
         false, false},
        {"the yard cancels", TripList::NotCompleted, "0", "", "", {}, "Workshop", false, false, false, true, false,
         true},
        {"cancelled", TripList::Completed, "0", "Thandi", "Pieter Nel", {140}, "Head Office", true, false, true, false,
         true, false},
        {"vigil, away, a long authoriser", TripList::Vigil, "1", "Thandi", "", {}, "Korvash", true, false, true, false,
         false, false},
        {"vigil, away, a short authoriser", TripList::Vigil, "1", "Sam", "", {}, "Korvash", true, false, false, false,
         false, false},
        {"vigil, local, unauthorised, right 140", TripList::Vigil, "0", "", "", {140}, "Korvash", true, true, true,
         true, false, true},
        {"vigil, away, unauthorised, right 140 only", TripList::Vigil, "1", "", "", {140}, "Korvash", false, false,
         false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The trip of the case before goes first, so the lists hold this case's trip alone.
        exec("DELETE FROM trip");
        form.login.SecureString = testsupport::rightsWith(c.rights);
        form.login.UserBranch = QString::fromLatin1(c.branch);
        const bool vigil = c.list == TripList::Vigil;
        // An empty tripcanwho in the table is stored as NULL, not as empty text, and the last
        // check of the loop expects it back as "(null)". Vigil cases are stored as ended, with
        // 1100 km and a time; the others keep 0 and the not yet set time.
        const qint64 id = trip({{"canauth", c.canauth},
                                {"authby", c.authby},
                                {"tripcanwho", *c.tripcanwho ? data::Value(QString::fromLatin1(c.tripcanwho))
                                                             : data::Value()},
                                {"endkm", vigil ? 1100 : 0},
                                {"timeend", vigil ? ended : fleet::TripNotYetSet()}});
        openFrom(c.list, id);
        // Without the panel, the checks below would read what an earlier case left on the form.
        // This ends the whole test, so the cases after it do not run.
        ASSERT_TRUE(t.Panel60.visible());
        EXPECT_EQ(t.Label1373.caption(), QString::number(id));
        EXPECT_EQ(t.trips, "010");
        EXPECT_EQ(t.Button104.enabled(), c.ok);
        EXPECT_EQ(t.Button113.visible(), c.authorize);
        EXPECT_EQ(t.Button257.visible(), c.reprint);
        EXPECT_EQ(t.RichEdit13.enabled(), c.routeOpen);
        EXPECT_EQ(t.CheckBox505.checked(), c.cancelTicked);
        EXPECT_EQ(t.CheckBox505.enabled(), c.cancelEnabled);
        EXPECT_EQ(t.CheckBox505.fontColour(), c.cancelTicked ? ui::colour::Red : ui::colour::Black);
        EXPECT_EQ(t.Button345.visible(), vigil);
        // The limit is three characters: "Sam" is just long enough to show the label, although
        // that case offers no reprint, and an empty authoriser hides it.
        EXPECT_EQ(t.Label2276.visible(), QString::fromLatin1(c.authby).size() >= 3);
        // Opening a cancelled trip writes nothing of its own.
        EXPECT_EQ(stored(id, "tripcanwho"), *c.tripcanwho ? QString::fromLatin1(c.tripcanwho) : "(null)");
    }
}

TEST_F(TripLists, authorize_asks_for_the_right_the_opening_recorded)
{
    // Out of the municipal area: 130 from the trips not completed, 140 from the completed view.
    form.login.SecureString = testsupport::rightsWith({140});
    // Trip and operator stay the same through the test and only the list changes, so a different
    // outcome can come only from the right that the opening recorded.
    const qint64 away = trip({{"canauth", "1"}});
    openFrom(TripList::NotCompleted, away);
    t.Button113.click();
    // From this list the trip asks for 130 and the operator holds 140, so authby keeps the empty
    // text it was stored with.
    EXPECT_EQ(stored(away, "authby"), "");
    openFrom(TripList::Completed, away);
    EXPECT_EQ(t.authoriseRight, fleet::TripAuthRight);
    t.Button113.click();
    EXPECT_EQ(stored(away, "authby"), "Sipho");
    EXPECT_FALSE(t.Panel60.visible());
}

// The order of the openings is the point: refused, authorised, then refused again on one screen.
// An opening has to set these widgets both ways, since it starts from whatever the trip before
// left.
TEST_F(TripLists, an_authorised_trip_opened_after_one_the_operator_may_not_authorise_offers_ok)
{
    form.login.SecureString = testsupport::rightsWith({140});
    const qint64 away = trip({{"canauth", "1"}});
    const qint64 done = trip({{"authby", "Thandi Mbeki"}, {"authdate", QDateTime(QDate(2024, 3, 17), QTime(7, 55, 4))}});
    openFrom(TripList::NotCompleted, away);
    // These two fix the starting point. If the first trip had already offered OK, the checks after
    // the second opening would prove nothing.
    ASSERT_FALSE(t.Button104.enabled());
    ASSERT_FALSE(t.Label2276.visible());
    openFrom(TripList::NotCompleted, done);
    // The right 140 plays no part here, because a trip with an authoriser needs none; the first
    // trip stays refused with the same operator.
    EXPECT_TRUE(t.Button104.enabled());
    EXPECT_FALSE(t.Button113.visible());
    EXPECT_TRUE(t.Label2276.visible());
    EXPECT_EQ(t.Label2277.caption(), "Thandi Mbeki");
    EXPECT_EQ(t.Label2278.caption(), "17/03/2024 07:55:04");
    // And back: nothing of the authorised trip stays.
    openFrom(TripList::NotCompleted, away);
    EXPECT_FALSE(t.Button104.enabled());
    EXPECT_EQ(t.Label2277.caption(), "");
    EXPECT_FALSE(t.Button257.visible());
}

TEST_F(TripLists, the_reason_cell_opens_nothing_and_the_completed_view_hides)
{
    const qint64 id = trip();
    t.ripAuth1Click();
    // A marker: opening a trip writes its key into this label, so an unchanged 77 shows that the
    // form was not even filled, which the hidden panel alone would not tell.
    t.Label1373.setCaption(QStringLiteral("77"));
    t.sg34.selectCell(7, rowOf(t.sg34, id));
    EXPECT_FALSE(t.Panel60.visible());
    EXPECT_EQ(t.Label1373.caption(), "77");
    t.Button182Click();
    ASSERT_TRUE(t.sg35.visible());
    // The reason is in column 7 of this list too, but here the click also hides the grid. The
    // visibility asserted just before makes sure that it is this click that hides it.
    t.sg35.selectCell(7, rowOf(t.sg35, id));
    EXPECT_FALSE(t.sg35.visible());
    EXPECT_FALSE(t.Panel60.visible());
    EXPECT_EQ(t.Label1373.caption(), "77");
}

TEST_F(TripLists, a_row_whose_trip_is_gone_or_an_empty_row_opens_nothing)
{
    const qint64 id = trip();
    t.ripAuth1Click();
    // Deleted after the list was filled, so the grid still shows a row with no trip behind it, and
    // rowOf still finds that row by its key.
    exec(QStringLiteral("DELETE FROM trip"));
    t.sg34.selectCell(0, rowOf(t.sg34, id));
    EXPECT_FALSE(t.Panel60.visible());
    t.Button343Click();
    t.Label1977.setCaption(QStringLiteral("5"));
    // The table is empty by now, so row 1 is the blank row that an empty list keeps. The 5 set
    // above serves as a marker, as a filled form would replace it with a key.
    t.sg111.selectCell(0, 1);
    EXPECT_EQ(t.Label1977.caption(), "5");
    EXPECT_FALSE(t.Panel60.visible());
    EXPECT_TRUE(desktop.errors().isEmpty());
}

TEST_F(TripLists, the_form_is_filled_and_locked_from_the_trip)
{
    // She is stored as a driver, so a list filled by this opening would contain her; the empty
    // list expected below therefore means that the completed view did not fill it. Her name still
    // appears as the text of the box.
    insert("users", {{"Name", "Nomsa Zulu"}, {"Code", "nomsa"}, {"driver", "Y"}});
    // The values are chosen to tell boxes apart: two passengers of very different length, both
    // readings 0, and one of the two nowtime columns set while the other is not yet set.
    const qint64 id = trip({{"reason", "Re-Fuel"},
                            {"otherp", "Ann Dube"},
                            {"fueldriver", "Nomsa Zulu"},
                            {"fuell", "45.00"},
                            {"fuelauth", "F77"},
                            {"startkm", 0},
                            {"pass1", "Thandi Mbeki"},
                            {"pass2", "Bo"},
                            {"tcnr", "TC9"},
                            {"2fuel", "F78"},
                            {"2lit", "12.00"},
                            {"tplace", "Dravell Cemetery"},
                            {"deceased", "Jan Botha"},
                            {"mortno", "Ko0000123"},
                            {"member", "00012345"},
                            {"htoc", "1"},
                            {"canauth", "1"},
                            {"nowtime1", QDateTime(QDate(2024, 3, 17), QTime(7, 51, 2))},
                            {"nowtime2", fleet::TripNotYetSet()},
                            {"tripcanwho", "Pieter Nel"},
                            {"tripcanwhen", QDateTime(QDate(2024, 3, 17), QTime(12, 1, 9))}});
    // The form as another trip left it.
    t.CheckBox281.setChecked(true);
    // What is switched on here has to be undone by the opening: further down Label1777, Button345
    // and Edit503 are expected hidden and CheckBox281 clear.
    t.Label1777.show();
    t.Button345.show();
    t.Edit503.show();
    openFrom(TripList::Completed, id);
    EXPECT_EQ(t.ComboBox149.items(), QStringList{}); // filled only from the trips not completed
    EXPECT_EQ(t.ComboBox54.text(), "Re-Fuel");
    EXPECT_EQ(t.ComboBox52.text(), Reg);
    EXPECT_EQ(t.ComboBox53.text(), "Lebo Mokoena");
    EXPECT_EQ(t.ComboBox200.text(), "Ann Dube");
    EXPECT_EQ(t.ComboBox149.text(), "Nomsa Zulu");
    // Ten boxes are compared in one go, in the same order on both sides, so a value that lands in
    // the wrong box shows as a difference at its place. The two zeros are the start and end
    // readings.
    EXPECT_EQ((QStringList{t.Edit536.text(), t.Edit580.text(), t.Edit293.text(), t.Edit294.text(), t.Edit688.text(),
                           t.Edit686.text(), t.Edit687.text(), t.Edit297.text(), t.Edit298.text(), t.Edit299.text()}),
              (QStringList{"45.00", "F77", "0", "0", "TC9", "F78", "12.00", "Jan Botha", "Ko0000123", "00012345"}));
    EXPECT_EQ(t.ComboBox111.text(), "Dravell Cemetery");
    EXPECT_EQ(t.RichEdit13.text(), "Korvash to Dravell");
    EXPECT_EQ(t.DT33.date(), QDate(2024, 3, 17));
    EXPECT_EQ(t.dt331.time(), QTime(8, 0));
    // An open trip's end shows its start.
    EXPECT_EQ(t.dt34.date(), QDate(2024, 3, 17));
    EXPECT_EQ(t.dt341.time(), QTime(8, 0));
    // The element type is spelled out because the widgets are of different classes, and a bare
    // braced list of their addresses would have no common type to deduce.
    for (ui::Control* locked : std::initializer_list<ui::Control*>{&t.ComboBox52, &t.ComboBox53, &t.ComboBox54, &t.DT33,
                                                                   &t.dt331})
        EXPECT_FALSE(locked->enabled()) << locked->name().toStdString();
    // A start reading of 0 counts as not yet entered, so the box must accept one. The test of the
    // boxes by reason stores 1200 and expects the same box locked.
    EXPECT_TRUE(t.Edit293.enabled()); // "0" stays open
    EXPECT_FALSE(t.Edit293.readOnly());
    // The re-fuel boxes of the completed view, not the tombstone's.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&t.NewDriverCaption, &t.ComboBox149, &t.LitresCaption,
                                                              &t.Edit536, &t.FuelAuthCaption, &t.Edit580})
        EXPECT_TRUE(c->visible()) << c->name().toStdString();
    EXPECT_FALSE(t.Edit503.visible());
    EXPECT_TRUE(t.Edit311.visible());
    EXPECT_TRUE(t.Edit312.visible());
    // With pass1 and pass2 filled, three boxes show and the fourth stays hidden.
    EXPECT_TRUE(t.Edit313.visible()); // "Bo" is text
    EXPECT_FALSE(t.Edit314.visible());
    EXPECT_FALSE(t.Label1777.visible());
    EXPECT_FALSE(t.Button345.visible());
    // The stored legs, not the ones left on the form.
    EXPECT_FALSE(t.CheckBox281.checked());
    EXPECT_TRUE(t.CheckBox283.checked());
    EXPECT_TRUE(t.CheckBox78.checked());
    EXPECT_EQ(t.Label2399.caption(), "Pieter Nel 17/03/2024 12:01:09");
    EXPECT_EQ(t.Label2399.fontColour(), ui::colour::Red);
    // The time is that of timeauth, 07:50, and not of timestart, 08:00.
    EXPECT_EQ(t.Label2219.caption(), "Created : 17/03/2024 07:50:00");
    // This caption prints a time that is not yet set as the date it is stored as, while Label2287
    // below stays blank for the same value in nowtime2.
    EXPECT_EQ(t.Label2220.caption(), "Updated : 01/01/2006 01:01:00");
    EXPECT_EQ(t.Label2286.caption(), "17/03/2024 07:51:02");
    EXPECT_EQ(t.Label2287.caption(), "");
}

TEST_F(TripLists, each_list_shows_the_boxes_of_its_reason)
{
    struct Case
    {
        TripList list;
        const char* reason;
        bool newDriver, fuelAuth, trNumber;
    };
    // Re-Fuel shows the new driver in both lists but the fuel authority only from the completed
    // view. Banking comes last, straight after a Re-Fuel from the same list, so the boxes shown
    // for that one must disappear again.
    const Case cases[] = {{TripList::NotCompleted, "Re-Fuel", true, false, false},
                          {TripList::NotCompleted, "Tombstone Erection", false, false, true},
                          {TripList::NotCompleted, "Long Distance", false, false, false},
                          {TripList::Completed, "Re-Fuel", true, true, false},
                          {TripList::Completed, "Banking", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        exec("DELETE FROM trip");
        // Hidden by hand before each opening, so that finding this pair visible afterwards is the
        // work of this opening and not a leftover of an earlier case.
        t.FuelAuthCaption.hide();
        t.Edit580.hide();
        const qint64 id = trip({{"reason", c.reason}, {"startkm", 1200}, {"endkm", 0}});
        openFrom(c.list, id);
        EXPECT_EQ(t.ComboBox149.visible(), c.newDriver);
        EXPECT_EQ(t.Edit536.visible(), c.newDriver);
        EXPECT_EQ(t.Edit580.visible(), c.fuelAuth);
        EXPECT_EQ(t.Edit503.visible(), c.trNumber);
        EXPECT_FALSE(t.Edit293.enabled()); // a reading stays
    }
}

TEST_F(TripLists, the_new_driver_list_is_filled_by_the_first_opening_from_the_trips_not_completed)
{
    // The names are stored out of alphabetical order and the list is expected sorted, so the order
    // does not come from the inserts. The clerk has driver N and must be missing.
    insert("users", {{"Name", "Nomsa Zulu"}, {"Code", "nomsa"}, {"driver", "Y"}});
    insert("users", {{"Name", "Abel Khoza"}, {"Code", "abel"}, {"driver", "Y"}});
    insert("users", {{"Name", "Clerk"}, {"Code", "clerk"}, {"driver", "N"}});
    openFrom(TripList::NotCompleted, trip());
    EXPECT_EQ(t.ComboBox149.items(), (QStringList{"Abel Khoza", "Nomsa Zulu"}));
}

TEST_F(TripLists, a_trip_opened_from_the_vigil_list_and_saved_updates_that_trip_only)
{
    form.login.SecureString = testsupport::rightsWith({140, 109});
    // This trip is opened first, to leave its data on the form. If the vigil opening kept anything
    // of it, the save below could go to the wrong row or carry "Jan Botha" along.
    const qint64 before = trip({{"authby", "Thandi Mbeki"}, {"deceased", "Jan Botha"}});
    const qint64 ended = trip({{"authby", "Thandi Mbeki"},
                               {"startkm", 2000},
                               {"endkm", 2100},
                               {"timestart", QDateTime(QDate(2024, 3, 16), QTime(8, 0))},
                               {"timeend", QDateTime(QDate(2024, 3, 16), QTime(10, 0))}});
    openFrom(TripList::NotCompleted, before);
    // Taken after the opening, so the comparison covers the save alone and not anything the
    // opening itself might store.
    const QString untouched = wholeTrip(before);
    openFrom(TripList::Vigil, ended);
    // Both labels carry a trip's key, and both must have moved on from the trip opened before.
    EXPECT_EQ(t.Label1977.caption(), QString::number(ended));
    EXPECT_EQ(t.Label1373.caption(), QString::number(ended));
    EXPECT_TRUE(t.Button345.visible());
    // An ended trip shows its own end, 10:00, where an open one would show its start.
    EXPECT_EQ(t.dt341.time(), QTime(10, 0));
    t.Edit297.setText(QStringLiteral("Maria Botha"));
    t.Button104.click();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join(u'\n').toStdString();
    EXPECT_EQ(stored(ended, "deceased"), "Maria Botha");
    // The save goes through the whole form, so this checks that the end reading comes through it
    // unchanged.
    EXPECT_EQ(stored(ended, "endkm"), "2100");
    EXPECT_EQ(wholeTrip(before), untouched);

    // The vigil confirmation acts on the same trip.
    openFrom(TripList::Vigil, ended);
    t.Button345.click();
    t.CheckBox460.setChecked(true);
    t.Button346.click();
    EXPECT_EQ(stored(ended, "vigil"), "Y");
    // No test data sets vigil, so NULL here means that the confirmation did not touch the first
    // trip.
    EXPECT_EQ(stored(before, "vigil"), "(null)");
}

// ---- The completed view ------------------------------------------------------

class CompletedView : public TripLists
{
protected:
    // The 31st is chosen because eighteen months back lies September, a month of 30 days: taking
    // the months off must not spill over into October.
    CompletedView()
        : TripLists(QDateTime(QDate(2026, 3, 31), QTime(16, 0)))
    {
    }
};

TEST_F(CompletedView, lists_from_the_first_of_the_month_eighteen_months_back_newest_first)
{
    // March 2026 less eighteen months is September 2024, and January 2026 less eighteen is July
    // 2024. The day becomes the 1st whether it was the 31st or already the 1st.
    EXPECT_EQ(fleet::CompletedViewFrom(QDate(2026, 3, 31)), QDate(2024, 9, 1));
    EXPECT_EQ(fleet::CompletedViewFrom(QDate(2026, 1, 1)), QDate(2024, 7, 1));
    // The filter further down is set by a vehicle's position in its list, so both vehicles have to
    // be stored before the screen is opened.
    insert("vehicle", {{"RegNr", Reg}, {"Available", "Y"}});
    insert("vehicle", {{"RegNr", "ND 777-111"}, {"Available", "Y"}});
    const auto at = [](int y, int m, int d, int h, int min) { return QDateTime(QDate(y, m, d), QTime(h, min)); };
    // The edge of the period lies between the next two trips: a start at midnight of 1 September
    // is still left out, and one a minute later is listed.
    trip({{"timestart", at(2024, 8, 31, 23, 59)}});
    trip({{"timestart", at(2024, 9, 1, 0, 0)}});
    const qint64 first = trip({{"timestart", at(2024, 9, 1, 0, 1)}});
    const qint64 ended = trip({{"timestart", at(2025, 2, 1, 8, 0)}, {"endkm", 1200},
                               {"timeend", at(2025, 2, 1, 9, 0)}});
    const qint64 cancelled = trip({{"timestart", at(2026, 3, 30, 8, 0)}, {"tripcanwho", "Pieter Nel"}});
    const qint64 other = trip({{"vehreg", "ND 777-111"}, {"timestart", at(2026, 3, 31, 7, 0)}});
    form.login.UserBranch = QStringLiteral("Workshop");
    t.ripAuth1Click();
    ASSERT_EQ(t.Button182.caption(), "Completed");
    t.Button182.click();
    // The caption names the list the button leads to, not the one on show, so it reads "Waiting"
    // while the completed view is open.
    EXPECT_EQ(t.Button182.caption(), "Waiting");
    EXPECT_FALSE(t.sg34.visible());
    EXPECT_TRUE(t.sg35.visible());
    EXPECT_EQ(t.sg35.rowCells(0), fleet::TripScreen::Headings);
    const auto keys = [&] {
        QStringList out;
        for (int row = 1; row < t.sg35.rowCount(); ++row)
            out << t.sg35.cell(0, row);
        return out;
    };
    const auto ids = [](std::initializer_list<qint64> list) {
        QStringList out;
        for (qint64 id : list)
            out << QString::number(id);
        return out;
    };
    // The order goes by start: 31 March 2026, 30 March 2026, 1 February 2025, 1 September 2024.
    // The open, cancelled and ended trips are all in it.
    EXPECT_EQ(keys(), ids({other, cancelled, ended, first}));
    // The third cell is the day of the default timeauth, 17 March 2024. That it lies before the
    // trip's own start is only because this test replaces timestart and leaves timeauth alone.
    EXPECT_EQ(t.sg35.rowCells(4), (QStringList{QString::number(first), "Korvash", "17/03/2024", "", "Lebo Mokoena",
                                               Reg, "01/09/2024 00:01:00", "Banking"}));

    t.ComboBox204.choose(t.ComboBox204.items().indexOf(Reg));
    EXPECT_TRUE(t.sg35.visible());
    EXPECT_EQ(keys(), ids({cancelled, ended, first}));
    // The second choice replaces the first rather than narrowing it further: the trip listed now
    // was not among the three before.
    t.ComboBox204.choose(t.ComboBox204.items().indexOf("ND 777-111"));
    EXPECT_EQ(keys(), ids({other}));
    EXPECT_EQ(t.Button182.caption(), "Waiting");

    t.Button182.click();
    EXPECT_EQ(t.Button182.caption(), "Completed");
    EXPECT_TRUE(t.sg34.visible());
    EXPECT_FALSE(t.sg35.visible());
}

TEST_F(CompletedView, an_empty_period_leaves_one_empty_row)
{
    form.login.UserBranch = QStringLiteral("Workshop");
    t.ripAuth1Click();
    t.Button182.click();
    // One heading row and one blank row: the grid does not shrink to its headings when no trip
    // falls in the period.
    EXPECT_EQ(t.sg35.rowCount(), 2);
    EXPECT_EQ(t.sg35.rowCells(1).join(QString()), "");
}

} // namespace triplists
