// The counter receipt against the real server: paid-until dates, refused
// amounts, receipt numbers at two workstations, the audit row, and the slip
// on the private print server.
#include "support/dbfixture.h"
#include "support/printserver.h"

#include "data/branchcounter.h"
#include "print/printers.h"
#include "print/printqueues.h"
#include "print/receiptslip.h"
#include "receipts/counterreceipt.h"
#include "receipts/paiduntil.h"

#include <QUuid>

#include <exception>
#include <thread>

using namespace receipts;

namespace {

// The tests save receipts through SaveCounterReceipt on a real connection and read the outcome
// back by SQL. A save takes a number from the branch's NextRec, writes the lidkwit row, moves the
// policy's bettot on and adds an audit row; a refused one must leave all of these as they were.
// Printing is a separate, later step that starts from the SavedReceipt. The policy has to be
// stored before its receipt, because the months are counted from its bettot.
class CounterReceiptTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A failed base SetUp does not stop this function by itself, so the branches are not
        // inserted after a fatal failure.
        if (HasFatalFailure())
            return;
        // The receipts are made at Dravell. Korvash has its own counter so that a test can show it
        // stays at 77.
        insert("branch", {{"branchname", "Dravell"}, {"NextRec", "501"}});
        insert("branch", {{"branchname", "Korvash"}, {"NextRec", "77"}});
    }

    // Stores the policy with the date it is paid to, the starting point of every paid-until
    // calculation here.
    void policy(const QString& lidno, const QDate& bettot)
    {
        insert("lededata", {{"lidno", lidno}, {"bettot", bettot}, {"status", "3"}});
    }

    // Builds a valid receipt in memory and stores nothing. With the premium of 100, the amount
    // divided by 100 is the number of premiums paid; tests change single fields to reach the other
    // cases.
    CounterReceipt receipt(const QString& lidno, const QString& amount, const QString& premium = "100")
    {
        CounterReceipt r;
        r.member = lidno;
        r.allPremie = premium;
        r.amount = amount;
        r.description = "Counter";
        r.methodIndex = 0;
        r.companyIndex = 1;
        r.planIndex = 4;
        r.insurerShare = 12;
        r.payerName = "Bea Payer";
        r.payerRelation = "Daughter";
        r.cardcount = 9;
        r.branch = "Dravell";
        r.operatorName = "Ann";
        r.mac = "00-1A-2B-3C-4D-5E";
        return r;
    }

    QString value(const QString& sql)
    {
        data::Query q(db(), sql);
        q.open();
        return q.eof() ? QStringLiteral("<none>") : q.field("v").asString();
    }
};

TEST_F(CounterReceiptTest, PaidUntilTableStoredOnTheReceiptAndThePolicy)
{
    struct Case { QDate paidTo; const char* amount; int months; QDate until; };
    // A new date is a true month end, not the old day carried over: 31/01 plus one month is 28/02,
    // plus four is 31/05, and 31/12/2019 plus two is 29/02/2020. Within a month the 15th is the
    // turning point: from 14/03 one premium only completes March and counts 0 months, from 15/03
    // it pays up to 30/04.
    const Case cases[] = {
        {QDate(2018, 1, 31), "100", 1, QDate(2018, 2, 28)},  {QDate(2018, 1, 31), "200", 2, QDate(2018, 3, 31)},
        {QDate(2018, 1, 31), "400", 4, QDate(2018, 5, 31)},  {QDate(2018, 3, 14), "100", 0, QDate(2018, 3, 31)},
        {QDate(2018, 3, 15), "100", 1, QDate(2018, 4, 30)},  {QDate(2019, 12, 31), "200", 2, QDate(2020, 2, 29)},
        {QDate(2018, 12, 31), "200", 2, QDate(2019, 2, 28)}, {QDate(2018, 11, 30), "100", 1, QDate(2018, 12, 31)},
        {QDate(2018, 1, 31), "2400", 24, QDate(2020, 1, 31)},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own member, 00000001 and up, so the lookups by member below find a
        // single row.
        const QString lidno = QStringLiteral("%1").arg(++n, 8, 10, QLatin1Char('0'));
        policy(lidno, c.paidTo);
        const SavedReceipt s = SaveCounterReceipt(db(), receipt(lidno, c.amount), "Receipt");
        const std::string at = c.paidTo.toString(Qt::ISODate).toStdString() + " R" + c.amount;
        ASSERT_EQ(s.outcome, SaveOutcome::Saved) << at;
        EXPECT_EQ(s.months, c.months) << at;
        EXPECT_EQ(s.paidUntil, c.until) << at;
        EXPECT_EQ(value("SELECT bettot AS v FROM lededata WHERE lidno = '" + lidno + "'"), c.until.toString("dd/MM/yyyy")) << at;
        EXPECT_EQ(value("SELECT Bettot AS v FROM lidkwit WHERE LIDNO = '" + lidno + "'"), c.until.toString("dd/MM/yyyy")) << at;
        // The insurer's share follows the months moved on, not the premiums paid: 12 * 2 = 24 for
        // two months, and 0 for the payment from 14/03.
        EXPECT_EQ(value("SELECT InsurerContr AS v FROM lidkwit WHERE LIDNO = '" + lidno + "'"), QString::number(12 * c.months)) << at;
    }
}

