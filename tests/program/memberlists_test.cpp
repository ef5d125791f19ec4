// The addresses and new-members reports of the Policies run and the three
// over-21 lists against the real server on the fake clock: who is listed,
// the lines field for field, the branch lock, the pauses, the grouping of a
// member's dependants into slots, bad stored values, and the files read back
// by Calc.

#include "data/query.h"
#include "reports/reportformats.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "program/twominutetick.h"
#include "support/awkwardvalues.h"
#include "support/calcreadback.h"
#include "support/csvreadback.h"
#include "support/mainwindowfixture.h"
#include "support/reportlines.h"
#include "support/testhelpers.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using reports::ReportScreen;
using reports::RunKind;

// The blanks and the uneven spacing belong to the expected text, because lines() is compared with
// it character for character. There are 21 headings, while a data line has 22 fields: the value of
// Kere from tbldebitorder falls under "e-mail" and the address itself comes after it with no
// heading.
const QString kAddressHeader = QStringLiteral(
    "Member No, Initials, Surname, Title, Care Off, P.O.Box, City, Zip , Organization, Member Tipe, CellPhone, "
    "Payment Method, Paid Until, Id Nr , Branch, Cards Printed, Pay Amount, Emp Name 1, Emp Name 2, Sal Nr, e-mail");
// Here headings and fields match, 20 of each. "Total Premie" stands over initialpayment and
// "Premie" over premie, which is why addPolicy() gives the two different amounts, 150 and 160: a
// mix-up of the columns would show.
const QString kNewHeader = QStringLiteral(
    "Member Nr, Join Date , Initials , Surname , Id Nr. , Amount Dependants , Total Premie , Status , Organization "
    ", Policy, Care Off, P.O.Box, City, PO Code, CellPhone, Payment Method, Premie, Branch, Recruiter, Age");
// These 16 headings cover only the start of a line. The sixteenth field holds the dependant's
// status and the seventeenth the branch; the slots and the receipt's number, cashier and date
// follow without headings. A line can have from 26 to 30 fields, because a filled slot takes two
// columns and an empty one takes one.
const QString kOverHeader = QStringLiteral(
    "Member No, Initials, Surname, Dependant Initials, Dependant Surname, Dependant DOB, Member Tipe, Organization, "
    "Care Off, P.O. Box, City, Zip, CellPhone, Age, Payment Method, branch");
const QString kAddressAudit = QStringLiteral("Report, Policies : All active policies addresses.");
const QString kNewAudit = QStringLiteral("Report, Policies : New members.");
// The child, student and almost-21 lists all write this one text, so a count of it covers the
// three buttons together.
const QString kOverAudit = QStringLiteral("Report, Policies : Children older then 21.");

// --- Age texts ---------------------------------------------------------------

TEST(MemberAgeTextTest, keeps_four_digits_cut_with_the_point_after_the_second_or_for_the_very_old_the_third)
{
    // A fixed day keeps the expected texts constant. The database tests below take the server's
    // day instead and have to compute their ages.
    const QDate today(2024, 3, 15);
    struct AgeCase
    {
        QDate birth;
        // The two functions differ only for a birth before 1908: of the digits 1187,
        // MemberAgeText() gives " 118.7" and AgeText() gives " 11.87". Both put a blank in front.
        const char* memberAge;
        const char* ageText;
    };
    // The days are divided by 365.25 and the first four digits kept, whatever the size of the
    // number. The point then goes after the second digit, so 116.2 years reads 11.62, and 3652
    // days, which is 9.9986 years, reads 99.98.
    const AgeCase cases[] = {
        {today.addDays(-16528), " 45.25", " 45.25"}, // 16528 / 365.25 = 45.2511
        {today.addDays(-7853), " 21.50", " 21.50"},  // 21.5003
        {today.addDays(-7852), " 21.49", " 21.49"},  // 21.4976: cut, not rounded up
        {QDate(1905, 6, 1), " 118.7", " 11.87"},     // born before 1908: three digits before the point
        {QDate(1908, 1, 1), " 11.62", " 11.62"},     // 116.2 years, born in 1908
        {today.addDays(3652), " 99.98", " 99.98"},   // a birth date in the future: its distance from today
    };
    // The birth date is added to each failure message, since the loop would otherwise not tell
    // which row of the table failed.
    for (const AgeCase& c : cases) {
        EXPECT_EQ(reports::MemberAgeText(c.birth, today), QString::fromLatin1(c.memberAge)) << c.birth.toString().toStdString();
        EXPECT_EQ(reports::AgeText(c.birth, today), QString::fromLatin1(c.ageText)) << c.birth.toString().toStdString();
    }
}

/**
 * "ann" of Head Office with every right, not tied to a branch, on the
 * server's today at 09:05:07; payment methods 1 to 3, organisations 1 and 2,
 * plans 1 to 4 and the member statuses of group 10.
 */
class MemberListsTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base set-up only leaves that function, so it has to be asked
        // for here. Without the check, the sign-in and the queries below would go on without a
        // working database.
        if (HasFatalFailure())
            return;
        signIn(params(), "ann", "Head Office");
        data::Query q(db(), QStringLiteral("SELECT CURDATE() AS today"));
        q.open();
        // The day comes from the server because the over-21 lists count ages by the server's date.
        // Taking it from the machine could move the limits by one day when the two clocks
        // disagree.
        today = q.field("today").asDate();
        // The date goes into the names that fileOfToday() builds, the minute and second into
        // NewMem_5_7.csv. Both stay the same through a test as long as the fake clock is not
        // moved.
        desktop.fakeClock().set(QDateTime(today, QTime(9, 5, 7)));
        paths.makeFolder(QStringLiteral("c:\\reports"));
        s.Report.show();
        s.PageControl1.setActivePage(&s.TabPol);
        insertCodes(3, 1, {"Cash", "Direct Deposit", "Debit Order"});
        insertCodes(32, 1, {"Mine Workers", "Teachers"});
        insertCodes(33, 1, {"Plan 1", "Plan 2", "Plan 3", "Plan 4"});
        // The second argument is the number of the first name, so this group runs from 3 to 9: 3
        // is ACTIVE, 4 FULLY PAID UP, 6 CANCELLED, 8 RE-JOINED and 9 SUSPENDED. The status cells
        // of the policies below use these numbers, whereas afhank holds the status as a word.
        insertCodes(10, 3, {"ACTIVE", "FULLY PAID UP", "LAPSED", "CANCELLED", "DECEASED", "RE-JOINED", "SUSPENDED"});
    }

    /** A Korvash policy on plan 3 paid by debit order; the cells given replace these. */
    void addPolicy(const QString& lidno, std::initializer_list<testsupport::Cell> more = {})
    {
        // Each default has a value that can be told apart in a report line, and the codes resolve
        // through the tables of SetUp(): betmet 3 is Debit Order, orgid 2 is Teachers, lidtipe 3
        // is Plan 3 and status 3 is ACTIVE.
        std::vector<testsupport::Cell> cells{{"lidno", lidno},
                                             {"status", "3"},
                                             {"lidtipe", "3"},
                                             {"betmet", "3"},
                                             {"orgid", "2"},
                                             {"initialpayment", "150"},
                                             {"premie", "160"},
                                             {"joindat", QDate(2015, 5, 1)},
                                             {"bettot", QDate(2024, 2, 29)},
                                             {"ini", "T"},
                                             {"sur", "Mokoena"},
                                             {"shortname", "Mrs"},
                                             {"idno", "8001015009087"},
                                             {"pobox", "c/o Dube"},
                                             {"street", "12 Long St"},
                                             {"city", "Korvash"},
                                             {"zip", "0157"},
                                             {"opmaak", "0821234567"},
                                             {"email", "t@mokoena.example"},
                                             {"cardsprinted", "2"},
                                             {"branch", "Korvash"},
                                             {"recruiter", "Sipho"},
                                             {"gebdat", QDate(1980, 1, 1)}};
        // A given cell replaces the default of the same column, compared without regard to case,
        // and a column without a default is added. Appending blindly would name a column twice in
        // the insert.
        for (const testsupport::Cell& c : more) {
            const auto same = std::find_if(cells.begin(), cells.end(), [&c](const testsupport::Cell& had) {
                return had.column.compare(c.column, Qt::CaseInsensitive) == 0;
            });
            if (same != cells.end())
                *same = c;
            else
                cells.push_back(c);
        }
        // Nothing is looked up or replaced first, so a second call with the same number adds a
        // second row. The new-members test uses this for its repeated member.
        insertAll("lededata", cells);
    }
    // The default relationship 2 is one that the child lists take; the student list takes 6. The
    // joining date matters for the dependants counted in the new-members report, and its default
    // lies before the periods used there.
    void addDependant(const QString& lidno, const char* ini, const QDate& birth, const char* status = "ACTIVE",
                      const char* relationship = "2", const QDate& joined = QDate(2015, 5, 1))
    {
        insert("afhank", {{"lidno", lidno}, {"ini", ini}, {"sur", "Mokoena"}, {"gebdat", birth}, {"status", status},
                          {"verwskap", relationship}, {"joindate", joined}});
    }
    void addReceipt(const QString& lidno, const char* number, const QDateTime& at, const char* cashier = "bob")
    {
        insert("lidkwit", {{"lidno", lidno}, {"kwitno", number}, {"datum", at}, {"Operator", cashier}});
    }

    /** Ticks this box alone and presses "Run" on the Policies tab. */
    void run(ui::CheckBox ReportScreen::*box)
    {
        // Every box of the run is cleared first, because a tick left by an earlier run in the same
        // test would write a second report.
        for (const reports::RunRow& row : reports::RunTable(RunKind::Policies))
            (s.*row.box).setChecked(false);
        (s.*box).setChecked(true);
        // Old messages are dropped before the click, so that errors() afterwards speaks of this
        // run alone.
        desktop.clearMessages();
        s.RunRep.click();
    }
    /** Both lists in one run, the new members of today. */
    void runAddressesAndTodaysNewMembers()
    {
        // Both ends are the same moment, 10:15, while joindat holds a bare date. A policy joined
        // today is still expected in the list, so the period goes by whole days and the time of
        // day in the two pickers does not count.
        s.NewMemFrom.setDateTime(QDateTime(today, QTime(10, 15)));
        s.NewMemTo.setDateTime(QDateTime(today, QTime(10, 15)));
        for (const reports::RunRow& row : reports::RunTable(RunKind::Policies))
            (s.*row.box).setChecked(false);
        // With both boxes ticked, one click writes both files. Messages are not cleared here, so
        // errors() also holds anything reported earlier in the test.
        s.AllAdds.setChecked(true);
        s.NewMem.setChecked(true);
        s.RunRep.click();
    }
    void press(ui::Button& button)
    {
        desktop.clearMessages();
        button.click();
    }
    QStringList lines(const QString& windowsName) const { return testsupport::ReportLines(paths, windowsName); }
    QString fileOfToday(const char* prefix) const
    {
        // Month and day are written without leading zeros and there is no year: "AllAdd_" on 7
        // March gives AllAdd_3_7.csv. A second run on the same day therefore writes to the same
        // name.
        return QStringLiteral("c:\\reports\\%1%2_%3.csv").arg(QLatin1String(prefix)).arg(today.month()).arg(today.day());
    }
    QStringList members(const QString& windowsName) const
    {
        // The heading is skipped, and the first eight characters are taken because every test
        // member number has that length. This works for both separators in use, "," and " , ".
        QStringList out;
        for (const QString& line : lines(windowsName).mid(1))
            out << line.left(8);
        return out;
    }
    /** The progress shown at each repaint while the action runs. */
    QStringList progressDuring(const std::function<void()>& action)
    {
        // Only the run's own repaints: the main window's two-minute tick, due
        // once the clock was set, would repaint once more after the run.
        form.twoMinuteTick->Timer1.setEnabled(false);
        QStringList seen;
        bool watching = true;
        // The hook puts itself in again each time it runs, so that the next repaint is seen as
        // well. It holds seen, watching and watch by reference, all of them locals of this
        // function.
        std::function<void()> watch = [&] {
            if (!watching)
                return;
            seen << s.RepProgress.caption();
            desktop.duringRepaint(watch);
        };
        desktop.duringRepaint(watch);
        action();
        // Recording stops before the messages are processed, so a hook still waiting can run while
        // the locals it refers to exist, without adding a caption or hooking in again. Returning
        // with an active hook would leave it pointing at dead variables.
        watching = false;
        desktop.processMessages();
        return seen;
    }

    // The reference can be bound here because the MainWindow base, which holds form, is built
    // before the members of this class.
    ReportScreen& s = *form.Report;
    QDate today;
};

