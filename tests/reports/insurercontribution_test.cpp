// The insurer contribution reports and the Financial tab's four list
// reports (member discount, funeral upgrade, new commission, tombstone
// payments), run from the Financial tab against the real server on the
// fake clock: the state of each policy at the period's start, the cents
// texts, the months a receipt pays, the periods at their edges, the rights,
// bad stored values, and the files read back by Calc.

#include "data/query.h"
#include "reports/cashierbranch.h"
#include "reports/commissionreports.h"
#include "reports/financiallists.h"
#include "reports/insurercontribution.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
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

// Files of runs at 09:05:03 on 15 March 2024.
const QString kActiveFile = QStringLiteral("c:\\reports\\InsContAllActive_3_15.csv");
// The names come from the clock of the run and not from the period chosen: the active policy tests
// pick February and still expect 3_15. Month, day, hour, minute and second stand without leading
// zeros.
const QString kPaymentsFile = QStringLiteral("c:\\reports\\Ins_Contribute_3_15.csv");
const QString kDiscountFile = QStringLiteral("c:\\reports\\memb_disc953.csv");
const QString kUpgradeFile = QStringLiteral("c:\\reports\\upgr.csv");
const QString kCommissionFile = QStringLiteral("c:\\reports\\Comm_9_5_3.csv");
const QString kTombFile = QStringLiteral("c:\\reports\\TombPay_3_15.csv");
const QString kActiveHeader =
    QStringLiteral("Member Nr , Policy Tipe, Status , Initials , Surname , Insurer Contribution");
// Compared character for character, so the leading space and the uneven spaces round the commas
// count. The Calc test splits this same text on commas and expects the spaces to survive.
const QString kContributionPaymentsHeader =
    QStringLiteral(" Member Nr , Receipt Nr, Amount , Operator , Description , Insurer Contribution");

// Noon is the default so that a date given alone falls well inside its day; the tests of a
// period's edges pass the hour themselves.
QDateTime At(int year, int month, int day, int hour = 12, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

/**
 * "ann" of Head Office holding every right at 09:05:03 on 15 March 2024;
 * plans 1 to 3 of code group 33 with main-member contributions of 1250, 250
 * and 50 cents.
 */
class FinancialListsTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // lines below would go on without a working database.
        if (HasFatalFailure())
            return;
        signIn(params(), "ann", "Head Office");
        // Besides the file names, this fixes the year that the funeral upgrade list looks back
        // over, as its test sets no date on the screen.
        desktop.fakeClock().set(At(2024, 3, 15, 9, 5, 3));
        paths.makeFolder(QStringLiteral("c:\\reports"));
        s.Report.show();
        s.PageControl1.setActivePage(&s.TabFin);
        // The names are numbered from 1, so plans such as 4, 7 or 65 have no name unless a test
        // adds one, and their rows show an empty plan.
        insertCodes(33, 1, {"Plan 1", "Plan 2", "Plan 3"});
        // The premium is in whole units and the contribution in cents. A receipt of 300 on plan 1
        // pays 300 / 150 = 2 months, which carry 2 x 1250 = 2500 cents, written as 25.00.
        addPremium("1", "0", "150", "1250");
        addPremium("2", "0", "100", "250");
        addPremium("3", "0", "80", "50");
    }

    // Member type "0" is the main member. Rows may repeat for one plan, and then the order of the
    // calls matters, because the reports take the first row that fits.
    void addPremium(const char* plan, const char* memberType, const char* premium, const char* contribution)
    {
        insert("tblpremium", {{"GroupID", plan}, {"MemberTypeID", memberType}, {"OrgID", "1"},
                              {"PremPremium", premium}, {"InsurerContr", contribution}});
    }
    // The cells in `more` add to the defaults or take their place: the commission tests add
    // `bettot` and `recruiter`, and the awkward names test puts its own values in `ini` and `sur`.
    void addPolicy(const QString& lidno, const char* status, const char* plan, const QDate& joined,
                   std::initializer_list<testsupport::Cell> more = {})
    {
        insertAll("lededata", testsupport::MergedCells({{"lidno", lidno},
                                                        {"status", status},
                                                        {"lidtipe", plan},
                                                        {"joindat", joined},
                                                        {"ini", "T"},
                                                        {"sur", "Mokoena"}},
                                                       more));
    }
    /** A status ("3") or plan ("2") change of the policy on that day, from `prev`. */
    void addChange(const QString& lidno, const char* code, const QDate& when, const char* prev)
    {
        // `now` is a filler that is neither a status nor a plan. The expected rows follow from
        // `prev` and the date alone, since a report that looks back needs what held before the
        // change.
        insert("lidbeweeg", {{"LidNo", lidno}, {"LidBeweegKode", code}, {"BeweegDatum", when}, {"prev", prev},
                             {"now", "x"}});
    }
    // The member is the same on each receipt, and tests add no policy for it. The default stored
    // contribution of 999 matches no calculated one, so a report that used it where a premium row
    // exists would show 9.99 and fail. Both date columns get the same moment, so these tests do
    // not tell them apart.
    void addReceipt(const char* kwitno, const char* amount, const char* plan, const QDateTime& recorded,
                    const char* stored = "999")
    {
        insert("lidkwit", {{"LIDNO", "00001001"}, {"KWITNO", kwitno}, {"BEDRAG", amount}, {"Operator", "bob"},
                           {"DESCR", "Premium"}, {"GroupID", plan}, {"InsurerContr", stored}, {"datemod", recorded},
                           {"DATUM", recorded}});
    }

    /** Ticks this box alone and presses "Run" on the Financial tab. */
    void run(ui::CheckBox ReportScreen::*box)
    {
        // One click runs whatever is ticked in this table, as the Calc test does with four boxes,
        // so the others are cleared to keep their files out of the folder.
        for (const reports::RunRow& row : reports::RunTable(RunKind::Financial))
            (s.*row.box).setChecked(false);
        (s.*box).setChecked(true);
        // Messages left by an earlier run in the same test go first, so that the errors a test
        // reads afterwards belong to this click.
        desktop.clearMessages();
        s.Button138.click();
    }
    /** The progress shown at each repaint of a run of this box. */
    QStringList progressAtRepaints(ui::CheckBox ReportScreen::*box)
    {
        // Collects the caption through a callback that registers itself again each time it is
        // called, as one registration serves one repaint. The list also holds captions from before
        // and after the counting, so callers filter on " read, ".
        QStringList seen;
        bool watching = true;
        // A named std::function, because the lambda has to hand itself on again; it holds the
        // locals of this method by reference.
        std::function<void()> watch = [&] {
            if (!watching)
                return;
            seen << s.RepProgress.caption();
            desktop.duringRepaint(watch);
        };
        desktop.duringRepaint(watch);
        run(box);
        // The last registration is still waiting when the run ends. With the flag off, the next
        // repaint uses it up without recording or registering again; this has to happen before the
        // return, as the callback refers to locals that end with it.
        watching = false;
        desktop.processMessages();
        return seen;
    }
    QStringList lines(const QString& windowsName) const { return testsupport::ReportLines(paths, windowsName); }

    // Bound while the fixture is being built, after its base classes and before SetUp, so
    // `form.Report` must already point to the screen by then.
    ReportScreen& s = *form.Report;
};

