// The ways into the task editor besides the list: "Open Task" of the diary's
// entry form and the claims overview's task labels (only for the creator or a
// slot holder, no audit row), the forward-link labels (right 144 or a
// participant), the linked-tasks grid and the IR list, and ids that are no
// number.
#include "claims/claimoverviewscreen.h"
#include "claims/claimscreens.h"
#include "diary/diaryscreen.h"
#include "shell/tform1.h"
#include "support/mainwindowfixture.h"
#include "tasks/opentask.h"
#include "tasks/taskmanagerscreen.h"
#include "tasks/taskprint.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Opens tasks in the editor by way of the diary, the claims labels, the forward links, the
// linked-tasks grid and the IR list, and checks who gets in and what is left behind. The tests
// insert rows with task(), click through fromDiary, fromClaims or fromList, and then look at three
// traces: the editor's captions, the flag columns read by setFlags, and the audit rows counted by
// opened. Label1524 holds the open task's id and Label2847 the task to return to. Screens keep
// their contents between clicks, so leftovers from an earlier task are checked as well.
const QDateTime kOpenersNow(QDate(2018, 3, 14), QTime(10, 12));

using testsupport::Cell;

// The diary's text passes through unchanged, blanks and letters included. A label is read from its
// first blank on and only digits are kept: "Enquiry Task 12a3" gives "123", and "ClaimTask",
// having no blank, gives an empty id.
TEST(OuterOpenerIds, the_diary_box_as_typed_and_a_label_s_digits_after_its_first_blank)
{
    const struct
    {
        const char* text;
        bool label;
        const char* id;
    } cases[] = {
        {"1234", false, "1234"},       {" 12a", false, " 12a"},           {"", false, ""},
        {"Claim Task 1234", true, "1234"}, {"Payment Method Task ", true, ""}, {"Enquiry Task 12a3", true, "123"},
        {"ClaimTask", true, ""},       {"", true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tasks::OuterOpenerTaskId(c.text, c.label), c.id) << c.text;
    for (const char* key : {"1", "1234"})
        EXPECT_TRUE(tasks::IsTaskKey(key)) << key;
    // Digits alone make a key. A lenient conversion to a number would turn "12a" or " 12" into 12
    // and reach a task nobody asked for.
    for (const char* other : {"", "12a", " 12", "12 ", "-5", "abc", "1.0"})
        EXPECT_FALSE(tasks::IsTaskKey(other)) << other;
}

class TaskOpeners : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    // The settings text makes Sue a supervisor, which the access test needs to show that this
    // alone does not open a task.
    TaskOpeners()
        : testsupport::MainWindow(QStringLiteral("TaskSupervisors=Sue Super\n"))
    {
    }

    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(kOpenersNow);
        for (const char* name : {"Ann Smith", "Ben Dube", "Cara Nkosi", "Sue Super"})
            insert("users", {{"Name", name}, {"Code", name}, {"LidNo", "1"}});
        insertCodes(43, 1, {"HOD"});
        as("Ann Smith");
    }

    // Leaving out role1 empties the role caption, so a role given to one operator does not pass to
    // the next.
    void as(const QString& name, const QString& role1 = {})
    {
        signIn(params(), name, "Korvash");
        t().reports.Label1569.setCaption(role1);
    }

    tasks::TaskManagerScreen& t() { return *form.Tasks; }
    diary::DiaryScreen& d() { return *form.Diary; }
    claims::ClaimOverviewScreen& overview() { return form.claimScreens->ClaimOver; }

    // Inserts a task from the given cells and fills in the defaults for columns not named, since
    // naming a column twice would make the INSERT fail. task({{"taskto1", "HOD"}}) keeps HOD and
    // still gets Ben Dube as creator. With no cells, Ben is the creator and Ann holds slot 1.
    qint64 task(std::vector<Cell> cells)
    {
        std::map<QString, bool> named;
        for (const Cell& c : cells)
            named[c.column] = true;
        const std::vector<Cell> defaults = {{"taskfrom", "Ben Dube"}, {"taskto1", "Ann Smith"},
                                            {"description", "Count the float"}, {"taskstat", "In Progress"},
                                            {"recur", "0"}};
        for (const Cell& c : defaults)
            if (!named.count(c.column))
                cells.push_back(c);
        return insertAll("tasks", cells);
    }

    /** The diary's entry form in front with this text in its task box; "Open Task". */
    void fromDiary(const QString& id)
    {
        d().diary.show();
        d().diary.bringToFront();
        d().Panel196.show();
        d().Panel196.bringToFront();
        d().Edit817.setText(id);
        d().Button668.click();
    }

    /** The claims overview in front, this label showing this caption; a click on it. */
    void fromClaims(ui::Label& label, const QString& caption)
    {
        // The caption is set by hand, so no claim has to be loaded and odd texts can be tried.
        overview().ClaimOver.show();
        overview().ClaimOver.bringToFront();
        label.setCaption(caption);
        label.click();
    }

    /** The list showing this task in row 1; a click on its ID. */
    void fromList(qint64 id)
    {
        t().taskman.show();
        t().taskman.bringToFront();
        t().lists.Panel78.show();
        // Grid cells are addressed by column, then row: the id goes into column 0 of row 1, below
        // the heading. Selecting that cell is the click.
        t().lists.sg55.setCell(0, 1, QString::number(id));
        t().lists.sg55.setCell(2, 1, QStringLiteral("Count the float"));
        t().lists.sg55.selectCell(0, 1);
    }

    // Names the flag columns of the task that are not NULL, in a fixed order: the creator's three
    // first, then three for each of the slots 1 to 15. Callers compare whole lists, so a flag set
    // for the wrong person shows up too.
    QStringList setFlags(qint64 id)
    {
        QStringList names{"newtf", "comaddf", "lastopen"};
        for (int n = 1; n <= 15; ++n)
            names << QStringLiteral("newt%1").arg(n) << QStringLiteral("comadd%1").arg(n)
                  << QStringLiteral("lastopen%1").arg(n);
        data::Query q(db(), QStringLiteral("SELECT %1 FROM tasks WHERE tranid = :id").arg(names.join(", ")));
        q.bind("id", id);
        q.open();
        QStringList set;
        for (const QString& n : names)
            if (!q.field(n).isNull())
                set << n;
        return set;
    }

    // Takes the id as text, so that audit rows for ids such as "12a" can be counted as well.
    qint64 opened(const QString& id) { return auditCount(tasks::TaskOpenedDescription(id)); }
};

