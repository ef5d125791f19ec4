// The main window's two-minute tick on the fake clock, against the test
// server: house-keeping, the task marquee, the cashier's cash limit and
// monitor, and the idle and after-hours log-offs.

#include "program/twominutetick.h"

#include "admin/systemadminscreen.h"
#include "data/auditrow.h"
#include "memberdocs/memberdocscreens.h"
#include "reports/reportscreen.h"
#include "shell/menubar.h"
#include "program/sevensecondtick.h"
#include "shell/tform1.h"
#include "shell/welcomepanel.h"
#include "shell/taskreminderspanel.h"
#include "support/atonce.h"
#include "support/workstationzone.h"
#include "support/mainwindowfixture.h"
#include "tasks/taskmanagerscreen.h"
#include "ui/scrollingtext.h"
#include "ui/ui.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

const QString kOperator = QStringLiteral("Ann Cash");
const QDate kToday(2024, 3, 15);
// The thirteen blanks that follow each task in the marquee's text, the last task included.
const QString kPiece13 = QString(13, QLatin1Char(' '));

QDateTime today(int h, int m, int s = 0)
{
    return QDateTime(kToday, QTime(h, m, s));
}

/** Ann Cash of Korvash at work on this workstation: the login panel gone, her `users` row logged on. */
class TickTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    // The folder is a parameter because a derived fixture can then run the same set-up as another
    // edition, as the Dunmoor one below does.
    explicit TickTest(const QString& editionIni = QStringLiteral("NoUpdatePcPrefix=NOUPD\n"),
                      const QString& folder = testsupport::kProgramFolder)
        : MainWindow(editionIni, folder)
    {
    }

    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base set-up just returns from that function, so it has to be
        // tested here before the database is used.
        if (HasFatalFailure())
            return;
        signIn(params(), kOperator, QStringLiteral("Korvash"));
        // The idle limit, in ticks. A tick that starts with a count of 11 logs the operator off,
        // and one that starts with 10 does not.
        form.login.LoginDay = 10;
        form.login.pcname = QStringLiteral("DESK-07");
        // The tick does nothing while the login panel is showing, so it has to be hidden for the
        // tests below to see any effect.
        form.get<ui::Panel>("Login").hide();
        form.Welcome->Welcome.show();
        // The seven-second tick polls the task table too while "Tasks" is ticked: it is tested on its own.
        form.sevenSecondTick->Timer2.setEnabled(false);
        // The row starts as logged on, so that a forced log-off shows as a change to N.
        insert("users", {{"Name", kOperator}, {"Code", "ann"}, {"LoggedOn", "Y"}});
    }

    /** Ann at work on a window of its own, made with other edition settings. */
    std::unique_ptr<MainWindow> otherWindow(const QString& editionIni, int loginDay)
    {
        // The new window has its own desktop and clock but signs in to the same database. Its
        // log-offs therefore land in the tables that the fixture's helpers read, and on the users
        // row added in the set-up.
        auto w = std::make_unique<MainWindow>(editionIni);
        w->signIn(params(), kOperator, QStringLiteral("Korvash"));
        w->form.get<ui::Panel>("Login").hide();
        w->form.login.LoginDay = loginDay;
        return w;
    }
    /** One tick of that window at this time, its idle counter reading `counter` as it starts. */
    static void tickAt(MainWindow& w, const QDateTime& at, int counter)
    {
        ui::Timer& timer = w.form.twoMinuteTick->Timer1;
        w.desktop.fakeClock().set(at.addMSecs(-program::TwoMinuteTickMs));
        // Switching the timer off and on restarts its interval from the clock just set. It then
        // falls due exactly at the wanted time, wherever an earlier tick had left it.
        timer.setEnabled(false);
        timer.setEnabled(true);
        w.form.login.Nowlogged = counter;
        // The advance is as long as the interval, so exactly one tick runs.
        w.desktop.fakeClock().advance(program::TwoMinuteTickMs);
    }

    program::TwoMinuteTick& tick() { return *form.twoMinuteTick; }
    ui::ScrollingText& marquee() { return *form.ALScrollingText1; }
    ui::MenuItem& tasksItem() { return form.Menu->item("Reminders1"); }
    // The tick takes the operator's two roles from these captions. Leaving out the second argument
    // clears a second role set earlier.
    void setRoles(const QString& first, const QString& second = {})
    {
        form.Tasks->reports.Label1569.setCaption(first);
        form.Tasks->reports.Label1570.setCaption(second);
    }

    /** The next tick falls due at this time: the clock is set two minutes before it and the timer started. */
    void nextTickAt(const QDateTime& at)
    {
        // For 10:02 the clock goes to 10:00, and the restarted timer then falls due at 10:02,
        // 10:04 and so on. Nothing runs until the clock is advanced, so a test can still change
        // the idle count or the clock first.
        desktop.fakeClock().set(at.addMSecs(-program::TwoMinuteTickMs));
        tick().Timer1.setEnabled(false);
        tick().Timer1.setEnabled(true);
    }
    /** Runs the ticks up to and including the one at this time. */
    void runTo(const QDateTime& t) { desktop.fakeClock().advance(desktop.fakeClock().now().msecsTo(t)); }
    /** One tick at this time, the idle counter reading `counter` as it starts. */
    void tickAt(const QDateTime& at, int counter) { tickAt(*this, at, counter); }

    // Answers Y or N from the row, or a text of its own when there is no such user, so that a
    // missing row is not mistaken for a logged-off one.
    QString loggedOn(const QString& name)
    {
        data::Query q(db(), QStringLiteral("SELECT LoggedOn FROM users WHERE `Name` = :n"));
        q.bind("n", name).open();
        return q.eof() ? QStringLiteral("(none)") : q.field("LoggedOn").asString();
    }
    /** The audit rows in order: user | member | description | mac. */
    QStringList audit()
    {
        data::Query q(db(), QStringLiteral("SELECT `User`, `Member`, `Description`, mac FROM accesslog ORDER BY tranid"));
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << QStringList{q.field("User").asString(), q.field("Member").asString(),
                               q.field("Description").asString(), q.field("mac").asString()}
                       .join(QStringLiteral(" | "));
        return out;
    }
    // The audit texts alone, in the order they were written, for tests that check which rules
    // fired and how often.
    QStringList descriptions()
    {
        data::Query q(db(), QStringLiteral("SELECT `Description` FROM accesslog ORDER BY tranid"));
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << q.field("Description").asString();
        return out;
    }
    // The messages are joined into the failure output, so a failed statement shows its own error
    // text.
    void expectNoErrors() { EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join('\n').toStdString(); }

    // Adds a receipt as the cash tests need it: the number and amount are passed as text, and the
    // written time decides which day's takings it belongs to.
    void receipt(const QString& number, const QString& amount, const QDateTime& written,
                 const QString& by = kOperator)
    {
        insert("lidkwit", {{"KWITNO", number}, {"BEDRAG", amount}, {"datemod", written}, {"Operator", by}});
    }
    // Just the named columns are given, so each test spells out the slots, statuses and dates that
    // matter to it.
    qint64 task(std::initializer_list<testsupport::Cell> cells) { return insert("tasks", cells); }
};