// ---- Texts ------------------------------------------------------------------

TEST(InsurerContributionTexts, row_cents_put_a_point_before_the_last_two_of_three_to_six_characters)
{
    // The length of the text decides, with the minus sign counted: "-2500" has five characters and
    // becomes -25.00, while "50" has two and "1234567" has seven, so both stay as they are. This
    // is why a plan with 50 cents shows a plain 50 in the report rows below.
    const std::pair<const char*, const char*> cases[] = {
        {"1250", "12.50"}, {"250", "2.50"}, {"50", "50"},     {"5", "5"},         {"123456", "1234.56"},
        {"1234567", "1234567"}, {"", ""},  {"-2500", "-25.00"}, {"0", "0"},
    };
    for (const auto& [cents, text] : cases)
        EXPECT_EQ(reports::RowCentsText(QString::fromLatin1(cents)), QString::fromLatin1(text)) << cents;
}

TEST(InsurerContributionTexts, totals_always_show_rands_and_two_cent_digits)
{
    // Unlike the row texts, totals are padded and have no upper length: 5 becomes 0.05 and 0
    // becomes 0.00, the form that the total line of an empty payments report shows.
    const std::pair<qint64, const char*> cases[] = {
        {12, "0.12"}, {123456789, "1234567.89"}, {5, "0.05"}, {0, "0.00"}, {1234567890, "12345678.90"}, {250, "2.50"},
    };
    for (const auto& [cents, text] : cases)
        EXPECT_EQ(reports::CentsText(cents), QString::fromLatin1(text)) << cents;
}

TEST(InsurerContributionTexts, months_paid_drop_the_fraction_toward_zero_and_a_free_plan_pays_none)
{
    // 449 / 150 is just short of 3 and gives 2. For cancellations -100 / 150 gives 0 and not -1,
    // so a part of a month takes nothing back, just as it adds nothing. A premium of 0 must be
    // caught before the division.
    const std::tuple<qint64, qint64, qint64> cases[] = {
        {300, 150, 2}, {100, 150, 0}, {449, 150, 2}, {-300, 150, -2}, {-100, 150, 0}, {300, 0, 0},
    };
    for (const auto& [amount, premium, months] : cases)
        EXPECT_EQ(reports::MonthsPaid(amount, premium), months) << amount << " / " << premium;
}

// ---- Active policies ----------------------------------------------------------

/** The period of February 2024. */
class ActivePoliciesTest : public FinancialListsTest
{
protected:
    void SetUp() override
    {
        FinancialListsTest::SetUp();
        if (HasFatalFailure())
            return;
        // The time of day must not count. A policy that joined on 29 February is expected to be
        // out, though its date is earlier than 08:30 on that day.
        s.MonthInsFrom.setDateTime(At(2024, 2, 1, 8, 30));
        s.MonthInsTo.setDateTime(At(2024, 2, 29, 8, 30));
    }
};

