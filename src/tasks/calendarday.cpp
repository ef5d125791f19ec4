// The task calendar of the task manager: its bold days and the tasks due on
// the day picked in it. The tasks of the operator's roles come first, one-off
// then recurring (the second role before the first each time), then the
// operator's own one-off and recurring tasks of that day.
#include "tasks/calendarday.h"

#include "app/datesettings.h"
#include "app/rights.h"
#include "data/query.h"
#include "shell/tform1.h"
#include "tasks/assignedtome.h"
#include "tasks/taskmanagerscreen.h"
#include "tasks/taskcalendar.h"
#include "tasks/taskrules.h"
#include "ui/controls.h"
#include "ui/desktop.h"

namespace tasks {

namespace {

/** A slot open for the operator: the operator's name, its status not "Completed" (none counts as open). */
const char* const OpenSlotOfMine = "taskto%N = :me AND (taskstat%N <> 'Completed' OR taskstat%N IS NULL)";

// The day must be 1 to 31, which keeps the shift between 0 and 30 and inside the 32 bits. Day 3
// gives 1 << 2, the value 4; a day of 0 would shift by -1, which C++ leaves undefined.
constexpr quint32 dayBit(int day)
{
    return quint32(1) << (day - 1);
}

} // namespace

std::pair<QDateTime, QDateTime> DayReviewWindow(const QDate& day)
{
    // QTime(0, 1) is hour and minute, so the window starts a whole minute after midnight. A review
    // date stored as a bare day, at 00:00, falls outside it.
    return {QDateTime(day, QTime(0, 1)), QDateTime(day, QTime(23, 59))};
}

std::pair<QDateTime, QDateTime> OccurrenceWindow(const QDate& day)
{
    // The third argument is the seconds: this window starts one second after midnight. A time of
    // 00:00:30 lies inside it but outside DayReviewWindow, so the two can't be swapped.
    return {QDateTime(day, QTime(0, 0, 1)), QDateTime(day, QTime(23, 59, 59))};
}

quint32 TaskCalendarBoldDays(unsigned month)
{
    // In April the bits 2, 20 and 27 are set, together 0x8100004. In the other months the result
    // is 0, which changes nothing when it is or-ed into the calendar's mask.
    return month == 4 ? dayBit(3) | dayBit(21) | dayBit(28) : 0;
}

struct CalendarDayStatements::Statements
{
    // The role statements start without a text, because their branch column is known only when
    // they run. The operator's own have a fixed text and get it here.
    explicit Statements(data::Connection& db)
        : roleOneOff(db), roleRecurring(db), ownOneOff(db, ownOneOffSql()), ownRecurring(db, ownRecurringSql())
    {
    }

