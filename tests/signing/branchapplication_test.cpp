// The branch application screen against the real server: the plan and its
// premium, the identity-number checks, the dependant rows, the save of a
// branch without pad signing, and the first receipt with its slip.
#include "amendments/amendmentscreens.h"
#include "amendments/branchnewsave.h"
#include "amendments/branchnewscreen.h"
#include "amendments/newmemberreceipt.h"
#include "members/telesalesscreen.h"
#include "print/printers.h"
#include "print/printthread.h"
#include "receipts/slipnotes.h"
#include "shell/tform1.h"
#include "signing/launchers.h"
#include "support/mainwindowfixture.h"
#include "support/printserver.h"

#include <gtest/gtest.h>

namespace {

// The first six digits of these numbers are a birth date, year, month, day. Doubling alternate
// digits from the right and adding the digits up gives 40 for ValidId, a multiple of ten; the 8 at
// the end of WrongCheckDigit makes it 41.
const QString ValidId = QStringLiteral("8001015009087");
const QString WrongCheckDigit = QStringLiteral("8001015009088");
// Starts with 010523, so it also covers a year written 01 that has to be read as 2001 when the age
// is worked out.
const QString Born2001 = QStringLiteral("0105235800080");
const QString ChildId = QStringLiteral("1503105001087");
const QString OtherId = QStringLiteral("1207040101081");

const QStringList Relations = {QStringLiteral("MEMBER"), QStringLiteral("SPOUSE"), QStringLiteral("Child")};
// Position of "Child" in Relations. The two must change together, because dependantRow() chooses
// by index and the premium test counts rows with this relation.
constexpr int ChildIndex = 2;

// Fixture that joins a database with a main window. Each test starts as ann of Lowveld with the
// application screen open; at() switches branch or user and opens it again, capture() fills an
// application, and receive() takes the first receipt. What a test writes to the database stays
// through its at() calls, so row counts add up.
class BranchApplicationTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    // This setting puts the user Piet in the advice flow, while ann stays in the plain one. Tests
    // pick a flow by the name they give to at().
    BranchApplicationTest()
        : MainWindow(QStringLiteral("RecordOfAdviceOperators=Piet"))
    {
    }

    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the inserts below would run against a database that did not come up.
        if (HasFatalFailure())
            return;
        // These two plans have a generics row; "No Code" in open() has none on purpose, which is
        // how the premium test reaches a premium of 0.
        plan(17, "Family 100", "100");
        plan(18, "Single 50", "50");
        insert("install", {{"Inst_Id", "HQ1"}, {"inst_naam", "VLM"}});
        // The first receipt holds its branch's row, as every receipt of the branch does.
        for (const char* branch : {"Lowveld", "Quellmar"})
            insert("branch", {{"branchname", branch}, {"NextRec", "7000"}});
        // Fixed before the screen opens, because expected results are worked out from this day:
        // ages, the join date 2026/07/01 and "Paid On : 15/06/2026".
        desktop.fakeClock().set(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
        signIn(params(), "ann", "Lowveld");
        shell::LoginState& login = form.login;
        // Printing is off by default, so receipt tests need no printer; the two slip tests switch
        // it on themselves.
        login.PrinterOn = "N";
        login.PrintSpaceRec = 30;
        login.recHeader = {"VLM", "Lowveld Road 1", "Header three", "Header four"};
        login.recFooter = {"Footer one", "", "", ""};
        login.BrTel = "013 555 0101";
        open();
    }

    // Adds a plan the screen can price. The premium is stored as text in GenericDescriptionAFR,
    // and the id is what the screen keeps in newmempol once the plan is chosen.
    void plan(int id, const char* name, const char* premium)
    {
        insert("generics", {{"GenGroupID", 33}, {"GenericID", id}, {"GenericDescriptionENG", name},
                            {"GenericDescriptionAFR", premium}, {"BranchDesc", name}});
    }

    amendments::BranchNewScreen& s() { return form.amendmentScreens->BranchNew; }

