#include "gui/mainwindowhost.h"
#include "gui/renderer.h"
#include "shell/navigation.h"
#include "shell/screens.h"
#include "stock/orders.h"
#include "support/mainwindowfixture.h"

#include <QCoreApplication>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// The order screen as the Welcome panel's "Order Req" opens it for a
// Korvash operator, "Assigned to me - Waiting" filled.
class OrderScreenGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        insert("branch", {{"branchname", "Head Office"}});
        signIn(params(), QStringLiteral("Sipho Dlamini"), QStringLiteral("Korvash"));
        form.get<ui::Panel>("Login").hide();
        const struct
        {
            const char* from;
            const char* to;
            int day;
        } requests[] = {{"Lindiwe Mokoena", "Korvash", 2}, {"Pieter van Wyk", "Sipho Dlamini", 5},
                        {"Sipho Dlamini", "Workshop", 6},  {"Anna Botha", "Korvash", 9}};
        for (const auto& r : requests) {
            stock::NewOrder o;
            o.from = QString::fromUtf8(r.from);
            o.to = QString::fromUtf8(r.to);
            o.date = QDate(2018, 3, r.day);
            o.lines = {{"Toner", "2", "", "", "", "", "0.00"}};
            stock::CreateOrder(db(), o);
        }
        stock::AuthoriseOrder(db(), 2, QStringLiteral("Pieter van Wyk"));
    }
};

TEST_F(OrderScreenGui, assigned_to_me_waiting_grabs_to_a_png_with_its_controls_inside_the_screen)
{
    gui::MainWindowHost host(form);
    host.show();
    form.desktop().dispatcher().operatorInput([this] { form.navigation->BitBtn17Click(); });
    host.renderer().flush();
    QCoreApplication::processEvents();

    auto* grid = qobject_cast<QTableWidget*>(host.widgetOf(QStringLiteral("SG5")));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->item(0, 0)->text(), "From");
    EXPECT_EQ(grid->item(1, 0)->text(), "Lindiwe Mokoena");
    EXPECT_EQ(grid->item(2, 1)->text(), "Sipho Dlamini");
    EXPECT_EQ(grid->item(3, 2)->text(), "09/03/2018");
    EXPECT_TRUE(grid->isColumnHidden(7) || grid->columnWidth(7) == 0) << "the id column";

    const QWidget* screen = host.widgetOf(QStringLiteral("OrderPan"));
    ASSERT_NE(screen, nullptr);
    for (const ui::Control* c : form.screens->OrderPan.OrderPan.children()) {
        const QWidget* w = host.widgetOf(c->name());
        if (c->name().isEmpty() || !w || !w->isVisible())
            continue;
        EXPECT_TRUE(screen->rect().contains(w->geometry())) << c->name().toStdString();
    }

    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/orderscreen.png");
    EXPECT_TRUE(host.grab().save(file)) << file.toStdString();
}

// The capture form with three lines, the asset answered "Yes", a
// replacement and no stock at the supplier: every field of the form shown.
TEST_F(OrderScreenGui, the_capture_form_with_three_lines_and_the_answers_grabs_to_a_png_whole)
{
    insert("branch", {{"branchname", "Korvash"}});
    insert("stock", {{"stockcode", "PCA12"}, {"description", "Toner black"}, {"branch", "Korvash"}, {"onhand", "5"}});
    insert("stock", {{"stockcode", "STA01"}, {"description", "Paper A4"}, {"branch", "Korvash"}, {"onhand", "40"}});
    gui::MainWindowHost host(form);
    host.show();
    stock::OrderScreen& o = form.screens->OrderPan;
    form.desktop().dispatcher().operatorInput([this] { form.navigation->BitBtn17Click(); });
    o.But76.click();
    o.OrderTo.choose(QStringLiteral("Head Office"));
    const struct
    {
        const char* item;
        const char* amount;
        const char* price;
    } lines[] = {{"Toner black", "2", "450"}, {"Paper A4", "10", "62.5"}, {"Other", "1", ""}};
    for (const auto& l : lines) {
        o.combobox37.choose(QString::fromLatin1(l.item));
        if (o.OrderOtherDesc.visible())
            o.OrderOtherDesc.type(QStringLiteral("Desk lamp"));
        o.OrderAmount.type(QString::fromLatin1(l.amount));
        o.OrderPrice.type(QString::fromLatin1(l.price));
        o.AddOrdItem.click();
    }
    o.combobox37.choose(QStringLiteral("Toner black"));
    o.ComboBox180.choose(QStringLiteral("Yes"));
    o.ComboBox181.choose(QStringLiteral("Yes"));
    o.ComboBox182.choose(QStringLiteral("No"));
    o.OrderWaitPeriod.type(QStringLiteral("Two weeks"));
    o.OrderCompany.type(QStringLiteral("Office World"));
    o.OrderComments.setText(QStringLiteral("For the front office"));
    host.renderer().flush();
    QCoreApplication::processEvents();

    auto* grid = qobject_cast<QTableWidget*>(host.widgetOf(QStringLiteral("OrdGrid")));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->item(0, 0)->text(), "Category");
    EXPECT_EQ(grid->item(2, 5)->text(), "62.50");
    EXPECT_EQ(grid->item(3, 2)->text(), "Desk lamp");
    const QWidget* panel = host.widgetOf(QStringLiteral("Panel25"));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    for (const char* shown : {"ComboBox181", "OrderIrNr", "OrderOldAsset", "OrderNewAsset", "OrderWaitPeriod"}) {
        const QWidget* w = host.widgetOf(QString::fromLatin1(shown));
        ASSERT_NE(w, nullptr) << shown;
        EXPECT_TRUE(w->isVisible()) << shown;
    }
    for (const ui::Control* c : o.Panel25.children()) {
        const QWidget* w = host.widgetOf(c->name());
        if (c->name().isEmpty() || !w || !w->isVisible())
            continue;
        EXPECT_TRUE(panel->rect().contains(w->geometry())) << c->name().toStdString();
    }

    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/ordercapture.png");
    EXPECT_TRUE(host.grab().save(file)) << file.toStdString();
}

} // namespace
