// The funeral and tombstone reports of the Other run: the four funeral
// lists by the server's whole days and the authorisation number, the
// tombstones claimed and not claimed, and the transport legs driven
// further than their estimate. Against the real server on the fake clock;
// a list read back by Calc.

#include "data/query.h"
#include "reports/funeralchecks.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "support/calcreadback.h"
#include "support/mainwindowfixture.h"
#include "support/reportlines.h"

#include <QFile>

#include <functional>

#include <gtest/gtest.h>

namespace funeralchecks_test {
namespace {

using reports::ReportScreen;
using reports::RunKind;

/** The run is at 09:05:07 on 6 May 2024 on the workstation's clock; the server's today is its own. */
const QDateTime kRunAt(QDate(2024, 5, 6), QTime(9, 5, 7));

/** "ann" of Head Office with every right, on the Other tab at kRunAt, "c:\reports\" made, no box ticked. */
class FuneralChecksTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    // signIn takes its connection from params(), so the database fixture is set up first. The form
    // is shown and turned to its tab before the boxes are touched, and the clock is set before any
    // run, because the file names carry its date or time.
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure inside the base only returns from the base, so it has to be asked for
        // here; otherwise the sign-in would go on with a half-made fixture.
        if (HasFatalFailure())
            return;
        signIn(params(), "ann", "Head Office");
        desktop.fakeClock().set(kRunAt);
        paths.makeFolder(QStringLiteral("c:\\reports"));
        s.Report.show();
        s.PageControl1.setActivePage(&s.TabOther);
        // The boxes are taken from the run's own table, so a report added there starts unticked
        // here too and a test runs just what it ticks itself.
        for (const reports::RunRow& row : reports::RunTable(RunKind::Other))
            (s.*row.box).setChecked(false);
    }

    // The lists go by the server's date, which the fake clock does not move, so the rows are dated
    // from CURDATE() and not from kRunAt.
    QDate serverToday()
    {
        data::Query q(db(), QStringLiteral("SELECT CURDATE() AS today"));
        q.open();
        return q.field("today").asDate();
    }
    // Messages are cleared first, so the errors checked afterwards belong to this click alone.
    void run()
    {
        desktop.clearMessages();
        s.Button197.click();
    }
    QStringList fileLines(const QString& windowsName) const { return testsupport::ReportLines(paths, windowsName); }

    ReportScreen& s = *form.Report;
};

