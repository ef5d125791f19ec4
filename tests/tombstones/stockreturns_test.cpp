// Returned stones taken back into stock or dumped, against the real
// server: the list of undecided returns, each decision recorded once, the
// stock raised only by the decision that recorded it, and the audit rows.

#include "support/mainwindowfixture.h"
#include "tombstones/stockreturns.h"
#include "tombstones/tombstonescreen.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Cell;

// Signs in at head office and opens the tombstone screen. The tests then follow one path:
// Button315 fills the grid sg45 with the undecided returns, selecting a row opens Panel129 for
// that stone, a box is ticked, and Button318 records the decision and loads the list again.
class StockReturns : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Stops here when the base SetUp failed fatally, since its assertion does not leave this
        // function.
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Ann Smith"), QStringLiteral("Head Office"));
        s.TombStClick();
        ASSERT_TRUE(s.Button315.visible());
        // The deceased of the order last shown on the detail page ends the audit rows.
        s.pageOne.StoneDec.setText(QStringLiteral("Thandi Mokoena"));
    }

    // A stone counts as returned through its retname, and as undecided while wherestto is unset.
    // Further cells are appended to the defaults, so a test can add a decision already made.
    qint64 returned(const char* deceased, const char* stoneNr, std::initializer_list<Cell> more = {})
    {
        std::vector<Cell> cells{{"Deceased", deceased}, {"StoneNr", stoneNr}, {"Branch", "Korvash"},
                                {"retname", "Piet Botha"}};
        cells.insert(cells.end(), more);
        return insertAll("tombstone", cells);
    }

    /** The deceased listed, in order. */
    QStringList listed()
    {
        QStringList out;
        // Row 0 is the header. An empty list still keeps one blank row, which the test on column 0
        // leaves out.
        for (int row = 1; row < r.sg45.rowCount(); ++row)
            if (!r.sg45.cell(0, row).isEmpty())
                out << r.sg45.cell(1, row);
        return out;
    }

    /** Chooses the listed row of the deceased and ticks a box. */
    void choose(const QString& deceased, ui::CheckBox& box)
    {
        // Each row with this name is selected in turn, so the last match would win; tests that use
        // it give their returns different names.
        for (int row = 1; row < r.sg45.rowCount(); ++row)
            if (r.sg45.cell(1, row) == deceased)
                r.sg45.selectCell(1, row);
        // When the name is not listed nothing is selected, and a closed panel makes this fail. It
        // ends only this helper, not the test.
        ASSERT_TRUE(r.Panel129.visible());
        // A click toggles, so a box already ticked is left alone.
        if (!box.checked())
            box.click();
    }

    QString column(qint64 tranid, const char* name)
    {
        data::Query q(db(), QStringLiteral("SELECT `%1` FROM tombstone WHERE tranid = :id").arg(QString::fromLatin1(name)));
        q.bind("id", tranid).open();
        // Null is told apart from an empty text, because an undecided return has null in
        // wherestto.
        return q.field(0).isNull() ? QStringLiteral("<null>") : q.field(0).asString();
    }

    QStringList onhand(const char* code)
    {
        // One stock code may have several rows, one for a branch, so the result is a list; sorting
        // by tranid keeps it in the order of insertion.
        data::Query q(db(), QStringLiteral("SELECT onhand FROM stock WHERE stockcode = :c ORDER BY tranid"));
        q.bind("c", code).open();
        QStringList out;
        for (data::Query& row : q.rows())
            out << row.field(0).asString();
        return out;
    }

    tombstones::TombstoneScreen& s = *form.Tombstones;
    // Must stay declared after s, as members are initialised in the order of their declaration and
    // this one reads s.
    tombstones::StockReturnsPanel& r = *s.Returns;
};

TEST_F(StockReturns, only_undecided_returns_are_listed)
{
    returned("Thandi Mokoena", "ST003");
    returned("Sipho Ndlovu", "ST004", {{"wherestto", "Dump"}});
    // Not a return: one order leaves retname out altogether, the next sets it to null. Neither may
    // be listed.
    insert("tombstone", {{"Deceased", "Lerato Dube"}, {"StoneNr", "ST005"}});
    insert("tombstone", {{"Deceased", "Piet Botha"}, {"StoneNr", "ST006"}, {"retname", data::null}});
    returned("Anna Mokoena", "ST007");
    s.Button315.click();
    EXPECT_TRUE(s.Panel128.visible());
    EXPECT_FALSE(r.Panel129.visible());
    EXPECT_EQ(s.Panel128.caption(), "Select stone to continue");
    EXPECT_EQ(listed(), (QStringList{"Thandi Mokoena", "Anna Mokoena"}));
    EXPECT_EQ(r.sg45.colWidth(0), -1);
    EXPECT_EQ(r.sg45.rowCells(0), QStringList(4, QString()));
    EXPECT_EQ(r.sg45.cell(2, 1), "ST003");
    EXPECT_EQ(r.sg45.cell(3, 1), "Korvash");
    EXPECT_EQ(auditCount(QStringLiteral("Tombstone stock return open.")), 1);

    // The empty row of an empty list opens nothing.
    exec(QStringLiteral("UPDATE tombstone SET wherestto = 'Dump'"));
    // The table was changed behind the screen's back, so the list has to be opened again to become
    // empty.
    s.Button315.click();
    r.sg45.selectCell(1, 1);
    EXPECT_FALSE(r.Panel129.visible());
    r.Button316.click();
    EXPECT_FALSE(s.Panel128.visible());
    EXPECT_EQ(auditCount(QStringLiteral("Tombstone back to stock closed : Thandi Mokoena")), 1);
}

