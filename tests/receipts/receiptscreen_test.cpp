// The receipt panel driven as a cashier drives it, on the real main window
// against the real database and the private print server: open a member,
// New Rec, type the amount, Save.
#include "receiptfixture.h"

#include "print/printers.h"
#include "print/printqueues.h"

namespace {

using testsupport::QueuesWithoutReceipt;

using ReceiptScreenTest = receipttest::ReceiptScreenFixture;

// Follows one receipt of 200 through the table, the branch's next number, the audit log, the grid
// and the print queue, then issues a second one to show that number and date carry on from the
// first. number() is the receipt number expected first, number(1) the one after it.
TEST_F(ReceiptScreenTest, ACounterReceiptIsSavedPrintedAndTheDrawerOpened)
{
    today(QDate(2023, 12, 20));
    policy("00002001", QDate(2023, 12, 31));
    open("00002001");
    receipts::ReceiptScreen& r = receipts();
    members().NewRec.click();
    EXPECT_TRUE(members().PanNewRec.visible());
    EXPECT_FALSE(r.Panel191.visible());
    EXPECT_EQ(r.RecPrem.text(), "100");
    EXPECT_EQ(r.RecPaidTo.text(), "31/12/2023");
    EXPECT_EQ(r.RecNr.text(), "Auto Allocate");
    EXPECT_EQ(r.RecMeth.selectedItem(), "Cash");
    EXPECT_TRUE(r.Payment.focused());
    r.Payment.type("200");
    r.Edit145.type("Bea Payer");
    r.ComboBox20.type("Godmother"); // free text
    r.RecDesc.focus();
    r.RecDesc.type("December");
    r.SaveRec.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();

    // Two premiums on a policy paid to 31 December: the true end of February in a leap year.
    data::Query row(db(), "SELECT * FROM lidkwit");
    row.open();
    // The checks below read a single row, so the test stops here if there is none or more than
    // one.
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.field("LIDNO").asString(), "00002001");
    EXPECT_EQ(row.field("KWITNO").asString(), number());
    EXPECT_EQ(row.field("BEDRAG").asString(), "200");
    EXPECT_EQ(row.field("DESCR").asString(), "December");
    EXPECT_EQ(row.field("Premium").asString(), "100");
    EXPECT_EQ(row.field("OrgID").asString(), "1");
    EXPECT_EQ(row.field("GroupID").asString(), "1");
    EXPECT_EQ(row.field("InsurerContr").asString(), "24");
    EXPECT_EQ(row.field("Bettot").asDate(), QDate(2024, 2, 29));
    EXPECT_EQ(row.field("Payer_Name").asString(), "Bea Payer");
    EXPECT_EQ(row.field("Payer_Rel").asString(), "Godmother");
    EXPECT_EQ(row.field("cardused").asString(), "N");
    // Empty for an ordinary counter receipt; a receipt issued after a signed declaration holds
    // "Declaration" here.
    EXPECT_EQ(row.field("decsign").asString(), "");
    EXPECT_EQ(row.field("mac").asString(), "AA-BB-CC-DD-EE-FF");
    EXPECT_EQ(value("SELECT bettot AS v FROM lededata"), "29/02/2024");
    // Saving moves the branch on to the following number, which the second receipt below then
    // takes.
    EXPECT_EQ(value("SELECT NextRec AS v FROM branch WHERE branchname = 'Korvash'"), number(1));
    // The order matters as well as the texts. audits() leaves out the "Member info opened." rows,
    // which are in the same table and are counted separately below.
    EXPECT_EQ(audits(), QStringList({"Issue receipt process started.", "Current Printer : Receipt",
                                     "Receipt Print Completed."}));
    // DISTINCT folds the log to one value when its rows carry the same policy; a row logged
    // against another member would add a second number to the list.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(DISTINCT `Member`) AS v FROM accesslog"), "00002001");

