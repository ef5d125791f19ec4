/*
 * Drives the member screen through its own boxes, lists and buttons, then reads the tables back
 * with separate queries, so a test covers the handler, the SQL and the stored text together. The
 * fixture lays down code lists, signs an operator in and shows the screen; a test then inserts its
 * policies and deduction rows before it opens a policy, because the screen reads them at that
 * point or when a payment method is chosen. Stored values are compared as text, dates as
 * dd/MM/yyyy. The later fixture moves the paid-until date over a second connection while the first
 * screen still shows the old one.
 */
#include "members/memberscreen.h"

#include "receipts/counterreceipt.h"
#include "shell/pleasewait.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The Contacts and Accounts tabs of the member screen over a few policies,
// with a town table in the edition settings.
class AccountsTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    // The town table is one settings line of NAME:code pairs parted by commas. A name may contain
    // a space, as PORT NOLLOTH does, and is matched in the case written here.
    AccountsTest()
        : MainWindow(QStringLiteral("TownPostalCodes=KORVASH:1200, DRAVELL:1500, PORT NOLLOTH:8280\n"))
    {
    }

    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion returns only from the function it stands in, so a failed base SetUp
        // comes back here as usual. Without this test the inserts below would run with no usable
        // database.
        if (HasFatalFailure())
            return;
        insertCodes(10, 1, testsupport::kPolicyStatuses);
        // The order is part of the data: codes count up from 1, so the betmet of a policy is "1"
        // for Cash, "3" for Debit Order, "4" for Debit + Stop Order and "6" for Stop Order.
        // Inserting a name in the middle shifts the numbers the tests expect.
        insertCodes(3, 1, {"Cash", "Direct Deposit", "Debit Order", "Debit + Stop Order", "Other", "Stop Order"});
        insertCodes(41, 1, {"DRAVELL", "KORVASH", "PORT NOLLOTH"});
        signIn(params(), "ann", "Korvash");
        // Has to follow the inserts above, since the screen's lists are filled from those rows.
        s().loadCodeLists(form.db());
        s().Members.show();
    }

    members::MemberScreen& s() { return *form.Members; }

    // Returns the row's tranid, the key that column() looks up. betmet is the payment method's
    // code as text, not its name.
    qint64 policy(const QString& lidno, const QString& betmet)
    {
        return insert("lededata", {{"lidno", lidno}, {"sur", "Mokoena"}, {"ini", "Thabo"}, {"status", "3"},
                                   {"branch", "Korvash"}, {"betmet", betmet}, {"initialpayment", "150"}});
    }
    // Fills just the bank half of a deduction row. The stop order columns stay unset, so a test
    // can tell which half a save has written.
    void bankRow(const QString& lidno, const QString& account)
    {
        insert("tbldebitorder", {{"lidno", lidno}, {"Rek_Naam", "T Mokoena"}, {"Rek_No", account},
                                 {"Tipe_Rek", "Cheque"}, {"BankName", "First Bank"}, {"TakKode", "250655"},
                                 {"Dat1", QDate(2015, 3, 1)}, {"Kere", "25"}});
    }
    // The counterpart of bankRow: the stop order half is filled and the bank columns stay unset.
    void stopRow(const QString& lidno)
    {
        insert("tbldebitorder", {{"lidno", lidno}, {"EmpName1", "03 SAPS"}, {"EmpName2", "07 Provincial"},
                                 {"SalNr", "SAL-77"}, {"PayerName", "P Dube"}, {"PayerID", "7001015009086"},
                                 {"StartStop", QDate(2016, 5, 1)}});
    }
    // Typing the full number is enough to load the policy, so it must already be in the table. If
    // the assertion fails, only this helper returns: the calling test runs on with the tab not
    // chosen.
    void openAccounts(const QString& lidno)
    {
        s().EditFind.type(lidno);
        ASSERT_EQ(form.member.CurrentMem, lidno);
        s().Pages.choose(s().AccountsTab);
    }
    /** The member's `tbldebitorder` rows, each as "column=value" for the columns asked. */
    QStringList deductionRows(const QString& lidno, const QStringList& columns)
    {
        // Sorting by tranid keeps the rows in a fixed order. A member without a row gives an empty
        // list and a doubled row gives two strings, so comparing the list also checks how many
        // rows there are.
        data::Query q(db(), "SELECT * FROM tbldebitorder WHERE lidno = :lidno ORDER BY tranid");
        q.bind("lidno", lidno).open();
        QStringList rows;
        for (; !q.eof(); q.next()) {
            QStringList cells;
            for (const QString& c : columns)
                cells << c + "=" + q.field(c).asString();
            // Gives for example "Rek_No=620012 Rek_Naam=T Mokoena". An empty column still leaves
            // its name, as in "SalNr=", so it cannot pass unnoticed.
            rows << cells.join(' ');
        }
        return rows;
    }
    QString column(const QString& table, const QString& col, qint64 id)
    {
        // Names of tables and columns cannot be bound as parameters, so they are put into the text
        // and only the id is bound. The end of the result is not tested here: the id must be that
        // of an existing row.
        data::Query q(db(), QString("SELECT %1 FROM %2 WHERE tranid = :id").arg(col, table));
        q.bind("id", id).open();
        return q.field(col).asString();
    }
    // Uses the desktop's fake clock, so the expected text does not hang on the real date of the
    // run.
    QString today() { return desktop.fakeClock().now().date().toString("dd/MM/yyyy"); }
};

