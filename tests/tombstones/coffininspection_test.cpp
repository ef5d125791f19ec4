// The coffin inspection against the real server: which coffins a branch
// lists, the condition and add-item dialogs, and the save.

#include "support/mainwindowfixture.h"
#include "tombstones/coffininspection.h"

#include <gtest/gtest.h>

namespace {

// Drives the coffin inspection through its own buttons, boxes and grid, and checks the result in
// the grid, the labels and the database. The fixture pins one moment for desktop and server, signs
// in, opens the screen and picks Korvash; a test then inserts stock and units and clicks Button571
// to list them, so the rows must be in place before that click. Conditions from Panel170 and
// coffins added through Panel174 land in the grid sg105, and Button572 writes it to coffininsp
// once no listed row lacks a condition. The last test checks the shortfall rule without screen or
// database.
const QDateTime CoffinTestNow(QDate(2024, 3, 15), QTime(10, 30, 5));

/** The coffin inspection open for a head-office inspector on Korvash's coffins. */
class CoffinInspection : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A failed ASSERT inside the base SetUp returns only from that function, so without this
        // test the set-up would carry on with no usable database.
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(CoffinTestNow);
        insert("branch", {{"branchname", "Korvash"}, {"funbr", "Y"}});
        insert("branch", {{"branchname", "Dravell"}, {"funbr", "Y"}});
        insert("branch", {{"branchname", "Head Office"}, {"funbr", "N"}});
        signIn(params(), QStringLiteral("Thandiwe"), QStringLiteral("Head Office"));
        // The workstation and the server agree on the time, as login makes sure.
        form.db().exec(QStringLiteral("SET timestamp = %1").arg(CoffinTestNow.toSecsSinceEpoch()));
        // The screen has to be open before a branch is picked; the ASSERT stops the test here if
        // it did not come up.
        s.Coffin1Click();
        ASSERT_TRUE(s.coffininsp.visible());
        s.ComboBox257.choose("Korvash");
    }

    void coffin(const char* code, const char* description, const char* onhand, const char* branch = "Korvash")
    {
        insert("stock", {{"stockcode", code}, {"description", description}, {"onhand", onhand}, {"branch", branch}});
    }
    // A null `used` leaves the column out of the insert, so the unit is free; a text such as
    // "funeral : ..." marks it as taken, and it is then neither listed nor counted against the
    // stock.
    void unit(const char* itemnr, const char* code, const char* used = nullptr, const char* branch = "Korvash")
    {
        if (used)
            insert("stockitem", {{"itemnr", itemnr}, {"stockcode", code}, {"branch", branch}, {"used", used}});
        else
            insert("stockitem", {{"itemnr", itemnr}, {"stockcode", code}, {"branch", branch}});
    }
    // What matters here is the time and the branch; the condition "x" is only a filler.
    void inspected(const char* itemnr, const QDateTime& when, const char* branch = "Korvash")
    {
        insert("coffininsp", {{"stockitem", itemnr}, {"branch", branch}, {"datedone", when}, {"cond", "x"}});
    }

    /** The listed rows, "item | on hand | description | condition | IR" each. */
    QStringList listed() const
    {
        // Cells are addressed column first, then row. Row 0 holds the headings, so the walk starts
        // at 1, and a row with an empty item cell is skipped because the grid keeps a blank row
        // when nothing is listed. Column 4, the New Item column, is left out of the text.
        QStringList out;
        for (int row = 1; row < s.sg105.rowCount(); ++row)
            if (!s.sg105.cell(0, row).isEmpty())
                out << QStringList{s.sg105.cell(0, row), s.sg105.cell(1, row), s.sg105.cell(2, row),
                                   s.sg105.cell(3, row), s.sg105.cell(5, row)}
                           .join(" | ");
        return out;
    }

    /** Korvash with three numbered coffins listed, ready for their conditions. */
    void threeListed()
    {
        // Three on hand and three free units leave no shortfall, so the list has exactly these
        // units and no "Unknown" row.
        coffin("CF010", "Casket Teak", "3");
        for (const char* u : {"K100", "K101", "K102"})
            unit(u, "CF010");
        s.Button571.click();
        ASSERT_EQ(listed().size(), 3);
    }

    /** Gives the row its condition (and IR number) through the dialog. */
    void condition(int row, const QString& cond, const QString& ir = {})
    {
        // Selecting a cell of the row is what opens the dialog.
        s.sg105.selectCell(0, row);
        ASSERT_TRUE(s.Panel170.visible());
        // For an "Unknown" row the box is disabled with its condition already fixed, so `cond` is
        // ignored there.
        if (s.ComboBox258.enabled())
            s.ComboBox258.choose(cond);
        if (!ir.isEmpty())
            s.Edit758.type(ir);
        s.Button576.click();
        // A refused entry keeps the panel open, so a closed panel means the condition was taken.
        ASSERT_FALSE(s.Panel170.visible()) << row;
    }

    // Bound when the fixture is constructed; the MainWindow base, which holds `form`, is built
    // before this member.
    tombstones::CoffinInspectionScreen& s = *form.CoffinInsp;
};

