#include "gui/mainwindowhost.h"
#include "gui/renderer.h"
#include "shell/navigation.h"
#include "shell/screens.h"
#include "support/mainwindowfixture.h"

#include <QCoreApplication>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// The stock screen as the Welcome panel's "Stock" opens it on the seeded
// demonstration database.
class StockScreenGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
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
    form.desktop().dispatcher().operatorInput([this] { form.navigation->Maintenance1Click(); });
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
    for (const ui::Control* c : form.screens->StockMain.StockMain.children()) {
        const QWidget* w = host.widgetOf(c->name());
        if (!w || !w->isVisible())
            continue;
        EXPECT_TRUE(screen->rect().contains(w->geometry())) << c->name().toStdString();
    }

    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/stockscreen.png");
    EXPECT_TRUE(host.grab().save(file)) << file.toStdString();
}

TEST_F(StockScreenGui, movement_list_of_a_row_lies_over_the_list_and_grabs_to_a_png)
{
    insert("stockmove", {{"stockcode", "CF001"}, {"branch", "Dravell"}, {"moveamount", "5"},
                         {"description", "Transferred from Korvash branch by ann"},
                         {"movedate", QDateTime(QDate(2018, 3, 2), QTime(0, 0))}, {"user", "ann"}});
    insert("stockmove", {{"stockcode", "CF001"}, {"branch", "Dravell"}, {"moveamount", "-1"},
                         {"description", "Funeral : Ann Mokoena 123"},
                         {"movedate", QDateTime(QDate(2018, 3, 9), QTime(10, 15))}, {"user", "Sipho"}});
    gui::MainWindowHost host(form);
    host.show();
    form.desktop().dispatcher().operatorInput([this] { form.navigation->Maintenance1Click(); });
    form.desktop().dispatcher().operatorInput([this] { form.screens->StockMain.StockGrid.selectCell(1, 1); });
    host.renderer().flush();
    QCoreApplication::processEvents();

    auto* moves = qobject_cast<QTableWidget*>(host.widgetOf(QStringLiteral("StockGridAll")));
    ASSERT_NE(moves, nullptr);
    ASSERT_TRUE(moves->isVisible());
    EXPECT_EQ(moves->item(1, 0)->text(), "Sipho");
    EXPECT_EQ(moves->item(2, 1)->text(), "02/03/2018");
    EXPECT_EQ(form.screens->StockMain.Label324.caption(), "Stock Movement");

    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/stockmovement.png");
    EXPECT_TRUE(host.grab().save(file)) << file.toStdString();
}

} // namespace

namespace {

// The report screen as "Reports" opens it: the active tab's boxes and date
// fields inside the tab, apart from one another.
TEST_F(StockScreenGui, report_screen_tab_keeps_its_boxes_inside_and_apart)
{
    gui::MainWindowHost host(form);
    host.show();
    form.desktop().dispatcher().operatorInput([this] { form.navigation->RepoClick(); });
    host.renderer().flush();
    QCoreApplication::processEvents();

    const reports::ReportScreen& r = form.screens->Report;
    ASSERT_EQ(r.PageControl1.activePage(), &r.TabBranch);
    const QWidget* tab = host.widgetOf(QStringLiteral("TabBranch"));
    ASSERT_NE(tab, nullptr);
    std::vector<QRect> placed;
    for (const ui::Control* c : r.TabBranch.children()) {
        const QWidget* w = host.widgetOf(c->name());
        ASSERT_NE(w, nullptr) << c->name().toStdString();
        EXPECT_TRUE(tab->rect().contains(w->geometry())) << c->name().toStdString();
        for (const QRect& other : placed)
            EXPECT_FALSE(other.intersects(w->geometry())) << c->name().toStdString();
        placed.push_back(w->geometry());
    }
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/reportscreen.png");
    EXPECT_TRUE(host.grab().save(file)) << file.toStdString();
}

} // namespace
