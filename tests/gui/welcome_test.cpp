/*
 * Checks the main window as it stands after a login, without a database: the fixture sets the
 * rights, menu and visible panels by hand instead of signing in. Two tests use that prepared form
 * to look at the Welcome panel with its menu bar and to follow a click through to the report
 * screen. The third builds a fresh window for each display size and checks where the enlarging
 * step puts things. Widgets are found by the names of their controls, so a renamed control makes a
 * lookup fail.
 */
#include "app/displaylayout.h"
#include "gui/glyphset.h"
#include "gui/mainwindowhost.h"
#include "gui/renderer.h"
#include "shell/menubar.h"
#include "shell/welcomepanel.h"
#include "support/mainwindowfixture.h"
#include "ui/ui.h"

#include <QCoreApplication>
#include <QMenuBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

/** The main window after a head-office login, shown by the Qt renderer offscreen. */
class WelcomeGui : public testing::Test, protected testsupport::MainWindow
{
protected:
    WelcomeGui()
    {
        form.setCaption(QStringLiteral("VLM - INTRANET   Ver : 1.8.1.5"));
        // The glyph files must be in the program folder before loadGlyphs reads them through the
        // same paths below; the first test then expects an icon on the Members button.
        gui::glyphset::write(paths.programDir());
        shell::MenuBar::Context ctx;
        ctx.loginName = QStringLiteral("jdoe");
        ctx.userName = QStringLiteral("John Doe");
        ctx.userBranch = QStringLiteral("Head Office");
        // A string of 150 ones, given both to the menu rules and to the login, so that the two
        // work from the same rights.
        ctx.secureString = QString(150, QLatin1Char('1'));
        ctx.settings = &settings;
        form.login.SecureString = ctx.secureString;
        form.Menu->applyLoginRules(ctx);
        form.Welcome->loadGlyphs(paths);
        form.Welcome->BitBtn1.setEnabled(true);
        form.get<ui::Panel>("Welcome").show();
        form.get<ui::Panel>("Login").hide();
        form.get<ui::Panel>("ChangePass").hide();
        form.get<ui::Panel>("Welcome").bringToFront();
        form.setMenu(&form.Menu->MainMenu1);
    }
};

TEST_F(WelcomeGui, welcome_panel_with_its_glyphs_and_the_menu_bar_grabs_to_a_png)
{
    gui::MainWindowHost host(form);
    host.show();
    host.renderer().flush();
    QCoreApplication::processEvents();

    auto* members = host.findChild<QToolButton*>("BitBtn1");
    ASSERT_NE(members, nullptr);
    EXPECT_FALSE(members->icon().isNull()) << "the glyph bitmap was not shown";
    EXPECT_EQ(members->text(), "Members");
    auto* bar = host.menuBar();
    ASSERT_NE(bar, nullptr);
    QStringList menus;
    // Hidden menus stay in the bar as invisible actions, so only the visible ones are counted.
    for (QAction* a : bar->actions())
        if (a->isVisible())
            menus << a->text();
    EXPECT_EQ(menus.size(), 9) << menus.join(", ").toStdString();

    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/welcome.png");
    const QPixmap px = host.grab();
    EXPECT_GE(px.width(), 797);
    EXPECT_TRUE(px.save(file)) << file.toStdString();
}

TEST_F(WelcomeGui, clicking_reports_opens_the_report_screen_over_the_welcome_panel)
{
    gui::MainWindowHost host(form);
    host.show();
    host.renderer().flush();
    auto* reports = host.findChild<QToolButton*>("GoRepo");
    ASSERT_NE(reports, nullptr);
    // Clicks the Qt button itself rather than the control behind it, so the path from the widget
    // back to the form is tested too.
    reports->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.topPanel()->name(), "Report");
    EXPECT_TRUE(host.widgetOf("Report")->isVisible());
}

// The Welcome panel and the member screen laid out for a standard and a wide
// display, as the login leaves them, grabbed for a look.
TEST_F(WelcomeGui, the_enlarged_layouts_grab_the_welcome_panel_and_the_member_screen_to_pngs)
{
    for (const QSize display : {QSize(1024, 768), QSize(1920, 1080)}) {
        // A new window for each size, because the layout step moves controls and a second pass on
        // the same form would start from places already changed.
        testsupport::MainWindow w;
        w.desktop.setDisplaySize(display);
        app::ApplyDisplayLayout(w.form, 8, app::LayoutStep::Enlarge);
        w.form.get<ui::Panel>("Login").hide();
        w.form.get<ui::Panel>("ChangePass").hide();
        w.form.get<ui::Panel>("Welcome").show();
        w.form.get<ui::Panel>("Welcome").bringToFront();
        gui::MainWindowHost host(w.form);
        host.show();
        host.renderer().flush();
        QCoreApplication::processEvents();
        const QString size = QStringLiteral("%1x%2").arg(display.width()).arg(display.height());
        // Displays from 1360 pixels wide get the wide area: 1920 gives 1344 x 690, while 1024
        // gives 1004 x 690. The exit button below keeps one place in both.
        EXPECT_EQ(host.centralWidget()->size(), display.width() >= 1360 ? QSize(1344, 690) : QSize(1004, 690));
        const QWidget* exit = host.widgetOf(QStringLiteral("BitBtn11"));
        ASSERT_NE(exit, nullptr);
        EXPECT_EQ(exit->geometry().topLeft(), QPoint(894, 590));
        // Inside the Welcome panel's frame, clear of its right edge.
        EXPECT_LE(exit->geometry().right() + 8, host.widgetOf(QStringLiteral("Welcome"))->width())
            << exit->geometry().right();
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/");
        EXPECT_TRUE(host.grab().save(dir + QStringLiteral("layout-welcome-") + size + QStringLiteral(".png")));

        w.form.get<ui::Panel>("Members").show();
        w.form.get<ui::Panel>("Members").bringToFront();
        host.renderer().flush();
        QCoreApplication::processEvents();
        // The list has the same bounds at both sizes, so the wider window does not stretch it.
        EXPECT_EQ(host.widgetOf(QStringLiteral("LookHist"))->geometry(), QRect(5, 40, 974, 260));
        EXPECT_TRUE(host.grab().save(dir + QStringLiteral("layout-members-") + size + QStringLiteral(".png")));
    }
}

} // namespace
