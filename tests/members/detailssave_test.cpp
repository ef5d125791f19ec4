/*
 * Saves the details, contacts and accounts of a member from the screen and checks the policy row,
 * the dependants, the audit log and the movements in lidbeweeg. SetUp stores prices and one policy
 * but does not look it up, so a test can add rows or change the policy first and then load it.
 * save() clicks the button and insists that no error was shown; tests that expect a refusal click
 * the button or call the handler themselves. A save works out premium and insurer share anew,
 * while the movement records the premium from before it.
 */
#include "memberfixture.h"

#include "members/premium.h"

namespace {

// An active cash policy on plan 17 of company 1, paid until December 2017,
// and the premium table of plans 17 and 21 for the main member and children.
class DetailsSaveTest : public memberstest::MemberFixture
{
protected:
    void SetUp() override
    {
        MemberFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Relationship 0 is the main member and 2 a child. The stored 80 and 14 fit a main member
        // with one child, but no dependant is stored here, so a plain save brings the premium down
        // to 60.
        rate("1", "17", "0", "60", "10");
        rate("1", "17", "2", "20", "4");
        rate("1", "21", "0", "80", "12");
        rate("1", "21", "2", "25", "5");
        row = policy("00002001", {{"orgid", "1"}, {"lidtipe", "17"}, {"betmet", "1"}, {"initialpayment", "80"},
                                  {"premie", "60"}, {"mndagter", "14"}, {"aanstdat", QDate(2015, 1, 1)},
                                  {"datadr", QDate(2015, 2, 1)}, {"bettot", QDate(2017, 12, 31)}});
    }

    void save()
    {
        screen().SaveMem.click();
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("\n").toStdString();
    }
    QString column(const char* name) { return policyColumn(row, name); }
    /** The movements written, oldest first, as "code now prev blank date currprem currdep". */
    QStringList movements()
    {
        // The operator's name closes each line. An empty column leaves two spaces in a row, as in
        // the movement for a change of plan.
        data::Query q(db(), "SELECT * FROM lidbeweeg ORDER BY tranid");
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << QStringList({q.field("LidBeweegKode").asString(), q.field("now").asString(),
                                q.field("prev").asString(), q.field("blank").asString(),
                                q.field("BeweegDatum").asString(), q.field("currprem").asString(),
                                q.field("currdep").asString(), q.field("user").asString()})
                       .join(QLatin1Char(' '));
        return out;
    }

