#include "admin/adminrun.h"

#include "admin/systemadminscreen.h"
#include "data/query.h"
#include "data/transaction.h"
#include "data/uniquekey.h"
#include "receipts/receiptdoubts.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

#include <algorithm>
#include <stdexcept>

namespace admin {

namespace {

/** The boxes are repainted when they have not been for this long, so at least once a second. */
constexpr qint64 RunRepaintMs = 250;
/** The run's row is told it still runs this often, well inside StaleRunMinutes. */
constexpr qint64 RunBeatSeconds = 60;
QString csvField(const data::Field& f)
{
    QString text = f.isNull() ? QString() : f.asString();
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n'))
        || text.contains(QLatin1Char('\r')))
        text = QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return text;
}

/** The query's current row as one line of the CSV. */
QString csvLine(const data::Query& q, int columns)
{
    QStringList fields;
    for (int i = 0; i < columns; ++i)
        fields << csvField(q.field(i));
    return fields.join(QLatin1Char(',')) + QLatin1Char('\n');
}

/** Record rows written by one statement, well inside the server's limit of placeholders. */
constexpr std::size_t RecordRowsPerInsert = 100;

} // namespace

namespace {

/**
 * The run's named lock on the server: held by the run's own connection from
 * its start to its end, however long a step takes, and let go by the server
 * when that connection ends. A Galera node refuses named locks (they would
 * hold on one node only): there the row's beat alone keeps the kind.
 */
QString runLockName(const char* held = ":held")
{
    return QStringLiteral("CONCAT('brannock-run-', MD5(CONCAT(DATABASE(), '/', %1)))").arg(QLatin1String(held));
}

bool takeRunLock(data::Connection& db, const QString& held)
{
    if (db.isClusterNode())
        return true;
    data::Query q(db, QStringLiteral("SELECT GET_LOCK(%1, 0) AS taken").arg(runLockName()));
    q.bind("held", held).open();
    return q.field("taken").asInt() == 1;
}

void releaseRunLock(data::Connection& db, const QString& held)
{
    if (db.isClusterNode())
        return;
    data::Query q(db, QStringLiteral("SELECT RELEASE_LOCK(%1)").arg(runLockName()));
    q.bind("held", held).open();
}

RunStart StartOnce(data::Connection& db, const QString& kind, const QString& operatorName, const QString& mac,
                   const QString& held)
{
    data::Query holder(db, QStringLiteral("SELECT kind, mac, started FROM adminrun WHERE running = :held"));
    holder.bind("held", held);
    const auto refusal = [&]() -> RunStart {
        holder.open();
        if (!holder.eof())
            return {std::nullopt, QStringLiteral("%1 is already running on %2 since %3.")
                                      .arg(holder.field("kind").asString(), holder.field("mac").asString(),
                                           holder.field("started")
                                               .asDateTime()
                                               .toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")))};
        return {std::nullopt, QStringLiteral("%1 is already running on another workstation.").arg(kind)};
    };
    // A run that holds the lock is running, whatever its beat says: a step of
    // more than ten minutes does not let a second run of its kind start.
    if (!takeRunLock(db, held))
        return refusal();

    data::Query stale(db, QStringLiteral("UPDATE adminrun SET state = 'Interrupted', running = NULL, ended = NOW(), "
                                         "message = 'No beat for ten minutes' "
                                         "WHERE running = :held AND lastbeat < NOW() - INTERVAL :minutes MINUTE"));
    data::Query add(db, QStringLiteral("INSERT INTO adminrun (kind, running, state, `operator`, mac, started, "
                                       "lastbeat, rowsdone, message) "
                                       "VALUES (:kind, :held, 'Running', :op, :mac, NOW(), NOW(), 0, '')"));
    add.bind("kind", kind).bind("held", held).bind("op", operatorName).bind("mac", mac);
    try {
        stale.bind("held", held).bind("minutes", StaleRunMinutes).execSql();
        // The run that holds the kind may end between the refused insert and
        // the look at it: then the kind is free again and the start is tried once more.
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (data::ExecUnlessKeyTaken(add))
                return {add.lastInsertId(), {}};
            holder.open();
            if (!holder.eof())
                break;
        }
        RunStart refused = refusal();
        releaseRunLock(db, held);
        return refused;
    } catch (...) {
        releaseRunLock(db, held);
        throw;
    }
}

} // namespace

RunStart StartAdminRun(data::Connection& db, const QString& kind, const QString& operatorName, const QString& mac,
                       const QString& lock)
{
    const QString held = lock.isEmpty() ? kind : lock;
    // Two workstations starting one kind at once can meet crosswise on the
    // key of `running` (the stale-run update's gap lock against the other's
    // insert): the server then refuses one as a deadlock, which means "try
    // again", not a failed start.
    RunStart start;
    data::RunRefusedAgain(db, [&] { start = StartOnce(db, kind, operatorName, mac, held); });
    return start;
}

bool BeatAdminRun(data::Connection& db, qint64 runId, qint64 rowsDone)
{
    data::Query q(db, QStringLiteral("UPDATE adminrun SET lastbeat = NOW(), rowsdone = :n "
                                     "WHERE tranid = :id AND state = 'Running'"));
    return q.bind("n", rowsDone).bind("id", runId).execSql() > 0;
}

void EndAdminRun(data::Connection& db, qint64 runId, const char* state, qint64 rowsDone, const QString& message)
{
    // The lock goes with the end, from the connection that took it at the start.
    if (!db.isClusterNode()) {
        data::Query release(db, QStringLiteral("SELECT RELEASE_LOCK(%1) FROM adminrun WHERE tranid = :id AND "
                                               "running IS NOT NULL")
                                    .arg(runLockName("running")));
        release.bind("id", runId).open();
    }
    data::Query q(db, QStringLiteral("UPDATE adminrun SET state = :state, running = NULL, ended = NOW(), "
                                     "lastbeat = NOW(), rowsdone = :n, message = :message WHERE tranid = :id"));
    q.bind("state", state).bind("n", rowsDone).bind("message", message).bind("id", runId).execSql();
}

std::optional<qint64> LastAdminRun(data::Connection& db, const QString& kind)
{
    data::Query q(db, QStringLiteral("SELECT MAX(tranid) AS id FROM adminrun WHERE kind = :kind"));
    q.bind("kind", kind).open();
    if (q.eof() || q.field("id").isNull())
        return std::nullopt;
    return q.field("id").asInt64();
}

std::optional<QString> AdminRunCsv(data::Connection& db, qint64 runId)
{
    data::Query run(db, QStringLiteral("SELECT tranid, kind, state, `operator`, mac, "
                                       "DATE_FORMAT(started, '%Y-%m-%d %H:%i:%s'), "
                                       "DATE_FORMAT(lastbeat, '%Y-%m-%d %H:%i:%s'), "
                                       "DATE_FORMAT(ended, '%Y-%m-%d %H:%i:%s'), rowsdone, message "
                                       "FROM adminrun WHERE tranid = :id"));
    run.bind("id", runId).open();
    if (run.eof())
        return std::nullopt;
    QString out = QStringLiteral("run,kind,state,operator,mac,started,lastbeat,ended,rowsdone,message\n");
    out += csvLine(run, 10);
    out += QStringLiteral("\nrecord,table,rowid,column,old,new\n");
    data::Query rows(db, QStringLiteral("SELECT tranid, tbl, `rowid`, col, oldvalue, newvalue FROM adminrunrow "
                                        "WHERE runid = :id ORDER BY tranid"));
    for (rows.bind("id", runId).open(); !rows.eof(); rows.next())
        out += csvLine(rows, 6);
    return out;
}

AdminRun::AdminRun(shell::TForm1& f, SystemAdminScreen& s, const QString& kind, qint64 runId)
    : form(f)
    , screen(s)
    , m_kind(kind)
    , m_runId(runId)
    , m_pacer(f.desktop())
    , m_lastRepaint(f.desktop().clock().nowMs())
    , m_lastBeat(m_lastRepaint)
{
}

AdminRun::~AdminRun() = default;

bool AdminRun::execute(shell::TForm1& form, SystemAdminScreen& screen, const QString& kind,
                       const std::function<void(AdminRun&)>& work, const QString& lock)
{
    const RunStart start = StartAdminRun(form.db(), kind, form.login.UserName, form.login.mymac, lock);
    if (!start.runId) {
        form.desktop().information(start.refusal);
        return false;
    }
    AdminRun run(form, screen, kind, *start.runId);
    const auto fail = [&](const QString& message) {
        // A failure to write the end as well (the server gone) leaves the row
        // "Running" until it goes stale; the first failure is the one shown.
        try {
            EndAdminRun(form.db(), run.m_runId, runstate::Failed, run.m_changes,
                        run.m_at.isEmpty() ? message : run.m_at + QStringLiteral(": ") + message);
        } catch (...) {
        }
    };
    try {
        work(run);
    } catch (const std::exception& e) {
        fail(QString::fromUtf8(e.what()));
        throw;
    } catch (...) {
        fail(QStringLiteral("An error occurred."));
        throw;
    }
    EndAdminRun(form.db(), run.m_runId, runstate::Finished, run.m_changes);
    return true;
}

void AdminRun::step()
{
    ++m_steps;
    if (!m_ownCounter)
        screen.Edit8.setText(QString::number(m_steps));
    const qint64 now = nowMs();
    if (m_repainted) {
        m_lastRepaint = now;
        m_repainted = false;
    } else {
        repaintIfDue(now);
    }
    beatIfDue(now);
}

void AdminRun::pause(int milliseconds)
{
    m_pacer.pause(milliseconds);
    m_lastRepaint = nowMs();
    beatIfDue(m_lastRepaint);
}

void AdminRun::repaint()
{
    form.desktop().processMessages();
    // Dated by the next step, which reads the clock anyway: a run that
    // repaints every row then reads it once a row.
    m_repainted = true;
}

qint64 AdminRun::nowMs() const
{
    return form.desktop().clock().nowMs();
}

void AdminRun::repaintIfDue(qint64 now)
{
    if (now - m_lastRepaint < RunRepaintMs)
        return;
    form.desktop().processMessages();
    m_lastRepaint = now;
}

void AdminRun::beatIfDue(qint64 now)
{
    if (now - m_lastBeat < RunBeatSeconds * 1000)
        return;
    if (!BeatAdminRun(form.db(), m_runId, m_changes))
        throw std::runtime_error(
            QStringLiteral("%1 was marked interrupted by another workstation and stops here.").arg(m_kind).toStdString());
    m_lastBeat = now;
}

data::ReportFile AdminRun::newReportFile(const QString& prefix, data::Stamp stamp, const QString& rest)
{
    return data::ReportFile(form.paths(), data::ReportFileName(form.desktop().clock(), prefix, stamp, rest),
                            data::ReportFile::New);
}

AdminRun::Change::Change(AdminRun& run)
    : m_run(run)
    , m_transaction(run.form.db())
{
}

void AdminRun::Change::record(const QString& table, qint64 rowId, const QString& column, const QString& oldValue,
                              const QString& newValue)
{
    m_rows.push_back({table, rowId, column, oldValue, newValue});
}

void AdminRun::Change::recordInsert(const QString& table, qint64 rowId)
{
    m_rows.push_back({table, rowId, QStringLiteral("*"), std::nullopt, std::nullopt});
}

void AdminRun::Change::commit()
{
    writeRecord();
    m_transaction.commit();
    m_rows.clear();
    ++m_run.m_changes;
}

void AdminRun::Change::commitKeepingDoubt(receipts::ReceiptInDoubt doubt)
{
    writeRecord();
    const QString notForgotten =
        receipts::CommitKeepingDeskDoubt(m_transaction, m_run.form.paths(), m_run.form.db(), std::move(doubt));
    m_rows.clear();
    ++m_run.m_changes;
    if (!notForgotten.isEmpty())
        m_run.form.desktop().error(notForgotten);
}

void AdminRun::Change::writeRecord()
{
    // In statements of at most RecordRowsPerInsert rows, each prepared once for the run.
    for (std::size_t from = 0; from < m_rows.size(); from += RecordRowsPerInsert) {
        const std::size_t count = std::min(RecordRowsPerInsert, m_rows.size() - from);
        data::Query& q = m_run.recordInsert(count);
        for (std::size_t i = 0; i < count; ++i) {
            const Row& r = m_rows[from + i];
            const QString n = QString::number(i);
            q.bind(QStringLiteral("run") + n, m_run.m_runId).bind(QStringLiteral("tbl") + n, r.table);
            q.bind(QStringLiteral("row") + n, r.rowId).bind(QStringLiteral("col") + n, r.column);
            for (const auto& [name, value] : {std::pair{QStringLiteral("old"), &r.oldValue},
                                              std::pair{QStringLiteral("new"), &r.newValue}}) {
                if (*value)
                    q.bind(name + n, **value);
                else
                    q.bindNull(name + n);
            }
        }
        q.execSql();
    }
}

data::Query& AdminRun::recordInsert(std::size_t rows)
{
    std::unique_ptr<data::Query>& q = m_recordInserts[rows];
    if (!q) {
        QStringList values;
        for (std::size_t i = 0; i < rows; ++i)
            values << QStringLiteral("(:run%1, :tbl%1, :row%1, :col%1, :old%1, :new%1)").arg(i);
        q = std::make_unique<data::Query>(
            form.db(), QStringLiteral("INSERT INTO adminrunrow (runid, tbl, `rowid`, col, oldvalue, newvalue) VALUES ") +
                           values.join(QStringLiteral(", ")));
    }
    return *q;
}

} // namespace admin