// This list and the next name the two halves of one tbldebitorder row; joined, they read the whole
// row in a fixed order.
const QStringList kDebit = {"Rek_Naam", "Rek_No", "Tipe_Rek", "BankName", "TakKode", "Dat1", "Kere"};
const QStringList kStop = {"EmpName1", "EmpName2", "SalNr", "PayerName", "PayerID", "StartStop"};

TEST_F(AccountsTest, MethodChangesAndSavesWriteTheHalvesTheMethodNames)
{
    struct Case
    {
        const char* name;
        const char* betmet;
        // An empty function here means the policy starts without a deduction row; an empty edit
        // means the boxes are saved as the method choice left them.
        std::function<void(const QString&)> rows;
        const char* method;
        std::function<void(members::MemberScreen&)> edit;
        const char* savedBetmet;
        QStringList columns;
        QStringList expected;
    };
    // A start date nobody touched is stored as today, so the first case expects this text in Dat1
    // although its other bank fields are empty.
    const QString d = today();
    // Cash writes neither half: in the second case the 999 typed into the account box must not
    // reach the row, which stays in place with 620012.
    const Case cases[] = {
        {"cash to debit order, bank fields empty", "1", nullptr, "Debit Order", nullptr, "3", kDebit,
         {"Rek_Naam= Rek_No= Tipe_Rek= BankName= TakKode= Dat1=" + d + " Kere="}},
        {"debit order to cash", "3", [this](const QString& n) { bankRow(n, "620012"); }, "Cash",
         [](members::MemberScreen& m) { m.AccNr.setText("999"); }, "1", {"Rek_No", "Rek_Naam"},
         {"Rek_No=620012 Rek_Naam=T Mokoena"}},
        {"debit and stop order over a row", "4",
         [this](const QString& n) { bankRow(n, "620012"); },
         "Debit + Stop Order",
         [](members::MemberScreen& m) {
             // Only three boxes are changed over the existing row. Rek_Naam must come back as T
             // Mokoena, which shows that the save writes the loaded details along with the edited
             // ones.
             m.AccNr.setText("620099");
             m.EmpSal.setText("SAL-9");
             m.Empname1.setText("02 Education");
         },
         "4", {"Rek_No", "Rek_Naam", "SalNr", "EmpName1", "EmpName2"},
         {"Rek_No=620099 Rek_Naam=T Mokoena SalNr=SAL-9 EmpName1=02 Education EmpName2="}},
        {"debit and stop order without a row", "1", nullptr, "Debit + Stop Order",
         [](members::MemberScreen& m) {
             // Fills all thirteen boxes of both halves. The two dates differ by a month, so Dat1
             // and StartStop written the wrong way round would show.
             m.AccName.setText("L Mokoena");
             m.AccNr.setText("7001");
             m.AccTipe.setText("Savings");
             m.BankName.setText("Second Bank");
             m.BranchNr.setText("1234");
             m.StartDate.setDate(QDate(2024, 4, 1));
             m.BankDay.setText("15");
             m.Empname1.setText("01 Health");
             m.EmpName2.setText("Own Employer");
             m.EmpSal.setText("S1");
             m.EmpPayer.setText("L Mokoena");
             m.EmpPayerId.setText("8006150123084");
             m.EmpStartDate.setDate(QDate(2024, 5, 1));
         },
         "4", kDebit + kStop,
         {"Rek_Naam=L Mokoena Rek_No=7001 Tipe_Rek=Savings BankName=Second Bank TakKode=1234 Dat1=01/04/2024 "
          "Kere=15 EmpName1=01 Health EmpName2=Own Employer SalNr=S1 PayerName=L Mokoena PayerID=8006150123084 "
          "StartStop=01/05/2024"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives 00002001 to 00002004. With a policy of its own, a case cannot find a deduction row
        // left by the one before.
        const QString lidno = QString("0000200%1").arg(++n);
        const qint64 id = policy(lidno, c.betmet);
        if (c.rows)
            c.rows(lidno);
        openAccounts(lidno);
        // The method is chosen before the edits because the choice may read the stored details
        // into the boxes and would overwrite what was typed earlier.
        s().PayMeth.choose(QString(c.method));
        if (c.edit)
            c.edit(s());
        s().AccSave.click();
        EXPECT_EQ(column("lededata", "betmet", id), c.savedBetmet);
        EXPECT_EQ(deductionRows(lidno, c.columns), c.expected);
    }
    // One entry for each of the four saves, the change to cash included.
    EXPECT_EQ(auditCount("Account details updated."), 4);
    EXPECT_FALSE(form.PleaseWait->PleaseWait.visible());
    EXPECT_TRUE(desktop.errors().isEmpty());
}

TEST_F(AccountsTest, AccountSaveWritesTheAccountColumns)
{
    const qint64 id = policy("00002001", "1");
    openAccounts("00002001");
    s().JoinDat.setDate(QDate(2015, 2, 1));
    s().ClaimDat.setDate(QDate(2015, 8, 1));
    s().PaidTo.setDate(QDate(2024, 2, 29));
    s().BenName.setText("Lerato Mokoena");
    s().BenId.setText("8006150123084");
    s().BenRel.setText("Spouse");
    s().GroupSc.setText("Health Dept");
    s().CanCode.setText("");
    s().MemberBranch.setText("Dravell");
    s().Edit171.setText("Pay Point 4");
    s().AccSave.click();
    // Follows the order of the column names in the loop below, not the order in which the boxes
    // were set: the joining date comes last.
    const QStringList expected = {"01/08/2015", "29/02/2024", "Lerato Mokoena", "8006150123084", "Spouse",
                                  "Health Dept", "", "Dravell", "Pay Point 4", "01/02/2015"};
    QStringList stored;
    for (const char* c : {"eisdat", "bettot", "benefname", "benefid", "benefrelation", "groupsc", "cancode", "branch",
                          "paypoint", "joindat"})
        stored << column("lededata", c, id);
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(rowCount("tbldebitorder"), 0); // cash keeps no deduction row
}

TEST_F(AccountsTest, PanelsFollowTheMethodAndTheSwitch)
{
    struct Case
    {
        const char* method;
        std::vector<const char*> switches; // pressed in turn after choosing
        bool debit, stop, switchesShown;
    };
    // The cases run one after another on the same open policy, so a choice must also undo what the
    // previous one showed. With both methods the debit panel comes first; Switch1 brings up the
    // stop order panel and Switch2 goes back.
    const Case cases[] = {
        {"Cash", {}, false, false, false},
        {"Debit Order", {}, true, false, false},
        {"Stop Order", {}, false, true, false},
        {"Debit + Stop Order", {}, true, false, true},
        {"Debit + Stop Order", {"Switch1"}, false, true, true},
        {"Debit + Stop Order", {"Switch1", "Switch2"}, true, false, true},
        {"Direct Deposit", {}, false, false, false},
    };
    policy("00002001", "1");
    openAccounts("00002001");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + std::to_string(c.switches.size()));
        s().PayMeth.choose(QString(c.method));
        for (const char* sw : c.switches)
            form.get<ui::Button>(sw).click();
        EXPECT_EQ(s().PanDebit.visible(), c.debit);
        EXPECT_EQ(s().PanStop.visible(), c.stop);
        EXPECT_EQ(s().Switch1.visible(), c.switchesShown);
        EXPECT_EQ(s().Switch2.visible(), c.switchesShown);
    }
    // Moving between the panels reads nothing again: the details are read once per member.
    EXPECT_TRUE(form.member.DebitLoaded);
    EXPECT_TRUE(form.member.StopLoaded);
}

