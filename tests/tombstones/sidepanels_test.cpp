// The detail side panels: the span of a membership in years and months,
// then against the real server the policy information of an order's policy
// (dependants counted, those holding a policy in force listed, four at
// most), its branches, and the management comments and workshop plan with
// who may save them and what a failing save leaves.

#include "support/mainwindowfixture.h"
#include "tombstones/sidepanelrules.h"
#include "tombstones/tombstonescreen.h"

#include <gtest/gtest.h>

namespace {

using namespace tombstones;

// The one operator named in the ManagementOperators setting, which the constructor below hands to
// the main window. The save of the management comments is tested with this name and refused for
// others.
const QString kSidePanelManager = QStringLiteral("Mandla Khumalo");

// The years come from the whole months, so they are not calendar years: 2265 days at about 30.44 a
// month are 74 whole months, shown as 74 / 12 = 6 years and 74 % 12 = 2 months. A full calendar
// year of 365 days therefore still shows 11 months. With the dates swapped the span is the same,
// but the date printed is still the first argument, even when it is the later one.
TEST(MembershipSpan, whole_months_of_thirty_and_a_bit_days_either_way_round)
{
    const struct
    {
        QDate joined, statusDate;
        const char* span;
    } cases[] = {
        {QDate(2010, 1, 1), QDate(2016, 3, 15), "01/01/2010 6 Years , 2 Months"}, // 2265 days, 74 months
        {QDate(2016, 3, 15), QDate(2010, 1, 1), "15/03/2016 6 Years , 2 Months"},
        {QDate(2020, 1, 1), QDate(2020, 1, 31), "01/01/2020 0 Years , 0 Months"}, // 30 days
        {QDate(2020, 1, 1), QDate(2020, 2, 1), "01/01/2020 0 Years , 1 Months"},  // 31 days
        {QDate(2019, 1, 1), QDate(2020, 1, 1), "01/01/2019 0 Years , 11 Months"}, // 365 days: 11.99 months
    };
    for (const auto& c : cases)
        EXPECT_EQ(MembershipSpan(c.joined, c.statusDate), c.span);

    // A code without a word gives nullopt rather than an empty text. The screen test below with
    // status "5" relies on that difference: the caption is then left alone.
    EXPECT_EQ(PolicyStatusWord("4"), "Fully Paid Up");
    EXPECT_EQ(PolicyStatusWord("9"), "Suspended");
    EXPECT_EQ(PolicyStatusWord("5"), std::nullopt);
}

/** The tombstone screen of a head office operator, an order on the policy 10000001 open on the pages. */
class TombstoneSidePanels : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    // The setting must be there when the window is built, so it goes to the base constructor and
    // not into SetUp.
    TombstoneSidePanels() : MainWindow(QStringLiteral("ManagementOperators=") + kSidePanelManager) {}

    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the inserts below would run on a database that was not set up.
        if (HasFatalFailure())
            return;
        insert("branch", {{"branchname", "Head Office"}});
        signIn(params(), QStringLiteral("Ann Smith"), QStringLiteral("Head Office"));
        s.TombStClick();
        // The policy number in ismemb ties the order to the member and dependant rows the tests
        // add. The line break inside mancomm is there to show that the memo splits the stored text
        // into two lines.
        stone = insert("tombstone", {{"Deceased", "Thandi Mokoena"}, {"Branch", "Korvash"}, {"StoneNr", "ST003"},
                                     {"AuthNo", "TR1"}, {"ismemb", "10000001"}, {"mancomm", "Call the family\r\nfirst"},
                                     {"workplan", "Cut on Monday"}});
        open();
    }

    void TearDown() override
    {
        // Only the failing save test creates this trigger, hence IF EXISTS. It is dropped here and
        // not at the end of that test, so that it also goes when the test stops early; left
        // behind, it would refuse later updates of tombstone.
        exec("DROP TRIGGER IF EXISTS tombstone_refused");
        DbTest::TearDown();
    }

    // Puts the order's key in column 0 of the first data row and calls the select handler
    // directly, so no search has to fill the grid. Tests that change the row in the table call it
    // again before they look at the screen. A failed assertion leaves only this helper, not the
    // calling test.
    void open()
    {
        s.StoneGrid.setCell(0, 1, QString::number(stone));
        s.StoneGridSelectCell(0, 1);
        ASSERT_TRUE(s.pageOne.StoneDet.visible());
    }

    // Switches the operator by the login fields alone, without signing in again. The panels judge
    // name and branch at the click, so it must come before the click it is meant for.
    void as(const char* name, const char* branch)
    {
        form.login.UserName = QString::fromUtf8(name);
        form.login.UserBranch = QString::fromUtf8(branch);
    }

    // The two fixed dates are those of the first MembershipSpan case, so a record that is found
    // shows "01/01/2010 6 Years , 2 Months".
    void member(const char* lidno, const char* idno, const char* status, const char* sur = "Mokoena",
                const char* ini = "T")
    {
        insert("lededata", {{"lidno", lidno}, {"idno", idno}, {"status", status}, {"sur", sur}, {"ini", ini},
                            {"joindat", QDate(2010, 1, 1)}, {"datadr", QDate(2016, 3, 15)}});
    }

    // Adds to the order's own policy. The status here is that of the dependant on this policy; a
    // policy the dependant holds is a separate member row with the same idno.
    void dependant(const char* idno, const char* status)
    {
        insert("afhank", {{"lidno", "10000001"}, {"idno", idno}, {"status", status}});
    }

    // A column name cannot be a bound parameter, so it is put into the statement text; callers
    // pass literals only. The value comes fresh from the table and not from the screen.
    QString column(const char* name)
    {
        data::Query q(db(), QStringLiteral("SELECT `%1` FROM tombstone WHERE tranid = :id").arg(QString::fromLatin1(name)));
        q.bind("id", stone).open();
        return q.field(0).asString();
    }

    /** The four "Active Dependant :" lines, the hidden ones as "-". */
    QStringList dependantLines()
    {
        QStringList out;
        const OrderSidePanels& p = s.SidePanels;
        const std::pair<const ui::Label*, const ui::Label*> lines[] = {
            {&p.Label2031, &p.Label2039}, {&p.Label2032, &p.Label2040}, {&p.Label2033, &p.Label2041},
            {&p.Label2034, &p.Label2042}};
        for (const auto& [caption, value] : lines)
            out << (caption->visible() ? value->caption() : QStringLiteral("-"));
        return out;
    }

    qint64 stone = 0;
    // Bound when the fixture is built, which works because the MainWindow base with its form is
    // constructed before the members.
    tombstones::TombstoneScreen& s = *form.Tombstones;
};