    /** Members > "Branch New", with the lists login fills. */
    void open()
    {
        s().Brpol.setItems({"Family 100", "Single 50", "No Code"});
        // Dependant rows are numbered from 1 to 9, not from 0.
        for (int n = 1; n <= 9; ++n)
            s().dependant(n).relation->setItems(Relations);
        form.get<ui::MenuItem>("BranchNew1").click();
        ASSERT_TRUE(s().BranchNew.visible());
    }
    // Changes the login fields directly, without a new sign-in, and opens the screen again for a
    // fresh application. The user name falls back to ann, so a call that leaves it out also ends
    // the advice flow.
    void at(const QString& branch, const QString& name = "ann")
    {
        form.login.UserBranch = branch;
        form.login.UserName = name;
        open();
    }

    /** The operator moves on from the box. */
    void leave(ui::Control& c)
    {
        // The box needs the focus first, as only a box that has it can lose it. Moving to Edit787
        // then sets off the work done on leaving, such as the identity check or the reveal of the
        // next dependant row.
        c.focus();
        s().Edit787.focus();
    }

    // Fills one dependant and leaves the surname, which reveals row n + 1. Call it in rising order
    // from row 1 so that each row is there to type in. A negative relation leaves the list
    // unchosen.
    void dependantRow(int n, const QString& surname, int relation = ChildIndex)
    {
        const auto& r = s().dependant(n);
        r.surname->type(surname);
        leave(*r.surname);
        if (relation >= 0)
            r.relation->choose(relation);
    }

    /** An applicant with everything the save needs. */
    void capture(const QString& id = ValidId, const QString& planName = "Family 100")
    {
        s().BrSur.type("Mokoena");
        s().brfirst.type("Thabo");
        s().brid.type(id);
        // Leaving the box runs the identity check that decides whether SaveBrNew and DoNewRec are
        // enabled.
        leave(s().brid);
        // The premium is worked out at this choice, so dependants that should count towards it
        // must be entered before capture() is called.
        s().Brpol.choose(planName);
        s().ComboBox313.choose("Cash");
        s().ComboBox316.choose("Married");
        s().ComboBox314.choose("Mr");
    }

    QString cell(const QString& column, qint64 tranid)
    {
        // Dates as year/month/day, the form the queue shows them in.
        data::Query q(db(), QStringLiteral("SELECT IF(`%1` REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$', "
                                           "DATE_FORMAT(`%1`, '%Y/%m/%d'), `%1`) AS v "
                                           "FROM branchmember WHERE tranid = :t")
                                .arg(column));
        q.bind("t", tranid);
        q.open();
        return q.eof() ? QStringLiteral("<none>") : q.field("v").asString();
    }
    // The tranid that the screen holds for its own application, which need not be the highest in
    // the table: the two-saves test inserts a later row and still finds the right one.
    qint64 newest() { return s().newmemid.toLongLong(); }

    /** "Receipt", the amount, "OK". */
    void receive(const QString& amount, bool joiningFee = false)
    {
        // A failed ASSERT here leaves only this helper, and the test goes on with its own checks.
        s().DoNewRec.click();
        ASSERT_TRUE(s().NewMemRec.visible());
        if (joiningFee)
            s().JoinFee.toggle();
        // With the joining fee ticked the screen fills in the amount and locks the box, so the
        // amount passed in is then ignored.
        if (!s().NewAmPaid.readOnly())
            s().NewAmPaid.type(amount);
        s().OKNewMemRec.click();
    }
};

TEST_F(BranchApplicationTest, ThePlanGivesThePremiumAndEveryChildBeyondSixCostsTen)
{
    // Lowveld takes the plan's stored premium and adds ten for each child over six: 7 children
    // give 100 + 10 = 110, and 9 give 130. The Quellmar plan names have no row from plan(), yet
    // they still have a premium.
    const struct
    {
        const char* branch;
        const char* plan;
        int children;
        const char* premium;
    } cases[] = {
        {"Lowveld", "Family 100", 7, "110"}, {"Lowveld", "Family 100", 6, "100"}, {"Lowveld", "Family 100", 9, "130"},
        {"Lowveld", "No Code", 0, "0"},      {"Quellmar", "Economy", 7, "50"},    {"Quellmar", "Luxury", 0, "100"},
        {"Quellmar", "Economy Single", 0, "30"}, {"Quellmar", "Luxury Single", 0, "60"},
        {"Quellmar", "Pensioner Single", 0, "70"}, {"Quellmar", "Vintage", 0, "70"},
    };
    for (const auto& c : cases) {
        // Opening again clears the last case's dependants. Without it the case with 6 children
        // would still hold the 7 entered before it.
        at(c.branch);
        // The children go in before the plan, because choosing the plan is what counts them.
        for (int n = 1; n <= c.children; ++n)
            dependantRow(n, QStringLiteral("Child %1").arg(n));
        s().Brpol.choose(c.plan);
        EXPECT_EQ(s().brPrem.text(), c.premium) << c.branch << " " << c.plan << " " << c.children;
    }

    at("Lowveld");
    s().Brpol.choose("Family 100");
    EXPECT_EQ(s().newmempol, "17");
    // Eight children would make 120 if the premium followed the rows; it stays at 100 because the
    // plan was chosen first.
    for (int n = 1; n <= 8; ++n)
        dependantRow(n, QStringLiteral("Child %1").arg(n));
    EXPECT_EQ(s().brPrem.text(), "100") << "children added after the plan change nothing";
}

