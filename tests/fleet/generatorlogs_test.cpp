// A generator chosen on the generator screen against the real server: its
// details with the consumption lines, the run panel for an open run or for
// none, the safety sign-offs and who may give them, a past run reviewed,
// the inspection and the next service.

#include "app/rights.h"
#include "data/error.h"
#include "fleet/generatorsafety.h"
#include "fleet/generatorscreen.h"
#include "support/atonce.h"
#include "generatortest.h"

#include <gtest/gtest.h>

namespace {

using testsupport::rightsWith;

// Works the generator screen's panels the way an operator would and checks both what they show and
// what reaches generat, genevent, geninsp and genserv. A test stores its rows, sets who is at work
// if the default operator will not do, chooses the generator from the list, and then presses the
// buttons of a panel. The order matters, because the panels decide what is ticked, enabled or
// visible when a generator or one of its runs is selected. The fixtures for services and for fuel
// planning further down build on this one and reach their panels through the same choice from the
// list.
class GeneratorLogs : public testsupport::GeneratorTest
{
protected:
    // The two settings name who may sign beyond the branch rules: Kim Vos may give the "explained"
    // sign-off and Lee Ray the "closed" one.
    GeneratorLogs()
        : GeneratorTest(QStringLiteral("GeneratorAuthOperators=Kim Vos\nGenRunClosers=Lee Ray\n"))
    {
    }

    // Changes the login fields only and refreshes nothing on the screen. Select the generator or
    // the run again afterwards to see boxes enabled by the new operator's rights; handlers clicked
    // later see the new operator too.
    void as(const QString& name, const QString& branch, const QString& rights)
    {
        form.login.UserName = name;
        form.login.UserBranch = branch;
        form.login.SecureString = rights;
    }

    /** The screen opened and the generator's row of the list chosen. */
    void choose(qint64 id)
    {
        // The list is opened anew on each call, so rows stored since the last call can be found.
        g().Messages2Click();
        // Row 0 is the heading, and column 0 holds the generator's id as text.
        for (int r = 1; r < g().sg27.rowCount(); ++r)
            if (g().sg27.cell(0, r) == QString::number(id)) {
                g().sg27.selectCell(1, r);
                return;
            }
        // A fatal failure leaves this helper only. The calling test runs on, so the checks after
        // it may fail as well when the generator is not listed.
        FAIL() << "generator " << id << " not listed";
    }

