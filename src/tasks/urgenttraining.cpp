// "Urgent Tasks", the list the task manager opens on: the operator's open
// tasks due for review three to four days ahead, those the operator created
// first, then those the operator holds a slot in. "Training Tasks": the
// operator's open training tasks. Neither reads the person filter.
#include "tasks/urgenttraining.h"

#include "data/query.h"
#include "shell/tform1.h"
#include "tasks/taskmanagerscreen.h"
#include "tasks/tasklists.h"
#include "tasks/taskrules.h"
#include "ui/desktop.h"

namespace tasks {

namespace {

/** A slot the operator holds and has not completed (no status counts as open). */
QString operatorsOpenSlot()
{
    return AnySlotSql(QStringLiteral("taskto%N = :me AND (taskstat%N <> 'Completed' OR taskstat%N IS NULL)"));
}

/** What both urgent statements ask besides the operator's place. */
const char* const OpenInReviewWindow = " AND taskstat <> 'Completed' AND revdate > :after AND revdate < :before";

data::Query& openInWindow(data::Query& q, const QString& operatorName, const ReviewWindow& window)
{
    q.bind("me", operatorName).bind("after", window.after).bind("before", window.before);
    q.open();
    return q;
}

} // namespace

ReviewWindow ReviewWindowFrom(const QDate& today)
{
    return {QDateTime(today.addDays(3), QTime(0, 1)), QDateTime(today.addDays(4), QTime(23, 59))};
}

struct UrgentTrainingStatements::Statements
{
    explicit Statements(data::Connection& db)
        : createdUrgent(db, createdUrgentSql())
        , assignedUrgent(db, assignedUrgentSql())
        , training(db, trainingSql())
    {
    }
    data::Query createdUrgent, assignedUrgent, training;
};

UrgentTrainingStatements::UrgentTrainingStatements(data::Connection& db)
    : m_q(std::make_unique<Statements>(db))
{
}

UrgentTrainingStatements::~UrgentTrainingStatements() = default;

QString UrgentTrainingStatements::createdUrgentSql()
{
    return QStringLiteral("SELECT * FROM tasks WHERE taskfrom = :me") + QLatin1String(OpenInReviewWindow);
}

QString UrgentTrainingStatements::assignedUrgentSql()
{
    return QStringLiteral("SELECT * FROM tasks WHERE ") + operatorsOpenSlot() + QLatin1String(OpenInReviewWindow);
}

QString UrgentTrainingStatements::trainingSql()
{
    // The creator needs no open slot of its own.
    return QStringLiteral("SELECT * FROM tasks WHERE (") + operatorsOpenSlot()
           + QStringLiteral(" OR taskfrom = :me) AND taskstat <> 'Completed' AND train = 'Y'");
}

data::Query& UrgentTrainingStatements::createdUrgent(const QString& operatorName, const ReviewWindow& window)
{
    return openInWindow(m_q->createdUrgent, operatorName, window);
}

data::Query& UrgentTrainingStatements::assignedUrgent(const QString& operatorName, const ReviewWindow& window)
{
    return openInWindow(m_q->assignedUrgent, operatorName, window);
}

data::Query& UrgentTrainingStatements::training(const QString& operatorName)
{
    data::Query& q = m_q->training;
    q.bind("me", operatorName);
    q.open();
    return q;
}

// ---------------------------------------------------------------- the views

namespace {

/** What the two views share: the boxes they untick in order, what they send back, how they close. */
TaskView urgentOrTrainingView(ui::CheckBox& box, TaskManagerScreen& t)
{
    std::vector<ui::CheckBox*> untick{&t.lists.CheckBox319, &t.lists.CheckBox318, &t.lists.CheckBox549,
                                      &t.lists.CheckBox548, &t.lists.CheckBox332, &t.lists.CheckBox321,
                                      &t.lists.CheckBox320, &t.lists.CheckBox601, &t.lists.CheckBox602};
    std::erase(untick, &box);
    return {
        .box = &box,
        .untick = std::move(untick),
        .toBack = {&t.Button162, &t.lists.CheckBox320, &t.lists.CheckBox321, &t.lists.CheckBox332, &t.lists.CheckBox318,
                   &t.lists.CheckBox319, &t.lists.CheckBox549, &t.lists.CheckBox548, &t.lists.CheckBox601,
                   &t.lists.CheckBox602, &t.Button161, &t.newTaskForm.Button165},
        // Every view counts what it lists, this one too: a re-run never shows the count of the list before.
        .close = {CloseStep::Repaint, CloseStep::ShowList, CloseStep::CutBack, CloseStep::RowCount},
        .whenUnticked = WhenUnticked::Nothing,
    };
}

std::vector<std::pair<int, QString>> viewHeadings(const char* person)
{
    using namespace listcol;
    return {{Person, QString::fromLatin1(person)},
            {Description, QStringLiteral("Description")},
            {Start, QStringLiteral("Start Date")},
            {End, QStringLiteral("End Date")},
            {Status, QStringLiteral("Status")}};
}

} // namespace

UrgentTrainingStatements& TaskLists::urgentTrainingStatements()
{
    if (!m_urgentTraining)
        m_urgentTraining = std::make_unique<UrgentTrainingStatements>(m_form.db());
    return *m_urgentTraining;
}

void TaskLists::CheckBox601Click()
{
    TaskView v = urgentOrTrainingView(CheckBox601, m_screen);
    v.title = QStringLiteral("Urgent Tasks");
    v.headings = viewHeadings("To");
    v.selections = [this](TaskListRun& run) {
        // A task the operator created and also holds a slot in is listed by both, the created one first.
        const QString& me = m_form.login.UserName;
        const ReviewWindow window = ReviewWindowFrom(m_form.desktop().clock().now().date());
        UrgentTrainingStatements& s = urgentTrainingStatements();
        run.appendAll(s.createdUrgent(me, window), CompletedSlotRule());
        run.appendAll(s.assignedUrgent(me, window), CompletedSlotRule());
    };
    runView(v);
}

void TaskLists::CheckBox602Click()
{
    TaskView v = urgentOrTrainingView(CheckBox602, m_screen);
    v.title = QStringLiteral("Training Tasks");
    v.headings = viewHeadings("From");
    v.selections = [this](TaskListRun& run) {
        run.appendAll(urgentTrainingStatements().training(m_form.login.UserName), CompletedSlotRule());
    };
    runView(v);
}

} // namespace tasks