TEST_F(BranchApplicationTest, TheIdentityNumberOpensTheButtonsOrTheErrorPanel)
{
    s().brid.type(ValidId);
    leave(s().brid);
    EXPECT_FALSE(s().IDErr1.visible());
    EXPECT_TRUE(s().SaveBrNew.enabled());
    EXPECT_TRUE(s().DoNewRec.enabled());

    // A wrong last digit, an empty box and a number one digit short all end in the same panel.
    for (const QString& bad : {WrongCheckDigit, QString(), QStringLiteral("800101500908")}) {
        s().brid.type(bad);
        leave(s().brid);
        EXPECT_TRUE(s().IDErr1.visible()) << bad.toStdString();
        EXPECT_FALSE(s().SaveBrNew.enabled()) << bad.toStdString();
        EXPECT_FALSE(s().DoNewRec.enabled()) << bad.toStdString();
        // Closing the panel puts the cursor back in the box, so the operator can correct the
        // number at once.
        s().OkIDErr.click();
        EXPECT_FALSE(s().IDErr1.visible());
        EXPECT_TRUE(s().brid.focused());
    }

    s().brid.type(Born2001);
    leave(s().brid);
    // 9154 days divided by 365.25 is 25.06.
    EXPECT_EQ(s().Edit11.text(), "25.06"); // 23 May 2001 to 15 June 2026
}

TEST_F(BranchApplicationTest, ANumberInUseShowsTheWarningAndStopsTheButtons)
{
    // The same number can be held by a main member (lededata) or by a dependant (afhank); both
    // count as in use here, each under its own status.
    insert("lededata", {{"lidno", "00001234"}, {"idno", ValidId}, {"status", "3"}});
    insert("afhank", {{"lidno", "00001234"}, {"idno", OtherId}, {"status", "RE-JOINED"}});
    const struct
    {
        const char* user;
        QString id;
        // The expected state of the two buttons. The warning label shows in all four cases; only
        // the save differs, for Piet with a main member's number.
        bool save, receipt;
    } cases[] = {
        {"ann", ValidId, false, false},
        {"ann", OtherId, false, false},
        {"Piet", ValidId, true, false}, // the advice flow sends a policy in force to the override
        {"Piet", OtherId, false, false},
    };
    for (const auto& c : cases) {
        at("Lowveld", c.user);
        s().brid.type(c.id);
        leave(s().brid);
        EXPECT_TRUE(s().Label529.visible()) << c.user << " " << c.id.toStdString();
        EXPECT_EQ(s().SaveBrNew.enabled(), c.save) << c.user << " " << c.id.toStdString();
        EXPECT_EQ(s().DoNewRec.enabled(), c.receipt) << c.user << " " << c.id.toStdString();
    }
    // A free number after the warnings shows that neither the label nor the blocking carries over
    // to a new application.
    at("Lowveld");
    s().brid.type(Born2001);
    leave(s().brid);
    EXPECT_FALSE(s().Label529.visible());
}

