// The member's Claims tab, the claim finance marks, the tombstone reference
// rule and the company-wide claims list.
#include "claimfixture.h"

#include "claims/claimrecords.h"
#include "claims/claimoverviewscreen.h"
#include "claims/claimscreens.h"
#include "claims/claimstab.h"
#include "claims/repatclaimpanel.h"
#include "platform/editionsettings.h"
#include "shell/tform1.h"

namespace {

using claimstest::ClaimFixture;

// Puts claim rows straight into the tables instead of capturing them on screen, which lets a test
// give a claim any stored state. Rows have to be inserted before show or Claims1Click, because
// these fill the grids. The helpers then find a claim by its key rather than by its position, so
// tests do not depend on the order of the rows.
class ClaimsTabTest : public ClaimFixture
{
protected:
    claims::ClaimsTab& tab() { return *form.ClaimsList; }

    // Returns the new row's key. The cells in more are applied last and win over the defaults, as
    // when a test turns cashfuneral from 1 into 5.
    qint64 claim(const char* lidno, const char* nr, const char* status, std::initializer_list<testsupport::Cell> more = {})
    {
        const qint64 id = insert("claims", {{"LidNo", lidno}, {"ClaimNr", nr}, {"ClaimStatus", status},
                                            {"DeceasedIni", "Thabo"}, {"DeceasedSur", "Mokoena"},
                                            {"DateOfDeath", QDate(2024, 3, 2)}, {"cashfuneral", "1"},
                                            {"memage", "45"}, {"polduration", "3 Years 9 Months"}});
        // A separate update lets more name a column the insert has already set, without listing
        // that column twice in one statement.
        update("claims", id, more);
        return id;
    }
    // Repatriation claims live in their own table and get no claim number here. The time in
    // DateReceived shows that the grid prints the date alone.
    qint64 repatClaim(const char* lidno)
    {
        return insert("claimsrepat", {{"LidNo", lidno}, {"DecName", "Thabo Mokoena"}, {"ClaimStatus", "Waiting"},
                                      {"DateReceived", QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3))},
                                      {"DateDeath", QDate(2024, 3, 2)}});
    }
    /** The row of the tab's list whose hidden id is this claim's key. */
    int rowOf(qint64 tranid)
    {
        // Row 0 holds the headings. Repatriation rows carry "R" in column 6 instead of a key, so
        // they are never found here.
        for (int r = 1; r < screen().ClaimGrid.rowCount(); ++r)
            if (screen().ClaimGrid.cell(6, r) == QString::number(tranid))
                return r;
        return -1;
    }
    void select(qint64 tranid)
    {
        const int r = rowOf(tranid);
        // A fatal assertion leaves only this helper, not the test that called it, so the check
        // also keeps selectCell from being given row -1.
        ASSERT_GT(r, 0);
        screen().ClaimGrid.selectCell(0, r);
    }
    /** The claim's row chosen, which shows the claim overview, then its "Claim Details". */
    void openDetails(qint64 tranid)
    {
        select(tranid);
        claims::ClaimOverviewScreen& overview = form.claimScreens->ClaimOver;
        // Choosing a row must stop at the overview; the details panel may appear only after the
        // click below.
        ASSERT_EQ(form.topPanel(), &overview.ClaimOver);
        ASSERT_FALSE(screen().ClaimDet.visible());
        overview.Label2985.click();
    }
};

