/*
 * Drives two stocktake pages of the main form in a shown window and checks each one's layout once
 * it is filled. Each test inserts its stock rows, shows the host, opens its page through a menu
 * item and enters the answers. Both end in grab, which checks and saves the page as it then
 * stands, so the entries must come before it. The fixture signs Sipho in at Korvash and holds the
 * clock at 15 March 2018, 09:00.
 */
#include "gui/mainwindowhost.h"
#include "gui/renderer.h"
#include "layoutcheck.h"
#include "shell/tform1.h"
#include "stock/stocktakescreen.h"
#include "support/mainwindowfixture.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// Both stocktake pages filled as an operator leaves them before pressing
// Update or Save, checked for fit and grabbed to PNGs.
class StocktakeGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so this test keeps
        // the sign-in from running on a failed set-up.
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Sipho"), QStringLiteral("Korvash"));
        form.get<ui::Panel>("Login").hide();
        desktop.fakeClock().set(QDateTime(QDate(2018, 3, 15), QTime(9, 0)));
    }

    void grab(gui::MainWindowHost& host, const ui::Control& page, const char* file)
    {
        // Flushing and processing events first lets pending changes reach the widgets before they
        // are measured. The checks are EXPECTs, so the picture is saved even when the layout check
        // reports something.
        host.renderer().flush();
        QCoreApplication::processEvents();
        EXPECT_EQ(layoutcheck::lines(layoutcheck::faults(host.renderer(), page)), "");
        EXPECT_TRUE(host.grab().save(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(file)));
    }
};

TEST_F(StocktakeGui, the_practice_count_with_nineteen_items_and_counts_typed_fits_and_grabs_to_a_png)
{
    for (int i = 1; i <= 21; ++i)
        insert("stock", {{"stockcode", QStringLiteral("CF%1").arg(i, 3, 10, QLatin1Char('0'))},
                         {"description", QStringLiteral("Coffin %1, Kiaat Casket Halfview De Luxe").arg(i)},
                         {"branch", "Korvash"},
                         {"onhand", "2"}});
    gui::MainWindowHost host(form);
    host.show();
    form.get<ui::MenuItem>(QStringLiteral("StocktakeDemo1")).click();
    stock::StocktakePage& p = *form.Stocktake;
    for (int k = 0; k < 12; ++k)
        p.counts[std::size_t(k)]->type(QString::number(k % 4));
    grab(host, p.stocktake, "stocktake.png");
}

TEST_F(StocktakeGui, the_unit_stocktake_with_its_control_item_and_answers_fits_and_grabs_to_a_png)
{
    for (int i = 1; i <= 3; ++i)
        insert("stock", {{"stockcode", QStringLiteral("CF%1").arg(i, 3, 10, QLatin1Char('0'))},
                         {"description", QStringLiteral("Kiaat Halfview %1").arg(i)},
                         {"branch", "Korvash"},
                         {"onhand", QString::number(10 - i)}});
    for (int i = 1; i <= 20; ++i)
        insert("stockitem", {{"itemnr", QStringLiteral("vlmg%1/18").arg(i, 3, 10, QLatin1Char('0'))},
                             {"stockcode", QStringLiteral("CF%1").arg(1 + i % 3, 3, 10, QLatin1Char('0'))},
                             {"description", QStringLiteral("Kiaat Halfview %1").arg(1 + i % 3)},
                             {"branch", "Korvash"}});
    form.login.UserBranch = QStringLiteral("Korvash");
    stock::UnitStocktakePage& p = *form.Stocktake2;
    // Set before the click opens the page: with fixed answers, 1 for a highest of 8 and 33
    // otherwise, the label below can be compared as an exact text.
    p.draw = [](int highest) { return highest == 8 ? 1 : 33; };
    gui::MainWindowHost host(form);
    host.show();
    form.get<ui::MenuItem>(QStringLiteral("Stoctake21")).click();
    ASSERT_EQ(p.Label2927.caption(), "099/16 CF002 Kiaat Halfview 2");
    for (int k = 0; k < 10; ++k) {
        p.conditions[std::size_t(k)]->choose(k % 3);
        // Choices 0 and 1 also get a number and a tag, while choice 2 (k = 2, 5, 8) leaves both
        // alone. For k = 3 the choices are condition 0, number 1 and tag 1.
        if (k % 3 != 2) {
            p.numbers[std::size_t(k)]->choose(k % 2);
            p.tags[std::size_t(k)]->choose((k / 2) % 2);
        }
    }
    grab(host, p.Panel80, "stocktake2.png");
}

} // namespace
