// The month's commission, the quarterly list, the grocery list and the
// policies not paid until a month, run from the Policies tab against the
// real server on the fake clock: their periods at the edges, the tier
// table, the deductions, the cut-off's year rules, the branch lock, the
// pauses, bad input and stored values, and the files read back by Calc.

#include "data/query.h"
#include "data/reportfile.h"
#include "reports/commissionreports.h"
#include "reports/groceryreports.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "support/awkwardvalues.h"
#include "support/calcreadback.h"
#include "support/csvreadback.h"
#include "support/mainwindowfixture.h"
#include "support/reportlines.h"
#include "support/testhelpers.h"
#include "support/xlsxreadback.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using reports::ReportScreen;
using reports::RunKind;

// Files of runs at 09:05:07 on 15 March 2024.
const QString kCommissionFile = QStringLiteral("c:\\reports\\commission_9_5_7.csv");
// The fake clock's time goes into the name as hour, minute and second without leading zeros, so
// 09:05:07 gives 9_5_7; a test that moves the clock has to look the name up instead of using this
// constant.
const QString kGroceryFile = QStringLiteral("c:\\reports\\pol_groc_9_5_7.csv");
// The blank after each comma is part of the file, so a plain CSV reader returns the later headings
// with a leading space; the Calc test looks up " Premie without grocery" for that reason.
const QString kGroceryHeader =
    QStringLiteral("Policy, Surname, First Name, Paid To, Branch, Grocery, Policy Type, Premie without grocery");
// 19 headings, the width a policy's row must keep. The tests address fields by position: 1 is
// Initials, 2 Surname, 3 Title, 4 to 6 the address, 7 Code, 8 Cell Phone and 13 Branch.
const QString kNotPaidHeader = QStringLiteral(
    "Member Nr, Initials, Surname, Title, Care Off, P.O. Box, City, Code, Cell Phone, Paid Until, Organization, "
    "Member Tipe, Payment Method, Branch, Deduct Day, Premium, PayPoint, Id Nr, Nr Depen");

// The policy number as stored, padded with zeros to eight digits: 7 becomes "00000007". Numbers
// made from a rising i therefore also sort in that order as text.
QString Lidno(int i)
{
    return QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
}

/** The block of a recruiter with neither recruits nor deductions. */
QStringList EmptyBlock(const QString& recruiter)
{
    // Eleven lines, the first being the empty line that stands before a recruiter's name. Tests
    // count on this length: a block with a single policy line has 12, and a following recruiter's
    // name moves down accordingly.
    return {"",           recruiter,
            "New Policies", "Policies , 0 , Amount , 0",
            "Commission , 0", "Deductions",
            "Deductions", "Policies , 0 , Total Policies , 0",
            "Amount , 0", "Deduct Amount , 0",
            "Pay Amount , 0"};
}

/**
 * "ann" of Head Office with every right, not tied to a branch, at 09:05:07
 * on 15 March 2024; recruiters "Sipho" and "Thandi" (group 35), payment
 * methods, organisations and plans.
 */
class PolicyMoneyReportsTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp ends that function alone, so without this check the
        // set-up would go on with a database that may not be ready.
        if (HasFatalFailure())
            return;
        signIn(params(), "ann", "Head Office");
        // File names, "this year" and "last year" all follow from this clock. Changing the date
        // moves the expected periods of nearly every test below, and changing the time breaks the
        // file name constants.
        desktop.fakeClock().set(QDateTime(QDate(2024, 3, 15), QTime(9, 5, 7)));
        paths.makeFolder(QStringLiteral("c:\\reports"));
        s.Report.show();
        s.PageControl1.setActivePage(&s.TabPol);
        // Codes are numbered from the second argument in the order listed, so Sipho is 1 and
        // Thandi 2, and a test adding recruiters goes on from 3. The commission and quarterly
        // files give their blocks in this order.
        insertCodes(35, 1, {"Sipho", "Thandi"});
        // A policy's betmet refers to these numbers: 1 is Cash, 2 Direct Deposit and 3 Debit
        // Order. Group 32 serves orgid and group 33 lidtipe in the same way.
        insertCodes(3, 1, {"Cash", "Direct Deposit", "Debit Order"});
        insertCodes(32, 1, {"Mine Workers", "Teachers"});
        insertCodes(33, 1, {"Plan 1", "Plan 2", "Plan 3"});
    }

    /** A Korvash policy on plan 3 paid by debit order, recruited by Sipho; the cells given replace these. */
    void addPolicy(const QString& lidno, std::initializer_list<testsupport::Cell> more = {})
    {
        // The numbers resolve to Active, Plan 3, Debit Order and Teachers in the reports. Both the
        // joining and the recruiting date lie in 2015, outside the periods tested, so a policy
        // enters the commission or the quarterly list only when its test moves one of them. The
        // paid-to date of 29 February 2024 does fall before a March or April cut-off, so a
        // not-paid test has to set bettot for policies it wants left out.
        insertAll("lededata", testsupport::MergedCells({{"lidno", lidno},
                                                        {"status", "3"},
                                                        {"lidtipe", "3"},
                                                        {"betmet", "3"},
                                                        {"orgid", "2"},
                                                        {"initialpayment", "150"},
                                                        {"joindat", QDate(2015, 5, 1)},
                                                        {"bettot", QDate(2024, 2, 29)},
                                                        {"ini", "T"},
                                                        {"sur", "Mokoena"},
                                                        {"shortname", "Mr"},
                                                        {"idno", "8001015009087"},
                                                        {"pobox", "c/o Dube"},
                                                        {"street", "12 Long St"},
                                                        {"city", "Korvash"},
                                                        {"zip", "0157"},
                                                        {"opmaak", "0821234567"},
                                                        {"paypoint", "PP1"},
                                                        {"branch", "Korvash"},
                                                        {"recruiter", "Sipho"},
                                                        {"recruitdate", QDate(2015, 5, 1)}},
                                                       more));
    }
    /** The policy's cancellation, recorded at noon of the day unless stamped. */
    void addCancellation(const QString& lidno, const QDateTime& recorded, const char* now = "6")
    {
        // BeweegDatum holds the day alone and datestamp the full time. The February test separates
        // 23:58:59 from 23:59 on the same day, which is possible through datestamp only, so the
        // two must be kept in step here. The now cell is the status moved to: 6 is a cancellation,
        // 7 a death.
        insert("lidbeweeg", {{"LidNo", lidno}, {"LidBeweegKode", "3"}, {"BeweegDatum", recorded.date()},
                             {"now", now}, {"prev", "3"}, {"datestamp", recorded}});
    }

    /** Ticks this box alone and presses "Run" on the Policies tab. */
    void run(ui::CheckBox ReportScreen::*box)
    {
        // Boxes keep their ticks between runs, and several tests run more than once, so the whole
        // table is cleared before the wanted box is set. A tick a test puts on another Policies
        // box before calling this is therefore lost.
        for (const reports::RunRow& row : reports::RunTable(RunKind::Policies))
            (s.*row.box).setChecked(false);
        (s.*box).setChecked(true);
        // Cleared before the click so that the errors a test reads afterwards belong to this run
        // and not to an earlier one in the same loop.
        desktop.clearMessages();
        s.RunRep.click();
    }
    // Takes the Windows name the program uses; the fixture's paths map it to the local folder the
    // file really lies in.
    QStringList lines(const QString& windowsName) const { return testsupport::ReportLines(paths, windowsName); }
    /** The commission's lines of one recruiter's block (from its empty line to its "Pay Amount"). */
    QStringList block(const QString& recruiter) const
    {
        const QStringList all = lines(kCommissionFile);
        // Looks for a line that is exactly the name. Policy lines also contain the recruiter, but
        // among other fields, so they do not match.
        const qsizetype at = all.indexOf(recruiter);
        // Covers both a recruiter who is missing (-1) and a name on the first line with no empty
        // line before it (0). The empty list returned then fails the caller's comparison or size
        // check.
        if (at < 1)
            return {};
        qsizetype end = at;
        while (end < all.size() && !all[end].startsWith(QLatin1String("Pay Amount")))
            ++end;
        // Starts one line above the name and includes the "Pay Amount" line, hence the 2. For an
        // empty block at the top of the file, at is 1 and end is 10, which gives mid(0, 11), the
        // eleven lines of EmptyBlock.
        return all.mid(at - 1, end - at + 2);
    }

    /**
     * Runs the box with a repaint script that works a second at every
     * repaint; returns the progress shown at each pause (a pause takes the
     * report's milliseconds, as the run worked longer than that).
     */
    QStringList pausesOf(ui::CheckBox ReportScreen::*box, int pauseMs)
    {
        // One entry for each repaint: the caption shown and the clock's time on arrival. The time
        // is noted before the extra second is added, so the gap to the next entry contains that
        // second and whatever pause the run made in between.
        std::vector<std::pair<QString, QDateTime>> seen;
        bool watching = true;
        // The script puts itself back at its end, so that the next repaint is watched too. It is a
        // std::function and not a plain lambda because it has to name itself inside its own body.
        std::function<void()> watch = [&] {
            if (!watching)
                return;
            seen.emplace_back(s.RepProgress.caption(), desktop.fakeClock().now());
            desktop.fakeClock().advanceSeconds(1);
            desktop.duringRepaint(watch);
        };
        desktop.duringRepaint(watch);
        run(box);
        // The script holds references to seen, watching and watch, which end with this method.
        // With the flag off, the processMessages below can run a script still waiting, which then
        // returns without recording or putting itself back.
        watching = false;
        // Closes the last interval. Without this entry a pause after the final repaint would have
        // no later time to be measured against.
        seen.emplace_back(QString(), desktop.fakeClock().now());
        desktop.processMessages();
        QStringList pauses;
        for (std::size_t i = 0; i + 1 < seen.size(); ++i) {
            const qint64 took = seen[i].second.msecsTo(seen[i + 1].second);
            // A gap is the scripted second, with or without one pause: for the not-paid list 1000
            // or 3000 milliseconds. Any other length fails the test, so a pause of the wrong
            // duration cannot slip by as no pause.
            if (took == 1000 + pauseMs)
                pauses << seen[i].first;
            else
                EXPECT_EQ(took, 1000) << seen[i].first.toStdString();
        }
        return pauses;
    }

    // Bound while the fixture is constructed. That works because base classes are constructed
    // before members, so the form already exists at this point.
    ReportScreen& s = *form.Report;
};

// --- Month's commission ------------------------------------------------------

TEST(CommissionTier, pays_by_the_number_of_policies_on_whole_rands)
{
    struct Case
    {
        // Whole numbers throughout: the number of policies chooses the percentage, and the amount
        // in rands is what it is applied to.
        int policies, amount, commission;
    };
    // The rows sit on both sides of each step: 40 percent up to 39 policies, 50 from 40, 55 from
    // 60, 60 from 80 and 80 from 100. Cents are cut off and not rounded: 40 percent of 99 is 39.6
    // and gives 39, and 50 percent of 1001 is 500.5 and gives 500. A negative amount goes through
    // the same sum, so -50 gives -20.
    const Case cases[] = {{0, 0, 0},      {1, 99, 39},      {39, 1000, 400}, {40, 1000, 500}, {45, 1001, 500},
                          {59, 1000, 500}, {60, 1000, 550}, {79, 1000, 550}, {80, 1000, 600}, {99, 1000, 600},
                          {100, 1000, 800}, {250, 1001, 800}, {3, -50, -20}};
    for (const Case& c : cases)
        EXPECT_EQ(reports::CommissionTier(c.policies, c.amount), c.commission) << c.policies << " " << c.amount;
}

// The chosen month is compared with today's month alone: the current month and earlier ones belong
// to this year, later ones to the year before.
TEST(CommissionMonth, a_month_still_to_come_is_last_years)
{
    struct Case
    {
        QDate today;
        int month;
        QDate first;
    };
    // On 15 March 2024 March is this year's and April is 2023's. The last case starts from 31
    // January and asks for February, which has no 31st, so today's day must play no part in the
    // result.
    const Case cases[] = {{QDate(2024, 3, 15), 3, QDate(2024, 3, 1)},   {QDate(2024, 3, 15), 4, QDate(2023, 4, 1)},
                          {QDate(2024, 3, 15), 12, QDate(2023, 12, 1)}, {QDate(2024, 3, 15), 1, QDate(2024, 1, 1)},
                          {QDate(2024, 12, 1), 12, QDate(2024, 12, 1)}, {QDate(2024, 1, 31), 2, QDate(2023, 2, 1)}};
    for (const Case& c : cases)
        EXPECT_EQ(reports::CommissionMonthStart(c.month, c.today), c.first) << c.today.toString().toStdString() << " "
                                                                              << c.month;
}

// With no month chosen the run is not an error: it still creates the file and records the audit
// row, but writes no recruiter's block, not even an empty one. The policy recruited in the current
// month shows that no month is assumed in place of the missing one.
TEST_F(PolicyMoneyReportsTest, the_month_s_commission_without_a_month_writes_an_empty_file_and_its_audit_row)
{
    addPolicy("00000001", {{"recruitdate", QDate(2024, 3, 1)}});
    // The text of this box is what ends the audit row expected below.
    s.Edit166.setText(QStringLiteral("00001234"));
    run(&ReportScreen::CheckBox41);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines(kCommissionFile), QStringList{});
    EXPECT_EQ(testsupport::ReportFiles(paths), QStringList{"commission_9_5_7.csv"});
    EXPECT_EQ(auditCount(QStringLiteral("Report, Policies : Comm Rep 2 : 00001234")), 1);
}

