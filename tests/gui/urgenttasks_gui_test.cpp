// The task manager as it opens, on "Urgent Tasks", and then on "Training
// Tasks", each grabbed to a PNG beside the test program.
#include "gui/mainwindowhost.h"
#include "gui/renderer.h"
#include "layoutfaults.h"
#include "shell/navigation.h"
#include "support/mainwindowfixture.h"
#include "tasks/taskmanagerscreen.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

using guitest::layoutFaults;
using guitest::lines;

// Opens the task manager over four stored tasks and checks its count, its layout and its look,
// first as it opens and then with the training box ticked. Dates are counted from this fixed
// moment, which SetUp also gives to the fake clock, so the lists come out the same on any day. The
// rows must be stored before the manager is opened.
const QDateTime Now(QDate(2018, 3, 15), QTime(11, 20));

class UrgentTasksGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(Now);
        signIn(params(), "Ann Smith", "Korvash");
    }
};

TEST_F(UrgentTasksGui, the_task_manager_opens_on_the_urgent_list)
{
    const struct
    {
        const char *from, *to, *description, *priority, *train;
        // Days from Now to the review; the end date is one day later. With 4, the review falls on
        // 19 March at 10:00 and the end on 20 March at 17:00.
        int reviewIn;
    } tasks[] = {
        {"Ann Smith", "Ben Dube", "Confirm the hearse for Saturday", "High", "N", 3},
        {"Ben Dube", "Ann Smith", "Collect the death certificate", "Normal", "N", 4},
        {"Cara Nkosi", "Ann Smith", "Phone the Mokoena family back", "Very Urgent", "Y", 4},
        {"Dan Moyo", "Ann Smith", "Read the new claims procedure", "Low ", "Y", 9},
    };
    for (const auto& task : tasks)
        insert("tasks", {{"taskfrom", task.from},
                         {"taskto1", task.to},
                         {"description", task.description},
                         {"recur", "0"},
                         {"startdate", QDateTime(Now.date().addDays(-2), QTime(8, 0))},
                         {"revdate", QDateTime(Now.date().addDays(task.reviewIn), QTime(10, 0))},
                         {"enddate", QDateTime(Now.date().addDays(task.reviewIn + 1), QTime(17, 0))},
                         {"taskstat", "In Progress"},
                         {"taskprior", task.priority},
                         {"train", task.train}});

    gui::MainWindowHost host(form);
    host.show();
    tasks::TaskManagerScreen& t = *form.Tasks;
    form.navigation->openTaskManager();
    ASSERT_EQ(t.lists.Label1513.caption(), "Urgent Tasks");
    ASSERT_EQ(t.Label2672.caption(), "3");
    // A null box means the screen is taken as it opened. That shot has to come first, because the
    // click in the second one changes the list. The names begin with a slash as they are joined
    // straight to the directory.
    const struct
    {
        const char* file;
        ui::CheckBox* box;
    } shots[] = {{"/urgenttasks_open.png", nullptr}, {"/trainingtasks.png", &t.lists.CheckBox602}};
    for (const auto& shot : shots) {
        if (shot.box)
            shot.box->click();
        host.renderer().flush();
        QCoreApplication::processEvents();
        // An expectation, not an assertion, so the picture is still saved when the layout has
        // faults.
        EXPECT_EQ(lines(layoutFaults(host, t.lists.Panel78)), "") << shot.file;
        const QString file = QCoreApplication::applicationDirPath() + QLatin1String(shot.file);
        EXPECT_TRUE(host.grab().save(file)) << file.toStdString();
    }
    // Read after the loop, with the training box still ticked: two of the four rows have train set
    // to "Y".
    EXPECT_EQ(t.Label2672.caption(), "2");
}

} // namespace