    // The screen: the panel closed, the receipt at the top of the grid, the member reloaded on the Receipts tab.
    EXPECT_FALSE(members().PanNewRec.visible());
    EXPECT_EQ(r.RecNr.text(), number());
    EXPECT_TRUE(members().EditFind.enabled());
    EXPECT_TRUE(members().EditFind.focused());
    EXPECT_EQ(members().Pages.activePage(), &members().ReceiptsTab);
    // Row 0 holds the headings, so row 1 is the newest receipt. The grid writes the paid-to date
    // without leading zeros, unlike the payment date beside it.
    EXPECT_EQ(members().Recs.rowCells(1), QStringList({number(), "20/12/2023", "200", "Cash", "December", "ann",
                                                       "2024/2/29", "", ""}));
    EXPECT_EQ(members().Recs.cell(0, 0), "Receipt Nr");
    EXPECT_EQ(members().Label530.caption(), "This Policy Paid Until : 29/2/2024");
    EXPECT_EQ(members().PaidTo.date(), QDate(2024, 2, 29));
    // One row comes from opening the member at the start, the second from the reload after Save.
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM accesslog WHERE Description = 'Member info opened.'"), "2");
    EXPECT_TRUE(r.RichEdit1.text().contains(" Receipt Number : " + number()));

    // The slip on "Receipt", then the drawer-kick.
    const int slip = testsupport::jobNumberByTitle("Receipt", "Receipt " + number());
    // A job number of 0 means that no job has this title, so there would be no slip to read.
    ASSERT_GT(slip, 0);
    QStringList printed = testsupport::pdfLines(testsupport::jobBytes("Receipt", slip));
    for (QString& l : printed)
        l = l.simplified();
    for (const char* line : {"Branch : Korvash", "Telephone : 011 555 0101", "Cashier : ann",
                             "Member Number : 00002001", "Payment Received : R200", "Paid On : 20/12/2023",
                             "Policy paid until : 2024/2/29"})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(line))) << line << "\n" << printed.join("\n").toStdString();
    EXPECT_TRUE(printed.contains("Receipt Number : " + number()));
    // The drawer job is looked for after the slip's number and by its exact bytes, so a kick sent
    // before the slip, or left from earlier, does not count.
    EXPECT_GT(testsupport::firstJobAfter("Receipt", "Cash drawer", slip, print::DrawerKick()), slip);

    // The next receipt takes the next number.
    receive("100");
    EXPECT_EQ(value("SELECT MAX(KWITNO) AS v FROM lidkwit"), number(1));
    EXPECT_EQ(members().Recs.cell(0, 1), number(1));
    EXPECT_EQ(members().Recs.cell(0, 2), number());
    // One more premium goes from 29 February to 31 March, not to 29 March: a month end moves to
    // the next month end.
    EXPECT_EQ(value("SELECT bettot AS v FROM lededata"), "31/03/2024");
}

TEST_F(ReceiptScreenTest, AnAmountThatIsNotWholePremiumsOrAZeroPremiumIsRefused)
{
    today(QDate(2024, 3, 15));
    policy("00002002", QDate(2024, 3, 31));
    open("00002002");
    receipts::ReceiptScreen& r = receipts();
    // 150 is one and a half premiums of 100. Save then opens the AuthRec panel in place of writing
    // a receipt, and both Save and Cancel stay disabled until that panel is closed.
    receive("150");
    EXPECT_TRUE(r.AuthRec.visible());
    EXPECT_FALSE(r.Label527.visible());
    EXPECT_FALSE(r.SaveRec.enabled());
    EXPECT_FALSE(r.CancelRec.enabled());
    bool explained = false;
    // The text is searched for among the panel's children, so the test does not depend on which
    // label carries it.
    for (ui::Control* c : r.AuthRec.children())
        explained = explained || c->caption() == "The payment amount is not correct.";
    EXPECT_TRUE(explained);
    EXPECT_EQ(rowCount("lidkwit"), 0);
    // A refused amount must not use up a receipt number, or the series would have a gap.
    EXPECT_EQ(value("SELECT NextRec AS v FROM branch WHERE branchname = 'Korvash'"), number());
    EXPECT_EQ(value("SELECT bettot AS v FROM lededata"), "31/03/2024");

    // Cancel gives the panel back: the cashier corrects the amount.
    r.CanAuth.click();
    EXPECT_FALSE(r.AuthRec.visible());
    EXPECT_TRUE(r.SaveRec.enabled());
    EXPECT_TRUE(r.Payment.focused());

    // Nothing typed, or a zero amount: Save does nothing.
    for (const char* none : {"", "0", "00"}) {
        r.Payment.type(none);
        r.SaveRec.click();
        EXPECT_TRUE(members().PanNewRec.visible()) << none;
    }
    EXPECT_EQ(rowCount("lidkwit"), 0);

    // A policy without a premium cannot be receipted.
    policy("00002003", QDate(2024, 3, 31), "3", "1", "0");
    open("00002003");
    receive("100");
    EXPECT_EQ(desktop.messagesOf(ui::MessageKind::Error).size(), 1u);
    EXPECT_FALSE(r.AuthRec.visible());
    EXPECT_EQ(rowCount("lidkwit"), 0);
}

