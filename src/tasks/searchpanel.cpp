// The search panel on taskman: a task by its id, the operator's tasks by a
// piece of their summary, listed into the task list in front of which the
// panel stays for the next search.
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

void TaskManagerScreen::placeSearchPanel()
{
    using ui::layout::ButtonHeight;
    using ui::layout::RowHeight;
    // Beside "Ir Numbers", under "New Task" and "Close".
    Button604.setCaption(QStringLiteral("Search"));
    Button604.setBounds(Button660.left() + Button660.width() + 6, Button660.top(), 80, ButtonHeight);
    Button604.onClick = [this] { Button604Click(); };

    Panel178.setBounds(SearchLeft, SearchTop, SearchWidth, SearchHeight);
    caption(Panel178, "Search Tasks", 8, 8, SearchWidth - 16).setBold(true);
    caption(Panel178, "Search by id", 8, 40, SearchCaptionWidth);
    Edit750.setBounds(SearchBoxLeft, 40, SearchWidth - SearchBoxLeft - 8, RowHeight);
    caption(Panel178, "Search by summary", 8, 68, SearchCaptionWidth);
    Edit764.setBounds(SearchBoxLeft, 68, SearchWidth - SearchBoxLeft - 8, RowHeight);
    Button606.setCaption(QStringLiteral("Search"));
    Button605.setCaption(QStringLiteral("Close"));
    ui::layout::buttonRow({&Button606, &Button605}, SearchWidth - 8 - 80 - 6 - 80, SearchHeight - 8 - ButtonHeight,
                          80);
    Button606.onClick = [this] { Button606Click(); };
    Button605.onClick = [this] { Button605Click(); };
    Panel178.hide();
}

void TaskManagerScreen::Button604Click()
{
    touch();
    Panel178.show();
    Edit750.setText(QString());
    Edit764.setText(QString());
    Panel178.bringToFront();
}

void TaskManagerScreen::Button605Click()
{
    touch();
    Panel178.hide();
}

void TaskManagerScreen::Button606Click()
{
    using namespace listcol;
    touch();
    const shell::LoginState& login = m_form.login;
    Panel78.show();
    sg55.setColWidth(Seen, -1);
    sg55.setColWidth(LastNote, -1);
    sg55.setColWidth(Id, 60);
    Panel178.bringToFront();
    // Columns 6, 7 and 9 keep the headings the previous list left.
    setListHeadings();
    // Row 1 keeps its hidden columns 6 and 7, as the list always has.
    for (int col : {Id, Person, Description, Start, Priority, Review, End, Status})
        sg55.setCell(col, 1, QString());
    sg55.setRowCount(2);

    TaskListRun run(sg55, {login.UserName, true, login.aformat.shortDateFormat});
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
