// The member-package month credit against the real server and the private
// print server: the paid-until dates it gives, its member receipt, when it
// gives none, two workstations at once, and the member slip.

#include "data/branchcounter.h"
#include "receipts/paiduntil.h"
#include "receipts/receiptscreen.h"
#include "support/atonce.h"
#include "support/printserver.h"
#include "tombstones/funeralslip.h"
#include "tombstones/memberpackagecredit.h"

#include "receiptfixture.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

using tombtest::Now;

// Thirteen characters, and the member number below has eight including its zeros. Both lengths
// matter: an ID of 12 or a package number of 7 characters gets no credit.
const QString Deceased = QStringLiteral("8001015009087");
const QString Member = QStringLiteral("00001234");

/** A package funeral of the deceased recorded ten days ago and its member, for Sipho at Korvash. */
class PackageCredit : public tombtest::ReceiptScreen
{
protected:
    void SetUp() override
    {
        ReceiptScreen::SetUp();
        if (HasFatalFailure())
            return;
        operatorAt("Sipho", "Korvash", false);
        form.login.mymac = "AA-BB-CC-DD-EE-01";
        // Sets every branch, so the first credit takes number 500 whichever branch gives it.
        exec("UPDATE branch SET NextRec = '500'");
        // membacc is left out, which means the arrangement's credit has not been claimed yet;
        // giving the credit sets it to "y".
        arrangement = insert("funeral", {{"DecId", Deceased}, {"DateRec", Now.date().addDays(-10)}, {"membpack", Member}});
        // The credit's receipt repeats these values: 120 becomes its amount, premium and discount,
        // orgid and lidtipe its two group columns, and 35 its InsurerContr when a new month is
        // given.
        insert("lededata", {{"lidno", Member}, {"bettot", QDate(2016, 1, 31)}, {"initialpayment", "120"},
                            {"orgid", "2"}, {"lidtipe", "17"}, {"mndagter", "35"}});
    }

    // Asks for the credit as of the fixed test day; an empty result means none was given. The name
    // and the machine address end up on the member receipt.
    std::optional<tombstones::PackageCredit> credit(const QString& decid = Deceased)
    {
        return tombstones::GiveMemberPackageCredit(db(), decid, Now.date(), {"Sipho", "AA-BB-CC-DD-EE-01", ""},
                                                   "Korvash");
    }
    // No WHERE is needed, as the tests work with a single member row. Month and day come without
    // leading zeros, the same form data::DateYmd gives, as in "2016/2/29".
    QString paidUntil() { return value("SELECT DATE_FORMAT(bettot, '%Y/%c/%e') AS v FROM lededata"); }
    QString claimed() { return value(QStringLiteral("SELECT membacc AS v FROM funeral WHERE tranid = %1").arg(arrangement)); }

    qint64 arrangement = 0;
};