TEST_F(AccountsTest, EitherPolicyOfASharedAccountNamesTheOther)
{
    // Only the first policy pays by debit order, and only the first two get a bank row, both with
    // account 620012. The third is there to show that the warning goes away.
    policy("00002001", "3");
    policy("00002002", "1");
    policy("00002003", "1");
    bankRow("00002001", "620012");
    bankRow("00002002", "620012");
    openAccounts("00002001");
    EXPECT_TRUE(s().Label846.visible());
    EXPECT_EQ(s().Label846.caption(), "Member 00002002 has the same bank acc nr !");

    // The other policy pays cash: choosing a debit order reads its bank details.
    openAccounts("00002002");
    // While the policy pays cash its bank panel stays hidden, though the row exists. The warning
    // is therefore checked again after the method is chosen.
    EXPECT_FALSE(s().PanDebit.visible());
    s().PayMeth.choose(QString("Debit Order"));
    EXPECT_EQ(s().AccNr.text(), "620012");
    EXPECT_TRUE(s().Label846.visible());
    EXPECT_EQ(s().Label846.caption(), "Member 00002001 has the same bank acc nr !");

    // A policy without bank details shows no warning left from the one before.
    openAccounts("00002003");
    s().PayMeth.choose(QString("Debit Order"));
    EXPECT_EQ(s().AccNr.text(), "");
    EXPECT_FALSE(s().Label846.visible());
}

