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
        Button162.setCaption(QStringLiteral("New Task"));
        Button161.setCaption(QStringLiteral("Close"));
        Button165.setCaption(QStringLiteral("Save"));
        Button618.setCaption(QStringLiteral("Print"));
        CheckBox601.onClick = [this] { CheckBox601Click(); };
        // The calendar stands beside the task list; the panels that open
        // over the screen start hidden, in one place.
        sg55.setBounds(8, 8, 525, 170);
        mc11.setBounds(539, 8, 240, 170);
        for (ui::Panel* p : {&Panel79, &Panel178, &Panel189, &Panel190, &Panel184, &taskimag, &taskrep, &tasknote,
                             &Panel77}) {
            p->setBounds(93, 48, 600, 400);
            p->hide();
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
    // The grid's panel, the count of listed tasks and the other side panels.
    ui::Panel Panel78{taskman, "Panel78"};
    ui::Label Label2672{taskman, "Label2672"};
    ui::Panel Panel77{taskman, "Panel77"};
    ui::ComboBox ComboBox274{taskman, "ComboBox274"};
    ui::MonthCalendar mc11{taskman, "mc11"};
    ui::Button Button162{taskman, "Button162"};
    ui::Button Button161{taskman, "Button161"};
    ui::Button Button165{taskman, "Button165"};
    ui::Button Button618{taskman, "Button618"};

    /** The task grid's headings: "ID", "From", "Description", "Review date", "End Date", "Status", "Start Date". */
    void setListHeadings();
    /** The urgent-tasks view: while its box is ticked, unticks the other views and lists under "Urgent Tasks". */
    void CheckBox601Click();
};

} // namespace tasks
