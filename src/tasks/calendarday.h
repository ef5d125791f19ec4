#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>
#include <utility>

namespace data {
class Connection;
class Query;
}

namespace tasks {

/**
 * The task calendar `mc11` of the task manager and the tasks due on the day
 * picked in it (TaskCalendar::mc11Click).
 */

/**
 * The review window of a picked day: later than 00:01 and earlier than
 * 23:59 of that day, both ends left out (so 00:01:00 and 23:59:00 are out,
 * 00:01:01 and 23:58:59 in).
 */
std::pair<QDateTime, QDateTime> DayReviewWindow(const QDate& day);

/** The window of a next occurrence on the picked day: later than 00:00:01 and earlier than 23:59:59. */
std::pair<QDateTime, QDateTime> OccurrenceWindow(const QDate& day);

/** The days the task calendar draws bold in this month (1 to 12): 3, 21 and 28 of April, bit d - 1 for day d. */
quint32 TaskCalendarBoldDays(unsigned month);

/**
 * The statements of the tasks due on a picked day, each prepared once for
 * the life of the screen. Every value is bound; the only names built into
 * a statement are the branch status and recurrence columns, from the fixed
 * map of tasks::BranchColumnsFor. Each method opens its statement and
 * returns it standing on its first row.
 */
class CalendarDayStatements
{
public:
    explicit CalendarDayStatements(data::Connection& db);
    ~CalendarDayStatements();
    CalendarDayStatements(const CalendarDayStatements&) = delete;
    CalendarDayStatements& operator=(const CalendarDayStatements&) = delete;

    /** One-off tasks of the role due for review that day, not completed at the branch (a NULL status fails); highest order first. */
    data::Query& roleOneOff(const QString& statColumn, const QString& role, const QDate& day);
    /** Recurring tasks of the role due for review that day whose next occurrence at the branch has come (NULL fails); highest order first. */
    data::Query& roleRecurring(const QString& recurColumn, const QString& role, const QDate& day,
                               const QDateTime& stamp);
    /** One-off tasks not completed, open for the operator in a slot, due for review that day. */
    data::Query& ownOneOff(const QString& operatorName, const QDate& day);
    /**
     * Recurring tasks not completed and started by the stamp, with a slot open
     * for the operator whose next occurrence falls on the day and before the
     * task's end (a NULL end fails).
     */
    data::Query& ownRecurring(const QString& operatorName, const QDate& day, const QDateTime& stamp);

    // The statements, with their values `:role`, `:from`, `:to`, `:stamp` and
    // `:me`: for measuring them against other clients.
    static QString roleOneOffSql(const QString& statColumn);
    static QString roleRecurringSql(const QString& recurColumn);
    static QString ownOneOffSql();
    static QString ownRecurringSql();

private:
    struct Statements;
    std::unique_ptr<Statements> m_q;
};

} // namespace tasks