// Covers both halves of a block: new policies chosen by recruitdate, and deductions chosen by the
// time of the cancellation together with the joining date. The numbers are kept small so that both
// halves are paid at 40 percent.
TEST_F(PolicyMoneyReportsTest, february_s_commission_counts_its_recruits_to_the_29th_less_the_young_cancellations)
{
    // Numbered 3, after the fixture's two recruiters, so Zola's block comes last.
    insertCodes(35, 3, {"Zola"});
    addPolicy("00000001", {{"recruitdate", QDate(2024, 2, 1)}});
    // A cancelled or deceased policy still counts as one of the month's policies, but its amount
    // is 0 whatever premium is stored: 200 here and an empty cell in the next row. That empty
    // premium does not stop the run, as it would for an active policy.
    addPolicy("00000002", {{"recruitdate", QDate(2024, 2, 29)}, {"status", "6"}, {"betmet", "1"}, {"initialpayment", "200"}});
    addPolicy("00000003", {{"recruitdate", QDate(2024, 2, 10)}, {"status", "7"}, {"betmet", "10"}, {"initialpayment", ""}});
    addPolicy("00000004", {{"recruitdate", QDate(2024, 3, 1)}});
    addPolicy("00000005", {{"recruitdate", QDate(2024, 1, 31)}});
    // "Nobody" is not among the recruiter codes. The blocks are made from those codes, so this
    // policy appears nowhere in the file.
    addPolicy("00000006", {{"recruitdate", QDate(2024, 2, 12)}, {"recruiter", "Nobody"}});
    // Neither status 5 nor payment method 4 has a name to show, so the line carries the bare
    // numbers. The premium of 60 does count.
    addPolicy("00000008", {{"recruitdate", QDate(2024, 2, 15)}, {"status", "5"}, {"betmet", "4"}, {"initialpayment", "60"}});
    // Cancellations recorded in February: of this year's and of last year's joiners from February on.
    addPolicy("00000010", {{"joindat", QDate(2024, 1, 5)}, {"initialpayment", "100"}, {"betmet", "2"}});
    // Joined on the first day that still leads to a deduction for February 2024: 1 February 2023.
    // The policy after it joined one day earlier and is left out. The empty premium counts as a
    // deduction of nothing and is printed as an empty field, unlike an empty premium among the
    // active new policies.
    addPolicy("00000011", {{"joindat", QDate(2023, 2, 1)}, {"initialpayment", ""}, {"betmet", "1"}});
    addPolicy("00000012", {{"joindat", QDate(2023, 1, 31)}});
    addPolicy("00000013", {{"joindat", QDate(2024, 1, 1)}, {"recruiter", "Nobody"}});
    addPolicy("00000014", {{"joindat", QDate(2024, 2, 2)}, {"recruiter", "Zola"}, {"initialpayment", "300"}});
    // Exactly midnight on the 1st, the first moment of the period. The next row, at 23:58:59 on
    // the 29th, is the last second that counts.
    addCancellation("00000010", QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
    addCancellation("00000011", QDateTime(QDate(2024, 2, 29), QTime(23, 58, 59)));
    addCancellation("00000012", QDateTime(QDate(2024, 2, 10), QTime(12, 0)));
    addCancellation("00000013", QDateTime(QDate(2024, 2, 10), QTime(12, 0)));
    addCancellation("00000014", QDateTime(QDate(2024, 2, 11), QTime(12, 0)));
    addCancellation("00000010", QDateTime(QDate(2024, 2, 29), QTime(23, 59)));        // after 23:59: not counted
    addCancellation("00000010", QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59)));    // January
    addCancellation("00000010", QDateTime(QDate(2024, 2, 12), QTime(12, 0)), "7");     // deceased, no cancellation
    addCancellation("00000099", QDateTime(QDate(2024, 2, 12), QTime(12, 0)));          // no policy row
    // The list counts from 0, so 1 is February.
    s.ComboBox30.setItemIndex(1);
    run(&ReportScreen::CheckBox41);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();

    // The new policies come to 150 + 0 + 0 + 60 = 210, and 40 percent of that is 84. The
    // deductions come to 100 with one empty premium, and 40 percent is 40. Sipho is paid 84 - 40 =
    // 44.
    EXPECT_EQ(block("Sipho"), (QStringList{"",
                                           "Sipho",
                                           "New Policies",
                                           "00000001 , 150 , Sipho , 01/02/2024 , Active , Debit Order",
                                           "00000002 , 0 , Sipho , 29/02/2024 , Cancelled , Cash",
                                           "00000003 , 0 , Sipho , 10/02/2024 , Deceased , Pensioners",
                                           "00000008 , 60 , Sipho , 15/02/2024 , 5 , 4",
                                           "Policies , 4 , Amount , 210",
                                           "Commission , 84",
                                           "Deductions",
                                           "00000010 , 05/01/2024 , 100 , Direct Deposit",
                                           "00000011 , 01/02/2023 ,  , Cash",
                                           "Deductions",
                                           "Policies , 2 , Total Policies , 0",
                                           "Amount , 100",
                                           "Deduct Amount , 40",
                                           "Pay Amount , 44"}));
    EXPECT_EQ(block("Thandi"), EmptyBlock("Thandi"));
    // With no new policy to set against it, 40 percent of the cancelled 300 makes the pay
    // negative, and the file shows -120; it is not held at 0.
    EXPECT_EQ(block("Zola"), (QStringList{"", "Zola", "New Policies", "Policies , 0 , Amount , 0", "Commission , 0",
                                          "Deductions", "00000014 , 02/02/2024 , 300 , Debit Order", "Deductions",
                                          "Policies , 1 , Total Policies , 0", "Amount , 300", "Deduct Amount , 120",
                                          "Pay Amount , -120"}));
    // The recruiters in the order they were added, nothing else in the file.
    EXPECT_EQ(lines(kCommissionFile).size(), 17 + 11 + 12);
    // Sipho's 17 lines take positions 0 to 16, the empty line before Thandi is 17, and the name is
    // 18.
    EXPECT_EQ(lines(kCommissionFile).indexOf("Thandi"), 18);
}

