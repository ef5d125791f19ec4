// The wrong-amount receipt under an authorisation code, driven as a cashier
// drives it: Save with an amount that is not whole premiums, the code, OK.
#include "receiptfixture.h"

#include "print/printers.h"
#include "receipts/wrongamount.h"

namespace {

// Takes an odd amount through the receipt screen and its code panel, then checks what is left in
// the database and at the printer. Tests set up a policy and the spare numbers, open the member,
// and use authorise() to save the amount and answer the panel. credit() changes an existing policy
// row, so it has to follow policy(). A refused code leaves the panel open, so the tests click
// CanAuth and CancelRec before trying the next amount.
class WrongAmountTest : public receipttest::ReceiptScreenFixture
{
protected:
    /** The amount saved, then the code typed on the wrong-amount panel and OK. */
    void authorise(const QString& amount, const QString& code)
    {
        // The amount alone opens the panel: R80 on top of R20 credit makes a whole premium of R100
        // and still asks for a code, as the worked examples show.
        receive(amount);
        // A failed ASSERT returns from this helper but not from the test calling it, so no code is
        // typed and the caller's own checks still run.
        ASSERT_TRUE(receipts().AuthRec.visible()) << amount.toStdString();
        receipts().RecAuthCode.type(code);
        receipts().OkAuth.click();
    }

