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

} // namespace