// The state at the start is worked back from the change rows: of the changes after the start day,
// the earliest gives its `prev`, and with no such change the policy's present value stands. Status
// and plan are looked up separately. Codes 3, 8 and 9 are listed as ACTIVE, RE-JOINED and
// SUSPENDED; 4 and 6 are left out.
TEST_F(ActivePoliciesTest, each_policy_is_listed_with_its_status_and_plan_at_the_period_start)
{
    const QDate joined(2015, 5, 1);
    // Cancelled from "3" inside the period: it owed the month.
    addPolicy("00000001", "6", "1", joined);
    // The present status is 6, but the first change after 1 February has `prev` 3, so the row
    // reads ACTIVE with plan 1's 12.50.
    addChange("00000001", "3", QDate(2024, 2, 10), "3");
    // Cancelled before the period: nothing owed.
    addPolicy("00000002", "6", "1", joined);
    // This change is not after the start, so its `prev` is ignored and the present 6 keeps the
    // policy out.
    addChange("00000002", "3", QDate(2024, 1, 15), "3");
    // Changed only after the period: it held the earlier status and plan through it.
    addPolicy("00000003", "3", "1", joined);
    // Two kinds of change on one day, each read for its own column: the status goes back to 9 and
    // the plan to 2, which gives SUSPENDED and 2.50 in place of ACTIVE and 12.50.
    addChange("00000003", "3", QDate(2024, 3, 5), "9");
    addChange("00000003", "2", QDate(2024, 3, 5), "2");
    // A plan change inside the period: the plan before it and its contribution.
    addPolicy("00000004", "3", "1", joined);
    addChange("00000004", "2", QDate(2024, 2, 10), "3");
    // Several changes: the earliest after the start decides, wherever the others fall.
    addPolicy("00000005", "3", "2", joined);
    // Added out of date order on purpose. After 1 February the dates are 5 and 20 February and 10
    // March, so the `prev` of 8 from the 5th wins and the row reads RE-JOINED. Taking the first
    // row added would give 6 and drop the policy.
    addChange("00000005", "3", QDate(2024, 2, 20), "6");
    addChange("00000005", "3", QDate(2024, 3, 10), "3");
    addChange("00000005", "3", QDate(2024, 2, 5), "8");
    addChange("00000005", "3", QDate(2024, 2, 1), "4"); // on the start day: not after it
    // Joined on the period end: out; the day before: in.
    addPolicy("00000006", "3", "2", QDate(2024, 2, 29));
    addPolicy("00000007", "8", "2", QDate(2024, 2, 28));
    // Fully paid up is not in force here; a plan without a name or premium row writes neither.
    addPolicy("00000008", "4", "1", joined);
    // Plan 7 has neither a name nor a premium row, so both fields come out empty while the
    // separators stay in place.
    addPolicy("00000009", "9", "7", joined);
    // Another policy's changes are not this one's.
    addPolicy("00000010", "3", "3", joined);
    // Suspended, then cancelled, on one day: it was active before both.
    addPolicy("00000011", "6", "1", joined);
    // On equal dates the change added first has to win. Taking the second would give `prev` 9 and
    // print SUSPENDED.
    addChange("00000011", "3", QDate(2024, 2, 10), "3");
    addChange("00000011", "3", QDate(2024, 2, 10), "9");

    run(&ReportScreen::MonthIns);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines(kActiveFile), (QStringList{kActiveHeader,
                                               "00000001 , Plan 1 , ACTIVE , T , Mokoena , 12.50",
                                               "00000003 , Plan 2 , SUSPENDED , T , Mokoena , 2.50",
                                               "00000004 , Plan 3 , ACTIVE , T , Mokoena , 50",
                                               "00000005 , Plan 2 , RE-JOINED , T , Mokoena , 2.50",
                                               "00000007 , Plan 2 , RE-JOINED , T , Mokoena , 2.50",
                                               "00000009 ,  , SUSPENDED , T , Mokoena , ",
                                               "00000010 , Plan 3 , ACTIVE , T , Mokoena , 50",
                                               "00000011 , Plan 1 , ACTIVE , T , Mokoena , 12.50"}));
    // The audit entry belongs to the run and not to the rows: eight policies are listed and one
    // entry is written.
    EXPECT_EQ(auditCount(QStringLiteral("Report, Financial : All active members, insurance contribution.")), 1);
    EXPECT_EQ(s.Label364.caption(), "Done ...");
}