TEST_F(BranchApplicationTest, ADependantNumberInUseTurnsRedAndBlocksTheSaveAndTheReceipt)
{
    // SUSPENDED still counts as in use, CANCELLED does not, so OtherId is accepted although afhank
    // holds it.
    insert("afhank", {{"lidno", "00001234"}, {"idno", ChildId}, {"status", "SUSPENDED"}});
    insert("afhank", {{"lidno", "00001235"}, {"idno", OtherId}, {"status", "CANCELLED"}});
    const auto& row = s().dependant(1);

    // No leave() is needed here: a dependant's number is checked as it is typed, unlike the
    // applicant's.
    row.idNumber->type(OtherId);
    EXPECT_EQ(row.idNumber->text(), OtherId);
    EXPECT_NE(row.idNumber->fontColour(), ui::colour::Red);
    // 5094 days divided by 365.25 is 13.946, so the caption is cut after two decimals, not
    // rounded.
    EXPECT_EQ(row.age->caption(), "13.94"); // 4 July 2012 to 15 June 2026

    row.idNumber->type(ChildId);
    // The warning text replaces the number in the box itself, so what was typed is gone and has to
    // be entered again.
    EXPECT_EQ(row.idNumber->text(), "Id used !!!");
    EXPECT_EQ(row.idNumber->fontColour(), ui::colour::Red);

    // Everything else the save needs is now filled in, which leaves the red dependant as the one
    // reason for both refusals.
    capture();
    s().SaveBrNew.click();
    s().DoNewRec.click();
    EXPECT_EQ(rowCount("branchmember"), 0);
    EXPECT_FALSE(s().NewMemRec.visible());

    // An accepted number clears the red and lifts the block, with nothing to reset by hand.
    row.idNumber->type(OtherId);
    EXPECT_NE(row.idNumber->fontColour(), ui::colour::Red);
    s().SaveBrNew.click();
    EXPECT_EQ(rowCount("branchmember"), 1);
}

TEST_F(BranchApplicationTest, LeavingASurnameRevealsTheNextRowOnlyWithTextAndOnce)
{
    // Leaving row 1 reveals row 2, and leaving row 2 reveals row 3, which is the first one left
    // empty.
    dependantRow(1, "Dep one");
    dependantRow(2, "Dep two");
    EXPECT_TRUE(s().dependant(3).surname->visible());
    leave(*s().dependant(3).surname); // row 3 left empty
    EXPECT_FALSE(s().dependant(4).surname->visible());
    EXPECT_FALSE(s().dependant(4).relation->visible());

    // Going back to row 1 keeps what row 2 holds.
    s().dependant(2).idNumber->type(OtherId);
    // Row 2 is already showing, so leaving row 1 again must not set it up anew, or its surname and
    // number would be lost.
    leave(*s().dependant(1).surname);
    EXPECT_EQ(s().dependant(2).surname->text(), "Dep two");
    EXPECT_EQ(s().dependant(2).idNumber->text(), OtherId);

    // The tele-sales sheet's surnames reveal this screen's rows.
    form.Telesales->Telesales.show();
    form.Telesales->Telesales.bringToFront();
    form.Telesales->Edit374.type("Someone");
    leave(form.Telesales->Edit374);
    EXPECT_FALSE(s().dependant(4).surname->visible()) << "row 3 of this screen is still empty";
    // Set without entering the box, so the reveal of row 4 can come only from leaving the
    // tele-sales box on the next line.
    s().dependant(3).surname->setText("Dep three");
    leave(form.Telesales->Edit374);
    EXPECT_TRUE(s().dependant(4).surname->visible());
}

