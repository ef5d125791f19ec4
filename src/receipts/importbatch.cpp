#include "receipts/importbatch.h"

#include "data/branchcounter.h"
#include "data/connection.h"
#include "data/error.h"
#include "data/transaction.h"
#include "platform/fileerror.h"
#include "platform/paths.h"
#include "receipts/moneytables.h"
#include "ui/desktop.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <unordered_map>

namespace receipts {

namespace {

/** ":<prefix>0, :<prefix>1, ..." for n values. */
QString placeholders(const QString& prefix, int n)
{
    QStringList list;
    list.reserve(n);
    for (int k = 0; k < n; ++k)
        list << QStringLiteral(":%1%2").arg(prefix).arg(k);
    return list.join(QStringLiteral(", "));
}

/** The receipts' numbers as the operator reads them: "500 to 749", or one number. */
QString numbersText(const QStringList& numbers)
{
    if (numbers.isEmpty())
        return QStringLiteral("none");
    return numbers.size() == 1 ? numbers.first() : numbers.first() + QStringLiteral(" to ") + numbers.last();
}

/**
 * The name of a batch's k-th value of a kind ("m0", "u12"): a batch binds a
 * few thousand values, so the names of a batch's length are made once.
 */
QString valueName(char kind, int k)
{
    static constexpr char Kinds[] = "bdlmnux";
    static constexpr int Made = BatchLines + 8; // a staff batch ends past BatchLines by a line's policies
    static const std::vector<QString> names = [] {
        std::vector<QString> all;
        for (const char* c = Kinds; *c; ++c)
            for (int n = 0; n < Made; ++n)
                all.push_back(QLatin1Char(*c) + QString::number(n));
        return all;
    }();
    const char* at = std::strchr(Kinds, kind);
    if (at && *at && k < Made)
        return names[std::size_t((at - Kinds) * Made + k)];
    return QLatin1Char(kind) + QString::number(k);
}

QStringList numbersOf(const std::vector<DoubtRow>& rows)
{
    QStringList out;
    for (const DoubtRow& r : rows)
        out << r.receiptNo;
    return out;
}

} // namespace

// Each list is looked up in the key named (FORCE INDEX). A batch's list is
// longer than the server's eq_range_index_dive_limit, so the server weighs it
// by the table's statistics, and those of a table before its policies were
// refilled make a scan of the table, or of its primary key, look cheaper; the
// hold would then lock every row it passed. With the key named no scan is
// weighed, whatever the statistics say. A batch under the limit would not do:
// the table's own row count still comes from them.
//
// The read and the update take the batch's values as the rows of a derived
// table joined to the policies on the key: each policy row is found by one
// look-up in the key and compared with its own value alone, not with every
// value of a list in the statement (FIELD(), CASE), a batch's length of
// comparisons a row. The rows are one-row selects joined by UNION ALL, which MariaDB and MySQL
// both take (a VALUES list is spelled differently by each); a row's number in
// it is the statement's own fixed text. Each value is cast to its type, so
// that no server guesses a column's type from a bare placeholder, and a member
// number is given the character set and collation of `lededata`.`lidno` (the
// schema's, which the upgrade keeps): it is compared as `lidno = :member`
// compares it, and looked up in that key, whatever collation a server gives a
// derived table's column or the session's character set.

namespace {

/** A member number of the batch as `lidno` compares it. */
QString asMemberNumber(const QString& placeholder)
{
    return QStringLiteral("CONVERT(%1 USING utf8mb4) COLLATE utf8mb4_general_ci").arg(placeholder);
}

/**
 * The derived table of n rows: `values(k)` the row's expressions, the first
 * row's named by `names`.
 */
QString batchRows(int n, const QStringList& names, const std::function<QStringList(int)>& values)
{
    QStringList rows;
    rows.reserve(n);
    for (int k = 0; k < n; ++k) {
        QStringList row = values(k);
        if (k == 0)
            for (int c = 0; c < int(row.size()); ++c)
                row[c] += QStringLiteral(" AS ") + names[c];
        rows << QStringLiteral("SELECT ") + row.join(QStringLiteral(", "));
    }
    return QLatin1Char('(') + rows.join(QStringLiteral(" UNION ALL ")) + QLatin1Char(')');
}

} // namespace

QString PoliciesOfSql(int members, const QStringList& columns, const QString& condition)
{
    QString selected;
    for (const QString& c : columns)
        selected += QStringLiteral(", l.`%1`").arg(c); // the kinds' fixed names, never data
    const QString rows = batchRows(members, {QStringLiteral("batchplace"), QStringLiteral("batchmember")}, [](int k) {
        return QStringList{QString::number(k), asMemberNumber(QStringLiteral(":m%1").arg(k))};
    });
    return QStringLiteral("SELECT b.batchplace AS k, l.tranid%1 FROM %2 b STRAIGHT_JOIN lededata l "
                          "FORCE INDEX (lededata_lidno) ON l.lidno = b.batchmember%3 ORDER BY l.tranid")
        .arg(selected, rows, condition.isEmpty() ? QString() : QStringLiteral(" WHERE (%1)").arg(condition));
}

QString BatchHoldSql(int members, const QString& heldValue)
{
    // Through the member numbers' key the hold locks the members' rows (and
    // the gaps beside them) alone; a scan would lock every row it passed.
    return QStringLiteral("SELECT tranid, bettot%1 FROM lededata FORCE INDEX (lededata_lidno) WHERE lidno IN (%2) "
                          "FOR UPDATE")
        .arg(heldValue.isEmpty() ? QString() : QStringLiteral(", `%1`").arg(heldValue),
             placeholders(QStringLiteral("m"), members));
}

QString BatchUpdateSql(const BatchWrite& write, int policies)
{
    // By number (every row of it, as `lidno = :lidno` finds them) or by the policy's row alone.
    const bool values = !write.memberColumns.isEmpty();
    QStringList names{QStringLiteral("batchkey"), QStringLiteral("batchdate")};
    if (values)
        names << QStringLiteral("batchvalue");
    const QString rows = batchRows(policies, names, [&](int k) {
        const QString key = QStringLiteral(":u%1").arg(k);
        QStringList row{write.byRow ? QStringLiteral("CAST(%1 AS SIGNED)").arg(key) : asMemberNumber(key),
                        QStringLiteral("CAST(:d%1 AS DATE)").arg(k)};
        if (values)
            row << QStringLiteral("CAST(:x%1 AS CHAR)").arg(k);
        return row;
    });
    QString set = QStringLiteral("l.bettot = b.batchdate");
    if (!write.memberSet.isEmpty())
        set += QStringLiteral(", ") + write.memberSet;
    for (const QString& column : write.memberColumns)
        set += QStringLiteral(", l.`%1` = b.batchvalue").arg(column);
    return QStringLiteral("UPDATE %1 b STRAIGHT_JOIN lededata l FORCE INDEX (%2) ON l.%3 = b.batchkey SET %4")
        .arg(rows, write.byRow ? QStringLiteral("PRIMARY") : QStringLiteral("lededata_lidno"),
             write.byRow ? QStringLiteral("tranid") : QStringLiteral("lidno"), set);
}

QString BatchReadBackSql(int receipts)
{
    // The batch's rows are the last of the table: from the first key on.
    return QStringLiteral("SELECT tranid, LIDNO, KWITNO, BEDRAG FROM lidkwit FORCE INDEX (PRIMARY) "
                          "WHERE tranid >= :first AND KWITNO IN (%1)")
        .arg(placeholders(QStringLiteral("n"), receipts));
}

namespace {

/**
 * ReadPoliciesOf on q, whose text `prepare` sets for a list of n members:
 * each text once; every row joins each member it equals as the server
 * compares them, so members that equal each other only in the server's eyes
 * find the same rows.
 */
std::vector<std::vector<PolicyRow>> readPolicies(data::Query& q, const QStringList& members, int columns,
                                                 const std::function<void(int)>& prepare)
{
    QHash<QString, int> place;
    QStringList distinct;
    for (const QString& m : members) {
        if (!place.contains(m)) {
            place.insert(m, int(distinct.size()));
            distinct << m;
        }
    }
    std::vector<std::vector<PolicyRow>> found(std::size_t(distinct.size()));
    if (!distinct.isEmpty()) {
        prepare(int(distinct.size()));
        for (int k = 0; k < int(distinct.size()); ++k)
            q.bind(valueName('m', k), distinct[k]);
        for (q.open(); !q.eof(); q.next()) {
            PolicyRow row{q.field(1).asInt64(), {}};
            row.text.reserve(columns);
            for (int c = 0; c < columns; ++c)
                row.text << q.field(2 + c).asString();
            found[std::size_t(q.field(0).asInt())].push_back(std::move(row));
        }
        q.close();
    }
    std::vector<std::vector<PolicyRow>> out;
    out.reserve(std::size_t(members.size()));
    for (const QString& m : members)
        out.push_back(found[std::size_t(place.value(m))]);
    return out;
}

} // namespace

std::vector<std::vector<PolicyRow>> ReadPoliciesOf(data::Connection& db, const QStringList& members,
                                                   const QStringList& columns, const QString& condition)
{
    data::Query q(db);
    return readPolicies(q, members, int(columns.size()),
                        [&](int n) { q.setSql(PoliciesOfSql(n, columns, condition)); });
}

// ---------------------------------------------------------------- the batches kept in doubt

QString BatchFoundText(const ReceiptInDoubt& batch, bool stored)
{
    return QString::fromLatin1(stored ? BatchFoundStoredText : BatchFoundNotStoredText)
        .arg(batch.firstLine)
        .arg(batch.lastLine)
        .arg(batch.file, numbersText(numbersOf(batch.rows)));
}

void SettleBatchInDoubt(const ImportContext& c)
{
    ReceiptDoubts doubts = ReceiptDoubts::ofDesk(c.paths, c.db);
    const QString counterRows = CounterHolder(data::BranchCounter::NextRec, QString());
    for (const ReceiptInDoubt& d : doubts.all()) {
        if (d.kind != QLatin1String(DoubtImportBatch) || !d.holder.startsWith(counterRows))
            continue;
        bool stored = false;
        data::RunRefusedAgain(c.db, [&] {
            data::Transaction t(c.db);
            // Its transaction held this counter row: once it is held here, that transaction has ended.
            data::Query hold(c.db, QStringLiteral("SELECT %1 FROM branch WHERE branchname = :b FOR UPDATE")
                                       .arg(data::counterColumn(data::BranchCounter::NextRec)));
            hold.bind("b", d.holder.mid(counterRows.size())).open();
            hold.close();
            stored = IsStored(c.db, d);
            t.commit();
        });
        doubts.settle({{d, stored}});
        c.desktop.information(BatchFoundText(d, stored));
    }
}

// ---------------------------------------------------------------- ReceiptBatch

ReceiptBatch::ReceiptBatch(ImportRun& run, BatchWrite write)
    : m_run(run)
    , m_write(std::move(write))
    , m_branch(run.counterBranch())
    , m_read(run.context.db)
    , m_fullInsert(run.context.db)
    , m_insert(run.context.db)
    , m_hold(run.context.db)
    , m_update(run.context.db)
    , m_readBack(run.context.db)
{
    SettleBatchInDoubt(run.context);
    m_run.holdResults(true);
}

ReceiptBatch::~ReceiptBatch()
{
    m_run.holdResults(false);
}

void ReceiptBatch::answers(int firstLine, int lastLine)
{
    m_firstLine = firstLine;
    m_lastLine = lastLine;
}

std::vector<std::vector<PolicyRow>> ReceiptBatch::policiesOf(const QStringList& members, const QStringList& columns,
                                                             const QString& condition)
{
    try {
        // The text made again only for another length or kind of list (a batch's text is long).
        return readPolicies(m_read, members, int(columns.size()), [&](int n) {
            const QString key = QString::number(n) + QLatin1Char('|') + columns.join(QLatin1Char(','))
                                + QLatin1Char('|') + condition;
            if (key != m_readKey) {
                m_read.setSql(PoliciesOfSql(n, columns, condition));
                m_readKey = key;
            }
        });
    } catch (const data::DatabaseError& e) {
        stop(e, {});
    }
}

void ReceiptBatch::stop(const data::DatabaseError& e, const QStringList& numbers)
{
    m_pending.clear();
    m_run.releaseResults(0);
    m_run.holdResults(false);
    const QString file = m_run.fileName();
    const QString text =
        e.isCommitOutcomeUnknown()
            ? QString::fromLatin1(BatchLostText).arg(m_firstLine).arg(m_lastLine).arg(file, numbersText(numbers))
            : QString::fromLatin1(BatchStoppedText).arg(m_firstLine).arg(m_lastLine).arg(file);
    m_run.write(text);
    throw data::DatabaseError(text + QStringLiteral("\n\n") + e.message(), e.errorNumber(), e.sqlState(), e.statement());
}

void ReceiptBatch::stopNotKept(const DoubtNotKept& e)
{
    m_pending.clear();
    m_run.releaseResults(0);
    m_run.holdResults(false);
    const QString text =
        QString::fromLatin1(BatchStoppedText).arg(m_firstLine).arg(m_lastLine).arg(m_run.fileName());
    m_run.write(text);
    throw DoubtNotKept((text + QStringLiteral("\n\n") + DoubtNotKeptText + QStringLiteral("\n\n")
                        + QString::fromStdString(e.what()))
                           .toStdString());
}

std::vector<DoubtRow> ReceiptBatch::insertedRows(qint64 firstRow, int posted)
{
    // The insert's keys are read back by the numbers the batch took, not
    // counted on from the first: with interleaved auto-increment (a Galera
    // node's, or another desk inserting meanwhile) one statement's keys need
    // not be one block. The numbers are this batch's alone, and its own rows
    // are seen in its transaction; each must be its receipt.
    if (posted != m_readBackRows) {
        m_readBack.setSql(BatchReadBackSql(posted));
        m_readBackRows = posted;
    }
    m_readBack.bind("first", firstRow);
    for (int k = 0; k < posted; ++k)
        m_readBack.bind(valueName('n', k), m_pending[std::size_t(k)].receipt.number);
    m_readBack.open();
    QMultiHash<QString, std::pair<DoubtRow, QString>> byNumber; // the number's rows, and each row's member
    for (; !m_readBack.eof(); m_readBack.next()) {
        const QString number = m_readBack.field(2).asString();
        byNumber.insert(number, std::pair{DoubtRow{ReceiptLedger::lidkwit, m_readBack.field(0).asInt64(), number,
                                                    m_readBack.field(3).asString()},
                                           m_readBack.field(1).asString()});
    }
    m_readBack.close();
    std::vector<DoubtRow> rows;
    rows.reserve(std::size_t(posted));
    for (int k = 0; k < posted; ++k) {
        const BatchReceipt& r = m_pending[std::size_t(k)].receipt;
        std::optional<DoubtRow> mine;
        int matches = 0;
        for (const auto& [row, member] : byNumber.values(r.number))
            if (member.trimmed().compare(r.lidno.trimmed(), Qt::CaseInsensitive) == 0) {
                mine = row;
                ++matches;
            }
        if (matches != 1)
            throw data::DatabaseError(QStringLiteral("The batch's receipts could not be read back by their numbers: "
                                                     "they cannot be kept in doubt, so none is stored."));
        rows.push_back(*mine);
    }
    return rows;
}

void ReceiptBatch::post(BatchReceipt receipt, std::function<QString(const BatchReceipt&)> result)
{
    m_pending.push_back({std::move(receipt), std::move(result), m_run.reserveResult()});
}

data::Query& ReceiptBatch::insertFor(int rows)
{
    // Every receipt's values bound; the row's own names numbered.
    const auto values = [&](int n) {
        QStringList list;
        list.reserve(n);
        for (int k = 0; k < n; ++k) {
            QString row = QStringLiteral("(:l%1, :n%1, :b%1").arg(k);
            QString own = m_write.row;
            own.replace(QStringLiteral(":v"), QStringLiteral(":r%1v").arg(k));
            list << row + QStringLiteral(", ") + own + QLatin1Char(')');
        }
        return list.join(QStringLiteral(", "));
    };
    data::Query& q = rows == BatchLines ? m_fullInsert : m_insert;
    // Committed with the batch's doubt kept (writeOnce).
    if (rows != BatchLines || q.sql().isEmpty())
        SetPaymentSql(q, QStringLiteral("INSERT INTO lidkwit (LIDNO, KWITNO, Bettot%1) VALUES ").arg(m_write.columns)
                             + values(rows));
    return q;
}

int ReceiptBatch::writeOnce(std::exception_ptr& stopped)
{
    data::Connection& db = m_run.context.db;
    stopped = nullptr;
    data::Transaction t(db);

    // The rows of every member paid, in one statement: a member's rows all take the new date.
    QStringList members;
    QHash<QString, bool> seen;
    for (const Pending& p : m_pending)
        if (!seen.contains(p.receipt.lidno)) {
            seen.insert(p.receipt.lidno, true);
            members << p.receipt.lidno;
        }
    if (int(members.size()) != m_holdMembers) {
        m_hold.setSql(BatchHoldSql(int(members.size()), m_write.heldValue));
        m_holdMembers = int(members.size());
    }
    for (int k = 0; k < int(members.size()); ++k)
        m_hold.bind(valueName('m', k), members[k]);
    m_hold.open();
    std::unordered_map<qint64, QDate> paidTo;
    std::unordered_map<qint64, QString> heldValue;
    for (; !m_hold.eof(); m_hold.next()) {
        const qint64 row = m_hold.field(0).asInt64();
        paidTo[row] = m_hold.field(1).isNull() ? QDate() : m_hold.field(1).asDate();
        if (!m_write.heldValue.isEmpty())
            heldValue[row] = m_hold.field(2).asString();
    }
    m_hold.close();
    if (!m_write.heldValue.isEmpty())
        for (Pending& p : m_pending)
            p.receipt.values[0] = heldValue[p.receipt.policy];

    // Each line moves on from the date its member has now: the stored one, or its earlier line's in this batch.
    int posted = int(m_pending.size());
    for (int k = 0; k < int(m_pending.size()); ++k) {
        BatchReceipt& r = m_pending[std::size_t(k)].receipt;
        const auto held = paidTo.find(r.policy);
        const QDate from = held == paidTo.end() ? QDate() : held->second;
        try {
            r.paidUntil = m_write.rule(from);
        } catch (const std::runtime_error&) {
            posted = k;
            stopped = std::current_exception();
            break;
        }
        paidTo[r.policy] = r.paidUntil;
    }
    if (posted == 0)
        return 0; // nothing to write: the transaction rolls back

    const qint64 first = data::TakeHeldBranchCounterBlock(db, data::BranchCounter::NextRec, m_branch, posted);
    data::Query& insert = insertFor(posted);
    for (int k = 0; k < posted; ++k) {
        BatchReceipt& r = m_pending[std::size_t(k)].receipt;
        r.number = QString::number(first + k);
        insert.bind(valueName('l', k), r.lidno)
            .bind(valueName('n', k), r.number)
            .bind(valueName('b', k), r.paidUntil);
        for (int v = 0; v < int(r.values.size()); ++v)
            insert.bind(QStringLiteral("r%1v%2").arg(k).arg(v), r.values[v]);
    }
    if (m_write.bindShared)
        m_write.bindShared(insert);
    insert.execSql();
    const qint64 firstRow = insert.lastInsertId();

    // Each member's last date (and value), one WHEN a member, by its policy row.
    std::vector<int> lastOf;
    std::unordered_map<qint64, std::size_t> slot;
    for (int k = 0; k < posted; ++k) {
        const qint64 policy = m_pending[std::size_t(k)].receipt.policy;
        const auto known = slot.find(policy);
        if (known == slot.end()) {
            slot.emplace(policy, lastOf.size());
            lastOf.push_back(k);
        } else {
            lastOf[known->second] = k;
        }
    }
    if (int(lastOf.size()) != m_updatePolicies) {
        m_update.setSql(BatchUpdateSql(m_write, int(lastOf.size())));
        m_updatePolicies = int(lastOf.size());
    }
    for (int g = 0; g < int(lastOf.size()); ++g) {
        const BatchReceipt& r = m_pending[std::size_t(lastOf[std::size_t(g)])].receipt;
        if (m_write.byRow)
            m_update.bind(valueName('u', g), r.policy);
        else
            m_update.bind(valueName('u', g), r.lidno);
        m_update.bind(valueName('d', g), r.paidUntil);
        if (!m_write.memberColumns.isEmpty())
            m_update.bind(valueName('x', g), r.memberValue);
    }
    m_update.execSql();

    // Kept in the desk's doubts before the COMMIT is sent: a restart in the middle finds it too.
    ReceiptInDoubt doubt;
    doubt.kind = QString::fromLatin1(DoubtImportBatch);
    doubt.holder = CounterHolder(data::BranchCounter::NextRec, m_branch);
    doubt.rows = insertedRows(firstRow, posted);
    doubt.file = m_run.fileName();
    doubt.firstLine = m_firstLine;
    // The lines the batch answered, up to the one whose date could not move on when one could not.
    doubt.lastLine = stopped ? m_pending[std::size_t(posted)].receipt.line - 1 : m_lastLine;
    const QString numbers = numbersText(numbersOf(doubt.rows));
    const QString notForgotten = CommitKeepingDeskDoubt(t, m_run.context.paths, db, std::move(doubt), numbers);
    if (!notForgotten.isEmpty())
        m_run.context.desktop.error(notForgotten);
    return posted;
}

void ReceiptBatch::flush()
{
    if (m_pending.empty()) {
        m_run.releaseResults();
        return;
    }
    std::exception_ptr stopped;
    int posted = 0;
    try {
        data::RunRefusedAgain(m_run.context.db, [&] { posted = writeOnce(stopped); });
    } catch (const DoubtNotKept& e) {
        stopNotKept(e);
    } catch (const data::DatabaseError& e) {
        QStringList numbers;
        for (const Pending& p : m_pending)
            if (!p.receipt.number.isEmpty())
                numbers << p.receipt.number;
        stop(e, numbers);
    }
    for (int k = 0; k < posted; ++k) {
        Pending& p = m_pending[std::size_t(k)];
        m_run.fillResult(p.place, p.result(p.receipt));
        if (m_write.counts)
            ++m_run.counters.success;
    }
    const int written = posted < int(m_pending.size()) ? m_pending[std::size_t(posted)].place : -1;
    m_pending.clear();
    m_run.releaseResults(written);
    if (stopped)
        std::rethrow_exception(stopped);
}

} // namespace receipts
