/*
 * Drives the member screen as an operator would: a test inserts policies and dependants, types a
 * number in the search box and checks what that put in the boxes, in form.member and in the audit
 * log. Stored codes are shown through lists that loadCodeLists reads, so the codes must be in the
 * database before that call, and the lists read again after a later insert. form.member outlives a
 * lookup within one test, so a second number shows what is cleared and what is kept. A second
 * fixture runs the screen on the seed scripts instead of hand-made codes.
 */
#include "members/memberscreen.h"

#include "support/mainwindowfixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A small set of policies: an active family policy with three dependants and
// an additional policy, a second active policy under its number, a policy
// of another branch, and a cancelled policy.
class MemberScreenTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A failed ASSERT in DbTest::SetUp returns from that function alone, so without this test
        // the lines below would run on with no usable database.
        if (HasFatalFailure())
            return;
        insertCodes(10, 1, testsupport::kPolicyStatuses);
        // Group 14 is numbered from 0, unlike the others here, so a stored "1" is SPOUSE, "2"
        // CHILD, "4" HUSBAND and "7" CHILD - EXTRA. Moving an entry changes what the dependants of
        // the tests below are.
        insertCodes(14, 0, {"MEMBER", "SPOUSE", "CHILD", "WIFE", "HUSBAND", "PARENT", "STUDENT", "CHILD - EXTRA",
                            "CHILD - DISABLED"});
        insertCodes(3, 1, {"Cash", "Direct Deposit", "Debit Order", "Debit + Stop Order", "Other", "Stop Order"});

        signIn(params(), "ann", "Korvash");
        screen().loadCodeLists(form.db());
        screen().Members.show(); // operator input reaches only a screen that is shown
    }

    members::MemberScreen& screen() { return *form.Members; }

    // Writes a complete active policy first and then lays the cells of "more" over it by row id,
    // so a test may also name a column that already has a default, such as status. Returns that
    // row id, which the screen keeps as text in form.member.cmemb.
    qint64 policy(const QString& lidno, std::initializer_list<testsupport::Cell> more = {})
    {
        const qint64 id = insert("lededata", {{"lidno", lidno}, {"sur", "Mokoena"}, {"ini", "Thabo"}, {"status", "3"},
                                              {"branch", "Korvash"}, {"initialpayment", "150"}, {"premie", "90"},
                                              {"gebdat", QDate(1978, 4, 12)}, {"datadr", QDate(2015, 2, 1)}});
        update("lededata", id, more);
        return id;
    }
    void dependant(const QString& lidno, const QString& ini, const QDate& birth, const QString& rel = "2",
                   const QString& status = "ACTIVE", const QString& idno = "8001015009087")
    {
        insert("afhank", {{"lidno", lidno}, {"ini", ini}, {"sur", "Mokoena"}, {"gebdat", birth}, {"verwskap", rel},
                          {"status", status}, {"idno", idno}, {"sex", "1"}});
    }
    QDate today() { return desktop.fakeClock().now().date(); }
    void lookUp(const QString& text) { screen().EditFind.type(text); }
};