// The policies come in pairs a year apart for April and for March, so taking the wrong year lists
// the other policy of the pair instead of merely listing none.
TEST_F(PolicyMoneyReportsTest, a_month_after_the_current_one_is_last_year_s_and_the_current_month_this_year_s)
{
    addPolicy("00000001", {{"recruitdate", QDate(2023, 4, 30)}});
    addPolicy("00000002", {{"recruitdate", QDate(2024, 4, 1)}});
    addPolicy("00000003", {{"recruitdate", QDate(2023, 3, 31)}});
    addPolicy("00000004", {{"recruitdate", QDate(2024, 3, 31)}});
    addPolicy("00000005", {{"recruitdate", QDate(2023, 12, 1)}});
    struct Case
    {
        int item;
        QString lidno;
    };
    // The items count from 0: 3 is April, taken from 2023; 2 is March, taken from 2024 up to the
    // 31st although today is the 15th; 11 is December, taken from 2023.
    const Case cases[] = {{3, "00000001"}, {2, "00000004"}, {11, "00000005"}};
    for (const Case& c : cases) {
        s.ComboBox30.setItemIndex(c.item);
        run(&ReportScreen::CheckBox41);
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
        const QStringList sipho = block("Sipho");
        // The 11 lines of an empty block and one policy. A second policy from the wrong year would
        // make it 13. The policy line is at 3, after the empty line, the name and "New Policies".
        ASSERT_EQ(sipho.size(), 12) << c.item;
        EXPECT_TRUE(sipho[3].startsWith(c.lidno + " , 150 , Sipho")) << sipho[3].toStdString();
    }
}

// The premium of an active new policy has to be read as a whole number for the total. What was
// written before the bad one stays in the file, which then has neither totals nor Thandi's block.
TEST_F(PolicyMoneyReportsTest, a_new_policy_s_premium_that_is_no_whole_number_ends_the_run_with_the_lines_so_far)
{
    // The first value has a letter O in place of a zero, the second is empty and the third has
    // cents. The error quotes the stored text between single quotes, so the empty one is reported
    // as ''.
    for (const char* premium : {"15O", "", "150.50"}) {
        // Each premium gets a fresh pair of policies; the numbers are used again, so the previous
        // pair has to go first.
        exec(QStringLiteral("DELETE FROM lededata"));
        addPolicy("00000001", {{"recruitdate", QDate(2024, 3, 2)}});
        addPolicy("00000002", {{"recruitdate", QDate(2024, 3, 3)}, {"initialpayment", premium}});
        s.ComboBox30.setItemIndex(2);
        s.PolNotPaid.setChecked(true);
        run(&ReportScreen::CheckBox41);
        ASSERT_EQ(desktop.errors().size(), 1) << premium;
        EXPECT_TRUE(desktop.errors()[0].contains(QStringLiteral("'%1'").arg(premium))) << desktop.errorsText().toStdString();
        EXPECT_EQ(lines(kCommissionFile),
                  (QStringList{"", "Sipho", "New Policies", "00000001 , 150 , Sipho , 02/03/2024 , Active , Debit Order"}));
    }
}

// The recruiter is unknown, so the cancellations are read for each block without adding a line to
// it. The captions can then show the number read and the number of lines apart.
TEST_F(PolicyMoneyReportsTest, the_month_s_commission_pauses_where_its_counter_from_1_meets_21)
{
    // Counted before each recruiter and each cancellation: Sipho's 19th
    // cancellation meets 21, Thandi's 14th meets 42.
    for (int i = 1; i <= 25; ++i) {
        addPolicy(Lidno(i), {{"recruiter", "Nobody"}, {"joindat", QDate(2024, 1, 1)}});
        addCancellation(Lidno(i), QDateTime(QDate(2024, 3, 2), QTime(10, 0)));
    }
    s.ComboBox30.setItemIndex(2);
    // The counter is 2 at Sipho, so the 19th cancellation makes it 21. All 25 take it to 27,
    // Thandi makes it 28, and the 14th cancellation there makes it 42. The first 6 lines run from
    // the empty line to "Deductions"; Thandi's 17 are Sipho's complete 11 and another 6.
    const QStringList pauses = pausesOf(&ReportScreen::CheckBox41, 1000);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(pauses, (QStringList{"Commission For Month : Sipho : 19 read, 6 lines",
                                   "Commission For Month : Thandi : 14 read, 17 lines"}));
    // The clock moved before the file was named: the one file the run wrote.
    ASSERT_EQ(testsupport::ReportFiles(paths).size(), 1);
    EXPECT_EQ(lines(QStringLiteral("c:\\reports\\") + testsupport::ReportFiles(paths)[0]), EmptyBlock("Sipho") + EmptyBlock("Thandi"));
}

// --- Quarterly list ----------------------------------------------------------

TEST_F(PolicyMoneyReportsTest, the_quarterly_list_takes_every_day_of_the_quarter_first_and_last_included)
{
    // The policies stand on the days next to the quarters' edges: 31 March and 1 April, 30 June
    // and 1 July. The one of February 2023 fits a quarter's months but not the year, and appears
    // in no list.
    addPolicy("00000001", {{"recruitdate", QDate(2024, 3, 31)}});
    addPolicy("00000002", {{"recruitdate", QDate(2024, 4, 1)}, {"initialpayment", "90"}});
    // Status 9 has no name, so the line ends in an empty field; the policy is in the total but not
    // among the active ones.
    addPolicy("00000003", {{"recruitdate", QDate(2024, 5, 15)}, {"status", "9"}});
    addPolicy("00000004", {{"recruitdate", QDate(2024, 6, 30)}, {"status", "4"}});
    addPolicy("00000005", {{"recruitdate", QDate(2024, 7, 1)}});
    addPolicy("00000006", {{"recruitdate", QDate(2024, 6, 2)}, {"recruiter", "Thandi"}, {"status", "7"}});
    addPolicy("00000007", {{"recruitdate", QDate(2024, 1, 1)}, {"recruiter", "Thandi"}, {"status", "8"}});
    addPolicy("00000008", {{"recruitdate", QDate(2024, 2, 29)}, {"recruiter", "Thandi"}, {"status", "6"}});
    addPolicy("00000009", {{"recruitdate", QDate(2023, 2, 1)}, {"recruiter", "Thandi"}});
    struct Case
    {
        const char* quarter;
        const char* file;
        QStringList lines;
    };
    // A quarter entered as 7 lists January to March, while the file name keeps the 7 as typed. In
    // this list a cancelled policy shows its stored premium of 150, where the commission would
    // show 0. A recruiter without policies still gets a name and a line of zeros.
    const Case cases[] = {
        {"2",
         "c:\\reports\\Rep_Q_2_2024.csv",
         {" Sipho", "00000002,01/04/2024,90,Active", "00000003,15/05/2024,150,", "00000004,30/06/2024,150,Fully Paid Up",
          "Total :3,Active : 2", " Thandi", "00000006,02/06/2024,150,Deceased", "Total :1,Active : 0"}},
        {"7",
         "c:\\reports\\Rep_Q_7_2024.csv",
         {" Sipho", "00000001,31/03/2024,150,Active", "Total :1,Active : 1", " Thandi",
          "00000007,01/01/2024,150,Re-Joined", "00000008,29/02/2024,150,Cancelled", "Total :2,Active : 1"}},
        {"3", "c:\\reports\\Rep_Q_3_2024.csv", {" Sipho", "00000005,01/07/2024,150,Active", "Total :1,Active : 1",
                                                " Thandi", "Total :0,Active : 0"}},
    };
    for (const Case& c : cases) {
        s.Edit235.setText(QString::fromLatin1(c.quarter));
        s.Edit236.setText(QStringLiteral("2024"));
        run(&ReportScreen::CheckBox58);
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
        EXPECT_EQ(lines(QString::fromLatin1(c.file)), c.lines) << c.quarter;
    }
    // Unlike the other three reports, the quarterly list records no audit row, even after three
    // successful runs.
    EXPECT_EQ(rowCount(QStringLiteral("accesslog")), 0);
}

