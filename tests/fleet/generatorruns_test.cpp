// A generator's runs and fuel against the real server: runs started and
// ended on the run panel, the fuel movements, the manager's confirmation,
// Next Auth, and the totals when several workstations book at once.

#include "app/rights.h"
#include "fleet/generatorruns.h"
#include "fleet/generatorscreen.h"
#include "support/atonce.h"
#include "generatortest.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>

namespace {

using testsupport::rightsWith;

// Drives the generator screen's panels the way an operator does and then reads the generat and
// genevent rows back as joined text. Most tests follow one path: a generator row is inserted,
// chosen by its key, and a run or fuel panel is filled and confirmed, so the totals, the event and
// the labels can be compared. The tests with several workstations leave the widgets aside and call
// the fleet functions, each worker on its own connection. The clock stands at 09:07:03 on
// 18/03/2024, which the expected minutes and default times rely on.
class GeneratorRuns : public testsupport::GeneratorTest
{
protected:
    void SetUp() override
    {
        GeneratorTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before the screen is touched.
        if (HasFatalFailure())
            return;
        g().Messages2Click();
    }

    qint64 generator(std::initializer_list<testsupport::Cell> cells)
    {
        // The click from SetUp is repeated after the insert, so the screen does not depend on what
        // it read before the row existed.
        const qint64 id = insert("generat", cells);
        g().Messages2Click();
        return id;
    }

    /** What choosing the generator in the list leaves: its details in front, its key and totals shown. */
    void choose(qint64 id)
    {
        g().details.Panel117.show();
        g().details.Panel117.bringToFront();
        // The key goes in before refreshDetails, which takes no argument and has to find the
        // chosen generator on the screen.
        g().details.Label1825.setCaption(QString::number(id));
        g().refreshDetails();
    }

    /** The run panel as the operator fills it. */
    void run(const QDateTime& start, const QDateTime& end, const QString& startAuth = QStringLiteral("A-17"))
    {
        // The click has to come first: it fills the panel itself, with an open run's start and the
        // present time, and empties Edit650, so values typed earlier would be lost.
        g().details.Button285.click();
        // Start and end each have one picker for the date and one for the time. Both get the full
        // value, so the pair always agrees.
        g().run.dt112.setDateTime(start);
        g().run.dt113.setDateTime(start);
        g().run.dt114.setDateTime(end);
        g().run.dt116.setDateTime(end);
        g().run.Edit507.setText(QStringLiteral("Power cut"));
        // This text ends up as lastir when a run starts and as the event's irnr when it ends. An
        // empty one makes the panel refuse the run.
        g().run.Edit650.setText(startAuth);
        g().run.Edit652.setText(QStringLiteral("E-18"));
        g().run.Edit653.setText(QStringLiteral("IR 55"));
        g().run.Button284.click();
    }

    QString totals(qint64 id)
    {
        // The order is run minutes, litres in the generator, litres at the branch. A NULL column
        // reads as empty text, so 2880 minutes, 10 litres and no branch figure give "2880|10|".
        return row(QStringLiteral("SELECT runmin, fuelingen, fuelatbr FROM generat WHERE tranid = %1").arg(id));
    }

    // Selecting each column lets a before-and-after comparison notice a write to a column the test
    // does not name.
    QString wholeRow(qint64 id) { return row(QStringLiteral("SELECT * FROM generat WHERE tranid = %1").arg(id)); }

    // Counts the events of all generators together, so a test that expects a fixed number needs
    // the table free of earlier events.
    qint64 events() { return row(QStringLiteral("SELECT COUNT(*) FROM genevent")).toLongLong(); }

