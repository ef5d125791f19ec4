#pragma once

#include "data/error.h"
#include "data/transaction.h"

#include <QString>

#include <functional>
#include <limits>
#include <optional>

namespace data {

class Connection;

/** The number counters of `branch`. Each names its column. */
enum class BranchCounter {
    NextRec,     ///< member premium receipts; own branch ("Head Office" for payment files)
    nextmember,  ///< member numbers; own branch or "Head Office"; probed (memberNumberProbe)
    nextclaim,   ///< claims; own branch or "Head Office"
    nextir,      ///< incident report numbers; read from the first row, kept equal in every row
    funinv,      ///< funeral invoices; the funeral's branch
    mortno,      ///< mortuary numbers; the funeral's branch
    funrec,      ///< funeral-side receipts; own branch
    tombinv,     ///< tombstone invoices; "Head Office"
    cardrec,     ///< card fee receipts; read from the own branch, written back to every row
    otherrec,    ///< other-payment receipts; own branch
    nextpostref, ///< post references; own branch
    namend,      ///< amendment vote references; "Head Office"
    nextfunauth, ///< funeral authorisations; "Head Office"; probed (funeralAuthProbe)
    nextord,     ///< purchase orders; "Head Office"
    nextstock,   ///< numbered stock units; "Head Office"
    specialord,  ///< special-order stock codes; read from the first row, kept equal in every row
};

/** The column name of a counter ("NextRec"). */
QString counterColumn(BranchCounter counter);

/** The counter whose column this is, exactly as counterColumn names it; nothing for a column that names none. */
std::optional<BranchCounter> counterOfColumn(const QString& column);

/** The branch of the company-wide counters. */
inline constexpr char HeadOffice[] = "Head Office";

/**
 * How a taker that looks for a free number chooses it. Everything here runs
 * while the counter's rows are locked, on the same connection, so it may
 * read (and write) other tables.
 */
struct CounterProbe
{
    /** The first candidate is the stored value less this... */
    qint64 below = 0;
    /** ...but never less than this. */
    qint64 floor = 0;
    /**
     * Given the first candidate, returns the number to use (the stored value
     * is written back as that number plus one). Empty: the first candidate.
     */
    std::function<qint64(qint64 firstCandidate)> choose;
    /**
     * Runs with the chosen number before the lock is released: a taker that
     * writes the row that uses the number here can never hand out a number
     * that another workstation's probe finds free in the meantime. When it
     * throws, nothing is written back.
     */
    std::function<void(qint64 number)> use;
    /** Write the raised value to every row (`nextmember` in the hospital-group firm's database). */
    bool everyRow = false;
    /** The raised value is written with at least this many digits, "0" in front (11 for the hospital group's member numbers). */
    int digits = 0;
};

/** Counts up from the first candidate to the first number that isUsed() says is free. */
std::function<qint64(qint64)> firstFree(std::function<bool(qint64 candidate)> isUsed);

/** The member-number taker: from 7 below the stored value (at least 1), the first number not in use. */
CounterProbe memberNumberProbe(std::function<bool(qint64 candidate)> isUsed);

/** The funeral-authorisation taker: from the stored value (never below: it moves forward), at least 1, the first free. */
CounterProbe funeralAuthProbe(std::function<bool(qint64 candidate)> isUsed);

/** A counter taken at a branch that has no `branch` row (or from an empty table). Nothing was written. */
class MissingBranchRow : public DatabaseError
{
public:
    MissingBranchRow(BranchCounter counter, const QString& branchname);
    QString branchname() const { return m_branchname; }

private:
    QString m_branchname;
};

/**
 * The largest value a counter holds (a 64-bit number). A counter holding it
 * is at its end: the number after it could not be written back.
 */
inline constexpr qint64 LargestCounterValue = std::numeric_limits<qint64>::max();

/**
 * A counter that holds its last value (the number after it could not be
 * written back as a number): nothing was taken or written. what() says so
 * to the operator.
 */
class CounterAtItsEnd : public DatabaseError
{
public:
    CounterAtItsEnd(BranchCounter counter, const QString& branchname, qint64 stored);
};

/** How many times TakeBranchCounter runs a refused transaction in all (RunRefusedAgain's tries). */
inline constexpr int CounterTries = RefusedTries;

/**
 * Takes a number from a branch counter and leaves the counter raised: the
 * counter's row (or, for the counters kept in every row, all rows) is held
 * with SELECT ... FOR UPDATE in a short transaction, read, the number chosen
 * (probe), written back as that number plus one and committed. Two
 * workstations taking numbers at once never get the same number.
 *
 * branchname names the row; it is not used for `nextir` and `specialord`,
 * which are read from the first row. An empty counter counts as 0; a receipt
 * counter (`NextRec`, `funrec`, `cardrec`, `otherrec`) never gives 0, so
 * empty or 0 it gives 1. Throws MissingBranchRow when the row does not exist,
 * CounterAtItsEnd when the value written back would pass
 * LargestCounterValue and
 * DatabaseError when the counter holds something other than digits; then
 * nothing is written.
 * Runs its own transaction (READ COMMITTED, so that a probe sees what other
 * workstations committed while this one waited). Called inside a transaction
 * the caller opened, it runs as a savepoint of that one (the caller's
 * isolation level, the row held until the caller ends it; a failure undoes
 * only the take) and a refusal goes to the caller, whose whole transaction
 * the server has rolled back, without being run again.
 *
 * A transaction refused at once (DatabaseError::isRefusedCommit(): a
 * deadlock, or a Galera node refusing a commit that conflicts with a counter
 * taken on another node) is run again from the read of the counter, probe
 * and use included, by RunRefusedAgain: after a short random pause
 * (Connection::pause), up to CounterTries times in all; the last refusal is
 * thrown as it is.
 */
qint64 TakeBranchCounter(Connection& db, BranchCounter counter, const QString& branchname = {},
                         const CounterProbe& probe = {});

/**
 * Takes a counter inside a transaction the caller holds: called from a
 * TakeBranchCounter's probe (`choose` or `use`) on the same connection, or
 * within a short Transaction that writes the row using the number (a
 * receipt with its policy row held), it holds the counter's row(s) (already
 * held when they are the taker's row), chooses the number as
 * TakeBranchCounter does and writes the counter back within that
 * transaction, so that the counter and what uses it are committed together
 * or, when anything fails, left as they were. Runs no transaction or
 * savepoint of its own; throws DatabaseError outside one, and as
 * TakeBranchCounter otherwise (a refusal is the caller's to run again).
 */
qint64 TakeHeldBranchCounter(Connection& db, BranchCounter counter, const QString& branchname = {},
                             const CounterProbe& probe = {});

/**
 * Takes a block of `count` numbers at once inside a transaction the caller
 * holds (a batch of receipts written with their policies' rows held): the
 * first number is returned and the counter left raised by count, the row
 * held until the caller's transaction ends, so the block is the caller's
 * alone, whatever single takers at other workstations do meanwhile, and
 * goes back with a rollback. On one server it is one conditional UPDATE (as
 * a single take); on a Galera node, or a counter that is not a plain run of
 * digits, the row is read with SELECT ... FOR UPDATE and written back. A
 * plain own-row counter only (no probe, not a counter kept in every row).
 * Throws as TakeHeldBranchCounter.
 */
qint64 TakeHeldBranchCounterBlock(Connection& db, BranchCounter counter, const QString& branchname, qint64 count);

} // namespace data