// Six claims and two repatriation claims under the heading make 9 rows, with the first
// repatriation claim in row 7. The claim of policy 00009999 must not add a tenth. Repatriation
// rows use the columns differently: their key is in column 0 and the "R" in column 6 tells them
// apart.
TEST_F(ClaimsTabTest, TheTabListsClaimsThenRepatriationClaimsOnce)
{
    for (int n = 1; n <= 6; ++n)
        claim("00002001", QByteArray::number(100 + n).constData(), "Accepted");
    const qint64 r1 = repatClaim("00002001");
    repatClaim("00002001");
    claim("00009999", "900", "Accepted");
    show(QStringLiteral("00002001"));

    const ui::StringGrid& g = screen().ClaimGrid;
    EXPECT_EQ(g.rowCount(), 9);
    EXPECT_EQ(g.cell(0, 1), "101");
    EXPECT_EQ(g.cell(3, 1), "Mokoena");
    EXPECT_EQ(g.cell(4, 1), "02/03/2024");
    EXPECT_EQ(g.cell(0, 7), QString::number(r1));
    EXPECT_EQ(g.cell(1, 7), "05/03/2024");
    EXPECT_EQ(g.cell(2, 7), "Thabo Mokoena");
    EXPECT_EQ(g.cell(3, 7), "");
    EXPECT_EQ(g.cell(6, 7), "R");
    EXPECT_EQ(g.cell(6, 8), "R");
    EXPECT_EQ(auditCount("Claims Viewed."), 1);

    // A second entry reads nothing: a claim added meanwhile is not listed.
    claim("00002001", "107", "Waiting");
    // Leaving the tab and coming back is recorded as another view, although the rows are kept from
    // the first reading.
    screen().Pages.choose(screen().HomeTab);
    screen().Pages.choose(screen().ClaimsTab);
    EXPECT_EQ(g.rowCount(), 9);
    EXPECT_EQ(auditCount("Claims Viewed."), 2);

    // An "R" row opens the repatriation claim.
    screen().ClaimGrid.selectCell(0, 7);
    EXPECT_TRUE(form.Repat->RepatClaimPan.visible());
    EXPECT_EQ(form.Repat->CurrRepat, QString::number(r1));
}

// The right is withdrawn before show, since entering the tab is what reads the claims.
// ClaimsLoaded must stay false so that the member does not count as read.
TEST_F(ClaimsTabTest, WithoutRightSixTheTabReadsNothing)
{
    claim("00002001", "101", "Accepted");
    withoutRights({6});
    show(QStringLiteral("00002001"));
    EXPECT_EQ(screen().ClaimGrid.cell(0, 1), "");
    EXPECT_FALSE(form.member.ClaimsLoaded);
}

// The grid does not shrink to its content: one claim still gives 6 rows, the heading and five
// below it.
TEST_F(ClaimsTabTest, ASmallListHasFiveEmptyRows)
{
    claim("00002001", "101", "Accepted");
    show(QStringLiteral("00002001"));
    EXPECT_EQ(screen().ClaimGrid.rowCount(), 6);
    EXPECT_EQ(screen().ClaimGrid.cell(0, 2), "");
}

// The claim is stored as paid by Cara while ann is the operator, so a mark written to the wrong
// column or at the wrong moment would show up as a changed name. The second claim of the same
// member proves that the update is bound to one row.
TEST_F(ClaimsTabTest, OpeningAPaidClaimShowsTheMarksAndGroceryMarksOnlyItself)
{
    const qint64 paid = claim("00002001", "101", "Accepted",
                              {{"paid", "Y"}, {"paidwho", "Cara"},
                               {"paidwhen", QDateTime(QDate(2024, 3, 10), QTime(14, 5, 6))}, {"tombnr", ""}});
    const qint64 other = claim("00002001", "102", "Accepted");
    settings = platform::EditionSettings::parse(QStringLiteral("ClaimFinanceOperators=ann\n"));
    show(QStringLiteral("00002001"));
    const qint64 audits = auditCount("Claim view details.");
    openDetails(paid);

    claims::ClaimDetails& d = claims();
    EXPECT_TRUE(screen().ClaimDet.visible());
    EXPECT_TRUE(d.claimpaid.checked());
    // A mark that is already set is locked, so who paid and when cannot be overwritten from here.
    EXPECT_FALSE(d.claimpaid.enabled());
    EXPECT_EQ(d.PaidLabel.caption(), "Cara 10/03/2024 14:05:06");
    EXPECT_FALSE(d.CheckBox467.checked());
    EXPECT_TRUE(d.CheckBox467.enabled());
    EXPECT_EQ(d.GrocPaidLabel.caption(), "Not Paid");
    // An empty tombnr is shown as the choice None.
    EXPECT_EQ(d.ComboBox193.text(), "None");
    EXPECT_EQ(d.DecAge.text(), "45");
    EXPECT_EQ(auditCount("Claim view details."), audits + 1);
    // Ticking the box while loading must not run the same path as a click, which would put ann in
    // place of Cara.
    EXPECT_EQ(claimColumn(paid, "paidwho"), "Cara") << "loading the marks writes nothing";

    d.Button363.click();
    EXPECT_TRUE(d.ClaimFin.visible());
    d.CheckBox467.click();
    EXPECT_EQ(claimColumn(paid, "grocpaid"), "Y");
    EXPECT_EQ(claimColumn(paid, "grocwho"), "ann");
    EXPECT_FALSE(claimColumn(paid, "grocwhen").isEmpty());
    EXPECT_TRUE(d.GrocPaidLabel.caption().startsWith(QStringLiteral("ann ")));
    EXPECT_FALSE(d.CheckBox467.enabled());
    EXPECT_EQ(claimColumn(other, "grocpaid"), "");
    EXPECT_EQ(claimColumn(paid, "paidwho"), "Cara");
    d.Button364.click();
    EXPECT_FALSE(d.ClaimFin.visible());
}

