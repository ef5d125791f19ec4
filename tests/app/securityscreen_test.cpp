/*
 * Drives the operator administration screen through its controls against a test database and
 * checks what lands in the users table and the audit log. A test sets the signed-in operator's
 * rights through open, picks a grid row through load, works the controls and reads the stored
 * values back through column. Right 13 allows the full work, while 50 without it allows logging
 * others off. Some tests call click handlers directly, because the handlers must check the rights
 * themselves and not rely on disabled buttons. The box UserRel serves both release and password
 * reset, so what it shows depends on the button that opened it.
 */
#include "app/securityscreen.h"

#include "shell/edition.h"
#include "data/password.h"
#include "shell/navigation.h"
#include "support/mainwindowfixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using testsupport::rightsWith;

// Three login-enabled operators, one disabled, and the helpdesk operator
// "Helen Desk" who works the screen; the branch and role lists as login
// leaves them.
class SecurityScreenTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp ends that function but not this one, so the check
        // keeps the inserts from running on a setup that failed.
        if (HasFatalFailure())
            return;
        // A fixed clock makes dates filled in from today predictable: the licence expiry test
        // expects exactly 15 March 2024.
        desktop.fakeClock().set(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
        for (const char* role : {"HOD", "Manager", "Cashier"})
            insert("generics", {{"GenGroupID", 43}, {"GenericDescriptionENG", role}});
        // His rights text is 70 characters long and holds 15 without 14, so loading him exercises
        // both the short text and the link between those two rights. LoggedOn is Y so that a
        // release has something to change.
        thabo = insert("users", {{"Name", "Thabo Mokoena"}, {"Code", "thabom"}, {"Branch", "Korvash"},
                                 {"LidNo", rightsWith({1, 15, 42, 69}, 70)}, {"BirthDay", QDate(1980, 2, 3)},
                                 {"UserLock", "Korvash"}, {"role1", "Cashier"}, {"taskclaim", "Y"},
                                 {"driver", "Y"}, {"LoggedOn", "Y"}});
        // Rights 84 and 126 put her on the codes list twice, once for Alarm and once for Safe. Her
        // licence expiry is stored, unlike Thabo's.
        insert("users", {{"Name", "Anna Berg"}, {"Code", "annab1"}, {"Branch", "Dravell"},
                         {"LidNo", rightsWith({1, 84, 126})}, {"driverex", QDate(2026, 7, 31)}});
        // Position 1 of 0111 is 0, which makes this operator disabled although other rights are
        // granted.
        insert("users", {{"Name", "Old Timer"}, {"Code", "oldtim"}, {"Branch", "Korvash"}, {"LidNo", "0111"},
                         {"LoggedOn", "Y"}});
        insert("users", {{"Name", "Helen Desk"}, {"Code", "helend"}, {"Branch", "Head Office"},
                         {"LidNo", rightsWith({1, 13, 50, 84})}});
        signIn(params(), "Helen Desk", "Head Office");
        for (const char* b : {"Dravell", "Head Office", "Korvash"}) {
            screen().UBranch.addItem(b);
            screen().ComboBox29.addItem(b);
        }
    }

    app::SecurityScreen& screen() { return *form.Security; }

    /** Opens the screen as the Welcome panel's "Security" does, for an operator holding these rights. */
    void open(std::initializer_list<int> rights)
    {
        // The rights come from the test and not from Helen's row, and they must be in place before
        // the screen opens, since opening depends on them.
        form.login.SecureString = rightsWith(rights);
        form.desktop().dispatcher().operatorInput([this] { form.navigation->openSecurity(); });
    }
    /** Selects the grid row of this operator. */
    void load(const QString& name)
    {
        // Row 0 holds the headings, so the search starts at 1. The cell arguments are column
        // first, then row.
        for (int r = 1; r < screen().UserGrid.rowCount(); ++r)
            if (screen().UserGrid.cell(0, r) == name)
                return screen().UserGrid.selectCell(0, r);
        // FAIL ends this helper but not the test that called it, so the checks after a failed load
        // still run.
        FAIL() << "no row for " << name.toStdString();
    }
    QString column(const QString& column, const QString& name)
    {
        // The column name is pasted into the SQL and cannot be bound, so pass literal names here;
        // the operator's name is bound. The text "(no row)" keeps a deleted operator apart from an
        // empty or NULL column.
        data::Query q(db(), QStringLiteral("SELECT %1 AS v FROM users WHERE Name = :n").arg(column));
        q.bind("n", name).open();
        return q.eof() ? QStringLiteral("(no row)") : q.field("v").asString();
    }
    QStringList gridNames()
    {
        // Names come in grid order, so comparing the list also checks the sorting.
        QStringList names;
        for (int r = 1; r < screen().UserGrid.rowCount(); ++r)
            names << screen().UserGrid.cell(0, r);
        return names;
    }
    void openCreateBox(const QString& name, const QString& login, const QString& password, const QString& branch)
    {
        // Pressing New also resets the box, which lets a test call this again after a refused
        // attempt. Without that, the branch chosen in an earlier call would still count when an
        // empty one is passed.
        screen().NewUser.click();
        screen().Edit766.focus();
        screen().Edit766.type(name);
        screen().Edit767.focus(); // leaving the name box proposes a login name
        // Typing replaces what the box holds, so the proposed login name does not end up in front
        // of this one.
        screen().Edit767.type(login);
        screen().NewPassword.type(password);
        if (!branch.isEmpty())
            screen().NewBranch.choose(branch);
    }

    // The tranid of Thabo's row, which the screen keeps in CUser once he is loaded.
    qint64 thabo = 0;
};

