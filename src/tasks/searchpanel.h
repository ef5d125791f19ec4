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

/** "Search Tasks" `Panel178` and the task manager's "Search" that opens it. */
class TaskSearchPanel
{
public:
    TaskSearchPanel(TaskManagerScreen& screen, shell::TForm1& form, ui::Panel& taskman);
    ~TaskSearchPanel();

private:
    friend class TaskManagerScreen;
    TaskManagerScreen& m_screen;
    shell::TForm1& m_form;
    ui::Panel& taskman; ///< the screen's panel, made before its parts: what their controls stand on

public:
    /** "Search Tasks": a task id, a piece of a summary, or both, listed into the task list. */
    ui::Panel Panel178{taskman, "Panel178"};
    ui::Edit Edit750{Panel178, "Edit750"};       ///< "Search by id"
    ui::Edit Edit764{Panel178, "Edit764"};       ///< "Search by summary"
    ui::Button Button606{Panel178, "Button606"}; ///< "Search"
    ui::Button Button605{Panel178, "Button605"}; ///< "Close"
    /** "Search" on taskman: the search panel. */
    ui::Button Button604{taskman, "Button604"};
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
    void placeSearchPanel();
    Captions m_captions;
};

} // namespace tasks
