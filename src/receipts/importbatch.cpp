#include "receipts/importbatch.h"

#include "data/branchcounter.h"
#include "data/connection.h"
#include "data/error.h"
#include "data/transaction.h"
#include "platform/fileerror.h"
#include "platform/paths.h"
#include "ui/desktop.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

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

} // namespace

std::vector<std::vector<PolicyRow>> ReadPoliciesOf(data::Connection& db, const QStringList& members,
                                                   const QStringList& columns, const QString& condition)
{
    // Each text once; FIELD() names the first member of the list that a row's
    // lidno equals as the server compares them, so a member that equals an
    // earlier one only in the server's eyes is asked for again, with the rest
    // still unanswered, until a statement finds nothing more.
    QHash<QString, int> place;
    QStringList distinct;
    for (const QString& m : members) {
        if (!place.contains(m)) {
            place.insert(m, int(distinct.size()));
            distinct << m;
        }
    }
    std::vector<std::vector<PolicyRow>> found(std::size_t(distinct.size()));
    std::vector<int> asking(std::size_t(distinct.size()));
    for (int k = 0; k < int(asking.size()); ++k)
        asking[std::size_t(k)] = k;
    QStringList selected;
    for (const QString& c : columns)
        selected << QStringLiteral(", `%1`").arg(c); // the kinds' fixed names, never data
    data::Query q(db);
    while (!asking.empty()) {
        const QString list = placeholders(QStringLiteral("m"), int(asking.size()));
        q.setSql(QStringLiteral("SELECT FIELD(lidno, %1) AS k, tranid%2 FROM lededata WHERE lidno IN (%1)%3 "
                                "ORDER BY tranid")
                     .arg(list, selected.join(QString()),
                          condition.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(condition)));
        for (std::size_t k = 0; k < asking.size(); ++k)
            q.bind(QStringLiteral("m%1").arg(k), distinct[asking[k]]);
        q.open();
        if (q.eof())
            break;
        std::vector<bool> answered(asking.size(), false);
        for (; !q.eof(); q.next()) {
            const int k = q.field(0).asInt() - 1;
            if (k < 0)
                continue;
            PolicyRow row{q.field(1).asInt64(), {}};
            for (int c = 0; c < int(columns.size()); ++c)
                row.text << q.field(2 + c).asString();
            found[std::size_t(asking[std::size_t(k)])].push_back(std::move(row));
            answered[std::size_t(k)] = true;
        }
        q.close();
        std::vector<int> still;
        for (std::size_t k = 0; k < asking.size(); ++k)
            if (!answered[k])
                still.push_back(asking[k]);
        asking.swap(still);
    }
    std::vector<std::vector<PolicyRow>> out;
    out.reserve(std::size_t(members.size()));
    for (const QString& m : members)
        out.push_back(found[std::size_t(place.value(m))]);
    return out;
}

// ---------------------------------------------------------------- the batch kept in doubt

QString BatchInDoubtFile(const platform::Paths& paths)
{
    return paths.inProgramFolder(QStringLiteral("ImportInDoubt.json"));
}

void KeepBatchInDoubt(const platform::Paths& paths, const BatchInDoubt& b)
{
    QJsonArray members, numbers, policies;
    for (const QString& m : b.members)
        members.append(m);
    for (const QString& n : b.receiptNos)
        numbers.append(n);
    for (qint64 p : b.policies)
        policies.append(QString::number(p));
    const QJsonObject o{{QStringLiteral("file"), b.file},
                        {QStringLiteral("firstLine"), b.firstLine},
                        {QStringLiteral("lastLine"), b.lastLine},
                        {QStringLiteral("counterBranch"), b.counterBranch},
                        {QStringLiteral("members"), members},
                        {QStringLiteral("receiptNos"), numbers},
                        {QStringLiteral("policies"), policies},
                        {QStringLiteral("firstRow"), QString::number(b.firstRow)},
                        {QStringLiteral("mac"), b.mac},
                        {QStringLiteral("sent"), b.sent.toString(Qt::ISODateWithMs)}};
    const QString name = BatchInDoubtFile(paths);
    QSaveFile f(paths.toLocal(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(o).toJson(QJsonDocument::Compact)) < 0 || !f.commit())
        throw platform::FileError(name, QStringLiteral("write"), f.errorString());
}

