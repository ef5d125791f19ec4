// Receipt cancellation against the real server: the reversal rule, the
// reversing rows, the policy moved back, bank-fee receipts left alone.
#include "receiptfixture.h"

#include "receipts/receiptcancel.h"
#include "receipts/receiptscreens.h"

namespace {

// The rule the rows bear out: whole premiums in the amount go back as months and the rest comes
// off the credit. Where the credit is smaller than the rest, one more month goes back and its
// premium is added to the credit first.
TEST(ReverseReceipt, MovesThePaidUntilMonthBackAndTakesTheRestFromTheCredit)
{
    struct Case { qint64 amount, premium, credit; QDate paidTo; QDate back; qint64 creditAfter; };
    // First row: 250 at 100 is two months and a rest of 50. The credit of 30 cannot cover it, so a
    // third month goes back, 30/04 to 31/01, and the credit becomes 30 + 100 - 50 = 80. In the
    // fourth row 50 holds no whole month, yet one goes back and 20 + 100 - 50 leaves 70.
    const Case cases[] = {
        {250, 100, 30, QDate(2017, 4, 30), QDate(2017, 1, 31), 80},   // the worked example
        {100, 100, 0, QDate(2017, 4, 30), QDate(2017, 3, 31), 0},     // one premium
        {50, 100, 80, QDate(2017, 4, 30), QDate(2017, 4, 30), 30},    // below the premium, credit enough
        {50, 100, 20, QDate(2017, 4, 30), QDate(2017, 3, 31), 70},    // ... credit too little
        {3000, 100, 0, QDate(2017, 3, 31), QDate(2014, 9, 30), 0},    // 30 months, over the years
        {100, 100, 0, QDate(2016, 3, 31), QDate(2016, 2, 29), 0},     // February of a leap year
        {200, 100, 0, QDate(2017, 2, 28), QDate(2016, 12, 31), 0},    // back over the new year
    };
    for (const Case& c : cases) {
        const receipts::Reversal r = receipts::ReverseReceipt(c.amount, c.premium, c.credit, c.paidTo);
        EXPECT_EQ(r.paidUntil, c.back) << c.amount << " from " << c.paidTo.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(r.credit, c.creditAfter) << c.amount;
    }
    // Text with the year first gives the last day of its month, also with a one-digit month. Text
    // with the day first, or none at all, gives an invalid date rather than a guess.
    EXPECT_EQ(receipts::MonthEndOf("2024/2/10"), QDate(2024, 2, 29));
    EXPECT_EQ(receipts::MonthEndOf("2023/11/30"), QDate(2023, 11, 30));
    EXPECT_FALSE(receipts::MonthEndOf("10/02/2024").isValid());
    EXPECT_FALSE(receipts::MonthEndOf("").isValid());
}

class ReceiptCancelTest : public receipttest::ReceiptScreenFixture
{
protected:
    receipts::ReceiptCancellation& cancel() { return form.receiptScreens->Cancellation; }

    // Each receipt made here gets the same date and time, so the grid can order two of them only
    // by number. The last parameter lets a test put the row among the archived ones in oldkwit.
    qint64 receipt(const QString& lidno, const QString& kwitno, const QString& bedrag, const QString& descr = "Premium",
                   const QString& betmet = "1", const QDate& bettot = QDate(2017, 4, 30), const char* table = "lidkwit")
    {
        return insert(table, {{"LIDNO", lidno}, {"KWITNO", kwitno}, {"DATUM", QDateTime(QDate(2017, 4, 2), QTime(9, 0))},
                              {"BEDRAG", bedrag}, {"DESCR", descr}, {"BETMET", betmet}, {"Operator", "ann"},
                              {"Bettot", bettot}});
    }

    /** Opens the panel and cancels the receipt of that number, sure. */
    void cancelReceipt(const QString& number)
    {
        members().CancRec.click();
        ASSERT_TRUE(cancel().CanRect.visible());
        int item = -1;
        // The space after the number keeps "120" from matching "1200 02/04/2017 250".
        for (int i = 0; i < cancel().SelRec.count(); ++i)
            if (cancel().SelRec.items()[i].startsWith(number + " "))
                item = i;
        // A fatal assertion ends just this helper; the calling test runs on and has to check the
        // outcome itself.
        ASSERT_GE(item, 0) << number.toStdString() << " not offered";
        cancel().SelRec.choose(item);
        // toggle() flips the box, so one still ticked from an earlier call would be cleared and
        // the click on OkCan would do nothing.
        if (!cancel().CanSure.checked())
            cancel().CanSure.toggle();
        cancel().OkCan.click();
    }

