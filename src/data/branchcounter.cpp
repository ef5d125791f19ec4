#include "data/branchcounter.h"

#include "data/connection.h"
#include "data/query.h"
#include "data/transaction.h"

#include <mysql.h>

#include <algorithm>
#include <optional>

namespace data {

namespace {

// Read from the first row of the table rather than a named branch.
bool readFromFirstRow(BranchCounter c)
{
    return c == BranchCounter::nextir || c == BranchCounter::specialord;
}

bool keptInEveryRow(BranchCounter c, const CounterProbe& probe)
{
    return readFromFirstRow(c) || c == BranchCounter::cardrec || probe.everyRow;
}

// The lowest number a counter gives: a receipt is never numbered 0, so a
// receipt counter that is empty (a branch that has issued none) or holds 0
// gives 1, as a new branch's counter does. The other counters count an empty
// value as 0 and give 0, as stored series rely on (`specialord`, `namend`).
qint64 firstNumber(BranchCounter c)
{
    switch (c) {
    case BranchCounter::NextRec:
    case BranchCounter::funrec:
    case BranchCounter::cardrec:
    case BranchCounter::otherrec:
        return 1;
    default:
        return 0;
    }
}

qint64 parseCounter(BranchCounter counter, const QString& branchname, const QString& stored)
{
    const QString text = stored.trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (!ok || n < 0 || text.front() == QLatin1Char('+'))
        throw DatabaseError(QStringLiteral("The counter %1 of branch \"%2\" holds \"%3\", which is not a number; "
                                           "no number was taken.")
                                .arg(counterColumn(counter), branchname, text));
    return n;
}

/** The column of a counter; null for a value that names none. */
const char* columnOf(BranchCounter counter)
{
    switch (counter) {
    case BranchCounter::NextRec: return "NextRec";
    case BranchCounter::nextmember: return "nextmember";
    case BranchCounter::nextclaim: return "nextclaim";
    case BranchCounter::nextir: return "nextir";
    case BranchCounter::funinv: return "funinv";
    case BranchCounter::mortno: return "mortno";
    case BranchCounter::funrec: return "funrec";
    case BranchCounter::tombinv: return "tombinv";
    case BranchCounter::cardrec: return "cardrec";
    case BranchCounter::otherrec: return "otherrec";
    case BranchCounter::nextpostref: return "nextpostref";
    case BranchCounter::namend: return "namend";
    case BranchCounter::nextfunauth: return "nextfunauth";
    case BranchCounter::nextord: return "nextord";
    case BranchCounter::nextstock: return "nextstock";
    case BranchCounter::specialord: return "specialord";
    }
    return nullptr;
}

} // namespace

QString counterColumn(BranchCounter counter)
{
    const char* column = columnOf(counter);
    if (!column)
        throw DatabaseError(QStringLiteral("Unknown branch counter"));
    return QString::fromLatin1(column);
}

std::optional<BranchCounter> counterOfColumn(const QString& column)
{
    // Every counter the switch above names, in the enum's order: a new one is known here as soon as it has a column.
    for (int k = 0; const char* name = columnOf(BranchCounter(k)); ++k)
        if (column == QLatin1String(name))
            return BranchCounter(k);
    return std::nullopt;
}

std::function<qint64(qint64)> firstFree(std::function<bool(qint64 candidate)> isUsed)
{
    return [isUsed = std::move(isUsed)](qint64 candidate) {
        while (isUsed(candidate)) {
            if (candidate >= LargestCounterValue - 1)
                throw DatabaseError(QStringLiteral("Every number up to %1 is in use: no number was taken.")
                                        .arg(candidate));
            ++candidate;
        }
        return candidate;
    };
}

CounterProbe memberNumberProbe(std::function<bool(qint64 candidate)> isUsed)
{
    CounterProbe p;
    p.below = 7;
    p.floor = 1; // member number 0 or below is no number
    p.choose = firstFree(std::move(isUsed));
    return p;
}

CounterProbe funeralAuthProbe(std::function<bool(qint64 candidate)> isUsed)
{
    // A number below the stored value may have been shown on another
    // workstation and not saved yet: searching from there would offer it
    // again and write the counter back lower.
    CounterProbe p;
    p.below = 0;
    p.floor = 1;
    p.choose = firstFree(std::move(isUsed));
    return p;
}

MissingBranchRow::MissingBranchRow(BranchCounter counter, const QString& branchname)
    : DatabaseError(branchname.isEmpty()
                        ? QStringLiteral("The branch table has no rows: no %1 number was taken.").arg(counterColumn(counter))
                        : QStringLiteral("The branch \"%1\" has no row in the branch table: no %2 number was taken.")
                              .arg(branchname, counterColumn(counter)))
    , m_branchname(branchname)
{
}

CounterAtItsEnd::CounterAtItsEnd(BranchCounter counter, const QString& branchname, qint64 stored)
    : DatabaseError(QStringLiteral("The counter %1%2 holds %3 and cannot count further: no number was taken and "
                                   "nothing was stored. An administrator must set the counter right before it "
                                   "gives another number.")
                        .arg(counterColumn(counter),
                             branchname.isEmpty() ? QString() : QStringLiteral(" of branch \"%1\"").arg(branchname))
                        .arg(stored))
{
}

namespace {

// Holds the counter's row(s), chooses the number and writes the counter back,
// inside the caller's transaction.
qint64 takeWithinTransaction(Connection& db, BranchCounter counter, const QString& branchname,
                             const CounterProbe& probe, qint64 count = 1)
{
    const QString column = counterColumn(counter); // a fixed name, never data
    const bool everyRow = keptInEveryRow(counter, probe);

    qint64 rowId = 0;
    QString stored;
    if (everyRow) {
        // All rows are written back, so all are held, always in key order:
        // two such takers never wait for each other crosswise.
        Query all(db, QStringLiteral("SELECT tranid, branchname, `%1` AS counter FROM branch ORDER BY tranid FOR UPDATE")
                          .arg(column));
        all.open();
        if (all.eof())
            throw MissingBranchRow(counter, readFromFirstRow(counter) ? QString() : branchname);
        if (readFromFirstRow(counter)) {
            rowId = all.field("tranid").asInt64();
            stored = all.field("counter").asString();
        }
    }
    if (!readFromFirstRow(counter)) {
        Query row(db, QStringLiteral("SELECT tranid, `%1` AS counter FROM branch WHERE branchname = :branch "
                                     "ORDER BY tranid LIMIT 1 FOR UPDATE")
                          .arg(column));
        row.bind("branch", branchname);
        row.open();
        if (row.eof())
            throw MissingBranchRow(counter, branchname);
        rowId = row.field("tranid").asInt64();
        stored = row.field("counter").asString();
    }

    const qint64 value = parseCounter(counter, branchname, stored);
    qint64 number = std::max({value - probe.below, probe.floor, firstNumber(counter)});
    if (probe.choose)
        number = probe.choose(number);
    if (number < 0)
        throw DatabaseError(QStringLiteral("No %1 number could be chosen.").arg(column));
    // The value written back must be a number the counter can give again.
    if (number > LargestCounterValue - count)
        throw CounterAtItsEnd(counter, readFromFirstRow(counter) ? QString() : branchname, value);
    if (probe.use)
        probe.use(number);

    Query write(db, everyRow ? QStringLiteral("UPDATE branch SET `%1` = :next").arg(column)
                             : QStringLiteral("UPDATE branch SET `%1` = :next WHERE tranid = :id").arg(column));
    write.bind("next", QString::number(number + count).rightJustified(probe.digits, QLatin1Char('0')));
    if (!everyRow)
        write.bind("id", rowId);
    write.execSql();
    return number;
}

/**
 * The take of an own-row counter with no probe, outside any transaction, on
 * one server: a single UPDATE under autocommit raises the first row of the
 * branch and hands the number back in its answer (LAST_INSERT_ID(expr)), so
 * the row is held only for that statement and the take is one round trip
 * instead of four. A counter that is not a plain run of digits (or empty) is
 * left as it is and reported as not taken, as is a missing row: the
 * transaction below then takes it, or fails with its own message.
 */
std::optional<qint64> takeInOneStatement(Connection& db, BranchCounter counter, const QString& branchname,
                                         qint64 count = 1)
{
    const QString column = counterColumn(counter); // a fixed name, never data
    // The number (never below the counter's first) plus count, or 0 for a
    // counter the transaction must read: anything but up to 18 digits (so
    // that it stays a 64-bit integer, far from its last value) or nothing at
    // all. LAST_INSERT_ID(expr) is always run, so the answer never carries
    // the id of an earlier statement.
    Query take(db, QStringLiteral("UPDATE branch SET `%1` = IF(LAST_INSERT_ID(IF(`%1` = '', :first + :count, "
                                  "IF(CHAR_LENGTH(`%1`) <= 18 AND `%1` NOT REGEXP '[^0-9]', "
                                  "GREATEST(CAST(`%1` AS UNSIGNED), :first) + :count, 0))) > 0, "
                                  "CAST(LAST_INSERT_ID() AS CHAR), `%1`) "
                                  "WHERE branchname = :branch ORDER BY tranid LIMIT 1")
                       .arg(column));
    take.bind("branch", branchname).bind("count", count).bind("first", firstNumber(counter));
    if (take.execSql() != 1)
        return std::nullopt;
    const qint64 next = take.lastInsertId();
    if (next <= 0)
        return std::nullopt;
    return next - count;
}

/** Whether the counter is a plain number of its own row, which one UPDATE can take on one server. */
bool plainOnOneServer(Connection& db, BranchCounter counter, const CounterProbe& probe)
{
    return !probe.choose && !probe.use && probe.below == 0 && probe.floor == 0 && probe.digits == 0
        && !keptInEveryRow(counter, probe) && !db.isClusterNode();
}

qint64 takeOnce(Connection& db, BranchCounter counter, const QString& branchname, const CounterProbe& probe)
{
    if (!db.inTransaction() && plainOnOneServer(db, counter, probe))
        if (const std::optional<qint64> number = takeInOneStatement(db, counter, branchname))
            return *number;

    // The probes must see the rows other workstations committed while this
    // one waited for the lock.
    Transaction t(db, Transaction::Isolation::ReadCommitted);
    const qint64 number = takeWithinTransaction(db, counter, branchname, probe);
    t.commit();
    return number;
}

} // namespace

qint64 TakeBranchCounter(Connection& db, BranchCounter counter, const QString& branchname, const CounterProbe& probe)
{
    qint64 number = 0;
    RunRefusedAgain(db, [&] { number = takeOnce(db, counter, branchname, probe); });
    return number;
}

qint64 TakeHeldBranchCounter(Connection& db, BranchCounter counter, const QString& branchname,
                             const CounterProbe& probe)
{
    // Outside a taker's transaction the row would be held by nothing and
    // the counter written back at once, unguarded.
    if (!db.inTransaction())
        throw DatabaseError(QStringLiteral("The counter %1 was taken outside the transaction of another counter; "
                                           "no number was taken.")
                                .arg(counterColumn(counter)));
    // The UPDATE holds the row until the caller's transaction ends, as the SELECT ... FOR UPDATE would.
    if (plainOnOneServer(db, counter, probe))
        if (const std::optional<qint64> number = takeInOneStatement(db, counter, branchname))
            return *number;
    return takeWithinTransaction(db, counter, branchname, probe);
}

qint64 TakeHeldBranchCounterBlock(Connection& db, BranchCounter counter, const QString& branchname, qint64 count)
{
    if (!db.inTransaction())
        throw DatabaseError(QStringLiteral("A block of %1 numbers was taken outside a transaction; no number was taken.")
                                .arg(counterColumn(counter)));
    if (count < 1)
        throw DatabaseError(QStringLiteral("A block of no %1 numbers was asked for.").arg(counterColumn(counter)));
    const CounterProbe plain;
    if (plainOnOneServer(db, counter, plain))
        if (const std::optional<qint64> first = takeInOneStatement(db, counter, branchname, count))
            return *first;
    return takeWithinTransaction(db, counter, branchname, plain, count);
}

} // namespace data