    qint64 row = 0;
};

TEST_F(DetailsSaveTest, CancellingThePolicyCancelsTheDependantsInForce)
{
    // "active" in small letters is there because the status is compared without regard to case;
    // SUSPENDED is there because it must not be cancelled.
    for (const char* status : {"ACTIVE", "active", "RE-JOINED", "SUSPENDED"})
        dependant("00002001", QString::fromLatin1(status), {{"status", status}, {"premie", "20"}});
    lookUp("00002001");
    screen().Status.choose(QStringLiteral("Cancelled"));
    screen().StatusDay.choose(QDate(2018, 3, 1));
    save();

    EXPECT_EQ(value("SELECT GROUP_CONCAT(status ORDER BY tranid) AS v FROM afhank"),
              "CANCELLED,CANCELLED,CANCELLED,SUSPENDED");
    // Three and not four: the suspended dependant does not get the status date either.
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM afhank WHERE StatusDate = '2018-03-01'"), "3");
    EXPECT_EQ(column("status"), "6");
    // The status date chosen on the screen is stored in datadr.
    EXPECT_EQ(column("datadr"), "01/03/2018");
    // The main member and the suspended dependant.
    EXPECT_EQ(column("initialpayment"), "80");
    EXPECT_EQ(column("mndagter"), "14");
    // Code 3 is followed by the new status 6, the old status 3 and the plan 17. The 3 after the
    // premium is the number of dependants cancelled.
    EXPECT_EQ(movements(), QStringList({"3 6 3 17 01/03/2018 80 3 ann"}));
    EXPECT_EQ(auditCount("Member details updated."), 1);
    EXPECT_TRUE(screen().MemPrint.enabled());
    EXPECT_TRUE(form.member.changesaved);
    EXPECT_FALSE(form.get<ui::Panel>("PleaseWait").visible());
}

TEST_F(DetailsSaveTest, EachChangeWritesItsMovement)
{
    struct Case
    {
        const char* what;
        std::function<void(members::MemberScreen&)> change;
        QStringList movements;
        const char* column;
        const char* stored;
    };
    // A new status date alone gives a status movement from 3 to 3, a new policy date gives none. A
    // change of plan is code 2 and carries the policy date, a change of grocery benefit is code 4.
    const Case cases[] = {
        {"only the status date", [](members::MemberScreen& s) { s.StatusDay.choose(QDate(2016, 5, 4)); },
         {"3 3 3 17 04/05/2016 80 0 ann"}, "datadr", "04/05/2016"},
        {"only the policy date", [](members::MemberScreen& s) { s.TypeDate.choose(QDate(2016, 7, 1)); }, {},
         "aanstdat", "01/07/2016"},
        {"the plan, paid as a pensioner",
         [](members::MemberScreen& s) {
             // Plan 21 costs the main member 80 in the table; paid as a pensioner it is stored as
             // 70. The movement still shows the 80 stored before, which only happens to be the
             // same number.
             s.Pages.choose(s.AccountsTab);
             s.PayMeth.choose(6);  // "Pensioners"
             s.PolType.choose(20); // plan 21
         },
         {"2 21 17  01/01/2015 80 0 ann"}, "initialpayment", "70"},
        {"the grocery benefit", [](members::MemberScreen& s) { s.ComboBox76.choose(QStringLiteral("1500")); },
         {"4 15 0 15 01/01/2018 80 0 ann"}, "grocery", "1500"},
        {"nothing", [](members::MemberScreen&) {}, {}, "initialpayment", "60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Movements and audit rows are emptied for each case, so the counts below belong to that
        // case alone.
        exec("DELETE FROM lidbeweeg");
        exec("DELETE FROM accesslog");
        exec(QStringLiteral("UPDATE lededata SET lidtipe = '17', grocery = '', datadr = '2015/2/1', "
                            "aanstdat = '2015/1/1', betmet = '1', initialpayment = '80' WHERE tranid = %1").arg(row));
        // Another member is loaded in between, so the second lookup reads the row as just reset
        // and not as the last case left it.
        lookUp("00001001");
        lookUp("00002001");
        c.change(screen());
        save();
        EXPECT_EQ(movements(), c.movements);
        EXPECT_EQ(column(c.column), QString::fromLatin1(c.stored));
        EXPECT_EQ(auditCount("Member details updated."), 1);
        // Saved again as reloaded: no movement.
        save();
        // The first save has become the state to compare with, so the second one must not add a
        // movement.
        EXPECT_EQ(movements(), c.movements);
    }
}

TEST_F(DetailsSaveTest, GroceryChangeOnANumberHeldTwiceChangesOnlyThePolicyShown)
{
    const qint64 other = policy("00002001", {{"grocery", "500"}});
    lookUp("00002001");
    // Two policies share the number, and the lookup lands on the first. cmemb holds its row id,
    // which is what keeps the save off the other policy.
    ASSERT_EQ(form.member.cmemb, QString::number(row));
    // The operator picks the amount from the list.
    EXPECT_EQ(screen().ComboBox76.items(), QStringList({"500", "1000", "1500", "2000"}));
    screen().ComboBox76.choose(QStringLiteral("2000"));
    save();
    EXPECT_EQ(column("grocery"), "2000");
    EXPECT_EQ(value(QStringLiteral("SELECT grocery AS v FROM lededata WHERE tranid = %1").arg(other)), "500");
}

TEST_F(DetailsSaveTest, TheThreeSavesShowTheHourglassWhileTheyRunAndTheArrowAfter)
{
    lookUp("00002001");
    members::MemberScreen& s = screen();
    const std::pair<ui::Button*, ui::TabSheet*> saves[] = {
        {&s.SaveMem, &s.HomeTab}, {&s.SaveCont, &s.ContactsTab}, {&s.AccSave, &s.AccountsTab}};
    for (const auto& [save, tab] : saves) {
        SCOPED_TRACE(save->name().toStdString());
        // The button lies on its own tab, so the tab is brought up before the click.
        s.Pages.choose(*tab);
        ui::Cursor during = ui::Cursor::Default;
        // The cursor is back to the arrow when click() returns, so it is read while the form
        // repaints during the save. Without a repaint the variable would keep its starting value
        // and the check would fail.
        desktop.duringRepaint([&] { during = form.cursor(); });
        save->click();
        EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("\n").toStdString();
        EXPECT_EQ(during, ui::Cursor::HourGlass);
        EXPECT_EQ(form.cursor(), ui::Cursor::Default);
    }
}

TEST_F(DetailsSaveTest, GroceryMovementCountsFromTheMonthAfterThePaidToMonth)
{
    // The year rolls over in December, and the day of the paid-to date plays no part. The month
    // has no leading zero, the day has one. With the policy paid until December 2017 this gives
    // the 01/01/2018 of the grocery movement above.
    EXPECT_EQ(members::premium::groceryMovementDate(QDate(2017, 12, 31)), "2018/1/01");
    EXPECT_EQ(members::premium::groceryMovementDate(QDate(2018, 1, 31)), "2018/2/01");
    EXPECT_EQ(members::premium::groceryMovementDate(QDate(2018, 10, 15)), "2018/11/01");
}

TEST_F(DetailsSaveTest, StatusChangeComparesWithCancelledExactly)
{
    // A policy cancelled before today: the lookup locks its header.
    update("lededata", row, {{"status", "6"}, {"datadr", QDate(2015, 2, 1)}});
    for (bool capitals : {true, false}) {
        SCOPED_TRACE(capitals ? "group 10 in capitals" : "group 10 as the seed has it");
        // The whole group is rewritten on both passes, so neither depends on the spelling left by
        // the other: CANCELLED on the first, Cancelled on the second.
        exec(capitals ? "UPDATE generics SET GenericDescriptionENG = UPPER(GenericDescriptionENG) WHERE GenGroupID = 10"
                      : "UPDATE generics SET GenericDescriptionENG = CONCAT(LEFT(GenericDescriptionENG, 1), "
                        "LOWER(SUBSTRING(GenericDescriptionENG, 2))) WHERE GenGroupID = 10");
        // The list on the screen holds texts read earlier and has to be loaded again to show the
        // new spelling.
        screen().loadCodeLists(form.db());
        lookUp("00001001");
        lookUp("00002001");
        members::MemberScreen& s = screen();
        // The lock has to be in place before a status is chosen, or the checks on the button below
        // would prove nothing.
        ASSERT_FALSE(s.SaveMem.enabled());
        s.Status.choose(5); // the cancelled status
        EXPECT_FALSE(form.member.changesaved);
        EXPECT_FALSE(s.MemPrint.enabled());
        // "Cancelled" unlocks the save button, while "CANCELLED" does not match and leaves it
        // locked.
        EXPECT_EQ(s.SaveMem.enabled(), !capitals);
        // Any other status than the cancelled one is enough to unlock the button, here with both
        // spellings.
        s.Status.choose(2); // active
        EXPECT_TRUE(s.SaveMem.enabled());
    }
}

TEST_F(DetailsSaveTest, WithoutRight5TheSaveWritesNothing)
{
    lookUp("00002001");
    // The right is withdrawn after the lookup, so the member is loaded and there are real changes
    // that could be saved.
    withoutRights({5});
    screen().Ini.setText(QStringLiteral("Changed"));
    screen().StatusDay.choose(QDate(2016, 5, 4));
    // Called directly, so that it is the handler's own check that is tested and not the state of
    // the button.
    screen().Details.SaveMemClick();
    EXPECT_EQ(column("ini"), "Thabo");
    EXPECT_EQ(rowCount("lidbeweeg"), 0);
    EXPECT_EQ(auditCount("Member details updated."), 0);
}

} // namespace

namespace {

TEST_F(DetailsSaveTest, BoxesKeepToTheirColumnsAndARefusedSaveTakesItsNoticeDown)
{
    lookUp("00002001");
    members::MemberScreen& s = screen();
    // As long as the column: 5,000 characters typed or pasted keep the first hundred.
    EXPECT_EQ(s.Sur.maxLength(), 100);
    EXPECT_EQ(s.NewMember.NSur.maxLength(), 100);
    EXPECT_EQ(s.TelH.maxLength(), 30);
    // The limit counts characters, not bytes: é takes two bytes in UTF-8, yet a hundred of them
    // are kept.
    s.Sur.type(QString(5000, u'é'));
    EXPECT_EQ(s.Sur.text(), QString(100, u'é'));

    // A site whose column is narrower than the program's refuses the text: the operator is told in plain
    // words, and neither the busy notice nor the hourglass stays over the form.
    struct Widened
    {
        data::Connection& db;
        // A destructor restores the columns even when the test ends early. MySQL commits a change
        // of table at once, so no rollback could undo it. The loop further down narrows the other
        // two columns, which is why they are restored here too.
        ~Widened()
        {
            db.exec("ALTER TABLE lededata MODIFY sur VARCHAR(100) NOT NULL DEFAULT '', MODIFY telh VARCHAR(30) NOT "
                    "NULL DEFAULT '', MODIFY benefname VARCHAR(100) NOT NULL DEFAULT ''");
        }
    } widenedAfter{db()}; // the table as the schema makes it, for the tests after this one
    const QString surnameBefore = column("sur");
    db().exec("ALTER TABLE lededata MODIFY sur VARCHAR(10) NOT NULL DEFAULT ''");
    // 15 characters fit the box, which allows 100, but not the column of 10, so the refusal comes
    // from the database.
    s.Sur.type(QStringLiteral("O'Connor-Ndlovu"));
    // Clicked here and not through save(), which would fail on the error message this test waits
    // for.
    screen().SaveMem.click();
    EXPECT_EQ(desktop.errors(), QStringList{QStringLiteral(
                                    "A text typed for \"sur\" is longer than the database keeps: please shorten it "
                                    "and save again.")});
    EXPECT_FALSE(form.get<ui::Panel>("PleaseWait").visible());
    EXPECT_EQ(form.cursor(), ui::Cursor::Default);
    EXPECT_EQ(column("sur"), surnameBefore);
    // The messages add up, and the loop below expects exactly one for each button.
    desktop.clearMessages();

    for (ui::Button* save : {&s.SaveCont, &s.AccSave}) {
        SCOPED_TRACE(save->name().toStdString());
        db().exec(save == &s.SaveCont ? "ALTER TABLE lededata MODIFY telh VARCHAR(4) NOT NULL DEFAULT ''"
                                      : "ALTER TABLE lededata MODIFY benefname VARCHAR(4) NOT NULL DEFAULT ''");
        // Twelve characters follow into a column cut to four. Contacts go through telh, accounts
        // through benefname, so that each save meets its own refusal.
        s.Pages.choose(save == &s.SaveCont ? s.ContactsTab : s.AccountsTab);
        (save == &s.SaveCont ? s.TelH : s.BenName).type(QStringLiteral("011 555 0303"));
        save->click();
        EXPECT_EQ(desktop.errors().size(), 1);
        EXPECT_FALSE(form.get<ui::Panel>("PleaseWait").visible());
        desktop.clearMessages();
    }
}

} // namespace