TEST_F(ReceiptScreenTest, LeavingTheAmountBoxCleansAndLimitsIt)
{
    today(QDate(2024, 3, 15));
    policy("00002004", QDate(2024, 3, 31));
    struct Case { const char* branch; const char* typed; const char* left; };
    // The third value is the text left in the box. At Korvash 400 stays but 500 drops to 100,
    // while the other three branches keep 500 and more. A letter or a minus sign empties the box.
    // The 5 stays although it is no whole premium, because that is checked at Save and not here.
    const Case cases[] = {
        {"Korvash", "500", "100"}, {"Korvash", "400", "400"},         {"Korvash", "12a", ""},
        {"Korvash", "-100", ""},   {"Head Office", "500", "500"},     {"Workshop", "900", "900"},
        {"Finance", "1000", "1000"}, {"Korvash", "5", "5"},
    };
    open("00002004");
    for (const Case& c : cases) {
        form.login.UserBranch = c.branch;
        members().NewRec.click();
        // Messages pile up on the desktop, so they are cleared for the check below to see those of
        // this case alone.
        desktop.clearMessages();
        receipts().Payment.type(c.typed);
        // Moving the focus away is what sets off the check of the amount.
        receipts().RecDesc.focus();
        EXPECT_EQ(receipts().Payment.text(), c.left) << c.branch << " " << c.typed;
        // An amount cleared from the box says why.
        EXPECT_EQ(desktop.messageTexts(), *c.left ? QStringList()
                                : QStringList{QStringLiteral("The amount \"%1\" is not a whole number of rands: "
                                                             "please type digits only.")
                                                  .arg(c.typed)})
            << c.typed;
        receipts().CancelRec.click();
    }
    // Cancelling leaves an audit row each time, so there must be as many rows as cases.
    EXPECT_EQ(audits().count("Issue receipt process cancelled."), int(std::size(cases)));
}