// Each value is put in the plan name, the initials and the surname at once, so a comma or quote
// that broke one field would shift the later ones and fail the comparison of the whole row.
TEST_F(ActivePoliciesTest, awkward_plan_names_and_members_stay_one_field_each_for_both_readers)
{
    const std::vector<testsupport::CodePageValue> values = testsupport::FileValues();
    QStringList plans;
    for (const testsupport::CodePageValue& v : values)
        plans << v.stored;
    // Numbered from 10 to stay clear of the plans 1 to 3 that SetUp adds.
    insertCodes(33, 10, plans);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Kept in a variable because the calls below take a plain character pointer into it, which
        // must stay valid until they are done.
        const QByteArray plan = QByteArray::number(qsizetype(i) + 10);
        addPremium(plan.constData(), "0", "100", "250");
        // The index is padded to two digits, so policy 3 is 00000003. The numbers rise with the
        // index, which lets row i + 1 of the file be matched with value i.
        addPolicy(QStringLiteral("000000%1").arg(i, 2, 10, QLatin1Char('0')), "3", plan.constData(),
                  QDate(2015, 5, 1), {{"ini", values[i].stored}, {"sur", values[i].stored}});
    }
    run(&ReportScreen::MonthIns);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    const auto back = testsupport::readBackWithBoth({paths.toLocal(kActiveFile)});
    ASSERT_EQ(back.size(), 1u);
    for (const testsupport::ReaderRows& read : back[0]) {
        SCOPED_TRACE(read.reader.toStdString());
        ASSERT_EQ(read.rows.size(), values.size() + 1);
        ASSERT_EQ(read.rows[0].size(), 6);
        for (std::size_t i = 0; i < values.size(); ++i) {
            // The report writes " , " between fields, so once the line is split on the comma each
            // inner value keeps a space on both sides. What a value looks like after reading can
            // differ per reader, hence the call on `read`.
            const QString v = ' ' + read.value(values[i].inFile) + ' ';
            EXPECT_EQ(read.rows[i + 1], (QStringList{QStringLiteral("000000%1 ").arg(i, 2, 10, QLatin1Char('0')), v,
                                                     " ACTIVE ", v, v, " 2.50"}))
                << "policy " << i;
        }
    }
}

// Of plan 4's three rows the dependant's 900 is passed over though it comes first, and the 111
// loses to the earlier main member row. The seven digits also show that the row text is left
// without a point.
TEST_F(ActivePoliciesTest, the_contribution_is_the_main_members_first_row_of_the_plan)
{
    addPremium("4", "2", "100", "900");  // a dependant's row: not the main member's
    addPremium("4", "0", "100", "1234567");
    addPremium("4", "0", "100", "111");
    addPolicy("00000001", "3", "4", QDate(2015, 5, 1));
    run(&ReportScreen::MonthIns);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines(kActiveFile), (QStringList{kActiveHeader, "00000001 ,  , ACTIVE , T , Mokoena , 1234567"}));
}

TEST_F(ActivePoliciesTest, the_window_repaints_once_for_each_policy_in_force_now)
{
    // The repaint comes before the policy's own line is written, and the header counts as a line.
    // The first policy therefore shows 1 read, 1 lines. The second has status 6 and is read
    // without a repaint. The third shows 3 read, 2 lines: the header and the first policy.
    addPolicy("00000001", "3", "1", QDate(2015, 5, 1));
    addPolicy("00000002", "6", "1", QDate(2015, 5, 1));
    addPolicy("00000003", "9", "1", QDate(2015, 5, 1));
    addChange("00000003", "3", QDate(2024, 2, 10), "6");  // in force now, not then: repainted, not listed
    const QStringList seen = progressAtRepaints(&ReportScreen::MonthIns);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(seen.filter(QStringLiteral(" read, ")),
              (QStringList{"Insurer Contribution Active Policies : 1 read, 1 lines",
                           "Insurer Contribution Active Policies : 3 read, 2 lines"}));
    EXPECT_EQ(lines(kActiveFile).size(), 2);
}

TEST_F(ActivePoliciesTest, without_the_financial_right_nothing_is_written)
{
    addPolicy("00000001", "3", "1", QDate(2015, 5, 1));
    // All rights but number 39. The refusal is silent: no error message, no file with only a
    // header, and no audit entry.
    form.login.SecureString = testsupport::rightsWithout({39});
    run(&ReportScreen::MonthIns);
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_TRUE(testsupport::ReportFiles(paths).isEmpty()) << testsupport::ReportFiles(paths).join(' ').toStdString();
    EXPECT_EQ(auditCount(QStringLiteral("Report, Financial : All active members, insurance contribution.")), 0);
}

// ---- Payments ---------------------------------------------------------------------

/** The first week of March 2024; plan 4's first row is a dependant's, plan 5's premium 0. */
class ContributionPaymentsTest : public FinancialListsTest
{
protected:
    void SetUp() override
    {
        FinancialListsTest::SetUp();
        if (HasFatalFailure())
            return;
        // The dependant's row goes in first on purpose. The payments report takes the plan's first
        // row whatever its member type, unlike the active policies report, which looks for the
        // main member.
        addPremium("4", "2", "100", "500");
        addPremium("4", "0", "200", "9000");
        addPremium("5", "0", "0", "300");
        // Whole days count, whatever the time in the boxes: a receipt at 00:00 on the 1st is in
        // although the box says 15:00, and one at 23:59:30 on the 7th is in although the box says
        // 08:00.
        s.InsDat1.setDateTime(At(2024, 3, 1, 15, 0));
        s.InsDat2.setDateTime(At(2024, 3, 7, 8, 0));
    }
};

