// Built items against the real server: the component list saved into the
// ten slots of `stockbuilt` with the item's `built` mark, loaded by code and
// branch, emptied by its first two rows, rewritten whole (a removed
// component does not come back) and made once by two workstations at once.

#include "shell/navigation.h"
#include "shell/tform1.h"
#include "stock/builtitems.h"
#include "stock/stockscreen.h"
#include "stock/stockscreens.h"
#include "support/atonce.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

namespace {

// Each test starts with three branches and six stock rows, drives the built-item panel of the
// stock screen, and then reads the database back. Control runs through open(), which picks branch
// and item, add(), which fills the grid, and the save button, which writes the list. grid() shows
// what the panel holds, while stored() and built() ask the server, so a test can tell an unsaved
// change from a saved one.
class BuiltItemsTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the inserts below would run on a failed setup.
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(QDateTime(QDate(2018, 3, 15), QTime(9, 0)));
        for (const char* b : {"Dravell", "Head Office", "Korvash"})
            insert("branch", {{"branchname", b}});
        // BI001 stands under two branches, so its code alone does not identify a stock row. The
        // three components are held by Korvash only and WR001 by Dravell only, which makes the
        // item lists of the two branches differ.
        for (const auto& [code, branch] : {std::pair{"BI001", "Korvash"}, std::pair{"CF001", "Korvash"},
                                           std::pair{"SH001", "Korvash"}, std::pair{"PR001", "Korvash"},
                                           std::pair{"BI001", "Dravell"}, std::pair{"WR001", "Dravell"}})
            insert("stock", {{"stockcode", code}, {"description", code}, {"branch", branch}, {"onhand", "1"}});
        signIn(params(), QStringLiteral("Thandiwe"), QStringLiteral("Head Office"));
        s().BuiltBranch.setItems({"Dravell", "Head Office", "Korvash"});
        form.navigation->openStock();
    }

    stock::StockScreen& s() { return form.stockScreens->StockMain; }

    /** "Built Item", the branch and the item chosen. */
    void open(const char* branch, const char* item = "BI001")
    {
        // The order matters: the item box stays disabled until a branch is chosen.
        s().BuilIt.click();
        s().BuiltBranch.choose(QString::fromLatin1(branch));
        s().BuiltItem.choose(QString::fromLatin1(item));
    }
    void add(const char* code, const char* amount)
    {
        s().AddStock.choose(QString::fromLatin1(code));
        s().AddAm.type(QString::fromLatin1(amount));
        s().AddNow.click();
    }
    /** The list's rows as "code=amount", empty rows as "=". */
    QStringList grid()
    {
        QStringList out;
        // Row 0 is left out as the heading. Cells are addressed column first, then row.
        for (int row = 1; row < s().BuildGrid.rowCount(); ++row)
            out << s().BuildGrid.cell(0, row) + "=" + s().BuildGrid.cell(1, row);
        return out;
    }
    /** Every stored list as "code@branch: item1=amount1 ..." with empty slots as "-". */
    QStringList stored()
    {
        data::Query q(db(), QStringLiteral("SELECT * FROM stockbuilt ORDER BY tranid"));
        q.open();
        QStringList out;
        for (data::Query& r : q.rows()) {
            QStringList cells;
            for (int n = 1; n <= stock::ComponentSlots; ++n) {
                const auto item = r.field(QStringLiteral("item%1").arg(n));
                // A NULL slot gives "-", whereas a slot holding an empty text would give "=", so
                // the expected lists also prove that unused slots are stored as NULL.
                cells << (item.isNull() ? QStringLiteral("-")
                                        : item.asString() + "=" + r.field(QStringLiteral("amount%1").arg(n)).asString());
            }
            out << r.field("stockcode").asString() + "@" + r.field("branch").asString() + ": " + cells.join(u' ');
        }
        return out;
    }
    // A row that was never marked reads as "", which the tests keep apart from the "N" left by an
    // emptied list.
    QString built(const char* branch)
    {
        data::Query q(db(), QStringLiteral("SELECT built FROM stock WHERE stockcode = 'BI001' AND branch = :b"));
        q.bind("b", branch).open();
        return q.field("built").asString();
    }
};

TEST_F(BuiltItemsTest, a_new_list_of_three_fills_slots_one_to_three_and_marks_the_branch_row_built)
{
    s().BuilIt.click();
    EXPECT_TRUE(s().BuiltIt.visible());
    EXPECT_FALSE(s().BuiltItem.enabled()) << "closed until a branch is chosen";
    EXPECT_EQ(grid(), (QStringList{"=", "=", "=", "="}));
    s().BuiltBranch.choose("Korvash");
    EXPECT_TRUE(s().BuiltItem.enabled());
    EXPECT_EQ(s().BuiltItem.items(), (QStringList{"BI001", "CF001", "SH001", "PR001"})) << "in the order read";
    EXPECT_EQ(s().AddStock.items(), s().BuiltItem.items());
    s().BuiltItem.choose("BI001");
    add("CF001", "2");
    add("SH001", "");
    EXPECT_EQ(grid(), (QStringList{"CF001=2", "=", "=", "="})) << "no quantity: nothing added";
    add("SH001", "12");
    add("PR001", "100");
    EXPECT_EQ(grid(), (QStringList{"CF001=2", "SH001=12", "PR001=100", "="}));
    s().BuiltSave.click();
    EXPECT_TRUE(s().BuiltIt.visible()) << "the panel stays open";
    EXPECT_EQ(stored(), QStringList{"BI001@Korvash: CF001=2 SH001=12 PR001=100 - - - - - - -"});
    EXPECT_EQ(built("Korvash"), "Y");
    EXPECT_EQ(built("Dravell"), "");

    // Chosen again, the list comes back with its slots to remove from.
    s().BuiltItem.choose("CF001");
    // CF001 has no list of its own, so the grid is emptied here and the rows seen after the next
    // choice must have been loaded again.
    EXPECT_EQ(grid(), (QStringList{"=", "=", "=", "="}));
    s().BuiltItem.choose("BI001");
    EXPECT_EQ(grid(), (QStringList{"CF001=2", "SH001=12", "PR001=100", "="}));
    // One entry for each of the ten slots: three filled and seven empty.
    EXPECT_EQ(s().DelStock.items(), (QStringList{"CF001", "SH001", "PR001", "", "", "", "", "", "", ""}));

    s().BuiltExit.click();
    EXPECT_FALSE(s().BuiltIt.visible());
    EXPECT_FALSE(s().BuiltItem.enabled());
}