// ---- The caption of the named editions -------------------------------------------------------------

TEST(IdleCountCaption, the_named_editions_get_their_own_text_and_blanks_and_no_other_folder_any)
{
    const QString mac = QStringLiteral("AA-BB-CC-DD-EE-FF");
    // The blanks are part of the expected text and differ from edition to edition, so they have to
    // be kept exactly as written here.
    EXPECT_EQ(program::IdleCountCaption("C:\\KDV", mac, 3, 10),
              "KD VARNHOLT - INTRANET   Ver : 1.8.1.5       AA-BB-CC-DD-EE-FF                3 / 10");
    EXPECT_EQ(program::IdleCountCaption("C:\\MYCOMP", mac, 0, 30),
              "MyComp - INTRANET Ver : 1.8.1.5                AA-BB-CC-DD-EE-FF                0 / 30");
    // With an empty workstation id the blanks before and after it run together. The count may also
    // stand above the limit, as 12 / 10 does here.
    EXPECT_EQ(program::IdleCountCaption("C:\\PELLBROOK", QString(), 12, 10),
              "PELLBROOK - INTRANET   Ver : 1.8.1.5                        12 / 10");
    // Folders without a caption of their own give no value rather than an empty text. The list
    // includes an empty folder, a bare drive and a lower-case spelling.
    for (const char* other : {"C:\\BRANNOCK", "C:\\DNM2", "c:\\dnm", "C:\\", ""})
        EXPECT_EQ(program::IdleCountCaption(other, mac, 11, 10), std::nullopt) << other;
}

// ---- Idle and after-hours log-off ------------------------------------------------------------------

/** Ann in the Dunmoor edition, whose caption shows the idle count. */
class DunmoorTickTest : public TickTest
{
protected:
    DunmoorTickTest() : TickTest(QStringLiteral("NoUpdatePcPrefix=NOUPD\n"), QStringLiteral("c/dnm")) {}
};

TEST_F(DunmoorTickTest, idle_since_half_past_ten_the_tick_of_ten_twenty_two_spares_her_and_ten_twenty_four_logs_her_off)
{
    // Fixes the ticks on the even minutes: 10:02, 10:04 and onwards.
    nextTickAt(today(10, 2));
    // Moves the clock to her last action without restarting the timer, so the first tick still
    // comes at 10:02, ninety seconds later.
    desktop.fakeClock().set(today(10, 0, 30));
    form.login.Nowlogged = 0; // her last action
    // Eleven ticks run from 10:02 to 10:22. The last starts with a count of 10, which is not above
    // the limit of 10, and leaves it at 11.
    runTo(today(10, 22));
    EXPECT_EQ(loggedOn(kOperator), "Y");
    EXPECT_TRUE(descriptions().isEmpty());
    EXPECT_FALSE(desktop.quitRequested());
    // The caption carries the count as the tick left it, 11, and not the 10 that the log-off rule
    // was tested with.
    EXPECT_EQ(form.caption(), QStringLiteral("Dunmoor - INTRANET   Ver : 1.8.1.5") + QString(12, ' ')
                                  + testsupport::MainWindow::kWorkstationId + QString(16, ' ') + "11 / 10");

    // This tick starts with 11, which is above 10, so it writes the audit row, marks her logged
    // off and asks the program to end.
    runTo(today(10, 24));
    EXPECT_EQ(loggedOn(kOperator), "N");
    EXPECT_EQ(audit(), QStringList{kOperator + " |  | Operator forced log off. | " + kWorkstationId});
    EXPECT_TRUE(desktop.quitRequested());
    EXPECT_TRUE(form.caption().endsWith("12 / 10")) << "the rest of the tick still runs";
    expectNoErrors();
}

