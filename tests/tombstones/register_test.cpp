// The tombstone register: its ten lists and the branch box against orders
// in every state, the grid they fill, the cut-off of the return list, and
// the launcher with its branch rules, stock warning and stone stock grid.

#include "shell/welcomepanel.h"
#include "support/mainwindowfixture.h"
#include "tombstones/stonelists.h"
#include "tombstones/tombstonescreen.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using tombstones::StoneList;

TEST(ReturnCutoff, is_six_calendar_months_back_on_the_day_or_the_months_last_day)
{
    // Where the month six back is too short, the day drops to that month's last: 31 August 2017
    // would land on 31 February and gives the 28th, and in the leap year 2024 the 29th. Dates from
    // January to June land in the year before.
    const struct
    {
        QDate today, cutoff;
    } cases[] = {
        {QDate(2017, 8, 31), QDate(2017, 2, 28)}, {QDate(2024, 3, 15), QDate(2023, 9, 15)},
        {QDate(2024, 8, 31), QDate(2024, 2, 29)}, {QDate(2024, 3, 31), QDate(2023, 9, 30)},
        {QDate(2024, 1, 1), QDate(2023, 7, 1)},   {QDate(2023, 12, 31), QDate(2023, 6, 30)},
        {QDate(2024, 7, 31), QDate(2024, 1, 31)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tombstones::returnCutoff(c.today), c.cutoff) << c.today.toString(Qt::ISODate).toStdString();
}

/** The screen on a main window whose operator is at work on 15 March 2024 at 09:00. */
class TombstoneRegister : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // Inserted out of alphabetical order on purpose of the checks below, which expect the
        // branch boxes sorted.
        for (const char* b : {"Workshop", "Korvash", "Head Office", "Dravell"})
            insert("branch", {{"branchname", b}});
        signIn(params(), QStringLiteral("Ann"), QStringLiteral("Head Office"));
    }

    // The dates that decide the return lists are reckoned from this day, so it has to agree with
    // the day the screen takes as today.
    static QDate today() { return QDate(2024, 3, 15); }

    /** An order as the screens make them: every step "None" unless the cells say otherwise. */
    qint64 order(const QString& name, const QString& branch, std::initializer_list<testsupport::Cell> more = {})
    {
        // Cells in `more` are added after these two and replace nothing, so they are meant for
        // columns other than the name and the branch.
        std::vector<testsupport::Cell> cells{{"Deceased", name}, {"Branch", branch}};
        cells.insert(cells.end(), more);
        return insertAll("tombstone", cells);
    }

    /** The deceased names in the grid's data rows, empty rows left out. */
    QStringList listed() const
    {
        // Row 0 is the heading and column 1 the deceased. Empty rows are passed over because a
        // list without orders still leaves one empty row in the grid.
        QStringList out;
        for (int r = 1; r < s.StoneGrid.rowCount(); ++r)
            if (!s.StoneGrid.cell(1, r).isEmpty())
                out << s.StoneGrid.cell(1, r);
        return out;
    }

    tombstones::TombstoneScreen& s = *form.Tombstones;
};