    /** The event list's rows under its header, the hidden key left out, empty rows too. */
    QStringList listed()
    {
        QStringList out;
        for (int r = 1; r < g().details.sg44.rowCount(); ++r) {
            QStringList cells = g().details.sg44.rowCells(r);
            // The last cell is the event's key, which the server hands out and a test cannot
            // predict. Its presence is checked separately.
            cells.removeLast();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
};

// One generator as stored, the run booked on it, and what must be found afterwards. The expected
// avrun is the new minute total divided by the litres in the generator with the fraction dropped:
// 100 + 90 = 190 minutes over 4 litres is 47.5, stored as 47. Without litres it is 0.
struct RunCase
{
    const char* name;
    // A null pointer stands for SQL NULL, which has to count as 0 minutes: the 45-minute run then
    // gives a total of 45.
    const char* runmin;
    const char* fuelingen;
    QDateTime start, end;
    const char* newRunmin;
    const char* avrun;
};

TEST_F(GeneratorRuns, a_run_ended_adds_its_minutes_between_start_and_end_and_records_the_run)
{
    const RunCase cases[] = {
        {"same day", "100", "4", QDateTime(Day, QTime(10, 0)), QDateTime(Day, QTime(11, 30)), "190", "47"},
        // The dates count: two hours over midnight are 120 minutes, not 1320.
        {"overnight", "100", "4", QDateTime(Day, QTime(23, 0)), QDateTime(Day.addDays(1), QTime(1, 0)), "220", "55"},
        {"no litres yet", nullptr, "", QDateTime(Day, QTime(10, 0)), QDateTime(Day, QTime(10, 45)), "45", "0"},
    };
    for (const RunCase& c : cases) {
        // The checks below read the first event without naming a generator and expect a count of
        // 1, so the previous case's event has to go.
        exec(QStringLiteral("DELETE FROM genevent"));
        const qint64 id = generator({{"assetnr", c.name},
                                     {"branch", "Korvash"},
                                     {"runmin", c.runmin ? data::Value(QString::fromLatin1(c.runmin)) : data::Value(data::null)},
                                     {"fuelingen", c.fuelingen},
                                     {"laststart", c.start},
                                     {"manconf", "Kim Vos"}});
        choose(id);
        run(c.start, c.end);

        // Ending a run puts laststart back to 01/01/1970, the value of a generator with no open
        // run, and the manager's name back to N, so the new run needs a confirmation of its own.
        EXPECT_EQ(row(QStringLiteral("SELECT runmin, laststart, manconf, irnr2 FROM generat WHERE tranid = %1").arg(id)),
                  QStringLiteral("%1|01/01/1970|N|IR 55").arg(QLatin1String(c.newRunmin)))
            << c.name;
        // curtime is only tested for being filled, since its value is not known beforehand. The
        // start authorisation A-17 lands in irnr, the end authorisation E-18 in endauth.
        EXPECT_EQ(row(QStringLiteral("SELECT generat, genwhat, starttime, endtime, gennote, genuser, avrun, irnr, "
                                     "endauth, irnr2, curtime IS NOT NULL FROM genevent")),
                  QStringLiteral("%1|RUN|%2|%3|Power cut|Sipho|%4|A-17|E-18|IR 55|1")
                      .arg(QString::number(id), c.start.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                           c.end.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), QLatin1String(c.avrun)))
            << c.name;
        EXPECT_EQ(events(), 1) << c.name;
        EXPECT_EQ(g().run.Label1824.caption(), QStringLiteral("Start generator ?")) << c.name;
        EXPECT_EQ(g().details.Label1833.caption(), QLatin1String(c.newRunmin)) << c.name;
    }
}

TEST_F(GeneratorRuns, the_run_event_copies_the_safety_confirmations_with_their_seconds)
{
    // The odd seconds, 7 and 59, would show a copy that cuts the confirmation times to the minute.
    const qint64 id = generator({{"assetnr", "GEN-01"},
                                 {"runmin", "0"},
                                 {"fuelingen", "10"},
                                 {"sauser", "Lee Ray"},
                                 {"satime", QDateTime(Day, QTime(8, 1, 7))},
                                 {"sawuser", "Thandi Mbeki"},
                                 {"sawtime", QDateTime(Day, QTime(8, 2, 59))}});
    choose(id);
    // Two full days are 2 x 1440 = 2880 minutes, and over 10 litres that makes an avrun of 288.
    run(QDateTime(Day, QTime(8, 30)), QDateTime(Day.addDays(2), QTime(8, 30)));
    EXPECT_EQ(row(QStringLiteral("SELECT endtime, sauser, satime, sawuser, sawtime, avrun FROM genevent")),
              QStringLiteral("20/03/2024 08:30:00|Lee Ray|18/03/2024 08:01:07|Thandi Mbeki|18/03/2024 08:02:59|288"));
    EXPECT_EQ(totals(id), QStringLiteral("2880|10|"));
}

TEST_F(GeneratorRuns, an_end_equal_to_the_start_starts_the_run_and_records_no_event)
{
    // The stored confirmation "Kim" is there to show that starting a run leaves it alone; ending
    // one sets it to N.
    const qint64 id = generator({{"assetnr", "GEN-01"}, {"runmin", "100"}, {"fuelingen", "4"}, {"manconf", "Kim"}});
    choose(id);
    const QDateTime start(Day, QTime(9, 5));
    // Equal times mean "started, not yet ended": the start is kept in laststart, the minutes stay
    // at 100 and no event is written until an end is given.
    run(start, start);
    EXPECT_EQ(row(QStringLiteral("SELECT runmin, laststart, lastnote, lastuser, lastir, irnr2, manconf FROM generat")),
              QStringLiteral("100|18/03/2024 09:05:00|Power cut|Sipho|A-17|IR 55|Kim"));
    EXPECT_EQ(events(), 0);
    EXPECT_TRUE(g().run.Label1824.visible());
    EXPECT_EQ(g().run.Label1824.caption(), QStringLiteral("Waiting for end time."));

    // "Run" again keeps the open run's start; the end is now. Update then ends it.
    g().details.Button285.click();
    EXPECT_EQ(g().run.dt112.date(), Day);
    EXPECT_EQ(g().run.dt113.time(), QTime(9, 5));
    // The offered end is the clock's full time, 09:07:03, while the start comes from the stored
    // run.
    EXPECT_EQ(g().run.dt116.time(), Now.time());
    // The start authorisation is not carried over from the open run, so it must be typed again
    // before Update accepts the end.
    EXPECT_TRUE(g().run.Edit650.text().isEmpty());
    g().run.Edit650.setText(QStringLiteral("A-17"));
    g().run.Button284.click();
    // From 09:05 to 09:07 is 2 minutes, so 100 becomes 102, and 102 over 4 litres is 25.5, stored
    // as 25. The clock's 3 seconds are gone from the stored end time.
    EXPECT_EQ(totals(id), QStringLiteral("102|4|"));
    EXPECT_EQ(row(QStringLiteral("SELECT starttime, endtime, avrun FROM genevent")),
              QStringLiteral("18/03/2024 09:05:00|18/03/2024 09:07:00|25"));
}

TEST_F(GeneratorRuns, an_end_before_the_start_or_no_start_auth_writes_nothing)
{
    const qint64 id = generator({{"assetnr", "GEN-01"}, {"runmin", "100"}, {"fuelingen", "4"}});
    choose(id);
    // Taken after the generator is chosen, so a difference found later can only come from the run
    // panel.
    const QString before = wholeRow(id);

    run(QDateTime(Day, QTime(11, 0)), QDateTime(Day, QTime(10, 0)));
    EXPECT_EQ(wholeRow(id), before);
    EXPECT_EQ(events(), 0);
    // The panel stays open after a refusal, so the operator can correct the times.
    EXPECT_TRUE(g().run.Panel118.visible());
    EXPECT_EQ(g().run.Label1824.caption(), QStringLiteral("The end time is before the start time."));
    // Label2297 turns red for a missing start authorisation. Here one was given, so it must stay
    // black although the run is refused for its times.
    EXPECT_EQ(g().run.Label2297.fontColour(), ui::colour::Black);

    // The times are valid this time, which leaves the empty authorisation as the only reason to
    // refuse.
    run(QDateTime(Day, QTime(10, 0)), QDateTime(Day, QTime(11, 0)), QString());
    EXPECT_EQ(g().run.Label2297.fontColour(), ui::colour::Red);
    EXPECT_EQ(wholeRow(id), before);
    EXPECT_EQ(events(), 0);
}

TEST_F(GeneratorRuns, a_stored_run_total_that_is_no_whole_number_ends_the_run_with_an_error_and_writes_nothing)
{
    // Reading "2.5" as 0 or 2 would overwrite the stored total with 60 or 62. The run has to stop
    // instead, before the generator or the event is written.
    const qint64 id = generator({{"assetnr", "GEN-01"}, {"runmin", "2.5"}, {"fuelingen", "4"}});
    choose(id);
    const QString before = wholeRow(id);
    run(QDateTime(Day, QTime(10, 0)), QDateTime(Day, QTime(11, 0)));
    EXPECT_EQ(wholeRow(id), before);
    EXPECT_EQ(events(), 0);
    EXPECT_EQ(desktop.errors().size(), 1);
}

TEST_F(GeneratorRuns, fuel_movements_book_their_event_and_change_the_totals)
{
    // The three movements below build on each other: 50 litres at the branch go to 30, 25 and then
    // 225, while the generator goes from 100 to 120 and stays there. The 7 run minutes must not
    // move.
    const qint64 id = generator({{"assetnr", "GEN-01"}, {"fuelatbr", "50"}, {"fuelingen", "100"}, {"runmin", "7"}});
    choose(id);

    g().details.Button287.click();
    EXPECT_TRUE(g().fuel.Panel119.visible());
    EXPECT_EQ(g().fuel.dt121.date(), Day);
    EXPECT_EQ(g().fuel.dt122.time(), Now.time());
    // The date and time differ from the offered ones, so the event can be seen to take what was
    // typed. The 31 seconds are dropped: it is stored as 14:20:00.
    g().fuel.dt121.setDate(Day.addDays(-1));
    g().fuel.dt122.setTime(QTime(14, 20, 31));
    g().fuel.Edit508.setText(QStringLiteral("20"));
    g().fuel.Button288.click();
    // Fuel put into the generator is taken from the branch: 100 + 20 and 50 - 20.
    EXPECT_EQ(totals(id), QStringLiteral("7|120|30"));
    EXPECT_FALSE(g().fuel.Panel119.visible());
    EXPECT_EQ(g().details.Label1830.caption(), QStringLiteral("30"));
    EXPECT_EQ(g().details.Label1831.caption(), QStringLiteral("120"));

    g().details.Button287.click();
    // This movement has a date but no time of its own, so its event starts at 00:00:00. The 5
    // litres leave the branch without reaching the generator and are booked as -5.
    g().fuel.dt136.setDate(Day.addDays(-2));
    g().fuel.Edit696.setText(QStringLiteral("5"));
    g().fuel.Button527.click();
    EXPECT_EQ(totals(id), QStringLiteral("7|120|25"));

    g().details.Button287.click();
    g().fuel.dt123.setDate(Day);
    g().fuel.dt124.setTime(QTime(8, 0));
    // The blanks around the number must not stop it from being read as 200.
    g().fuel.Edit509.setText(QStringLiteral(" 200 "));
    g().fuel.Button289.click();
    EXPECT_EQ(totals(id), QStringLiteral("7|120|225"));

    // Ordering by tranid gives the order of booking, which differs from the order of the start
    // times here: the 17th, the 16th, the 18th. The server turns the dates into text itself, hence
    // the year in front.
    EXPECT_EQ(row(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(',', genwhat, quan, starttime, genuser, "
                                 "curtime IS NOT NULL) ORDER BY tranid SEPARATOR ';') FROM genevent")),
              QStringLiteral("FUEL GEN,20,2024-03-17 14:20:00,Sipho,1;FUEL BRA,-5,2024-03-16 00:00:00,Sipho,1;"
                             "FUEL BRA,200,2024-03-18 08:00:00,Sipho,1"));

    // "2.5" is refused before anything is written; the box keeps it.
    g().details.Button287.click();
    g().fuel.Edit508.setText(QStringLiteral("2.5"));
    g().fuel.Button288.click();
    EXPECT_EQ(totals(id), QStringLiteral("7|120|225"));
    EXPECT_EQ(events(), 3);
    // Keeping the refused text lets the operator correct it. The panel's other bookings still
    // stand at three events.
    EXPECT_EQ(g().fuel.Edit508.text(), QStringLiteral("2.5"));
    EXPECT_EQ(desktop.errors().size(), 1);

    // An empty box does nothing.
    g().fuel.Edit508.setText(QString());
    g().fuel.Button288.click();
    EXPECT_EQ(events(), 3);
}

TEST_F(GeneratorRuns, the_event_list_shows_runs_and_fuel_newest_start_first_with_no_end_before_1981)
{
    const qint64 id = generator({{"assetnr", "GEN-01"}, {"runmin", "90"}});
    // The second generator has an event of its own, which must not appear in the first one's list.
    const qint64 other = generator({{"assetnr", "GEN-02"}});
    // An end in 1970 stands for no end and is shown as an empty cell, the same as the missing
    // endtime of the FUEL BRA row.
    insert("genevent", {{"generat", id}, {"genwhat", "FUEL GEN"}, {"quan", "20"}, {"genuser", "Ann"},
                        {"starttime", QDateTime(Day, QTime(7, 0))}, {"endtime", QDateTime(QDate(1970, 1, 1), QTime(0, 0))}});
    // Both avrun and quan are filled to show which one the list takes: a run shows its avrun of
    // 45, not the 9, while a fuel row shows its quan.
    insert("genevent", {{"generat", id}, {"genwhat", "RUN"}, {"avrun", "45"}, {"quan", "9"}, {"genuser", "Ben"},
                        {"starttime", QDateTime(Day, QTime(9, 0))}, {"endtime", QDateTime(Day, QTime(10, 30))}});
    insert("genevent", {{"generat", id}, {"genwhat", "FUEL BRA"}, {"quan", "-5"}, {"genuser", "Cas"},
                        {"starttime", QDateTime(Day.addDays(-1), QTime(0, 0))}});
    // With the latest start this row would come first, but FUEL PLAN entries are left out of the
    // list.
    insert("genevent", {{"generat", id}, {"genwhat", "FUEL PLAN"}, {"quan", "300"},
                        {"starttime", QDateTime(Day.addDays(1), QTime(0, 0))}});
    insert("genevent", {{"generat", other}, {"genwhat", "RUN"}, {"starttime", QDateTime(Day, QTime(11, 0))}});
    choose(id);
    EXPECT_EQ(g().details.sg44.rowCells(0), fleet::GeneratorDetailsPanel::EventHeadings);
    // A width of -1 keeps the key column out of sight, while its cells still hold the keys.
    EXPECT_EQ(g().details.sg44.colWidth(5), -1);
    EXPECT_EQ(listed(), (QStringList{"18/03/2024 09:00:00|18/03/2024 10:30:00|Ben|RUN|45",
                                     "18/03/2024 07:00:00||Ann|FUEL GEN|20",
                                     "17/03/2024 00:00:00||Cas|FUEL BRA|-5"}));
    EXPECT_FALSE(g().details.sg44.cell(5, 1).isEmpty());
    EXPECT_EQ(g().details.Label1833.caption(), QStringLiteral("90"));
    // The generator was inserted without litres, and the label shows 0 for the missing value.
    EXPECT_EQ(g().details.Label1831.caption(), QStringLiteral("0"));

    choose(other);
    EXPECT_EQ(listed(), QStringList{"18/03/2024 11:00:00|||RUN|"});

    // A generator without events: the header and one empty row.
    choose(generator({{"assetnr", "GEN-03"}}));
    EXPECT_EQ(g().details.sg44.rowCount(), 2);
    // Five empty cells joined by bars give four bars; the sixth cell, the key, has been removed.
    EXPECT_EQ(listed(), QStringList{"||||"});
}

TEST_F(GeneratorRuns, next_auth_hands_out_the_stored_number_and_raises_it)
{
    // A generator that has never handed out a number holds NULL: the first press shows 1 and
    // stores 2.
    generator({{"assetnr", "GEN-01"}, {"nextauth", data::null}});
    generator({{"assetnr", "GEN-02"}, {"nextauth", "12x"}});
    // Read back from the table, so the later comparison is with what the server really stored for
    // "12x".
    const QString kept = row(QStringLiteral("SELECT nextauth FROM generat WHERE assetnr = 'GEN-02'"));
    // The presses run in this order and build on each other. After GEN-01 has given out 1 and 2,
    // no choice, an unknown generator and a stored text that is no number must each leave its 3
    // untouched.
    const struct
    {
        const char* asset;
        const char* shown;
        const char* stored;
    } presses[] = {
        {"GEN-01", "1", "2"},
        {"GEN-01", "2", "3"},
        {"", "Select Generator", "3"},
        {"GEN-99", "Error", "3"},
        {"GEN-02", "Error", "3"},
    };
    for (const auto& p : presses) {
        g().ComboBox206.setText(QString::fromLatin1(p.asset));
        g().Button486.click();
        EXPECT_EQ(g().Edit654.text(), QLatin1String(p.shown)) << p.asset;
        EXPECT_EQ(row(QStringLiteral("SELECT nextauth FROM generat WHERE assetnr = 'GEN-01'")), QLatin1String(p.stored))
            << p.asset;
    }
    EXPECT_EQ(row(QStringLiteral("SELECT nextauth FROM generat WHERE assetnr = 'GEN-02'")), kept);
}

TEST_F(GeneratorRuns, next_auth_taken_on_workstations_at_once_gives_each_its_own_number)
{
    generator({{"assetnr", "GEN-01"}, {"nextauth", "40"}});
    constexpr int Workstations = 6;
    std::mutex m;
    std::set<qint64> numbers;
    // CountAtOnce gives back how many workers returned true. Each one takes its number on its own
    // connection, as separate workstations would.
    const int taken = testsupport::CountAtOnce(params(), Workstations, [&](data::Connection& own, int) {
        const std::optional<qint64> n = fleet::TakeNextAuth(own, QStringLiteral("GEN-01"));
        if (!n)
            return false;
        // The set is shared between threads and needs the lock. It is taken after TakeNextAuth, so
        // the calls themselves can still overlap.
        std::lock_guard lock(m);
        // insert reports false for a number already in the set, so a number given out twice lowers
        // the count of successes.
        return numbers.insert(*n).second;
    });
    EXPECT_EQ(taken, Workstations);
    EXPECT_EQ(*numbers.begin(), 40);
    // Six different numbers with 40 as the lowest and 45 as the highest leave no room for a gap.
    // The next one stored is then 46.
    EXPECT_EQ(*numbers.rbegin(), 40 + Workstations - 1);
    EXPECT_EQ(row(QStringLiteral("SELECT nextauth FROM generat")), QString::number(40 + Workstations));
}

TEST_F(GeneratorRuns, the_managers_confirmation_needs_right_108)
{
    const qint64 id = generator({{"assetnr", "GEN-01"}, {"manconf", "N"}, {"laststart", QDateTime(Day, QTime(8, 0))}});
    choose(id);
    // The button is shown by hand, so the outcome depends on the right held at the click and not
    // on whether the refresh had hidden the button.
    g().details.Button319.show();
    form.login.SecureString = rightsWith({101});
    g().details.Button319.click();
    // Without right 108 the click writes nothing: manconf stays N and the time stays NULL, which
    // reads as the empty text after the bar.
    EXPECT_EQ(row(QStringLiteral("SELECT manconf, manconftime FROM generat")), QStringLiteral("N|"));

    form.login.SecureString = rightsWith({101, 108});
    g().details.Button319.show();
    g().details.Button319.click();
    EXPECT_EQ(row(QStringLiteral("SELECT manconf, manconftime IS NOT NULL FROM generat")), QStringLiteral("Sipho|1"));
    EXPECT_FALSE(g().details.Button319.visible());
}

TEST_F(GeneratorRuns, runs_and_fuel_booked_on_workstations_at_once_are_all_counted)
{
    // Each round adds 2 x 60 run minutes, 10 litres to the generator and, at the branch, 30 - 10 =
    // 20 litres. Three rounds from 0, 0 and 100 give 360, 30 and 160. A booking that overwrote
    // another's total would leave a smaller or larger figure.
    const qint64 id = generator({{"assetnr", "GEN-01"}, {"runmin", "0"}, {"fuelingen", "0"}, {"fuelatbr", "100"}});
    const QString gen = QString::number(id);
    constexpr int Rounds = 3;
    for (int round = 0; round < Rounds; ++round) {
        const int done = testsupport::CountAtOnce(params(), 4, [&](data::Connection& own, int i) {
            if (i < 2) {
                // opened is left unset: these are two separate runs with the same times, so both
                // must count.
                fleet::GeneratorRun r;
                r.generator = gen;
                r.start = QDateTime(Day, QTime(10, 0));
                r.end = QDateTime(Day, QTime(11, 0));
                r.startAuth = QStringLiteral("A");
                r.user = QStringLiteral("W%1").arg(i);
                return fleet::EndGeneratorRun(own, r);
            }
            fleet::BookGeneratorFuel(own, gen, i == 2 ? fleet::FuelMovement::ToGenerator : fleet::FuelMovement::ToBranch,
                                     i == 2 ? 10 : 30, Now, QStringLiteral("W%1").arg(i));
            return true;
        });
        EXPECT_EQ(done, 4);
    }
    EXPECT_EQ(totals(id), QStringLiteral("%1|%2|%3").arg(120 * Rounds).arg(10 * Rounds).arg(100 + 20 * Rounds));
    EXPECT_EQ(events(), 4 * Rounds);
}

TEST_F(GeneratorRuns, one_open_run_ended_at_two_workstations_at_once_is_counted_once)
{
    // Both workstations pass this as the run they saw open. The first to finish resets laststart,
    // so the second no longer finds that run and gets false.
    const QDateTime opened(Day, QTime(7, 15));
    const qint64 id = generator({{"assetnr", "GEN-02, \"Saltrey\" yard"}, {"runmin", "0"}, {"fuelingen", "12"},
                                 {"laststart", opened}, {"lastnote", "Load-shedding, stage 4"}});
    const QString gen = QString::number(id);
    // Two calls may happen not to overlap in a single round, so the race is repeated many times.
    constexpr int Rounds = 50;
    int twice = 0;
    for (int round = 0; round < Rounds; ++round) {
        // The previous round ended the run and cleared its start and confirmation, so it is opened
        // again before the next pair begins.
        exec(QStringLiteral("UPDATE generat SET laststart = '2024-03-18 07:15:00', manconf = 'Zoë Naidoo' "
                            "WHERE tranid = %1").arg(id));
        const int ended = testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int i) {
            fleet::GeneratorRun r;
            r.generator = gen;
            r.opened = opened; // both screens show the run open since 07:15
            r.start = opened;
            r.end = QDateTime(Day, QTime(8, 15));
            r.startAuth = QStringLiteral("A-%1").arg(round);
            r.user = i == 0 ? QStringLiteral("Sipho Dlamini") : QStringLiteral("Annelie du Plessis");
            return fleet::EndGeneratorRun(own, r);
        });
        EXPECT_EQ(ended, 1) << "round " << round;
        // Only double counting is added up here. A round in which neither workstation ended the
        // run is caught by the check above.
        twice += ended == 2;
    }
    EXPECT_EQ(twice, 0) << twice << " of " << Rounds << " rounds counted the run twice";
    // One hour per round makes 50 x 60 = 3000 minutes; with both ends counted, a round would add
    // 120.
    EXPECT_EQ(totals(id).section(QLatin1Char('|'), 0, 0), QString::number(60 * Rounds));
    EXPECT_EQ(events(), Rounds);
}

