// The task editor as the list opens a task, in the creator's layout and in
// an assignee's, each whole on the screen and grabbed to a PNG beside the
// test program.
#include "claims/claimoverviewscreen.h"
#include "claims/claimscreens.h"
#include "layoutfaults.h"
#include "shell/tform1.h"
#include "support/mainwindowfixture.h"
#include "tasks/taskmanagerscreen.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

class TaskEditorGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Stops here when the base set-up failed fatally; host then stays null.
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(QDateTime(QDate(2018, 3, 14), QTime(10, 12)));
        for (const char* name : {"Ann Smith", "Ben Dube", "Cara Nkosi"})
            insert("users", {{"Name", name}, {"Code", name}, {"LidNo", "1"}});
        insertCodes(43, 1, {"HOD", "Cashier"});
        // The window is built only after the clock and the user and code rows are in place. As a
        // member of the derived class, it is destroyed before the base parts that hold the form.
        host = std::make_unique<gui::MainWindowHost>(form);
        host->show();
    }

    // Inserts the one task these tests share and returns its id. Several expected texts come from
    // its values: the priority High and the end time 17:00 in the note log, the status In Progress
    // in the editor, and 15 March 08:00 as the next occurrence. A change here has to be carried
    // into those checks.
    qint64 roofTask()
    {
        return insert("tasks", {{"taskfrom", "Ann Smith"},
                                {"taskto1", "Ben Dube"},
                                {"taskto2", "Cara Nkosi"},
                                {"task1date", QDateTime(QDate(2018, 3, 1), QTime(8, 0))},
                                {"task2date", QDateTime(QDate(2018, 3, 2), QTime(9, 30))},
                                {"description", "Fix the chapel roof"},
                                {"taskfull", "Two sheets blew off in the storm.~Ask for three quotes.~"},
                                {"tasknote", "Quote one received from Dravell Roofing~"
                                             "https://maps.example.com/maps/place/0,0~Ann Smith 12/03/2018 09:30:00~"
                                             "________________________________~"
                                             "Ladder booked for Friday~"
                                             "https://maps.example.com/maps/place/0,0~Ben Dube 13/03/2018 14:05:41~"
                                             "________________________________~~ Urgent Alert on  ~"
                                             "Ann Smith 13/03/2018 16:00:12~________________________________~"},
                                {"urgentn", "Y"},
                                {"taskdate", QDateTime(QDate(2018, 3, 1), QTime(8, 0))},
                                {"startdate", QDateTime(QDate(2018, 3, 1), QTime(8, 0))},
                                {"enddate", QDateTime(QDate(2018, 3, 30), QTime(17, 0))},
                                {"revdate", QDateTime(QDate(2018, 3, 16), QTime(9, 0))},
                                {"taskprior", "High"},
                                {"taskstat", "In Progress"},
                                {"taskstat1", "In Progress"},
                                {"irnr", "0042/18"},
                                {"recur", "1"},
                                {"recurd", "1"},
                                {"recurday", "15"},
                                {"recurdate1", QDateTime(QDate(2018, 3, 15), QTime(8, 0))},
                                {"linkup1", "118"},
                                {"linkup2", "121"}});
    }

    /** The task opened from row 1 of the list. */
    void openFromList(qint64 id)
    {
        tasks::TaskManagerScreen& t = *form.Tasks;
        t.taskman.show();
        t.taskman.bringToFront();
        t.lists.Panel78.show();
        // The id is written straight into column 0 of row 1, so no list query has to run. It must
        // be there before selectCell, which opens the task of the selected row.
        t.lists.sg55.setCell(0, 1, QString::number(id));
        t.lists.sg55.selectCell(0, 1);
        // A failed ASSERT leaves only this helper; the calling test carries on with its next
        // statement.
        ASSERT_TRUE(t.editor.Panel79.visible());
    }

    // Signs in as the named user, opens the task and takes two pictures, the editor under the
    // given name and the notes with _notes added. The sign-in comes before the opening because the
    // editor's layout depends on who opens the task.
    void openAs(const QString& name, qint64 id, const QString& picture)
    {
        signIn(params(), name, "Korvash");
        tasks::TaskManagerScreen& t = *form.Tasks;
        openFromList(id);
        grabTo(*host, picture);
        EXPECT_EQ(lines(layoutFaults(*host, t.editor.Panel79)), "") << picture.toStdString();
        t.notes.tasknote.show();
        t.notes.tasknote.bringToFront();
        grabTo(*host, picture + QStringLiteral("_notes"));
        EXPECT_EQ(lines(layoutFaults(*host, t.notes.tasknote, {"RichEdit24"})), "") << picture.toStdString();
        // The notes were brought to the front, so they are hidden again before a second call on
        // the same form grabs the editor.
        t.notes.tasknote.hide();
    }

    std::unique_ptr<gui::MainWindowHost> host;
};

TEST_F(TaskEditorGui, the_creator_and_an_assignee_see_the_editor_whole)
{
    const qint64 id = roofTask();
    // Both users open the same row, so the user is what differs between the two layouts. Ann Smith
    // is its taskfrom and sees Button310; Ben Dube is its taskto1 and does not.
    openAs(QStringLiteral("Ann Smith"), id, QStringLiteral("taskeditor_creator"));
    EXPECT_TRUE(form.Tasks->editor.Button310.visible());
    openAs(QStringLiteral("Ben Dube"), id, QStringLiteral("taskeditor_assignee"));
    EXPECT_FALSE(form.Tasks->editor.Button310.visible());
}