TEST_F(BranchApplicationTest, TwoSavesInAVisitAreOneRowWaitingAgainOnClose)
{
    // An earlier application with the same identity number. The screen has to find its own row by
    // tranid; a lookup by IdNo would hit this one too.
    const qint64 older = insert("branchmember", {{"IdNo", ValidId}, {"SurName", "Earlier"}, {"Status", "Waiting"}});
    capture();
    // Saved with no relation chosen, which is stored as the list's index -1.
    dependantRow(1, "Mokoena", -1);
    s().SaveBrNew.click();
    EXPECT_EQ(form.Launchers->Label2565.caption(), "start");
    ASSERT_TRUE(s().NewmemSaved);
    const qint64 mine = newest();
    EXPECT_NE(mine, older);
    EXPECT_EQ(cell("Status", mine), "Waiting");
    // A save before any receipt already puts the identity number in RecNr.
    EXPECT_EQ(cell("RecNr", mine), ValidId);
    EXPECT_EQ(cell("AmountPaid", mine), "100");
    // With the clock at 15 June 2026, the join date is the first of the next month.
    EXPECT_EQ(cell("JoinDate", mine), "2026/07/01");
    EXPECT_EQ(cell("Depen1relation", mine), "-1");
    EXPECT_EQ(cell("paymeth", mine), "Cash");
    EXPECT_EQ(cell("married", mine), "Married");
    EXPECT_EQ(cell("branch", mine), "Lowveld");
    EXPECT_EQ(cell("Operator", mine), "ann");

    // Another branch saves an application for the same number meanwhile: it keeps its own row.
    const qint64 elsewhere =
        insert("branchmember", {{"IdNo", ValidId}, {"SurName", "Elsewhere"}, {"Status", "Waiting"}});
    s().BrSur.type("Mokoena-Dlamini");
    s().SaveBrNew.click();
    EXPECT_EQ(rowCount("branchmember"), 3);
    // The first save inserts the row as Waiting; the second updates it and turns it Busy, and
    // closing the screen makes it Waiting again.
    EXPECT_EQ(cell("Status", mine), "Busy");
    EXPECT_EQ(cell("SurName", mine), "Mokoena-Dlamini");
    s().CloseBrNew.click();
    EXPECT_FALSE(s().BranchNew.visible());
    EXPECT_EQ(s().Label2796.caption(), "0");
    EXPECT_EQ(cell("Status", mine), "Waiting");
    for (qint64 other : {older, elsewhere}) {
        EXPECT_EQ(cell("Status", other), "Waiting");
        EXPECT_NE(cell("SurName", other), "Mokoena-Dlamini");
    }
}

TEST_F(BranchApplicationTest, WithoutPaymentMethodOrMaritalStatusNothingIsSavedAndTheCursorGoesThere)
{
    const struct
    {
        bool method, status;
        const char* focus;
    } cases[] = {{false, true, "ComboBox313"}, {true, false, "ComboBox316"}, {false, false, "ComboBox316"}};
    // With both missing the cursor goes to ComboBox316, so the marital status comes before the
    // payment method.
    for (const auto& c : cases) {
        at("Lowveld");
        capture();
        // capture() chooses both values, so they are cleared after it; an index of -1 means
        // nothing is chosen.
        if (!c.method)
            s().ComboBox313.setItemIndex(-1);
        if (!c.status)
            s().ComboBox316.setItemIndex(-1);
        s().SaveBrNew.click();
        EXPECT_EQ(rowCount("branchmember"), 0);
        EXPECT_TRUE(form.get<ui::Control>(c.focus).focused()) << c.focus;
    }
    // In the advice flow the save goes on to the signing, which writes the row.
    at("Lowveld", "Piet");
    capture();
    s().SaveBrNew.click();
    EXPECT_EQ(rowCount("branchmember"), 0);
}

// Tests the two date rules directly, with no database or window.
TEST(FirstReceiptRules, MonthsAndPaidUntil)
{
    // A join day before the 15th makes that month the first one paid, a later day starts with the
    // next month. Joining on 20 January with 150 / 50 = 3 months covers February to April. 14
    // March with one month ends on 31 March, 15 March on 30 April. The last two cases cover a leap
    // February and the step into a new year.
    const struct
    {
        int amount, premium;
        bool fee, quellmar;
        QDate join, paidUntil;
    } cases[] = {
        {150, 50, false, false, {2026, 1, 20}, {2026, 4, 30}},
        {50, 50, false, false, {2026, 3, 14}, {2026, 3, 31}},
        {50, 50, false, false, {2026, 3, 15}, {2026, 4, 30}},
        {150, 50, false, true, {2026, 3, 1}, {2026, 3, 31}},   // (150 - 100) / 50: one month
        {80, 80, true, false, {2026, 3, 1}, {2026, 3, 31}},    // the joining fee: one month
        {100, 50, false, false, {2024, 1, 1}, {2024, 2, 29}},
        {100, 50, false, false, {2026, 12, 20}, {2027, 2, 28}},
    };
    for (const auto& c : cases) {
        const int months = amendments::FirstReceiptMonths(c.amount, c.premium, c.fee, c.quellmar);
        EXPECT_EQ(amendments::FirstReceiptPaidUntil(c.join, months), c.paidUntil)
            << c.amount << "/" << c.premium << " " << c.join.toString(Qt::ISODate).toStdString();
    }
    // The loop sees only the end date, which both functions shape. These check the month count
    // alone: 150 / 50 = 3, and (150 - 100) / 50 = 1 for Quellmar.
    EXPECT_EQ(amendments::FirstReceiptMonths(150, 50, false, false), 3);
    EXPECT_EQ(amendments::FirstReceiptMonths(150, 50, false, true), 1);
}

