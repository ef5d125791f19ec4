// The stock screen against the real server: the branch box's list, the
// movement list of one row, Load Stats and Close.

#include "shell/navigation.h"
#include "shell/tform1.h"
#include "stock/stockscreen.h"
#include "stock/stockscreens.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

namespace {

// Pure date arithmetic, tested apart from the screen because the ends of months are where it can
// go wrong.
TEST(StatsDates, six_and_twelve_months_back_keep_the_day_or_end_the_month)
{
    // Where the earlier month lacks the day, its last day is used: six months before 31 August is
    // 28 February in 2018 and 29 February in 2020. The last day is not carried over, so 30 June
    // gives 30 December, not the 31st.
    const struct
    {
        QDate today, six, twelve;
    } cases[] = {
        {{2018, 3, 15}, {2017, 9, 15}, {2017, 3, 15}}, {{2018, 8, 31}, {2018, 2, 28}, {2017, 8, 31}},
        {{2020, 8, 31}, {2020, 2, 29}, {2019, 8, 31}}, {{2020, 2, 29}, {2019, 8, 29}, {2019, 2, 28}},
        {{2018, 7, 1}, {2018, 1, 1}, {2017, 7, 1}},    {{2018, 6, 30}, {2017, 12, 30}, {2017, 6, 30}},
        {{2018, 12, 31}, {2018, 6, 30}, {2017, 12, 31}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stock::SixMonthStatsDate(c.today), c.six) << c.today.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(stock::TwelveMonthStatsDate(c.today), c.twelve) << c.today.toString(Qt::ISODate).toStdString();
    }
}

/** The stock screen of a head-office operator, opened on Korvash's and Dravell's stock. */
class StockScreenTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base class ends just its own SetUp, so it has to be checked here
        // before the database is used.
        if (HasFatalFailure())
            return;
        // Set before signing in, so that the program's today is 15 March 2018 and the dates in the
        // tests can be fixed ones.
        desktop.fakeClock().set(QDateTime(QDate(2018, 3, 15), QTime(9, 0)));
        for (const char* b : {"Dravell", "Head Office", "Korvash"})
            insert("branch", {{"branchname", b}});
        signIn(params(), QStringLiteral("Thandiwe"), QStringLiteral("Head Office"));
    }

    stock::StockScreen& s() { return form.stockScreens->StockMain; }

    // All items share the same prices. 185000 is shown as 1850.00, while the sales price 3200
    // shows as 32.00 or 3200.00 depending on whether the code is a coffin's.
    void item(const char* code, const char* description, const char* branch, const char* onhand = "3")
    {
        insert("stock", {{"stockcode", code},
                         {"description", description},
                         {"branch", branch},
                         {"onhand", onhand},
                         {"BuyPrice", "185000"},
                         {"SellPrice", "3200"}});
    }
    void journal(const char* code, const char* branch, const QDateTime& when, const char* amount = "1",
                 const char* description = "Incoming")
    {
        insert("stockmove", {{"stockcode", code},
                             {"branch", branch},
                             {"movedate", when},
                             {"moveamount", amount},
                             {"description", description},
                             {"user", "Sipho"}});
    }
    /** The filled rows of a grid, its first `cols` cells joined by "|". */
    static QStringList rowsOf(const ui::StringGrid& g, int cols)
    {
        QStringList out;
        // Row 0 holds the headings.
        for (int row = 1; row < g.rowCount(); ++row) {
            QStringList cells;
            for (int col = 0; col < cols; ++col)
                cells << g.cell(col, row);
            // Joined without separators, a blank line gives an empty text and is skipped. Checks
            // on the number of lines therefore use the grid's own rowCount.
            if (!cells.join(QString()).isEmpty())
                out << cells.join(u'|');
        }
        return out;
    }
};