std::optional<BatchInDoubt> BatchLeftInDoubt(const platform::Paths& paths)
{
    const QString name = BatchInDoubtFile(paths);
    QFile f(paths.toLocal(name));
    if (!f.exists())
        return std::nullopt;
    if (!f.open(QIODevice::ReadOnly))
        throw platform::FileError(name, QStringLiteral("read"), f.errorString());
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
    if (!doc.isObject())
        throw platform::FileError(name, QStringLiteral("read"), error.errorString());
    const QJsonObject o = doc.object();
    BatchInDoubt b;
    b.file = o.value(QStringLiteral("file")).toString();
    b.firstLine = o.value(QStringLiteral("firstLine")).toInt();
    b.lastLine = o.value(QStringLiteral("lastLine")).toInt();
    b.counterBranch = o.value(QStringLiteral("counterBranch")).toString();
    for (const QJsonValue& v : o.value(QStringLiteral("members")).toArray())
        b.members << v.toString();
    for (const QJsonValue& v : o.value(QStringLiteral("receiptNos")).toArray())
        b.receiptNos << v.toString();
    for (const QJsonValue& v : o.value(QStringLiteral("policies")).toArray())
        b.policies << v.toString().toLongLong();
    b.firstRow = o.value(QStringLiteral("firstRow")).toString().toLongLong();
    b.mac = o.value(QStringLiteral("mac")).toString();
    b.sent = QDateTime::fromString(o.value(QStringLiteral("sent")).toString(), Qt::ISODateWithMs);
    if (b.members.isEmpty() || b.members.size() != b.receiptNos.size() || b.policies.isEmpty() || b.firstRow <= 0)
        throw platform::FileError(name, QStringLiteral("read"), QStringLiteral("the batch it names is not whole"));
    return b;
}

void ForgetBatchInDoubt(const platform::Paths& paths)
{
    QFile::remove(paths.toLocal(BatchInDoubtFile(paths)));
}

bool BatchWasStored(data::Connection& db, const BatchInDoubt& b)
{
    if (!db.inTransaction())
        throw data::DatabaseError(QStringLiteral("A batch in doubt was looked up outside a transaction."));
    // Its transaction held these rows: once they are held here, it has ended.
    data::Query hold(db, QStringLiteral("SELECT tranid FROM lededata WHERE tranid IN (%1) FOR UPDATE")
                             .arg(placeholders(QStringLiteral("p"), int(b.policies.size()))));
    for (int k = 0; k < int(b.policies.size()); ++k)
        hold.bind(QStringLiteral("p%1").arg(k), b.policies[k]);
    hold.open();
    hold.close();
    // All of the batch or none of it: its first receipt tells.
    data::Query first(db, QStringLiteral("SELECT COUNT(*) AS n FROM lidkwit WHERE tranid = :row AND LIDNO = :lidno "
                                         "AND KWITNO = :kwitno"));
    first.bind("row", b.firstRow).bind("lidno", b.members.first()).bind("kwitno", b.receiptNos.first());
    first.open();
    return first.field("n").asInt64() > 0;
}

void SettleBatchInDoubt(const ImportContext& c)
{
    const std::optional<BatchInDoubt> b = BatchLeftInDoubt(c.paths);
    if (!b)
        return;
    bool stored = false;
    data::RunRefusedAgain(c.db, [&] {
        data::Transaction t(c.db);
        stored = BatchWasStored(c.db, *b);
        t.commit();
    });
    ForgetBatchInDoubt(c.paths);
    c.desktop.information(QString::fromLatin1(stored ? BatchFoundStoredText : BatchFoundNotStoredText)
                              .arg(b->firstLine)
                              .arg(b->lastLine)
                              .arg(b->file, numbersText(b->receiptNos)));
}

// ---------------------------------------------------------------- ReceiptBatch

ReceiptBatch::ReceiptBatch(ImportRun& run, BatchWrite write)
    : m_run(run)
    , m_write(std::move(write))
    , m_branch(run.counterBranch())
    , m_fullInsert(run.context.db)
    , m_insert(run.context.db)
    , m_hold(run.context.db)
    , m_update(run.context.db)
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
        return ReadPoliciesOf(m_run.context.db, members, columns, condition);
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

void ReceiptBatch::post(BatchReceipt receipt, std::function<QString(const BatchReceipt&)> result)
{
    m_pending.push_back({std::move(receipt), std::move(result), m_run.reserveResult()});
}

