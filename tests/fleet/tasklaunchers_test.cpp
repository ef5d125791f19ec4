// The fleet's screens of the Tasks menu against the real server: "Trip
// Auth", "Generators" and "Incident Report" as their launchers open them for
// operators of each kind of branch.

#include "app/rights.h"
#include "fleet/fleetscreens.h"
#include "fleet/generatorscreen.h"
#include "fleet/incidentscreen.h"
#include "fleet/tripscreen.h"
#include "shell/tform1.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::rightsWith;
using testsupport::rightsWithout;

// Each test puts rows into the database, picks an operator with a branch and rights, clicks a
// Tasks menu item and reads back what the opened screen shows. The fixture signs in once per test;
// later changes of operator only overwrite the login fields. The same form and screens stay in use
// for the whole test, so a second click runs on whatever the first one left behind. Several tests
// depend on this: they click repeatedly, or leave stale text and open boxes, to prove that an
// opening resets them.
const QDateTime LauncherNow(QDate(2024, 3, 18), QTime(9, 7, 3));
/** The end a trip carries while it has not ended. */
const QDateTime OpenEnd(QDate(2006, 1, 1), QTime(1, 1));

class FleetLaunchers : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    // The settings text names the two listed operators. The generators test needs "Kim Vos" spelt
    // exactly so, since it expects "kim vos" to be turned away.
    FleetLaunchers()
        : MainWindow(QStringLiteral("GeneratorAuthOperators=Kim Vos, Lee Ray\n"))
    {
    }

    void SetUp() override
    {
        // A fatal assertion in the base set-up leaves only that function, so the check below stops
        // the sign-in from running after a failed start.
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // The clock is fixed before anything opens, which lets the incident test compare the date
        // and time pickers with exact values.
        desktop.fakeClock().set(LauncherNow);
        // The vehicle box test never calls as(), so it runs as this head office operator.
        signIn(params(), QStringLiteral("Thandi"), QStringLiteral("Head Office"));
    }

    // Changes the operator in place, without a new sign-in, so the screens keep their state from
    // one case to the next.
    void as(const QString& name, const QString& branch, const QString& rights)
    {
        form.login.UserName = name;
        form.login.UserBranch = branch;
        form.login.SecureString = rights;
        // A value other than 0, so that a later 0 proves the launcher reset it.
        form.login.Nowlogged = 9;
    }

    /** Each data row of the grid whose first cell is not empty, its cells joined by "|"; hidden key columns too. */
    static QStringList rows(const ui::StringGrid& g)
    {
        QStringList out;
        // Row 0 holds the headings. A blank row is returned as bare separators: eight empty cells
        // give seven bars, and five give four.
        for (int r = 1; r < g.rowCount(); ++r)
            out << g.rowCells(r).join(QLatin1Char('|'));
        return out;
    }

    // Stores a trip that differs only in branch, end and cancellation, and returns its key.
    // Leaving out the last argument stores null, which is a different case from an empty string.
    qint64 trip(const char* branch, const data::Value& end, const data::Value& cancelledBy = data::null)
    {
        return insert("trip", {{"branch", branch},
                               {"timeauth", QDateTime(QDate(2024, 3, 17), QTime(16, 0))},
                               {"authby", "Thandi"},
                               {"driver", "Sipho"},
                               {"vehreg", "ABC123"},
                               {"timestart", QDateTime(QDate(2024, 3, 18), QTime(8, 5, 9))},
                               {"reason", "Funeral"},
                               {"timeend", end},
                               {"tripcanwho", cancelledBy}});
    }

    // Here tripauth is the whole screen; the panel that comes to the top is that screen's own
    // member of the same name.
    fleet::TripScreen& trips() { return form.fleetScreens->tripauth; }
    fleet::GeneratorScreen& generators() { return *form.Generators; }
    fleet::IncidentScreen& incidents() { return *form.Incidents; }
    void click(const char* item) { form.get<ui::MenuItem>(QString::fromLatin1(item)).click(); }
};