TEST_F(MemberScreenTest, LooksUpByEightDigitsCardAndTwelveCharacters)
{
    const qint64 id = policy("00001001");
    dependant("00001001", "Kagiso", QDate(2003, 10, 2));
    lookUp("00001001");
    members::MemberScreen& s = screen();
    EXPECT_EQ(form.member.CurrentMem, "00001001");
    EXPECT_EQ(form.member.cmemb, QString::number(id));
    EXPECT_EQ(s.CurrentMem.caption(), "00001001");
    EXPECT_EQ(s.Ini.text(), "Thabo");
    EXPECT_EQ(s.Status.selectedItem(), "Active");
    // Taken from initialpayment (150) and not from premie (90); the fixture gives them different
    // amounts, so a mix-up shows.
    EXPECT_EQ(form.member.TotMemPrem, 150);
    EXPECT_EQ(form.member.CurrStatus, 3);
    EXPECT_TRUE(s.Pages.visible());
    EXPECT_EQ(s.Pages.activePage(), &s.HomeTab);
    // Cells are addressed by column, then row. Row 0 is the heading, so the first dependant is in
    // row 1.
    EXPECT_EQ(s.Depen.cell(0, 1), "Kagiso");
    EXPECT_EQ(auditCount("Member info opened."), 1);

    // A pasted card number loads the policy once, and the box names it.
    const qint64 fund = policy("F90000000012", {{"ini", "Fund"}});
    lookUp("PF90000000012");
    EXPECT_EQ(s.EditFind.text(), "F90000000012");
    EXPECT_EQ(form.member.cmemb, QString::number(fund));
    EXPECT_EQ(s.Ini.text(), "Fund");
    // One more than before. Rewriting the box without the "P" is itself a change of its text, and
    // must not load the policy a second time.
    EXPECT_EQ(auditCount("Member info opened."), 2);
    EXPECT_TRUE(desktop.errors().isEmpty());
}

// A scanned card arrives as single keys behind a "P". The "P" empties the box and sets cardcount
// to 0, then the characters that follow raise the count, and the eighth completes the number and
// loads the member.
TEST_F(MemberScreenTest, ScannedCardCountsItsCharacters)
{
    policy("00001001");
    members::MemberScreen& s = screen();
    s.EditFind.pressKey(Qt::Key_P, Qt::ShiftModifier, 'P');
    s.EditFind.type("P");
    EXPECT_EQ(s.EditFind.text(), "");
    EXPECT_EQ(form.member.cardcount, 0);
    const QString number = "00001001";
    for (int n = 1; n <= number.size(); ++n)
        s.EditFind.type(number.left(n));
    EXPECT_EQ(form.member.cardcount, 8);
    EXPECT_EQ(form.member.CurrentMem, "00001001");
}

TEST_F(MemberScreenTest, WrongLengthsAndUnknownNumbersShowNoMember)
{
    policy("00001001");
    // An existing policy of eleven characters: the lookup below can fail on the length alone, not
    // for want of a row.
    policy("12345678901");
    lookUp("00001001");
    // A wrong length leaves the former member's id in the state while the header says there is no
    // member; an unknown number of the right length, further down, empties both CurrentMem and
    // cmemb.
    const QString before = form.member.cmemb;
    for (const char* text : {"0000100", "12345678901"}) {
        lookUp(text);
        EXPECT_EQ(screen().Ini.text(), "No such member !") << text;
        EXPECT_FALSE(screen().Pages.visible()) << text;
        EXPECT_EQ(form.member.cmemb, before) << text; // a wrong length is never looked up
    }
    lookUp("00009999");
    EXPECT_EQ(screen().Ini.text(), "No such member !");
    EXPECT_EQ(form.member.CurrentMem, "");
    EXPECT_EQ(form.member.cmemb, "");
    EXPECT_EQ(auditCount("Member info opened."), 1);
}

