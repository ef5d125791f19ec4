// The connection against a private server of this program's own, started
// with a certificate of its own: TLS verified by CA and host name, and a
// server frozen (SIGSTOP) in the middle of a save. The suite's shared server
// is never frozen.
#include "data/data.h"
#include "support/dbfixture.h"
#include "support/headlessdesktop.h"
#include "support/stoppedserver.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>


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
        p.connectTimeoutSeconds = kTimeoutSeconds;
        return p;
    }
    /** The account over the server's unix socket. */
    data::ConnectionParams socketParams() const
    {
        data::ConnectionParams p = params(QStringLiteral("localhost"), QString());
        p.unixSocket = m_dir.filePath(QStringLiteral("mysqld.sock"));
        return p;
    }
    QString ca() const { return m_dir.filePath(QStringLiteral("tls/ca.pem")); }
    /** The account's password, one line, as scripts/dbserver env names it. */
    QString accountFile() const { return m_dir.filePath(QStringLiteral("account")); }
    /** A CA of its own, that signed nothing of the server's. */
    QString otherCa() const { return m_dir.filePath(QStringLiteral("other-ca.pem")); }

    /** Returns once every thread of the server has stopped: a statement sent after it gets no answer. */
    void freeze() { testsupport::FreezeServer(m_dir.filePath(QStringLiteral("mysqld.pid"))); }
    void wake() { testsupport::WakeServer(m_dir.filePath(QStringLiteral("mysqld.pid"))); }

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

// Without a CA the server's TLS is used as it comes, by any name; a server
// that offers none (the suite's own) is reached plain; a unix socket stays plain.
struct CipherCase
{
    const char* name;
    bool encrypted;
};

class TlsWithoutCa : public testing::TestWithParam<CipherCase>
{
protected:
    data::ConnectionParams connection() const
    {
        const std::string name = GetParam().name;
        if (name == "ByAnotherName")
            return PrivateServer::get().params(QStringLiteral("127.0.0.2"), QString());
        if (name == "OverTheSocket")
            return PrivateServer::get().socketParams();
        if (name == "AServerWithoutTls") {
            data::ConnectionParams p = testsupport::testServerParams();
            p.unixSocket.clear();
            return p;
        }
        return PrivateServer::get().params(QStringLiteral("127.0.0.1"), QString());
    }
};