TEST_F(CoffinInspection, lists_free_units_then_unknown_rows_for_the_shortfall_in_stock_code_order)
{
    // CF002 goes in before CF001, so the expected order can only come from sorting by stock code,
    // not from the order of insertion.
    coffin("CF002", "Casket Oak", "9");
    coffin("CF001", "Coffin Pine", "3");
    coffin("CF003", "Coffin Empty", "0");
    coffin("SH001", "Shroud", "5");
    coffin("CF001", "Coffin Pine", "7", "Dravell");
    unit("P001", "CF001");
    // P002 is taken, so CF001 has one free unit against 3 on hand: P001 is listed and 3 - 1 = 2
    // rows are unknown. CF002 has no units, and its shortfall of 9 is cut to 4 rows. That makes 1
    // + 2 + 4 = 7 rows.
    unit("P002", "CF001", "funeral : Thandi Mokoena");
    unit("P900", "CF001", nullptr, "Dravell");

    s.Button571.click();
    EXPECT_EQ(listed(), (QStringList{"P001 | 3 | Coffin Pine |  | ", "Unknown | 3 | Coffin Pine |  | ",
                                     "Unknown | 3 | Coffin Pine |  | ", "Unknown | 9 | Casket Oak |  | ",
                                     "Unknown | 9 | Casket Oak |  | ", "Unknown | 9 | Casket Oak |  | ",
                                     "Unknown | 9 | Casket Oak |  | "}));
    EXPECT_EQ(s.sg105.cell(2, 0), "Description");
    EXPECT_EQ(s.sg105.colWidth(4), -1) << "a change of branch hides New Item";

    // Loading again starts afresh; a branch box of five characters or fewer lists nothing.
    s.Button571.click();
    // Still 7 and not 14: the second load replaces the rows instead of adding to them.
    EXPECT_EQ(listed().size(), 7);
    s.ComboBox257.type("Korva");
    // Two rows are the headings and one blank row, so typing in the branch box has already cleared
    // the list before the button is clicked.
    EXPECT_EQ(s.sg105.rowCount(), 2);
    s.Button571.click();
    EXPECT_EQ(listed(), QStringList{});
}

TEST_F(CoffinInspection, units_inspected_today_within_the_day_window_are_left_out_but_still_count)
{
    coffin("CF001", "Coffin Pine", "4");
    for (const char* u : {"P001", "P002", "P003"})
        unit(u, "CF001");
    const QDate today = CoffinTestNow.date();
    // With the clock at 10:30:05, the inspection at 10:00 takes P001 off the list. The one at
    // 23:59:30 lies outside the window although its date is today, so P002 stays.
    inspected("P001", QDateTime(today, QTime(10, 0)));
    inspected("P002", QDateTime(today, QTime(23, 59, 30)));
    inspected("P003", QDateTime(today.addDays(-1), QTime(12, 0)));
    // An inspection of the same unit number at another branch does not count for Korvash, so P003
    // stays listed.
    inspected("P003", QDateTime(today, QTime(9, 0)), "Dravell");

    s.Button571.click();
    // P001 is hidden but still counts as a unit: 4 on hand less 3 units gives one unknown row.
    // Were it not counted, there would be two.
    EXPECT_EQ(listed(), (QStringList{"P002 | 4 | Coffin Pine |  | ", "P003 | 4 | Coffin Pine |  | ",
                                     "Unknown | 4 | Coffin Pine |  | "}));
}

