#include "stock/stockmoves.h"

#include "data/data.h"

namespace stock {

namespace {

/** The on-hand figure of the first row with the code, or nothing without one. */
std::optional<qint64> firstOnHand(data::Connection& db, const QString& code)
{
    data::Query q(db, QStringLiteral("SELECT onhand FROM stock WHERE stockcode = :code ORDER BY tranid LIMIT 1"));
    q.bind("code", code).open();
    if (q.eof())
        return std::nullopt;
    return q.field("onhand").asInt64();
}

void writeOnHand(data::Connection& db, const QString& code, qint64 onhand)
{
    data::Query q(db, QStringLiteral("UPDATE stock SET onhand = :onhand WHERE stockcode = :code"));
    q.bind("onhand", QString::number(onhand)).bind("code", code).execSql();
}

} // namespace

std::optional<qint64> MoveOneOut(data::Connection& db, const QString& code, const StockMoveOut& move)
{
    const std::optional<qint64> onhand = firstOnHand(db, code);
    if (!onhand)
        return std::nullopt;
    const qint64 left = *onhand - 1;
    writeOnHand(db, code, left);
    data::Query q(db, QStringLiteral("INSERT INTO stockmove (stockcode, moveamount, description, movedate, branch, "
                                     "stockonhand, `user`) VALUES (:code, '-1', :description, :movedate, :branch, "
                                     ":onhand, :user)"));
    q.bind("code", code)
        .bind("description", move.description)
        .bind("movedate", move.date)
        .bind("branch", move.branch)
        .bind("onhand", QString::number(left))
        .bind("user", move.user)
        .execSql();
    return left;
}

bool PutOneBack(data::Connection& db, const QString& code)
{
    const std::optional<qint64> onhand = firstOnHand(db, code);
    if (!onhand)
        return false;
    writeOnHand(db, code, *onhand + 1);
    return true;
}

namespace {

// One change of a row's on hand by a statement of its own, and its journal row.
std::optional<qint64> moveOnHand(data::Connection& db, StockBy by, const QString& value, const QString& branch,
                                 qint64 change, const QString& journalAmount, const StockTake& move)
{
    const QString column = by == StockBy::Code ? QStringLiteral("stockcode") : QStringLiteral("description");
    data::Query row(db, QStringLiteral("SELECT tranid, stockcode, onhand FROM stock WHERE %1 = :value AND "
                                       "branch = :branch ORDER BY tranid LIMIT 1")
                            .arg(column));
    row.bind("value", value).bind("branch", branch).open();
    if (row.eof())
        return std::nullopt;
    row.field("onhand").asInt64(); // a figure that is no whole number stops here
    const qint64 key = row.field("tranid").asInt64();
    const QString code = row.field("stockcode").asString();

    // The figure this statement leaves, kept in the session, whatever another workstation moves next.
    data::Query take(db, QStringLiteral("UPDATE stock SET onhand = (@stock_take_left := CAST(onhand AS SIGNED) + "
                                        ":change) WHERE tranid = :key"));
    take.bind("change", change).bind("key", key).execSql();
    data::Query left(db, QStringLiteral("SELECT @stock_take_left AS stockleft"));
    left.open();
    const qint64 figure = left.field("stockleft").asInt64();

    data::Query q(db, QStringLiteral("INSERT INTO stockmove (stockcode, moveamount, description, movedate, branch, "
                                     "stockonhand, `user`) VALUES (:code, :quantity, :description, "
                                     "CURRENT_TIMESTAMP, :branch, :onhand, :user)"));
    q.bind("code", code)
        .bind("quantity", journalAmount)
        .bind("description", move.description)
        .bind("branch", branch)
        .bind("onhand", QString::number(figure))
        .bind("user", move.user)
        .execSql();
    return figure;
}

} // namespace

std::optional<qint64> TakeOut(data::Connection& db, StockBy by, const QString& value, const QString& branch,
                              qint64 quantity, const StockTake& move)
{
    return moveOnHand(db, by, value, branch, -quantity, QString::number(quantity), move);
}

std::optional<qint64> PutBack(data::Connection& db, StockBy by, const QString& value, const QString& branch,
                              qint64 quantity, const StockTake& move, const QString& journalAmount)
{
    return moveOnHand(db, by, value, branch, quantity,
                      journalAmount.isEmpty() ? QString::number(quantity) : journalAmount, move);
}

} // namespace stock