    QString member(const char* column, const QString& lidno)
    {
        return value(QStringLiteral("SELECT %1 AS v FROM lededata WHERE lidno = '%2'").arg(QLatin1String(column), lidno));
    }
};

TEST_F(ReceiptCancelTest, APremiumReceiptIsReversedOnce)
{
    today(QDate(2017, 4, 20));
    policy("00008001", QDate(2017, 4, 30));
    // Credit 30 and a receipt of 250 repeat the first row of the rule's table: three months back,
    // credit 80. The policy's betmet of 3 differs from the receipt's 1, so the BETMET checked
    // below shows which of them is used.
    exec("UPDATE lededata SET krediet = '30', betmet = '3'");
    receipt("00008001", "1200", "250");
    receipt("00008001", "1201", "100");
    open("00008001");
    ASSERT_EQ(members().Recs.cell(0, 1), "1201") << "the same time: the higher number first";

    // Nothing without a receipt chosen and "I am sure !".
    members().CancRec.click();
    EXPECT_EQ(cancel().SelRec.items(), QStringList({"1201 02/04/2017 100", "1200 02/04/2017 250"}));
    cancel().OkCan.click();
    cancel().SelRec.choose(0);
    cancel().OkCan.click();
    EXPECT_EQ(rowCount("lidkwit"), 2);
    cancel().Button1.click();
    EXPECT_FALSE(cancel().CanRect.visible());

    cancelReceipt("1200");
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_FALSE(cancel().CanRect.visible());
    data::Query row(db(), "SELECT * FROM lidkwit WHERE BEDRAG LIKE '-%'");
    row.open();
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.field("LIDNO").asString(), "00008001");
    EXPECT_EQ(row.field("KWITNO").asString(), "1200");
    EXPECT_EQ(row.field("BEDRAG").asString(), "-250");
    EXPECT_EQ(row.field("DESCR").asString(), "Cancelled Receipt");
    // The policy's betmet, not the 1 on the cancelled receipt.
    EXPECT_EQ(row.field("BETMET").asString(), "3");
    EXPECT_EQ(row.field("Premium").asString(), "100");
    EXPECT_EQ(row.field("InsurerContr").asString(), "0");
    EXPECT_EQ(row.field("Bettot").asDate(), QDate(2017, 1, 31));
    EXPECT_EQ(row.field("Operator").asString(), "ann");
    EXPECT_EQ(member("bettot", "00008001"), "31/01/2017");
    EXPECT_EQ(member("krediet", "00008001"), "80");
    EXPECT_EQ(audits().filter("Receipt cancelled").value(0), "Receipt cancelled : 1200 + R 250 Branch : Korvash");
    // The member reloaded; the grid shows the reversing row.
    EXPECT_EQ(members().PaidTo.date(), QDate(2017, 1, 31));
    EXPECT_EQ(members().AccCredit.text(), "80");
    bool listed = false;
    for (int r = 1; r < members().Recs.rowCount(); ++r)
        listed = listed || members().Recs.cell(2, r) == "-250";
    EXPECT_TRUE(listed);

    // Not offered again; forced, it writes nothing.
    members().CancRec.click();
    EXPECT_EQ(cancel().SelRec.items(), QStringList({"1201 02/04/2017 100"}));
    // The entry is put back by hand to get past the list; the cancellation itself then has to
    // notice that 1200 is already reversed.
    cancel().SelRec.setItems({"1200 02/04/2017 250"});
    cancel().SelRec.choose(0);
    cancel().OkCan.click();
    EXPECT_EQ(rowCount("lidkwit"), 3);
    EXPECT_EQ(member("bettot", "00008001"), "31/01/2017");
    EXPECT_EQ(audits().filter("Receipt cancelled").size(), 1);
}

// The first label carries the member's own number, so its 50 joins the premium: 300 / 150 is two
// months, 30/04 to 28/02. The 70 belongs to another number and stays out. At 100 alone the date
// would be 31/01.
TEST_F(ReceiptCancelTest, APolicyOfTheSameNumberAddsItsPremium)
{
    policy("00008101", QDate(2017, 4, 30));
    receipt("00008101", "1300", "300");
    open("00008101");
    members().EPol1.setCaption("00008101");
    members().EPol1.show();
    members().Epol1Am.setCaption("50");
    members().Epol2.setCaption("00009999");
    members().Epol2.show();
    members().Epol2Am.setCaption("70");
    cancelReceipt("1300");
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(value("SELECT Premium AS v FROM lidkwit WHERE BEDRAG = '-300'"), "150");
    EXPECT_EQ(member("bettot", "00008101"), "28/02/2017");
}