    // A stored laststart is what sets this row apart from the generators without an open run. The
    // sign-off time lies before the start, 08:10:42 against 08:15, so the two can't be mixed up in
    // the checks, and manconf "N" means the run still waits for the manager.
    qint64 openRun(const char* sauser = "", const char* manconf = "N")
    {
        return insert("generat", {{"assetnr", "GEN-01"},
                                  {"runmin", "100"},
                                  {"fuelingen", "3"},
                                  {"laststart", QDateTime(Day, QTime(8, 15))},
                                  {"lastnote", "Power cut"},
                                  {"sauser", sauser},
                                  {"satime", QDateTime(Day, QTime(8, 10, 42))},
                                  {"manconf", manconf}});
    }
};

// Calls the two functions directly, with no fixture, since they need neither a screen nor a
// database.
TEST(GeneratorConsumption, the_lines_come_from_whole_totals_and_are_empty_without_both)
{
    // The first line divides minutes by litres and keeps two decimals: 100 / 3 gives 33.33 and 600
    // / 100 gives 6.00. The second is litres * 60 / minutes without trailing zeros: 3 * 60 / 100
    // gives 1.8, 100 * 60 / 601 gives 9.983 and 100 * 60 / 600 gives 10. An empty or zero total on
    // either side leaves both lines empty, so neither division meets a zero.
    const struct
    {
        const char* runmin;
        const char* fuelingen;
        const char* perLitre;
        const char* perHour;
    } cases[] = {
        {"100", "3", "Minutes / Litre : 33.33", "Litre / Hour : 1.8"},
        {"601", "100", "Minutes / Litre : 6.01", "Litre / Hour : 9.983"},
        {"600", "100", "Minutes / Litre : 6.00", "Litre / Hour : 10"},
        {"", "3", "", ""},
        {"100", "", "", ""},
        {"0", "3", "", ""},
        {"100", "0", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fleet::MinutesPerLitreLine(QLatin1String(c.runmin), QLatin1String(c.fuelingen)), QLatin1String(c.perLitre))
            << c.runmin << " " << c.fuelingen;
        EXPECT_EQ(fleet::LitresPerHourLine(QLatin1String(c.runmin), QLatin1String(c.fuelingen)), QLatin1String(c.perHour))
            << c.runmin << " " << c.fuelingen;
    }
    // Text that is no whole number is an error and not an empty line; a fraction such as "2.5"
    // counts as one too.
    EXPECT_THROW(fleet::MinutesPerLitreLine(QStringLiteral("2.5"), QStringLiteral("3")), data::DatabaseError);
    EXPECT_THROW(fleet::LitresPerHourLine(QStringLiteral("100"), QStringLiteral("x")), data::DatabaseError);
}

// In the table, Workshop and Head Office give the first three sign-offs by branch alone. At
// Korvash the operator's box is open to anyone listed, the official's only during an open run, and
// the other two only to names in the settings. No branch gives the right to close.
TEST_F(GeneratorLogs, who_may_give_each_sign_off)
{
    const struct
    {
        const char* name;
        const char* branch;
        // Matters for the official's box: the two rows for Ann differ in this flag alone, and the
        // answer turns from false to true.
        bool runOpen;
        // Expected answers, in the order in which the loop below asks for them.
        bool operatorBox, officialBox, explained, closed;
    } cases[] = {
        {"Sipho", "Workshop", false, true, true, true, false},
        {"Thandi", "Head Office", false, true, true, true, false},
        {"Ann", "Korvash", false, true, false, false, false},
        {"Ann", "Korvash", true, true, true, false, false},
        {"Kim Vos", "Korvash", false, true, false, true, false},
        {"Lee Ray", "Korvash", false, true, false, false, true},
        {"lee ray", "Korvash", false, true, false, false, false},
    };
    for (const auto& c : cases) {
        // Built from the table and the form's settings, not from the login fields, so no sign-in
        // or choice on the screen is needed for a case. "lee ray" fails where "Lee Ray" passes:
        // names are compared with their case.
        const fleet::SafetySigner who{QLatin1String(c.name), QLatin1String(c.branch), form.settings()};
        EXPECT_EQ(fleet::MaySignSafety(fleet::SafetyBox::Operator, who, c.runOpen), c.operatorBox) << c.name;
        EXPECT_EQ(fleet::MaySignSafety(fleet::SafetyBox::Official, who, c.runOpen), c.officialBox) << c.name;
        EXPECT_EQ(fleet::MaySignSafety(fleet::SafetyBox::Explained, who, c.runOpen), c.explained) << c.name;
        EXPECT_EQ(fleet::MaySignSafety(fleet::SafetyBox::Closed, who, c.runOpen), c.closed) << c.name;
    }
}

TEST_F(GeneratorLogs, a_generator_without_an_open_run_asks_for_a_start_and_its_sign_offs)
{
    // No laststart, so no run is open, although the row still carries the operator's name and the
    // totals of earlier use.
    const qint64 id = insert("generat", {{"assetnr", "GEN-01"},
                                         {"fuelatbr", "40"},
                                         {"runmin", "601"},
                                         {"fuelingen", "100"},
                                         {"irnr2", "IR 9"},
                                         {"lastinsp", QDateTime(QDate(2024, 2, 29), QTime(10, 0))},
                                         {"nextserv", "650 hours"},
                                         {"servdate", QDate(1999, 5, 1)},
                                         {"sauser", "Old Operator"},
                                         {"manconf", "N"}});
    choose(id);
    EXPECT_TRUE(g().details.Panel117.visible());
    EXPECT_EQ(g().details.Label1825.caption(), QString::number(id));
    EXPECT_EQ(g().details.Label1830.caption(), "40");
    EXPECT_EQ(g().details.Label1833.caption(), "601");
    EXPECT_EQ(g().details.Label1940.caption(), "Last Inspection : 29/02/2024");
    EXPECT_EQ(g().details.Label1834.caption(), "Minutes / Litre : 6.01");
    EXPECT_EQ(g().details.Label1835.caption(), "Litre / Hour : 9.983");
    EXPECT_EQ(g().run.Edit653.text(), "IR 9");
    EXPECT_EQ(g().details.Edit329.text(), "650 hours");
    // The stored next service date of 1999 is not shown; the picker offers the clock's day. A date
    // still ahead, such as 1 June 2024 in a later test, is shown as stored.
    EXPECT_EQ(g().details.dt220.date(), Day);
    EXPECT_EQ(g().run.Label1824.caption(), "Start generator ?");
    // Stays disabled until a sign-off for the coming run has been given.
    EXPECT_FALSE(g().run.Button284.enabled());
    EXPECT_FALSE(g().details.Button319.visible());
    EXPECT_EQ(g().run.dt112.date(), Day);
    EXPECT_EQ(g().run.dt114.date(), Day);
    // "Old Operator" belongs to an earlier run, so the name neither ticks the box nor fills the
    // label, and the box is free for a new sign-off.
    EXPECT_FALSE(g().safety.CheckBox500.checked());
    EXPECT_TRUE(g().safety.Label2307.caption().isEmpty());
    EXPECT_TRUE(g().safety.CheckBox500.enabled());
    EXPECT_TRUE(g().safety.CheckBox502.enabled());

    // Outside the yard the official's box waits for the official.
    as(QStringLiteral("Ann"), QStringLiteral("Korvash"), rightsWith({101}));
    // Choosing again is what applies the rules for Ann; until then the boxes stand as they were
    // set for the previous operator.
    choose(id);
    EXPECT_TRUE(g().safety.CheckBox500.enabled());
    EXPECT_FALSE(g().safety.CheckBox502.enabled());
    // Ticks set while the panels are filled must not pass through the sign-off, or merely looking
    // at a generator would overwrite the stored name.
    EXPECT_EQ(row(QStringLiteral("SELECT sauser FROM generat")), "Old Operator") << "setting the boxes records nothing";
}

TEST_F(GeneratorLogs, the_sign_offs_before_a_run_record_each_name_once_and_enable_update)
{
    // The old time lies well before the fake clock's day, so a renewed satime can be told from the
    // one left behind.
    const qint64 id = insert("generat", {{"assetnr", "GEN-01"}, {"sauser", "Old Operator"},
                                         {"satime", QDateTime(QDate(2024, 1, 2), QTime(7, 0))}});
    choose(id);
    g().details.Button285.click();
    g().run.Button487.click();
    EXPECT_TRUE(g().safety.Panel154.visible());
    EXPECT_EQ(g().safety.SafetyText.lines(), fleet::GeneratorSafetyPanel::SafetyLines);
    EXPECT_EQ(g().safety.SafetyText.lines().size(), 27);
    // Pins one line with its curly quotation marks, which a wrong text encoding would damage
    // without changing the number of lines.
    EXPECT_EQ(g().safety.SafetyText.lines()[5],
              QStringLiteral("5.Make sure that the engine switch on the Generator is in the \u201cON\u201d position."));

    // The name left from the last run is given anew.
    g().safety.CheckBox500.click();
    // The stored time is only required to be later than the old one, while the label is compared
    // to the second with the fake clock.
    EXPECT_EQ(row(QStringLiteral("SELECT sauser, satime > '2024-01-02 07:00' FROM generat")), "Sipho|1");
    EXPECT_EQ(g().safety.Label2307.caption(), "Sipho 18/03/2024 09:07:03");
    // One sign-off is enough to enable the button; the official's has not been given yet.
    EXPECT_TRUE(g().run.Button284.enabled());
    EXPECT_FALSE(g().safety.CheckBox500.enabled());

    // Switched off by hand, so that its being enabled further down can only come from the second
    // sign-off.
    g().run.Button284.setEnabled(false);
    // One minute on, 09:07:03 becomes 09:08:03. The two labels then differ, and the check after
    // next shows that the second sign-off leaves the first label alone.
    desktop.fakeClock().set(Now.addSecs(60));
    g().safety.CheckBox502.click();
    EXPECT_EQ(row(QStringLiteral("SELECT sauser, sawuser FROM generat")), "Sipho|Sipho");
    EXPECT_EQ(g().safety.Label2359.caption(), "Sipho 18/03/2024 09:08:03");
    EXPECT_EQ(g().safety.Label2307.caption(), "Sipho 18/03/2024 09:07:03");
    EXPECT_TRUE(g().run.Button284.enabled());

    // Unticking records nothing and keeps the names.
    const QString before = row(QStringLiteral("SELECT sauser, satime, sawuser, sawtime FROM generat"));
    // The box was locked by its own sign-off. Enabling it by hand lets the click reach the handler
    // with the box going from ticked to unticked.
    g().safety.CheckBox500.setEnabled(true);
    g().safety.CheckBox500.click();
    EXPECT_FALSE(g().safety.CheckBox500.checked());
    EXPECT_EQ(row(QStringLiteral("SELECT sauser, satime, sawuser, sawtime FROM generat")), before);

    // A branch operator may not give the official's sign-off before the run.
    as(QStringLiteral("Ann"), QStringLiteral("Korvash"), rightsWith({101}));
    choose(id);
    EXPECT_FALSE(g().safety.CheckBox502.enabled());
    // A disabled box is the first barrier and the handler's own check the second; forcing the box
    // open tests the second one.
    g().safety.CheckBox502.setEnabled(true);
    g().safety.CheckBox502.click();
    EXPECT_EQ(row(QStringLiteral("SELECT sauser, satime, sawuser, sawtime FROM generat")), before);
}

TEST_F(GeneratorLogs, an_open_run_shows_its_start_its_sign_offs_and_the_managers_button_by_right)
{
    const qint64 id = openRun("Lebo Mokoena");
    choose(id);
    EXPECT_EQ(g().run.Label1824.caption(), "Waiting for end time.");
    EXPECT_EQ(g().run.dt112.dateTime(), QDateTime(Day, QTime(8, 15)));
    // The end time starts out equal to the start, so the operator moves it on from there.
    EXPECT_EQ(g().run.dt116.dateTime(), QDateTime(Day, QTime(8, 15)));
    EXPECT_EQ(g().run.Edit507.text(), "Power cut");
    EXPECT_TRUE(g().safety.CheckBox500.checked());
    // A stored sign-off of the open run is shown ticked and locked, unlike the leftover name of a
    // generator with no run open.
    EXPECT_FALSE(g().safety.CheckBox500.enabled());
    EXPECT_EQ(g().safety.Label2307.caption(), "Lebo Mokoena 18/03/2024 08:10:42");
    // No official's name is stored for this run, so that box is still open to be signed.
    EXPECT_FALSE(g().safety.CheckBox502.checked());
    EXPECT_TRUE(g().safety.CheckBox502.enabled());
    EXPECT_TRUE(g().run.Button284.enabled());
    // The button needs three things together: an open run, right 108 and a manconf other than "Y".
    // The two steps below take away the right, then the missing confirmation.
    EXPECT_TRUE(g().details.Button319.visible());

    as(QStringLiteral("Sipho"), QStringLiteral("Workshop"), rightsWith({101}));
    choose(id);
    EXPECT_FALSE(g().details.Button319.visible()) << "without right 108";

    exec(QStringLiteral("UPDATE generat SET manconf = 'Y'"));
    as(QStringLiteral("Sipho"), QStringLiteral("Workshop"), rightsWith({101, 108}));
    choose(id);
    EXPECT_FALSE(g().details.Button319.visible()) << "confirmed";
    // After three selections, the last two under Sipho, the name and time are still those stored
    // at the start.
    EXPECT_EQ(row(QStringLiteral("SELECT sauser, satime FROM generat")), "Lebo Mokoena|18/03/2024 08:10:42");
}

TEST_F(GeneratorLogs, a_past_run_reviewed_shows_its_sign_offs_and_takes_the_review_boxes_by_the_rule)
{
    const qint64 id = insert("generat", {{"assetnr", "GEN-01"}});
    const qint64 event = insert("genevent", {{"generat", id},
                                             {"genwhat", "RUN"},
                                             {"starttime", QDateTime(Day, QTime(6, 0))},
                                             {"endtime", QDateTime(Day, QTime(7, 30))},
                                             {"gennote", "Storm"},
                                             {"irnr", "A-1"},
                                             {"endauth", "E-1"},
                                             {"irnr2", "IR 7"},
                                             {"sauser", "Lebo Mokoena"},
                                             {"satime", QDateTime(Day, QTime(5, 58, 11))}});
    // Right 108 is given on purpose: it shows the managers' button elsewhere but does not open the
    // review boxes, which go by branch and settings.
    as(QStringLiteral("Ann"), QStringLiteral("Korvash"), rightsWith({101, 108}));
    choose(id);
    // Column 5 holds the key of the event. A wrong row here would make the checks below
    // meaningless, so the test stops if it differs.
    ASSERT_EQ(g().details.sg44.cell(5, 1), QString::number(event));
    g().details.sg44.selectCell(0, 1);
    EXPECT_TRUE(g().run.Panel118.visible());
    // A run that is over can be looked at but not ended again.
    EXPECT_FALSE(g().run.Button284.enabled());
    EXPECT_EQ(g().run.Label2300.caption(), QString::number(event));
    EXPECT_EQ(g().run.dt114.dateTime(), QDateTime(Day, QTime(7, 30)));
    EXPECT_EQ(g().run.Edit507.text(), "Storm");
    EXPECT_EQ(g().run.Edit650.text(), "A-1");
    EXPECT_EQ(g().run.Edit652.text(), "E-1");
    EXPECT_EQ(g().run.Edit653.text(), "IR 7");
    // These are the names and times of the event row; the generator's own row has no sign-off in
    // this test.
    EXPECT_EQ(g().safety.Label2307.caption(), "Lebo Mokoena 18/03/2024 05:58:11");
    EXPECT_TRUE(g().run.CheckBox496.visible());
    EXPECT_FALSE(g().run.CheckBox496.enabled()) << "a branch operator outside GeneratorAuthOperators";
    EXPECT_FALSE(g().run.CheckBox497.enabled());
    // The handlers keep the rule too.
    for (ui::CheckBox* box : {&g().run.CheckBox496, &g().run.CheckBox497}) {
        // Enabled by force so that the click gets as far as the handler, which has to refuse Ann
        // by itself.
        box->setEnabled(true);
        box->click();
    }
    // The "-" stands for NULL, so this also proves that the refusal did not write empty names.
    EXPECT_EQ(row(QStringLiteral("SELECT COALESCE(safeuser, '-'), COALESCE(smuser, '-') FROM genevent")), "-|-");
    // Selecting the run again sets the boxes back from the stored row after the forced clicks.
    g().details.sg44.selectCell(0, 1);

    // The header row opens nothing.
    g().run.Button286.click();
    // The panel was still open from the last selection and has just been closed by Button286;
    // without that, its being hidden here would not say anything about the heading.
    g().details.sg44.selectCell(0, 0);
    EXPECT_FALSE(g().run.Panel118.visible());

    as(QStringLiteral("Lee Ray"), QStringLiteral("Korvash"), rightsWith({101}));
    // No new choice of the generator is needed: selecting the run reads the operator again.
    // Another column than before is used, as the whole row opens the run.
    g().details.sg44.selectCell(2, 1);
    ASSERT_TRUE(g().run.CheckBox497.enabled());
    g().run.CheckBox497.click();
    // The two review sign-offs are separate: closing fills smuser and smdate and leaves safeuser
    // empty.
    EXPECT_EQ(row(QStringLiteral("SELECT smuser, smdate IS NOT NULL, safeuser FROM genevent")), "Lee Ray|1|");
    EXPECT_EQ(g().run.Label2299.caption(), "Lee Ray 18/03/2024 09:07:03");
    EXPECT_FALSE(g().run.CheckBox497.enabled());

    // Shown again, the stored sign-off is ticked and records nothing.
    as(QStringLiteral("Sipho"), QStringLiteral("Workshop"), rightsWith({101}));
    g().details.sg44.selectCell(0, 1);
    EXPECT_TRUE(g().run.CheckBox497.checked());
    EXPECT_FALSE(g().run.CheckBox497.enabled());
    EXPECT_TRUE(g().run.CheckBox496.enabled());
    // Sipho gives the other sign-off through his branch, and the name Lee Ray gave must survive
    // it.
    g().run.CheckBox496.click();
    EXPECT_EQ(row(QStringLiteral("SELECT smuser, safeuser FROM genevent")), "Lee Ray|Sipho");
}

TEST_F(GeneratorLogs, one_box_ticked_on_two_workstations_at_once_records_one_name)
{
    const qint64 id = insert("generat", {{"assetnr", "GEN-01"}});
    // The first two boxes are kept on the generator's row and the last two on the event's, hence a
    // row in each table and a key for each box.
    const qint64 event = insert("genevent", {{"generat", id}, {"genwhat", "RUN"}});
    const struct
    {
        fleet::SafetyBox box;
        qint64 key;
        // A whole SELECT, not just a column name; it also serves as the text of a failure.
        const char* column;
    } boxes[] = {
        {fleet::SafetyBox::Operator, id, "SELECT sauser FROM generat"},
        {fleet::SafetyBox::Official, id, "SELECT sawuser FROM generat"},
        {fleet::SafetyBox::Explained, event, "SELECT safeuser FROM genevent"},
        {fleet::SafetyBox::Closed, event, "SELECT smuser FROM genevent"},
    };
    for (const auto& b : boxes) {
        // Two workers sign the same box over connections of their own, and the calls that report a
        // recorded name are counted. If the check and the write were two separate steps, both
        // could succeed and the count would be 2.
        const int recorded = testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int i) {
            return fleet::SignSafety(own, b.box, QString::number(b.key), QStringLiteral("Worker %1").arg(i));
        });
        EXPECT_EQ(recorded, 1) << b.column;
        // Which worker comes first is left open, so only the common start of the name is compared.
        EXPECT_TRUE(row(QString::fromLatin1(b.column)).startsWith(QLatin1String("Worker "))) << b.column;
    }
}

