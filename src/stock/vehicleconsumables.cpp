/*
 * Turns typed amounts into changes of on-hand stock: both directions parse the text with
 * MoveQuantity and pass a signed quantity to ChangeOnHand, and the outward one also journals it.
 */
#include "stock/vehicleconsumables.h"

#include "data/data.h"
#include "data/transaction.h"

namespace stock {

std::optional<OnHandFigures> BookConsumableOut(data::Connection& db, const ConsumableOut& booking)
{
    // Parsed before the transaction opens, so a bad amount throws with nothing begun.
    const qint64 amount = MoveQuantity(booking.amount);
    // The journal row takes the figures the change held under the row's
    // lock, and stands or falls with it.
    data::Transaction t(db);
    const std::optional<OnHandFigures> figures =
        ChangeOnHand(db, StockRows::FirstIn(StockBy::Description, booking.description, booking.branch), -amount);
    if (!figures)
        return std::nullopt;
    StockMoveRow row;
    // Taken from the row that was changed, as the booking names only a description. With 10 on
    // hand and 3 booked, the journal shows 10 before and 7 after.
    row.stockcode = figures->stockcode;
    row.moveamount = booking.amount;
    row.description = booking.description;
    row.user = booking.user;
    row.stockbef = QString::number(figures->before);
    row.stockaft = QString::number(figures->after);
    row.vehreg = booking.vehreg;
    row.vehkm = booking.vehkm;
    WriteStockJournal(db, row);
    t.commit();
    return figures;
}

std::optional<OnHandFigures> BookConsumableIn(data::Connection& db, const QString& description, const QString& branch,
                                              const QString& amount)
{
    return ChangeOnHand(db, StockRows::FirstIn(StockBy::Description, description, branch), MoveQuantity(amount));
}

} // namespace stock
