#pragma once

#include "ui/controls.h"
#include "ui/form.h"

namespace tasks {

/**
 * The task manager `taskman`: the task lists, the task editor and their side panels.
 * It holds the controls that login and the main window reach; the
 * screen's own operations come with it.
 */
class TaskManagerScreen
{
public:
    explicit TaskManagerScreen(ui::Form& form)
        : taskman(form, QStringLiteral("taskman"))
    {
        CheckBox318.setCaption(QStringLiteral("Assigned By Me"));
        CheckBox319.setCaption(QStringLiteral("Assigned To Me"));
        CheckBox320.setCaption(QStringLiteral("Assigned To Me"));
        CheckBox321.setCaption(QStringLiteral("Assigned By Me"));
        CheckBox332.setCaption(QStringLiteral("Tasks In The Future"));
        CheckBox601.setCaption(QStringLiteral("Urgent Tasks"));
        CheckBox602.setCaption(QStringLiteral("Training Tasks"));
        CheckBox612.setCaption(QStringLiteral("Urgent Alert off"));
        Button147.setCaption(QStringLiteral("Reports"));
        Button683.setCaption(QStringLiteral("Logs"));
        for (ui::Label* reminder : {&Label3042, &Label3043}) {
            reminder->setBold(true);
            reminder->setFontColour(ui::colour::Red);
        }
    }

    ui::Panel taskman;
    ui::StringGrid sg55{taskman, "sg55"};
    ui::Label Label1513{taskman, "Label1513"};
    ui::CheckBox CheckBox318{taskman, "CheckBox318"};
    ui::CheckBox CheckBox319{taskman, "CheckBox319"};
    ui::CheckBox CheckBox320{taskman, "CheckBox320"};
    ui::CheckBox CheckBox321{taskman, "CheckBox321"};
    ui::CheckBox CheckBox332{taskman, "CheckBox332"};
    ui::CheckBox CheckBox601{taskman, "CheckBox601"};
    ui::CheckBox CheckBox602{taskman, "CheckBox602"};
    ui::CheckBox CheckBox612{taskman, "CheckBox612"};
    ui::ComboBox ComboBox66{taskman, "ComboBox66"};
    ui::ComboBox ComboBox70{taskman, "ComboBox70"};
    ui::Button Button147{taskman, "Button147"};
    ui::Button Button683{taskman, "Button683"};
    ui::Panel Panel79{taskman, "Panel79"};
    ui::Panel Panel126{Panel79, "Panel126"};
    ui::Panel Panel173{Panel79, "Panel173"};
    ui::Panel Panel178{taskman, "Panel178"};
    ui::Panel Panel189{taskman, "Panel189"};
    ui::Panel Panel190{taskman, "Panel190"};
    ui::Panel Panel184{taskman, "Panel184"};
    ui::Panel taskimag{taskman, "taskimag"};
    ui::Panel Panel180{taskimag, "Panel180"};
    ui::Panel taskrep{taskman, "taskrep"};
    // The operator's first and second role, which the task reports select by.
    ui::Label Label1569{taskrep, "Label1569"};
    ui::Label Label1570{taskrep, "Label1570"};
    // The operator's two reminder lines, at the bottom left of the task list.
    ui::Label Label3042{taskman, "Label3042"};
    ui::Label Label3043{taskman, "Label3043"};
    ui::Panel tasknote{taskman, "tasknote"};
};

} // namespace tasks
