/*
 * Turns the results of task queries into rows of the task grid, and later reads that grid back to
 * count, colour and sort them. A TaskListRun takes one result after another: it finds the column
 * positions, fills a row for each task that its rule keeps and writes it under a row number that
 * runs on across results. CutBackTaskList then needs that final number, and TaskListCount relies
 * on the row layout it leaves. Colouring and sorting work from the cell texts rather than from the
 * query, so they depend on the texts and date format the filler wrote.
 */
#include "tasks/tasklist.h"

#include "data/error.h"
#include "data/query.h"
#include "tasks/taskrules.h"
#include "ui/controls.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tasks {

namespace {

// Turns a missing column into an exception carrying the statement, so the positions kept in
// TaskRowFields can be used for every row without another check.
int columnOf(const data::Query& result, const QString& name)
{
    const int i = result.fieldIndex(name);
    if (i < 0)
        throw data::DatabaseError(QStringLiteral("Field '%1' not found").arg(name), 0, {}, result.sql());
    return i;
}

/** Emptying a row leaves its seen flag (column 7), as the list always has. */
void emptyListRow(ui::StringGrid& grid, int row)
{
    for (int col = 0; col < TaskListColumns; ++col)
        if (col != listcol::Seen)
            grid.setCell(col, row, QString());
}

} // namespace

const std::array<int, TaskListColumns>& TaskListColumnWidths()
{
    static const std::array<int, TaskListColumns> widths{10, 115, 158, 83, 75, 64, 64, 187, 103, 64};
    return widths;
}

TaskRowFields::TaskRowFields(const data::Query& result)
    : tranid(columnOf(result, QStringLiteral("tranid")))
    , taskfrom(columnOf(result, QStringLiteral("taskfrom")))
    , description(columnOf(result, QStringLiteral("description")))
    , startdate(columnOf(result, QStringLiteral("startdate")))
    , enddate(columnOf(result, QStringLiteral("enddate")))
    , revdate(columnOf(result, QStringLiteral("revdate")))
    , taskstat(columnOf(result, QStringLiteral("taskstat")))
    , taskprior(columnOf(result, QStringLiteral("taskprior")))
    , urgentn(columnOf(result, QStringLiteral("urgentn")))
    , newtf(columnOf(result, QStringLiteral("newtf")))
    , comadddate(columnOf(result, QStringLiteral("comadddate")))
{
    // Column names count the slots from 1 and the arrays from 0, so taskto[0] holds the position
    // of `taskto1`.
    for (int n = 1; n <= SlotCount; ++n) {
        taskto[n - 1] = columnOf(result, QStringLiteral("taskto%1").arg(n));
        newt[n - 1] = columnOf(result, QStringLiteral("newt%1").arg(n));
        comadddateN[n - 1] = columnOf(result, QStringLiteral("comadddate%1").arg(n));
    }
}

QString LastNoteText(const QDateTime& when)
{
    return LastNoteText(when.date(), when.time());
}

// The parts go in as plain numbers, so these texts do not sort by time; FillTaskRow therefore
// picks the latest note from dates and times and formats only the winner.
QString LastNoteText(const QDate& d, const QTime& t)
{
    return QStringLiteral("%1/%2/%3 %4:%5:%6")
        .arg(d.day())
        .arg(d.month())
        .arg(d.year())
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second());
}