TEST_F(TombstoneRegister, each_list_shows_its_stage_for_the_branch_box)
{
    const data::Value null = data::null;
    // With today at 15 March 2024 the cut-off is 15 September 2023; these give 15 August and 15
    // October, one on each side of it.
    const QDate sevenMonthsBack = today().addMonths(-7), fiveMonthsBack = today().addMonths(-5);
    // One order per state, in the order they are made (and listed).
    std::map<QString, QString> branchOf;
    // Saves the order and also remembers its branch, from which the expected names are worked out
    // when the branch box is narrowed.
    const auto add = [&](const char* name, const char* branch, std::initializer_list<testsupport::Cell> cells) {
        order(QString::fromLatin1(name), QString::fromLatin1(branch), cells);
        branchOf[QString::fromLatin1(name)] = QString::fromLatin1(branch);
    };
    add("unclaimed", "Dravell", {});
    // A null claim is neither the default "None" nor a name, and none of the lists below expects
    // this order.
    add("claim reset", "Korvash", {{"Claimed", null}});
    add("claimed", "Korvash", {{"Claimed", "Ann"}});
    add("claimed elsewhere", "Dravell", {{"Claimed", "Ann"}});
    // An empty authoriser counts as not yet authorised, so this order waits along with those that
    // still hold the default.
    add("claimed, authorisation empty", "Korvash", {{"Claimed", "Ann"}, {"AuthName", ""}});
    add("authorised", "Korvash", {{"Claimed", "Ann"}, {"AuthName", "Ann"}});
    add("cut", "Korvash", {{"Claimed", "Ann"}, {"AuthName", "Ann"}, {"StoneCut", "Ann"}, {"stonedone", "N"}});
    add("done", "Korvash", {{"Claimed", "Ann"}, {"AuthName", "Ann"}, {"StoneCut", "Ann"}, {"stonedone", "Bongani"}});
    // Old enough and with a name in `retname`, yet expected only in the list to erect: both return
    // lists also require the destination to be the branch.
    add("on the way to the grave", "Korvash",
        {{"Claimed", "Ann"}, {"AuthName", "Ann"}, {"StoneCut", "Ann"}, {"stonedone", "Bongani"}, {"transname", "Sipho"},
         {"Destination", "Erection"}, {"ErectDate", sevenMonthsBack}, {"retname", "Ann"}});
    // Ready to collect, but its date lies after the cut-off, so it is not due for return.
    add("at the branch", "Korvash",
        {{"Claimed", "Ann"}, {"AuthName", "Ann"}, {"StoneCut", "Ann"}, {"stonedone", "Bongani"}, {"transname", "Sipho"},
         {"Destination", "Branch"}, {"ErectDate", fiveMonthsBack}});
    // Stands in two lists at once, to collect and to return, as a null `retname` means nobody has
    // brought it back.
    add("long at the branch", "Korvash",
        {{"Claimed", "Ann"}, {"AuthName", "Ann"}, {"StoneCut", "Ann"}, {"stonedone", "Bongani"}, {"transname", "Sipho"},
         {"Destination", "Branch"}, {"ErectDate", sevenMonthsBack}, {"retname", null}});
    // The name in `retname` takes it off the list to collect and puts it on the one of stones back
    // at the workshop, while it stays on the return list.
    add("returned", "Korvash",
        {{"Claimed", "Ann"}, {"AuthName", "Ann"}, {"StoneCut", "Ann"}, {"stonedone", "Bongani"}, {"transname", "Sipho"},
         {"Destination", "Branch"}, {"ErectDate", sevenMonthsBack}, {"retname", "Thabo"}});
    // The name in `StoneErect` is what moves it from the list to erect to the erected one.
    add("erected", "Korvash",
        {{"Claimed", "Ann"}, {"AuthName", "Ann"}, {"StoneCut", "Ann"}, {"stonedone", "Bongani"}, {"transname", "Sipho"},
         {"Destination", "Erection"}, {"StoneErect", "Sipho"}});

    // Each list with the branch box at "All".
    const std::pair<StoneList, QStringList> lists[] = {
        {StoneList::NotClaimed, {"unclaimed"}},
        {StoneList::WaitingAuth, {"claimed", "claimed elsewhere", "claimed, authorisation empty"}},
        {StoneList::ToCut, {"authorised"}},
        {StoneList::ToFinish, {"cut"}},
        {StoneList::ToTransport, {"done"}},
        {StoneList::ToErect, {"on the way to the grave"}},
        {StoneList::ToCollect, {"at the branch", "long at the branch"}},
        {StoneList::Erected, {"erected"}},
        {StoneList::ReturnToWorkshop, {"long at the branch", "returned"}},
        {StoneList::BackAtWorkshop, {"returned"}},
    };
    s.TombStClick();
    // Every list is shown under every text of the box, so a filter left over from the list or text
    // before would show up as a wrong set of names.
    for (const QString& box : {QStringLiteral("All"), QStringLiteral("Korvash"), QString()}) {
        s.ComboBox147.type(box);
        for (const auto& [list, all] : lists) {
            ui::RadioButton& button = s.listButton(list);
            SCOPED_TRACE(QStringLiteral("%1 at \"%2\"").arg(button.caption(), box).toStdString());
            button.click();
            EXPECT_TRUE(button.checked());
            EXPECT_EQ(s.checkedList(), list);
            QStringList expected;
            // Names are taken in the order the orders were saved, so the comparison below checks
            // the grid's order too. With the box at Korvash, the list waiting for authorisation
            // drops "claimed elsewhere", a Dravell order, and keeps the other two.
            for (const QString& name : all)
                if (box == QLatin1String("All") || !tombstones::branchApplies(list) || branchOf[name] == box)
                    expected << name;
            EXPECT_EQ(listed(), expected);
        }
    }

    // A change of the branch box refreshes the checked list, the return lists too.
    for (StoneList list : {StoneList::WaitingAuth, StoneList::ReturnToWorkshop, StoneList::BackAtWorkshop}) {
        s.ComboBox147.type(QStringLiteral("Dravell"));
        s.listButton(list).click();
        // Only the box changes here; the list's button is not clicked again.
        s.ComboBox147.type(QStringLiteral("All"));
        EXPECT_FALSE(listed().isEmpty()) << s.listButton(list).caption().toStdString();
    }
}

