// The new task form with the balloon "Save" shows over "Assign To :" for a
// typed name, drawn over the window and gone after its four seconds, grabbed
// to a PNG beside the test program.
#include "layoutfaults.h"
#include "support/mainwindowfixture.h"
#include "tasks/taskmanagerscreen.h"

#include <gtest/gtest.h>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

// Saves a new task with a typed name that matches neither stored user, then follows the balloon
// this raises until it goes. Time comes from the fake clock, so the balloon's four seconds pass in
// one call without waiting. After each change the renderer is flushed and Qt's events are
// processed before the widgets are read.
class NewTaskGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(QDateTime(QDate(2018, 3, 14), QTime(10, 12)));
        for (const char* name : {"Ann Smith", "Ben Dube"})
            insert("users", {{"Name", name}, {"Code", name}, {"LidNo", "1"}});
        insertCodes(43, 1, {"HOD", "Cashier"});
        signIn(params(), "Ann Smith", "Korvash");
    }
};

TEST_F(NewTaskGui, the_assign_to_balloon_lies_under_its_box_until_its_time_is_up)
{
    gui::MainWindowHost host(form);
    host.show();
    tasks::TaskManagerScreen& t = *form.Tasks;
    t.taskman.show();
    t.taskman.bringToFront();
    t.Button162.click();
    t.newTaskForm.ComboBox65.type("Ben typed");
    t.newTaskForm.Edit339.type("Fix the roof");
    t.newTaskForm.Button165.click();
    host.renderer().flush();
    QCoreApplication::processEvents();

    auto* balloon = host.findChild<QWidget*>("BalloonHint1");
    QWidget* box = host.renderer().widget(t.newTaskForm.ComboBox65);
    ASSERT_TRUE(balloon);
    ASSERT_TRUE(box);
    EXPECT_TRUE(balloon->isVisible());
    // The box is mapped into the central widget because the balloon's geometry() is relative to
    // its own parent; the comparison needs both to share one origin.
    const QRect under = QRect(box->mapTo(host.centralWidget(), QPoint()), box->size());
    // The box is stretched four pixels down, so a balloon starting just below it still counts:
    // with a bottom row of 39, a top at 43 passes and one at 44 fails.
    EXPECT_TRUE(balloon->geometry().intersects(under.adjusted(0, 0, 0, 4))) << "its point touches the box";
    EXPECT_GE(balloon->geometry().top(), under.center().y()) << "below the box's middle";
    EXPECT_EQ(lines(layoutFaults(host, t.newTaskForm.Panel77)), "");
    grabTo(host, QStringLiteral("newtask_balloon"));

    desktop.fakeClock().advance(4000);
    host.renderer().flush();
    QCoreApplication::processEvents();
    // The earlier pointer is read again, so the balloon has to be hidden, not deleted, when its
    // time is up.
    EXPECT_FALSE(balloon->isVisible());
}

} // namespace