// --- All active policy addresses --------------------------------------------

TEST_F(MemberListsTest, addresses_list_the_policies_in_force_with_pensioners_for_a_pension_note)
{
    addPolicy("00000001");
    // Of the member's two debit orders only this one, with Kere 05, shows in the expected line.
    // The second must neither replace its cells nor bring a second line.
    insert("tbldebitorder", {{"lidno", "00000001"}, {"EmpName1", "Mine A"}, {"EmpName2", "Shaft 2"},
                             {"SalNr", "S77"}, {"Kere", "05"}});
    insert("tbldebitorder", {{"lidno", "00000001"}, {"EmpName1", "Later"}, {"Kere", "20"}});
    // Re-joined (8) and, below, suspended (9) policies count as in force next to active ones. The
    // missing bettot is expected as 30/12/1899, day zero of the date type, and not as an empty
    // field.
    addPolicy("00000002", {{"status", "8"}, {"betmet", "1"}, {"bettot", data::null}});
    // A note that begins with "Pens" turns the payment method into Pensioners, here in place of
    // Cash. The "Authority signed" note of the next member does the same in place of Direct
    // Deposit.
    insert("tblcomments", {{"LidNo", "00000002"}, {"TranDescr", "Pens deduction from May"}});
    addPolicy("00000003", {{"status", "9"}, {"betmet", "2"}});
    insert("tblcomments", {{"LidNo", "00000003"}, {"TranDescr", "Authority signed"}});
    // A note that only contains the word, and a fully paid-up or cancelled policy, change nothing.
    addPolicy("00000004", {{"betmet", "1"}});
    insert("tblcomments", {{"LidNo", "00000004"}, {"TranDescr", "No Pens yet"}});
    addPolicy("00000005", {{"status", "4"}});
    addPolicy("00000006", {{"status", "6"}});

    run(&ReportScreen::AllAdds);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    const QString file = fileOfToday("AllAdd_");
    const QString address = QStringLiteral("T,Mokoena,Mrs,c/o Dube,12 Long St,Korvash,0157,Teachers,Plan 3,0821234567,");
    // The text ends with its separator. In the lines without a debit order the ",,,," after it
    // therefore stands for four empty fields, the two employer names, SalNr and Kere, which keeps
    // the e-mail address in the last column.
    const QString ids = QStringLiteral("8001015009087,Korvash,2,150,");
    EXPECT_EQ(lines(file),
              (QStringList{kAddressHeader,
                           "00000001," + address + "Debit Order,29/02/2024," + ids + "Mine A,Shaft 2,S77,05,t@mokoena.example",
                           "00000002," + address + "Pensioners,30/12/1899," + ids + ",,,,t@mokoena.example",
                           "00000003," + address + "Pensioners,29/02/2024," + ids + ",,,,t@mokoena.example",
                           "00000004," + address + "Cash,29/02/2024," + ids + ",,,,t@mokoena.example"}));
    EXPECT_EQ(auditCount(kAddressAudit), 1);
    // The complete list of files is compared, so a report written by a box that was not ticked
    // would also fail here.
    EXPECT_EQ(testsupport::ReportFiles(paths), QStringList{QStringLiteral("AllAdd_%1_%2.csv").arg(today.month()).arg(today.day())});

    // Nothing in force: the header alone, the file of the day replaced.
    exec(QStringLiteral("UPDATE lededata SET `status` = '6'"));
    run(&ReportScreen::AllAdds);
    EXPECT_EQ(lines(file), QStringList{kAddressHeader});
    EXPECT_EQ(testsupport::ReportFiles(paths).size(), 1);
}

