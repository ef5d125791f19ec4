#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace data {
class Connection;
class Query;
}

namespace tasks {

/**
 * The two views of what the operator has not looked at: "New Tasks", by
 * the opened flags (`comadd1`..`comadd15`, `comaddf`), which only an
 * opening sets, and "Updated Tasks", by the seen flags (`newt1`..`newt15`,
 * `newtf`), which a note of another participant empties.
 */
enum class Unread { NotOpened, NotSeen };

/**
 * The statements of the two views, each prepared once for the life of the
 * screen. A task is listed when at least one role the operator holds in it
 * is open and its flag is NULL: a slot N whose `taskto`N is the operator,
 * open while `taskstat`N is NULL or not "Completed"; the creator
 * (`taskfrom`), open while the overall `taskstat` is NULL or not
 * "Completed". Each slot is judged by its own columns alone. One row a task
 * however many roles match, in the server's order. With a chosen person
 * only the tasks that person created. Names are compared by the server, as
 * in the other lists (letter case not counting).
 */
class NewUpdatedStatements
{
public:
    explicit NewUpdatedStatements(data::Connection& db);
    ~NewUpdatedStatements();
    NewUpdatedStatements(const NewUpdatedStatements&) = delete;
    NewUpdatedStatements& operator=(const NewUpdatedStatements&) = delete;

    /** Opens the view's statement for the operator and returns it standing on its first row. */
    data::Query& open(Unread which, const QString& operatorName, const std::optional<QString>& chosen);

    /** The statement, with its values `:me` and `:chosen`: for measuring it against other clients. */
    static QString sql(Unread which, bool chosen);

private:
    struct Statements;
    std::unique_ptr<Statements> m_q;
};

} // namespace tasks
