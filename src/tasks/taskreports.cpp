// The task reports panel `taskrep`: whose tasks a report covers, one
// person, one branch or one role, kept exclusive by the three pickers.
#include "tasks/taskmanagerscreen.h"

#include "ui/layout.h"

namespace tasks {

namespace {

constexpr int ReportCaptionLeft = 16, ReportBoxLeft = 136, ReportBoxWidth = 260, ReportRowTop = 40,
              ReportRowStep = 28;

} // namespace

void TaskManagerScreen::placeTaskReports()
{
    using ui::layout::RowHeight;
    caption(taskrep, "Task Reports", 8, 8, 200).setBold(true);
    ComboBox98.setItems({QStringLiteral("All"), QStringLiteral("In Progress"), QStringLiteral("Completed"),
                         QStringLiteral("Not Started"), QStringLiteral("Deferred"),
                         QStringLiteral("Waiting On Someone Else")});
    ComboBox97.setItems({QStringLiteral("Korvash"), QStringLiteral("Finance"), QStringLiteral("Head Office"),
                         QStringLiteral("Dravell"), QStringLiteral("Brimhollow"), QStringLiteral("Saltrey"),
                         QStringLiteral("Fenrock"), QStringLiteral("Workshop")});
    const struct
    {
        ui::ComboBox& box;
        const char* text;
    } rows[] = {{ComboBox98, "Tasks for :"},
                {ComboBox77, "Select People"},
                {ComboBox97, "Select Branch"},
                {ComboBox103, "Select Role :"}};
    int top = ReportRowTop;
    for (const auto& r : rows) {
        caption(taskrep, r.text, ReportCaptionLeft, top, ReportBoxLeft - ReportCaptionLeft - 8);
        r.box.setBounds(ReportBoxLeft, top, ReportBoxWidth, RowHeight);
        top += ReportRowStep;
    }
    // The operator's roles, which login leaves here for the lists to read; never shown.
    Label1569.setBounds(ReportCaptionLeft, top, 150, RowHeight);
    Label1570.setBounds(ReportCaptionLeft + 160, top, 150, RowHeight);
    Label1569.hide();
    Label1570.hide();
    taskrep.setBounds(160, 60, ReportBoxLeft + ReportBoxWidth + 16, top + RowHeight + 16);

    ComboBox77.onChange = [this] { ComboBox77Change(); };
    ComboBox97.onChange = [this] { ComboBox97Change(); };
    ComboBox103.onChange = [this] { ComboBox103Change(); };
}

void TaskManagerScreen::ComboBox77Change()
{
    touch();
    if (ComboBox77.itemIndex() < 0)
        return;
    for (ui::ComboBox* box : {&ComboBox103, &ComboBox97, &ComboBox98})
        box->setItemIndex(-1); // the text emptied; its own change handler does not run
}

void TaskManagerScreen::ComboBox97Change()
{
    touch();
    if (ComboBox97.itemIndex() < 0)
        return;
    // The status narrows a branch report: it stays.
    for (ui::ComboBox* box : {&ComboBox103, &ComboBox77})
        box->setItemIndex(-1); // the text emptied; its own change handler does not run
}

void TaskManagerScreen::ComboBox103Change()
{
    touch();
    if (ComboBox103.itemIndex() < 0)
        return;
    for (ui::ComboBox* box : {&ComboBox77, &ComboBox97, &ComboBox98})
        box->setItemIndex(-1); // the text emptied; its own change handler does not run
}

} // namespace tasks
