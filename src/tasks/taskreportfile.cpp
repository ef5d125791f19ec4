/*
 * Writes a CSV report of tasks, for one name or for the staff of a whole branch. WriteTaskReport
 * checks the name, opens the file, writes the header and then runs one query for each name listed;
 * each row becomes an OpenedTask and then a single line of text. The people, branch and staff
 * lists come from small one-column queries that share a helper. Header and line are built apart,
 * so their fields must be kept in the same order and number.
 */
#include "tasks/taskreportfile.h"

#include "data/data.h"
#include "data/reportfile.h"
#include "platform/fileerror.h"
#include "platform/plainname.h"

namespace tasks {

namespace {

/** The options that are worded: `recura` to `recurg`; "Weekly" and "Monthly" are not. */
constexpr std::size_t WordedOptions = 7;

/** The zero date a date never set reads as. */
const QDate ZeroDate(1899, 12, 30);

// An unset date prints as "30/12/1899", and reportTime gives "00:00:00" beside it, so the column
// is never blank.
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

// The wordings stand in the order of `task.options`, and the last one ticked wins: with the first
// and fourth both "1" and a day of 15, the result is "Day 15 of every month". A new wording needs
// its place in this order and a higher WordedOptions.
QString RecurrenceWording(const OpenedTask& task)
{
    const QString wordings[] = {
        QStringLiteral("Every Day"),
        QStringLiteral("Every Weekday"),
        QStringLiteral("Every Day Except Sunday"),
        QStringLiteral("Day ") + task.recurDay + QStringLiteral(" of every month"),
        QStringLiteral("Last Day of every month"),
        QStringLiteral("Every ") + task.recurWeekday,
        QStringLiteral("Every ") + task.recurMonths + QStringLiteral(" Months"),
    };
    QString wording;
    for (std::size_t i = 0; i < WordedOptions; ++i)
        if (task.options[i] == QLatin1String("1"))
            wording = wordings[i];
    return wording;
}

QDateTime NextRecurrenceFor(const OpenedTask& task, const QString& name)
{
    // Testing before the decrement lets the unsigned index run from the last slot down to 0
    // without wrapping. A name held in slots 2 and 5 returns nextOccurrence[4].
    for (std::size_t i = task.to.size(); i-- > 0;)
        if (task.to[i] == name)
            return task.nextOccurrence[i];
    return task.nextOccurrence[0];
}

QString TaskReportLine(TaskReportKind kind, const OpenedTask& task, const QString& name)
{
    // Used twice: the next recurrence is printed with its own date but the start's time of day.
    const QString startTime = reportTime(task.start);
    const QString dates = reportDate(task.start) + QLatin1Char(' ') + startTime + QStringLiteral(" , ")
                          + reportDate(task.end) + QLatin1Char(' ') + reportTime(task.end) + QStringLiteral(" , ")
                          + data::ReportValue(task.recur) + QStringLiteral(" , ")
                          + reportDate(NextRecurrenceFor(task, name)) + QLatin1Char(' ') + startTime + QLatin1Char(',')
                          + RecurrenceWording(task);
    QString line = data::ReportValue(task.from) + QLatin1Char(',');
    // The extra field goes straight after "Task From", matching the second column of the branch
    // header.
    if (kind == TaskReportKind::Branch)
        line += data::ReportValue(task.to[0]) + QLatin1Char(',');
    // The description is typed free text: commas, quotes and line breaks are common in it.
    return data::FieldBlanksInsideQuotes(line + data::ReportValue(task.description) + QLatin1Char(',') + dates);
}

// The date 1 January 2000 only fills the QDateTime and does not reach the name: "Accounts" at
// 09:07:03 ends in "Task_Accounts_9_7_3.csv". With no date in it, the same name and time on
// another day give the same file name.
QString TaskReportFileName(const QString& name, const QTime& at)
{
    return QString::fromLatin1(data::ReportsFolder) + QStringLiteral("Task_") + name + QLatin1Char('_')
           + data::StampText(QDateTime(QDate(2000, 1, 1), at), data::Stamp::HourMinuteSecond)
           + QStringLiteral(".csv");
}

// The ".." test looks anywhere in the text, so "A..B" is refused too.
bool PlainFileNamePart(const QString& name)
{
    // A plain name, and one that cannot name a drive or a stream either.
    return platform::IsPlainName(name) && !name.contains(QLatin1Char(':')) && !name.contains(QStringLiteral(".."));
}

namespace {

/** The first column of every row of the query, opened here. */
QStringList firstColumnOf(data::Query& q)
{
    // Parameters must be bound before the query is handed over, as TaskReportStaff does with the
    // branch.
    q.open();
    QStringList values;
    for (data::Query& row : q.rows())
        values << row.field(0).asString();
    return values;
}

} // namespace

QStringList TaskReportPeople(data::Connection& db)
{
    data::Query q(db, "SELECT Name FROM users ORDER BY Name");
    return firstColumnOf(q);
}

QStringList TaskReportBranches(data::Connection& db)
{
    data::Query q(db, "SELECT branchname FROM branch");
    return firstColumnOf(q);
}

QStringList TaskReportStaff(data::Connection& db, const QString& branch)
{
    data::Query q(db, "SELECT Name FROM users WHERE LidNo LIKE '1%' AND Branch = :branch ORDER BY Name");
    q.bind("branch", branch);
    return firstColumnOf(q);
}

namespace {

/** The lines of the tasks whose first assignee is the name, by start, the status narrowing them when given. */
void writeTasksOf(data::Connection& db, data::ReportFile& file, TaskReportKind kind, const QString& name,
                  const QString& status)
{
    // Decides both the statement and the binding: `:status` stands only in the narrowed text, so
    // the two must keep to this one test.
    const bool narrowed = !status.isEmpty() && status != QLatin1String("All");
    data::Query q(db, narrowed ? QStringLiteral("SELECT * FROM tasks WHERE taskto1 = :name AND taskstat = :status "
                                                "ORDER BY startdate")
                               : QStringLiteral("SELECT * FROM tasks WHERE taskto1 = :name ORDER BY startdate"));
    q.bind("name", name);
    if (narrowed)
        q.bind("status", status);
    q.open();
    for (data::Query& row : q.rows())
        file.line(TaskReportLine(kind, OpenedTaskFrom(row, QString()), name));
}

} // namespace

// The file name is made first because the error carries it, and the name is checked before
// ReportFile is constructed, so a refused name neither creates nor empties a file. For a branch,
// `name` is the branch's, and the staff's names reach only the queries and lines.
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
        // Lines are grouped by staff member and sorted by start date only within each group; a
        // branch without staff leaves a file with just the header.
        for (const QString& member : TaskReportStaff(db, name))
            writeTasksOf(db, file, kind, member, status);
    } else {
        // A person's or role's report passes an empty status, so the `status` argument has no
        // effect here and tasks of every status are listed.
        writeTasksOf(db, file, kind, name, {});
    }
    file.close();
}

} // namespace tasks
