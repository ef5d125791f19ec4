// A server of the tests' own (tests/support/authserver.py) that asks for one
// authentication method, reached as a site would reach it: over plain TCP,
// inside TLS that is not verified, with a CA that did not sign its
// certificate, verified with the CA that did, and on a relay's unix socket.
// Nothing of the password, nor anything it can be decrypted from, reaches a
// server that has not proven to be itself.
#include "data/data.h"
#include "support/dbfixture.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The edition's database password, as awkward as a site's may be.
const QString kPassword = QStringLiteral("Sëcret,'pass\"wörd;42");
const QString kUser = QStringLiteral("brannock_brân");

/** The server's keys and certificates, made once for the program (ca.pem, other-ca.pem). */
const QTemporaryDir& keys()
{
    static const QTemporaryDir dir;
    return dir;
}

QString keyFile(const char* name)
{
    return keys().filePath(QString::fromLatin1(name));
}

class FakeServer
{
public:
    struct Options
    {
        const char* method = "mysql_native_password";
        const char* greeting = "mysql_native_password"; ///< the method its greeting names
        bool tls = false;
        bool overSocket = false; ///< on a unix socket, as a relay to a server elsewhere would listen
    };

    explicit FakeServer(const Options& o)
    {
        QStringList arguments{QStringLiteral(BRANNOCK_SOURCE_DIR "/tests/support/authserver.py"), received(),
                              keys().path(), QString::fromLatin1(o.method), QStringLiteral("--greeting"),
                              QString::fromLatin1(o.greeting)};
        if (o.tls)
            arguments << QStringLiteral("--tls");
        if (o.overSocket)
            arguments << QStringLiteral("--socket") << socketPath();
        m_process.start(QStringLiteral("python3"), arguments);
        if (!m_process.waitForStarted() || !m_process.waitForReadyRead(60000))
            throw std::runtime_error("the fake server did not start: " + m_process.readAllStandardError().toStdString());
        m_port = m_process.readLine().trimmed().toUInt();
        m_overSocket = o.overSocket;
    }
    ~FakeServer()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    data::ConnectionParams params() const
    {
        data::ConnectionParams p;
        p.host = QStringLiteral("127.0.0.1");
        p.port = m_port;
        if (m_overSocket) {
            p.host = QStringLiteral("localhost");
            p.unixSocket = socketPath();
        }
        p.user = kUser;
        p.password = kPassword;
        p.database = QStringLiteral("qdm");
        p.connectTimeoutSeconds = 10;
        p.readWriteTimeoutSeconds = 10;
        return p;
    }
    unsigned port() const { return m_port; }