    void credit(const QString& lidno, const QString& krediet)
    {
        // Bound as text, which lets a test store a value such as 12,50. An UPDATE that matches no
        // row raises no error, so a wrong member number would pass unnoticed here.
        data::Query q(db(), "UPDATE lededata SET krediet = :k WHERE lidno = :l");
        q.bind("k", krediet).bind("l", lidno);
        q.execSql();
    }
};

TEST_F(WrongAmountTest, TheCreditRuleAsTheWorkedExamplesHaveIt)
{
    struct Case { QDate paidTo; int creditBefore; int amount; QDate stored; int creditAfter; };
    // With a premium of 100, each full 100 in credit plus amount moves the paid-to date on to a
    // month end, and the rest becomes credit. 30 + 250 = 280 gives two steps from 10 March, to 31
    // March and then 30 April, and leaves 80.
    const Case cases[] = {
        {QDate(2018, 3, 31), 0, 80, QDate(2018, 3, 31), 80},
        {QDate(2018, 1, 31), 0, 150, QDate(2018, 2, 28), 50},
        {QDate(2018, 2, 28), 50, 60, QDate(2018, 3, 31), 10},
        {QDate(2018, 3, 10), 30, 250, QDate(2018, 4, 30), 80},
        {QDate(2019, 11, 30), 0, 330, QDate(2020, 2, 29), 30}, // the true end of February in a leap year
        {QDate(2018, 3, 31), 0, 99, QDate(2018, 3, 31), 99},   // just below one premium
        {QDate(2018, 3, 31), 20, 80, QDate(2018, 4, 30), 0},   // exactly one premium
        {QDate(2018, 3, 10), 20, 80, QDate(2018, 3, 31), 0},   // ... paid to a day before the 15th
    };
    for (const Case& c : cases)
        EXPECT_EQ(receipts::ApplyCredit(c.creditBefore + c.amount, 100, c.paidTo).paidUntil, c.stored);

    form.login.UserBranch = "Head Office";
    form.login.PrinterOn = "N";
    today(QDate(2020, 3, 2));
    // Gives each case its own member number, 00006100 upwards, and is also the offset of the
    // expected receipt number, so it must rise once per receipt.
    int n = 0;
    for (const Case& c : cases) {
        const QString lidno = QStringLiteral("%1").arg(6100 + n, 8, 10, QLatin1Char('0'));
        const std::string at = c.paidTo.toString(Qt::ISODate).toStdString() + " R" + std::to_string(c.amount);
        policy(lidno, c.paidTo);
        credit(lidno, QString::number(c.creditBefore));
        open(lidno);
        authorise(QString::number(c.amount), "HQ1");
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
        EXPECT_FALSE(receipts().AuthRec.visible()) << at;
        EXPECT_FALSE(members().PanNewRec.visible()) << at;

        data::Query row(db(), "SELECT * FROM lidkwit WHERE LIDNO = :l");
        row.bind("l", lidno);
        row.open();
        ASSERT_EQ(row.recordCount(), 1) << at;
        EXPECT_EQ(row.field("KWITNO").asString(), number(n)) << at;
        EXPECT_EQ(row.field("BEDRAG").asString(), QString::number(c.amount)) << at;
        EXPECT_EQ(row.field("Bettot").asDate(), c.stored) << at;
        EXPECT_EQ(row.field("InsurerContr").asString(), "0") << at;
        EXPECT_EQ(row.field("II").asString(), "N") << at;
        EXPECT_EQ(row.field("Premium").asString(), "100") << at;
        EXPECT_EQ(row.field("Operator").asString(), "ann") << at;
        EXPECT_EQ(row.field("Payer_Name").asString(), "") << at;
        EXPECT_EQ(value("SELECT krediet AS v FROM lededata WHERE lidno = '" + lidno + "'"),
                  QString::number(c.creditAfter)) << at;
        EXPECT_EQ(value("SELECT bettot AS v FROM lededata WHERE lidno = '" + lidno + "'"),
                  c.stored.toString("dd/MM/yyyy")) << at;
        // The member reloaded.
        EXPECT_EQ(members().PaidTo.date(), c.stored) << at;
        EXPECT_EQ(members().AccCredit.text(), QString::number(c.creditAfter)) << at;
        // The audit row is expected where the sum does not reach one premium: 0 + 80 and 0 + 99
        // leave one row, while 20 + 80 is exactly 100 and leaves none.
        const bool paysMonth = c.creditBefore + c.amount >= 100;
        EXPECT_EQ(value("SELECT COUNT(*) AS v FROM accesslog WHERE Description = 'Receipt wrong amount issued.' "
                        "AND `Member` = '" + lidno + "'"),
                  paysMonth ? "0" : "1") << at;
        ++n;
    }
    EXPECT_EQ(value("SELECT NextRec AS v FROM branch WHERE branchname = 'Head Office'"), number(n));
}

TEST_F(WrongAmountTest, ABranchSpendsASpareWrongPaymentNumber)
{
    today(QDate(2024, 3, 15));
    form.login.PrinterOn = "N";
    // The user None marks a number as spare. 222222 is taken by ben, 333333 is spare but sits in
    // the other table, and 111111 is spare in both.
    insert("premauth", {{"authno", "111111"}, {"user", "None"}});
    insert("premauth", {{"authno", "222222"}, {"user", "ben"}});
    insert("bfauth", {{"authno", "333333"}, {"user", "None"}});
    insert("bfauth", {{"authno", "111111"}, {"user", "None"}});
    policy("00006201", QDate(2024, 3, 31));
    open("00006201");
    receipts::ReceiptScreen& r = receipts();

    // A used number, a bank-fee number and nothing at all are refused.
    for (const char* wrong : {"222222", "333333", ""}) {
        authorise("150", wrong);
        EXPECT_TRUE(r.AuthRec.visible()) << wrong;
        EXPECT_TRUE(r.Label527.visible()) << wrong;
        r.CanAuth.click();
        r.CancelRec.click();
    }
    EXPECT_EQ(rowCount("lidkwit"), 0);
    // One star stands for one typed character: 222222 and 333333 give six stars, the empty entry
    // gives ##. The count is taken before 111111 is typed, which would add another row of six.
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM accesslog WHERE Description = 'Receipt wrong amount auth #******#'"),
              "2");
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM accesslog WHERE Description = 'Receipt wrong amount auth ##'"), "1");

    // The same digits spare in both tables: accepted as the wrong-payment number, and used up.
    authorise("150", "111111");
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_FALSE(r.AuthRec.visible());
    EXPECT_EQ(rowCount("lidkwit"), 1);
    EXPECT_EQ(value("SELECT CONCAT(`user`, ' ', lidno, ' ', amount, ' ', branch) AS v FROM premauth "
                    "WHERE authno = '111111'"),
              "ann 00006201 150 Korvash");
    // The twin in the other table must stay spare; an update by number in both tables would spend
    // it as well.
    EXPECT_EQ(value("SELECT `user` AS v FROM bfauth WHERE authno = '111111'"), "None");
    EXPECT_EQ(value("SELECT bettot AS v FROM lededata"), "30/04/2024");
    EXPECT_EQ(value("SELECT krediet AS v FROM lededata"), "50");