    // The role statements name the branch's column: set again for each run,
    // they stay prepared while the branch does.
    data::Query roleOneOff, roleRecurring;
    data::Query ownOneOff, ownRecurring;
};

CalendarDayStatements::CalendarDayStatements(data::Connection& db)
    : m_q(std::make_unique<Statements>(db))
{
}

// Defined here, where Statements is a complete type: the unique_ptr in the header only sees it
// declared and could not delete it there.
CalendarDayStatements::~CalendarDayStatements() = default;

QString CalendarDayStatements::roleOneOffSql(const QString& statColumn)
{
    // A column name can't be bound as a value, so it is put into the text, quoted, in place of %1.
    // The role, the two ends of the window and the rest of the values stay parameters.
    return QStringLiteral("SELECT * FROM tasks WHERE taskto1 = :role AND recur = '0' AND revdate > :from "
                          "AND revdate < :to AND %1 <> 'Completed' ORDER BY taskorder DESC")
        .arg(tasks::QuotedBranchColumn(statColumn));
}

QString CalendarDayStatements::roleRecurringSql(const QString& recurColumn)
{
    // Two different dates are tested: the review date against the picked day, the branch's next
    // occurrence against the stamp. A task reviewed on the picked day is left out while its next
    // occurrence is later than the stamp.
    return QStringLiteral("SELECT * FROM tasks WHERE taskto1 = :role AND recur = '1' AND revdate < :to "
                          "AND revdate > :from AND %1 <= :stamp ORDER BY taskorder DESC")
        .arg(tasks::QuotedBranchColumn(recurColumn));
}

QString CalendarDayStatements::ownOneOffSql()
{
    // The overall status and a slot's own status must both be open. A NULL overall status fails
    // the comparison, while a NULL slot status passes through OpenSlotOfMine. No order is asked
    // for, unlike in the role statements.
    return QStringLiteral("SELECT * FROM tasks WHERE recur = '0' AND taskstat <> 'Completed' AND ")
           + tasks::AnySlotSql(QLatin1String(OpenSlotOfMine))
           + QStringLiteral(" AND revdate > :from AND revdate < :to");
}

QString CalendarDayStatements::ownRecurringSql()
{
    // `recur` compared as a number here, as a text in the other selections.
    return QStringLiteral("SELECT * FROM tasks WHERE recur = 1 AND taskstat <> 'Completed' AND startdate <= :stamp "
                          "AND ")
           + tasks::AnySlotSql(QLatin1String(OpenSlotOfMine)
                               + QStringLiteral(" AND recurdate%N > :from AND recurdate%N < :to "
                                                "AND recurdate%N < enddate"));
}

// The reference returned is to the one query kept for this selection. A second call binds and
// opens it again, so the rows of one role must be read before the next role is asked for.
data::Query& CalendarDayStatements::roleOneOff(const QString& statColumn, const QString& role, const QDate& day)
{
    const auto [from, to] = DayReviewWindow(day);
    data::Query& q = m_q->roleOneOff;
    // The text goes in before the values: on the first run the query has none yet, and the names
    // bound next belong to this text.
    q.setSql(roleOneOffSql(statColumn));
    q.bind("role", role).bind("from", from).bind("to", to);
    q.open();
    return q;
}

// The day only sets the review window. The stamp comes from the caller and is compared with the
// branch's recurrence column, so picking a later day doesn't bring in occurrences that have not
// come yet.
data::Query& CalendarDayStatements::roleRecurring(const QString& recurColumn, const QString& role, const QDate& day,
                                                  const QDateTime& stamp)
{
    const auto [from, to] = DayReviewWindow(day);
    data::Query& q = m_q->roleRecurring;
    q.setSql(roleRecurringSql(recurColumn));
    q.bind("role", role).bind("from", from).bind("to", to).bind("stamp", stamp);
    q.open();
    return q;
}

data::Query& CalendarDayStatements::ownOneOff(const QString& operatorName, const QDate& day)
{
    const auto [from, to] = DayReviewWindow(day);
    data::Query& q = m_q->ownOneOff;
    q.bind("me", operatorName).bind("from", from).bind("to", to);
    q.open();
    return q;
}

data::Query& CalendarDayStatements::ownRecurring(const QString& operatorName, const QDate& day,
                                                 const QDateTime& stamp)
{
    // The wider window belongs here because the slots' recurdate columns are compared, not revdate
    // as in the other three selections.
    const auto [from, to] = OccurrenceWindow(day);
    data::Query& q = m_q->ownRecurring;
    q.bind("me", operatorName).bind("from", from).bind("to", to).bind("stamp", stamp);
    q.open();
    return q;
}

} // namespace tasks

// ---------------------------------------------------------------- the view