TEST_F(ContributionPaymentsTest, each_receipt_carries_the_contribution_of_the_whole_months_it_pays)
{
    addReceipt("1000600", "300", "1", At(2024, 2, 29, 23, 59, 59)); // the day before: out
    addReceipt("1000601", "300", "1", At(2024, 3, 1, 0, 0));
    addReceipt("1000602", "100", "1", At(2024, 3, 2));                // less than a month: 0
    addReceipt("1000603", "80", "9", At(2024, 3, 3), "777");          // no premium row: the stored one
    // Without a premium row there is no premium to divide by, so no months are worked out and the
    // stored 777 cents are written as they stand, as 7.77.
    addReceipt("1000604", "50", "5", At(2024, 3, 4));                 // a free plan pays no month
    addReceipt("1000605", "200", "4", At(2024, 3, 5));                // the plan's first row, any member type
    // The first row gives 200 / 100 = 2 months at 500 cents, so 10.00. The main member's row would
    // have given 200 / 200 = 1 month at 9000, so 90.00.
    addReceipt("1000606", "-300", "1", At(2024, 3, 7, 23, 59, 30));   // a cancellation takes it back
    addReceipt("1000607", "300", "1", At(2024, 3, 8, 0, 0));          // the day after: out

    run(&ReportScreen::InsContru);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    // The amounts add up to 300 + 100 + 80 + 50 + 200 - 300 = 430. The contribution total holds
    // the calculated ones alone, 2500 + 1000 - 2500 = 1000 cents, or 10.00: the stored 7.77 is in
    // its row but not in the total, although its amount of 80 is counted.
    EXPECT_EQ(lines(kPaymentsFile), (QStringList{kContributionPaymentsHeader,
                                                 "00001001 , 1000601 , 300,bob , Premium , 25.00",
                                                 "00001001 , 1000602 , 100,bob , Premium , 0",
                                                 "00001001 , 1000603 , 80,bob , Premium , 7.77",
                                                 "00001001 , 1000604 , 50,bob , Premium , 0",
                                                 "00001001 , 1000605 , 200,bob , Premium , 10.00",
                                                 "00001001 , 1000606 , -300,bob , Premium , -25.00",
                                                 "Total received , 430 , Insurer contribution , 10.00"}));
    EXPECT_EQ(auditCount(QStringLiteral("Report, Financial : All active members, insurance contribution.")), 0);
}

TEST_F(ContributionPaymentsTest, no_receipts_give_the_header_and_a_zero_total)
{
    // The two zeros differ in form, since the amount is a plain whole number and the contribution
    // total goes through the padded cents text.
    run(&ReportScreen::InsContru);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines(kPaymentsFile),
              (QStringList{kContributionPaymentsHeader, "Total received , 0 , Insurer contribution , 0.00"}));
}

TEST_F(ContributionPaymentsTest, an_amount_that_is_no_whole_number_ends_the_run_keeping_the_rows_before_it)
{
    addReceipt("1000601", "300", "1", At(2024, 3, 1));
    addReceipt("1000602", "12.5", "1", At(2024, 3, 2));
    addReceipt("1000603", "300", "1", At(2024, 3, 3));
    run(&ReportScreen::InsContru);
    EXPECT_TRUE(desktop.errorsText().contains(QLatin1String("'12.5' is not a valid integer value"))) << desktop.errorsText().toStdString();
    // The file ends after the first receipt: the third one, though valid, is not reached, and no
    // total line is written that could pass for a complete report.
    EXPECT_EQ(lines(kPaymentsFile), (QStringList{kContributionPaymentsHeader, "00001001 , 1000601 , 300,bob , Premium , 25.00"}));
    EXPECT_NE(s.Label364.caption(), "Processing reports, please wait") << "the busy notice goes with the run";

    // A premium row's stored premium is converted the same way.
    exec(QStringLiteral("DELETE FROM lidkwit"));
    // The receipts are deleted first, because the "12.5" would otherwise end this run before the
    // premium was ever read.
    addPremium("6", "0", "abc", "100");
    addReceipt("1000604", "300", "6", At(2024, 3, 4));
    run(&ReportScreen::InsContru);
    EXPECT_TRUE(desktop.errorsText().contains(QLatin1String("'abc'"))) << desktop.errorsText().toStdString();
}

TEST_F(ContributionPaymentsTest, the_window_repaints_after_every_300_receipts)
{
    for (int i = 0; i < 601; ++i)
        addReceipt("1000601", "150", "1", At(2024, 3, 2));
    // Each receipt pays 150 / 150 = 1 month, so the totals are 601 x 150 = 90150 and 601 x 12.50 =
    // 7512.50. Here the repaint comes after the row is written, so 300 receipts and the header
    // make 301 lines. The 601st receipt brings no repaint of its own.
    const QStringList seen = progressAtRepaints(&ReportScreen::InsContru);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(seen.filter(QStringLiteral(" read, ")),
              (QStringList{"Insurer Contribution Payments : 300 read, 301 lines",
                           "Insurer Contribution Payments : 600 read, 601 lines"}));
    EXPECT_EQ(lines(kPaymentsFile).constLast(), "Total received , 90150 , Insurer contribution , 7512.50");
}

