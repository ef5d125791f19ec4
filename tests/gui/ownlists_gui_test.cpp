// The tasks the operator created, and the list a click on the task marquee
// opens, on the window: grabbed to PNGs beside the test program.
#include "layoutfaults.h"
#include "support/mainwindowfixture.h"
#include "tasks/taskmanagerscreen.h"
#include "ui/scrollingtext.h"

#include <gtest/gtest.h>

// Named: the test files of this folder are compiled together.
namespace ownlists_gui_test {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

// The task with endIn 0 ends at 17:00 on this same day, so at 14:30:15 it is due today but not yet
// past.
const QDateTime Now(QDate(2018, 3, 20), QTime(14, 30, 15));
const QString Me = QStringLiteral("Ann Smith");

// Three of the six tasks are from Ann and three are to her, so each test expects the count 3 from
// a different half of the rows. SetUp stores them with the operator already signed in; the tests
// build the window afterwards.
class OwnListsGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // An ASSERT that fails in the base SetUp leaves only that function, so the failure has to
        // be asked for here before the database is used.
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(Now);
        signIn(params(), Me, "Korvash");
        const QDateTime started(QDate(2018, 3, 1), QTime(8, 0));
        const struct
        {
            const char *from, *to, *description, *recur, *slotStatus;
            int endIn;
        } tasks[] = {
            {"Ann Smith", "Cara Nkosi", "Book the chapel for Friday", "0", nullptr, 2},
            {"Ann Smith", "Dan Moyo", "Collect the death certificate", "0", "Completed", -1},
            {"Ann Smith", "Ben Dube", "Service the hearse", "1", nullptr, 40},
            {"Ben Dube", "Ann Smith", "Order wreaths for the Mokoena family", "0", nullptr, 0},
            {"Cara Nkosi", "Ann Smith", "Check the cold room log", "1", nullptr, 30},
            {"Dan Moyo", "Ann Smith", "Phone the florist", "0", nullptr, 5},
        };
        // A null slotStatus is stored as data::null. The end date is counted from the clock's day:
        // endIn -1 gives 19 March 2018 at 17:00, endIn 40 gives 29 April.
        for (const auto& task : tasks)
            insert("tasks", {{"taskfrom", task.from},
                             {"taskto1", task.to},
                             {"description", task.description},
                             {"recur", task.recur},
                             {"startdate", started},
                             {"enddate", QDateTime(Now.date().addDays(task.endIn), QTime(17, 0))},
                             {"recurdate1", Now.addDays(-1)},
                             {"taskstat1", task.slotStatus ? data::Value(QString::fromLatin1(task.slotStatus)) : data::Value(data::null)},
                             {"taskstat", "In Progress"},
                             {"taskprior", "Normal"}});
    }
};

TEST_F(OwnListsGui, the_tasks_assigned_by_me_in_progress)
{
    gui::MainWindowHost host(form);
    host.show();
    tasks::TaskManagerScreen& t = *form.Tasks;
    t.taskman.show();
    t.taskman.bringToFront();
    t.lists.sg55.setColWidth(7, -1);
    t.lists.CheckBox321.click();
    // To reach 3 the task for Dan has to count: its taskstat1 is "Completed", but its taskstat is
    // "In Progress".
    ASSERT_EQ(t.Label2672.caption(), "3");
    EXPECT_EQ(t.lists.Label1513.caption(), "Tasks assigned by me : In Progress");
    // Pending changes go to the widgets and their events are handled before the layout is
    // measured; otherwise the check could see an earlier state.
    host.renderer().flush();
    QCoreApplication::processEvents();
    EXPECT_EQ(lines(layoutFaults(host, t.lists.Panel78)), "");
    grabTo(host, QStringLiteral("assignedbyme"));
}

TEST_F(OwnListsGui, the_marquee_list_in_front_of_the_main_window)
{
    gui::MainWindowHost host(form);
    host.show();
    tasks::TaskManagerScreen& t = *form.Tasks;
    t.lists.sg55.setColWidth(7, -1);
    form.ALScrollingText1->setText("Ben Dube : Order wreaths for the Mokoena family             ");
    form.ALScrollingText1->setVisible(true);
    form.ALScrollingText1->bringToFront();
    form.ALScrollingText1->click();
    // The test does not show taskman itself, so it is the click on the marquee that has to open
    // it.
    ASSERT_TRUE(t.taskman.showing());
    ASSERT_EQ(t.Label2672.caption(), "3");
    EXPECT_EQ(t.lists.Label1513.caption(), "Tasks assigned to me : In Progress");
    host.renderer().flush();
    QCoreApplication::processEvents();
    EXPECT_EQ(lines(layoutFaults(host, t.lists.Panel78)), "");
    grabTo(host, QStringLiteral("marqueelist"));
}

} // namespace ownlists_gui_test
