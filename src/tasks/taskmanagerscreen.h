#pragma once

#include "tasks/assignedtome.h"
#include "tasks/calendarday.h"
#include "tasks/future.h"
#include "tasks/newupdated.h"
#include "tasks/opentask.h"
#include "tasks/ownlists.h"
#include "tasks/peopleassigned.h"
#include "tasks/tasklist.h"
#include "tasks/urgenttraining.h"
#include "ui/balloon.h"
#include "ui/controls.h"

#include <functional>
#include <memory>
#include <vector>

namespace shell {
class TForm1;
}

namespace tasks {

struct EditedTask;
struct TaskSaver;

/**
 * The task manager `taskman`: the task list with its view boxes, the new
 * task form `Panel77` with its Task To page `Panel116`, the task editor
 * `Panel79` with its Task To page `Panel126` and People panel `Panel173`,
 * and the side panels of notes, links, images and reports.
 *
 * Login reaches some of its controls by name (the priority lists
 * `ComboBox66` and `ComboBox70`, the role labels on `taskrep`); the main
 * window's "Task Manager" opens it (shell::Navigation::Open1Click).
 *
 * The form and the editor share their recurrence handlers and their
 * assignee pickers: every picker offers the assignee list, loaded once per
 * run (loadAssigneeList).
 */
class TaskManagerScreen
{
public:
    explicit TaskManagerScreen(shell::TForm1& form);
    ~TaskManagerScreen();

    ui::Panel taskman;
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
    ui::Button Button147{taskman, "Button147"};

    /** The task editor; what it shows of a task comes with opening a task. */
    ui::Panel Panel79{taskman, "Panel79"};
    ui::ComboBox ComboBox68{Panel79, "ComboBox68"}; ///< "Assign To :"
    ui::ComboBox ComboBox96{Panel79, "ComboBox96"}; ///< the role box beside it
    ui::CheckBox CheckBox322{Panel79, "CheckBox322"}; ///< "Recurrence"
    ui::CheckBox CheckBox323{Panel79, "CheckBox323"}; ///< "Every Day"
    ui::CheckBox CheckBox324{Panel79, "CheckBox324"}; ///< "Every Weekday"
    ui::CheckBox CheckBox325{Panel79, "CheckBox325"}; ///< "Every Day Except Sunday"
    ui::CheckBox CheckBox326{Panel79, "CheckBox326"}; ///< "Day", with the day of the month Edit342
    ui::Edit Edit342{Panel79, "Edit342"};
    ui::CheckBox CheckBox328{Panel79, "CheckBox328"}; ///< "Last day of every month"
    ui::CheckBox CheckBox331{Panel79, "CheckBox331"}; ///< "Every", with the weekday ComboBox72
    ui::ComboBox ComboBox72{Panel79, "ComboBox72"};
    ui::CheckBox CheckBox375{Panel79, "CheckBox375"}; ///< "Every", with the months Edit418
    ui::Edit Edit418{Panel79, "Edit418"};
    ui::CheckBox CheckBox431{Panel79, "CheckBox431"}; ///< "Weekly"
    ui::CheckBox CheckBox432{Panel79, "CheckBox432"}; ///< "Monthly"
    /** The editor's Task To page: slot 1 (`ComboBox141`, disabled) to slot 15. */
    ui::Panel Panel126{Panel79, "Panel126"};
    ui::ComboBox ComboBox141{Panel126, "ComboBox141"}, ComboBox142{Panel126, "ComboBox142"},
        ComboBox143{Panel126, "ComboBox143"}, ComboBox144{Panel126, "ComboBox144"},
        ComboBox145{Panel126, "ComboBox145"}, ComboBox280{Panel126, "ComboBox280"},
        ComboBox281{Panel126, "ComboBox281"}, ComboBox282{Panel126, "ComboBox282"},
        ComboBox283{Panel126, "ComboBox283"}, ComboBox284{Panel126, "ComboBox284"},
        ComboBox298{Panel126, "ComboBox298"}, ComboBox299{Panel126, "ComboBox299"},
        ComboBox300{Panel126, "ComboBox300"}, ComboBox301{Panel126, "ComboBox301"},
        ComboBox302{Panel126, "ComboBox302"};
    /** The People panel: one name box a slot, slot 1 to 15. */
    ui::Panel Panel173{Panel79, "Panel173"};
    ui::ComboBox ComboBox264{Panel173, "ComboBox264"}, ComboBox265{Panel173, "ComboBox265"},
        ComboBox266{Panel173, "ComboBox266"}, ComboBox267{Panel173, "ComboBox267"},
        ComboBox268{Panel173, "ComboBox268"}, ComboBox285{Panel173, "ComboBox285"},
        ComboBox286{Panel173, "ComboBox286"}, ComboBox287{Panel173, "ComboBox287"},
        ComboBox288{Panel173, "ComboBox288"}, ComboBox289{Panel173, "ComboBox289"},
        ComboBox293{Panel173, "ComboBox293"}, ComboBox294{Panel173, "ComboBox294"},
        ComboBox295{Panel173, "ComboBox295"}, ComboBox296{Panel173, "ComboBox296"},
        ComboBox297{Panel173, "ComboBox297"};
    /** The People panel's status labels, slot 1 to 15. */
    ui::Label Label2641{Panel173, "Label2641"}, Label2642{Panel173, "Label2642"}, Label2643{Panel173, "Label2643"},
        Label2644{Panel173, "Label2644"}, Label2645{Panel173, "Label2645"}, Label2658{Panel173, "Label2658"},
        Label2659{Panel173, "Label2659"}, Label2660{Panel173, "Label2660"}, Label2661{Panel173, "Label2661"},
        Label2662{Panel173, "Label2662"}, Label2680{Panel173, "Label2680"}, Label2681{Panel173, "Label2681"},
        Label2682{Panel173, "Label2682"}, Label2683{Panel173, "Label2683"}, Label2684{Panel173, "Label2684"};
    /** The People panel's assigned labels (when the slot got its person), slot 1 to 15. */
    ui::Label Label2825{Panel173, "Label2825"}, Label2826{Panel173, "Label2826"}, Label2827{Panel173, "Label2827"},
        Label2828{Panel173, "Label2828"}, Label2829{Panel173, "Label2829"}, Label2830{Panel173, "Label2830"},
        Label2831{Panel173, "Label2831"}, Label2832{Panel173, "Label2832"}, Label2833{Panel173, "Label2833"},
        Label2834{Panel173, "Label2834"}, Label2835{Panel173, "Label2835"}, Label2836{Panel173, "Label2836"},
        Label2837{Panel173, "Label2837"}, Label2838{Panel173, "Label2838"}, Label2839{Panel173, "Label2839"};
    ui::Label Label2936{Panel173, "Label2936"};    ///< "Task Status : " and the task's status
    ui::Button Button589{Panel173, "Button589"};   ///< "Update"
    ui::Button Button588{Panel173, "Button588"};   ///< "Close"
    ui::Button Button309{Panel126, "Button309"};   ///< "Close" of the editor's Task To page

