// "Link" on the task editor: the open task becomes the new task's link
// parent, the form opens as "New Task" opens it, and saving links the two
// both ways, into the parent's first free slot, also when two workstations
// link to one parent at once.
#include "support/atonce.h"
#include "support/mainwindowfixture.h"
#include "tasks/newtask.h"
#include "tasks/taskmanagerscreen.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

/** Wednesday 14 March 2018, mid-morning. */
const QDateTime kLinkNow(QDate(2018, 3, 14), QTime(10, 12));

using testsupport::Cell;

// Each test stores its own parent tasks, drives the editor and the form through their controls,
// and reads the links back from the tasks table, so a link that appears only on screen does not
// pass.
class TaskLinks : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base set-up only leaves that function, so without this test the
        // inserts below would run on without a working database.
        if (HasFatalFailure())
            return;
        // The form takes its default start and end from the clock, so a fixed time lets a test
        // compare them with exact dates.
        desktop.fakeClock().set(kLinkNow);
        // Both are needed: Ann signs in and creates the tasks, Ben is the assignee chosen on the
        // form, and one test expects at least two names in the assignee list.
        for (const char* name : {"Ann Smith", "Ben Dube"})
            insert("users", {{"Name", name}, {"Code", name}, {"LidNo", "1"}});
        insert("branch", {{"branchname", "Korvash"}, {"nextir", "1"}});
        signIn(params(), "Ann Smith", "Korvash");
        t().taskman.show();
        t().taskman.bringToFront();
    }

    tasks::TaskManagerScreen& t() { return *form.Tasks; }

    /** A task of Ann's with these link slots taken ("" = free); `id` 0 lets the server number it. */
    qint64 parentTask(qint64 id, const QStringList& links, const QString& summary = "Parent")
    {
        std::vector<Cell> cells{{"taskfrom", "Ann Smith"}, {"taskto1", "Ben Dube"}, {"description", summary},
                                {"taskstat", "In Progress"}, {"recur", "0"}};
        if (id > 0)
            cells.push_back({"tranid", id});
        // Slots count from 1 and the list from 0: {"7", "", "9"} writes linkup1 = 7, linkup2 = ""
        // and linkup3 = 9. Slots past the end of the list are left out of the insert.
        for (int n = 1; n <= links.size(); ++n)
            cells.push_back({QStringLiteral("linkup%1").arg(n), links[n - 1]});
        return insertAll("tasks", cells);
    }

    /** The task opened in the editor, as a click on the list opens it. */
    void openInEditor(qint64 id)
    {
        t().lists.Panel78.show();
        t().lists.sg55.setCell(0, 1, QString::number(id));
        t().lists.sg55.selectCell(0, 1);
        // This assertion ends only the helper, not the test that called it. A task that did not
        // open is reported here, and the caller still runs on.
        ASSERT_EQ(t().editor.Label1524.caption(), QString::number(id));
    }

    /** The form filled and saved; the new task's id, 0 when nothing was written. */
    qint64 fillAndSave(const QString& summary = "Child task")
    {
        t().newTaskForm.ComboBox65.choose("Ben Dube");
        t().newTaskForm.Edit339.type(summary);
        // Counted before the click, so a save that writes nothing shows as an unchanged count and
        // gives 0.
        const qint64 before = rowCount("tasks");
        t().newTaskForm.Button165.click();
        if (rowCount("tasks") == before)
            return 0;
        // The highest number is taken for the new task. That holds while the server numbers above
        // the ids the tests choose, which is why callers check that the child is greater than its
        // parent.
        data::Query q(db(), "SELECT MAX(tranid) AS id FROM tasks");
        q.open();
        return q.field("id").asInt64();
    }

    // The ten link slots as stored, in slot order, with a free one read as empty text.
    QStringList slotsOf(qint64 id)
    {
        data::Query q(db(), "SELECT * FROM tasks WHERE tranid = :id");
        q.bind("id", id);
        q.open();
        // A fatal assertion cannot stand in a function that returns a value, so an unknown id is
        // reported and the reading goes on.
        EXPECT_FALSE(q.eof()) << "task " << id;
        QStringList links;
        for (int n = 1; n <= 10; ++n)
            links << q.field(QStringLiteral("linkup%1").arg(n)).asString();
        return links;
    }

    // The captions stand in slot order, so a test can compare them directly with a list of ten
    // slots.
    QStringList labelsShown()
    {
        QStringList shown;
        for (const ui::Label* label : t().editor.forwardLinkLabels())
            shown << label->caption();
        return shown;
    }

    // Fills a short list up to ten with null strings, which compare equal to "", so it matches
    // slotsOf() and labelsShown(). A list of ten comes back as it is.
    static QStringList padded(QStringList links)
    {
        while (links.size() < 10)
            links << QString();
        return links;
    }
};