// The rows sit on the edges of the lists. Past ends with yesterday, future starts tomorrow, and
// next week runs from tomorrow to six days ahead, whatever the hour. A funeral of today is in none
// of the three, even at 23:59:59, and neither is one without a lowering date.
TEST_F(FuneralChecksTest, the_funeral_lists_count_the_servers_whole_days_and_the_empty_authorisation)
{
    const QDate today = serverToday();
    const struct
    {
        const char* name;
        int days;     ///< from the server's today; 99: no lowering date
        QTime time;
        const char* authno; ///< nullptr: NULL
        // The lists the row must appear in. One row can be in several: "tomorrow" is both in the
        // future and in the next week.
        bool past, future, nextWeek, notAuthorized;
    } cases[] = {
        {"yesterday", -1, QTime(23, 59), "A1", true, false, false, false},
        {"today early", 0, QTime(0, 0), "A2", false, false, false, false},
        {"today late", 0, QTime(23, 59, 59), "", false, false, false, true},
        {"tomorrow", 1, QTime(0, 0), "A3", false, true, true, false},
        {"six days", 6, QTime(23, 0), nullptr, false, true, true, false},
        {"seven days", 7, QTime(0, 0), "", false, true, false, true},
        {"no lowering", 99, QTime(), "", false, false, false, true},
    };
    QStringList past, future, nextWeek, notAuthorized;
    int n = 0;
    for (const auto& c : cases) {
        // M1 to M7 in the order of insertion, which is also the order expected in the files.
        const QString member = QStringLiteral("M%1").arg(++n);
        const QDateTime lowered(today.addDays(c.days), c.time);
        insert("funeral", {{"lidno", member},
                           {"branch", "Dravell"},
                           {"decname", c.name},
                           {"lowerdate", c.days == 99 ? data::Value(data::null) : data::Value(lowered)},
                           {"authno", c.authno ? data::Value(QString::fromLatin1(c.authno)) : data::Value(data::null)}});
        // A lowering at midnight is written as the date alone, so "tomorrow" ends in dd/MM/yyyy
        // while "today late" carries its 23:59:59. Without a lowering date the field stays empty.
        const QString head = member + " , Dravell , " + c.name + " , "
                             + (c.days == 99 ? QString()
                                : c.time == QTime(0, 0) ? lowered.toString("dd/MM/yyyy") // as the server gives it
                                                        : lowered.toString("dd/MM/yyyy hh:mm:ss"));
        // The three dated lists end with the authorisation number, and a NULL one is written as
        // nothing.
        const QString line = head + " , " + QString::fromLatin1(c.authno ? c.authno : "");
        if (c.past)
            past << line;
        if (c.future)
            future << line;
        if (c.nextWeek)
            nextWeek << line;
        // This list has no number column, hence head and not line. Only an empty number qualifies:
        // "six days" with its NULL stays out, while "no lowering" comes in although it has no
        // date.
        if (c.notAuthorized)
            notAuthorized << head;
    }
    s.FunPast.setChecked(true);
    s.FunFuture.setChecked(true);
    s.FunNextWeek.setChecked(true);
    s.FunNotAuth.setChecked(true);
    QStringList progress;
    bool watching = true;
    // Collects the progress caption at each repaint. It registers itself again from within, and
    // the flag is what ends that chain.
    std::function<void()> watch = [&] {
        if (!watching)
            return;
        progress << s.RepProgress.caption();
        desktop.duringRepaint(watch);
    };
    desktop.duringRepaint(watch);
    run();
    // One registration is still waiting after the run. With the flag lowered, processing the
    // messages lets it fire and stop while the locals it captured still exist.
    watching = false;
    desktop.processMessages();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();

    EXPECT_EQ(fileLines("c:\\reports\\FuneralPast_5_6.csv"), past);
    EXPECT_EQ(fileLines("c:\\reports\\FuneralFuture_5_6.csv"), future);
    EXPECT_EQ(fileLines("c:\\reports\\FuneralNextWeek_5_6.csv"), nextWeek);
    EXPECT_EQ(fileLines("c:\\reports\\FuneralNoAuth_5_6.csv"), notAuthorized);
    // The audit texts differ in wording and capitals from list to list, so each is looked up by
    // its own text and must be there once.
    for (const char* audit : {"Funeral past", "Funeral in future", "funeral next week", "Report other : Funeral no auth"})
        EXPECT_EQ(auditCount(audit), 1) << audit;
    // Only "yesterday" is past, so the total is 1; the caption is caught before that row has been
    // read.
    EXPECT_TRUE(progress.contains("Funerals in past : 0 of 1 read, 0 lines")) << progress.join('\n').toStdString();
}

TEST_F(FuneralChecksTest, a_list_is_skipped_without_the_other_reports_right)
{
    // Lowered three days ago, this funeral belongs to the past list, so a missing file comes from
    // the missing right and not from an empty result.
    insert("funeral", {{"lidno", "M1"}, {"lowerdate", QDateTime(serverToday().addDays(-3), QTime(9, 0))}});
    // The fixture's user has every right. This one is taken away after the sign-in, so the run has
    // to look at it when the button is clicked.
    form.login.SecureString[39] = QLatin1Char('0');
    s.FunPast.setChecked(true);
    s.CheckBox550.setChecked(true);
    run();
    // The skip is silent: no error, no funeral file and no audit row for either of the two ticked
    // reports.
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_FALSE(QFile::exists(paths.toLocal("c:\\reports\\FuneralPast_5_6.csv")));
    EXPECT_EQ(rowCount("accesslog"), 0);
}

