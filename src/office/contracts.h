#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace data {
class Connection;
}

/**
 * The employment contracts register `contracts`: at most one row per
 * employee (`empname`, the operator's login name), holding the signed
 * contract as a PDF, or null when none could be loaded.
 */
namespace office {

/**
 * Makes the bytes the employee's one contract: in one transaction the
 * employee's `users` rows are locked (so two desks uploading for one
 * employee take turns), the employee's rows deleted and one row with the
 * bytes inserted. The later of two uploads stands; a failure leaves the
 * rows as they were.
 */
void ReplaceContract(data::Connection& db, const QString& employee, const QByteArray& bytes);

/** The employee's stored contract document; nullopt when no row holds one. */
std::optional<QByteArray> StoredContract(data::Connection& db, const QString& employee);

} // namespace office