TEST_F(PackageCredit, completes_or_advances_the_paid_until_date_to_a_true_month_end)
{
    struct Case
    {
        QDate paidTo;
        const char* paidUntil;
        const char* insurer;
    };
    // A paid-until day before the 15th moves to the end of its own month; from the 15th on it
    // moves to the end of the next. So 10 March gives 31 March and 15 April gives 31 May.
    // InsurerContr is "0" when the month is only completed.
    const Case cases[] = {
        {QDate(2016, 1, 31), "2016/2/29", "35"}, // a leap year's February ends on the 29th
        {QDate(2016, 12, 31), "2017/1/31", "35"},
        {QDate(2016, 3, 10), "2016/3/31", "0"}, // before the 15th the month is only completed
        {QDate(2017, 1, 31), "2017/2/28", "35"},
        {QDate(2016, 4, 15), "2016/5/31", "35"},
    };
    for (const Case& c : cases) {
        // The old receipt goes and the claim is cleared, or the next case would be refused as
        // already credited. The receipt counter and the audit entries are not reset, so they add
        // up over the five cases.
        exec("DELETE FROM lidkwit");
        exec("UPDATE funeral SET membacc = NULL");
        exec("UPDATE lededata SET bettot = '" + c.paidTo.toString("yyyy-MM-dd") + "'");
        const auto given = credit();
        // Has to be fatal, because the result is dereferenced next.
        ASSERT_TRUE(given) << c.paidUntil;
        EXPECT_EQ(data::DateYmd(given->paidUntil), c.paidUntil);
        EXPECT_EQ(paidUntil(), c.paidUntil);
        EXPECT_EQ(value("SELECT CONCAT_WS('|', DATE_FORMAT(Bettot, '%Y/%c/%e'), InsurerContr, BEDRAG) AS v FROM lidkwit"),
                  QStringLiteral("%1|%2|120").arg(c.paidUntil, c.insurer));
        EXPECT_EQ(claimed(), "y");
    }

    // The member receipt's columns.
    EXPECT_EQ(value("SELECT CONCAT_WS('|', LIDNO, KWITNO, DESCR, BETMET, InitialPayment, `Operator`, Premium, OrgID, "
                    "GroupID, mac, Payer_Name, Payer_Rel, cardused, discount, DATUM IS NOT NULL, "
                    "datemod IS NOT NULL) AS v FROM lidkwit"),
              "00001234|504|Member discount|1|0|Sipho|120|2|17|AA-BB-CC-DD-EE-01|Main Member|Main Member|Y|120|1|1");
    // Five credits took 500 to 504. The last number is the one on the receipt above, and 505 is
    // next.
    EXPECT_EQ(value("SELECT NextRec AS v FROM branch WHERE branchname = 'Korvash'"), "505");
    EXPECT_EQ(auditCount("Receipt Inserted."), 5);
    EXPECT_EQ(auditCount("Receipt Inserted, member updated."), 5);
}

TEST_F(PackageCredit, is_given_once_and_only_to_an_arrangement_that_qualifies)
{
    // Each case changes one thing in an arrangement that would otherwise qualify. The ID to ask
    // for is part of the case, because the 12-character one has to be found under its shortened ID
    // to test the length.
    struct Case
    {
        const char* why;
        std::function<void()> arrange;
        QString decid;
    };
    const Case cases[] = {
        {"recorded 60 days ago", [&] { update("funeral", arrangement, {{"DateRec", Now.date().addDays(-60)}}); },
         Deceased},
        {"a package number of 7 characters", [&] { update("funeral", arrangement, {{"membpack", "0001234"}}); },
         Deceased},
        {"an ID of 12 characters", [&] { exec("UPDATE funeral SET DecId = '800101500908'"); }, "800101500908"},
        {"no such member", [&] { exec("UPDATE lededata SET lidno = '00009999'"); }, Deceased},
        {"credited before", [&] { update("funeral", arrangement, {{"membacc", "y"}}); }, Deceased},
    };
    for (const Case& c : cases) {
        // Restores all the columns a case may have changed, so that only the current change can
        // explain the refusal. The member row is updated without a WHERE, since an earlier case
        // may have renamed it.
        exec("UPDATE funeral SET DateRec = '" + Now.date().addDays(-10).toString("yyyy-MM-dd")
             + "', membpack = '00001234', membacc = NULL, DecId = '8001015009087'");
        exec("UPDATE lededata SET lidno = '00001234'");
        c.arrange();
        EXPECT_FALSE(credit(c.decid)) << c.why;
        EXPECT_EQ(rowCount("lidkwit"), 0) << c.why;
        // A refusal must leave the date, the receipts and the counter untouched, and each is
        // checked.
        EXPECT_EQ(value("SELECT DATE_FORMAT(bettot, '%Y/%c/%e') AS v FROM lededata"), "2016/1/31") << c.why;
        EXPECT_EQ(value("SELECT NextRec AS v FROM branch WHERE branchname = 'Korvash'"), "500")
            << c.why << ": no number taken";
    }

    // Recorded 59 days ago it still qualifies; a second receipt of the deceased gives nothing more.
    exec("UPDATE funeral SET membacc = NULL, DateRec = '" + Now.date().addDays(-59).toString("yyyy-MM-dd") + "'");
    // Fifty-nine days is the last age accepted and 60 the first refused.
    EXPECT_TRUE(credit());
    // Refused by the claim that the first call set. Given again, it would have moved 29 February
    // on to 31 March.
    EXPECT_FALSE(credit());
    EXPECT_EQ(rowCount("lidkwit"), 1);
    EXPECT_EQ(paidUntil(), "2016/2/29");
}