TEST_F(PolicyMoneyReportsTest, the_quarterly_total_counts_active_re_joined_and_paid_up_policies_as_active)
{
    // Four active (3), three re-joined (8) and two fully paid up (4) make the 9 expected. The last
    // three, with 6, 7 and 9, are in the total of 12 alone.
    const char* statuses[] = {"3", "3", "3", "8", "8", "4", "4", "3", "8", "6", "7", "9"};
    for (int i = 0; i < 12; ++i)
        addPolicy(Lidno(i + 1), {{"recruitdate", QDate(2024, 10, 1 + i)}, {"status", statuses[i]}});
    s.Edit235.setText(QStringLiteral("4"));
    s.Edit236.setText(QStringLiteral("2024"));
    run(&ReportScreen::CheckBox58);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    const QStringList all = lines(QStringLiteral("c:\\reports\\Rep_Q_4_2024.csv"));
    // Sipho's name, 12 policies and the total make 14 lines, and Thandi's name and zero total make
    // 16. Sipho's total is therefore at position 13.
    ASSERT_EQ(all.size(), 16);
    EXPECT_EQ(all[13], "Total :12,Active : 9");
}

// An empty box is not treated as bad input: the run raises no error, and the file is created under
// a name with a gap where the text would be. The policy of February 2024 shows that an empty
// quarter or year does not fall back to a default.
TEST_F(PolicyMoneyReportsTest, an_empty_quarter_or_year_box_leaves_an_empty_file)
{
    addPolicy("00000001", {{"recruitdate", QDate(2024, 2, 1)}});
    struct Case
    {
        const char *quarter, *year, *file;
    };
    const Case cases[] = {{"1", "", "Rep_Q_1_.csv"}, {"", "2024", "Rep_Q__2024.csv"}, {"", "", "Rep_Q__.csv"}};
    for (const Case& c : cases) {
        s.Edit235.setText(QString::fromLatin1(c.quarter));
        s.Edit236.setText(QString::fromLatin1(c.year));
        run(&ReportScreen::CheckBox58);
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
        EXPECT_EQ(lines(QStringLiteral("c:\\reports\\") + QString::fromLatin1(c.file)), QStringList{}) << c.file;
    }
}

// Both boxes go into the file name, so text with a path separator or ".." is refused before
// anything is created. A year that cannot be used is refused just as early, so no empty file is
// left behind.
TEST_F(PolicyMoneyReportsTest, a_quarter_or_year_that_is_no_plain_name_or_no_year_writes_nothing_and_says_why)
{
    addPolicy("00000001", {{"recruitdate", QDate(2024, 2, 1)}});
    struct Case
    {
        const char *quarter, *year, *named;
    };
    // The first three errors give the full name that was refused; the last two quote the year
    // alone. "2O24" has a letter O, and "0" is a number but not accepted as a year.
    const Case cases[] = {{"..\\x", "2024", "c:\\reports\\Rep_Q_..\\x_2024.csv"},
                          {"1", "20/24", "c:\\reports\\Rep_Q_1_20/24.csv"},
                          {"..", "2024", "c:\\reports\\Rep_Q_.._2024.csv"},
                          {"1", "2O24", "'2O24'"},
                          {"1", "0", "'0'"}};
    for (const Case& c : cases) {
        s.Edit235.setText(QString::fromLatin1(c.quarter));
        s.Edit236.setText(QString::fromLatin1(c.year));
        // The month's commission after it in the run is not reached.
        s.ComboBox30.setItemIndex(2);
        // Done by hand because run() ticks a single box, and this case needs two reports in one
        // run.
        for (const reports::RunRow& row : reports::RunTable(RunKind::Policies))
            (s.*row.box).setChecked(false);
        s.CheckBox58.setChecked(true);
        s.CheckBox41.setChecked(true);
        desktop.clearMessages();
        s.RunRep.click();
        ASSERT_EQ(desktop.errors().size(), 1) << c.quarter << " " << c.year;
        EXPECT_TRUE(desktop.errors()[0].contains(QString::fromLatin1(c.named))) << desktop.errorsText().toStdString();
        EXPECT_EQ(testsupport::ReportFiles(paths), QStringList{}) << c.quarter << " " << c.year;
        // Looks in the folder above the reports as well, where a name containing ".." could have
        // put a file.
        EXPECT_TRUE(QDir(paths.toLocal(QStringLiteral("c:\\"))).entryList(QDir::Files).isEmpty());
    }
    EXPECT_EQ(rowCount(QStringLiteral("accesslog")), 0);
}

// --- Grocery -----------------------------------------------------------------

TEST_F(PolicyMoneyReportsTest, the_grocery_list_gives_each_benefit_above_1_with_the_premium_without_it)
{
    // The premium without the benefit is the stored premium less one rand for each full thousand:
    // 2500 takes off 2, so 120 becomes 118.
    addPolicy("00000001", {{"grocery", "2500"}, {"initialpayment", "120"}, {"lidtipe", "2"}});
    addPolicy("00000002", {{"grocery", "1"}});
    addPolicy("00000003", {{"grocery", ""}});
    // 999 is less than a full thousand, so nothing is taken off the 100. The paid-to date is null
    // and is written as 30/12/1899, and plan 9 has no name, so its field stays empty.
    addPolicy("00000004", {{"grocery", "999"}, {"initialpayment", "100"}, {"bettot", data::null}, {"lidtipe", "9"}});
    // 12000 takes 12 off a premium of 10, and the result is written as -2.
    addPolicy("00000005", {{"grocery", "12000"}, {"initialpayment", "10"}, {"sur", "Nel"}, {"ini", "A"}});
    run(&ReportScreen::CheckBox343);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines(kGroceryFile), (QStringList{kGroceryHeader, "00000001,Mokoena,T,29/02/2024,Korvash,2500,Plan 2,118",
                                                "00000004,Mokoena,T,30/12/1899,Korvash,999,,100",
                                                "00000005,Nel,A,29/02/2024,Korvash,12000,Plan 3,-2"}));
    EXPECT_EQ(auditCount(QStringLiteral("Report, Policies : Pol with groc ")), 1);
}