// Two rules are tested apart and together. The idle rule needs a starting count above the
// operator's limit and no open help panel. The after-hours rule ignores both the limit and the
// panels: a count of 12 fires it at 17:30 but not at 16:58, and a count of 11 does not fire it at
// 17:30.
TEST_F(TickTest, the_idle_and_the_after_hours_rules_fire_by_counter_clock_and_open_help_panels)
{
    const QString idle = QStringLiteral("Operator forced log off.");
    const QString late = QStringLiteral("Operator forced log off, after hours.");
    const struct
    {
        // A limit of 30 keeps the idle rule out of the case, so the row that appears can come from
        // the after-hours rule alone.
        int loginDay;
        int counter;
        QDateTime at;
        const char* openPanel;
        // The expected audit texts in writing order: when both rules fire in one tick, the idle
        // row comes first.
        QStringList rows;
    } cases[] = {
        {30, 12, today(17, 30), nullptr, {late}},
        {30, 12, today(16, 58), nullptr, {}},
        {30, 11, today(17, 30), nullptr, {}},
        {10, 12, today(17, 30), nullptr, {idle, late}},
        {10, 12, today(17, 30), "ghelp", {late}},
        {10, 12, today(17, 30), "opPanel", {late}},
        {10, 11, today(11, 0), "ghelp", {}},
        {10, 11, today(11, 0), nullptr, {idle}},
        {10, 10, today(11, 0), nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("limit %1, counter %2 at %3, %4 open")
                         .arg(c.loginDay)
                         .arg(c.counter)
                         .arg(c.at.time().toString())
                         .arg(c.openPanel ? c.openPanel : "nothing")
                         .toStdString());
        // The windows share one database, so the rows and the logged-on mark of the previous case
        // have to be put back.
        exec("DELETE FROM accesslog");
        exec("UPDATE users SET LoggedOn = 'Y'");
        // Each case needs a fresh window, because a window that was asked to end runs no more
        // ticks.
        std::unique_ptr<MainWindow> w = otherWindow(QStringLiteral("NoUpdatePcPrefix=NOUPD\n"), c.loginDay);
        MainWindow& window = *w;
        if (c.openPanel)
            window.form.get<ui::Panel>(c.openPanel).show();
        tickAt(window, c.at, c.counter);
        EXPECT_EQ(descriptions(), c.rows);
        EXPECT_EQ(loggedOn(kOperator), c.rows.isEmpty() ? "Y" : "N");
        EXPECT_EQ(window.desktop.quitRequested(), !c.rows.isEmpty());
        // The count goes up by one even after a log-off, which shows that the tick ran on to its
        // end.
        EXPECT_EQ(window.form.login.Nowlogged, c.counter + 1);
        EXPECT_TRUE(window.desktop.errors().isEmpty()) << window.desktop.errors().join('\n').toStdString();
    }
}

// The name in the list matches whatever its case and with a blank after the comma, while the text
// in the admin box has to match to the letter: lower case or a trailing blank loses the exemption.
TEST_F(TickTest, the_exemption_needs_the_listed_name_and_exactly_no_exit_in_the_admin_box)
{
    const struct
    {
        const char* list;
        const char* box;
        bool exempt;
    } cases[] = {
        {"Boss, ann cash", "NO EXIT", true},
        {"Boss, Ann Cash", "no exit", false},
        {"Boss, Ann Cash", "NO EXIT ", false},
        {"Boss", "NO EXIT", false},
        {"Boss, ACash", "NO EXIT", false}, // her login name: the list holds operators' names
        {"", "NO EXIT", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " / " + c.box);
        exec("DELETE FROM accesslog");
        exec("UPDATE users SET LoggedOn = 'Y'");
        std::unique_ptr<MainWindow> window = otherWindow(QStringLiteral("ForcedLogoffExempt=%1\n").arg(c.list), 10);
        window->form.SystemAdmin->Edit6.setText(c.box);
        // A count of 12 at 17:30 with a limit of 10 meets both rules, so an operator who is not
        // exempt gets two audit rows and an exempt one gets none.
        tickAt(*window, today(17, 30), 12);
        EXPECT_EQ(descriptions().size(), c.exempt ? 0 : 2);
        EXPECT_EQ(loggedOn(kOperator), c.exempt ? "Y" : "N");
    }
}

TEST_F(TickTest, a_short_workstation_id_is_renewed_for_the_idle_log_off_only)
{
    workstation.setMacAddress(QStringLiteral("12-34-56-78-9A-BC"));
    // The stored id is shorter than the one the workstation reports, so the audit rows show which
    // of the two was used.
    form.login.mymac = QStringLiteral("12-34");
    tickAt(today(17, 30), 12);
    // Both rules fire here. The idle log-off renews the stored id first, so the after-hours row
    // that follows it carries the full id as well.
    EXPECT_EQ(audit(), (QStringList{kOperator + " |  | Operator forced log off. | 12-34-56-78-9A-BC",
                                    kOperator + " |  | Operator forced log off, after hours. | 12-34-56-78-9A-BC"}));

    exec("DELETE FROM accesslog");
    // With a limit of 30 a count of 12 does not reach the idle rule. The after-hours rule then
    // runs by itself and writes the short id as it stands.
    std::unique_ptr<MainWindow> late = otherWindow(QString(), 30);
    late->workstation.setMacAddress(QStringLiteral("12-34-56-78-9A-BC"));
    late->form.login.mymac = QStringLiteral("12-34");
    tickAt(*late, today(17, 30), 12);
    EXPECT_EQ(audit(), QStringList{kOperator + " |  | Operator forced log off, after hours. | 12-34"});
}

// ---- Activity while ticks run ----------------------------------------------------------------------

TEST_F(TickTest, typing_into_a_note_box_at_every_tick_for_half_an_hour_without_a_click_logs_nobody_off)
{
    shell::TaskRemindersPanel& box = *form.ReminderBox;
    box.Panel211.show();
    box.Panel211.bringToFront();
    nextTickAt(today(10, 2));
    form.login.Nowlogged = 0;
    // Sixteen ticks, from 10:02 to 10:32. Left alone, the count would pass the limit and log her
    // off at 10:24, as in the Dunmoor test above.
    for (int minute = 2; minute <= 32; minute += 2) {
        runTo(today(10, minute));
        // A typed key sets the count back to 0, so each following tick starts from 0. One letter a
        // tick gives the sixteen checked below.
        box.Edit848.type(box.Edit848.text() + QStringLiteral("x"));
    }
    EXPECT_EQ(box.Edit848.text(), QString(16, 'x'));
    EXPECT_TRUE(descriptions().isEmpty());
    EXPECT_EQ(loggedOn(kOperator), "Y");
    EXPECT_FALSE(desktop.quitRequested());
    expectNoErrors();
}

