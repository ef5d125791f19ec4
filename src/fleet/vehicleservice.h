#pragma once

#include <QString>

namespace data {
class Connection;
}

namespace fleet {

/**
 * A service completion's claim on the vehicle's planned service, inside the
 * caller's transaction: the vehicle's row is held (SELECT ... FOR UPDATE)
 * and true when its planned order number `servord` is still the one the
 * service panel found when it opened (blank and empty alike). False when
 * the service was completed (or planned anew) meanwhile at another desk,
 * or by an earlier press: then the completion writes nothing.
 */
bool HoldPlannedService(data::Connection& db, qint64 vehicle, const QString& orderSeen);

} // namespace fleet