    // What opening a task fills on the editor.
    ui::Label Label1514{Panel79, "Label1514"};     ///< the title, "Task Status " and the id
    ui::Label Label1515{Panel79, "Label1515"};     ///< "Task To : " (creator) or "Task From : "
    ui::Button Button310{Panel79, "Button310"};    ///< "More": the Task To page, for the creator
    ui::Edit Edit340{Panel79, "Edit340"};          ///< "Task Summary :"
    ui::Label Label1522{Panel79, "Label1522"};     ///< beside "Task Created :"
    ui::Edit Edit809{Panel79, "Edit809"};          ///< "IR Nr", read only
    ui::CheckBox CheckBox585{Panel79, "CheckBox585"}; ///< "Request IR Nr", only while there is none
    ui::CheckBox CheckBox596{Panel79, "CheckBox596"}; ///< "This is a training task", the creator's
    ui::RichEdit RichEdit18{Panel79, "RichEdit18"}; ///< the details
    ui::DateTimePicker dt101{Panel79, "dt101"}, dt102{Panel79, "dt102"}; ///< "Start Date": date, time
    ui::DateTimePicker dt84{Panel79, "dt84"}, dt85{Panel79, "dt85"};     ///< "Review Date"
    ui::DateTimePicker dt103{Panel79, "dt103"}, dt104{Panel79, "dt104"}; ///< "End Date"
    ui::ComboBox ComboBox70{Panel79, "ComboBox70"}; ///< "Priority"; login adds "Very Urgent" by name
    ui::ComboBox ComboBox69{Panel79, "ComboBox69"}; ///< "Status": the operator's own slot's
    ui::Label Label1528{Panel79, "Label1528"};     ///< the next occurrence, or the last status change
    ui::Label Label1526{Panel79, "Label1526"};     ///< "of every month.", after the day
    /** The forward links `linkup1` to `linkup10` under "Linked Tasks". */
    ui::Label Label2853{Panel79, "Label2853"}, Label2854{Panel79, "Label2854"}, Label2855{Panel79, "Label2855"},
        Label2856{Panel79, "Label2856"}, Label2857{Panel79, "Label2857"}, Label2858{Panel79, "Label2858"},
        Label2859{Panel79, "Label2859"}, Label2860{Panel79, "Label2860"}, Label2861{Panel79, "Label2861"},
        Label2862{Panel79, "Label2862"};
    // Hidden: what the open leaves for the editor's other operations.
    ui::Label Label1524{Panel79, "Label1524"};     ///< the open task's id
    ui::Label Label1527{Panel79, "Label1527"};     ///< the own status, for Save's change test
    ui::Label Label1572{Panel79, "Label1572"};     ///< the own-slot name
    ui::Label Label2847{Panel79, "Label2847"};     ///< the return task, which Cancel reopens
    ui::DateTimePicker dt106{Panel79, "dt106"}, dt107{Panel79, "dt107"}; ///< the next occurrence: date, time
    // The editor's buttons; most of their handlers belong to the operations they name.
    ui::Button Button587{Panel79, "Button587"};    ///< "People"
    ui::Button Button169{Panel79, "Button169"};    ///< "Notes"
    ui::Button Button655{Panel79, "Button655"};    ///< "Link"
    ui::Button Button610{Panel79, "Button610"};    ///< "Images"
    ui::Button Button682{Panel79, "Button682"};    ///< "Diary"
    ui::Button Button618{Panel79, "Button618"};    ///< "Print", shown by right 128
    ui::Button Button683{Panel79, "Button683"};    ///< "Logs", shown by right 145
    ui::Button Button609{Panel79, "Button609"};    ///< "Start Next Recurrence", for a recurring task
    ui::Button Button167{Panel79, "Button167"};    ///< "Save"
    ui::Button Button168{Panel79, "Button168"};    ///< "Cancel"

