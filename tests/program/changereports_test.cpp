// The member history, dependants movement, plan change and status change
// reports of the Policies run against the real server on the fake clock:
// their periods at the edges, the files and their names, the branch lock,
// the status files by the new status, the pauses, bad stored values, and the
// files read back by Calc.

#include "data/query.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "program/twominutetick.h"
#include "support/awkwardvalues.h"
#include "support/calcreadback.h"
#include "support/csvreadback.h"
#include "support/mainwindowfixture.h"
#include "support/testhelpers.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

using reports::ReportScreen;
using reports::RunKind;

// The tests compare these heading rows with the file's first line as exact text, so the uneven
// blanks and commas inside them are part of the expected result.
const QString kHistoryHeader = QStringLiteral("Member, Movement, Move Date, User, Date Done");
// Thirteen headings with "Premium" twice: the tenth stands over the policy's initialpayment (150
// in these tests), the last over the dependant's own premium.
const QString kDepHeader = QStringLiteral("Member, Name, Surname, Id nr, Prev, Now, Change Date, Organization, Tipe, "
                                          "Premium, Pol Status, Pol Status Date, Premium ");
// Twenty headings for twenty fields. "Premium" is filled from the policy's premie column, "Prev
// Premium" from the movement's currprem and "Prev Dependants" from its currdep.
const QString kPlanHeader = QStringLiteral(
    "Member Nr , Initials, Surname, ID Nr. , Amount Dependants , Prev Dependants, Next , Previous , Move Date , User, "
    "Paid Until,  Payment Method, Care Of, P.O.Box, City, Code, CellPhone, Premium, Prev Premium , Organization ");
// Eighteen headings, while a data row carries nineteen fields: the age follows the branch without
// a heading.
const QString kAllHeader = QStringLiteral(
    "Member Nr , Initials , Surname , Id Nr. , Amount Dependants , Next , Previous , Movement Date , Care Of , PO Box "
    ", City, Zip, CellPhone, Organization, Member Tipe, Payment Method, Premium , Branch");
// This file has two figures before the statuses where the file of all changes has one, so every
// later field sits one place further right. Its rows end in two fields without a heading, the age
// and the join date.
const QString kCancelHeader = QStringLiteral(
    "Member Nr , Initials , Surname , Id Nr. , Not Included , Cancelled Dependants , Next , Previous , Movement Date , "
    "Care Of , PO Box , City, Zip, CellPhone, Organization, Member Tipe, Payment Method, Premium, Branch");
// Of the four status files this one names its last fields: "Age" and "Recruiter" bring it to 21
// headings, as many as its rows have fields.
const QString kRejoinHeader = QStringLiteral(
    "Member Nr , Initials , Surname , Id Nr. , Amount Dependants , New Amount Dependants , Next , Previous , Movement "
    "Date , Care Of , PO Box , City, Zip, CellPhone, Organization, Member Tipe, Payment Method, Premium, Branch, Age, "
    "Recruiter");
// Nineteen headings; the age at the end of a row makes twenty fields.
const QString kDeceasedHeader = QStringLiteral(
    "Member Nr , Initials , Surname , Id Nr. , Amount Dependants , Cancelled Dependants , Next , Previous , Movement "
    "Date , Care Of , PO Box , City, Zip, CellPhone, Organization, Member Tipe, Payment Method, Premium , Branch");

// Files of runs at 09:05:07 on 15 March 2024.
constexpr char kHistoryFile[] = "c:\\reports\\memb-hist-9-5-7.csv";
// The name holds the minute and second but no hour or date, so 09:05:07 and 10:05:07 give the same
// file.
constexpr char kDepFile[] = "c:\\reports\\dep_move_5_7.csv";
// Month, day, hour, minute and second, none padded with zeros: 15 March at 09:05:07 gives
// 3_15_9-5-7.
constexpr char kPlanFile[] = "c:\\reports\\polchange_3_15_9-5-7.csv";
// The status files carry month and day but no time, so a later run on the same day writes to the
// same four names.
constexpr char kAllFile[] = "c:\\reports\\StatChange_All3_15.csv";
constexpr char kCancelFile[] = "c:\\reports\\StatChange_cancel_3_15.csv";
constexpr char kRejoinFile[] = "c:\\reports\\StatChange_rejoin_3_15.csv";
constexpr char kDeceasedFile[] = "c:\\reports\\StatChange_deceased_3_15.csv";

/**
 * "ann" of Head Office with every right, not tied to a branch, at 09:05:07
 * on 15 March 2024; payment methods, organisations, plans 1 to 9 ("Plan 1"
 * ...; code 10 reads "Plan 1" too) and the member statuses of group 10
 * (3 "ACTIVE" ... 6 "CANCELLED", 7 "DECEASED", 8 "RE-JOINED", 11 "Cancelled").
 */
class ChangeReportsTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    // The base set-up comes first because signing in and the inserts work on its database. The
    // clock is set before any run, since the expected file names are built from that moment.
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion leaves just the function it stands in, so a failure inside the base
        // set-up has to be asked for here, or the lines below would go on without it.
        if (HasFatalFailure())
            return;
        signIn(params(), "ann", "Head Office");
        desktop.fakeClock().set(QDateTime(QDate(2024, 3, 15), QTime(9, 5, 7)));
        paths.makeFolder(QStringLiteral("c:\\reports"));
        s.Report.show();
        s.PageControl1.setActivePage(&s.TabPol);
        insertCodes(3, 1, {"Cash", "Direct Deposit", "Debit Order"});
        // Codes run on from the second argument: 1 is "Mine Workers", 2 "Teachers". An orgid of 9
        // therefore has no description, which the plan change test uses for an empty organization
        // field.
        insertCodes(32, 1, {"Mine Workers", "Teachers"});
        insertCodes(33, 1, {"Plan 1", "Plan 2", "Plan 3", "Plan 4", "Plan 5", "Plan 6", "Plan 7", "Plan 8", "Plan 9", "Plan 1"});
        // Numbering starts at 3, so "LAPSED" is 5, a status that reaches none of the three extra
        // files, and "Cancelled" is 11, which differs from 6 in its letter case alone.
        insertCodes(10, 3, {"ACTIVE", "FULLY PAID UP", "LAPSED", "CANCELLED", "DECEASED", "RE-JOINED", "SUSPENDED", "X",
                            "Cancelled"});
    }

    /** A Korvash policy on plan 3 paid by debit order; the cells given replace these. */
    void addPolicy(const QString& lidno, std::initializer_list<testsupport::Cell> more = {})
    {
        // initialpayment and premie differ on purpose: 150 in a line shows that the first column
        // was read, 160 the second. The dependants and status reports print 150, the plan change
        // report 160.
        std::vector<testsupport::Cell> cells{{"lidno", lidno},
                                             {"status", "3"},
                                             {"lidtipe", "3"},
                                             {"betmet", "3"},
                                             {"orgid", "2"},
                                             {"initialpayment", "150"},
                                             {"premie", "160"},
                                             {"joindat", QDate(2015, 5, 1)},
                                             {"datadr", QDate(2019, 11, 3)},
                                             {"bettot", QDate(2024, 2, 29)},
                                             {"ini", "T"},
                                             {"sur", "Mokoena"},
                                             {"idno", "8001015009087"},
                                             {"pobox", "c/o Dube"},
                                             {"street", "12 Long St"},
                                             {"city", "Korvash"},
                                             {"zip", "0157"},
                                             {"opmaak", "0821234567"},
                                             {"branch", "Korvash"},
                                             {"recruiter", "Sipho"},
                                             {"gebdat", QDate(1980, 1, 1)}};
        for (const testsupport::Cell& c : more) {
            // The name is matched without regard to case, and a match replaces the default where
            // it stands, so the insert names a column once. A column without a default is added at
            // the end; of two cells for one column the later wins.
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
    /** A movement of the kind, effective on the day, recorded by "bob" at noon of that day unless stamped. */
    void addMove(const QString& lidno, const char* kind, const QDate& day, const char* now, const char* prev,
                 std::initializer_list<testsupport::Cell> more = {})
    {
        // BeweegDatum is the day a movement takes effect and datestamp the moment it was recorded.
        // The history report selects by the second, the plan and status reports by the first, so a
        // test that needs them apart passes its own datestamp.
        std::vector<testsupport::Cell> cells{{"LidNo", lidno}, {"LidBeweegKode", kind}, {"BeweegDatum", day},
                                             {"now", now},     {"prev", prev},          {"user", "bob"},
                                             {"datestamp", QDateTime(day, QTime(12, 0))}};
        for (const testsupport::Cell& c : more) {
            // Same replacing as in addPolicy: a given "datestamp" or "user" takes the place of the
            // default, while "currprem", "currdep" or "blank" are added to the row.
            const auto same = std::find_if(cells.begin(), cells.end(), [&c](const testsupport::Cell& had) {
                return had.column.compare(c.column, Qt::CaseInsensitive) == 0;
            });
            if (same != cells.end())
                *same = c;
            else
                cells.push_back(c);
        }
        insertAll("lidbeweeg", cells);
    }
    // The two dates follow each other as joined, then status date; swapping them still compiles
    // but moves the dependant in or out of a report's period.
    void addDependant(const QString& lidno, const char* status, const QDate& joined, const QDate& statusDate,
                      const char* premium = "20")
    {
        insert("afhank", {{"lidno", lidno}, {"status", status}, {"joindate", joined}, {"StatusDate", statusDate},
                          {"premie", premium}});
    }

    /** Ticks this box alone and presses "Run" on the Policies tab. */
    void run(ui::CheckBox ReportScreen::*box)
    {
        // The table of runs supplies every box of this tab, so a report left ticked by an earlier
        // run in the same test cannot run again and write files or audit rows the test would
        // count.
        for (const reports::RunRow& row : reports::RunTable(RunKind::Policies))
            (s.*row.box).setChecked(false);
        (s.*box).setChecked(true);
        // Messages of an earlier run are dropped first, so what a test reads from errors()
        // afterwards belongs to this run.
        desktop.clearMessages();
        s.RunRep.click();
    }

    // Takes the name in its Windows form, as the constants above hold it; paths leads from there
    // to the file on the test machine.
    QStringList lines(const char* windowsName) const
    {
        return testsupport::TextFileLines(paths, QString::fromLatin1(windowsName));
    }

    // Bound to the form of the MainWindow base. Base classes are built before members, so the form
    // exists by the time this reference is set.
    ReportScreen& s = *form.Report;
};

// --- Member history ---------------------------------------------------------

TEST_F(ChangeReportsTest, member_history_lists_what_was_recorded_strictly_inside_the_days)
{
    // Member 00000001 alone gets a policy row. Members 00000002 and 00000005 have none and are
    // still expected in the list, so the history does not depend on one.
    addPolicy("00000001");
    const QDate day(2024, 3, 3);
    // Both ends of the day are open: 00:00:00 is out and 00:00:01 in, 23:58:59 is in and 23:59:00
    // out. The effective dates of 1 February and 1 March play no part in the choice, just in the
    // "Move Date" printed.
    addMove("00000002", "3", QDate(2024, 2, 1), "6", "3", {{"datestamp", QDateTime(day, QTime(0, 0, 0))}});
    addMove("00000002", "2", QDate(2024, 3, 1), "2", "1", {{"datestamp", QDateTime(day, QTime(0, 0, 1))}});
    addMove("00000001", "3", QDate(2024, 3, 3), "8", "6", {{"datestamp", QDateTime(day, QTime(23, 58, 59))}});
    addMove("00000001", "2", QDate(2024, 3, 3), "2", "1", {{"datestamp", QDateTime(day, QTime(23, 59, 0))}});
    addMove("00000003", "3", QDate(2024, 3, 3), "6", "3", {{"datestamp", QDateTime(day, QTime(23, 59, 30))}});
    // Recorded at noon, well inside the day, but of kind 4: the report lists plan changes (2) and
    // status changes (3).
    addMove("00000004", "4", QDate(2024, 3, 3), "1", "0", {{"datestamp", QDateTime(day, QTime(12, 0))}});
    // With no effective date the "Move Date" comes out as 30/12/1899, the zero day of the date
    // type. The different user shows that the name is taken from the movement.
    addMove("00000005", "3", QDate(), "6", "3", {{"datestamp", QDateTime(day, QTime(8, 0))}, {"user", "carol"}});
    addMove("00000006", "2", QDate(2024, 3, 4), "6", "3", {{"datestamp", QDateTime(QDate(2024, 3, 4), QTime(0, 1))}});
    testsupport::SetDays(s.dt256, s.dt257, day, day);

    run(&ReportScreen::CheckBox599);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    // The lines come by member number and not in the order recorded: 00000002 was stamped one
    // second past midnight, yet 00000001 of 23:58:59 stands first.
    EXPECT_EQ(lines(kHistoryFile), (QStringList{kHistoryHeader, "00000001,Status Change,03/03/2024,bob,03/03/2024",
                                                "00000002,Plan Change,01/03/2024,bob,03/03/2024",
                                                "00000005,Status Change,30/12/1899,carol,03/03/2024"}));
    EXPECT_EQ(auditCount(QStringLiteral("Report, Policies : member history ")), 1);
    EXPECT_EQ(testsupport::ReportFiles(paths), QStringList{"memb-hist-9-5-7.csv"});

    // A period with nothing recorded: the header alone.
    testsupport::SetDays(s.dt256, s.dt257, QDate(2024, 1, 1), QDate(2024, 1, 31));
    // The clock has not moved, so this run has the same file name as the one before; finding the
    // heading alone also shows that the old lines are gone.
    run(&ReportScreen::CheckBox599);
    EXPECT_EQ(lines(kHistoryFile), QStringList{kHistoryHeader});
}

// --- Dependants movement -----------------------------------------------------

TEST_F(ChangeReportsTest, dependants_movement_over_one_day_lists_the_changes_since_the_evening_before)
{
    // From and To are the same day, the narrowest period the report takes. Dependants dated the
    // day before and the day after mark its two edges.
    const QDate day(2024, 3, 5);
    // Status 8 is printed as "Re-Joined" although the code group holds "RE-JOINED": this report
    // has its own wording for the policy status.
    addPolicy("00000001", {{"status", "8"}, {"lidtipe", "2"}, {"orgid", "1"}});
    // The expected figures, Prev 3 and Now 1, add up with this dependant in both, the two who left
    // on the day in Prev alone, and the active one dated 4 March in neither.
    addDependant("00000001", "ACTIVE", QDate(2019, 1, 1), QDate(2019, 1, 1));          // A
    addDependant("00000001", "CANCELLED", QDate(2020, 1, 1), day, "35");               // B, listed
    addDependant("00000001", "ACTIVE", QDate(2020, 1, 1), QDate(2024, 3, 4), "15");    // the day before: not listed
    addDependant("00000001", "DECEASED", QDate(2020, 1, 1), day, "40");                // B, listed
    // Plan code 17 has no description and prints empty, and the missing datadr prints as
    // 1899/12/30. Status 5 leaves its field empty too, although the code group calls it "LAPSED".
    addPolicy("00000002", {{"status", "5"}, {"datadr", data::null}, {"lidtipe", "17"}});
    // A dependant who re-joined on the day is listed as a change but counts in neither figure, so
    // this member's line shows 0 and 0.
    addDependant("00000002", "RE-JOINED", QDate(2021, 1, 1), day);
    addDependant("00000002", "ACTIVE", QDate(2021, 1, 1), QDate(2024, 3, 6));          // the day after: not listed
    testsupport::SetDays(s.dt241, s.dt242, day, day);

    run(&ReportScreen::CheckBox543);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines(kDepFile),
              (QStringList{kDepHeader,
                           "00000001,T,Mokoena,8001015009087,3,1,2024/3/5,Mine Workers,Plan 2,150,Re-Joined,2019/11/3,35",
                           "00000001,T,Mokoena,8001015009087,3,1,2024/3/5,Mine Workers,Plan 2,150,Re-Joined,2019/11/3,40",
                           "00000002,T,Mokoena,8001015009087,0,0,2024/3/5,Teachers,,150,,1899/12/30,20"}));
    EXPECT_EQ(auditCount(QStringLiteral("Report, Policies : depen move ")), 1);
}