TEST_F(TaskLinks, link_opens_the_form_as_new_task_does_with_the_open_task_as_parent)
{
    const qint64 parent = parentTask(120, {});
    openInEditor(parent);
    // The panels, the tick and the form texts are put into a wrong state first. Otherwise the
    // checks below could pass on untouched defaults without the button having reset anything.
    t().notes.tasknote.show();
    t().links.Panel189.show();
    t().lists.CheckBox320.setChecked(true);
    t().newTaskForm.Edit339.setText("Left over");
    t().newTaskForm.RichEdit17.setText("old details");
    t().newTaskForm.ComboBox65.setText("Somebody");
    t().newTaskForm.Label1502.setCaption("Something else");

    t().editor.Button655.click();

    EXPECT_EQ(t().newTaskForm.Label2852.caption(), "120");
    EXPECT_TRUE(t().newTaskForm.Label2852.visible()) << "the form shows its parent";
    EXPECT_TRUE(t().newTaskForm.Panel77.showing());
    for (const ui::Panel* p :
         {&t().lists.Panel78, &t().editor.Panel79, &t().notes.tasknote, &t().links.Panel189, &t().newTaskForm.Panel116})
        EXPECT_FALSE(p->visible()) << p->name().toStdString();
    EXPECT_FALSE(t().lists.CheckBox320.checked());
    EXPECT_EQ(t().newTaskForm.Label1502.caption(), "New Task");
    EXPECT_EQ(t().newTaskForm.Edit339.text(), "");
    EXPECT_TRUE(t().newTaskForm.RichEdit17.lines().join("").isEmpty());
    EXPECT_EQ(t().newTaskForm.ComboBox65.text(), "");
    EXPECT_EQ(t().newTaskForm.ComboBox94.text(), "Ann Smith");
    EXPECT_EQ(t().newTaskForm.ComboBox66.text(), "Normal");
    // Start is the day of the fake clock, 14 March, and the end is the day after, 15 March.
    EXPECT_EQ(t().newTaskForm.dt46.date(), kLinkNow.date());
    EXPECT_EQ(t().newTaskForm.dt48.date(), kLinkNow.date().addDays(1));
    EXPECT_GE(t().newTaskForm.ComboBox65.count(), 2) << "the assignee list is loaded";
}

TEST_F(TaskLinks, the_new_task_names_its_parent_first_and_the_parent_takes_it_in_its_first_free_slot)
{
    // Ten made-up links, 201 to 210, that fill every slot.
    QStringList full;
    for (int n = 1; n <= 10; ++n)
        full << QString::number(200 + n);
    const struct
    {
        const char* what;
        QStringList before;
        // Counted from 1. With {"7", "", "9"} the gap at 2 is used before slot 4, so first free
        // means lowest, not the one after the last taken.
        int slot; // the parent's slot that takes the child, 0 none
    } cases[] = {
        {"no links", {}, 1},
        {"links 1 and 2 taken", {"7", "8"}, 3},
        {"slot 2 free between 1 and 3", {"7", "", "9"}, 2},
        {"all ten taken", full, 0},
    };
    qint64 id = 120;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 parent = parentTask(id, c.before);
        // Parents get 120, 130, 140 and 150, which leaves room for the child that the server
        // numbers after each of them.
        id += 10;
        openInEditor(parent);
        t().editor.Button655.click();
        const qint64 child = fillAndSave();
        ASSERT_GT(child, parent);
        // The child names its parent in slot 1 in every case, even when the parent has no slot
        // left to name the child.
        EXPECT_EQ(slotsOf(child), padded({QString::number(parent)}));
        QStringList expected = padded(c.before);
        // With slot 0 the expected list stays as it was before, so a full parent must come out
        // unchanged.
        if (c.slot > 0)
            expected[c.slot - 1] = QString::number(child);
        EXPECT_EQ(slotsOf(parent), expected);
        EXPECT_EQ(t().newTaskForm.Label2852.caption(), QString::number(parent)) << "saving keeps the parent";

        // Each shows the other among its link labels.
        openInEditor(child);
        EXPECT_EQ(labelsShown().first(), QString::number(parent));
        openInEditor(parent);
        EXPECT_EQ(labelsShown(), expected);
    }
}