    // Spent: the same number again is refused.
    authorise("150", "111111");
    EXPECT_TRUE(r.Label527.visible());
    EXPECT_EQ(rowCount("lidkwit"), 1);
}

// The receipt's save fails after the code was accepted (the stored credit is
// no whole number of rands, as an import may leave it): the number is
// still spare for the receipt taken again once the policy is mended.
TEST_F(WrongAmountTest, ANumberIsSpentOnlyWithTheReceiptItAuthorises)
{
    today(QDate(2024, 3, 15));
    form.login.PrinterOn = "N";
    insert("premauth", {{"authno", "111111"}, {"user", "None"}});
    policy("00006211", QDate(2024, 3, 31));
    credit("00006211", "12,50");
    open("00006211");
    authorise("150", "111111");
    EXPECT_FALSE(desktop.errors().isEmpty());
    EXPECT_EQ(rowCount("lidkwit"), 0);
    // CONCAT gives NULL as soon as one argument is NULL, hence the IFNULL around the cells not yet
    // filled. An untouched row reads None||.
    EXPECT_EQ(value("SELECT CONCAT(`user`, '|', IFNULL(lidno, ''), '|', IFNULL(amount, '')) AS v FROM premauth"),
              "None||");
    desktop.clearMessages();

    // Mended in the table while the member stays open, so the second attempt has to work with the
    // credit from the database and not with what open() loaded.
    credit("00006211", "12");
    receipts().CanAuth.click();
    receipts().CancelRec.click();
    authorise("150", "111111");
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(rowCount("lidkwit"), 1);
    EXPECT_EQ(value("SELECT CONCAT(`user`, ' ', lidno, ' ', amount) AS v FROM premauth"), "ann 00006211 150");
}

TEST_F(WrongAmountTest, HeadOfficeTakesOnlyTheInstallationCodeAndNoAuditRowHoldsIt)
{
    today(QDate(2024, 3, 15));
    form.login.UserBranch = "Head Office";
    form.login.PrinterOn = "N";
    insert("premauth", {{"authno", "111111"}, {"user", "None"}});
    policy("00006301", QDate(2024, 3, 31));
    open("00006301");
    receipts::ReceiptScreen& r = receipts();
    // Near misses: a number that a branch could spend, the code in lower case, and the code with a
    // blank after it. The comparison must therefore neither ignore case nor trim.
    for (const char* wrong : {"111111", "", "hq1", "HQ1 "}) {
        authorise("150", wrong);
        EXPECT_TRUE(r.Label527.visible()) << wrong;
        r.CanAuth.click();
        r.CancelRec.click();
    }
    EXPECT_EQ(value("SELECT `user` AS v FROM premauth"), "None");
    EXPECT_EQ(rowCount("lidkwit"), 0);

    // An installation without a code takes no empty entry.
    exec("UPDATE install SET Inst_Id = ''");
    authorise("150", "");
    EXPECT_TRUE(r.Label527.visible());
    r.CanAuth.click();
    r.CancelRec.click();
    exec("UPDATE install SET Inst_Id = 'HQ1'");

    authorise("150", "HQ1");
    EXPECT_FALSE(r.AuthRec.visible());
    EXPECT_EQ(rowCount("lidkwit"), 1);
    // "hq1" and "HQ1": three characters each.
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM accesslog WHERE Description = 'Receipt wrong amount auth #***#'"), "2");
    // Both spellings are searched for, so the result does not depend on whether the column's
    // collation ignores case.
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM accesslog WHERE Description LIKE '%HQ1%' OR Description LIKE '%hq1%' "
                    "OR Description LIKE '%111111%'"),
              "0");
}