// The line is built from the dependant, so a missing policy empties the policy's fields instead of
// dropping the line. The figures, change date and premium remain, and the policy status date falls
// back to 1899/12/30.
TEST_F(ChangeReportsTest, dependants_movement_of_a_member_without_a_policy_row_gives_empty_fields)
{
    addDependant("00000009", "CANCELLED", QDate(2020, 1, 1), QDate(2024, 3, 12), "25");
    testsupport::SetDays(s.dt241, s.dt242, QDate(2024, 3, 10), QDate(2024, 3, 14));
    run(&ReportScreen::CheckBox543);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines(kDepFile), (QStringList{kDepHeader, "00000009,,,,1,0,2024/3/12,,,,,1899/12/30,25"}));
}

TEST_F(ChangeReportsTest, dependants_movement_an_hour_later_at_the_same_minute_and_second_replaces_the_file)
{
    addPolicy("00000001");
    addDependant("00000001", "CANCELLED", QDate(2020, 1, 1), QDate(2024, 3, 15));
    testsupport::SetDays(s.dt241, s.dt242, QDate(2024, 3, 15), QDate(2024, 3, 15));
    run(&ReportScreen::CheckBox543);
    // The heading and one line, so there is something for the second run to replace.
    ASSERT_EQ(lines(kDepFile).size(), 2);

    // With no dependants left the second run writes a heading alone; a line still in the file
    // afterwards could come just from the first run.
    exec(QStringLiteral("DELETE FROM afhank"));
    // One hour on with minute and second unchanged, so the name is dep_move_5_7.csv again. The
    // audit still counts two runs.
    desktop.fakeClock().set(QDateTime(QDate(2024, 3, 15), QTime(10, 5, 7)));
    run(&ReportScreen::CheckBox543);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines(kDepFile), QStringList{kDepHeader});
    EXPECT_EQ(testsupport::ReportFiles(paths), QStringList{"dep_move_5_7.csv"});
    EXPECT_EQ(auditCount(QStringLiteral("Report, Policies : depen move ")), 2);
}

// --- Plan changes ------------------------------------------------------------

TEST_F(ChangeReportsTest, plan_changes_list_each_change_of_plan_with_the_dependants_then_in_force)
{
    // The empty bettot is expected as 30/12/1899 under "Paid Until", and organization 9, which has
    // no description, as nothing after the line's last comma.
    addPolicy("00000001", {{"bettot", data::null}, {"orgid", "9"}});
    // In force in March: one active, one cancelled after To who joined after From (2), one who joined before (1).
    addDependant("00000001", "ACTIVE", QDate(2019, 1, 1), QDate(2019, 1, 1));
    // Counts double in "Amount Dependants", as she joined inside the period and left after it.
    // With the active one (1) and the one who joined before (1) the figure is 1 + 2 + 1 = 4.
    addDependant("00000001", "CANCELLED", QDate(2024, 3, 10), QDate(2024, 4, 5));
    addDependant("00000001", "CANCELLED", QDate(2020, 1, 1), QDate(2024, 4, 5));
    // currdep 4 and currprem 180 fill "Prev Dependants" and "Prev Premium". The movements of
    // 00000002 have neither, and both fields stay empty there.
    addMove("00000001", "2", QDate(2024, 3, 12), "3", "2", {{"currprem", "180"}, {"currdep", "4"}});
    // The same description under two codes, and two codes without one: no line.
    addPolicy("00000002", {{"betmet", "1"}});
    // The comparison is made on descriptions, not codes: 1 and 10 both read "Plan 1", and 77 and
    // 78 are equal in having none.
    addMove("00000002", "2", QDate(2024, 3, 12), "10", "1");
    addMove("00000002", "2", QDate(2024, 3, 13), "77", "78");
    // The first of this member's movements that really changes the plan, and so the first of the
    // two lines expected for it.
    addMove("00000002", "2", QDate(2024, 3, 14), "2", "1");
    // The last day is in, the day after it not.
    addMove("00000002", "2", QDate(2024, 3, 31), "4", "2");
    addMove("00000002", "2", QDate(2024, 4, 1), "5", "4");
    // Status movements are not plan changes.
    addMove("00000002", "3", QDate(2024, 3, 14), "6", "3");
    testsupport::SetDays(s.PolChangeFrom, s.PolChangeTo, QDate(2024, 3, 1), QDate(2024, 3, 31));

    run(&ReportScreen::PolChange);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    // The part all three lines share, from the postal fields to the current premium. 160 is the
    // policy's premie, where the status files print 150.
    const QString rest = QStringLiteral(" , c/o Dube , 12 Long St , Korvash , 0157 , 0821234567 , 160 , ");
    EXPECT_EQ(lines(kPlanFile),
              (QStringList{kPlanHeader,
                           "00000001 , T , Mokoena , 8001015009087 , 4 ,4 , Plan 3 , Plan 2 , 12/03/2024 , bob , "
                           "30/12/1899 , Debit Order" + rest + "180 , ",
                           "00000002 , T , Mokoena , 8001015009087 , 0 , , Plan 2 , Plan 1 , 14/03/2024 , bob , "
                           "29/02/2024 , Cash" + rest + " , Teachers",
                           "00000002 , T , Mokoena , 8001015009087 , 0 , , Plan 4 , Plan 2 , 31/03/2024 , bob , "
                           "29/02/2024 , Cash" + rest + " , Teachers"}));
    EXPECT_EQ(auditCount(QStringLiteral("Report, Policies : Policies Changes.")), 1);
    EXPECT_EQ(testsupport::ReportFiles(paths), QStringList{"polchange_3_15_9-5-7.csv"});
}

