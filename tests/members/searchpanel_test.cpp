// The search panel and the identity number panels driven as an operator
// would, without a display.
#include "shell/loginstate.h"
#include "shell/currentmember.h"
#include "members/idcheckpanels.h"
#include "members/searchpanel.h"
#include "support/dbfixture.h"
#include "support/headlessdesktop.h"
#include "ui/form.h"

namespace {

// Works the member search and the two identity number checks by typing, clicking and leaving
// boxes, with a database behind them. A row picked in the search grid ends in a lookup, either by
// row id or by the text of the find box. The fixture writes both kinds into one list, so a test
// sees how many lookups a pick sets off and of which kind. The identity checks run when their exit
// handler is called, and show their answer in panels, the age box or the date picker.
class SearchPanelTest : public testsupport::DbTest
{
protected:
    testsupport::HeadlessDesktop desktop;
    ui::Form form{desktop, "Form1"};
    ui::Panel Members{form, "Members"};
    ui::Edit EditFind{Members, "EditFind"};
    shell::LoginState login;
    shell::CurrentMember member;
    std::vector<std::pair<bool, QString>> lookups; // (by row id, what was asked)
    // Declared last, so it is destroyed before the controls, the login and the member it was built
    // with.
    std::unique_ptr<members::SearchPanel> panel;

    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // Takes the place of the lookup that a change of the box's text sets off; an entry with
        // false means the text was used.
        EditFind.onChange = [this] { lookups.push_back({false, EditFind.text()}); };
        // For a lookup by row the id is read from `member.cmemb`, so the panel has to set it
        // before it calls back.
        panel = std::make_unique<members::SearchPanel>(Members, db(), login, member, EditFind, [this](bool byRow) {
            lookups.push_back({byRow, byRow ? member.cmemb : EditFind.text()});
        });
    }
};

TEST_F(SearchPanelTest, PickingAPolicyLoadsItsRowAndLeavesItsNumberInTheBox)
{
    insert("lededata", {{"lidno", "00000042"}, {"sur", "Smith"}, {"ini", "A"}, {"status", "3"}});
    // Same number and surname as the policy above: only the row id can tell the two apart.
    const qint64 second = insert("lededata", {{"lidno", "00000042"}, {"sur", "Smith"}, {"ini", "B"}, {"status", "3"}});
    EditFind.setText("000");
    // Drops whatever filling the box recorded, so that only the pick is counted.
    lookups.clear();

    panel->SearchMemClick();
    EXPECT_TRUE(panel->SearchPan.visible());
    EXPECT_EQ(panel->SearchGrid.cell(0, 0), "Member No");
    panel->SearchMemno.type("42");
    panel->SearchNow.click();
    EXPECT_EQ(panel->SearchMemno.text(), "00000042");
    // Cells are given as column, then row, and row 0 holds the titles; the second policy is
    // therefore row 2.
    ASSERT_EQ(panel->SearchGrid.cell(2, 2), "B");

    panel->SearchGrid.selectCell(1, 2);
    // The box receives the number too, but without setting off its change handler; otherwise a
    // second entry, by text, would follow and could not tell the two policies apart.
    ASSERT_EQ(lookups.size(), 1u); // one lookup, by the picked row
    EXPECT_TRUE(lookups[0].first);
    EXPECT_EQ(lookups[0].second, QString::number(second));
    EXPECT_EQ(EditFind.text(), "00000042");
    EXPECT_FALSE(panel->SearchPan.visible());
}

TEST_F(SearchPanelTest, QueueRowPutsImportQueueIntoTheBox)
{
    insert("branchmember", {{"IdNo", "8001015009087"}, {"SurName", "Nkosi"}, {"Status", "Waiting"}});
    panel->SearchMemClick();
    panel->SearchId.type("8001");
    panel->SearchNow.click();
    ASSERT_EQ(panel->SearchGrid.cell(0, 1), "Import Queue");
    // A queue row has no policy row to load, so the pick goes through the text of the box and the
    // one lookup is by text.
    panel->SearchGrid.selectCell(0, 1);
    EXPECT_EQ(EditFind.text(), "Import Queue");
    ASSERT_EQ(lookups.size(), 1u);
    EXPECT_FALSE(lookups[0].first);
}

