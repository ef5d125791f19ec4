// "Tasks In The Future": the one-off tasks of the operator's roles that
// start after now, the operator's own one-off tasks starting within the
// window, then the recurring tasks whose next occurrence lies ahead.
#include "tasks/future.h"

#include "data/query.h"
#include "shell/tform1.h"
#include "tasks/personfilter.h"
#include "tasks/taskmanagerscreen.h"
#include "tasks/tasklists.h"
#include "ui/controls.h"
#include "ui/desktop.h"

namespace tasks {

namespace {

/** The windows in the order the text is compared, after "All". */
const struct
{
    const char* text;
    // Counted in days, not calendar months: "6 Months" from 1 January 2023 ends on 2 July 2023,
    // and "12 Months" across a 29 February ends a day short of the same date.
    int days;
} FutureWindows[] = {{"30 Days", 30}, {"60 Days", 60}, {"90 Days", 90}, {"6 Months", 182}, {"12 Months", 365}};

/** A slot open for the operator: the operator's name, its status not "Completed" (none counts as open). */
const char* const OpenOwnSlot = "taskto%N = :me AND (taskstat%N <> 'Completed' OR taskstat%N IS NULL)";

/** The recurrence date columns of a result, found at its first row. */
struct RecurDates
{
    // The zeros are only placeholders; the indexes mean something once found is true.
    std::array<int, SlotCount> to{}, date{};
    bool found = false;

    void find(const data::Query& q)
    {
        // The look-up by name is done at the first row only, as the columns keep their places
        // through one result. An object filled from one statement must not be used for another.
        if (found)
            return;
        // The arrays count from 0 and the columns from 1, so to[0] is the place of taskto1 and
        // date[0] that of recurdate1.
        for (int n = 0; n < SlotCount; ++n) {
            to[size_t(n)] = q.fieldIndex(QStringLiteral("taskto%1").arg(n + 1));
            date[size_t(n)] = q.fieldIndex(QStringLiteral("recurdate%1").arg(n + 1));
        }
        found = true;
    }
};

} // namespace

// Built from the same table that FutureWindowEnd compares with, so each item offered is also
// recognised there.
QStringList FutureWindowItems()
{
    QStringList items{QStringLiteral("All")};
    for (const auto& w : FutureWindows)
        items << QString::fromLatin1(w.text);
    return items;
}

std::optional<QDate> FutureWindowEnd(const QString& windowText, const QDate& today)
{
    if (windowText == QLatin1String("All"))
        return std::nullopt;
    // The end is a plain day: from 1 March, "30 Days" gives 31 March. A task starting on 30 March
    // at 23:59 is in, one on 31 March at 09:00 is out.
    for (const auto& w : FutureWindows)
        if (windowText == QLatin1String(w.text))
            return today.addDays(w.days);
    return std::nullopt;
}

TaskRowRule OwnNextOccurrenceRule(const QString& operatorName, const QString& dateFormat)
{
    // Held by a shared pointer because the lambda must fill it in although its own captures are
    // constant. Each call of this function makes a fresh one, so a new rule goes with each result.
    auto columns = std::make_shared<RecurDates>();
    return {.adjust = [operatorName, dateFormat, columns](const data::Query& q, TaskListRow& row) {
        columns->find(q);
        // Emptied first, so that a row without a slot of that exact name doesn't keep what the
        // column held before.
        row[listcol::Start].clear();
        // Goes down from the last slot and stops at the first match: if slots 1 and 2 both hold
        // the name, recurdate2 is shown.
        for (int n = SlotCount - 1; n >= 0; --n)
            if (q.field(columns->to[size_t(n)]).asString() == operatorName) {
                row[listcol::Start] = q.field(columns->date[size_t(n)]).asDate().toString(dateFormat);
                break;
            }
        row[listcol::Seen].clear();
        row[listcol::LastNote].clear();
    }};
}

TaskRowRule BranchNextOccurrenceRule(const QString& recurColumn, const QString& dateFormat)
{
    auto column = std::make_shared<int>(-1);
    return {.adjust = [recurColumn, dateFormat, column](const data::Query& q, TaskListRow& row) {
        // -1 means not looked up yet; the first row finds the place and the later rows reuse it.
        if (*column < 0)
            *column = q.fieldIndex(recurColumn);
        row[listcol::Start] = q.field(*column).asDate().toString(dateFormat);
    }};
}

// The operator's statements exist in four texts each, so that changing the window or the person
// picks another prepared statement instead of changing a text. Their order in the arrays must
// match form().
struct FutureStatements::Statements
{
    explicit Statements(data::Connection& db)
        : roleOneOff(db, roleOneOffSql())
        , ownOneOff{data::Query(db, ownOneOffSql(false, false)), data::Query(db, ownOneOffSql(false, true)),
                    data::Query(db, ownOneOffSql(true, false)), data::Query(db, ownOneOffSql(true, true))}
        , ownRecurring{data::Query(db, ownRecurringSql(false, false)), data::Query(db, ownRecurringSql(false, true)),
                       data::Query(db, ownRecurringSql(true, false)), data::Query(db, ownRecurringSql(true, true))}
        , roleRecurring(db)
    {
    }

