/*
 * Reads and writes the free-text column of a user's row, found by name.
 */
#include "tasks/myideas.h"

#include "data/data.h"

namespace tasks {

QString ReadIdeas(data::Connection& db, const QString& userName)
{
    data::Query q(db, "SELECT myidea FROM users WHERE Name = :name");
    q.bind("name", userName);
    q.open();
    return q.eof() ? QString() : q.field("myidea").asString();
}

void SaveIdeas(data::Connection& db, const QString& userName, const QString& text)
{
    data::Query q(db, "UPDATE users SET myidea = :text WHERE Name = :name");
    q.bind("text", text).bind("name", userName);
    // An UPDATE adds no row, so a name without one stores nothing.
    q.execSql();
}

} // namespace tasks
