// The Monitor tab of the report screen as a supervisor sees it: three
// cashiers on the list and the refusal panel over it after a cashier of
// another branch was asked for, checked for overlaps and grabbed to a PNG.

#include "gui/mainwindowhost.h"
#include "gui/renderer.h"
#include "layoutfaults.h"
#include "reports/reportscreen.h"
#include "shell/tform1.h"
#include "support/mainwindowfixture.h"
#include "ui/ui.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Fixture for a supervisor whose UserLock is Korvash, the branch of three of the four cashiers in
// the test. The clock stands at 09:58 on 15 March 2024.
class CashierMonitorWindow : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(QDateTime(QDate(2024, 3, 15), QTime(9, 58)));
        signIn(params(), QStringLiteral("Sue Super"), QStringLiteral("Korvash"));
        form.login.UserLock = QStringLiteral("Korvash");
        form.get<ui::Panel>("Login").hide();
    }
};

TEST_F(CashierMonitorWindow, three_cashiers_listed_and_the_refusal_shown_over_them)
{
    QStringList names;
    // The fourth cashier is of Dravell, outside the supervisor's branch. The name is appended
    // first because Code is made from names.last(), as in "ann mokoena".
    for (const auto& [name, branch, on] : {std::tuple{"Ann Mokoena", "Korvash", "Y"},
                                           std::tuple{"Ben Dlamini", "Korvash", "N"},
                                           std::tuple{"Cid Naidoo", "Korvash", "Y"},
                                           std::tuple{"Dan Pillay", "Dravell", "Y"}}) {
        names << QString::fromLatin1(name);
        insert("users", {{"Name", name}, {"Code", names.last().toLower()}, {"Branch", branch}, {"LoggedOn", on},
                         {"LidNo", "1"}});
    }
    reports::ReportScreen& s = *form.Report;
    s.ComboBox17.setItems(names);
    gui::MainWindowHost host(form);
    host.show();
    s.Report.show();
    s.Report.bringToFront();
    s.PageControl1.choose(s.TabMon);
    // The order matters: the three Korvash cashiers fill rows 1 to 3, and the Dravell one comes
    // last, so the refusal panel is still up when the window is grabbed.
    for (const QString& name : names) {
        s.ComboBox17.choose(name);
        s.Monitor.AddGrid.click();
    }
    // Column 2 of the first two rows is filled by hand, so the picture shows amounts without any
    // receipts in the database.
    s.Mongrid.setCell(2, 1, QStringLiteral("R 1250"));
    s.Mongrid.setCell(2, 2, QStringLiteral("R 0"));
    // The refusal has to come as a panel on the tab, not as a desktop error.
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    ASSERT_TRUE(s.Monitor.Panel11.visible());
    EXPECT_EQ(s.Mongrid.cell(0, 3), "Cid Naidoo");
    guitest::grabTo(host, QStringLiteral("cashier-monitor"));
    // Panel11 lies over the list on purpose, so it is named as an exception here and checked by
    // itself on the next line.
    EXPECT_EQ(guitest::lines(guitest::layoutFaults(host, s.TabMon, {QStringLiteral("Panel11")})), "");
    EXPECT_EQ(guitest::lines(guitest::layoutFaults(host, s.Monitor.Panel11)), "");
    // Asks the Qt widget itself, since the panel's own visible flag says nothing of what the
    // renderer did with it.
    EXPECT_TRUE(host.renderer().widget(s.Monitor.Panel11)->isVisible());
}

} // namespace