TaskListRow FillTaskRow(const data::Query& result, const TaskRowFields& f, const TaskRowContext& c)
{
    TaskListRow row;
    const auto text = [&](int column) { return result.field(column).asString(); };
    const auto dateText = [&](int column) { return result.field(column).asDate().toString(c.dateFormat); };
    const QString creator = text(f.taskfrom);
    row[listcol::Id] = text(f.tranid);
    row[listcol::Person] = c.fromColumn ? creator : text(f.taskto[0]);
    row[listcol::Description] = text(f.description);
    row[listcol::Start] = dateText(f.startdate);
    row[listcol::Priority] = text(f.urgentn) == QLatin1String("Y") ? QStringLiteral("Very Urgent") : text(f.taskprior);
    row[listcol::End] = dateText(f.enddate);
    row[listcol::Status] = text(f.taskstat);
    const QString review = dateText(f.revdate);
    // A missing review date shows up as the zero date, compared here as text in the same format.
    // The End cell must already be filled at this point, because it is the substitute.
    row[listcol::Review] = review == data::Field::zeroDate().toString(c.dateFormat) ? row[listcol::End] : review;

    // The seen flag is the operator's own, the later slot winning; the last
    // note is the latest of everyone else's, empty slots included.
    const bool ownTask = creator == c.operatorName;
    if (ownTask)
        row[listcol::Seen] = text(f.newtf);
    // Note times are compared as the wall-clock times they are: a QDateTime
    // would look up the time zone (a read of its file) for every one.
    using WallClock = std::pair<QDate, QTime>;
    const auto noteTime = [&](int column) {
        const data::Field note = result.field(column);
        return WallClock(note.asDate(), note.asTime());
    };
    std::optional<WallClock> lastNote;
    // The creator's own note is left out when the operator created the task. lastNote then stays
    // unset until a slot held by someone else supplies a time.
    if (!ownTask)
        lastNote = noteTime(f.comadddate);
    // Slots of the operator give the seen flag and skip the note comparison; the others compete by
    // date first, then time. With notes at 5/3 9:07 and 5/3 10:00 from two colleagues, the second
    // wins, even if the operator's own slot says 6/3.
    for (int n = 0; n < SlotCount; ++n) {
        if (text(f.taskto[n]) == c.operatorName) {
            row[listcol::Seen] = text(f.newt[n]);
            continue;
        }
        const WallClock note = noteTime(f.comadddateN[n]);
        if (!lastNote || note > *lastNote)
            lastNote = note;
    }
    if (lastNote)
        row[listcol::LastNote] = LastNoteText(lastNote->first, lastNote->second);
    return row;
}

TaskListRun::TaskListRun(ui::StringGrid& grid, TaskRowContext context)
    : m_grid(grid)
    , m_context(std::move(context))
{
}

void TaskListRun::append(const TaskListRow& row)
{
    // Row 0 is the heading, so the number is raised before use and the first task lands in row 1.
    // A grid of 17 rows takes 16 tasks; the 17th makes it grow by one.
    ++m_listed;
    if (m_listed > m_grid.rowCount() - 1)
        m_grid.setRowCount(m_grid.rowCount() + 1);
    for (int col = 0; col < TaskListColumns; ++col)
        m_grid.setCell(col, m_listed, row[col]);
}

void TaskListRun::appendAll(data::Query& result, const TaskRowRule& rule)
{
    // Leaving here keeps an empty result from needing any of the columns that TaskRowFields would
    // look up.
    if (result.eof())
        return;
    // The heading of column 1 must be in place before this call, since it decides which name each
    // row of this result shows.
    m_context.fromColumn = m_grid.cell(listcol::Person, 0) == QLatin1String("From");
    const TaskRowFields fields(result);
    for (result.first(); !result.eof(); result.next()) {
        if (rule.keep && !rule.keep(result))
            continue;
        TaskListRow row = FillTaskRow(result, fields, m_context);
        if (rule.adjust)
            rule.adjust(result, row);
        append(row);
    }
}

TaskRowRule CompletedSlotRule()
{
    // The status columns are found at the first row of a result, not at every row.
    auto columns = std::make_shared<std::optional<std::array<int, SlotCount>>>();
    return {.keep = [columns](const data::Query& q) {
        if (!*columns) {
            std::array<int, SlotCount> found{};
            for (int n = 0; n < SlotCount; ++n)
                found[size_t(n)] = columnOf(q, QStringLiteral("taskstat%1").arg(n + 1));
            *columns = found;
        }
        for (int column : **columns)
            if (q.field(column).asString() != QLatin1String("Completed"))
                return true;
        return false;
    }};
}