    /** "Search Tasks": a task id, a piece of a summary, or both, listed into the task list. */
    ui::Panel Panel178{taskman, "Panel178"};
    ui::Edit Edit750{Panel178, "Edit750"};       ///< "Search by id"
    ui::Edit Edit764{Panel178, "Edit764"};       ///< "Search by summary"
    ui::Button Button606{Panel178, "Button606"}; ///< "Search"
    ui::Button Button605{Panel178, "Button605"}; ///< "Close"
    /** "Search" on taskman: the search panel. */
    ui::Button Button604{taskman, "Button604"};
    /** The linked-tasks panel: the grid of the open task's links, the id box, "Add" and "Close". */
    ui::Panel Panel189{taskman, "Panel189"};
    ui::StringGrid sg80{Panel189, "sg80"};
    ui::Edit Edit810{Panel189, "Edit810"};
    ui::Button Button658{Panel189, "Button658"}; ///< "Add"
    ui::Button Button656{Panel189, "Button656"}; ///< "Close"
    ui::Panel Panel190{taskman, "Panel190"};
    ui::Panel Panel184{taskman, "Panel184"};
    ui::Panel taskimag{taskman, "taskimag"};
    ui::Panel Panel180{taskimag, "Panel180"};
    /** "Task Reports": whose tasks a report covers, one person, branch or role at a time. */
    ui::Panel taskrep{taskman, "taskrep"};
    // The operator's first and second role, which the task reports select by.
    ui::Label Label1569{taskrep, "Label1569"};
    ui::Label Label1570{taskrep, "Label1570"};
    ui::ComboBox ComboBox98{taskrep, "ComboBox98"};   ///< "Tasks for :", the status a branch report keeps
    ui::ComboBox ComboBox77{taskrep, "ComboBox77"};   ///< "Select People"
    ui::ComboBox ComboBox97{taskrep, "ComboBox97"};   ///< "Select Branch"
    ui::ComboBox ComboBox103{taskrep, "ComboBox103"}; ///< "Select Role :"
    ui::Label Label1551{taskrep, "Label1551"};   ///< "Please Wait !" in red while a report runs, then "Done ! New Report ?"
    ui::Button Button179{taskrep, "Button179"};  ///< "Run"
    ui::Button Button178{taskrep, "Button178"};  ///< "Close"
    /** "My Ideas": the operator's own free text, kept in their `users` row. */
    ui::Memo Memo35{Panel184, "Memo35"};
    ui::Button Button640{Panel184, "Button640"}; ///< "Save and Close"
    ui::Button Button639{taskman, "Button639"};  ///< "My Ideas"
    // The operator's two reminder lines, at the bottom left of the task list.
    ui::Label Label3042{taskman, "Label3042"};
    ui::Label Label3043{taskman, "Label3043"};
    /** The notes panel: the note log of the open task and its urgent alert. */
    ui::Panel tasknote{taskman, "tasknote"};
    ui::RichEdit RichEdit19{tasknote, "RichEdit19"}; ///< the note log, read only
    ui::CheckBox CheckBox612{tasknote, "CheckBox612"}; ///< the urgent alert; login shows it by right 146
    ui::Button Button585{tasknote, "Button585"};       ///< "Update", or "Cancel" while the new note shows
    ui::Label Label1523{tasknote, "Label1523"};        ///< "Notes"; a click in the log writes its line number here
    ui::RichEdit RichEdit24{tasknote, "RichEdit24"};   ///< the new note, over the log while "Update" shows it
    ui::Button Button171{tasknote, "Button171"};       ///< "Save"
    ui::Button Button170{tasknote, "Button170"};       ///< "Close"
    // The count of listed tasks, the calendar and the buttons under the list panel.
    ui::Label Label2672{taskman, "Label2672"};
    ui::MonthCalendar mc11{taskman, "mc11"};
    ui::Button Button162{taskman, "Button162"}; ///< "New Task"
    ui::Button Button161{taskman, "Button161"}; ///< "Close": the whole task manager hidden