TEST_F(TombstoneRegister, a_cut_stone_moves_on_once_done_holds_a_name_of_more_than_four_characters)
{
    const qint64 id = order("Lerato Dube", "Korvash",
                            {{"Claimed", "Ann"}, {"AuthName", "Ann"}, {"StoneCut", "Ann"}, {"stonedone", "N"}});
    s.TombStClick();
    // Shows the list anew on each call, so a change made to the row just before is read from the
    // database.
    const auto in = [&](StoneList list) {
        s.showList(list);
        return listed().contains(QStringLiteral("Lerato Dube"));
    };
    EXPECT_TRUE(in(StoneList::ToFinish));
    EXPECT_FALSE(in(StoneList::ToTransport));
    // Five characters, the shortest name that counts as done; the "N" it replaces is a single one.
    update("tombstone", id, {{"stonedone", "Bongi"}});
    EXPECT_FALSE(in(StoneList::ToFinish));
    EXPECT_TRUE(in(StoneList::ToTransport));
    update("tombstone", id, {{"stonedone", "Lulu"}});
    EXPECT_FALSE(in(StoneList::ToTransport)) << "four characters are not enough";
}

TEST_F(TombstoneRegister, the_grid_keeps_its_heading_grows_with_a_list_and_shrinks_back)
{
    // The only order here with both dates, a stone and an authorisation number, so that each
    // column of its row can be checked below.
    const qint64 first = order("Thandi Mokoena", "Korvash",
                               {{"Claimed", "Ann"}, {"DateDeath", QDate(2023, 11, 2)}, {"ErectDate", QDate(2024, 6, 1)},
                                {"StoneNr", "ST003"}, {"AuthNo", "TR104"}});
    for (int i = 2; i <= 4; ++i)
        order(QStringLiteral("Waiting %1").arg(i), "Dravell", {{"Claimed", "Ann"}});
    order("Cut one", "Korvash", {{"Claimed", "Ann"}, {"AuthName", "Ann"}, {"StoneCut", "Ann"}, {"stonedone", "N"}});

    s.TombStClick();
    EXPECT_EQ(s.StoneGrid.rowCells(0),
              (QStringList{"ID", "Deceased", "Death Date", "Stone Nr.", "Erection Date", "Branch", "Auth Nr."}));
    // The heading and four waiting orders; "Cut one" is authorised already and not among them.
    EXPECT_EQ(s.StoneGrid.rowCount(), 5) << "the opening list holds the orders waiting for authorisation";

    // No order is done yet, so this list is empty and the grid has to drop the rows of the longer
    // list before it.
    s.StDone.click();
    // An empty list keeps the heading and one blank row rather than the heading alone, and that
    // row must hold none of the old values.
    EXPECT_EQ(s.StoneGrid.rowCount(), 2);
    EXPECT_EQ(s.StoneGrid.rowCells(1), QStringList(7, QString()));

    s.WaitAuth.click();
    EXPECT_EQ(s.StoneGrid.rowCount(), 5);
    EXPECT_EQ(s.StoneGrid.rowCells(1), (QStringList{QString::number(first), "Thandi Mokoena", "02/11/2023", "ST003",
                                                    "01/06/2024", "Korvash", "TR104"}));
    EXPECT_EQ(listed(), (QStringList{"Thandi Mokoena", "Waiting 2", "Waiting 3", "Waiting 4"}));

    s.RadioButton3.click();
    // One order gives the same two rows as an empty list, so the name in the next check is what
    // tells them apart.
    EXPECT_EQ(s.StoneGrid.rowCount(), 2);
    EXPECT_EQ(s.StoneGrid.cell(1, 1), "Cut one");
    // Cells are addressed by column and then row: this is the death date of the first order, which
    // was saved without one.
    EXPECT_EQ(s.StoneGrid.cell(2, 1), "") << "an empty date shows empty, not as the zero date 30/12/1899";

    s.StDone.click();
    EXPECT_EQ(s.StoneGrid.rowCount(), 2);
    EXPECT_EQ(s.StoneGrid.rowCells(1), QStringList(7, QString()));
}