TEST_F(StockScreenTest, the_branch_box_lists_every_branch_for_all_or_one_branch_by_description)
{
    // Three proper items, then two with a blank or empty code that must stay out of the list. The
    // ten wreaths share one code and bring the list to 13 rows, past the grid's usual ten.
    item("SH001", "Shroud", "Korvash");
    item("CF001", "Pine Coffin", "Korvash", "");
    item("CF001", "Pine Coffin", "Dravell", "-2");
    item(" ", "Blank code", "Korvash");
    item("", "No code", "Korvash");
    for (int i = 0; i < 10; ++i)
        item("WR0", qPrintable(QStringLiteral("Wreath %1").arg(i)), "Dravell");
    form.navigation->openStock();
    // As the program's own login fills it.
    s().ComboBox23.setItems({"All", "Dravell", "Head Office", "Korvash"});

    s().ComboBox23.choose("All");
    const QStringList all = rowsOf(s().StockGrid, 7);
    // Fatal, as the checks below read entries up to index 12.
    ASSERT_EQ(all.size(), 13) << "rows past the tenth are added";
    EXPECT_EQ(s().StockGrid.rowCount(), 14);
    // The list runs by description: the two Pine Coffin rows, then the shroud at index 2 and the
    // wreaths from 3 to 12. The coffins are compared by name alone.
    EXPECT_EQ(all[0].section(u'|', 1, 1), "Pine Coffin");
    EXPECT_EQ(all[2], "SH001|Shroud|3||Korvash|1850.00|32.00") << "a shroud's sales price is cents";
    EXPECT_EQ(all[12].section(u'|', 1, 1), "Wreath 9");
    EXPECT_TRUE(s().StockMain.visible());

    s().ComboBox23.choose("Korvash");
    // The empty on hand is shown as 0, and the blank codes, also at Korvash, are left out here
    // too.
    EXPECT_EQ(rowsOf(s().StockGrid, 7),
              (QStringList{"CF001|Pine Coffin|0||Korvash|1850.00|3200.00", "SH001|Shroud|3||Korvash|1850.00|32.00"}))
        << "a coffin's sales price is whole rands";
    EXPECT_EQ(s().StockGrid.rowCount(), 11) << "ten data rows again";
    EXPECT_EQ(s().StockGrid.cell(0, 0), "Stock Code");
    // Column 11 of the heading row, checked because refilling the list must not clear the
    // headings.
    EXPECT_EQ(s().StockGrid.cell(11, 0), "12 months") << "the opening's headings stay";
}

TEST_F(StockScreenTest, the_branch_box_brings_the_list_in_front_of_the_stock_transfer_screen)
{
    item("SH001", "Shroud", "Korvash");
    form.navigation->openStock();
    s().ComboBox23.setItems({"All", "Dravell", "Head Office", "Korvash"});
    ui::Panel& transfers = form.stockScreens->stocktrans.stocktrans;
    // Shown by hand to stand in front of the list; choosing a branch must then hide it.
    transfers.show();

    s().ComboBox23.choose("Korvash");
    EXPECT_TRUE(s().StockMain.visible());
    EXPECT_FALSE(transfers.visible()) << "the transfer screen, made after the list, is hidden by it";
    EXPECT_EQ(rowsOf(s().StockGrid, 2), QStringList{"SH001|Shroud"});
}

TEST_F(StockScreenTest, a_selected_row_shows_its_own_branch_journal_newest_first_and_a_click_hides_it)
{
    item("CF001", "Pine Coffin", "Korvash");
    item("CF001", "Pine Coffin", "Dravell");
    item("SH001", "Shroud", "Korvash");
    // The later Korvash move is inserted after the earlier one and has a time of day, so the list
    // has to reverse them and show the date alone.
    journal("CF001", "Korvash", QDateTime(QDate(2018, 1, 5), QTime(0, 0)), "2", "Incoming");
    journal("CF001", "Korvash", QDateTime(QDate(2018, 2, 7), QTime(14, 3)), "-1", "Funeral : Ann");
    journal("CF001", "Dravell", QDateTime(QDate(2017, 12, 1), QTime(0, 0)), "5", "Transferred from Korvash");
    // A journal row with neither date nor description; it must still be listed, with those cells
    // empty.
    insert("stockmove", {{"stockcode", "CF001"}, {"branch", "Korvash"}, {"moveamount", "-1"}, {"user", "Ann"}});
    form.navigation->openStock();
    // Fatal, because the selections below go by row number: 1 is Dravell's coffin, 2 Korvash's and
    // 3 the shroud.
    ASSERT_EQ(rowsOf(s().StockGrid, 5),
              (QStringList{"CF001|Pine Coffin|3||Dravell", "CF001|Pine Coffin|3||Korvash", "SH001|Shroud|3||Korvash"}));
    EXPECT_FALSE(s().StockGridAll.visible());
    EXPECT_EQ(s().Label324.caption(), "Stock");

    // The first argument is the column, the second the row. Any cell of a row will do, as the
    // later selections in column 0 show.
    s().StockGrid.selectCell(1, 2);
    EXPECT_TRUE(s().StockGridAll.visible());
    EXPECT_EQ(s().Label324.caption(), "Stock Movement");
    EXPECT_EQ(s().StockGridAll.cell(3, 0), "Description");
    // 7 February comes before 5 January, and the undated row comes last. Dravell's move of the
    // same code is absent.
    EXPECT_EQ(rowsOf(s().StockGridAll, 4), (QStringList{"Sipho|07/02/2018|-1|Funeral : Ann",
                                                        "Sipho|05/01/2018|2|Incoming", "Ann||-1|"}));

    s().StockGrid.selectCell(0, 1);
    EXPECT_EQ(rowsOf(s().StockGridAll, 4), QStringList{"Sipho|01/12/2017|5|Transferred from Korvash"});

    s().StockGrid.selectCell(0, 3);
    // The shroud has no moves, so the lines of the row selected before must have been cleared.
    EXPECT_TRUE(rowsOf(s().StockGridAll, 4).isEmpty());
    EXPECT_EQ(s().StockGridAll.rowCount(), 11) << "ten empty lines";

    // A click in the movement list itself closes it and gives the label its old caption back.
    s().StockGridAll.selectCell(2, 4);
    EXPECT_FALSE(s().StockGridAll.visible());
    EXPECT_EQ(s().Label324.caption(), "Stock");
}