TEST_F(ReceiptScreenTest, ACancelledPolicyOpensOnlyWithTheInstallationCode)
{
    today(QDate(2024, 3, 15));
    form.login.UserBranch = "Head Office";
    // The third argument is the policy's status, and "6" is the cancelled one. Head office is used
    // here, where the arrears rules do not apply either.
    policy("00002005", QDate(2023, 6, 30), "6");
    open("00002005");
    receipts::ReceiptScreen& r = receipts();
    members().NewRec.click();
    EXPECT_TRUE(members().Panel63.visible());
    EXPECT_FALSE(members().PanNewRec.visible());
    EXPECT_FALSE(r.Panel191.visible()) << "no arrears rules on a policy that is not in force";
    EXPECT_TRUE(r.Edit296.focused());
    EXPECT_EQ(r.Edit296.passwordChar(), QChar('*'));

    // The match is exact: a lower-case letter or a trailing blank is enough to be refused. The
    // entry stays in the box so that it can be corrected.
    for (const char* wrong : {"", "4711", "4711-q", "4711-Q "}) {
        r.Edit296.type(wrong);
        r.Button116.click();
        EXPECT_TRUE(members().Panel63.visible()) << wrong;
        EXPECT_FALSE(members().PanNewRec.visible()) << wrong;
        EXPECT_EQ(r.Edit296.text(), wrong);
    }
    // Wrong entries are refused silently, with no message and no audit row. The first audit row
    // comes when the receipt panel opens.
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_TRUE(audits().isEmpty());

    r.Edit296.type("4711-Q");
    r.Button116.click();
    EXPECT_FALSE(members().Panel63.visible());
    EXPECT_TRUE(members().PanNewRec.visible());
    EXPECT_TRUE(r.RecDesc.focused());
    EXPECT_EQ(audits(), QStringList({"Issue receipt process started."}));
    r.Payment.type("100");
    r.SaveRec.click();
    // Once the code is accepted, the cancelled policy is receipted through the same Save as any
    // other.
    EXPECT_EQ(rowCount("lidkwit"), 1);
    for (const auto& a : audits())
        EXPECT_FALSE(a.contains("4711")) << "the code is never written down";

    // An installation without a code authorises nothing, not even an empty entry.
    exec("UPDATE install SET canrecauth = ''");
    members().NewRec.click();
    r.Edit296.type("");
    r.Button116.click();
    EXPECT_TRUE(members().Panel63.visible());
    r.Button115.click();
    EXPECT_FALSE(members().Panel63.visible());

    // Without the right to issue receipts nothing opens.
    form.login.SecureString[7] = '0';
    members().NewRec.click();
    EXPECT_FALSE(members().Panel63.visible());
    EXPECT_FALSE(members().PanNewRec.visible());
}

TEST_F(ReceiptScreenTest, ArrearsRulesAskForTheSignedDeclaration)
{
    // A null amount means that no rule applies and the receipt panel opens at once. Otherwise
    // amount and kind are the captions the arrears panel must show, and sign tells whether its
    // Button36 can be pressed.
    struct Case { QDate paidTo; QDate today; const char* amount; const char* kind; bool sign; };
    // The sum grows with the arrears: on 1 March a policy paid to 31 January owes 200, one paid to
    // 31 December 300. At 400 the panel still appears but can no longer be signed. Kind "1" goes
    // with the single premium of 100, "2" with the larger sums.
    const Case cases[] = {
        {QDate(2024, 2, 29), QDate(2024, 3, 20), "200", "2", true},  // A
        {QDate(2024, 2, 29), QDate(2024, 3, 10), "100", "1", true},  // B
        {QDate(2024, 2, 29), QDate(2024, 3, 5), nullptr, "", false}, // the 5th: no rule
        {QDate(2024, 1, 31), QDate(2024, 2, 28), "200", "2", true},  // the day before the due date
        {QDate(2024, 1, 31), QDate(2024, 2, 29), nullptr, "", false}, // on the due date
        {QDate(2024, 1, 31), QDate(2024, 3, 1), "200", "2", true},   // C, the day after
        {QDate(2023, 12, 31), QDate(2024, 3, 1), "300", "2", true},  // C, after the second due date
        {QDate(2023, 10, 31), QDate(2024, 3, 1), "400", "2", false}, // C, after the third: cannot be signed
        {QDate(2024, 4, 30), QDate(2024, 3, 20), nullptr, "", false}, // paid ahead
    };
    receipts::ReceiptScreen& r = receipts();
    int n = 0;
    for (const Case& c : cases) {
        // A fresh policy for each case, 00003001 onwards, so that no case starts from the dates of
        // another.
        const QString lidno = QStringLiteral("%1").arg(3000 + ++n, 8, 10, QLatin1Char('0'));
        const std::string at =
            c.paidTo.toString(Qt::ISODate).toStdString() + " on " + c.today.toString(Qt::ISODate).toStdString();
        today(c.today);
        policy(lidno, c.paidTo);
        open(lidno);
        members().NewRec.click();
        EXPECT_EQ(r.Panel191.visible(), c.amount != nullptr) << at;
        EXPECT_EQ(members().PanNewRec.visible(), c.amount == nullptr) << at;
        if (c.amount) {
            EXPECT_EQ(r.Label2866.caption(), c.amount) << at;
            EXPECT_EQ(r.Label2873.caption(), c.kind) << at;
            EXPECT_EQ(r.Button36.enabled(), c.sign) << at;
            EXPECT_EQ(r.Label2874.caption(), "Declaration") << at;
            // Closes the arrears panel without a receipt, which leaves the screen ready for the
            // next case.
            r.Button56.click();
            EXPECT_FALSE(r.Panel191.visible());
        } else {
            // The caption must be empty again even when the case before it set "Declaration", or a
            // receipt without a rule could look like a declared one.
            EXPECT_EQ(r.Label2874.caption(), "") << at;
            r.CancelRec.click();
        }
    }

    // At head office no declaration is asked.
    form.login.UserBranch = "Head Office";
    // The same dates as case A, which asks for 200 at the other branch.
    today(QDate(2024, 3, 20));
    policy("00004001", QDate(2024, 2, 29));
    open("00004001");
    members().NewRec.click();
    EXPECT_FALSE(r.Panel191.visible());
    EXPECT_TRUE(members().PanNewRec.visible());
}