TEST_F(TombstoneRegister, the_opening_list_holds_claimed_orders_waiting_for_authorisation_empty_or_none)
{
    order("Empty authorisation", "Korvash", {{"Claimed", "Ann"}, {"AuthName", ""}});
    order("Empty elsewhere", "Dravell", {{"Claimed", "Ann"}, {"AuthName", ""}});
    // Has an empty authoriser like the first two but no claim, and must therefore stay off the
    // list.
    order("Unclaimed, empty", "Korvash", {{"AuthName", ""}});
    order("Not authorised", "Korvash", {{"Claimed", "Ann"}});
    order("Authorised", "Korvash", {{"Claimed", "Ann"}, {"AuthName", "Ann"}});
    s.TombStClick();
    EXPECT_EQ(s.ComboBox147.text(), "All");
    EXPECT_EQ(s.ComboBox147.items(), (QStringList{"All", "Dravell", "Head Office", "Korvash", "Workshop"}));
    // Checks a button first, so that the launch after it has something to uncheck.
    s.WaitAuth.click();
    s.TombStClick();
    EXPECT_FALSE(s.WaitAuth.checked());
    // The names are listed although no button is checked: the launch fills the grid by itself.
    EXPECT_EQ(listed(), (QStringList{"Empty authorisation", "Empty elsewhere", "Not authorised"}));
    s.ComboBox147.choose(QStringLiteral("Dravell"));
    s.WaitAuth.click();
    EXPECT_EQ(listed(), QStringList{"Empty elsewhere"});
    // The button is not clicked again, so the three names come from the box's own refresh.
    s.ComboBox147.choose(QStringLiteral("All"));
    EXPECT_EQ(listed(), (QStringList{"Empty authorisation", "Empty elsewhere", "Not authorised"}));

    // The branch is read at launch, so the screen has to be opened again. It then puts the
    // operator's own branch in the box, and the Dravell order drops out.
    form.login.UserBranch = QStringLiteral("Korvash");
    s.TombStClick();
    EXPECT_EQ(listed(), (QStringList{"Empty authorisation", "Not authorised"}));
}