    /** The new task form, over the task list. */
    ui::Panel Panel77{taskman, "Panel77"};
    ui::Label Label1502{Panel77, "Label1502"};       ///< the title, "New Task"
    ui::ComboBox ComboBox94{Panel77, "ComboBox94"};  ///< "Task From :", without a list
    ui::ComboBox ComboBox65{Panel77, "ComboBox65"};  ///< "Assign To :", a person
    ui::ComboBox ComboBox95{Panel77, "ComboBox95"};  ///< beside it: a role
    ui::Button Button307{Panel77, "Button307"};      ///< "More": the Task To page
    ui::Edit Edit339{Panel77, "Edit339"};            ///< "Task Summary :", at most 30 characters
    ui::Edit Edit785{Panel77, "Edit785"};            ///< "IR Nr", read only and empty here
    ui::CheckBox CheckBox584{Panel77, "CheckBox584"}; ///< "Request IR Nr", kept between openings
    ui::CheckBox CheckBox597{Panel77, "CheckBox597"}; ///< "This is a training task", kept between openings
    ui::RichEdit RichEdit17{Panel77, "RichEdit17"};  ///< the details
    ui::DateTimePicker dt46{Panel77, "dt46"}, dt47{Panel77, "dt47"}; ///< "Start Date": date, time
    ui::DateTimePicker dt82{Panel77, "dt82"}, dt83{Panel77, "dt83"}; ///< "Review Date"
    ui::DateTimePicker dt48{Panel77, "dt48"}, dt49{Panel77, "dt49"}; ///< "End Date"
    ui::ComboBox ComboBox66{Panel77, "ComboBox66"};  ///< "Priority"
    ui::ComboBox ComboBox67{Panel77, "ComboBox67"};  ///< "Status", hidden: "Not Started"
    ui::CheckBox CheckBox313{Panel77, "CheckBox313"}; ///< "Recurrence"
    ui::CheckBox CheckBox314{Panel77, "CheckBox314"}; ///< "Every Day"
    ui::CheckBox CheckBox315{Panel77, "CheckBox315"}; ///< "Every Weekday"
    ui::CheckBox CheckBox316{Panel77, "CheckBox316"}; ///< "Every Day Except Sunday"
    ui::CheckBox CheckBox317{Panel77, "CheckBox317"}; ///< " Day", with the day of the month Edit341
    ui::Edit Edit341{Panel77, "Edit341"};
    ui::CheckBox CheckBox327{Panel77, "CheckBox327"}; ///< "Last day of every month"
    ui::CheckBox CheckBox330{Panel77, "CheckBox330"}; ///< "Every", with the weekday ComboBox71
    ui::ComboBox ComboBox71{Panel77, "ComboBox71"};
    ui::CheckBox CheckBox376{Panel77, "CheckBox376"}; ///< "Every", with the months Edit419
    ui::Edit Edit419{Panel77, "Edit419"};
    ui::CheckBox CheckBox433{Panel77, "CheckBox433"}; ///< "Weekly"
    ui::CheckBox CheckBox434{Panel77, "CheckBox434"}; ///< "Monthly"
    ui::Label Label1571{Panel77, "Label1571"};       ///< "You must complete all the fields.", red
    ui::Label Label2852{Panel77, "Label2852"};       ///< the task the new one links to ("Link" of the editor)
    ui::DateTimePicker dt53{Panel77, "dt53"};        ///< hidden: the first occurrence being worked out
    ui::Button Button165{Panel77, "Button165"};      ///< "Save"
    ui::BalloonHint BalloonHint1{Panel77, "BalloonHint1"}; ///< the save's "Assign to error" and "Recurrence error"
    ui::Button Button164{Panel77, "Button164"};      ///< "Cancel"
    /** The form's Task To page: slot 1 (`ComboBox136`, disabled) to slot 15, and "Close". */
    ui::Panel Panel116{Panel77, "Panel116"};
    ui::ComboBox ComboBox136{Panel116, "ComboBox136"}, ComboBox137{Panel116, "ComboBox137"},
        ComboBox138{Panel116, "ComboBox138"}, ComboBox139{Panel116, "ComboBox139"},
        ComboBox140{Panel116, "ComboBox140"}, ComboBox275{Panel116, "ComboBox275"},
        ComboBox276{Panel116, "ComboBox276"}, ComboBox277{Panel116, "ComboBox277"},
        ComboBox278{Panel116, "ComboBox278"}, ComboBox279{Panel116, "ComboBox279"},
        ComboBox303{Panel116, "ComboBox303"}, ComboBox304{Panel116, "ComboBox304"},
        ComboBox305{Panel116, "ComboBox305"}, ComboBox306{Panel116, "ComboBox306"},
        ComboBox307{Panel116, "ComboBox307"};
    ui::Button Button308{Panel116, "Button308"}; ///< "Close"