TEST_F(SearchPanelTest, GridGrowsPastEightRows)
{
    for (int i = 0; i < 12; ++i)
        insert("lededata", {{"lidno", QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'))}, {"sur", "Dube"}});
    panel->SearchMemClick();
    panel->SearchSur.type("Du");
    panel->SearchNow.click();
    // Twelve policies and the title row; the empty grid has the title row and eight more.
    EXPECT_EQ(panel->SearchGrid.rowCount(), 13);
    panel->SearchMemClick(); // opening again starts from nine empty rows
    EXPECT_EQ(panel->SearchGrid.rowCount(), 9);
    EXPECT_EQ(panel->SearchGrid.cell(0, 1), "");
}

// Both identity checks on one form, with the clock at a fixed day so that ages come out the same
// on every run. The check for new members is built in SetUp, after its boxes hold the texts of a
// new, automatically numbered member.
class IdPanelsTest : public testsupport::DbTest
{
protected:
    testsupport::HeadlessDesktop desktop; // 15/03/2024
    ui::Form form{desktop, "Form1"};
    ui::Panel Members{form, "Members"};
    ui::Edit Id{Members, "Id"};
    ui::Edit MemAge{Members, "MemAge"};
    ui::Panel PanNewMem{form, "PanNewMem"};
    ui::MaskEdit NId{PanNewMem, "NId"};
    ui::DateTimePicker DOB{PanNewMem, "DOB"};
    ui::Edit NewMemAge{PanNewMem, "NewMemAge"};
    ui::Edit NMemNo{PanNewMem, "NMemNo"};
    ui::Label Label2753{PanNewMem, "Label2753"};
    shell::LoginState login;
    members::MemberIdCheck member{Members, login, desktop.clock(), Id, MemAge};
    std::unique_ptr<members::NewMemberIdCheck> newMember;

    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        NMemNo.setText("Auto Allocate");
        NId.setMask("9999999999999");
        Label2753.setCaption("New Member");
        newMember = std::make_unique<members::NewMemberIdCheck>(
            PanNewMem, db(), login, desktop.clock(), members::NewMemberIdControls{NId, DOB, NewMemAge, NMemNo, Label2753});
    }
};

TEST_F(IdPanelsTest, MemberDetailsShowAgeOrTheErrorPanel)
{
    // Nothing typed, nine digits, a wrong last digit (the valid number ends in 7) and a letter
    // among thirteen characters.
    const char* wrong[] = {"", "800101500", "8001015009088", "80010150090A7"};
    for (const char* id : wrong) {
        Id.setText(id);
        // Hidden before each number, so the panel seen afterwards was opened by this one and not
        // left from the last.
        member.IdErr.hide();
        member.IdExit();
        EXPECT_TRUE(member.IdErr.visible()) << id;
    }
    member.IdErrOk.click();
    EXPECT_FALSE(member.IdErr.visible());
    EXPECT_EQ(Id.text(), "80010150090A7"); // kept as typed
    // Kept by "Ok", the number is still wrong: leaving the box with it asks again, each time.
    for (int leave = 1; leave <= 2; ++leave) {
        member.IdExit();
        EXPECT_TRUE(member.IdErr.visible()) << "leaving the kept number, time " << leave;
        member.IdErrOk.click();
    }
    // Another member shown: the panel goes with the member it was about.
    member.IdExit();
    member.anotherMemberShown();
    EXPECT_FALSE(member.IdErr.visible());
    member.IdExit();
    EXPECT_TRUE(member.IdErr.visible());
    member.IdErrCan.click();

    Id.setText("8001015009087");
    member.IdExit();
    EXPECT_FALSE(member.IdErr.visible());
    // From 1 January 1980 to 15 March 2024 is 44 years and 74 days, about 44.20 years.
    EXPECT_EQ(MemAge.text(), " 44.20");
}

TEST_F(IdPanelsTest, NewMemberWrongNumberShowsErrorStillTakesTheDateAndIsRefused)
{
    NId.setText("80010150");
    newMember->NIdExit();
    EXPECT_TRUE(newMember->NewMemIdErr.visible());
    // The date needs only the first six digits, 80 01 01, so it is taken even from a number that
    // is too short.
    EXPECT_EQ(DOB.dateTime().date(), QDate(1980, 1, 1));
    EXPECT_FALSE(newMember->IDUsed.visible());
    EXPECT_FALSE(members::NewMemberIdCheck::acceptable(NId.value()));
    newMember->NewMemIdErrOk.click();
    EXPECT_FALSE(newMember->NewMemIdErr.visible());

    // An empty number raises no error here, whereas on the member details it does.
    NId.setText("");
    newMember->NIdExit();
    EXPECT_FALSE(newMember->NewMemIdErr.visible());
    EXPECT_FALSE(newMember->IDUsed.visible());
}

TEST_F(IdPanelsTest, NewMemberNumberInUseNamesWhereItWasFound)
{
    // A policy of status 6 still counts as holding the number, and its member number is what the
    // panel names.
    insert("lededata", {{"lidno", "00000077"}, {"idno", "8001015009087"}, {"status", "6"}});
    NId.setText("8001015009087");
    newMember->NIdExit();
    EXPECT_TRUE(newMember->IDUsed.visible());
    EXPECT_EQ(newMember->Label2907.caption(), "00000077");
    newMember->IdUsedOk.click();
    EXPECT_FALSE(newMember->IDUsed.visible());

    Label2753.setCaption("Re-Join Member"); // the other mode shows nothing
    newMember->NIdExit();
    EXPECT_FALSE(newMember->IDUsed.visible());
}

} // namespace
