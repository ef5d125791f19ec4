// The driver vehicle inspection as the Qt renderer shows it: each of its
// four tabs with a few answers, the defect report and the report panel,
// every control whole and apart; screenshots beside the test program.

#include "fleet/fleetscreens.h"
#include "fleet/vehicleinspectionscreen.h"
#include "layoutfaults.h"
#include "shell/tform1.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

// DbTest is the first base, so it is constructed before MainWindow and destroyed after it.
// Protected inheritance still lets the TEST_F body use form and desktop, because each test is a
// class derived from this one.
class VehicleInspectionGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so the failure has
        // to be tested for here before rows are inserted.
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(QDateTime(QDate(2024, 7, 9), QTime(8, 5)));
        // The test picks exactly this registration number in ComboBox60 and this driver's name in
        // ComboBox61, so the rows and the choices must change together.
        insert("vehicle", {{"RegNr", "ND 123-456"}, {"regdate", QDate(2025, 2, 28)}});
        insert("users", {{"Name", "Lebo Mokoena"}, {"Code", "drv1"}, {"driver", "Y"}, {"driverex", QDate(2026, 1, 1)}});
        signIn(params(), QStringLiteral("Sipho"), QStringLiteral("Workshop"));
        form.get<ui::Panel>("Login").hide();
    }
};

TEST_F(VehicleInspectionGui, each_tab_the_defect_report_and_the_report_panel_show_whole_and_apart)
{
    gui::MainWindowHost host(form);
    host.show();
    fleet::VehicleInspectionScreen& s = form.fleetScreens->vehinsp;
    form.get<ui::MenuItem>(QStringLiteral("Vehicle1")).click();
    grabTo(host, QStringLiteral("vehicle-inspection"));
    // The three panels named here are each checked by themselves further down, after the steps
    // that lead to them.
    EXPECT_EQ(lines(layoutFaults(host, s.vehinsp, {"Panel68", "Panel69", "Panel70"})), "");

    s.Button124.click();
    s.ComboBox60.focus();
    s.ComboBox60.choose(QStringLiteral("ND 123-456"));
    s.ComboBox61.focus();
    s.ComboBox61.choose(QStringLiteral("Lebo Mokoena"));
    s.RichEdit14.type("Tyres worn on the left");
    grabTo(host, QStringLiteral("vehicle-inspection-reports"));
    EXPECT_EQ(lines(layoutFaults(host, s.InspTab4)), "");
    EXPECT_EQ(lines(layoutFaults(host, s.Panel68)), "");

    ui::TabSheet* tabs[] = {&s.InspTab1, &s.InspTab2, &s.InspTab3};
    ui::ScrollBox* areas[] = {&s.InspItems1, &s.InspItems2, &s.InspItems3};
    // Question numbers by tab: the entry at index t goes with tabs[t] and areas[t], so the three
    // arrays must keep one order. Numbers 4 and 92 are absent, as the test answers those with No.
    const std::vector<int> answered[] = {{1, 2, 3, 7, 13, 21, 24, 25, 28}, {37, 40, 43, 53, 54, 62}, {73, 87, 96, 97, 102}};
    for (int t = 0; t < 3; ++t) {
        s.PageControl3.choose(*tabs[t]);
        for (int p : answered[t])
            s.yesBox(p).toggle();
        if (t == 0) { // a fault with its report written
            s.noBox(4).toggle();
            s.RichEdit15.type("Fluid below the mark");
            s.Edit322.type("120450");
            s.Button135.click();
            // The No answer has to survive the writing of its report; otherwise the grab below
            // would picture the tab without its fault.
            ASSERT_TRUE(s.noBox(4).checked());
        }
        grabTo(host, QStringLiteral("vehicle-inspection-tab%1").arg(t + 1));
        EXPECT_EQ(lines(layoutFaults(host, *tabs[t])), "") << t + 1;
        EXPECT_EQ(lines(layoutFaults(host, *areas[t])), "") << t + 1;
        // A child fits without scrolling when its far edge stays inside the area: one at left 10
        // and 300 wide needs an area at least 310 wide.
        for (const ui::Control* c : areas[t]->children()) {
            EXPECT_LE(c->left() + c->width(), areas[t]->width()) << c->caption().toStdString() << " needs no scrolling";
            EXPECT_LE(c->top() + c->height(), areas[t]->height()) << c->caption().toStdString() << " needs no scrolling";
            EXPECT_EQ(lines(layoutFaults(host, *c)), "");
            for (const ui::Control* g : c->children())
                if (dynamic_cast<const ui::GroupBox*>(g)) {
                    EXPECT_EQ(lines(layoutFaults(host, *g)), "");
                }
        }
    }

    s.PageControl3.choose(s.InspTab3);
    s.noBox(92).toggle();
    ASSERT_TRUE(s.Panel70.visible());
    s.RichEdit15.type("The jack is missing");
    grabTo(host, QStringLiteral("vehicle-inspection-defect"));
    EXPECT_EQ(lines(layoutFaults(host, s.Panel70)), "");
    s.Button134.click();

    s.Button126.click();
    s.Button125.click();
    grabTo(host, QStringLiteral("vehicle-inspection-report-run"));
    EXPECT_EQ(lines(layoutFaults(host, s.Panel69)), "");
}

} // namespace