TEST_F(GeneratorLogs, an_inspection_needs_more_than_five_characters_and_moves_the_last_inspection)
{
    const qint64 id = insert("generat", {{"assetnr", "GEN-01"}, {"fuelatbr", "40"}});
    choose(id);
    g().details.Button320.click();
    EXPECT_TRUE(g().inspection.Panel130.visible());
    // Exactly five characters, the longest text that is still refused. Nothing is stored and the
    // panel stays open with the entry.
    g().inspection.Memo3.setText(QStringLiteral("Leaks"));
    g().inspection.Edit655.setText(QStringLiteral("35"));
    g().inspection.Button322.click();
    EXPECT_EQ(row(QStringLiteral("SELECT COUNT(*) FROM geninsp")), "0");
    EXPECT_TRUE(g().inspection.Panel130.visible());

    // The line break counts towards the length and is stored as typed, carriage return included.
    g().inspection.Memo3.setText(QStringLiteral("Leaks\r\noil"));
    g().inspection.Button322.click();
    EXPECT_EQ(row(QStringLiteral("SELECT generat, inswho, inswhen IS NOT NULL, inswhat, fuel FROM geninsp")),
              QStringLiteral("%1|Sipho|1|Leaks\r\noil|35").arg(id));
    // The 35 litres stay with the inspection; the generator's own fuel figure remains 40.
    EXPECT_EQ(row(QStringLiteral("SELECT lastinsp IS NOT NULL, fuelatbr FROM generat")), "1|40");
    EXPECT_FALSE(g().inspection.Panel130.visible());
}