TEST_F(MemberListsTest, an_operator_tied_to_a_branch_sees_only_that_branchs_addresses_and_new_members)
{
    addPolicy("00000001", {{"joindat", today}});
    addPolicy("00000002", {{"branch", "Dravell"}, {"joindat", today}});
    s.NewMemFrom.setDateTime(QDateTime(today, QTime(10, 15)));
    s.NewMemTo.setDateTime(QDateTime(today, QTime(10, 15)));
    struct LockCase
    {
        const char* lock;
        QStringList listed;
    };
    // "Ko" is the start of "Korvash" but lists both branches, just as an empty lock does. A
    // comparison by prefix would have listed the first policy alone.
    const LockCase cases[] = {{"Korvash", {"00000001"}}, {"Ko", {"00000001", "00000002"}}, {"", {"00000001", "00000002"}}};
    for (const LockCase& c : cases) {
        // The lock is changed after the sign-in and between runs, so the reports have to read it
        // each time they run. Both files keep their names from case to case and are replaced.
        form.login.UserLock = QString::fromLatin1(c.lock);
        run(&ReportScreen::AllAdds);
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
        EXPECT_EQ(members(fileOfToday("AllAdd_")), c.listed) << c.lock;
        run(&ReportScreen::NewMem);
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
        EXPECT_EQ(members(QStringLiteral("c:\\reports\\NewMem_5_7.csv")), c.listed) << c.lock;
    }
}

