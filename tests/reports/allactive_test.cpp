// The all-active-members report of the Policies run: the policies in force
// on the ActiveTo day with their plan, status and premium rebuilt from the
// movements, against the real server; the file the same however many
// policies are read at a time; the branch lock; the pauses; and the file
// read back by Calc.

#include "data/query.h"
#include "reports/allactivemembers.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "support/calcreadback.h"
#include "support/mainwindowfixture.h"
#include "support/testhelpers.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

using reports::ReportRun;
using reports::ReportScreen;
using reports::RunKind;

const QString kHeader = QStringLiteral(
    "Member Nr. , Policy Tipe, Status , Initials, Surname, Id Nr. , Amount Dependants , Organization, Care Of, "
    "P.O.Box , City, Code, CellPhone, Payment Method, Status Date, , Premium, Nr Claims, Claim Amount, Dob, Entry Age");
/** The file of a run at 09:05:07 on 15 March. */
constexpr char kFile[] = "c:\\reports\\AllActive_3_15_9-5-7.csv";
constexpr char kAudit[] = "Report, Policies : All Active Members.";

void InChunksOf1(ReportRun& run) { reports::AllActiveMembersInChunks(run, 1); }
void InChunksOf7(ReportRun& run) { reports::AllActiveMembersInChunks(run, 7); }
void InChunksOf5000(ReportRun& run) { reports::AllActiveMembersInChunks(run, 5000); }

/**
 * "ann" of Head Office with every right, not tied to a branch, at 09:05:07
 * on 15 March 2024; the report asked for 1 to 31 January 2024, both pickers
 * at the opener's 10:15; the code lists of payment methods (10 "Pensioners"),
 * organisations and plans.
 */
class AllActiveTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        signIn(params(), "ann", "Head Office");
        desktop.fakeClock().set(QDateTime(QDate(2024, 3, 15), QTime(9, 5, 7)));
        paths.makeFolder(QStringLiteral("c:\\reports"));
        s.Report.show();
        s.PageControl1.setActivePage(&s.TabPol);
        s.ActiveFrom.setDateTime(QDateTime(QDate(2024, 1, 1), QTime(10, 15)));
        s.ActiveTo.setDateTime(QDateTime(QDate(2024, 1, 31), QTime(10, 15)));
        insertCodes(3, 1, {"Cash", "Direct Deposit", "Debit Order"});
        insertCodes(3, 10, {"Pensioners"});
        insertCodes(32, 1, {"Mine Workers", "Teachers"});
        insertCodes(33, 1, {"AA Plan A Economy", "BB Plan B Luxury", "Express"});
    }

    /** A policy that joined in 2015, plan 1 paid as "Pensioners", with its address; the cells given replace these. */
    void addPolicy(const QString& lidno, const char* status, std::initializer_list<testsupport::Cell> more = {})
    {
        std::vector<testsupport::Cell> cells{{"lidno", lidno},
                                             {"status", status},
                                             {"lidtipe", "1"},
                                             {"betmet", "10"},
                                             {"orgid", "1"},
                                             {"initialpayment", "150"},
                                             {"joindat", QDate(2015, 5, 1)},
                                             {"datadr", QDate(2015, 5, 1)},
                                             {"bettot", QDate(2024, 2, 29)},
                                             {"ini", "T"},
                                             {"sur", "Mokoena"},
                                             {"idno", "8001015009087"},
                                             {"pobox", "c/o Dube"},
                                             {"street", "12 Long St"},
                                             {"city", "Korvash"},
                                             {"zip", "0157"},
                                             {"opmaak", "0821234567"},
                                             {"aantafh", "3"},
                                             {"gebdat", QDate(1980, 1, 1)},
                                             {"aanstdat", QDate(2015, 5, 1)}};
        for (const testsupport::Cell& c : more) {
            const auto same = std::find_if(cells.begin(), cells.end(), [&c](const testsupport::Cell& had) {
                return had.column.compare(c.column, Qt::CaseInsensitive) == 0;
            });
            if (same != cells.end())
                *same = c;
            else
                cells.push_back(c);
        }
        insertAll("lededata", cells);
    }
    void addMove(const QString& lidno, const char* kind, const QDate& day, const QString& prev, const QString& premium)
    {
        insert("lidbeweeg", {{"LidNo", lidno}, {"LidBeweegKode", kind}, {"BeweegDatum", day}, {"Prev", prev},
                             {"currprem", premium}, {"user", "bob"}});
    }
    void addDependant(const QString& lidno, const char* status, const QDate& joined, const QDate& statusDate)
    {
        insert("afhank", {{"lidno", lidno}, {"status", status}, {"joindate", joined}, {"StatusDate", statusDate}});
    }
    void addClaim(const QString& lidno, const QDate& day)
    {
        insert("claims", {{"LidNo", lidno}, {"ClaimDate", day}});
    }

    /** Ticks the box alone and presses "Run" on the Policies tab. */
    void run()
    {
        for (const reports::RunRow& row : reports::RunTable(RunKind::Policies))
            (s.*row.box).setChecked(false);
        s.ActivePol.setChecked(true);
        desktop.clearMessages();
        s.RunRep.click();
    }
    /** The Policies run of the report box alone, reading so many policies at a time. */
    void runInChunks(reports::ReportBlock block)
    {
        const reports::RunRow rows[] = {{&ReportScreen::ActivePol, "All active policies    from", 9, block}};
        s.ActivePol.setChecked(true);
        desktop.clearMessages();
        s.runReports(RunKind::Policies, rows);
    }

    QByteArray fileBytes() const
    {
        QFile f(paths.toLocal(QString::fromLatin1(kFile)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
    }
    QStringList lines() const
    {
        QStringList out = QString::fromLatin1(fileBytes()).split(QStringLiteral("\r\n"));
        if (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }

    ReportScreen& s = *form.Report;
};

TEST_F(AllActiveTest, lists_the_policies_in_force_on_the_day_as_they_stood_then)
{
    // In force, never changed: its dependants then and all its claims.
    addPolicy("00000001", "3");
    addDependant("00000001", "ACTIVE", QDate(2016, 1, 1), QDate(2016, 1, 1));
    addDependant("00000001", "CANCELLED", QDate(2016, 1, 1), QDate(2024, 2, 10));
    addDependant("00000001", "CANCELLED", QDate(2016, 1, 1), QDate(2023, 12, 1));
    addDependant("00000001", "ACTIVE", QDate(2016, 1, 1), QDate(2024, 2, 10));
    addDependant("00000001", "ACTIVE", QDate(2024, 1, 31), QDate(2024, 1, 31)); // joined on the day: not before it
    addClaim("00000001", QDate(2014, 3, 1));
    addClaim("00000001", QDate(2020, 3, 1));
    // Cancelled after the day, from active; its plan changed after the day too, paid by debit order.
    addPolicy("00000002", "6", {{"lidtipe", "2"}, {"betmet", "3"}, {"datadr", QDate(2024, 2, 15)}});
    addMove("00000002", "3", QDate(2024, 2, 15), "3", "200");
    addMove("00000002", "2", QDate(2024, 2, 20), "1", "180");
    addMove("00000002", "2", QDate(2024, 3, 1), "2", "190");
    addClaim("00000002", QDate(2014, 3, 1));
    addClaim("00000002", QDate(2020, 3, 1));
    // Cancelled last year with no movement since: not listed.
    addPolicy("00000003", "6", {{"datadr", QDate(2023, 6, 1)}});
    // Suspended between the days, in force now: today's status, the stored dependants, the movement's premium.
    addPolicy("00000004", "3", {{"aantafh", "5"}, {"lidtipe", "3"}, {"betmet", "1"}});
    addMove("00000004", "3", QDate(2024, 1, 10), "9", "120");
    addMove("00000004", "3", QDate(2023, 12, 1), "3", "110"); // before the start: not read
    // Fully paid up, on a plan without a description.
    addPolicy("00000005", "4", {{"lidtipe", "17"}, {"bettot", data::null}, {"gebdat", QDate(1950, 7, 4)}});
    // Joined after the day, or on it; ended before 2008/06/01; a status never listed.
    addPolicy("00000006", "3", {{"joindat", QDate(2024, 2, 1)}});
    addPolicy("00000007", "3", {{"joindat", QDate(2024, 1, 31)}});
    addPolicy("00000008", "7", {{"datadr", QDate(2008, 1, 1)}});
    addMove("00000008", "3", QDate(2024, 2, 1), "3", "100");
    addPolicy("00000009", "5");

    run();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines(), (QStringList{
                           kHeader,
                           "00000001 , AA Plan A Economy , ACTIVE , T , Mokoena , 8001015009087 , 2 , Mine Workers , "
                           "c/o Dube , 12 Long St , Korvash , 0157 , 0821234567 , Pensioners , 01/05/2015,29/02/2024,"
                           "150,2,5000,1/1/1980,35",
                           "00000002 , AA Plan A Economy , ACTIVE , T , Mokoena , 8001015009087 , 0 , Mine Workers , "
                           "c/o Dube , 12 Long St , Korvash , 0157 , 0821234567 , Debit Order , 15/02/2024,29/02/2024,"
                           "180,1,6000,1/1/1980,35",
                           "00000004 , Express , ACTIVE , T , Mokoena , 8001015009087 , 5 , Mine Workers , c/o Dube , "
                           "12 Long St , Korvash , 0157 , 0821234567 , Cash , 01/05/2015,29/02/2024,120,0,3000,1/1/1980,35",
                           "00000005 , 17 , FULLY PAID UP , T , Mokoena , 8001015009087 , 0 , Mine Workers , c/o Dube , "
                           "12 Long St , Korvash , 0157 , 0821234567 , Pensioners , 01/05/2015,30/12/1899,150,0,"
                           "000000000000000000000000,4/7/1950,64",
                       }));
    EXPECT_EQ(auditCount(QString::fromLatin1(kAudit)), 1);
    EXPECT_EQ(testsupport::ReportFiles(paths), QStringList{"AllActive_3_15_9-5-7.csv"});
    EXPECT_EQ(s.Label364.caption(), "Finished reports, select another report to run ?");
}

TEST_F(AllActiveTest, reading_1_7_or_5000_policies_at_a_time_gives_the_same_file)
{
    // Every kind of policy in turn, with movements, dependants and claims on most,
    // two policies of one number, and rows kept under the number with a blank
    // after it or in another case.
    const char* statuses[] = {"3", "4", "6", "7", "8", "9", "5"};
    for (int i = 1; i <= 40; ++i) {
        const QString lidno = QStringLiteral("%1").arg(i % 13 == 0 ? 12 : i, 8, 10, QLatin1Char('0'));
        addPolicy(lidno, statuses[i % 7], {{"lidtipe", QString::number(1 + i % 4)}, {"datadr", QDate(2020, 1, i % 28 + 1)}});
        if (i % 3 == 0)
            addMove(lidno, "3", QDate(2024, 1 + i % 3, 1 + i % 27), QLatin1String(i % 2 ? "3" : "6"), "1" + QString::number(i));
        if (i % 4 == 0)
            addMove(lidno, "2", QDate(2023 + i % 2, 1 + i % 5, 3), QString::number(i % 3), "2" + QString::number(i));
        if (i % 5 == 0)
            addMove(lidno + " ", "3", QDate(2024, 3, 1), "9", "3" + QString::number(i));
        if (i % 2 == 0)
            addDependant(lidno, i % 4 ? "ACTIVE" : "CANCELLED", QDate(2016, 1, 1), QDate(2024, 1 + i % 3, 5));
        if (i % 6 == 0)
            addClaim(lidno, QDate(2010 + i % 10, 1, 1));
    }
    addPolicy(QStringLiteral("F00000000099"), "6");
    addMove(QStringLiteral("f00000000099"), "3", QDate(2024, 2, 1), "8", "99");

    runInChunks(&InChunksOf5000);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    const QByteArray whole = fileBytes();
    EXPECT_GT(whole.count('\n'), 15);
    EXPECT_TRUE(whole.contains("F00000000099 , AA Plan A Economy , RE-JOINED ,")) << whole.toStdString();
    for (reports::ReportBlock block : {&InChunksOf1, &InChunksOf7}) {
        QFile::remove(paths.toLocal(QString::fromLatin1(kFile)));
        runInChunks(block);
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
        EXPECT_EQ(fileBytes(), whole);
    }
    EXPECT_EQ(auditCount(QString::fromLatin1(kAudit)), 3);
}

TEST_F(AllActiveTest, numbers_of_two_series_taken_in_turn_give_the_same_file_in_any_chunk)
{
    // Two series of numbers given in turn, so that a chunk's smallest and largest numbers hold most of the
    // other series between them; policies ended long ago among them, with rows of their own; rows kept
    // under a number in another case.
    for (int i = 1; i <= 60; ++i) {
        const QString lidno = QStringLiteral("%1%2").arg(QLatin1Char(i % 2 ? 'K' : 'D')).arg(i, 6, 10, QLatin1Char('0'));
        const bool endedLongAgo = i % 5 == 0;
        addPolicy(lidno, endedLongAgo ? "7" : "3", {{"datadr", QDate(endedLongAgo ? 2007 : 2020, 1, 1)}});
        addDependant(i % 7 ? lidno : lidno.toLower(), "ACTIVE", QDate(2016, 1, 1), QDate(2016, 1, 1));
        if (i % 4 == 0)
            addClaim(lidno, QDate(2020, 3, 1));
        if (i % 3 == 0)
            addMove(lidno, "3", QDate(2024, 2, 1), "9", "1" + QString::number(i));
    }

    runInChunks(&InChunksOf5000);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    const QByteArray whole = fileBytes();
    EXPECT_EQ(whole.count('\n'), 1 + 48);
    // Its dependant and its claim; a dependant kept in lower case; a suspension undone after the day, with
    // the stored count of dependants.
    EXPECT_TRUE(whole.contains("D000004 , AA Plan A Economy , ACTIVE , T , Mokoena , 8001015009087 , 1 , "));
    EXPECT_TRUE(whole.contains("Pensioners , 01/01/2020,29/02/2024,150,1,")) << whole.toStdString();
    EXPECT_TRUE(whole.contains("D000014 , AA Plan A Economy , ACTIVE , T , Mokoena , 8001015009087 , 1 , "));
    EXPECT_TRUE(whole.contains("K000003 , AA Plan A Economy , SUSPENDED , T , Mokoena , 8001015009087 , 3 , "))
        << whole.toStdString();
    EXPECT_FALSE(whole.contains("K000005")) << whole.toStdString();
    for (reports::ReportBlock block : {&InChunksOf1, &InChunksOf7}) {
        QFile::remove(paths.toLocal(QString::fromLatin1(kFile)));
        runInChunks(block);
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
        EXPECT_EQ(fileBytes(), whole);
    }
}

TEST_F(AllActiveTest, an_operator_tied_to_a_branch_gets_no_file_and_no_audit_row)
{
    addPolicy("00000001", "3");
    form.login.UserLock = QStringLiteral("Korvash");
    run();
    EXPECT_TRUE(desktop.errors().isEmpty());
    EXPECT_TRUE(testsupport::ReportFiles(paths).isEmpty());
    EXPECT_EQ(auditCount(QString::fromLatin1(kAudit)), 0);
    EXPECT_EQ(s.Label364.caption(), "Finished reports, select another report to run ?");

    // Fewer than three characters tie to no branch; without right 9 the box is skipped.
    form.login.UserLock = QStringLiteral("Ko");
    run();
    EXPECT_EQ(lines().size(), 2);
    EXPECT_EQ(auditCount(QString::fromLatin1(kAudit)), 1);
    QFile::remove(paths.toLocal(QString::fromLatin1(kFile)));
    form.login.SecureString[8] = QLatin1Char('0');
    run();
    EXPECT_TRUE(testsupport::ReportFiles(paths).isEmpty());
    EXPECT_EQ(auditCount(QString::fromLatin1(kAudit)), 1);
}

TEST_F(AllActiveTest, the_pauses_fall_where_the_counter_reaches_29_or_39)
{
    // 30 in force and unchanged, 2 cancelled unlisted, 20 in force suspended
    // until after the day, 10 cancelled unlisted, 5 re-joined since being
    // cancelled on the day. The counter starts at 1 and is raised for every
    // policy, again for one in force today and again for one whose status
    // changed and was in force then.
    int n = 0;
    const auto next = [&n] { return QStringLiteral("%1").arg(++n, 8, 10, QLatin1Char('0')); };
    for (int i = 0; i < 30; ++i)
        addPolicy(next(), "3");
    for (int i = 0; i < 2; ++i)
        addPolicy(next(), "6", {{"datadr", QDate(2020, 1, 1)}});
    for (int i = 0; i < 20; ++i) {
        const QString lidno = next();
        addPolicy(lidno, "3");
        addMove(lidno, "3", QDate(2024, 2, 1), "9", "100");
    }
    for (int i = 0; i < 10; ++i)
        addPolicy(next(), "6", {{"datadr", QDate(2020, 1, 1)}});
    for (int i = 0; i < 5; ++i) {
        const QString lidno = next();
        addPolicy(lidno, "8");
        addMove(lidno, "3", QDate(2024, 2, 1), "6", "100");
    }
    // The block repaints after each policy, the progress refreshed; a pause
    // refreshes it too. So a repaint showing the same count of policies read
    // as the one after it was a pause.
    QStringList seen;
    bool watching = true;
    std::function<void()> watch = [&] {
        if (!watching)
            return;
        seen << s.RepProgress.caption();
        desktop.duringRepaint(watch);
    };
    desktop.duringRepaint(watch);
    run();
    watching = false;
    desktop.processMessages(); // the last watch ends the chain
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    const auto readPart = [](const QString& caption) { return caption.left(caption.indexOf(QLatin1String(" read"))); };
    QStringList atPauses;
    for (qsizetype i = 0; i + 1 < seen.size(); ++i)
        if (seen[i].contains(QLatin1String(" read")) && readPart(seen[i]) == readPart(seen[i + 1]))
            atPauses << seen[i];
    const QString at = QStringLiteral("All active policies from : %1 of 67 read, %2 lines");
    // Lines count the header too.
    EXPECT_EQ(atPauses, (QStringList{at.arg(14).arg(14), at.arg(14).arg(15), at.arg(37).arg(35), at.arg(40).arg(39),
                                     at.arg(50).arg(48), at.arg(50).arg(48)}))
        << atPauses.join('\n').toStdString();
    EXPECT_EQ(seen.count(at.arg(67).arg(51)), 1); // the repaint after the last policy
    EXPECT_EQ(lines().size(), 51);
}

TEST_F(AllActiveTest, a_failing_statement_ends_the_run_with_the_header_and_audit_row_kept)
{
    addPolicy("00000001", "3");
    exec(QStringLiteral("RENAME TABLE claims TO claims_away"));
    run();
    exec(QStringLiteral("RENAME TABLE claims_away TO claims"));
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors()[0].contains(QLatin1String("claims"))) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines(), QStringList{kHeader});
    EXPECT_EQ(auditCount(QString::fromLatin1(kAudit)), 1);
    EXPECT_NE(s.Label364.caption(), "Processing reports, please wait") << "the busy notice goes with the run";

    // Nothing in force: the header alone.
    exec(QStringLiteral("DELETE FROM lededata"));
    run();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines(), QStringList{kHeader});
}