TEST_F(TombstoneRegister, the_launcher_sets_the_screen_by_the_operators_branch_and_rights)
{
    const struct
    {
        const char* branch;
        bool boxEnabled;
        const char* box;
        // Kept apart from `boxEnabled` because the two rules differ: Mortuary has its box locked
        // like a town branch, yet sees the button for orders not yet claimed.
        bool notYetClaimed;
    } cases[] = {
        {"Head Office", true, "All", true}, {"Workshop", true, "All", true},    {"Finance", true, "All", true},
        {"Korvash", false, "Korvash", false}, {"Brimhollow", false, "Brimhollow", false},
        {"Mortuary", false, "Mortuary", true},
    };
    // Finance, Brimhollow and Mortuary have no row in the branch table, so the rules go by the
    // operator's branch name alone, and the box can show a text that is not among its items.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.branch);
        form.login.UserBranch = QString::fromLatin1(c.branch);
        // Everything the launch must reset is first put in the opposite state, on each pass, so
        // that none of the checks can hold merely because of how the screen started or the pass
        // before left it.
        for (ui::Panel* p : {&s.pageOne.StoneDet, &s.pageTwo.Panel127, &s.Actions.Panel115, &s.Panel102,
                             &s.OrderRequest.Panel24, &s.SidePanels.Panel44, &s.SidePanels.Panel125,
                             &s.SidePanels.Panel133, &s.Panel1, &s.Panel128, &s.Panel120})
            p->show();
        s.Edit441.setText(QStringLiteral("5003035800081"));
        s.Label1694.show();
        s.StoneNew = true;
        s.pageOne.NewTombRec.setEnabled(true);
        s.TombStClick();
        EXPECT_TRUE(s.TombPan.visible());
        EXPECT_EQ(s.ComboBox147.enabled(), c.boxEnabled);
        EXPECT_EQ(s.ComboBox147.text(), c.box);
        EXPECT_EQ(s.WaitClaim.visible(), c.notYetClaimed);
        for (ui::Panel* p : {&s.pageOne.StoneDet, &s.pageTwo.Panel127, &s.Actions.Panel115, &s.Panel102,
                             &s.OrderRequest.Panel24, &s.SidePanels.Panel44, &s.SidePanels.Panel125,
                             &s.SidePanels.Panel133, &s.Panel1, &s.Panel128, &s.Panel120})
            EXPECT_FALSE(p->visible()) << p->name().toStdString();
        EXPECT_EQ(s.Edit441.text(), "");
        EXPECT_FALSE(s.Label1694.visible());
        EXPECT_FALSE(s.StoneNew);
        EXPECT_FALSE(s.pageOne.NewTombRec.enabled());
    }
    // The screen has been launched six times by now, and each branch still stands once in the
    // lists: a launch replaces their items instead of adding to them.
    EXPECT_EQ(s.pageOne.StoneBr.items(), (QStringList{"Dravell", "Head Office", "Korvash", "Workshop"}));
    EXPECT_EQ(s.ComboBox147.items(), QStringList{"All"} + s.pageOne.StoneBr.items());

    for (bool returns : {true, false}) {
        // The first set holds rights 28 and 107, the second only 33; the button follows the set,
        // whatever the operator's branch, which is still the last one of the loop.
        form.login.SecureString = returns ? testsupport::rightsWith({28, 107}) : testsupport::rightsWith({33});
        s.TombStClick();
        EXPECT_EQ(s.Button315.visible(), returns);
    }
}

TEST_F(TombstoneRegister, without_a_tombstone_right_only_the_branch_lists_are_filled)
{
    order("Waiting", "Korvash", {{"Claimed", "Ann"}});
    // Takes away the whole run from 28 to 33, while the other test opens the screen with 33 alone.
    form.login.SecureString = testsupport::rightsWithout({28, 29, 30, 31, 32, 33});
    s.TombStClick();
    EXPECT_FALSE(s.TombPan.visible());
    EXPECT_EQ(s.pageOne.StoneBr.items(), (QStringList{"Dravell", "Head Office", "Korvash", "Workshop"}));
    EXPECT_EQ(s.ComboBox147.items(), QStringList{"All"} + s.pageOne.StoneBr.items());
    // There is an order waiting for authorisation, so a blank first row means that the opening
    // list was not loaded.
    EXPECT_EQ(s.StoneGrid.cell(1, 1), "");
    EXPECT_EQ(s.Label1689.caption(), "");
    // The flag marks the stock check as done for this run; it stays down, so a later launch with
    // the rights can still make the check.
    EXPECT_FALSE(form.login.tombchst);
    EXPECT_EQ(form.login.Nowlogged, 0);
}