TEST_F(ReceiptCancelTest, BankFeeReceiptsLeaveThePolicyAlone)
{
    policy("00008201", QDate(2017, 4, 30));
    exec("UPDATE lededata SET krediet = '30'");
    // The date in mid-month shows that the reversing row carries a month end: 10/02/2016 becomes
    // 29/02/2016, while the 31/03/2017 of the next receipt stays as it is.
    receipt("00008201", "1400", "10", "Bank Fees", "1", QDate(2016, 2, 10));
    receipt("00008201", "1401", "20", "Bank Fees", "3", QDate(2017, 3, 31));
    open("00008201");
    const qint64 audits = rowCount("accesslog");
    cancelReceipt("1400");
    cancelReceipt("1401");
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    // Ordering by tranid puts the reversals in the order they were written, so the first row is
    // that of 1400.
    data::Query q(db(), "SELECT KWITNO, BEDRAG, DESCR, BETMET, Premium, Bettot FROM lidkwit WHERE BEDRAG LIKE '-%' "
                        "ORDER BY tranid");
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.field("BEDRAG").asString(), "-10");
    EXPECT_EQ(q.field("DESCR").asString(), "Cancelled Bank Fees");
    // BETMET follows the cancelled receipt here, 1 and then 3, unlike the reversal of a premium
    // receipt, which takes the policy's.
    EXPECT_EQ(q.field("BETMET").asString(), "1");
    EXPECT_EQ(q.field("Premium").asString(), "100");
    EXPECT_EQ(q.field("Bettot").asDate(), QDate(2016, 2, 29));
    q.next();
    EXPECT_EQ(q.field("BEDRAG").asString(), "-20");
    EXPECT_EQ(q.field("BETMET").asString(), "3");
    EXPECT_EQ(q.field("Bettot").asDate(), QDate(2017, 3, 31));
    EXPECT_EQ(member("bettot", "00008201"), "30/04/2017");
    EXPECT_EQ(member("krediet", "00008201"), "30");
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM accesslog WHERE Description LIKE 'Receipt cancelled%'"), "0");
    EXPECT_GE(rowCount("accesslog"), audits);
}

TEST_F(ReceiptCancelTest, WhatCannotBeWorkedOutWritesNothing)
{
    policy("00008301", QDate(2017, 4, 30));
    receipt("00008301", "1500", "100");
    open("00008301");
    // The credit is the policy's as stored when the receipt is cancelled, not the screen's.
    for (const char* credit : {"12.5", "x"}) {
        // The policy is already open when its credit changes, so an error shows that the stored
        // value is read. 12.5 is not a whole number and x is no number.
        data::Query stored(db(), "UPDATE lededata SET krediet = :k");
        stored.bind("k", credit).execSql();
        cancelReceipt("1500");
        EXPECT_EQ(desktop.errors().size(), 1) << credit;
        desktop.clearMessages();
    }
    // The credit is good again, so what stops the next cancellation is the premium of 0, by which
    // no months can be counted.
    exec("UPDATE lededata SET krediet = '0'");
    members().TotPrem.setText("0");
    cancelReceipt("1500");
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_EQ(rowCount("lidkwit"), 1);
    EXPECT_EQ(member("bettot", "00008301"), "30/04/2017");
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM accesslog WHERE Description LIKE 'Receipt cancelled%'"), "0");

    // Without right 16 neither button does anything.
    form.login.SecureString = testsupport::rightsWithout({16});
    // With premium, receipt and tick all in order, the missing right is what has to stop the
    // cancellation. The handlers are called directly, so the check must hold in them and not just
    // in the state of the buttons.
    members().TotPrem.setText("100");
    cancel().CanRect.hide();
    cancel().CancRecClick();
    EXPECT_FALSE(cancel().CanRect.visible());
    cancel().SelRec.setItems({"1500 02/04/2017 100"});
    cancel().SelRec.setItemIndex(0);
    cancel().CanSure.setChecked(true);
    cancel().OkCanClick();
    EXPECT_EQ(rowCount("lidkwit"), 1);
}

// The receipt is read from oldkwit but its reversal is written to lidkwit. The policy goes one
// month back from its own 30/04/2017; the receipt's Bettot in 2015 plays no part.
TEST_F(ReceiptCancelTest, AnArchivedReceiptCanBeCancelled)
{
    policy("00008401", QDate(2017, 4, 30));
    receipt("00008401", "1600", "100", "Premium", "1", QDate(2015, 3, 31), "oldkwit");
    open("00008401");
    members().VieOld.click();
    cancelReceipt("1600");
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(value("SELECT BEDRAG AS v FROM lidkwit WHERE KWITNO = '1600'"), "-100");
    EXPECT_EQ(member("bettot", "00008401"), "31/03/2017");
}

} // namespace
