// The connection against a private server of this program's own, started
// with a certificate of its own: TLS verified by CA and host name, and a
// server frozen (SIGSTOP) in the middle of a save. The suite's shared server
// is never frozen.
#include "data/data.h"
#include "support/headlessdesktop.h"
#include "ui/desktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <signal.h>

namespace {

constexpr unsigned kTimeoutSeconds = 2;

[[noreturn]] void fail(const QString& why)
{
    throw std::runtime_error(why.toStdString());
}

QString readLine(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1").arg(path));
    return QString::fromUtf8(f.readAll()).trimmed();
}

/** Runs a program to its end; a failure with what it said. */
void run(const QString& program, const QStringList& arguments, const QString& folder = {})
{
    QProcess p;
    if (!folder.isEmpty())
        p.setWorkingDirectory(folder);
    p.start(program, arguments);
    if (!p.waitForFinished(10 * 60 * 1000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        fail(QStringLiteral("%1 %2 failed: %3")
                 .arg(program, arguments.join(' '), QString::fromUtf8(p.readAllStandardError())));
}

/** The private server, started once for the program with --tls, stopped (and woken first) at its end. */
class PrivateServer
{
public:
    static PrivateServer& get()
    {
        static PrivateServer server;
        return server;
    }

    /** The account over TCP to host, verified with the CA file ca (none: no TLS). */
    data::ConnectionParams params(const QString& host, const QString& ca) const
    {
        data::ConnectionParams p;
        p.host = host;
        p.port = readLine(m_dir.filePath(QStringLiteral("port"))).toUInt();
        p.user = QStringLiteral("brannock");
        p.password = readLine(m_dir.filePath(QStringLiteral("account")));
        p.database = QStringLiteral("t_private");
        p.sslCa = ca;
        p.readWriteTimeoutSeconds = kTimeoutSeconds;
        return p;
    }
    QString ca() const { return m_dir.filePath(QStringLiteral("tls/ca.pem")); }
    /** A CA of its own, that signed nothing of the server's. */
    QString otherCa() const { return m_dir.filePath(QStringLiteral("other-ca.pem")); }

    /** Returns once every thread of the server has stopped: a statement sent after it gets no answer. */
    void freeze()
    {
        signal(SIGSTOP);
        const QString pid = readLine(m_dir.filePath(QStringLiteral("mysqld.pid"))).trimmed();
        QElapsedTimer waited;
        waited.start();
        while (!allThreadsStopped(pid) && waited.elapsed() < 10000)
            QThread::yieldCurrentThread();
    }
    void wake() { signal(SIGCONT); }

    ~PrivateServer()
    {
        wake();
        QProcess::execute(dbserver(), {QStringLiteral("stop"), m_dir.path()});
    }

private:
    PrivateServer()
    {
        if (!m_dir.isValid())
            fail(QStringLiteral("no temporary folder for the server"));
        run(dbserver(), {QStringLiteral("start"), m_dir.path(), QStringLiteral("--throwaway"), QStringLiteral("--tls")});
        run(QStringLiteral("openssl"), {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                                        QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                                        QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                                        QStringLiteral("-keyout"), QStringLiteral("other-ca-key.pem"),
                                        QStringLiteral("-out"), otherCa()},
            m_dir.path());
        data::ConnectionParams admin = params(QStringLiteral("127.0.0.1"), ca());
        admin.database.clear();
        data::Connection c(admin);
        c.exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS t_private"));
        c.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS t_private.saves (id INT AUTO_INCREMENT PRIMARY KEY, "
                              "what VARCHAR(40) NOT NULL) ENGINE=InnoDB"));
    }

    static QString dbserver() { return QStringLiteral(BRANNOCK_SOURCE_DIR "/scripts/dbserver"); }

    /** Whether /proc shows every thread of the process stopped ("T"). */
    static bool allThreadsStopped(const QString& pid)
    {
        const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
        const QStringList threads = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& t : threads) {
            QFile stat(tasks.filePath(t + QStringLiteral("/stat")));
            if (!stat.open(QIODevice::ReadOnly))
                continue; // a thread that has ended
            const QByteArray line = stat.readAll();
            const qsizetype close = line.lastIndexOf(')'); // the name may hold blanks
            if (close < 0 || line.mid(close + 2, 1) != "T")
                return false;
        }
        return !threads.isEmpty();
    }

    void signal(int sig) const
    {
        const QString pid = m_dir.filePath(QStringLiteral("mysqld.pid"));
        if (QFile::exists(pid))
            ::kill(static_cast<pid_t>(readLine(pid).toLongLong()), sig);
    }

    QTemporaryDir m_dir;
};

// --- TLS ----------------------------------------------------------------------

struct TlsCase
{
    const char* name;
    const char* host;
    bool ownCa;     // the server's CA, else another one
    bool connects;
};

class Tls : public testing::TestWithParam<TlsCase>
{
};

TEST_P(Tls, ConnectsOnlyToAServerItCanVerify)
{
    const TlsCase& c = GetParam();
    PrivateServer& server = PrivateServer::get();
    const data::ConnectionParams p =
        server.params(QString::fromLatin1(c.host), c.ownCa ? server.ca() : server.otherCa());
    if (!c.connects) {
        EXPECT_THROW(data::Connection{p}, data::DatabaseError);
        return;
    }
    data::Connection db(p);
    data::Query q(db, QStringLiteral("SELECT VARIABLE_VALUE AS v FROM information_schema.SESSION_STATUS "
                                     "WHERE VARIABLE_NAME = 'SSL_VERSION'"));
    q.open();
    EXPECT_TRUE(q.field("v").asString().startsWith(QLatin1String("TLS"))) << q.field("v").asString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, Tls,
                         testing::Values(TlsCase{"ItsOwnCa", "127.0.0.1", true, true},
                                         TlsCase{"AnotherCa", "127.0.0.1", false, false},
                                         // The server's certificate names 127.0.0.1 only.
                                         TlsCase{"AnotherHostName", "127.0.0.2", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- A frozen server ----------------------------------------------------------

void save(data::Connection& db, const QString& what)
{
    data::Transaction t(db);
    data::Query ins(db, QStringLiteral("INSERT INTO saves (what) VALUES (:what)"));
    ins.bind("what", what).execSql();
    t.commit();
}

class FrozenServer : public testing::TestWithParam<bool> // over TLS
{
};

TEST_P(FrozenServer, ASaveEndsWithTheStandardErrorWithinTheTimeoutAndTheNextActionWorksOnceItAnswers)
{
    PrivateServer& server = PrivateServer::get();
    testsupport::HeadlessDesktop desktop;
    data::Connection db(server.params(QStringLiteral("127.0.0.1"), GetParam() ? server.ca() : QString()));
    db.exec(QStringLiteral("DELETE FROM saves"));
    save(db, QStringLiteral("before"));

    server.freeze();
    QElapsedTimer clock;
    clock.start();
    desktop.dispatcher().fire([&db] { save(db, QStringLiteral("while frozen")); });
    const qint64 waited = clock.elapsed();
    server.wake();

    // Over TLS the timeout is the TLS stream's: "TLS/SSL error: Connection timed out (110)".
    ASSERT_EQ(desktop.errors().size(), 1);
    const QString error = desktop.errors().front();
    EXPECT_TRUE(GetParam() ? error.contains(QLatin1String("timed out")) : error.startsWith(QLatin1String("Lost connection")))
        << error.toStdString();
    EXPECT_LT(waited, (kTimeoutSeconds + 5) * 1000);
    EXPECT_FALSE(desktop.dispatcher().busy());

    // The next action connects again: what was committed stays, the save
    // that met the frozen server is not there, and a new one is.
    bool ran = false;
    EXPECT_TRUE(desktop.dispatcher().operatorInput([&] {
        save(db, QStringLiteral("after"));
        ran = true;
    }));
    EXPECT_TRUE(ran);
    EXPECT_EQ(desktop.errors().size(), 1) << desktop.errors().back().toStdString();
    data::Query rows(db, QStringLiteral("SELECT what FROM saves ORDER BY id"));
    rows.open();
    QStringList what;
    for (; !rows.eof(); rows.next())
        what << rows.field("what").asString();
    EXPECT_EQ(what, (QStringList{QStringLiteral("before"), QStringLiteral("after")}));
}

INSTANTIATE_TEST_SUITE_P(Connections, FrozenServer, testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "OverTls" : "Plain"); });

} // namespace