// The start is the day before From at 0:01, worked out with February fixed at 28 days. Movements
// carry a date without a time, so one on that earlier day falls at 0:00 and stays out. For From 1
// March 2024 the start is 28 February 0:01, and 29 February gets in.
TEST_F(ChangeReportsTest, the_plan_window_starts_after_the_day_before_from_on_the_fixed_month_table)
{
    struct WindowCase
    {
        QDate from;
        QDate moved;
        bool listed;
    };
    // The cases cover the turn of a month after 28, 30 and 31 days, the turn of the year and a day
    // in mid-month, since the day before From is found differently in each.
    const WindowCase cases[] = {
        {QDate(2023, 3, 1), QDate(2023, 2, 28), false}, // the window opens at 28 February 0:01
        {QDate(2023, 3, 1), QDate(2023, 3, 1), true},
        {QDate(2024, 3, 1), QDate(2024, 2, 28), false}, // also in a leap year,
        {QDate(2024, 3, 1), QDate(2024, 2, 29), true},  // so 29 February is inside
        {QDate(2024, 1, 1), QDate(2023, 12, 31), false}, // from 31 December of the year before
        {QDate(2024, 1, 1), QDate(2024, 1, 1), true},
        {QDate(2024, 5, 1), QDate(2024, 4, 30), false},
        {QDate(2024, 3, 15), QDate(2024, 3, 14), false},
        {QDate(2024, 3, 15), QDate(2024, 3, 15), true},
    };
    addPolicy("00000001");
    for (const WindowCase& c : cases) {
        // Each case needs its one movement alone, as the check below tells listed from not listed
        // by the number of lines.
        exec(QStringLiteral("DELETE FROM lidbeweeg"));
        addMove("00000001", "2", c.moved, "2", "1");
        // To stays far behind every movement, so From alone decides.
        testsupport::SetDays(s.PolChangeFrom, s.PolChangeTo, c.from, QDate(2024, 6, 30));
        run(&ReportScreen::PolChange);
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
        // Two lines are the heading and the change, one line is the heading alone. The dates are
        // added to the message because the loop would otherwise not show which case failed.
        EXPECT_EQ(lines(kPlanFile).size(), c.listed ? 2 : 1) << c.from.toString().toStdString() << " "
                                                              << c.moved.toString().toStdString();
    }
}

TEST_F(ChangeReportsTest, a_plan_set_on_the_day_the_policy_rejoined_is_not_listed)
{
    addPolicy("00000001");
    // The status movement to 8 on 10 March hides the plan movement of the same member and day
    // below; the plan change of 11 March has no re-joining beside it and stays.
    addMove("00000001", "3", QDate(2024, 3, 10), "8", "6");
    addMove("00000001", "2", QDate(2024, 3, 10), "2", "1");
    addMove("00000001", "2", QDate(2024, 3, 11), "3", "2");
    // Another member's re-joining on that day does not hide this one's change.
    addPolicy("00000002");
    addMove("00000002", "2", QDate(2024, 3, 10), "2", "1");
    // Has the same date as the plan change of 00000002 but another member number, so the match
    // must be on member and day together.
    addMove("00000003", "3", QDate(2024, 3, 10), "8", "6");
    testsupport::SetDays(s.PolChangeFrom, s.PolChangeTo, QDate(2024, 3, 1), QDate(2024, 3, 31));
    run(&ReportScreen::PolChange);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    // 00000001 is expected first although its change is a day later, so the lines do not come by
    // date.
    const QStringList got = lines(kPlanFile);
    ASSERT_EQ(got.size(), 3) << got.join('\n').toStdString();
    EXPECT_TRUE(got[1].startsWith("00000001 , T , Mokoena , 8001015009087 , 0 , , Plan 3 , Plan 2 , 11/03/2024"));
    EXPECT_TRUE(got[2].startsWith("00000002 , T , Mokoena , 8001015009087 , 0 , , Plan 2 , Plan 1 , 10/03/2024"));
}

TEST_F(ChangeReportsTest, an_operator_tied_to_a_branch_sees_only_that_branchs_changes)
{
    addPolicy("00000001");
    addPolicy("00000002", {{"branch", "Dravell"}});
    addMove("00000001", "2", QDate(2024, 3, 10), "2", "1");
    addMove("00000002", "2", QDate(2024, 3, 10), "2", "1");
    addMove("00000001", "3", QDate(2024, 3, 10), "6", "3");
    addMove("00000002", "3", QDate(2024, 3, 10), "6", "3");
    // Without a policy there is no branch to compare. The lock "Korvash" leaves this member out,
    // and the run that shows both branches has it in.
    addMove("00000009", "3", QDate(2024, 3, 10), "6", "3"); // no policy row: no branch
    testsupport::SetDays(s.PolChangeFrom, s.PolChangeTo, QDate(2024, 3, 1), QDate(2024, 3, 31));
    testsupport::SetDays(s.StatDateFrom, s.StatDateTo, QDate(2024, 3, 1), QDate(2024, 3, 31));
    // Cuts a file down to its member numbers: the heading is skipped and the first eight
    // characters of each line are kept, the length of a number here.
    const auto members = [this](const char* file) {
        QStringList out;
        for (const QString& line : lines(file).mid(1))
            out << line.left(8);
        return out;
    };
    struct LockCase
    {
        const char* lock;
        QStringList plan;
        QStringList status;
    };
    // "Ko" is the start of "Korvash", yet the member of Dravell is expected too: so short a lock
    // restricts nothing, and the branch is not matched by its first letters. 00000009 is missing
    // from the plan list because it has just a status movement.
    const LockCase cases[] = {{"Korvash", {"00000001"}, {"00000001"}},
                              {"Ko", {"00000001", "00000002"}, {"00000001", "00000002", "00000009"}}};
    for (const LockCase& c : cases) {
        // The lock is changed on the signed-in user between runs, so the reports must read it when
        // they run and not once at the start.
        form.login.UserLock = QString::fromLatin1(c.lock);
        run(&ReportScreen::PolChange);
        run(&ReportScreen::StatChange);
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
        EXPECT_EQ(members(kPlanFile), c.plan) << c.lock;
        EXPECT_EQ(members(kAllFile), c.status) << c.lock;
        EXPECT_EQ(members(kCancelFile), c.status) << c.lock;
    }
}

// --- Status changes ----------------------------------------------------------