TEST_F(TickTest, text_typed_while_the_tick_repaints_reaches_its_box_after_the_tick_and_that_tick_logs_nobody_off)
{
    shell::TaskRemindersPanel& box = *form.ReminderBox;
    box.Panel211.show();
    box.Panel211.bringToFront();
    // A starting text that differs from the expected empty one, so the test fails if the repaint
    // never calls the function.
    QString seenDuringTick = QStringLiteral("(not run)");
    // The function runs from inside the tick, when the window repaints, and so stands for a key
    // pressed while the tick is still busy. It reads the box straight after typing to see whether
    // the key has already arrived.
    desktop.duringRepaint([&] {
        box.Edit848.type(QStringLiteral("k"));
        seenDuringTick = box.Edit848.text();
    });
    // A starting count of 11 would log her off, so the key has to be counted before the idle rule
    // is tested.
    tickAt(today(11, 0), 11);
    EXPECT_EQ(seenDuringTick, "") << "kept while the tick runs";
    EXPECT_EQ(box.Edit848.text(), "k");
    EXPECT_TRUE(descriptions().isEmpty());
    EXPECT_EQ(loggedOn(kOperator), "Y");
    EXPECT_EQ(form.login.Nowlogged, 1) << "the kept key counted before the log-off tests, then the tick counted";
}

TEST_F(TickTest, a_tick_due_while_a_question_box_is_open_runs_once_after_the_answer_and_logs_off_only_then)
{
    ui::Panel& panel = form.Welcome->Welcome;
    ui::Button& ask = form.make<ui::Button>(panel, QStringLiteral("AskButton"));
    ask.setBounds(10, 10, 80, 25);
    // Filled inside the click handler, once the question is answered, so it shows whether a tick
    // had got in before the handler ended.
    QStringList duringQuestion;
    ask.onClick = [&] {
        // The operator takes five minutes over the answer: two ticks fall due.
        desktop.fakeClock().advance(5 * 60 * 1000);
        desktop.question(QStringLiteral("Sure ?"));
        duringQuestion = descriptions();
    };
    // The clock stands at 11:00 after this, so the five minutes in the handler pass the ticks of
    // 11:02 and 11:04.
    nextTickAt(today(11, 2));
    // The one tick that runs starts with 11, above the limit, and leaves 12. Running both overdue
    // ticks would have left 13.
    form.login.Nowlogged = 11;
    // The answer is set up before the click, because the click returns only after the question has
    // been answered.
    desktop.answerYes();
    ask.click();
    EXPECT_TRUE(duringQuestion.isEmpty());
    EXPECT_EQ(descriptions(), QStringList{"Operator forced log off."});
    EXPECT_EQ(form.login.Nowlogged, 12) << "one tick ran for the two that fell due";
}

// ---- The task marquee ------------------------------------------------------------------------------

TEST_F(TickTest, the_marquee_shows_the_operators_due_tasks_and_leaves_out_those_she_finished_in_any_slot)
{
    // The marquee is filled from the task table only while this menu item is ticked, so without
    // this line the text would stay empty.
    tasksItem().setChecked(true);
    const QDateTime start = today(8, 0);
    task({{"Taskfrom", "Bea"}, {"description", "Due one-off"}, {"recur", "0"}, {"taskstat", "In Progress"},
          {"startdate", start}, {"taskto3", kOperator}});
    // She holds slots two and five of this task. Completed in slot two is enough to hide it,
    // although slot five is still in progress.
    task({{"Taskfrom", "Cas"}, {"description", "Slot two done"}, {"recur", "0"}, {"taskstat", "In Progress"},
          {"startdate", start}, {"taskto2", kOperator}, {"taskstat2", "Completed"}, {"taskto5", kOperator},
          {"taskstat5", "In Progress"}});
    // Starts at 12:00, two hours after the tick, so it is not due yet.
    task({{"Taskfrom", "Dan"}, {"description", "Not started"}, {"recur", "0"}, {"taskstat", "New"},
          {"startdate", today(12, 0)}, {"taskto1", kOperator}});
    task({{"Taskfrom", "Eve"}, {"description", "Overall done"}, {"recur", "0"}, {"taskstat", "Completed"},
          {"startdate", start}, {"taskto1", kOperator}});
    task({{"Taskfrom", "Fay"}, {"description", "Someone else"}, {"recur", "0"}, {"taskstat", "New"},
          {"startdate", start}, {"taskto1", "Ben Dube"}});
    // For a recurring task the date of the operator's own slot decides. She is in slot four, and
    // 9:00 has passed when the tick comes at 10:00.
    task({{"Taskfrom", "Gus"}, {"description", "Recurs now"}, {"recur", "1"}, {"taskstat", "In Progress"},
          {"startdate", start}, {"enddate", today(23, 0).addDays(30)}, {"taskto4", kOperator},
          {"recurdate4", today(9, 0)}});
    // The same task shape with slot four due at 11:00, which the 10:00 tick has not reached.
    task({{"Taskfrom", "Hal"}, {"description", "Recurs later"}, {"recur", "1"}, {"taskstat", "In Progress"},
          {"startdate", start}, {"enddate", today(23, 0).addDays(30)}, {"taskto4", kOperator},
          {"recurdate4", today(11, 0)}});
    // Its slot was due at 9:30, but the task ended at 9:00, and the end date wins.
    task({{"Taskfrom", "Ian"}, {"description", "Past its end"}, {"recur", "1"}, {"taskstat", "In Progress"},
          {"startdate", start}, {"enddate", today(9, 0)}, {"taskto1", kOperator}, {"recurdate1", today(9, 30)}});
    tickAt(today(10, 0), 0);
    // One-off tasks come before recurring ones, each as sender, colon and description.
    EXPECT_EQ(marquee().text(), "Bea : Due one-off" + kPiece13 + "Gus : Recurs now" + kPiece13);
    EXPECT_TRUE(marquee().visible());
    expectNoErrors();
}

