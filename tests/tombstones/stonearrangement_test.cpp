// "Funeral" on the tombstone detail page against the real server: the
// deceased's first arrangement opened in the wizard in front of the
// tombstone screen, nothing for an empty or unknown id, the cash funeral's
// package, the wizard's buttons by the operator's branch, the audit row in
// every case, and a later save writing the arrangement shown and no other.

#include "funerals/arrangementsscreen.h"
#include "shell/welcomepanel.h"
#include "support/mainwindowfixture.h"
#include "tombstones/tombstonescreen.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Shared by the order's decid and the arrangement's DecId, the two columns through which "Funeral"
// finds the arrangement.
constexpr const char* kStoneArrDecid = "6501015800081";

// Two screens work together here: t holds the order on its detail page, and Button356 there makes
// a, the arrangement wizard, load the deceased's first funeral row and come to the front. The
// tests add funeral rows first, then put an order with the same id on the page, then click.
class StoneArrangement : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Ann Smith"), QStringLiteral("Head Office"));
        form.edition = shell::Edition::Dorsql6;
        form.Welcome->Label2693.setCaption(QStringLiteral("VLM"));
        // A fixed clock keeps the screens independent of the day the tests run.
        desktop.fakeClock().set(QDateTime(QDate(2024, 5, 8), QTime(8, 0)));
        insert("branch", {{"branchname", "Korvash"}, {"mortno", "120"}, {"funinv", "00417"}});
        t.TombStClick();
    }

    void TearDown() override
    {
        // Applies to each test of the fixture: an error message shown at any point fails it, even
        // when its own checks pass.
        EXPECT_EQ(desktop.errors(), QStringList());
        DbTest::TearDown();
    }

    /** The order of the deceased with this id on the detail page. */
    void openOrder(const QString& decid)
    {
        const qint64 stone = insert("tombstone", {{"Deceased", "Thandi Mokoena"}, {"decid", decid},
                                                  {"JobNo", "J1001"}, {"StoneNr", "ST003"}, {"AuthNo", "TR1"}});
        t.StoneGrid.setCell(0, 1, QString::number(stone));
        t.StoneGridSelectCell(0, 1);
        ASSERT_TRUE(t.pageOne.StoneDet.visible());
        ASSERT_TRUE(t.pageOne.Button356.visible());
    }

    qint64 arrangement(const char* decid, std::initializer_list<testsupport::Cell> cells)
    {
        // The defaults are inserted first and the given cells written by an update, because a test
        // may give a column that already has a default, such as DecName, and an insert cannot name
        // one column twice.
        const qint64 key = insert("funeral", {{"DecName", "Thandi Mokoena"}, {"DecId", decid}, {"Branch", "Korvash"},
                                              {"LidNo", "00001234"}});
        update("funeral", key, cells);
        return key;
    }

    // Counts over the whole audit, so a test that clicks more than once compares it with the count
    // before the click.
    qint64 viewed() { return auditCount(QStringLiteral("Tombstone funeral viewed : Thandi Mokoena")); }

    funerals::ArrangementsScreen& a = *form.Arrange;
    tombstones::TombstoneScreen& t = *form.Tombstones;
};

TEST_F(StoneArrangement, an_empty_or_unknown_id_opens_nothing_and_still_writes_the_audit_row)
{
    // Arrangements kept without a deceased id are no one's.
    arrangement("", {{"Arrange", "nobody's"}});
    arrangement("7001015800088", {{"Arrange", "other"}});
    // The empty id has a matching row in funeral, so a plain comparison would find it. Blanks are
    // tried as well, since a server may pad with spaces and take them as equal to an empty text.
    for (const char* decid : {"", "  ", "9001015800089"}) {
        SCOPED_TRACE(decid);
        // Puts the wizard into a known state, hidden, with a marker text and no arrangement held,
        // so that an opening by mistake would show in one of the checks below. It is repeated for
        // each id so that no case leans on the one before.
        a.ViewArrange.hide();
        a.pageThree.Arrange.setText(QStringLiteral("as before"));
        a.holdArrangement(0);
        const qint64 before = viewed();
        openOrder(QString::fromLatin1(decid));
        t.pageOne.Button356.click();
        EXPECT_FALSE(a.ViewArrange.visible());
        EXPECT_EQ(a.pageThree.Arrange.text(), "as before");
        EXPECT_EQ(a.openArrangement(), 0);
        EXPECT_TRUE(t.pageOne.StoneDet.visible());
        // The audit row is written although nothing was opened.
        EXPECT_EQ(viewed(), before + 1);
    }
}