TEST_F(FleetLaunchers, trip_auth_lists_the_open_trips_of_the_branches_each_operator_sees)
{
    const qint64 korvash = trip("Korvash", OpenEnd);
    const qint64 dravell = trip("Dravell", OpenEnd);
    trip("Korvash", QDateTime(QDate(2024, 3, 18), QTime(11, 30)));   // ended
    trip("Korvash", OpenEnd, QStringLiteral("Thandi"));             // cancelled
    trip("Korvash", data::null);                                     // a trip of the funeral side, never authorised
    const qint64 cancelledEmpty = trip("Fenrock", OpenEnd, QString()); // empty: not cancelled
    // Builds the expected grid line: the authorisation time appears as a date only, the start
    // keeps its seconds, and the end is not listed. Key 7 at Korvash begins
    // "7|Korvash|17/03/2024|Thandi".
    const auto row = [](qint64 id, const char* branch) {
        return QStringLiteral("%1|%2|17/03/2024|Thandi|Sipho|ABC123|18/03/2024 08:05:09|Funeral").arg(id).arg(branch);
    };

    const struct
    {
        const char* branch;
        // Korvash and Dravell see their own open trips, and Saltrey, which has none, gets one
        // blank row. The other three branches see the trips of all branches.
        QStringList expected;
    } cases[] = {
        {"Korvash", {row(korvash, "Korvash")}},
        {"Dravell", {row(dravell, "Dravell")}},
        {"Saltrey", {"|||||||"}},
        {"Workshop", {row(korvash, "Korvash"), row(dravell, "Dravell"), row(cancelledEmpty, "Fenrock")}},
        {"Head Office", {row(korvash, "Korvash"), row(dravell, "Dravell"), row(cancelledEmpty, "Fenrock")}},
        {"Finance", {row(korvash, "Korvash"), row(dravell, "Dravell"), row(cancelledEmpty, "Fenrock")}},
    };
    for (const auto& c : cases) {
        as("Thandi", c.branch, rightsWith({63}));
        click("ripAuth1");
        QStringList listed = rows(trips().sg34);
        // Both sides are sorted, so the test does not fix the order of the rows.
        listed.sort();
        QStringList expected = c.expected;
        expected.sort();
        EXPECT_EQ(listed, expected) << c.branch;
        EXPECT_EQ(trips().sg34.rowCells(0), fleet::TripScreen::Headings);
        EXPECT_EQ(form.login.Nowlogged, 0);
        EXPECT_EQ(form.topPanel(), &trips().tripauth);
    }
}

TEST_F(FleetLaunchers, trip_auth_shows_the_buttons_of_the_branch_and_the_rights_and_closes_its_boxes)
{
    const struct
    {
        const char* branch;
        QString rights;
        // The yard buttons follow the branch, Workshop or Head Office. The other two follow the
        // rights: 109 shows the vigil button and 64 the reports button, whatever the branch.
        bool yard, vigil, reports;
    } cases[] = {
        {"Workshop", rightsWith({63}), true, false, false},
        {"Head Office", rightsWith({64, 109}), true, true, true},
        {"Korvash", rightsWith({63, 109}), false, true, false},
        {"Finance", rightsWith({64}), false, false, true},
    };
    for (const auto& c : cases) {
        // The boxes are opened again for each case; otherwise they would still be hidden from the
        // case before and the last check would prove nothing.
        for (ui::Control* box : std::initializer_list<ui::Control*>{&trips().Panel100, &trips().Panel175,
                                                                    &trips().Panel60, &trips().Panel61, &trips().sg35})
            box->show();
        as("Thandi", c.branch, c.rights);
        click("ripAuth1");
        EXPECT_EQ(trips().Button596.visible(), c.yard) << c.branch;
        EXPECT_EQ(trips().Button182.visible(), c.yard) << c.branch;
        EXPECT_EQ(trips().Button343.visible(), c.vigil) << c.branch;
        EXPECT_EQ(trips().Button106.visible(), c.reports) << c.branch;
        for (ui::Control* box : std::initializer_list<ui::Control*>{&trips().Panel100, &trips().Panel175,
                                                                    &trips().Panel60, &trips().Panel61, &trips().sg35})
            EXPECT_FALSE(box->visible()) << c.branch << " " << box->name().toStdString();
    }
}