TEST_F(TickTest, role_tasks_read_the_branch_columns_and_a_completed_recurring_one_shows_for_the_first_role_only)
{
    tasksItem().setChecked(true);
    const QDateTime start = today(8, 0);
    const QDateTime end = today(23, 0).addDays(30);
    // A task given to a role is followed by branch: its next date is in the column named after the
    // operator's branch, here the one for Korvash.
    task({{"Taskfrom", "Ros"}, {"description", "Manager recurring done"}, {"recur", "1"}, {"taskstat", "Completed"},
          {"startdate", start}, {"enddate", end}, {"taskto1", "Manager"}, {"korvashrecur", today(9, 0)}});
    task({{"Taskfrom", "Sam"}, {"description", "HOD recurring done"}, {"recur", "1"}, {"taskstat", "Completed"},
          {"startdate", start}, {"enddate", end}, {"taskto1", "HOD"}, {"korvashrecur", today(9, 0)}});
    task({{"Taskfrom", "Tom"}, {"description", "HOD one-off"}, {"recur", "0"}, {"taskstat", "New"},
          {"startdate", start}, {"taskto1", "HOD"}, {"korvashstat", "In Progress"}});
    // Completed at Korvash but new at Dravell, so it is hidden from the first branch's manager and
    // shown to the second's.
    task({{"Taskfrom", "Uma"}, {"description", "Done at Korvash"}, {"recur", "0"}, {"taskstat", "New"},
          {"startdate", start}, {"taskto1", "Manager"}, {"korvashstat", "Completed"}, {"dravellstat", "New"}});
    // Due at 9:00 in Dravell and at 11:00 in Korvash, so the 10:00 tick shows it in Dravell alone.
    task({{"Taskfrom", "Val"}, {"description", "Dravell recurs"}, {"recur", "1"}, {"taskstat", "New"},
          {"startdate", start}, {"enddate", end}, {"taskto1", "Manager"}, {"dravellrecur", today(9, 0)},
          {"korvashrecur", today(11, 0)}});
    setRoles(QStringLiteral("Manager"), QStringLiteral("HOD"));
    tickAt(today(10, 0), 3);
    // HOD is the second role here, so its completed recurring task is left out, while the
    // manager's shows. The one-off task still comes first although it belongs to the second role.
    EXPECT_EQ(marquee().text(), "Tom : HOD one-off" + kPiece13 + "Ros : Manager recurring done" + kPiece13);

    // Swapping the roles swaps which completed recurring task shows. Role names in lower case
    // match nothing, and a branch without dates or statuses in these tasks shows nothing.
    const struct
    {
        const char* branch;
        const char* first;
        const char* second;
        QString text;
    } cases[] = {
        {"Korvash", "HOD", "Manager", "Tom : HOD one-off" + kPiece13 + "Sam : HOD recurring done" + kPiece13},
        {"Korvash", "hod", "manager", QString()},
        {"Dravell", "Manager", "", "Uma : Done at Korvash" + kPiece13 + "Val : Dravell recurs" + kPiece13},
        {"Ashgrove", "Manager", "HOD", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.branch) + " " + c.first + "/" + c.second);
        form.login.UserBranch = c.branch;
        setRoles(c.first, c.second);
        // A count of 0 makes the tick rebuild the text, so the result of one case does not carry
        // over to the next.
        tickAt(today(10, 0), 0);
        EXPECT_EQ(marquee().text(), c.text);
        EXPECT_EQ(marquee().visible(), !c.text.isEmpty());
    }
    expectNoErrors();
}

TEST_F(TickTest, the_marquee_is_refreshed_at_every_third_count_only_while_tasks_is_ticked)
{
    task({{"Taskfrom", "Bea"}, {"description", "Due"}, {"recur", "0"}, {"taskstat", "New"},
          {"startdate", today(8, 0)}, {"taskto1", kOperator}});
    tasksItem().setChecked(true);
    // The count at the start of the tick decides: 0, 3, 6 and 9 refresh the marquee, and the
    // counts between them do not.
    tickAt(today(10, 0), 6);
    EXPECT_EQ(marquee().text(), "Bea : Due" + kPiece13);
    EXPECT_TRUE(marquee().visible());

    // With the task gone, a marquee that still shows it proves that the tick did not read the
    // table again.
    exec("DELETE FROM tasks");
    for (int counter : {7, 8, 10}) {
        tickAt(today(10, 0), counter);
        EXPECT_EQ(marquee().text(), "Bea : Due" + kPiece13) << "counter " << counter << " leaves it";
    }
    // A multiple of three again, so the table is read and the empty result takes effect.
    tickAt(today(10, 0), 9);
    EXPECT_EQ(marquee().text(), "") << "no due task empties and hides it";
    EXPECT_FALSE(marquee().visible());
    expectNoErrors();
}

TEST_F(TickTest, tasks_unticked_leaves_the_marquee_alone_while_a_cash_warning_still_shows)
{
    task({{"Taskfrom", "Bea"}, {"description", "Due"}, {"recur", "0"}, {"taskstat", "New"},
          {"startdate", today(8, 0)}, {"taskto1", kOperator}});
    // Some text to be overwritten, so that an untouched marquee can be told from one that was
    // emptied.
    marquee().setText(QStringLiteral("left from before"));
    tickAt(today(10, 0), 0);
    EXPECT_EQ(marquee().text(), "left from before");
    EXPECT_FALSE(marquee().visible());

    setRoles(QStringLiteral("Cashier"));
    receipt("5", "2000", today(9, 0));
    // With no task list to follow, the warning takes the place of the old text and makes the
    // marquee visible.
    tickAt(today(10, 2), 0);
    EXPECT_EQ(marquee().text(), "     Too much money in your register : R 2000 !");
    EXPECT_TRUE(marquee().visible());

    tasksItem().setChecked(true);
    tickAt(today(10, 4), 0);
    // The tasks are written first and the warning is added behind them. The warning of the
    // previous tick is replaced together with the old text, so it does not appear twice.
    EXPECT_EQ(marquee().text(), "Bea : Due" + kPiece13 + "     Too much money in your register : R 2000 !");
    expectNoErrors();
}

// ---- The cashier's cash limit ----------------------------------------------------------------------

