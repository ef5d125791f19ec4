#pragma once

#include "data/connection.h"

#include <QString>

#include <optional>

namespace tools {

/**
 * The connection the program's login opens, for the tools run on a
 * workstation: edition.ini of the program folder (BRANNOCK_PROGRAM_DIR, else
 * the current folder), its account, TLS and socket settings, the host HOST
 * or else `LanDbHost` (port 84 for `LanDbHost`, 3306 for any other), and the
 * database as the login's database box names it ("demo" is qdm). Throws
 * std::runtime_error when the folder has no edition.ini or it names no host.
 */
data::ConnectionParams editionConnection(const std::optional<QString>& host, const QString& databaseBox);

} // namespace tools