TEST_F(CounterReceiptTest, TheReceiptRowHoldsWhatTheCounterWrites)
{
    policy("00001234", QDate(2018, 1, 31));
    const SavedReceipt s = SaveCounterReceipt(db(), receipt("00001234", "200"), "Receipt");
    ASSERT_EQ(s.outcome, SaveOutcome::Saved);
    EXPECT_EQ(s.receiptNo, "501");
    data::Query q(db(), "SELECT * FROM lidkwit");
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field("KWITNO").asString(), "501");
    EXPECT_EQ(q.field("BEDRAG").asString(), "200");
    // The three choices are indexes from 0 and are stored one higher: method 0 as 1, and below it
    // company 1 as 2 and plan 4 as 5.
    EXPECT_EQ(q.field("BETMET").asString(), "1");
    EXPECT_EQ(q.field("InitialPayment").asString(), "0");
    EXPECT_EQ(q.field("Operator").asString(), "Ann");
    EXPECT_EQ(q.field("OrgID").asString(), "2");
    EXPECT_EQ(q.field("GroupID").asString(), "5");
    EXPECT_EQ(q.field("cardused").asString(), "Y");
    EXPECT_EQ(q.field("Payer_Rel").asString(), "Daughter");
    EXPECT_EQ(q.field("II").asString(), "");
    EXPECT_FALSE(q.field("DATUM").isNull());
    // The receipt took 501 and left the next number in the branch's row.
    EXPECT_EQ(value("SELECT NextRec AS v FROM branch WHERE branchname = 'Dravell'"), "502");
    // The printer's name is the last argument of the save; it only goes into the audit text, and
    // nothing is printed here.
    EXPECT_EQ(value("SELECT Description AS v FROM accesslog"), "Current Printer : Receipt");
    EXPECT_EQ(value("SELECT `Member` AS v FROM accesslog"), "00001234");

    CounterReceipt notCard = receipt("00001234", "100");
    // A card count of 9 was stored as used; 7 and 11, on either side of it, must not be.
    for (int count : {7, 11}) {
        notCard.cardcount = count;
        SaveCounterReceipt(db(), notCard, "Receipt");
    }
    // Joined in the order of saving: Y for the first receipt, then N for 7 and N for 11.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(cardused ORDER BY tranid SEPARATOR '') AS v FROM lidkwit"), "YNN");
}