TEST_F(CoffinInspection, the_condition_dialog_asks_an_ir_number_of_more_than_three_characters_unless_in_good_order)
{
    coffin("CF001", "Coffin Pine", "2");
    unit("P001", "CF001");
    s.Button571.click();
    ASSERT_EQ(listed().size(), 2);

    // The empty row below the list opens nothing.
    s.sg105.setRowCount(4);
    // Row 3 is the blank one: row 0 has the headings, row 1 P001 and row 2 the unknown coffin.
    s.sg105.selectCell(0, 3);
    EXPECT_FALSE(s.Panel170.visible());

    // An unknown coffin is a problem: the condition fixed, the IR number asked.
    s.sg105.selectCell(1, 2);
    ASSERT_TRUE(s.Panel170.visible());
    EXPECT_EQ(s.Label2616.caption(), "Unknown Coffin Pine");
    EXPECT_EQ(s.Label2631.caption(), "2");
    EXPECT_EQ(s.ComboBox258.text(), "There is a problem with this coffin");
    EXPECT_FALSE(s.ComboBox258.enabled());
    EXPECT_TRUE(s.Edit758.visible());
    // "IR1" has three characters and is refused, "IR12" has four and passes. A refusal puts the
    // focus in the number box and writes nothing to the row.
    s.Edit758.type("IR1");
    s.Button576.click();
    EXPECT_TRUE(s.Panel170.visible());
    EXPECT_TRUE(s.Edit758.focused());
    EXPECT_EQ(s.sg105.cell(3, 2), "");
    s.Edit758.type("IR12");
    s.Button576.click();
    EXPECT_FALSE(s.Panel170.visible());
    // Index 1 of the list is grid row 2, as the headings are not in it.
    EXPECT_EQ(listed().value(1), "Unknown | 2 | Coffin Pine | There is a problem with this coffin | IR12");
    EXPECT_EQ(s.Label2646.caption(), "There are more items to do.");

    // A numbered unit: no condition keeps the dialog; good condition needs no IR number, others do.
    s.sg105.selectCell(0, 1);
    EXPECT_TRUE(s.ComboBox258.enabled());
    // The fixed text of the unknown coffin must not carry over to the next row's dialog.
    EXPECT_EQ(s.ComboBox258.text(), "");
    EXPECT_FALSE(s.Edit758.visible());
    s.Button576.click();
    EXPECT_TRUE(s.Panel170.visible());
    EXPECT_TRUE(s.ComboBox258.focused());
    // The number box follows the chosen condition: it appears for a repair and goes away again for
    // good order.
    s.ComboBox258.choose("Coffin is at branch and needs repair");
    EXPECT_TRUE(s.Edit758.visible());
    EXPECT_TRUE(s.IrCaption.visible());
    s.ComboBox258.choose("Coffin is at branch and in good condition");
    EXPECT_FALSE(s.Edit758.visible());
    s.Button576.click();
    EXPECT_FALSE(s.Panel170.visible());
    EXPECT_EQ(listed().value(0), "P001 | 2 | Coffin Pine | Coffin is at branch and in good condition | ");
    EXPECT_EQ(s.Label2646.caption(), "All done, click update to continue");

    // Cancel leaves the row as it was.
    s.sg105.selectCell(0, 1);
    // The choice stays in the dialog until Button576 takes it, so Button577 leaves the cell
    // untouched.
    s.ComboBox258.choose("Coffin is not at branch");
    s.Button577.click();
    EXPECT_FALSE(s.Panel170.visible());
    EXPECT_EQ(s.sg105.cell(3, 1), "Coffin is at branch and in good condition");
}