TEST_F(GeneratorLogs, the_next_service_is_stored_and_the_start_copies_into_the_end)
{
    const qint64 id = insert("generat", {{"assetnr", "GEN-01"}, {"servdate", QDate(2024, 6, 1)}});
    choose(id);
    EXPECT_EQ(g().details.dt220.date(), QDate(2024, 6, 1));
    g().details.Edit329.setText(QStringLiteral("700 hours"));
    g().details.dt220.setDate(QDate(2024, 7, 15));
    // Saves the text and the date together and closes the details panel.
    g().details.Button112.click();
    EXPECT_EQ(row(QStringLiteral("SELECT nextserv, servdate FROM generat")), "700 hours|15/07/2024");
    EXPECT_FALSE(g().details.Panel117.visible());

    g().run.dt112.setDateTime(QDateTime(Day.addDays(-1), QTime(22, 40)));
    g().run.dt113.setDateTime(QDateTime(Day.addDays(-1), QTime(22, 40)));
    // The exit handler is called directly, as no focus moves in the test. Leaving the start date
    // copies the date to the end and brings the time along, so a run begun yesterday at 22:40 does
    // not end today by default.
    g().run.dt112Exit();
    EXPECT_EQ(g().run.dt114.date(), Day.addDays(-1));
    EXPECT_EQ(g().run.dt116.time(), QTime(22, 40));
    g().run.dt113.setTime(QTime(23, 5));
    // Leaving the start time carries a corrected time over in the same way: 22:40 becomes 23:05.
    g().run.dt113Exit();
    EXPECT_EQ(g().run.dt116.time(), QTime(23, 5));
}

TEST_F(GeneratorLogs, the_next_service_writes_only_what_its_operator_changed)
{
    const qint64 id = insert("generat", {{"assetnr", "GEN-01"}, {"nextserv", "650 hours"}, {"servdate", QDate(2024, 6, 1)}});
    // A connection of its own plays the second workstation, so its changes reach the table without
    // passing through this screen.
    data::Connection otherDesk(params());
    choose(id);
    // Stored after the panel was filled: the picker still shows 1 June while the row already says
    // 1 August.
    data::Query(otherDesk, QStringLiteral("UPDATE generat SET servdate = '2024-08-01'")).execSql();
    g().details.Edit329.type(QStringLiteral("700 hours, \"major\" \u00e9t\u00e9"));
    g().details.Button112.click();
    // The typed text is stored, and the date stays at 1 August because the operator did not touch
    // the picker. Quotation marks, comma and accents come back unchanged.
    EXPECT_EQ(row(QStringLiteral("SELECT nextserv, servdate FROM generat")),
              QStringLiteral("700 hours, \"major\" \u00e9t\u00e9|01/08/2024"));

    // Opened again and saved with nothing typed: the other desk's next value stands.
    choose(id);
    data::Query(otherDesk, QStringLiteral("UPDATE generat SET nextserv = '800 hours'")).execSql();
    g().details.Button112.click();
    EXPECT_EQ(row(QStringLiteral("SELECT nextserv, servdate FROM generat")), "800 hours|01/08/2024");
}

} // namespace

namespace {

// Adds helpers for the parts of a service: the grid sg48 with a part and an amount to a line, and
// the boxes that feed it. The service itself is picked in sg51 or begun with Button495 for a
// service or Button496 for a repair, and Button493 saves it.
class GeneratorServices : public GeneratorLogs
{
protected:
    // Reads the lines under the heading. A grid emptied of its parts still has one blank line,
    // which comes out as "|", so an empty list is not what to expect then.
    QStringList parts()
    {
        QStringList out;
        for (int r = 1; r < g().services.sg48.rowCount(); ++r)
            out << g().services.sg48.rowCells(r).join(QLatin1Char('|'));
        return out;
    }

    // Goes through the panel's own check, so a part may be refused. Nothing is returned; look at
    // parts() to see whether the line was added.
    void addPart(const QString& part, const QString& amount)
    {
        g().services.ComboBox208.setText(part);
        g().services.Edit657.setText(amount);
        g().services.Button492.click();
    }

