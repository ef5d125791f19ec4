/*
 * Checks the trip screen in its open, completed, report and passenger views for layout faults and,
 * in the second test, for the caption over the open trips. SetUp stores three open trips, their
 * branches and two vehicles; each test then builds a host window and opens the screen from the
 * menu. The first test acts on the model through the dispatcher, while the second clicks the Qt
 * widgets with the mouse, flushing the renderer before it looks at them.
 */
#include "fleet/fleetscreens.h"
#include "fleet/tripscreen.h"
#include "layoutfaults.h"
#include "shell/tform1.h"
#include "support/mainwindowfixture.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

// The trip screen's completed view, its report panel and its passenger list
// as the workshop opens them, on a few trips.
class TripListsGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(QDateTime(QDate(2026, 12, 17), QTime(9, 7, 3)));
        signIn(params(), QStringLiteral("Thandi"), QStringLiteral("Workshop"));
        form.get<ui::Panel>("Login").hide();
        const QDateTime open(QDate(2006, 1, 1), QTime(1, 1));
        const char* passengers[] = {"Ann Dube", "Pieter Nel", "Sara Mokoena"};
        int i = 0;
        for (const char* branch : {"Korvash", "Dravell", "Saltrey"}) {
            // The counter spreads the trips: Korvash gets 10 December and the first passenger,
            // Dravell the 11th and the second, Saltrey the 12th and the third.
            insert("trip", {{"branch", branch}, {"timeauth", QDateTime(QDate(2026, 12, 16), QTime(15, 0))},
                            {"authby", "Thandi Mokoena"}, {"driver", "Sipho Dlamini"}, {"vehreg", "ND 123-456"},
                            {"timestart", QDateTime(QDate(2026, 12, 10 + i), QTime(8, 5, 9))}, {"reason", "Banking"},
                            {"timeend", open}, {"pass1", passengers[i]}});
            insert("branch", {{"branchname", branch}});
            ++i;
        }
        for (const char* reg : {"ND 123-456", "NP 56-789"})
            insert("vehicle", {{"RegNr", reg}, {"Available", "Y"}});
    }

    void operate(const std::function<void()>& action) { form.desktop().dispatcher().operatorInput(action); }
    // Bound when the fixture is constructed, before SetUp runs, so the form must already own its
    // fleet screens by then.
    fleet::TripScreen& t = form.fleetScreens->tripauth;
};

TEST_F(TripListsGui, completed_view_reports_and_passengers_grab_to_pngs_and_lay_out_cleanly)
{
    gui::MainWindowHost host(form);
    host.show();

    operate([this] { form.get<ui::MenuItem>(QStringLiteral("ripAuth1")).click(); });
    operate([this] { t.Button182.click(); });
    ASSERT_TRUE(t.sg35.visible());
    grabTo(host, QStringLiteral("triplists-completed"));
    EXPECT_EQ(lines(layoutFaults(host, t.tripauth)), "");

    // Button182 switches between the two lists, so this second click goes back to the open trips
    // before the report panel is opened.
    operate([this] { t.Button182.click(); });
    operate([this] { t.Button106Click(); });
    ASSERT_TRUE(t.Panel61.visible());
    grabTo(host, QStringLiteral("triplists-reports"));
    // The panel lies over the screen on purpose, so it is named as an exception here and then
    // checked on its own.
    EXPECT_EQ(lines(layoutFaults(host, t.tripauth, {"Panel61"})), "");
    EXPECT_EQ(lines(layoutFaults(host, t.Panel61)), "");

    operate([this] { t.Button133Click(); });
    ASSERT_TRUE(t.Panel100.visible());
    grabTo(host, QStringLiteral("triplists-passengers"));
    EXPECT_EQ(lines(layoutFaults(host, t.tripauth, {"Panel100"})), "");
    EXPECT_EQ(lines(layoutFaults(host, t.Panel100)), "");
}

/** The shown label of the window with exactly this text, or null. */
QLabel* shownLabel(gui::MainWindowHost& host, const QString& text)
{
    // Hidden labels are passed over, and the text must match to the last character, including the
    // trailing space in the caption the test asks for.
    for (QLabel* l : host.findChildren<QLabel*>())
        if (l->text() == text && l->isVisible())
            return l;
    return nullptr;
}

TEST_F(TripListsGui, the_trips_not_completed_are_captioned_while_they_are_listed)
{
    gui::MainWindowHost host(form);
    host.show();
    operate([this] { form.get<ui::MenuItem>(QStringLiteral("ripAuth1")).click(); });
    host.renderer().flush();
    QWidget* grid = host.widgetOf(QStringLiteral("sg34"));
    const QLabel* caption = shownLabel(host, QStringLiteral("Trips Not Completed "));
    ASSERT_NE(caption, nullptr);
    // Just above the list, over its left edge.
    const QRect c(caption->mapTo(&host, QPoint(0, 0)), caption->size());
    // Both rectangles are taken in host coordinates, so they can be compared whatever the parents
    // of the two widgets. QRect::bottom() is top + height - 1: a caption 20 high at y 100 ends at
    // 119, so the list may start from 119 to 127.
    const QRect g(grid->mapTo(&host, QPoint(0, 0)), grid->size());
    EXPECT_LE(c.bottom(), g.top());
    EXPECT_LE(g.top() - c.bottom(), 8);
    EXPECT_EQ(c.left(), g.left());

    // The completed view in its place has no such caption; back to the open trips, it is there again.
    QTest::mouseClick(host.widgetOf(QStringLiteral("Button182")), Qt::LeftButton);
    host.renderer().flush();
    ASSERT_TRUE(t.sg35.visible());
    EXPECT_EQ(shownLabel(host, QStringLiteral("Trips Not Completed ")), nullptr);
    QTest::mouseClick(host.widgetOf(QStringLiteral("Button182")), Qt::LeftButton);
    host.renderer().flush();
    ASSERT_TRUE(t.sg34.visible());
    EXPECT_NE(shownLabel(host, QStringLiteral("Trips Not Completed ")), nullptr);
    grabTo(host, QStringLiteral("triplists-open"));
    EXPECT_EQ(lines(layoutFaults(host, t.tripauth)), "");
}

} // namespace
