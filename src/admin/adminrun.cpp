#include "admin/adminrun.h"

#include "admin/systemadminscreen.h"
#include "data/query.h"
#include "data/uniquekey.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

#include <stdexcept>

namespace admin {

namespace {

/** The boxes are repainted when they have not been for this long, so at least once a second. */
constexpr qint64 RunRepaintMs = 250;
/** The run's row is told it still runs this often, well inside StaleRunMinutes. */
constexpr qint64 RunBeatSeconds = 60;

} // namespace

RunStart StartAdminRun(data::Connection& db, const QString& kind, const QString& operatorName, const QString& mac)
{
    data::Query stale(db, QStringLiteral("UPDATE adminrun SET state = 'Interrupted', running = NULL, ended = NOW(), "
                                         "message = 'No beat for ten minutes' "
                                         "WHERE running = :kind AND lastbeat < NOW() - INTERVAL :minutes MINUTE"));
    stale.bind("kind", kind).bind("minutes", StaleRunMinutes).execSql();

    data::Query add(db, QStringLiteral("INSERT INTO adminrun (kind, running, state, `operator`, mac, started, "
                                       "lastbeat, rowsdone, message) "
                                       "VALUES (:kind, :kind, 'Running', :op, :mac, NOW(), NOW(), 0, '')"));
    add.bind("kind", kind).bind("op", operatorName).bind("mac", mac);
    data::Query holder(db, QStringLiteral("SELECT mac, started FROM adminrun WHERE running = :kind"));
    holder.bind("kind", kind);
    // The run that holds the kind may end between the refused insert and
    // the look at it: then the kind is free again and the start is tried once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (data::ExecUnlessKeyTaken(add))
            return {add.lastInsertId(), {}};
        holder.open();
        if (!holder.eof())
            return {std::nullopt, QStringLiteral("%1 is already running on %2 since %3.")
                                      .arg(kind, holder.field("mac").asString(),
                                           holder.field("started")
                                               .asDateTime()
                                               .toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")))};
    }
    return {std::nullopt, QStringLiteral("%1 is already running on another workstation.").arg(kind)};
}

bool BeatAdminRun(data::Connection& db, qint64 runId, qint64 rowsDone)
{
    data::Query q(db, QStringLiteral("UPDATE adminrun SET lastbeat = NOW(), rowsdone = :n "
                                     "WHERE tranid = :id AND state = 'Running'"));
    return q.bind("n", rowsDone).bind("id", runId).execSql() > 0;
}

void EndAdminRun(data::Connection& db, qint64 runId, const char* state, qint64 rowsDone, const QString& message)
{
    data::Query q(db, QStringLiteral("UPDATE adminrun SET state = :state, running = NULL, ended = NOW(), "
                                     "lastbeat = NOW(), rowsdone = :n, message = :message WHERE tranid = :id"));
    q.bind("state", state).bind("n", rowsDone).bind("message", message).bind("id", runId).execSql();
}

AdminRun::AdminRun(shell::TForm1& f, SystemAdminScreen& s, const QString& kind, qint64 runId)
    : form(f)
    , screen(s)
    , m_kind(kind)
    , m_runId(runId)
    , m_pacer(f.desktop())
    , m_lastRepaint(f.desktop().clock().now())
    , m_lastBeat(m_lastRepaint)
{
}

bool AdminRun::execute(shell::TForm1& form, SystemAdminScreen& screen, const QString& kind,
                       const std::function<void(AdminRun&)>& work)
{
    const RunStart start = StartAdminRun(form.db(), kind, form.login.UserName, form.login.mymac);
    if (!start.runId) {
        form.desktop().information(start.refusal);
        return false;
    }
    AdminRun run(form, screen, kind, *start.runId);
    const auto fail = [&](const QString& message) {
        // A failure to write the end as well (the server gone) leaves the row
        // "Running" until it goes stale; the first failure is the one shown.
        try {
            EndAdminRun(form.db(), run.m_runId, runstate::Failed, run.m_changes, message);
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
    repaintIfDue();
    beatIfDue();
}

void AdminRun::pause(int milliseconds)
{
    m_pacer.pause(milliseconds);
    m_lastRepaint = form.desktop().clock().now();
    beatIfDue();
}

void AdminRun::repaint()
{
    form.desktop().processMessages();
    m_lastRepaint = form.desktop().clock().now();
}

void AdminRun::repaintIfDue()
{
    if (m_lastRepaint.msecsTo(form.desktop().clock().now()) >= RunRepaintMs)
        repaint();
}

void AdminRun::beatIfDue()
{
    const QDateTime now = form.desktop().clock().now();
    if (m_lastBeat.secsTo(now) < RunBeatSeconds)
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
    data::Query q(m_run.form.db(), QStringLiteral("INSERT INTO adminrunrow (runid, tbl, `rowid`, col, oldvalue, newvalue) "
                                                  "VALUES (:run, :tbl, :row, :col, :old, :new)"));
    q.bind("run", m_run.m_runId).bind("tbl", table).bind("row", rowId).bind("col", column);
    q.bind("old", oldValue).bind("new", newValue).execSql();
}

void AdminRun::Change::recordInsert(const QString& table, qint64 rowId)
{
    data::Query q(m_run.form.db(), QStringLiteral("INSERT INTO adminrunrow (runid, tbl, `rowid`, col, oldvalue, newvalue) "
                                                  "VALUES (:run, :tbl, :row, '*', NULL, NULL)"));
    q.bind("run", m_run.m_runId).bind("tbl", table).bind("row", rowId).execSql();
}

void AdminRun::Change::commit()
{
    m_transaction.commit();
    ++m_run.m_changes;
}

} // namespace admin
