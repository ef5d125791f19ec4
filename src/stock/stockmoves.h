#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace data {
class Connection;
}

namespace stock {

/** The journal row of a unit taken out of stock: its reason, day, branch and operator. */
struct StockMoveOut
{
    QString description;
    QDate date;
    QString branch;
    QString user;
};

/**
 * Takes one unit of the code out of stock: the on-hand figure of the first
 * row with the code (whatever its branch; empty counts as 0) less one is
 * written to every row of the code, and a `stockmove` row of "-1" records
 * it with the new figure. Returns the new figure; nothing is written and
 * nothing returned when no row has the code.
 */
std::optional<qint64> MoveOneOut(data::Connection& db, const QString& code, const StockMoveOut& move);

/**
 * Puts one unit of the code back: the first row's on-hand figure (empty
 * counts as 0) plus one, written to every row of the code, without a
 * journal row. False, and nothing written, when no row has the code.
 */
bool PutOneBack(data::Connection& db, const QString& code);

/** The column a take finds its stock row by, in the branch. */
enum class StockBy { Description, Code };

/** The journal row of a take: its reason, the operator; its moment is the server's. */
struct StockTake
{
    QString description;
    QString user;
};

/**
 * Takes the quantity out of the first stock row (lowest `tranid`) whose
 * description or code is that value in the branch: the statement itself
 * lowers `onhand`, so that two workstations taking from one row at once are
 * both counted, and a `stockmove` row records the quantity with the figure
 * that statement left. Returns that figure; nothing is written and nothing
 * returned when the branch has no such row. An on-hand figure that is no
 * whole number is a DatabaseError, before anything is written.
 */
std::optional<qint64> TakeOut(data::Connection& db, StockBy by, const QString& value, const QString& branch,
                              qint64 quantity, const StockTake& move);

/**
 * Puts the quantity back on the first stock row (lowest `tranid`) whose
 * description or code is that value in the branch, as TakeOut takes it: the
 * statement itself raises `onhand`, and a `stockmove` row records
 * journalAmount (the quantity when empty) with the figure that statement
 * left. Returns that figure; nothing is written and nothing returned when
 * the branch has no such row.
 */
std::optional<qint64> PutBack(data::Connection& db, StockBy by, const QString& value, const QString& branch,
                              qint64 quantity, const StockTake& move, const QString& journalAmount = {});

} // namespace stock
