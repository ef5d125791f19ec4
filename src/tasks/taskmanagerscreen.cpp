#include "tasks/taskmanagerscreen.h"

namespace tasks {

void TaskManagerScreen::setListHeadings()
{
    const struct
    {
        int col;
        const char* heading;
    } headings[] = {{0, "ID"}, {1, "From"}, {2, "Description"}, {3, "Review date"},
                    {4, "End Date"}, {5, "Status"}, {8, "Start Date"}};
    sg55.setColCount(std::max(sg55.colCount(), 9));
    for (const auto& h : headings)
        sg55.setCell(h.col, 0, QString::fromLatin1(h.heading));
}

void TaskManagerScreen::CheckBox601Click()
{
    if (!CheckBox601.checked())
        return;
    for (ui::CheckBox* other : {&CheckBox318, &CheckBox319, &CheckBox320, &CheckBox321, &CheckBox332, &CheckBox602})
        other->setChecked(false);
    Label1513.setCaption(QStringLiteral("Urgent Tasks"));
    sg55.clearCells();
    sg55.setRowCount(2);
    setListHeadings();
}

} // namespace tasks