TEST_F(ChangeReportsTest, status_changes_write_every_change_and_the_cancelled_rejoined_and_deceased_ones_again)
{
    // Plan 3 now; it was plan 2 until a change after the period, plan 5 recorded with its status movements.
    const QDate birth = QDate(2024, 3, 15).addDays(-3470); // 9.5 years: " 95.00"
    addPolicy("00000001", {{"gebdat", birth}});
    // The plan at the period's end is what the first change after it came from: prev 2 of 2 April
    // gives "Plan 2". The change of 20 April has prev 3 and is there to show that a later one is
    // not taken.
    addMove("00000001", "2", QDate(2024, 4, 2), "3", "2");
    addMove("00000001", "2", QDate(2024, 4, 20), "4", "3");
    addDependant("00000001", "ACTIVE", QDate(2019, 1, 1), QDate(2019, 1, 1));
    // Cancelled inside the period, this dependant is the 1 under "Cancelled Dependants" for the
    // movement whose currdep is 0. She is not among those still active, which leaves the other
    // figure at 1.
    addDependant("00000001", "CANCELLED", QDate(2019, 1, 1), QDate(2024, 3, 20));
    // Re-joined inside the period: the 1 under "New Amount Dependants" in the re-joined file.
    addDependant("00000001", "RE-JOINED", QDate(2019, 1, 1), QDate(2024, 3, 21));
    // The recorded plan 5, premium 250 and three dependants are all passed over for a re-joining:
    // the line shows Plan 2, 150, and figures counted from the dependants.
    addMove("00000001", "3", QDate(2024, 3, 10), "8", "6", {{"blank", "5"}, {"currprem", "250"}, {"currdep", "3"}});
    // Here the recorded plan counts and gives "Plan 5". The premium of 1 and the dependants figure
    // of 0 are too small to be kept and are replaced by 150 and 1.
    addMove("00000001", "3", QDate(2024, 3, 11), "6", "8", {{"blank", "5"}, {"currprem", "1"}, {"currdep", "0"}});
    // The recorded 3 appears under "Cancelled Dependants", but the 250 does not appear: the
    // deceased file prints the policy's 150. With 8 in blank the line shows the policy's own Plan
    // 3.
    addMove("00000001", "3", QDate(2024, 3, 12), "7", "6", {{"blank", "8"}, {"currprem", "250"}, {"currdep", "3"}});
    // A 0 in blank stands for no recorded plan, and the policy's Plan 3 is printed. A lapsed
    // policy is listed among all changes and in no further file.
    addMove("00000001", "3", QDate(2024, 3, 13), "5", "3", {{"blank", "0"}});
    addMove("00000001", "3", QDate(2024, 3, 14), "11", "3", {{"blank", "5"}}); // "Cancelled": not exactly CANCELLED
    // Outside the days, or not a status movement.
    addMove("00000001", "3", QDate(2024, 2, 29), "6", "3");
    addMove("00000001", "3", QDate(2024, 4, 1), "6", "3");
    testsupport::SetDays(s.StatDateFrom, s.StatDateTo, QDate(2024, 3, 1), QDate(2024, 3, 31));

    run(&ReportScreen::StatChange);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    const QString who = QStringLiteral("00000001 , T , Mokoena , 8001015009087 , ");
    // Starts straight after the movement date's comma, where the files write no blank; the other
    // fields from here on have one on either side.
    const QString where = QStringLiteral("c/o Dube , 12 Long St , Korvash , 0157 , 0821234567 , Teachers , ");
    EXPECT_EQ(lines(kAllFile),
              (QStringList{kAllHeader,
                           who + "1 , RE-JOINED , CANCELLED , 10/03/2024," + where + "Plan 2 , Debit Order , 150 , Korvash ,  95.00",
                           who + "1 , CANCELLED , RE-JOINED , 11/03/2024," + where + "Plan 5 , Debit Order , 150 , Korvash ,  95.00",
                           who + "1 , DECEASED , CANCELLED , 12/03/2024," + where + "Plan 3 , Debit Order , 150 , Korvash ,  95.00",
                           who + "1 , LAPSED , ACTIVE , 13/03/2024," + where + "Plan 3 , Debit Order , 150 , Korvash ,  95.00",
                           who + "1 , Cancelled , ACTIVE , 14/03/2024," + where + "Plan 5 , Debit Order , 150 , Korvash ,  95.00"}));
    // Re-joined: the plan the period ended on; cancelled and deceased: the member plan.
    EXPECT_EQ(lines(kRejoinFile),
              (QStringList{kRejoinHeader, who + "1 , 1 , RE-JOINED , CANCELLED , 10/03/2024," + where
                                              + "Plan 2 , Debit Order , 150 , Korvash ,  95.00,Sipho"}));
    // currprem 1 gives the member's premium, currdep 0 the dependants cancelled in the period.
    EXPECT_EQ(lines(kCancelFile),
              (QStringList{kCancelHeader, who + "1 , 1 , CANCELLED , RE-JOINED , 11/03/2024," + where
                                              + "Plan 5 , Debit Order , 150 , Korvash ,  95.00,01/05/2015"}));
    // One line, though the same member was also cancelled and re-joined in the period: each
    // movement is filed by its own new status, not by the policy's present one.
    EXPECT_EQ(lines(kDeceasedFile),
              (QStringList{kDeceasedHeader, who + "1 , 3 , DECEASED , CANCELLED , 12/03/2024," + where
                                                + "Plan 3 , Debit Order , 150 , Korvash ,  95.00"}));
    EXPECT_EQ(auditCount(QStringLiteral("Report, Policies : Policies changes.")), 1);
    EXPECT_EQ(testsupport::ReportFiles(paths), (QStringList{"StatChange_All3_15.csv", "StatChange_cancel_3_15.csv",
                                          "StatChange_deceased_3_15.csv", "StatChange_rejoin_3_15.csv"}));
}

