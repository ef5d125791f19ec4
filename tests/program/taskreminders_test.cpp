/*
 * Drives the reminder box and the scrolling task text through the real menu items and buttons,
 * after a real login against a test database, and compares the controls with the rows stored in
 * users. Opening the box reads the operator's two lines from the database and saving writes both
 * back, while the labels of the task list keep what login put there. Time moves only when a test
 * advances the fake clock, so scroll positions can be checked to the pixel. The last test leaves
 * the screens out and calls the save function from two connections at once.
 */
#include "program/taskreminders.h"

#include "app/branchcodes.h"
#include "shell/taskreminderspanel.h"
#include "shell/tform1.h"
#include "support/atonce.h"
#include "support/mainwindowfixture.h"
#include "ui/ui.h"

#include <gtest/gtest.h>

namespace {

using testsupport::rightsWithout;

const QString kPassword = QStringLiteral("Kestrel42");
// A fixed time, so the password expiry set two months later can't be reached while the tests run.
const QDateTime kServerNow(QDate(2024, 12, 31), QTime(10, 0, 0));

/** Kim Nel of Korvash logged in by the program's own login, her reminder lines in her row. */
class TaskRemindersTest : public testsupport::LoginDbTest
{
protected:
    // The order matters: the database comes first, then settings and the branch and install rows,
    // then the program, and last the operator and her login. Her reminder lines must be in the row
    // before logIn(), which copies them to the task list.
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the set-up would go on without a database.
        if (HasFatalFailure())
            return;
        settings = platform::EditionSettings::parse(
            serverSettings(QStringLiteral("BranchCodesKey=%1\n").arg(app::branchcodes::generateKey())));
        insert("branch", {{"branchname", "Korvash"}, {"BranchTel", "013 555 0200"}});
        insert("install", {{"LongName", "Funeral Services"}});
        startOnTestDatabase(testsupport::kProgramFolder, kServerNow, QStringLiteral("11-22-33-44-55-66"),
                            QStringLiteral("N"));
        addOperator("kim", "Kim Nel", kPassword, rightsWithout({84, 126}), "Korvash", kServerNow.addMonths(2),
                    {{"remind1", "Call the florist"}, {"remind2", "Order wreaths"}});
        // A second operator with lines of his own, so that a save reaching more than the logged-in
        // operator's row shows up in stored().
        insert("users", {{"Name", "Ben Dube"}, {"Code", "ben"}, {"remind1", "Ben's own"}, {"remind2", "lines"}});
        logIn("kim", kPassword);
        ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString();
    }

    // These accessors dereference members of the running form, so they can be used only once
    // SetUp() has started the program.
    ui::ScrollingText& marquee() { return *form().ALScrollingText1; }
    shell::TaskRemindersPanel& box() { return *form().ReminderBox; }
    ui::MenuItem& item(const char* name) { return control<ui::MenuItem>(name); }

    /** Every operator's two lines, by name. */
    QStringList stored()
    {
        // Sorted by name, so Ben Dube is always first and Kim Nel last, which the expected lists
        // and stored().last() rely on.
        data::Query q(db(), QStringLiteral("SELECT `Name`, remind1, remind2 FROM users ORDER BY `Name`"));
        q.open();
        QStringList rows;
        for (; !q.eof(); q.next())
            rows << q.field("Name").asString() + " | " + q.field("remind1").asString() + " | " + q.field("remind2").asString();
        return rows;
    }
};

