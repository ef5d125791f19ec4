/*
 * Presses launcher buttons on the Welcome panel and checks the contents, the enabled state and the
 * leftovers of the screens they open. A test inserts its rows straight into the database, sets the
 * operator's branch and rights with as(), clicks with press(), then reads the widgets or counts
 * rows in the database. The order matters: a launcher acts on the branch, the rights and the rows
 * that are in place at the moment of the click. One main window lives through a whole test, so a
 * second press meets whatever the first one left, and several tests plant stale values to prove
 * that an opening replaces them.
 */
#include "data/query.h"
#include "members/memberscreen.h"
#include "reports/reportscreen.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "stock/stockscreens.h"
#include "tasks/taskmanagerscreen.h"
#include "shell/welcomepanel.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using testsupport::rightsWith;

// The Welcome launchers against the real server: what each screen shows
// when it opens.
class LaunchersTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        // The database must exist before the inserts below. A fatal assertion in the base set-up
        // only returns from that function, so HasFatalFailure() has to stop this one as well.
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // The report test depends on this day: opening its screen must set dt77 to 15 March 2024,
        // whatever the real date is.
        desktop.fakeClock().set(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
        insert("users", {{"Name", "Ann Cashier"}, {"Code", "ann"}, {"LidNo", "1111"}});
        // The only LidNo that starts with 0. The cashier and operator lists checked below hold Ann
        // (1111) and Bob (1011) but not this user.
        insert("users", {{"Name", "Old Timer"}, {"Code", "old"}, {"LidNo", "0111"}});
        insert("users", {{"Name", "Bob Teller"}, {"Code", "bob"}, {"LidNo", "1011"}});
        signIn(params(), "Ann Cashier", "Korvash");
    }

    stock::StockScreens& stockScreens() { return *form.stockScreens; }
    // Changes only the branch and the rights string of the operator already signed in. The user
    // name stays Ann Cashier, which the audit row of the task manager test relies on.
    void as(const QString& branch, const QString& rights)
    {
        form.login.UserBranch = branch;
        form.login.SecureString = rights;
    }
    void press(const char* button)
    {
        // From the Welcome panel, which the member screen hides and its Close shows again.
        form.get<ui::Panel>(QStringLiteral("Welcome")).show();
        auto& b = form.get<ui::BitBtn>(QString::fromLatin1(button));
        // Enabled by hand so that the click goes through whatever state the button was in. What a
        // test then sees depends on the launcher's own check of the rights, not on a greyed-out
        // button.
        b.setEnabled(true);
        b.click();
    }
    // Quantities and prices are text, so a test can store an empty floor or a word as the
    // quantity. The price is in cents and goes into both price columns: 1250 is 12.50, and selling
    // two gives a total of 2500.
    void stockRow(const QString& code, const QString& branch, const QString& onhand = QStringLiteral("5"),
                  const QString& minfloor = QStringLiteral("2"), const QString& price = QStringLiteral("1250"))
    {
        insert("stock", {{"StockCode", code}, {"Description", "Item " + code}, {"OnHand", onhand},
                         {"minstock", "1"}, {"minfloor", minfloor}, {"Branch", branch}, {"BuyPrice", price},
                         {"sellprice", price}});
    }
    // Reads one column below the heading row, leaving out rows whose first cell is empty, because
    // a short list leaves blank rows in the grid. An empty cell in a row that has a code is kept,
    // so the results of different columns line up item by item.
    QStringList column(const ui::StringGrid& g, int col)
    {
        QStringList cells;
        for (int r = 1; r < g.rowCount(); ++r)
            if (!g.cell(0, r).isEmpty())
                cells << g.cell(col, r);
        return cells;
    }
    // The argument is pasted in after FROM and may carry its own WHERE clause. Nothing in it is
    // bound or escaped, so pass fixed text only.
    int count(const QString& from)
    {
        data::Query q(db(), QStringLiteral("SELECT COUNT(*) AS n FROM ") + from);
        q.open();
        return q.field("n").asInt();
    }
};