TEST_F(TaskEditorGui, the_editor_opened_from_the_claims_overview_shows_whole_in_front)
{
    const qint64 id = roofTask();
    signIn(params(), QStringLiteral("Ben Dube"), QStringLiteral("Korvash"));
    form.get<ui::Panel>("Login").hide();
    claims::ClaimOverviewScreen& overview = form.claimScreens->ClaimOver;
    // The overview is not filled from a claim here. The label's caption carries the task id to the
    // click, so it has to be set first.
    form.desktop().dispatcher().operatorInput([&] {
        overview.ClaimOver.show();
        overview.ClaimOver.bringToFront();
        overview.Label2989.setCaption(QStringLiteral("Claim Task %1").arg(id));
    });
    overview.Label2989.click();
    tasks::TaskManagerScreen& t = *form.Tasks;
    // Both the task manager and its editor are asserted, since the click starts from another
    // screen and has to bring up the two of them before the caption can be read.
    ASSERT_TRUE(t.taskman.visible());
    ASSERT_TRUE(t.editor.Panel79.visible());
    EXPECT_EQ(t.editor.Label1514.caption(), "Task Status In Progress");
    grabTo(*host, QStringLiteral("taskeditor_from_claims"));
    EXPECT_EQ(lines(layoutFaults(*host, t.editor.Panel79)), "");
}

TEST_F(TaskEditorGui, the_task_log_stands_over_the_editor)
{
    const qint64 id = roofTask();
    // Each of the three opens the task in turn, which is what gives the log its entries. Ann Smith
    // comes last and is still signed in when the log is opened.
    for (const char* name : {"Ben Dube", "Cara Nkosi", "Ann Smith"}) {
        signIn(params(), name, "Korvash");
        tasks::TaskManagerScreen& t = *form.Tasks;
        t.taskman.show();
        t.taskman.bringToFront();
        t.lists.Panel78.show();
        t.lists.sg55.setCell(0, 1, QString::number(id));
        t.lists.sg55.selectCell(0, 1);
    }
    tasks::TaskManagerScreen& t = *form.Tasks;
    t.editor.Button683.click();
    // Three openings and one row above them make four. Ann Smith, the last to open the task, is
    // expected in row 1.
    ASSERT_EQ(t.taskLog.StringGrid19.rowCount(), 4);
    EXPECT_EQ(t.taskLog.StringGrid19.cell(1, 1), "Ann Smith");
    EXPECT_EQ(lines(layoutFaults(*host, t.taskLog.Panel201)), "");
    grabTo(*host, QStringLiteral("tasklog"));
}

TEST_F(TaskEditorGui, the_note_log_after_a_save_shows_the_history_lines)
{
    const qint64 id = roofTask();
    signIn(params(), QStringLiteral("Ann Smith"), "Korvash");
    tasks::TaskManagerScreen& t = *form.Tasks;
    openFromList(id);
    t.editor.ComboBox70.setText(QStringLiteral("Normal"));
    // Only the date is changed. The history line below still ends in 17:00:00, the time of the
    // task's stored end date of 30 March.
    t.editor.dt103.setDate(QDate(2018, 4, 6));
    t.editor.Button167.click();
    // The editor closes after the save, and the task is opened afresh so that the notes are read
    // back from what was stored. If it stayed open, the ASSERT in openFromList could pass on the
    // old view.
    ASSERT_FALSE(t.editor.Panel79.visible());
    openFromList(id);
    t.notes.tasknote.show();
    t.notes.tasknote.bringToFront();
    // The leading spaces here and in the next check are part of the text looked for.
    EXPECT_TRUE(t.notes.RichEdit19.lines().contains(QStringLiteral(" Task priority updated from High to Normal")));
    EXPECT_TRUE(
        t.notes.RichEdit19.lines().contains(QStringLiteral("     Task end date updated to 06/04/2018 17:00:00")));
    grabTo(*host, QStringLiteral("taskeditor_saved_notes"));
    EXPECT_EQ(lines(layoutFaults(*host, t.notes.tasknote, {"RichEdit24"})), "");
}

TEST_F(TaskEditorGui, a_recurring_task_offers_start_next_recurrence_beside_its_next_occurrence)
{
    const qint64 id = roofTask();
    signIn(params(), QStringLiteral("Ben Dube"), "Korvash");
    tasks::TaskManagerScreen& t = *form.Tasks;
    openFromList(id);
    ASSERT_TRUE(t.editor.Button609.visible());
    // The label shows the task's recurdate1, written day first with seconds.
    EXPECT_EQ(t.editor.Label1528.caption(), "15/03/2018 08:00:00");
    EXPECT_EQ(lines(layoutFaults(*host, t.editor.Panel79)), "");
    grabTo(*host, QStringLiteral("taskeditor_recurring"));
    t.editor.Button609.click();
    // Starting the recurrence takes the button away, so the layout is checked and grabbed once
    // more in this second state.
    EXPECT_FALSE(t.editor.Button609.visible());
    EXPECT_EQ(lines(layoutFaults(*host, t.editor.Panel79)), "");
    grabTo(*host, QStringLiteral("taskeditor_recurring_started"));
}

} // namespace