// --- Not paid until ----------------------------------------------------------

TEST(NotPaidCutOff, takes_the_fixed_month_end_of_this_last_or_next_year)
{
    struct Case
    {
        QDate today;
        int month;
        QDate cutOff;
    };
    // A month up to and including next month is this year's and a later one last year's: in March,
    // April is 2024 and May is 2023. In December, January counts as next month and moves into
    // 2025. February ends on the 28th even in 2024, a leap year, because the month ends are fixed.
    const Case cases[] = {{QDate(2024, 3, 15), 4, QDate(2024, 4, 30)},  {QDate(2024, 3, 15), 5, QDate(2023, 5, 31)},
                          {QDate(2024, 3, 15), 3, QDate(2024, 3, 31)},  {QDate(2024, 3, 15), 2, QDate(2024, 2, 28)},
                          {QDate(2024, 12, 2), 1, QDate(2025, 1, 31)},  {QDate(2024, 12, 2), 12, QDate(2024, 12, 31)},
                          {QDate(2024, 11, 2), 12, QDate(2024, 12, 31)}, {QDate(2024, 1, 10), 12, QDate(2023, 12, 31)},
                          {QDate(2024, 1, 10), 2, QDate(2024, 2, 28)},  {QDate(2024, 1, 10), 3, QDate(2023, 3, 31)}};
    for (const Case& c : cases)
        EXPECT_EQ(reports::NotPaidCutOff(c.month, c.today), c.cutOff) << c.today.toString().toStdString() << " "
                                                                       << c.month;
}

TEST_F(PolicyMoneyReportsTest, policies_paid_to_before_the_cut_off_are_listed_with_deduct_day_and_dependants)
{
    // Added before 00000001 but expected after it: the list goes by policy number, not by the
    // order of adding. Status 9 is listed although it has no name.
    addPolicy("00000003", {{"bettot", QDate(2024, 4, 29)}, {"status", "9"}, {"betmet", "1"}, {"orgid", "1"}});
    addPolicy("00000001", {{"bettot", QDate(2024, 4, 29)}});
    // Paid exactly to the cut-off, so left out; the list takes dates strictly before it, and 29
    // April is the last that qualifies.
    addPolicy("00000002", {{"bettot", QDate(2024, 4, 30)}});
    // Long unpaid but fully paid up, and so not listed. The same goes for the cancelled policy
    // 00000006, while the re-joined 00000005 is listed. A policy with no paid-to date at all,
    // 00000007, is left out too.
    addPolicy("00000004", {{"bettot", QDate(2020, 1, 1)}, {"status", "4"}});
    addPolicy("00000005", {{"bettot", QDate(2020, 1, 1)}, {"status", "8"}, {"lidtipe", "7"}, {"zip", ""}});
    addPolicy("00000006", {{"bettot", QDate(2020, 1, 1)}, {"status", "6"}});
    addPolicy("00000007", {{"bettot", data::null}});
    // Two debit order rows for one policy must not give two lines: the policy is listed once, with
    // the 05 of the first row.
    insert("tbldebitorder", {{"lidno", "00000001"}, {"kere", "05"}});
    insert("tbldebitorder", {{"lidno", "00000001"}, {"kere", "25"}});
    // Six dependants of which 4 are expected in the last field. The spellings differ in case on
    // purpose, so a comparison that minds capitals would give another number.
    for (const char* status : {"ACTIVE", "Re-Joined", "fully paid up", "SUSPENDED", "CANCELLED", "DECEASED"})
        insert("afhank", {{"lidno", "00000001"}, {"status", status}});
    insert("afhank", {{"lidno", "00000005"}, {"status", "ACTIVE"}});
    s.dbmonth.setItemIndex(3);
    run(&ReportScreen::PolNotPaid);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    // The chosen month's name is followed by the clock's month, the day twice and the time, none
    // of them padded: April, 3_15_15 and 9-5-7.
    const QString file = QStringLiteral("c:\\reports\\PaidUntil_April3_15_15_9-5-7.csv");
    EXPECT_EQ(lines(file), (QStringList{kNotPaidHeader,
                                        "00000001 , T , Mokoena , Mr , c/o Dube , 12 Long St , Korvash , 0157 , "
                                        "0821234567 , 29/04/2024 , Teachers , Plan 3 , Debit Order , Korvash , 05 , "
                                        "150 , PP1 , 8001015009087 , 4",
                                        "00000003 , T , Mokoena , Mr , c/o Dube , 12 Long St , Korvash , 0157 , "
                                        "0821234567 , 29/04/2024 , Mine Workers , Plan 3 , Cash , Korvash ,  , "
                                        "150 , PP1 , 8001015009087 , 0",
                                        "00000005 , T , Mokoena , Mr , c/o Dube , 12 Long St , Korvash ,  , "
                                        "0821234567 , 01/01/2020 , Teachers ,  , Debit Order , Korvash ,  , "
                                        "150 , PP1 , 8001015009087 , 1"}));
    EXPECT_EQ(auditCount(QStringLiteral("Report, Policies : Policies not paid until.")), 1);

    // May is last year's: paid to 31 May 2023 is paid, the day before is not.
    exec(QStringLiteral("DELETE FROM lededata"));
    addPolicy("00000001", {{"bettot", QDate(2023, 5, 30)}});
    addPolicy("00000002", {{"bettot", QDate(2023, 5, 31)}});
    s.dbmonth.setItemIndex(4);
    run(&ReportScreen::PolNotPaid);
    const QStringList may = lines(QStringLiteral("c:\\reports\\PaidUntil_May3_15_15_9-5-7.csv"));
    ASSERT_EQ(may.size(), 2);
    EXPECT_TRUE(may[1].startsWith("00000001 ,")) << may[1].toStdString();
}

