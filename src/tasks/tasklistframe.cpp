// The task list on taskman: its panel, the frame every view runs in, the
// grid's colours and sort, and the two "Close" buttons.
#include "tasks/tasklists.h"

#include "tasks/taskmanagerscreen.h"

#include "app/datesettings.h"
#include "app/rights.h"
#include "platform/clock.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace tasks {

namespace {

/** The list panel covers the left of taskman; the calendar and the count stand right of it. */
constexpr int ListLeft = 8, ListTop = 8, ListWidth = 525, ListHeight = 400;
// Both are relative to Panel78. The grid ends at 34 + 325 = 359 and "Close" starts 8 below it at
// 367, which leaves 33 of the panel's 400 for the button.
constexpr int GridTop = 34, GridHeight = 325;
constexpr int ListCloseWidth = 62;
/** The view boxes under the list panel: two columns of captions with their boxes. */
constexpr int BoxColumn1 = 24, BoxColumn2 = 224, BoxWidth = 170, BoxStep = 24;

} // namespace

// Only keeps the references. The screen makes this part second, right after taskman, so its other
// members do not exist yet; whatever touches them waits for bind() and placeList().
TaskLists::TaskLists(TaskManagerScreen& screen, shell::TForm1& form, ui::Panel& taskman)
    : m_screen(screen)
    , m_form(form)
    , taskman(taskman)
{
}

TaskLists::~TaskLists() = default;

// The handlers capture this, so the object must stay at one address while its controls live; the
// controls are its own members and go with it.
void TaskLists::bind()
{
    // Two captions occur twice, so the caption does not tell which view a box stands for: 318 and
    // 319 are placed under "Tasks Completed", 320 and 321 under "Tasks In Progress".
    CheckBox318.setCaption(QStringLiteral("Assigned By Me"));
    CheckBox319.setCaption(QStringLiteral("Assigned To Me"));
    CheckBox320.setCaption(QStringLiteral("Assigned To Me"));
    CheckBox321.setCaption(QStringLiteral("Assigned By Me"));
    CheckBox332.setCaption(QStringLiteral("Tasks In The Future"));
    CheckBox548.setCaption(QStringLiteral("New Tasks"));
    CheckBox549.setCaption(QStringLiteral("Updated Tasks"));
    CheckBox602.setCaption(QStringLiteral("Training Tasks"));
    CheckBox320.onClick = [this] { CheckBox320Click(); };
    CheckBox321.onClick = [this] { CheckBox321Click(); };
    CheckBox318.onClick = [this] { CheckBox318Click(); };
    CheckBox319.onClick = [this] { CheckBox319Click(); };
    CheckBox601.onClick = [this] { CheckBox601Click(); };
    CheckBox602.onClick = [this] { CheckBox602Click(); };
    CheckBox548.onClick = [this] { CheckBox548Click(); };
    CheckBox549.onClick = [this] { CheckBox549Click(); };
    CheckBox332.onClick = [this] { CheckBox332Click(); };
    // A new window runs the same handler as the box, which looks at the tick itself, so choosing a
    // window never ticks the view.
    ComboBox292.onChange = [this] { CheckBox332Click(); };
    ComboBox274.onChange = [this] { ComboBox274Change(); };
    Button166.onClick = [this] { Button166Click(); };
    sg55.onDrawCell = [this](int col, int row, ui::CellStyle& style) { sg55DrawCell(col, row, style); };
    sg55.onFixedCellClick = [this](int col, int row) { sg55FixedCellClick(col, row); };
}