TEST_F(LaunchersTest, StockListShowsTheOwnBranchToBranchOperatorsAndEveryBranchToTheWorkshop)
{
    stockRow("CF01", "Korvash");
    stockRow("SH01", "Dravell");
    stockRow("CF02", "Korvash");
    const ui::StringGrid& g = stockScreens().StockMain.StockGrid;

    as("Korvash", rightsWith({19}));
    press("GoStock");
    EXPECT_EQ(column(g, 0), (QStringList{"CF01", "CF02"}));
    EXPECT_EQ(g.rowCells(0).mid(0, 3), (QStringList{"Stock Code", "Description", "On Hand"}));
    EXPECT_EQ(g.cell(11, 0), "12 months");

    as("Workshop", rightsWith({17}));
    press("GoStock");
    EXPECT_EQ(column(g, 0), (QStringList{"SH01", "CF01", "CF02"})) << "by branch, then stock code";
    // Three items still give eleven rows, the heading and ten lines: the grid does not shrink
    // below that.
    EXPECT_EQ(g.rowCount(), 11);
    EXPECT_TRUE(desktop.errors().isEmpty());
}

TEST_F(LaunchersTest, StockListColumnsSurplusAndPrices)
{
    // The rows differ in one respect at a time. Stock 10 over floor 9 shows a surplus of 1 in
    // column 9; 9 under 10, and an empty floor, show nothing. Prices 7, 70 and 700 cents test the
    // padding to 0.07, 0.70 and 7.00. Seven digits still appear, as 12345.67, while eight leave
    // the cell blank.
    stockRow("A1", "Korvash", "10", "9", "7");
    stockRow("A2", "Korvash", "9", "10", "70");
    stockRow("A3", "Korvash", "10", "", "700");
    stockRow("A4", "Korvash", "10", "9", "1234567");
    stockRow("A5", "Korvash", "10", "9", "12345678");
    stockRow("", "Korvash");
    // A code of a single blank must be skipped just like the empty one.
    stockRow(" ", "Korvash");
    as("Korvash", rightsWith({18}));
    press("GoStock");
    const ui::StringGrid& g = stockScreens().StockMain.StockGrid;
    EXPECT_EQ(column(g, 0), (QStringList{"A1", "A2", "A3", "A4", "A5"})) << "empty stock codes are skipped";
    EXPECT_EQ(column(g, 9), (QStringList{"1", "", "", "1", "1"}));
    EXPECT_EQ(column(g, 5), (QStringList{"0.07", "0.70", "7.00", "12345.67", ""}));
    EXPECT_EQ(column(g, 6), column(g, 5));
    EXPECT_EQ(column(g, 8), (QStringList{"9", "10", "", "9", "9"}));
    EXPECT_EQ(g.rowCells(1), (QStringList{"A1", "Item A1", "10", "1", "Korvash", "0.07", "0.07", "", "9", "1", "",
                                          ""}));
}