TEST_F(TombstoneSidePanels, policy_information_counts_every_dependant_and_lists_four_in_force)
{
    // The member's own ID is the trap for the first two dependants: one has its first 12 digits,
    // the other has all 13 and one more. A lookup by partial match would find this policy in force
    // and list it.
    member("10000001", "6001015009087", "3");
    // Counted, never listed: IDs of 12 and 14 characters, one without a policy, a fully paid-up member.
    dependant("600101500908", "ACTIVE");
    dependant("60010150090871", "re-joined");
    dependant("7001015009080", "ACTIVE");
    dependant("7101015009081", "SUSPENDED");
    member("20000001", "7101015009081", "4");
    // Holding policies in force (3, 8, 9, 3, 8): the fifth finds every line filled.
    const char* inForce[][3] = {{"8001015009082", "20000002", "3"}, {"8101015009083", "20000003", "8"},
                                {"8201015009084", "20000004", "9"}, {"8301015009085", "20000005", "3"},
                                {"8401015009086", "20000006", "8"}};
    // These five are DECEASED on this policy and yet listed, because the listing goes by the
    // status of the policy they hold themselves, while the active count goes by the status in
    // afhank.
    for (const auto& d : inForce) {
        dependant(d[0], "DECEASED");
        member(d[1], d[0], d[2], "Dube", "L");
    }

    s.pageOne.Button377.click();
    EXPECT_TRUE(s.SidePanels.Panel44.visible());
    EXPECT_EQ(s.SidePanels.Label2035.caption(), "01/01/2010 6 Years , 2 Months");
    EXPECT_EQ(s.SidePanels.Label2038.caption(), "Active");
    // Four dependants added singly and five in the loop make 9. Active are the two ACTIVE ones and
    // "re-joined", which makes 3.
    EXPECT_EQ(s.SidePanels.Label2036.caption(), "9");
    EXPECT_EQ(s.SidePanels.Label2037.caption(), "3"); // "re-joined" counts as "RE-JOINED"
    // Each line is policy number, status code, surname and initials. 20000006 is the fifth in
    // force and is left out.
    EXPECT_EQ(dependantLines(), QStringList({"20000002 3 Dube L", "20000003 8 Dube L", "20000004 9 Dube L",
                                             "20000005 3 Dube L"}));
    EXPECT_EQ(auditCount("Tombstone more info : Thandi Mokoena"), 1);

    s.SidePanels.Button378.click();
    EXPECT_FALSE(s.SidePanels.Panel44.visible());
    EXPECT_EQ(auditCount("Tombstone policy info closed : Thandi Mokoena"), 1);
}