TEST_F(BranchApplicationTest, AReceiptBeforeAnySaveInsertsABusyRowWithoutDetails)
{
    // Payment method and marital status are chosen here, yet the row checked below has them empty:
    // the receipt does not write them, only a save does.
    capture(ValidId, "Single 50");
    receive("150");
    EXPECT_FALSE(s().NewMemRec.visible());
    ASSERT_TRUE(s().NewmemSaved);
    const qint64 row = newest();
    EXPECT_EQ(cell("Status", row), "Busy");
    EXPECT_EQ(cell("RecNr", row), ValidId);
    EXPECT_EQ(cell("AmountPaid", row), "150");
    EXPECT_EQ(cell("II", row), "N");
    EXPECT_EQ(cell("paymeth", row), "");
    EXPECT_EQ(cell("married", row), "");
    EXPECT_EQ(s().Edit5.text(), ValidId);
    EXPECT_EQ(auditCount("New Member Added "), 1);
    EXPECT_EQ(auditCount("New Member Receipt Printed "), 0); // printing is off
    // These are locked once the receipt is out, so name, number, plan and date cannot drift from
    // it and no second receipt can be started.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&s().DoNewRec, &s().BrSur, &s().brid, &s().Brpol,
                                                              &s().brdate})
        EXPECT_FALSE(c->enabled()) << c->name().toStdString();

    // A save after the receipt updates the same row; closing puts it in the queue.
    s().SaveBrNew.click();
    EXPECT_EQ(rowCount("branchmember"), 1);
    s().CloseBrNew.click();
    EXPECT_EQ(cell("Status", row), "Waiting");
}

TEST_F(BranchApplicationTest, AReceiptAfterTheSaveUpdatesTheRowAndKeepsItsDetails)
{
    // GroupID 18 ties this row to "Single 50". Its initial premium of 30 is the joining fee, so
    // ticking the fee makes 50 + 30 = 80.
    insert("tblpremium", {{"OrgID", "1"}, {"GroupID", "18"}, {"PremPremium", "50"}, {"PremInitialPremium", "30"},
                          {"InsurerContr", "7"}});
    capture(ValidId, "Single 50");
    s().SaveBrNew.click();
    const qint64 row = newest();
    // Done step by step instead of through receive(), to look at the amounts between the toggles.
    s().DoNewRec.click();
    s().JoinFee.toggle();
    EXPECT_EQ(s().NewAmPrem.text(), "80");
    EXPECT_EQ(s().NewAmPaid.text(), "80");
    EXPECT_TRUE(s().NewAmPaid.readOnly());
    // Unticking takes the 30 off again and unlocks the amount.
    s().JoinFee.toggle();
    EXPECT_EQ(s().NewAmPrem.text(), "50");
    EXPECT_FALSE(s().NewAmPaid.readOnly());
    s().JoinFee.toggle();
    s().OKNewMemRec.click();
    EXPECT_EQ(rowCount("branchmember"), 1);
    EXPECT_EQ(cell("AmountPaid", row), "80");
    EXPECT_EQ(cell("insurercontr", row), "7");
    EXPECT_EQ(cell("II", row), "N"); // the update leaves the flag
    // The payment method from the save is still there, so the receipt's update leaves columns it
    // does not own alone.
    EXPECT_EQ(cell("paymeth", row), "Cash");
    EXPECT_EQ(cell("Status", row), "Busy");
    EXPECT_EQ(auditCount("New Member Updated "), 1);
}