TEST_F(CounterReceiptTest, AnAmountThatIsNotWholePremiumsOrZeroWritesNothing)
{
    policy("00001234", QDate(2018, 1, 31));
    // 150 is one and a half premiums of 100. The next line has a premium of 0, which no amount can
    // be divided by, and gets the same outcome.
    EXPECT_EQ(SaveCounterReceipt(db(), receipt("00001234", "150"), "Receipt").outcome, SaveOutcome::NotWholePremiums);
    EXPECT_EQ(SaveCounterReceipt(db(), receipt("00001234", "100", "0"), "Receipt").outcome, SaveOutcome::NotWholePremiums);
    // The amount is judged by its value, so "00" is as much nothing as "0" or an empty box.
    for (const char* none : {"", "0", "00"})
        EXPECT_EQ(SaveCounterReceipt(db(), receipt("00001234", none), "Receipt").outcome, SaveOutcome::NoAmount);
    EXPECT_EQ(rowCount("lidkwit"), 0);
    EXPECT_EQ(rowCount("accesslog"), 0);
    // A number taken by a refused receipt would leave a gap in the branch's series.
    EXPECT_EQ(value("SELECT NextRec AS v FROM branch WHERE branchname = 'Dravell'"), "501") << "no number taken";
    EXPECT_EQ(value("SELECT bettot AS v FROM lededata"), "31/01/2018");
}

TEST_F(CounterReceiptTest, ABranchWithoutItsRowOrAPolicyWithoutADateWritesNothing)
{
    policy("00001234", QDate(2018, 1, 31));
    CounterReceipt r = receipt("00001234", "100");
    // The policy is in order and the branch has no row, so there is no counter to take a number
    // from.
    r.branch = "Nowhere";
    EXPECT_THROW(SaveCounterReceipt(db(), r, "Receipt"), data::MissingBranchRow);
    // This policy has no bettot, so there is no date to count from; the save throws instead of
    // inventing one.
    insert("lededata", {{"lidno", "00009999"}, {"status", "3"}});
    EXPECT_THROW(SaveCounterReceipt(db(), receipt("00009999", "100"), "Receipt"), std::runtime_error);
    EXPECT_EQ(rowCount("lidkwit"), 0);
    // The first policy was valid, yet its date must not move when the save fails over the branch.
    EXPECT_EQ(value("SELECT bettot AS v FROM lededata WHERE lidno = '00001234'"), "31/01/2018");
}

// The branch's counter at its last value refuses the receipt whole; an empty
// one numbers it 1, never 0.
TEST_F(CounterReceiptTest, ACounterAtItsLastValueRefusesTheReceiptAndAnEmptyOneNumbersIt1)
{
    policy("00001234", QDate(2018, 1, 31));
    // The highest value the counter can hold: it could not be raised after giving out a number.
    const QString last = QString::number(data::LargestCounterValue);
    exec(QStringLiteral("UPDATE branch SET NextRec = '%1' WHERE branchname = 'Dravell'").arg(last));
    // Caught by hand instead of with EXPECT_THROW, because the operator's message is compared as
    // well.
    try {
        SaveCounterReceipt(db(), receipt("00001234", "100"), "Receipt");
        ADD_FAILURE() << "a receipt was saved past the counter's last value";
    } catch (const data::CounterAtItsEnd& e) {
        EXPECT_EQ(e.message(), QStringLiteral("The counter NextRec of branch \"Dravell\" holds 9223372036854775807 and "
                                              "cannot count further: no number was taken and nothing was stored. An "
                                              "administrator must set the counter right before it gives another "
                                              "number."));
    }
    EXPECT_EQ(rowCount("lidkwit"), 0);
    EXPECT_EQ(rowCount("accesslog"), 0);
    EXPECT_EQ(value("SELECT bettot AS v FROM lededata"), "31/01/2018") << "the policy is not moved on";
    // The counter is left as found, so the refusal repeats until somebody sets it right.
    EXPECT_EQ(value("SELECT NextRec AS v FROM branch WHERE branchname = 'Dravell'"), last);

    exec("UPDATE branch SET NextRec = '' WHERE branchname = 'Dravell'");
    const SavedReceipt s = SaveCounterReceipt(db(), receipt("00001234", "100"), "Receipt");
    ASSERT_EQ(s.outcome, SaveOutcome::Saved);
    EXPECT_EQ(s.receiptNo, "1");
    EXPECT_EQ(value("SELECT KWITNO AS v FROM lidkwit"), "1");
    // An empty counter is taken as 1 and then moves on as usual, so the next receipt gets 2.
    EXPECT_EQ(value("SELECT NextRec AS v FROM branch WHERE branchname = 'Dravell'"), "2");
}