namespace tasks {

// Screen and form are kept by reference and must outlive the calendar. No statement is prepared
// yet; listCalendarDay does that on the first click.
TaskCalendar::TaskCalendar(TaskManagerScreen& screen, shell::TForm1& form, ui::Panel& taskman)
    : m_screen(screen)
    , m_form(form)
    , taskman(taskman)
{
}

TaskCalendar::~TaskCalendar() = default;

void TaskCalendar::place()
{
    // Right of the new task form (8 to 568), which opens over the list beside it.
    mc11.setBounds(572, 8, 207, 170);
    mc11.setFirstDayOfWeek(Qt::Monday);
    // Both handlers capture this object, so it must stay in place for as long as the control can
    // call them.
    mc11.onClick = [this] { mc11Click(); };
    mc11.onGetMonthInfo = [this](unsigned month, quint32& boldDays) { mc11GetMonthInfo(month, boldDays); };
}

void TaskCalendar::mc11GetMonthInfo(unsigned month, quint32& boldDays)
{
    m_screen.touch();
    // Or-ed in, so days the caller has already marked stay bold.
    boldDays |= TaskCalendarBoldDays(month);
}

// Runs in a fixed order: the roles are read, the other panels put away, the headings and tick
// boxes reset, the rows listed, and the grid cut back to the rows found. The cut needs the final
// count, so it can't move ahead of listCalendarDay.
void TaskCalendar::mc11Click()
{
    using namespace listcol;
    shell::LoginState& login = m_form.login;
    ui::Desktop& desktop = m_form.desktop();
    // Comes before the first use of the short date format, which the title and the listed rows
    // both take from aformat.
    app::ResetDateSettings(login.aformat);
    m_screen.touch();
    // Waiting events are handled here, before the role captions and the picked date are read, so a
    // change they make still counts for this click.
    desktop.processMessages();
    const RoleSelections roles =
        RoleSelectionsFor(m_screen.reports.Label1569.caption(), m_screen.reports.Label1570.caption(), login.UserBranch);
    m_screen.touch();

    m_screen.lists.showBareTaskManager();
    m_screen.lists.fillPersonFilter();
    m_screen.reports.taskrep.hide();
    taskman.bringToFront();
    for (ui::Control* c : std::initializer_list<ui::Control*>{&m_screen.newTaskForm.Panel77, &m_screen.editor.Panel79,
                                                              &m_screen.links.Panel189, &m_screen.notes.tasknote})
        c->hide();

    m_screen.lists.sg55.setColWidth(Id, 60);
    m_screen.lists.sg55.setColWidth(LastNote, -1);
    m_screen.lists.sg55.setCell(Id, 0, QStringLiteral("ID"));
    for (ui::Control* c : std::initializer_list<ui::Control*>{&m_screen.Button162, &m_screen.lists.CheckBox320, &m_screen.lists.CheckBox321,
                                                              &m_screen.lists.CheckBox332, &m_screen.lists.CheckBox318, &m_screen.lists.CheckBox319, &m_screen.lists.CheckBox601,
                                                              &m_screen.Button161, &m_screen.newTaskForm.Button165})
        c->sendToBack();
    // Read once for both the title and the selections. listCalendarDay handles events while it
    // runs, and a date read again there could differ from the one in the title.
    const QDate day = mc11.date();
    m_screen.lists.Label1513.setCaption(QStringLiteral("Tasks assigned to me : ") + day.toString(login.aformat.shortDateFormat));
    // Each unticked box's view finds its box unticked; the default view's box keeps its tick.
    for (ui::CheckBox* box : {&m_screen.lists.CheckBox319, &m_screen.lists.CheckBox332, &m_screen.lists.CheckBox318, &m_screen.lists.CheckBox321, &m_screen.lists.CheckBox548, &m_screen.lists.CheckBox549,
                              &m_screen.lists.CheckBox601, &m_screen.lists.CheckBox602})
        box->setChecked(false);
    // The views share this grid and its heading row. "Tasks In The Future" heads the Start column
    // "Next Date", for instance, so the headings are written again here.
    for (const auto& [col, heading] : std::initializer_list<std::pair<int, const char*>>{{Id, "ID"},
                                                                                        {Person, "From"},
                                                                                        {Description, "Description"},
                                                                                        {Start, "Start Date"},
                                                                                        {Priority, "Priority"},
                                                                                        {End, "End Date"},
                                                                                        {Status, "Status"},
                                                                                        {Review, "Review date"}})
        m_screen.lists.sg55.setCell(col, 0, QString::fromLatin1(heading));
    m_screen.lists.sg55.setColWidth(Priority, -1);
    m_screen.lists.sg55.setColWidth(LastNote, -1);
    m_screen.newTaskForm.Panel77.hide();

    // One run takes the rows of all selections, so that they follow each other in the grid and
    // listed() covers them together.
    TaskListRun run(m_screen.lists.sg55, {login.UserName, true, login.aformat.shortDateFormat});
    listCalendarDay(run, roles, day);

    m_screen.lists.Panel78.show();
    CutBackTaskList(m_screen.lists.sg55, run.listed());
    m_screen.lists.Panel78.show();
    m_screen.lists.sg55.setColWidth(Seen, -1);
    // A string shorter than the right's position is filled up on its right with '0', so the
    // position read next exists. The longer string is stored back in the login state and stays
    // there after the click.
    if (login.SecureString.size() < PrintTaskRight)
        login.SecureString = login.SecureString.leftJustified(PrintTaskRight, QLatin1Char('0'));
    m_screen.editor.Button618.setVisible(shell::SecurePosition(login.SecureString, PrintTaskRight));
}

void TaskCalendar::listCalendarDay(TaskListRun& run, const RoleSelections& roles, const QDate& day)
{
    const shell::LoginState& login = m_form.login;
    // A function rather than a value: the clock is read anew for each recurring statement.
    const auto stamp = [this] { return StartStamp(m_form.desktop().clock().now()); };
    // Created on the first click and kept, so later clicks reuse the prepared statements.
    if (!m_calendarDay)
        m_calendarDay = std::make_unique<CalendarDayStatements>(m_form.db());
    CalendarDayStatements& s = *m_calendarDay;
    // The grid repaints once the second role's statement is open, before its rows.
    const bool repaintFirst = !roles.roles.isEmpty() && IsRoleName(m_screen.reports.Label1570.caption());
    // The one-off tasks of all roles are listed before any recurring ones, hence two loops over
    // the same roles. The index is needed to know the first pass.
    for (qsizetype i = 0; i < roles.roles.size(); ++i) {
        data::Query& q = s.roleOneOff(roles.columns.stat, roles.roles[i], day);
        // Only the first pass repaints, and only if the second role's caption holds a role name.
        // With the first role alone the rows follow without a repaint.
        if (i == 0 && repaintFirst)
            m_form.desktop().processMessages();
        run.appendAll(q);
    }
    for (const QString& role : roles.roles)
        run.appendAll(s.roleRecurring(roles.columns.recur, role, day, stamp()));

    const QString& me = login.UserName;
    // Opened apart from the append so that the grid repaints between the two, as with the second
    // role above.
    data::Query& own = s.ownOneOff(me, day);
    m_form.desktop().processMessages();
    run.appendAll(own, OwnOpenSlotRule(me));
    run.appendAll(s.ownRecurring(me, day, stamp()), OwnOpenSlotRule(me));
}

} // namespace tasks
