// The IR panel on "Last 20" over 25 numbered tasks, a few of them
// completed: laid out without faults, the open tasks' descriptions blue,
// grabbed to a PNG beside the test program.
#include "layoutfaults.h"
#include "support/mainwindowfixture.h"
#include "tasks/taskmanagerscreen.h"

#include <gtest/gtest.h>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

// Builds 25 tasks of one branch in January 2018, more than the twenty that the list is asked for,
// so that the limit has something to cut.
class IrNumbersGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(QDateTime(QDate(2018, 3, 14), QTime(10, 12)));
        insert("users", {{"Name", "Ann Smith"}, {"Code", "Ann Smith"}, {"LidNo", "1"}});
        // The next number follows on from the 25 tasks below, and the test looks for this 26 in
        // the label.
        insert("branch", {{"branchname", "Korvash"}, {"nextir", "26"}});
        const char* const statuses[] = {"In Progress", "Completed", "Deferred", "Not Started",
                                        "Waiting On Someone Else"};
        // Numbers are padded to four digits, so 7 becomes 0007/18. The status goes round by n % 5:
        // 1, 6, 11, 16 and 21 are Completed, 5 and 10 In Progress. The hour stays between 8 and
        // 16; task 25 is dated 25 January, 15:25:07.
        for (int n = 1; n <= 25; ++n)
            insert("tasks", {{"irnr", QStringLiteral("%1/18").arg(n, 4, 10, QLatin1Char('0'))},
                             {"taskfrom", "Ann Smith"},
                             {"taskto1", n % 2 ? "Ben Dube" : "Workshop_Admin"},
                             {"description", QStringLiteral("Incident %1 at Korvash").arg(n)},
                             {"taskstat", statuses[n % 5]},
                             {"taskdate", QDateTime(QDate(2018, 1, n), QTime(8 + n % 9, n, 7))}});
        signIn(params(), "Ann Smith", "Korvash");
    }
};

TEST_F(IrNumbersGui, last_20_fits_its_panel)
{
    gui::MainWindowHost host(form);
    host.show();
    tasks::TaskManagerScreen& t = *form.Tasks;
    t.taskman.show();
    t.taskman.bringToFront();
    t.Button660.click();
    t.irPanel.ComboBox335.choose("Last 20");
    // Two rows more than the twenty tasks. With no limit at work, the 25 tasks alone would already
    // exceed this.
    ASSERT_EQ(t.irPanel.sg82.rowCount(), 22);
    EXPECT_EQ(t.irPanel.Label2850.caption(), "Next IR Nr : 26");
    EXPECT_EQ(lines(layoutFaults(host, t.irPanel.Panel190)), "");
    grabTo(host, QStringLiteral("irnumbers_last20"));
}

} // namespace