TEST_F(ReceiptScreenTest, TheDeclarationNeedsThePadAndGoesIntoTheReceipt)
{
    today(QDate(2024, 3, 20));
    policy("00005001", QDate(2024, 2, 29));
    open("00005001");
    receipts::ReceiptScreen& r = receipts();
    members().NewRec.click();
    ASSERT_TRUE(r.Panel191.visible());

    // A payer's name needs five characters and a relation.
    r.Edit139.type("Bea");
    r.ComboBox337.choose("Child");
    r.Button36.click();
    EXPECT_TRUE(r.Edit139.focused());
    r.Edit139.type("Bea Payer");
    // An index of -1 takes the choice away again, so the name is now good and the relation alone
    // is missing.
    r.ComboBox337.setItemIndex(-1);
    r.Button36.click();
    EXPECT_TRUE(r.ComboBox337.focused());
    // The pad reports through an information message. None so far shows that it is not tried until
    // name and relation are both filled in.
    EXPECT_TRUE(infos().isEmpty());
    // Each refusal says what is missing.
    QStringList warned;
    for (const auto& m : desktop.messagesOf(ui::MessageKind::Warning))
        warned << m.text;
    EXPECT_EQ(warned, (QStringList{"Type the payer's name (five letters or more) in \"Payer Name\".",
                                   "Choose the payer's relation in \"Relation\"."}));

    r.ComboBox337.choose("Child");
    r.Button36.click();
    EXPECT_EQ(infos(), QStringList({"No STU devices attached"}));
    EXPECT_FALSE(members().PanNewRec.visible());
    // Without a pad the declaration stays open, and the receipt panel cannot be reached.
    EXPECT_TRUE(r.Panel191.visible());

    // Once signed, the receipt takes the declared amount, which cannot be changed.
    r.DeclarationSigned();
    EXPECT_FALSE(r.Panel191.visible());
    EXPECT_TRUE(members().PanNewRec.visible());
    EXPECT_EQ(r.Payment.text(), "200");
    EXPECT_TRUE(r.Payment.readOnly());
    r.SaveRec.click();
    EXPECT_EQ(value("SELECT decsign AS v FROM lidkwit"), "Declaration");
    // The declared 200 is two premiums, so 29 February moves on to 30 April.
    EXPECT_EQ(value("SELECT Bettot AS v FROM lidkwit"), "30/04/2024");
}

TEST_F(ReceiptScreenTest, WithPrintingOffNothingIsPrinted)
{
    today(QDate(2024, 3, 15));
    form.login.PrinterOn = "N";
    ASSERT_TRUE(form.printers->SetPrinter2());
    policy("00006001", QDate(2024, 3, 31));
    open("00006001");
    receive("100");
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(rowCount("lidkwit"), 1);
    EXPECT_EQ(value("SELECT bettot AS v FROM lededata"), "30/04/2024");
    // The audit names the Report printer, and the "Receipt Print Completed." row of a printed
    // receipt is absent.
    EXPECT_EQ(audits(), QStringList({"Issue receipt process started.", "Current Printer : Report"}));
    // Both queues are searched, so a slip that strayed to the page printer would be found too.
    EXPECT_EQ(testsupport::jobNumberByTitle("Receipt", "Receipt " + number()), 0);
    EXPECT_EQ(testsupport::jobNumberByTitle("Report", "Receipt " + number()), 0);
    EXPECT_FALSE(members().PanNewRec.visible());
}