TEST_F(PackageCredit, two_workstations_at_once_credit_the_member_once)
{
    // Each worker has its own connection and both ask for the same arrangement; the expected 1 is
    // the number of calls that returned a credit.
    EXPECT_EQ(testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int) {
                  return tombstones::GiveMemberPackageCredit(own, Deceased, Now.date(), {"Sipho", "AA", ""}, "Korvash")
                      .has_value();
              }),
              1);
    EXPECT_EQ(rowCount("lidkwit"), 1);
    // A second credit would show here as 31 March, even if only one caller had reported success.
    EXPECT_EQ(paidUntil(), "2016/2/29");
    EXPECT_EQ(auditCount("Receipt Inserted, member updated."), 1);
}

TEST_F(PackageCredit, a_branch_without_its_row_fails_before_anything_is_written)
{
    // This branch has no row and so no counter to take a number from. The claim must still be open
    // afterwards, or the member would lose the credit.
    EXPECT_THROW(tombstones::GiveMemberPackageCredit(db(), Deceased, Now.date(), {"Sipho", "AA", ""}, "Fenrock"),
                 data::MissingBranchRow);
    // "(null)" is how the helper shows a null column.
    EXPECT_EQ(claimed(), "(null)");
    EXPECT_EQ(rowCount("lidkwit"), 0);
    EXPECT_EQ(paidUntil(), "2016/1/31");
}

TEST_F(PackageCredit, a_policy_paid_to_december_9999_is_refused_with_nothing_written)
{
    // The counter takes payments up to 31/12/9999; a month more is no date a policy can hold.
    for (const QDate& paidTo : {QDate(9999, 12, 31), QDate(9999, 12, 15)}) {
        SCOPED_TRACE(paidTo.toString(Qt::ISODate).toStdString());
        exec("UPDATE lededata SET bettot = '" + paidTo.toString(Qt::ISODate) + "'");
        // Caught by hand, not with EXPECT_THROW, because the message has to name the member. An
        // exception of another type is not caught and fails the test.
        try {
            credit();
            ADD_FAILURE() << "credited";
        } catch (const tombstones::PackageCreditBeyond& e) {
            EXPECT_TRUE(QString::fromStdString(e.what()).contains(Member)) << e.what();
        }
        EXPECT_EQ(claimed(), "(null)") << "the arrangement keeps its credit";
        EXPECT_EQ(rowCount("lidkwit"), 0);
        // From 31 and from 15 December alike, the next month would be January 10000, so both dates
        // must stay as they were.
        EXPECT_EQ(value("SELECT DATE_FORMAT(bettot, '%Y-%m-%d') AS v FROM lededata"), paidTo.toString(Qt::ISODate));
        EXPECT_EQ(value("SELECT NextRec AS v FROM branch WHERE branchname = 'Korvash'"), "500") << "no number taken";
        EXPECT_EQ(auditCount("Receipt Inserted."), 0);
    }
    // Before the 15th the month is only completed: that is a date a policy holds.
    exec("UPDATE lededata SET bettot = '9999-12-10'");
    // The refusals left the claim open, so the same arrangement can still be credited once its
    // date allows it.
    ASSERT_TRUE(credit());
    EXPECT_EQ(paidUntil(), "9999/12/31");
}