data::Query& ReceiptBatch::insertFor(int rows)
{
    // Every receipt's values bound; the row's own names numbered.
    const auto statement = [&](int n) {
        QStringList list;
        list.reserve(n);
        for (int k = 0; k < n; ++k) {
            QString row = QStringLiteral("(:l%1, :n%1, :b%1").arg(k);
            QString own = m_write.row;
            own.replace(QStringLiteral(":v"), QStringLiteral(":r%1v").arg(k));
            list << row + QStringLiteral(", ") + own + QLatin1Char(')');
        }
        return QStringLiteral("INSERT INTO lidkwit (LIDNO, KWITNO, Bettot%1) VALUES ").arg(m_write.columns)
               + list.join(QStringLiteral(", "));
    };
    data::Query& q = rows == BatchLines ? m_fullInsert : m_insert;
    if (rows != BatchLines || q.sql().isEmpty())
        q.setSql(statement(rows));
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
    m_hold.setSql(QStringLiteral("SELECT tranid, bettot%1 FROM lededata WHERE lidno IN (%2) FOR UPDATE")
                      .arg(m_write.heldValue.isEmpty() ? QString() : QStringLiteral(", `%1`").arg(m_write.heldValue),
                           placeholders(QStringLiteral("m"), int(members.size()))));
    for (int k = 0; k < int(members.size()); ++k)
        m_hold.bind(QStringLiteral("m%1").arg(k), members[k]);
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
        insert.bind(QStringLiteral("l%1").arg(k), r.lidno)
            .bind(QStringLiteral("n%1").arg(k), r.number)
            .bind(QStringLiteral("b%1").arg(k), r.paidUntil);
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
    QStringList dates, values, in;
    for (int g = 0; g < int(lastOf.size()); ++g) {
        dates << QStringLiteral("WHEN :u%1 THEN :d%1").arg(g);
        values << QStringLiteral("WHEN :u%1 THEN :x%1").arg(g);
        in << QStringLiteral(":u%1").arg(g);
    }
    // By number (every row of it, as `lidno = :lidno` finds them) or by the policy's row alone.
    const QString key = m_write.byRow ? QStringLiteral("tranid") : QStringLiteral("lidno");
    QString set = QStringLiteral("bettot = CASE %1 %2 ELSE bettot END").arg(key, dates.join(QLatin1Char(' ')));
    if (!m_write.memberSet.isEmpty())
        set += QStringLiteral(", ") + m_write.memberSet;
    for (const QString& column : m_write.memberColumns)
        set += QStringLiteral(", `%1` = CASE %2 %3 ELSE `%1` END").arg(column, key, values.join(QLatin1Char(' ')));
    m_update.setSql(
        QStringLiteral("UPDATE lededata SET %1 WHERE %2 IN (%3)").arg(set, key, in.join(QStringLiteral(", "))));
    for (int g = 0; g < int(lastOf.size()); ++g) {
        const BatchReceipt& r = m_pending[std::size_t(lastOf[std::size_t(g)])].receipt;
        if (m_write.byRow)
            m_update.bind(QStringLiteral("u%1").arg(g), r.policy);
        else
            m_update.bind(QStringLiteral("u%1").arg(g), r.lidno);
        m_update.bind(QStringLiteral("d%1").arg(g), r.paidUntil);
        if (!m_write.memberColumns.isEmpty())
            m_update.bind(QStringLiteral("x%1").arg(g), r.memberValue);
    }
    m_update.execSql();

    // Kept on the desk before the COMMIT is sent: a restart in the middle finds it too.
    BatchInDoubt doubt;
    doubt.file = m_run.fileName();
    doubt.firstLine = m_firstLine;
    // The lines the batch answered, up to the one whose date could not move on when one could not.
    doubt.lastLine = stopped ? m_pending[std::size_t(posted)].receipt.line - 1 : m_lastLine;
    doubt.counterBranch = m_branch;
    for (int k = 0; k < posted; ++k) {
        const BatchReceipt& r = m_pending[std::size_t(k)].receipt;
        doubt.members << r.lidno;
        doubt.receiptNos << r.number;
        if (!doubt.policies.contains(r.policy))
            doubt.policies << r.policy;
    }
    doubt.firstRow = firstRow;
    doubt.mac = m_run.context.mac;
    doubt.sent = m_run.context.desktop.clock().now();
    const platform::Paths& paths = m_run.context.paths;
    KeepBatchInDoubt(paths, doubt);
    try {
        t.commit();
    } catch (const data::DatabaseError& e) {
        if (!e.isCommitOutcomeUnknown())
            ForgetBatchInDoubt(paths);
        throw;
    }
    ForgetBatchInDoubt(paths);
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