// A comma, quote or other special sign in a stored text must not split or shift a row. The values
// go through the files of all changes and of cancellations, because the two differ in layout, and
// both files go through two readers.
TEST_F(ChangeReportsTest, awkward_names_and_addresses_stay_one_field_each_in_the_status_files_for_both_readers)
{
    const std::vector<testsupport::CodePageValue> values = testsupport::FileValues();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const QString& v = values[i].stored;
        // Two digits after six zeros make the eight-character number, which leaves room for up to
        // a hundred values. The index also gives the row order the loop below relies on.
        const QString lidno = QStringLiteral("000000%1").arg(i, 2, 10, QLatin1Char('0'));
        // Zip, phone and branch take shortened values; the checks below cut the expected text to
        // the same 20, 30 and 50 characters.
        addPolicy(lidno, {{"ini", v}, {"sur", v}, {"pobox", v}, {"street", v}, {"city", v}, {"zip", v.left(20)},
                          {"opmaak", v.left(30)}, {"branch", v.left(50)}});
        addMove(lidno, "3", QDate(2024, 3, 10), "6", "3");
    }
    testsupport::SetDays(s.StatDateFrom, s.StatDateTo, QDate(2024, 3, 1), QDate(2024, 3, 31));
    run(&ReportScreen::StatChange);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();

    const auto back = testsupport::readBackWithBoth(
        {paths.toLocal(QString::fromLatin1(kAllFile)), paths.toLocal(QString::fromLatin1(kCancelFile))});
    ASSERT_EQ(back.size(), 2u);
    for (std::size_t f = 0; f < 2; ++f)
        for (const testsupport::ReaderRows& read : back[f]) {
            SCOPED_TRACE((f == 0 ? "all, " : "cancelled, ") + read.reader.toStdString());
            // One row per policy and the heading. This is an ASSERT because a row broken in two by
            // a line end in a value would put every later index off.
            ASSERT_EQ(read.rows.size(), values.size() + 1);
            // After the heading's fields the age, and in the cancelled file the join date.
            const qsizetype fields = read.rows[0].size() + (f == 0 ? 1 : 2);
            const int shift = int(f); // the cancelled file's extra figure before the statuses
            for (std::size_t i = 0; i < values.size(); ++i) {
                const QStringList& row = read.rows[i + 1];
                // What was stored and what the file holds are kept apart, since a value may change
                // on its way into the file's code page.
                const QString& v = values[i].inFile;
                // The files put a blank before and after these values, and the readers keep it.
                // The reader's own value() is applied first because the two readers may hand back
                // the same text differently.
                const auto blanked = [&](const QString& value) { return ' ' + read.value(value) + ' '; };
                ASSERT_EQ(row.size(), fields) << "policy " << i;
                EXPECT_EQ(row[1], blanked(v));
                EXPECT_EQ(row[2], blanked(v));
                EXPECT_EQ(row[5 + shift], " CANCELLED ");
                // The care-of text follows the date's bare comma, so it has a blank behind it but
                // none in front.
                EXPECT_EQ(row[8 + shift], read.value(v) + ' ') << "the care-of line";
                EXPECT_EQ(row[9 + shift], blanked(v));
                EXPECT_EQ(row[10 + shift], blanked(v));
                EXPECT_EQ(row[11 + shift], blanked(v.left(20)));
                EXPECT_EQ(row[12 + shift], blanked(v.left(30)));
                EXPECT_EQ(row[13 + shift], " Teachers ");
                EXPECT_EQ(row[17 + shift], blanked(v.left(50)));
            }
        }
}

TEST_F(ChangeReportsTest, the_cancelled_file_keeps_a_recorded_premium_and_dependants_figure_of_two_or_more)
{
    struct FigureCase
    {
        const char* currprem;
        const char* currdep;
        const char* premium;
        const char* dependants;
    };
    // From two up a recorded figure is kept: 250 and 3, or 2 and 2. One, zero and empty give way
    // to the policy's 150 and the two dependants cancelled in the period. In the second case the 2
    // would come out either way, so the premium is what tells them apart.
    const FigureCase cases[] = {{"250", "3", "250", "3"}, {"2", "2", "2", "2"}, {"1", "1", "150", "2"},
                                {"0", "0", "150", "2"},   {"", "", "150", "2"}};
    addPolicy("00000001");
    addDependant("00000001", "CANCELLED", QDate(2019, 1, 1), QDate(2024, 3, 20));
    addDependant("00000001", "CANCELLED", QDate(2019, 1, 1), QDate(2024, 3, 22));
    testsupport::SetDays(s.StatDateFrom, s.StatDateTo, QDate(2024, 3, 1), QDate(2024, 3, 31));
    for (const FigureCase& c : cases) {
        exec(QStringLiteral("DELETE FROM lidbeweeg"));
        addMove("00000001", "3", QDate(2024, 3, 11), "6", "3", {{"currprem", c.currprem}, {"currdep", c.currdep}});
        // The same figures on a deceased movement: the dependants follow the same rule, while the
        // premium is 150 in all five cases.
        addMove("00000001", "3", QDate(2024, 3, 12), "7", "3", {{"currprem", c.currprem}, {"currdep", c.currdep}});
        run(&ReportScreen::StatChange);
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
        // Split at blank, comma, blank, the date and the care-of text stay one piece, as a bare
        // comma joins them; so the premium is at 16 and not 17. value() gives an empty text for a
        // missing line, which fails the checks instead of crashing.
        const QStringList cancelled = lines(kCancelFile).value(1).split(QStringLiteral(" , "));
        const QStringList deceased = lines(kDeceasedFile).value(1).split(QStringLiteral(" , "));
        EXPECT_EQ(cancelled.value(5), c.dependants) << c.currprem << "/" << c.currdep;
        EXPECT_EQ(cancelled.value(16), c.premium) << c.currprem << "/" << c.currdep;
        EXPECT_EQ(deceased.value(5), c.dependants) << c.currprem << "/" << c.currdep;
        EXPECT_EQ(deceased.value(16), "150") << c.currprem << "/" << c.currdep;
    }
}

TEST_F(ChangeReportsTest, a_second_status_run_on_the_day_replaces_the_four_files)
{
    addPolicy("00000001");
    addMove("00000001", "3", QDate(2024, 3, 10), "8", "6");
    addMove("00000001", "3", QDate(2024, 3, 11), "6", "8");
    addMove("00000001", "3", QDate(2024, 3, 12), "7", "6");
    testsupport::SetDays(s.StatDateFrom, s.StatDateTo, QDate(2024, 3, 1), QDate(2024, 3, 31));
    run(&ReportScreen::StatChange);
    // The heading and three changes, one each for the re-joined, cancelled and deceased files, so
    // all four files hold a line before the second run.
    ASSERT_EQ(lines(kAllFile).size(), 4);

    exec(QStringLiteral("DELETE FROM lidbeweeg"));
    // A lapsed policy belongs to none of the three extra files, so these must come out as bare
    // headings: they are written again even when nothing falls to them.
    addMove("00000001", "3", QDate(2024, 3, 13), "5", "3");
    // Later the same day: the time is not part of the status file names, so four files remain and
    // not eight.
    desktop.fakeClock().set(QDateTime(QDate(2024, 3, 15), QTime(16, 40, 1)));
    run(&ReportScreen::StatChange);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines(kAllFile).size(), 2);
    EXPECT_EQ(lines(kCancelFile), QStringList{kCancelHeader});
    EXPECT_EQ(lines(kRejoinFile), QStringList{kRejoinHeader});
    EXPECT_EQ(lines(kDeceasedFile), QStringList{kDeceasedHeader});
    EXPECT_EQ(testsupport::ReportFiles(paths).size(), 4);
}