    /** The form's Task To boxes in slot order: [0] is slot 1 (`ComboBox136`). */
    std::vector<ui::ComboBox*> formSlotBoxes();
    /** The editor's Task To boxes in slot order: [0] is slot 1 (`ComboBox141`). */
    std::vector<ui::ComboBox*> editorSlotBoxes();
    /** The People panel's name boxes in slot order. */
    std::vector<ui::ComboBox*> peopleBoxes();
    /** The form's nine recurrence options, and the editor's, in the same order ("Every Day" first). */
    std::vector<ui::CheckBox*> formOptions();
    std::vector<ui::CheckBox*> editorOptions();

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
     * A day picked in the calendar `mc11`: the list panel titled with the
     * day, every view box but the default view's unticked, then the tasks
     * due that day (the roles' one-off and recurring ones, the operator's own
     * one-off and recurring ones) and the close of the run; the row count
     * emptied and left to the unticked views, and "Print" by right 128, the
     * rights string filled up with "0" to 128 characters. The person filter
     * is refilled when short, never read.
     */
    void mc11Click();
    /** The calendar's bold days: 3, 21 and 28 of April in any year; the idle counter reset at every call. */
    void mc11GetMonthInfo(unsigned month, quint32& boldDays);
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

    /**
     * Fills every assignee picker (the form's, the editor's and the People
     * panel's) with the assignee list, when "Assign To :" holds fewer than
     * two entries: so once a run, at the first opening of the form or of a
     * task.
     */
    void loadAssigneeList();

    /** "New Task": the form opened empty, the list and its views put aside. */
    void Button162Click();
    /**
     * "Save": the task made from the form (the checks, the first
     * occurrence, an IR number when asked for, the row, the link back),
     * then the form hidden. A failing check shows its balloon or message
     * and leaves the form as it was, with nothing written.
     */
    void Button165Click();
    /** "Cancel": the form hidden; nothing is written. */
    void Button164Click();
    /** "Recurrence" (on the editor only its own tick changes): the options shown, or hidden, all unticked. */
    void CheckBox313Click();
    /** Leaving the day field: with " Day" ticked, only its digits are kept, at most 28. */
    void Edit341Exit();
    /** Leaving the start date: the end date becomes it, keeping the end time. */
    void dt46Exit();
    /** Leaving the start time: the end time becomes it plus one hour, keeping the end date. */
    void dt47Exit();
    /** A person chosen in "Assign To :": the role box emptied, the person in slot 1 of the Task To page. */
    void ComboBox65Change();
    /** A role chosen: "Assign To :" emptied. */
    void ComboBox95Change();
    /** The editor's twins of ComboBox65Change and ComboBox95Change. */
    void ComboBox68Change();
    void ComboBox96Change();
    /** "More": the Task To page in front. */
    void Button307Click();