TEST_F(PolicyMoneyReportsTest, awkward_names_and_addresses_stay_one_field_each_in_the_not_paid_list_for_both_readers)
{
    const std::vector<testsupport::CodePageValue> values = testsupport::FileValues();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const QString& v = values[i].stored;
        // The policy number rises with i, so the row of value i is found at i + 1, below the
        // heading.
        addPolicy(QStringLiteral("000000%1").arg(i, 2, 10, QLatin1Char('0')),
                  {{"bettot", QDate(2024, 4, 29)}, {"ini", v}, {"sur", v}, {"shortname", v.left(60)}, {"pobox", v},
                   {"street", v}, {"city", v}, {"zip", v.left(20)}, {"opmaak", v.left(30)}, {"branch", v.left(50)}});
    }
    s.dbmonth.setItemIndex(3);
    run(&ReportScreen::PolNotPaid);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    const auto back =
        testsupport::readBackWithBoth({paths.toLocal(QStringLiteral("c:\\reports\\PaidUntil_April3_15_15_9-5-7.csv"))});
    ASSERT_EQ(back.size(), 1u);
    for (const testsupport::ReaderRows& read : back[0]) {
        SCOPED_TRACE(read.reader.toStdString());
        ASSERT_EQ(read.rows.size(), values.size() + 1);
        ASSERT_EQ(read.rows[0].size(), 19);
        for (std::size_t i = 0; i < values.size(); ++i) {
            const QStringList& row = read.rows[i + 1];
            const QString& v = values[i].inFile;
            // Fields are written with " , " between them, so a reader gets the value with a blank
            // on either side. read.value gives the form this particular reader is expected to
            // return.
            const auto blanked = [&](const QString& value) { return ' ' + read.value(value) + ' '; };
            // A comma, quote or line break that escaped its field would change the width here or
            // the number of rows above. Stopping at once also keeps the indexing below within the
            // row.
            ASSERT_EQ(row.size(), 19) << "the heading's fields, policy " << i;
            for (int column : {1, 2, 4, 5, 6})
                EXPECT_EQ(row[column], blanked(v)) << i << ", field " << column;
            EXPECT_EQ(row[3], blanked(v.left(60)));
            EXPECT_EQ(row[7], blanked(v.left(20)));
            EXPECT_EQ(row[8], blanked(v.left(30)));
            EXPECT_EQ(row[13], blanked(v.left(50)));
        }
    }
}

TEST_F(PolicyMoneyReportsTest, no_month_chosen_lists_no_policy)
{
    // Unpaid since 2000, so it would be listed for whatever month the run might assume by itself.
    addPolicy("00000001", {{"bettot", QDate(2000, 1, 1)}});
    run(&ReportScreen::PolNotPaid);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    // The name has nothing between the underscore and the clock's month, and the file has its
    // heading but no policy; the audit row is still recorded.
    EXPECT_EQ(lines(QStringLiteral("c:\\reports\\PaidUntil_3_15_15_9-5-7.csv")), QStringList{kNotPaidHeader});
    EXPECT_EQ(auditCount(QStringLiteral("Report, Policies : Policies not paid until.")), 1);
}

TEST_F(PolicyMoneyReportsTest, in_december_january_is_next_year_s)
{
    // Moved before the run, since the cut-off's year and the file name both come from this clock:
    // 12_2_2 for 2 December and 8-0-3 for the time.
    desktop.fakeClock().set(QDateTime(QDate(2024, 12, 2), QTime(8, 0, 3)));
    // A day before the cut-off of 31 January 2025. If January were taken from 2024, neither policy
    // would be listed.
    addPolicy("00000001", {{"bettot", QDate(2025, 1, 30)}});
    addPolicy("00000002", {{"bettot", QDate(2025, 1, 31)}});
    s.dbmonth.setItemIndex(0);
    run(&ReportScreen::PolNotPaid);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    const QStringList all = lines(QStringLiteral("c:\\reports\\PaidUntil_January12_2_2_8-0-3.csv"));
    ASSERT_EQ(all.size(), 2);
    EXPECT_TRUE(all[1].startsWith("00000001 ,")) << all[1].toStdString();
}

TEST_F(PolicyMoneyReportsTest, an_operator_tied_to_a_branch_gets_that_branch_s_members_alone)
{
    addPolicy("00000001", {{"bettot", QDate(2024, 1, 1)}});
    addPolicy("00000002", {{"bettot", QDate(2024, 1, 1)}, {"branch", "Dravell"}});
    s.dbmonth.setItemIndex(2);
    struct Case
    {
        const char* lock;
        QStringList members;
    };
    // A full branch name limits the list to that branch. "Ko" is the beginning of Korvash but does
    // not act as a prefix: with it, both branches are listed.
    const Case cases[] = {{"Korvash", {"00000001"}}, {"Dravell", {"00000002"}}, {"Ko", {"00000001", "00000002"}}};
    for (const Case& c : cases) {
        form.login.UserLock = QString::fromLatin1(c.lock);
        run(&ReportScreen::PolNotPaid);
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
        QStringList members;
        // Skips the heading and keeps the eight digits of the policy number from each line.
        for (const QString& line : lines(QStringLiteral("c:\\reports\\PaidUntil_March3_15_15_9-5-7.csv")).mid(1))
            members << line.left(8);
        EXPECT_EQ(members, c.members) << c.lock;
    }
}

TEST_F(PolicyMoneyReportsTest, the_not_paid_list_pauses_two_seconds_at_every_15th_member_keeping_the_operator_in)
{
    // 31 and not 30, so that the run goes on after the second pause; the last member falls on no
    // multiple of 15 and brings no third one.
    for (int i = 1; i <= 31; ++i)
        addPolicy(Lidno(i), {{"bettot", QDate(2024, 1, 1)}});
    s.dbmonth.setItemIndex(2);
    // Starts away from 0, so that the 0 found after the run shows that the run itself put it back.
    form.login.Nowlogged = 7;
    const QStringList pauses = pausesOf(&ReportScreen::PolNotPaid, 2000);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    // The lines in the caption count members without the heading: 15 at the first pause. The
    // finished file has 32 lines, the heading and 31 members.
    EXPECT_EQ(pauses, (QStringList{"Policy not paid untill : 15 of 31 read, 15 lines",
                                   "Policy not paid untill : 30 of 31 read, 30 lines"}));
    ASSERT_EQ(testsupport::ReportFiles(paths).size(), 1);
    EXPECT_EQ(lines(QStringLiteral("c:\\reports\\") + testsupport::ReportFiles(paths)[0]).size(), 32);
    EXPECT_EQ(form.login.Nowlogged, 0);
}

// --- Read back ---------------------------------------------------------------

