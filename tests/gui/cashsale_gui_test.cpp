/*
 * Drives the cash sale screen and the asset editor through the Qt renderer and saves a picture of
 * each. Stock and asset rows go into the database before the main window is hosted, and the
 * screens are then opened through the form's navigation. The tests work the form's own controls,
 * not the widgets; the renderer carries the changes over to Qt. For that reason its pending work
 * has to be flushed before a widget is read or the window is grabbed.
 */
#include "gui/mainwindowhost.h"
#include "gui/renderer.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "stock/assetscreen.h"
#include "stock/salesscreen.h"
#include "stock/stockscreens.h"
#include "support/mainwindowfixture.h"

#include <QCoreApplication>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// The sale screen with a sale of three lines and the asset editor with an
// asset of parts and service, as an operator sees them.
class CashSaleGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        insert("branch", {{"branchname", "Korvash"}, {"otherrec", "100"}});
        for (auto [code, description, price] : {std::tuple{"CF01", "Pine Coffin", "4500"},
                                               std::tuple{"SH01", "Shroud", "12345"},
                                               std::tuple{"PR01", "Programme", "5"}})
            insert("stock", {{"stockcode", code}, {"description", description}, {"branch", "Korvash"},
                             {"SellPrice", price}, {"onhand", "5"}});
        signIn(params(), QStringLiteral("ann"), QStringLiteral("Korvash"));
        form.get<ui::Panel>("Login").hide();
    }

    // Flushes the renderer and lets Qt handle its waiting events first; otherwise the picture
    // could lack the last changes. A failed save is reported with the file's path but does not end
    // the test.
    void grab(gui::MainWindowHost& host, const char* png)
    {
        host.renderer().flush();
        QCoreApplication::processEvents();
        const QString file = QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(png);
        EXPECT_TRUE(host.grab().save(file)) << file.toStdString();
    }
};

TEST_F(CashSaleGui, a_sale_of_three_lines_grabs_to_a_png_with_its_grid_filled)
{
    gui::MainWindowHost host(form);
    host.show();
    stock::SalesScreen& s = form.stockScreens->SalesPan;
    auto& input = form.desktop().dispatcher();
    // The screen is opened by a direct call instead of a click, so the call is handed to the
    // dispatcher as operator input.
    input.operatorInput([this] { form.navigation->openCashSales(); });
    for (auto [code, amount] : {std::pair{"SH01", "2"}, std::pair{"CF01", "1"}, std::pair{"PR01", "3"}}) {
        s.ComboBox15.choose(QString::fromLatin1(code));
        s.MaskEdit2.type(QString::fromLatin1(amount));
        s.AddSalesItem.click();
    }
    // A fourth line is chosen and typed but AddSalesItem is not clicked, so the grid still holds
    // three lines.
    s.ComboBox15.choose("SH01");
    s.MaskEdit2.type("1");
    s.Edit60.type("4747.05");
    host.renderer().flush();
    QCoreApplication::processEvents();
    auto* grid = qobject_cast<QTableWidget*>(host.widgetOf(QStringLiteral("SalesGrid")));
    // The cast gives null if the control has no widget or one of another class, so this must stop
    // the test before grid is used.
    ASSERT_NE(grid, nullptr);
    // QTableWidget takes the row first, unlike the form's own grids. Row 3 is PR01, added last:
    // three at a stock price of 5 make 15 cents, shown as 0.15.
    EXPECT_EQ(grid->item(3, 4)->text(), "0.15");
    EXPECT_EQ(s.Label693.caption(), "4747.05");
    grab(host, "salesscreen.png");
}

TEST_F(CashSaleGui, the_asset_editor_with_its_parts_and_service_grabs_to_a_png)
{
    insert("asset", {{"AssetNr", "IT-005"}, {"Branch", "IT"}, {"AssetDesc", "Desktop computer"}, {"SerialNr", "DX-1"},
                     {"Part1", "Screen"}, {"Part1Serial", "SC-1"}, {"Part2", "Keyboard"}, {"asserv", "Y"},
                     {"asservdate", QDate(2024, 5, 1)}, {"asservcomm", "New power supply"}, {"asscond", "Fair"}});
    gui::MainWindowHost host(form);
    host.show();
    stock::AssetScreen& a = form.stockScreens->assetman;
    // The branch lists are filled by hand, and must be before "IT" can be chosen below.
    a.ComboBox22.setItems({"IT", "All", "Korvash"});
    a.ComboBox21.setItems({"IT", "Korvash"});
    form.desktop().dispatcher().operatorInput([this] { form.navigation->openAssetRegister(); });
    a.ComboBox22.choose("IT");
    a.StringGrid3.selectCell(1, 1);
    ASSERT_TRUE(a.Panel7.visible());
    // The asset names only two parts, yet the serial box at index 6 has to be visible as well.
    EXPECT_TRUE(a.Parts[6].serial->visible());
    grab(host, "asseteditor.png");
}

} // namespace
