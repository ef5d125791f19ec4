#pragma once

#include "ui/controls.h"

namespace claims {

/** Empties the data rows of a grid and leaves this many below the headings. */
inline void resetGridRows(ui::StringGrid& grid, int rows)
{
    grid.setRowCount(1 + rows);
    for (int r = 1; r < grid.rowCount(); ++r)
        grid.setRowCells(r, QStringList(grid.colCount(), QString()));
}

/** Puts the cells on the next row, adding a row when the empty ones are used up. */
inline void putGridRow(ui::StringGrid& grid, int& row, const QStringList& cells)
{
    if (row >= grid.rowCount())
        grid.setRowCount(row + 1);
    grid.setRowCells(row, cells);
    ++row;
}

} // namespace claims
