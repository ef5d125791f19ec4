#pragma once

#include <QString>

namespace data {

class Connection;

/** The table that holds the database's identity (schema/01-dbidentity.sql): one row, written when it is made. */
inline constexpr char DatabaseIdentityTable[] = "dbidentity";

/**
 * Which database a connection reached, whatever name or socket reached it:
 * the value the database holds in DatabaseIdentityTable, and the server's
 * own name for itself. A copy of the database restored on another server
 * carries the same value, on a server of another name.
 */
struct DatabaseIdentity
{
    /** The database's value; empty when it has none (a database not yet upgraded). */
    QString database;
    /** The server's: "@@hostname:@@port @@datadir", the same over its socket and every name of its host. */
    QString server;

    bool operator==(const DatabaseIdentity&) const = default;
};

/** Asks the server (Connection::identity() keeps it for the connection). Throws DatabaseError. */
DatabaseIdentity ReadDatabaseIdentity(Connection& db);

} // namespace data
