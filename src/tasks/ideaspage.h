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

/** "My Ideas" `Panel184`: the operator's own free text, kept in their `users` row. */
class IdeasPage
{
public:
    IdeasPage(TaskManagerScreen& screen, shell::TForm1& form, ui::Panel& taskman);
    ~IdeasPage();

private:
    friend class TaskManagerScreen;
    TaskManagerScreen& m_screen;
    shell::TForm1& m_form;
    ui::Panel& taskman; ///< the screen's panel, made before its parts: what their controls stand on

public:
    ui::Panel Panel184{taskman, "Panel184"};
    /** "My Ideas": the operator's own free text, kept in their `users` row. */
    ui::Memo Memo35{Panel184, "Memo35"};
    ui::Button Button640{Panel184, "Button640"}; ///< "Save and Close"
    /** "My Ideas": the operator's ideas in the memo, the page in front, the focus in the memo. */
    void Button639Click();
    /** "Save and Close": the memo's whole text stored as the operator's ideas, the page hidden. */
    void Button640Click();

private:
    void place();
    Captions m_captions;
};

} // namespace tasks