    /** Every byte the server received (inside TLS as decrypted), and what it decrypted with its RSA key. */
    QByteArray bytesReceived() const
    {
        QFile f(received());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QString received() const { return m_dir.filePath(QStringLiteral("received")); }
    QString socketPath() const { return m_dir.filePath(QStringLiteral("relay.sock")); }

    QTemporaryDir m_dir;
    QProcess m_process;
    unsigned m_port = 0;
    bool m_overSocket = false;
};

/** Connects; the error's message, or "connected". */
std::string outcome(const data::ConnectionParams& params)
{
    try {
        data::Connection db(params);
        db.exec(QStringLiteral("DO 1"));
    } catch (const data::DatabaseError& e) {
        return e.message().toStdString();
    }
    return "connected";
}

/** Whether any of the password reached the server: whole, or in part as in a packet cut in two. */
bool passwordIn(const QByteArray& got)
{
    return got.contains(kPassword.toUtf8()) || got.contains(kPassword.left(8).toUtf8())
           || got.contains(kPassword.right(8).toUtf8());
}

// --- Each method over each link ------------------------------------------------

struct Method
{
    const char* name;
    bool revealsThePassword; ///< hands the server the password itself (or encrypted with the server's key)
};

const Method kMethods[] = {
    {"mysql_native_password", false}, {"client_ed25519", false},  {"mysql_clear_password", true},
    {"dialog", true},                 {"sha256_password", true}, {"caching_sha2_password", true},
};

struct Link
{
    const char* name;
    bool tls;                   ///< the server offers TLS
    bool anotherHost;           ///< the loopback stands for a host on the network
    bool plainNetworkAccepted;  ///< DbPlainNetwork=accepted
    const char* ca;             ///< DbSslCa: ca.pem, other-ca.pem, or none
    bool overSocket;
    const char* refusedFor;     ///< a piece of the message of every method's refusal; nullptr: the link is made
};

const Link kLinks[] = {
    {"PlainOnThisMachine", false, false, false, nullptr, false, nullptr},
    {"PlainToAnotherHost", false, true, false, nullptr, false, "offers no TLS"},
    {"PlainOnAnAcceptedNetwork", false, true, true, nullptr, false, nullptr},
    {"UnverifiedTlsOnThisMachine", true, false, false, nullptr, false, nullptr},
    {"UnverifiedTlsToAnotherHost", true, true, false, nullptr, false, nullptr},
    {"TlsWithACaThatDidNotSignIt", true, true, false, "other-ca.pem", false, "SSL"},
    {"VerifiedTls", true, true, false, "ca.pem", false, nullptr},
    {"ARelaysSocket", false, false, false, nullptr, true, nullptr},
};

void PrintTo(const Method& m, std::ostream* out)
{
    *out << m.name;
}

void PrintTo(const Link& l, std::ostream* out)
{
    *out << l.name;
}

class MethodOverLink : public testing::TestWithParam<std::tuple<Method, Link>>
{
protected:
    void TearDown() override { data::countLoopbackAsAnotherHostForTests(false); }
};

TEST_P(MethodOverLink, HandsThePasswordOnlyToAServerVerifiedWithItsCa)
{
    const auto& [method, link] = GetParam();
    data::countLoopbackAsAnotherHostForTests(link.anotherHost);
    const bool verified = link.ca && std::string(link.ca) == "ca.pem";
    // Asked for once the client has answered the usual greeting; a method the
    // link does not take also at once in the greeting. (With a CA the
    // connector starts TLS at its first answer: a method in the greeting
    // gets no further than that.)
    std::vector<const char*> greetings{"mysql_native_password"};
    if (method.revealsThePassword && !link.ca)
        greetings.push_back(method.name);
    for (const char* greeting : greetings) {
        SCOPED_TRACE(greeting);
        FakeServer server({.method = method.name, .greeting = greeting, .tls = link.tls, .overSocket = link.overSocket});
        data::ConnectionParams p = server.params();
        if (link.ca)
            p.sslCa = keyFile(link.ca);
        p.plainNetworkAccepted = link.plainNetworkAccepted;

        const std::string got = outcome(p);
        if (link.refusedFor) {
            EXPECT_NE(got.find(link.refusedFor), std::string::npos) << got;
        } else if (method.revealsThePassword && !verified) {
            for (const char* piece : {"hands it the password itself", "nothing of the password was sent", "DbSslCa",
                                      "mysql_native_password or ed25519", "docs/settings.md"})
                EXPECT_NE(got.find(piece), std::string::npos) << piece << " in: " << got;
        } else {
            EXPECT_EQ(got, "connected");
        }

        const QByteArray bytes = server.bytesReceived();
        ASSERT_TRUE(bytes.startsWith("connection 1\n")) << "the server was never reached";
        if (verified && method.revealsThePassword)
            EXPECT_TRUE(bytes.contains(kPassword.toUtf8())) << "the server proved itself: it may have the password";
        else
            EXPECT_FALSE(passwordIn(bytes)) << bytes.toStdString();
        // A method the link does not take, in the greeting: refused before the account is named.
        if (greeting == method.name && method.revealsThePassword) {
            EXPECT_FALSE(bytes.contains(kUser.toUtf8())) << bytes.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, MethodOverLink, testing::Combine(testing::ValuesIn(kMethods), testing::ValuesIn(kLinks)),
                         [](const auto& info) {
                             return std::string(std::get<1>(info.param).name) + "_"
                                    + std::get<0>(info.param).name;
                         });

TEST(PasswordMethodRefusal, NamesTheServerAndWhatTheSiteMustSet)
{
    FakeServer server({.method = "caching_sha2_password"});
    const std::string message = outcome(server.params());
    EXPECT_EQ(message, "The database server brannock_brân@127.0.0.1:" + std::to_string(server.port())
                           + "/qdm asked for an authentication method that hands it the password itself (clear "
                             "text, dialog, caching_sha2_password or sha256_password) over a connection that is "
                             "not TLS verified with a CA: refused, and nothing of the password was sent. Set "
                             "DbSslCa in edition.ini (--ssl-ca for the tools) to the CA file that signed the "
                             "server's certificate, or give the database account a method that never reveals "
                             "the password (mysql_native_password or ed25519); see docs/settings.md, "
                             "\"Authentication methods\".");
}

TEST(PlainNetworkRefusal, SaysHowToGiveTheServerACertificate)
{
    data::countLoopbackAsAnotherHostForTests(true);
    FakeServer server({});
    const std::string message = outcome(server.params());
    data::countLoopbackAsAnotherHostForTests(false);
    for (const char* piece : {"127.0.0.1", "offers no TLS", "certificate", "ssl_cert", "DbSslCa", "DbPlainNetwork"})
        EXPECT_NE(message.find(piece), std::string::npos) << piece << " in: " << message;
}

// The suite's server, on MariaDB's default method, over TCP and its socket.
TEST(RealServer, OnItsDefaultMethodLogsInOverTcpAndItsSocket)
{
    data::ConnectionParams socket = testsupport::testServerParams();
    data::ConnectionParams tcp = socket;
    tcp.unixSocket.clear();
    tcp.host = QStringLiteral("127.0.0.1");
    for (const data::ConnectionParams& p : {socket, tcp}) {
        SCOPED_TRACE(p.describe().toStdString());
        EXPECT_EQ(outcome(p), "connected");
    }
}

TEST(LocalServersSocket, IsTheServerProgramsOwnAndNoRelay)
{
    EXPECT_TRUE(data::isLocalServersSocket(testsupport::testServerParams().unixSocket));
    FakeServer relay({.overSocket = true});
    EXPECT_FALSE(data::isLocalServersSocket(relay.params().unixSocket));
    EXPECT_FALSE(data::isLocalServersSocket(QStringLiteral("/nonexistent/mysqld.sock")));
}

TEST(ThisMachine, IsTheLoopbackAndTheMachinesOwnAddressesOnly)
{
    EXPECT_TRUE(data::isThisMachine(QStringLiteral("localhost")));
    EXPECT_TRUE(data::isThisMachine(QStringLiteral("127.0.0.1")));
    EXPECT_TRUE(data::isThisMachine(QStringLiteral("127.0.0.2")));
    EXPECT_TRUE(data::isThisMachine(QStringLiteral("::1")));
    EXPECT_FALSE(data::isThisMachine(QStringLiteral("192.0.2.10"))); // a documentation address: no interface has it
    EXPECT_FALSE(data::isThisMachine(QStringLiteral("no-such-host.invalid")));
    data::countLoopbackAsAnotherHostForTests(true);
    EXPECT_FALSE(data::isThisMachine(QStringLiteral("127.0.0.1")));
    EXPECT_FALSE(data::isThisMachine(QStringLiteral("localhost")));
    data::countLoopbackAsAnotherHostForTests(false);
}

// --- The upgrade tool ----------------------------------------------------------

struct ToolRun
{
    int exitCode = -1;
    QString errors;
};

/** brannock-upgrade-db --dry-run --user ... against host:port, the password on standard input. */
ToolRun upgradeDb(unsigned port, const QStringList& more)
{
    QProcess p;
    p.start(QStringLiteral(BRANNOCK_UPGRADE_DB),
            QStringList{QStringLiteral("--dry-run"), QStringLiteral("--schema"), QStringLiteral(BRANNOCK_SCHEMA_DIR),
                        QStringLiteral("--user"), kUser, QStringLiteral("--host"), QStringLiteral("127.0.0.1"),
                        QStringLiteral("--port"), QString::number(port)}
                + more << QStringLiteral("qdm"));
    p.write((kPassword + QLatin1Char('\n')).toUtf8());
    p.closeWriteChannel();
    if (!p.waitForFinished(60000))
        p.kill();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
}

TEST(UpgradeTool, HandsThePasswordOnlyToTheServerItsCaVerifies)
{
    struct Case
    {
        const char* name;
        const char* ca; // --ssl-ca, or none
        const char* refusedFor;
    };
    for (const Case& c : {Case{"WithoutACa", nullptr, "hands it the password itself"},
                          Case{"WithACaThatDidNotSignIt", "other-ca.pem", "SSL"},
                          Case{"WithItsCa", "ca.pem", nullptr}}) {
        SCOPED_TRACE(c.name);
        FakeServer server({.method = "caching_sha2_password", .tls = true});
        const ToolRun run = upgradeDb(server.port(), c.ca ? QStringList{QStringLiteral("--ssl-ca"), keyFile(c.ca)}
                                                          : QStringList{});
        const QByteArray bytes = server.bytesReceived();
        if (c.refusedFor) {
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_TRUE(run.errors.contains(QLatin1String(c.refusedFor))) << run.errors.toStdString();
            EXPECT_FALSE(passwordIn(bytes)) << bytes.toStdString();
        } else {
            // The fake server knows no tables: the tool fails after the login, with the password handed over.
            EXPECT_FALSE(run.errors.contains(QLatin1String("hands it the password itself"))) << run.errors.toStdString();
            EXPECT_TRUE(bytes.contains(kPassword.toUtf8()));
        }
    }
}

} // namespace