TEST_F(StoneArrangement, opens_the_deceaseds_first_arrangement_in_front_of_the_tombstone_screen)
{
    // A leftover in the package box. The opening has to replace it even though the funeral row has
    // no package.
    a.pageOne.ComboBox259.setText(QStringLiteral("left"));
    const qint64 first = arrangement(kStoneArrDecid, {{"Arrange", "first"}, {"FunType", "Burial Society"},
                                                      {"CofSize", "3"}, {"invamount", "12500.00"},
                                                      {"authcan", "Y"}, {"authcanres", "Wrong plan"},
                                                      {"authcanwho", "Finance Clerk"},
                                                      {"authcanwhen", "2024/5/2 10:15:30"}});
    // Has the same id but was inserted later, so the one above must be opened.
    arrangement(kStoneArrDecid, {{"Arrange", "second"}});
    insert("vehicle", {{"regnr", "KOR 1"}, {"branch", "Korvash"}, {"available", "Y"}});
    insert("vehicle", {{"regnr", "WRK 1"}, {"branch", "Workshop"}, {"available", "Y"}});
    // Not available, so it must be missing from both vehicle lists.
    insert("vehicle", {{"regnr", "OUT 1"}, {"branch", "Korvash"}, {"available", "N"}});
    openOrder(QString::fromLatin1(kStoneArrDecid));

    t.pageOne.Button356.click();
    EXPECT_EQ(a.openArrangement(), first);
    EXPECT_FALSE(a.newArrangement());
    EXPECT_EQ(a.pageThree.Arrange.text(), "first");
    EXPECT_TRUE(a.ViewArrange.visible());
    // The wizard is in front of the tombstone screen and does not close it; the check on TombPan
    // below is the other half.
    EXPECT_EQ(form.topPanel(), &a.ViewArrange);
    EXPECT_TRUE(a.pageOne.FunArr.visible());
    // Panels and a label that must not be showing when an arrangement has just been opened. The
    // control's name is printed on failure, since the loop alone would not tell which one it was.
    for (ui::Control* hidden :
         std::initializer_list<ui::Control*>{&a.specialCoffin.Panel34, &a.transfers.Panel72, &a.authCancel.Panel20,
                                             &a.workshop.Panel140, &a.pageOne.Label2003})
        EXPECT_FALSE(hidden->visible()) << hidden->name().toStdString();
    EXPECT_TRUE(t.TombPan.visible()) << "the tombstone screen stays behind";
    EXPECT_TRUE(a.pageOne.CheckBox3.checked());
    // Together with the line above, exactly one of the five boxes is ticked.
    for (ui::CheckBox* other : {&a.pageOne.CheckBox1, &a.pageOne.CheckBox2, &a.pageOne.CheckBox4, &a.pageOne.CheckBox5})
        EXPECT_FALSE(other->checked());
    EXPECT_EQ(a.pageThree.Total.caption(), "Total      R 12500.00");
    EXPECT_EQ(a.authCancel.Memo16.text(), "Wrong plan");
    // The stored "2024/5/2" is shown day first with leading zeros, after the name of who
    // cancelled.
    EXPECT_EQ(a.authCancel.Label2065.caption(), "Finance Clerk 02/05/2024 10:15:30");
    EXPECT_EQ(a.pageOne.Label2066.caption(), "") << "page 1's note is the list's opening's";
    EXPECT_EQ(a.pageOne.ComboBox259.text(), "Not a package deal") << "no package on the row, as the list shows it";
    EXPECT_EQ(a.transportPage.TravelInVeh.items(), QStringList({"KOR 1", "WRK 1"})) << "every branch's for head office";
    EXPECT_EQ(a.transportPage.TravelOutVeh.items(), QStringList({"KOR 1", "WRK 1"}));
    EXPECT_EQ(viewed(), 1);
}