TEST_F(ChangeReportsTest, the_status_report_pauses_where_its_counter_from_102_meets_81_or_71)
{
    // Counted four times a movement from 102: movement 15 meets 81 after its
    // selection C, 28 meets 71 after selection A, 36 meets 81 when taken up.
    for (int i = 1; i <= 40; ++i) {
        const QString lidno = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
        addPolicy(lidno);
        // A lapse writes one line to the file of all changes and none to the others, which keeps
        // the line counts in the captions below easy to follow.
        addMove(lidno, "3", QDate(2024, 3, 10), "5", "3");
    }
    testsupport::SetDays(s.StatDateFrom, s.StatDateTo, QDate(2024, 3, 1), QDate(2024, 3, 31));
    // Only the run's own repaints: the main window's two-minute tick, due after
    // the clock was set, would repaint once more when the run ends.
    form.twoMinuteTick->Timer1.setEnabled(false);
    // Collects the progress caption at each repaint. A repaint during the run means the report has
    // stopped to let the window draw, so the captions show where it paused.
    QStringList seen;
    bool watching = true;
    std::function<void()> watch = [&] {
        if (!watching)
            return;
        seen << s.RepProgress.caption();
        // A callback is good for one repaint, so it registers itself again to see the next one.
        desktop.duringRepaint(watch);
    };
    desktop.duringRepaint(watch);
    const QDateTime started = desktop.fakeClock().now();
    run(&ReportScreen::StatChange);
    // The callback is still waiting after the run and refers to variables of this test. With the
    // flag down, a last pass over the messages lets it end without registering itself again.
    watching = false;
    desktop.processMessages();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    // The header lines count: four.
    const QString at = QStringLiteral("Status Changes From : %1 read, %2 lines");
    // Repaints: the run's start, the selection read, the three pauses, the run's end.
    EXPECT_EQ(seen, (QStringList{"", "Status Changes From : 0 lines", at.arg(15).arg(18), at.arg(28).arg(31),
                                 at.arg(36).arg(39),
                                 "Written in c:\\reports\\: 4 files, the last StatChange_deceased_3_15.csv"}))
        << seen.join('\n').toStdString();
    // The run worked no time on the fake clock, so the paced pauses took none.
    EXPECT_EQ(desktop.fakeClock().now(), started);
    EXPECT_EQ(lines(kAllFile).size(), 41);
}

TEST_F(ChangeReportsTest, a_recorded_premium_that_is_no_whole_number_ends_the_run_with_the_files_so_far)
{
    addPolicy("00000001");
    addPolicy("00000002");
    addMove("00000001", "3", QDate(2024, 3, 10), "6", "3", {{"currprem", "200"}});
    // The last two signs are the letter O, not zeros. The first member's sound figure of 200 comes
    // before it, to show how far the files get.
    addMove("00000002", "3", QDate(2024, 3, 10), "6", "3", {{"currprem", "2OO"}});
    testsupport::SetDays(s.StatDateFrom, s.StatDateTo, QDate(2024, 3, 1), QDate(2024, 3, 31));
    run(&ReportScreen::StatChange);
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors()[0].contains(QLatin1String("2OO"))) << desktop.errorsText().toStdString();
    // The heading and the line of 00000001: the movement with the unreadable figure stops the run
    // before its own line is written, even in the file of all changes.
    EXPECT_EQ(lines(kAllFile).size(), 2);
    EXPECT_EQ(lines(kCancelFile).size(), 2);
    // The run is entered in the audit although it ended early.
    EXPECT_EQ(auditCount(QStringLiteral("Report, Policies : Policies changes.")), 1);
    EXPECT_NE(s.Label364.caption(), "Processing reports, please wait") << "the busy notice goes with the run";

    // A plan code recorded with the movement that is no number ends it the same way.
    exec(QStringLiteral("DELETE FROM lidbeweeg"));
    // The only movement now, so the run stops before any line and the file of all changes is left
    // with its heading.
    addMove("00000001", "3", QDate(2024, 3, 10), "6", "3", {{"blank", "P5"}});
    run(&ReportScreen::StatChange);
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors()[0].contains(QLatin1String("P5"))) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines(kAllFile), QStringList{kAllHeader});
}

TEST_F(ChangeReportsTest, another_workstation_recording_a_change_during_a_pause_leaves_the_run_as_selected)
{
    // Twenty movements are enough to reach the pause at the fifteenth and leave five still to
    // come.
    for (int i = 1; i <= 20; ++i) {
        const QString lidno = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
        addPolicy(lidno);
        addMove(lidno, "3", QDate(2024, 3, 10), "5", "3");
    }
    testsupport::SetDays(s.StatDateFrom, s.StatDateTo, QDate(2024, 3, 1), QDate(2024, 3, 31));
    // At the pause of the 15th movement another workstation records one more and changes a member.
    bool meanwhile = false;
    std::function<void()> watch = [&] {
        // Earlier repaints, such as the one at the start of the run, are let pass and the callback
        // is set again; from the fifteenth movement on it is not set any more, so the changes are
        // made once.
        if (!s.RepProgress.caption().contains(QLatin1String(": 15 read"))) {
            desktop.duringRepaint(watch);
            return;
        }
        // A connection of its own stands for the other workstation, so the changes reach the run
        // through the database and not through its own session.
        data::Connection other(params());
        data::Query q(other, QStringLiteral("INSERT INTO lidbeweeg (LidNo, LidBeweegKode, BeweegDatum, `now`, prev) "
                                            "VALUES (:lidno, :kind, :day, :now, :prev)"));
        q.bind("lidno", "00000021").bind("kind", "3").bind("day", QDate(2024, 3, 10)).bind("now", "6").bind("prev", "3");
        q.execSql();
        data::Query m(other, QStringLiteral("UPDATE lededata SET sur = :sur WHERE lidno = :lidno"));
        m.bind("sur", "Dlamini").bind("lidno", "00000020");
        // True when exactly one member row was changed. It stays false if the pause is never
        // reached, and the check after the run then fails instead of passing for want of a change.
        meanwhile = m.execSql() == 1;
    };
    desktop.duringRepaint(watch);
    run(&ReportScreen::StatChange);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    ASSERT_TRUE(meanwhile);
    const QStringList all = lines(kAllFile);
    EXPECT_EQ(all.size(), 21); // the selection read before the pause
    // The list of movements is fixed when it is selected, but the policy of each is read as its
    // turn comes: 00000020 was still ahead at the pause and shows the new surname.
    EXPECT_TRUE(all.last().startsWith("00000020 , T , Dlamini ,")) << all.last().toStdString();
}

// --- Read back ---------------------------------------------------------------

