// The new-member form and the save of a new policy against the real server:
// number allocation from the branch counter, the identity number checks,
// the completeness rule, the member row and its deduction details, and the
// form's own handlers.
#include "members/memberscreen.h"
#include "members/memberrules.h"
#include "members/newpolicy.h"

#include "data/branchcounter.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

#include <exception>
#include <set>
#include <thread>

namespace {

// Code group 3 in the order the installations keep it.
const QStringList kPaymentMethods = {"Cash",       "Direct deposit",     "Debit Order", "Postal Payment",
                                     "External Payments", "Stop Order", "Debit + Stop Order", "Debit",
                                     "Staff Payment"};
const QString kId = QStringLiteral("8001015009087");

// Runs the new-member form on a main window with a real database. A test normally calls fillIn(),
// which opens an empty form and completes it, changes what it is about, clicks AddMem and then
// reads the tables through counter(), value() and members(). The sign-in is at Korvash, so that
// branch's counter gives the numbers.
class NewMemberTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    // The program's settings give the two towns their postal codes; choosing a town in npadd3
    // fills the code from here.
    NewMemberTest() : MainWindow(QStringLiteral("TownPostalCodes=KORVASH:1200, DRAVELL:1500\n")) {}

    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(QDateTime(QDate(2018, 3, 15), QTime(10, 0)));
        insertCodes(10, 1, testsupport::kPolicyStatuses);
        insertCodes(3, 1, kPaymentMethods);
        insertCodes(41, 1, {"DRAVELL", "KORVASH"});
        insert("branch", {{"branchname", "Korvash"}, {"nextmember", "1000"}});
        insert("branch", {{"branchname", "Head Office"}, {"nextmember", "5000"}});
        signIn(params(), "ann", "Korvash");
        openMembers();
    }

    /** The member screen of the signed-in operator in the demo database, with the lists login fills. */
    void openMembers()
    {
        // The database name decides the form of the numbers: "demo" gives eight digits, "medrin",
        // used in one test below, the eleven-digit numbers and the choice of kind.
        form.login.databasename = "demo";
        s().loadCodeLists(form.db());
        // The lists login fills.
        f().NComp.setItems({"Company One", "Company Two"});
        QStringList plans;
        for (int p = 1; p <= 5; ++p)
            plans << QStringLiteral("Plan %1").arg(p);
        f().NPol.setItems(plans);
        f().NMarried.setItems({"Single", "Married", "Divorced", "Widowed"});
        f().NLang.setItems({"English", "Afrikaans", "Xhosa"});
        // Same list as code group 3 above, where the codes start at 1: Cash is stored as 1 and
        // Stop Order as 6.
        f().NBetmet.setItems(kPaymentMethods);
        f().Recrui.setItems({"Agent Smit", "Agent Dube"});
        f().NewBranch.setItems({"Head Office", "Korvash"});
        s().Members.show();
    }

    members::MemberScreen& s() { return *form.Members; }
    members::NewMemberForm& f() { return form.Members->NewMember; }

    /** Members > New, and what a complete form needs: initials, surname, company, plan, a method, the ID. */
    void fillIn(const QString& id = kId, const QString& method = "Cash")
    {
        // Opening the form clears the names and the number an earlier call typed, so a test can
        // call this several times; a member number typed before it is lost.
        f().MemAddClick();
        ASSERT_TRUE(f().PanNewMem.visible());
        f().NInit.type("Thabo");
        f().NSur.type("Mokoena");
        f().NId.type(id);
        // Entries count from 0 and codes from 1: this is company 2, and the next line plan 3.
        f().NComp.choose(1);
        f().NPol.choose(2);
        f().NBetmet.choose(method);
    }

    QString counter(const char* branch = "Korvash")
    {
        return value(QStringLiteral("SELECT nextmember AS v FROM branch WHERE branchname = '%1'").arg(branch));
    }
    QString value(const QString& sql)
    {
        data::Query q(db(), sql);
        q.open();
        return q.eof() ? QString() : q.field("v").asString();
    }
    int members() { return rowCount("lededata"); }
    void policy(const QString& lidno, const QString& idno = QString(), const char* status = "3")
    {
        insert("lededata", {{"lidno", lidno}, {"idno", idno}, {"status", status}, {"sur", "Old"}});
    }
    /** The audit descriptions written, in order. */
    QStringList audits()
    {
        data::Query q(db(), "SELECT Description FROM accesslog ORDER BY tranid");
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << q.field("Description").asString();
        return out;
    }
    /** Saved, or stopped with nothing written and the arrow back. */
    void expectNothingWritten(int policiesBefore, const QString& counterBefore)
    {
        EXPECT_EQ(members(), policiesBefore);
        // The counter is part of what must stay untouched: it moves when a number is allocated, so
        // a changed value means the save got that far before it stopped.
        EXPECT_EQ(counter(), counterBefore);
        EXPECT_EQ(rowCount("tbldebitorder"), 0);
        EXPECT_TRUE(f().PanNewMem.visible()) << "the form stays open for correction";
        EXPECT_EQ(form.cursor(), ui::Cursor::Default);
        EXPECT_FALSE(audits().contains("New member process completed."));
    }
};

