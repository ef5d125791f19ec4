#pragma once

#include "tasks/tasklist.h"
#include "tasks/taskrules.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

namespace data {
class Connection;
class Query;
}

namespace tasks {

/** The items of the window combo `ComboBox292`, "All" first. */
QStringList FutureWindowItems();

/**
 * The window end of "Tasks In The Future": today plus the days the window
 * combo's text names ("30 Days" 30, "60 Days" 60, "90 Days" 90, "6 Months"
 * 182, "12 Months" 365), compared exactly. "All" and any other text (typed,
 * partly typed, empty) have none. A date lies within the window when it is
 * earlier than 00:00 on the window-end day.
 */
std::optional<QDate> FutureWindowEnd(const QString& windowText, const QDate& today);

/**
 * Column 8 of the operator's own recurring task: the next occurrence
 * (`recurdate`N) of the highest-numbered slot holding exactly the
 * operator's name, letter case counting, whether or not that slot is the
 * one that qualified; and the seen flag and last note left empty, as these
 * rows have none of their own. No slot of that exact name: column 8 empty.
 */
TaskRowRule OwnNextOccurrenceRule(const QString& operatorName, const QString& dateFormat);

/** Column 8 of a role's recurring task: the branch's next occurrence (its recurrence column). */
TaskRowRule BranchNextOccurrenceRule(const QString& recurColumn, const QString& dateFormat);

/**
 * The statements of "Tasks In The Future", each prepared once for the life
 * of the screen. Every value is bound; the only name built into a statement
 * is the branch recurrence column, from the fixed map of BranchColumnsFor.
 * The operator's own statements are picked by the window and the chosen
 * person from fixed texts. None asks for an order. Each method opens its
 * statement and returns it standing on its first row.
 */
class FutureStatements
{
public:
    explicit FutureStatements(data::Connection& db);
    ~FutureStatements();
    FutureStatements(const FutureStatements&) = delete;
    FutureStatements& operator=(const FutureStatements&) = delete;

    /** One-off tasks of the role starting after the stamp, not completed overall (a NULL status fails). */
    data::Query& roleOneOff(const QString& role, const QDateTime& stamp);
    /** The operator's open one-off tasks starting after the stamp and within the window. */
    data::Query& ownOneOff(const QString& operatorName, const QDateTime& stamp, const std::optional<QDate>& windowEnd,
                           const std::optional<QString>& chosen);
    /** Recurring tasks with a slot open for the operator whose next occurrence is ahead, before the end and within the window. */
    data::Query& ownRecurring(const QString& operatorName, const QDateTime& stamp,
                              const std::optional<QDate>& windowEnd, const std::optional<QString>& chosen);
    /** Recurring tasks of the role whose end and next occurrence at the branch are not past, the end after `recurdate1`. */
    data::Query& roleRecurring(const QString& recurColumn, const QString& role, const QDateTime& stamp);

    // The statements, with their values `:role`, `:stamp`, `:me`, `:windowend`
    // and `:chosen`: for measuring them against other clients.
    static QString roleOneOffSql();
    static QString ownOneOffSql(bool window, bool chosen);
    static QString ownRecurringSql(bool window, bool chosen);
    static QString roleRecurringSql(const QString& recurColumn);

private:
    struct Statements;
    std::unique_ptr<Statements> m_q;
};

} // namespace tasks
