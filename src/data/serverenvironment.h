#pragma once

#include "data/connection.h"

#include <QString>

namespace data {

/**
 * The connection to a private server started by scripts/dbserver, from the
 * variables `scripts/dbserver env` prints (BRANNOCK_DB_SOCKET or
 * BRANNOCK_DB_PORT, BRANNOCK_DB_USER, BRANNOCK_DB_PASSWORD_FILE). Used by the
 * tests, the benchmarks and the small tools; the program itself connects with
 * the edition's settings.
 *
 * Throws std::runtime_error naming the missing variable or unreadable file
 * (never the password).
 */
ConnectionParams privateServerParams(const QString& database);

} // namespace data
