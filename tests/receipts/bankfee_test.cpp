// Bank-fee receipts against the real server and the private print server:
// the panel's rules, the authorisation number spent once, the fee's own
// receipt and slip, the policy's paid-until date untouched.
#include "receiptfixture.h"

#include "print/printers.h"
#include "receipts/bankfeereceipt.h"
#include "receipts/receiptscreens.h"
#include "support/atonce.h"

namespace {

// Takes bank fees through the panel on the receipts tab, and once directly through TakeBankFee on
// two connections. A policy has to be opened and a spare number put in bfauth before a fee can go
// through. An accepted fee stores a lidkwit row, fills in the bfauth row and moves the branch's
// NextRec on by one; the tests read all three back, since a refused fee must leave them alone.
// Whether the panel then closes and a slip is printed depends on the printer setting.
class BankFeeTest : public receipttest::ReceiptScreenFixture
{
protected:
    receipts::BankFeeReceipt& fees() { return form.receiptScreens->BankFees; }

    void spare(const QString& number) { insert("bfauth", {{"authno", number}, {"user", "None"}}); }

    /** "Bank Fee", the fee, the number, OK. */
    void takeFee(const QString& fee, const QString& number)
    {
        fees().Button300.click();
        // A failed ASSERT leaves only this helper, so the calling test would carry on with its own
        // checks.
        ASSERT_TRUE(members().Panel124.visible());
        // The payment method is not touched, so the fee is taken with whatever the panel selected
        // when it opened.
        fees().edit523.choose(fee);
        fees().Edit12.type(number);
        fees().Button301.click();
    }
};

TEST_F(BankFeeTest, ThePanelOpensForAnIssuerOnAPolicyInForce)
{
    // The optional last argument is the policy's state: 6 keeps the panel shut, while 8 lets it
    // open just as the default does.
    policy("00009001", QDate(2024, 3, 31));
    policy("00009002", QDate(2024, 3, 31), "6");
    policy("00009003", QDate(2024, 3, 31), "8");
    receipts::BankFeeReceipt& f = fees();
    EXPECT_EQ(members().Panel124.parent(), &members().ReceiptsTab);

    open("00009002"); // cancelled
    f.Button300.click();
    EXPECT_FALSE(members().Panel124.visible());

    open("00009003"); // re-joined
    // Text left over from earlier, to show that opening the panel clears the number field.
    f.Edit12.setText("123");
    f.Button300.click();
    EXPECT_TRUE(members().Panel124.visible());
    EXPECT_EQ(f.Edit12.text(), "");
    // At a branch the method is fixed to Cash; at Head Office, further down, it starts as Debit
    // Order and can be changed.
    EXPECT_EQ(f.ComboBox146.selectedItem(), "Cash");
    EXPECT_FALSE(f.ComboBox146.enabled());
    f.Button302.click();
    EXPECT_FALSE(members().Panel124.visible());

    form.login.UserBranch = "Head Office";
    open("00009001");
    f.Button300.click();
    EXPECT_EQ(f.ComboBox146.selectedItem(), "Debit Order");
    EXPECT_TRUE(f.ComboBox146.enabled());
    f.Button302.click();

    // The same policy opened the panel a moment ago, so the missing right 8 is the only reason
    // left for it to stay shut.
    form.login.SecureString = testsupport::rightsWithout({8});
    f.Button300.click();
    EXPECT_FALSE(members().Panel124.visible());
}

TEST_F(BankFeeTest, AFeeSpendsItsNumberAndLeavesThePaidUntilDate)
{
    today(QDate(2024, 3, 15));
    // With printing off a fee is still stored, but no slip is sent and the panel stays open, which
    // the second press of OK below relies on.
    form.login.PrinterOn = "N";
    form.login.UserBranch = "Head Office";
    spare("246810");
    policy("00009101", QDate(2024, 2, 29));
    open("00009101");
    receipts::BankFeeReceipt& f = fees();

    // A number of the wrong length, or none spare: nothing, no message.
    for (const char* wrong : {"24681", "2468100", "135791"}) {
        // One digit short, one digit long and six digits that are not in stock. The long one
        // starts with the real number 246810, so matching only the beginning would wrongly accept
        // it.
        takeFee("20", wrong);
        EXPECT_TRUE(members().Panel124.visible()) << wrong;
        f.Button302.click();
    }
    EXPECT_EQ(rowCount("lidkwit"), 0);
    EXPECT_TRUE(desktop.messages().empty());

    // Written out instead of calling takeFee so that the payment method can be chosen before OK.
    fees().Button300.click();
    fees().edit523.choose("20");
    fees().ComboBox146.choose("Debit Order");
    fees().Edit12.type("246810");
    fees().Button301.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    data::Query row(db(), "SELECT * FROM lidkwit");
    row.open();
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.field("LIDNO").asString(), "00009101");
    EXPECT_EQ(row.field("KWITNO").asString(), number());
    EXPECT_EQ(row.field("BEDRAG").asString(), "20");
    EXPECT_EQ(row.field("DESCR").asString(), "Bank Fees");
    // The stored code for Debit Order, the method chosen above.
    EXPECT_EQ(row.field("BETMET").asString(), "3");
    // The whole 20 is the fee: no part of it is booked as premium or insurer's share.
    EXPECT_EQ(row.field("Premium").asString(), "0");
    EXPECT_EQ(row.field("InsurerContr").asString(), "0");
    EXPECT_EQ(row.field("II").asString(), "0");
    // The receipt carries the policy's existing date, 29 February, although the fee is taken on 15
    // March. The policy's own row is checked for the same date below.
    EXPECT_EQ(row.field("Bettot").asDate(), QDate(2024, 2, 29));
    EXPECT_EQ(value("SELECT CONCAT(`user`, ' ', lidno, ' ', amount, ' ', branch) AS v FROM bfauth"),
              "ann 00009101 20 Head Office");
    // The fee used number(), so the branch's next receipt is the one after it.
    EXPECT_EQ(value("SELECT NextRec AS v FROM branch WHERE branchname = 'Head Office'"), number(1));
    EXPECT_EQ(value("SELECT bettot AS v FROM lededata"), "29/02/2024");
    EXPECT_EQ(audits(), QStringList({"Bank fees received."}));
    EXPECT_EQ(receipts().RecNr.text(), number());
    // Printing off: the panel stays open.
    EXPECT_TRUE(members().Panel124.visible());
    // A job number of 0 means that no job with this title was found.
    EXPECT_EQ(testsupport::jobNumberByTitle("Receipt", "Bank Fees " + number()), 0);

