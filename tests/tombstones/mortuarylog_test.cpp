// The mortuary log against the real server: the cleaning of the water
// readings, what "Save" stores and refuses (with its audit row), whose clock
// stamps a reading, and the site's last readings under the branch box.

#include "support/mainwindowfixture.h"
#include "tombstones/mortuarylog.h"

#include <gtest/gtest.h>

namespace {

// The workstation and the server disagree here, so a row shows whose time it carries.
const QDateTime MortLogWorkstationNow(QDate(2024, 3, 15), QTime(14, 5, 9));
// About six hours behind the workstation on the same day, and different in minutes and seconds
// too, so a stamp matches one clock only.
const QDateTime MortLogServerNow(QDate(2024, 3, 15), QTime(8, 1, 2));

// Gives each test a signed-in window with both clocks fixed. A test calls openAt first, since the
// branch set there decides whose clock stamps the reading.
class MortuaryLog : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The base SetUp can fail fatally and still return here, and the window must not be used
        // after that.
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(MortLogWorkstationNow);
        signIn(params(), QStringLiteral("Nomsa"), QStringLiteral("Head Office"));
        form.get<ui::Panel>("Login").hide();
        // Fixes what the server's NOW() gives, but for this one connection only, so it has to run
        // on the connection the window itself uses.
        form.db().exec(QStringLiteral("SET timestamp = %1").arg(MortLogServerNow.toSecsSinceEpoch()));
    }

    // Changes the operator's branch without a new sign-in. It must be set before the click,
    // because the screen fills its branch box when it opens.
    void openAt(const char* branch)
    {
        form.login.UserBranch = QString::fromUtf8(branch);
        m.MortuaryTemp1Click();
        ASSERT_TRUE(m.morttemp.visible());
    }

    /** All lights on, a temperature and a meter, saved. */
    void saveReading(const char* temp, const char* water)
    {
        // With all lights on no incident number is asked for, so only the temperature and the
        // meter can decide. The branch is whatever openAt left in the box.
        m.ComboBox156.choose("All 4 lights are on");
        m.Edit328.type(QString::fromUtf8(temp));
        m.Edit637.type(QString::fromUtf8(water));
        m.Button141.click();
    }

    QString stored(const char* column)
    {
        // Takes the newest row by its id, so a test must look before it saves again. The column
        // name is written into the text because a name cannot be a bound value.
        data::Query q(db(), QStringLiteral("SELECT `%1` FROM morttemp ORDER BY tranid DESC LIMIT 1").arg(column));
        q.open();
        // A text that no column holds, so a missing row is not mistaken for an empty value.
        return q.eof() ? QStringLiteral("(no row)") : q.field(0).asString();
    }
    QDateTime storedMoment(const char* column)
    {
        data::Query q(db(), QStringLiteral("SELECT `%1` FROM morttemp ORDER BY tranid DESC LIMIT 1").arg(column));
        q.open();
        // Without a row the moment is invalid and equals neither clock.
        return q.eof() ? QDateTime() : q.field(0).asDateTime();
    }

    tombstones::MortuaryLogScreen& m = *form.MortTemp;
};

TEST(MortuaryWaterCleaning, drops_the_marks_operators_type_around_the_digits)
{
    const struct
    {
        const char *waterm, *waterm2, *cleaned, *cleaned2;
    } cases[] = {
        {"1.234,5", "", "12345", ""},        // a dot and a comma: neither is kept
        {"1.2.3.4", "", "123.4", ""},        // three dots keep the last
        {"12 34 5", "", "1234 5", ""},       // two blanks keep the second
        {"1,2,3,4", "1,2,3,4", "123,4", "123,4"},
        {"", "(12 34)", "", "1234"},         // the second meter loses its brackets
        {"", "[m3] 10", "", "310"},
        {"[m3] 10", "mmPP", "[m3]10", "mP"}, // letters go from the second meter only, once each
        {"", "Meter 1020e", "", "ter1020e"},
    };
    for (const auto& c : cases) {
        // Both meters are cleaned in one call but by different rules: "[m3] 10" keeps its brackets
        // and letter in the first and becomes "310" in the second.
        const tombstones::WaterReadings got = tombstones::CleanWaterReadings({c.waterm, c.waterm2});
        EXPECT_EQ(got.waterm, c.cleaned) << c.waterm;
        EXPECT_EQ(got.waterm2, c.cleaned2) << c.waterm2;
    }
}