TEST_F(TaskRemindersTest, tasks_ticked_after_login_scrolls_the_design_text_and_unticked_hides_and_stops_it)
{
    ASSERT_FALSE(item("Reminders1").checked()) << "not ticked at start";
    ASSERT_FALSE(marquee().visible());
    ASSERT_FALSE(marquee().enabled());

    // Set to a value other than 0 before a click, so that the 0 afterwards proves the click reset
    // it; the other tests do the same.
    form().login.Nowlogged = 7;
    item("Reminders1").click();
    EXPECT_EQ(form().login.Nowlogged, 0);
    EXPECT_TRUE(item("Reminders1").checked());
    EXPECT_TRUE(marquee().visible());
    EXPECT_TRUE(marquee().enabled());
    EXPECT_EQ(marquee().text(), "Text");
    const int start = marquee().position();
    // 800 ms are ten steps of 80 ms, and ten steps of 2 pixels make the 20 expected below.
    desktop.fakeClock().advance(800);
    EXPECT_EQ(marquee().position(), start - 20) << "2 pixels every 80 ms, right to left";

    form().login.Nowlogged = 3;
    item("Reminders1").click();
    EXPECT_EQ(form().login.Nowlogged, 0);
    EXPECT_FALSE(item("Reminders1").checked());
    EXPECT_FALSE(marquee().visible());
    // Read after hiding and compared after another 800 ms: the text must really stop, not just run
    // on unseen.
    const int stopped = marquee().position();
    desktop.fakeClock().advance(800);
    EXPECT_EQ(marquee().position(), stopped);

    // Ticked again: shown with whatever text it holds, from where it stood.
    marquee().setText(QStringLiteral("Due: inspect the hearse"));
    item("Reminders1").click();
    EXPECT_TRUE(marquee().visible());
    EXPECT_EQ(marquee().text(), "Due: inspect the hearse");
    // One step of 80 ms moves the text 2 pixels on from where it stopped, so neither the new text
    // nor showing it again resets the position.
    desktop.fakeClock().advance(80);
    EXPECT_EQ(marquee().position(), stopped - 2);
    EXPECT_TRUE(desktop.errors().isEmpty());
}

TEST_F(TaskRemindersTest, a_saved_line_shows_when_the_box_opens_again_while_the_task_list_keeps_the_login_text)
{
    const qint64 audits = rowCount(QStringLiteral("accesslog"));
    form().login.Nowlogged = 5;
    item("MyTaskReminders1").click();
    EXPECT_EQ(form().login.Nowlogged, 0);
    ASSERT_TRUE(box().Panel211.visible());
    EXPECT_EQ(form().topPanel(), &box().Panel211);
    EXPECT_EQ(box().Edit848.text(), "Call the florist");
    EXPECT_EQ(box().Edit849.text(), "Order wreaths");

    box().Edit848.type(QStringLiteral("Fetch the hearse by 9"));
    // An empty line is a valid value: it must overwrite the stored "Order wreaths", not be
    // skipped.
    box().Edit849.type(QString());
    form().login.Nowlogged = 5;
    box().Button710.click();
    EXPECT_EQ(form().login.Nowlogged, 0);
    EXPECT_FALSE(box().Panel211.visible());
    EXPECT_EQ(stored(), (QStringList{"Ben Dube | Ben's own | lines", "Kim Nel | Fetch the hearse by 9 | "}));
    // Saving doesn't refresh the task list, so its labels still differ from the row just written.
    EXPECT_EQ(control<ui::Label>("Label3042").caption(), "Call the florist") << "until the next login";
    EXPECT_EQ(control<ui::Label>("Label3043").caption(), "Order wreaths");

    // Puts a wrong text in the hidden box, so the saved line can appear only if opening reads the
    // database again.
    box().Edit848.setText(QStringLiteral("stale"));
    item("MyTaskReminders1").click();
    EXPECT_EQ(box().Edit848.text(), "Fetch the hearse by 9");
    EXPECT_EQ(box().Edit849.text(), "");
    EXPECT_TRUE(desktop.errors().isEmpty());
    EXPECT_EQ(rowCount(QStringLiteral("accesslog")), audits) << "no audit row";
}

