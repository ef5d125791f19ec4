// "New Tasks" and "Updated Tasks": the open tasks the operator has not
// opened, and those another participant wrote into since the operator
// last opened them.
#include "tasks/newupdated.h"

#include "data/query.h"
#include "shell/tform1.h"
#include "tasks/taskmanagerscreen.h"
#include "tasks/tasklists.h"

#include <array>

namespace tasks {

namespace {

/** The flag columns of a view: a slot's with "%N" for its number, and the creator's. */
struct FlagColumns
{
    const char* slot;
    const char* creator;
};

FlagColumns flagColumns(Unread which)
{
    return which == Unread::NotOpened ? FlagColumns{"comadd%N", "comaddf"} : FlagColumns{"newt%N", "newtf"};
}

} // namespace

struct NewUpdatedStatements::Statements
{
    explicit Statements(data::Connection& db)
        : q{data::Query(db, sql(Unread::NotOpened, false)), data::Query(db, sql(Unread::NotOpened, true)),
            data::Query(db, sql(Unread::NotSeen, false)), data::Query(db, sql(Unread::NotSeen, true))}
    {
    }
    /** New, new from a person, updated, updated from a person. */
    std::array<data::Query, 4> q;
};

NewUpdatedStatements::NewUpdatedStatements(data::Connection& db)
    : m_q(std::make_unique<Statements>(db))
{
}

NewUpdatedStatements::~NewUpdatedStatements() = default;

QString NewUpdatedStatements::sql(Unread which, bool chosen)
{
    // Every role with its own brackets: a status test binds to its role.
    const FlagColumns flag = flagColumns(which);
    return QStringLiteral("SELECT * FROM tasks WHERE (")
           + AnySlotSql(QStringLiteral("taskto%N = :me AND (taskstat%N IS NULL OR taskstat%N <> 'Completed') AND %1 "
                                       "IS NULL")
                            .arg(QLatin1String(flag.slot)))
           + QStringLiteral(" OR (taskfrom = :me AND (taskstat IS NULL OR taskstat <> 'Completed') AND %1 IS NULL))")
                 .arg(QLatin1String(flag.creator))
           + ChosenCreatorSql(chosen);
}

data::Query& NewUpdatedStatements::open(Unread which, const QString& operatorName,
                                        const std::optional<QString>& chosen)
{
    data::Query& q = m_q->q[size_t((which == Unread::NotOpened ? 0 : 2) + (chosen ? 1 : 0))];
    q.bind("me", operatorName);
    BindChosen(q, chosen);
    q.open();
    return q;
}

// ---------------------------------------------------------------- the views

void TaskLists::CheckBox548Click()
{
    runUnreadView(CheckBox548,
                  {&CheckBox320, &CheckBox321, &CheckBox332, &CheckBox319, &CheckBox318, &CheckBox549, &CheckBox601,
                   &CheckBox602},
                  QStringLiteral("New Tasks"), Unread::NotOpened);
}

void TaskLists::CheckBox549Click()
{
    runUnreadView(CheckBox549,
                  {&CheckBox320, &CheckBox321, &CheckBox332, &CheckBox319, &CheckBox318, &CheckBox548, &CheckBox601,
                   &CheckBox602},
                  QStringLiteral("Updated Tasks"), Unread::NotSeen);
}

void TaskLists::runUnreadView(ui::CheckBox& box, std::vector<ui::CheckBox*> untick, const QString& title, Unread which)
{
    using namespace listcol;
    runView({
        .box = &box,
        .untick = std::move(untick),
        .title = title,
        .selections =
            [this, which](TaskListRun& run) {
                Panel78.show();
                sg55.setColWidth(Seen, -1);
                if (!m_newUpdated)
                    m_newUpdated = std::make_unique<NewUpdatedStatements>(m_form.db());
                data::Query& q = m_newUpdated->open(which, m_form.login.UserName, ChosenPerson(ComboBox274));
                // The headings only once the statement is open: a failing one leaves the previous list whole.
                sg55.setColWidth(Id, 60);
                sg55.setColWidth(LastNote, -1);
                const std::pair<int, const char*> headings[] = {
                    {Id, "ID"},          {Person, "From"}, {Description, "Description"}, {Start, "Start Date"},
                    {End, "End Date"},   {Status, "Status"}, {Review, "Review date"}};
                for (const auto& [col, heading] : headings)
                    sg55.setCell(col, 0, QString::fromLatin1(heading));
                run.appendAll(q);
            },
        .close = {CloseStep::ShowList, CloseStep::CutBack, CloseStep::ShowList, CloseStep::RowCount},
        .whenUnticked = WhenUnticked::ShowListAndRowCount,
        .touchFirst = true,
        .plainOpening = true,
    });
}

} // namespace tasks
