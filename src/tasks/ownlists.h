#pragma once

#include "tasks/tasklist.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

namespace data {
class Connection;
class Query;
}

namespace tasks {

/**
 * The row rule of "Tasks assigned by me : Completed": column 9 is not
 * written, so it stays empty whatever the task's priority or urgency.
 */
TaskRowRule NoPriorityRule();

/**
 * The statements of the operator's own lists besides the default view:
 * the tasks the operator created, in progress and completed, the tasks
 * completed in the operator's slots, and the open tasks of the marquee.
 * Each is prepared once for the life of the screen; every value is bound.
 * None asks for an order: rows come as the server returns them. A status
 * without a value fails every status comparison the server makes. Each
 * method opens its statement and returns it standing on its first row.
 */
class OwnListsStatements
{
public:
    explicit OwnListsStatements(data::Connection& db);
    ~OwnListsStatements();
    OwnListsStatements(const OwnListsStatements&) = delete;
    OwnListsStatements& operator=(const OwnListsStatements&) = delete;

    /** Created by the operator, not completed as a whole; with a chosen person, one holding a slot. */
    data::Query& byMeInProgress(const QString& operatorName, const std::optional<QString>& chosen);
    /**
     * Created by the operator and completed as a whole or in slots 1 to 5
     * (in all fifteen when a person is chosen, who then holds a slot).
     */
    data::Query& byMeCompleted(const QString& operatorName, const std::optional<QString>& chosen);
    /** One-off tasks with a slot of the operator completed; with a chosen person, that creator's. */
    data::Query& toMeCompletedOneOff(const QString& operatorName, const std::optional<QString>& chosen);
    /** Recurring tasks with a slot of the operator completed or recurring past the task's end. */
    data::Query& toMeCompletedRecurring(const QString& operatorName, const std::optional<QString>& chosen);
    /** One-off tasks started by the stamp with an open slot of the operator, whatever the overall status. */
    data::Query& marqueeOneOff(const QString& operatorName, const QDateTime& stamp);
    /** Recurring tasks started by the stamp whose next occurrence in an open slot of the operator has come. */
    data::Query& marqueeRecurring(const QString& operatorName, const QDateTime& stamp);

    // The statements, with their values `:me`, `:chosen` and `:stamp`: for
    // measuring them against other clients.
    static QString byMeInProgressSql(bool chosen);
    static QString byMeCompletedSql(bool chosen);
    static QString toMeCompletedOneOffSql(bool chosen);
    static QString toMeCompletedRecurringSql(bool chosen);
    static QString marqueeOneOffSql();
    static QString marqueeRecurringSql();

private:
    struct Statements;
    std::unique_ptr<Statements> m_q;
};

} // namespace tasks