// Closing throws the edit away without clearing the controls; that is harmless because opening the
// box loads both lines afresh.
TEST_F(TaskRemindersTest, close_after_editing_writes_nothing_and_leaves_the_edited_boxes)
{
    item("MyTaskReminders1").click();
    box().Edit848.type(QStringLiteral("Not kept"));
    box().Edit849.type(QStringLiteral("Nor this"));
    form().login.Nowlogged = 4;
    box().Button709.click();
    EXPECT_EQ(form().login.Nowlogged, 0);
    EXPECT_FALSE(box().Panel211.visible());
    EXPECT_EQ(stored(), (QStringList{"Ben Dube | Ben's own | lines", "Kim Nel | Call the florist | Order wreaths"}));
    EXPECT_EQ(box().Edit848.text(), "Not kept");
    EXPECT_EQ(box().Edit849.text(), "Nor this");
}

TEST_F(TaskRemindersTest, an_operator_without_a_row_gets_two_empty_lines_and_save_changes_no_row)
{
    // Changed after login, so the name matches no row. Reading must then give empty lines rather
    // than an error, and the save must neither insert a row nor touch another operator's.
    form().login.UserName = QStringLiteral("Nobody Here");
    item("MyTaskReminders1").click();
    EXPECT_TRUE(box().Panel211.visible());
    EXPECT_EQ(box().Edit848.text(), "");
    EXPECT_EQ(box().Edit849.text(), "");
    box().Edit848.type(QStringLiteral("Lost in the void"));
    const QStringList before = stored();
    box().Button710.click();
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(desktop.errors().isEmpty());
}

TEST_F(TaskRemindersTest, a_line_too_long_for_its_column_fails_the_save_and_keeps_the_box_open_as_typed)
{
    item("MyTaskReminders1").click();
    // One character more than fits: 255 are accepted at the end of this test.
    const QString tooLong(256, QLatin1Char('x'));
    box().Edit848.type(QStringLiteral("Kept as typed"));
    box().Edit849.type(tooLong);
    box().Button710.click();
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().front().contains(QStringLiteral("remind2"))) << desktop.errors().front().toStdString();
    // The first line was valid but must not be stored either: a save writes both lines or neither.
    EXPECT_EQ(stored(), (QStringList{"Ben Dube | Ben's own | lines", "Kim Nel | Call the florist | Order wreaths"}));
    EXPECT_TRUE(box().Panel211.visible());
    EXPECT_EQ(box().Edit848.text(), "Kept as typed");
    EXPECT_EQ(box().Edit849.text(), tooLong);

    // Mended, it saves.
    box().Edit849.type(QString(255, QLatin1Char('y')));
    box().Button710.click();
    EXPECT_FALSE(box().Panel211.visible());
    EXPECT_EQ(stored().last(), "Kim Nel | Kept as typed | " + QString(255, QLatin1Char('y')));
}

// The two lines must come from the same desk. If they were written separately, one desk could slip
// in between and leave a mixed pair.
TEST_F(TaskRemindersTest, two_desks_of_one_operator_saving_at_once_each_store_both_lines_of_one_save)
{
    // Repeated because the interleaving of the two connections differs from run to run, and one
    // round might miss a mixed result.
    for (int round = 0; round < 20; ++round) {
        const int saved = testsupport::CountAtOnce(params(), 2, [round](data::Connection& desk, int i) {
            const QString who = QStringLiteral("desk %1 round %2").arg(i).arg(round);
            // A result of 1 counts as a successful save, and both desks must report it: the later
            // one overwrites the earlier without an error.
            return program::SaveReminderLines(desk, QStringLiteral("Kim Nel"), who + " first", who + " second") == 1;
        });
        ASSERT_EQ(saved, 2);
        data::Query q(db(), QStringLiteral("SELECT remind1, remind2 FROM users WHERE `Name` = 'Kim Nel'"));
        q.open();
        const QString first = q.field("remind1").asString(), second = q.field("remind2").asString();
        // Must hold before chopped(6) below, which cuts off the six characters of " first". What
        // remains, such as "desk 1 round 3", must also begin the second line.
        ASSERT_TRUE(first.endsWith(" first")) << first.toStdString();
        EXPECT_EQ(second, first.chopped(6) + " second") << "round " << round;
    }
}

} // namespace