TEST_F(FleetLaunchers, the_vehicle_box_holds_each_vehicle_in_service_once_however_often_trip_auth_opens)
{
    // Stored out of alphabetical order, so the expected list also proves the sorting.
    insert("vehicle", {{"RegNr", "XYZ900"}, {"Available", "Y"}});
    insert("vehicle", {{"RegNr", "ABC123"}, {"Available", "Y"}});
    insert("vehicle", {{"RegNr", "OLD001"}, {"Available", "N"}});
    for (int opening = 0; opening < 3; ++opening)
        click("ripAuth1");
    EXPECT_EQ(trips().ComboBox204.items(), (QStringList{"ABC123", "XYZ900"}));

    // A third vehicle in service is read at the next opening; from then on the box keeps what it holds.
    insert("vehicle", {{"RegNr", "MID500"}, {"Available", "Y"}});
    click("ripAuth1");
    EXPECT_EQ(trips().ComboBox204.items(), (QStringList{"ABC123", "MID500", "XYZ900"}));
    insert("vehicle", {{"RegNr", "NEW777"}, {"Available", "Y"}});
    click("ripAuth1");
    // Four vehicles are now in service. The box was read again while it held two entries, but not
    // once it held three.
    EXPECT_EQ(trips().ComboBox204.count(), 3);
}

TEST_F(FleetLaunchers, a_trip_authorised_at_another_workstation_shows_at_the_next_opening_and_the_list_only_reads)
{
    as("Thandi", "Korvash", rightsWith({63}));
    click("ripAuth1");
    EXPECT_EQ(rows(trips().sg34), QStringList{"|||||||"});

    // A second connection plays the other workstation, so the new trip can reach the grid only if
    // the click queries the database again.
    data::Connection otherDesk(params());
    data::Query(otherDesk, QStringLiteral("INSERT INTO trip (branch, authby, driver, vehreg, reason, timeauth, timestart, "
                                          "timeend) VALUES ('Korvash', 'Mpho', 'Sipho', 'CA1', 'Vigil', :at, :at, :open)"))
        .bind("at", LauncherNow)
        .bind("open", OpenEnd)
        .execSql();
    click("ripAuth1");
    // The blank row also counts as one, so the size proves little; it guards first() against an
    // empty list, and the next check proves the content.
    ASSERT_EQ(rows(trips().sg34).size(), 1);
    EXPECT_TRUE(rows(trips().sg34).first().endsWith("|Korvash|18/03/2024|Mpho|Sipho|CA1|18/03/2024 09:07:03|Vigil"))
        << rows(trips().sg34).first().toStdString();
    // Neither opening may add a trip or an access log entry.
    EXPECT_EQ(rowCount("trip"), 1);
    EXPECT_EQ(rowCount("accesslog"), 0);
}

TEST_F(FleetLaunchers, generators_open_only_with_their_right_and_give_next_auth_to_the_yard_and_the_listed_operators)
{
    // Workshop would otherwise get every control, so the missing right alone keeps the screen
    // shut. The login mark is still reset.
    as("Thandi", "Workshop", rightsWithout({101}));
    click("Messages2");
    EXPECT_FALSE(generators().Generate.visible());
    EXPECT_EQ(form.login.Nowlogged, 0);

    const struct
    {
        const char* name;
        const char* branch;
        // True for Workshop and Head Office, or for a listed name at another branch. The match is
        // case-sensitive.
        bool nextAuth;
    } cases[] = {
        {"Thandi", "Workshop", true}, {"Thandi", "Head Office", true}, {"Thandi", "Korvash", false},
        {"Thandi", "Finance", false}, {"Kim Vos", "Korvash", true},    {"kim vos", "Korvash", false},
    };
    for (const auto& c : cases) {
        as(c.name, c.branch, rightsWith({101}));
        click("Messages2");
        EXPECT_EQ(form.topPanel(), &generators().Generate) << c.name << " " << c.branch;
        EXPECT_EQ(generators().Button486.visible(), c.nextAuth) << c.name << " " << c.branch;
        EXPECT_EQ(generators().ComboBox206.visible(), c.nextAuth) << c.name << " " << c.branch;
        EXPECT_EQ(generators().Edit654.visible(), c.nextAuth) << c.name << " " << c.branch;
    }
}

