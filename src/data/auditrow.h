#pragma once

#include <QString>

namespace data {

class Connection;

/** Who and where an audit row is written for: the login state and the current member. */
struct AuditContext
{
    QString user;   ///< the operator's name; before a login has succeeded, the name typed
    QString mac;    ///< the workstation id
    QString member; ///< the current member number, empty when the action concerns no member
};

/**
 * Inserts one `accesslog` row: `User`, `Member` and `mac` from the context,
 * `Date` the server's current timestamp (never the workstation's clock) and
 * the description. Returns the new row's `tranid`.
 */
qint64 WriteAuditRow(Connection& db, const AuditContext& context, const QString& description);

} // namespace data
