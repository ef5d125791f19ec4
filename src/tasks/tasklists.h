#pragma once

#include "tasks/assignedtome.h"
#include "tasks/future.h"
#include "tasks/newupdated.h"
#include "tasks/ownlists.h"
#include "tasks/tasklist.h"
#include "tasks/urgenttraining.h"
#include "ui/controls.h"

#include <functional>
#include <memory>
#include <vector>

namespace shell {
class TForm1;
}

namespace tasks {

class TaskManagerScreen;

/**
 * The task manager's lists: the list panel `Panel78` (its title, the person
 * filter, the task grid `sg55` and its "Close") and the view boxes beside it,
 * with the runs that fill the list: the ticked views and the task marquee.
 */
class TaskLists
{
public:
    TaskLists(TaskManagerScreen& screen, shell::TForm1& form, ui::Panel& taskman);
    ~TaskLists();

private:
    friend class TaskManagerScreen;
    TaskManagerScreen& m_screen;
    shell::TForm1& m_form;
    ui::Panel& taskman; ///< the screen's panel, made before its parts: what their controls stand on

public:
    /**
     * The list panel, over the view boxes and the "New Task" and "Close"
     * buttons of taskman while it shows: the title, the person filter, the
     * task list and its own "Close".
     */
    ui::Panel Panel78{taskman, "Panel78"};
    ui::Label Label1513{Panel78, "Label1513"};
    ui::ComboBox ComboBox274{Panel78, "ComboBox274"}; ///< the person filter: "All", then the staff list
    ui::StringGrid sg55{Panel78, "sg55"};
    ui::Button Button166{Panel78, "Button166"}; ///< "Close": the list hidden, the view boxes uncovered
    // The view boxes: only one of them is ticked at a time.
    ui::CheckBox CheckBox318{taskman, "CheckBox318"}; ///< "Assigned By Me" (completed)
    ui::CheckBox CheckBox319{taskman, "CheckBox319"}; ///< "Assigned To Me" (completed)
    ui::CheckBox CheckBox320{taskman, "CheckBox320"}; ///< "Assigned To Me" (in progress)
    ui::CheckBox CheckBox321{taskman, "CheckBox321"}; ///< "Assigned By Me" (in progress)
    ui::CheckBox CheckBox332{taskman, "CheckBox332"}; ///< "Tasks In The Future"
    ui::ComboBox ComboBox292{taskman, "ComboBox292"}; ///< its window: "All", "30 Days" .. "12 Months", or typed
    ui::CheckBox CheckBox548{taskman, "CheckBox548"}; ///< "New Tasks"
    ui::CheckBox CheckBox549{taskman, "CheckBox549"}; ///< "Updated Tasks"
    ui::CheckBox CheckBox601{taskman, "CheckBox601"}; ///< no caption: the label "Urgent Tasks" beside it
    ui::Label Label2906{taskman, "Label2906"};        ///< "Urgent Tasks", red and bold
    ui::Label Label1511{taskman, "Label1511"};        ///< "Tasks In Progress", over its two view boxes
    ui::Label Label1512{taskman, "Label1512"};        ///< "Tasks Completed", over its two view boxes
    ui::CheckBox CheckBox602{taskman, "CheckBox602"}; ///< "Training Tasks"
    /** The task grid's headings: "ID", "From", "Description", "Review date", "End Date", "Status", "Start Date". */
    void setListHeadings();
    /**
     * "Urgent Tasks", the view the task manager opens on: while its box is
     * ticked, the other views unticked, then the operator's open tasks in
     * the review window (ReviewWindowFrom today), those created first, then
     * those with an open slot of the operator; the list counted. Unticked,
     * only the date settings.
     */
    void CheckBox601Click();
    /**
     * "Training Tasks": while its box is ticked, the other views unticked,
     * then the operator's open training tasks, whoever the person filter
     * names; the list counted. Unticked, only the date settings.
     */
    void CheckBox602Click();
    /**
     * The default view, "Tasks assigned to me : In Progress": while its box
     * is ticked, the tasks of the operator's roles, then the operator's own
     * open tasks; unticked, only the row count.
     */
    void CheckBox320Click();
    /**
     * "New Tasks": while its box is ticked, the open tasks the operator has
     * not opened (NewUpdatedStatements); either way the list shown and counted.
     */
    void CheckBox548Click();
    /** "Updated Tasks": as CheckBox548Click, the open tasks changed since the operator last opened them. */
    void CheckBox549Click();
    /**
     * "Tasks assigned by me : In Progress": while its box is ticked, the
     * operator's tasks not completed as a whole, less those whose fifteen
     * slots all read "Completed"; with a chosen person, those holding that
     * person in a slot. Unticked, only the row count.
     */
    void CheckBox321Click();
    /** "Tasks assigned by me : Completed": as CheckBox321Click, the completed ones, column 9 left empty. */
    void CheckBox318Click();
    /**
     * "Tasks assigned to me : Completed": the one-off tasks completed in a
     * slot of the operator, then the recurring ones completed there or
     * recurring past their end; with a chosen person, that creator's. Column
     * 7 hidden at the close. Unticked, only the row count.
     */
    void CheckBox319Click();
    /**
     * A click on the task marquee: the task manager in front on the
     * operator's open one-off and recurring tasks by name, whoever the
     * person filter names; no view box ticked, no audit row. The count is
     * emptied first and written at the end.
     */
    void ALScrollingText1Click();
    /**
     * "Tasks In The Future", also the window combo's change: while its box
     * is ticked, the one-off tasks of the operator's roles starting after
     * now, the operator's own one-off and recurring tasks ahead within the
     * window (FutureWindowEnd), then the recurring tasks of the roles;
     * unticked, only the row count.
     */
    void CheckBox332Click();
    /**
     * The person filter's entries, when it holds fewer than five: emptied,
     * "All", the staff list by name, and no entry selected (no person
     * chosen). Opening the task manager and a day picked in the calendar
     * fill it.
     */
    void fillPersonFilter();
    /** A change of the person filter: with an entry selected, the ticked view run again (never the training view). */
    void ComboBox274Change();
    /**
     * The frame of a view run: the date settings reset; with the view's box
     * unticked only what the view does then; else the other boxes unticked
     * (their handlers run inside this one), the list's widths and the
     * controls under it sent back, and, with the own box still ticked, the
     * title, headings and selections; then the view's closing steps. A
     * failing selection ends the run before them.
     */
    void runView(const TaskView& view);
    /** The view boxes and buttons the list panel covers, in the order views send them back. */
    std::vector<ui::Control*> viewControls();
    /** `Label2672`: the rows listed (TaskListCount). */
    void showRowCount();
    /**
     * The task manager shown with none of its panels over the list: the row
     * count emptied, the record, note, image and IR panels hidden, and
     * "Print" shown to the holders of its right.
     */
    void showBareTaskManager();
    /** Colours a cell as the list is drawn (TaskCellColour with today's date). */
    void sg55DrawCell(int col, int row, ui::CellStyle& style);
    /** A click on a heading: the list sorted by that column (SortTaskList). */
    void sg55FixedCellClick(int col, int row);
    /** "Close" on taskman: the task manager hidden; no box or row changes. */
    void Button161Click();
    /** "Close" on the list panel: the list hidden, the view boxes shown again; no box or row changes. */
    void Button166Click();
    /** The nine view boxes, in the order Save and Cancel rebuild them: `CheckBox318` first. */
    std::vector<ui::CheckBox*> viewBoxes();