TEST_F(MortuaryLog, save_checks_the_lights_number_temperature_branch_and_meter)
{
    const struct
    {
        // The same name is accepted when picked from the list and refused when typed. Workshop can
        // be saved with a meter reading alone.
        const char* site;  // chosen from the list; with a leading "~" typed into the box
        // "y" passes as all lights on, and "no" needs an incident number. "maybe" is refused even
        // with a number of four characters.
        const char* lights; // chosen when it is in the list, else typed
        // The length needed depends on the answer: "7" is enough for an answer from the list,
        // while a typed "no" is refused with "12" and saved with "123".
        const char *ir, *temp, *water;
        // Kept apart because a refusal does not imply an audit row: a listed answer without its
        // incident number is refused with none.
        bool saved, audited;
    } cases[] = {
        {"Dravell House", "2 of the four lights are on", "", "3.5", "1234", false, false},
        {"Dravell House", "2 of the four lights are on", "7", "3.5", "1234", true, false},
        {"Dravell House", "no", "12", "3.5", "1234", false, true},
        {"Dravell House", "no", "123", "3.5", "1234", true, false},
        {"Dravell House", "y", "", "3.5", "1234", true, false},
        {"Dravell House", "maybe", "1234", "3.5", "1234", false, true},
        {"Dravell House", "All 4 lights are on", "", "", "1234", false, true},
        {"Dravell House", "All 4 lights are on", "", "3.5", "12", false, true},
        {"Workshop", "", "", "", "123", true, false},           // water-only: stored at once
        {"Workshop", "All 4 lights are on", "", "3", "12", false, true}, // then the full checks apply
        {"~Dravell House", "All 4 lights are on", "", "3.5", "1234", false, true},
        {"", "All 4 lights are on", "", "3.5", "1234", false, true},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.site) + " / " + c.lights + " / " + c.ir + " / " + c.water;
        // Opened anew for each case. Rows with an empty site or empty lights do not touch those
        // boxes and rely on what opening leaves there.
        openAt("Head Office");
        const QString site = QString::fromUtf8(c.site);
        if (site.startsWith('~'))
            m.ComboBox63.type(site.mid(1));
        else if (!site.isEmpty())
            m.ComboBox63.choose(site);
        if (m.ComboBox156.items().contains(QString::fromUtf8(c.lights)))
            m.ComboBox156.choose(QString::fromUtf8(c.lights));
        else if (*c.lights)
            m.ComboBox156.type(QString::fromUtf8(c.lights));
        // The box is on screen only while the answer says that a light is off, so the number is
        // typed only where an operator could reach it.
        if (m.Edit561.visible())
            m.Edit561.type(QString::fromUtf8(c.ir));
        m.Edit328.type(QString::fromUtf8(c.temp));
        m.Edit637.type(QString::fromUtf8(c.water));
        // Counted just before the click, because rows and refusals of the earlier cases are still
        // in the tables.
        const qint64 rows = rowCount("morttemp"), refusals = auditCount("Mort temp not saved : ");

        m.Button141.click();
        // A refusal is told by the label. An error box would mean that the save broke off, so the
        // checks below would say nothing.
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
        EXPECT_TRUE(m.Label1671.visible()) << what;
        EXPECT_EQ(m.Label1671.caption(), c.saved ? "Saved" : "Not Saved !") << what;
        EXPECT_EQ(m.Label1671.fontColour(), c.saved ? ui::colour::Green : ui::colour::Red) << what;
        EXPECT_EQ(rowCount("morttemp"), rows + (c.saved ? 1 : 0)) << what;
        EXPECT_EQ(auditCount("Mort temp not saved : "), refusals + (c.audited ? 1 : 0)) << what;
        // Only a refusal keeps the temperature, as a successful save empties that box.
        if (!c.saved) {
            EXPECT_EQ(m.Edit328.text(), QString::fromUtf8(c.temp)) << what << ": a refusal clears nothing";
        }
    }
    // No order is needed: the refusals were all made by the same operator on the same workstation,
    // so one row stands for the rest.
    data::Query q(db(), QStringLiteral("SELECT Member, `User`, mac FROM accesslog "
                                       "WHERE Description = 'Mort temp not saved : ' LIMIT 1"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field("Member").asString(), "");
    EXPECT_EQ(q.field("User").asString(), "Nomsa");
    EXPECT_EQ(q.field("mac").asString(), kWorkstationId);
}

TEST_F(MortuaryLog, the_lights_answer_shows_the_incident_number_unless_all_are_on)
{
    openAt("Head Office");
    EXPECT_FALSE(m.Edit561.visible());
    m.ComboBox156.choose("3 of the 4 lights are on");
    EXPECT_TRUE(m.Edit561.visible());
    EXPECT_TRUE(m.Label2018.visible());
    m.Edit561.type("IR55");
    // Typed and not chosen, so the box must react to free text as well as to a pick from the list.
    m.ComboBox156.type("y");
    EXPECT_FALSE(m.Edit561.visible());
    EXPECT_FALSE(m.Label2018.visible());
    EXPECT_EQ(m.Edit561.text(), "IR55") << "hiding the number keeps it";
}