    /** Where an opening of the editor takes its task and how it differs from the list's. */
    struct TaskOpening
    {
        QString id;
        /** The title: "Task Status " and the id, or and the task's status. */
        enum class Title { Id, Status } title = Title::Id;
        /** The return task `Label2847`: emptied, set to the task shown so far, or kept. */
        enum class ReturnTask { Empty, TaskShown, Kept } returnTask = ReturnTask::Empty;
        /** Whether the audit row "Task opened : " is written. */
        bool audit = true;
        /** Whether the list panel is hidden (else the editor comes in front of it). */
        bool hideList = true;
        /** Read before anything changes: false stops the opening with nothing changed. Empty: no check. */
        std::function<bool(const OpenedTask&)> mayOpen{};
        /** Whether the task manager comes in front before the editor (an opening from outside it). */
        bool showManager = false;
        /** Whether the linked-tasks panel closes as the editor opens. */
        bool hideLinks = false;
    };
    /** The open procedure every way into the editor runs. */
    void openTask(const TaskOpening& opening);

    /**
     * "Open Task" on the diary's entry form and the claims overview's three
     * task labels: the editor over the task manager with the task of the
     * control's id (the diary's task box as typed, a label's digits after its
     * first blank), the title its status, no audit row, the return task kept;
     * only for the task's creator or a slot holder, silently nothing else.
     */
    void Button668Click(const ui::Control& sender);
    /**
     * A forward-link label: the task of its caption, for a participant or
     * with right 144 "See All" (else nothing changes, not even the idle
     * counter); the return task becomes the task shown.
     */
    void Label2853Click(const ui::Label& link);
    /** A cell of the linked tasks: its row's task, the return task the task shown, the panel closed; nothing for an empty or blank cell or row 0. */
    void sg80SelectCell(int col, int row);
    /** A cell of the IR list: its row's "Task ID", the return task emptied, the IR panel left behind the editor; nothing for an empty or blank cell. */
    void sg82SelectCell(int col, int row);
    /**
     * The status box `ComboBox69` as the last opening left it, beside the
     * own status `Label1527`: what Save tells a changed status by.
     */
    QString statusAsOpened;
    /**
     * The slot names as the last opening loaded them, and as the People
     * panel and the Task To page wrote them since: what Save, "Update" and
     * the Task To page's "Close" tell an operator's change by.
     */
    std::array<QString, SlotCount> slotsAsOpened;
    QString detailsAsOpened;
    /**
     * "Save": what the operator may change of the task written back
     * (SaveEditedTask), then the editor hidden, the list panel shown and
     * the ticked view rebuilt. A failing statement ends it with the
     * standard error message, the editor open as typed.
     */
    void Button167Click();
    /**
     * "Cancel": the editor and its panels hidden, the list shown; the return
     * task reopened when the list shows it (nothing rebuilt either way);
     * else the ticked view rebuilt, the default view ticked when none is.
     */
    void Button168Click();
    /**
     * "Start Next Recurrence": hidden at once; for an operator who may change
     * the task's status, the occurrence of slot 1 filed and every next date
     * moved (StartNextRecurrence), `dt106`/`dt107` keeping the working date.
     * A next date that cannot be formed ends it with the standard error
     * message before anything is written.
     */
    void Button609Click();
    /** The nine view boxes, in the order Save and Cancel rebuild them: `CheckBox318` first. */
    std::vector<ui::CheckBox*> viewBoxes();
    /** A click on the task list: the task of the clicked row, unless the clicked cell is empty or one blank. */
    void sg55Click();
    /** "Notes" on the editor: the notes panel in front, the new note hidden and empty, "Update" unless a training task. */
    void Button169Click();
    /** "Update" shows an empty new note over the log (then "Cancel"); "Cancel" hides it, keeping its text. */
    void Button585Click();
    /** "Save": the new note appended to the open task's log with its location, signature and rule, then the panel hidden. */
    void Button171Click();
    /** "Close": the notes panel hidden. */
    void Button170Click();
    /** A click in the log: the line's number (from 0) in the title; a map line there too, and opened. */
    void RichEdit19Click();
    /** The alert box: a tick that disagrees with its caption stores the alert on or off and appends its entry. */
    void CheckBox612Click();
    /** The forward-link labels in order, `Label2853` first. */
    std::vector<ui::Label*> forwardLinkLabels();
    /** The People panel's status and assigned labels in slot order. */
    std::vector<ui::Label*> peopleStatusLabels();
    std::vector<ui::Label*> peopleAssignedLabels();
    /** "Close" of the Task To page: hidden when every box of slots 2 to 15 holds a name chosen from its list. */
    void Button308Click();