// Both ends of the period are left out: with 1 to 30 April chosen, 2 and 29 April are listed and 1
// and 30 April are not. The stone number is counted without regard to case, though the line shows
// it as stored.
TEST_F(FuneralChecksTest, tombstones_of_the_period_are_listed_and_st003_and_st046_counted_by_their_claim)
{
    // Traced to the totals: a claim counts from six characters on. ST003 has one claimed (2 April)
    // and one not ("None"). ST046 has one claimed (13 April) and two not, the NULL and the
    // five-letter name. ST010 is in neither pair but is in the total: 1 + 1 + 1 + 2 + 1 = 6.
    const struct
    {
        const char* deceased;
        const char* stone;
        const char* claimed; ///< nullptr: NULL
        QDate died;
    } stones[] = {
        {"Before", "ST003", "Sipho Dube", QDate(2024, 4, 1)}, // the first day is left out
        {"Dube", "ST003", "Sipho Dube", QDate(2024, 4, 2)},
        {"Nkosi", "st003", "None", QDate(2024, 4, 10)},
        {"Zulu", "ST046", nullptr, QDate(2024, 4, 11)},
        {"Khumalo", "ST046", "Thabo", QDate(2024, 4, 12)},
        {"Mokoena", "st046", "Themba", QDate(2024, 4, 13)},
        {"Other", "ST010", "Claimed by Lindiwe", QDate(2024, 4, 29)},
        {"Last", "ST046", "Themba", QDate(2024, 4, 30)}, // the last day too
    };
    for (const auto& t : stones)
        insert("tombstone", {{"Deceased", t.deceased},
                             {"StoneNr", t.stone},
                             {"Claimed", t.claimed ? data::Value(QString::fromLatin1(t.claimed)) : data::Value(data::null)},
                             {"Branch", "Fenrock"},
                             {"DateDeath", t.died}});
    s.dt240.setDate(QDate(2024, 4, 1));
    s.dt243.setDate(QDate(2024, 4, 30));
    s.CheckBox550.setChecked(true);
    run();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    // Hour, minute and second go into the name without leading zeros, so 09:05:07 gives 9-5-7.
    const QString name = "c:\\reports\\tomstone-9-5-7.csv";
    EXPECT_EQ(fileLines(name), (QStringList{"Deceased , Stone Nr , Claimed by , Branch",
                                            "Dube,ST003,Sipho Dube,Fenrock",
                                            "Nkosi,st003,None,Fenrock",
                                            "Zulu,ST046,,Fenrock",
                                            "Khumalo,ST046,Thabo,Fenrock",
                                            "Mokoena,st046,Themba,Fenrock",
                                            "Other,ST010,Claimed by Lindiwe,Fenrock",
                                            "Stones Claimed : 003 = 1  046 = 1",
                                            "Stones Not Claimed : 003 = 1  046 = 2",
                                            "Total : 6"}));
    EXPECT_EQ(auditCount("Report other : Tombstone 1"), 1);

    // A heading, six stones and three closing lines make ten rows. The NULL claim must come back
    // as an empty cell, or the branch would slip out of the fourth column.
    const auto calc = testsupport::readBackWithCalc({paths.toLocal(name)});
    ASSERT_EQ(calc.size(), 1u);
    ASSERT_EQ(calc[0].size(), 10u);
    EXPECT_EQ(calc[0][3], (QStringList{"Zulu", "ST046", "", "Fenrock"}));
    EXPECT_EQ(calc[0][9].value(0), "Total : 6");
}

// The length alone decides and nothing is trimmed: six blanks claim a stone, a five-letter name
// does not, and "None" fails with its four characters.
TEST(StoneClaimed, six_characters_claim_a_stone)
{
    const struct
    {
        const char* claimed;
        bool is;
    } cases[] = {{"", false}, {"None", false}, {"Thabo", false}, {"Themba", true}, {"      ", true}};
    for (const auto& c : cases)
        EXPECT_EQ(reports::StoneClaimed(c.claimed), c.is) << '"' << c.claimed << '"';
}

// A leg is wrong when second minus first is more than the estimate plus seven. Against 10 the
// limit is 17, so 8 driven passes and 18 does not. One value shorter than two characters switches
// the test off, whatever the other two hold.
TEST(LegDrivenTooFar, a_leg_is_wrong_above_its_estimate_and_seven_when_all_three_values_have_two_characters)
{
    const struct
    {
        const char* second;
        const char* first;
        const char* estimate;
        bool wrong;
    } cases[] = {
        {"1047", "1000", "40", false}, // 47: not above 47
        {"1048", "1000", "40", true},
        {"5000", "1000", "0", false},  // an estimate of one character is never tested
        {"5000", "1", "40", false},
        {"5", "10", "40", false},
        {"", "", "", false},
        {"1000", "1048", "10", false}, // driven backwards
        {" 1048", "1000 ", "40", true}, // blanks round a number
        {"18", "10", "10", false},
        {"28", "10", "10", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reports::LegDrivenTooFar(c.second, c.first, c.estimate), c.wrong)
            << c.second << " - " << c.first << " vs " << c.estimate;
    // Caught by hand so that the text can be compared: it has to name the value that could not be
    // read.
    try {
        reports::LegDrivenTooFar("10a0", "1000", "40");
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "'10a0' is not a valid integer value");
    }
    // The lengths are looked at before the conversion, so a lone letter gives false and no error.
    EXPECT_FALSE(reports::LegDrivenTooFar("x", "1000", "40")) << "a one-character value is not read";
}