// ---- The four lists --------------------------------------------------------------------

TEST_F(FinancialListsTest, new_commission_lists_plans_65_and_66_joined_three_months_before_and_paid_to_its_end)
{
    // One policy tried against one chosen date; `listed` says whether its row is expected under
    // the header.
    struct Case
    {
        // Only the month matters. A policy must have joined on exactly the first day of the month
        // three months earlier: 20 January 2024 asks for 1 October 2023, and 2 March 2024 for 1
        // December 2023, across the turn of the year.
        QDate chosen;
        const char* lidno;
        const char* plan;
        QDate joined;
        QDate paidTo;
        bool listed;
    };
    // The cases come in near pairs that differ in one condition. Joining on the 2nd, plan 3, or
    // being paid to one day short of the month's end each keeps a policy out, while paid to a
    // later date is in. For February the limit is the 28th, also in 2024: paid to the 28th is
    // listed, to the 27th is not.
    const Case cases[] = {
        {QDate(2024, 1, 20), "00000001", "65", QDate(2023, 10, 1), QDate(2024, 1, 31), true},
        {QDate(2024, 1, 20), "00000002", "65", QDate(2023, 10, 2), QDate(2024, 1, 31), false},
        {QDate(2024, 1, 20), "00000003", "3", QDate(2023, 10, 1), QDate(2024, 1, 31), false},
        {QDate(2024, 1, 20), "00000004", "66", QDate(2023, 10, 1), QDate(2024, 1, 30), false},
        {QDate(2024, 3, 2), "00000005", "66", QDate(2023, 12, 1), QDate(2024, 3, 31), true},
        {QDate(2024, 3, 2), "00000006", "65", QDate(2023, 12, 1), QDate(2024, 3, 30), false},
        {QDate(2024, 2, 29), "00000007", "65", QDate(2023, 11, 1), QDate(2024, 2, 28), true},
        {QDate(2024, 2, 29), "00000008", "65", QDate(2023, 11, 1), QDate(2024, 2, 27), false},
        {QDate(2024, 5, 9), "00000009", "66", QDate(2024, 2, 1), QDate(2025, 1, 1), true},
    };
    for (const Case& c : cases) {
        // Each case starts with an empty table. As the clock stands still, each run also writes to
        // the same file name, so a row left from the case before would show up in the comparison.
        exec(QStringLiteral("DELETE FROM lededata"));
        addPolicy(QString::fromLatin1(c.lidno), "3", c.plan, c.joined, {{"bettot", c.paidTo}, {"recruiter", "Sipho"}});
        s.dt65.setDateTime(QDateTime(c.chosen, QTime(10, 0)));
        run(&ReportScreen::CheckBox279);
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
        QStringList expected{"Join Date, Pol Nr, Recruiter, Paid To"};
        if (c.listed)
            expected << c.joined.toString("dd/MM/yyyy") + "," + c.lidno + ",Sipho," + c.paidTo.toString("dd/MM/yyyy");
        EXPECT_EQ(lines(kCommissionFile), expected) << c.lidno;
    }
}

TEST_F(FinancialListsTest, new_commission_orders_by_recruiter_and_needs_the_financial_right)
{
    // The recruiters are given against the order of the policy numbers, so a list sorted by number
    // or by insertion would fail.
    addPolicy("00000001", "3", "65", QDate(2023, 12, 1), {{"bettot", QDate(2024, 4, 30)}, {"recruiter", "Thandi"}});
    addPolicy("00000002", "3", "66", QDate(2023, 12, 1), {{"bettot", QDate(2024, 4, 30)}, {"recruiter", "Sipho"}});
    s.dt65.setDateTime(At(2024, 3, 15));
    run(&ReportScreen::CheckBox279);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines(kCommissionFile), (QStringList{"Join Date, Pol Nr, Recruiter, Paid To",
                                                   "01/12/2023,00000002,Sipho,30/04/2024",
                                                   "01/12/2023,00000001,Thandi,30/04/2024"}));
    // The file of the first run has to go, or the empty folder expected below would say nothing
    // about the second run.
    QFile::remove(paths.toLocal(kCommissionFile));
    form.login.SecureString = testsupport::rightsWithout({39});
    run(&ReportScreen::CheckBox279);
    EXPECT_TRUE(testsupport::ReportFiles(paths).isEmpty()) << testsupport::ReportFiles(paths).join(' ').toStdString();
}

