#pragma once

#include "ui/controls.h"

#include <QString>
#include <QStringList>

#include <utility>

namespace data {
class Field;
class Query;
}

/**
 * The fleet screens' lists in string grids: the header in row 0, the records
 * from row 1 down, the grid growing one row whenever a record falls past its
 * last row. A list is rebuilt whole on every fill; a record saved on the
 * screen goes into the first row whose first cell is empty, else a new last
 * row.
 */
namespace fleet {

/**
 * Starts a fill: the header in row 0 (none written when empty), the grid cut
 * to the header and baseRows rows, those rows emptied. An empty result leaves
 * them so.
 */
void ResetGridList(ui::StringGrid& grid, const QStringList& header, int baseRows = 1);

/**
 * Writes the cells from column 0 into the row (those past the grid's last
 * column dropped); a row beyond the grid's last grows it, the rows between
 * and the rest of the new row empty.
 */
void PutGridListRow(ui::StringGrid& grid, int row, QStringList cells);

/** The first row from 1 whose first cell is empty, else the row after the last (which does not exist yet). */
int FirstEmptyGridListRow(const ui::StringGrid& grid);

/** A record added after a save: into the first row whose first cell is empty, else a new last row. Returns the row. */
int AddToGridList(ui::StringGrid& grid, const QStringList& cells);

/**
 * Takes the row out of the list: the rows below move up one, and the freed
 * last row is emptied when the list has only its baseRows rows, else the
 * grid loses its last row.
 */
void RemoveGridListRow(ui::StringGrid& grid, int row, int baseRows);

/** Whether a key read from a list cell or a hidden label can name a row: 1 to 18 digits, nothing else. */
bool GridListKey(const QString& key);

/** A date column in a list cell: "dd/mm/yyyy", empty for none (null, zero or no date). */
QString GridListDate(const data::Field& f);

/** Ticks or unticks the box without running its own action (a screen setting it from a row). */
void TickWithoutAction(ui::CheckBox& tick, bool on);

/** A fill from row 1 down: `add` writes the next record; the window is told of the grid once, at the end. */
class GridListFill
{
public:
    /** Resets the grid (see ResetGridList) and stands on row 1; records: how many are expected, when known. */
    GridListFill(ui::StringGrid& grid, const QStringList& header, int baseRows = 1, int records = 0);
    void add(QStringList cells);
    /** Makes room for this many records (the count of a query that has run). */
    void expect(int records) { m_filling.makeRoom(1 + records); }
    /** How many records were written. */
    int count() const { return m_next - 1; }

private:
    ui::StringGrid& m_grid;
    ui::StringGrid::Filling m_filling;
    int m_next = 1;
};

} // namespace fleet