TEST_F(TaskOpeners, the_claims_labels_open_the_task_of_their_digits_and_an_empty_id_opens_nothing)
{
    const qint64 id = task({});
    // The empty ids come first, while no task has been opened yet, so an empty Label1524 proves
    // that nothing was loaded.
    fromClaims(overview().Label2998, "Payment Method Task ");
    EXPECT_FALSE(t().taskman.visible());
    EXPECT_TRUE(t().editor.Label1524.caption().isEmpty());
    fromDiary(QString());
    EXPECT_FALSE(t().taskman.visible()) << "an empty task box opens nothing";

    fromClaims(overview().Label2989, QStringLiteral("Claim Task %1").arg(id));
    EXPECT_TRUE(t().taskman.visible());
    EXPECT_TRUE(t().editor.Panel79.visible());
    EXPECT_EQ(t().editor.Label1524.caption(), QString::number(id));
    EXPECT_EQ(t().editor.Label1514.caption(), "Task Status In Progress");
    EXPECT_EQ(t().editor.Edit340.text(), "Count the float");
    EXPECT_EQ(opened(QString::number(id)), 0) << "no audit row";

    const qint64 other = task({{"description", "Bank the takings"}});
    // The label passes the letter over and yields the bare digits, whereas the same text in the
    // diary's box would stay as typed and be no key.
    fromClaims(overview().Label2988, QStringLiteral("Enquiry Task %1x").arg(other));
    EXPECT_EQ(t().editor.Label1524.caption(), QString::number(other)) << "letters after the digits are passed over";
    EXPECT_EQ(t().editor.Edit340.text(), "Bank the takings");
}