TEST_F(MemberListsTest, addresses_pause_at_the_41st_and_82nd_policy)
{
    // Ninety policies go past 41 and 82 but do not reach 123, the next multiple of 41, so exactly
    // two pauses are expected.
    for (int i = 1; i <= 90; ++i)
        addPolicy(QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')));
    const QDateTime started = desktop.fakeClock().now();
    const QStringList seen = progressDuring([this] { run(&ReportScreen::AllAdds); });
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    // A repaint follows every policy read; a pause before it shows the same progress once more.
    QStringList atPauses;
    // Two equal captions in a row mark a pause. The test for " read" leaves out other texts, such
    // as a closing message, that may also be repainted unchanged.
    for (qsizetype i = 0; i + 1 < seen.size(); ++i)
        if (seen[i].contains(QLatin1String(" read")) && seen[i] == seen[i + 1])
            atPauses << seen[i];
    const QString at = QStringLiteral("All active policy addresses : %1 read, %2 lines");
    EXPECT_EQ(atPauses, (QStringList{at.arg(41).arg(41), at.arg(82).arg(82)})) << seen.join('\n').toStdString();
    // The run worked no time on the fake clock, so the paced pauses took none.
    EXPECT_EQ(desktop.fakeClock().now(), started);
    EXPECT_EQ(lines(fileOfToday("AllAdd_")).size(), 91);
}

// --- New members -------------------------------------------------------------

TEST_F(MemberListsTest, new_members_of_the_period_with_the_plan_they_joined_on_their_dependants_and_age)
{
    const QDate from(2024, 3, 1);
    const QDate to(2024, 3, 31);
    const QDate birth = today.addDays(-16528); // 45.25 years
    // Status 8 and payment method 1 differ from the defaults, so the expected RE-JOINED and Cash
    // prove that the codes of this policy are looked up.
    addPolicy("00000001", {{"joindat", from}, {"gebdat", birth}, {"status", "8"}, {"betmet", "1"}});
    // Plan 3 now; joined on plan 1, changed to 2 and then to 3; a change before joining does not count.
    insert("lidbeweeg", {{"LidNo", "00000001"}, {"LidBeweegKode", "2"}, {"BeweegDatum", QDate(2024, 2, 1)},
                         {"now", "4"}, {"prev", "4"}});
    // The June change goes in before the April one so that the order of the rows cannot decide.
    // The earliest change by date from the joining on is wanted, and its prev is the plan joined
    // on: April, from 1 to 2, gives Plan 1.
    insert("lidbeweeg", {{"LidNo", "00000001"}, {"LidBeweegKode", "2"}, {"BeweegDatum", QDate(2024, 6, 1)},
                         {"now", "3"}, {"prev", "2"}});
    insert("lidbeweeg", {{"LidNo", "00000001"}, {"LidBeweegKode", "2"}, {"BeweegDatum", QDate(2024, 4, 1)},
                         {"now", "2"}, {"prev", "1"}});
    // This row is dated 10 March, before the April plan change, but has code 3 and not 2. If the
    // code were ignored, its prev of 3 would make the line read Plan 3.
    insert("lidbeweeg", {{"LidNo", "00000001"}, {"LidBeweegKode", "3"}, {"BeweegDatum", QDate(2024, 3, 10)},
                         {"now", "8"}, {"prev", "3"}});
    // Dependants joined by the last day count whatever their status; a later one not.
    addDependant("00000001", "A", QDate(2000, 1, 1), "CANCELLED", "2", QDate(2024, 3, 1));
    addDependant("00000001", "B", QDate(2000, 1, 1), "ACTIVE", "2", QDate(2024, 3, 31));
    // The limit is the last day of the period, not today. A and B count, C of 1 April does not,
    // which gives the 2 in the first line.
    addDependant("00000001", "C", QDate(2000, 1, 1), "ACTIVE", "2", QDate(2024, 4, 1));
    // Joined on the last day, no plan change: today's plan; a first change to a plan without a code: empty.
    addPolicy("00000002", {{"joindat", to}, {"gebdat", QDate(1905, 6, 1)}});
    addPolicy("00000003", {{"joindat", QDate(2024, 3, 15)}, {"gebdat", birth}});
    // Plan 77 has no name among the codes, so the field is expected empty, with the separators
    // around it kept. The current Plan 3 must not be put in its place.
    insert("lidbeweeg", {{"LidNo", "00000003"}, {"LidBeweegKode", "2"}, {"BeweegDatum", QDate(2024, 3, 20)},
                         {"now", "3"}, {"prev", "77"}});
    // The day before From and the day after To are outside; a second row of a member number is not listed again.
    addPolicy("00000004", {{"joindat", QDate(2024, 2, 29)}});
    addPolicy("00000005", {{"joindat", QDate(2024, 4, 1)}});
    // This row lies within the period and even has the earlier joining date, yet the expected line
    // keeps the 31 March and the surname of the row added first.
    addPolicy("00000002", {{"joindat", QDate(2024, 3, 2)}, {"sur", "Again"}});
    // The policy joined on 1 March would drop out if the 10:15 counted, since its joining date has
    // no time of day.
    s.NewMemFrom.setDateTime(QDateTime(from, QTime(10, 15)));
    s.NewMemTo.setDateTime(QDateTime(to, QTime(10, 15)));

    run(&ReportScreen::NewMem);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    const QString address = QStringLiteral(" , c/o Dube , 12 Long St , Korvash , 0157 , 0821234567 , ");
    // This age grows with the server's day, so it is computed and not written out. The check on
    // the position of the point further down makes sure the three-digit form is really the one
    // being met.
    const QString old = reports::MemberAgeText(QDate(1905, 6, 1), today);
    // The two blanks before 45.25 are correct: one ends the separator " , " and the other is the
    // leading blank of the age text.
    EXPECT_EQ(lines(QStringLiteral("c:\\reports\\NewMem_5_7.csv")),
              (QStringList{kNewHeader,
                           "00000001 , 01/03/2024 , T , Mokoena , 8001015009087 , 2 , 150 , RE-JOINED , Teachers , "
                           "Plan 1" + address + "Cash , 160 , Korvash , Sipho ,  45.25",
                           "00000002 , 31/03/2024 , T , Mokoena , 8001015009087 , 0 , 150 , ACTIVE , Teachers , "
                           "Plan 3" + address + "Debit Order , 160 , Korvash , Sipho , " + old,
                           "00000003 , 15/03/2024 , T , Mokoena , 8001015009087 , 0 , 150 , ACTIVE , Teachers , "
                           + address + "Debit Order , 160 , Korvash , Sipho ,  45.25"}));
    EXPECT_EQ(old.indexOf(QLatin1Char('.')), 4); // three digits before the point
    EXPECT_EQ(auditCount(kNewAudit), 1);
}

TEST_F(MemberListsTest, new_members_an_hour_later_at_the_same_minute_and_second_replace_the_file)
{
    addPolicy("00000001", {{"joindat", today}});
    s.NewMemFrom.setDateTime(QDateTime(today, QTime(10, 15)));
    s.NewMemTo.setDateTime(QDateTime(today, QTime(10, 15)));
    run(&ReportScreen::NewMem);
    const QString file = QStringLiteral("c:\\reports\\NewMem_5_7.csv");
    ASSERT_EQ(lines(file).size(), 2);

    // With the policies gone, the second run has only a heading to write, so any line left over
    // from the first file would show.
    exec(QStringLiteral("DELETE FROM lededata"));
    // Only the hour changes, from 9 to 14. The file name holds just the minute and the second, so
    // both runs meet in NewMem_5_7.csv, while the audit gets an entry for each.
    desktop.fakeClock().set(QDateTime(today, QTime(14, 5, 7)));
    run(&ReportScreen::NewMem);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines(file), QStringList{kNewHeader});
    EXPECT_EQ(testsupport::ReportFiles(paths), QStringList{"NewMem_5_7.csv"});
    EXPECT_EQ(auditCount(kNewAudit), 2);
}

TEST_F(MemberListsTest, a_premium_that_is_no_whole_number_ends_the_run_with_the_lines_so_far)
{
    addPolicy("00000001", {{"joindat", today}});
    // The last character is a capital letter O, not a zero. The value is stored as text and fails
    // only when the report reads it as a number, after the line of the first member has been
    // written.
    addPolicy("00000002", {{"joindat", today}, {"initialpayment", "15O"}});
    s.NewMemFrom.setDateTime(QDateTime(today, QTime(10, 15)));
    s.NewMemTo.setDateTime(QDateTime(today, QTime(10, 15)));
    run(&ReportScreen::NewMem);
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors()[0].contains(QLatin1String("15O"))) << desktop.errorsText().toStdString();
    EXPECT_EQ(members(QStringLiteral("c:\\reports\\NewMem_5_7.csv")), QStringList{"00000001"});
    // The failed run still leaves its audit entry, and the line already written stays in the file.
    EXPECT_EQ(auditCount(kNewAudit), 1);
    EXPECT_NE(s.Label364.caption(), "Processing reports, please wait") << "the busy notice goes with the run";
}

