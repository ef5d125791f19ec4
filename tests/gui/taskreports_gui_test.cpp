// The task report panel after a run and the "My Ideas" page, each whole on
// the screen and grabbed to a PNG beside the test program.
#include "layoutfaults.h"
#include "platform/paths.h"
#include "support/mainwindowfixture.h"
#include "tasks/taskmanagerscreen.h"

#include <QDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

// Both tests start from the state SetUp leaves: a user signed in at Korvash and the task manager
// in front. They then drive the screen's controls directly and check one panel.
class TaskReportsGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the inserts would run on a half-made fixture.
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(QDateTime(QDate(2018, 3, 14), QTime(14, 5, 9)));
        ASSERT_TRUE(QDir().mkpath(paths.toLocal("c:\\reports")));
        for (const char* name : {"Ann Smith", "Ben Dube"})
            insert("users", {{"Name", name}, {"Code", name}, {"LidNo", "1"}, {"Branch", "Korvash"}});
        insertCodes(43, 1, {"HOD", "Workshop_Official_not_on_call"});
        signIn(params(), QStringLiteral("Ann Smith"), "Korvash");
        form.login.SecureString = testsupport::rightsWithout({83});
        host = std::make_unique<gui::MainWindowHost>(form);
        host->show();
        tasks::TaskManagerScreen& t = *form.Tasks;
        t.taskman.show();
        t.taskman.bringToFront();
    }

    // Built in SetUp once the sign-in and the rights are in place. As a member of the derived
    // class it is destroyed before the form it draws, which belongs to a base.
    std::unique_ptr<gui::MainWindowHost> host;
};

TEST_F(TaskReportsGui, the_report_panel_after_a_run)
{
    tasks::TaskManagerScreen& t = *form.Tasks;
    t.Button147.click();
    ASSERT_TRUE(t.reports.taskrep.visible());
    t.reports.ComboBox98.choose("Waiting On Someone Else");
    t.reports.ComboBox97.choose("Korvash");
    t.reports.Button179.click();
    ASSERT_EQ(t.reports.Label1551.caption(), "Done ! New Report ?");
    // Comparing the joined faults with an empty string, not just counting them, makes a failure
    // print them.
    EXPECT_EQ(lines(layoutFaults(*host, t.reports.taskrep)), "");
    grabTo(*host, QStringLiteral("taskreports_run"));
}

TEST_F(TaskReportsGui, the_ideas_page)
{
    tasks::TaskManagerScreen& t = *form.Tasks;
    t.Button639.click();
    ASSERT_TRUE(t.ideas.Panel184.visible());
    t.ideas.Memo35.type("A second hearse for Dravell\r\nPaint the chapel before winter\r\nFewer forms at the counter");
    EXPECT_EQ(lines(layoutFaults(*host, t.ideas.Panel184)), "");
    grabTo(*host, QStringLiteral("myideas"));
}

} // namespace