TEST_F(AccountsTest, DebitAndStopOrderNeverSavesTheMemberBeforesStopOrder)
{
    policy("00002001", "6");
    policy("00002002", "1");
    stopRow("00002001");
    openAccounts("00002001");
    ASSERT_TRUE(s().PanStop.visible());
    ASSERT_EQ(s().EmpSal.text(), "SAL-77");

    // The second policy has no deduction row, while the boxes were last filled with SAL-77 from
    // the first. Choosing a method that uses the stop order half must empty them, or the save
    // would copy one member's employer details to another.
    openAccounts("00002002");
    s().PayMeth.choose(QString("Debit + Stop Order"));
    EXPECT_EQ(s().EmpSal.text(), "");
    EXPECT_EQ(s().EmpPayer.text(), "");
    s().AccSave.click();
    EXPECT_EQ(deductionRows("00002002", kStop),
              QStringList{"EmpName1= EmpName2= SalNr= PayerName= PayerID= StartStop=" + today()});
    // The first policy's row must also be untouched: the save goes by the member now open.
    EXPECT_EQ(deductionRows("00002001", {"SalNr"}), QStringList{"SalNr=SAL-77"});
}

TEST_F(AccountsTest, TownsOfTheTableFillTheirCodeExactly)
{
    const qint64 id = policy("00002001", "1");
    s().EditFind.type("00002001");
    s().Pages.choose(s().ContactsTab);
    // The names offered stand in the order of code list 41, whereas the settings line begins with
    // KORVASH.
    ASSERT_EQ(s().madd3.items(), (QStringList{"DRAVELL", "KORVASH", "PORT NOLLOTH"}));
    s().madd3.choose(QString("KORVASH"));
    EXPECT_EQ(s().MCode.text(), "1200");
    s().madd3.type("PORT NOLLOTH");
    EXPECT_EQ(s().MCode.text(), "8280");
    s().madd3.type("dravell");
    EXPECT_EQ(s().MCode.text(), "8280"); // not in the table as typed
    s().madd3.type("Somewhere Else");
    EXPECT_EQ(s().MCode.text(), "8280");

    // The new-member form's town list reads the same table.
    members::NewMemberForm& f = s().NewMember;
    f.PanNewMem.show();
    // The form is shown directly here, so the test supplies the town names itself.
    f.npadd3.setItems({"DRAVELL", "KORVASH"});
    f.npadd3.choose(QString("DRAVELL"));
    EXPECT_EQ(f.NPAddCode.text(), "1500");
    f.npadd3.type("Dravell");
    EXPECT_EQ(f.NPAddCode.text(), "1500");

    // The contacts save stores the boxes as they stand.
    s().SaveCont.click();
    // A town outside the table is stored as typed, together with the code left by the last match,
    // 8280 from PORT NOLLOTH.
    EXPECT_EQ(column("lededata", "city", id), "Somewhere Else");
    EXPECT_EQ(column("lededata", "zip", id), "8280");
}

