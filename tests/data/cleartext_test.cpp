// A server that offers no TLS and asks for the password in clear text
// (tests/support/cleartextserver.py), reached as a site would reach it: the
// connection is refused and the server receives nothing of the password.
#include "data/data.h"
#include "support/dbfixture.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The edition's database password, as awkward as a site's may be.
const QString kPassword = QStringLiteral("Sëcret,'pass\"wörd;42");

class ClearTextServer
{
public:
    /**
     * Over TCP on the loopback, or on a unix socket as a relay would listen; greeting with the clear-text method
     * itself, or with the usual one and asking to switch once the client has answered.
     */
    explicit ClearTextServer(bool overSocket = false, const char* greeting = "mysql_clear_password")
    {
        QStringList arguments{QStringLiteral(BRANNOCK_SOURCE_DIR "/tests/support/cleartextserver.py"), received(),
                              QString::fromLatin1(greeting)};
        if (overSocket)
            arguments << socketPath();
        m_process.start(QStringLiteral("python3"), arguments);
        if (!m_process.waitForStarted() || !m_process.waitForReadyRead(30000))
            throw std::runtime_error("the clear-text server did not start: "
                                     + m_process.readAllStandardError().toStdString());
        m_port = m_process.readLine().trimmed().toUInt();
    }
    ~ClearTextServer()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    data::ConnectionParams params() const
    {
        data::ConnectionParams p;
        p.host = QStringLiteral("127.0.0.1");
        p.port = m_port;
        p.user = QStringLiteral("brannock_brân");
        p.password = kPassword;
        p.database = QStringLiteral("qdm");
        p.connectTimeoutSeconds = 10;
        p.readWriteTimeoutSeconds = 10;
        return p;
    }
    data::ConnectionParams socketParams() const
    {
        data::ConnectionParams p = params();
        p.host = QStringLiteral("localhost");
        p.unixSocket = socketPath();
        return p;
    }

    /** Every byte the server received, each connection after a line "connection N". */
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
};

/** Connects; the error's message, or "connected". */
std::string refusal(const data::ConnectionParams& params)
{
    try {
        data::Connection db(params);
    } catch (const data::DatabaseError& e) {
        return e.message().toStdString();
    }
    return "connected";
}

struct PasswordCase
{
    const char* name;
    bool withCa;
    bool plainNetworkAccepted;
    bool loopbackIsAnotherHost;
    bool overSocket;
    const char* refusedFor; ///< a piece of the message
    /** Greeted with the usual method, the client answers with its name (and a scramble, never the password). */
    bool answersTheUsualGreeting;
};

class ClearTextRequest : public testing::TestWithParam<PasswordCase>
{
protected:
    void TearDown() override { data::countLoopbackAsAnotherHostForTests(false); }
};

TEST_P(ClearTextRequest, IsRefusedAndNothingOfThePasswordReachesTheServer)
{
    const PasswordCase& c = GetParam();
    data::countLoopbackAsAnotherHostForTests(c.loopbackIsAnotherHost);
    for (const char* greeting : {"mysql_clear_password", "mysql_native_password"}) {
        SCOPED_TRACE(greeting);
        ClearTextServer server(c.overSocket, greeting);
        data::ConnectionParams p = c.overSocket ? server.socketParams() : server.params();
        if (c.withCa)
            p.sslCa = QStringLiteral(BRANNOCK_SOURCE_DIR "/tests/support/no-such-ca.pem");
        p.plainNetworkAccepted = c.plainNetworkAccepted;

        const std::string message = refusal(p);
        EXPECT_NE(message.find(c.refusedFor), std::string::npos) << message;

        const QByteArray got = server.bytesReceived();
        EXPECT_TRUE(got.startsWith("connection 1\n")) << "the server was never reached";
        const bool usual = greeting == std::string("mysql_native_password");
        EXPECT_EQ(got.contains(p.user.toUtf8()), usual && c.answersTheUsualGreeting) << got.toStdString();
        // Neither whole nor in part (as it would be in a packet cut in two).
        EXPECT_FALSE(got.contains(kPassword.toUtf8())) << got.toStdString();
        EXPECT_FALSE(got.contains(kPassword.left(8).toUtf8())) << got.toStdString();
        EXPECT_FALSE(got.contains(kPassword.right(8).toUtf8())) << got.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Connections, ClearTextRequest,
    testing::Values(
        // No CA, on this machine: TLS is asked for, then the plain connection refuses the method.
        PasswordCase{"OnThisMachine", false, false, false, false, "password in clear text", true},
        // With a CA: TLS or nothing, so the greeting is not even answered.
        PasswordCase{"WithACa", true, false, false, false, "SSL", false},
        // Another host without TLS: refused before the account is named.
        PasswordCase{"OnAnotherHost", false, false, true, false, "offers no TLS", false},
        // A site that accepts a plain network still never sends the password in clear.
        PasswordCase{"OnAnAcceptedPlainNetwork", false, true, true, false, "password in clear text", true},
        // A unix socket whose other end is no database server (a relay to one elsewhere).
        PasswordCase{"OverARelaySocket", false, false, false, true, "password in clear text", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlainNetworkRefusal, SaysHowToGiveTheServerACertificate)
{
    data::countLoopbackAsAnotherHostForTests(true);
    ClearTextServer server;
    const std::string message = refusal(server.params());
    data::countLoopbackAsAnotherHostForTests(false);
    for (const char* piece : {"127.0.0.1", "offers no TLS", "certificate", "ssl_cert", "DbSslCa", "DbPlainNetwork"})
        EXPECT_NE(message.find(piece), std::string::npos) << piece << " in: " << message;
}

TEST(LocalServersSocket, IsTheServerProgramsOwnAndNoRelay)
{
    EXPECT_TRUE(data::isLocalServersSocket(testsupport::testServerParams().unixSocket));
    ClearTextServer relay(true);
    EXPECT_FALSE(data::isLocalServersSocket(relay.socketParams().unixSocket));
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

} // namespace