TEST_F(PackageCredit, printing_off_gives_no_credit)
{
    // The receipt belongs to the deceased whose arrangement qualifies, so having printing off is
    // the only thing that keeps the credit back.
    const qint64 r = receipt("Funeral", "Korvash", 0, "Nomvula", {{"decid", Deceased}});
    // The label carries the key of the receipt to print; it is set directly here instead of
    // choosing a row in the list.
    s.Label2886.setCaption(QString::number(r));
    s.Button549Click();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(claimed(), "(null)");
    EXPECT_EQ(rowCount("lidkwit"), 0);
}

/** The member slip of a credit given on this day at this branch. */
QStringList memberSlipOn(const QDate& day, const char* branch)
{
    // Only the day and the branch vary. The paid-until date is fixed and has no bearing on the
    // festive lines, which go by today's date.
    tombstones::MemberSlipValues v;
    v.header = {"VLM Funerals", "12 Main Road", "Korvash", "Tel 011 555 0100"};
    v.footer = {"Footer one", "Footer two", "Footer three", "Footer four"};
    v.branch = branch;
    v.branchTel = "011 555 0199";
    v.cashier = "Sipho";
    v.member = "00001234";
    v.receiptNo = "504";
    v.amount = "120";
    v.paidUntil = QDate(2016, 2, 29);
    v.today = day;
    v.installName = "VLM";
    return tombstones::ComposeMemberSlip(v);
}

TEST(MemberSlip, its_lines_and_the_festive_block_from_25_november_to_8_january_but_never_at_quellmar)
{
    // Twenty-three lines, at indexes 0 to 22, so a festive block starts at index 23. Company and
    // policy were not given, which leaves their labels bare.
    const QStringList plain = {"VLM Funerals", "12 Main Road", "Korvash", "Tel 011 555 0100", " ",
                               "Branch :  Korvash", "Tel :  011 555 0199", "Cashier :  Sipho",
                               " Member Nr : 00001234", " Company :    Policy : ", " Receipt Nr : 504",
                               " Payment Received : R120", " Paid On : 24/11/2024", " ",
                               " Your policy is now paid until : ", "        2016/2/29",
                               QString(32, ' ') + QChar(0x00A4) + ' ', "Thank you for your support.  ", " ",
                               "Footer one", "Footer two", "Footer three", "Footer four"};
    // Not const, because the line at index 4 holds the year and is rewritten for each day below.
    QStringList festive = {" ", " ", "     VLM wishes you a  ", "   wonderful festive season",
                                 "    and a prosperous 2025.", " ", "Please take note of our office  ",
                                 "hours during December. ", "  16 December - Closed", "  24 December - Closed",
                                 "  25 December - Closed", "  26 December - Closed", "  27 December - Closed",
                                 "  01 January - Closed", "  02 January - Closed", " ", " ", " ."};
    // The day before the season starts: the slip ends with the footer.
    EXPECT_EQ(memberSlipOn(QDate(2024, 11, 24), "Korvash"), plain);
    // The year is the one the season runs into, whatever the year of the clock.
    for (const QDate& day : {QDate(2024, 11, 25), QDate(2024, 12, 31), QDate(2025, 1, 8), QDate(2019, 12, 1),
                             QDate(2020, 1, 2)}) {
        // January already lies in the new year and keeps its own; November and December name the
        // next. So 31 December 2024 and 8 January 2025 both give 2025.
        festive[4] = QStringLiteral("    and a prosperous %1.").arg(day.month() == 1 ? day.year() : day.year() + 1);
        const QStringList got = memberSlipOn(day, "Head Office");
        // The branch line differs from the plain slip above, so only what follows the first 23
        // lines is compared.
        EXPECT_EQ(got.mid(plain.size()), festive) << day.toString().toStdString();
        EXPECT_FALSE(memberSlipOn(day, "Quellmar").contains("   wonderful festive season"))
            << day.toString().toStdString();
    }
    // The day after the season ends: the slip is back to its plain length.
    EXPECT_EQ(memberSlipOn(QDate(2025, 1, 9), "Korvash").size(), plain.size());

    const tombstones::SlipSizes sizes = tombstones::MemberSlipSizes();
    // The sizes go by line index alone. Index 22 is the last footer line, and 23 to 26 are the
    // first festive lines up to "wonderful festive season"; from 27, the line with the year, the
    // size is 8 again.
    for (const auto& [line, size] : {std::pair{0, 30.0}, {3, 10.0}, {4, 8.0}, {22, 8.0}, {23, 12.0}, {26, 12.0}, {27, 8.0}})
        EXPECT_EQ(tombstones::SlipLineSize(sizes, line), size) << line;
}