TEST_F(AllActiveTest, calc_reads_the_file_field_for_field_with_the_paid_until_date_under_the_empty_heading)
{
    addPolicy("00000001", "3", {{"bettot", QDate(2024, 2, 29)}, {"datadr", QDate(2019, 11, 3)}});
    run();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    const std::vector<testsupport::CalcRows> back =
        testsupport::readBackWithCalc({paths.toLocal(QString::fromLatin1(kFile))});
    ASSERT_EQ(back.size(), 1u);
    ASSERT_EQ(back[0].size(), 2u);
    const QStringList& heading = back[0][0];
    const QStringList& row = back[0][1];
    EXPECT_EQ(heading, kHeader.split(QLatin1Char(',')));
    EXPECT_EQ(row, (QStringList{"00000001 ", " AA Plan A Economy ", " ACTIVE ", " T ", " Mokoena ", " 8001015009087 ",
                                " 0 ", " Mine Workers ", " c/o Dube ", " 12 Long St ", " Korvash ", " 0157 ",
                                " 0821234567 ", " Pensioners ", " 03/11/2019", "29/02/2024", "150", "0", "5000",
                                "1/1/1980", "35"}));
    EXPECT_EQ(heading[15], " ");
    EXPECT_EQ(row[15], "29/02/2024");
}

} // namespace