void CutBackTaskList(ui::StringGrid& grid, int listed)
{
    if (grid.rowCount() <= listed + 1)
        return;
    emptyListRow(grid, grid.rowCount() - 1);
    // Each new last row is emptied after the shrink, so the one that remains holds no old task.
    // With 17 rows and 3 listed, the loop stops at 5: the heading, rows 1 to 3 and the empty row
    // 4.
    while (grid.rowCount() > listed + 2) {
        grid.setRowCount(grid.rowCount() - 1);
        emptyListRow(grid, grid.rowCount() - 1);
    }
}

int TaskListCount(const ui::StringGrid& grid)
{
    const int rows = grid.rowCount();
    // After a cut to 5 rows with an empty last one this gives 3; 4 rows that are all filled also
    // give 3.
    return rows - (grid.cell(listcol::Id, rows - 1).isEmpty() ? 2 : 1);
}

ui::Colour TaskCellColour(const ui::StringGrid& grid, int col, int row, const QDate& today, const QString& dateFormat)
{
    if (row < grid.fixedRows())
        return ui::colour::Default;
    switch (col) {
    case listcol::End: {
        if (grid.cell(listcol::End, row).size() <= 9)
            return ui::colour::Default;
        const QDate end = QDate::fromString(grid.cell(listcol::End, row), dateFormat);
        const QDate review = QDate::fromString(grid.cell(listcol::Review, row), dateFormat);
        if (!end.isValid() || !review.isValid())
            return ui::colour::Default;
        // The earlier date decides. If today is the 10th, the 9th is overdue, the 10th to the 13th
        // are due soon and the 14th is later.
        const QDate due = std::min(end, review);
        if (due < today)
            return listcolour::Overdue;
        return due > today.addDays(3) ? listcolour::Later : listcolour::DueSoon;
    }
    case listcol::Id:
        // A note text with a four-digit year has at least 14 characters, so the length test tells
        // a filled cell from an empty one.
        return grid.cell(listcol::LastNote, row).size() > 11 && grid.cell(listcol::Seen, row).isEmpty()
                   ? listcolour::Later
                   : ui::colour::Default;
    case listcol::Description:
        return grid.cell(listcol::Priority, row) == QLatin1String("Very Urgent")
                       && !grid.cell(listcol::Person, row).isEmpty()
                   ? listcolour::Urgent
                   : ui::colour::Default;
    default:
        return ui::colour::Default;
    }
}

void SortTaskList(ui::StringGrid& grid, int col)
{
    const QString heading = grid.cell(col, 0);
    const bool descending = !heading.endsWith(QLatin1Char('>'));

    const int rows = grid.rowCount();
    std::vector<QStringList> cells;
    cells.reserve(std::max(rows - 1, 0));
    // Whole rows are copied out and written back, so the hidden key and note cells stay with their
    // task.
    for (int row = 1; row < rows; ++row)
        cells.push_back(grid.rowCells(row));
    // A stable sort orders rows exactly as exchanging neighbours that are out
    // of order would, equal texts never passing each other.
    std::stable_sort(cells.begin(), cells.end(), [col, descending](const QStringList& a, const QStringList& b) {
        return descending ? a.value(col) > b.value(col) : a.value(col) < b.value(col);
    });
    for (int row = 1; row < rows; ++row)
        grid.setRowCells(row, cells[size_t(row - 1)]);

    // Only the first letter is tested, because the heading may still carry a sort marker, as in
    // "From>".
    const QString person = grid.cell(listcol::Person, 0).startsWith(QLatin1Char('F')) ? QStringLiteral("From")
                                                                                       : QStringLiteral("To");
    const std::pair<int, QString> headings[] = {
        {listcol::Id, QStringLiteral("ID")},           {listcol::Person, person},
        {listcol::Description, QStringLiteral("Description")}, {listcol::Start, QStringLiteral("Start Date")},
        {listcol::End, QStringLiteral("End Date")},     {listcol::Status, QStringLiteral("Status")},
        {listcol::Review, QStringLiteral("Review date")},
    };
    for (const auto& [c, text] : headings)
        grid.setCell(c, 0, text);
    // The marker goes on after the headings are rewritten, which would otherwise erase it; the
    // next click reads it to choose the opposite direction.
    grid.setCell(col, 0, grid.cell(col, 0) + (descending ? QLatin1Char('>') : QLatin1Char('<')));
}

} // namespace tasks
