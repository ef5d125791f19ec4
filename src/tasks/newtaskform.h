#pragma once

#include "ui/balloon.h"
#include "tasks/taskcaptions.h"
#include "ui/controls.h"

#include <functional>
#include <memory>
#include <vector>

namespace shell {
class TForm1;
}

namespace tasks {

class TaskManagerScreen;

/** Empties a picker's choice and text (the assignee pickers of the form and the editor). */
void ClearPicker(ui::ComboBox& box);
/** Ticking one of these recurrence options unticks the others (the form's and the editor's). */
void BindExclusive(const std::vector<ui::CheckBox*>& options, TaskManagerScreen& screen);

/**
 * The new task form `Panel77` with its Task To page `Panel116`, opened by
 * "New Task" and by the editor's "Link". It also fills every assignee picker
 * (the form's, the editor's and the People panel's) with the assignee list,
 * loaded once per run (loadAssigneeList).
 */
class NewTaskForm
{
public:
    NewTaskForm(TaskManagerScreen& screen, shell::TForm1& form, ui::Panel& taskman);
    ~NewTaskForm();

private:
    friend class TaskManagerScreen;
    TaskManagerScreen& m_screen;
    shell::TForm1& m_form;
    ui::Panel& taskman; ///< the screen's panel, made before its parts: what their controls stand on

public:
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
    /** The form's nine recurrence options, and the editor's, in the same order ("Every Day" first). */
    std::vector<ui::CheckBox*> formOptions();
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
    /** "More": the Task To page in front. */
    void Button307Click();
    /** "Close" of the Task To page: hidden when every box of slots 2 to 15 holds a name chosen from its list. */
    void Button308Click();
    /** "Link" on the editor: the open task `Label1524` becomes the link parent, then the form opens as "New Task" does. */
    void Button655Click();

private:
    void placeForm();
    void placeFormTaskTo();
    /** Everything "New Task" and "Link" do once the link parent is set. */
    void openNewTaskForm();
    void bindForm();
    /** The form's recurrence fields, which show and hide with the options. */
    std::vector<ui::Control*> formRecurrenceFields();
    ui::Label* m_statusCaption = nullptr;
    /** The words beside the day and the months, which show and hide with the options. */
    ui::Label* m_dayWords = nullptr;
    ui::Label* m_monthsWord = nullptr;
    Captions m_captions;
};

} // namespace tasks
