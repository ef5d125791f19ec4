/*
 * Fills, extends and shortens the string grids that serve as record lists, and reads their key and
 * date cells. A whole fill goes through GridListFill, whose constructor resets the grid before add
 * writes downwards from row 1; a single record goes through AddToGridList. Both write with
 * PutGridListRow, which grows the grid as needed.
 */
#include "fleet/gridlist.h"

#include "data/data.h"
#include "data/daytext.h"
#include "ui/controls.h"

#include <algorithm>
#include <utility>

namespace fleet {

void ResetGridList(ui::StringGrid& grid, const QStringList& header, int baseRows)
{
    grid.setRowCount(1 + baseRows);
    for (int row = 1; row <= baseRows; ++row)
        for (int col = 0; col < grid.colCount(); ++col)
            grid.setCell(col, row, QString());
    for (int col = 0; col < header.size() && col < grid.colCount(); ++col)
        grid.setCell(col, 0, header[col]);
}

void PutGridListRow(ui::StringGrid& grid, int row, QStringList cells)
{
    const int cols = grid.colCount();
    if (cols <= 0)
        return;
    if (cells.size() > cols)
        cells.resize(cols);
    if (grid.rowCount() <= row) {
        // The rows the grid grows by start empty: a grid cut shorter keeps
        // its old strings past its last row.
        const int from = grid.rowCount();
        grid.setRowCount(row + 1);
        const QStringList empty(cols);
        // In a grid of 2 rows, writing row 4 makes 5 rows: rows 2 and 3 are blanked here, and row
        // 4 is padded below to the full width so that it covers its old strings too.
        for (int r = from; r < row; ++r)
            grid.setRowCells(r, empty);
        while (cells.size() < cols)
            cells.append(QString());
    }
    grid.setRowCells(row, std::move(cells)); // the row whole, its strings taken as they are
}

int FirstEmptyGridListRow(const ui::StringGrid& grid)
{
    for (int row = 1; row < grid.rowCount(); ++row)
        if (grid.cell(0, row).isEmpty())
            return row;
    return grid.rowCount();
}

int AddToGridList(ui::StringGrid& grid, const QStringList& cells)
{
    const int row = FirstEmptyGridListRow(grid);
    PutGridListRow(grid, row, cells);
    return row;
}

void RemoveGridListRow(ui::StringGrid& grid, int row, int baseRows)
{
    const int last = grid.rowCount() - 1;
    if (row < 1 || row > last)
        return;
    for (int r = row; r < last; ++r)
        grid.setRowCells(r, grid.rowCells(r + 1));
    // With baseRows 1, a grid of header and one record has last = 1, so that row is blanked; with
    // two records last = 2 and the row count drops to 2.
    if (last <= baseRows) {
        for (int col = 0; col < grid.colCount(); ++col)
            grid.setCell(col, last, QString());
    } else {
        grid.setRowCount(last);
    }
}

bool GridListKey(const QString& key)
{
    // Eighteen digits always fit a signed 64-bit integer, whose largest value has nineteen.
    if (key.isEmpty() || key.size() > 18)
        return false;
    // Compared by range because QChar::isDigit would also accept the digits of other scripts.
    for (QChar c : key)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString GridListDate(const data::Field& f)
{
    if (f.isNull())
        return QString();
    const QString text = f.dateText();
    // The zero date is recognised by its text, so both sides must be formatted alike.
    return text == data::DayText(data::Field::zeroDate()) ? QString() : text;
}

GridListFill::GridListFill(ui::StringGrid& grid, const QStringList& header, int baseRows, int records)
    : m_grid(grid)
    , m_filling(grid, 1 + std::max(baseRows, records))
{
    ResetGridList(grid, header, baseRows);
}

void GridListFill::add(QStringList cells)
{
    PutGridListRow(m_grid, m_next, std::move(cells));
    ++m_next;
}

void TickWithoutAction(ui::CheckBox& tick, bool on)
{
    auto action = std::move(tick.onClick);
    // Cleared explicitly, since a moved-from handler is not guaranteed to be empty; setChecked
    // then finds no action to run.
    tick.onClick = nullptr;
    tick.setChecked(on);
    tick.onClick = std::move(action);
}

} // namespace fleet
