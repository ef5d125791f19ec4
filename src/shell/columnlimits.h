#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

namespace data {
class Connection;
}
namespace ui {
class Edit;
}

namespace shell {

/** A text box and the column of the table its text is stored in. */
using BoxColumn = std::pair<ui::Edit*, const char*>;

/**
 * Gives each box the length of the column its text is stored in as its
 * limit, so the operator cannot type or paste more than the database keeps;
 * a box with a shorter limit of its own keeps it.
 */
void LimitToColumns(data::Connection& db, const QString& table, std::initializer_list<BoxColumn> boxes);

} // namespace shell