    // Builds the column list for slots from..to, two columns to a slot: 3 to 10 gives 8 * 2 = 16.
    // COALESCE keeps a NULL apart from an empty text, which would otherwise read the same.
    static QString slotsOf(int from, int to)
    {
        QStringList c;
        for (int k = from; k <= to; ++k)
            c << QStringLiteral("COALESCE(part%1, '(null)'), COALESCE(am%1, '(null)')").arg(k);
        return c.join(QStringLiteral(", "));
    }
};

TEST_F(GeneratorServices, a_service_stores_its_parts_in_order_and_the_rest_empty)
{
    // Of the two stock items at the same branch only this one is to be offered as a part; the
    // coffin must stay out of the list.
    insert("stock", {{"stockcode", "ve-oil"}, {"description", "Engine oil 1l"}, {"branch", "Workshop"}});
    insert("stock", {{"stockcode", "CF-01"}, {"description", "Coffin"}, {"branch", "Workshop"}});
    const qint64 id = insert("generat", {{"assetnr", "GEN-01"}, {"runmin", "640"}});
    insert("generat", {{"assetnr", "GEN-02"}});
    choose(id);
    g().details.Button489.click();
    EXPECT_TRUE(g().services.Panel156.visible());
    g().services.Button495.click();
    EXPECT_EQ(g().services.Label2337.caption(), "Generator Service");
    // The loan box offers the generator being serviced as well as the other one.
    EXPECT_EQ(g().services.ComboBox207.items(), (QStringList{"GEN-01", "GEN-02"}));
    EXPECT_EQ(g().services.ComboBox208.items(), QStringList{"Engine oil 1l"});
    g().services.dt221.setDate(QDate(2024, 3, 10));
    g().services.Edit656.setText(QStringLiteral("Volt Services"));
    g().services.ComboBox207.setText(QStringLiteral("GEN-02"));
    g().services.dt222.setDate(QDate(2024, 3, 12));
    addPart(QStringLiteral("Engine oil 1l"), QStringLiteral("2"));
    addPart(QStringLiteral("P"), QStringLiteral("1"));            // too short
    addPart(QStringLiteral("Air filter"), QString());             // no amount
    addPart(QStringLiteral("Spark plug"), QStringLiteral("1"));
    EXPECT_EQ(parts(), (QStringList{"Engine oil 1l|2", "Spark plug|1"}));
    g().services.Button493.click();
    EXPECT_FALSE(g().services.Panel155.visible());
    // runmin is the generator's own figure, 640, copied into the service when it is saved, and the
    // loan generator goes in by its asset number.
    EXPECT_EQ(row(QStringLiteral("SELECT servrep, generat, servdate, servby, loangen, retdate, `user`, "
                                 "donedate IS NOT NULL, runmin, part1, am1, part2, am2 FROM genserv")),
              QStringLiteral("Serv|%1|10/03/2024|Volt Services|GEN-02|12/03/2024|Sipho|1|640|Engine oil 1l|2|Spark plug|1")
                  .arg(id));
    // The eight unused slots must hold empty texts. A single NULL would show as "(null)" among the
    // sixteen cells and fail the comparison.
    EXPECT_EQ(row(QStringLiteral("SELECT ") + slotsOf(3, 10) + QStringLiteral(" FROM genserv")),
              QStringList(16, QString()).join(QLatin1Char('|')));
    // The first cell is left out of the comparison; the stored "Serv" is shown as "Service".
    EXPECT_EQ(g().services.sg51.rowCells(1).mid(1), (QStringList{"10/03/2024", "Volt Services", "12/03/2024", "Service"}));
}

TEST_F(GeneratorServices, an_eleventh_part_is_refused_and_the_boxes_keep_it)
{
    const qint64 id = insert("generat", {{"assetnr", "GEN-01"}});
    choose(id);
    g().details.Button489.click();
    g().services.Button496.click();
    // Fills all ten slots of a service row, part1 to part10, before the one too many.
    for (int k = 1; k <= 10; ++k)
        addPart(QStringLiteral("Part %1").arg(k), QString::number(k));
    addPart(QStringLiteral("Part 11"), QStringLiteral("11"));
    EXPECT_EQ(parts().size(), 10);
    // The refused part stays in the boxes after the warning, so the operator does not lose what
    // was typed.
    EXPECT_EQ(g().services.ComboBox208.text(), "Part 11");
    EXPECT_EQ(g().services.Edit657.text(), "11");
    EXPECT_EQ(desktop.messagesOf(ui::MessageKind::Warning).size(), 1u);
    g().services.Button493.click();
    // The refusal does not spoil the service: it can still be saved, with the tenth part in the
    // last slot.
    EXPECT_EQ(row(QStringLiteral("SELECT servrep, part10, am10 FROM genserv")), "Reps|Part 10|10");
    EXPECT_EQ(g().services.sg51.cell(4, 1), "Repair");
}

TEST_F(GeneratorServices, an_opened_service_shows_its_parts_keeps_its_kind_and_loses_a_removed_line)
{
    const qint64 id = insert("generat", {{"assetnr", "GEN-01"}, {"runmin", "10"}});
    // Its runmin of 5 differs from the generator's 10 and its donedate is fixed, so a later save
    // that renewed either would be noticed.
    const qint64 five = insert("genserv", {{"generat", id}, {"servrep", "Serv"}, {"servby", "Volt"},
                                           {"servdate", QDate(2024, 1, 5)}, {"runmin", "5"},
                                           {"donedate", QDateTime(QDate(2024, 1, 5), QTime(9, 0))},
                                           {"part1", "Oil filter"}, {"am1", "1"}, {"part2", "Oil 1l"}, {"am2", "3"},
                                           {"part3", "Belt"}, {"am3", "1"}, {"part4", "Fuel line"}, {"am4", "2"},
                                           {"part5", "Spark plug"}, {"am5", "1"}});
    insert("genserv", {{"generat", id}, {"servrep", "Reps"}, {"part1", "Starter motor"}, {"am1", "1"},
                       {"part2", "Fan belt"}, {"am2", "1"}, {"part3", "Fuse"}, {"am3", "4"}});
    // A slot of three characters or fewer shows as an empty line.
    insert("genserv", {{"generat", id}, {"servrep", "Reps"}, {"part1", "Nut"}, {"am1", "8"}, {"part2", "Spark plug"},
                       {"am2", "1"}});
    choose(id);
    g().details.Button489.click();
    EXPECT_EQ(g().services.sg51.cell(4, 1), "Service");
    EXPECT_EQ(g().services.sg51.cell(4, 2), "Repair");
    g().services.sg51.selectCell(2, 1);
    EXPECT_EQ(g().services.Label2343.caption(), QString::number(five));
    EXPECT_EQ(parts().size(), 5);
    // Going from five parts to three checks that no lines of the service shown before are left
    // under the new ones.
    g().services.sg51.selectCell(3, 2);
    EXPECT_EQ(parts(), (QStringList{"Starter motor|1", "Fan belt|1", "Fuse|4"}));
    g().services.sg51.selectCell(3, 3);
    // "Nut" has three characters and shows blank together with its amount, yet keeps its line;
    // "Fuse" above, with four, is shown.
    EXPECT_EQ(parts(), (QStringList{"|", "Spark plug|1"}));

    g().services.sg51.selectCell(1, 1);
    g().services.sg48.selectCell(0, 4);   // "Fuel line" of five: the lines below move up
    g().services.sg48.selectCell(0, 3);   // "Belt"
    EXPECT_EQ(parts(), (QStringList{"Oil filter|1", "Oil 1l|3", "Spark plug|1"}));
    // A click on the heading removes nothing.
    g().services.sg48.selectCell(0, 0);
    EXPECT_EQ(parts().size(), 3);

    // Saved after "Repair" was pressed last: still a service, its creation kept.
    g().services.Button496.click();
    // Reads the service from the table again. The lines removed above were never saved, so all
    // five are back and have to be removed once more.
    g().services.sg51.selectCell(0, 1);
    g().services.sg48.selectCell(0, 4);
    g().services.sg48.selectCell(0, 3);
    g().services.Edit656.setText(QStringLiteral("Volt Services"));
    g().services.Button493.click();
    // "Spark plug" has moved from slot 5 to slot 3, and the slots it and the removed lines left
    // free are emptied, so no old part remains behind the shorter list.
    EXPECT_EQ(row(QStringLiteral("SELECT servrep, servby, donedate, runmin, part3, am3, part4, part5 FROM genserv "
                                 "WHERE tranid = %1").arg(five)),
              "Serv|Volt Services|05/01/2024 09:00:00|5|Spark plug|1||");
}

TEST_F(GeneratorServices, an_opened_service_saved_writes_only_what_its_operator_changed_and_who_saved)
{
    // Every column checked here is filled from the start, so a save that wrote back the values on
    // the screen would undo the other desk's change and be seen.
    const qint64 id = insert("generat", {{"assetnr", "GEN-01"}});
    const qint64 serv = insert("genserv", {{"generat", id}, {"servrep", "Serv"}, {"servby", "Volt"}, {"loangen", "GEN-02"},
                                           {"servdate", QDate(2024, 1, 5)}, {"retdate", QDate(2024, 1, 9)},
                                           {"user", "Kim Vos"}, {"part1", "Oil filter"}, {"am1", "1"},
                                           {"part2", "Fan belt"}, {"am2", "2"}, {"part3", "Spark plug"}, {"am3", "4"}});
    const QString columns = QStringLiteral("SELECT servrep, servby, loangen, servdate, retdate, `user`, part1, am1, part2, am2, "
                                           "COALESCE(part3, '(null)'), COALESCE(am3, '(null)') FROM genserv WHERE tranid = %1")
                                .arg(serv);
    data::Connection otherDesk(params());
    struct Case
    {
        const char* what;
        // Run after the other desk has stored its change and before Save is pressed; this
        // operator's only action in the case.
        std::function<void()> edit;
        const char* otherDesk; // what the other workstation stores meanwhile
        // The whole row expected after the save, in the order of the columns above, with both
        // desks' changes in it.
        const char* stored;
    };
    const std::vector<Case> cases = {
        {"the served-by box", [this] { g().services.Edit656.type(QStringLiteral("Volt & S\u00f6ns, \"Ltd\"")); },
         "loangen = 'GEN-\u00d63', part2 = 'Belt, V'",
         "Serv|Volt & S\u00f6ns, \"Ltd\"|GEN-\u00d63|05/01/2024|09/01/2024|Sipho|Oil filter|1|Belt, V|2|Spark plug|4"},
        {"a part line removed", [this] { g().services.sg48.selectCell(0, 2); },
         "servby = 'Other desk', retdate = '2024-02-01'",
         "Serv|Other desk|GEN-02|05/01/2024|01/02/2024|Sipho|Oil filter|1|Spark plug|4||"},
        // Nothing else to write: the row keeps the other desk's change and names this operator as who saved last.
        {"nothing changed", [] {}, "loangen = 'GEN-09', `user` = 'Lee Ray'",
         "Serv|Volt|GEN-09|05/01/2024|09/01/2024|Sipho|Oil filter|1|Fan belt|2|Spark plug|4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts back what the cases change, so each starts from the same row whatever the one
        // before it stored.
        exec(QStringLiteral("UPDATE genserv SET servby = 'Volt', loangen = 'GEN-02', retdate = '2024-01-09', "
                            "`user` = 'Kim Vos', part2 = 'Fan belt', am2 = '2', part3 = 'Spark plug', am3 = '4' "
                            "WHERE tranid = %1").arg(serv));
        choose(id);
        g().details.Button489.click();
        // The service must be opened before the other desk writes; opened later, the panel would
        // already show the new values and there would be no conflict to test.
        g().services.sg51.selectCell(1, 1);
        ASSERT_EQ(g().services.Label2343.caption(), QString::number(serv));
        data::Query(otherDesk, QStringLiteral("UPDATE genserv SET %1").arg(QString::fromUtf8(c.otherDesk))).execSql();
        c.edit();
        g().services.Button493.click();
        EXPECT_EQ(row(columns), QString::fromUtf8(c.stored));
    }
}

// Two desks on one service: the second operator opens it after the first
// saved a change and presses Save without changing anything; the record
// names that operator as who saved it last, and keeps everything else.
TEST_F(GeneratorServices, a_save_that_changes_nothing_names_its_operator_as_who_saved_last)
{
    const qint64 id = insert("generat", {{"assetnr", "GEN-01"}});
    const qint64 serv = insert("genserv", {{"generat", id}, {"servrep", "Reps"}, {"servby", "Volt"}, {"loangen", "GEN-02"},
                                           {"servdate", QDate(2024, 1, 5)}, {"retdate", QDate(2024, 1, 9)},
                                           {"user", "Kim Vos"}, {"donedate", QDateTime(QDate(2024, 1, 5), QTime(8, 0))},
                                           {"runmin", "95"}, {"part1", "Oil filter"}, {"am1", "1"}});
    const QString columns = QStringLiteral("SELECT servrep, servby, loangen, servdate, retdate, `user`, donedate, runmin, "
                                           "part1, am1 FROM genserv WHERE tranid = %1")
                                .arg(serv);
    // Takes the screen as a parameter because choose() works on the fixture's own window only, and
    // this test needs the same steps on a second one.
    const auto open = [](fleet::GeneratorScreen& screen, qint64 generator) {
        screen.Messages2Click();
        for (int r = 1; r < screen.sg27.rowCount(); ++r)
            if (screen.sg27.cell(0, r) == QString::number(generator))
                screen.sg27.selectCell(1, r);
        screen.details.Button489.click();
        screen.services.sg51.selectCell(1, 1);
    };

    // Sipho's desk changes who serviced it.
    open(g(), id);
    ASSERT_EQ(g().services.Label2343.caption(), QString::number(serv));
    g().services.Edit656.type(QStringLiteral("Volt & S\u00f6ns, \"Ltd\""));
    g().services.Button493.click();
    // The creation time and runmin are part of the comparison, so a save may not renew them.
    EXPECT_EQ(row(columns), QString::fromUtf8("Reps|Volt & S\u00f6ns, \"Ltd\"|GEN-02|05/01/2024|09/01/2024|Sipho|"
                                              "05/01/2024 08:00:00|95|Oil filter|1"));

    // Another workstation: Thandi Nkosi, logged on as "tnkosi", opens it and saves it as it stands.
    testsupport::MainWindow second(QStringLiteral("GeneratorAuthOperators=Kim Vos\n"));
    // The second window has a desktop of its own, so its clock has to be set separately.
    second.desktop.fakeClock().set(Now);
    // The log-on name differs from the full name on purpose: the row must name "Thandi Nkosi", not
    // "tnkosi".
    second.signIn(params(), QStringLiteral("Thandi Nkosi"), QStringLiteral("Workshop"), QStringLiteral("tnkosi"));
    second.form.login.SecureString = rightsWith({101, 108});
    open(*second.form.Generators, id);
    ASSERT_EQ(second.form.Generators->services.Label2343.caption(), QString::number(serv));
    second.form.Generators->services.Button493.click();
    // Apart from the user column, the row is the same as after Sipho's save, including the changed
    // servby.
    EXPECT_EQ(row(columns), QString::fromUtf8("Reps|Volt & S\u00f6ns, \"Ltd\"|GEN-02|05/01/2024|09/01/2024|Thandi Nkosi|"
                                              "05/01/2024 08:00:00|95|Oil filter|1"));
}

TEST_F(GeneratorServices, a_part_line_chosen_is_removed_and_the_lines_below_move_up)
{
    const qint64 id = insert("generat", {{"assetnr", "GEN-01"}});
    choose(id);
    g().details.Button489.click();
    g().services.Button495.click();
    for (const char* part : {"Part one", "Part two", "Part three", "Part four"})
        addPart(QLatin1String(part), QStringLiteral("1"));
    // A click in either column removes the line; here it is the amount column, below the part
    // column.
    g().services.sg48.selectCell(1, 3);
    EXPECT_EQ(parts(), (QStringList{"Part one|1", "Part two|1", "Part four|1"}));
    // Now the last line, with nothing below it to move up.
    g().services.sg48.selectCell(0, 3);
    EXPECT_EQ(parts(), (QStringList{"Part one|1", "Part two|1"}));
    g().services.sg48.selectCell(0, 1);
    g().services.sg48.selectCell(0, 1);
    EXPECT_EQ(g().services.sg48.rowCells(0), fleet::GeneratorServicesPanel::PartHeadings);
    EXPECT_EQ(parts(), QStringList{"|"}) << "the heading and one empty line";
    // The new part must fill the blank line that was kept, not be added beneath it.
    addPart(QStringLiteral("Part five"), QStringLiteral("2"));
    EXPECT_EQ(parts(), QStringList{"Part five|2"});
}

TEST_F(GeneratorServices, every_row_of_a_list_of_eight_opens_its_service)
{
    const qint64 id = insert("generat", {{"assetnr", "GEN-01"}});
    QList<qint64> keys;
    // The names run from "By 0" to "By 7", so each row of the list can be told from its
    // neighbours.
    for (int k = 0; k < 8; ++k)
        keys << insert("genserv", {{"generat", id}, {"servrep", "Serv"}, {"servby", QStringLiteral("By %1").arg(k)}});
    choose(id);
    g().details.Button489.click();
    for (int r = 1; r <= 8; ++r) {
        // The column changes from row to row, 2, 3, 4, 1 and round again, to show that the row
        // alone decides. Row 5, for instance, is clicked in column 2 and must open keys[4], "By
        // 4".
        g().services.sg51.selectCell((r % 4) + 1, r);
        EXPECT_EQ(g().services.Label2343.caption(), QString::number(keys[r - 1])) << r;
        EXPECT_EQ(g().services.Edit656.text(), QStringLiteral("By %1").arg(r - 1)) << r;
    }
}

} // namespace

namespace {

// Covers the fuel panel, which keeps two things in genevent: a delivery plan, saved with Button323
// and marked delivered with Button324, and a fuel exchange, requested with Button485, decided with
// the two check boxes and finished with Button325.
class GeneratorPlanning : public GeneratorLogs
{
protected:
    /** The fuel panel opened on the generator. */
    void openFuel(qint64 id)
    {
        choose(id);
        g().details.Button287.click();
        ASSERT_TRUE(g().fuel.Panel119.visible());
    }