TEST_F(StoneArrangement, a_cash_funeral_shows_its_package_and_referring_member)
{
    arrangement(kStoneArrDecid, {{"FunType", "Cash Funeral"}, {"package", "Family Package"}, {"membpack", "00012345"}});
    openOrder(QString::fromLatin1(kStoneArrDecid));
    t.pageOne.Button356.click();
    // The package and the referring member each have a label and a box, and all four must show for
    // a cash funeral.
    for (ui::Control* shown : std::initializer_list<ui::Control*>{&a.pageOne.Label2617, &a.pageOne.ComboBox259,
                                                                  &a.pageOne.Label2618, &a.pageOne.Edit755})
        EXPECT_TRUE(shown->visible()) << shown->name().toStdString();
    EXPECT_EQ(a.pageOne.ComboBox259.text(), "Family Package");
    EXPECT_EQ(a.pageOne.Edit755.text(), "00012345");
}

TEST_F(StoneArrangement, the_management_buttons_by_the_operators_branch)
{
    arrangement(kStoneArrDecid, {});
    insert("vehicle", {{"regnr", "KOR 1"}, {"branch", "Korvash"}, {"available", "Y"}});
    insert("vehicle", {{"regnr", "WRK 1"}, {"branch", "Workshop"}, {"available", "Y"}});
    openOrder(QString::fromLatin1(kStoneArrDecid));
    // The three workshop buttons go together, while the special coffin button needs head office
    // and not just the Workshop.
    const struct
    {
        const char* branch;
        bool management;
        bool specialCoffin;
    } cases[] = {{"Workshop", true, false}, {"Head Office", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.branch);
        // The order stays on the page and only the branch changes, so each click on Button356 has
        // to set the buttons anew.
        form.login.UserBranch = QString::fromLatin1(c.branch);
        t.pageOne.Button356.click();
        for (ui::Button* b : {&a.workshop.Button355, &a.workshop.Button375, &a.workshop.Button437})
            EXPECT_EQ(b->visible(), c.management) << b->name().toStdString();
        EXPECT_EQ(a.list.Button389.visible(), c.specialCoffin);
        // The vehicles of both branches are offered to either operator.
        EXPECT_EQ(a.transportPage.TravelInVeh.items(), QStringList({"KOR 1", "WRK 1"}));
    }
}

TEST_F(StoneArrangement, a_save_after_the_opening_writes_the_arrangement_shown_and_no_other)
{
    const qint64 first = arrangement(kStoneArrDecid, {{"Arrange", "first"}});
    const qint64 second = arrangement(kStoneArrDecid, {{"Arrange", "second"}});
    const qint64 listed = arrangement("7001015800088", {{"DecName", "Other"}, {"Arrange", "listed"}});
    // Another arrangement opened before from the list.
    a.ViewArrangements1Click();
    a.list.FunGrid.setCell(0, 1, QStringLiteral("Other"));
    // Column 7 carries the arrangement's key, which selecting the cell opens.
    a.list.FunGrid.setCell(7, 1, QString::number(listed));
    a.list.FunGrid.selectCell(7, 1);
    // Makes sure that another arrangement really is held before the click. Otherwise the test
    // could not show that the held key is replaced.
    ASSERT_EQ(a.openArrangement(), listed);

    openOrder(QString::fromLatin1(kStoneArrDecid));
    t.pageOne.Button356.click();
    // Has to hold before the save: if the key of the listed arrangement were still held, the
    // changed text would go into that row.
    ASSERT_EQ(a.openArrangement(), first);
    a.pageThree.Arrange.setText(QStringLiteral("changed"));
    // Shows the page with the save button directly instead of walking through the wizard's pages.
    a.pageThree.FunArrP3.show();
    a.pageThree.SaveFunArr.click();

    data::Query q(db(), QStringLiteral("SELECT tranid, Arrange FROM funeral"));
    q.open();
    std::map<qint64, QString> arranged;
    for (data::Query& r : q.rows())
        arranged[r.field("tranid").asInt64()] = r.field("Arrange").asString();
    // Compares the whole table, so it catches an overwritten neighbour and also a save that
    // inserted a fourth row instead of updating the first.
    EXPECT_EQ(arranged, (std::map<qint64, QString>{{first, "changed"}, {second, "second"}, {listed, "listed"}}));
}

} // namespace