TEST_F(StockScreenTest, load_stats_lists_free_units_and_counts_journal_rows_after_six_and_twelve_months)
{
    item("CF001", "Pine Coffin", "Korvash");
    item("CF001", "Pine Coffin", "Dravell");
    item("SH001", "Shroud", "Korvash");
    // An empty third value means that the insert leaves the used column out. K2 is taken by a
    // funeral and must not be listed.
    for (const auto& [nr, branch, used] : {std::tuple{"K1", "Korvash", ""}, std::tuple{"K2", "Korvash", "funeral : 12"},
                                           std::tuple{"K3", "Korvash", ""}, std::tuple{"D1", "Dravell", ""}}) {
        if (*used)
            insert("stockitem", {{"itemnr", nr}, {"stockcode", "CF001"}, {"branch", branch}, {"used", used}});
        else
            insert("stockitem", {{"itemnr", nr}, {"stockcode", "CF001"}, {"branch", branch}});
    }
    // An empty text in used has to count as free just like a column left unset, so K4 is listed
    // beside K1 and K3.
    insert("stockitem", {{"itemnr", "K4"}, {"stockcode", "CF001"}, {"branch", "Korvash"}, {"used", ""}});
    // On 15 March 2018: after 2017/9/15 and after 2017/3/15, the days themselves not counted.
    for (const QDate d : {QDate(2017, 9, 15), QDate(2017, 9, 16), QDate(2018, 3, 1), QDate(2017, 3, 15),
                          QDate(2017, 3, 16)})
        journal("CF001", "Korvash", QDateTime(d, QTime(0, 0)));
    journal("CF001", "Dravell", QDateTime(QDate(2017, 3, 15), QTime(10, 0)));
    form.navigation->openStock();
    // Set to something other than 0, so that a reset by Load Stats would be noticed.
    form.login.Nowlogged = 7;

    s().Button569.click();
    // Joins the free units with the six-month and the twelve-month count of one grid row.
    const auto stats = [this](int row) {
        return QStringList{s().StockGrid.cell(7, row), s().StockGrid.cell(10, row), s().StockGrid.cell(11, row)}
            .join(u'|');
    };
    EXPECT_EQ(stats(1), " D1||1") << "Dravell: a row later on the twelve-month day counts";
    // 16 September and 1 March lie after 15 September 2017, which makes 2. The twelve-month count
    // adds 15 September and 16 March 2017 for 4, while midnight on 15 March 2017 itself stays out.
    EXPECT_EQ(stats(2), " K1 K3 K4|2|4");
    EXPECT_EQ(stats(3), "||") << "no units, no journal: all empty, never 0";
    EXPECT_EQ(s().Label2610.caption(), "");
    EXPECT_EQ(form.login.Nowlogged, 7) << "Load Stats leaves the idle counter";

    // On 31 August the six-month date is the last of February.
    desktop.fakeClock().set(QDateTime(QDate(2018, 8, 31), QTime(9, 0)));
    // Midnight on 28 February is the six-month limit itself and is not counted, so 1 March alone
    // makes the 1. Both lie within twelve months, hence the 2.
    journal("SH001", "Korvash", QDateTime(QDate(2018, 2, 28), QTime(0, 0)));
    journal("SH001", "Korvash", QDateTime(QDate(2018, 3, 1), QTime(0, 0)));
    s().Button569.click();
    EXPECT_EQ(stats(3), "|1|2");
}

TEST_F(StockScreenTest, load_stats_pauses_every_eleven_rows_on_the_programs_clock_and_close_hides_the_screen)
{
    // 23 rows give two full runs of eleven and one row over, so a pause at the end of the list
    // would show as a third.
    for (int i = 0; i < 23; ++i)
        item(qPrintable(QStringLiteral("PR%1").arg(i, 2, 10, QLatin1Char('0'))), "Programmes", "Korvash");
    form.navigation->openStock();
    const QDateTime before = desktop.clock().now();
    // Earlier steps may have repainted already, so the difference is what gets checked.
    const int repaints = desktop.repaints();
    s().Button569.click();
    // The pauses run on the fake clock, so the 300 ms can be checked exactly.
    EXPECT_EQ(before.msecsTo(desktop.clock().now()), 2 * 150) << "rows 11 and 22";
    EXPECT_EQ(desktop.repaints() - repaints, 2) << "no repaint before row 35";

    // Close must set the idle counter to 0, unlike Load Stats, so it starts from another value.
    form.login.Nowlogged = 5;
    s().Button7.click();
    EXPECT_FALSE(s().StockMain.visible());
    EXPECT_EQ(form.login.Nowlogged, 0);
}

} // namespace