TEST_F(ReceiptScreenTest, WithoutASlipPrinterTheReceiptStaysAndTheCashierIsTold)
{
    today(QDate(2024, 3, 15));
    form.printQueues = std::make_unique<QueuesWithoutReceipt>();
    // Printers is given its queues when it is built, so it has to be made anew after the queues
    // are replaced.
    form.printers = std::make_unique<print::Printers>(*form.printQueues);
    policy("00007001", QDate(2024, 3, 31));
    open("00007001");
    receive("100");
    // A missing slip printer is a warning and not an error: the receipt is already saved and must
    // stay. The warning names both the queue and the receipt number, so the cashier knows which
    // slip is lacking.
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    const auto warnings = desktop.messagesOf(ui::MessageKind::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].text.contains("\"Receipt\""));
    EXPECT_TRUE(warnings[0].text.contains(number()));
    EXPECT_EQ(rowCount("lidkwit"), 1);
    EXPECT_EQ(value("SELECT bettot AS v FROM lededata"), "30/04/2024");
    EXPECT_EQ(audits(), QStringList({"Issue receipt process started.", "Current Printer : Report"}));
    EXPECT_EQ(testsupport::jobNumberByTitle("Report", "Receipt " + number()), 0) << "never on the page printer";
    EXPECT_FALSE(members().PanNewRec.visible());

    // "Open CashRegister" cannot reach a drawer either: the standard error message.
    members().Button29.click();
    EXPECT_EQ(desktop.errors().size(), 1);
}

TEST_F(ReceiptScreenTest, OpenCashRegisterOpensTheDrawerAlone)
{
    policy("00008001", QDate(2024, 3, 31));
    open("00008001");
    // Counted after the policy is opened, because opening writes a log row of its own.
    const qint64 rowsBefore = rowCount("accesslog");
    // Drawer jobs from earlier can still be on the queue, so the new one is recognised by a higher
    // number.
    const int before = testsupport::jobNumberByTitle("Receipt", "Cash drawer");
    members().Button29.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(form.printers->PrinterSetTo, "Receipt");
    const int kick = testsupport::jobNumberByTitle("Receipt", "Cash drawer");
    ASSERT_GT(kick, before);
    EXPECT_EQ(testsupport::jobBytes("Receipt", kick), print::DrawerKick());
    EXPECT_EQ(rowCount("accesslog"), rowsBefore);
    EXPECT_EQ(rowCount("lidkwit"), 0);
}

TEST_F(ReceiptScreenTest, SinglePlansNeedTheirLinkedPolicyAndFailuresCloseThePanel)
{
    today(QDate(2024, 3, 15));
    // The fourth argument "2" makes this a single plan. New Rec then opens Panel98 in place of the
    // receipt panel.
    policy("00009001", QDate(2024, 3, 31), "3", "2");
    open("00009001");
    members().NewRec.click();
    EXPECT_TRUE(members().Panel98.visible());
    EXPECT_FALSE(members().PanNewRec.visible());
    receipts().Button212.click();
    EXPECT_FALSE(members().Panel98.visible());

    // A branch without its row: the standard error message, nothing written, the panel closed.
    exec("DELETE FROM branch WHERE branchname = 'Korvash'");
    policy("00009002", QDate(2024, 3, 31));
    open("00009002");
    receive("100");
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_EQ(rowCount("lidkwit"), 0);
    // Two policies exist by now, so the query has to name the one that was being receipted.
    EXPECT_EQ(value("SELECT bettot AS v FROM lededata WHERE lidno = '00009002'"), "31/03/2024");
    EXPECT_FALSE(members().PanNewRec.visible());
    // After the failure the cashier must be able to go on, so Save and the member search have to
    // be enabled again.
    EXPECT_TRUE(receipts().SaveRec.enabled());
    EXPECT_TRUE(members().EditFind.enabled());
}

} // namespace