void TaskLists::placeList()
{
    using ui::layout::ButtonHeight;
    using ui::layout::RowHeight;
    Panel78.setBounds(ListLeft, ListTop, ListWidth, ListHeight);
    Label1513.setFontName(QStringLiteral("Arial"));
    Label1513.setBold(true);
    // The title is 525 - 232 - 24 = 269 wide and ends at 277; the person filter starts at 525 - 8
    // - 232 = 285, so 8 stay free between them.
    Label1513.setBounds(8, 8, ListWidth - 232 - 24, RowHeight);
    ComboBox274.setBounds(ListWidth - 8 - 232, 6, 232, RowHeight);
    ComboBox274.setText(QStringLiteral("All"));

    sg55.setColCount(TaskListColumns);
    sg55.setRowCount(TaskListRows);
    sg55.setFixedRows(1);
    sg55.setFixedCols(0);
    sg55.setDefaultRowHeight(18);
    for (int col = 0; col < TaskListColumns; ++col)
        sg55.setColWidth(col, TaskListColumnWidths()[size_t(col)]);
    sg55.setBounds(8, GridTop, ListWidth - 16, GridHeight);
    Button166.setCaption(QStringLiteral("Close"));
    // Narrow enough to end inside the panel's border where the larger layouts place it (left 530 of 600, 630 of 700).
    Button166.setBounds(ListWidth - 8 - ListCloseWidth, GridTop + GridHeight + 8, ListCloseWidth, ButtonHeight);
    // Starts hidden, so the view boxes beneath it can be reached until a view shows the list.
    Panel78.hide();

    // What the list panel covers: the view boxes under their captions, "New Task" and "Close".
    Label1511.setCaption(QStringLiteral("Tasks In Progress"));
    Label1511.setBounds(BoxColumn1 - 8, 16, BoxWidth, RowHeight);
    Label1512.setCaption(QStringLiteral("Tasks Completed"));
    Label1512.setBounds(BoxColumn2 - 8, 16, BoxWidth, RowHeight);
    for (ui::Label* heading : {&Label1511, &Label1512})
        heading->setBold(true);
    // Tops run 40 and 64, then 104, then 140, 164 and 212. The gap at 188 belongs to CheckBox601,
    // which is placed apart because its caption is a separate label.
    const struct
    {
        // A reference, so the loop below moves the real controls although the table itself is
        // const.
        ui::CheckBox& box;
        int left, top;
    } boxes[] = {
        {CheckBox320, BoxColumn1, 40},
        {CheckBox321, BoxColumn1, 40 + BoxStep},
        {CheckBox319, BoxColumn2, 40},
        {CheckBox318, BoxColumn2, 40 + BoxStep},
        {CheckBox332, BoxColumn1, 104},
        {CheckBox548, BoxColumn1, 140},
        {CheckBox549, BoxColumn1, 140 + BoxStep},
        {CheckBox602, BoxColumn1, 140 + 3 * BoxStep},
    };
    for (const auto& b : boxes)
        b.box.setBounds(b.left, b.top, BoxWidth, RowHeight);
    ComboBox292.setItems(FutureWindowItems());
    ComboBox292.setText(QStringLiteral("All"));
    ComboBox292.setBounds(BoxColumn2, 104, 110, RowHeight);
    CheckBox601.setBounds(BoxColumn1, 140 + 2 * BoxStep, 16, RowHeight);
    Label2906.setCaption(QStringLiteral("Urgent Tasks"));
    Label2906.setBold(true);
    Label2906.setFontColour(ui::colour::Red);
    Label2906.setBounds(BoxColumn1 + 20, 140 + 2 * BoxStep, BoxWidth - 20, RowHeight);
    // Top 140 + 96 + 16 = 252, below "Training Tasks" at 212. Both buttons belong to the screen,
    // which must be fully made by now.
    ui::layout::buttonRow({&m_screen.Button162, &m_screen.Button161}, BoxColumn1, 140 + 4 * BoxStep + 16, 80);

    m_screen.Label2672.setBounds(572, 184, 207, RowHeight); // under the calendar, right of the new task form
    // The operator's reminder lines, below the list.
    m_screen.Label3042.setBounds(ListLeft, ListTop + ListHeight + 8, ListWidth, RowHeight);
    m_screen.Label3043.setBounds(ListLeft, ListTop + ListHeight + 8 + RowHeight + 2, ListWidth, RowHeight);
    // Over the boxes, the editor and the side panels; under the new task form.
    Panel78.bringToFront();
    m_screen.newTaskForm.Panel77.bringToFront();
}

// runView falls back on this list when a view names no controls of its own. They are sent back one
// after another, so the order here affects how they end up stacked.
std::vector<ui::Control*> TaskLists::viewControls()
{
    return {&m_screen.Button162, &CheckBox320, &CheckBox321, &CheckBox332,        &CheckBox318,
            &CheckBox319,        &CheckBox601, &CheckBox602, &m_screen.Button161, &m_screen.newTaskForm.Button165};
}

// Panel78, the editor and the new task form keep their state; a caller that wants them changed
// does it itself.
void TaskLists::showBareTaskManager()
{
    m_screen.Label2672.setCaption(QString());
    m_screen.search.Panel178.hide();
    taskman.show();
    m_screen.links.Panel189.hide();
    m_screen.irPanel.Panel190.hide();
    m_screen.ideas.Panel184.hide();
    // The right is looked up at each call, so the button follows whoever is logged in now.
    m_screen.editor.Button618.setVisible(shell::SecurePosition(m_form.login.SecureString, PrintTaskRight));
    m_screen.taskimag.hide();
    m_screen.Panel180.hide();
}

