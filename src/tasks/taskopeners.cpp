// The ways into the task editor besides the task list: "Open Task" of the
// diary's entry form and the claims overview's task labels, the forward-link
// labels, the linked-tasks grid and the IR list.
#include "tasks/taskeditor.h"

#include "app/rights.h"
#include "claims/claimoverviewscreen.h"
#include "shell/tform1.h"
#include "tasks/taskmanagerscreen.h"
#include "tasks/tasksearch.h"

namespace tasks {

namespace {

/** Column 1 of the IR list holds the task's id, column 0 its IR number. */
constexpr int IrTaskIdColumn = 1;

bool refusedCell(const QString& cell)
{
    return cell.isEmpty() || cell == QLatin1String(" ");
}

} // namespace

void TaskEditor::bindOpeners(claims::ClaimOverviewScreen& claimOverview)
{
    m_screen.lists.sg55.onClick = [this] { sg55Click(); };
    for (ui::Label* link : forwardLinkLabels())
        link->onClick = [this, link] { Label2853Click(*link); };
    m_screen.links.sg80.onSelectCell = [this](int col, int row, bool&) { sg80SelectCell(col, row); };
    m_screen.irPanel.sg82.onSelectCell = [this](int col, int row, bool&) { sg82SelectCell(col, row); };
    for (ui::Label* label : {&claimOverview.Label2988, &claimOverview.Label2989, &claimOverview.Label2998})
        label->onClick = [this, label] { Button668Click(*label); };
}

void TaskEditor::Button668Click(const ui::Control& sender)
{
    // These panels lie on the task manager, which shows only once the task may open.
    Panel79.show();
    Panel79.bringToFront();
    for (ui::Panel* p :
         {&m_screen.search.Panel178, &m_screen.ideas.Panel184, &m_screen.links.Panel189, &m_screen.irPanel.Panel190,
          &m_screen.taskLog.Panel201, &m_screen.taskimag, &m_screen.reports.taskrep})
        p->hide();
    const auto* box = dynamic_cast<const ui::Edit*>(&sender);
    const QString id = OuterOpenerTaskId(box ? box->text() : sender.caption(), box == nullptr);
    if (id.isEmpty())
        return;
    // The assignees are read before the check, as the opening's own come after it.
    m_screen.newTaskForm.loadAssigneeList();
    m_screen.touch();
    const QString me = m_form.login.UserName;
    openTask({.id = id,
              .title = TaskOpening::Title::Status,
              .returnTask = TaskOpening::ReturnTask::Kept,
              .audit = false,
              .hideList = false,
              .mayOpen = [me](const OpenedTask& task) { return TakesPart(task, me); },
              .showManager = true});
}

void TaskEditor::Label2853Click(const ui::Label& link)
{
    const shell::LoginState& login = m_form.login;
    const bool seeAll = shell::SecurePosition(login.SecureString, SeeAllRight);
    const QString me = login.UserName;
    openTask({.id = link.caption(),
              .returnTask = TaskOpening::ReturnTask::TaskShown,
              .mayOpen = [me, seeAll](const OpenedTask& task) { return seeAll || TakesPart(task, me); }});
}

void TaskEditor::sg80SelectCell(int col, int row)
{
    m_screen.touch();
    if (row == 0 || refusedCell(m_screen.links.sg80.cell(col, row)))
        return;
    openTask(
        {.id = m_screen.links.sg80.cell(0, row), .returnTask = TaskOpening::ReturnTask::TaskShown, .hideLinks = true});
}

void TaskEditor::sg82SelectCell(int col, int row)
{
    m_screen.touch();
    if (refusedCell(m_screen.irPanel.sg82.cell(col, row)))
        return;
    openTask({.id = m_screen.irPanel.sg82.cell(IrTaskIdColumn, row)});
}

} // namespace tasks
