#pragma once

#include "tasks/personfilter.h"
#include "tasks/tasklist.h"
#include "tasks/taskrules.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

namespace data {
class Connection;
class Query;
}

namespace tasks {

/** The start stamp the task lists bind: the moment, to the second. */
QDateTime StartStamp(const QDateTime& now);

/** The end of today that bounds the personal one-off tasks: today at 23:59:00. */
QDateTime EndOfToday(const QDate& today);

/**
 * The own-slot test of the personal one-off tasks: a row is kept when one
 * of its slots holds exactly the operator's name (letter case counting)
 * with a status other than "Completed" (none counts as open). The server
 * matches names without regard to case; this test does not.
 */
TaskRowRule OwnOpenSlotRule(const QString& operatorName);

/**
 * The statements of "Tasks assigned to me : In Progress", each prepared
 * once for the life of the screen (and again after the connection was
 * opened anew). Every value is bound; the only name built into a statement
 * is a branch column, and that comes from the fixed map of
 * BranchColumnsFor. Each method opens its statement and returns it
 * standing on its first row.
 */
class AssignedToMeStatements
{
public:
    explicit AssignedToMeStatements(data::Connection& db);
    ~AssignedToMeStatements();
    AssignedToMeStatements(const AssignedToMeStatements&) = delete;
    AssignedToMeStatements& operator=(const AssignedToMeStatements&) = delete;

    /** One-off tasks of the role that have started and are not completed at the branch (a NULL status fails). */
    data::Query& roleOneOff(const BranchColumns& branch, const QString& role, const QDateTime& stamp);
    /** Recurring tasks of the role that have started and whose next occurrence at the branch has come. */
    data::Query& roleRecurring(const BranchColumns& branch, const QString& role, const QDateTime& stamp);
    /** One-off tasks open for the operator in a slot that start before the end of today, oldest first. */
    data::Query& personalOneOff(const QString& operatorName, const QDateTime& endOfToday,
                                const std::optional<QString>& chosen);
    /** Recurring tasks whose next occurrence in a slot open for the operator has come and is before their end. */
    data::Query& personalRecurring(const QString& operatorName, const QDateTime& stamp,
                                   const std::optional<QString>& chosen);

    // The statements, with their values `:role`, `:stamp`, `:me`, `:endofday`
    // and `:chosen`: for measuring them against other clients.
    static QString roleOneOffSql(const QString& statColumn);
    static QString roleRecurringSql(const QString& recurColumn);
    static QString personalOneOffSql(bool chosen);
    static QString personalRecurringSql(bool chosen);

private:
    struct Statements;
    std::unique_ptr<Statements> m_q;
};

} // namespace tasks