TEST_F(CoffinInspection, add_opens_only_with_three_listed_coffins_and_an_added_coffin_needs_every_entry)
{
    coffin("CF010", "Casket Teak", "3");
    coffin("CF011", "Coffin Kiaat", "0");
    unit("K100", "CF010");
    unit("K101", "CF010");
    // K102 is taken, so 3 on hand less 2 free units leaves one unknown row.
    unit("K102", "CF010", "funeral : Thandi Mokoena");
    s.Button571.click();
    ASSERT_EQ(listed().size(), 3) << "two units and one unknown";
    // Two listed coffins: nothing.
    s.sg105.setRowCount(3);
    // Three grid rows are the headings and two coffins, one short of what the add dialog asks.
    s.Button573.click();
    EXPECT_FALSE(s.Panel174.visible());

    s.Button571.click();
    s.Button573.click();
    ASSERT_TRUE(s.Panel174.visible());
    // Coffin Kiaat is offered although none is on hand: the choice is not limited to coffins in
    // stock.
    EXPECT_EQ(s.ComboBox272.items(), (QStringList{"Casket Teak", "Coffin Kiaat"}));

    // Nothing given: the focus rests on the last missing entry, the IR number.
    s.Button594.click();
    EXPECT_TRUE(s.Edit763.focused());
    // Only the item missing: the focus goes to it.
    s.ComboBox273.choose("Coffin is at branch and in good condition");
    s.Edit762.type("K555");
    s.Edit763.type("IR9");
    s.Button594.click();
    EXPECT_TRUE(s.Panel174.visible());
    EXPECT_TRUE(s.ComboBox272.focused());
    // Good condition still needs an IR number of three characters.
    s.ComboBox272.choose("Coffin Kiaat");
    // The limit differs from the condition dialog: here "IR" is refused and "IR9" passes, while
    // there three characters are too few.
    s.Edit763.type("IR");
    s.Button594.click();
    EXPECT_TRUE(s.Panel174.visible());
    EXPECT_TRUE(s.Edit763.focused());
    s.Edit763.type("IR9");
    s.Button594.click();
    EXPECT_FALSE(s.Panel174.visible());
    // The added coffin becomes the fourth row, with 1 as its on-hand figure although the stock row
    // says 0.
    EXPECT_EQ(listed().value(3), "K555 | 1 | Coffin Kiaat | Coffin is at branch and in good condition | IR9");

    // The dialog opens empty again.
    s.Button573.click();
    EXPECT_EQ(s.Edit762.text(), "");
    EXPECT_EQ(s.ComboBox272.text(), "");
    s.Button593.click();
    EXPECT_FALSE(s.Panel174.visible());
}

TEST_F(CoffinInspection, saves_only_a_complete_inspection_one_row_a_coffin)
{
    threeListed();
    // Counted after listing, so sign-in and opening do not blur the later comparison.
    const qint64 audits = rowCount("accesslog");
    condition(1, "Coffin is at branch and in good condition");
    condition(2, "Coffin is not at branch", "IR-2024-7");

    // Row 3 has no condition yet, so nothing is written, not even the two finished rows, and the
    // list stays for the user to complete.
    s.Button572.click();
    EXPECT_EQ(s.Label2646.caption(), "Not saved, you must complete all items !");
    EXPECT_EQ(rowCount("coffininsp"), 0);
    EXPECT_EQ(listed().size(), 3);

    condition(3, "Coffin is at branch and needs repair", "IR77");
    s.Button572.click();
    EXPECT_EQ(s.Label2646.caption(), "Done.");
    EXPECT_EQ(listed(), QStringList{});
    EXPECT_EQ(s.sg105.rowCount(), 2);

    // Ordering by tranid gives the rows as they were saved. The date is reduced to 1 for "has a
    // date", so its exact value is not tested here.
    data::Query q(db(), "SELECT `user`, branch, stockitem, description, cond, newstocknr, irnr, "
                        "datedone IS NOT NULL AS dated FROM coffininsp ORDER BY tranid");
    q.open();
    QStringList rows;
    for (data::Query& r : q.rows()) {
        QStringList cells;
        for (int c = 0; c < 8; ++c)
            cells << r.field(c).asString();
        rows << cells.join(" | ");
    }
    EXPECT_EQ(rows, (QStringList{
                        "Thandiwe | Korvash | K100 | Casket Teak | Coffin is at branch and in good condition |  |  | 1",
                        "Thandiwe | Korvash | K101 | Casket Teak | Coffin is not at branch |  | IR-2024-7 | 1",
                        "Thandiwe | Korvash | K102 | Casket Teak | Coffin is at branch and needs repair |  | IR77 | 1"}));
    EXPECT_EQ(rowCount("accesslog"), audits) << "the screen writes no audit rows";

    // The saved units are not listed again today.
    s.Button571.click();
    // The save dated all three units inside today's window, and as they still count, 3 - 3 leaves
    // no unknown row either.
    EXPECT_EQ(listed(), QStringList{});
}

TEST(CoffinShortfall, gives_at_most_four_unknown_rows)
{
    const struct
    {
        // The rule is on hand less free units, held between 0 and 4: 9 - 0 is cut to 4, and 1 - 3
        // = -2 becomes 0.
        qint64 onhand;
        int free;
        int unknown;
    } cases[] = {{3, 1, 2}, {9, 0, 4}, {4, 0, 4}, {5, 1, 4}, {2, 2, 0}, {1, 3, 0}, {0, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(tombstones::UnknownCoffinRows(c.onhand, c.free), c.unknown) << c.onhand << " " << c.free;
}

} // namespace