TEST_F(SecurityScreenTest, OpensByRight13Or50AndListsOnlyLoginEnabledOperators)
{
    const struct
    {
        std::initializer_list<int> rights;
        bool opens;
    } cases[] = {{{1, 13}, true}, {{1, 50}, true}, {{1, 2, 3}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(rightsWith(c.rights).left(60).toStdString());
        screen().Security.hide();
        // Clears the audit rows of the previous case too, since the count below expects exactly
        // one row or none. The operators and roles of SetUp go with them and are inserted afresh.
        testsupport::emptyTables(db());
        insert("users", {{"Name", "Thabo Mokoena"}, {"Code", "thabom"}, {"LidNo", "1"}});
        insert("users", {{"Name", "Anna Berg"}, {"Code", "annab1"}, {"LidNo", "1"}});
        insert("users", {{"Name", "Old Timer"}, {"Code", "oldtim"}, {"LidNo", "0111"}});
        insert("generics", {{"GenGroupID", 43}, {"GenericDescriptionENG", "HOD"}});
        insert("generics", {{"GenGroupID", 43}, {"GenericDescriptionENG", "Cashier"}});
        open(c.rights);
        EXPECT_EQ(screen().Security.visible(), c.opens);
        EXPECT_EQ(auditCount("Operators viewed."), c.opens ? 1 : 0);
        if (c.opens) {
            // The roles appear in the order they were inserted; sorted by name, Cashier would come
            // first.
            EXPECT_EQ(screen().Role1.items(), QStringList({"HOD", "Cashier"}));
            EXPECT_EQ(form.topPanel(), &screen().Security);
            EXPECT_EQ(screen().UserGrid.rowCells(0).mid(0, 4), QStringList({"Name", "Login", "BirthDate", "Branch"}));
            // Anna comes first although Thabo was inserted before her, so the list is sorted by
            // name. Old Timer is left out because his text starts with 0.
            EXPECT_EQ(gridNames(), QStringList({"Anna Berg", "Thabo Mokoena"}));
            EXPECT_EQ(screen().ComboBox29.text(), "1");
        }
    }
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
}

// The list shows a stored birthday as the day, and none as an empty cell
// (never the day a NULL date reads as).
TEST_F(SecurityScreenTest, TheListShowsTheBirthdayOrNothing)
{
    open({1, 13});
    ASSERT_TRUE(screen().Security.visible());
    // Column 2 is BirthDate. The fallback text stops an operator who is absent from the list from
    // passing as one with an empty birthday.
    const auto birthCell = [this](const QString& name) {
        for (int r = 1; r < screen().UserGrid.rowCount(); ++r)
            if (screen().UserGrid.cell(0, r) == name)
                return screen().UserGrid.cell(2, r);
        return QStringLiteral("(no row)");
    };
    EXPECT_EQ(birthCell("Thabo Mokoena"), "03/02/1980");
    EXPECT_EQ(birthCell("Anna Berg"), "");
    EXPECT_EQ(birthCell("Helen Desk"), "");
}

// Login disables Save, New and Password for 50 without 13; the handlers
// themselves refuse too, however they are reached.
TEST_F(SecurityScreenTest, LogOffRightAloneReleasesButLoadsSavesCreatesAndResetsNothing)
{
    open({1, 50});
    // The test disables the buttons itself, because open sets the rights but does not go through
    // login.
    for (ui::Button* b : {&screen().SaveUser, &screen().NewUser, &screen().UserPass})
        b->setEnabled(false);
    // Selecting a row without right 13 has to leave the screen as if nothing had been picked: no
    // name, no CUser and no audit row.
    load("Thabo Mokoena");
    EXPECT_EQ(screen().Newname.text(), "");
    EXPECT_EQ(screen().CUser, 0);
    EXPECT_EQ(auditCount("Operator details viewed."), 0);

    // Sets up a save that would otherwise go through, with a real row id and a different branch,
    // so that the missing right is what stops it.
    screen().CUser = thabo;
    screen().UBranch.setText("Dravell");
    desktop.dispatcher().operatorInput([&] {
        screen().SaveUserClick();
        screen().NewUserClick();
        screen().UserPassClick();
    });
    EXPECT_EQ(column("Branch", "Thabo Mokoena"), "Korvash");
    EXPECT_FALSE(screen().Panel84.visible());
    EXPECT_FALSE(screen().UserRel.visible());
    EXPECT_EQ(auditCount("User add / update complete."), 0);

    screen().ReleaseUser.click();
    screen().ComboBox13.choose("Thabo Mokoena");
    // Seven characters are long enough for a reset, so the refusal below cannot come from the
    // length check.
    screen().Edit10.setText("Sneaky5");
    desktop.dispatcher().operatorInput([&] { screen().okpassClick(); });
    EXPECT_EQ(column("PassW", "Thabo Mokoena"), "");
    // The same operator may still release: with right 50 the stored LoggedOn changes from Y to N.
    screen().RelNow.click();
    EXPECT_TRUE(screen().RelDone.visible());
    EXPECT_EQ(column("LoggedOn", "Thabo Mokoena"), "N");
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
}

// Create, delete and release check the rights themselves, whatever way
// their buttons are reached.
TEST_F(SecurityScreenTest, CreateAndDeleteNeed13AndReleaseNeeds13Or50EvenReachedDirectly)
{
    open({1, 50});
    app::SecurityScreen& s = screen();
    // The entries are ones that a create with right 13 accepts, including the two-character
    // password, so the right is what gets in the way.
    s.Panel84.show(); // as if the box had been opened some other way
    s.Edit766.setText("Lerato Dube");
    s.Edit767.setText("leratod");
    s.NewPassword.setText("xy");
    s.NewBranch.setItems({"Korvash"});
    s.NewBranch.choose("Korvash");
    s.DeleteList.setItems({"Old Timer"});
    s.DeleteList.choose("Old Timer");
    // The answer is prepared so that a delete which did reach its question would go ahead and be
    // noticed.
    desktop.answerYes();
    desktop.dispatcher().operatorInput([&] {
        s.Button620Click();
        s.Button34Click();
    });
    EXPECT_EQ(column("Code", "Lerato Dube"), "(no row)");
    EXPECT_EQ(column("Code", "Old Timer"), "oldtim");
    EXPECT_EQ(auditCount("Operator deleted : Old Timer"), 0);
    EXPECT_EQ(s.DeleteList.text(), "Old Timer") << "the choice was made";

    // Without 13 or 50 a release reached directly changes nothing.
    form.login.SecureString = rightsWith({1, 2, 3});
    s.UserRel.show();
    s.ComboBox13.setItems({"Thabo Mokoena"});
    s.ComboBox13.choose("Thabo Mokoena");
    desktop.dispatcher().operatorInput([&] { s.RelNowClick(); });
    EXPECT_EQ(column("LoggedOn", "Thabo Mokoena"), "Y");
    // A refusal shows neither result. RelNotLogged would mean that the release was tried and found
    // nobody logged on.
    EXPECT_FALSE(s.RelDone.visible());
    EXPECT_FALSE(s.RelNotLogged.visible());
    EXPECT_EQ(auditCount("Operator Status Logged of: Thabo Mokoena"), 0);
    EXPECT_EQ(auditCount("Operator Status NOT logged of: Thabo Mokoena."), 0);
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
}

TEST_F(SecurityScreenTest, LoadShowsTheStoredRightsAndSaveWritesAllOfThem)
{
    open({1, 13});
    load("Thabo Mokoena");
    app::SecurityScreen& s = screen();
    EXPECT_EQ(s.CUser, thabo);
    EXPECT_EQ(s.Newname.text(), "Thabo Mokoena");
    EXPECT_EQ(s.NewLogin.text(), "thabom");
    EXPECT_EQ(s.NewDate.date(), QDate(1980, 2, 3));
    EXPECT_EQ(s.UBranch.text(), "Korvash");
    EXPECT_EQ(s.ComboBox29.text(), "Korvash");
    EXPECT_EQ(s.Role1.text(), "Cashier");
    // A 70-character string: positions past its end read as not granted, and
    // "Accept Claim Note" brings "Submit Claim Note" with it.
    const QString expected = rightsWith({1, 14, 15, 42, 69});
    // The expected text is 150 characters long, so the comparison also reaches the boxes from 71
    // on, which the 70 stored characters do not cover.
    for (int p = 1; p <= app::rights::Count; ++p)
        EXPECT_EQ(s.rightBox(p).checked(), expected.at(p - 1) == '1') << "position " << p;
    EXPECT_EQ(s.rightBox(15).caption(), "Accept Claim Note");
    EXPECT_EQ(s.rightBox(15).parent(), &s.TabClaims);
    EXPECT_EQ(s.rightBox(150).parent(), &s.TabTasks);
    EXPECT_FALSE(s.TaskEnq.checked());
    EXPECT_TRUE(s.TaskClaim.checked());
    EXPECT_TRUE(s.Driver.checked());
    // No licence expiry stored: today's date stands in on the screen only.
    EXPECT_EQ(s.DriverEx.date(), QDate(2024, 3, 15));
    EXPECT_EQ(auditCount("Operator details viewed."), 1);

    // Change some of everything, then save.
    s.rightBox(2).setChecked(true);
    s.rightBox(150).setChecked(true);
    s.rightBox(69).setChecked(false);
    s.Role2.setText("HOD");
    s.ComboBox29.setText("1");
    s.TaskPay.setChecked(true);
    s.UBranch.setText("Dravell");
    s.SaveUser.click();
    const QString saved = column("LidNo", "Thabo Mokoena");
    EXPECT_EQ(saved.size(), 150);
    // Right 14 is now stored although his row lacked it: the load ticked it along with 15, and the
    // save writes the boxes as they stand.
    EXPECT_EQ(saved, rightsWith({1, 2, 14, 15, 42, 150}));
    EXPECT_EQ(column("Branch", "Thabo Mokoena"), "Dravell");
    EXPECT_EQ(column("UserLock", "Thabo Mokoena"), "1");
    EXPECT_EQ(column("role1", "Thabo Mokoena"), "Cashier");
    EXPECT_EQ(column("role2", "Thabo Mokoena"), "HOD");
    // Read in the order pay, claim, enquiry, driver. The enquiry flag had no value in the row, and
    // the save turns that into N.
    EXPECT_EQ(column("taskpay", "Thabo Mokoena") + column("taskclaim", "Thabo Mokoena")
                  + column("taskenq", "Thabo Mokoena") + column("driver", "Thabo Mokoena"),
              "YYNY");
    EXPECT_EQ(column("BirthDay", "Thabo Mokoena"), "03/02/1980");
    EXPECT_EQ(column("driverex", "Thabo Mokoena"), "") << "an expiry nobody set stays unset";
    EXPECT_EQ(auditCount("User add / update complete."), 1);

    // Once the operator sets the date, it is stored.
    s.PageControl2.setActivePage(&s.TabTasks);
    s.DriverEx.choose(QDate(2027, 1, 31));
    s.SaveUser.click();
    EXPECT_EQ(column("driverex", "Thabo Mokoena"), "31/01/2027");

    // The previous operator's "Accept Claim Note" does not tick the next one's "Submit Claim Note".
    load("Anna Berg");
    EXPECT_FALSE(s.SubClaim().checked());
    EXPECT_FALSE(s.AccClaim().checked());
    EXPECT_EQ(s.DriverEx.date(), QDate(2026, 7, 31));
    s.PageControl2.choose(s.TabClaims);
    // The link runs one way: ticking 15 ticks 14, and 14 then cannot be cleared until 15 is.
    s.AccClaim().toggle();
    EXPECT_TRUE(s.SubClaim().checked());
    s.SubClaim().toggle();
    EXPECT_TRUE(s.SubClaim().checked()) << "14 cannot be cleared while 15 is ticked";
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
}

// Save refuses what it cannot write, but records every press: the audit row
// "User add / update complete." is written also when nothing was updated.
TEST_F(SecurityScreenTest, SaveRefusesWithoutOperatorBranchOrWithANameAnotherHoldsAndRecordsEveryPress)
{
    const QString saved = QStringLiteral("User add / update complete.");
    qint64 presses = 0;
    // Counts along with the audit log, so each call proves that its own press added exactly one
    // row, whether the save was refused or not.
    const auto save = [&](const char* what) {
        screen().SaveUser.click();
        ++presses;
        EXPECT_EQ(auditCount(saved), presses) << what << ": the press is recorded";
    };
    open({1, 13});
    save("nothing loaded, nothing saved");

    load("Thabo Mokoena");
    // The branch is checked before anything is written, so the stored Korvash must survive.
    screen().UBranch.setText("");
    save("no branch");
    EXPECT_TRUE(screen().SaveMessage.visible());
    EXPECT_EQ(screen().SaveMessage.caption(), "You must select a branch.");
    EXPECT_EQ(column("Branch", "Thabo Mokoena"), "Korvash");

    // Each entry pairs one value of Thabo's own with one of Anna's, so a single clash decides the
    // message. The last shows that names are compared without regard to case.
    const struct
    {
        const char* name;
        const char* login;
        const char* message;
    } taken[] = {{"Thabo Mokoena", "annab1", "Login name allready exists."},
                 {"Anna Berg", "thabom", "Name allready exists."},
                 {"anna berg", "thabom", "Name allready exists."}};
    for (const auto& t : taken) {
        screen().UBranch.setText("Korvash");
        screen().Newname.setText(t.name);
        screen().NewLogin.setText(t.login);
        save(t.message);
        EXPECT_TRUE(screen().SaveMessage.visible()) << t.name;
        EXPECT_EQ(screen().SaveMessage.caption(), t.message);
    }
    EXPECT_EQ(column("Code", "Thabo Mokoena"), "thabom");
    EXPECT_EQ(column("Code", "Anna Berg"), "annab1");

    // The operator's own name and login name are no clash.
    screen().Newname.setText("Thabo Mokoena");
    screen().NewLogin.setText("thabom");
    screen().UBranch.setText("Dravell");
    save("saved");
    EXPECT_FALSE(screen().SaveMessage.visible());
    EXPECT_EQ(column("Branch", "Thabo Mokoena"), "Dravell");

    // A row deleted meanwhile: nothing is written.
    exec(QStringLiteral("DELETE FROM users WHERE tranid = %1").arg(thabo));
    save("row gone");
    EXPECT_EQ(rowCount("users"), 3);

    // Each row names the operator at the screen and this workstation, with no member.
    data::Query rows(db(), QStringLiteral("SELECT DISTINCT `User`, mac, `Member` FROM accesslog WHERE Description = :d"));
    rows.bind("d", saved).open();
    ASSERT_FALSE(rows.eof());
    EXPECT_EQ(rows.field("User").asString(), "Helen Desk");
    EXPECT_EQ(rows.field("mac").asString(), form.login.mymac);
    EXPECT_EQ(rows.field("Member").asString(), "");
    rows.next();
    EXPECT_TRUE(rows.eof()) << "one operator, one workstation";
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
}

TEST_F(SecurityScreenTest, LeavingTheNameProposesALoginName)
{
    open({1, 13});
    // A name with a space proposes its first word, filled up with 1 to six characters: Jo becomes
    // Jo1111, while Thabiso is long enough already. Sam has no space, so it is proposed unchanged
    // and reported as too short.
    const struct
    {
        const char* name;
        const char* proposal;
        bool tooShort;
    } cases[] = {{"Sam", "Sam", true}, {"Jo Bloggs", "Jo1111", false}, {"Thabiso Mokoena", "Thabiso", false},
                 {"Samantha", "Samantha", false}};
    for (const auto& c : cases) {
        screen().NewUser.click();
        // New has to clear the message, or "Too short" from the Sam case would still show in the
        // next one.
        EXPECT_FALSE(screen().LoginMessage.visible());
        screen().Edit766.focus();
        screen().Edit766.type(c.name);
        // Moving the focus away from the name box is what triggers the proposal and the check for
        // a taken name.
        screen().NewPassword.focus();
        EXPECT_EQ(screen().Edit767.text(), c.proposal);
        EXPECT_EQ(screen().LoginMessage.visible(), c.tooShort) << c.name;
        if (c.tooShort) {
            EXPECT_EQ(screen().LoginMessage.caption(), "Too short");
        }
        EXPECT_FALSE(screen().NameMessage.visible());
    }
    screen().NewUser.click();
    screen().Edit766.focus();
    screen().Edit766.type("Anna Berg");
    screen().NewPassword.focus();
    EXPECT_TRUE(screen().NameMessage.visible());
    EXPECT_EQ(screen().NameMessage.caption(), "Allready exists");
}

TEST_F(SecurityScreenTest, CreateAcceptsATwoCharacterPasswordAndRefusesTakenOrShortEntries)
{
    // The first three attempts each break one rule, and the last one repeats the entries with
    // nothing wrong.
    open({1, 13});
    openCreateBox("Lerato Dube", "leratod", "x", "Korvash");
    screen().Button620.click();
    EXPECT_EQ(column("Code", "Lerato Dube"), "(no row)") << "a one-character password is refused";
    EXPECT_TRUE(screen().Panel84.visible());

    openCreateBox("Lerato Dube", "annab1", "xy", "Korvash");
    screen().Button620.click();
    EXPECT_TRUE(screen().LoginMessage.visible());
    EXPECT_EQ(screen().LoginMessage.caption(), "Allready exists");
    EXPECT_EQ(column("Code", "Lerato Dube"), "(no row)");

    openCreateBox("Lerato Dube", "leratod", "xy", "");
    screen().Button620.click();
    EXPECT_TRUE(screen().BranchMessage.visible());
    EXPECT_EQ(column("Code", "Lerato Dube"), "(no row)");

    openCreateBox("Lerato Dube", "leratod", "xy", "Korvash");
    screen().Button620.click();
    EXPECT_FALSE(screen().Panel84.visible());
    EXPECT_EQ(column("Code", "Lerato Dube"), "leratod");
    // The starting rights are stored as the 70 characters they are, without padding; readers treat
    // the rest as not granted.
    EXPECT_EQ(column("LidNo", "Lerato Dube"), app::rights::NewOperator);
    EXPECT_EQ(column("Branch", "Lerato Dube"), "Korvash");
    // A date that is already past on the test's clock.
    EXPECT_EQ(column("Expire", "Lerato Dube"), "01/01/2013");
    EXPECT_EQ(column("LoggedOn", "Lerato Dube") + column("Logout", "Lerato Dube") + column("UserLock", "Lerato Dube"),
              "N101");
    const QString stored = column("PassW", "Lerato Dube");
    EXPECT_TRUE(data::password::isHash(stored));
    // The password cannot be read back from its hash, so the test checks the stored text with
    // matches.
    EXPECT_TRUE(data::password::matches(stored, "xy"));
    EXPECT_TRUE(gridNames().contains("Lerato Dube"));
    // One row comes from opening the screen, the other from listing the operators again after the
    // create.
    EXPECT_EQ(auditCount("Operators viewed."), 2);
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
}

TEST_F(SecurityScreenTest, DeleteAsksFirstAndRecordsTheName)
{
    open({1, 13});
    screen().NewUser.click();
    EXPECT_TRUE(screen().DeleteList.items().contains("Old Timer")) << "the delete list holds disabled operators too";
    screen().DeleteList.choose("Old Timer");
    // The choice stays in the list after a No, so the second press needs no new selection.
    desktop.answerNo();
    screen().Button34.click();
    EXPECT_EQ(rowCount("users"), 4);

    desktop.answerYes();
    screen().Button34.click();
    EXPECT_EQ(column("Code", "Old Timer"), "(no row)");
    EXPECT_EQ(auditCount("Operator deleted : Old Timer"), 1);
    EXPECT_FALSE(screen().DeleteList.items().contains("Old Timer"));
    EXPECT_EQ(screen().DeleteList.text(), "");
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
}

TEST_F(SecurityScreenTest, ReleaseTwiceThenAfterTheRowHasGone)
{
    open({1, 13});
    screen().ReleaseUser.click();
    EXPECT_EQ(screen().RelTitle.caption(), "Change user logged in status");
    // The password controls belong to the reset, and the release must hide them in the shared box.
    EXPECT_FALSE(screen().Edit10.visible());
    EXPECT_FALSE(screen().okpass.visible());
    EXPECT_FALSE(screen().ComboBox13.items().contains("Old Timer")) << "a disabled operator is not offered";

    screen().ComboBox13.choose("Thabo Mokoena");
    screen().RelNow.click();
    EXPECT_TRUE(screen().RelDone.visible());
    EXPECT_FALSE(screen().RelNotLogged.visible());
    EXPECT_EQ(column("LoggedOn", "Thabo Mokoena"), "N");
    EXPECT_EQ(auditCount("Operator Status Logged of: Thabo Mokoena"), 1);

    // The first press set LoggedOn to N, so now there is nobody to log off. That outcome has an
    // audit text of its own, which ends in a full stop while the successful one does not.
    screen().RelNow.click();
    EXPECT_FALSE(screen().RelDone.visible());
    EXPECT_TRUE(screen().RelNotLogged.visible());
    EXPECT_EQ(auditCount("Operator Status NOT logged of: Thabo Mokoena."), 1);

    // The name is chosen before its row is deleted, so the box offers an operator who no longer
    // exists. The release has to report that as not logged on and not as done.
    screen().ComboBox13.choose("Anna Berg");
    exec("DELETE FROM users WHERE Name = 'Anna Berg'");
    screen().RelNow.click();
    EXPECT_TRUE(screen().RelNotLogged.visible());
    EXPECT_FALSE(screen().RelDone.visible());
    EXPECT_EQ(auditCount("Operator Status Logged of: Anna Berg"), 0);
    EXPECT_TRUE(screen().UserRel.visible()) << "the box stays open until Close";
    screen().CloseRel.click();
    EXPECT_FALSE(screen().UserRel.visible());
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
}

TEST_F(SecurityScreenTest, ResetNeedsFiveCharactersAndStoresAHashThatHasExpired)
{
    open({1, 13});
    screen().UserPass.click();
    EXPECT_EQ(screen().RelTitle.caption(), "Change user password.");
    EXPECT_EQ(screen().RelPrompt.caption(), "Select user to change password :");
    EXPECT_TRUE(screen().Edit10.visible());
    EXPECT_EQ(screen().Edit10.passwordChar(), QChar('*'));
    screen().ComboBox13.choose("Thabo Mokoena");
    // Four characters are one too few for a reset, though a create takes two. The refused text
    // stays in the box.
    screen().Edit10.type("abcd");
    screen().okpass.click();
    EXPECT_EQ(column("PassW", "Thabo Mokoena"), "");
    EXPECT_EQ(screen().Edit10.text(), "abcd");

    screen().Edit10.type("abcde");
    screen().okpass.click();
    const QString stored = column("PassW", "Thabo Mokoena");
    EXPECT_TRUE(data::password::isHash(stored));
    EXPECT_TRUE(data::password::matches(stored, "abcde"));
    // The expiry lies in the past, so the password set here counts as expired from the start.
    EXPECT_EQ(column("Expire", "Thabo Mokoena"), "01/05/2007");
    EXPECT_EQ(auditCount("Operator password changed : Thabo Mokoena"), 1);
    EXPECT_EQ(screen().Edit10.text(), "");

    // A release in the same visit still works.
    screen().ReleaseUser.click();
    screen().ComboBox13.choose("Thabo Mokoena");
    screen().RelNow.click();
    EXPECT_TRUE(screen().RelDone.visible());

    // A disabled operator can be neither listed nor reset, even by name.
    EXPECT_FALSE(gridNames().contains("Old Timer"));
    screen().UserPass.click();
    EXPECT_FALSE(screen().ComboBox13.items().contains("Old Timer"));
    // Puts in a name the list does not offer, with a password that is long enough, so the reset
    // has to check for itself that the operator is enabled.
    screen().ComboBox13.setText("Old Timer");
    screen().Edit10.setText("abcdef");
    desktop.dispatcher().operatorInput([&] { screen().okpassClick(); });
    EXPECT_EQ(column("PassW", "Old Timer"), "");
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
}

TEST_F(SecurityScreenTest, CodesListsAlarmThenSafeHolders)
{
    open({1, 13});
    screen().PageControl2.setActivePage(&screen().TabCodes);
    screen().Button608.click();
    const app::SecurityScreen& s = screen();
    // Rows go operator by operator: both of Anna's come before Helen's, with Alarm ahead of Safe
    // for the same person. Right 84 gives Alarm and 126 gives Safe. Helen holds only the first and
    // Thabo neither, so row 4 is blank.
    EXPECT_EQ(s.Codes.rowCells(1), QStringList({"Anna Berg", "Dravell", "Alarm"}));
    EXPECT_EQ(s.Codes.rowCells(2), QStringList({"Anna Berg", "Dravell", "Safe"}));
    EXPECT_EQ(s.Codes.rowCells(3), QStringList({"Helen Desk", "Head Office", "Alarm"}));
    EXPECT_EQ(s.Codes.rowCells(4).join(""), "");
}

TEST_F(SecurityScreenTest, ReducedEditionsShowOnlyTasksAndKeepHiddenRights)
{
    // Set before the screen opens, so that the opening already finds the reduced edition.
    form.edition = shell::Edition::Dnm;
    open({1, 13});
    for (ui::TabSheet* tab : screen().PageControl2.pages())
        EXPECT_EQ(tab->tabVisible(), tab == &screen().TabTasks) << tab->caption().toStdString();
    EXPECT_FALSE(screen().rightBox(110).visible());
    EXPECT_FALSE(screen().rightBox(112).visible());
    EXPECT_TRUE(screen().rightBox(69).visible());
    load("Thabo Mokoena");
    EXPECT_EQ(screen().PageControl2.activePage(), &screen().TabTasks);
    screen().SaveUser.click();
    // Right 42 came from his stored row. A save writes the full rights text, so it has to carry
    // over rights the operator at the screen cannot see, or saving in this edition would withdraw
    // them.
    EXPECT_TRUE(shell::SecurePosition(column("LidNo", "Thabo Mokoena"), 42));
}

TEST_F(SecurityScreenTest, ManualIsCachedUnderAPlainNameOnly)
{
    // Right 1 is enough here; the manual opens without right 13 or 50.
    form.login.SecureString = rightsWith({1});
    const QByteArray pdf("%PDF-1.4 manual");
    const qint64 row = insert("usermanual", {{"description", "security"}, {"version", "2.1"}, {"image1", pdf}});
    ui::MenuItem& item = form.get<ui::MenuItem>("Security2");
    desktop.dispatcher().operatorInput([&] { item.onClick(); });
    // The file name is built from the description and the version, which is why the version must
    // not contain anything that acts as a path.
    const QString cached = paths.programDir() + "/manual-security-2.1.pdf";
    ASSERT_EQ(desktop.openedFiles(), QStringList({cached}));
    QFile f(cached);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), pdf);

    // The cached copy is opened without reading the blob again.
    exec(QStringLiteral("UPDATE usermanual SET image1 = NULL WHERE tranid = %1").arg(row));
    desktop.dispatcher().operatorInput([&] { item.onClick(); });
    EXPECT_EQ(desktop.openedFiles().size(), 2);
    EXPECT_EQ(QFile(cached).size(), pdf.size());

    // A version that would lead out of the program folder opens and writes nothing.
    for (const char* bad : {"../../evil", "x/y", "a\\b", "..", "c:"}) {
        exec("DELETE FROM usermanual");
        insert("usermanual", {{"description", "Security"}, {"version", bad}, {"image1", pdf}});
        desktop.dispatcher().operatorInput([&] { item.onClick(); });
        EXPECT_EQ(desktop.openedFiles().size(), 2) << bad;
    }
    // Looks above the program folder as well, where a version with parent folders could have left
    // a file.
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files).size(), 0);
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
}

} // namespace