TEST_F(TombstoneSidePanels, policy_information_for_its_branches_and_a_policy_without_a_member)
{
    member("10000001", "6001015009087", "5"); // a code without words
    dependant("8001015009082", "ACTIVE");
    member("20000002", "8001015009082", "3", "Dube", "L");

    as("Sipho Ndlovu", "Korvash");
    s.pageOne.Button377.click();
    // An operator of this branch gets no panel, but the click is still written to the audit.
    EXPECT_FALSE(s.SidePanels.Panel44.visible());
    EXPECT_EQ(auditCount("Tombstone more info : Thandi Mokoena"), 1);

    as("Sipho Ndlovu", "Workshop");
    // Stands in for the word of a policy shown before. Status "5" has no word, so the opening must
    // leave this text as it is.
    s.SidePanels.Label2038.setCaption(QStringLiteral("Suspended"));
    s.pageOne.Button377.click();
    EXPECT_TRUE(s.SidePanels.Panel44.visible());
    EXPECT_EQ(s.SidePanels.Label2038.caption(), "Suspended"); // kept
    EXPECT_EQ(dependantLines(), QStringList({"20000002 3 Dube L", "-", "-", "-"}));

    // The order's policy number finds no member: nothing of the last policy stays.
    update("tombstone", stone, {{"ismemb", "99999999"}});
    open();
    s.pageOne.Button377.click();
    EXPECT_EQ(s.SidePanels.Label2035.caption(), "");
    EXPECT_EQ(s.SidePanels.Label2038.caption(), "");
    // The dependant added above hangs on 10000001, so the counts for the new number are zero and
    // not left over.
    EXPECT_EQ(s.SidePanels.Label2036.caption(), "0");
    EXPECT_EQ(s.SidePanels.Label2037.caption(), "0");
    EXPECT_EQ(dependantLines(), QStringList({"-", "-", "-", "-"}));
    // Three clicks so far: the refused one, the one from the Workshop and the one without a
    // member.
    EXPECT_EQ(auditCount("Tombstone more info : Thandi Mokoena"), 3);

    // An order made on the screen carries the member mark, no policy
    // number: no member record is taken for it, not even one numbered
    // as the mark or left without a number.
    member("Y", "6001015009087", "3");
    member("", "6001015009087", "3");
    for (const char* mark : {"Y", "N", ""}) {
        SCOPED_TRACE(mark);
        update("tombstone", stone, {{"ismemb", mark}});
        open();
        s.pageOne.Button377.click();
        EXPECT_TRUE(s.SidePanels.Panel44.visible());
        // The members "Y" and "" have status 3 and both dates, so taking either of them would show
        // a span and "Active" here.
        EXPECT_EQ(s.SidePanels.Label2035.caption(), "");
        EXPECT_EQ(s.SidePanels.Label2038.caption(), "");
    }
}

