/*
 * Drives the stock screens through the real window widgets on a seeded database and checks what
 * the operator sees against what the tables hold. The fixture loads the seed, signs in and hides
 * the login panel; each test then makes its own window host and opens its screen through the
 * dispatcher. Some tests work the screen's controls directly and then flush the renderer, while
 * others press and type into the widgets by name. The layout tests save pictures and look for
 * boxes that overlap or stick out, and the others read the stock and movement tables back after
 * each save or refusal.
 */
#include "app/rights.h"
#include "gui/mainwindowhost.h"
#include "layoutfaults.h"
#include "operatorinput.h"
#include "gui/renderer.h"
#include "reports/reportscreen.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "stock/stocklist.h"
#include "stock/stockscreen.h"
#include "stock/stockscreens.h"
#include "support/mainwindowfixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QTest>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <latch>
#include <thread>

namespace {

// The stock screen as the Welcome panel's "Stock" opens it on the seeded
// demonstration database.
class StockScreenGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base set-up, or in the seeding below, ends only the function it
        // happened in, so it is asked for after both calls before the sign-in relies on the
        // database.
        if (HasFatalFailure())
            return;
        loadSeed({"01-shared.sql", "16-stock.sql"});
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("ann"), QStringLiteral("Workshop"));
        form.get<ui::Panel>("Login").hide();
    }
};

TEST_F(StockScreenGui, seeded_stock_list_grabs_to_a_png_with_its_controls_inside_the_screen)
{
    gui::MainWindowHost host(form);
    host.show();
    form.desktop().dispatcher().operatorInput([this] { form.navigation->openStock(); });
    // A change to a control reaches its widget through the renderer, so the renderer is flushed
    // and Qt's waiting events are run before any widget is looked at.
    host.renderer().flush();
    QCoreApplication::processEvents();

    auto* grid = qobject_cast<QTableWidget*>(host.widgetOf(QStringLiteral("StockGrid")));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->item(1, 0)->text(), "CF001");
    EXPECT_EQ(grid->item(1, 4)->text(), "Dravell");
    EXPECT_EQ(grid->item(1, 5)->text(), "1850.00");

    const QWidget* screen = host.widgetOf(QStringLiteral("StockMain"));
    ASSERT_NE(screen, nullptr);
    for (const ui::Control* c : form.stockScreens->StockMain.StockMain.children()) {
        const QWidget* w = host.widgetOf(c->name());
        // Controls that have no widget or are hidden at the moment take no room on the screen and
        // are passed over.
        if (!w || !w->isVisible())
            continue;
        // A widget's geometry is given in its parent's coordinates, so it is compared with the
        // screen's own rectangle, which starts at 0,0, and not with the screen's geometry.
        EXPECT_TRUE(screen->rect().contains(w->geometry())) << c->name().toStdString();
    }

    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/stockscreen.png");
    EXPECT_TRUE(host.grab().save(file)) << file.toStdString();
}

TEST_F(StockScreenGui, movement_list_of_a_row_lies_over_the_list_and_grabs_to_a_png)
{
    // Both movements are stored before the list is opened, the older one first, so that the order
    // on screen cannot simply be the order of these calls.
    insert("stockmove", {{"stockcode", "CF001"}, {"branch", "Dravell"}, {"moveamount", "5"},
                         {"description", "Transferred from Korvash branch by ann"},
                         {"movedate", QDateTime(QDate(2018, 3, 2), QTime(0, 0))}, {"user", "ann"}});
    insert("stockmove", {{"stockcode", "CF001"}, {"branch", "Dravell"}, {"moveamount", "-1"},
                         {"description", "Funeral : Ann Mokoena 123"},
                         {"movedate", QDateTime(QDate(2018, 3, 9), QTime(10, 15))}, {"user", "Sipho"}});
    gui::MainWindowHost host(form);
    host.show();
    form.desktop().dispatcher().operatorInput([this] { form.navigation->openStock(); });
    // Selecting a cell in the row of CF001 is what brings up that item's movements.
    form.desktop().dispatcher().operatorInput([this] { form.stockScreens->StockMain.StockGrid.selectCell(1, 1); });
    host.renderer().flush();
    QCoreApplication::processEvents();

    auto* moves = qobject_cast<QTableWidget*>(host.widgetOf(QStringLiteral("StockGridAll")));
    ASSERT_NE(moves, nullptr);
    ASSERT_TRUE(moves->isVisible());
    // The newest movement comes first: Sipho's of 9 March is in row 1 although it was inserted
    // last, and ann's of 2 March is in row 2, its date written day first.
    EXPECT_EQ(moves->item(1, 0)->text(), "Sipho");
    EXPECT_EQ(moves->item(2, 1)->text(), "02/03/2018");
    EXPECT_EQ(form.stockScreens->StockMain.Label324.caption(), "Stock Movement");

    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/stockmovement.png");
    EXPECT_TRUE(host.grab().save(file)) << file.toStdString();
}

