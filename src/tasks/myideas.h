#pragma once

#include <QString>

namespace data {
class Connection;
}

namespace tasks {

/** The "My Ideas" page's text of the operator of that name (`users`.`myidea`); empty when none. */
QString ReadIdeas(data::Connection& db, const QString& userName);

/** Stores the whole text as the operator's ideas, line breaks kept; an empty text is stored empty. */
void SaveIdeas(data::Connection& db, const QString& userName, const QString& text);

} // namespace tasks
