#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace data {
class Connection;
}

namespace stock {

/** The column a move finds its stock row by. */
enum class StockBy { Description, Code };

/**
 * The stock rows one on-hand move changes: the first row (lowest `tranid`)
 * whose description or code is the value, in one branch or in any; and
 * either that row alone or, with everyRow, every row of its code, each set
 * to the figure the move leaves on that first row.
 */
struct StockRows
{
    StockBy by = StockBy::Code;
    QString value;
    /** None: the first row of any branch. */
    std::optional<QString> branch;
    bool everyRow = false;

    /** Every row of the code, whatever its branch, moved from the first row's figure. */
    static StockRows EveryRowOf(const QString& code) { return {StockBy::Code, code, {}, true}; }
    /** The first row of the branch with that description or code, alone. */
    static StockRows FirstIn(StockBy by, const QString& value, const QString& branch)
    {
        return {by, value, branch, false};
    }
};

/**
 * The `stockmove` row that records a move: `moveamount` as stored ("-1" for
 * one unit out), the reason, the day (null: the server's moment), branch,
 * operator and receipt number. Its `stockonhand` is the figure the move left;
 * its `stockcode` the code as the move names it, or, for a move by
 * description, the row's own.
 */
struct StockJournal
{
    QString amount;
    QString description;
    QDate date;
    QString branch;
    QString user;
    QString receiptnr;
};

/**
 * The one change of `onhand`, which every take and return of stock goes
 * through. The change is made by a single UPDATE that computes the new
 * figure from the stored one (empty counts as 0), so that moves from two
 * workstations at once on one row are each counted and every row of the
 * code ends with the same figure; then the journal row, when given, records
 * that figure.
 *
 * Returns the figure the move left on the first row, or nothing when no
 * row matches: a refused move, which the caller words, with nothing
 * written. An on-hand figure that is no whole number is a DatabaseError,
 * before anything is written.
 */
std::optional<qint64> MoveOnHand(data::Connection& db, const StockRows& rows, qint64 change,
                                 const std::optional<StockJournal>& journal = std::nullopt);

/** The journal row of a unit taken out of stock: its reason, day, branch and operator. */
struct StockMoveOut
{
    QString description;
    QDate date;
    QString branch;
    QString user;
};

/**
 * Takes one unit of the code out of stock: every row of the code (whatever
 * its branch) gets the first row's on-hand figure less one, and a
 * `stockmove` row of "-1" records it with the new figure. Returns the new
 * figure; nothing is written and nothing returned when no row has the code.
 */
std::optional<qint64> MoveOneOut(data::Connection& db, const QString& code, const StockMoveOut& move);

/**
 * Puts one unit of the code back: every row of the code gets the first
 * row's on-hand figure plus one, without a journal row. False, and nothing
 * written, when no row has the code.
 */
bool PutOneBack(data::Connection& db, const QString& code);

/** The journal row of a take: its reason, the operator; its moment is the server's. */
struct StockTake
{
    QString description;
    QString user;
};

/**
 * Takes the quantity out of the first stock row (lowest `tranid`) whose
 * description or code is that value in the branch, through MoveOnHand; the
 * journal row's `moveamount` is the quantity with a minus, as the journal
 * counts a unit out. Returns the figure left; nothing is written and
 * nothing returned when the branch has no such row.
 */
std::optional<qint64> TakeOut(data::Connection& db, StockBy by, const QString& value, const QString& branch,
                              qint64 quantity, const StockTake& move);

/**
 * Puts the quantity back on the first stock row (lowest `tranid`) whose
 * description or code is that value in the branch, through MoveOnHand; the
 * journal row records journalAmount (the quantity when empty). Returns the
 * figure left; nothing is written and nothing returned when the branch has
 * no such row.
 */
std::optional<qint64> PutBack(data::Connection& db, StockBy by, const QString& value, const QString& branch,
                              qint64 quantity, const StockTake& move, const QString& journalAmount = {});

} // namespace stock