    // The same number a second time: nothing.
    fees().Button301.click();
    EXPECT_EQ(rowCount("lidkwit"), 1);

    // Without right 8 OK does nothing either.
    spare("112233");
    // The number 112233 is spare, so only the missing right can stop this fee.
    form.login.SecureString = testsupport::rightsWithout({8});
    fees().Edit12.type("112233");
    fees().Button301.click();
    EXPECT_EQ(rowCount("lidkwit"), 1);
}

TEST_F(BankFeeTest, TwoCountersTakingAFeeWithOneNumberTakeOneFee)
{
    spare("998877");
    policy("00009201", QDate(2024, 3, 31));
    // The panel is bypassed: each call fills its own BankFee and works on its own connection, so
    // the two meet only in the database.
    const int taken = testsupport::CountAtOnce(params(), 2, [](data::Connection& own, int c) {
        receipts::BankFee f;
        f.member = "00009201";
        f.authNo = "998877";
        f.fee = "10";
        f.paidTo = QDate(2024, 3, 31);
        f.branch = "Korvash";
        f.operatorName = QStringLiteral("cashier%1").arg(c);
        return receipts::TakeBankFee(own, f).has_value();
    });
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(rowCount("lidkwit"), 1);
    // The losing call takes no receipt number either; otherwise NextRec would have moved on by two
    // and left a gap.
    EXPECT_EQ(value("SELECT NextRec AS v FROM branch WHERE branchname = 'Korvash'"), number(1));
}

TEST_F(BankFeeTest, TheFeeSlipGoesToTheSlipPrinterAndOpensTheDrawer)
{
    today(QDate(2024, 3, 15));
    ASSERT_TRUE(form.printers->SetPrinter2());
    spare("135790");
    policy("00009301", QDate(2024, 3, 31));
    open("00009301");
    takeFee("10", "135790");
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    // With printing on, a successful fee closes the panel, unlike the earlier test with PrinterOn
    // set to "N".
    EXPECT_FALSE(members().Panel124.visible());

    const QStringList lines = receipts().RichEdit1.lines();
    // An ASSERT because the lines below are read by fixed index, which needs the full slip.
    ASSERT_EQ(lines.size(), 24);
    EXPECT_EQ(lines[5], "Branch :  Korvash");
    EXPECT_EQ(lines[6], "Tel :  011 555 0101");
    EXPECT_EQ(lines[9], " Company : VLM   Policy : VLM Family");
    EXPECT_EQ(lines[10], " Receipt Nr : " + number());
    EXPECT_EQ(lines[11], " Payment Received : R10");
    EXPECT_EQ(lines[12], " Paid On : 15/03/2024");
    EXPECT_EQ(lines[16], "      31/03/2024");
    EXPECT_EQ(lines[18], QString(32, ' ') + QChar(0x00A4) + ' ');
    EXPECT_EQ(lines[20], "Footer one");

    const int slip = testsupport::jobNumberByTitle("Receipt", "Bank Fees " + number());
    ASSERT_GT(slip, 0);
    testsupport::expectSlipPrinted("Receipt", slip, lines);
    const int kick = testsupport::jobNumberByTitle("Receipt", "Cash drawer");
    // A higher job number means the drawer job was sent after the slip, to the same printer.
    EXPECT_GT(kick, slip);
    EXPECT_EQ(testsupport::jobBytes("Receipt", kick), print::DrawerKick());
    EXPECT_EQ(testsupport::jobNumberByTitle("Report", "Bank Fees " + number()), 0);
}

} // namespace
