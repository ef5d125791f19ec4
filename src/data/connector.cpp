/*
 * Hands out the connector's function table once its set-up has succeeded.
 */
#include "data/connector.h"

#include "data/error.h"

namespace data {

const Connector& connector()
{
    const Connector& opened = platform::lazyTable<Connector, DatabaseError>();
    // Zero is mysql_server_init's success; tested on every call, not just the first.
    if (opened.initialised != 0)
        throw DatabaseError(QStringLiteral("The database connection cannot start: the connector did not set up."));
    return opened;
}

} // namespace data