TEST_P(TlsWithoutCa, EncryptsWhateverTcpConnectionTheServerOffersItFor)
{
    data::Connection db(connection());
    data::Query q(db, QStringLiteral("SELECT VARIABLE_VALUE AS v FROM information_schema.SESSION_STATUS "
                                     "WHERE VARIABLE_NAME = 'SSL_CIPHER'"));
    q.open();
    EXPECT_EQ(!q.field("v").asString().isEmpty(), GetParam().encrypted) << q.field("v").asString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, TlsWithoutCa,
                         testing::Values(CipherCase{"ByItsAddress", true}, CipherCase{"ByAnotherName", true},
                                         CipherCase{"OverTheSocket", false}, CipherCase{"AServerWithoutTls", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A server on another host (the loopback counted as one) is reached over TLS,
// verified or not; one that offers none is refused unless the site accepts a
// plain network.
struct AnotherHostCase
{
    const char* name;
    bool offersTls;
    bool withCa;
    bool plainNetworkAccepted;
    bool connects;
    bool encrypted;
};

class AnotherHost : public testing::TestWithParam<AnotherHostCase>
{
protected:
    void SetUp() override { data::countLoopbackAsAnotherHostForTests(true); }
    void TearDown() override { data::countLoopbackAsAnotherHostForTests(false); }
};

TEST_P(AnotherHost, IsReachedOverTlsOrRefusedUnlessThePlainNetworkIsAccepted)
{
    const AnotherHostCase& c = GetParam();
    data::ConnectionParams p;
    if (c.offersTls) {
        p = PrivateServer::get().params(QStringLiteral("127.0.0.1"), c.withCa ? PrivateServer::get().ca() : QString());
    } else {
        p = testsupport::testServerParams();
        p.unixSocket.clear();
        p.host = QStringLiteral("127.0.0.1");
    }
    p.plainNetworkAccepted = c.plainNetworkAccepted;
    if (!c.connects) {
        try {
            data::Connection db(p);
            FAIL() << "connected to a server that offers no TLS";
        } catch (const data::DatabaseError& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String("offers no TLS"))) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(p.password)) << "the message shows the password";
        }
        return;
    }
    data::Connection db(p);
    data::Query q(db, QStringLiteral("SELECT VARIABLE_VALUE AS v FROM information_schema.SESSION_STATUS "
                                     "WHERE VARIABLE_NAME = 'SSL_CIPHER'"));
    q.open();
    EXPECT_EQ(!q.field("v").asString().isEmpty(), c.encrypted) << q.field("v").asString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, AnotherHost,
                         testing::Values(AnotherHostCase{"VerifiedTls", true, true, false, true, true},
                                         AnotherHostCase{"TlsWithoutCa", true, false, false, true, true},
                                         AnotherHostCase{"NoTls", false, false, false, false, false},
                                         AnotherHostCase{"NoTlsOnAnAcceptedPlainNetwork", false, false, true, true,
                                                         false},
                                         AnotherHostCase{"TlsOnAnAcceptedPlainNetwork", true, false, true, true,
                                                         true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- A frozen server ----------------------------------------------------------

void save(data::Connection& db, const QString& what)
{
    data::Transaction t(db);
    data::Query ins(db, QStringLiteral("INSERT INTO saves (what) VALUES (:what)"));
    ins.bind("what", what).execSql();
    t.commit();
}

QStringList saved(data::Connection& db)
{
    data::Query rows(db, QStringLiteral("SELECT what FROM saves ORDER BY id"));
    rows.open();
    QStringList what;
    for (; !rows.eof(); rows.next())
        what << rows.field("what").asString();
    return what;
}

/** Returns once the server has ended the session `id` (a connection this side gave up on). */
void waitUntilGone(data::Connection& db, qint64 id)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        data::Query q(db, QStringLiteral("SELECT COUNT(*) AS n FROM information_schema.PROCESSLIST WHERE ID = :id"));
        q.bind("id", id).open();
        if (q.field("n").asInt() == 0)
            return;
        ASSERT_LT(waited.elapsed(), 30000) << "the server kept the lost session";
        QThread::yieldCurrentThread();
    }
}

qint64 sessionId(data::Connection& db)
{
    data::Query q(db, QStringLiteral("SELECT CONNECTION_ID() AS id"));
    q.open();
    return q.field("id").asInt64();
}

enum class Over { VerifiedTls, TlsWithoutCa, UnixSocket };

class FrozenServer : public testing::TestWithParam<Over>
{
protected:
    data::ConnectionParams connection() const
    {
        PrivateServer& server = PrivateServer::get();
        switch (GetParam()) {
        case Over::VerifiedTls: return server.params(QStringLiteral("127.0.0.1"), server.ca());
        case Over::TlsWithoutCa: return server.params(QStringLiteral("127.0.0.1"), QString());
        case Over::UnixSocket: break;
        }
        return server.socketParams();
    }
    /** A lost server's message, the same over every connection (over TLS not the stream's "Connection timed out"). */
    static bool lostMessage(const QString& error)
    {
        return error.startsWith(QLatin1String("Lost connection to server during query"));
    }
};

TEST_P(FrozenServer, ASaveEndsWithTheStandardErrorWithinTheTimeoutAndTheNextActionWorksOnceItAnswers)
{
    PrivateServer& server = PrivateServer::get();
    testsupport::HeadlessDesktop desktop;
    data::Connection db(connection());
    db.exec(QStringLiteral("DELETE FROM saves"));
    save(db, QStringLiteral("before, \"kept\""));

    server.freeze();
    QElapsedTimer clock;
    clock.start();
    desktop.dispatcher().fire([&db] { save(db, QStringLiteral("while frozen")); });
    const qint64 waited = clock.elapsed();
    // The next action, still frozen, tries to connect again and fails as well.
    clock.restart();
    desktop.dispatcher().fire([&db] { save(db, QStringLiteral("still frozen")); });
    const qint64 waitedAgain = clock.elapsed();
    server.wake();

    ASSERT_EQ(desktop.errors().size(), 2);
    const QString error = desktop.errors().front();
    EXPECT_TRUE(lostMessage(error)) << error.toStdString();
    EXPECT_LT(waited, (kTimeoutSeconds + 5) * 1000);
    EXPECT_LT(waitedAgain, (kTimeoutSeconds + 5) * 1000);
    EXPECT_FALSE(desktop.dispatcher().busy());

    // The next action connects again, on the same connection object: what
    // was committed stays, the saves that met the frozen server are not
    // there, and a new one is.
    bool ran = false;
    EXPECT_TRUE(desktop.dispatcher().operatorInput([&] {
        save(db, QStringLiteral("after, Zoë's"));
        ran = true;
    }));
    EXPECT_TRUE(ran);
    EXPECT_EQ(desktop.errors().size(), 2) << desktop.errors().back().toStdString();
    EXPECT_EQ(saved(db), (QStringList{QStringLiteral("before, \"kept\""), QStringLiteral("after, Zoë's")}));
}

TEST_P(FrozenServer, ATransactionUnderWayIsReportedAndNothingOfItIsWritten)
{
    PrivateServer& server = PrivateServer::get();
    data::Connection db(connection());
    db.exec(QStringLiteral("DELETE FROM saves"));
    save(db, QStringLiteral("committed before"));
    const qint64 lostSession = sessionId(db);
    {
        data::Transaction t(db);
        data::Query ins(db, QStringLiteral("INSERT INTO saves (what) VALUES (:what)"));
        ins.bind("what", QStringLiteral("first half\nof the save")).execSql();

        server.freeze();
        try {
            ins.bind("what", QStringLiteral("second half")).execSql();
            ADD_FAILURE() << "a statement ran on a frozen server";
        } catch (const data::DatabaseError& e) {
            EXPECT_TRUE(lostMessage(e.message())) << e.message().toStdString();
            EXPECT_TRUE(e.message().endsWith(QLatin1String("nothing of it was written."))) << e.message().toStdString();
        }
        server.wake();
        // The rest of it would run on a new connection, each statement on its own: it is refused.
        try {
            ins.bind("what", QStringLiteral("the rest")).execSql();
            t.commit();
            ADD_FAILURE() << "the rest of the transaction ran on a new connection";
        } catch (const data::DatabaseError& e) {
            EXPECT_EQ(e.message(), "The connection to the database was lost in the middle of a transaction: nothing "
                                   "of it was written.");
            EXPECT_FALSE(e.isRefusedCommit()) << "never run again unseen";
        }
        EXPECT_FALSE(db.isOpen());
    }
    // Once it has ended the connection works again, and the server has
    // rolled the lost session's part back.
    waitUntilGone(db, lostSession);
    EXPECT_EQ(saved(db), QStringList{QStringLiteral("committed before")});
    EXPECT_NE(sessionId(db), lostSession);
}

TEST_P(FrozenServer, AStatementThatWaitsShowsTheSignEachMomentAndTakesItAwayAtTheEnd)
{
    PrivateServer& server = PrivateServer::get();
    data::Connection db(connection());
    std::vector<bool> shown;
    const data::WaitSign sign([&](bool waiting) { shown.push_back(waiting); });
    db.exec(QStringLiteral("DELETE FROM saves"));
    EXPECT_TRUE(shown.empty()) << "a quick answer shows nothing";

    server.freeze();
    EXPECT_THROW(db.exec(QStringLiteral("DELETE FROM saves")), data::DatabaseError);
    server.wake();
    // Shown after the first moment and again every moment of the two seconds, then taken away.
    ASSERT_GE(shown.size(), 5u);
    EXPECT_LE(shown.size(), std::size_t(kTimeoutSeconds * 1000 / data::WaitSign::AgainMilliseconds + 2));
    EXPECT_FALSE(shown.back());
    EXPECT_EQ(std::count(shown.begin(), shown.end(), false), 1);
}

INSTANTIATE_TEST_SUITE_P(Connections, FrozenServer,
                         testing::Values(Over::VerifiedTls, Over::TlsWithoutCa, Over::UnixSocket),
                         [](const auto& info) {
                             switch (info.param) {
                             case Over::VerifiedTls: return std::string("OverVerifiedTls");
                             case Over::TlsWithoutCa: return std::string("OverTlsWithoutCa");
                             case Over::UnixSocket: break;
                             }
                             return std::string("OverTheUnixSocket");
                         });

// --- The upgrade tool ----------------------------------------------------------

// The account that alters and drops tables goes over TLS verified with the
// CA given: a server that another CA signed, or that goes by another name,
// is refused before the account is named to it.
TEST(UpgradeToolOverTls, VerifiesTheServerWithTheCaGiven)
{
    PrivateServer& server = PrivateServer::get();
    for (const TlsCase& c : {TlsCase{"ItsOwnCa", "127.0.0.1", true, true},
                             TlsCase{"AnotherCa", "127.0.0.1", false, false},
                             TlsCase{"AnotherHostName", "127.0.0.2", true, false}}) {
        SCOPED_TRACE(c.name);
        const data::ConnectionParams p =
            server.params(QString::fromLatin1(c.host), c.ownCa ? server.ca() : server.otherCa());
        QProcess tool;
        tool.start(QStringLiteral(BRANNOCK_UPGRADE_DB),
                   {QStringLiteral("--dry-run"), QStringLiteral("--schema"), QStringLiteral(BRANNOCK_SCHEMA_DIR),
                    QStringLiteral("--ssl-ca"), p.sslCa, QStringLiteral("--user"), p.user, QStringLiteral("--host"),
                    p.host, QStringLiteral("--port"), QString::number(p.port), p.database});
        tool.write((p.password + QLatin1Char('\n')).toUtf8());
        tool.closeWriteChannel();
        ASSERT_TRUE(tool.waitForFinished(5 * 60 * 1000));
        const QString out = QString::fromUtf8(tool.readAllStandardOutput());
        const QString err = QString::fromUtf8(tool.readAllStandardError());
        if (c.connects) {
            EXPECT_EQ(tool.exitCode(), 0) << err.toStdString();
            EXPECT_TRUE(out.contains(QStringLiteral("(dry run: nothing changed)"))) << out.toStdString();
        } else {
            EXPECT_EQ(tool.exitCode(), 1);
            EXPECT_TRUE(err.contains(QStringLiteral("SSL"))) << err.toStdString();
        }
    }
}

// The first operator's tool reaches the private server over TCP verified
// with the CA it is given, or else with BRANNOCK_DB_SSL_CA (as the other
// tools of the private server do): another CA is refused before the account
// is named. This server holds no operators' table: a tool that got in fails
// on that instead.
TEST(SeedOperatorOverTls, VerifiesThePrivateServerWithTheCaGivenOrTheEnvironmentsOne)
{
    PrivateServer& server = PrivateServer::get();
    const data::ConnectionParams p = server.params(QStringLiteral("127.0.0.1"), QString());
    struct Case
    {
        const char* name;
        QString option; // --ssl-ca
        QString environment; // BRANNOCK_DB_SSL_CA
        bool verified;
    };
    for (const Case& c : {Case{"TheCaGiven", server.ca(), QString(), true},
                          Case{"AnotherCaGiven", server.otherCa(), QString(), false},
                          Case{"AnotherCaGivenOverTheEnvironmentsOwn", server.otherCa(), server.ca(), false},
                          Case{"TheEnvironmentsCa", QString(), server.ca(), true},
                          Case{"AnotherCaInTheEnvironment", QString(), server.otherCa(), false}}) {
        SCOPED_TRACE(c.name);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("BRANNOCK_DB_SOCKET"));
        env.insert(QStringLiteral("BRANNOCK_DB_PORT"), QString::number(p.port));
        env.insert(QStringLiteral("BRANNOCK_DB_USER"), p.user);
        env.insert(QStringLiteral("BRANNOCK_DB_PASSWORD_FILE"), server.accountFile());
        env.remove(QStringLiteral("BRANNOCK_DB_SSL_CA"));
        if (!c.environment.isEmpty())
            env.insert(QStringLiteral("BRANNOCK_DB_SSL_CA"), c.environment);
        QStringList arguments;
        if (!c.option.isEmpty())
            arguments << QStringLiteral("--ssl-ca") << c.option;
        arguments << QStringLiteral("--private") << p.database;
        QProcess tool;
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral(BRANNOCK_SEED_OPERATOR), arguments);
        tool.write("m.van-wyk\nFirst2024, \"Zoë\"\n");
        tool.closeWriteChannel();
        ASSERT_TRUE(tool.waitForFinished(60000));
        const QString err = QString::fromUtf8(tool.readAllStandardError());
        EXPECT_EQ(tool.exitCode(), 1);
        EXPECT_EQ(err.contains(QStringLiteral("SSL")), !c.verified) << err.toStdString();
        EXPECT_EQ(err.contains(QStringLiteral("users")), c.verified) << err.toStdString();
    }
}

