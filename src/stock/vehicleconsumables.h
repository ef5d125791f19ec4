#pragma once

#include "stock/stockmoves.h"

#include <QString>

#include <optional>

namespace data {
class Connection;
}

namespace stock {

/** Stock booked out to a vehicle: the consumable's description, the operator's branch, the amount and km as typed. */
struct ConsumableOut
{
    QString description;
    QString branch;
    QString amount;
    QString vehreg;
    QString vehkm;
    QString user;
};

/**
 * Books a consumable out to a vehicle: the first stock row of the
 * description at the branch lowered by the amount (ChangeOnHand, so
 * bookings from many workstations at once are each counted; on hand may go
 * below 0) and the journal row that records it, with the vehicle, its km
 * and the figures before and after as the change left them, but no branch
 * or on hand of its own, in one transaction. Nothing, and nothing written,
 * when the branch holds no row of the description; an amount or figure
 * that is no whole number throws before anything is written.
 */
std::optional<OnHandFigures> BookConsumableOut(data::Connection& db, const ConsumableOut& booking);

/**
 * Books a consumable in: the first stock row of the description at the
 * branch raised by the amount, with no journal row. Nothing, and nothing
 * written, when the branch holds no such row; an amount or figure that is
 * no whole number throws before anything is written.
 */
std::optional<OnHandFigures> BookConsumableIn(data::Connection& db, const QString& description, const QString& branch,
                                              const QString& amount);

} // namespace stock