TEST_F(ClaimsTabTest, TickingClaimPaidMarksTheClaimAndUntickingWritesNothing)
{
    const qint64 id = claim("00002001", "101", "Accepted");
    show(QStringLiteral("00002001"));
    openDetails(id);
    claims::ClaimDetails& d = claims();
    EXPECT_EQ(d.PaidLabel.caption(), "Not Paid");
    // The branch changes after the claim was opened, so enableFinance has to apply the rule again
    // before Button363 is used.
    form.login.UserBranch = QStringLiteral("Finance");
    d.enableFinance();
    d.Button363.click();
    d.claimpaid.click();
    EXPECT_EQ(claimColumn(id, "paid"), "Y");
    EXPECT_EQ(claimColumn(id, "paidwho"), "ann");
    EXPECT_FALSE(d.claimpaid.enabled());
    EXPECT_EQ(claimColumn(id, "grocpaid"), "");
}

// The detail fields are filled as soon as a row is chosen, before "Claim Details" is clicked, so
// select is enough here. The accepted claim comes first: its Funeral must then give way to an
// empty choice, because the stored type 5 matches no entry selected by the screen.
TEST_F(ClaimsTabTest, TheStoredTypeStatusAndFinanceRuleShowOnOpening)
{
    const qint64 waiting = claim("00002001", "101", "Waiting", {{"cashfuneral", "5"}, {"claimstat2", "File Closed"}});
    const qint64 accepted = claim("00002001", "102", "Accepted");
    settings = platform::EditionSettings::parse(QStringLiteral("ClaimFinanceOperators=Cara\n"));
    form.login.UserBranch = QStringLiteral("Dravell");
    show(QStringLiteral("00002001"));
    select(accepted);
    EXPECT_EQ(claims().PayTipe.text(), "Funeral");
    EXPECT_FALSE(claims().ClaimStat2.visible());
    select(waiting);
    EXPECT_EQ(claims().PayTipe.itemIndex(), -1);
    EXPECT_TRUE(claims().ClaimStat2.visible());
    EXPECT_FALSE(claims().Button363.enabled());
}

