// "New Tasks" on the window with the person filter dropped down, grabbed to
// a PNG beside the test program (the open list drawn over the window).
#include "gui/renderer.h"
#include "layoutfaults.h"
#include "shell/navigation.h"
#include "support/mainwindowfixture.h"
#include "tasks/taskmanagerscreen.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

using guitest::layoutFaults;
using guitest::lines;

// Puts four tasks and five users in the database, opens the task manager, lists the tasks and
// pictures the window with its person filter open. The task dates are counted from the fixed time
// below, which the fake clock also shows, so a task's being due or overdue does not depend on the
// real day. The picture is pieced together from two grabs, because an open combo list is a window
// of its own.
const QDateTime Now(QDate(2018, 3, 15), QTime(11, 20));

class NewTasksGui : public testsupport::DbTest, protected testsupport::MainWindow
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

TEST_F(NewTasksGui, new_tasks_with_the_person_filter_open)
{
    for (const char* name : {"Ann Smith", "Ben Dube", "Cara Nkosi", "Dan Moyo", "Eve Botha"})
        insert("users", {{"Name", name}, {"Code", QString::fromUtf8(name).left(3)}, {"LidNo", "1110"}});
    const struct
    {
        const char *from, *description, *priority;
        // Days from the fixed date to the end date: -2 ends on 13 March and is already past, 0
        // ends today at 17:00, 12 ends on 27 March.
        int endIn;
    } tasks[] = {
        {"Ben Dube", "Collect the urn at the depot", "Normal", 3},
        {"Cara Nkosi", "Call the Mokoena family", "High", 0},
        {"Dan Moyo", "Order coffin handles", "Low ", -2},
        {"Ann Smith", "Branch audit checklist", "Normal", 12},
    };
    // Tasks go to Ann Smith, who is signed in, except her own, which goes to Ben Dube. Comparing
    // through QLatin1String compares the text; two plain char pointers would compare addresses.
    for (const auto& task : tasks)
        insert("tasks", {{"taskfrom", task.from},
                         {"taskto1", task.from == QLatin1String("Ann Smith") ? "Ben Dube" : "Ann Smith"},
                         {"description", task.description},
                         {"recur", "0"},
                         {"startdate", QDateTime(Now.date().addDays(-3), QTime(8, 0))},
                         {"enddate", QDateTime(Now.date().addDays(task.endIn), QTime(17, 0))},
                         {"taskstat", "Not Started"},
                         {"taskprior", task.priority}});

    gui::MainWindowHost host(form);
    host.show();
    tasks::TaskManagerScreen& t = *form.Tasks;
    form.navigation->openTaskManager();
    t.lists.CheckBox548.click();
    // The count takes in the three tasks given to Ann and the one she gave to Ben.
    ASSERT_EQ(t.Label2672.caption(), "4");
    host.renderer().flush();
    QCoreApplication::processEvents();
    EXPECT_EQ(lines(layoutFaults(host, t.lists.Panel78)), "");

    auto* filter = qobject_cast<QComboBox*>(host.renderer().widget(t.lists.ComboBox274));
    ASSERT_NE(filter, nullptr);
    filter->showPopup();
    QCoreApplication::processEvents();
    // The view sits inside the popup's frame; window() climbs to the top-level widget, which has
    // the position and size to paint.
    QWidget* popup = filter->view()->window();
    ASSERT_TRUE(popup->isVisible());
    QPixmap shot = host.grab();
    {
        // The inner block ends the painter before the pixmap is saved.
        QPainter paint(&shot);
        // The popup's corner goes through screen coordinates into the host's: a popup at 340,260
        // over a host whose corner is at 100,50 is painted at 240,210.
        paint.drawPixmap(host.mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
    }
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/newtasks_filter.png");
    EXPECT_TRUE(shot.save(file)) << file.toStdString();
    filter->hidePopup();
}

} // namespace
