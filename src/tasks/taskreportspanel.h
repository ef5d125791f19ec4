#pragma once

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

/** "Task Reports" `taskrep`, and the operator's two roles that the lists and reports select by. */
class TaskReportsPanel
{
public:
    TaskReportsPanel(TaskManagerScreen& screen, shell::TForm1& form, ui::Panel& taskman);
    ~TaskReportsPanel();

private:
    friend class TaskManagerScreen;
    TaskManagerScreen& m_screen;
    shell::TForm1& m_form;
    ui::Panel& taskman; ///< the screen's panel, made before its parts: what their controls stand on

public:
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

private:
    /** The report panel's boxes and their pickers. */
    void placeTaskReports();
    /** The report panel's people, branch, status and role boxes. */
    std::vector<ui::ComboBox*> reportPickers();
    Captions m_captions;
};

} // namespace tasks