TEST_F(BranchApplicationTest, AnAmountThatIsNotWholePremiumsOrNothingIsRefused)
{
    capture(ValidId, "Single 50");
    // 75 is one and a half premiums. 0 divides evenly by 50, so it needs a refusal of its own.
    for (const char* amount : {"75", "0"}) {
        receive(amount);
        EXPECT_TRUE(s().NewMemRec.visible()) << amount;
        EXPECT_TRUE(s().Label491.visible()) << amount;
        EXPECT_EQ(s().Label491.caption(), "Amount not correct !");
        // The panel stays open with its button live, so the cashier can correct the amount and try
        // again.
        EXPECT_TRUE(s().OKNewMemRec.enabled());
        EXPECT_EQ(rowCount("branchmember"), 0);
    }
    s().CancelNewmemRec.click();
    EXPECT_FALSE(s().NewMemRec.visible());
    EXPECT_TRUE(s().DoNewRec.enabled());
}

TEST_F(BranchApplicationTest, TheReceiptNumberMovesOnPastNumbersInUseThenRefuses)
{
    // Each step adds a digit to the number before it: the identity number, then that with 1, then
    // with 12. After these three the receipt is refused.
    const QString expected[] = {ValidId + "1", ValidId + "12"};
    insert("lidkwit", {{"LIDNO", "1"}, {"KWITNO", ValidId}});
    for (const QString& number : expected) {
        at("Lowveld");
        capture(ValidId, "Single 50");
        receive("50");
        EXPECT_EQ(s().Edit5.text(), number);
        EXPECT_EQ(cell("RecNr", newest()), number);
        // Marks the number just issued as used, which pushes the next round one step further.
        insert("lidkwit", {{"LIDNO", "1"}, {"KWITNO", number}});
    }
    at("Lowveld");
    capture(ValidId, "Single 50");
    receive("50");
    EXPECT_EQ(s().Label491.caption(), "Can not issue receipt for new member !");
    EXPECT_TRUE(s().NewMemRec.visible());
    // One row from each of the two rounds that succeeded; the refused one wrote nothing.
    EXPECT_EQ(rowCount("branchmember"), 2);
}

TEST_F(BranchApplicationTest, TheReceiptNumberOfAnotherApplicationIsNeverTakenAgain)
{
    // A receipt whose commit landed after its answer was lost: its application holds the number.
    insert("branchmember", {{"IdNo", ValidId}, {"SurName", "Mokoena"}, {"RecNr", ValidId}, {"AmountPaid", "50"},
                            {"Status", "Busy"}});
    capture(ValidId, "Single 50");
    receive("50");
    // The number in use is passed over before the write, so the cashier sees no error.
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errorsText().toStdString();
    EXPECT_EQ(s().Edit5.text(), ValidId + "1");
    EXPECT_EQ(cell("RecNr", newest()), ValidId + "1");

    // An application's own row never counts against it: saved first, its receipt takes the identity number.
    at("Lowveld");
    capture(OtherId, "Single 50");
    s().SaveBrNew.click();
    ASSERT_TRUE(s().NewmemSaved);
    receive("50");
    // The save had already put OtherId in this row's RecNr. If the search counted that row, the
    // receipt would end in an extra 1.
    EXPECT_EQ(cell("RecNr", newest()), OtherId);
}

TEST_F(BranchApplicationTest, ABranchWithoutItsRowTakesNoReceiptAndNothingIsWritten)
{
    // Its row is what a look at a lost receipt holds: without it no receipt could be settled.
    at("Nowhere");
    capture(ValidId, "Single 50");
    receive("50");
    // Fatal, because front() on the next line needs an entry to read.
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().front().contains("Nowhere")) << desktop.errors().front().toStdString();
    EXPECT_EQ(rowCount("branchmember"), 0);
    EXPECT_FALSE(s().NewmemSaved);
    EXPECT_TRUE(s().DoNewRec.enabled());
}

TEST_F(BranchApplicationTest, TheReceiptWantsAPlanAndTheApplicantsName)
{
    // The screen asks for the plan first; the name and number are asked for once a plan is chosen.
    s().DoNewRec.click();
    EXPECT_EQ(s().Label490.caption(), "You must select a policy type !");
    s().Brpol.choose("Single 50");
    s().DoNewRec.click();
    EXPECT_EQ(s().Label490.caption(), "You must enter the new member name, and id number !");
    EXPECT_FALSE(s().NewMemRec.visible());

    at("Lowveld", "Piet"); // the advice flow's slip comes with the signed application
    // The application is complete, so the refusal comes from the user being in the advice flow and
    // not from a missing field.
    capture(Born2001, "Single 50");
    s().DoNewRec.click();
    EXPECT_FALSE(s().NewMemRec.visible());
}

