/*
 * Creates task rows and works out the dates on which recurring tasks fall. CreateTask takes an IR
 * number if asked, inserts the row through insertNewTaskRow and then has LinkBack record the new
 * id in the parent; the order matters because the row carries the number and the parent needs the
 * new key. The date functions touch no database: FirstOccurrence moves a start onto its first
 * fitting day, NextOccurrence moves an occurrence on by its option. CreateTask does not work out
 * the first occurrence itself but stores the one NewTask brings.
 */
#include "tasks/newtask.h"

#include "data/branchcounter.h"
#include "data/data.h"
#include "tasks/taskrules.h"
#include "ui/wholenumber.h"

#include <algorithm>
#include <stdexcept>

namespace tasks {

namespace {

/** The branches whose role-task columns a new task fills, as operators' branches are named. */
const char* const NewTaskBranches[] = {"Korvash", "Dravell", "Fenrock", "Saltrey", "Brimhollow", "Workshop",
                                       "Head Office"};

/** The most links a task holds each way. */
constexpr int LinkColumns = 10;

/** A date-time as the task columns hold it: to the second. */
QDateTime toSecond(const QDateTime& at)
{
    // The milliseconds are dropped, not rounded: 10:15:30.900 becomes 10:15:30.
    const QTime t = at.time();
    return QDateTime(at.date(), QTime(t.hour(), t.minute(), t.second()));
}

// Gathers column names and their values side by side, so the two cannot get out of step, and joins
// them into one INSERT.
qint64 insertNewTaskRow(data::Connection& db, const NewTask& task, const QString& irnr)
{
    QStringList columns, values;
    // Bound values in column order: each named ":c<column>".
    std::vector<std::pair<QString, data::Value>> bound;
    // The column's name also serves as its parameter's name, so a column may be added only once.
    // It goes into the statement as plain text and must come from the code, not from input.
    const auto value = [&](const QString& column, data::Value v) {
        columns << column;
        values << QLatin1Char(':') + column;
        bound.emplace_back(column, std::move(v));
    };
    // Nothing is bound here: the server fills in its own clock, whatever the workstation's says.
    const auto serverTime = [&](const QString& column) {
        columns << column;
        values << QStringLiteral("CURRENT_TIMESTAMP");
    };
    const QString yes = QStringLiteral("Y");
    const QDateTime first = toSecond(task.firstOccurrence);

    value(QStringLiteral("taskfrom"), task.from);
    // A list shorter than the slots is fine, as value() gives an empty text past its end.
    for (int slot = 1; slot <= SlotCount; ++slot)
        value(QStringLiteral("taskto%1").arg(slot), task.to.value(slot - 1));
    value(QStringLiteral("description"), task.summary);
    value(QStringLiteral("recur"), QString::fromLatin1(task.recurrence ? "1" : "0"));
    // The option's number picks the letter: DayOfMonth is 3, so `recurd` gets "1" and the other
    // eight "0". A one-off task has "0" in all nine and in `recur`.
    for (int option = 0; option < RecurrenceCount; ++option)
        value(QStringLiteral("recur") + QChar(u'a' + option),
              QString::fromLatin1(task.recurrence && int(*task.recurrence) == option ? "1" : "0"));
    value(QStringLiteral("startdate"), toSecond(task.start));
    value(QStringLiteral("enddate"), toSecond(task.end));
    value(QStringLiteral("revdate"), toSecond(task.review));
    value(QStringLiteral("taskprior"), task.priority);
    value(QStringLiteral("taskstat"), task.status);
    value(QStringLiteral("taskfull"), TildeText(task.details));
    serverTime(QStringLiteral("taskdate"));
    serverTime(QStringLiteral("statusday"));
    for (int slot = 1; slot <= SlotCount; ++slot)
        serverTime(QStringLiteral("task%1date").arg(slot));
    // Every slot's first occurrence, 11 to 15 too: a slot without one is never due.
    for (int slot = 1; slot <= SlotCount; ++slot)
        value(QStringLiteral("recurdate%1").arg(slot), first);
    // Head office with the other branches: a branch without its columns never sees a role task.
    for (const char* branch : NewTaskBranches) {
        // The result is used without a test, so each name in NewTaskBranches must be one
        // BranchColumnsFor knows.
        const std::optional<BranchColumns> c = BranchColumnsFor(QString::fromLatin1(branch));
        value(c->recur, first);
        value(c->stat, QString());
    }
    value(QStringLiteral("recurday"), task.recurDay);
    value(QStringLiteral("recdayofweek"), task.recurWeekday);
    value(QStringLiteral("recurgam"), task.recurMonths);
    value(QStringLiteral("taskorder"), TaskOrder(task.userBranch));
    value(QStringLiteral("taskby"), task.userName);
    value(QStringLiteral("taskuser"), task.userName);
    for (int slot = 1; slot <= SlotCount; ++slot)
        value(QStringLiteral("newt%1").arg(slot), yes);
    value(QStringLiteral("newtf"), yes);
    // Empty when no number was requested, which keeps the task out of the IR views.
    value(QStringLiteral("irnr"), irnr);
    value(QStringLiteral("linkup1"), task.linkTo);
    value(QStringLiteral("train"), QString::fromLatin1(task.training ? "Y" : "N"));

    data::Query q(db, QStringLiteral("INSERT INTO tasks (%1) VALUES (%2)")
                          .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    for (const auto& [column, v] : bound)
        q.bind(column, v);
    q.execSql();
    return q.lastInsertId();
}

} // namespace

int WeekdayNumber(const QString& name)
{
    static const QStringList days = {QStringLiteral("Monday"), QStringLiteral("Tuesday"), QStringLiteral("Wednesday"),
                                     QStringLiteral("Thursday"), QStringLiteral("Friday"), QStringLiteral("Saturday"),
                                     QStringLiteral("Sunday")};
    // indexOf gives -1 for an unknown name, hence 0. The other results match QDate::dayOfWeek, so
    // they can be compared with it directly.
    return int(days.indexOf(name)) + 1;
}

QDateTime FirstOccurrence(const QDateTime& start, std::optional<Recurrence> option, int day, int weekday)
{
    QDate d = start.date();
    if (option) {
        switch (*option) {
        case Recurrence::EveryWeekday:
            // The series' own first day: a weekend start moves to the Monday.
            if (d.dayOfWeek() == Qt::Saturday)
                d = d.addDays(2);
            else if (d.dayOfWeek() == Qt::Sunday)
                d = d.addDays(1);
            break;
        case Recurrence::EveryDayExceptSunday:
            if (d.dayOfWeek() == Qt::Sunday)
                d = d.addDays(1);
            break;
        case Recurrence::DayOfMonth:
            // Tested before the walk below, which would never meet a day such as 32.
            if (day < 1 || day > 31)
                throw std::invalid_argument("no day of the month " + std::to_string(day));
            // A month without the day is passed over, not cut short: day 30 from 31 January gives
            // 30 March.
            while (d.day() != day)
                d = d.addDays(1);
            break;
        case Recurrence::LastDayOfMonth:
        case Recurrence::Monthly:
            d = QDate(d.year(), d.month(), d.daysInMonth());
            break;
        case Recurrence::EveryNamedWeekday:
            if (weekday < 1 || weekday > 7)
                throw std::invalid_argument("no weekday " + std::to_string(weekday));
            // Adding 7 keeps the remainder from going negative: from a Wednesday to Monday is (1 -
            // 3 + 7) % 7 = 5 days. A start already on the weekday stays.
            d = d.addDays((weekday - d.dayOfWeek() + 7) % 7);
            break;
        case Recurrence::Weekly:
            d = d.addDays((Qt::Sunday - d.dayOfWeek() + 7) % 7);
            break;
        // The start is itself the first occurrence.
        case Recurrence::EveryDay:
        case Recurrence::EveryMonths:
            break;
        }
    }
    return QDateTime(d, start.time());
}

std::optional<Recurrence> TickedRecurrence(const std::array<bool, RecurrenceCount>& ticked)
{
    for (int i = 0; i < RecurrenceCount; ++i)
        if (ticked[std::size_t(i)])
            return Recurrence(i);
    return std::nullopt;
}

namespace {

QDate lastDayOfMonth(const QDate& d)
{
    return QDate(d.year(), d.month(), d.daysInMonth());
}

/** One day on, then on past every weekend day `skip` names. */
QDate dayOnSkipping(const QDate& d, bool (*skip)(int dayOfWeek))
{
    QDate next = d.addDays(1);
    // From a Friday with both weekend days skipped, this passes Saturday and Sunday and stops on
    // Monday. `skip` must let some weekday through, or the loop has no end.
    while (skip(next.dayOfWeek()))
        next = next.addDays(1);
    return next;
}

} // namespace

QDateTime NextOccurrence(const QDateTime& at, const RecurrenceChoice& choice, NextDateCase nextCase)
{
    if (!choice.option)
        return at;
    const bool otherStatus = nextCase == NextDateCase::OtherStatus;
    QDate d = at.date();
    switch (*choice.option) {
    case Recurrence::EveryDay:
        d = d.addDays(1);
        break;
    case Recurrence::EveryWeekday:
        d = dayOnSkipping(d, [](int w) { return w == Qt::Saturday || w == Qt::Sunday; });
        break;
    case Recurrence::EveryDayExceptSunday:
        d = dayOnSkipping(d, [](int w) { return w == Qt::Sunday; });
        break;
    case Recurrence::DayOfMonth: {
        // addMonths already cuts to a shorter month, so 31 January becomes 28 February in a common
        // year.
        d = d.addMonths(1);
        if (otherStatus)
            break;
        // Read only after the other-status case has left, so the day box's text does not matter
        // there.
        const int day = ui::wholeNumber(choice.day);
        if (day < 1 || day > 31)
            throw std::runtime_error(QStringLiteral("'%1/%2/%3' is not a valid date")
                                         .arg(day).arg(d.month()).arg(d.year()).toStdString());
        // Starts from the chosen day again, so a short month does not pull later ones down: with
        // day 31, 28 February is followed by 31 March.
        d = QDate(d.year(), d.month(), std::min(day, d.daysInMonth()));
        break;
    }
    case Recurrence::LastDayOfMonth:
    case Recurrence::Monthly:
        d = lastDayOfMonth(d.addMonths(1));
        break;
    case Recurrence::EveryMonths:
        d = d.addMonths(ui::wholeNumber(choice.months));
        break;
    case Recurrence::EveryNamedWeekday: {
        d = d.addDays(7);
        if (otherStatus)
            break;
        // Monday to Sunday tested in turn: a day that is not the chosen one steps on to the next.
        static const char* const upperDays[] = {"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY",
                                                "FRIDAY", "SATURDAY", "SUNDAY"};
        // Upper case on both sides, so the case of the box's text does not matter here, unlike in
        // WeekdayNumber.
        const QString chosen = choice.weekday.toUpper();
        for (int w = 1; w <= 7; ++w)
            if (d.dayOfWeek() == w && chosen != QLatin1String(upperDays[w - 1]))
                d = d.addDays(1);
        break;
    }
    case Recurrence::Weekly:
        if (!otherStatus)
            d = d.addDays(7);
        break;
    }
    return QDateTime(d, at.time());
}

CreatedTask CreateTask(data::Connection& db, const NewTask& task, int year)
{
    CreatedTask made;
    if (task.requestIr)
        made.irnr = IrNumberText(data::TakeBranchCounter(db, data::BranchCounter::nextir), year);
    // The new id is this insert's own key, whoever else files a task of the same creator and summary meanwhile.
    made.id = insertNewTaskRow(db, task, made.irnr);
    bool isId = false;
    // An empty or non-numeric text leaves isId false, and linkColumn stays 0. The insert has
    // already put the parent's id into the new row's `linkup1`, so this step makes the link
    // two-way: new task 50 linked to 12 holds "12", and task 12 receives "50".
    const qint64 parent = task.linkTo.toLongLong(&isId);
    if (isId)
        made.linkColumn = LinkBack(db, parent, made.id);
    return made;
}

int LinkBack(data::Connection& db, qint64 parentId, qint64 childId)
{
    for (int n = 1; n <= LinkColumns; ++n) {
        const QString column = QStringLiteral("linkup%1").arg(n);
        // A column name cannot be bound, so arg() puts it in at all three places. Test and write
        // are one statement, leaving no gap in which another operator could fill the column.
        data::Query q(db, QStringLiteral("UPDATE tasks SET %1 = :child WHERE tranid = :parent AND (%1 IS NULL OR %1 = '')")
                              .arg(column));
        q.bind("child", QString::number(childId)).bind("parent", parentId);
        // No changed row means the column is taken or the parent is missing, so the next is tried.
        // With `linkup1` and `linkup2` filled, the third pass writes and returns 3.
        if (q.execSql() > 0)
            return n;
    }
    return 0;
}

} // namespace tasks