TEST_F(LaunchersTest, StockGridGrowsPastTenRowsAndTheProgressEndsAtAHundred)
{
    // Padded to two digits (C01 to C10), so that text order equals number order. The later DELETE
    // of codes above 'C11' depends on this and leaves exactly C01 to C11.
    for (int i = 1; i <= 10; ++i)
        stockRow(QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')), "Korvash");
    as("Korvash", rightsWith({19}));
    press("GoStock");
    const ui::StringGrid& g = stockScreens().StockMain.StockGrid;
    EXPECT_EQ(g.rowCount(), 11);

    for (int i = 11; i <= 20; ++i)
        stockRow(QStringLiteral("C%1").arg(i), "Korvash");
    QStringList shown;
    // Each repaint of this opening records the label and waits for the next one.
    bool watching = true;
    // A std::function captured by reference, because the body has to pass itself on again: a
    // registered callback serves one repaint only.
    std::function<void()> record = [&] {
        if (!watching)
            return;
        shown << stockScreens().StockMain.Label2610.caption();
        desktop.duringRepaint(record);
    };
    desktop.duringRepaint(record);
    press("GoStock");
    // The last callback registered is still waiting at this point. With the flag down it neither
    // records a caption nor registers itself again.
    watching = false;
    EXPECT_EQ(g.rowCount(), 21);
    // The filter drops repaints that showed another caption. The joined text equals a single
    // message only if exactly one matched, here at row 20 of 20.
    EXPECT_EQ(shown.filter("Loading").join(" | "), "Please wait ! Loading : 100 %") << "one repaint per 20 rows";
    EXPECT_EQ(stockScreens().StockMain.Label2610.caption(), "");

    // Eleven items after twenty: the row count must come down from 21 to 12, so rows of the longer
    // list cannot stay behind.
    db().exec(QStringLiteral("DELETE FROM stock WHERE StockCode > 'C11'"));
    press("GoStock");
    EXPECT_EQ(g.rowCount(), 12) << "eleven rows";
    EXPECT_EQ(g.cell(0, 11), "C11");
}

TEST_F(LaunchersTest, AnOnHandThatIsNoNumberEndsTheFillWithTheStandardError)
{
    stockRow("A1", "Korvash");
    // The bad quantity sits in the middle on purpose: A1 is filled before it, and A3 must not
    // appear after it.
    stockRow("A2", "Korvash", "lots");
    stockRow("A3", "Korvash");
    as("Korvash", rightsWith({19}));
    press("GoStock");
    EXPECT_EQ(desktop.errors(), (QStringList{"'lots' is not a valid integer value"}));
    EXPECT_EQ(column(stockScreens().StockMain.StockGrid, 0), (QStringList{"A1"})) << "the rows filled so far stay";
}

TEST_F(LaunchersTest, ReportScreenByBranchAndRights)
{
    insert("branch", {{"branchname", "Korvash"}, {"funbr", "Y"}});
    // With funbr N, Dravell must stay out of the three funeral branch boxes checked at the end. It
    // still appears in ComboBox158 for its own operator, whose box is locked to the operator's
    // branch.
    insert("branch", {{"branchname", "Dravell"}, {"funbr", "N"}});
    reports::ReportScreen& r = *form.Report;
    const struct
    {
        const char* branch;
        ui::TabSheet* active;
        bool boxEnabled;
        const char* boxText;
    } cases[] = {
        {"Head Office", &r.TabPol, true, "Korvash"},
        {"Finance", &r.TabBranch, true, "Korvash"},
        {"Korvash", &r.TabBranch, false, "Korvash"},
        {"Dravell", &r.TabBranch, false, "Dravell"},
    };
    for (const auto& c : cases) {
        as(QString::fromLatin1(c.branch), rightsWith({39}));
        // All four cases share one screen, so the fields are dirtied again before each press.
        // Otherwise the later rounds would pass on values the first had already reset.
        r.Edit326.setText("old");
        r.dt77.setDate(QDate(2020, 1, 1));
        r.dt256.setDate(QDate(2020, 1, 1));
        r.dt259.setDate(QDate(2020, 1, 5));
        press("GoRepo");
        EXPECT_EQ(form.topPanel(), &r.Report) << c.branch;
        // Being disabled and being the active page are separate: Head Office opens on TabPol
        // although that tab is disabled.
        EXPECT_FALSE(r.TabPol.enabled());
        EXPECT_TRUE(r.TabFin.enabled());
        EXPECT_FALSE(r.TabOther.enabled());
        EXPECT_FALSE(r.TabBranch.enabled());
        EXPECT_EQ(r.PageControl1.activePage(), c.active) << c.branch;
        EXPECT_EQ(r.ComboBox158.enabled(), c.boxEnabled) << c.branch;
        EXPECT_EQ(r.ComboBox158.text(), c.boxText) << c.branch;
        EXPECT_EQ(r.Edit326.text(), "");
        EXPECT_EQ(r.dt77.date(), QDate(2024, 3, 15));
        EXPECT_EQ(r.dt256.date(), QDate(2020, 1, 1)) << "kept";
        EXPECT_EQ(r.dt259.date(), QDate(2020, 1, 5)) << "the debit-order day is kept";
        EXPECT_EQ(r.CashierName.items(), (QStringList{"All", "Ann Cashier", "Bob Teller"}));
        EXPECT_EQ(r.ComboBox17.items(), (QStringList{"Ann Cashier", "Bob Teller"}));
        EXPECT_FALSE(r.TabSheet6.visible()) << "the login is no admin operator";
    }
    EXPECT_EQ(r.ComboBox78.items(), QStringList{"Korvash"}) << "one funeral branch, opened four times";
    EXPECT_EQ(r.ComboBox190.items(), QStringList{"Korvash"});
    EXPECT_EQ(r.ComboBox192.items(), QStringList{"Korvash"});
}

TEST_F(LaunchersTest, ReportScreenWithoutRightsStillFillsTheBranchBoxesAndTheRnlEditionHidesPensioners)
{
    insert("branch", {{"branchname", "Korvash"}, {"funbr", "Y"}});
    reports::ReportScreen& r = *form.Report;
    form.edition = shell::Edition::Rnl;
    // Shown first, so that finding it hidden afterwards proves the opening hid it, even though the
    // operator lacks the rights and the report panel stays closed.
    r.TabSheet6.show();
    as("Korvash", testsupport::rightsWithout({9, 39, 40, 41}));
    press("GoRepo");
    EXPECT_FALSE(r.Report.visible());
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(r.ComboBox78.items(), QStringList{"Korvash"});
    EXPECT_FALSE(r.TabSheet6.visible());
}

TEST_F(LaunchersTest, MemberScreenPrintByBranchAndNoMemberFor000)
{
    members::MemberScreen& m = *form.Members;
    // The expected values alternate, so each press has to change the print button from the state
    // the previous branch left it in.
    for (const auto& [branch, print] : {std::pair{"Finance", true}, std::pair{"Workshop", false},
                                        std::pair{"Head Office", true}, std::pair{"Korvash", false}}) {
        as(QString::fromLatin1(branch), rightsWith({1}));
        press("BitBtn1");
        EXPECT_EQ(form.topPanel(), &m.Members);
        EXPECT_EQ(m.MemPrint.enabled(), print) << branch;
        EXPECT_FALSE(m.Button529.visible()) << "no right 120";
        EXPECT_EQ(m.EditFind.text(), "000");
        EXPECT_EQ(form.member.CurrentMem, "");
    }
    EXPECT_TRUE(paths.exists(QStringLiteral("c:\\reports")));
    as("Korvash", rightsWith({1, 120}));
    press("BitBtn1");
    EXPECT_TRUE(m.Button529.visible());
}

TEST_F(LaunchersTest, SaleScreenAndAssetRegister)
{
    stockRow("CF01", "Korvash");
    stockRow("SH01", "Dravell");
    stockRow("PR01", "Korvash");
    as("Korvash", rightsWith({48, 51}));
    press("BitBtn2");
    stock::SalesScreen& s = stockScreens().SalesPan;
    // A sale left on the screen by "Cancel": the next opening starts a new one.
    s.ComboBox15.choose(QStringLiteral("PR01"));
    s.MaskEdit2.type(QStringLiteral("2"));
    s.AddSalesItem.click();
    // Makes sure there is a sale to clear; without it, the zero total after the second opening
    // would prove nothing.
    ASSERT_EQ(s.saleTotal(), 2500);
    s.CancelSale.click();
    press("BitBtn2");
    EXPECT_EQ(form.topPanel(), &s.SalesPan);
    EXPECT_EQ(s.saleTotal(), 0);
    QStringList codes = s.ComboBox15.items();
    // Sorted here because only the contents matter: both Korvash items, and not SH01 of Dravell.
    codes.sort();
    EXPECT_EQ(codes, (QStringList{"CF01", "PR01"}));
    EXPECT_EQ(s.SalesGrid.rowCells(0), (QStringList{"StockCode", "Description", "Price", "Amount", "Total"}));
    EXPECT_EQ(s.SalesGrid.rowCount(), 6);

    stock::AssetScreen& a = stockScreens().assetman;
    a.StringGrid3.setCell(2, 3, "stale");
    press("BitBtn15");
    EXPECT_EQ(form.topPanel(), &a.assetman);
    EXPECT_EQ(a.StringGrid3.rowCount(), 15);
    EXPECT_EQ(a.StringGrid3.colWidth(0), 0);
    EXPECT_EQ(a.StringGrid3.cell(2, 3), "");
    EXPECT_EQ(a.StringGrid3.cell(1, 0), "Asset Number");
    EXPECT_EQ(a.StringGrid3.cell(7, 0), "4");
    EXPECT_EQ(a.ComboBox22.text(), "Select Branch");
}

TEST_F(LaunchersTest, OrderScreenReadsItsListAtEveryOpening)
{
    stock::OrderScreen& o = stockScreens().OrderPan;
    as("Korvash", rightsWith({52}));
    for (int opening = 1; opening <= 2; ++opening) {
        // The first opening starts with the other option selected and the second with it cleared;
        // both must end on RadioButton6.
        o.RadioButton5.setChecked(opening == 1);
        o.SG5.setCell(0, 1, "stale");
        press("BitBtn17");
        EXPECT_TRUE(o.RadioButton6.checked());
        EXPECT_FALSE(o.RadioButton5.checked());
        EXPECT_EQ(o.SG5.cell(0, 1), "") << "opening " << opening;
        EXPECT_EQ(o.SG5.rowCells(0).mid(0, 6), (QStringList{"From", "To", "Date", "Status", "Done", "Rec"}));
        EXPECT_EQ(o.SG5.colWidth(7), -1);
        EXPECT_FALSE(o.RadioButton10.visible()) << "no right 58";
    }
}

TEST_F(LaunchersTest, TaskManagerOpensOnUrgentTasksAndWritesItsAuditRow)
{
    tasks::TaskManagerScreen& t = *form.Tasks;
    form.member.CurrentMem = "K1234";
    // Ticked beforehand so that the opening has to move the choice to the urgent list. The member
    // number set above must turn up in the audit row.
    t.lists.CheckBox319.setChecked(true);
    as("Korvash", rightsWith({1}));
    press("BitBtn19");
    EXPECT_EQ(form.topPanel(), &t.taskman);
    EXPECT_TRUE(t.lists.CheckBox601.checked());
    EXPECT_FALSE(t.lists.CheckBox319.checked());
    EXPECT_EQ(t.lists.Label1513.caption(), "Urgent Tasks");
    EXPECT_EQ(t.lists.sg55.cell(0, 0), "ID");
    EXPECT_EQ(t.Label2672.caption(), "0") << "the empty last row is not counted";
    EXPECT_FALSE(t.editor.Button618.visible());
    EXPECT_EQ(t.lists.ComboBox274.items(), (QStringList{"All", "Ann Cashier", "Bob Teller"}));
    EXPECT_EQ(count("accesslog WHERE Description = 'Task manager opened.' AND `User` = 'Ann Cashier' AND "
                    "Member = 'K1234' AND mac = 'AA-BB-CC-DD-EE-FF'"),
              1);
}

TEST_F(LaunchersTest, LaunchersWithoutTheirRightsShowAndWriteNothing)
{
    // With an item in stock for this branch, the empty grid and the empty sale list below can only
    // come from the missing rights, not from an empty table.
    stockRow("CF01", "Korvash");
    as("Korvash", testsupport::rightsWithout({17, 18, 19, 48, 51, 52, 53}));
    for (const char* b : {"GoStock", "BitBtn2", "BitBtn15", "BitBtn17"})
        press(b);
    for (const char* screen : {"StockMain", "SalesPan", "assetman", "OrderPan"})
        EXPECT_FALSE(form.get<ui::Panel>(QString::fromLatin1(screen)).visible()) << screen;
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(stockScreens().StockMain.StockGrid.cell(0, 1), "");
    EXPECT_EQ(stockScreens().SalesPan.ComboBox15.count(), 0);
    EXPECT_EQ(count("accesslog"), 0);
}

} // namespace
