// The person filter `ComboBox274` of the task list: its entries, the
// person it chooses, and the re-run of the ticked view when it changes.
#include "tasks/personfilter.h"

#include "data/query.h"
#include "shell/tform1.h"
#include "tasks/taskmanagerscreen.h"
#include "tasks/tasklists.h"
#include "tasks/taskrules.h"
#include "ui/controls.h"

namespace tasks {

std::optional<QString> ChosenPerson(const ui::ComboBox& filter)
{
    if (filter.itemIndex() == -1 || filter.text() == QLatin1String("All"))
        return std::nullopt;
    return filter.text();
}

QString ChosenCreatorSql(bool chosen)
{
    return chosen ? QStringLiteral(" AND taskfrom = :chosen") : QString();
}

void BindChosen(data::Query& q, const std::optional<QString>& chosen)
{
    if (chosen)
        q.bind("chosen", *chosen);
}

void TaskLists::fillPersonFilter()
{
    // Loaded once a run: a list of five or more is kept, operators added
    // since appearing only after a restart.
    if (ComboBox274.count() >= 5)
        return;
    ComboBox274.setItems({QStringLiteral("All")});
    for (const QString& name : LoadStaffList(m_form.db()))
        ComboBox274.addItem(name);
    ComboBox274.setItemIndex(-1);
}

void TaskLists::ComboBox274Change()
{
    m_screen.touch();
    if (ComboBox274.itemIndex() == -1)
        return;
    // Each box is tested after the view before it ran; the training view
    // does not narrow by person and is not run again.
    for (ui::CheckBox* box : {&CheckBox320, &CheckBox321, &CheckBox332, &CheckBox319, &CheckBox318, &CheckBox548,
                              &CheckBox549, &CheckBox601})
        if (box->checked() && box->onClick)
            box->onClick();
}

} // namespace tasks