// --- Over 21 -----------------------------------------------------------------

TEST_F(MemberListsTest, each_list_selects_by_the_servers_day_count_relationship_and_status)
{
    struct SelectCase
    {
        qint64 days;
        const char* relationship;
        const char* status;
        bool childOver, studentOver, childAlmost;
    };
    // The child list starts at 7666 days, one more than 21 times 365. The almost-21 list runs from
    // 7604 to 7666 days, both included, so a child of 7666 days is in both. Relationships 2 and 7
    // belong to the child lists and 6 to the student list, which also takes its dependant at 7666
    // days; relationship 1 is in none.
    const SelectCase cases[] = {
        {7665, "2", "ACTIVE", false, false, true},
        {7666, "2", "ACTIVE", true, false, true},
        {7666, "6", "ACTIVE", false, true, false},
        {7666, "7", "RE-JOINED", true, false, true},
        {7667, "7", "ACTIVE", true, false, false},
        {7603, "2", "ACTIVE", false, false, false},
        {7604, "2", "ACTIVE", false, false, true},
        {9000, "6", "active", false, true, false}, // any case opens a line
        {-3, "2", "ACTIVE", true, false, true},    // born after today
        {-3, "6", "ACTIVE", false, true, false},
        {-3, "1", "ACTIVE", false, false, false},
        {9000, "2", "FULLY PAID UP", false, false, false},
        {7620, "7", "FULLY PAID UP", false, false, false},
        {9000, "2", "CANCELLED", false, false, false},
    };
    // Pointers to members let one loop press each button and look up the matching expectation in
    // the case.
    struct ListCase
    {
        ui::Button ReportScreen::*button;
        const char* prefix;
        bool SelectCase::*listed;
    };
    const ListCase lists[] = {{&ReportScreen::Button83, "ChildOlder21_", &SelectCase::childOver},
                              {&ReportScreen::Button76, "StudentOlder25_", &SelectCase::studentOver},
                              {&ReportScreen::Button84, "ChildAlmost21_", &SelectCase::childAlmost}};
    for (const SelectCase& c : cases) {
        // Both tables are emptied for each case, so that one dependant of one member decides
        // whether a list has a second line.
        exec(QStringLiteral("DELETE FROM afhank"));
        exec(QStringLiteral("DELETE FROM lededata"));
        addPolicy("00000001");
        // A negative count of days gives a birth date after today: -3 becomes three days from now.
        addDependant("00000001", "J", today.addDays(-c.days), c.status, c.relationship);
        for (const ListCase& l : lists) {
            press(s.*l.button);
            ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
            // The heading is written even when nobody is selected, so the file has one line or
            // two.
            EXPECT_EQ(lines(fileOfToday(l.prefix)).size(), c.*l.listed ? 2 : 1)
                << l.prefix << " " << c.days << " " << c.relationship << " " << c.status;
        }
    }
    // A member cancelled, fully paid up or suspended lists no dependant.
    for (const char* status : {"6", "4", "9"}) {
        exec(QStringLiteral("UPDATE lededata SET `status` = '%1'").arg(QLatin1String(status)));
        press(s.Button83);
        EXPECT_EQ(lines(fileOfToday("ChildOlder21_")), QStringList{kOverHeader}) << status;
    }
    // Each press leaves one entry, also when the list is empty: 14 cases times 3 lists, plus the 3
    // presses of the last loop, makes 45.
    EXPECT_EQ(auditCount(kOverAudit), int(std::size(cases) * std::size(lists)) + 3);
    EXPECT_EQ(form.login.Nowlogged, 0);
}

