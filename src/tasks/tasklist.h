#pragma once

#include "tasks/taskrules.h"
#include "ui/control.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace data {
class Query;
}

namespace ui {
class CheckBox;
class StringGrid;
}

namespace tasks {

/**
 * The task list `sg55`: ten columns under one heading row, one task a row.
 * What the views write into it and what the grid itself does with it
 * (colours, sort, the count), without a display.
 */
namespace listcol {
enum : int {
    Id = 0,          ///< "ID": `tranid`
    Person = 1,      ///< "From" (`taskfrom`) or "To" (`taskto1`)
    Description = 2, ///< "Description"
    Review = 3,      ///< "Review date": `revdate`, or the end date when there is none
    End = 4,         ///< "End Date"
    Status = 5,      ///< "Status": `taskstat`
    LastNote = 6,    ///< hidden: the latest note of the other participants, "d/m/yyyy h:m:s"
    Seen = 7,        ///< the operator's own seen flag
    Start = 8,       ///< "Start Date" ("Next Date" in the future view)
    Priority = 9,    ///< `taskprior`, or "Very Urgent"
};
}
/** Position of the rights string that shows "Print" on the task editor. */
inline constexpr int PrintTaskRight = 128;
inline constexpr int TaskListColumns = 10;
/** The grid's rows when the window is made, the heading row among them. */
inline constexpr int TaskListRows = 17;

/** One grid row of the task list, column 0 first. */
using TaskListRow = std::array<QString, TaskListColumns>;

/** The column widths of the task list when the window is made, column 0 first. */
const std::array<int, TaskListColumns>& TaskListColumnWidths();

/**
 * Where a result of `SELECT * FROM tasks` holds the columns a task list
 * row is made from: found once for a result, not once for every row.
 * A result without one of them raises data::DatabaseError.
 */
class TaskRowFields
{
public:
    explicit TaskRowFields(const data::Query& result);

    int tranid, taskfrom, description, startdate, enddate, revdate, taskstat, taskprior, urgentn, newtf, comadddate;
    std::array<int, SlotCount> taskto, newt, comadddateN;
};

/** What a row depends on besides its task. */
struct TaskRowContext
{
    /** The operator, compared exactly (letter case counting) with the creator and the slots. */
    QString operatorName;
    /** Whether the heading of column 1 reads exactly "From": the creator there, else the first assignee. */
    bool fromColumn = true;
    /** The date settings' short date format, Qt's spelling ("dd/MM/yyyy"). */
    QString dateFormat = QStringLiteral("dd/MM/yyyy");
};

/**
 * The row filler: the grid row of the task the result stands on. Every
 * cell comes from that task alone: a cell the task gives nothing for (the
 * seen flag of a task the operator reaches only through a role, the last
 * note of a task in which the operator holds every place) is empty, never
 * what the grid row held before.
 */
TaskListRow FillTaskRow(const data::Query& result, const TaskRowFields& fields, const TaskRowContext& context);

/** A date-time as column 6 writes it: "5/3/2018 9:7:0", no leading zeros. */
QString LastNoteText(const QDateTime& when);
QString LastNoteText(const QDate& date, const QTime& time);

/** What a selection changes in the row filler: a row test, and the cells it writes otherwise. */
struct TaskRowRule
{
    /** False: the row is passed over and takes no row number. */
    std::function<bool(const data::Query&)> keep{};
    /** Changes the filled row before it is written (a column the view writes otherwise, or not at all). */
    std::function<void(const data::Query&, TaskListRow&)> adjust{};
};

/**
 * The completed-slot rule of the views that say so: a task whose fifteen
 * slot statuses `taskstat1` to `taskstat15` all read exactly "Completed"
 * takes no row; an empty or NULL status is not completed.
 */
TaskRowRule CompletedSlotRule();

/**
 * One view run's rows on the grid: the running row number from 0, across
 * all the run's selections, and the grid growing a row at a time.
 */
class TaskListRun
{
public:
    TaskListRun(ui::StringGrid& grid, TaskRowContext context);