    data::Query roleOneOff;
    /** Everyone, from a person, within a window, within a window from a person. */
    std::array<data::Query, 4> ownOneOff, ownRecurring;
    // Names the branch's column: set again for each run, it stays prepared while the branch does.
    data::Query roleRecurring;

    static size_t form(const std::optional<QDate>& windowEnd, const std::optional<QString>& chosen)
    {
        // The window counts 2 and the person 1: neither gives 0, a person alone 1, a window alone
        // 2, both 3. The constructor passes its (window, chosen) pairs in just this order.
        return (windowEnd ? 2 : 0) + (chosen ? 1 : 0);
    }
};

FutureStatements::FutureStatements(data::Connection& db)
    : m_q(std::make_unique<Statements>(db))
{
}

FutureStatements::~FutureStatements() = default;

QString FutureStatements::roleOneOffSql()
{
    return QStringLiteral("SELECT * FROM tasks WHERE taskto1 = :role AND startdate > :stamp AND recur = '0' "
                          "AND taskstat <> 'Completed'");
}

QString FutureStatements::ownOneOffSql(bool window, bool chosen)
{
    // The window is tested on the task's start, outside the slot condition, and :windowend is in
    // the text only when a window is asked for.
    return QStringLiteral("SELECT * FROM tasks WHERE startdate > :stamp AND recur = '0'")
           + (window ? QStringLiteral(" AND startdate < :windowend") : QString()) + QStringLiteral(" AND ")
           + AnySlotSql(QLatin1String(OpenOwnSlot)) + QStringLiteral(" AND taskstat <> 'Completed'")
           + ChosenCreatorSql(chosen);
}

QString FutureStatements::ownRecurringSql(bool window, bool chosen)
{
    // `recur` compared as a number; neither the overall status nor the start is tested.
    return QStringLiteral("SELECT * FROM tasks WHERE recur = 1") + ChosenCreatorSql(chosen) + QStringLiteral(" AND ")
           + AnySlotSql(QLatin1String(OpenOwnSlot) + QStringLiteral(" AND recurdate%N > :stamp AND recurdate%N < enddate")
                        + (window ? QStringLiteral(" AND recurdate%N < :windowend") : QString()));
}

QString FutureStatements::roleRecurringSql(const QString& recurColumn)
{
    // The stamp stands twice in the text and is bound once by name. An occurrence exactly at the
    // stamp is in here, while the operator's own statements ask for a later one. The last test
    // reads recurdate1 whichever branch column is used.
    return QStringLiteral("SELECT * FROM tasks WHERE taskto1 = :role AND recur = '1' AND enddate >= :stamp "
                          "AND %1 >= :stamp AND enddate > recurdate1")
        .arg(QuotedBranchColumn(recurColumn));
}

data::Query& FutureStatements::roleOneOff(const QString& role, const QDateTime& stamp)
{
    data::Query& q = m_q->roleOneOff;
    q.bind("role", role).bind("stamp", stamp);
    q.open();
    return q;
}

namespace {

// Shared by both of the operator's selections. The query passed in must be the one form() picks
// for the same windowEnd and chosen, since they decide which parameters the text has and which are
// bound here.
data::Query& openOwn(data::Query& q, const QString& operatorName, const QDateTime& stamp,
                     const std::optional<QDate>& windowEnd, const std::optional<QString>& chosen)
{
    q.bind("me", operatorName).bind("stamp", stamp);
    // Without a window the text has no :windowend, so there is nothing to bind.
    if (windowEnd)
        q.bind("windowend", *windowEnd);
    BindChosen(q, chosen);
    q.open();
    return q;
}

} // namespace

data::Query& FutureStatements::ownOneOff(const QString& operatorName, const QDateTime& stamp,
                                         const std::optional<QDate>& windowEnd, const std::optional<QString>& chosen)
{
    // The same two optionals choose the statement and its values, which keeps text and parameters
    // in step.
    return openOwn(m_q->ownOneOff[Statements::form(windowEnd, chosen)], operatorName, stamp, windowEnd, chosen);
}

data::Query& FutureStatements::ownRecurring(const QString& operatorName, const QDateTime& stamp,
                                            const std::optional<QDate>& windowEnd,
                                            const std::optional<QString>& chosen)
{
    return openOwn(m_q->ownRecurring[Statements::form(windowEnd, chosen)], operatorName, stamp, windowEnd, chosen);
}

data::Query& FutureStatements::roleRecurring(const QString& recurColumn, const QString& role, const QDateTime& stamp)
{
    data::Query& q = m_q->roleRecurring;
    // The column is part of the text, so the text is set before the values are bound to it.
    q.setSql(roleRecurringSql(recurColumn));
    q.bind("role", role).bind("stamp", stamp);
    q.open();
    return q;
}

// ---------------------------------------------------------------- the view

void TaskLists::CheckBox332Click()
{
    using namespace listcol;
    // The view is described here and handed to runView. Start is headed "Next Date" because the
    // rules for recurring rows put the next occurrence in that column.
    runView({
        .box = &CheckBox332,
        .untick = {&CheckBox320, &CheckBox321, &CheckBox319, &CheckBox318, &CheckBox548, &CheckBox549, &CheckBox601,
                   &CheckBox602},
        .toBack = {&m_screen.Button162, &CheckBox320, &CheckBox321, &CheckBox318, &CheckBox319, &CheckBox601,
                   &CheckBox602, &m_screen.Button161, &m_screen.newTaskForm.Button165},
        .title = QStringLiteral("Tasks assigned by me : In The Future"),
        .headings = {{Person, QStringLiteral("From")},
                     {Description, QStringLiteral("Description")},
                     {Start, QStringLiteral("Next Date")},
                     {End, QStringLiteral("End Date")},
                     {Status, QStringLiteral("Status")},
                     {Review, QStringLiteral("Review date")}},
        .selections = [this](TaskListRun& run) { listFuture(run); },
        .close = {CloseStep::ShowList, CloseStep::CutBack, CloseStep::Repaint, CloseStep::RowCount},
    });
}

// The rows appear in the order of the calls: one-off role tasks, the operator's one-off and
// recurring tasks, then recurring role tasks. The early return for a branch without columns skips
// only the last group, so that group has to stay at the end.
void TaskLists::listFuture(TaskListRun& run)
{
    const shell::LoginState& login = m_form.login;
    // Read again for each statement, so a stamp is taken just before its statement opens.
    const auto now = [this] { return m_form.desktop().clock().now(); };
    if (!m_future)
        m_future = std::make_unique<FutureStatements>(m_form.db());
    FutureStatements& s = *m_future;
    // Read once, so both loops over the roles work with the same two names.
    const QString first = m_screen.reports.Label1569.caption(), second = m_screen.reports.Label1570.caption();

    // The one-off role tasks name no branch column: every branch gets them.
    for (const QString& role : {first, second})
        if (IsRoleName(role))
            run.appendAll(s.roleOneOff(role, StartStamp(now())));

    const QString& me = login.UserName;
    // One reading of the window text serves both of the operator's selections; the end day is
    // worked out from it for each of them.
    const QString window = ComboBox292.text();
    run.appendAll(
        s.ownOneOff(me, StartStamp(now()), FutureWindowEnd(window, now().date()), ChosenPerson(ComboBox274)));
    run.appendAll(
        s.ownRecurring(me, StartStamp(now()), FutureWindowEnd(window, now().date()), ChosenPerson(ComboBox274)),
        OwnNextOccurrenceRule(me, run.context().dateFormat));

    // The recurring role tasks are tested on the branch's column, so a branch without columns gets none.
    const std::optional<BranchColumns> branch = BranchColumnsFor(login.UserBranch);
    if (!branch)
        return;
    // The second role goes first here, the reverse of the one-off loop above. Each role gets a
    // rule of its own, which looks up the branch column afresh in that role's result.
    for (const QString& role : {second, first})
        if (IsRoleName(role))
            run.appendAll(s.roleRecurring(branch->recur, role, StartStamp(now())),
                          BranchNextOccurrenceRule(branch->recur, run.context().dateFormat));
}

} // namespace tasks