TEST_F(MemberScreenTest, NoSuchMemberAfterAFoundOneLeavesNoneOfItsDetailsInTheHeader)
{
    // Fills boxes that the default policy leaves empty, since a box that was blank all along would
    // pass the check for leftovers.
    policy("00001001", {{"shortname", "Mr"}, {"idno", "7804125009081"}, {"email", "t@example.org"},
                        {"aanstdat", QDate(2010, 5, 1)}, {"recruiter", "Sipho"},
                        {"recruitdate", QDateTime(QDate(2010, 4, 20), QTime(9, 0))}, {"cancode", "C1"},
                        {"grocery", "200"}, {"coveramount", "10000"}});
    members::MemberScreen& s = screen();
    lookUp("00001001");
    ASSERT_EQ(s.Sur.text(), "Mokoena");
    lookUp("00009999");
    EXPECT_EQ(s.Ini.text(), "No such member !");

    const std::pair<const char*, QString> texts[] = {
        {"MTitle", s.MTitle.text()}, {"Sur", s.Sur.text()}, {"Id", s.Id.text()}, {"EMail", s.EMail.text()},
        {"MemAge", s.MemAge.text()}, {"TotPrem", s.TotPrem.text()}, {"CanCode", s.CanCode.text()},
        {"Cover", s.Cover.text()}, {"Recruit", s.Recruit.text()}, {"ComboBox76", s.ComboBox76.text()},
        {"Gender", s.Gender.text()}, {"Comp", s.Comp.text()}, {"PolType", s.PolType.text()},
        {"Marry", s.Marry.text()}, {"Langu", s.Langu.text()}, {"Status", s.Status.text()}};
    for (const auto& [box, text] : texts)
        EXPECT_EQ(text, "") << box;
    for (const ui::DateTimePicker* date : {&s.MemDob, &s.TypeDate, &s.StatusDay, &s.Rdate})
        EXPECT_FALSE(date->dateTime().isValid()) << date->name().toStdString() << " "
                                                  << date->dateTime().toString().toStdString();
    // "Total Premium" shows nought when it is empty, as for any number without a policy.
    EXPECT_EQ(s.AllPremie.text(), "0");

    // The next member fills the header again.
    lookUp("00001001");
    EXPECT_EQ(s.MemDob.date(), QDate(1978, 4, 12));
    EXPECT_EQ(s.TotPrem.text(), "150");
}

TEST_F(MemberScreenTest, BranchLockedOperatorIsDeniedAnotherBranch)
{
    policy("00001001");
    policy("00001002", {{"branch", "Dravell"}});
    form.login.UserLock = "Korvash";
    lookUp("00001001");
    EXPECT_EQ(screen().Ini.text(), "Thabo");
    lookUp("00001002");
    EXPECT_TRUE(screen().AccessDenied.visible());
    EXPECT_EQ(screen().Ini.text(), "No such member !");
    EXPECT_EQ(form.member.CurrentMem, "");
    EXPECT_EQ(form.member.cmemb, "");
    EXPECT_EQ(auditCount("Member access denied."), 1);
    // The row has to name the number asked for, although CurrentMem is empty after the denial;
    // taking it from the cleared state would log a blank.
    data::Query q(db(), "SELECT Member FROM accesslog WHERE Description = 'Member access denied.'");
    q.open();
    EXPECT_EQ(q.field("Member").asString(), "00001002");
    screen().CloseAccess.click();
    EXPECT_FALSE(screen().AccessDenied.visible());
    EXPECT_TRUE(screen().EditFind.focused());
}

TEST_F(MemberScreenTest, AlertLabelsFollowTheFlags)
{
    members::MemberScreen& s = screen();
    ui::Label* labels[] = {&s.Label165, &s.Label166, &s.Label167, &s.Label168, &s.Label827,
                           &s.Label828, &s.Label829, &s.Label2650, &s.Label2851};
    struct Case { const char* number; const char* flags; const char* shown; };
    // The flags are read by position: a "Y" in place k shows label k. "NYNNY" shows labels 2 and 5
    // and, having five characters, leaves 6 to 9 hidden. The full string comes first, so the
    // later, shorter ones must also hide what it showed, label 9 for instance.
    for (const Case& c : std::initializer_list<Case>{{"00000009", "YNYNYNYNY", "101010101"},
                                                     {"00000005", "NYNNY", "010010000"},
                                                     {"00000000", "", "000000000"}})
    {
        policy(c.number, {{"newprelidno", c.flags}});
        lookUp(c.number);
        for (int k = 0; k < 9; ++k)
            EXPECT_EQ(labels[k]->visible(), c.shown[k] == '1') << c.number << " label " << k + 1;
    }
}

