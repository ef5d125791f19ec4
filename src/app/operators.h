#pragma once

#include <QStringList>

namespace data {
class Connection;
}

namespace app {

/** The order of EnabledOperatorNames: as the server returns the rows, or by name. */
enum class OperatorOrder { AsStored, ByName };

/**
 * The names (`users`.`name`) of the operators whose right 1 "Login Enabled"
 * is granted: their stored rights string begins with "1". The task pickers,
 * the task list's person filter and the report screen's cashier lists offer
 * these names.
 */
QStringList EnabledOperatorNames(data::Connection& db, OperatorOrder order);

} // namespace app