TEST_F(TickTest, the_cash_limit_counts_todays_receipts_after_the_cash_up_as_numbers_less_todays_removal)
{
    // A receipt is the test operator's own unless a case names someone else, as the one with Ben's
    // receipt does.
    struct Receipt
    {
        const char* number;
        const char* amount;
        QDateTime written;
        QString by = kOperator;
    };
    // The limit is 1800 and has to be exceeded: 1800 passes and 1801 warns. A removal of today is
    // taken off first, so 2000 less 300 is 1700 and passes, while yesterday's removal is ignored
    // and leaves 2000.
    const struct
    {
        const char* name;
        const char* role2;
        // The number of the last receipt already cashed up. It is compared as a number: 10 comes
        // after 9, so receipt 10 counts, whereas compared as text it would come before 9.
        const char* cashup;
        int removed;
        // A time left empty is stored as a null date, which stands for no removal.
        QDateTime removedAt;
        std::vector<Receipt> receipts;
        // The amount the warning has to name, or no value when the tick must stay silent. The
        // reversal case expects 2500 less 600, which is 1900.
        std::optional<int> warned;
    } cases[] = {
        {"2000 less 300 removed today", "", "", 300, today(9, 30), {{"1", "2000", today(9, 0)}}, std::nullopt},
        {"2000 with no removal", "", "", 0, {}, {{"1", "1500", today(9, 0)}, {"2", "500", today(9, 5)}}, 2000},
        {"300 removed yesterday", "", "", 300, today(16, 0).addDays(-1), {{"1", "2000", today(9, 0)}}, 2000},
        {"exactly 1800", "", "", 0, {}, {{"1", "1800", today(9, 0)}}, std::nullopt},
        {"1801", "", "", 0, {}, {{"1", "1801", today(9, 0)}}, 1801},
        {"receipt 10 after cash-up 9", "", "9", 0, {}, {{"9", "1000", today(9, 0)}, {"10", "1900", today(9, 1)}}, 1900},
        {"empty cash-up: every receipt of today", "", "", 0, {}, {{"9", "1000", today(9, 0)}, {"10", "900", today(9, 1)}}, 1900},
        {"yesterday's and another's receipts", "", "", 0, {},
         {{"1", "1000", today(9, 0)}, {"2", "5000", today(15, 0).addDays(-1)}, {"3", "5000", today(9, 0), "Ben"},
          {"4", "900", today(9, 2)}}, 1900},
        {"a reversal is signed", "", "", 0, {}, {{"1", "2500", today(9, 0)}, {"2", "-600", today(9, 1)}}, 1900},
        {"Cashier as second role", "Cashier", "", 0, {}, {{"1", "2000", today(9, 0)}}, 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM accesslog");
        exec("DELETE FROM lidkwit");
        // The row is made anew for each case, because the cash-up number and the removal are kept
        // on it.
        exec("DELETE FROM users");
        insert("users", {{"Name", kOperator}, {"Code", "ann"}, {"LoggedOn", "Y"}, {"cashup", c.cashup},
                         {"regremove", c.removed}, {"regremdate", c.removedAt.isValid() ? data::Value(c.removedAt)
                                                                                         : data::Value(data::null)}});
        for (const Receipt& r : c.receipts)
            receipt(r.number, r.amount, r.written, r.by);
        // An empty second role makes her a cashier by her first role. Otherwise she is HOD first,
        // which shows that either place is enough.
        if (*c.role2)
            setRoles(QStringLiteral("HOD"), c.role2);
        else
            setRoles(QStringLiteral("Cashier"));
        // The tick does not clear an old warning when Tasks is unticked, so the marquee is reset
        // by hand between cases.
        marquee().setText(QString());
        marquee().setVisible(false);
        // The member on screen goes into the audit row of the warning, so a known number is set
        // here.
        form.member.CurrentMem = QStringLiteral("00012345");
        // A count of 1 is not a multiple of three: the cash test runs at such a tick too, unlike
        // the task list.
        tickAt(today(10, 0), 1);
        const QString warning = c.warned ? "Cashier too much money warning. R" + QString::number(*c.warned) : QString();
        EXPECT_EQ(audit(), c.warned ? QStringList{kOperator + " | 00012345 | " + warning + " | " + kWorkstationId}
                                    : QStringList{});
        EXPECT_EQ(marquee().text(),
                  c.warned ? "     Too much money in your register : R " + QString::number(*c.warned) + " !" : "");
        EXPECT_EQ(marquee().visible(), c.warned.has_value());
    }
    expectNoErrors();
}

TEST_F(TickTest, an_over_the_limit_cashier_is_warned_at_every_tick_and_a_receipt_from_another_desk_counts_next)
{
    setRoles(QStringLiteral("Cashier"));
    receipt("1", "1700", today(9, 0));
    nextTickAt(today(10, 2));
    // The takings are 1700, below the limit, so the first tick writes nothing.
    runTo(today(10, 2));
    EXPECT_TRUE(descriptions().isEmpty());

    receipt("2", "300", today(10, 3)); // saved at another workstation, on the fixture's own connection
    // Ticks run at 10:04 and 10:06. Both find 1700 plus 300, and each writes its own warning,
    // since an earlier one does not silence the next.
    runTo(today(10, 6));
    EXPECT_EQ(descriptions(), (QStringList{"Cashier too much money warning. R2000",
                                           "Cashier too much money warning. R2000"}));
    expectNoErrors();
}

TEST_F(TickTest, a_receipt_taken_just_after_midnight_counts_in_the_days_takings_with_the_server_two_hours_west)
{
    // Both clocks right; the server's own zone two hours west of the workstation's, so that at 00:30 here
    // its local time is still yesterday.
    testsupport::WorkstationZone zone(testsupport::WorkstationZone::serverOffsetSeconds(db()) + 2 * 3600);
    // The zone is worked out from the server's own offset, so the two-hour gap holds wherever the
    // test server runs.
    setRoles(QStringLiteral("Cashier"));
    receipt("1", "900", today(9, 0).addDays(-1)); // yesterday's: not today's takings
    // Taken now at this counter: stamped with the server's clock, as the counter receipt stamps it.
    form.db().exec(QStringLiteral("SET timestamp = %1").arg(today(0, 30).toSecsSinceEpoch()));
    // Written over the program's own connection, not the fixture's, because the time stamp depends
    // on the settings of the session that writes it.
    data::Query taken(form.db(), QStringLiteral("INSERT INTO lidkwit (LIDNO, KWITNO, BEDRAG, datemod, `Operator`) "
                                                "VALUES ('00012345', '2', '1900', CURRENT_TIMESTAMP, :by)"));
    taken.bind("by", kOperator).execSql();
    // Gives the session its running clock back, so later statements on this connection are not
    // stamped with the fixed time.
    form.db().exec(QStringLiteral("SET timestamp = DEFAULT"));
    data::Query stamped(db(), QStringLiteral("SELECT datemod FROM lidkwit WHERE KWITNO = '2'"));
    stamped.open();
    EXPECT_EQ(stamped.field("datemod").asDateTime(), today(0, 30)) << "the workstation's time";

    tickAt(today(0, 32), 1);
    // Just the 1900 taken after midnight is counted. With yesterday's 900 the warning would read
    // 2800, and without the new receipt there would be none.
    EXPECT_EQ(descriptions(), QStringList{"Cashier too much money warning. R1900"});
    EXPECT_EQ(marquee().text(), "     Too much money in your register : R 1900 !");
    expectNoErrors();
}

TEST_F(TickTest, a_cashier_without_a_users_row_is_not_tested_and_the_tick_goes_on)
{
    // Without the row there is no cash-up number or removal to reckon with, so the test is skipped
    // although 5000 is far above the limit.
    exec("DELETE FROM users");
    setRoles(QStringLiteral("Cashier"));
    receipt("1", "5000", today(9, 0));
    tickAt(today(10, 0), 4);
    EXPECT_TRUE(descriptions().isEmpty());
    EXPECT_EQ(form.login.Nowlogged, 5);
    expectNoErrors();
}

// ---- The cashier monitor ---------------------------------------------------------------------------

TEST_F(TickTest, the_cashier_monitor_writes_each_named_cashiers_takings_without_the_removal_and_the_time_in_green)
{
    // Receipt 4 is already cashed up, so receipts 5 and 6 count: 250 plus 50 is 300. The 100
    // removed today is not taken off here, unlike in the cash limit test.
    insert("users", {{"Name", "Ben"}, {"Code", "ben"}, {"cashup", "4"}, {"regremove", 100}, {"regremdate", today(9, 0)}});
    receipt("4", "700", today(9, 0), "Ben");
    receipt("5", "250", today(9, 10), "Ben");
    receipt("6", "50", today(9, 20), "Ben");
    reports::ReportScreen& report = *form.Report;
    ui::StringGrid& grid = report.Mongrid;
    // One heading row and three lines: a cashier with a row in the table, a name without one and a
    // blank name. The last two have to keep the amounts they start with.
    grid.setRowCount(4);
    grid.setRowCells(1, {"Ben", "Korvash", "", "Y"});
    grid.setRowCells(2, {"Nobody Here", "Korvash", "R 5", "N"});
    grid.setRowCells(3, {"", "", "R 9", ""});
    report.CashMon.setChecked(true);
    tickAt(today(9, 5, 7), 0);
    EXPECT_EQ(grid.cell(2, 1), "R 300");
    EXPECT_EQ(grid.cell(2, 2), "R 5") << "no users row: its old cell stays";
    EXPECT_EQ(grid.cell(2, 3), "R 9");
    // The time of the tick is written without leading zeros, so 09:05:07 becomes 9:5:7.
    EXPECT_EQ(report.Label722.caption(), "9:5:7");
    EXPECT_EQ(report.Label722.fontColour(), ui::colour::Green);

    // Unticking stops the updates but leaves the last amounts and time in place. The colour turns
    // red at the next tick to show that they are no longer kept up.
    report.CashMon.setChecked(false);
    // Would raise the amount to R 1300 if the monitor were still running.
    receipt("7", "1000", today(9, 30), "Ben");
    tickAt(today(9, 40), 0);
    EXPECT_EQ(grid.cell(2, 1), "R 300");
    EXPECT_EQ(report.Label722.caption(), "9:5:7");
    EXPECT_EQ(report.Label722.fontColour(), ui::colour::Red);
    expectNoErrors();
}

// ---- House-keeping ---------------------------------------------------------------------------------

TEST_F(TickTest, the_timer_runs_every_two_minutes_from_the_start)
{
    EXPECT_EQ(tick().Timer1.interval(), 120000);
    EXPECT_TRUE(tick().Timer1.enabled());
    // Looking the timer up by its name has to give the very object the tick owns, not a second
    // timer.
    EXPECT_EQ(&form.get<ui::Timer>("Timer1"), &tick().Timer1);
}

TEST_F(TickTest, before_login_nothing_happens_however_often_the_two_minutes_pass)
{
    form.get<ui::Panel>("Login").show();
    // From here on each house-keeping job is given something to do: an update under way, an idle
    // count over the limit, a short workstation name, an enabled close box and a leftover file. A
    // tick that did any of its work would then show.
    form.login.tryupdate = true;
    form.login.Nowlogged = 40;
    form.login.pcname = QStringLiteral("aa");
    form.setCloseEnabled(true);
    writeFile(testsupport::kProgramFolder + "/new1.exe", {"MZ"});
    // Twenty intervals pass, more than enough for the update count and the idle rule to end the
    // program after login.
    desktop.fakeClock().advance(20 * program::TwoMinuteTickMs);
    EXPECT_EQ(form.login.updatetimes, 0);
    EXPECT_EQ(form.login.Nowlogged, 40);
    EXPECT_EQ(form.login.pcname, "aa");
    EXPECT_TRUE(form.closeEnabled());
    EXPECT_TRUE(QFile::exists(local(testsupport::kProgramFolder + "/new1.exe")));
    EXPECT_TRUE(descriptions().isEmpty());
    EXPECT_FALSE(desktop.quitRequested());
}

TEST_F(TickTest, after_an_update_started_the_fourth_tick_ends_the_program_and_still_runs_the_rest)
{
    form.login.tryupdate = true;
    form.login.updatetimes = 0;
    nextTickAt(today(10, 2));
    form.login.Nowlogged = 0;
    // Ticks at 10:02, 10:04 and 10:06 bring the update count to 3, one short of ending the
    // program.
    runTo(today(10, 6));
    EXPECT_EQ(form.login.updatetimes, 3);
    EXPECT_FALSE(desktop.quitRequested());
    runTo(today(10, 8));
    EXPECT_EQ(form.login.updatetimes, 4);
    EXPECT_TRUE(desktop.quitRequested());
    EXPECT_EQ(form.login.Nowlogged, 4) << "the rest of the fourth tick ran";
    // Six more intervals pass, yet the count stays at 4.
    runTo(today(10, 20));
    EXPECT_EQ(form.login.Nowlogged, 4) << "no tick after the program was asked to end";
}

TEST_F(TickTest, the_workstation_name_the_close_box_the_leftover_update_and_the_recording_panel)
{
    // The name the window starts with, the name the computer reports and the name expected after
    // one tick.
    struct Case
    {
        const char* pcname;
        const char* host;
        const char* after;
    };
    // A starting name of aa is replaced by the computer's name. If the result is too short, as PC7
    // or an empty name is, the edition's own prefix is used instead. The name abc is not looked up
    // and goes straight to the prefix, and a full name is kept.
    for (const Case& c : {Case{"aa", "PC7", "NOUPD"}, Case{"aa", "", "NOUPD"}, Case{"aa", "DESK-12", "DESK-12"},
                          Case{"DESK-07", "OTHER", "DESK-07"}, Case{"abc", "OTHER", "NOUPD"}}) {
        std::unique_ptr<MainWindow> window = otherWindow(QStringLiteral("NoUpdatePcPrefix=NOUPD\n"), 10);
        window->workstation.setComputerName(c.host);
        window->form.login.pcname = c.pcname;
        tickAt(*window, today(10, 0), 0);
        EXPECT_EQ(window->form.login.pcname, c.after) << c.pcname << " on " << c.host;
    }

    form.setCloseEnabled(true);
    // The leftover file is written in capitals here, so its removal must not depend on the case of
    // the name.
    writeFile(testsupport::kProgramFolder + "/NEW1.EXE", {"MZ"});
    memberdocs::RecordingPanel& recording = form.memberDocScreens->Panel92;
    recording.Label1610.setCaption(QStringLiteral("Recording"));
    // The panel is hidden by hand to see whether the tick brings it back while the caption says
    // that a recording is running.
    recording.Panel92.hide();
    tickAt(today(10, 0), 0);
    EXPECT_FALSE(form.closeEnabled());
    EXPECT_FALSE(QFile::exists(local(testsupport::kProgramFolder + "/NEW1.EXE")));
    EXPECT_TRUE(recording.Panel92.visible());

    // This caption contains the word Recording as well, so a test for the word alone would wrongly
    // show the panel.
    recording.Label1610.setCaption(QStringLiteral("Not Recording"));
    recording.Panel92.hide();
    tickAt(today(10, 2), 0);
    EXPECT_FALSE(recording.Panel92.visible());
    expectNoErrors();
}

TEST_F(TickTest, a_failing_statement_ends_the_tick_with_the_error_and_the_next_tick_runs)
{
    tasksItem().setChecked(true);
    // Moving the table away makes the marquee's query fail. Tasks is ticked and the count is 0, so
    // the tick is sure to read it.
    exec("RENAME TABLE tasks TO tasks_away");
    tickAt(today(10, 0), 0);
    // The table is put back before the first check, because a failed ASSERT leaves the test at
    // once and would leave the table under its other name.
    exec("RENAME TABLE tasks_away TO tasks");
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().front().contains("tasks")) << desktop.errors().front().toStdString();
    EXPECT_EQ(form.login.Nowlogged, 0) << "the steps after the failure were skipped";

    desktop.clearMessages();
    // The failed tick did not raise the count, so this one starts at 0 again and repeats the same
    // query, now with the table in place.
    runTo(today(10, 2));
    EXPECT_EQ(form.login.Nowlogged, 1);
    expectNoErrors();
}