TEST_F(AccountsTest, ContactSaveWritesTheElevenColumns)
{
    const qint64 id = policy("00002001", "1");
    s().EditFind.type("00002001");
    s().Pages.choose(s().ContactsTab);
    // Ten boxes with the column each is stored in; the town list madd3 with its column city makes
    // the eleventh.
    const std::pair<ui::Edit*, const char*> boxes[] = {
        {&s().MAdd1, "pobox"},    {&s().Madd2, "street"},   {&s().MCode, "zip"},      {&s().PAdd1, "physline1"},
        {&s().PAdd2, "physline2"}, {&s().PAdd3, "physline3"}, {&s().PCode, "physcode"}, {&s().TelH, "telh"},
        {&s().TelW, "telw"},      {&s().Cell, "opmaak"}};
    for (const auto& [box, col] : boxes)
        box->type(QString("new ") + col);
    // Choosing the town comes after the loop and puts its own code, 1500, over the text typed into
    // MCode. The next line clears that again, so an empty zip afterwards proves that the box was
    // saved and not the town's code.
    s().madd3.type("DRAVELL");
    s().MCode.type(""); // an empty box is stored empty
    s().SaveCont.click();
    // Compares with what the box holds, not with what was typed, so a box that limits its length
    // does not upset the test.
    for (const auto& [box, col] : boxes)
        EXPECT_EQ(column("lededata", col, id), box->text()) << col;
    EXPECT_EQ(column("lededata", "city", id), "DRAVELL");
    EXPECT_EQ(column("lededata", "zip", id), "");
    EXPECT_EQ(auditCount("Contact details updated."), 1);
    EXPECT_FALSE(form.PleaseWait->PleaseWait.visible());
}

TEST_F(AccountsTest, SavesWithoutTheirRightWriteNothing)
{
    const qint64 id = policy("00002001", "1");
    openAccounts("00002001");
    // Taken away once the tab is open, so the policy is loaded normally and only the saves meet
    // the missing rights.
    form.login.SecureString = testsupport::rightsWithout({2, 4});
    s().Cell.setText("082 000 0000");
    s().PayMeth.setItemIndex(2); // "Debit Order"
    // Reached from code, as other screens reach them: the handlers test the rights themselves.
    s().SaveContClick();
    s().AccSaveClick();
    EXPECT_EQ(column("lededata", "opmaak", id), "");
    // A save that went through would have made this "3", the code of the method selected above.
    EXPECT_EQ(column("lededata", "betmet", id), "1");
    EXPECT_EQ(rowCount("tbldebitorder"), 0);
    EXPECT_EQ(auditCount("Contact details updated."), 0);
    EXPECT_EQ(auditCount("Account details updated."), 0);
    EXPECT_FALSE(form.PleaseWait->PleaseWait.visible());
}

TEST_F(AccountsTest, BankFeesAddARowOnEverySave)
{
    policy("00002001", "3");
    bankRow("00002001", "620012");
    openAccounts("00002001");
    members::BankFeesPanel& b = s().BankFees;
    s().Button21.click();
    ASSERT_TRUE(b.LoadBank.visible());
    EXPECT_FALSE(b.Label398.visible());
    EXPECT_EQ(b.FeesDate.date(), desktop.fakeClock().now().date());
    EXPECT_TRUE(b.FeesAmount.focused());

    b.FeesAmount.type("150");
    b.FeesDescr.type("Returned debit");
    // The tick turns the sign of the amount: 150 is stored as -150. It is taken off again before
    // the second save, which is stored as a positive 1234.
    b.FeesCan.toggle();
    b.FeesSave.click();
    EXPECT_TRUE(b.Label398.visible());
    b.FeesCan.toggle();
    b.FeesAmount.type("12345"); // four digits at most
    b.FeesSave.click();

    data::Query q(db(), "SELECT * FROM bankfees ORDER BY tranid");
    q.open();
    QStringList rows;
    for (; !q.eof(); q.next())
        rows << QStringList{q.field("lidno").asString(), q.field("feesmonth").asString(),
                            q.field("feesamount").asString(), q.field("description").asString(),
                            q.field("operator").asString()}
                    .join('|');
    const QString d = today();
    EXPECT_EQ(rows, (QStringList{"00002001|" + d + "|-150|Returned debit|ann", "00002001|" + d + "|1234|Returned debit|ann"}));
    // Saving leaves the panel open with the description still in its box, which is why the second
    // row carries it without retyping. Cancel closes the panel, and opening it again clears the
    // boxes.
    EXPECT_TRUE(b.LoadBank.visible());

    b.FeesCancel.click();
    EXPECT_FALSE(b.LoadBank.visible());
    s().Button21.click();
    EXPECT_EQ(b.FeesAmount.text(), "");
    EXPECT_EQ(b.FeesDescr.text(), "");
    EXPECT_FALSE(b.Label398.visible());
}

} // namespace