TEST_F(MemberScreenTest, DependantsLoadOncePerMember)
{
    policy("00001001");
    policy("00001002");
    dependant("00001001", "Kagiso", QDate(2003, 10, 2));
    dependant("00001002", "Elsa", QDate(1984, 11, 11));
    members::MemberScreen& s = screen();
    lookUp("00001001");
    // CDepen marks the dependants of the current member as read, and the lookup itself has already
    // set it.
    EXPECT_TRUE(form.member.CDepen);
    // A row added behind the screen's back shows only after the flag is cleared.
    dependant("00001001", "Naledi", QDate(2009, 1, 20), "2", "Re-Joined");
    s.Pages.choose(s.DependantsTab);
    EXPECT_EQ(s.NrDepen.caption(), "1");
    form.member.CDepen = false;
    s.DepentClick();
    EXPECT_EQ(s.NrDepen.caption(), "2");
    EXPECT_EQ(s.NrADepen.caption(), "2");
    EXPECT_EQ(auditCount("Dependants Viewed."), 3);

    lookUp("00001002");
    EXPECT_EQ(s.Depen.cell(0, 1), "Elsa");
    EXPECT_EQ(s.Depen.cell(0, 2), "");
    EXPECT_EQ(s.NrDepen.caption(), "1");
}

TEST_F(MemberScreenTest, GridGrowsAndPassesInexactNumbersOver)
{
    policy("0000100A");
    for (int i = 0; i < 8; ++i)
        dependant("0000100A", QString("Child%1").arg(i), QDate(2010, 1, 1));
    // The number differs in the case of one letter. A database comparison may take the two as
    // equal, but an exact match is wanted, so this row is neither listed nor counted.
    dependant("0000100a", "Other case", QDate(2010, 1, 1));
    lookUp("0000100A");
    EXPECT_EQ(screen().Depen.rowCount(), 9);
    EXPECT_EQ(screen().NrDepen.caption(), "8");
}

TEST_F(MemberScreenTest, ChildAgeAlertsAtTheirBounds)
{
    policy("00001001");
    const QDate t = today();
    // 7524 days are 20.59 years, 7525 are 20.60, 7671 are 21.00.
    dependant("00001001", "Young", t.addDays(-7524));
    dependant("00001001", "Almost", t.addDays(-7525), "7");
    dependant("00001001", "Over", t.addDays(-7671));
    dependant("00001001", "Spouse", t.addDays(-9131), "1");
    dependant("00001001", "Gone", t.addDays(-8000), "2", "CANCELLED");
    lookUp("00001001");
    members::MemberScreen& s = screen();
    // By 365.25 days a year 7524 days are 20.5996 years: the figure is cut after two decimals, not
    // rounded, or it would read 20.60.
    EXPECT_EQ(s.Depen.cell(5, 1), " 20.59");
    EXPECT_EQ(s.Depen.cell(5, 2), " 20.60");
    EXPECT_EQ(s.Depen.cell(5, 3), " 21.00");
    EXPECT_TRUE(s.Label2608.visible());
    // The first bound takes in 20.60 and leaves out 20.59; from 21.00 a child moves to the other
    // label, so no name stands in both captions.
    EXPECT_EQ(s.Label2608.caption(), "Check dependent almost 21 :  > Almost Mokoena");
    EXPECT_TRUE(s.Label2607.visible());
    EXPECT_EQ(s.Label2607.caption(), "Check dependent over 21 :  > Over Mokoena");
    EXPECT_FALSE(s.Label2609.visible());
}

