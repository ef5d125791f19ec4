/*
 * Adds and edits dependants on the member screen's tab and checks the afhank rows together with
 * the totals on the policy row: initialpayment for the premium, mndagter for the insurer's share
 * and aantafh for the count. SetUp stores prices, policy and child before the lookup, since the
 * screen shows what was loaded then. A test then goes through startAdd(), fill() and the save
 * button, or through edit() on a grid row. The last test changes the row from a second connection,
 * because a save has to move the stored totals and not the ones on the screen.
 */
#include "memberfixture.h"

namespace {

// A policy on plan 17 with one active child (premium 20, insurer share 4):
// premium 80, insurer total 14. Plan 17 prices children, spouses for two
// organisations (organisation 2's row first), and no parents.
class DependantsTest : public memberstest::MemberFixture
{
protected:
    void SetUp() override
    {
        MemberFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The arguments are organisation, plan, relationship, premium and insurer share. The order
        // of the two spouse rows counts: the first one found sets the price, so swapping them
        // would make the added spouse cost 30 instead of 99.
        rate("1", "17", "2", "20", "4");
        rate("2", "17", "1", "99", "9");
        rate("1", "17", "1", "30", "6");
        // The totals already contain the child: 80 is 60 for the main member and 20 for the child,
        // 14 is 10 and 4.
        row = policy("00003001", {{"orgid", "1"}, {"lidtipe", "17"}, {"initialpayment", "80"}, {"mndagter", "14"},
                                  {"aantafh", "1"}});
        child = dependant("00003001", "Kagiso", {{"premie", "20"}, {"insurercontr", "4"}, {"idno", "0501015009083"}});
        lookUp("00003001");
        screen().Pages.choose(screen().DependantsTab);
    }

    members::DependantsPanel& panel() { return screen().Dependants; }
    QString column(const char* name) { return policyColumn(row, name); }
    void startAdd()
    {
        screen().AddDep.click();
        ASSERT_TRUE(screen().NewDepen.visible());
    }
    void fill(const QString& name, const QString& surname, int relation, const QString& id = {})
    {
        panel().NewDIni.type(name);
        panel().NewDSur.type(surname);
        // The position in the list is also the code stored in verwskap, so 1 is a spouse and 2 a
        // child.
        screen().NewDRel.choose(relation);
        // A wrong status on purpose: a new dependant has to be stored as ACTIVE all the same.
        screen().NewDStatus.choose(QStringLiteral("Suspended"));
        panel().NewDId.type(id);
    }
    void edit(int gridRow, const QString& status)
    {
        // Selecting a cell is what opens the edit panel. Dependants start at grid row 1.
        screen().Depen.selectCell(0, gridRow);
        ASSERT_TRUE(screen().NewDepen.visible());
        ASSERT_EQ(panel().Label98.caption(), "Edit Dependant");
        screen().NewDStatus.choose(status);
        screen().SaveDepen.click();
    }

