// A task printed as a plain text page, and what its print is made from.
#include "tasks/taskprint.h"

#include "shell/loginstate.h"
#include "data/query.h"
#include "ui/controls.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTextLayout>

namespace tasks {

// Measures with the box's own font and size, so the breaks follow the screen and not the printer.
// A first pass wraps at the full inner width; if that result is too tall for the box, a second
// pass wraps again with the scroll bar's width taken off.
QStringList LinesAsShown(const ui::Memo& box)
{
    const QStringList lines = box.lines();
    if (!box.wordWrap() || box.width() <= 0)
        return lines;
    QFont font = QGuiApplication::font();
    if (!box.fontName().isEmpty())
        font.setFamily(box.fontName());
    font.setPointSize(box.effectiveFontSize());
    // The box's frame and text margin each side; a text taller than the box leaves room for its scroll bar.
    constexpr int Frame = 1, Margin = 4, ScrollBar = 16;
    const QFontMetricsF metrics(font);
    const auto wrapAt = [&](double width) {
        QStringList out;
        for (const QString& line : lines) {
            // An empty line passes through as it is, which keeps blank lines between paragraphs.
            if (line.isEmpty() || metrics.horizontalAdvance(line) <= width) {
                out << line;
                continue;
            }
            QTextLayout layout(line, font);
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
                // The width has to be set before the piece is read: it decides how many characters
                // the layout puts on this line, and so textLength().
                l.setLineWidth(width);
                out << line.mid(l.textStart(), l.textLength());
            }
            layout.endLayout();
        }
        return out;
    };
    // A box 300 wide leaves 290 for text, and 274 once the scroll bar is counted.
    const double inner = box.width() - 2 * (Frame + Margin);
    QStringList shown = wrapAt(inner);
    if (metrics.lineSpacing() * shown.size() > box.height() - 2 * (Frame + Margin))
        shown = wrapAt(inner - ScrollBar);
    return shown;
}

std::vector<TaskPrintPage> TaskPrintPages(const TaskPrintValues& v)
{
    std::vector<TaskPrintPage> pages(1);
    int line = 1;
    double size = 10;
    // Takes `line` and `size` as they are at the moment of the call, so both must be set before
    // printing; `size` carries over to later pages.
    const auto print = [&](const QString& text) { pages.back().push_back({line, size, text}); };
    const auto nextPage = [&] {
        pages.emplace_back();
        line = 2;
    };

    print(v.companyName + QString(19, QLatin1Char(' ')) + v.printedAt);
    line = 2;
    print(QStringLiteral("Task Manager Reference : ") + v.id);
    size = 9;
    line = 4;
    print(QStringLiteral("Task From : ") + v.from);
    line = 5;
    print(QStringLiteral("Task To 1 : ") + v.to[0]);
    for (int n = 2; n <= SlotCount; ++n) {
        const QString& name = v.to[size_t(n - 1)];
        if (name.size() >= 6) {
            ++line;
            print(QStringLiteral("Task To %1 : ").arg(n) + name);
        }
    }
    line += 2;
    print(QStringLiteral("Start Date : ") + v.start);
    ++line;
    print(QStringLiteral("End Date : ") + v.end);
    ++line;
    print(QStringLiteral("Task Date : ") + v.taskDate);
    line += 2;
    print(QStringLiteral("Summary :"));
    ++line;
    print(v.summary);
    ++line;
    print(QStringLiteral("Description :"));
    ++line;
    for (const QString& text : v.description) {
        print(text);
        ++line;
        if (line > TaskPrintLastLine)
            nextPage();
    }
    ++line;
    print(QStringLiteral("Notes :"));
    ++line;
    for (const QString& text : v.notes) {
        if (line > TaskPrintLastLine)
            nextPage();
        print(text);
        ++line;
    }
    return pages;
}

void DrawTaskPrintPage(print::Canvas& canvas, const TaskPrintPage& page, int spacing)
{
    print::DrawPageRows(canvas, page, 0, spacing, 3 * spacing);
}

// Fills only the people and the three dates; company name, id, print time, summary, description
// and notes stay as the caller set them. When there is no such task, `v` is not touched at all.
bool ReadTaskPrintRow(data::Connection& db, const QString& id, TaskPrintValues& v)
{
    QString columns = QStringLiteral("taskfrom, startdate, enddate, taskdate");
    for (int n = 1; n <= SlotCount; ++n)
        columns += QStringLiteral(", taskto%1").arg(n);
    data::Query q(db, QStringLiteral("SELECT %1 FROM tasks WHERE tranid = :id").arg(columns));
    q.bind("id", id);
    q.open();
    const shell::FormatSettings lists;
    // Reads the current row, so it may be called only after the eof() test below.
    const auto when = [&](const char* column) {
        const data::Field f = q.field(column);
        return lists.dateText(f.asDate()) + QLatin1Char(' ') + f.asTime().toString(QStringLiteral("hh:mm:ss"));
    };
    if (q.eof())
        return false;
    v.from = q.field("taskfrom").asString();
    for (int n = 1; n <= SlotCount; ++n)
        v.to[size_t(n - 1)] = q.field(QStringLiteral("taskto%1").arg(n)).asString();
    v.start = when("startdate");
    v.end = when("enddate");
    v.taskDate = when("taskdate");
    return true;
}

QString TaskLogSql()
{
    return QStringLiteral("SELECT tranid, `Date`, `User` FROM accesslog WHERE `Description` = :description "
                          "ORDER BY tranid DESC");
}

// TaskLogSql compares the whole description with "=", so a change to this wording, even to a
// blank, would no longer find entries stored under the old one.
QString TaskOpenedDescription(const QString& id)
{
    return QStringLiteral("Task opened : ") + id;
}

} // namespace tasks
