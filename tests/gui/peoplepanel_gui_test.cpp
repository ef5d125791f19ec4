// The People panel over the editor on a task of six people, the Task To
// page, and the task report pickers, each whole on the screen and grabbed
// to a PNG beside the test program.
#include "layoutfaults.h"
#include "support/mainwindowfixture.h"
#include "tasks/taskmanagerscreen.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

// The window is built and shown in SetUp, before anyone is signed in; each test then signs in as
// Ann, directly or through openAsCreator. The task is not stored by SetUp, so a test that needs it
// calls sixPeople.
class PeoplePanelGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(QDateTime(QDate(2018, 3, 14), QTime(10, 12)));
        // Ann gives the task and the other five fill its first five slots. The sixth slot holds
        // the last entry of the code list inserted below, not a user.
        for (const char* name : {"Ann Smith", "Ben Dube", "Cara Nkosi", "Dan Moyo", "Eve Mokoena", "Fay Botha"})
            insert("users", {{"Name", name}, {"Code", name}, {"LidNo", "1"}});
        insertCodes(43, 1, {"HOD", "Cashier", "Workshop_Official_not_on_call"});
        host = std::make_unique<gui::MainWindowHost>(form);
        host->show();
    }

    /** Ann's task for six people, two of them done. */
    qint64 sixPeople()
    {
        // The slots are dated apart so that a date tells which slot is shown: the first two on 1
        // March, then 2, 3, 4 and 5 March for slots three to six. Slots three and five are left
        // without a status. The end date, 30 March, lies after the clock's 14 March, so the task
        // is not overdue.
        const QDateTime given(QDate(2018, 3, 1), QTime(8, 0));
        return insert("tasks", {{"taskfrom", "Ann Smith"},
                                {"taskto1", "Ben Dube"},
                                {"taskto2", "Cara Nkosi"},
                                {"taskto3", "Dan Moyo"},
                                {"taskto4", "Eve Mokoena"},
                                {"taskto5", "Fay Botha"},
                                {"taskto6", "Workshop_Official_not_on_call"},
                                {"taskstat1", "In Progress"},
                                {"taskstat2", "Completed"},
                                {"taskstat4", "Waiting On Someone Else"},
                                {"taskstat6", "Completed"},
                                {"task1date", given},
                                {"task2date", given},
                                {"task3date", given.addDays(1)},
                                {"task4date", given.addDays(2)},
                                {"task5date", given.addDays(3)},
                                {"task6date", given.addDays(4)},
                                {"description", "Paint the chapel"},
                                {"startdate", given},
                                {"enddate", given.addDays(29)},
                                {"taskstat", "In Progress"},
                                {"taskprior", "Normal"},
                                {"recur", "0"}});
    }

    void openAsCreator(qint64 id)
    {
        signIn(params(), QStringLiteral("Ann Smith"), "Korvash");
        tasks::TaskManagerScreen& t = *form.Tasks;
        t.taskman.show();
        t.taskman.bringToFront();
        t.lists.Panel78.show();
        // The list is not filled by one of its filters: the task's id is written into column 0 of
        // row 1 by hand. That has to come before the selection, which opens the editor on the id
        // it finds there.
        t.lists.sg55.setCell(0, 1, QString::number(id));
        t.lists.sg55.selectCell(0, 1);
        ASSERT_TRUE(t.editor.Panel79.visible());
    }

    // A member of the derived class is destroyed before the base classes, so the window goes
    // before the form it was built on.
    std::unique_ptr<gui::MainWindowHost> host;
};

TEST_F(PeoplePanelGui, the_people_panel_lies_whole_over_the_editor)
{
    // The argument is evaluated first, so the task is stored before the sign-in and before the
    // editor looks for it.
    openAsCreator(sixPeople());
    tasks::TaskManagerScreen& t = *form.Tasks;
    t.editor.Button587.click();
    ASSERT_TRUE(t.editor.people.Panel173.visible());
    // No slot was stored with this text: it is what the panel shows for a slot without a status,
    // as the third and the fifth are.
    EXPECT_EQ(t.editor.people.Label2645.caption(), "Not Started");
    // The sixth slot's date: 1 March 2018 at 08:00 plus four days, written day first.
    EXPECT_EQ(t.editor.people.Label2830.caption(), "05/03/2018 08:00:00");
    EXPECT_EQ(lines(layoutFaults(*host, t.editor.people.Panel173)), "");
    grabTo(*host, QStringLiteral("peoplepanel"));
}

TEST_F(PeoplePanelGui, the_task_to_page_lies_whole_over_the_editor)
{
    openAsCreator(sixPeople());
    tasks::TaskManagerScreen& t = *form.Tasks;
    t.editor.Button310.click();
    ASSERT_TRUE(t.editor.people.Panel126.visible());
    // The sixth slot's entry, 29 characters long and also in the code list, so the layout below is
    // checked with a long text in the box.
    EXPECT_EQ(t.editor.people.ComboBox280.text(), "Workshop_Official_not_on_call");
    EXPECT_EQ(lines(layoutFaults(*host, t.editor.people.Panel126)), "");
    grabTo(*host, QStringLiteral("tasktopage"));
}

TEST_F(PeoplePanelGui, the_report_pickers_stand_under_their_captions)
{
    signIn(params(), QStringLiteral("Ann Smith"), "Korvash");
    tasks::TaskManagerScreen& t = *form.Tasks;
    t.taskman.show();
    t.taskman.bringToFront();
    t.reports.taskrep.show();
    t.reports.taskrep.bringToFront();
    // Both pickers are filled before the check, so the layout is measured and grabbed with text in
    // them. This test needs no task stored.
    t.reports.ComboBox98.choose("Waiting On Someone Else");
    t.reports.ComboBox97.choose("Head Office");
    EXPECT_EQ(lines(layoutFaults(*host, t.reports.taskrep)), "");
    grabTo(*host, QStringLiteral("taskreports_pickers"));
}

} // namespace