// The search for a number starts seven below the counter: 1000 - 7 = 993. 993 to 995 are taken, so
// 996 is given and the counter becomes 997. The second save starts at 997 - 7 = 990; with 990 to
// 992 filled in as well, nothing is free before 997.
TEST_F(NewMemberTest, CounterGivesTheLowestFreeNumberFromSevenBelowIt)
{
    for (const char* n : {"00000993", "00000994", "00000995"})
        policy(n);
    fillIn();
    f().AddMem.click();
    EXPECT_EQ(value("SELECT lidno AS v FROM lededata WHERE idno = '8001015009087'"), "00000996");
    EXPECT_EQ(counter(), "997");
    EXPECT_EQ(counter("Head Office"), "5000") << "only the operator's branch counts";

    for (const char* n : {"00000990", "00000991", "00000992"})
        policy(n);
    fillIn("8001015009095");
    f().AddMem.click();
    EXPECT_EQ(value("SELECT lidno AS v FROM lededata WHERE idno = '8001015009095'"), "00000997");
    EXPECT_EQ(counter(), "998");
}

/** The member screen on the demo's database as scripts/run seeds it. */
class SeededDemoNewMemberTest : public NewMemberTest
{
protected:
    void SetUp() override
    {
        // Goes past NewMemberTest::SetUp to the database fixture, because the whole seed brings
        // its own codes and branches and those inserted there would be in its way.
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        loadWholeSeed();
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(QDateTime(QDate(2018, 3, 15), QTime(10, 0)));
        signIn(params(), "Nomvula Mokoena-Khumalo", "Korvash", "nmokoena");
        openMembers();
    }
};

TEST_F(SeededDemoNewMemberTest, TheFirstNewMemberAtKorvashOrHeadOfficeFollowsTheSeededMembers)
{
    ASSERT_EQ(value("SELECT MAX(lidno) AS v FROM lededata"), "00001005") << "the seeded members";
    fillIn();
    f().AddMem.click();
    EXPECT_EQ(value("SELECT lidno AS v FROM lededata WHERE idno = '8001015009087'"), "00001006");
    EXPECT_EQ(counter(), "1007");

    // Branches count apart but share one range of numbers: after Korvash takes 00001006, Head
    // Office, with its own counter, passes that number over, gets 00001007 and stores 1008.
    form.login.UserName = QStringLiteral("System Administrator");
    form.login.UserBranch = QStringLiteral("Head Office");
    fillIn("8001015009095");
    f().AddMem.click();
    EXPECT_EQ(value("SELECT lidno AS v FROM lededata WHERE idno = '8001015009095'"), "00001007")
        << "the next after the seeded members and Korvash's new one";
    EXPECT_EQ(counter("Head Office"), "1008");
}

