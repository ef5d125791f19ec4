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

/** The task log `Panel201` of the task open in the editor, and the editor's "Print". */
class TaskLogPanel
{
public:
    /** `companyLongName`: the member screen's company label, the heading of a printed task. */
    TaskLogPanel(TaskManagerScreen& screen, shell::TForm1& form, ui::Panel& taskman, const ui::Label& companyLongName);
    ~TaskLogPanel();

private:
    friend class TaskManagerScreen;
    TaskManagerScreen& m_screen;
    shell::TForm1& m_form;
    ui::Panel& taskman; ///< the screen's panel, made before its parts: what their controls stand on
    const ui::Label& m_companyLongName;

public:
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

private:
    void placeTaskLog();
    Captions m_captions;
};

} // namespace tasks