TEST_F(FleetLaunchers, the_generator_list_and_box_are_read_afresh_and_an_empty_register_leaves_one_empty_row)
{
    const qint64 first = insert("generat", {{"assetnr", "GEN-01"}, {"branch", "Korvash"}, {"fuelatbr", "40"},
                                            {"runmin", "125"}});
    const qint64 second = insert("generat", {{"assetnr", "GEN-02"}, {"branch", "Dravell"}, {"fuelatbr", "15"},
                                             {"runmin", "30"}});
    as("Thandi", "Workshop", rightsWith({101}));
    // Leftover text, so that the empty box checked below shows the opening cleared it.
    generators().Edit654.setText("77");
    click("Messages2");
    // Opened twice because a fill that appended would list four rows instead of two.
    click("Messages2");
    QStringList listed = rows(generators().sg27);
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("%1|GEN-01|Korvash|40|125").arg(first),
                                   QStringLiteral("%1|GEN-02|Dravell|15|30").arg(second)}));
    // The key column is hidden by its width, yet rows() still returns it.
    EXPECT_EQ(generators().sg27.colWidth(0), -1);
    QStringList boxed = generators().ComboBox206.items();
    boxed.sort();
    EXPECT_EQ(boxed, (QStringList{"GEN-01", "GEN-02"}));
    EXPECT_TRUE(generators().Edit654.text().isEmpty());

    exec("DELETE FROM generat");
    click("Messages2");
    EXPECT_EQ(rows(generators().sg27), QStringList{"||||"});
    // With no generators the grid keeps a blank row, but the box is left with no entry at all.
    EXPECT_EQ(generators().ComboBox206.count(), 0);
}

TEST_F(FleetLaunchers, incident_report_opens_the_new_report_and_with_its_right_the_list_keyed_in_its_fifth_column)
{
    as("Thandi", "Korvash", rightsWithout({110}));
    // Stale input and a visible label, which the opening has to clear and hide.
    incidents().Edit546.setText("Yard");
    incidents().Memo7.setText("old");
    incidents().Label1986.show();
    click("IncidentReport1");
    // Without right 110 the screen still opens, but on the new report panel.
    EXPECT_EQ(form.topPanel(), &incidents().accidentrep);
    EXPECT_TRUE(incidents().Panel139.visible());
    EXPECT_TRUE(incidents().Edit546.text().isEmpty());
    EXPECT_TRUE(incidents().Memo7.text().isEmpty());
    EXPECT_FALSE(incidents().Label1986.visible());
    EXPECT_FALSE(incidents().Memo8.visible());
    for (ui::DateTimePicker* d : {&incidents().dt126, &incidents().dt127})
        EXPECT_EQ(d->date(), LauncherNow.date());
    for (ui::DateTimePicker* t : {&incidents().dt128, &incidents().dt129})
        EXPECT_EQ(t->time(), LauncherNow.time());

    const qint64 id = insert("incident", {{"user", "Sipho"}, {"branch", "Korvash"},
                                          {"whenst", QDateTime(QDate(2024, 3, 1), QTime(22, 15, 0))},
                                          {"repdate", QDateTime(QDate(2024, 3, 2), QTime(7, 5, 30))}});
    as("Thandi", "Korvash", rightsWith({110}));
    click("IncidentReport1");
    // With the right, the same click hides the new report panel and fills the list.
    EXPECT_FALSE(incidents().Panel139.visible());
    // The fifth heading is blank because that column carries the incident's key.
    EXPECT_EQ(incidents().sg47.rowCells(0), (QStringList{"User", "Branch", "Start Date", "Report date", ""}));
    EXPECT_EQ(rows(incidents().sg47),
              QStringList{QStringLiteral("Sipho|Korvash|01/03/2024 22:15:00|02/03/2024 07:05:30|%1").arg(id)});

    exec("DELETE FROM incident");
    click("IncidentReport1");
    EXPECT_EQ(rows(incidents().sg47), QStringList{"||||"});
}

} // namespace