    /**
     * "People" on the editor: the People panel in front; the boxes of slots
     * 1 to 5, and of 6 to 15, given the staff list while their first holds
     * fewer than three entries; "Update" enabled for a supervisor or the
     * task's creator; each box's name of three or more characters that is
     * an entry selected. The idle counter is left alone.
     */
    void Button587Click();
    /** "Close" of the People panel: hidden. */
    void Button588Click();
    /**
     * "Update" of the People panel: with every name box accepted
     * (SlotNameAccepted, SlotBoxRule::PeoplePanel), each slot the operator
     * changed and whose stored name differs starts again with its new name
     * (ReassignSlots); else nothing is written, nothing shown, and each
     * refused box beginning in lower case takes the focus in turn. The
     * labels keep the opening's values; the idle counter is left alone.
     */
    void Button589Click();
    /** A People name box changed (`ComboBox264Change` .. `ComboBox297Change`): its text into the slot's Task To box. */
    void peopleNameChange(std::size_t slot);
    /** "More" on the editor: the Task To page in front. */
    void Button310Click();
    /**
     * "Close" of the Task To page: with the role box and slots 2 to 15
     * accepted (SlotBoxRule::TaskToPage), each slot the operator changed
     * written as "Update" writes it (slot 1 from the role box, only when it
     * holds a role), then the page hidden; else the page stays, nothing
     * written, the focus as "Update" gives it.
     */
    void Button309Click();

    /** The task reports panel's pickers: a person, a branch or a role, one at a time. */
    void ComboBox77Change();
    void ComboBox97Change();
    void ComboBox103Change();
    /**
     * "Reports": with right 76 the report panel in front, its message
     * hidden and its four boxes emptied; the people (every operator by
     * name), roles (code group 43) and branches added while their lists are
     * short. Right 83 puts the operator's own name in the people box and
     * disables the four boxes; without it they are enabled.
     */
    void Button147Click();
    /** "Close" of the report panel: hidden, and the window repainted. */
    void Button178Click();
    /**
     * "Run": a report file for the role, then the person, then the branch,
     * each whose box holds more than five characters (WriteTaskReport), the
     * status narrowing the branch's; "Please Wait !" in red while each runs,
     * "Done ! New Report ?" in green after them all, also when none ran. A
     * failure shows the standard error message and leaves "Please Wait !".
     */
    void Button179Click();
    /** "My Ideas": the operator's ideas in the memo, the page in front, the focus in the memo. */
    void Button639Click();
    /** "Save and Close": the memo's whole text stored as the operator's ideas, the page hidden. */
    void Button640Click();

    /** "Link" on the editor: the open task `Label1524` becomes the link parent, then the form opens as "New Task" does. */
    void Button655Click();

    /** "Ir Numbers" on taskman: the IR panel in place of the list, the editor and the form. */
    ui::Button Button660{taskman, "Button660"};
    /** The IR panel "IR Nr": the view box, the list of numbered tasks, the next number, "Close". */
    ui::ComboBox ComboBox335{Panel190, "ComboBox335"}; ///< "Select View"
    ui::StringGrid sg82{Panel190, "sg82"};
    ui::Label Label2850{Panel190, "Label2850"};        ///< "Next IR Nr : " and the counter
    ui::Button Button661{Panel190, "Button661"};       ///< "Close"
    /**
     * Opens the IR panel in front, no view chosen (the grid keeps its rows),
     * the list, the editor, the form and the notes hidden, and the next
     * number's counter as stored.
     */
    void Button660Click();
    /** A view chosen from the box lists it; a typed text that names no item changes nothing. */
    void ComboBox335Change();
    /** The description of a task not "Completed" in blue. */
    void sg82DrawCell(int col, int row, ui::CellStyle& style);
    /** "Close": the IR panel hidden, nothing else shown again. */
    void Button661Click();

    /** The task log: who opened the open task and when, newest first. */
    ui::Panel Panel201{taskman, "Panel201"};
    ui::StringGrid StringGrid19{Panel201, "StringGrid19"}; ///< "Date", "User"
    ui::Button Button684{Panel201, "Button684"};           ///< "Close"
    /**
     * "Print" on the editor: the open task on the "Report" printer, one job
     * a page, the people and dates as stored and the summary, text and notes
     * as shown; then the audit row "Task Printed : ". Without a "Report"
     * printer nothing prints and the operator is told.
     */
    void Button618Click();
    /** "Logs" on the editor: the task log in front, filled from the audit rows "Task opened : " of the open task. */
    void Button683Click();
    /** "Close" of the task log. */
    void Button684Click();