    /** Appends every row of the open result, in the server's order, from its first row. */
    void appendAll(data::Query& result, const TaskRowRule& rule = {});
    /** Appends one row as it stands. */
    void append(const TaskListRow& row);
    /** The rows listed so far (the running row number). */
    int listed() const { return m_listed; }
    /** The row context the filler uses; the column 1 heading is read at each appendAll. */
    const TaskRowContext& context() const { return m_context; }

private:
    ui::StringGrid& m_grid;
    TaskRowContext m_context;
    int m_listed = 0;
};

/**
 * The close of a run: a grid with more rows than the heading and the
 * listed ones keeps exactly one empty row below them; one with exactly
 * those rows keeps them all, with no empty row. An emptied row has
 * columns 0 to 6, 8 and 9 emptied.
 */
void CutBackTaskList(ui::StringGrid& grid, int listed);

/** The row count a view shows: the rows less one, less two when the last row's ID is empty. */
int TaskListCount(const ui::StringGrid& grid);

/** What a view whose box is not ticked does after resetting the date settings. */
enum class WhenUnticked {
    RowCount,            ///< refreshes the row count
    ShowListAndRowCount, ///< shows the list panel, then refreshes the row count
    Nothing,
};

/** The steps that close a run, in the order a view takes them. */
enum class CloseStep {
    ShowList,       ///< the list panel `Panel78` shown
    Repaint,        ///< the window processes its pending messages
    CutBack,        ///< CutBackTaskList to the rows of this run
    HideSeenColumn, ///< column 7 hidden
    RowCount,       ///< `Label2672` shows TaskListCount
};

/**
 * What a view gives the frame of its run (TaskLists::runView): its
 * box, the boxes it unticks, its title and headings, its selections and
 * the steps in which it differs.
 */
struct TaskView
{
    ui::CheckBox* box = nullptr;
    /** The other view boxes, unticked in this order before anything else. */
    std::vector<ui::CheckBox*> untick{};
    /** Sent to the back in this order; empty: the screen's usual list (TaskLists::viewControls). */
    std::vector<ui::Control*> toBack{};
    /** Sent to the back once more, with the list's widths and "ID" set again, once the own box is found still ticked. */
    std::vector<ui::Control*> toBackAgain{};
    /** Written into `Label1513` once the own box is found still ticked. */
    QString title{};
    /** Boxes unticked once more after the title. */
    std::vector<ui::CheckBox*> untickAgain{};
    /** Headings written into row 0, in this order; a column not named keeps its heading. */
    std::vector<std::pair<int, QString>> headings{};
    /** The selections, each appended through the run; none: the run lists nothing. */
    std::function<void(TaskListRun&)> selections{};
    std::vector<CloseStep> close{CloseStep::ShowList, CloseStep::Repaint, CloseStep::CutBack, CloseStep::RowCount};
    /** The closing steps when a handler run by the unticking has unticked the own box; none: those of close. */
    std::optional<std::vector<CloseStep>> closeWhenUntickedMeanwhile{};
    WhenUnticked whenUnticked = WhenUnticked::RowCount;
    /** The idle counter reset before the own box is looked at, so also when it is not ticked. */
    bool touchFirst = false;
    /**
     * Once the other boxes are unticked, straight on to the title and the
     * selections: nothing sent to the back, the widths and headings left to
     * the selections, the own box not tested again, the new task form left
     * as it is.
     */
    bool plainOpening = false;
};

/** The three colours of the task list. */
namespace listcolour {
inline constexpr ui::Colour Overdue = 0x9400D3;  ///< due before today, RGB(148, 0, 211)
inline constexpr ui::Colour DueSoon = 0x999900;  ///< due today or in up to 3 days, RGB(153, 153, 0)
inline constexpr ui::Colour Later = 0x008080;    ///< due later, and the unseen mark on the ID: teal
inline constexpr ui::Colour Urgent = 0xD3006E;   ///< "Very Urgent" on the Description, RGB(211, 0, 110)
}

/**
 * The colour a cell's text is drawn in, or ui::colour::Default for the
 * grid's own: the due date on column 4 (the earlier of the end and review
 * dates against today, only when column 4 holds more than 9 characters and
 * both read as dates in dateFormat), the unseen mark on column 0, the
 * urgent mark on column 2. The heading row is never coloured.
 */
ui::Colour TaskCellColour(const ui::StringGrid& grid, int col, int row, const QDate& today, const QString& dateFormat);

/**
 * A click on heading col: descending unless the heading ends in ">", then
 * ascending; rows 1 to the last ordered by the column's text, character
 * code by character code, equal texts keeping their order; the seven named
 * headings rewritten without markers (columns 6, 7 and 9 keep theirs) and
 * the marker of this sort appended to the heading of col.
 */
void SortTaskList(ui::StringGrid& grid, int col);

} // namespace tasks
