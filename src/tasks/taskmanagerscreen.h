#pragma once

#include "shell/toplevelpanels.h"
#include "tasks/ideaspage.h"
#include "tasks/irpanel.h"
#include "tasks/linkspanel.h"
#include "tasks/newtaskform.h"
#include "tasks/searchpanel.h"
#include "tasks/taskcalendar.h"
#include "tasks/taskeditor.h"
#include "tasks/tasklists.h"
#include "tasks/tasklogpanel.h"
#include "tasks/tasknotepanel.h"
#include "tasks/taskreportspanel.h"
#include "ui/controls.h"

#include <functional>
#include <vector>

namespace claims {
class ClaimOverviewScreen;
}
namespace shell {
class TForm1;
}

namespace tasks {

/**
 * The task manager `taskman`, made of its pages and panels: the lists
 * (TaskLists), the task editor (TaskEditor), the new task form
 * (NewTaskForm), the calendar (TaskCalendar), the search, links, IR,
 * ideas, reports, notes and log panels; it holds the buttons along its foot
 * that open them and the panels of the task images (TaskImagesPanel fills
 * them).
 *
 * The parts are made in the order their controls stand on `taskman`, and
 * reach one another through this screen. Login reaches some of their
 * controls by name (the priority lists `ComboBox66` and `ComboBox70`, the
 * role labels on `taskrep`); the main window's "Task Manager" opens it
 * (shell::Navigation::openTaskManager, which the composition root implements).
 */
class TaskManagerScreen
{
public:
    /**
     * `companyLongName` is the member screen's company label `Label46`, the
     * heading of a printed task; the claims overview's task labels open the
     * task they name.
     */
    TaskManagerScreen(shell::TForm1& form, const ui::Label& companyLongName,
                      claims::ClaimOverviewScreen& claimOverview);
    ~TaskManagerScreen();

    shell::ScreenPanel taskman;
    TaskLists lists;
    /** "Reports": the report panel. */
    ui::Button Button147{taskman, "Button147"};
    TaskEditor editor;
    TaskSearchPanel search;
    TaskLinksPanel links;
    IrPanel irPanel;
    IdeasPage ideas;
    ui::Panel taskimag{taskman, "taskimag"};
    ui::Panel Panel180{taskimag, "Panel180"};
    TaskReportsPanel reports;
    ui::Button Button639{taskman, "Button639"}; ///< "My Ideas"
    // The operator's two reminder lines, at the bottom left of the task list.
    ui::Label Label3042{taskman, "Label3042"};
    ui::Label Label3043{taskman, "Label3043"};
    TaskNotesPanel notes;
    // The count of listed tasks, the calendar and the buttons under the list panel.
    ui::Label Label2672{taskman, "Label2672"};
    TaskCalendar calendar;
    ui::Button Button162{taskman, "Button162"}; ///< "New Task"
    ui::Button Button161{taskman, "Button161"}; ///< "Close": the whole task manager hidden
    NewTaskForm newTaskForm;
    /** "Ir Numbers": the IR panel in place of the list, the editor and the form. */
    ui::Button Button660{taskman, "Button660"};
    TaskLogPanel taskLog;

    /** Any action on the task manager: the idle counter reset. */
    void touch();

private:
    void place();

    shell::TForm1& m_form;
};

} // namespace tasks
