// The IR panel on taskman: the tasks that carry an IR number by a chosen
// view, and the next number the counter will hand out.
#include "tasks/irpanel.h"

#include "tasks/taskmanagerscreen.h"

#include "data/query.h"
#include "shell/tform1.h"
#include "tasks/irnumbers.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace tasks {

namespace {

/** The panel lies over the whole task manager, as the form and the editor do. */
constexpr int IrPanelLeft = 8, IrPanelTop = 8, IrPanelWidth = 771, IrPanelHeight = 479;
// The grid ends at 64 + 360 = 424, which leaves 55 of the panel's 479 for the footer.
constexpr int IrGridTop = 64, IrGridHeight = 360;

} // namespace

IrPanel::IrPanel(TaskManagerScreen& screen, shell::TForm1& form, ui::Panel& taskman)
    : m_screen(screen)
    , m_form(form)
    , taskman(taskman)
{
}

IrPanel::~IrPanel() = default;

// Sizes and wires the controls and leaves the panel hidden. The button that opens it belongs to
// the screen, but its handler captures this object, which must therefore live as long as the
// button can be clicked.
void IrPanel::placeIrPanel()
{
    using ui::layout::ButtonHeight;
    using ui::layout::RowHeight;
    // Under the list's place, beside nothing the list panel does not cover.
    m_screen.Button660.setCaption(QStringLiteral("Ir Numbers"));
    m_screen.Button660.setBounds(24, 140 + 4 * 24 + 16 + ButtonHeight + 8, 90, ButtonHeight);
    m_screen.Button660.onClick = [this] { Button660Click(); };

    Panel190.setBounds(IrPanelLeft, IrPanelTop, IrPanelWidth, IrPanelHeight);
    m_captions.add(Panel190, "IR Nr", 8, 8, 200).setBold(true);
    m_captions.add(Panel190, "Select View", 8, 36, 90);
    ComboBox335.setItems(IrViewNames());
    ComboBox335.setBounds(100, 36, 180, RowHeight);
    ComboBox335.onChange = [this] { ComboBox335Change(); };

    sg82.setColCount(IrColumns);
    // The heading and one empty row, the same smallest size FillIrGrid leaves for a view without
    // tasks.
    sg82.setRowCount(2);
    sg82.setFixedRows(1);
    sg82.setFixedCols(0);
    sg82.setDefaultRowHeight(IrRowHeight);
    for (int col = 0; col < IrColumns; ++col)
        sg82.setColWidth(col, IrColumnWidths[col]);
    sg82.setBounds(8, IrGridTop, IrPanelWidth - 16, IrGridHeight);
    sg82.onDrawCell = [this](int col, int row, ui::CellStyle& style) { sg82DrawCell(col, row, style); };

    // The footer starts at 64 + 360 + 8 = 432; "Close" ends at 763, level with the grid's right
    // edge.
    const int footTop = IrGridTop + IrGridHeight + 8;
    Label2850.setBounds(8, footTop + 2, 300, RowHeight);
    Button661.setCaption(QStringLiteral("Close"));
    Button661.setBounds(IrPanelWidth - 8 - 80, footTop, 80, ButtonHeight);
    Button661.onClick = [this] { Button661Click(); };
    Panel190.hide();
}

void IrPanel::Button660Click()
{
    m_screen.touch();
    Panel190.show();
    Panel190.bringToFront();
    ComboBox335.setText(QString());
    // Which of these panels were open is not remembered, so closing this one cannot bring them
    // back.
    for (ui::Panel* p :
         {&m_screen.lists.Panel78, &m_screen.editor.Panel79, &m_screen.newTaskForm.Panel77, &m_screen.notes.tasknote})
        p->hide();
    // A look at the counter, not a reservation: another operator may take this number while the
    // panel is open, and the caption is read again only at the next opening.
    Label2850.setCaption(QStringLiteral("Next IR Nr : ") + NextIrCounter(m_form.db()));
    m_form.desktop().processMessages();
}

void IrPanel::ComboBox335Change()
{
    m_screen.touch();
    if (ComboBox335.itemIndex() < 0)
        return;
    const std::optional<IrView> view = IrViewNamed(ComboBox335.selectedItem());
    if (!view)
        return;
    // The query may end with this method, since FillIrGrid copies its values into the cells as
    // text.
    data::Query q(m_form.db());
    OpenIrView(q, *view);
    FillIrGrid(sg82, q, QStringLiteral("dd/MM/yyyy"));
    m_form.desktop().processMessages();
}

void IrPanel::sg82DrawCell(int col, int row, ui::CellStyle& style)
{
    // Judges by the text in the grid, so drawing a cell runs no query.
    IrCellStyle(sg82, col, row, style);
}

void IrPanel::Button661Click()
{
    m_screen.touch();
    Panel190.hide();
}

} // namespace tasks