// Four things must agree: a funeral, the tombstone choice None, a plan that carries a tombstone,
// and a suitable deceased. Kind "0" passes without a relationship and kind "1" is refused. Any
// other kind is a dependant's key, here 17, and then the relationship decides: 1 and 3 pass, 2
// does not.
TEST(TombstoneReference, ShownOnlyForAFuneralOnATombstonePlanWithoutTombstone)
{
    struct Case
    {
        const char *type, *plan, *tomb, *kind, *relationship;
        bool shown;
    };
    const Case cases[] = {
        {"Funeral", "Express Plan", "None", "0", "", true},
        {"Funeral", "AA Plan A Economy", "None", "0", "", true},
        {"Funeral", "Express Plan", "ST003", "0", "", false},
        {"Cash", "Express Plan", "None", "0", "", false},
        {"Funeral", "Plan 4", "None", "0", "", false},
        {"Funeral", "GG Plan G Golden", "None", "17", "2", false},
        {"Funeral", "GG Plan G Golden", "None", "17", "3", true},
        {"Funeral", "GG Plan G Golden", "None", "17", "1", true},
        {"Funeral", "GG Plan G Golden", "None", "1", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(claims::TombstoneReferenceShown(QString::fromLatin1(c.type), QString::fromLatin1(c.plan),
                                                  QString::fromLatin1(c.tomb), QString::fromLatin1(c.kind),
                                                  QString::fromLatin1(c.relationship)),
                  c.shown)
            << c.type << " " << c.plan << " " << c.tomb << " " << c.kind << " " << c.relationship;
}

// DecKind holds only a key, so the screen has to find the relationship among the member's
// dependants. The husband is therefore added before show.
TEST_F(ClaimsTabTest, TheTombstoneRuleReadsTheDependantsRelationshipAndEmptiesTheField)
{
    const qint64 husband = dependant("00002001", "Sipho", {{"verwskap", "4"}});
    show(QStringLiteral("00002001"));
    claims::ClaimDetails& d = claims();
    // The panel is shown without starting a claim, so the rule sees just the plan, type and kind
    // set here.
    screen().ClaimDet.show();
    d.ClPolType.setText(QStringLiteral("Express Plan"));
    d.PayTipe.choose(QStringLiteral("Funeral"));
    const struct
    {
        QString kind;
        bool shown;
    } cases[] = {{QStringLiteral("0"), true}, {QString::number(son), false}, {QString::number(husband), true},
                 {QStringLiteral("1"), false}};
    for (const auto& c : cases) {
        d.DecKind.setCaption(c.kind);
        // The text must be emptied even in the passes where the field stays visible.
        d.StoneIr.setText(QStringLiteral("typed"));
        // Clearing the choice first makes picking None a change in every pass.
        d.ComboBox193.setItemIndex(-1);
        d.ComboBox193.choose(QStringLiteral("None"));
        EXPECT_EQ(d.StoneIr.visible(), c.shown) << c.kind.toStdString();
        EXPECT_EQ(d.StoneIrLabel.visible(), c.shown);
        EXPECT_EQ(d.StoneIr.text(), "");
    }
    d.DecKind.setCaption(QStringLiteral("0"));
    d.ComboBox193.setItemIndex(-1);
    d.ComboBox193.choose(QStringLiteral("None"));
    ASSERT_TRUE(d.StoneIr.visible());
    d.ComboBox193.choose(QStringLiteral("ST003"));
    EXPECT_FALSE(d.StoneIr.visible());
    d.ComboBox193.choose(QStringLiteral("None"));
    // The payment type is an input of the rule as well, so changing it must hide the field while
    // the tombstone choice is still None.
    d.PayTipe.choose(QStringLiteral("Cash"));
    EXPECT_FALSE(d.StoneIr.visible());
}

// The list spans policies, and one waiting claim still gives 8 rows, the heading and seven below
// it. Initials and surname are joined without a space, and the last column holds the claim's key.
TEST_F(ClaimsTabTest, TheListOpensOnWaitingAndFilters)
{
    const qint64 waiting = claim("00002001", "101", "Waiting");
    const qint64 settled = claim("00002002", "102", "Accepted", {{"ClaimSettled", "1"}});
    const qint64 invalid = claim("00002003", "103", "InValid");
    // Another filter is set beforehand to prove that opening the list goes back to Waiting.
    tab().ClaimAll.setChecked(true);
    tab().Claims1Click();
    const ui::StringGrid& g = tab().ClaimsGrid;
    EXPECT_TRUE(screen().ClaimPan.visible());
    EXPECT_TRUE(tab().ClaimWait.checked());
    EXPECT_EQ(g.cell(0, 0), "Claim Nr.");
    EXPECT_EQ(g.rowCount(), 8);
    EXPECT_EQ(g.rowCells(1), QStringList({"101", "00002001", "ThaboMokoena", "02/03/2024", "Waiting",
                                           QString::number(waiting)}));
    EXPECT_EQ(g.cell(0, 2), "");

    // Clicks a filter and collects the keys it lists, skipping the blank rows that fill up the
    // grid.
    const auto listed = [&](ui::RadioButton& r) {
        r.click();
        QStringList ids;
        for (int row = 1; row < g.rowCount(); ++row)
            if (!g.cell(5, row).isEmpty())
                ids << g.cell(5, row);
        return ids;
    };
    // Settled is a column of its own beside the status, so an accepted and settled claim appears
    // under both filters.
    EXPECT_EQ(listed(tab().ClaimAcc), QStringList{QString::number(settled)});
    EXPECT_EQ(listed(tab().ClaimSett), QStringList{QString::number(settled)});
    EXPECT_EQ(listed(tab().ClaimComp), QStringList{});
    EXPECT_EQ(listed(tab().ClaimAll).size(), 3);
    EXPECT_TRUE(listed(tab().ClaimAll).contains(QString::number(invalid)));
    tab().CloseClSum.click();
    EXPECT_FALSE(screen().ClaimPan.visible());
}

// Nine claims and the heading need 10 rows, more than the 8 of a short list.
TEST_F(ClaimsTabTest, ListRowsGrowPastSeven)
{
    for (int n = 1; n <= 9; ++n)
        claim("00002001", QByteArray::number(100 + n).constData(), "Waiting");
    tab().Claims1Click();
    EXPECT_EQ(tab().ClaimsGrid.rowCount(), 10);
}

// Right 7 guards opening a claim from this list, whereas right 6 guards reading the member's tab.
TEST_F(ClaimsTabTest, WithoutRightSevenAListRowOpensNothing)
{
    claim("00002001", "101", "Waiting");
    withoutRights({7});
    tab().Claims1Click();
    tab().ClaimsGrid.selectCell(0, 1);
    EXPECT_FALSE(screen().ClaimDet.visible());
}

// The member on screen and the owner of the opened claim differ, so fields taken from the wrong
// one would show. Only their claim is waiting, which puts it in row 1 of the list.
TEST_F(ClaimsTabTest, AnotherMembersClaimShowsItsOwnPolicyAndSavesOnlyItself)
{
    policy("00002002", {{"status", "8"}, {"datadr", QDate(2019, 5, 1)}, {"lidtipe", "2"}});
    const qint64 theirs = claim("00002002", "102", "Waiting", {{"ClaimRelate", "Dependant"}, {"polduration", "5 Years"}});
    const qint64 mine = claim("00002001", "101", "Accepted", {{"ClaimRelate", "Dependant"}});
    show(QStringLiteral("00002001"));
    tab().Claims1Click();
    tab().ClaimsGrid.selectCell(0, 1);
    claims::ClaimDetails& d = claims();
    ASSERT_TRUE(screen().ClaimDet.visible());
    EXPECT_EQ(d.ClaimFrom, "S");
    EXPECT_EQ(d.ClaimNr.text(), "102");
    // The stored text is shown as it is. Counting again from 1 May 2019 would give 4 Years 10
    // Months.
    EXPECT_EQ(d.PolDur.text(), "5 Years");
    EXPECT_EQ(d.ClStatusDate.text(), "01/05/2019");
    EXPECT_EQ(d.ClPolType.text(), "Plan 2");
    // Status codes start at 1 and list places at 0, so the stored 8 is the entry at 7.
    EXPECT_EQ(d.ClStatus.text(), screen().Status.items().at(7));
    EXPECT_EQ(d.GrocPaidLabel.caption(), "Not Paid");

    d.ClaimStatus.choose(QStringLiteral("Completed"));
    screen().ClaimSave.click();
    EXPECT_EQ(claimColumn(theirs, "ClaimStatus"), "Completed");
    EXPECT_EQ(claimColumn(mine, "ClaimStatus"), "Accepted");
    // Opening and saving another member's claim must not change which member is current.
    EXPECT_EQ(form.member.CurrentMem, "00002001");
}

} // namespace
