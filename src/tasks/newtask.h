#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace data {
class Connection;
}

namespace tasks {

/** The nine recurrence options, in the order of their columns `recura` to `recuri`. */
enum class Recurrence {
    EveryDay,             ///< "Every Day"
    EveryWeekday,         ///< "Every Weekday", Monday to Friday
    EveryDayExceptSunday, ///< "Every Day Except Sunday"
    DayOfMonth,           ///< " Day" N of every month
    LastDayOfMonth,       ///< "Last day of every month"
    EveryNamedWeekday,    ///< "Every" Monday, Tuesday, ...
    EveryMonths,          ///< "Every" N "Months"
    Weekly,               ///< "Weekly", on Sundays
    Monthly,              ///< "Monthly", on the month's last day
};
inline constexpr int RecurrenceCount = 9;

/** "Monday" 1 to "Sunday" 7 (exactly as the weekday box lists them); 0 for any other text. */
int WeekdayNumber(const QString& name);

/**
 * The first occurrence of a new task starting at `start`: the start itself
 * for a one-off task (no option), moved forward by the option otherwise, at
 * the start's time. `day` (1 to 31) serves DayOfMonth, `weekday` (1 Monday
 * to 7 Sunday) EveryNamedWeekday; either out of range there throws
 * std::invalid_argument, as no such day exists.
 */
QDateTime FirstOccurrence(const QDateTime& start, std::optional<Recurrence> option, int day, int weekday);

/** Which move of the next-date rule an occurrence takes. */
enum class NextDateCase {
    Completing,     ///< an occurrence completed on save
    OtherStatus,    ///< another status given to an occurrence on save
    NextRecurrence, ///< "Start Next Recurrence"
};

/** A recurring task's option with its boxes' texts, as the editor holds them. */
struct RecurrenceChoice
{
    std::optional<Recurrence> option; ///< none: the date stays
    QString day;                      ///< the day box, for DayOfMonth
    QString weekday;                  ///< the weekday box, for EveryNamedWeekday
    QString months;                   ///< the months box, for EveryMonths
};

/** The first of the nine ticked boxes (`recura` to `recuri` order), none when no box is ticked. */
std::optional<Recurrence> TickedRecurrence(const std::array<bool, RecurrenceCount>& ticked);

/**
 * The occurrence after `at` by the recurrence option, at the same time of
 * day. A completion and the next recurrence move alike:
 * - EveryDay one day; EveryWeekday one day, past Saturday and Sunday;
 *   EveryDayExceptSunday one day, past Sunday;
 * - DayOfMonth one month, then day N of that month, or its last day when
 *   the month is shorter (so day 30 from 30 January gives 28 February, then
 *   30 March);
 * - LastDayOfMonth and Monthly the last day of the next month;
 *   EveryMonths N months (a shorter month's last day);
 * - EveryNamedWeekday the first day of the chosen weekday seven or more days
 *   on (an unknown weekday text walks on to the Monday); Weekly seven days.
 * Another status moves DayOfMonth one month and no more, EveryNamedWeekday
 * seven days and no more, and Weekly not at all.
 * A day or months box that holds no whole number where it is used, or a day
 * outside 1 to 31, throws std::runtime_error with the conversion message:
 * the caller has written nothing yet.
 */
QDateTime NextOccurrence(const QDateTime& at, const RecurrenceChoice& choice, NextDateCase nextCase);

/** What a new task's row is made of, as the new task form gathers it. */
struct NewTask
{
    QString from;      ///< `taskfrom`
    QStringList to;    ///< `taskto1` to `taskto15`; a missing slot is the empty text
    QString summary;   ///< `description`
    std::optional<Recurrence> recurrence; ///< none: a one-off task
    QString recurDay, recurWeekday, recurMonths;
    QDateTime start, end, review;
    QDateTime firstOccurrence;
    QString priority, status;
    QStringList details; ///< `taskfull`, one entry a line
    bool training = false;
    bool requestIr = false;
    /** The task it is linked to (the id "Link" put on the form), or empty. */
    QString linkTo;
    QString userName, userBranch;
};

/** What creating a task did. */
struct CreatedTask
{
    qint64 id = 0;
    QString irnr;        ///< empty when none was requested
    int linkColumn = 0;  ///< the parent's `linkup` column that took the new id; 0 none
};

/**
 * Creates the task: takes an IR number when requested (before the insert,
 * so a failing insert leaves a gap), inserts the row with the server's time
 * in its creation, status and slot times, and links it back into its
 * parent. `year` is the workstation's year, for the IR number.
 */
CreatedTask CreateTask(data::Connection& db, const NewTask& task, int year);

/**
 * Writes `childId` into the first empty one of `linkup1` to `linkup10` of
 * task `parentId`: one conditional statement a column, in order, each
 * writing only while its column is still empty, so tasks linked at the same
 * moment take a column each. Returns the column's number, 0 when all ten
 * are taken (or the task does not exist).
 */
int LinkBack(data::Connection& db, qint64 parentId, qint64 childId);

} // namespace tasks
