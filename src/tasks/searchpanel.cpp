// The search panel on taskman: a task by its id, the operator's tasks by a
// piece of their summary, listed into the task list in front of which the
// panel stays for the next search.
#include "tasks/searchpanel.h"

#include "tasks/taskmanagerscreen.h"

#include "app/rights.h"
#include "data/query.h"
#include "shell/tform1.h"
#include "tasks/tasksearch.h"
#include "ui/layout.h"

namespace tasks {

namespace {

/** Right of the task list, under the count: the list's rows stay in sight. */
constexpr int SearchLeft = 539, SearchTop = 210, SearchWidth = 240, SearchHeight = 150;
constexpr int SearchCaptionWidth = 110, SearchBoxLeft = 8 + SearchCaptionWidth + 4;

} // namespace

TaskSearchPanel::TaskSearchPanel(TaskManagerScreen& screen, shell::TForm1& form, ui::Panel& taskman)
    : m_screen(screen)
    , m_form(form)
    , taskman(taskman)
{
}

TaskSearchPanel::~TaskSearchPanel() = default;

void TaskSearchPanel::placeSearchPanel()
{
    using ui::layout::ButtonHeight;
    using ui::layout::RowHeight;
    // Beside "Ir Numbers", under "New Task" and "Close".
    Button604.setCaption(QStringLiteral("Search"));
    Button604.setBounds(m_screen.Button660.left() + m_screen.Button660.width() + 6, m_screen.Button660.top(), 80,
                        ButtonHeight);
    Button604.onClick = [this] { Button604Click(); };

    Panel178.setBounds(SearchLeft, SearchTop, SearchWidth, SearchHeight);
    m_captions.add(Panel178, "Search Tasks", 8, 8, SearchWidth - 16).setBold(true);
    m_captions.add(Panel178, "Search by id", 8, 40, SearchCaptionWidth);
    Edit750.setBounds(SearchBoxLeft, 40, SearchWidth - SearchBoxLeft - 8, RowHeight);
    m_captions.add(Panel178, "Search by summary", 8, 68, SearchCaptionWidth);
    Edit764.setBounds(SearchBoxLeft, 68, SearchWidth - SearchBoxLeft - 8, RowHeight);
    Button606.setCaption(QStringLiteral("Search"));
    Button605.setCaption(QStringLiteral("Close"));
    ui::layout::buttonRow({&Button606, &Button605}, SearchWidth - 8 - 80 - 6 - 80, SearchHeight - 8 - ButtonHeight,
                          80);
    Button606.onClick = [this] { Button606Click(); };
    Button605.onClick = [this] { Button605Click(); };
    Panel178.hide();
}

void TaskSearchPanel::Button604Click()
{
    m_screen.touch();
    Panel178.show();
    Edit750.setText(QString());
    Edit764.setText(QString());
    Panel178.bringToFront();
}

void TaskSearchPanel::Button605Click()
{
    m_screen.touch();
    Panel178.hide();
}

void TaskSearchPanel::Button606Click()
{
    using namespace listcol;
    m_screen.touch();
    const shell::LoginState& login = m_form.login;
    m_screen.lists.Panel78.show();
    m_screen.lists.sg55.setColWidth(Seen, -1);
    m_screen.lists.sg55.setColWidth(LastNote, -1);
    m_screen.lists.sg55.setColWidth(Id, 60);
    Panel178.bringToFront();
    // Columns 6, 7 and 9 keep the headings the previous list left.
    m_screen.lists.setListHeadings();
    // Row 1 keeps its hidden columns 6 and 7, as the list always has.
    for (int col : {Id, Person, Description, Start, Priority, Review, End, Status})
        m_screen.lists.sg55.setCell(col, 1, QString());
    m_screen.lists.sg55.setRowCount(2);

    TaskListRun run(m_screen.lists.sg55, {login.UserName, true, login.aformat.shortDateFormat});
    if (!Edit750.text().isEmpty()) {
        data::Query q(m_form.db());
        OpenTaskById(q, Edit750.text());
        run.appendAll(q, SearchRowRule(login.UserName, shell::SecurePosition(login.SecureString, SeeAllRight)));
    }
    if (!Edit764.text().isEmpty()) {
        data::Query q(m_form.db());
        OpenTasksBySummary(q, Edit764.text());
        run.appendAll(q, SearchRowRule(login.UserName, false));
    }
}

} // namespace tasks
