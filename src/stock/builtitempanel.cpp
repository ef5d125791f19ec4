// "Built Stock Item" of the stock screen: the component list of a built
// item, kept in `stockbuilt`; a record only, no stock moves with it.

#include "data/data.h"
#include "shell/tform1.h"
#include "stock/builtitems.h"
#include "stock/stockscreen.h"
#include "ui/layout.h"

namespace stock {

namespace {

/** The component list's data rows to start with, and the least it keeps. */
constexpr int StartingComponentRows = 4;

} // namespace

void StockScreen::layOutBuiltPanel()
{
    namespace layout = ui::layout;
    constexpr int Width = 400, Left = 16, CaptionW = 90, BoxW = 200;
    BuiltIt.setCaptionApart(QStringLiteral("Built Stock Item"));
    BuiltIt.setBounds(194, 40, Width, 380);
    layout::heading(BuiltItHeading, QStringLiteral("Built Stock Item"), Width);
    BuiltBranchLabel.setCaption(QStringLiteral("Branch"));
    BuiltItemLabel.setCaption(QStringLiteral("Stock Code"));
    // From here top carries the vertical position down the panel, so a row added in between must
    // also advance it.
    int top = layout::fields({{&BuiltBranchLabel, &BuiltBranch}, {&BuiltItemLabel, &BuiltItem}}, Left, 44, CaptionW,
                             BoxW);
    BuildGrid.setBounds(Left, top, Width - 2 * Left, 150);
    BuildGrid.setColCount(2);
    BuildGrid.setColWidth(0, 220);
    BuildGrid.setColWidth(1, 100);
    // An empty list still gives the headings and four blank rows, five grid rows in all.
    setComponentRows({});
    top += 150 + 10;
    AddStockLabel.setCaption(QStringLiteral("Add Item :"));
    AddStockLabel.setBounds(Left, top + 2, CaptionW, layout::RowHeight);
    AddStock.setBounds(Left + CaptionW + 4, top, 130, layout::RowHeight);
    AddAm.setMask(QStringLiteral("999"));
    // Placed from the bounds of AddStock, which must therefore be set first; BuiltSave depends on
    // BuiltExit in the same way.
    AddAm.setBounds(AddStock.left() + AddStock.width() + layout::Gap, top, 40, layout::RowHeight);
    AddNow.setCaption(QStringLiteral("Add"));
    AddNow.setBounds(Width - Left - 80, top - 2, 80, layout::ButtonHeight);
    top += 30;
    DelStockLabel.setCaption(QStringLiteral("Remove Item"));
    DelStockLabel.setBounds(Left, top + 2, CaptionW, layout::RowHeight);
    DelStock.setBounds(Left + CaptionW + 4, top, 150, layout::RowHeight);
    RemNow.setCaption(QStringLiteral("Remove"));
    RemNow.setBounds(Width - Left - 80, top - 2, 80, layout::ButtonHeight);
    top += 40;
    BuiltExit.setCaption(QStringLiteral("Close"));
    BuiltExit.setBounds(Width - Left - 80, top, 80, layout::ButtonHeight);
    BuiltSave.setCaption(QStringLiteral("Save"));
    BuiltSave.setBounds(BuiltExit.left() - layout::Gap - 80, top, 80, layout::ButtonHeight);
    // The item box stays disabled until a branch is chosen, because its entries are read for that
    // branch in BuiltBranchChange.
    BuiltItem.setEnabled(false);
    BuiltIt.hide();
}

// Skips the heading row, so element 0 is grid row 1. Blank rows are included, because a row's
// position decides the slot it is saved in.
QList<QStringList> StockScreen::componentRows() const
{
    QList<QStringList> rows;
    for (int row = 1; row < BuildGrid.rowCount(); ++row)
        rows << QStringList{BuildGrid.cell(0, row), BuildGrid.cell(1, row)};
    return rows;
}

// Takes the list by value so it can pad its own copy. Two components become four rows and a grid
// row count of 5; six components stay six with a row count of 7.
void StockScreen::setComponentRows(QList<QStringList> rows)
{
    while (rows.size() < StartingComponentRows)
        rows << QStringList{QString(), QString()};
    BuildGrid.setRowCount(int(rows.size()) + 1);
    BuildGrid.setRowCells(0, {QStringLiteral("Stock Code"), QStringLiteral("Amount")});
    for (int row = 1; row <= rows.size(); ++row)
        BuildGrid.setRowCells(row, rows[row - 1]);
}

// Opens the panel only for a user who may edit stock, and starts with no branch and an empty,
// disabled item box, so the branch has to be chosen first.
void StockScreen::BuilItClick()
{
    m_form.login.Nowlogged = 0;
    if (!mayEditStock())
        return;
    BuiltBranch.setText(QString());
    BuiltItem.setEnabled(false);
    BuiltItem.clearItems();
    BuiltIt.show();
    BuiltIt.bringToFront();
}

void StockScreen::BuiltBranchChange()
{
    m_form.login.Nowlogged = 0;
    const QString branch = BuiltBranch.text();
    if (!BlankBox(branch)) {
        // One list serves two boxes: the item being built and the components that can be added to
        // it both come from the stock of the chosen branch.
        data::Query q(m_form.db(), QStringLiteral("SELECT stockcode FROM stock WHERE branch = :branch ORDER BY tranid"));
        q.bind("branch", branch).open();
        QStringList codes;
        for (data::Query& r : q.rows())
            codes << r.field("stockcode").asString();
        BuiltItem.setItems(codes);
        AddStock.setItems(codes);
    }
    BuiltItem.setEnabled(true);
}

void StockScreen::BuiltItemChange()
{
    m_form.login.Nowlogged = 0;
    const std::optional<QList<Component>> stored = LoadComponents(m_form.db(), BuiltItem.text(), BuiltBranch.text());
    DelStock.clearItems();
    QList<QStringList> rows;
    if (stored) {
        int lastFilled = 0;
        // Finds the last slot with a code, so that trailing empty slots are not shown while gaps
        // before it are. With slots 1 and 3 filled, lastFilled is 3 and the grid gets three rows,
        // the second blank, which setComponentRows pads to four.
        for (int n = 1; n <= stored->size(); ++n) {
            DelStock.addItem((*stored)[n - 1].code);
            if (!(*stored)[n - 1].code.isEmpty())
                lastFilled = n;
        }
        for (int n = 1; n <= lastFilled; ++n)
            rows << QStringList{(*stored)[n - 1].code, (*stored)[n - 1].amount};
    }
    // When nothing is stored for this item and branch, rows is still empty here and the grid goes
    // back to four blank rows.
    setComponentRows(rows);
}

void StockScreen::AddNowClick()
{
    m_form.login.Nowlogged = 0;
    const QString amount = AddAm.value();
    if (BlankBox(AddStock.text()) || BlankBox(amount))
        return;
    QList<QStringList> rows = componentRows();
    qsizetype free = -1;
    // Blank rows are only looked for while the list has its starting four; a longer list grows at
    // the end. With rows A, blank, B, blank the new component lands in row 2, and with four filled
    // rows it becomes the fifth.
    if (rows.size() == StartingComponentRows)
        for (qsizetype i = 0; i < rows.size() && free < 0; ++i)
            if (rows[i][0].isEmpty())
                free = i;
    if (free >= 0)
        rows[free] = QStringList{AddStock.text(), amount};
    else
        rows << QStringList{AddStock.text(), amount};
    setComponentRows(rows);
}

void StockScreen::RemNowClick()
{
    m_form.login.Nowlogged = 0;
    const QString chosen = DelStock.text();
    // Every row with the chosen code goes, so a component entered twice is removed in both places.
    // Only the grid changes here; the database follows on Save.
    QList<QStringList> rows = componentRows();
    // The rows below move up; past four rows the list shrinks, at four its
    // last row is emptied (setComponentRows keeps four).
    rows.removeIf([&](const QStringList& row) { return row[0] == chosen; });
    setComponentRows(rows);
    QStringList entries = DelStock.items();
    // The selected entry is removed by its position, since the same code may occur more than once;
    // without a selection the first entry with the text is taken. An index of -1 leaves the list
    // as it is.
    const qsizetype at = DelStock.itemIndex() >= 0 ? DelStock.itemIndex() : entries.indexOf(chosen);
    if (at >= 0) {
        entries.removeAt(at);
        DelStock.setItems(entries);
    }
}

// This is the only step of the panel that writes to the database. The right to edit is asked again
// here, although opening the panel asked it already.
void StockScreen::BuiltSaveClick()
{
    m_form.login.Nowlogged = 0;
    if (!mayEditStock())
        return;
    // Branch and item together identify what is saved, so without either one nothing is written.
    if (BuiltBranch.text().isEmpty() || BuiltItem.text().isEmpty())
        return;
    QList<Component> rows;
    // Grid row n becomes element n - 1, which SaveComponents stores as slot n; blank rows are
    // passed on to keep that order. An amount beside an empty code is dropped.
    for (const QStringList& row : componentRows())
        rows << Component{row[0], row[0].isEmpty() ? QString() : row[1]};
    SaveComponents(m_form.db(), BuiltItem.text(), BuiltBranch.text(), rows);
}

// Hides the panel without saving, so additions and removals since the last Save are not stored.
void StockScreen::BuiltExitClick()
{
    m_form.login.Nowlogged = 0;
    BuiltItem.setEnabled(false);
    BuiltIt.hide();
}

} // namespace stock
