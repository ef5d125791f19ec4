// The operator's own lists besides the default view: "Tasks assigned by
// me", in progress and completed, "Tasks assigned to me : Completed", and
// the open tasks listed from a click on the task marquee.
#include "tasks/ownlists.h"

#include "app/rights.h"
#include "data/query.h"
#include "shell/tform1.h"
#include "tasks/personfilter.h"
#include "tasks/taskmanagerscreen.h"
#include "tasks/tasklists.h"
#include "tasks/taskrules.h"
#include "ui/desktop.h"

namespace tasks {

namespace {

/** A slot the operator holds and has not completed (no status counts as open). */
const char* const OwnOpenSlot = "taskto%N = :me AND (taskstat%N <> 'Completed' OR taskstat%N IS NULL)";

/** Slots 1 to count all "Completed", each test in brackets, the whole too. */
QString slotsCompleted(int count)
{
    QStringList tests;
    // For a count of 2 the text is "(taskstat1 = 'Completed' AND taskstat2 = 'Completed')". A NULL
    // status makes its test fail, so a slot nobody holds also counts against the task unless its
    // status says "Completed".
    for (int n = 1; n <= count; ++n)
        tests << QStringLiteral("taskstat%1 = 'Completed'").arg(n);
    return QLatin1Char('(') + tests.join(QLatin1String(" AND ")) + QLatin1Char(')');
}

/** With a chosen person: that person in one of the slots. */
QString chosenAssigneeSql(bool chosen)
{
    // The text begins with " AND " so that it can follow a finished condition. `:chosen` appears
    // only in the variant built for a person.
    return chosen ? QStringLiteral(" AND ") + AnySlotSql(QStringLiteral("taskto%N = :chosen")) : QString();
}

// Binds the values afresh before each opening, since the statements are reused. The query handed
// in must be the variant that fits `chosen`, because only that one has a `:chosen` to fill.
data::Query& openFor(data::Query& q, const QString& operatorName, const std::optional<QString>& chosen)
{
    q.bind("me", operatorName);
    BindChosen(q, chosen);
    q.open();
    return q;
}

// The marquee's counterpart of openFor: its statements take a moment instead of a person.
data::Query& openAt(data::Query& q, const QString& operatorName, const QDateTime& stamp)
{
    q.bind("me", operatorName).bind("stamp", stamp);
    q.open();
    return q;
}

} // namespace

TaskRowRule NoPriorityRule()
{
    // Works on the row alone and ignores the query, so neither priority nor urgency can bring a
    // text back into this cell.
    return {.adjust = [](const data::Query&, TaskListRow& row) { row[size_t(listcol::Priority)].clear(); }};
}

// The lists that can be narrowed to a person have two prepared statements each, because the person
// adds a condition to the SQL text and not just a value. The marquee has no such choice and needs
// one for each kind of task.
struct OwnListsStatements::Statements
{
    explicit Statements(data::Connection& db)
        : byMeInProgress(db, byMeInProgressSql(false))
        , byMeInProgressFor(db, byMeInProgressSql(true))
        , byMeCompleted(db, byMeCompletedSql(false))
        , byMeCompletedFor(db, byMeCompletedSql(true))
        , toMeOneOff(db, toMeCompletedOneOffSql(false))
        , toMeOneOffFrom(db, toMeCompletedOneOffSql(true))
        , toMeRecurring(db, toMeCompletedRecurringSql(false))
        , toMeRecurringFrom(db, toMeCompletedRecurringSql(true))
        , marqueeOneOff(db, marqueeOneOffSql())
        , marqueeRecurring(db, marqueeRecurringSql())
    {
    }
    data::Query byMeInProgress, byMeInProgressFor, byMeCompleted, byMeCompletedFor;
    data::Query toMeOneOff, toMeOneOffFrom, toMeRecurring, toMeRecurringFrom;
    data::Query marqueeOneOff, marqueeRecurring;
};

OwnListsStatements::OwnListsStatements(data::Connection& db)
    : m_q(std::make_unique<Statements>(db))
{
}

// Defined here and not in the header because unique_ptr can only destroy Statements where the type
// is complete.
OwnListsStatements::~OwnListsStatements() = default;

// The comparison is false for a NULL overall status, so such a task is not listed here. The slots'
// own statuses play no part: a task whose first five slots are completed while its overall status
// is another value appears here and, with no person chosen, in the completed list too.
QString OwnListsStatements::byMeInProgressSql(bool chosen)
{
    return QStringLiteral("SELECT * FROM tasks WHERE taskfrom = :me") + chosenAssigneeSql(chosen)
           + QStringLiteral(" AND taskstat <> 'Completed'");
}

// The brackets around the OR keep the creator and person conditions in force for both
// alternatives; without them, completed slots alone would list other people's tasks. A task with
// slots 1 to 5 completed and slot 6 open is listed with no person chosen, but with one it needs
// the overall status "Completed".
QString OwnListsStatements::byMeCompletedSql(bool chosen)
{
    // Without a person only the first five slots decide; with one, all fifteen.
    return QStringLiteral("SELECT * FROM tasks WHERE taskfrom = :me") + chosenAssigneeSql(chosen)
           + QStringLiteral(" AND (taskstat = 'Completed' OR ") + slotsCompleted(chosen ? SlotCount : 5)
           + QLatin1Char(')');
}

// Name and status stand in one slot pattern, so a colleague's completed slot does not list a task
// whose own slot is still open. The chosen person filters by creator here, whereas in the
// "assigned by me" lists that person is an assignee.
QString OwnListsStatements::toMeCompletedOneOffSql(bool chosen)
{
    return QStringLiteral("SELECT * FROM tasks WHERE recur = '0' AND ")
           + AnySlotSql(QStringLiteral("taskto%N = :me AND taskstat%N = 'Completed'")) + ChosenCreatorSql(chosen);
}

// A slot also counts as finished when its next occurrence lies past the end: with an end date of
// 30 June and `recurdate3` at 7 July, the holder of slot 3 sees the task here whatever `taskstat3`
// says. If either date is NULL, only the status decides.
QString OwnListsStatements::toMeCompletedRecurringSql(bool chosen)
{
    return QStringLiteral("SELECT * FROM tasks WHERE recur = 1 AND ")
           + AnySlotSql(QStringLiteral("taskto%N = :me AND (taskstat%N = 'Completed' OR recurdate%N > enddate)"))
           + ChosenCreatorSql(chosen);
}

// The brackets inside OwnOpenSlot matter, since AND binds tighter than OR: without them any slot
// with a NULL status would match, whoever holds it. A task without a start date fails the stamp
// comparison and is not listed.
QString OwnListsStatements::marqueeOneOffSql()
{
    return QStringLiteral("SELECT * FROM tasks WHERE ") + AnySlotSql(QLatin1String(OwnOpenSlot))
           + QStringLiteral(" AND recur = '0' AND startdate <= :stamp");
}

// The two date tests are added to the slot pattern and not after it, so they apply to the slot
// that is held and open. If the operator holds slot 3, a due `recurdate5` does not list the task.
// The occurrence must also lie before the task's end.
QString OwnListsStatements::marqueeRecurringSql()
{
    return QStringLiteral("SELECT * FROM tasks WHERE recur = 1 AND startdate <= :stamp AND ")
           + AnySlotSql(QLatin1String(OwnOpenSlot)
                        + QStringLiteral(" AND recurdate%N <= :stamp AND recurdate%N < enddate"));
}

// The presence of a value picks the variant, not its content, so an empty string would still count
// as a chosen person. The query returned belongs to this object, and another call for the same
// variant opens it again, so its rows should be read before that.
data::Query& OwnListsStatements::byMeInProgress(const QString& operatorName, const std::optional<QString>& chosen)
{
    return openFor(chosen ? m_q->byMeInProgressFor : m_q->byMeInProgress, operatorName, chosen);
}

data::Query& OwnListsStatements::byMeCompleted(const QString& operatorName, const std::optional<QString>& chosen)
{
    return openFor(chosen ? m_q->byMeCompletedFor : m_q->byMeCompleted, operatorName, chosen);
}

data::Query& OwnListsStatements::toMeCompletedOneOff(const QString& operatorName,
                                                     const std::optional<QString>& chosen)
{
    return openFor(chosen ? m_q->toMeOneOffFrom : m_q->toMeOneOff, operatorName, chosen);
}

data::Query& OwnListsStatements::toMeCompletedRecurring(const QString& operatorName,
                                                        const std::optional<QString>& chosen)
{
    return openFor(chosen ? m_q->toMeRecurringFrom : m_q->toMeRecurring, operatorName, chosen);
}

data::Query& OwnListsStatements::marqueeOneOff(const QString& operatorName, const QDateTime& stamp)
{
    return openAt(m_q->marqueeOneOff, operatorName, stamp);
}

data::Query& OwnListsStatements::marqueeRecurring(const QString& operatorName, const QDateTime& stamp)
{
    return openAt(m_q->marqueeRecurring, operatorName, stamp);
}

// ---------------------------------------------------------------- the views

OwnListsStatements& TaskLists::ownListsStatements()
{
    // Prepared on first use and then kept, so the statements cost nothing until one of these lists
    // is asked for, and later clicks reuse them.
    if (!m_ownLists)
        m_ownLists = std::make_unique<OwnListsStatements>(m_form.db());
    return *m_ownLists;
}

namespace {

// Returns a fresh list each time, so CheckBox321Click can add the review heading without changing
// what CheckBox318Click gets.
std::vector<std::pair<int, QString>> byMeHeadings()
{
    using namespace listcol;
    return {{Person, QStringLiteral("To")},
            {Description, QStringLiteral("Description")},
            {Start, QStringLiteral("Start Date")},
            {End, QStringLiteral("End Date")},
            {Status, QStringLiteral("Status")}};
}

/** How both "assigned by me" views close: the list shown before and after the repaint. */
const std::vector<CloseStep> ByMeClose{CloseStep::ShowList, CloseStep::Repaint, CloseStep::ShowList,
                                       CloseStep::CutBack, CloseStep::RowCount};
// The same steps without the first ShowList, for a view whose box was unticked while it ran.
const std::vector<CloseStep> ByMeCloseWhenUnticked{CloseStep::Repaint, CloseStep::ShowList, CloseStep::CutBack,
                                                   CloseStep::RowCount};

} // namespace

void TaskLists::CheckBox321Click()
{
    std::vector<std::pair<int, QString>> headings = byMeHeadings();
    headings.emplace_back(listcol::Review, QStringLiteral("Review date"));
    // The selection is handed over as a function, so the person in ComboBox274 is read when
    // runView calls it and not when this structure is built.
    runView({
        .box = &CheckBox321,
        .untick = {&CheckBox320, &CheckBox332, &CheckBox319, &CheckBox318, &CheckBox548, &CheckBox549, &CheckBox601,
                   &CheckBox602},
        .title = QStringLiteral("Tasks assigned by me : In Progress"),
        .untickAgain = {&CheckBox319, &CheckBox332, &CheckBox320, &CheckBox318},
        .headings = std::move(headings),
        .selections =
            [this](TaskListRun& run) {
                // The person column is headed "To" in this view, so the chosen person is looked
                // for among the assignees and not as the creator.
                run.appendAll(ownListsStatements().byMeInProgress(m_form.login.UserName, ChosenPerson(ComboBox274)),
                              CompletedSlotRule());
            },
        .close = ByMeClose,
        .closeWhenUntickedMeanwhile = ByMeCloseWhenUnticked,
    });
}

void TaskLists::CheckBox318Click()
{
    // Column 3 keeps the heading it has.
    runView({
        .box = &CheckBox318,
        .untick = {&CheckBox320, &CheckBox321, &CheckBox332, &CheckBox319, &CheckBox548, &CheckBox549, &CheckBox601,
                   &CheckBox602},
        .title = QStringLiteral("Tasks assigned by me : Completed"),
        .untickAgain = {&CheckBox319, &CheckBox332, &CheckBox320, &CheckBox321},
        .headings = byMeHeadings(),
        .selections =
            [this](TaskListRun& run) {
                // The rule differs from the in-progress view: here the priority cell is blanked
                // for each row.
                run.appendAll(ownListsStatements().byMeCompleted(m_form.login.UserName, ChosenPerson(ComboBox274)),
                              NoPriorityRule());
            },
        .close = ByMeClose,
        .closeWhenUntickedMeanwhile = ByMeCloseWhenUnticked,
    });
}

void TaskLists::CheckBox319Click()
{
    using namespace listcol;
    // The person column is headed "From" here, as the operator is the assignee. This view has its
    // own closing steps: it hides the seen column and repaints only after the list is cut back.
    runView({
        .box = &CheckBox319,
        .untick = {&CheckBox320, &CheckBox321, &CheckBox332, &CheckBox318, &CheckBox548, &CheckBox549, &CheckBox601,
                   &CheckBox602},
        .title = QStringLiteral("Tasks assigned to me : Completed"),
        .untickAgain = {&CheckBox318, &CheckBox332, &CheckBox320, &CheckBox321},
        .headings = {{Description, QStringLiteral("Description")},
                     {Start, QStringLiteral("Start Date")},
                     {End, QStringLiteral("End Date")},
                     {Status, QStringLiteral("Status")},
                     {Person, QStringLiteral("From")}},
        .selections =
            [this](TaskListRun& run) {
                // The filter is asked afresh before each selection.
                const QString& me = m_form.login.UserName;
                OwnListsStatements& s = ownListsStatements();
                // One-off tasks come first, then recurring ones. No task can be listed twice,
                // because the two statements ask for different values of `recur`. Each has its own
                // query, so opening the second leaves the first alone.
                run.appendAll(s.toMeCompletedOneOff(me, ChosenPerson(ComboBox274)));
                run.appendAll(s.toMeCompletedRecurring(me, ChosenPerson(ComboBox274)));
            },
        .close = {CloseStep::ShowList, CloseStep::HideSeenColumn, CloseStep::CutBack, CloseStep::Repaint,
                  CloseStep::RowCount},
    });
}

// Builds its list without runView, so it does itself what the other views leave to that: title,
// unticking, headings, cutting back and counting. The person chosen in ComboBox274 is not
// consulted, so the marquee's list covers tasks of every creator.
void TaskLists::ALScrollingText1Click()
{
    using namespace listcol;
    shell::LoginState& login = m_form.login;
    m_screen.touch();
    showBareTaskManager();
    taskman.bringToFront();
    sg55.setColWidth(Id, 60);
    sg55.setColWidth(LastNote, -1);
    sg55.setCell(Id, 0, QStringLiteral("ID"));
    for (ui::Control* c : std::initializer_list<ui::Control*>{&m_screen.Button162, &CheckBox320, &CheckBox321,
                                                              &CheckBox332, &CheckBox318, &CheckBox319,
                                                              &m_screen.Button161, &m_screen.newTaskForm.Button165})
        c->sendToBack();
    // The title is set before the boxes are unticked, and the headings and rows follow after, so
    // whatever those boxes' handlers do comes before this list is filled.
    Label1513.setCaption(QStringLiteral("Tasks assigned to me : In Progress"));
    // Each unticked box's view finds its box unticked and only counts; the default view's box keeps its tick.
    for (ui::CheckBox* box : {&CheckBox319, &CheckBox332, &CheckBox318, &CheckBox321})
        box->setChecked(false);
    for (const auto& [col, heading] : std::initializer_list<std::pair<int, const char*>>{{Person, "From"},
                                                                                        {Description, "Description"},
                                                                                        {Start, "Start Date"},
                                                                                        {End, "End Date"},
                                                                                        {Status, "Status"},
                                                                                        {Review, "Review date"}})
        sg55.setCell(col, 0, QString::fromLatin1(heading));
    m_screen.newTaskForm.Panel77.hide();

    // One run serves both selections, so the recurring tasks follow the one-off ones in the grid
    // and listed() covers them together.
    TaskListRun run(sg55, {login.UserName, true, login.aformat.shortDateFormat});
    OwnListsStatements& s = ownListsStatements();
    // A function and not a value: the clock is asked again for each of the two selections.
    const auto stamp = [this] { return StartStamp(m_form.desktop().clock().now()); };
    run.appendAll(s.marqueeOneOff(login.UserName, stamp()));
    run.appendAll(s.marqueeRecurring(login.UserName, stamp()));
    Panel78.show();
    // Cutting back needs the final count, so it must come after both selections; done between
    // them, it would use a count without the recurring tasks.
    CutBackTaskList(sg55, run.listed());
    m_form.desktop().processMessages();
    // The list counts what it shows, as every view does at its end.
    showRowCount();
}

} // namespace tasks