TEST_F(TaskOpeners, only_the_creator_or_a_slot_holder_opens_from_the_diary_or_the_claims_overview)
{
    // Ann opens as creator or from slot 5, and only the three flags of that position are set. The
    // refused cases are near misses: a role that matches the task's, a supervisor outside the
    // task, and a slot name that differs in case alone.
    const struct
    {
        const char* what;
        const char* opener;
        const char* role;
        std::vector<Cell> cells;
        bool opens, creatorLayout;
        QStringList flags;
    } cases[] = {
        {"the creator", "Ann Smith", "", {{"taskfrom", "Ann Smith"}, {"taskto1", "Ben Dube"}},
         true, true, {"newtf", "comaddf", "lastopen"}},
        {"the holder of slot 5", "Ann Smith", "", {{"taskto1", "Cara Nkosi"}, {"taskto5", "Ann Smith"}},
         true, false, {"newt5", "comadd5", "lastopen5"}},
        {"a member of the task's role", "Cara Nkosi", "HOD", {{"taskto1", "HOD"}}, false, false, {}},
        {"a supervisor holding no slot", "Sue Super", "", {}, false, false, {}},
        {"a slot of another case", "Ann Smith", "", {{"taskto1", "ann smith"}}, false, false, {}},
    };
    for (const auto& c : cases) {
        for (bool diary : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (diary ? " from the diary" : " from the claims overview"));
            as(c.opener, c.role);
            // Hidden before each attempt, so that a visible screen afterwards is the work of this
            // click.
            t().taskman.hide();
            // A marker value: these ways in must neither fill nor empty the return task.
            t().editor.Label2847.setCaption("77");
            // A fresh row for each attempt starts without flags, so whatever setFlags finds was
            // set by this opening.
            const qint64 id = task(c.cells);
            if (diary)
                fromDiary(QString::number(id));
            else
                fromClaims(overview().Label2989, QStringLiteral("Claim Task %1").arg(id));
            EXPECT_EQ(t().taskman.visible(), c.opens);
            EXPECT_EQ(setFlags(id), c.flags);
            EXPECT_EQ(opened(QString::number(id)), 0);
            EXPECT_EQ(t().editor.Label2847.caption(), "77") << "the return task is kept";
            if (!c.opens) {
                // After a refusal the editor may still hold the task of an earlier attempt, so the
                // check is only that it is not this one.
                EXPECT_NE(t().editor.Label1524.caption(), QString::number(id));
                continue;
            }
            EXPECT_TRUE(t().editor.Panel79.visible());
            EXPECT_EQ(t().editor.Label1524.caption(), QString::number(id));
            EXPECT_EQ(t().editor.Label1514.caption(), "Task Status In Progress");
            // The creator is shown whom the task is for and may change CheckBox596; a slot holder
            // is shown whom it is from and may not.
            EXPECT_EQ(t().editor.Label1515.caption(), c.creatorLayout ? "Task To : " : "Task From : ");
            EXPECT_EQ(t().editor.CheckBox596.enabled(), c.creatorLayout);
        }
    }
}

TEST_F(TaskOpeners, a_forward_link_opens_for_a_participant_or_with_right_144_and_keeps_the_task_left)
{
    // Ann has no part in this task, while she holds slot 1 of the next one. The start task links
    // to both, in Label2853 and Label2854.
    const qint64 others = task({{"taskfrom", "Cara Nkosi"}, {"taskto1", "Ben Dube"}, {"description", "Cara's own"},
                                {"train", "Y"}});
    const qint64 mine = task({{"taskto1", "Ann Smith"}, {"description", "Ann's own"}});
    const qint64 start = task({{"linkup1", QString::number(others)}, {"linkup2", QString::number(mine)}});
    form.login.SecureString = testsupport::rightsWithout({144});
    fromList(start);
    ASSERT_EQ(t().editor.Label2853.caption(), QString::number(others));
    // Taken after the list has opened the task, so the comparison at the end shows what following
    // its links does to it.
    const QStringList startFlags = setFlags(start);

    // A marker for the idle counter: a refused click has to return before it is touched.
    form.login.Nowlogged = 5;
    t().editor.Label2853.click();
    EXPECT_EQ(t().editor.Label1524.caption(), QString::number(start)) << "nothing changes";
    EXPECT_EQ(t().editor.Edit340.text(), "Count the float");
    EXPECT_EQ(opened(QString::number(others)), 0);
    EXPECT_TRUE(setFlags(others).isEmpty());
    EXPECT_EQ(form.login.Nowlogged, 5) << "not even the idle counter";

    // Right 144 is still missing here, so Ann's slot alone lets her in. Unlike the diary and
    // claims ways, a link writes an audit row and records the task it came from.
    t().editor.Label2854.click();
    EXPECT_EQ(t().editor.Label1524.caption(), QString::number(mine)) << "a participant opens it";
    EXPECT_EQ(t().editor.Label2847.caption(), QString::number(start));
    EXPECT_EQ(opened(QString::number(mine)), 1);

    form.login.SecureString = testsupport::rightsWith({144});
    // Going back through the list loads the start task and its links again, as the editor was
    // showing Ann's own task.
    fromList(start);
    EXPECT_EQ(t().editor.Label2847.caption(), "") << "the list empties the return task";
    t().editor.Label2853.click();
    EXPECT_EQ(t().editor.Label1524.caption(), QString::number(others));
    EXPECT_EQ(t().editor.Label2847.caption(), QString::number(start));
    EXPECT_EQ(opened(QString::number(others)), 1);
    // The right opens the task but does not make Ann a participant, so there is no position whose
    // flags could be set.
    EXPECT_TRUE(setFlags(others).isEmpty()) << "no slot names the opener";
    EXPECT_TRUE(t().editor.CheckBox596.checked()) << "that task's training box";
    EXPECT_EQ(t().editor.Label2853.caption(), "") << "that task's links";
    EXPECT_EQ(setFlags(start), startFlags);
}