TEST_F(MemberListsTest, a_members_dependants_fill_up_to_five_slots_a_line_with_the_latest_receipt)
{
    // Every child is more than 8000 days old, well over the limit of 7665, and each has a birth
    // date of its own, so a date in the wrong slot would show.
    const auto born = [this](int n) { return today.addDays(-8000 - n); };
    const auto dob = [&born](int n) { return born(n).toString(QStringLiteral("dd/MM/yyyy")); };
    // Seven over-age children: two lines, of five slots and of two.
    addPolicy("00000001");
    for (int n = 1; n <= 7; ++n)
        addDependant("00000001", QByteArray("C").append(char('0' + n)).constData(), born(n));
    addReceipt("00000001", "R1", QDateTime(QDate(2024, 1, 5), QTime(10, 0)));
    // The latest receipt is added between the two older ones and has its own cashier. Taking the
    // row added last would give R2 and bob instead of R3 and carol.
    addReceipt("00000001", "R3", QDateTime(QDate(2024, 3, 5), QTime(10, 0)), "carol");
    addReceipt("00000001", "R2", QDateTime(QDate(2024, 2, 5), QTime(10, 0)));
    // A suspended first row opens no line; the next opens it, and a suspended one fills a later slot.
    addPolicy("00000002", {{"lidtipe", "1"}, {"orgid", "1"}, {"betmet", "1"}, {"ini", "P"}});
    // S1 is expected nowhere, not even in a slot, because no line is open when it is read. S3 has
    // the same status but comes after A2 and so gets the second slot.
    addDependant("00000002", "S1", born(11), "SUSPENDED");
    addDependant("00000002", "A2", born(12), "RE-JOINED");
    addDependant("00000002", "S3", born(13), "SUSPENDED");
    // No receipts: the zero date.
    addPolicy("00000003", {{"ini", "Q"}});
    addDependant("00000003", "D1", born(21));

    const QString member1 = QStringLiteral("00000001 , T , Mokoena , ");
    const QString rest1 = QStringLiteral(" , Plan 3 , Teachers , c/o Dube , 12 Long St , Korvash , 0157 , 0821234567 , ");
    const auto slot = [&dob](const char* ini, int n) { return QString::fromLatin1(ini) + " Mokoena , " + dob(n); };
    const auto age = [&born, this](int n) { return reports::AgeText(born(n), today); };
    const QString slots1 = slot("C1", 1) + " , " + slot("C2", 2) + " , " + slot("C3", 3) + " , " + slot("C4", 4) + " , "
                         + slot("C5", 5);
    // The dependant who opens a line also supplies its name, birth date, age and status columns:
    // C1 for the first line, C6 for the second. The receipt is repeated on both. In the last line
    // the six empty fields are four free slots and the missing receipt number and cashier.
    const QStringList expected{
        kOverHeader,
        member1 + "C1 , Mokoena , " + dob(1) + rest1 + age(1) + " , Debit Order , ACTIVE , Korvash , " + slots1
            + " , R3 , carol , 05/03/2024",
        member1 + "C6 , Mokoena , " + dob(6) + rest1 + age(6) + " , Debit Order , ACTIVE , Korvash , " + slot("C6", 6)
            + " , " + slot("C7", 7) + " ,  ,  ,  , R3 , carol , 05/03/2024",
        "00000002 , P , Mokoena , A2 , Mokoena , " + dob(12)
            + " , Plan 1 , Mine Workers , c/o Dube , 12 Long St , Korvash , 0157 , 0821234567 , " + age(12)
            + " , Cash , RE-JOINED , Korvash , " + slot("A2", 12) + " , " + slot("S3", 13) + " ,  ,  ,  , R0 , bob , 01/01/2024",
        "00000003 , Q , Mokoena , D1 , Mokoena , " + dob(21) + rest1 + age(21) + " , Debit Order , ACTIVE , Korvash , "
            + slot("D1", 21) + " ,  ,  ,  ,  ,  ,  , 30/12/1899"};
    addReceipt("00000002", "R0", QDateTime(QDate(2024, 1, 1), QTime(8, 0)));

    // The student list reads the receipts oldest first and keeps the last: the same receipt.
    exec(QStringLiteral("UPDATE afhank SET verwskap = '7' WHERE ini LIKE 'C%'"));
    press(s.Button83);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines(fileOfToday("ChildOlder21_")), expected);
    // All dependants now move to the student list. A line does not show the relationship, so the
    // same expected text serves for both lists.
    exec(QStringLiteral("UPDATE afhank SET verwskap = '6'"));
    press(s.Button76);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines(fileOfToday("StudentOlder25_")), expected);
}

TEST_F(MemberListsTest, the_lists_pause_where_their_counter_from_3_meets_53_and_need_the_policies_right)
{
    // Counted once a dependant and once again for its line, from 3: members
    // of one over-age child each meet 53 at the 25th member's receipt.
    for (int i = 1; i <= 30; ++i) {
        const QString lidno = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
        addPolicy(lidno);
        addDependant(lidno, "J", today.addDays(-9000));
    }
    // Unlike the address run, this list repaints only when it pauses, so the captions seen are the
    // pauses themselves.
    const QStringList seen = progressDuring([this] { press(s.Button83); });
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    // Each member adds two to the counter, so after 25 members it stands at 3 + 2 × 25 = 53. The
    // remaining five bring it to 63 without another pause.
    EXPECT_EQ(seen, QStringList{"Child Over 21 : 25 read, 25 lines"}) << seen.join('\n').toStdString();
    // The caption names folder and file apart; mid(11) cuts off "c:\reports\", which is 11
    // characters long.
    EXPECT_EQ(s.RepProgress.caption(), "Written in c:\\reports\\: " + fileOfToday("ChildOlder21_").mid(11));
    EXPECT_EQ(lines(fileOfToday("ChildOlder21_")).size(), 31);

    // Without "Print Reports Policies" the button writes nothing.
    QFile::remove(paths.toLocal(fileOfToday("ChildOlder21_")));
    form.login.SecureString = testsupport::rightsWithout({9});
    // The count is taken before the press, because the allowed run above has already left an
    // entry.
    const int audits = auditCount(kOverAudit);
    press(s.Button83);
    EXPECT_TRUE(testsupport::ReportFiles(paths).isEmpty());
    EXPECT_EQ(auditCount(kOverAudit), audits);
}

// --- Read back ---------------------------------------------------------------