TEST_F(MemberScreenTest, ExtraAndSameNumberPoliciesMakeTheTotal)
{
    policy("00001001");
    // An initialpayment of 0 makes the premie column count, so this policy adds 60.
    policy("00001001", {{"initialpayment", "0"}, {"premie", "60"}});
    policy("00001001", {{"status", "6"}});
    policy("00001003", {{"initialpayment", "95"}});
    // Stored as 90 while that policy now costs 95. The lookup corrects the stored amount in the
    // table, so showing a member can write to extrapol.
    insert("extrapol", {{"mainpol", "00001001"}, {"secpol1", "00001003"}, {"secpol1premie", "90"}});
    lookUp("00001001");
    members::MemberScreen& s = screen();
    EXPECT_EQ(s.EPol1.caption(), "00001003");
    EXPECT_EQ(s.Epol1Am.caption(), "95"); // brought up to date
    EXPECT_TRUE(s.Epol2.visible());
    EXPECT_EQ(s.Epol2.caption(), "00001001");
    EXPECT_EQ(s.Epol2Am.caption(), "60");
    EXPECT_FALSE(s.Epol3.visible()); // the cancelled one is not listed
    // 150 of the policy itself and 60 of the second active one; the cancelled row's 150 is left
    // out.
    EXPECT_EQ(s.AllPremie.text(), "210");
    EXPECT_EQ(s.Label1250.caption(), "305");
    data::Query q(db(), "SELECT secpol1premie FROM extrapol");
    q.open();
    EXPECT_EQ(q.field("secpol1premie").asString(), "95");
}

TEST_F(MemberScreenTest, CancelledPolicyLocksEditingFromTheNextDay)
{
    // datadr is the date compared with today. For a policy cancelled today SaveMem stays on while
    // NewClaim and NewRec are already off; from the next day SaveMem is off as well.
    policy("00001001", {{"status", "6"}, {"datadr", today()}});
    policy("00001002", {{"status", "6"}, {"datadr", today().addDays(-1)}});
    lookUp("00001001");
    EXPECT_TRUE(screen().SaveMem.enabled());
    EXPECT_FALSE(screen().NewClaim.enabled());
    EXPECT_FALSE(screen().NewRec.enabled());
    lookUp("00001002");
    EXPECT_FALSE(screen().SaveMem.enabled());
    EXPECT_FALSE(screen().AddDep.enabled());
    form.login.UserBranch = "Head Office";
    lookUp("00001001");
    EXPECT_TRUE(screen().NewRec.enabled());
}

TEST_F(MemberScreenTest, AccountsTabWarnsOfASharedAccount)
{
    policy("00001001", {{"betmet", "3"}});
    policy("00001002", {{"betmet", "3"}});
    insert("tbldebitorder", {{"lidno", "00001001"}, {"Rek_No", "620012"}, {"Rek_Naam", "T Mokoena"}});
    // The row shares its account number with the policy above and has a Dat1 before 1901. Neither
    // date expected below is stored: the pickers fall back to 1 January 1901 and 1 January 1910.
    insert("tbldebitorder", {{"lidno", "00001002"}, {"Rek_No", "620012"}, {"Dat1", QDate(1900, 12, 31)}});
    lookUp("00001002");
    members::MemberScreen& s = screen();
    s.Pages.choose(s.AccountsTab);
    EXPECT_TRUE(s.PanDebit.visible());
    EXPECT_FALSE(s.PanStop.visible());
    EXPECT_TRUE(s.Label846.visible());
    EXPECT_EQ(s.Label846.caption(), "Member 00001001 has the same bank acc nr !");
    EXPECT_EQ(s.JoinDat.date(), QDate(1901, 1, 1));
    EXPECT_EQ(s.StartDate.date(), QDate(1910, 1, 1));
    EXPECT_EQ(auditCount("Account Details Viewed."), 1);
}

TEST_F(MemberScreenTest, DeceasedDependantGetsItsPictureWhateverTheCase)
{
    policy("00001001");
    dependant("00001001", "Pieter", QDate(1952, 3, 3), "4", "Deceased");
    dependant("00001001", "Elsa", QDate(1984, 11, 11), "2", "CANCELLED");
    QFile f(paths.programDir() + "/deceased.bmp");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("BM");
    f.close();
    lookUp("00001001");
    // The paths are compared in canonical form, as one file can be spelled in several ways.
    // canonicalFilePath() gives an empty string for a missing file; the ASSERT_TRUE above keeps
    // two empty strings from counting as equal.
    EXPECT_EQ(QFileInfo(screen().DepenDrawCell(7, 1)).canonicalFilePath(), QFileInfo(f).canonicalFilePath());
    EXPECT_EQ(screen().DepenDrawCell(7, 2), ""); // no cancelled picture installed
    EXPECT_EQ(screen().DepenDrawCell(6, 1), "");
}