TEST_F(FinancialListsTest, member_discount_lists_discounted_receipts_from_six_in_the_morning)
{
    // Amount, operator and receipt number are the same for each row, so only the time taken and
    // the discount decide what is listed.
    const auto addDiscounted = [&](const char* lidno, const QDateTime& taken, const char* discount) {
        insert("lidkwit", {{"LIDNO", lidno}, {"DATUM", taken}, {"BEDRAG", "150"}, {"Operator", "bob"},
                           {"discount", discount}, {"KWITNO", "1"}});
    };
    addDiscounted("00000001", At(2024, 3, 1, 5, 59), "10");
    addDiscounted("00000002", At(2024, 3, 1, 6, 1), "10");
    addDiscounted("00000003", At(2024, 3, 4, 9, 7, 3), "");  // no discount
    // The last day closes at 23:59: this receipt, one second before, is in, and the next one, at
    // 23:59:00 exactly, is out. The 14:00 set in both boxes plays no part.
    addDiscounted("00000004", At(2024, 3, 7, 23, 58, 59), "5");
    addDiscounted("00000005", At(2024, 3, 7, 23, 59), "5");
    s.dt171.setDateTime(At(2024, 3, 1, 14, 0));
    s.dt172.setDateTime(At(2024, 3, 7, 14, 0));
    run(&ReportScreen::CheckBox540);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(testsupport::ReportFiles(paths), QStringList{"memb_disc953.csv"});
    EXPECT_EQ(lines(kDiscountFile), (QStringList{"member, date, cashier, amount",
                                                 "00000002,01/03/2024 06:01:00,bob,150",
                                                 "00000004,07/03/2024 23:58:59,bob,150"}));
}

TEST(MemberDiscountName, the_stamp_runs_hour_minute_and_second_together)
{
    // The parts are joined without leading zeros or separators: 12, 3 and 45 give 12345, and
    // midnight gives 000, one zero for each part.
    const std::pair<QTime, const char*> cases[] = {
        {QTime(9, 5, 3), "c:\\reports\\memb_disc953.csv"},
        {QTime(12, 3, 45), "c:\\reports\\memb_disc12345.csv"},
        {QTime(0, 0, 0), "c:\\reports\\memb_disc000.csv"},
    };
    for (const auto& [time, name] : cases)
        EXPECT_EQ(reports::MemberDiscountFileName(QDateTime(QDate(2024, 3, 15), time)), QString::fromLatin1(name));
}

TEST_F(FinancialListsTest, funeral_upgrade_lists_the_last_years_funerals_of_known_members_and_replaces_its_file)
{
    addPolicy("00000001", "3", "2", QDate(2015, 5, 1));
    addPolicy("00000002", "3", "65", QDate(2015, 5, 1));
    const auto addFuneral = [&](const char* lidno, const QDate& recorded, const char* upgrade) {
        insert("funeral", {{"LidNo", lidno}, {"DateRec", recorded}, {"Coffin", "Casket"}, {"cofupname", upgrade}});
    };
    // The year runs back from the clock's 15 March 2024, so the same date in 2023 is the first day
    // that no longer counts and the 16th is the earliest listed.
    addFuneral("00000001", QDate(2023, 3, 15), "Dome");   // a year ago to the day: out
    addFuneral("00000001", QDate(2023, 3, 16), "Dome");
    addFuneral("00000009", QDate(2024, 1, 10), "Flat");   // no such member: out
    addFuneral("00000002", QDate(2024, 3, 14), "");
    run(&ReportScreen::CheckBox494);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    // This list has no header line. The third field is the plan number of the policy, 2 and 65, so
    // each funeral has to be matched with its member; an empty upgrade leaves the last field
    // empty.
    EXPECT_EQ(lines(kUpgradeFile),
              (QStringList{"00000001 , 16/03/2023,2 , Casket,Dome", "00000002 , 14/03/2024,65 , Casket,"}));

    // Removing the Dome row makes the second list shorter than the first. If the run added to its
    // fixed-name file, or wrote over only its beginning, old text would remain and the comparison
    // would fail.
    data::Query drop(db(), QStringLiteral("DELETE FROM funeral WHERE cofupname = :upgrade"));
    drop.bind("upgrade", "Dome");
    drop.execSql();
    run(&ReportScreen::CheckBox494);
    EXPECT_EQ(testsupport::ReportFiles(paths), QStringList{"upgr.csv"});
    EXPECT_EQ(lines(kUpgradeFile), QStringList{"00000002 , 14/03/2024,65 , Casket,"});
}