// ---- Two workstations at once ----------------------------------------------------------------------

TEST_F(TickTest, forced_log_offs_at_two_workstations_at_once_each_mark_only_their_own_operators_row)
{
    insert("users", {{"Name", "Ben"}, {"Code", "ben"}, {"LoggedOn", "Y"}});
    // A bystander whose row neither log-off names. An update that reached too many rows would show
    // on it.
    insert("users", {{"Name", "Cid"}, {"Code", "cid"}, {"LoggedOn", "Y"}});
    const QStringList names = {kOperator, QStringLiteral("Ben")};
    // Each of the two runs gets a connection of its own, as two workstations would have, and the
    // result counts the runs that returned true.
    const int done = testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int i) {
        program::RecordForcedLogOff(own, {names[i], QStringLiteral("MAC-%1").arg(i), QString()},
                                  QStringLiteral("Operator forced log off."));
        return true;
    });
    EXPECT_EQ(done, 2);
    EXPECT_EQ(loggedOn(kOperator), "N");
    EXPECT_EQ(loggedOn("Ben"), "N");
    EXPECT_EQ(loggedOn("Cid"), "Y") << "the third workstation's operator stays logged on";
    QStringList rows = audit();
    // Either log-off may be written first, so the rows are sorted before they are compared.
    rows.sort();
    EXPECT_EQ(rows, (QStringList{kOperator + " |  | Operator forced log off. | MAC-0",
                                 "Ben |  | Operator forced log off. | MAC-1"}));
}

} // namespace