TEST_F(GeneratorRuns, a_run_ended_meanwhile_at_another_workstation_is_not_ended_again_and_the_panel_shows_it)
{
    const QDateTime opened(Day, QTime(7, 15));
    const qint64 id = generator({{"assetnr", "GEN-03"}, {"runmin", "30"}, {"fuelingen", "0"}, {"laststart", opened}});
    choose(id);
    // The panel takes in the open run's start of 07:15 now, before the other desk ends it.
    g().details.Button285.click();
    // The other desk ends the run while this panel shows it open.
    fleet::GeneratorRun other;
    other.generator = QString::number(id);
    other.opened = opened;
    other.start = opened;
    other.end = QDateTime(Day, QTime(8, 15));
    other.startAuth = QStringLiteral("B-1");
    other.user = QStringLiteral("Annelie du Plessis");
    {
        data::Connection second(params());
        // The rest of the test means nothing unless the other desk really ended the run, so a
        // failure stops it here.
        ASSERT_TRUE(fleet::EndGeneratorRun(second, other));
    }
    // This end differs from the other desk's: a second count would add 120 minutes to the 90
    // already stored.
    g().run.dt114.setDateTime(QDateTime(Day, QTime(9, 15)));
    g().run.dt116.setDateTime(QDateTime(Day, QTime(9, 15)));
    g().run.Edit650.setText(QStringLiteral("A-17"));
    g().run.Button284.click();

    EXPECT_EQ(totals(id).section(QLatin1Char('|'), 0, 0), "90") << "the other desk's hour alone";
    EXPECT_EQ(events(), 1);
    EXPECT_EQ(desktop.messages().size(), 1u);
    // After the refusal the panel no longer shows the run as open but is ready for a new start.
    EXPECT_EQ(g().run.Label1824.caption(), QStringLiteral("Start generator ?"));
}

TEST_F(GeneratorRuns, the_close_buttons_hide_their_panels)
{
    const qint64 id = generator({{"assetnr", "GEN-01"}});
    choose(id);
    // Each panel is opened before its close button is pressed, so being hidden afterwards is the
    // button's doing. The details panel and then the whole screen go last, since the buttons used
    // before sit on them.
    g().details.Button285.click();
    g().run.Button286.click();
    EXPECT_FALSE(g().run.Panel118.visible());
    g().details.Button287.click();
    g().fuel.Button290.click();
    EXPECT_FALSE(g().fuel.Panel119.visible());
    g().details.Button283.click();
    EXPECT_FALSE(g().details.Panel117.visible());
    g().Button272.click();
    EXPECT_FALSE(g().Generate.showing());
}

} // namespace