namespace {

// The Accounts tab left open at one desk while a counter receipt is taken
// on the same policy at another, on a connection of its own.
class AccountsAfterAReceipt : public AccountsTest
{
protected:
    qint64 paidPolicy(const QString& lidno)
    {
        const qint64 id = policy(lidno, "1");
        // The paid-until date lies at a month's end on purpose: one month on from 31 January 2024
        // is 29 February, the date the tests look for after the receipt.
        update("lededata", id, {{"bettot", QDate(2024, 1, 31)}});
        return id;
    }
    void receiptAtAnotherDesk(const QString& lidno)
    {
        // The receipt names this branch, so its row with the next receipt number goes in first. A
        // second call in one test would insert the branch again.
        insert("branch", {{"branchname", "Dravell"}, {"NextRec", "501"}});
        receipts::CounterReceipt r;
        r.member = lidno;
        r.allPremie = r.amount = "150";
        r.branch = "Dravell";
        r.operatorName = "Pieter de Villiers-Ngcobo";
        r.payerName = "Mkhize, Nomsa";
        // A connection of its own to the same database: the open screen is not told of the change
        // and goes on showing the old date.
        data::Connection other(params());
        ASSERT_EQ(receipts::SaveCounterReceipt(other, r, "Receipt").outcome, receipts::SaveOutcome::Saved);
    }
};

TEST_F(AccountsAfterAReceipt, ASaveThatLeftThePaidUntilDateAloneKeepsTheReceiptsMonth)
{
    const qint64 id = paidPolicy("00002101");
    openAccounts("00002101");
    ASSERT_EQ(s().PaidTo.date(), QDate(2024, 1, 31));
    receiptAtAnotherDesk("00002101");
    // The box now holds an accent, an apostrophe, a comma and double quotes, all of which must
    // reach the column unchanged.
    s().BenName.setText("Zo\u00eb O'Brien, \"Lerato\"");
    s().AccSave.click();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    // The screen still showed 31 January when it was saved. Writing that untouched date back would
    // take away the month just paid.
    EXPECT_EQ(column("lededata", "bettot", id), "29/02/2024") << "the receipt's month undone";
    EXPECT_EQ(column("lededata", "benefname", id), "Zo\u00eb O'Brien, \"Lerato\"");
    EXPECT_EQ(auditCount("Account details updated."), 1);
}

TEST_F(AccountsAfterAReceipt, ADateChangedOnAStaleScreenSavesNothingAndShowsThePolicyAsItIs)
{
    const qint64 id = paidPolicy("00002102");
    openAccounts("00002102");
    receiptAtAnotherDesk("00002102");
    // The operator's date conflicts with the stored one: the screen was loaded with 31 January,
    // the table now says 29 February. The save is refused as a whole, so the beneficiary typed
    // next is not stored either.
    s().PaidTo.setDate(QDate(2024, 6, 30));
    s().BenName.setText("Lerato Mokoena");
    s().AccSave.click();
    EXPECT_EQ(column("lededata", "bettot", id), "29/02/2024");
    EXPECT_EQ(column("lededata", "benefname", id), "");
    EXPECT_EQ(auditCount("Account details updated."), 0);
    ASSERT_FALSE(desktop.messages().empty());
    EXPECT_EQ(desktop.messages().back().text, members::MemberScreen::PaidToChangedElsewhere);
    EXPECT_EQ(s().PaidTo.date(), QDate(2024, 2, 29)) << "reloaded";
    EXPECT_EQ(s().Pages.activePage(), &s().AccountsTab);

    // Changed again on the reloaded policy, it is saved; and saved twice from the same screen too.
    s().PaidTo.setDate(QDate(2024, 6, 30));
    s().AccSave.click();
    EXPECT_EQ(column("lededata", "bettot", id), "30/06/2024");
    // The first save must also renew the date the screen compares with. If it still held 29
    // February, this second save would mistake the screen's own 30 June for a change made
    // elsewhere.
    s().PaidTo.setDate(QDate(2024, 7, 31));
    s().AccSave.click();
    EXPECT_EQ(column("lededata", "bettot", id), "31/07/2024");
    // Two saves went through; the refused one left no audit entry.
    EXPECT_EQ(auditCount("Account details updated."), 2);
}

} // namespace