TEST_F(FinancialListsTest, tombstone_payments_take_the_days_strictly_between_the_bounds_under_the_other_right)
{
    const auto addOther = [&](const char* recnr, const char* paidFor, const QDateTime& at) {
        insert("otherkwit", {{"RecNr", recnr}, {"RecAmount", "400"}, {"PaidFor", paidFor}, {"User", "cid"},
                             {"DateMod", at}, {"Branch", "Korvash"}});
    };
    // Both chosen days are left out whole. Although the box says 09:00, 23:59 on the 1st is out;
    // midnight on the 2nd is the first moment in, and midnight on the 5th is out again.
    addOther("501", "Tombstone", At(2024, 3, 1, 23, 59));
    addOther("502", "Tombstone", At(2024, 3, 2, 0, 0));
    // Not a tombstone, yet it is expected in the list: what was paid for does not limit the rows.
    addOther("503", "Letter copy", At(2024, 3, 4, 23, 59, 59));
    addOther("504", "Tombstone", At(2024, 3, 5, 0, 0));
    s.TombPayFrom.setDateTime(At(2024, 3, 1, 9, 0));
    s.TombPayTo.setDateTime(At(2024, 3, 5, 9, 0));
    run(&ReportScreen::TombPay);
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(lines(kTombFile), (QStringList{"502 , 400 , Tombstone , 02/03/2024 , cid",
                                             "503 , 400 , Letter copy , 04/03/2024 , cid"}));

    QFile::remove(paths.toLocal(kTombFile));
    // This list depends on right 40, while the active policies and new commission lists are
    // refused without right 39.
    form.login.SecureString = testsupport::rightsWithout({40});
    run(&ReportScreen::TombPay);
    EXPECT_TRUE(testsupport::ReportFiles(paths).isEmpty()) << testsupport::ReportFiles(paths).join(' ').toStdString();
}

// ---- Read back ----------------------------------------------------------------------

TEST_F(FinancialListsTest, calc_reads_the_contribution_and_list_files_field_for_field)
{
    // Both policies meet the commission's dates: they joined on 1 December 2023, three months
    // before March 2024, and are paid past its end. Only the second is on plan 65, so the
    // commission file holds one row while the active file holds two.
    addPolicy("00000001", "3", "1", QDate(2023, 12, 1), {{"bettot", QDate(2024, 4, 30)}, {"recruiter", "Sipho"}});
    addPolicy("00000002", "3", "65", QDate(2023, 12, 1), {{"bettot", QDate(2024, 4, 30)}, {"recruiter", "Sipho"}});
    addReceipt("1000601", "300", "1", At(2024, 3, 2));
    insert("otherkwit", {{"RecNr", "502"}, {"RecAmount", "400"}, {"PaidFor", "Tombstone"}, {"User", "cid"},
                         {"DateMod", At(2024, 3, 3)}});
    s.MonthInsFrom.setDateTime(At(2024, 2, 1));
    s.MonthInsTo.setDateTime(At(2024, 2, 29));
    s.InsDat1.setDateTime(At(2024, 3, 1));
    s.InsDat2.setDateTime(At(2024, 3, 7));
    s.dt65.setDateTime(At(2024, 3, 15));
    s.TombPayFrom.setDateTime(At(2024, 3, 1));
    s.TombPayTo.setDateTime(At(2024, 3, 5));
    for (const reports::RunRow& row : reports::RunTable(RunKind::Financial))
        (s.*row.box).setChecked(false);
    // Four reports from a single click, so this also shows that each writes its own file when they
    // run one after the other.
    for (ui::CheckBox ReportScreen::*box : {&ReportScreen::MonthIns, &ReportScreen::InsContru,
                                           &ReportScreen::CheckBox279, &ReportScreen::TombPay})
        (s.*box).setChecked(true);
    s.Button138.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();

    const std::vector<testsupport::CalcRows> back = testsupport::readBackWithCalc(
        {paths.toLocal(kActiveFile), paths.toLocal(kPaymentsFile), paths.toLocal(kCommissionFile),
         paths.toLocal(kTombFile)});
    ASSERT_EQ(back.size(), 4u);
    ASSERT_EQ(back[0].size(), 3u) << "the plan 65 policy is in force too";
    EXPECT_EQ(back[0][0], kActiveHeader.split(','));
    // The leading zeros of the policy number and the spaces round each field come back only when
    // Calc takes the cells as text and not as numbers.
    EXPECT_EQ(back[0][1], (QStringList{"00000001 ", " Plan 1 ", " ACTIVE ", " T ", " Mokoena ", " 12.50"}));
    ASSERT_EQ(back[1].size(), 3u);
    EXPECT_EQ(back[1][0], kContributionPaymentsHeader.split(','));
    // There is no space round the comma between amount and operator in this report, so the 300 has
    // none after it and "bob" none before it.
    EXPECT_EQ(back[1][1], (QStringList{"00001001 ", " 1000601 ", " 300", "bob ", " Premium ", " 25.00"}));
    // The total line has four fields under a header of six, so only the first four cells are
    // compared and whatever the reader gives beyond them is left out.
    EXPECT_EQ(back[1][2].mid(0, 4), (QStringList{"Total received ", " 300 ", " Insurer contribution ", " 25.00"}));
    ASSERT_EQ(back[2].size(), 2u);
    EXPECT_EQ(back[2][1].mid(0, 4), (QStringList{"01/12/2023", "00000002", "Sipho", "30/04/2024"}));
    // One row in all, because the tombstone list has no header line.
    ASSERT_EQ(back[3].size(), 1u);
    EXPECT_EQ(back[3][0].mid(0, 5), (QStringList{"502 ", " 400 ", " Tombstone ", " 03/03/2024 ", " cid"}));
}

} // namespace
