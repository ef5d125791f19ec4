#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace data {
class Connection;
class Query;
}
namespace ui {
class StringGrid;
struct CellStyle;
}

namespace tasks {

/** The views of the IR number list, in the order the view box offers them. */
enum class IrView {
    InProgress, ///< "All tasks in progress"
    Last20,     ///< "Last 20"
    Last100,    ///< "Last 100"
    All,        ///< "All"
};

/** The view box's items: "All tasks in progress", "Last 20", "Last 100", "All". */
const QStringList& IrViewNames();
/** The view an item names exactly; none for any other text. */
std::optional<IrView> IrViewNamed(const QString& name);

/**
 * Opens the view over `tasks` on `q`, all columns: every task whose `irnr`
 * is neither empty nor null, greatest number first by its text (so
 * 10000/20 comes after 9999/19), cut to 20 or 100 rows by the two "Last"
 * views. "All tasks in progress" leaves out the tasks whose status is
 * "Completed" (as the server compares it); a task without a status is not
 * completed and stays.
 */
void OpenIrView(data::Query& q, IrView view);
/** The view's statement: the status as `:completed`, the 20 or 100 of a "Last" view as `:rows`. */
QString IrViewSql(IrView view);
/** The rows a "Last" view keeps; 0 for the others. */
int IrViewLimit(IrView view);

/** The grid's headings: "IR Nr", "Task ID", "Task From", "Task To", "Description", "Task Status", "Task Date". */
const QStringList& IrHeadings();
/** The grid's column widths, in column order. */
inline constexpr int IrColumnWidths[] = {64, 64, 110, 132, 146, 125, 115};
inline constexpr int IrColumns = 7;
inline constexpr int IrRowHeight = 21;

/**
 * Lists an opened view into the grid: the headings, row 1 emptied, then
 * one row a task from row 1, the grid growing a row at a time; after the
 * last task one empty row, and the grid cut back to the listed rows plus
 * that empty one and the heading. `dateFormat` is the date part of "Task
 * Date"; its time part is the long time. Rows already written stay when
 * reading fails. Returns the tasks listed.
 */
int FillIrGrid(ui::StringGrid& grid, data::Query& view, const QString& dateFormat);

/** Column 4 of a task row is blue unless column 5 is exactly "Completed". */
void IrCellStyle(const ui::StringGrid& grid, int col, int row, ui::CellStyle& style);

/** The counter `nextir` of the first `branch` row by its key, as stored; empty when there is no branch. */
QString NextIrCounter(data::Connection& db);

} // namespace tasks
