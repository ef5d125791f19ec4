// "Tasks assigned to me : In Progress": the default view of the task
// manager. The tasks of the operator's roles first, one-off then recurring
// (the second role before the first each time), then the operator's own
// one-off and recurring tasks.
#include "tasks/assignedtome.h"

#include "data/query.h"
#include "shell/tform1.h"
#include "tasks/taskmanagerscreen.h"
#include "tasks/tasklists.h"
#include "ui/controls.h"
#include "ui/desktop.h"

#include <array>

namespace tasks {

namespace {

const QString SlotCompleted = QStringLiteral("Completed");

} // namespace

QDateTime StartStamp(const QDateTime& now)
{
    // Rebuilt without the milliseconds: 14:03:27.845 becomes 14:03:27.
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
}

QDateTime EndOfToday(const QDate& today)
{
    // personalOneOffSql compares with "<", so a task starting at 23:58:59 today is listed and one
    // starting at 23:59:00 is not.
    return QDateTime(today, QTime(23, 59));
}

// Narrows what the server returned. For the operator "Clerk", a row whose only matching slot holds
// "CLERK" passes the statement but is dropped here.
TaskRowRule OwnOpenSlotRule(const QString& operatorName)
{
    // The slots' columns are found at the first row of the result, not at every row.
    struct Slots
    {
        std::array<int, SlotCount> to{}, stat{};
        bool found = false;
    };
    // Held by a shared pointer so that copies of the rule use the same column places and the
    // lambda can fill them in. The places are those of the first result seen, so a rule must not
    // be reused on a result with other columns.
    auto columns = std::make_shared<Slots>();
    return {.keep = [operatorName, columns](const data::Query& q) {
        if (!columns->found) {
            for (int n = 0; n < SlotCount; ++n) {
                columns->to[size_t(n)] = q.fieldIndex(QStringLiteral("taskto%1").arg(n + 1));
                columns->stat[size_t(n)] = q.fieldIndex(QStringLiteral("taskstat%1").arg(n + 1));
            }
            columns->found = true;
        }
        // Name and status must match in the same slot: an operator whose own slot is "Completed"
        // is not kept in by another person's open slot.
        for (int n = 0; n < SlotCount; ++n)
            if (q.field(columns->to[size_t(n)]).asString() == operatorName
                && q.field(columns->stat[size_t(n)]).asString() != SlotCompleted)
                return true;
        return false;
    }};
}

// The queries behind the class, kept together so that the header needs no full data::Query. The
// personal ones exist in two forms, with and without the chosen creator, because that condition
// changes the text; with fixed texts, neither form has to be set again when the filter changes.
struct AssignedToMeStatements::Statements
{
    explicit Statements(data::Connection& db)
        : roleOneOff(db)
        , roleRecurring(db)
        , personalOneOff(db, personalOneOffSql(false))
        , personalOneOffFrom(db, personalOneOffSql(true))
        , personalRecurring(db, personalRecurringSql(false))
        , personalRecurringFrom(db, personalRecurringSql(true))
    {
    }