    /** An open exchange request of yesterday, undecided or decided by Thandi. */
    qint64 exchange(qint64 id, const QString& appr = QString())
    {
        // appr is left out of the insert, so an undecided request has NULL there and not an empty
        // text.
        const qint64 key = insert("genevent", {{"generat", id}, {"genwhat", "Ech"}, {"quan", "25"},
                                               {"gennote", "Dravell"}, {"genuser", "Ann"},
                                               {"starttime", QDateTime(Day.addDays(-1), QTime(11, 0))}});
        if (!appr.isEmpty())
            update("genevent", key, {{"appr", appr}, {"smuser", "Thandi"}});
        return key;
    }
};

TEST_F(GeneratorPlanning, a_plan_waits_for_its_delivery_and_one_is_open_at_a_time)
{
    // The 40 litres are stored to show at the end that neither planning nor delivery changes them.
    const qint64 id = insert("generat", {{"assetnr", "GEN-01"}, {"fuelatbr", "40"}});
    openFuel(id);
    EXPECT_TRUE(g().fuel.Button323.enabled());
    EXPECT_FALSE(g().fuel.Button324.enabled());
    EXPECT_TRUE(g().fuel.Label1946.caption().isEmpty());
    EXPECT_EQ(g().fuel.dt73.date(), Day);

    g().fuel.Button323.click();   // no litres: nothing
    EXPECT_EQ(row(QStringLiteral("SELECT COUNT(*) FROM genevent")), "0");
    g().fuel.Edit529.setText(QStringLiteral("200"));
    g().fuel.dt73.setDate(Day.addDays(3));
    g().fuel.Button323.click();
    // The end time of 1 January 1970 marks a plan that has not been delivered yet.
    EXPECT_EQ(row(QStringLiteral("SELECT genwhat, quan, starttime, endtime, genuser, curtime IS NOT NULL FROM genevent")),
              "FUEL PLAN|200|21/03/2024|01/01/1970|Sipho|1");
    // Name and planned day, 18 + 3 = 21 March, not the day on which the plan was made.
    EXPECT_EQ(g().fuel.Label1946.caption(), "Sipho 21/03/2024");
    EXPECT_FALSE(g().fuel.Button323.enabled());
    EXPECT_TRUE(g().fuel.Button324.enabled());

    // Opened again: waiting, Save disabled; a second plan from another workstation's stale panel is not added.
    openFuel(id);
    EXPECT_EQ(g().fuel.Label1946.caption(), "Sipho 21/03/2024");
    EXPECT_FALSE(g().fuel.Button323.enabled());
    g().fuel.Button323.setEnabled(true);
    // Valid litres are entered, so the refusal must come from the plan that is already open and
    // not from an empty box.
    g().fuel.Edit529.setText(QStringLiteral("50"));
    g().fuel.Button323.click();
    EXPECT_EQ(row(QStringLiteral("SELECT COUNT(*) FROM genevent")), "1");

    g().fuel.Button324.click();
    // Any end after the year 2000 will do: it tells a delivered plan from the 1970 mark without
    // relying on the server's clock.
    EXPECT_EQ(row(QStringLiteral("SELECT endtime > '2000-01-01', deluser FROM genevent")), "1|Sipho");
    EXPECT_EQ(g().fuel.Label1944.caption(), "Sipho 18/03/2024");
    EXPECT_TRUE(g().fuel.Button323.enabled());
    EXPECT_FALSE(g().fuel.Button324.enabled());
    EXPECT_EQ(row(QStringLiteral("SELECT fuelatbr FROM generat")), "40") << "a plan books no fuel";

    // Read back, the delivery is dated by the server.
    openFuel(id);
    EXPECT_TRUE(g().fuel.Label1946.caption().isEmpty());
    EXPECT_EQ(g().fuel.Label1944.caption(), QStringLiteral("Sipho ") + row(QStringLiteral("SELECT DATE_FORMAT(CURDATE(), '%d/%m/%Y')")));
}

TEST_F(GeneratorPlanning, an_undecided_exchange_is_decided_with_right_108_only)
{
    const qint64 id = insert("generat", {{"assetnr", "GEN-01"}});
    const qint64 ech = exchange(id);
    as(QStringLiteral("Ann"), QStringLiteral("Korvash"), rightsWith({101}));
    openFuel(id);
    EXPECT_EQ(g().fuel.Label2305.caption(), QString::number(ech));
    EXPECT_EQ(g().fuel.Edit530.text(), "25");
    EXPECT_EQ(g().fuel.Edit651.text(), "Dravell");
    EXPECT_EQ(g().fuel.Label2303.caption(), "Ann 17/03/2024");
    EXPECT_FALSE(g().fuel.CheckBox498.enabled());
    EXPECT_FALSE(g().fuel.CheckBox499.enabled());
    // Finishing the exchange asks for neither a decision nor right 108.
    EXPECT_TRUE(g().fuel.Button325.enabled());
    // Forces the click through to the handler, which must look for right 108 itself.
    g().fuel.CheckBox499.setEnabled(true);
    g().fuel.CheckBox499.click();
    // "(none)" stands for NULL: the refused click left the request undecided.
    EXPECT_EQ(row(QStringLiteral("SELECT COALESCE(appr, '(none)') FROM genevent")), "(none)");

    as(QStringLiteral("Sipho"), QStringLiteral("Workshop"), rightsWith({101, 108}));
    openFuel(id);
    EXPECT_TRUE(g().fuel.CheckBox498.enabled());
    EXPECT_TRUE(g().fuel.CheckBox499.enabled());
    EXPECT_EQ(g().fuel.CheckBox498.caption(), "Not Approved");
    EXPECT_EQ(g().fuel.CheckBox499.caption(), "Approved");
    g().fuel.CheckBox499.click();
    EXPECT_EQ(row(QStringLiteral("SELECT appr, smuser, smdate IS NOT NULL FROM genevent")), "Yes|Sipho|1");
    EXPECT_EQ(g().fuel.CheckBox499.caption(), "Approved Sipho");
    // One decision settles both boxes, so an approval can't be followed by a rejection, and the
    // request itself is closed to changes.
    EXPECT_FALSE(g().fuel.CheckBox498.enabled());
    EXPECT_FALSE(g().fuel.Button485.enabled());

    // Opened again the decision shows, and Exch changes it no more.
    openFuel(id);
    EXPECT_EQ(g().fuel.CheckBox499.caption(), "Approved Sipho");
    EXPECT_FALSE(g().fuel.CheckBox499.enabled());
    EXPECT_FALSE(g().fuel.Button485.enabled());
    g().fuel.Button485.setEnabled(true);
    // A different amount is typed, so an update that slipped through would show as 99 in place of
    // 25.
    g().fuel.Edit530.setText(QStringLiteral("99"));
    g().fuel.Button485.click();
    EXPECT_EQ(row(QStringLiteral("SELECT quan FROM genevent")), "25");
}

TEST_F(GeneratorPlanning, a_rejected_exchange_shows_who_rejected_it)
{
    const qint64 id = insert("generat", {{"assetnr", "GEN-01"}});
    exchange(id, QStringLiteral("No"));
    openFuel(id);
    // The name comes from the stored smuser and is added to the rejecting box only; the other
    // keeps its plain caption.
    EXPECT_EQ(g().fuel.CheckBox498.caption(), "Not Approved Thandi");
    EXPECT_EQ(g().fuel.CheckBox499.caption(), "Approved");
    EXPECT_FALSE(g().fuel.CheckBox498.enabled());

    // Makes the same request undecided again, so the rejection can now be given through the box.
    exec(QStringLiteral("UPDATE genevent SET appr = NULL, smuser = NULL"));
    openFuel(id);
    g().fuel.CheckBox498.click();
    EXPECT_EQ(g().fuel.CheckBox498.caption(), "Not approved Sipho");
    EXPECT_EQ(row(QStringLiteral("SELECT appr, smuser FROM genevent")), "No|Sipho");
}

TEST_F(GeneratorPlanning, done_books_the_exchange_events_and_leaves_the_branch_fuel)
{
    const qint64 id = insert("generat", {{"assetnr", "GEN-01"}, {"fuelatbr", "80"}});
    // Left undecided, which shows that Done does not wait for an approval.
    const qint64 ech = exchange(id);
    openFuel(id);
    g().fuel.Button325.click();
    EXPECT_FALSE(g().fuel.Panel119.visible());
    EXPECT_EQ(row(QStringLiteral("SELECT echdone FROM genevent WHERE tranid = %1").arg(ech)), "Yes");
    // Done adds two events of the same 25 litres next to the request. Only the "FUEL BRA" one has
    // a start time.
    EXPECT_EQ(all(QStringLiteral("SELECT genwhat, quan, genuser, curtime IS NOT NULL, starttime IS NOT NULL FROM "
                                 "genevent WHERE tranid <> %1 ORDER BY tranid").arg(ech)),
              (QStringList{"FUEL EXCH|25|Sipho|1|0", "FUEL BRA|25|Sipho|1|1"}));
    EXPECT_EQ(row(QStringLiteral("SELECT fuelatbr FROM generat")), "80");
    // The heading and one line, although the generator has three events by now.
    EXPECT_EQ(g().details.sg44.rowCount(), 2) << "the details list refreshes on the next selection only";

    // No open exchange: Done disabled and doing nothing.
    openFuel(id);
    EXPECT_FALSE(g().fuel.Button325.enabled());
    EXPECT_TRUE(g().fuel.Label2305.caption().isEmpty());
    g().fuel.Button325.setEnabled(true);
    // With an amount filled in, only the lack of an open exchange can stop the handler from
    // booking.
    g().fuel.Edit530.setText(QStringLiteral("10"));
    g().fuel.Button325.click();
    // The request and the two events booked the first time; the forced click added none.
    EXPECT_EQ(row(QStringLiteral("SELECT COUNT(*) FROM genevent")), "3");
}

TEST_F(GeneratorPlanning, exch_without_a_shown_exchange_requests_anew_each_time)
{
    const qint64 id = insert("generat", {{"assetnr", "GEN-01"}});
    openFuel(id);
    g().fuel.Edit530.setText(QStringLiteral("30"));
    g().fuel.Edit651.setText(QStringLiteral("Saltrey"));
    // Requesting does not make the new row the one shown, so the second click adds another row
    // instead of changing the first.
    g().fuel.Button485.click();
    g().fuel.Button485.click();
    EXPECT_EQ(all(QStringLiteral("SELECT genwhat, quan, gennote, genuser, starttime IS NOT NULL, appr, echdone FROM "
                                 "genevent")),
              (QStringList{"Ech|30|Saltrey|Sipho|1||", "Ech|30|Saltrey|Sipho|1||"}));
    EXPECT_EQ(g().fuel.Label2303.caption(), "Sipho 18/03/2024");

    // Shown, it is changed in place.
    openFuel(id);
    g().fuel.Edit530.setText(QStringLiteral("35"));
    g().fuel.Button485.click();
    // Of the two open requests the panel shows the later one, so the change to 35 reaches that row
    // and the first keeps its 30.
    EXPECT_EQ(all(QStringLiteral("SELECT quan FROM genevent ORDER BY tranid")), (QStringList{"30", "35"}));
}

} // namespace