TEST_F(PackageCredit, a_funeral_receipt_printed_gives_the_credit_and_its_member_slip)
{
    printingOn();
    // In the festive season, so the slip runs into its larger lines.
    const QDateTime day(QDate(2024, 11, 25), QTime(9, 0));
    desktop.fakeClock().set(day);
    // Keeps the arrangement three days old by the moved clock, well within the 60-day limit.
    update("funeral", arrangement, {{"DateRec", day.date().addDays(-3)}});
    // A number no other run prints, to find the member slip among the print server's jobs.
    const int first = m_recNr;
    // The credit takes the branch's next number, so the member slip will carry this one and can be
    // found by its title.
    exec(QStringLiteral("UPDATE branch SET NextRec = '%1'").arg(first));
    form.login.recFooter = {"Footer one", "Footer two", "Footer three", "Footer four"};
    form.Welcome->Label2693.setCaption("VLM");
    const qint64 r = receipt("Funeral", "Korvash", 0, "Nomvula", {{"decid", Deceased}, {"DateMod", day}});

    // Goes through the screen as an operator would: open, list, choose, print. A failed ASSERT
    // leaves only this lambda, not the test.
    const auto print = [&] {
        s.PrintReceipt1Click();
        s.Button533.click();
        // Makes sure that row 1 is the receipt made above before it is chosen.
        ASSERT_EQ(s.sg204.cell(0, 1), QString::number(r));
        s.sg204.selectCell(1, 1);
        s.Button549.click();
    };
    print();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(auditCount("Receipt Print Completed."), 3) << "two receipt copies and the member slip";
    EXPECT_EQ(auditCount("Receipt Inserted."), 1);
    EXPECT_EQ(auditCount("Receipt issued done."), 1);
    EXPECT_EQ(claimed(), "y");
    EXPECT_EQ(paidUntil(), "2016/2/29");

    const QStringList lines = form.Receipts->RichEdit1.lines();
    // Index 10 is the receipt number's place on the slip, as in the plain list of the slip test.
    EXPECT_EQ(lines.value(10), QStringLiteral(" Receipt Nr : %1").arg(first));
    EXPECT_TRUE(lines.contains("   wonderful festive season"));
    const std::vector<int> jobs = testsupport::jobNumbersByTitle("Receipt", QStringLiteral("Member Receipt %1").arg(first));
    ASSERT_EQ(jobs.size(), 1u);
    QStringList printed = testsupport::pdfLines(testsupport::jobBytes("Receipt", jobs[0]));
    // The printed page carries this text twice and the composed lines do not, so it is taken out,
    // and counted, before the two are compared.
    EXPECT_EQ(printed.removeAll("VLM Funeral Services"), 2);
    EXPECT_EQ(testsupport::slipText(printed), testsupport::slipText(lines));

    // Printed again, the receipt prints its copies and credits nothing more.
    print();
    // Two more copies on top of the three prints before, and no second member slip.
    EXPECT_EQ(auditCount("Receipt Print Completed."), 5);
    EXPECT_EQ(rowCount("lidkwit"), 1);
}

} // namespace