TEST_F(StockScreenGui, incoming_panel_with_six_proposed_units_and_the_add_panel_grab_to_pngs)
{
    gui::MainWindowHost host(form);
    host.show();
    stock::StockScreen& s = form.stockScreens->StockMain;
    ui::Dispatcher& d = form.desktop().dispatcher();
    d.operatorInput([this] { form.navigation->openStock(); });
    s.StockInBr.setItems({"Dravell", "Head Office", "Korvash"});
    s.Button2.click();
    s.InCode.focus();
    s.InCode.type("CF001");
    s.AmIn.focus();
    // Eight is typed on purpose: the panel has six unit boxes, and the check below expects the
    // quantity to have come back to 6 once the other fields have been filled.
    s.AmIn.type("8");
    s.Descr.focus();
    s.Descr.type("Delivery from the workshop");
    s.StockInBr.choose("Korvash");
    host.renderer().flush();
    QCoreApplication::processEvents();
    ASSERT_EQ(s.AmIn.text(), "6");
    const QWidget* panel = host.widgetOf(QStringLiteral("StockIn"));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    // Each of the six boxes must hold a proposed number of its own accord, as the test types
    // nothing into them.
    for (const ui::Edit* box : {&s.Edit702, &s.Edit703, &s.Edit704, &s.Edit705, &s.Edit706, &s.Edit707}) {
        EXPECT_TRUE(box->text().startsWith(QLatin1String("vlmg"))) << box->name().toStdString();
        const QWidget* w = host.widgetOf(box->name());
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(panel->rect().contains(w->geometry())) << box->name().toStdString();
    }
    EXPECT_TRUE(host.grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/stockincoming.png")));

    s.NewCan.click();
    s.AddItem.click();
    s.NewSCode.type("WR010");
    s.NewSOH.type("12");
    s.NewSDes.type("Wreath, white lilies");
    // The two prices are typed in different forms, one with a decimal comma and one in whole rand.
    // Nothing is saved here; they are there for the picture.
    s.Edit61.type("99,95");
    s.Edit62.type("149");
    host.renderer().flush();
    QCoreApplication::processEvents();
    const QWidget* add = host.widgetOf(QStringLiteral("StockAdd"));
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(add->isVisible());
    EXPECT_TRUE(host.grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/stockadd.png")));
}

/** "Add Item" on the stock screen, the code, quantity, description and prices typed into the panel. */
void typeNewItem(gui::MainWindowHost& host, const stock::StockScreen& s, const QString& code, const char* buy,
                 const char* sell)
{
    using guitest::press, guitest::typeInto;
    // The panel stays open after a refused item and closes after a stored one, so the button is
    // pressed only when the panel is not there.
    if (!s.StockAdd.visible())
        press(host, QStringLiteral("AddItem"));
    typeInto(host, QStringLiteral("NewSCode"), code);
    typeInto(host, QStringLiteral("NewSOH"), QStringLiteral("12"));
    typeInto(host, QStringLiteral("NewSDes"), QStringLiteral("Wreath, \"white\" lilies"));
    typeInto(host, QStringLiteral("Edit61"), QString::fromLatin1(buy));
    typeInto(host, QStringLiteral("Edit62"), QString::fromLatin1(sell));
}

/** The code's stored prices as "buy|sell", or "(none)". */
std::string storedPrices(data::Connection& db, const QString& code)
{
    // Looks the code up in every branch and reads the first row only. It tells whether the code is
    // stored and at what prices, but not how many rows it has.
    data::Query q(db, QStringLiteral("SELECT BuyPrice, SellPrice FROM stock WHERE StockCode = :code"));
    q.bind("code", code).open();
    return q.eof() ? "(none)"
                   : (q.field("BuyPrice").asString() + QLatin1Char('|') + q.field("SellPrice").asString()).toStdString();
}

TEST_F(StockScreenGui, add_item_refused_by_the_server_keeps_the_typed_prices_and_ok_again_stores_them_once_in_cents)
{
    using guitest::press, guitest::typeInto;
    gui::MainWindowHost host(form);
    host.show();
    stock::StockScreen& s = form.stockScreens->StockMain;
    form.desktop().dispatcher().operatorInput([this] { form.navigation->openStock(); });
    // One character more than the code's column holds: the server refuses the row.
    const QString tooLong = QStringLiteral("WR-") + QString(28, QLatin1Char('9'));
    // The code is 3 + 28 = 31 characters long. The prices are good, so the refusal comes from the
    // insert itself, after the point where the prices have been worked out.
    typeNewItem(host, s, tooLong, "50", "80");
    press(host, QStringLiteral("AddOk"));
    ASSERT_EQ(desktop.errors().size(), 1) << "the standard error message";
    EXPECT_TRUE(s.StockAdd.visible());
    EXPECT_EQ(s.Edit61.text(), "50") << "the price as typed, not yet its stored form";
    EXPECT_EQ(s.Edit62.text(), "80");
    EXPECT_EQ(storedPrices(db(), tooLong), "(none)");

    // Only the code is typed again. The boxes still hold 50 and 80, which are stored as 50 x 100 =
    // 5000 and 80 x 100 = 8000; had the refused save left 5000 in the box, this one would have
    // multiplied it a second time.
    typeInto(host, QStringLiteral("NewSCode"), QStringLiteral("WR030"));
    press(host, QStringLiteral("AddOk"));
    // The list of errors keeps the earlier refusal, so a count that is still 1 means that the
    // second OK raised none.
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_FALSE(s.StockAdd.visible());
    EXPECT_EQ(storedPrices(db(), QStringLiteral("WR030")), "5000|8000") << "R50 and R80 in cents";
    EXPECT_EQ(s.Edit61.text(), "5000") << "the stored form once the row is stored";
    EXPECT_EQ(s.Edit62.text(), "8000");

    // A price with a minus sign is told as negative, not as a matter of decimals.
    typeNewItem(host, s, QStringLiteral("WR031"), "-5", "80");
    press(host, QStringLiteral("AddOk"));
    ASSERT_FALSE(desktop.messages().empty());
    EXPECT_EQ(desktop.messages().back().text, stock::PriceNegative);
    EXPECT_EQ(storedPrices(db(), QStringLiteral("WR031")), "(none)");
}

TEST_F(StockScreenGui, add_item_of_a_code_another_desk_adds_meanwhile_keeps_the_typed_prices_for_the_next_code)
{
    using guitest::press, guitest::typeInto;
    gui::MainWindowHost host(form);
    host.show();
    stock::StockScreen& s = form.stockScreens->StockMain;
    form.desktop().dispatcher().operatorInput([this] { form.navigation->openStock(); });
    typeNewItem(host, s, QStringLiteral("WR040"), "50", "80");
    // The number has to come from form.db(), the connection the screen inserts on, because the
    // other desk's thread watches the server's process list for exactly that connection.
    data::Query id(form.db(), QStringLiteral("SELECT CONNECTION_ID() AS id")); // the window's own connection
    id.open();
    const qint64 here = id.field("id").asInt64();
    id.close();

    // The other desk has inserted the code and not yet committed when OK is pressed: this desk finds no row,
    // then its insert (which cannot pass the other's row before it commits) finds it there.
    std::latch inserted(1);
    // A plain bool is enough: after the thread has started only that thread touches it, and this
    // one reads it after the join.
    bool reached = false;
    std::jthread otherDesk([&] {
        // The other desk needs a connection of its own, since a transaction belongs to its
        // connection and the row must stay uncommitted as seen from this desk.
        data::Connection other(params());
        other.exec(QStringLiteral("START TRANSACTION"));
        other.exec(QStringLiteral("INSERT INTO stock (StockCode, Description, OnHand, Branch, BuyPrice, SellPrice) "
                                  "VALUES ('WR040', 'Wreath, roses', '3', 'Korvash', '4000', '6000')"));
        // Lets the main thread go on only when the row is inserted and still uncommitted. Were OK
        // pressed earlier, this desk could store the code first and the clash would not happen.
        inserted.count_down();
        // The process list shows the statement a connection is running at the moment. The other
        // desk holds back its commit until it sees this desk's insert there, which proves that
        // this desk had already looked for the code and found nothing.
        data::Query inserting(other, QStringLiteral("SELECT COUNT(*) AS n FROM information_schema.PROCESSLIST "
                                                    "WHERE ID = :id AND INFO LIKE 'INSERT INTO stock%'"));
        // The number of looks is bounded so that the test ends even if the insert never comes: the
        // commit then follows anyway, reached stays false and the check after the join reports it.
        for (int looks = 0; !reached && looks < 1000000; ++looks) {
            inserting.bind("id", here).open();
            reached = inserting.field("n").asInt() > 0;
            inserting.close();
        }
        // The commit frees the waiting insert, which now meets the other desk's row and fails as a
        // duplicate.
        other.exec(QStringLiteral("COMMIT"));
    });
    inserted.wait();
    press(host, QStringLiteral("AddOk"));
    // The join comes before the checks, so that reached has its last value and the other desk's
    // row is committed when the prices are read.
    otherDesk.join();
    EXPECT_TRUE(reached) << "this desk's insert never ran";
    // The clash is told by the panel's own label and not by the standard error message, so the
    // list of errors stays empty.
    EXPECT_EQ(desktop.errors(), QStringList());
    EXPECT_TRUE(s.Label257.visible()) << "Stock Code Allreay Exists";
    EXPECT_EQ(storedPrices(db(), QStringLiteral("WR040")), "4000|6000") << "the other desk's row alone";
    EXPECT_EQ(s.Edit61.text(), "50");
    EXPECT_EQ(s.Edit62.text(), "80");

    // The panel is still open with its other fields as typed, so a new code alone is enough to
    // store 50 and 80 as 5000 and 8000.
    typeInto(host, QStringLiteral("NewSCode"), QStringLiteral("WR041"));
    press(host, QStringLiteral("AddOk"));
    EXPECT_FALSE(s.StockAdd.visible());
    EXPECT_EQ(storedPrices(db(), QStringLiteral("WR041")), "5000|8000");
}

/** Counts the items a combo box's list holds each time it drops down. */
class DropDownCounts : public QObject
{
public:
    // A combo box shows its list in a popup window of its own, so the filter sits on the view's
    // window and not on the box. The box must outlive this object, which keeps a reference to it.
    explicit DropDownCounts(QComboBox& box) : m_box(box) { box.view()->window()->installEventFilter(this); }
    std::vector<int> shown;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The count is taken as the popup is about to be seen. A list that is filled only after it
        // has dropped down is therefore recorded with the smaller count.
        if (e->type() == QEvent::Show)
            shown.push_back(m_box.count());
        // False passes the event on, so that watching does not keep the popup from opening.
        return false;
    }

private:
    QComboBox& m_box;
};

TEST_F(StockScreenGui, outgoing_stock_item_nr_drops_down_with_the_units_at_the_first_click)
{
    gui::MainWindowHost host(form);
    host.show();
    stock::StockScreen& s = form.stockScreens->StockMain;
    form.desktop().dispatcher().operatorInput([this] { form.navigation->openStock(); });
    s.StockOutBr.setItems({"Dravell", "Head Office", "Korvash"}); // as login fills it
    s.OutStock.click();
    s.OutCode.focus();
    s.OutCode.type("CF001");
    s.StockOutBr.focus();
    s.StockOutBr.choose("Korvash");
    host.renderer().flush();
    QCoreApplication::processEvents();
    auto* units = qobject_cast<QComboBox*>(host.widgetOf(QStringLiteral("ComboBox270")));
    ASSERT_NE(units, nullptr);
    ASSERT_TRUE(units->isVisible());
    ASSERT_EQ(units->count(), 0) << "listed only when the branch box is left";

    // The click that leaves the branch box drops the list down.
    DropDownCounts counts(*units);
    // One click has two effects that must come in the right order: the branch box loses the focus,
    // which lists the units, and then the list drops down.
    QTest::mouseClick(units, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(s.ComboBox270.items(), (QStringList{"10001", "10002", "10003"}));
    ASSERT_FALSE(counts.shown.empty()) << "the list did not drop down";
    // The first drop is the one that counts: 0 here would mean that the operator saw an empty list
    // and had to click again.
    EXPECT_EQ(counts.shown.front(), 3);
    // Closes the popup so that it is not left open when the window goes.
    units->hidePopup();
}

TEST_F(StockScreenGui, a_quantity_in_or_out_that_is_not_above_nought_is_refused_and_moves_nothing)
{
    using guitest::press, guitest::typeInto;
    gui::MainWindowHost host(form);
    host.show();
    stock::StockScreen& s = form.stockScreens->StockMain;
    form.desktop().dispatcher().operatorInput([this] { form.navigation->openStock(); });
    s.StockOutBr.setItems({"Dravell", "Head Office", "Korvash"}); // as login fills them
    s.StockInBr.setItems({"Dravell", "Head Office", "Korvash"});
    // Both helpers ask the database afresh at each call, so they show what is stored and not what
    // the screen believes.
    auto onHand = [this] {
        data::Query q(db(), "SELECT OnHand FROM stock WHERE StockCode = 'SH001' AND Branch = 'Korvash'");
        q.open();
        return q.field("OnHand").asString();
    };
    auto moves = [this] {
        data::Query q(db(), "SELECT COUNT(*) AS n FROM stockmove WHERE StockCode = 'SH001'");
        q.open();
        return q.field("n").asInt();
    };
    // The seed may hold movements of this item already, so later checks compare with this number
    // and not with nought.
    const int movesBefore = moves();
    // The names of one panel's controls, so that the outgoing and the incoming panel go through
    // the same steps below.
    struct Panel
    {
        const char *open, *code, *quantity, *description, *branch, *save, *message, *cancel;
    };
    for (const Panel& p :
         {Panel{"OutStock", "OutCode", "AmOut", "DescrOut", "StockOutBr", "OutSave", "Label275", "OutCan"},
          Panel{"Button2", "InCode", "AmIn", "Descr", "StockInBr", "NewSave", "Label273", "NewCan"}})
        for (const char* quantity : {"-3", "0", "-0", " -12 "}) {
            // Names the save button and the quantity in any failure message, as the checks in the
            // loop are the same lines for all eight runs.
            SCOPED_TRACE(std::string(p.save) + " " + quantity);
            press(host, p.open);
            typeInto(host, p.code, QStringLiteral("SH001"));
            typeInto(host, p.branch, QStringLiteral("Korvash"));
            typeInto(host, p.quantity, QString::fromLatin1(quantity));
            typeInto(host, p.description, QStringLiteral("Wash-bay, \"Lot 4\"; O'Neill"));
            press(host, p.save);
            const auto& message = form.get<ui::Label>(QString::fromLatin1(p.message));
            EXPECT_TRUE(message.visible());
            EXPECT_EQ(message.caption(), "The quantity must be a whole number above 0 !");
            // One picture for each panel is enough, so it is taken at the first quantity only.
            if (QString::fromLatin1(quantity) == "-3")
                guitest::grabTo(host, QStringLiteral("stock-quantity-refused-") + QString::fromLatin1(p.save));
            EXPECT_EQ(onHand(), "40");
            // A refusal must leave no trace in either table: the quantity on hand stays at the 40
            // it started with and no movement row is added.
            EXPECT_EQ(moves(), movesBefore);
            EXPECT_EQ(desktop.errors(), QStringList());
            // The operator leaves the panel by its "Cancel": the buttons beneath it are out of reach meanwhile.
            press(host, p.cancel);
        }
    // A quantity above nought still moves the stock.
    press(host, "Button2");
    typeInto(host, "InCode", QStringLiteral("SH001"));
    typeInto(host, "StockInBr", QStringLiteral("Korvash"));
    typeInto(host, "Descr", QStringLiteral("Wash-bay, \"Lot 4\"; O'Neill"));
    typeInto(host, "AmIn", QStringLiteral("3"));
    press(host, "NewSave");
    // The refusals left 40 on hand, so taking in 3 gives 43, with one movement row for it.
    EXPECT_EQ(onHand(), "43");
    EXPECT_EQ(moves(), movesBefore + 1);
}

TEST_F(StockScreenGui, transfer_panel_with_a_unit_listed_and_the_built_and_import_panels_lie_apart_inside)
{
    gui::MainWindowHost host(form);
    host.show();
    stock::StockScreen& s = form.stockScreens->StockMain;
    form.desktop().dispatcher().operatorInput([this] { form.navigation->openStock(); });
    s.TranStock.click();
    s.ComboBox25.focus();
    s.ComboBox25.choose("CF001");
    s.ComboBox26.focus();
    s.ComboBox26.choose("Korvash");
    s.ComboBox27.focus();
    s.ComboBox27.choose("Dravell");
    // The test fills no units itself: the list of ComboBox269 comes from the item and branches
    // chosen before it, so those choices must come first.
    s.ComboBox269.choose("10002");
    s.Edit631.type("CT-2018-044");
    s.Edit632.type("PO 7731");
    s.Edit633.type("PAS00912");
    guitest::grabTo(host, QStringLiteral("stocktransfer"));
    ASSERT_EQ(s.ComboBox269.items(), (QStringList{"10001", "10002", "10003"}));
    EXPECT_EQ(s.Label2204.caption(), "Coffin Pine Standard");
    EXPECT_EQ(guitest::lines(guitest::layoutFaults(host, s.Panel9)), "");
    // The error line is shown by hand, without a failed transfer, because it takes up room that
    // the first check did not see in use.
    s.Label882.show();
    EXPECT_EQ(guitest::lines(guitest::layoutFaults(host, s.Panel9)), "") << "with its error line";
    // Each panel is left before the next one is opened, so that the next picture and check have
    // their own panel in front.
    s.Button79.click();

    s.BuilIt.click();
    s.BuiltBranch.setItems({"Dravell", "Head Office", "Korvash"});
    s.BuiltBranch.choose("Korvash");
    s.BuiltItem.choose("CF002");
    // Three different items are added one after another, so that the picture shows the list with
    // several lines in it.
    for (const char* code : {"CF001", "SH001", "PR001"}) {
        s.AddStock.choose(code);
        s.AddAm.type("2");
        s.AddNow.click();
    }
    guitest::grabTo(host, QStringLiteral("stockbuilt"));
    EXPECT_EQ(guitest::lines(guitest::layoutFaults(host, s.BuiltIt)), "");
    s.BuiltExit.click();

    s.ImpStock.click();
    guitest::grabTo(host, QStringLiteral("stockimport"));
    EXPECT_EQ(guitest::lines(guitest::layoutFaults(host, s.Panel10)), "");
}

} // namespace

namespace {

// The report screen as "Reports" opens it: the active tab's boxes and date
// fields inside the tab, apart from one another.
TEST_F(StockScreenGui, report_screen_tab_keeps_its_boxes_inside_and_apart)
{
    gui::MainWindowHost host(form);
    host.show();
    form.desktop().dispatcher().operatorInput([this] { form.navigation->openReports(); });
    host.renderer().flush();
    QCoreApplication::processEvents();

    const reports::ReportScreen& r = *form.Report;
    // The checks below look at the widgets of TabBranch, so they mean something only if that is
    // the page the screen opens on.
    ASSERT_EQ(r.PageControl1.activePage(), &r.TabBranch);
    const QWidget* tab = host.widgetOf(QStringLiteral("TabBranch"));
    ASSERT_NE(tab, nullptr);
    std::vector<QRect> placed;
    for (const ui::Control* c : r.TabBranch.children()) {
        const QWidget* w = host.widgetOf(c->name());
        // Here a child without a widget is a failure, unlike on the stock screen, where such
        // controls are passed over.
        ASSERT_NE(w, nullptr) << c->name().toStdString();
        EXPECT_TRUE(tab->rect().contains(w->geometry())) << c->name().toStdString();
        // Each box is compared with those placed before it, which covers every pair once. The
        // geometries can be compared because they are all relative to the same tab.
        for (const QRect& other : placed)
            EXPECT_FALSE(other.intersects(w->geometry())) << c->name().toStdString();
        placed.push_back(w->geometry());
    }
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/reportscreen.png");
    EXPECT_TRUE(host.grab().save(file)) << file.toStdString();
}

} // namespace

namespace {

// The transfer request editor of a request with its unit, driver and
// vehicle saved, then its coffin inspection in front.
TEST_F(StockScreenGui, transfer_request_editor_and_coffin_inspection_keep_their_boxes_inside_and_apart)
{
    // The request is stored before its screen is opened and has its unit, driver and vehicle
    // filled in, so the editor is laid out with those boxes in use.
    insert("stockman", {{"user", "Lerato Manager"},
                        {"datedone", QDateTime(QDate(2018, 3, 1), QTime(8, 30, 15))},
                        {"tranwhat", "Coffin Pine Standard"},
                        {"tranquan", "1"},
                        {"frombranch", "Korvash"},
                        {"tobranch", "Brimhollow"},
                        {"status1", "Waiting"},
                        {"comment", "Needed for a funeral on Friday\r\nLerato Manager 01/03/2018 08:30:15"},
                        {"trandate", QDateTime(QDate(2018, 3, 20), QTime(10, 0, 0))},
                        {"trantype", "Replacement"},
                        {"stockitem", "10002"},
                        {"itemwho", "Thandiwe Nkosi"},
                        {"itemwhen", QDateTime(QDate(2018, 3, 2), QTime(11, 5, 0))},
                        {"stdriver", "Sipho Mabena"},
                        {"stveh", "ND 123-456"},
                        {"workwho", "Workshop Clerk"},
                        {"workwhen", QDateTime(QDate(2018, 3, 3), QTime(14, 0, 0))},
                        {"depart", QDateTime(QDate(2018, 3, 19), QTime(7, 30, 0))}});
    gui::MainWindowHost host(form);
    host.show();
    stock::StockTransferScreen& s = form.stockScreens->stocktrans;
    // The branch and the rights are set before the screen is opened. The rights string has a 1 in
    // each of its app::rights::Count places, so no right is missing.
    form.login.UserBranch = QStringLiteral("Head Office");
    form.login.SecureString = QString(app::rights::Count, QLatin1Char('1'));
    form.desktop().dispatcher().operatorInput([&] { s.StockTransfer1Click(); });
    // Makes sure that the request is listed in row 1 before that row is selected, which opens the
    // editor in Panel168.
    ASSERT_EQ(s.sg60.cell(4, 1), "1");
    s.sg60.selectCell(0, 1);
    ASSERT_TRUE(s.Panel168.visible());
    guitest::grabTo(host, QStringLiteral("transferrequest"));
    EXPECT_EQ(guitest::lines(guitest::layoutFaults(host, s.Panel168)), "");
    s.Button561.click();
    // The same panel is checked a second time because the button has added the entry box to it.
    EXPECT_EQ(guitest::lines(guitest::layoutFaults(host, s.Panel168)), "") << "with the comment entry box";
    s.Button562.click();
    ASSERT_TRUE(s.Panel167.visible());
    // The first six inspection items are ticked and a reference is typed, so that the picture
    // shows the panel in use.
    for (std::size_t k = 0; k < 6; ++k)
        s.InspectionItems[k]->setChecked(true);
    s.Edit752.type("IR 2018/17");
    guitest::grabTo(host, QStringLiteral("transferinspection"));
    EXPECT_EQ(guitest::lines(guitest::layoutFaults(host, s.Panel167)), "");
}

} // namespace