TEST_F(NewMemberTest, HospitalGroupNumbersHaveElevenDigitsAndTheFuneralKindAnF)
{
    form.login.databasename = "medrin";
    // 130 - 7 = 123, and F00000000123 is taken, so the funeral policy gets F00000000124. The
    // counter is then stored padded to eleven digits and without the letter.
    exec("UPDATE branch SET nextmember = '130' WHERE branchname = 'Korvash'");
    policy("F00000000123");
    fillIn();
    ASSERT_TRUE(f().ComboBox93.visible());
    ASSERT_TRUE(f().Label1616.visible());
    f().ComboBox93.choose(QString("Funeral"));
    f().AddMem.click();
    EXPECT_EQ(form.member.CurrentMem, "F00000000124") << "shown on the member screen";
    EXPECT_EQ(counter(), "00000000125");

    // Another kind: 11 digits without the "F", raised by one.
    policy("00000000118");
    // Both kinds use one counter: 125 - 7 = 118 is taken, so 119 is given and the counter falls
    // back from 125 to 120.
    fillIn("8001015009095");
    f().AddMem.click();
    EXPECT_EQ(value("SELECT lidno AS v FROM lededata WHERE idno = '8001015009095'"), "00000000119");
    EXPECT_EQ(counter(), "00000000120");
}

TEST_F(NewMemberTest, TypedNumberIsPaddedInTheBoxAndLeavesTheCounter)
{
    fillIn();
    EXPECT_FALSE(f().ComboBox93.visible()) << "the kind is asked only in the hospital group's database";
    f().NMemNo.type("1234");
    f().AddMem.click();
    EXPECT_EQ(f().NMemNo.text(), "00001234");
    EXPECT_EQ(form.member.CurrentMem, "00001234");
    EXPECT_EQ(counter(), "1000");

    // A typed number on another policy: "Member Nr Allready in use ?" and nothing written.
    exec("DELETE FROM accesslog");
    fillIn("8001015009095");
    f().NMemNo.type("1234");
    f().AddMem.click();
    EXPECT_TRUE(f().MemNrWrong.visible());
    // One policy, the first save's, and an untouched counter. The audit log was emptied before
    // this attempt because the first save left its completion row, which this check refuses.
    expectNothingWritten(1, "1000");
    f().MemNoWrongOk.click();
    EXPECT_FALSE(f().MemNrWrong.visible());
    EXPECT_EQ(form.activeControl(), &f().NMemNo);
}

TEST_F(NewMemberTest, EightWorkstationsSavingAtOneBranchAtOnceGetEightNumbersEachWithItsRow)
{
    // The counter stands at 1000, so the search starts at 993; with the numbers up to 995 taken,
    // the eight saves must get 996 to 1003 without a gap.
    for (int n = 990; n <= 995; ++n)
        policy(members::formatMemberNumber(n));
    constexpr int workstations = 8;
    std::vector<QString> numbers(workstations);
    std::vector<std::exception_ptr> failures(workstations);
    const data::ConnectionParams p = params();
    {
        // std::jthread joins when it is destroyed, so leaving this block waits for all eight
        // workstations; the results are read after that. A thread writes to its own element alone,
        // so the vectors need no lock.
        std::vector<std::jthread> threads;
        for (int w = 0; w < workstations; ++w) {
            threads.emplace_back([&, w] {
                try {
                    data::Connection own(p);
                    // The row is inserted by the callback, on the same connection, before
                    // allocateMemberNumber() returns. If the number were handed out first and
                    // stored later, another workstation could find it still free in between.
                    numbers[w] = members::newpolicy::allocateMemberNumber(
                        own, "Korvash", {}, [&own, w](const QString& n) {
                            members::newpolicy::MemberRow row;
                            row.lidno = n;
                            row.idno = QStringLiteral("80010150090%1").arg(w, 2, 10, QLatin1Char('0'));
                            members::newpolicy::insertMemberRow(own, row);
                        });
                } catch (...) {
                    // An exception that leaves a thread's function ends the whole program, so it
                    // is kept here and thrown again from the test.
                    failures[w] = std::current_exception();
                }
            });
        }
    }
    for (const auto& e : failures)
        if (e)
            std::rethrow_exception(e);
    // Equal sets mean two things: no number was given twice, as the set would then be smaller, and
    // none was skipped.
    const std::set<QString> distinct(numbers.begin(), numbers.end());
    EXPECT_EQ(distinct, (std::set<QString>{"00000996", "00000997", "00000998", "00000999", "00001000", "00001001",
                                           "00001002", "00001003"}));
    EXPECT_EQ(value("SELECT COUNT(DISTINCT lidno) AS v FROM lededata WHERE lidno > '00000995'"), "8");
    EXPECT_EQ(members(), 6 + workstations);
    EXPECT_EQ(counter(), "1004");
}