TEST_F(TombstoneRegister, warns_once_a_run_of_stones_short_and_shows_the_stone_stock)
{
    // The same stone lies at two branches with different figures, 1 and 9, so the warning and the
    // grid show which row they use.
    insert("stock", {{"stockcode", "ST003"}, {"description", "Granite Headstone 3"}, {"branch", "Workshop"},
                     {"onhand", "1"}});
    insert("stock", {{"stockcode", "ST003"}, {"description", "Granite Headstone 3"}, {"branch", "Korvash"},
                     {"onhand", "9"}});
    insert("stock", {{"stockcode", "ST001"}, {"description", "Marble Cross"}, {"branch", "Workshop"}, {"onhand", "4"}});
    insert("stock", {{"stockcode", "BA003"}, {"description", "Base 1200"}, {"branch", "Workshop"}, {"onhand", "2"}});
    // A code that is neither a stone nor a base in this data; the grid checked below has no row
    // for it.
    insert("stock", {{"stockcode", "CF001"}, {"description", "Coffin"}, {"branch", "Workshop"}, {"onhand", "7"}});
    const qint64 uncut = order("Uncut 1", "Korvash", {{"Claimed", "Ann"}, {"AuthName", "Ann"}, {"StoneNr", "ST003"}});
    for (int i = 2; i <= 3; ++i)
        order(QStringLiteral("Uncut %1").arg(i), "Korvash", {{"Claimed", "Ann"}, {"AuthName", "Ann"}, {"StoneNr", "ST003"}});
    // Names the same stone but is already cut, so it does not add to the three still needed.
    order("Cut", "Korvash",
          {{"Claimed", "Ann"}, {"AuthName", "Ann"}, {"StoneNr", "ST003"}, {"StoneCut", "Ann"}, {"stonedone", "N"}});
    // Neither claimed nor authorised, yet the warning counts it as needed.
    order("Wanting a stone without stock", "Korvash", {{"StoneNr", "ST007"}});
    // One needed against four on hand, so no warning. The order is unclaimed, and the grid's "To
    // be done" for ST001 stays 0: the grid counts fewer orders than the warning does.
    order("Plenty", "Korvash", {{"StoneNr", "ST001"}});
    form.login.UserBranch = QStringLiteral("Workshop");

    s.TombStClick();
    // ST003 is set against the 1 of the Workshop, not the 9 of Korvash or the 10 of both. ST007
    // has no stock row at all, so its figure is left blank and the text ends in a space.
    EXPECT_EQ(s.Label1689.caption(),
              "Stock Warning :  ST003 : Needed 3 , On Hand 1 ST007 : Needed 1 , On Hand ");
    EXPECT_TRUE(form.login.tombchst);
    EXPECT_TRUE(s.sg36.visible());
    EXPECT_EQ(s.sg36.rowCells(0), (QStringList{"Stone", "In Stock", "To be done", "Balance", "Description"}));
    // The heading and one row for each stock row of ST001, BA003 and the two of ST003, in order of
    // code.
    EXPECT_EQ(s.sg36.rowCount(), 5);
    EXPECT_EQ(s.sg36.rowCells(1), (QStringList{"BA003", "2", "0", "2", "Base 1200"}));
    EXPECT_EQ(s.sg36.rowCells(2), (QStringList{"ST001", "4", "0", "4", "Marble Cross"}));
    // The balance is stock less work to be done, 1 - 3 = -2, and may go below zero.
    EXPECT_EQ(s.sg36.rowCells(3), (QStringList{"ST003", "1", "3", "-2", "Granite Headstone 3"}));
    // The same three orders are taken off each branch's stock in full, 9 - 3 = 6, so the two
    // balances must not be added together.
    EXPECT_EQ(s.sg36.rowCells(4), (QStringList{"ST003", "9", "3", "6", "Granite Headstone 3"}));

    // Later in the run the warning stands as it was; the grid is read afresh.
    order("Uncut 4", "Korvash", {{"Claimed", "Ann"}, {"AuthName", "Ann"}, {"StoneNr", "ST001"}});
    // Moves one of the three from ST003 to ST001. The need for ST003 is now 2, but the caption
    // keeps its 3 while the flag is up.
    update("tombstone", uncut, {{"StoneNr", "ST001"}});
    s.TombStClick();
    EXPECT_EQ(s.Label1689.caption(),
              "Stock Warning :  ST003 : Needed 3 , On Hand 1 ST007 : Needed 1 , On Hand ");
    // The new order and the moved one make two to be done, 4 - 2 = 2; the unclaimed order is still
    // not counted.
    EXPECT_EQ(s.sg36.rowCells(2), (QStringList{"ST001", "4", "2", "2", "Marble Cross"}));

    // A finance operator gets the warning of a new run, but no stone stock grid.
    form.login.tombchst = false;
    form.login.UserBranch = QStringLiteral("Finance");
    s.TombStClick();
    // Now the need of 2 shows. ST001 is wanted by three orders with the unclaimed one, still
    // within the 4 on hand.
    EXPECT_EQ(s.Label1689.caption(),
              "Stock Warning :  ST003 : Needed 2 , On Hand 1 ST007 : Needed 1 , On Hand ");
    EXPECT_FALSE(s.sg36.visible());

    // A branch operator gets neither, and the warning is cleared until a head-office check has run.
    form.login.tombchst = false;
    form.login.UserBranch = QStringLiteral("Korvash");
    s.TombStClick();
    EXPECT_EQ(s.Label1689.caption(), "");
    EXPECT_FALSE(s.sg36.visible());
    // The flag stays down, so this launch does not use up the check for the next head-office
    // operator.
    EXPECT_FALSE(form.login.tombchst);
}