TEST_F(BuiltItemsTest, removing_the_second_of_three_and_saving_stores_the_first_and_third_only)
{
    open("Korvash");
    add("CF001", "1");
    add("SH001", "2");
    add("PR001", "3");
    s().BuiltSave.click();
    s().BuiltItem.choose("BI001");
    s().DelStock.choose("SH001");
    s().RemNow.click();
    EXPECT_EQ(grid(), (QStringList{"CF001=1", "PR001=3", "=", "="})) << "the rows below move up";
    // Nine entries remain of the ten, because the removed one is taken out and not replaced by an
    // empty one.
    EXPECT_EQ(s().DelStock.items(), (QStringList{"CF001", "PR001", "", "", "", "", "", "", ""}));
    s().BuiltSave.click();
    // PR001 has moved from slot 3 to slot 2 and slot 3 is NULL again. A save that wrote only the
    // filled rows would have left PR001 in both.
    EXPECT_EQ(stored(), QStringList{"BI001@Korvash: CF001=1 PR001=3 - - - - - - - -"});
}

TEST_F(BuiltItemsTest, first_two_rows_empty_remove_the_list_even_with_a_later_row_and_mark_it_not_built)
{
    open("Korvash");
    add("CF001", "1");
    add("SH001", "2");
    s().BuiltSave.click();
    // Without a proven "Y" here, the "N" at the end would not show that the second save changed
    // the mark.
    ASSERT_EQ(built("Korvash"), "Y");
    s().BuildGrid.setRowCells(1, {"", ""});
    s().BuildGrid.setRowCells(2, {"", ""});
    // Row 3 is filled on purpose: rows 1 and 2 alone decide that the list is removed, and PR001 is
    // dropped with it.
    s().BuildGrid.setRowCells(3, {"PR001", "4"});
    s().BuiltSave.click();
    EXPECT_EQ(stored(), QStringList());
    EXPECT_EQ(built("Korvash"), "N");
}

TEST_F(BuiltItemsTest, another_branch_sees_no_list_and_its_save_rewrites_the_first_branchs_list)
{
    open("Korvash");
    add("CF001", "1");
    add("SH001", "2");
    s().BuiltSave.click();

    s().BuiltBranch.choose("Dravell");
    s().BuiltItem.choose("BI001");
    EXPECT_EQ(grid(), (QStringList{"=", "=", "=", "="})) << "loaded by code and branch";
    add("WR001", "5");
    s().BuiltSave.click();
    // The row keeps the branch it was made with, though the save came from Dravell. SH001=2 is
    // gone from slot 2, so nothing of the earlier list survives.
    EXPECT_EQ(stored(), QStringList{"BI001@Korvash: WR001=5 - - - - - - - - -"})
        << "the one list of the code, every slot rewritten";
    EXPECT_EQ(built("Dravell"), "") << "that branch's mark unchanged";
    EXPECT_EQ(built("Korvash"), "Y");
}

TEST_F(BuiltItemsTest, rows_past_the_tenth_are_not_stored)
{
    open("Korvash");
    // Odd rows are CF001 and even rows SH001, with the row number as amount, so each row can be
    // recognised afterwards.
    for (int n = 1; n <= 12; ++n)
        add(n % 2 ? "CF001" : "SH001", QByteArray::number(n).constData());
    // Twelve rows and the heading.
    EXPECT_EQ(s().BuildGrid.rowCount(), 13) << "the list grows past four rows";
    s().BuiltSave.click();
    EXPECT_EQ(stored(), QStringList{"BI001@Korvash: CF001=1 SH001=2 CF001=3 SH001=4 CF001=5 SH001=6 CF001=7 "
                                    "SH001=8 CF001=9 SH001=10"});

    // Removing one of the twelve shrinks the list by its rows.
    s().DelStock.setText("CF001");
    s().RemNow.click();
    // All six CF001 rows go in one step, leaving 12 - 6 = 6. SH001=12 is still there, so the save
    // cut off only what was stored, not what the grid holds.
    EXPECT_EQ(grid(), (QStringList{"SH001=2", "SH001=4", "SH001=6", "SH001=8", "SH001=10", "SH001=12"}));
}

TEST_F(BuiltItemsTest, two_workstations_saving_a_new_list_at_once_make_one_row)
{
    // Each worker saves the same code over its own connection but for a different branch and
    // amount. Only a result of Created is counted, so the loser must report something else.
    const int created = testsupport::CountAtOnce(params(), 2, [](data::Connection& own, int w) {
        return stock::SaveComponents(own, "BI001", w == 0 ? "Korvash" : "Dravell",
                                     {{"CF001", QString::number(w + 1)}, {"SH001", "1"}})
            == stock::ComponentSave::Created;
    });
    EXPECT_EQ(created, 1);
    // One row although the branches differ: a code has a single list, whichever branch saves it
    // first.
    EXPECT_EQ(rowCount("stockbuilt"), 1);
}

} // namespace