TEST_F(TombstoneSidePanels, only_management_operators_save_the_management_comments)
{
    as("Sipho Ndlovu", "Head Office");
    s.pageOne.Button428.click();
    EXPECT_TRUE(s.SidePanels.Panel125.visible());
    EXPECT_EQ(s.SidePanels.Memo19.lines(), QStringList({"Call the family", "first"}));
    EXPECT_FALSE(s.SidePanels.Button430.visible());
    s.SidePanels.Memo19.setLines({"Changed"});
    // Calls the handler directly, past the hidden button, to show that the right is checked in the
    // save itself and not only by hiding the button.
    s.SidePanels.Button430Click(); // refused even when reached
    EXPECT_EQ(column("mancomm"), "Call the family\r\nfirst");
    EXPECT_TRUE(s.SidePanels.Panel125.visible());
    EXPECT_EQ(auditCount("Tombstone management saved : Thandi Mokoena"), 0);
    s.SidePanels.Button429.click();
    EXPECT_FALSE(s.SidePanels.Panel125.visible());
    EXPECT_EQ(auditCount("Tombstone management closed : Thandi Mokoena"), 1);

    as("Mandla Khumalo", "Head Office");
    s.pageOne.Button428.click();
    EXPECT_TRUE(s.SidePanels.Button430.visible());
    EXPECT_EQ(s.SidePanels.Memo19.lines(), QStringList({"Changed"})); // unsaved text stays until another opening
    s.SidePanels.Memo19.setLines({"Collect the deposit", "then cut"});
    s.SidePanels.Button430.click();
    // The memo's lines are joined with CR LF and nothing follows the last one.
    EXPECT_EQ(column("mancomm"), "Collect the deposit\r\nthen cut");
    EXPECT_FALSE(s.SidePanels.Panel125.visible());
    // One opening by each operator; being refused the save does not keep the first one out of the
    // panel.
    EXPECT_EQ(auditCount("Tombstone management : Thandi Mokoena"), 2);
    EXPECT_EQ(auditCount("Tombstone management saved : Thandi Mokoena"), 1);
}

TEST_F(TombstoneSidePanels, every_operator_saves_the_workshop_plan_and_a_failing_save_keeps_it_open)
{
    as("Sipho Ndlovu", "Workshop");
    s.pageOne.Button332.click();
    EXPECT_TRUE(s.SidePanels.Panel133.visible());
    EXPECT_EQ(s.SidePanels.Memo4.lines(), QStringList({"Cut on Monday"}));
    EXPECT_EQ(auditCount("Tombstone planning clicked : Thandi Mokoena"), 1);
    s.SidePanels.Memo4.setLines({"Cut on Tuesday", "Erect on Friday"});
    s.SidePanels.Button335.click();
    EXPECT_EQ(column("workplan"), "Cut on Tuesday\r\nErect on Friday");
    EXPECT_FALSE(s.SidePanels.Panel133.visible());
    EXPECT_EQ(auditCount("Tombstone workshop plan saved : Thandi Mokoena"), 1);

    // Refuses each update of tombstone from here on. It is created only now because the save above
    // has to succeed.
    exec("CREATE TRIGGER tombstone_refused BEFORE UPDATE ON tombstone FOR EACH ROW "
         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
    const struct
    {
        ui::Button *open, *save;
        ui::Panel* panel;
        const char* audit;
    } saves[] = {
        {&s.pageOne.Button332, &s.SidePanels.Button335, &s.SidePanels.Panel133,
         "Tombstone workshop plan saved : Thandi Mokoena"},
        {&s.pageOne.Button428, &s.SidePanels.Button430, &s.SidePanels.Panel125,
         "Tombstone management saved : Thandi Mokoena"},
    };
    // The second case needs a management operator, as the save button of the comments is hidden
    // from others.
    as("Mandla Khumalo", "Head Office");
    for (const auto& c : saves) {
        SCOPED_TRACE(c.audit);
        // Cleared for each case so that the count of one error below belongs to this save alone.
        desktop.clearMessages();
        c.open->click();
        c.save->click();
        EXPECT_EQ(desktop.errors().size(), 1);
        // The panel stays open so that the text typed is not lost with the refused save.
        EXPECT_TRUE(c.panel->visible());
    }
    // The single row is from the successful save before the trigger; a refused save writes no
    // "saved" row.
    EXPECT_EQ(auditCount("Tombstone workshop plan saved : Thandi Mokoena"), 1);
    EXPECT_EQ(auditCount("Tombstone management saved : Thandi Mokoena"), 0);

    s.SidePanels.Button333.click();
    EXPECT_FALSE(s.SidePanels.Panel133.visible());
    EXPECT_EQ(auditCount("Tombstone workshop plan closed : Thandi Mokoena"), 1);
}

} // namespace