// The search, the identity check and the plan preview as the member screen
// wires them.
TEST_F(MemberScreenTest, SearchPickShowsThatMemberAndReloadsKeepIt)
{
    const qint64 first = policy("00001001", {{"ini", "Thabo"}});
    const qint64 picked = policy("00002002", {{"ini", "Lerato"}});
    dependant("00002002", "Kagiso", QDate(2003, 10, 2));
    members::MemberScreen& s = screen();
    lookUp("00001001");
    ASSERT_EQ(form.member.cmemb, QString::number(first));

    s.SearchMem.click();
    ASSERT_TRUE(s.Search.SearchPan.visible());
    s.Search.SearchSur.type("Mokoena");
    s.Search.SearchNow.click();
    int row = 1;
    while (row < s.Search.SearchGrid.rowCount() && s.Search.SearchGrid.cell(0, row) != "00002002")
        ++row;
    ASSERT_LT(row, s.Search.SearchGrid.rowCount());
    s.Search.SearchGrid.selectCell(1, row);

    EXPECT_FALSE(s.Search.SearchPan.visible());
    EXPECT_EQ(s.EditFind.text(), "00002002");
    EXPECT_EQ(form.member.cmemb, QString::number(picked));
    EXPECT_EQ(s.CurrentMem.caption(), "00002002");
    EXPECT_EQ(s.Ini.text(), "Lerato");
    EXPECT_EQ(s.Depen.cell(0, 1), "Kagiso");
    EXPECT_EQ(auditCount("Member info opened."), 2); // the pick loaded the member once

    // A screen that reloads the member by the box finds the same one.
    s.EditFindChange();
    EXPECT_EQ(form.member.cmemb, QString::number(picked));
    EXPECT_EQ(s.Ini.text(), "Lerato");
    EXPECT_TRUE(desktop.errors().isEmpty());
}

TEST_F(MemberScreenTest, LookupsGoOnAfterTheConnectionIsOpenedAgain)
{
    policy("00001001", {{"ini", "Thabo"}});
    policy("00002002", {{"ini", "Lerato"}});
    lookUp("00001001");
    ASSERT_EQ(screen().Ini.text(), "Thabo");
    // After this, nothing the first lookup prepared on the old session can be relied on; the
    // second lookup has to work without it.
    form.db().open(params()); // as a new login does
    lookUp("00002002");
    EXPECT_EQ(screen().Ini.text(), "Lerato");
    EXPECT_TRUE(desktop.errors().isEmpty());
}

TEST_F(MemberScreenTest, LeavingTheIdBoxChecksTheNumber)
{
    policy("00001001", {{"idno", "7804125009087"}});
    members::MemberScreen& s = screen();
    lookUp("00001001");
    // The check runs when the focus leaves the box, hence the detour: enter the box, type, go on
    // to another one.
    s.Id.focus();
    s.Id.type("7804125009088"); // wrong check digit
    s.Sur.focus();
    EXPECT_TRUE(s.IdCheck.IdErr.visible());
    s.IdCheck.IdErrOk.click();
    EXPECT_FALSE(s.IdCheck.IdErr.visible());
    EXPECT_EQ(s.Id.text(), "7804125009088");
}