    qint64 row = 0, child = 0;
};

TEST_F(DependantsTest, AddChecksNamesNumbersAndPricesByPlanAndRelationship)
{
    // The other policy is cancelled but its dependant is active, and that is enough for the number
    // to count as in use.
    policy("00009001", {{"status", "6"}});
    dependant("00009001", "Other", {{"idno", "8001015009087"}});
    struct Case
    {
        const char* what;
        const char* name;
        int relation;
        const char* id;
        bool added;
        bool inUse;
        const char* premium;   // stored for the dependant
        const char* total;     // initialpayment afterwards
        const char* insurer;   // mndagter afterwards
    };
    // The cases share one policy and build on each other. The refused ones leave 80 and 14, the
    // spouse raises them to 80 + 99 = 179 and 14 + 9 = 23, and the last adds nothing.
    const Case cases[] = {
        {"a name of three letters", "Ann", 2, "", false, false, nullptr, "80", "14"},
        {"the number of an active dependant of another policy", "Palesa", 2, "8001015009087", false, true, nullptr,
         "80", "14"},
        // Priced by the first row of the plan and relationship, whatever its organisation.
        {"a 12-digit number is not looked up", "Palesa", 1, "800101500908", true, false, "99", "179", "23"},
        {"a relationship without a premium row", "Mpho Senior", 5, "", true, false, "0", "179", "23"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 before = rowCount("afhank");
        const qint64 audits = auditCount("Dependants add / update completed.");
        startAdd();
        EXPECT_EQ(panel().Label98.caption(), "Add New Dependant");
        fill(QString::fromLatin1(c.name), "Mokoena", c.relation, QString::fromLatin1(c.id));
        screen().SaveDepen.click();
        EXPECT_EQ(rowCount("afhank"), before + (c.added ? 1 : 0));
        // A refused save leaves the panel open, so the operator can correct the entry.
        EXPECT_EQ(screen().NewDepen.visible(), !c.added);
        EXPECT_EQ(panel().Label420.visible(), c.inUse);
        // The audit row depends on the name check and not on the outcome: "Palesa" with a number
        // in use is logged without being added, "Ann" is not logged.
        EXPECT_EQ(auditCount("Dependants add / update completed."), audits + (QByteArray(c.name).size() > 3 ? 1 : 0));
        if (c.added) {
            // The highest tranid is the row just added.
            data::Query q(db(), "SELECT * FROM afhank ORDER BY tranid DESC LIMIT 1");
            q.open();
            EXPECT_EQ(q.field("ini").asString(), QString::fromLatin1(c.name));
            EXPECT_EQ(q.field("status").asString(), "ACTIVE"); // whatever the list showed
            EXPECT_EQ(q.field("premie").asString(), QString::fromLatin1(c.premium));
            EXPECT_EQ(q.field("verwskap").asString(), QString::number(c.relation));
            EXPECT_EQ(q.field("joinage").asString(), "0");
            EXPECT_EQ(q.field("lidno").asString(), "00003001");
        }
        EXPECT_EQ(column("initialpayment"), QString::fromLatin1(c.total));
        EXPECT_EQ(column("mndagter"), QString::fromLatin1(c.insurer));
        EXPECT_EQ(screen().TotPrem.text(), QString::fromLatin1(c.total));
        EXPECT_EQ(column("aantafh"), QString::number(rowCount("afhank") - 1)); // the other policy's one aside
        EXPECT_EQ(screen().NrADepen.caption(), QString::number(rowCount("afhank") - 1));
        // Leaving the panel resets it for the next case and logs a cancelled add, which gives the
        // count of two after the loop.
        if (screen().NewDepen.visible())
            panel().ExitAddDepen.click();
    }
    EXPECT_EQ(auditCount("Dependants add process started."), 4);
    EXPECT_EQ(auditCount("Dependants add process cancelled."), 2);
    EXPECT_TRUE(desktop.errors().isEmpty());
}

TEST_F(DependantsTest, EditToCancelledLowersTheTotalsAndCounts)
{
    edit(1, QStringLiteral("Cancelled"));
    data::Query q(db(), "SELECT * FROM afhank WHERE tranid = :id");
    q.bind("id", child).open();
    // An edit stores the text as the list shows it, in mixed case, unlike the ACTIVE written for a
    // new dependant.
    EXPECT_EQ(q.field("status").asString(), "Cancelled"); // the description chosen
    EXPECT_EQ(q.field("premie").asString(), "0");
    EXPECT_EQ(q.field("insurercontr").asString(), "0");
    // The child's 20 and 4 come off: 80 - 20 = 60 and, for the insurer, 14 - 4 = 10.
    EXPECT_EQ(column("initialpayment"), "60");
    EXPECT_EQ(column("aantafh"), "0");
    EXPECT_EQ(column("mndagter"), "10");
    EXPECT_EQ(form.member.CurrMemInsCont, 10);
    EXPECT_EQ(screen().TotPrem.text(), "60");
    EXPECT_EQ(screen().AllPremie.text(), "60");
    EXPECT_EQ(screen().NrADepen.caption(), "0");
    EXPECT_FALSE(screen().NewDepen.visible());
    EXPECT_EQ(auditCount("Dependants selected details."), 1);
    EXPECT_EQ(auditCount("Dependants add / update completed."), 1);

    // Back in force: priced again, the totals raised again.
    edit(1, QStringLiteral("Active"));
    // The row was stored with a premium of 0, so the 20 and 4 that come back are taken from the
    // premium table again.
    EXPECT_EQ(column("initialpayment"), "80");
    EXPECT_EQ(column("mndagter"), "14");
    EXPECT_EQ(column("aantafh"), "1");
}

TEST_F(DependantsTest, CancelledDependantWhoseNumberIsNowInForceStaysCancelled)
{
    update("afhank", child, {{"status", "CANCELLED"}, {"premie", "0"}, {"insurercontr", "0"}});
    // Here the number belongs to the main member of another policy, not to a dependant; it blocks
    // the change in the same way.
    policy("00009001", {{"idno", "0501015009083"}});
    // The child was changed directly in the table after the tab was shown, so the tab is loaded
    // again before the edit.
    form.member.CDepen = false;
    screen().DepentClick();
    edit(1, QStringLiteral("Active"));
    EXPECT_TRUE(panel().Label420.visible());
    EXPECT_TRUE(screen().NewDepen.visible());
    EXPECT_EQ(value(QStringLiteral("SELECT status AS v FROM afhank WHERE tranid = %1").arg(child)), "CANCELLED");
    EXPECT_EQ(column("initialpayment"), "80");
}

TEST_F(DependantsTest, EditTakingTheTotalToZeroLeavesTheStoredPremium)
{
    // The total now equals the child's premium, so cancelling the child brings it to exactly 0.
    exec(QStringLiteral("UPDATE lededata SET initialpayment = '20' WHERE tranid = %1").arg(row));
    // SetUp looked the member up before this change, so another number is looked up first and then
    // the member again to load the new premium.
    lookUp("00009999");
    lookUp("00003001");
    screen().Pages.choose(screen().DependantsTab);
    ASSERT_EQ(screen().TotPrem.text(), "20");
    edit(1, QStringLiteral("Cancelled"));
    // 20 - 20 = 0 reaches the screen, but a total of zero is not written to the policy, which
    // keeps its 20.
    EXPECT_EQ(column("initialpayment"), "20");
    EXPECT_EQ(screen().TotPrem.text(), "0");
}

TEST_F(DependantsTest, WithoutRight3NeitherAddNorEditWrites)
{
    withoutRights({3});
    panel().AddDepenClick(screen().AddDep);
    EXPECT_FALSE(screen().NewDepen.visible());
    // Without the right a dependant can still be opened and read; it is the save that is closed.
    screen().Depen.selectCell(0, 1);
    ASSERT_TRUE(screen().NewDepen.visible());
    EXPECT_FALSE(screen().SaveDepen.enabled());
    screen().NewDStatus.setText(QStringLiteral("Cancelled"));
    // Called directly, because the disabled button would hide whether the handler checks the right
    // itself.
    panel().SaveDepenClick();
    EXPECT_EQ(value(QStringLiteral("SELECT status AS v FROM afhank WHERE tranid = %1").arg(child)), "ACTIVE");
    EXPECT_EQ(auditCount("Dependants add / update completed."), 0);

    // "Yes" after a new policy is open to the operator who made it.
    panel().PanAskDepen.show();
    panel().AddDepen.click();
    EXPECT_TRUE(screen().NewDepen.visible());
    EXPECT_EQ(panel().Label98.caption(), "Add New Dependant");
    EXPECT_FALSE(panel().PanAskDepen.visible());
}

TEST_F(DependantsTest, NoGoesBackToTheMemberScreen)
{
    // The right is withdrawn before the answer, since Button529 is expected to be hidden once the
    // member screen is back.
    withoutRights({120});
    panel().PanAskDepen.show();
    panel().NoDepen.click();
    EXPECT_FALSE(panel().PanAskDepen.visible());
    EXPECT_TRUE(screen().Members.visible());
    EXPECT_FALSE(screen().Button529.visible());
}

} // namespace

namespace {

// The Dependants tab left open at one desk while another desk adds a
// dependant to the same policy, on a connection of its own.
TEST_F(DependantsTest, ADependantAddedAtAnotherDeskKeepsItsPremiumInThePolicys)
{
    {
        data::Connection otherDesk(params());
        data::Transaction t(otherDesk);
        // The doubled quote is SQL for a single one, so the stored surname is O'Brien-Mokoena.
        data::Query ins(otherDesk, "INSERT INTO afhank (lidno, ini, sur, verwskap, status, premie, insurercontr) "
                                   "VALUES ('00003001', 'Zo\u00eb', 'O''Brien-Mokoena', '2', 'ACTIVE', '20', '4')");
        ins.execSql();
        // The other desk raises the totals as its own save would: 80 + 20, 14 + 4 and one
        // dependant more. The commit makes them readable to the first desk before it saves.
        otherDesk.exec("UPDATE lededata SET initialpayment = '100', mndagter = '18', aantafh = '2' WHERE lidno = '00003001'");
        t.commit();
    }
    ASSERT_EQ(screen().TotPrem.text(), "80") << "the tab shows the policy as it was loaded";
    startAdd();
    // The comma and the double quotes in the surname have to get through the save without an
    // error.
    fill(QStringLiteral("Lerato"), QStringLiteral("Mokoena, \"Lulu\""), 2);
    screen().SaveDepen.click();
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    // 100 stored + 20 for the new child. Starting from the 80 on the screen would give 100 and
    // lose the other desk's premium.
    EXPECT_EQ(column("initialpayment"), "120") << "the other desk's dependant dropped from the premium";
    EXPECT_EQ(column("mndagter"), "22");
    EXPECT_EQ(screen().TotPrem.text(), "120");
    EXPECT_EQ(form.member.CurrMemInsCont, 22);

    // An edit moves the totals from what is stored too.
    exec("UPDATE lededata SET initialpayment = '150' WHERE lidno = '00003001'");
    // Each of the three dependants costs 20, so the row chosen does not matter: 150 - 20 = 130,
    // where the 120 on the screen would have led to 100.
    edit(1, QStringLiteral("Cancelled"));
    EXPECT_EQ(column("initialpayment"), "130");
}

} // namespace
