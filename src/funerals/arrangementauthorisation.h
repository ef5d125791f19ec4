#pragma once
// The statements an arrangement's authorisation and stock step decide by,
// each carrying its own condition so that two workstations at once are
// settled by the server.

#include <QString>

#include <functional>

namespace data {
class Connection;
}

namespace funerals {

/**
 * Records the shown number on the arrangement (`authby`, `authdate` the
 * server's time, `authno`, and `authkey` when the number differs from the
 * stored one). False, with nothing written, when another arrangement holds
 * the number.
 */
bool RecordAuthorisationNumber(data::Connection& db, qint64 arrangement, const QString& shown,
                               const QString& stored, const QString& user);

/** Sets `stockdone` to "Y" where it is not yet; true for the one save that changed it and so takes the stock. */
bool ClaimArrangementStock(data::Connection& db, qint64 arrangement);

/**
 * The programme check of an authorisation and what follows it, in one short
 * transaction: the branch's first `stock` row of the programme (by
 * description) is held (SELECT ... FOR UPDATE) and, only when it holds at
 * least the quantity, authorise (the authorisation and the stock step, on
 * the same connection) runs and everything is committed together. So of two
 * arrangements at once on the last programmes, the second waits and then
 * finds them taken. False, with nothing written, when the row is missing or
 * holds fewer. Run again from the start when the server refuses it.
 */
bool WithProgrammesInStock(data::Connection& db, const QString& programme, const QString& branch, qint64 quantity,
                           const std::function<void()>& authorise);

enum class UnitBooking { Booked, NotInStock, TakenByAnother };

/**
 * Books the numbered unit of the branch to the funeral (`used` that mark),
 * only while it is free or already holds that mark.
 */
UnitBooking BookCoffinUnit(data::Connection& db, const QString& unit, const QString& branch, const QString& mark);

} // namespace funerals