TEST_F(CounterReceiptTest, TwoWorkstationsOfOneBranchGetConsecutiveNumbersAndBothRows)
{
    // One policy per workstation, so that the two compete for the branch's counter and not for the
    // same policy.
    policy("00000001", QDate(2018, 1, 31));
    policy("00000002", QDate(2018, 1, 31));
    constexpr int each = 20;
    // An exception that left a thread would end the whole program, so each thread keeps its own in
    // a slot of its own; the separate slots need no lock.
    std::vector<std::exception_ptr> failures(2);
    {
        // The threads are joined when this vector goes out of scope, so the failures and rows are
        // read only after both have finished.
        std::vector<std::jthread> workstations;
        for (int w = 0; w < 2; ++w) {
            workstations.emplace_back([&, w] {
                try {
                    // Each workstation has its own connection, opened in its own thread, so the
                    // numbers have to be kept apart by the database and not by a shared object.
                    data::Connection own(params());
                    CounterReceipt r = receipt(QStringLiteral("0000000%1").arg(w + 1), "100");
                    r.mac = QStringLiteral("WS-%1").arg(w);
                    for (int i = 0; i < each; ++i)
                        SaveCounterReceipt(own, r, "Receipt");
                } catch (...) {
                    failures[size_t(w)] = std::current_exception();
                }
            });
        }
    }
    // Rethrown in the test's own thread, where the test framework can report it.
    for (const auto& f : failures) {
        if (f)
            std::rethrow_exception(f);
    }
    // The numbers are stored as text; the cast sorts them by value.
    data::Query q(db(), "SELECT KWITNO FROM lidkwit ORDER BY CAST(KWITNO AS UNSIGNED)");
    q.open();
    ASSERT_EQ(q.recordCount(), 2 * each);
    int expected = 501;
    // Two times 20 receipts fill 501 to 540 without a gap or a double, which leaves the counter at
    // 541.
    for (data::Query& row : q.rows())
        EXPECT_EQ(row.field("KWITNO").asInt(), expected++);
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM lidkwit WHERE mac = 'WS-0'"), QString::number(each));
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM lidkwit WHERE mac = 'WS-1'"), QString::number(each));
    EXPECT_EQ(value("SELECT NextRec AS v FROM branch WHERE branchname = 'Dravell'"), "541");
    EXPECT_EQ(value("SELECT NextRec AS v FROM branch WHERE branchname = 'Korvash'"), "77");
}

/** The real queues with "Receipt" hidden, as on a workstation without a slip printer. */
class WithoutReceipt final : public print::PrintQueues
{
public:
    // Keeps a reference only, so the real queues must outlive this object.
    explicit WithoutReceipt(print::PrintQueues& real) : m_real(real) {}
    QStringList names() const override
    {
        QStringList n = m_real.names();
        // Only the list of names is changed. A job sent to "Receipt" would still reach the real
        // queue, so the code under test has to go by the names.
        n.removeAll("Receipt");
        return n;
    }
    // The default is a queue that exists, so a slip that wrongly fell back to it would be found
    // there.
    QString systemDefault() const override { return "Report"; }
    std::unique_ptr<print::PageJob> startPageJob(const QString& q, const QString& t, const print::PageFormat& f) override
    {
        return m_real.startPageJob(q, t, f);
    }
    int sendRaw(const QString& q, const QString& t, const QByteArray& b) override { return m_real.sendRaw(q, t, b); }

private:
    print::PrintQueues& m_real;
};