TEST_F(TaskOpeners, following_two_links_keeps_only_the_task_left_last)
{
    // Built from the end of the chain, because a row needs the id of the task it links to. Only
    // the second has the training mark and only the third the urgent one, so a leftover tick gives
    // itself away.
    const qint64 third = task({{"description", "Third"}, {"urgentn", "Y"}});
    const qint64 second = task({{"description", "Second"}, {"linkup1", QString::number(third)}, {"train", "Y"}});
    const qint64 first = task({{"description", "First"}, {"linkup1", QString::number(second)}});
    fromList(first);
    t().editor.Label2853.click();
    EXPECT_EQ(t().editor.Label2847.caption(), QString::number(first));
    EXPECT_TRUE(t().editor.CheckBox596.checked());
    t().editor.Label2853.click();
    EXPECT_EQ(t().editor.Label1524.caption(), QString::number(third));
    // Label2847 holds a single id: first gives way to second, and the way back to first is not
    // kept.
    EXPECT_EQ(t().editor.Label2847.caption(), QString::number(second)) << "one level deep";
    EXPECT_EQ(t().editor.Edit340.text(), "Third");
    EXPECT_FALSE(t().editor.CheckBox596.checked()) << "nothing of the task before";
    EXPECT_TRUE(t().notes.CheckBox612.checked());
    EXPECT_EQ(t().editor.Label2853.caption(), "");
}

TEST_F(TaskOpeners, the_linked_tasks_grid_opens_its_row_s_task_and_closes)
{
    // The grid lists only ids of two characters or more.
    const qint64 linked = task({{"tranid", 31}, {"description", "The linked one"},
                                {"revdate", QDateTime(QDate(2018, 4, 2), QTime(9, 0))}});
    // "Deferred" differs from the linked task's default "In Progress", so a status carried over
    // from this task would be noticed.
    const qint64 start = task({{"tranid", 32}, {"linkup1", QString::number(linked)},
                               {"linkupdesc1", "The linked one"}, {"taskstat", "Deferred"}});
    fromList(start);
    ASSERT_EQ(t().links.sg80.cell(0, 1), QString::number(linked));
    t().links.Panel189.show();
    t().links.Panel189.bringToFront();

    t().links.sg80.selectCell(1, 2);
    EXPECT_EQ(t().editor.Label1524.caption(), QString::number(start)) << "the blank last row";
    t().links.sg80.selectCell(0, 0);
    EXPECT_EQ(t().editor.Label1524.caption(), QString::number(start)) << "the heading row";
    // The id in column 0 is still there, but the clicked cell is empty, and that alone stops the
    // opening.
    t().links.sg80.setCell(1, 1, QString());
    t().links.sg80.selectCell(1, 1);
    EXPECT_EQ(t().editor.Label1524.caption(), QString::number(start)) << "an empty description cell";
    EXPECT_TRUE(t().links.Panel189.visible());

    t().links.sg80.setCell(1, 1, "The linked one");
    // The click lands on the description, while the task opened is the one whose id stands in
    // column 0 of that row.
    t().links.sg80.selectCell(1, 1);
    EXPECT_EQ(t().editor.Label1524.caption(), QString::number(linked));
    EXPECT_FALSE(t().links.Panel189.visible());
    EXPECT_EQ(t().editor.Label2847.caption(), QString::number(start));
    EXPECT_EQ(t().editor.Edit340.text(), "The linked one");
    EXPECT_EQ(t().editor.dt84.date(), QDate(2018, 4, 2));
    EXPECT_EQ(t().editor.people.Label2936.caption(), "Task Status : In Progress") << "not the task before's";
    EXPECT_EQ(opened(QString::number(linked)), 1);
}