TEST_F(MemberListsTest, awkward_names_and_addresses_stay_in_their_columns_for_python_and_calc)
{
    // The organisation's name and every address line hold commas; each policy's surname is one awkward value.
    insertCodes(32, 3, {"Teachers, Soweto"});
    const QStringList awkward = testsupport::AwkwardValues();
    for (qsizetype i = 0; i < awkward.size(); ++i)
        addPolicy(QStringLiteral("0000%1").arg(i + 1, 4, 10, QLatin1Char('0')),
                  {{"sur", awkward[i]}, {"orgid", "3"}, {"pobox", "c/o Dube, Flat 4"},
                   {"street", "12 Long St, Orlando East"}, {"city", "Orlando \"East\""}, {"joindat", today}});
    runAddressesAndTodaysNewMembers();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();

    const QStringList local = {paths.toLocal(fileOfToday("AllAdd_")), paths.toLocal("c:\\reports\\NewMem_5_7.csv")};
    const auto back = testsupport::readBackWithBoth(local);
    ASSERT_EQ(back.size(), 2u);
    // The numbers are zero-based columns of the two files, in the order of local. The address file
    // separates with a bare comma, the new-members file with " , ", so there a blank on each side
    // belongs to the value read.
    const struct
    {
        int fields, surname, organisation, pobox, street, city;
        const char* blank; ///< what the separator adds round a value
    } shapes[] = {{22, 2, 8, 4, 5, 6, ""}, {20, 3, 8, 10, 11, 12, " "}};
    for (std::size_t f = 0; f < 2; ++f) {
        SCOPED_TRACE(local[qsizetype(f)].toStdString());
        const auto& shape = shapes[f];
        const QString b = QString::fromLatin1(shape.blank);
        for (const testsupport::ReaderRows& read : back[f]) {
            SCOPED_TRACE(read.reader.toStdString());
            ASSERT_EQ(read.rows.size(), std::size_t(awkward.size() + 1));
            for (qsizetype i = 0; i < awkward.size(); ++i) {
                // Row 0 holds the headings. The members were numbered in the order of the awkward
                // values, so value i is found in row i + 1 as long as the report keeps the order
                // of the member numbers; the check of the first field confirms it.
                const QStringList& row = read.rows[std::size_t(i + 1)];
                ASSERT_EQ(row.size(), shape.fields) << i;
                // The expectation is what this reader makes of the value, since the two programs
                // need not hand back every awkward text alike.
                const QString surname = read.value(awkward[i]);
                EXPECT_EQ(row[shape.surname], b + surname + b);
                EXPECT_EQ(row[shape.organisation], b + "Teachers, Soweto" + b);
                EXPECT_EQ(row[shape.pobox], b + "c/o Dube, Flat 4" + b);
                EXPECT_EQ(row[shape.street], b + "12 Long St, Orlando East" + b);
                EXPECT_EQ(row[shape.city], b + "Orlando \"East\"" + b);
                EXPECT_EQ(row[0].trimmed(), QStringLiteral("0000%1").arg(i + 1, 4, 10, QLatin1Char('0')));
            }
        }
    }
}

TEST_F(MemberListsTest, calc_reads_the_files_field_for_field)
{
    addPolicy("00000001", {{"joindat", today}});
    addDependant("00000001", "J", today.addDays(-8000));
    // K is suspended and could not open a line, but J has opened one, so K fills the second slot.
    // That gives the over-21 line its two filled slots.
    addDependant("00000001", "K", today.addDays(-8100), "SUSPENDED");
    runAddressesAndTodaysNewMembers();
    press(s.Button83);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();

    const QString files[] = {fileOfToday("AllAdd_"), QStringLiteral("c:\\reports\\NewMem_5_7.csv"),
                             fileOfToday("ChildOlder21_")};
    QStringList local;
    for (const QString& f : files)
        local << paths.toLocal(f);
    const std::vector<testsupport::CalcRows> back = testsupport::readBackWithCalc(local);
    ASSERT_EQ(back.size(), std::size(files));
    for (std::size_t i = 0; i < std::size(files); ++i) {
        const QStringList written = lines(files[i]);
        ASSERT_EQ(back[i].size(), std::size_t(written.size())) << files[i].toStdString();
        // The width is taken from the last line, a data line, because Calc's rows come back
        // equally wide. The headings are then filled up with empty fields: one for the addresses,
        // none for the new members and eleven for the over-21 list.
        const qsizetype width = written.last().split(QLatin1Char(',')).size();
        for (qsizetype r = 0; r < written.size(); ++r) {
            // Splitting at every comma is enough here because none of the values in this test
            // holds a comma or a quote. The awkward values have their own test above.
            QStringList fields = written[r].split(QLatin1Char(','));
            fields += QStringList(width - fields.size(), QString()); // headings fewer than the fields
            EXPECT_EQ(back[i][std::size_t(r)].join('|'), fields.join('|')) << files[i].toStdString() << " row " << r;
        }
    }
    // The addresses: 22 fields under 21 headings, the e-mail address unheaded.
    EXPECT_EQ(back[0][1].size(), 22);
    // The heading is searched with its leading blank, which is part of the field after splitting
    // at the comma.
    EXPECT_EQ(back[0][1].value(back[0][0].indexOf(" Payment Method")), "Debit Order");
    EXPECT_EQ(back[0][1].last(), "t@mokoena.example");
    // The over-21 line: 25 fields, each of the two filled slots spanning two columns.
    EXPECT_EQ(back[2][1].size(), 27);
}

} // namespace