// The view is plain data and this method supplies the order of steps. With the box unticked it
// returns early, and then only a view with touchFirst has reset the idle counter.
void TaskLists::runView(const TaskView& v)
{
    shell::LoginState& login = m_form.login;
    // Must come before the run is made below, which is handed shortDateFormat from these settings.
    app::ResetDateSettings(login.aformat);
    if (v.touchFirst)
        m_screen.touch();
    if (!v.box->checked()) {
        if (v.whenUnticked == WhenUnticked::ShowListAndRowCount)
            Panel78.show();
        if (v.whenUnticked != WhenUnticked::Nothing)
            showRowCount();
        return;
    }
    // Each unticking can run that box's handler inside this one. A handler that comes back through
    // runView finds its box unticked and leaves at the early return above, so it lists nothing
    // over this view.
    for (ui::CheckBox* other : v.untick)
        other->setChecked(false);
    m_screen.touch();
    // Puts back what an earlier view may have changed in the grid: the ID column 60 wide with its
    // heading, and the last-note column hidden by width -1.
    const auto putListBack = [this](const std::vector<ui::Control*>& controls) {
        sg55.setColWidth(listcol::Id, 60);
        sg55.setColWidth(listcol::LastNote, -1);
        sg55.setCell(listcol::Id, 0, QStringLiteral("ID"));
        for (ui::Control* c : controls)
            c->sendToBack();
    };
    if (!v.plainOpening)
        putListBack(v.toBack.empty() ? viewControls() : v.toBack);

    // A handler run by the unticking may have unticked this box: then the run lists nothing.
    TaskListRun run(sg55, {login.UserName, true, login.aformat.shortDateFormat});
    // The run exists even when the tick is gone, because the closing steps may still ask it for
    // listed(). A view with plainOpening goes on regardless of the tick at this point.
    const bool stillTicked = v.plainOpening || v.box->checked();
    if (stillTicked) {
        if (!v.toBackAgain.empty())
            putListBack(v.toBackAgain);
        Label1513.setCaption(v.title);
        // A second pass for the views that ask for it. Handlers may run again here, but
        // stillTicked is already settled and is not read anew.
        for (ui::CheckBox* other : v.untickAgain)
            other->setChecked(false);
        for (const auto& [col, heading] : v.headings)
            sg55.setCell(col, 0, heading);
        // The new task form is stacked above the list panel and would cover the rows about to be
        // listed.
        if (!v.plainOpening)
            m_screen.newTaskForm.Panel77.hide();
        if (v.selections)
            v.selections(run);
    }
    // The condition groups as (!stillTicked && closeWhenUntickedMeanwhile) ? that list : v.close.
    // A view that lost its tick but has no list for that case therefore gets its normal closing
    // steps, in the order the view gives them.
    for (CloseStep step : !stillTicked && v.closeWhenUntickedMeanwhile ? *v.closeWhenUntickedMeanwhile : v.close) {
        switch (step) {
        case CloseStep::ShowList: Panel78.show(); break;
        case CloseStep::Repaint: m_form.desktop().processMessages(); break;
        case CloseStep::CutBack: CutBackTaskList(sg55, run.listed()); break;
        case CloseStep::HideSeenColumn: sg55.setColWidth(listcol::Seen, -1); break;
        case CloseStep::RowCount: showRowCount(); break;
        }
    }
}

void TaskLists::showRowCount()
{
    m_screen.Label2672.setCaption(QString::number(TaskListCount(sg55)));
}

// Today's date is read at each draw, so the colours follow the day without the list being filled
// again. A Default result leaves the style as the grid set it.
void TaskLists::sg55DrawCell(int col, int row, ui::CellStyle& style)
{
    shell::FormatSettings& format = m_form.login.aformat;
    app::ResetDateSettings(format);
    const ui::Colour c =
        TaskCellColour(sg55, col, row, m_form.desktop().clock().now().date(), format.shortDateFormat);
    if (c != ui::colour::Default)
        style.fontColour = c;
}

// placeList fixes one row and no column, so the headings are the fixed cells; the row test keeps
// any other row from sorting.
void TaskLists::sg55FixedCellClick(int col, int row)
{
    m_screen.touch();
    if (row == 0)
        SortTaskList(sg55, col);
}

// The button belongs to the screen, whose constructor connects it to this handler.
void TaskLists::Button161Click()
{
    m_screen.touch();
    taskman.hide();
    m_form.desktop().processMessages();
}

// The view's box stays ticked, so rerunTickedViews still runs that view after its list was closed.
void TaskLists::Button166Click()
{
    m_screen.touch();
    Panel78.hide();
    m_form.desktop().processMessages();
}

// Writes only row 0, and leaves the headings of columns 6 and 7 as they are.
void TaskLists::setListHeadings()
{
    const struct
    {
        int col;
        const char* heading;
    } headings[] = {{0, "ID"},       {1, "From"},   {2, "Description"}, {3, "Review date"},
                    {4, "End Date"}, {5, "Status"}, {8, "Start Date"}};
    // "Start Date" sits at index 8 and needs nine columns. The maximum only ever widens the grid:
    // 5 columns become 9, while 12 stay 12.
    sg55.setColCount(std::max(sg55.colCount(), 9));
    for (const auto& h : headings)
        sg55.setCell(h.col, 0, QString::fromLatin1(h.heading));
}

std::vector<ui::CheckBox*> TaskLists::viewBoxes()
{
    return {&CheckBox318, &CheckBox319, &CheckBox320, &CheckBox321, &CheckBox332,
            &CheckBox548, &CheckBox549, &CheckBox601, &CheckBox602};
}

// Calls the handlers directly, since the ticks themselves do not change. The tick is read at each
// turn: if the handler of CheckBox318 unticks CheckBox320, the latter is skipped when its turn
// comes. The result is true once a ticked box was met, even if its handler unticks it.
bool TaskLists::rerunTickedViews()
{
    bool ticked = false;
    for (ui::CheckBox* box : viewBoxes()) {
        if (!box->checked())
            continue;
        ticked = true;
        if (box->onClick)
            box->onClick();
    }
    return ticked;
}

} // namespace tasks
