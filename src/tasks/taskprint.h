#pragma once

#include "print/pagerows.h"
#include "tasks/taskrules.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace data {
class Connection;
}
namespace print {
class Canvas;
}
namespace ui {
class Memo;
}

namespace tasks {

/** The last line of a printed task's page: a line number past it starts the next page at line 2. */
inline constexpr int TaskPrintLastLine = 56;

/** What a printed task shows: the stored people and dates, the editor's summary, text and notes as shown. */
struct TaskPrintValues
{
    QString companyName;
    QString id;
    QString printedAt; ///< today and the time, "dd/mm/yyyy hh:mm:ss"
    QString from;
    std::array<QString, SlotCount> to{};
    QString start, end, taskDate; ///< each "dd/mm/yyyy hh:mm:ss"
    QString summary;
    QStringList description;
    QStringList notes;
};

/** A printed page: each line's number on the page (y = number × spacing), its font size, its text. */
using TaskPrintPage = std::vector<print::PageRow>;

/**
 * The pages of a printed task: the heading in Arial 10 on lines 1 and 2,
 * the rest in 9 from line 4 on; slots 2 to 15 only with a name of six or
 * more characters; a description line past line 56 goes to line 2 of the
 * next page, and a note line is checked before it is printed ("Notes :"
 * itself is not).
 */
std::vector<TaskPrintPage> TaskPrintPages(const TaskPrintValues& v);

/** Draws one page in Arial: every line at x = 3 × spacing, line L at y = L × spacing. */
void DrawTaskPrintPage(print::Canvas& canvas, const TaskPrintPage& page, int spacing);

/**
 * The lines of a text box as it shows them: a long line wrapped at the
 * box's width in its font, between words where it can (a box that does not
 * wrap: its lines as they are).
 */
QStringList LinesAsShown(const ui::Memo& box);

/** The stored people and dates of the task into `v` (dates in the lists' form); false when there is no such task. */
bool ReadTaskPrintRow(data::Connection& db, const QString& id, TaskPrintValues& v);

/** The task log's statement: the openings of `:description`, newest first. */
QString TaskLogSql();

/** The audit description of a task's openings: "Task opened : " and the id. */
QString TaskOpenedDescription(const QString& id);

} // namespace tasks