    /** Runs the handler of each ticked view box (viewBoxes); whether any was ticked. */
    bool rerunTickedViews();
private:
    /** The view boxes captioned, and they, the person filter and the grid bound to their handlers. */
    void bind();
    void placeList();
    /** The default view's statements, made at its first run. */
    AssignedToMeStatements& assignedToMeStatements();
    /** The default view's selections, in their order. */
    void listAssignedToMe(TaskListRun& run);
    /** The six selections of "Tasks In The Future", in their order. */
    void listFuture(TaskListRun& run);
    /** The statements of "Urgent Tasks" and "Training Tasks", made at their first run. */
    UrgentTrainingStatements& urgentTrainingStatements();
    /** The statements of the assigned-by-me, completed and marquee lists, made at their first run. */
    OwnListsStatements& ownListsStatements();
    /** The run of "New Tasks" or "Updated Tasks": their box, the boxes they untick in order, their title. */
    void runUnreadView(ui::CheckBox& box, std::vector<ui::CheckBox*> untick, const QString& title, Unread which);
    std::unique_ptr<AssignedToMeStatements> m_assignedToMe;
    std::unique_ptr<NewUpdatedStatements> m_newUpdated;
    std::unique_ptr<FutureStatements> m_future;
    std::unique_ptr<UrgentTrainingStatements> m_urgentTraining;
    std::unique_ptr<OwnListsStatements> m_ownLists;
};

} // namespace tasks