TEST_F(WrongAmountTest, APremiumThatCannotBeDividedIsRefusedBeforeAnythingIsWritten)
{
    today(QDate(2024, 3, 15));
    insert("premauth", {{"authno", "111111"}, {"user", "None"}});
    policy("00006401", QDate(2024, 3, 31));
    open("00006401");
    // Saved while the premium can still be divided, so the panel opens. The premium is spoilt
    // afterwards, and the panel stays open through all three rounds. The code typed is a spare
    // number, so it gives no reason of its own for a refusal.
    receive("150");
    ASSERT_TRUE(receipts().AuthRec.visible());
    const qint64 audits = rowCount("accesslog");
    for (const char* premium : {"0", "12.5", ""}) {
        members().AllPremie.setText(premium);
        receipts().RecAuthCode.type("111111");
        receipts().OkAuth.click();
        EXPECT_EQ(desktop.messagesOf(ui::MessageKind::Error).size(), 1u) << premium;
        desktop.clearMessages();
    }
    // Not even the masked entry of the code is logged, so the premium has to be checked before the
    // code is.
    EXPECT_EQ(rowCount("accesslog"), audits);
    EXPECT_EQ(value("SELECT `user` AS v FROM premauth"), "None");
    EXPECT_EQ(rowCount("lidkwit"), 0);
}

TEST_F(WrongAmountTest, TheSlipGoesToTheSlipPrinterAndOpensTheDrawer)
{
    today(QDate(2024, 3, 15));
    // Leaves another printer selected, so the slip reaches the Receipt printer only if the
    // receipt's printing selects it.
    ASSERT_TRUE(form.printers->SetPrinter2()); // after a report
    insert("premauth", {{"authno", "111111"}, {"user", "None"}});
    policy("00006501", QDate(2024, 3, 31));
    open("00006501");
    authorise("150", "111111");
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(audits().last(), "Receipt Print Completed.");
    EXPECT_EQ(form.printers->PrinterSetTo, "Receipt");

    QStringList composed;
    for (const QString& l : receipts().RichEdit1.lines())
        if (!l.simplified().isEmpty())
            composed << l.simplified();
    EXPECT_TRUE(composed.contains("Receipt Nr : " + number()));
    const int slip = testsupport::jobNumberByTitle("Receipt", "Receipt " + number());
    ASSERT_GT(slip, 0);
    QStringList printed = testsupport::pdfLines(testsupport::jobBytes("Receipt", slip));
    for (QString& l : printed)
        l = l.simplified();
    // Every line of the slip, in its order.
    int at = 0;
    // Walks the printed lines forward without going back, so a line printed out of order counts as
    // missing. The position stays on a match, so two composed lines may be found in one printed
    // line; after a miss it stands at the end and the remaining lines fail too.
    for (const QString& line : composed) {
        while (at < printed.size() && !printed[at].contains(line))
            ++at;
        EXPECT_LT(at, printed.size()) << "missing: " << line.toStdString() << "\n" << printed.join("\n").toStdString();
    }
    for (const char* line : {"Branch : Korvash", "Member Nr : 00006501", "Payment Received : R150",
                             "Paid On : 15/03/2024", "Policy paid until : 2024/4/30"})
        EXPECT_TRUE(composed.contains(QString::fromLatin1(line))) << line;
    EXPECT_EQ(testsupport::jobNumberByTitle("Report", "Receipt " + number()), 0);
    // Stays 0 unless the last drawer job came after the slip and holds exactly the kick bytes. As
    // slip is above 0, the comparison below then fails.
    int drawer = 0;
    const int lastKick = testsupport::jobNumberByTitle("Receipt", "Cash drawer");
    if (lastKick > slip && testsupport::jobBytes("Receipt", lastKick) == print::DrawerKick())
        drawer = lastKick;
    EXPECT_GT(drawer, slip);

    // With printing off nothing prints and the receipt stays.
    form.login.PrinterOn = "N";
    insert("premauth", {{"authno", "222222"}, {"user", "None"}});
    authorise("150", "222222");
    EXPECT_EQ(rowCount("lidkwit"), 2);
    // number(1) is the receipt after the first: it was saved, as the row count of 2 shows, but has
    // no print job.
    EXPECT_EQ(testsupport::jobNumberByTitle("Receipt", "Receipt " + number(1)), 0);
    EXPECT_EQ(audits().count("Receipt Print Completed."), 1);
    EXPECT_FALSE(receipts().AuthRec.visible());
}

} // namespace
