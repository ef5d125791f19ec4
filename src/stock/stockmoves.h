#pragma once

#include <stdexcept>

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
    /**
     * A first row whose figure is no whole number moves from 0 instead of
     * being refused: for a caller that has already claimed what it moves
     * the stock for and must not stop there.
     */
    bool unreadableAsZero = false;

    /** Every row of the code, whatever its branch, moved from the first row's figure. */
    static StockRows EveryRowOf(const QString& code) { return {StockBy::Code, code, {}, true, false}; }
    /** The first row of the branch with that description or code, alone. */
    static StockRows FirstIn(StockBy by, const QString& value, const QString& branch)
    {
        return {by, value, branch, false, false};
    }
    /** Every row of the code at the branch, moved from the first one's figure. */
    static StockRows AllIn(const QString& code, const QString& branch) { return {StockBy::Code, code, branch, true, false}; }
};

/** The on-hand figure of the first row moved, before and after the move, and that row's code. */
struct OnHandFigures
{
    qint64 before = 0;
    qint64 after = 0;
    QString stockcode;
};

/**
 * The change of `onhand` alone, for the moves that write no journal row or
 * write their own (an opening quantity, a transfer request received, a
 * vehicle consumable, a direct transfer): one UPDATE that computes the new figure
 * from the stored one under the rows' locks (empty counts as 0), so that
 * moves from many workstations at once are each counted; the figures are
 * read back from the session. Nothing, and nothing written, when no row
 * matches; a DatabaseError, before anything is written, when the first
 * row's figure is no whole number (unless rows.unreadableAsZero).
 */
std::optional<OnHandFigures> ChangeOnHand(data::Connection& db, const StockRows& rows, qint64 change);

/**
 * Sets `onhand` of every row of the code at the branch to figure, with no
 * journal row (the stock import, which replaces a branch's figure with the
 * inventory's): one statement, nothing read first. Returns the rows found,
 * 0 when the branch holds no row of the code.
 */
qint64 SetOnHand(data::Connection& db, const QString& code, const QString& branch, qint64 figure);

/** One `stockmove` row, every column. Null optionals are written as null. */
struct StockMoveRow
{
    QString stockcode;
    QString moveamount;
    QString description;
    /** The day, written at midnight; null: the server's moment. */
    QDate movedate;
    QString branch;
    QString stockonhand;
    QString user;
    QString receiptnr;
    /** A direct transfer's "CT Nr", "Purchase Order" and "Pastel Nr". */
    std::optional<QString> ctnr;
    std::optional<QString> purord;
    std::optional<QString> pastnr;
    /** A vehicle consumable's on hand before and after. */
    std::optional<QString> stockbef;
    std::optional<QString> stockaft;
    /** The vehicle a consumable went to, and its km reading as typed. */
    std::optional<QString> vehreg;
    std::optional<QString> vehkm;
};

/** Inserts the journal row. */
void WriteStockJournal(data::Connection& db, const StockMoveRow& row);

/**
 * A quantity as typed: at most 18 decimal digits with a leading "-" allowed
 * (no "+"), blanks around ignored. Throws ui::NotWholeNumber, the standard
 * conversion message ("'2x' is not a valid integer value"), otherwise.
 */
qint64 WholeQuantity(const QString& text);

/** The most units one move of stock may carry, in or out: more is a slip of the keys, never stock. */
inline constexpr qint64 LargestMoveQuantity = 999'999'999;

/** A quantity beyond LargestMoveQuantity either way; the message names it. */
class QuantityOutOfRange : public std::runtime_error
{
public:
    explicit QuantityOutOfRange(const QString& text);
};

/**
 * A quantity typed or read for a move: WholeQuantity, then QuantityOutOfRange
 * beyond LargestMoveQuantity either way, before anything is written.
 */
qint64 MoveQuantity(const QString& text);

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

/** Which way a stock screen moves its quantity. */
enum class StockDirection { In, Out };

/** A move of the stock screens: the code and branch, the quantity as typed, its direction and journal. */
struct BranchMove
{
    QString code;
    QString branch;
    QString quantity;
    StockDirection direction = StockDirection::In;
    QString description;
    QDate date;
    QString user;
};

/**
 * A stock screen's move: the quantity as a whole number (WholeQuantity,
 * before anything is written), every row of the code at the branch moved
 * by it from the first row's figure, and the journal row recording the
 * quantity as typed, "-" in front for stock going out, with the figure
 * left. Nothing, and nothing written, when the branch holds no row of the
 * code: the screen words the refusal.
 */
std::optional<OnHandFigures> MoveStock(data::Connection& db, const BranchMove& move);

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