TEST_F(ChangeReportsTest, calc_reads_the_files_field_for_field_with_city_and_street_under_their_headings)
{
    addPolicy("00000001");
    addDependant("00000001", "CANCELLED", QDate(2019, 1, 1), QDate(2024, 3, 15));
    // Takes effect on 10 March but is stamped 15 March, so it falls both in the plan period and in
    // the history's single day. The status movements are stamped at noon of their own days and
    // stay out of the history.
    addMove("00000001", "2", QDate(2024, 3, 10), "2", "1", {{"datestamp", QDateTime(QDate(2024, 3, 15), QTime(8, 0))}});
    // One movement each to cancelled, re-joined and deceased, so that every status file has a
    // first data row for the checks on headings below.
    addMove("00000001", "3", QDate(2024, 3, 11), "6", "3");
    addMove("00000001", "3", QDate(2024, 3, 12), "8", "6");
    addMove("00000001", "3", QDate(2024, 3, 13), "7", "8");
    testsupport::SetDays(s.dt256, s.dt257, QDate(2024, 3, 15), QDate(2024, 3, 15));
    testsupport::SetDays(s.dt241, s.dt242, QDate(2024, 3, 15), QDate(2024, 3, 15));
    testsupport::SetDays(s.PolChangeFrom, s.PolChangeTo, QDate(2024, 3, 1), QDate(2024, 3, 31));
    testsupport::SetDays(s.StatDateFrom, s.StatDateTo, QDate(2024, 3, 1), QDate(2024, 3, 31));
    // run() would tick a single box; here all four reports go through one press of the button, so
    // the boxes are set by hand.
    for (const reports::RunRow& row : reports::RunTable(RunKind::Policies))
        (s.*row.box).setChecked(false);
    for (ui::CheckBox* box : {&s.CheckBox599, &s.CheckBox543, &s.PolChange, &s.StatChange})
        box->setChecked(true);
    s.RunRep.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();

    // The order matters: the counts in unheaded and the places 0, 1, 2 and 3 onwards further down
    // all refer to it.
    const char* files[] = {kHistoryFile, kDepFile, kPlanFile, kAllFile, kCancelFile, kRejoinFile, kDeceasedFile};
    QStringList local;
    for (const char* f : files)
        local << paths.toLocal(QString::fromLatin1(f));
    const std::vector<testsupport::CalcRows> back = testsupport::readBackWithCalc(local);
    ASSERT_EQ(back.size(), std::size(files));
    // The age (and the cancelled file's join date) have no heading: Calc gives the heading row empty cells there.
    const int unheaded[] = {0, 0, 0, 1, 2, 0, 1};
    for (std::size_t i = 0; i < std::size(files); ++i) {
        const QStringList written = lines(files[i]);
        ASSERT_EQ(back[i].size(), std::size_t(written.size())) << files[i];
        for (qsizetype r = 0; r < written.size(); ++r) {
            // A plain split at commas is right here because none of this test's values holds one.
            QStringList fields = written[r].split(QLatin1Char(','));
            if (r == 0)
                fields += QStringList(unheaded[i], QString());
            // Joined into one text, a mismatch shows the whole row. The comparison also covers
            // blanks and leading zeros, such as those of 0157 and the member number.
            EXPECT_EQ(back[i][std::size_t(r)].join('|'), fields.join('|')) << files[i] << " row " << r;
        }
    }
    // Under each status file's "PO Box" the postal line, under "City" the town.
    for (std::size_t i = 3; i < std::size(files); ++i) {
        const QStringList& heading = back[i][0];
        const QStringList& row = back[i].at(1);
        // Headings are looked up with their exact blanks, " PO Box " but " City". One that is not
        // found gives index -1, for which value() returns an empty text, and the check fails.
        EXPECT_EQ(row.value(heading.indexOf(" Care Of ")), "c/o Dube ") << files[i];
        EXPECT_EQ(row.value(heading.indexOf(" PO Box ")), " 12 Long St ") << files[i];
        EXPECT_EQ(row.value(heading.indexOf(" City")), " Korvash ") << files[i];
    }
    const QStringList& planHeading = back[2][0];
    // The plan change file writes this heading as " P.O.Box", with no blank behind it, unlike the
    // status files.
    EXPECT_EQ(back[2][1].value(planHeading.indexOf(" P.O.Box")), " 12 Long St ");
    EXPECT_EQ(back[2][1].value(planHeading.indexOf(" City")), " Korvash ");
    EXPECT_EQ(back[0][1], (QStringList{"00000001", "Plan Change", "10/03/2024", "bob", "15/03/2024"}));
    // The dependant cancelled on 15 March counts in Prev and not in Now, hence 1 and 0. Status 3
    // reads "Active" in this report's own wording.
    EXPECT_EQ(back[1][1], (QStringList{"00000001", "T", "Mokoena", "8001015009087", "1", "0", "2024/3/15", "Teachers",
                                       "Plan 3", "150", "Active", "2019/11/3", "20"}));
}

// --- The status report on the demonstration's own rows ----------------------

/**
 * The demonstration seed's code groups and members as a new demo database
 * holds them, with no code of the test's own: the status report of the head
 * office over the month of the seeded cancellation.
 */
class StatusReportOnTheSeedTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    // Unlike the set-up above it inserts no codes: the descriptions have to come from the seed,
    // and adding some here would hide a seed that lacks them.
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // The shared rows are loaded before the members.
        loadSeed({"01-shared.sql", "03-members.sql"});
        // Loading the seed can fail fatally in its turn and is asked about separately, before
        // anything signs in on a half-filled database.
        if (HasFatalFailure())
            return;
        signIn(params(), "Nomvula Mokoena-Khumalo", "Head Office");
        desktop.fakeClock().set(QDateTime(QDate(2024, 3, 15), QTime(9, 5, 7)));
        paths.makeFolder(QStringLiteral("c:\\reports"));
        s.Report.show();
        s.PageControl1.setActivePage(&s.TabPol);
    }

    ReportScreen& s = *form.Report;
};

TEST_F(StatusReportOnTheSeedTest, the_seeded_cancellation_is_filed_as_cancelled)
{
    // The whole of July 2022, around the cancellation of the 15th. The clock stands in March 2024,
    // so the period is taken from the two dates and not from the present day.
    testsupport::SetDays(s.StatDateFrom, s.StatDateTo, QDate(2022, 7, 1), QDate(2022, 7, 31));
    for (const reports::RunRow& row : reports::RunTable(RunKind::Policies))
        (s.*row.box).setChecked(false);
    s.StatChange.setChecked(true);
    s.RunRep.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();

    // 00001004 went from active to cancelled on 15 July 2022, on the Basic Plan at R 90 paid in cash.
    const QString line = QStringLiteral("00001004 , Priya , Naidoo , 8507210123085 , ");
    // Read directly through testsupport, as this class has no lines() of its own.
    const QStringList cancelled = testsupport::TextFileLines(paths, QString::fromLatin1(kCancelFile));
    ASSERT_EQ(cancelled.size(), 2) << cancelled.join('\n').toStdString();
    // The member has no dependants, so both figures are 0. The empty care-of line and phone number
    // keep their places between the commas, and the join date closes the row.
    EXPECT_EQ(cancelled[1], line + "0 , 0 , CANCELLED , ACTIVE , 15/07/2022, , PO Box 41 , Korvash , 1200 ,  , "
                                   "Individual , Basic Plan , Cash , 90 , Korvash ,  38.65,01/05/2012");
    const QStringList all = testsupport::TextFileLines(paths, QString::fromLatin1(kAllFile));
    ASSERT_EQ(all.size(), 2) << all.join('\n').toStdString();
    // The file of all changes has one figure before the statuses where the cancelled file has two,
    // so a single 0 stands here.
    EXPECT_TRUE(all[1].startsWith(line + "0 , CANCELLED , ACTIVE , 15/07/2022,")) << all[1].toStdString();
    // No seeded policy re-joined or ended by death in that month, and both files are still written
    // with their headings.
    EXPECT_EQ(testsupport::TextFileLines(paths, QString::fromLatin1(kRejoinFile)), QStringList{kRejoinHeader});
    EXPECT_EQ(testsupport::TextFileLines(paths, QString::fromLatin1(kDeceasedFile)), QStringList{kDeceasedHeader});
}

} // namespace