TEST_F(MemberScreenTest, PlanChangeShowsTheTablePremiumUnsaved)
{
    for (int c = 1; c <= 2; ++c)
        insert("generics", {{"GenGroupID", 32}, {"GenericID", c}, {"GenericDescriptionENG", c == 1 ? "One" : "Two"}});
    for (int c = 1; c <= 3; ++c)
        insert("generics", {{"GenGroupID", 33}, {"GenericID", c}, {"GenericDescriptionENG", QString("Plan %1").arg(c)}});
    screen().loadCodeLists(form.db());
    // Two premiums for the same plan that differ by company: 120 for company 1, 135 for company 2.
    // The policy belongs to company 2, so an answer of 120 means the company was ignored.
    insert("tblpremium", {{"OrgID", 1}, {"GroupID", 2}, {"MemberTypeID", 0}, {"PremPremium", 120}});
    insert("tblpremium", {{"OrgID", 2}, {"GroupID", 2}, {"MemberTypeID", 0}, {"PremPremium", 135}});
    policy("00001001", {{"orgid", "2"}, {"lidtipe", "1"}});
    members::MemberScreen& s = screen();
    lookUp("00001001");
    ASSERT_TRUE(s.MemPrint.enabled());

    // The list counts from 0 and the codes from 1, hence entry 1 for plan 2.
    s.PolType.choose(1); // plan 2 for company 2
    EXPECT_EQ(s.TotPrem.text(), "135");
    EXPECT_FALSE(form.member.changesaved);
    EXPECT_FALSE(s.MemPrint.enabled());
    s.PolType.choose(2); // no row for plan 3
    EXPECT_EQ(s.TotPrem.text(), "");
    data::Query q(db(), "SELECT initialpayment FROM lededata WHERE lidno = '00001001'");
    q.open();
    EXPECT_EQ(q.field("initialpayment").asString(), "150"); // nothing written
}

// The demonstration database as scripts/run seeds it.
class SeededMemberScreenTest : public MemberScreenTest
{
protected:
    void SetUp() override
    {
        MemberScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        // The codes the base fixture inserted have to go first, or they would mix with those of
        // the scripts under the same groups.
        exec("DELETE FROM generics");
        exec("DELETE FROM branch");
        data::ConnectionParams p = params();
        p.multiStatements = true;
        data::Connection loader(p);
        for (const char* file : {"01-shared.sql", "03-members.sql"}) {
            QFile f(QStringLiteral(BRANNOCK_SCHEMA_DIR "/seed/") + file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file;
            loader.execScript(QString::fromUtf8(f.readAll()));
        }
        screen().loadCodeLists(form.db());
    }
};

TEST_F(SeededMemberScreenTest, CodeListsRunWithoutGapsAndShowTheStoredCodes)
{
    for (int group : {3, 10, 11, 12, 32, 33}) {
        data::Query q(db(), "SELECT GenericID FROM generics WHERE GenGroupID = :g ORDER BY GenericID");
        q.bind("g", group).open();
        // A list entry stands for a code by its position, so a missing number in a group would
        // make later entries stand for the wrong code. The numbers must run 1, 2, 3 without a
        // hole.
        int expected = 1;
        for (; !q.eof(); q.next(), ++expected)
            EXPECT_EQ(q.field("GenericID").asInt(), expected) << "group " << group;
    }
    members::MemberScreen& s = screen();
    // The statuses in the words the program compares them by.
    lookUp("00001001");
    EXPECT_EQ(s.Status.selectedItem(), "ACTIVE");
    EXPECT_EQ(s.PayMeth.selectedItem(), "Debit Order");
    EXPECT_EQ(s.Depen.cell(4, 1), "SPOUSE");
    lookUp("00001003");
    EXPECT_EQ(s.Status.selectedItem(), "ACTIVE");
    EXPECT_EQ(s.Comp.selectedItem(), "Group Scheme");
    lookUp("00001004");
    EXPECT_EQ(s.Status.selectedItem(), "CANCELLED");
    EXPECT_EQ(s.PayMeth.selectedItem(), "Cash");
    EXPECT_TRUE(desktop.errors().isEmpty());
}

} // namespace