TEST_F(TombstoneRegister, an_on_hand_figure_that_is_no_whole_number_fails_with_the_standard_message)
{
    // The column holds text that reads as a number but not as a whole one; the order below needs
    // this stone, which brings the figure into the stock check.
    insert("stock", {{"stockcode", "ST002"}, {"description", "Headstone"}, {"branch", "Workshop"}, {"onhand", "2.5"}});
    order("Uncut", "Korvash", {{"StoneNr", "ST002"}});
    form.login.UserBranch = QStringLiteral("Workshop");
    // Goes through the launcher button of the welcome panel rather than calling the screen
    // directly, and the failure is then read from the desktop's list of errors.
    form.Welcome->button(*shell::WelcomePanel::launcher(QStringLiteral("BitBtn5"))).click();
    ASSERT_EQ(desktop.errors().size(), 1u);
    // The panel is already open when the check fails, and the failure does not close it again.
    EXPECT_TRUE(s.TombPan.visible()) << "what was shown stays";
}

TEST_F(TombstoneRegister, close_hides_the_screen_and_records_the_exit_without_member)
{
    // A member is current while the screen closes, so the empty member in the audit row shows that
    // it is deliberately left out.
    form.member.CurrentMem = QStringLiteral("00001001");
    s.TombStClick();
    s.CloseStone.click();
    EXPECT_FALSE(s.TombPan.visible());
    // Exactly one row has to exist before its fields are read below, so a wrong count ends the
    // test here.
    ASSERT_EQ(auditCount(QStringLiteral("Tombstone exit.")), 1);
    data::Query q(db(), QStringLiteral("SELECT `User`, Member, mac FROM accesslog WHERE Description = 'Tombstone exit.'"));
    q.open();
    EXPECT_EQ(q.field("User").asString(), "Ann");
    EXPECT_EQ(q.field("Member").asString(), "");
    EXPECT_EQ(q.field("mac").asString(), kWorkstationId);
}

} // namespace
