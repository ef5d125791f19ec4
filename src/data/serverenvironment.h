#pragma once

#include "data/connection.h"

#include <QString>

namespace data {

/**
 * The connection to a private server started by scripts/dbserver, from the
 * variables `scripts/dbserver env` prints (BRANNOCK_DB_SOCKET or
 * BRANNOCK_DB_PORT, BRANNOCK_DB_USER, BRANNOCK_DB_PASSWORD_FILE, and for a
 * server of its own certificate BRANNOCK_DB_SSL_CA, the CA that verifies it
 * over TCP). Used by the tests, the benchmarks and the small tools; the
 * program itself connects with the edition's settings.
 *
 * Throws std::runtime_error naming the missing variable or unreadable file
 * (never the password).
 */
ConnectionParams privateServerParams(const QString& database);

/** The number of nodes of the private cluster that `scripts/dbserver cluster-env` describes; 0 when none is set. */
int privateClusterNodes();

/**
 * The connection to node (1..privateClusterNodes()) of a private Galera
 * cluster started by `scripts/dbserver cluster-start`, from the variables
 * `scripts/dbserver cluster-env` prints. Throws like privateServerParams.
 */
ConnectionParams privateClusterParams(int node, const QString& database);

} // namespace data
