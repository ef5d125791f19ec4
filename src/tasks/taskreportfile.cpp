#include "tasks/taskreportfile.h"

#include "data/data.h"
#include "data/reportfile.h"
#include "platform/fileerror.h"

namespace tasks {

namespace {

const char* const ReportFlagColumns[] = {"recura", "recurb", "recurc", "recurd", "recure", "recurf", "recurg"};

/** The zero date a date never set reads as. */
const QDate ZeroDate(1899, 12, 30);

QString reportDate(const QDateTime& when)
{
    return (when.isValid() ? when.date() : ZeroDate).toString(QStringLiteral("dd/MM/yyyy"));
}

QString reportTime(const QDateTime& when)
{
    return (when.isValid() ? when.time() : QTime(0, 0)).toString(QStringLiteral("hh:mm:ss"));
}

} // namespace

QString TaskReportHeader(TaskReportKind kind)
{
    return kind == TaskReportKind::Branch
               ? QStringLiteral("Task From , Task To, Description, Start Date, End Date, Recur , Next Recurrence, "
                                "recur interval")
               : QStringLiteral("Task From , Description, Start Date, End Date, Recur , Next Recurrence, "
                                "Recur Interval");
}

TaskReportRow ReadTaskReportRow(const data::Query& q)
{
    const auto text = [&q](const QString& column) { return q.field(column).asString(); };
    const auto when = [&q](const QString& column) {
        const data::Field f = q.field(column);
        return f.isNull() ? QDateTime() : f.asDateTime();
    };
    TaskReportRow row;
    row.from = text(QStringLiteral("taskfrom"));
    row.to1 = text(QStringLiteral("taskto1"));
    row.description = text(QStringLiteral("description"));
    row.recur = text(QStringLiteral("recur"));
    row.start = when(QStringLiteral("startdate"));
    row.end = when(QStringLiteral("enddate"));
    for (std::size_t i = 0; i < row.flags.size(); ++i)
        row.flags[i] = text(QString::fromLatin1(ReportFlagColumns[i]));
    row.recurDay = text(QStringLiteral("recurday"));
    row.recurWeekday = text(QStringLiteral("recdayofweek"));
    row.recurMonths = text(QStringLiteral("recurgam"));
    for (std::size_t i = 0; i < row.to.size(); ++i) {
        row.to[i] = text(QStringLiteral("taskto%1").arg(i + 1));
        row.next[i] = when(QStringLiteral("recurdate%1").arg(i + 1));
    }
    return row;
}

QString RecurrenceWording(const TaskReportRow& row)
{
    const QString wordings[] = {
        QStringLiteral("Every Day"),
        QStringLiteral("Every Weekday"),
        QStringLiteral("Every Day Except Sunday"),
        QStringLiteral("Day ") + row.recurDay + QStringLiteral(" of every month"),
        QStringLiteral("Last Day of every month"),
        QStringLiteral("Every ") + row.recurWeekday,
        QStringLiteral("Every ") + row.recurMonths + QStringLiteral(" Months"),
    };
    QString wording;
    for (std::size_t i = 0; i < row.flags.size(); ++i)
        if (row.flags[i] == QLatin1String("1"))
            wording = wordings[i];
    return wording;
}

QDateTime NextRecurrenceFor(const TaskReportRow& row, const QString& name)
{
    for (std::size_t i = row.to.size(); i-- > 0;)
        if (row.to[i] == name)
            return row.next[i];
    return row.next[0];
}

QString TaskReportLine(TaskReportKind kind, const TaskReportRow& row, const QString& name)
{
    const QString startTime = reportTime(row.start);
    const QString dates = reportDate(row.start) + QLatin1Char(' ') + startTime + QStringLiteral(" , ")
                          + reportDate(row.end) + QLatin1Char(' ') + reportTime(row.end) + QStringLiteral(" , ")
                          + row.recur + QStringLiteral(" , ") + reportDate(NextRecurrenceFor(row, name))
                          + QLatin1Char(' ') + startTime + QLatin1Char(',') + RecurrenceWording(row);
    QString line = row.from + QLatin1Char(',');
    if (kind == TaskReportKind::Branch)
        line += row.to1 + QLatin1Char(',');
    return line + row.description + QLatin1Char(',') + dates;
}

QString TaskReportFileName(const QString& name, const QTime& at)
{
    return QString::fromLatin1(data::ReportsFolder) + QStringLiteral("Task_") + name + QLatin1Char('_')
           + data::StampText(QDateTime(QDate(2000, 1, 1), at), data::Stamp::HourMinuteSecond)
           + QStringLiteral(".csv");
}

bool PlainFileNamePart(const QString& name)
{
    if (name.isEmpty() || name.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char(':') || c.unicode() < 0x20
            || c.unicode() == 0x7f)
            return false;
    return true;
}


QStringList TaskReportPeople(data::Connection& db)
{
    data::Query q(db, "SELECT Name FROM users ORDER BY Name");
    q.open();
    QStringList names;
    for (data::Query& row : q.rows())
        names << row.field("Name").asString();
    return names;
}

QStringList TaskReportBranches(data::Connection& db)
{
    data::Query q(db, "SELECT branchname FROM branch");
    q.open();
    QStringList names;
    for (data::Query& row : q.rows())
        names << row.field("branchname").asString();
    return names;
}

QStringList TaskReportStaff(data::Connection& db, const QString& branch)
{
    data::Query q(db, "SELECT Name FROM users WHERE LidNo LIKE '1%' AND Branch = :branch ORDER BY Name");
    q.bind("branch", branch);
    q.open();
    QStringList names;
    for (data::Query& row : q.rows())
        names << row.field("Name").asString();
    return names;
}

namespace {

/** The lines of the tasks whose first assignee is the name, by start, the status narrowing them when given. */
void writeTasksOf(data::Connection& db, data::ReportFile& file, TaskReportKind kind, const QString& name,
                  const QString& status)
{
    const bool narrowed = !status.isEmpty() && status != QLatin1String("All");
    data::Query q(db, narrowed ? QStringLiteral("SELECT * FROM tasks WHERE taskto1 = :name AND taskstat = :status "
                                                "ORDER BY startdate")
                               : QStringLiteral("SELECT * FROM tasks WHERE taskto1 = :name ORDER BY startdate"));
    q.bind("name", name);
    if (narrowed)
        q.bind("status", status);
    q.open();
    for (data::Query& row : q.rows())
        file.line(TaskReportLine(kind, ReadTaskReportRow(row), name));
}

} // namespace

void WriteTaskReport(data::Connection& db, const platform::Paths& paths, TaskReportKind kind, const QString& name,
                     const QString& status, const QTime& at)
{
    const QString fileName = TaskReportFileName(name, at);
    if (!PlainFileNamePart(name))
        throw platform::FileError(fileName, QStringLiteral("Cannot create file"),
                                  QStringLiteral("the name chosen is not a plain file name"));
    data::ReportFile file(paths, fileName, data::ReportFile::Replace);
    file.line(TaskReportHeader(kind));
    if (kind == TaskReportKind::Branch) {
        for (const QString& member : TaskReportStaff(db, name))
            writeTasksOf(db, file, kind, member, status);
    } else {
        writeTasksOf(db, file, kind, name, {});
    }
    file.close();
}

} // namespace tasks