TEST_F(BranchApplicationTest, TheSlipGoesToTheSlipPrinterAndOpensTheDrawer)
{
    writePicture(testsupport::kProgramFolder + "/tarvik.bmp", Qt::white, QSize(70, 50));
    form.login.PrinterOn = "Y";
    ASSERT_TRUE(form.printers->SetPrinter2());
    // A number of its own, to find this run's slip among the server's jobs.
    const QString id = QString::number(QDateTime::currentMSecsSinceEpoch() % 1000000000000LL).rightJustified(13, '9');
    // Filled in by hand, because capture() would leave the number box and run the identity check,
    // which this made-up number need not pass.
    s().BrSur.type("Mokoena");
    s().brfirst.type("Thabo");
    s().brid.type(id);
    s().Brpol.choose("Single 50");
    // Join date 20 January and 150 / 50 = 3 months give the paid-until date 2026/4/30 on the slip.
    s().brdate.setDate(QDate(2026, 1, 20));
    receive("150");
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(auditCount("New Member Receipt Printed "), 1);

    const int slip = testsupport::jobNumberByTitle("Receipt", "New Member Receipt " + id);
    ASSERT_GT(slip, 0);
    QStringList printed = testsupport::pdfLines(testsupport::jobBytes("Receipt", slip));
    // Spacing is collapsed and blank lines are dropped, so the comparison is about words and their
    // order, not layout. The three empty footer lines vanish here too.
    for (QString& l : printed)
        l = l.simplified();
    printed.removeAll(QString());
    const QStringList expected = {"VLM",
                                  "Lowveld Road 1",
                                  "Header three",
                                  "Header four",
                                  "Branch : Lowveld",
                                  "Tel : 013 555 0101",
                                  "Cashier : ann",
                                  "Member Nr : " + id,
                                  "Company : VLM Policy : Single 50",
                                  "Receipt Nr : " + id,
                                  "Payment Received : R150",
                                  "Paid On : 15/06/2026",
                                  "Your policy is now paid until :",
                                  "2026/4/30",
                                  QString(QChar(0x00A4)),
                                  "Thank you for your support.",
                                  "Footer one"};
    EXPECT_EQ(printed, expected);
    const int kick = testsupport::jobNumberByTitle("Receipt", "Cash drawer");
    // The drawer pulse is a print job of its own, and its higher number shows that it was sent
    // after the slip.
    EXPECT_GT(kick, slip);
    EXPECT_EQ(testsupport::jobBytes("Receipt", kick), print::DrawerKick());
}

TEST_F(BranchApplicationTest, ASlipPrinterThatDoesNotAnswerLeavesTheReceiptRecordedOnceAndTheCashierTold)
{
    writePicture(testsupport::kProgramFolder + "/tarvik.bmp", Qt::white, QSize(70, 50));
    form.login.PrinterOn = "Y";
    // The queues go first, because Printers is built on a reference to them; replace both
    // together, or the printers would belong to queues that are gone.
    form.printQueues = std::make_unique<testsupport::SilentQueues>();
    form.printers = std::make_unique<print::Printers>(*form.printQueues, &desktop);
    const QString id = QStringLiteral("8801015009087");
    s().BrSur.type("Mokoena");
    s().brfirst.type("Thabo");
    s().brid.type(id);
    s().Brpol.choose("Single 50");
    s().brdate.setDate(QDate(2026, 1, 20));
    receive("150");
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    QStringList warned;
    for (const auto& m : desktop.messagesOf(ui::MessageKind::Warning))
        warned << m.text;
    // Comparing the whole list also proves that there is just one warning.
    EXPECT_EQ(warned, QStringList{receipts::SavedNotPrinted.arg(receipts::NotAnsweredText(), "new member receipt", id,
                                                                receipts::NoReprint)});
    // The audit line for printing is left out when the slip did not come out, while the
    // application row itself stays.
    EXPECT_EQ(auditCount("New Member Receipt Printed "), 0);
    EXPECT_EQ(rowCount("branchmember"), 1);
    EXPECT_FALSE(s().DoNewRec.enabled()) << "one application, one first receipt";
    EXPECT_FALSE(QFile::exists(local(testsupport::kProgramFolder + "/" + receipts::SlipsNotPrintedFile)));
}

} // namespace
