#include "stock/stockmoves.h"

#include "data/data.h"

namespace stock {

namespace {

// The stored figure as a number inside a statement; empty counts as 0. A
// figure that is no whole number is refused by the read before the move.
constexpr char StoredFigure[] = "CASE WHEN TRIM(onhand) REGEXP '^[-+]?[0-9]{1,18}$' THEN CAST(TRIM(onhand) AS SIGNED) "
                                "ELSE 0 END";

void writeJournal(data::Connection& db, const QString& code, qint64 left, const StockJournal& journal)
{
    data::Query q(db, QStringLiteral("INSERT INTO stockmove (stockcode, moveamount, description, movedate, branch, "
                                     "stockonhand, `user`, receiptnr) VALUES (:code, :amount, :description, %1, "
                                     ":branch, :onhand, :user, :receiptnr)")
                          .arg(journal.date.isNull() ? QStringLiteral("CURRENT_TIMESTAMP")
                                                     : QStringLiteral(":movedate")));
    q.bind("code", code)
        .bind("amount", journal.amount)
        .bind("description", journal.description)
        .bind("branch", journal.branch)
        .bind("onhand", QString::number(left))
        .bind("user", journal.user)
        .bind("receiptnr", journal.receiptnr);
    if (!journal.date.isNull())
        q.bind("movedate", journal.date);
    q.execSql();
}

} // namespace

std::optional<qint64> MoveOnHand(data::Connection& db, const StockRows& rows, qint64 change,
                                 const std::optional<StockJournal>& journal)
{
    const QString column = rows.by == StockBy::Code ? QStringLiteral("stockcode") : QStringLiteral("description");
    const bool inBranch = rows.branch.has_value();
    data::Query first(db, QStringLiteral("SELECT tranid, stockcode, onhand FROM stock WHERE %1 = :value%2 "
                                         "ORDER BY tranid LIMIT 1")
                              .arg(column, inBranch ? QStringLiteral(" AND branch = :branch") : QString()));
    first.bind("value", rows.value);
    if (inBranch)
        first.bind("branch", *rows.branch);
    first.open();
    if (first.eof())
        return std::nullopt;
    first.field("onhand").asInt64(); // a figure that is no whole number stops here
    // The code as the caller named it (the journal has always kept it so), or the row's own.
    const QString code = rows.by == StockBy::Code ? rows.value : first.field("stockcode").asString();

    // The new figure is computed by the statement from the row as it stands
    // under its lock, and kept in the session for the journal, whatever
    // another workstation moves next.
    qint64 changed = 0;
    if (rows.everyRow) {
        // In key order the first row sets the figure and the others copy it.
        db.exec(QStringLiteral("SET @stock_left = NULL"));
        data::Query move(db, QStringLiteral("UPDATE stock SET onhand = (@stock_left := COALESCE(@stock_left, %1 + "
                                            ":change)) WHERE stockcode = :code ORDER BY tranid")
                                 .arg(QLatin1String(StoredFigure)));
        changed = move.bind("change", change).bind("code", code).execSql();
    } else {
        data::Query move(db, QStringLiteral("UPDATE stock SET onhand = (@stock_left := %1 + :change) "
                                            "WHERE tranid = :key")
                                 .arg(QLatin1String(StoredFigure)));
        changed = move.bind("change", change).bind("key", first.field("tranid").asInt64()).execSql();
    }
    if (changed == 0)
        return std::nullopt; // the row went meanwhile
    data::Query leftQuery(db, QStringLiteral("SELECT @stock_left AS stockleft"));
    leftQuery.open();
    const qint64 left = leftQuery.field("stockleft").asInt64();
    if (journal)
        writeJournal(db, code, left, *journal);
    return left;
}

std::optional<qint64> MoveOneOut(data::Connection& db, const QString& code, const StockMoveOut& move)
{
    return MoveOnHand(db, StockRows::EveryRowOf(code), -1,
                      StockJournal{QStringLiteral("-1"), move.description, move.date, move.branch, move.user, {}});
}

bool PutOneBack(data::Connection& db, const QString& code)
{
    return MoveOnHand(db, StockRows::EveryRowOf(code), 1).has_value();
}

std::optional<qint64> TakeOut(data::Connection& db, StockBy by, const QString& value, const QString& branch,
                              qint64 quantity, const StockTake& move)
{
    return MoveOnHand(db, StockRows::FirstIn(by, value, branch), -quantity,
                      StockJournal{QString::number(-quantity), move.description, {}, branch, move.user, {}});
}

std::optional<qint64> PutBack(data::Connection& db, StockBy by, const QString& value, const QString& branch,
                              qint64 quantity, const StockTake& move, const QString& journalAmount)
{
    return MoveOnHand(db, StockRows::FirstIn(by, value, branch), quantity,
                      StockJournal{journalAmount.isEmpty() ? QString::number(quantity) : journalAmount,
                                   move.description, {}, branch, move.user, {}});
}

} // namespace stock