TEST_F(MortuaryLog, a_saved_reading_stores_the_boxes_cleaned_and_keeps_all_but_the_temperature)
{
    openAt("Head Office");
    // The pickers are set to the day before the workstation's clock, which makes the two stored
    // moments, date and temptime, distinguishable.
    m.DT75.choose(QDate(2024, 3, 14));
    m.Dt76.choose(QDateTime(QDate(2024, 3, 14), QTime(7, 30, 4)));
    m.ComboBox63.choose("Korvash");
    m.ComboBox156.choose("1 of the four lights are on");
    m.Edit561.type("IR 9");
    // The comma stays in a temperature, whereas the same mark is dropped from the meter readings
    // below.
    m.Edit328.type("2,5");
    // One dot and one comma go, leaving "10205". The second meter loses its brackets and the blank
    // and becomes "441".
    m.Edit637.type("1.020,5");
    m.Edit648.type("(44 1)");
    m.Button141.click();
    ASSERT_EQ(m.Label1671.caption(), "Saved");

    EXPECT_EQ(stored("user"), "Nomsa");
    EXPECT_EQ(stored("branch"), "Korvash");
    EXPECT_EQ(stored("temp"), "2,5") << "no number format is checked";
    EXPECT_EQ(stored("surgep"), "1 of the four lights are on");
    EXPECT_EQ(stored("surgeir"), "IR 9");
    EXPECT_EQ(stored("waterm"), "10205");
    EXPECT_EQ(stored("waterm2"), "441");
    // Head office: the workstation's clock and the pickers.
    EXPECT_EQ(storedMoment("date"), MortLogWorkstationNow);
    EXPECT_EQ(storedMoment("temptime"), QDateTime(QDate(2024, 3, 14), QTime(7, 30, 4)));

    EXPECT_EQ(m.Edit328.text(), "");
    // The meter boxes show the cleaned text after the save, not what was typed.
    EXPECT_EQ(m.Edit637.text(), "10205");
    EXPECT_EQ(m.Edit648.text(), "441");
    EXPECT_EQ(m.Edit561.text(), "IR 9");
    EXPECT_EQ(m.ComboBox156.text(), "1 of the four lights are on");
    EXPECT_EQ(m.ComboBox63.text(), "Korvash");

    // The next reading of the site needs only the temperature.
    m.Edit328.type("3");
    // The kept branch, lights, incident number and meters pass the checks again, so this click
    // adds a second row.
    m.Button141.click();
    EXPECT_EQ(m.Label1671.caption(), "Saved");
    EXPECT_EQ(rowCount("morttemp"), 2);
}

TEST_F(MortuaryLog, a_town_operators_reading_carries_the_servers_time_whatever_the_pickers_show)
{
    openAt("Korvash");
    EXPECT_EQ(m.ComboBox63.text(), "Korvash");
    // Set from code to a date far from both clocks. If the pickers had any say for a town, January
    // would turn up in the row.
    m.DT75.setDateTime(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    m.Dt76.setDateTime(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    saveReading("4", "5511");
    ASSERT_EQ(m.Label1671.caption(), "Saved");
    EXPECT_EQ(stored("branch"), "Korvash");
    // Both columns must carry 08:01:02. The workstation's 14:05:09 in either one would mean that
    // the wrong clock was asked.
    EXPECT_EQ(storedMoment("date"), MortLogServerNow);
    EXPECT_EQ(storedMoment("temptime"), MortLogServerNow);

    // A branch that is not a town keeps the workstation's clock.
    openAt("Finance");
    // The same values as for the town, so the branch is the only reason for the different stamp.
    saveReading("4", "5511");
    ASSERT_EQ(m.Label1671.caption(), "Saved");
    EXPECT_EQ(stored("branch"), "Finance");
    EXPECT_EQ(storedMoment("date"), MortLogWorkstationNow);
    EXPECT_EQ(storedMoment("temptime"), MortLogWorkstationNow) << "the pickers, set to now and locked";
}

TEST_F(MortuaryLog, the_branch_box_shows_the_sites_last_readings_of_the_last_seven_days)
{
    // Eight days old and Saltrey's only row, so that site has nothing recent to show.
    insert("morttemp", {{"branch", "Saltrey"}, {"temptime", MortLogWorkstationNow.addDays(-8)}, {"waterm", "900"},
                        {"waterm2", "90"}});
    // Inside the seven days but older than the next row. The labels must show 710 and 71, not this
    // one.
    insert("morttemp", {{"branch", "Fenrock"}, {"temptime", MortLogWorkstationNow.addDays(-6)}, {"waterm", "700"},
                        {"waterm2", "70"}});
    insert("morttemp", {{"branch", "Fenrock"}, {"temptime", MortLogWorkstationNow.addDays(-1)}, {"waterm", "710"},
                        {"waterm2", "71"}});
    openAt("Head Office");
    m.ComboBox63.choose("Fenrock");
    EXPECT_EQ(m.Label2284.caption(), "710");
    EXPECT_EQ(m.Label2285.caption(), "71");
    // Fenrock's figures are still showing here, so the labels must be emptied and not merely left
    // alone when a site has no recent reading.
    m.ComboBox63.choose("Saltrey");
    EXPECT_EQ(m.Label2284.caption(), "");
    EXPECT_EQ(m.Label2285.caption(), "");
    // Fills the labels again first, so that their going blank can be put down to the typing.
    m.ComboBox63.choose("Fenrock");
    m.ComboBox63.type("Fe");
    EXPECT_EQ(m.Label2284.caption(), "") << "fewer than three characters name no site";
}

TEST_F(MortuaryLog, close_hides_the_log)
{
    openAt("Korvash");
    // Hides the whole log, whereas Button150 and Button474 shut only a chart panel on it.
    m.Button142.click();
    EXPECT_FALSE(m.morttemp.visible());
}

} // namespace