// --- A session the server ends ------------------------------------------------

/** The private server over each connection, its session ended by the server (as a node stopped ends it). */
class EndedSession : public FrozenServer
{
};

TEST_P(EndedSession, TheNextSaveFailsWithTheStandardLostServerMessageAndTheOneAfterConnectsAgain)
{
    PrivateServer& server = PrivateServer::get();
    testsupport::HeadlessDesktop desktop;
    data::Connection db(connection());
    data::Connection other(server.socketParams());
    db.exec(QStringLiteral("DELETE FROM saves"));
    save(db, QStringLiteral("before, \"kept\""));
    const qint64 ended = sessionId(db);
    other.exec(QStringLiteral("KILL CONNECTION %1").arg(ended));
    waitUntilGone(other, ended);

    unsigned number = 0;
    desktop.dispatcher().fire([&db, &number] {
        try {
            save(db, QStringLiteral("while it was gone"));
        } catch (const data::DatabaseError& e) {
            number = e.errorNumber();
            throw;
        }
    });
    // Over TLS the stream's own error ("TLS/SSL error: unexpected eof while reading") reads as a lost server
    // does over a plain connection.
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_EQ(desktop.errors().front(), GetParam() == Over::UnixSocket ? "Server has gone away"
                                                                        : "Lost connection to server during query");
    EXPECT_TRUE(data::DatabaseError::IsServerLost(number)) << number;
    EXPECT_NE(number, 2026u);

    bool ran = false;
    EXPECT_TRUE(desktop.dispatcher().operatorInput([&] {
        save(db, QStringLiteral("after, Zoë's"));
        ran = true;
    }));
    EXPECT_TRUE(ran);
    EXPECT_EQ(desktop.errors().size(), 1) << desktop.errors().back().toStdString();
    EXPECT_EQ(saved(db), (QStringList{QStringLiteral("before, \"kept\""), QStringLiteral("after, Zoë's")}));
}

INSTANTIATE_TEST_SUITE_P(Connections, EndedSession,
                         testing::Values(Over::VerifiedTls, Over::TlsWithoutCa, Over::UnixSocket),
                         [](const auto& info) {
                             switch (info.param) {
                             case Over::VerifiedTls: return std::string("OverVerifiedTls");
                             case Over::TlsWithoutCa: return std::string("OverTlsWithoutCa");
                             case Over::UnixSocket: break;
                             }
                             return std::string("OverTheUnixSocket");
                         });

} // namespace