TEST_F(NewMemberTest, IdentityNumberAlreadyHeldStopsTheSaveNamingWhere)
{
    struct Case
    {
        const char* what;
        std::function<void()> arrange;
        QString id;
        QString typedNumber; // empty: "Auto Allocate"
        QString shown;       // Label2907; empty: the save goes through
        // True when NewMemIdErr is expected in place of IDUsed.
        bool idError = false;
    };
    // A number counts as held by a policy even if cancelled, by an active dependant, and by an
    // application not yet completed, for itself or its dependants 1 to 6; dependant 7 is not
    // looked at. An empty number is searched like any other: it matches blank dependant columns of
    // an application or a policy without one, and NewMemIdErr is shown when nothing matches.
    const Case cases[] = {
        {"a cancelled policy's number", [this] { policy("00000777", kId, "6"); }, kId, {}, "00000777"},
        {"that policy's own number typed: passes the first check, stops at the second",
         [this] { policy("00000777", kId, "6"); }, kId, "00000777", "00000777"},
        {"a busy application", [this] { insert("branchmember", {{"IdNo", kId}, {"Status", "Busy"}}); }, kId, {},
         "Import queue"},
        {"a waiting application's dependant 6",
         [this] { insert("branchmember", {{"IdNo", "1"}, {"Depen1Id", "1"}, {"Depen2Id", "1"}, {"Depen3Id", "1"},
                                          {"Depen4Id", "1"}, {"Depen5Id", "1"}, {"Depen6Id", kId}}); },
         kId, {}, "Import queue"},
        {"a completed application", [this] { insert("branchmember", {{"IdNo", kId}, {"Status", "Completed"}}); },
         kId, {}, {}},
        {"only dependant 7 of a waiting application",
         [this] { insert("branchmember", {{"IdNo", "1"}, {"Depen1Id", "1"}, {"Depen2Id", "1"}, {"Depen3Id", "1"},
                                          {"Depen4Id", "1"}, {"Depen5Id", "1"}, {"Depen6Id", "1"},
                                          {"Depen7Id", kId}}); },
         kId, {}, {}},
        {"an active dependant of a cancelled policy",
         [this] {
             // The policy is cancelled but its dependant is active: the dependant's own status
             // decides.
             policy("00000555", "", "6");
             insert("afhank", {{"lidno", "00000555"}, {"idno", kId}, {"status", "ACTIVE"}});
         },
         kId, {}, "00000555"},
        {"a cancelled dependant",
         [this] { insert("afhank", {{"lidno", "00000555"}, {"idno", kId}, {"status", "CANCELLED"}}); }, kId, {}, {}},
        {"empty, with a waiting application without dependants",
         [this] { insert("branchmember", {{"IdNo", "7001015009086"}}); }, "", {}, "Import queue"},
        {"empty, with a policy without one", [this] { policy("00000321"); }, "", {}, "00000321"},
        {"empty, held nowhere", [] {}, "", {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database, so each starts from empty tables and the counter at 1000;
        // a case that saves would otherwise hold the identity number for the next.
        for (const char* t : {"lededata", "afhank", "branchmember", "accesslog"})
            exec(QStringLiteral("DELETE FROM %1").arg(t));
        exec("UPDATE branch SET nextmember = '1000'");
        c.arrange();
        const int before = members();
        fillIn(c.id);
        // After fillIn(), because opening the form puts "Auto Allocate" back in the box.
        if (!c.typedNumber.isEmpty())
            f().NMemNo.type(c.typedNumber);
        f().IdCheck.IDUsed.hide(); // leaving the box may have shown it already
        f().IdCheck.NewMemIdErr.hide();
        f().IdCheck.Label2907.setCaption({});
        f().AddMem.click();
        if (c.shown.isEmpty() && !c.idError) {
            EXPECT_EQ(members(), before + 1);
            EXPECT_FALSE(f().PanNewMem.visible());
            continue;
        }
        EXPECT_EQ(f().IdCheck.IDUsed.visible(), !c.idError);
        EXPECT_EQ(f().IdCheck.NewMemIdErr.visible(), c.idError);
        EXPECT_EQ(f().IdCheck.Label2907.caption(), c.shown);
        EXPECT_FALSE(f().MemNrWrong.visible());
        expectNothingWritten(before, "1000");
    }

    // Opened from that busy application, the number is its own.
    for (const char* t : {"lededata", "afhank", "branchmember"})
        exec(QStringLiteral("DELETE FROM %1").arg(t));
    const qint64 application = insert("branchmember", {{"IdNo", kId}, {"Status", "Busy"}});
    fillIn();
    // Names the application the form was filled from, which leaves that one out of the search for
    // the identity number. Set after fillIn(), which opens the form anew.
    f().BranchMemid = application;
    f().AddMem.click();
    EXPECT_EQ(members(), 1);
}

TEST_F(NewMemberTest, IncompleteFormStopsSayingWhatIsMissing)
{
    // What is taken away from a complete form, and how the message names it. A blank alone counts
    // as missing, and several missing fields are joined by commas.
    const struct
    {
        std::function<void()> fault;
        const char* missing;
    } faults[] = {
        {[this] { f().NInit.type(" "); }, "Initials"},
        {[this] { f().NSur.type(""); }, "Surname"},
        {[this] { f().NBetmet.setItemIndex(-1); }, "Payment Method"},
        {[this] { f().NComp.setItemIndex(-1); }, "Company Name"},
        {[this] { f().NPol.setItemIndex(-1); }, "Policy Type"},
        {[this] { f().NInit.type(""); f().NPol.setItemIndex(-1); }, "Initials, Policy Type"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.missing);
        desktop.clearMessages();
        fillIn();
        fault.fault();
        f().AddMem.click();
        expectNothingWritten(0, "1000");
        for (ui::Panel* p : {&f().IdCheck.IDUsed, &f().IdCheck.NewMemIdErr, &f().MemNrWrong})
            EXPECT_FALSE(p->visible());
        ASSERT_EQ(desktop.messages().size(), 1u);
        EXPECT_EQ(desktop.messages().front().text,
                  QStringLiteral("The policy is not saved. Please fill in: %1.").arg(fault.missing));
        EXPECT_EQ(form.cursor(), ui::Cursor::Default);
    }
}

TEST_F(NewMemberTest, BranchWithoutACounterEndsTheSaveWithTheStandardErrorBeforeAnythingIsWritten)
{
    fillIn();
    // No row in the branch table has this name, so there is no counter to take a number from; the
    // error has to name the branch.
    form.login.UserBranch = "Fenrock";
    f().AddMem.click();
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().front().contains("Fenrock"));
    expectNothingWritten(0, "1000");
}

TEST_F(NewMemberTest, RejoinModeGoesOnAndHandsTheNumberToItsStepsUnderTheHourglass)
{
    policy("00000777", kId, "6");
    fillIn();
    // The caption is what puts the form in re-join mode, and it carries the former number after
    // the word.
    f().Label2753.setCaption("ReJoin 00000777");
    f().NSur.type(""); // incomplete, and the ID on the former policy: a re-join goes on
    f().rejoin = nullptr; // the form alone, without the steps the application screen gives it
    f().AddMem.click();
    EXPECT_EQ(members(), 1) << "without its steps a re-join stores nothing";
    EXPECT_EQ(counter(), "1000");

    QString handed;
    ui::Cursor during = ui::Cursor::Default;
    // The cursor is read inside the callback because it is back to the default arrow when click()
    // returns.
    f().rejoin = [&](const members::newpolicy::MemberRow& row) {
        handed = row.lidno;
        during = form.cursor();
    };
    f().AddMem.click();
    // A number is still taken from the counter, but the policy keeps its former one.
    EXPECT_EQ(handed, "00000777");
    EXPECT_EQ(during, ui::Cursor::HourGlass);
    EXPECT_EQ(form.cursor(), ui::Cursor::Default);
    // 1000 - 7 = 993 was free and is used up by the allocation, though the row handed over carries
    // 00000777.
    EXPECT_EQ(counter(), "994");
    EXPECT_FALSE(f().PanNewMem.visible());
}

TEST_F(NewMemberTest, PaymentCodeIsTheMethodsOwnAndTheDeductionHalvesAreWritten)
{
    for (int i = 0; i < kPaymentMethods.size(); ++i) {
        SCOPED_TRACE(kPaymentMethods[i].toStdString());
        // A different identity number on each round; the same one would be stopped as already in
        // use.
        const QString id = QStringLiteral("80010150090%1").arg(i, 2, 10, QLatin1Char('0'));
        fillIn(id, kPaymentMethods[i]);
        // The details are filled in for all methods, also those that do not use them, so the save
        // has to leave out the half that does not belong. setText() also reaches boxes whose panel
        // is hidden.
        f().NAcc.setText("T Mokoena");
        f().NAccNr.setText("62001234");
        f().NDayDeduct.setText("25");
        f().NsalNr.setText("SAL-77");
        f().NStopEmp1.setText("03 SAPS");
        f().AddMem.click();
        ASSERT_FALSE(f().PanNewMem.visible());
        const QString lidno = form.member.CurrentMem;
        EXPECT_EQ(value("SELECT betmet AS v FROM lededata WHERE lidno = '" + lidno + "'"), QString::number(i + 1));
        const QString halves =
            value("SELECT CONCAT(Rek_No, '|', Kere, '|', SalNr, '|', EmpName1) AS v FROM tbldebitorder WHERE lidno = '"
                  + lidno + "'");
        const QString method = kPaymentMethods[i];
        // Account and day for a debit order, salary number and employer for a stop order, all four
        // for the combined method. For the rest the result is empty; a row with blank columns
        // would read "|||".
        const QString expected = method == "Debit Order"          ? "62001234|25||"
                                 : method == "Stop Order"         ? "||SAL-77|03 SAPS"
                                 : method == "Debit + Stop Order" ? "62001234|25|SAL-77|03 SAPS"
                                                                  : "";
        EXPECT_EQ(halves, expected);
    }
}

TEST_F(NewMemberTest, SavedPolicyHasItsRowIsShownAndAsksForDependants)
{
    // The premium for company 2 and plan 3, the ones fillIn() chooses. Its 180 turns up in premie,
    // initialpayment and addprem below.
    insert("tblpremium", {{"OrgID", "2"}, {"GroupID", "3"}, {"MemberTypeID", "0"}, {"PremPremium", "180"},
                          {"insurercontr", "40"}, {"coveramount", "12000"}});
    fillIn();
    f().NTit.type("Mr");
    f().DOB.setDate(QDate(1980, 1, 1));
    f().DateJoin.choose(QDate(2018, 3, 1));
    f().Gend.choose(QString("Male"));
    f().NMarried.choose(1);
    f().NLang.choose(2);
    f().NEmail.type("t@example.com");
    f().NPHome.type("0215550101");
    f().NPWork.type("0215550102");
    f().NCell.type("0825550103");
    f().NPAdd1.type("c/o Dube");
    f().NPAdd2.type("PO Box 12");
    // Choosing the town brings its code, 1200, into the postal address; the street address gets
    // the typed 1201.
    f().npadd3.choose(QString("KORVASH"));
    f().NPhAdd1.type("12 Long Street");
    f().NPhAdd2.type("Town Centre");
    f().NPhAdd3.type("Korvash");
    f().NPhCode.type("1201");
    f().NBenName.type("N Mokoena");
    f().NBenId.type("8203030123082");
    f().NBenRel.type("Wife");
    f().Recrui.choose(QString("Agent Dube"));
    f().NewBranch.choose(QString("Korvash"));
    // PolDate follows the join date that was chosen, 1 March, and not the clock's 15 March.
    EXPECT_EQ(f().PolDate.date(), QDate(2018, 3, 1));
    f().AddMem.click();

    // CONCAT_WS passes NULL columns over, so a NULL would shorten the list and fail the
    // comparison. recruitdate is checked for being set, not for its value.
    const QString row = value(
        "SELECT CONCAT_WS('|', lidno, sur, ini, shortname, orgid, lidtipe, gebdat, aanstdat, troustat, pobox, street, "
        "city, zip, physline1, physline2, physline3, physcode, idno, sex, taal, telh, telw, eisdat, krediet, bettot, "
        "joindat, status, betmet, premie, aantafh, kwitno, mndagter, datadr, opmaak, bedank, memo_l, pensioen, "
        "initialpayment, email, burialnotallowed, recruiter, benefname, benefid, benefrelation, joinage, coveramount, "
        "insurercontr, addprem, branch, cardsprinted, recruitdate IS NOT NULL) AS v FROM lededata");
    EXPECT_EQ(row.split('|'),
              QString("00000993|Mokoena|Thabo|Mr|2|3|1980-01-01|2018-03-01|2|c/o Dube|PO Box 12|KORVASH|1200|"
                      "12 Long Street|Town Centre|Korvash|1201|8001015009087|1|3|0215550101|0215550102|2018-03-01|0|"
                      "2018-03-01|2018-03-01|3|1|180|0|0|0|2018-03-01|0825550103|0|0|0|180|t@example.com|0|Agent Dube|"
                      "N Mokoena|8203030123082|Wife|0|12000|40|180|Korvash|0|1")
                  .split('|'));
    EXPECT_EQ(counter(), "994");

    // The new member is on the screen, with the question about dependants in front.
    EXPECT_FALSE(f().PanNewMem.visible());
    EXPECT_TRUE(s().Dependants.PanAskDepen.visible());
    EXPECT_EQ(form.member.CurrentMem, "00000993");
    EXPECT_EQ(s().EditFind.text(), "00000993");
    EXPECT_EQ(s().Sur.text(), "Mokoena");
    EXPECT_EQ(form.cursor(), ui::Cursor::Default);
    EXPECT_EQ(value("SELECT Member AS v FROM accesslog WHERE Description = 'New member process completed.'"),
              "00000993");
}

TEST_F(NewMemberTest, MembersNewResetsTheFormAndNeedsRight42)
{
    form.get<ui::MenuItem>("Add1").click();
    ASSERT_TRUE(f().PanNewMem.visible());
    EXPECT_EQ(f().Label2753.caption(), "New Member");
    EXPECT_EQ(f().NMemNo.text(), "Auto Allocate");
    EXPECT_EQ(f().DOB.date(), QDate(2018, 3, 15));
    EXPECT_EQ(audits(), QStringList{"New member process started."});
    EXPECT_EQ(form.activeControl(), &f().NInit);
    f().NSur.type("Mokoena");
    f().Gend.choose(QString("Male"));

    // Cancel hides the form with what was typed.
    f().NewMemCancel.click();
    EXPECT_FALSE(f().PanNewMem.visible());
    EXPECT_EQ(f().NSur.text(), "Mokoena");
    f().MemAddClick();
    EXPECT_EQ(f().NSur.text(), "");
    EXPECT_EQ(f().Gend.text(), "Male") << "gender keeps its last value";

    // Without right 42 neither the save nor the menu entry's handler does anything.
    fillIn();
    // Withdrawn after fillIn(), since without right 42 the form would not open to be filled.
    form.login.SecureString = testsupport::rightsWithout({42});
    f().AddMem.click();
    EXPECT_EQ(members(), 0);
    EXPECT_TRUE(f().PanNewMem.visible());
    f().NewMemCancel.click();
    f().MemAddClick();
    EXPECT_FALSE(f().PanNewMem.visible());
    // The menu entry, MemAddClick() and fillIn(); the refused call leaves no row.
    EXPECT_EQ(audits().count("New member process started."), 3);
}

TEST_F(NewMemberTest, CancelWithNothingTypedWritesItsAuditRow)
{
    f().MemAddClick();
    f().NewMemCancel.click();
    EXPECT_EQ(audits(), (QStringList{"New member process started.", "New member process cancelled."}));
}

TEST_F(NewMemberTest, TownListIsFilledOnce)
{
    f().MemAddClick();
    EXPECT_EQ(f().npadd3.items(), (QStringList{"DRAVELL", "KORVASH"}));
    f().npadd3.choose(QString("DRAVELL"));
    EXPECT_EQ(f().NPAddCode.text(), "1500");
    // Added after the first opening filled the list, so it must not appear at the second.
    insertCodes(41, 3, {"ABERFELD"});
    f().MemAddClick();
    EXPECT_EQ(f().npadd3.items(), (QStringList{"DRAVELL", "KORVASH"}));
}

TEST_F(NewMemberTest, PaymentMethodShowsItsDetailPanels)
{
    f().MemAddClick();
    f().NBetmet.choose(QString("Debit + Stop Order"));
    // The combined method needs both panels but shows one at a time, the debit one first; Switch3
    // and Switch4 change over.
    EXPECT_TRUE(f().AddDebit.visible());
    EXPECT_FALSE(f().AddStop.visible());
    EXPECT_TRUE(f().Switch3.visible());
    f().Switch3.click();
    EXPECT_TRUE(f().AddStop.visible());
    EXPECT_FALSE(f().AddDebit.visible());
    ASSERT_TRUE(f().Switch4.visible());
    f().Switch4.click();
    EXPECT_TRUE(f().AddDebit.visible());
    EXPECT_FALSE(f().AddStop.visible());

    f().NBetmet.choose(QString("Stop Order"));
    EXPECT_TRUE(f().AddStop.visible());
    EXPECT_FALSE(f().AddDebit.visible());
    // The stop order panel is the same one, but without a debit half there is nothing to switch
    // back to.
    EXPECT_FALSE(f().Switch4.visible());
    f().NBetmet.choose(QString("Cash"));
    EXPECT_FALSE(f().AddStop.visible());
    EXPECT_FALSE(f().AddDebit.visible());
    EXPECT_EQ(audits().count("Payment method changed."), 3);
}

TEST_F(NewMemberTest, PlanShowsItsMainMemberPremiumOrNothing)
{
    insert("tblpremium", {{"OrgID", "1"}, {"GroupID", "2"}, {"MemberTypeID", "0"}, {"PremPremium", "95"}});
    // Plan 3 has a premium for member type 1 but none for type 0, the main member's, and the form
    // must not take the 40 instead.
    insert("tblpremium", {{"OrgID", "1"}, {"GroupID", "3"}, {"MemberTypeID", "1"}, {"PremPremium", "40"}});
    f().MemAddClick();
    f().NPol.choose(1);
    EXPECT_EQ(f().NPrem.text(), "95");
    f().NPol.choose(2);
    EXPECT_EQ(f().NPrem.text(), "") << "plan 3 has no main-member row";

    // Saved all the same, at no premium.
    fillIn();
    f().AddMem.click();
    // fillIn() chooses company 2, which has no row for the plan at all; the four amounts are
    // stored as 0.
    EXPECT_EQ(value("SELECT CONCAT(premie, '|', initialpayment, '|', coveramount, '|', insurercontr) AS v "
                    "FROM lededata"),
              "0|0|0|0");
}

} // namespace