    // The role statements name the branch's column: set again for each run,
    // they stay prepared while the branch does.
    data::Query roleOneOff, roleRecurring;
    data::Query personalOneOff, personalOneOffFrom, personalRecurring, personalRecurringFrom;
};

AssignedToMeStatements::AssignedToMeStatements(data::Connection& db)
    : m_q(std::make_unique<Statements>(db))
{
}

// Defined here, where Statements is complete, as the unique_ptr must be able to delete it.
AssignedToMeStatements::~AssignedToMeStatements() = default;

QString AssignedToMeStatements::roleOneOffSql(const QString& statColumn)
{
    // A column name cannot be bound as a value, so it is put into the text, quoted. Roles are
    // looked for in the first slot only, unlike the operator's name, which may stand in another
    // slot.
    return QStringLiteral("SELECT * FROM tasks WHERE taskto1 = :role AND recur = '0' AND startdate <= :stamp "
                          "AND %1 <> 'Completed' ORDER BY taskorder DESC")
        .arg(QuotedBranchColumn(statColumn));
}

QString AssignedToMeStatements::roleRecurringSql(const QString& recurColumn)
{
    // The one `:stamp` value serves both tests: the task has started, and its next date at the
    // branch is reached. A NULL date fails the comparison and leaves the row out.
    return QStringLiteral("SELECT * FROM tasks WHERE taskto1 = :role AND recur = '1' AND startdate <= :stamp "
                          "AND %1 <= :stamp ORDER BY taskorder DESC")
        .arg(QuotedBranchColumn(recurColumn));
}

QString AssignedToMeStatements::personalOneOffSql(bool chosen)
{
    // The name and status tests share one slot pattern, so they apply to the same slot. A NULL
    // slot status counts as open, but a NULL `taskstat` on the task itself leaves the row out.
    return QStringLiteral("SELECT * FROM tasks WHERE recur = '0' AND startdate < :endofday "
                          "AND taskstat <> 'Completed' AND ")
           + AnySlotSql(QStringLiteral("taskto%N = :me AND (taskstat%N <> 'Completed' OR taskstat%N IS NULL)"))
           + ChosenCreatorSql(chosen) + QStringLiteral(" ORDER BY tranid");
}

// The next date must be reached and lie strictly before the end: a next date equal to `enddate` is
// not listed, nor is a task whose `enddate` is NULL.
QString AssignedToMeStatements::personalRecurringSql(bool chosen)
{
    // `recur` compared as a number here, as a text everywhere else.
    return QStringLiteral("SELECT * FROM tasks WHERE recur = 1 AND taskstat <> 'Completed' AND startdate <= :stamp "
                          "AND ")
           + AnySlotSql(QStringLiteral("taskto%N = :me AND (taskstat%N <> 'Completed' OR taskstat%N IS NULL) "
                                    "AND recurdate%N <= :stamp AND recurdate%N < enddate"))
           + ChosenCreatorSql(chosen);
}

// The query returned is the stored one, not a copy: the next call for another role opens it again,
// so the caller has to read its rows before that.
data::Query& AssignedToMeStatements::roleOneOff(const BranchColumns& branch, const QString& role,
                                                const QDateTime& stamp)
{
    data::Query& q = m_q->roleOneOff;
    // The text goes in before the values, as the branch's column may differ from the last run's.
    q.setSql(roleOneOffSql(branch.stat));
    q.bind("role", role).bind("stamp", stamp);
    q.open();
    return q;
}

data::Query& AssignedToMeStatements::roleRecurring(const BranchColumns& branch, const QString& role,
                                                   const QDateTime& stamp)
{
    data::Query& q = m_q->roleRecurring;
    q.setSql(roleRecurringSql(branch.recur));
    q.bind("role", role).bind("stamp", stamp);
    q.open();
    return q;
}

data::Query& AssignedToMeStatements::personalOneOff(const QString& operatorName, const QDateTime& endOfToday,
                                                    const std::optional<QString>& chosen)
{
    // The text and BindChosen go by the same optional, because only the "From" form has a
    // `:chosen` to fill.
    data::Query& q = chosen ? m_q->personalOneOffFrom : m_q->personalOneOff;
    q.bind("me", operatorName).bind("endofday", endOfToday);
    BindChosen(q, chosen);
    q.open();
    return q;
}

data::Query& AssignedToMeStatements::personalRecurring(const QString& operatorName, const QDateTime& stamp,
                                                       const std::optional<QString>& chosen)
{
    data::Query& q = chosen ? m_q->personalRecurringFrom : m_q->personalRecurring;
    q.bind("me", operatorName).bind("stamp", stamp);
    BindChosen(q, chosen);
    q.open();
    return q;
}

// ---------------------------------------------------------------- the view

void TaskLists::CheckBox320Click()
{
    using namespace listcol;
    // The view is described as data and runView carries it out, calling selections to fill the
    // list. The box can be unticked while that runs, as listAssignedToMe processes messages
    // midway; the shorter close then leaves out ShowList and CutBack.
    runView({
        .box = &CheckBox320,
        .untick = {&CheckBox321, &CheckBox332, &CheckBox319, &CheckBox318, &CheckBox548, &CheckBox549, &CheckBox601,
                   &CheckBox602},
        .toBackAgain = {&m_screen.Button162, &CheckBox320, &CheckBox321, &CheckBox332, &CheckBox318, &CheckBox319,
                        &m_screen.Button161, &m_screen.newTaskForm.Button165},
        .title = QStringLiteral("Tasks assigned to me : In Progress"),
        .untickAgain = {&CheckBox319, &CheckBox332, &CheckBox318, &CheckBox321},
        .headings = {{Person, QStringLiteral("From")},
                     {Description, QStringLiteral("Description")},
                     {Start, QStringLiteral("Start Date")},
                     {End, QStringLiteral("End Date")},
                     {Status, QStringLiteral("Status")},
                     {Review, QStringLiteral("Review date")}},
        .selections = [this](TaskListRun& run) { listAssignedToMe(run); },
        .close = {CloseStep::ShowList, CloseStep::CutBack, CloseStep::Repaint, CloseStep::RowCount},
        .closeWhenUntickedMeanwhile = {{CloseStep::Repaint, CloseStep::RowCount}},
    });
}

// Made at first use and then kept, so later runs of the view find their statements already
// prepared.
AssignedToMeStatements& TaskLists::assignedToMeStatements()
{
    if (!m_assignedToMe)
        m_assignedToMe = std::make_unique<AssignedToMeStatements>(m_form.db());
    return *m_assignedToMe;
}

// Appends the four selections in display order, each read to its end before its statement is
// opened again.
void TaskLists::listAssignedToMe(TaskListRun& run)
{
    const shell::LoginState& login = m_form.login;
    // The clock is read anew for each statement, so a long run may bind slightly different stamps.
    const auto now = [this] { return m_form.desktop().clock().now(); };
    AssignedToMeStatements& s = assignedToMeStatements();
    const RoleSelections roles =
        RoleSelectionsFor(m_screen.reports.Label1569.caption(), m_screen.reports.Label1570.caption(), login.UserBranch);
    // The grid repaints once the first statement of the second role is open, before its rows.
    const bool repaintFirst = !roles.roles.isEmpty() && IsRoleName(m_screen.reports.Label1570.caption());
    // All one-off role tasks come before any recurring ones, hence two loops over the roles. With
    // no roles, both are skipped and only the operator's own tasks are listed.
    for (qsizetype i = 0; i < roles.roles.size(); ++i) {
        data::Query& q = s.roleOneOff(roles.columns, roles.roles[i], StartStamp(now()));
        if (i == 0 && repaintFirst)
            m_form.desktop().processMessages();
        run.appendAll(q);
    }
    for (const QString& role : roles.roles)
        run.appendAll(s.roleRecurring(roles.columns, role, StartStamp(now())));

    const QString& me = login.UserName;
    // Only this selection gets the exact-case rule; the recurring one below keeps whatever the
    // server matches.
    run.appendAll(s.personalOneOff(me, EndOfToday(now().date()), ChosenPerson(ComboBox274)), OwnOpenSlotRule(me));
    run.appendAll(s.personalRecurring(me, StartStamp(now()), ChosenPerson(ComboBox274)));
}

} // namespace tasks
