#pragma once
// The suite's shared server, which this program never stops, as a second
// server beside the program's own: a desk whose editions reach two servers
// that hold databases of one name.

#include "data/connection.h"

namespace stalledtest {

/** The suite's shared server as scripts/test exported it, read before the program's own replaced it; null without one. */
const data::ConnectionParams* SuiteServer();

} // namespace stalledtest
