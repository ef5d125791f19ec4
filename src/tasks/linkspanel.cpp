// The linked-tasks panel; the editor's openers fill it and open its rows' tasks.
#include "tasks/linkspanel.h"

#include "tasks/taskmanagerscreen.h"
#include "ui/layout.h"

namespace tasks {

TaskLinksPanel::TaskLinksPanel(TaskManagerScreen& screen, shell::TForm1& form, ui::Panel& taskman)
    : m_screen(screen)
    , m_form(form)
    , taskman(taskman)
{
}

TaskLinksPanel::~TaskLinksPanel() = default;

void TaskLinksPanel::place()
{
    using ui::layout::ButtonHeight;
    using ui::layout::RowHeight;
    // The linked tasks: the grid, the id box, "Add" and "Close".
    Panel189.setBounds(200, 60, 400, 275);
    sg80.setColCount(3);
    sg80.setRowCount(2);
    sg80.setFixedCols(0);
    sg80.setColWidth(0, 60);
    sg80.setColWidth(1, 300);
    sg80.setColWidth(2, -1);
    sg80.setBounds(8, 8, 384, 220);
    Edit810.setBounds(8, 238, 100, RowHeight);
    Button658.setCaption(QStringLiteral("Add"));
    Button658.setBounds(116, 236, 80, ButtonHeight);
    Button656.setCaption(QStringLiteral("Close"));
    Button656.setBounds(312, 236, 80, ButtonHeight);
}

} // namespace tasks
