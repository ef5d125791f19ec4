/*
 * Brings a database server, or one session on it, to a halt at a chosen moment so that tests can
 * see how a client copes. One part stops and continues the whole process by signals, finding it
 * through its pid file. The other, HeldCommit, blocks commits from a backup connection while a
 * duplicate descriptor keeps the desk's socket open, and then ends the session in one of two
 * orders.
 */
#include "support/stoppedserver.h"

#include "data/connector.h"
#include "data/data.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <signal.h>
#include <unistd.h>

namespace testsupport {

namespace {

// Gives 0 for a missing file or text that is no number. Callers must not pass that to kill(),
// which takes 0 as the caller's own process group.
qint64 serverPid(const QString& pidFile)
{
    QFile f(pidFile);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return QString::fromUtf8(f.readAll()).trimmed().toLongLong();
}

/** Whether /proc shows every thread of the process stopped ("T"). */
bool allThreadsStopped(qint64 pid)
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    const QStringList threads = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& t : threads) {
        QFile stat(tasks.filePath(t + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            continue; // a thread that has ended
        const QByteArray line = stat.readAll();
        // In "812 (my db) T 1" the state letter stands two places after the last parenthesis.
        const qsizetype close = line.lastIndexOf(')'); // the name may hold blanks
        if (close < 0 || line.mid(close + 2, 1) != "T")
            return false;
    }
    // No threads listed means no such process, which does not count as stopped.
    return !threads.isEmpty();
}

} // namespace

void FreezeServer(const QString& pidFile)
{
    const qint64 pid = serverPid(pidFile);
    if (pid <= 0)
        throw std::runtime_error(("no server pid in " + pidFile).toStdString());
    ::kill(static_cast<pid_t>(pid), SIGSTOP);
    QElapsedTimer waited;
    waited.start();
    // The signal takes effect thread by thread, so this waits for the last one, but goes on
    // without an error after 10 seconds.
    while (!allThreadsStopped(pid) && waited.elapsed() < 10000)
        QThread::yieldCurrentThread();
}

void WakeServer(const QString& pidFile)
{
    if (const qint64 pid = serverPid(pidFile); pid > 0)
        ::kill(static_cast<pid_t>(pid), SIGCONT);
}

bool StopTheServerAtTheFirstWait(const QString& pidFile, const std::function<void()>& press,
                                 const std::function<void()>& whileHeld)
{
    bool stopped = false;
    {
        const data::WaitSign sign([&](bool waiting) {
            if (waiting && !stopped) {
                // Set before whileHeld() runs, so a wait begun inside it does not come in here
                // again. The server still answers during whileHeld(), as the freeze follows it.
                stopped = true;
                if (whileHeld)
                    whileHeld();
                FreezeServer(pidFile);
            }
        });
        press();
    }
    WakeServer(pidFile);
    return stopped;
}

qint64 SessionOf(data::Connection& connection)
{
    data::Query q(connection, QStringLiteral("SELECT CONNECTION_ID() AS id"));
    q.open();
    return q.field("id").asInt64();
}

void WaitUntilSessionGone(data::Connection& other, qint64 session)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        data::Query q(other, QStringLiteral("SELECT COUNT(*) AS n FROM information_schema.PROCESSLIST WHERE ID = :id"));
        q.bind("id", session).open();
        if (q.field("n").asInt() == 0)
            return;
        ASSERT_LT(waited.elapsed(), 30000) << "the server kept the lost session";
        QThread::yieldCurrentThread();
    }
}

void HeldCommit::hold(data::Connection& desk, data::Connection& backup)
{
    keepTheLine(desk);
    blockCommits(backup);
}

void HeldCommit::keepTheLine(data::Connection& desk)
{
    // Closes a descriptor left from an earlier hold before it is overwritten.
    cutTheLine();
    m_line = ::dup(int(data::connector().mysql_get_socket(desk.handle())));
}

void HeldCommit::blockCommits(data::Connection& backup)
{
    // The server takes the stages only in this order, and the last one blocks commits until the
    // stage ends.
    for (const char* stage : {"START", "FLUSH", "BLOCK_DDL", "BLOCK_COMMIT"})
        backup.exec(QStringLiteral("BACKUP STAGE %1").arg(QLatin1String(stage)));
}

void HeldCommit::letThrough(data::Connection& backup, data::Connection& other, qint64 session)
{
    // Commits are unblocked while the line is still open, so a waiting one can finish before the
    // session is cut off.
    backup.exec(QStringLiteral("BACKUP STAGE END"));
    cutTheLine();
    WaitUntilSessionGone(other, session);
}

void HeldCommit::endTheSessionFirst(data::Connection& backup, data::Connection& other, qint64 session)
{
    // Here the block outlasts the session: it is lifted only once the session is gone, so its
    // waiting commit is not let through.
    backup.exec(QStringLiteral("KILL %1").arg(session));
    cutTheLine();
    WaitUntilSessionGone(other, session);
    backup.exec(QStringLiteral("BACKUP STAGE END"));
}

void HeldCommit::cutTheLine()
{
    if (m_line >= 0)
        ::close(m_line);
    // Marks nothing as held, so a second call cannot close a reused descriptor number.
    m_line = -1;
}

} // namespace testsupport