// Only the number and the paid-until date come from the saved receipt; member, amount and the rest
// are fixed, so they need not match what the test saved.
print::SlipValues slipFor(const SavedReceipt& s)
{
    print::SlipValues v;
    v.header = {"VLM", "Header two", "Header three", "Header four"};
    v.footer = {"Footer", "", "", ""};
    v.branch = "Dravell";
    v.cashier = "Ann";
    v.member = "00001234";
    v.receiptNo = s.receiptNo;
    v.amount = "200";
    v.paidUntil = data::DateYmd(s.paidUntil);
    v.today = QDate(2018, 2, 5);
    return v;
}

TEST_F(CounterReceiptTest, TheSlipGoesToReceiptAfterAReportAndTheDrawerOpensAfterIt)
{
    // A receipt number no other test program prints, to find this slip among the server's jobs.
    exec(QStringLiteral("UPDATE branch SET NextRec = '%1' WHERE branchname = 'Dravell'")
             .arg(QUuid::createUuid().data1 % 90000000u + 10000000u));
    policy("00001234", QDate(2019, 12, 31));
    const SavedReceipt s = SaveCounterReceipt(db(), receipt("00001234", "200"), "Receipt");
    ASSERT_EQ(s.outcome, SaveOutcome::Saved);

    print::CupsQueues queues;
    print::Printers printers(queues);
    // Leaves the page printer as the current one, so the slip has to switch to "Receipt" by
    // itself.
    ASSERT_TRUE(printers.SetPrinter2()) << "a report printed last";
    ASSERT_EQ(PrintCounterSlip(printers, slipFor(s), 30, QImage()), SlipOutcome::Printed);
    EXPECT_EQ(printers.current(), "Receipt");

    // The job is found by its title, which holds the receipt number; 0 stands for no such job, as
    // the check on "Report" below uses it.
    const int slip = testsupport::jobNumberByTitle("Receipt", "Receipt " + s.receiptNo);
    ASSERT_GT(slip, 0) << "the slip went to the slip printer";
    EXPECT_EQ(testsupport::jobNumberByTitle("Report", "Receipt " + s.receiptNo), 0);
    QStringList printed = testsupport::pdfLines(testsupport::jobBytes("Receipt", slip));
    // Text read from a PDF can have uneven spacing, so runs of blanks are reduced to one before
    // comparing.
    for (QString& l : printed)
        l = l.simplified();
    EXPECT_TRUE(printed.contains("Receipt Number : " + s.receiptNo));
    // Two premiums from 31/12/2019 end in a leap February. The slip writes year, month and day
    // without leading zeros.
    EXPECT_TRUE(printed.contains("Policy paid until : 2020/2/29")) << "the slip shows the true month end";

    // The drawer kick follows the slip on "Receipt".
    EXPECT_GT(testsupport::firstJobAfter("Receipt", "Cash drawer", slip, print::DrawerKick()), slip);
}

TEST_F(CounterReceiptTest, WithoutASlipPrinterNothingPrintsAndTheReceiptStays)
{
    policy("00001234", QDate(2018, 1, 31));
    // The receipt is saved before any printer is looked for, so a missing slip printer cannot undo
    // it.
    const SavedReceipt s = SaveCounterReceipt(db(), receipt("00001234", "100"), "Report");
    print::CupsQueues cups;
    WithoutReceipt queues(cups);
    print::Printers printers(queues);
    EXPECT_EQ(PrintCounterSlip(printers, slipFor(s), 30, QImage()), SlipOutcome::NoReceiptPrinter);
    EXPECT_EQ(testsupport::jobNumberByTitle("Report", "Receipt " + s.receiptNo), 0) << "not sent to the page printer";
    EXPECT_EQ(rowCount("lidkwit"), 1);
    // The policy has also moved on by its month, from 31/01 to 28/02, although no slip came out.
    EXPECT_EQ(value("SELECT bettot AS v FROM lededata"), "28/02/2018");
}

} // namespace