// Unlike the tombstone period, this one takes in its last day. The legs of a funeral are judged
// one by one, so a member can give several lines.
TEST_F(FuneralChecksTest, every_leg_driven_too_far_of_the_funerals_received_in_the_period_gives_a_line)
{
    // One leg each way; received on the first day (at midnight, before 00:01) is left out.
    insert("funeral", {{"lidno", "M1"}, {"branch", "Korvash"}, {"decname", "Dube"}, {"daterec", QDate(2024, 4, 10)},
                       {"TOMORTest", "40"}, {"TOMORTODO1", "1000"}, {"TOMORTODO2", "1047"},
                       {"TOhomeest", "40"}, {"TOhomeODO1", "1000"}, {"TOhomeODO2", "1048"},
                       {"TOshuest", "0"}, {"TOchuODO1", "1000"}, {"TOchuODO2", "5000"},
                       {"TOgraest", "10"}, {"TOgraODO1", "20"}, {"TOgraODO2", "38"}});
    // 79 driven against 10 would give a line; only the date keeps this row out.
    insert("funeral", {{"lidno", "M2"}, {"branch", "Korvash"}, {"decname", "First day"}, {"daterec", QDate(2024, 4, 1)},
                       {"TOgraest", "10"}, {"TOgraODO1", "20"}, {"TOgraODO2", "99"}});
    // 30 driven is above 12 + 7 = 19, so this row gives a line and shows that the last day counts.
    insert("funeral", {{"lidno", "M3"}, {"branch", "Dravell"}, {"decname", "Last day"}, {"daterec", QDate(2024, 4, 30)},
                       {"TOMORTest", "12"}, {"TOMORTODO1", "100"}, {"TOMORTODO2", "130"}});
    // The same readings as M3 one day later, so nothing but the date can decide.
    insert("funeral", {{"lidno", "M4"}, {"branch", "Dravell"}, {"decname", "After"}, {"daterec", QDate(2024, 5, 1)},
                       {"TOMORTest", "12"}, {"TOMORTODO1", "100"}, {"TOMORTODO2", "130"}});
    s.dt45.setDate(QDate(2024, 4, 1));
    s.dt44.setDate(QDate(2024, 4, 30));
    s.CheckBox291.setChecked(true);
    run();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    // M1 gives two lines: 48 against 40, and 18 against 10. Its 47 is just at the limit, and the
    // 4000 of the third leg is passed over because the estimate has one character.
    EXPECT_EQ(fileLines("c:\\reports\\Est_Wrong_9_5_7.csv"),
              (QStringList{"Member , Branch, Date Received , Deceased, Estimate , Odo 1, Odo 2",
                           "M1,Korvash,10/04/2024,Dube,40,1000,1048", "M1,Korvash,10/04/2024,Dube,10,20,38",
                           "M3,Dravell,30/04/2024,Last day,12,100,130"}));
    // One audit row for the report, however many lines it wrote.
    EXPECT_EQ(auditCount("Report other : Estimate wrong"), 1);
}

TEST_F(FuneralChecksTest, a_reading_that_is_no_whole_number_ends_the_run_naming_it_without_an_audit_row)
{
    // 30 against 12 gives a line, and it must be in the file before M2 is reached.
    insert("funeral", {{"lidno", "M1"}, {"daterec", QDate(2024, 4, 10)},
                       {"TOMORTest", "12"}, {"TOMORTODO1", "100"}, {"TOMORTODO2", "130"}});
    // "1o0" has three characters, so it passes the length test and gets as far as the conversion,
    // which fails.
    insert("funeral", {{"lidno", "M2"}, {"daterec", QDate(2024, 4, 11)},
                       {"TOhomeest", "12"}, {"TOhomeODO1", "1o0"}, {"TOhomeODO2", "130"}});
    s.dt45.setDate(QDate(2024, 4, 1));
    s.dt44.setDate(QDate(2024, 4, 30));
    s.CheckBox291.setChecked(true);
    run();
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors()[0].contains("'1o0' is not a valid integer value")) << desktop.errorsText().toStdString();
    // Two lines: the heading and the one of M1.
    EXPECT_EQ(fileLines("c:\\reports\\Est_Wrong_9_5_7.csv").size(), 2) << "the lines before the fault stay";
    // A finished report leaves one audit row, as the test before shows; one that breaks off leaves
    // none.
    EXPECT_EQ(rowCount("accesslog"), 0);
}

} // namespace
} // namespace funeralchecks_test
