/*
 * Turns a chosen view of the numbered tasks into one SELECT, runs it and copies the rows into a
 * string grid. The item's text goes through IrViewNamed to an IrView, OpenIrView binds and opens
 * the statement, and FillIrGrid then reads that opened query to its end. IrCellStyle works later
 * from the grid's cells alone, so it depends on the column order FillIrGrid wrote. NextIrCounter
 * stands apart: it reads the counter without taking a number.
 */
#include "tasks/irnumbers.h"

#include "data/query.h"
#include "ui/controls.h"

namespace tasks {

namespace {

/** The grid's columns, in order. */
namespace ircol {
// This order must match IrHeadings, IrColumnWidths and the row list in FillIrGrid; Description is
// 4 and Status 5.
enum { IrNr, TaskId, From, To, Description, Status, Created };
}

const QString CompletedStatus = QStringLiteral("Completed");

void emptyIrRow(ui::StringGrid& grid, int row)
{
    for (int col = 0; col < IrColumns; ++col)
        grid.setCell(col, row, QString());
}

} // namespace

const QStringList& IrViewNames()
{
    static const QStringList names{QStringLiteral("All tasks in progress"), QStringLiteral("Last 20"),
                                   QStringLiteral("Last 100"), QStringLiteral("All")};
    return names;
}

std::optional<IrView> IrViewNamed(const QString& name)
{
    const qsizetype i = IrViewNames().indexOf(name);
    if (i < 0)
        return std::nullopt;
    // An item's index is its enum value, so both lists must keep the same order: "Last 100" is at
    // 2, as is IrView::Last100.
    return IrView(i);
}

QString IrViewSql(IrView view)
{
    QString sql = QStringLiteral("SELECT * FROM tasks WHERE irnr <> ''");
    // In SQL a null status compared with <> is not true, so the IS NULL test is what keeps those
    // tasks in the list.
    if (view == IrView::InProgress)
        sql += QStringLiteral(" AND (taskstat IS NULL OR taskstat <> :completed)");
    sql += QStringLiteral(" ORDER BY irnr DESC");
    if (IrViewLimit(view) > 0)
        sql += QStringLiteral(" LIMIT :rows");
    return sql;
}

int IrViewLimit(IrView view)
{
    return view == IrView::Last20 ? 20 : view == IrView::Last100 ? 100 : 0;
}

void OpenIrView(data::Query& q, IrView view)
{
    q.setSql(IrViewSql(view));
    // The same conditions as in IrViewSql, so that each parameter is bound just when its
    // placeholder is in the statement.
    if (view == IrView::InProgress)
        q.bind("completed", CompletedStatus);
    if (IrViewLimit(view) > 0)
        q.bind("rows", IrViewLimit(view));
    q.open();
}

const QStringList& IrHeadings()
{
    static const QStringList headings{QStringLiteral("IR Nr"),       QStringLiteral("Task ID"),
                                      QStringLiteral("Task From"),   QStringLiteral("Task To"),
                                      QStringLiteral("Description"), QStringLiteral("Task Status"),
                                      QStringLiteral("Task Date")};
    return headings;
}

int FillIrGrid(ui::StringGrid& grid, data::Query& view, const QString& dateFormat)
{
    for (int col = 0; col < IrColumns; ++col)
        grid.setCell(col, 0, IrHeadings()[col]);
    emptyIrRow(grid, 1);
    const int irnr = view.fieldIndex(QStringLiteral("irnr")), id = view.fieldIndex(QStringLiteral("tranid")),
              from = view.fieldIndex(QStringLiteral("taskfrom")), to = view.fieldIndex(QStringLiteral("taskto1")),
              description = view.fieldIndex(QStringLiteral("description")),
              status = view.fieldIndex(QStringLiteral("taskstat")),
              created = view.fieldIndex(QStringLiteral("taskdate"));
    int row = 0;
    for (; !view.eof(); view.next()) {
        ++row;
        if (row >= grid.rowCount())
            grid.setRowCount(row + 1);
        const data::Field when = view.field(created);
        // The date and the time as stored: no time zone is consulted.
        const QString date = when.isNull() ? QString()
                                           : when.asDate().toString(dateFormat) + QLatin1Char(' ')
                                                 + when.asTime().toString(QStringLiteral("hh:mm:ss"));
        grid.setRowCells(row, {view.field(irnr).asString(), view.field(id).asString(), view.field(from).asString(),
                               view.field(to).asString(), view.field(description).asString(),
                               view.field(status).asString(), date});
    }
    // After 3 tasks the grid needs 5 rows: heading, tasks, empty row. With no task it keeps 2, the
    // heading and an empty row 1.
    if (row + 1 >= grid.rowCount())
        grid.setRowCount(row + 2);
    // Emptied because a longer earlier list may have left a task in this row.
    emptyIrRow(grid, row + 1);
    if (grid.rowCount() > row + 2)
        grid.setRowCount(row + 2);
    return row;
}

void IrCellStyle(const ui::StringGrid& grid, int col, int row, ui::CellStyle& style)
{
    if (col == ircol::Description && row >= 1 && grid.cell(ircol::Status, row) != CompletedStatus)
        style.fontColour = ui::colour::Blue;
}

QString NextIrCounter(data::Connection& db)
{
    data::Query q(db, QStringLiteral("SELECT nextir FROM branch ORDER BY tranid LIMIT 1"));
    q.open();
    return q.eof() ? QString() : q.field(QStringLiteral("nextir")).asString();
}

} // namespace tasks