TEST_F(PolicyMoneyReportsTest, calc_reads_the_four_files_field_for_field)
{
    // One policy serves all four reports: recruited in February 2024 for the commission and the
    // quarter, with a grocery benefit, and paid to a date before the March cut-off.
    addPolicy("00000001", {{"recruitdate", QDate(2024, 2, 3)}, {"grocery", "2500"}, {"bettot", QDate(2024, 1, 31)}});
    // Joined in January 2024 and cancelled in February, so its premium of 80 is deducted. Its
    // status is still 3, so it also stands in the not-paid list.
    addPolicy("00000002", {{"joindat", QDate(2024, 1, 1)}, {"initialpayment", "80"}});
    addCancellation("00000002", QDateTime(QDate(2024, 2, 5), QTime(9, 0)));
    insert("afhank", {{"lidno", "00000001"}, {"status", "ACTIVE"}});
    s.Edit235.setText(QStringLiteral("1"));
    s.Edit236.setText(QStringLiteral("2024"));
    s.ComboBox30.setItemIndex(1);
    s.dbmonth.setItemIndex(2);
    for (const reports::RunRow& row : reports::RunTable(RunKind::Policies))
        (s.*row.box).setChecked(false);
    // The four are ticked together so that one run writes them one after another, with the same
    // clock time in their names.
    for (ui::CheckBox* box : {&s.CheckBox343, &s.CheckBox58, &s.CheckBox41, &s.PolNotPaid})
        box->setChecked(true);
    s.RunRep.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();

    // The order fixes the indexes used on the results below: back[0] is the grocery list, back[2]
    // the commission and back[3] the not-paid list.
    const QString files[] = {kGroceryFile, QStringLiteral("c:\\reports\\Rep_Q_1_2024.csv"), kCommissionFile,
                             QStringLiteral("c:\\reports\\PaidUntil_March3_15_15_9-5-7.csv")};
    QStringList local;
    for (const QString& f : files)
        local << paths.toLocal(f);
    const std::vector<testsupport::CalcRows> back = testsupport::readBackWithCalc(local);
    ASSERT_EQ(back.size(), std::size(files));
    for (std::size_t i = 0; i < std::size(files); ++i) {
        const QStringList written = lines(files[i]);
        ASSERT_EQ(back[i].size(), std::size_t(written.size())) << files[i].toStdString();
        for (qsizetype r = 0; r < written.size(); ++r) {
            // Calc fills each row out to the widest row with empty cells.
            QStringList cells = back[i][std::size_t(r)];
            while (!cells.isEmpty() && cells.last().isEmpty())
                cells.removeLast();
            // Splitting at commas is enough here because no value in this test contains a comma or
            // a quote. Empty fields at the end are dropped on this side as well, since Calc's own
            // filling cannot be told from them.
            QStringList fields = written[r].split(QLatin1Char(','));
            while (!fields.isEmpty() && fields.last().isEmpty())
                fields.removeLast();
            // Joined into one string, so a failure prints the two rows side by side and a shifted
            // field can be seen.
            EXPECT_EQ(cells.join('|').toStdString(), fields.join('|').toStdString())
                << files[i].toStdString() << " row " << r;
        }
    }
    // The premium without grocery under its heading, the deduct day and dependants last.
    EXPECT_EQ(back[0][1].value(back[0][0].indexOf(" Premie without grocery")).toStdString(), "148");
    EXPECT_EQ(back[3][1].value(back[3][0].indexOf(" Nr Depen")).toStdString(), " 1");
    // Sipho's block first: 60 commission on R150 less 32 on the R80 cancelled.
    const auto pay = std::find_if(back[2].begin(), back[2].end(),
                                  [](const QStringList& row) { return row.value(0) == "Pay Amount "; });
    ASSERT_NE(pay, back[2].end());
    EXPECT_EQ(pay->value(1).toStdString(), " 28");
}


TEST_F(PolicyMoneyReportsTest, awkward_recruiters_stay_one_field_each_in_the_month_s_commission_and_run_no_formula)
{
    // In order: a comma, quotes, a line break inside the name, a text that begins like a formula,
    // one that begins with a minus sign, and letters the file's code page lacks. The first three
    // test the quoting, the next two the formula guard.
    const QStringList names{QStringLiteral("Mkhize, Nomsa"), QStringLiteral("\"TJ\" Dube"), QStringLiteral("Nomvula\r\nDlamini"),
                            QStringLiteral("=HYPERLINK(\"http://x.example/\",\"Pay\")"), QStringLiteral("-Dube"),
                            QStringLiteral("\u0141ukasz \u738b")};
    insertCodes(35, 3, names);
    for (qsizetype i = 0; i < names.size(); ++i)
        addPolicy(Lidno(int(20 + i)), {{"recruitdate", QDate(2024, 2, 5)}, {"recruiter", names[i]}});
    s.ComboBox30.setItemIndex(1);
    run(&ReportScreen::CheckBox41);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();

    const QString local = paths.toLocal(kCommissionFile);
    const std::vector<testsupport::CalcRows> python = testsupport::readBackWithPythonCsv({local});
    ASSERT_EQ(python.size(), 1u);
    const testsupport::CalcRows& rows = python[0];
    for (qsizetype i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        // The last name is stored in full, but letters the file cannot hold are written as
        // question marks, so the expected text differs from the stored one for that index alone.
        const QString inFile = i == 5 ? QStringLiteral("?ukasz ?") : names[i];
        // A value a spreadsheet would take as a formula is written with an apostrophe in front,
        // and a CSV reader returns that apostrophe as part of the text.
        const QString read = data::TakenAsFormula(inFile) ? QLatin1Char('\'') + inFile : inFile;
        // Matches a row made up of this single field, so a name split at its comma or line break
        // is not found.
        const auto heading = std::find(rows.begin(), rows.end(), QStringList{read});
        ASSERT_NE(heading, rows.end()) << "the recruiter's own line, one field";
        // The two rows after the heading are read next; this makes sure that they exist before the
        // iterator is indexed.
        ASSERT_GE(rows.end() - heading, 3);
        EXPECT_EQ(heading[1], QStringList{"New Policies"});
        const QStringList& policy = heading[2];
        // Number, premium, recruiter, date, status and payment method. A comma in the name that
        // was not quoted would make it seven.
        ASSERT_EQ(policy.size(), 6);
        // The first field has a blank behind it alone and the last a blank in front alone, while
        // the fields between have both.
        EXPECT_EQ(policy[0], Lidno(int(20 + i)) + ' ');
        EXPECT_EQ(policy[2], ' ' + read + ' ');
        EXPECT_EQ(policy[5], " Debit Order");
    }
    // The CSV check shows the text but not what a spreadsheet does with it, so the file is also
    // opened in Calc and the resulting workbook must hold no formula in any sheet.
    const QStringList books = testsupport::openAsAPersonDoesWithCalc({local});
    ASSERT_EQ(books.size(), 1);
    for (const testsupport::ReadSheet& sheet : testsupport::readBackWorkbook(books[0]))
        EXPECT_EQ(sheet.formulas(), QStringList());
}

} // namespace