TEST_F(StockReturns, stock_raises_the_stone_by_one_and_dump_leaves_it)
{
    insert("stock", {{"stockcode", "ST003"}, {"branch", "Head Office"}, {"onhand", ""}});
    insert("stock", {{"stockcode", "ST003"}, {"branch", "Korvash"}, {"onhand", "4"}});
    insert("stock", {{"stockcode", "BA003"}, {"branch", "Head Office"}, {"onhand", "2"}});
    const qint64 back = returned("Thandi Mokoena", "ST003");
    // Has the same stone number as the first return, so that a dump which touched the stock would
    // show in the ST003 rows.
    const qint64 dumped = returned("Sipho Ndlovu", "ST003");
    s.Button315.click();

    choose(QStringLiteral("Thandi Mokoena"), r.CheckBox442);
    r.Button318.click();
    EXPECT_EQ(column(back, "wherestto"), "Stock");
    EXPECT_EQ(column(back, "wheresttouser"), "Ann Smith");
    EXPECT_NE(column(back, "wheresttodate"), "<null>");
    EXPECT_EQ(onhand("ST003"), (QStringList{"1", "1"}));
    // Only rows with the returned stone's own code are touched.
    EXPECT_EQ(onhand("BA003"), QStringList{"2"});
    EXPECT_FALSE(r.Panel129.visible());
    EXPECT_EQ(listed(), QStringList{"Sipho Ndlovu"});

    // Ticking one box unticks the other.
    choose(QStringLiteral("Sipho Ndlovu"), r.CheckBox443);
    EXPECT_FALSE(r.CheckBox442.checked());
    r.Button318.click();
    EXPECT_EQ(column(dumped, "wherestto"), "Dump");
    EXPECT_EQ(onhand("ST003"), (QStringList{"1", "1"}));
    EXPECT_TRUE(listed().isEmpty());
    // Neither decision writes a stock movement.
    EXPECT_EQ(rowCount(QStringLiteral("stockmove")), 0);

    EXPECT_EQ(auditCount(QStringLiteral("Tombstone back to stock update : Thandi Mokoena")), 1);
    // One row for each of the two clicks on Button318. Both end in Thandi Mokoena though the
    // second stone was Sipho Ndlovu's, because the name comes from the detail page and not from
    // the return.
    EXPECT_EQ(auditCount(QStringLiteral("Tombstone back to stock cancel : Thandi Mokoena")), 2);
    // The first opening and the reload after each of the two decisions: 1 + 2 = 3.
    EXPECT_EQ(auditCount(QStringLiteral("Tombstone stock return open.")), 3);
}

TEST_F(StockReturns, update_with_neither_box_ticked_keeps_the_panel_open_and_writes_only_the_cancel_row)
{
    const qint64 id = returned("Thandi Mokoena", "ST003");
    s.Button315.click();
    r.sg45.selectCell(1, 1);
    ASSERT_TRUE(r.Panel129.visible());
    EXPECT_EQ(r.Label1933.caption(), QString::number(id));
    EXPECT_EQ(r.Label1934.caption(), "ST003");
    r.Button318.click();
    EXPECT_TRUE(r.Panel129.visible());
    EXPECT_EQ(column(id, "wherestto"), "<null>");
    // Counted before Button317 is clicked, so this row comes from Button318 itself.
    EXPECT_EQ(auditCount(QStringLiteral("Tombstone back to stock cancel : Thandi Mokoena")), 1);
    // Still one: without a decision the list is not loaded again.
    EXPECT_EQ(auditCount(QStringLiteral("Tombstone stock return open.")), 1);
    r.Button317.click();
    EXPECT_FALSE(r.Panel129.visible());
}

TEST_F(StockReturns, a_stone_decided_on_another_workstation_meanwhile_is_left_as_decided)
{
    insert("stock", {{"stockcode", "ST003"}, {"branch", "Head Office"}, {"onhand", "4"}});
    const qint64 id = returned("Thandi Mokoena", "ST003");
    s.Button315.click();
    choose(QStringLiteral("Thandi Mokoena"), r.CheckBox442);

    // A second connection to the same database plays the other workstation. It decides only after
    // the row was chosen here, so the open panel holds an outdated state.
    data::Connection other(params());
    ASSERT_TRUE(tombstones::DecideReturnedStone(other, int(id), tombstones::ReturnDecision::Stock,
                                                QStringLiteral("Piet Botha"), QStringLiteral("ST003")));
    // The late click must find the return already decided. Recording it again would put Ann Smith
    // in wheresttouser and raise the stock a second time.
    r.Button318.click();
    EXPECT_EQ(column(id, "wheresttouser"), "Piet Botha");
    // Raised from 4 to 5 by the other workstation's decision alone.
    EXPECT_EQ(onhand("ST003"), QStringList{"5"});
    EXPECT_TRUE(listed().isEmpty());
}

} // namespace