TEST_F(TaskOpeners, the_ir_list_opens_its_task_id_not_its_number_and_stays_behind_the_editor)
{
    const qint64 id = task({{"irnr", "0042/18"}, {"description", "Numbered"}});
    // A decoy: read as a number, "0042/18" would become 42 and open this task instead.
    insert("tasks", {{"tranid", 42}, {"taskfrom", "Ben Dube"}, {"taskto1", "Ann Smith"}, {"description", "Forty-two"}});
    t().taskman.show();
    t().taskman.bringToFront();
    t().editor.Label2847.setCaption("77");
    t().irPanel.Panel190.show();
    t().irPanel.Panel190.bringToFront();
    t().irPanel.sg82.setRowCount(3);
    // Column 0 holds the IR number and column 1 the task id. Columns 5 and 6 stay empty for the
    // click on an empty cell, and row 2 is the blank last row.
    t().irPanel.sg82.setRowCells(1, {"0042/18", QString::number(id), "Ben Dube", "Ann Smith", "Numbered", "", ""});
    t().irPanel.sg82.setRowCells(2, QStringList(7));

    t().irPanel.sg82.selectCell(5, 1);
    EXPECT_EQ(t().editor.Label2847.caption(), "77") << "an empty cell opens nothing";
    t().irPanel.sg82.selectCell(0, 2);
    EXPECT_EQ(t().editor.Label1524.caption(), "") << "nor does the blank last row";

    t().irPanel.sg82.selectCell(0, 1);
    EXPECT_TRUE(t().editor.Panel79.visible());
    EXPECT_EQ(t().editor.Label1524.caption(), QString::number(id));
    EXPECT_EQ(t().editor.Edit340.text(), "Numbered");
    EXPECT_TRUE(t().irPanel.Panel190.visible()) << "behind the editor";
    // The marker 77 is gone: this list empties the return task, where a link would have stored the
    // task left.
    EXPECT_EQ(t().editor.Label2847.caption(), "");
    EXPECT_EQ(opened(QString::number(id)), 1);
}

// None of the three link texts is a key, though two of them look like task 12, which exists. Right
// 144 is given so that the clicks are not refused for lack of access.
TEST_F(TaskOpeners, an_id_that_is_no_number_writes_its_audit_row_and_shows_no_earlier_task)
{
    const qint64 twelve = task({{"tranid", 12}, {"description", "Task twelve"}});
    ASSERT_EQ(twelve, 12);
    const qint64 start = task({{"linkup1", "12a"}, {"linkup2", " 12"}, {"linkup3", "abc"}});
    form.login.SecureString = testsupport::rightsWith({144});
    for (ui::Label* link : {&t().editor.Label2853, &t().editor.Label2854, &t().editor.Label2855}) {
        // Each pass starts with the editor filled from the start task, so an empty description
        // afterwards shows that it was cleared.
        fromList(start);
        // Copied before the click, because opening a task also replaces the link captions.
        const QString text = link->caption();
        SCOPED_TRACE(text.toStdString());
        link->click();
        EXPECT_EQ(opened(text), 1);
        EXPECT_EQ(t().editor.Label1524.caption(), text);
        EXPECT_EQ(t().editor.Edit340.text(), "") << "nothing of the task before, nor task 12";
        EXPECT_FALSE(t().editor.Button167.enabled());
    }
    // No flag was set on the real task 12, so neither "12a" nor " 12" reached its row.
    EXPECT_TRUE(setFlags(twelve).isEmpty());

    fromDiary(" 12");
    EXPECT_NE(t().editor.Label1524.caption(), "12") << "the diary's box as typed is no key";
}

} // namespace
