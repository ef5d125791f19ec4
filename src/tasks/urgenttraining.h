#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>

namespace data {
class Connection;
class Query;
}

namespace tasks {

/**
 * The review window of "Urgent Tasks": a task is in it when its `revdate`
 * is later than `after` and earlier than `before`, both strictly, so a
 * review at exactly 00:01 on the first day or at 23:59 on the second is
 * out, and a task without a review date is never in it.
 */
struct ReviewWindow
{
    QDateTime after, before;
};

/** The window from the workstation's date: today plus 3 days at 00:01:00 to today plus 4 days at 23:59:00. */
ReviewWindow ReviewWindowFrom(const QDate& today);

/**
 * The statements of "Urgent Tasks" and "Training Tasks", each prepared once
 * for the life of the screen. Every value is bound and none asks for an
 * order: the rows come as the server returns them. A task whose `taskstat`
 * is NULL fails `taskstat` <> "Completed" and is never listed. Names are
 * compared by the server, as in the other lists. Each method opens its
 * statement and returns it standing on its first row.
 */
class UrgentTrainingStatements
{
public:
    explicit UrgentTrainingStatements(data::Connection& db);
    ~UrgentTrainingStatements();
    UrgentTrainingStatements(const UrgentTrainingStatements&) = delete;
    UrgentTrainingStatements& operator=(const UrgentTrainingStatements&) = delete;

    /** The tasks the operator created, not completed as a whole, in the review window. */
    data::Query& createdUrgent(const QString& operatorName, const ReviewWindow& window);
    /** The tasks with a slot of the operator not completed, not completed as a whole, in the review window. */
    data::Query& assignedUrgent(const QString& operatorName, const ReviewWindow& window);
    /**
     * The training tasks (`train` "Y") the operator created or holds a slot
     * in that is not completed, not completed as a whole: one row a task
     * however many places the operator holds in it.
     */
    data::Query& training(const QString& operatorName);

    // The statements, with their values `:me`, `:after` and `:before`: for
    // measuring them against other clients.
    static QString createdUrgentSql();
    static QString assignedUrgentSql();
    static QString trainingSql();

private:
    struct Statements;
    std::unique_ptr<Statements> m_q;
};

} // namespace tasks
