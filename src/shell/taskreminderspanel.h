#pragma once

#include "shell/toplevelpanels.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace shell {

/**
 * The box `Panel211` ("My Task Reminders"): the operator's two reminder
 * lines, which login copies into its boxes.
 * Its operations are program::TaskReminders (Settings > "My Task Reminders").
 */
class TaskRemindersPanel
{
public:
    explicit TaskRemindersPanel(ui::Form& form)
        : Panel211(form, QStringLiteral("Panel211"), 377, 233)
    {
        Panel211.setCaption(QStringLiteral("My Task Reminders"));
        m_caption1.setCaption(QStringLiteral("Reminder 1"));
        m_caption2.setCaption(QStringLiteral("Reminder 2"));
        // Above the panel's caption, which is drawn in its middle.
        m_caption1.setBounds(10, 20, 76, 21);
        Edit848.setBounds(90, 20, 277, 21);
        m_caption2.setBounds(10, 50, 76, 21);
        Edit849.setBounds(90, 50, 277, 21);
        Button710.setCaption(QStringLiteral("Save"));
        Button709.setCaption(QStringLiteral("Close"));
        Button710.setBounds(211, 84, 75, 25);
        Button709.setBounds(292, 84, 75, 25);
    }

    shell::DialogPanel Panel211;
    ui::Edit Edit848{Panel211, "Edit848"};
    ui::Edit Edit849{Panel211, "Edit849"};
    ui::Button Button710{Panel211, "Button710"};
    ui::Button Button709{Panel211, "Button709"};

private:
    ui::Label m_caption1{Panel211, QString()};
    ui::Label m_caption2{Panel211, QString()};
};

} // namespace shell
