#pragma once

#include "stock/stockmoves.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace data {
class Connection;
}

namespace stock {

/**
 * Whether an operator of userBranch may book stock for branch: "Head
 * Office", "Finance" and "Workshop" for any branch, every other operator
 * only for the own one.
 */
bool MayBookForBranch(const QString& userBranch, const QString& branch);

/** Stock received by hand: the move and the unit numbers typed or proposed, in box order. */
struct Intake
{
    BranchMove move;
    QStringList units;
};

/** How an intake ended. */
struct IntakeOutcome
{
    enum class Kind {
        Booked,     ///< units, on hand and journal written
        NoStockRow, ///< the branch holds no row of the code: nothing written
        UnitInUse,  ///< a unit number is held already (or typed twice): nothing written
    };
    Kind kind = Kind::Booked;
    /** Booked: the on-hand figures of the branch. */
    OnHandFigures figures;
    /** UnitInUse: the number. */
    QString unit;
    /** Booked: the unit counter as left; nothing when no counter was committed. */
    std::optional<qint64> counter;
};

/**
 * Books an intake whole or not at all: the branch's row of the code, the
 * quantity a whole number, for a coffin code the counter part of the last
 * unit number, and every unit number free are checked before anything is
 * written (a quantity or counter part that is no whole number throws the
 * standard conversion error). Then the units are inserted in one statement
 * under the unique unit key, so of two workstations given the same numbers
 * only one stores them; the on hand and its journal row follow (MoveStock);
 * for a coffin code with units, the unit counter is committed with the last.
 */
IntakeOutcome BookIntake(data::Connection& db, const Intake& intake);

/** The `used` text of a unit issued by hand: "Stock out :" and the issue's description. */
QString IssuedUnitMark(const QString& description);

/** Stock issued by hand: the move and the unit leaving (empty: none named). */
struct Issue
{
    BranchMove move;
    QString unit;
};

/** How an issue ended. */
struct IssueOutcome
{
    enum class Kind {
        Booked,     ///< unit taken, on hand and journal written
        NoStockRow, ///< the branch holds no row of the code: nothing written
        UnitNotFree, ///< the unit named is not a free unit of the code at the branch: nothing written
    };
    Kind kind = Kind::Booked;
    OnHandFigures figures;
};

/**
 * Books an issue: the branch's row of the code and the quantity checked
 * first; a unit named is then claimed by one update that marks it only
 * while it is free (null or empty `used`), and the stock moves only when
 * that claim took it, so two workstations issuing one unit move it once.
 */
IssueOutcome BookIssue(data::Connection& db, const Issue& issue);

/** A new stock item as "Add Item" stores it. */
struct NewStockItem
{
    QString code;
    QString description;
    QString onhand;
    QString creator;
    QString branch;
    QString buyPrice;
    QString sellPrice;
};

/** Whether any branch holds a stock row of the code. */
bool StockCodeExists(data::Connection& db, const QString& code);

/**
 * Inserts the stock row only while no row of any branch has its code (one
 * conditional statement: of two workstations adding one code at once only
 * one row is made). False, with nothing written, when the code is held.
 */
bool AddStockItem(data::Connection& db, const NewStockItem& item);

/** How a deletion ended. */
enum class StockDeletion {
    NoRow,    ///< the branch holds no row of the code: nothing happens
    NotEmpty, ///< its on hand is not 0: nothing deleted
    Deleted,
};

/**
 * Deletes the branch's rows of the code by one statement conditional on an
 * on hand of 0 (empty counts as 0), so a move made meanwhile is not deleted
 * with its row. An on hand that is no whole number throws before anything
 * is deleted.
 */
StockDeletion DeleteEmptyStock(data::Connection& db, const QString& code, const QString& branch);

/** Sets both prices (as stored) on every row of the code, of every branch; returns the rows changed. */
qint64 RepriceStock(data::Connection& db, const QString& code, const QString& buyPrice, const QString& sellPrice);

} // namespace stock