    /** "Search" on taskman: the search panel shown in front, both boxes empty. */
    void Button604Click();
    /** "Close" of the search panel: hidden; the list keeps what it shows. */
    void Button605Click();
    /**
     * "Search": the list emptied to its heading and one empty row, then the
     * task of the typed id (every task by right 144, else only one the
     * operator takes part in), then the operator's tasks whose summary holds
     * the typed text, a task matching both listed twice. The panel stays in
     * front for the next search.
     */
    void Button606Click();

private:
    void place();
    void placeList();
    void placeForm();
    void placeFormTaskTo();
    void placeEditor();
    void placeEditorFields();
    void placeEditorButtons();
    void placePeople();
    void placeSidePanels();
    /** Steps 7 to 12 of an opening: what a found task fills. */
    void fillEditor(const OpenedTask& task);
    void applyLayout(const OpenedTask& task);
    void refillLinks(const OpenedTask& task);
    /** The editor's fields as Save reads them. */
    EditedTask editedTask();
    /** The operator at the editor, as Save and the start of the next recurrence test and sign. */
    TaskSaver currentSaver();
    /** Runs the handler of each ticked view box (viewBoxes); whether any was ticked. */
    bool rerunTickedViews();
    void placeNotes();
    void placeIrPanel();
    void placeSearchPanel();
    void placeTaskLog();
    /** The report panel's boxes and their pickers. */
    void placeTaskReports();
    /** The People panel's and the Task To page's handlers. */
    void bindPeople();
    /** The report panel's people, branch, status and role boxes. */
    std::vector<ui::ComboBox*> reportPickers();
    /** The name boxes' texts checked in slot order; a refused box in lower case takes the focus. */
    bool slotNamesAccepted(const std::vector<ui::ComboBox*>& boxes, SlotBoxRule rule);
    /** The slots among these (slot number, box text) whose box differs from slotsAsOpened, written; the base then follows. */
    void reassignChanged(const std::vector<SlotName>& names, bool followBase);
    /** Everything "New Task" and "Link" do once the link parent is set. */
    void openNewTaskForm();
    void bindForm();
    /** The openers from outside the list: links, the IR list, the diary and the claims overview. */
    void bindOpeners();
    /** A caption of its own (no name) on this parent. */
    ui::Label& caption(ui::Control& parent, const char* text, int left, int top, int width);
    /** Ticking one of these options unticks the others. */
    void bindExclusive(const std::vector<ui::CheckBox*>& options);
    /** The form's recurrence fields, which show and hide with the options. */
    std::vector<ui::Control*> formRecurrenceFields();
    void touch();

    /** The default view's statements, made at its first run. */
    AssignedToMeStatements& assignedToMeStatements();
    /** The default view's selections, in their order. */
    void listAssignedToMe(TaskListRun& run);
    /** The six selections of "Tasks In The Future", in their order. */
    void listFuture(TaskListRun& run);
    /** The six selections of the day picked in the calendar, in their order. */
    void listCalendarDay(TaskListRun& run, const RoleSelections& roles, const QDate& day);
    /** The statements of "Urgent Tasks" and "Training Tasks", made at their first run. */
    UrgentTrainingStatements& urgentTrainingStatements();
    /** The statements of the assigned-by-me, completed and marquee lists, made at their first run. */
    OwnListsStatements& ownListsStatements();
    /** The run of "New Tasks" or "Updated Tasks": their box, the boxes they untick in order, their title. */
    void runUnreadView(ui::CheckBox& box, std::vector<ui::CheckBox*> untick, const QString& title, Unread which);

    shell::TForm1& m_form;
    std::vector<std::unique_ptr<ui::Label>> m_captions;
    ui::Label* m_statusCaption = nullptr;
    std::unique_ptr<AssignedToMeStatements> m_assignedToMe;
    std::unique_ptr<NewUpdatedStatements> m_newUpdated;
    std::unique_ptr<FutureStatements> m_future;
    std::unique_ptr<UrgentTrainingStatements> m_urgentTraining;
    std::unique_ptr<OwnListsStatements> m_ownLists;
    std::unique_ptr<CalendarDayStatements> m_calendarDay;
};

} // namespace tasks