TEST_F(TaskLinks, new_task_after_link_links_nothing)
{
    // Slot 1 is taken, so a link wrongly made by the save would turn up in slot 2.
    const qint64 parent = parentTask(120, {"7"});
    openInEditor(parent);
    t().editor.Button655.click();
    // Link has just put 120 on the form. New Task must empty that caption, or the next save would
    // still have a parent to link to.
    t().Button162.click();
    EXPECT_EQ(t().newTaskForm.Label2852.caption(), "");
    const qint64 child = fillAndSave();
    ASSERT_GT(child, 0);
    EXPECT_EQ(slotsOf(child), padded({}));
    EXPECT_EQ(slotsOf(parent), padded({"7"}));
}

TEST_F(TaskLinks, the_parent_names_the_task_just_saved_not_an_older_one_of_the_same_creator_and_summary)
{
    // Same creator and same summary as the child saved below, but a lower number. Finding the new
    // task by those two texts could pick this one instead.
    const qint64 older = parentTask(90, {}, "Child task");
    const qint64 parent = parentTask(120, {});
    openInEditor(parent);
    t().editor.Button655.click();
    const qint64 child = fillAndSave("Child task");
    ASSERT_GT(child, parent);
    EXPECT_EQ(slotsOf(parent), padded({QString::number(child)}));
    EXPECT_EQ(slotsOf(older), padded({})) << "the older namesake is untouched";
}

TEST_F(TaskLinks, two_workstations_linking_to_one_parent_at_once_never_overwrite_a_slot)
{
    // Links 201 to 209 leave slot 10 as the only free one, so two children compete for it.
    QStringList nine;
    for (int n = 1; n <= 9; ++n)
        nine << QString::number(200 + n);
    const struct
    {
        const char* what;
        QStringList before;
        int linked; // how many of the two the parent names
    } cases[] = {{"free links", {"7"}, 2}, {"one free slot", nine, 1}};
    qint64 id = 120;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 parent = parentTask(id, c.before);
        id += 10;
        qint64 ids[2] = {};
        // Each worker has its own connection and writes only its own element of ids, so the two
        // share no data here. The ids are read after both are done.
        const int made = testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int i) {
            tasks::NewTask n;
            n.from = "Ann Smith";
            n.to = {"Ben Dube"};
            // The same creator and summary on both sides, so only the number tells the two new
            // tasks apart.
            n.summary = "Same summary";
            n.start = n.firstOccurrence = kLinkNow;
            n.end = n.review = kLinkNow.addDays(1);
            n.priority = "Normal";
            n.status = "Not Started";
            n.linkTo = QString::number(parent);
            n.userName = "Ann Smith";
            n.userBranch = "Korvash";
            ids[i] = tasks::CreateTask(own, n, 2018).id;
            return true;
        });
        ASSERT_EQ(made, 2);
        const QStringList after = slotsOf(parent);
        EXPECT_EQ(after.mid(0, c.before.size()), c.before) << "taken links keep their links";
        const QSet<QString> children{QString::number(ids[0]), QString::number(ids[1])};
        // Keeps the filled slots among those that were free before. For {"7"} these are slots 2 to
        // 10, of which two must now be filled.
        const QStringList added = after.mid(c.before.size()).filter(QRegularExpression(".+"));
        EXPECT_EQ(added.size(), c.linked);
        for (const QString& a : added)
            EXPECT_TRUE(children.contains(a)) << a.toStdString();
        // One child written into two slots would pass the membership check above, but the set
        // would then be smaller than the list.
        EXPECT_EQ(QSet<QString>(added.begin(), added.end()).size(), added.size()) << "two different ids";
        // Both children are saved and name the parent, including the one that found no free slot
        // there.
        for (qint64 child : ids)
            EXPECT_EQ(slotsOf(child).first(), QString::number(parent));
    }
}

} // namespace
