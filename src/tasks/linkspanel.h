#pragma once

#include "ui/controls.h"

#include <functional>
#include <memory>
#include <vector>

namespace shell {
class TForm1;
}

namespace tasks {

class TaskManagerScreen;

/** The linked-tasks panel `Panel189`: the grid of the open task's links, the id box, "Add" and "Close". */
class TaskLinksPanel
{
public:
    TaskLinksPanel(TaskManagerScreen& screen, shell::TForm1& form, ui::Panel& taskman);
    ~TaskLinksPanel();

private:
    friend class TaskManagerScreen;
    TaskManagerScreen& m_screen;
    shell::TForm1& m_form;
    ui::Panel& taskman; ///< the screen's panel, made before its parts: what their controls stand on

public:
    /** The linked-tasks panel: the grid of the open task's links, the id box, "Add" and "Close". */
    ui::Panel Panel189{taskman, "Panel189"};
    ui::StringGrid sg80{Panel189, "sg80"};
    ui::Edit Edit810{Panel189, "Edit810"};
    ui::Button Button658{Panel189, "Button658"}; ///< "Add"
    ui::Button Button656{Panel189, "Button656"}; ///< "Close"

private:
    void place();
};

} // namespace tasks
