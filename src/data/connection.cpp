#include "data/connection.h"
#include "data/connector.h"

#include "data/error.h"
#include "data/session.h"


#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <optional>
#include <utility>

#include <QFile>
#include <QSet>

#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace data {

QString ConnectionParams::describe() const
{
    QString where = unixSocket.isEmpty() ? QStringLiteral("%1:%2").arg(host).arg(port) : unixSocket;
    return QStringLiteral("%1@%2/%3").arg(user, where, database);
}

namespace {

// A CA makes the connection encrypted and verified: the certificate and the
// host name, with no fall back to a plain connection. Without one TLS is
// asked for and the certificate taken as it comes: what a LAN host offers is
// used; the connector goes on plain with a host that offers nothing, which
// Connection::open allows only on this machine or an accepted plain network.
void setTls(MYSQL* m, const ConnectionParams& p)
{
    my_bool on = 1;
    connector().mysql_optionsv(m, MYSQL_OPT_SSL_ENFORCE, &on);
    if (p.sslCa.isEmpty()) {
        my_bool off = 0;
        connector().mysql_optionsv(m, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &off);
        return;
    }
    const QByteArray ca = p.sslCa.toLocal8Bit();
    const QByteArray cert = p.sslCert.toLocal8Bit();
    const QByteArray key = p.sslKey.toLocal8Bit();
    connector().mysql_optionsv(m, MYSQL_OPT_SSL_CA, ca.constData());
    if (!cert.isEmpty())
        connector().mysql_optionsv(m, MYSQL_OPT_SSL_CERT, cert.constData());
    if (!key.isEmpty())
        connector().mysql_optionsv(m, MYSQL_OPT_SSL_KEY, key.constData());
    connector().mysql_optionsv(m, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &on);
}

// CR_SSL_CONNECTION_ERROR: at connect, among others, a server that offers no TLS; on an
// open connection, a TLS stream that broke.
constexpr unsigned TlsRefused = 2026;

// The authentication methods a connection takes part in. Where the other end
// has not proven to be the server (TLS verified with a CA, or the local
// server's own socket), only those that never hand it the password nor
// anything it could be decrypted from: the answer to a challenge, a hash
// (mysql_native_password) or a signature (client_ed25519). The others are
// refused before anything of the password is sent: mysql_clear_password and
// dialog (PAM's) send it as typed; caching_sha2_password's full
// authentication and sha256_password send it as typed over any TLS, and
// without TLS encrypted with whatever public key the other end hands over;
// auth_gssapi_client asks for a ticket to whichever service the other end
// names. The connector takes a requested method whose name is a piece of
// this list: none of the others' is.
constexpr const char* kMethodsNeverRevealing = "mysql_native_password,client_ed25519";
constexpr const char* kEveryMethod = "mysql_native_password,client_ed25519,caching_sha2_password,sha256_password,"
                                     "auth_gssapi_client,mysql_clear_password,dialog";

// CR_PLUGIN_NOT_ALLOWED: the server asked for a method the connection does not take part in.
constexpr unsigned PasswordMethodRefused = 5010;

std::atomic<bool> g_loopbackIsAnotherHost{false};

bool isLoopback(const sockaddr* a)
{
    if (a->sa_family == AF_INET)
        return (ntohl(reinterpret_cast<const sockaddr_in*>(a)->sin_addr.s_addr) >> 24) == 127;
    if (a->sa_family == AF_INET6) {
        const in6_addr& v6 = reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr;
        return IN6_IS_ADDR_LOOPBACK(&v6)
               || (IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127);
    }
    return false;
}

bool sameAddress(const sockaddr* a, const sockaddr* b)
{
    if (!a || !b || a->sa_family != b->sa_family)
        return false;
    if (a->sa_family == AF_INET)
        return reinterpret_cast<const sockaddr_in*>(a)->sin_addr.s_addr
               == reinterpret_cast<const sockaddr_in*>(b)->sin_addr.s_addr;
    if (a->sa_family == AF_INET6)
        return IN6_ARE_ADDR_EQUAL(&reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr,
                                  &reinterpret_cast<const sockaddr_in6*>(b)->sin6_addr);
    return false;
}

bool isOwnAddress(const sockaddr* a)
{
    if (isLoopback(a))
        return !g_loopbackIsAnotherHost;
    ifaddrs* all = nullptr;
    if (getifaddrs(&all) != 0)
        return false;
    bool own = false;
    for (ifaddrs* i = all; i && !own; i = i->ifa_next)
        own = sameAddress(i->ifa_addr, a);
    freeifaddrs(all);
    return own;
}

enum class Greeting { OffersTls, NoTls, Unknown };

// What the server at host:port says it offers, from its greeting alone: the
// connector, asked for TLS without a CA, goes on plain with a server that
// offers none, the account's name and its answer to the server's challenge
// sent in the clear. Read on a connection of its own, closed before any of
// that. Unknown when the server cannot be reached or greets with an error:
// the connection proper reports it.
Greeting readGreeting(const ConnectionParams& p)
{
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const QByteArray port = QByteArray::number(p.port);
    if (getaddrinfo(p.host.toUtf8().constData(), port.constData(), &hints, &found) != 0)
        return Greeting::Unknown;
    Greeting greeting = Greeting::Unknown;
    for (addrinfo* a = found; a && greeting == Greeting::Unknown; a = a->ai_next) {
        const int s = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (s < 0)
            continue;
        timeval limit{static_cast<time_t>(p.connectTimeoutSeconds), 0};
        setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        if (::connect(s, a->ai_addr, a->ai_addrlen) == 0) {
            // The header, protocol 10, the version up to its NUL, the thread
            // id, 8 bytes of challenge and a filler, then the capabilities.
            unsigned char packet[512];
            qsizetype got = 0;
            for (ssize_t n; got < qsizetype(sizeof packet) && (n = ::recv(s, packet + got, sizeof packet - got, 0)) > 0;) {
                got += n;
                const qsizetype length = got >= 4 ? (packet[0] | packet[1] << 8 | packet[2] << 16) : -1;
                if (length >= 0 && got >= 4 + std::min<qsizetype>(length, qsizetype(sizeof packet) - 4))
                    break;
            }
            if (got > 5 && packet[4] == 10) {
                const unsigned char* end = packet + got;
                const unsigned char* v = std::find(static_cast<const unsigned char*>(packet) + 5, end, 0);
                const unsigned char* caps = v + 1 + 4 + 8 + 1;
                if (v != end && caps + 2 <= end)
                    greeting = (caps[0] | caps[1] << 8) & CLIENT_SSL ? Greeting::OffersTls : Greeting::NoTls;
            }
        }
        ::close(s);
    }
    freeaddrinfo(found);
    return greeting;
}

// The hosts this program has found offering TLS: their greeting is read
// once a run (each reading is a line in the server's error log, a
// connection closed before it logged in); a later connection that comes
// without TLS is still refused.
std::mutex g_tlsHostsGuard;
QSet<QString> g_tlsHosts;

QString hostKey(const ConnectionParams& p)
{
    return p.host.toLower() + QLatin1Char(':') + QString::number(p.port);
}

bool offeredTlsBefore(const ConnectionParams& p)
{
    const std::lock_guard lock(g_tlsHostsGuard);
    return g_tlsHosts.contains(hostKey(p));
}

void rememberOfferedTls(const ConnectionParams& p)
{
    const std::lock_guard lock(g_tlsHostsGuard);
    g_tlsHosts.insert(hostKey(p));
}

DatabaseError plainNetworkRefused(const ConnectionParams& p)
{
    return DatabaseError(
        QStringLiteral("The database server %1 (port %2) offers no TLS: every record, and the operators' password "
                       "hashes, would cross the network in the clear, so the connection is refused. Give the server a certificate "
                       "(ssl_cert and ssl_key in its configuration, signed by a CA of the site) and set DbSslCa in "
                       "edition.ini to that CA's file; see docs/settings.md, \"DbPlainNetwork\".")
            .arg(p.host)
            .arg(p.port),
        TlsRefused, QStringLiteral("HY000"));
}

DatabaseError passwordMethodRefused(const ConnectionParams& p)
{
    const QString link = p.unixSocket.isEmpty()
                             ? QStringLiteral("a connection that is not TLS verified with a CA")
                             : QStringLiteral("a socket whose other end is not the database server itself");
    return DatabaseError(
        QStringLiteral("The database server %1 asked for an authentication method that hands it the password "
                       "itself (clear text, dialog, caching_sha2_password or sha256_password) over %2: refused, "
                       "and nothing of the password was sent. Set DbSslCa in edition.ini (--ssl-ca for the "
                       "tools) to the CA file that signed the server's certificate, or give the database account "
                       "a method that never reveals the password (mysql_native_password or ed25519); see "
                       "docs/settings.md, \"Authentication methods\".")
            .arg(p.describe(), link),
        PasswordMethodRefused, QStringLiteral("HY000"));
}

// A TLS read or write that failed or timed out counts too: the connection is of no more use.
bool lostServer(unsigned error)
{
    return DatabaseError::IsServerLost(error);
}

constexpr unsigned ServerLost = 2013;
// The connector's own words for ServerLost.
constexpr char LostServerText[] = "Lost connection to server during query";

thread_local WaitSign* t_sign = nullptr;
// The TLS socket of the connection whose statement runs on this thread, and
// its answer timeout in seconds (Connection::handle): the connector hands
// the wait of a TLS stream that timeout in seconds, every other in milliseconds.
thread_local int t_tlsSocket = -1;
thread_local int t_answerSeconds = 0;

} // namespace

bool isThisMachine(const QString& host)
{
    if (host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return !g_loopbackIsAnotherHost;
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.toUtf8().constData(), nullptr, &hints, &found) != 0)
        return false;
    bool own = found != nullptr;
    for (addrinfo* a = found; a && own; a = a->ai_next)
        own = isOwnAddress(a->ai_addr);
    freeaddrinfo(found);
    return own;
}

bool isLocalServersSocket(const QString& socketPath)
{
    const QByteArray path = socketPath.toLocal8Bit();
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof where.sun_path))
        return false;
    std::copy(path.begin(), path.end(), where.sun_path);
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return false;
    ucred peer{};
    socklen_t size = sizeof peer;
    const bool known = ::connect(s, reinterpret_cast<const sockaddr*>(&where), sizeof where) == 0
                       && getsockopt(s, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.pid > 0;
    ::close(s);
    if (!known)
        return false;
    QFile comm(QStringLiteral("/proc/%1/comm").arg(peer.pid));
    if (!comm.open(QIODevice::ReadOnly))
        return false;
    const QByteArray name = comm.readAll().trimmed();
    return name == "mariadbd" || name == "mysqld";
}

void countLoopbackAsAnotherHostForTests(bool another)
{
    g_loopbackIsAnotherHost = another;
}

struct WaitSignAccess
{
    // Not shown again from within: a statement the sign's repaint ran would
    // show its own wait inside this one's.
    static void show(WaitSign& sign, bool waiting)
    {
        WaitSign* const outer = t_sign;
        t_sign = nullptr;
        try {
            sign.m_sign(waiting);
        } catch (...) {
        }
        t_sign = outer;
    }
};

namespace {

int millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

// The connector's wait for its socket (timeout in milliseconds, 0: none), in
// slices: after a moment the thread's sign shows, and again each moment,
// until the socket is ready or the time is up. As the connector's own wait:
// > 0 ready, 0 the time is up (errno ETIMEDOUT), < 0 failed.
int waitForServer(my_socket socket, my_bool reading, int timeout)
{
    if (socket == t_tlsSocket && timeout > 0 && timeout == t_answerSeconds)
        timeout *= 1000;
    const auto start = std::chrono::steady_clock::now();
    WaitSign* const sign = t_sign;
    pollfd p{socket, static_cast<short>(reading ? POLLIN : POLLOUT), 0};
    bool shown = false;
    int rc = 0;
    int error = 0;
    for (;;) {
        const int waited = millisecondsSince(start);
        int slice = -1;
        if (timeout > 0) {
            if (waited >= timeout) {
                rc = 0;
                break;
            }
            slice = timeout - waited;
        }
        if (sign) {
            const int untilSign = shown ? WaitSign::AgainMilliseconds
                                        : std::max(0, WaitSign::MomentMilliseconds - waited);
            slice = slice < 0 ? untilSign : std::min(slice, untilSign);
        }
        rc = ::poll(&p, 1, slice);
        error = errno;
        if (rc > 0 || (rc < 0 && error != EINTR))
            break;
        if (rc == 0 && sign && millisecondsSince(start) >= WaitSign::MomentMilliseconds) {
            shown = true;
            WaitSignAccess::show(*sign, true);
        }
    }
    if (shown)
        WaitSignAccess::show(*sign, false);
    errno = rc == 0 ? ETIMEDOUT : error;
    return rc;
}

} // namespace

WaitSign::WaitSign(std::function<void(bool waiting)> sign)
    : m_sign(std::move(sign))
    , m_previous(t_sign)
{
    t_sign = this;
}

WaitSign::~WaitSign()
{
    // Taken out of the thread's chain wherever it is in it, so that none
    // made later points at it once it is gone.
    if (t_sign == this) {
        t_sign = m_previous;
        return;
    }
    for (WaitSign* later = t_sign; later; later = later->m_previous)
        if (later->m_previous == this) {
            later->m_previous = m_previous;
            return;
        }
}

Connection::~Connection()
{
    close();
}

void Connection::open(const ConnectionParams& params)
{
    const bool lost = m_lost;
    close();
    m_lost = lost;
    m_params = params;
    open();
}

MYSQL* Connection::connectOnce(bool tls, int zone, bool everyMethod)
{
    MYSQL* m = connector().mysql_init(nullptr);
    if (!m)
        throw DatabaseError(QStringLiteral("Out of memory for a database connection"));

    const ConnectionParams& p = m_params;
    unsigned timeout = p.connectTimeoutSeconds;
    connector().mysql_optionsv(m, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    if (p.readWriteTimeoutSeconds > 0) {
        unsigned answer = p.readWriteTimeoutSeconds;
        connector().mysql_optionsv(m, MYSQL_OPT_READ_TIMEOUT, &answer);
        connector().mysql_optionsv(m, MYSQL_OPT_WRITE_TIMEOUT, &answer);
    }
    connector().mysql_optionsv(m, MARIADB_OPT_IO_WAIT, reinterpret_cast<void*>(&waitForServer));
    if (tls)
        setTls(m, p);
    connector().mysql_optionsv(m, MARIADB_OPT_RESTRICTED_AUTH, everyMethod ? kEveryMethod : kMethodsNeverRevealing);
    my_bool clearText = everyMethod ? 1 : 0;
    connector().mysql_optionsv(m, MYSQL_ENABLE_CLEARTEXT_PLUGIN, &clearText);
    unsigned long packet = p.maxAllowedPacket;
    connector().mysql_optionsv(m, MYSQL_OPT_MAX_ALLOWED_PACKET, &packet);
    connector().mysql_optionsv(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    unsigned localInfile = 0;
    connector().mysql_optionsv(m, MYSQL_OPT_LOCAL_INFILE, &localInfile);
    if (p.compressed)
        connector().mysql_optionsv(m, MYSQL_OPT_COMPRESS, nullptr);
    const QByteArray setZone = timeZoneStatement(zone);
    connector().mysql_optionsv(m, MYSQL_INIT_COMMAND, setZone.constData());

    unsigned long flags = CLIENT_FOUND_ROWS;
    if (p.multiStatements)
        flags |= CLIENT_MULTI_STATEMENTS;

    const QByteArray host = p.unixSocket.isEmpty() ? p.host.toUtf8() : QByteArrayLiteral("localhost");
    const QByteArray user = p.user.toUtf8();
    QByteArray password = p.password.toUtf8();
    const QByteArray database = p.database.toUtf8();
    const QByteArray socket = p.unixSocket.toUtf8();

    MYSQL* ok = connector().mysql_real_connect(m, host.constData(), user.constData(), password.constData(),
                                   database.isEmpty() ? nullptr : database.constData(),
                                   p.unixSocket.isEmpty() ? p.port : 0,
                                   socket.isEmpty() ? nullptr : socket.constData(), flags);
    password.fill('\0');
    if (!ok) {
        const unsigned number = connector().mysql_errno(m);
        // The connector's own text names the method from the wrong place in its buffer.
        const QString message = QString::fromUtf8(connector().mysql_error(m));
        const QString state = QString::fromLatin1(connector().mysql_sqlstate(m));
        connector().mysql_close(m);
        if (number == PasswordMethodRefused)
            throw passwordMethodRefused(p);
        throw DatabaseError(message, number, state);
    }
    return m;
}

void Connection::open()
{
    // Closed first; a connection lost before stays lost until this succeeds,
    // so that the next statement tries again.
    const bool lost = m_lost;
    close();
    m_lost = lost;
    const bool tcp = m_params.unixSocket.isEmpty();
    const int zone = localUtcOffsetSeconds();
    MYSQL* m = nullptr;
    if (tcp && m_params.sslCa.isEmpty()) {
        // Unverified TLS where the server offers it; a server that offers
        // none is reached plain only on this machine, or on a network the
        // site says in its settings it accepts plain.
        const bool plainAccepted = m_params.plainNetworkAccepted || isThisMachine(m_params.host);
        if (!plainAccepted && !offeredTlsBefore(m_params) && readGreeting(m_params) == Greeting::NoTls)
            throw plainNetworkRefused(m_params);
        m = connectOnce(true, zone, false);
        if (!plainAccepted) {
            // Offered in the greeting and not in the connection: someone in between.
            if (!connector().mysql_get_ssl_cipher(m)) {
                connector().mysql_close(m);
                throw plainNetworkRefused(m_params);
            }
            rememberOfferedTls(m_params);
        }
    } else if (tcp) {
        m = connectOnce(true, zone, true);
    } else {
        // A server that asks for the password itself over its socket gets
        // it once the socket is known to be its own; the others are never
        // asked, which leaves their error log without a line per connection.
        try {
            m = connectOnce(false, zone, false);
        } catch (const DatabaseError& e) {
            if (e.errorNumber() != PasswordMethodRefused || !isLocalServersSocket(m_params.unixSocket))
                throw;
            m = connectOnce(false, zone, true);
        }
    }
    m_tlsSocket = -1;
    if (connector().mysql_get_ssl_cipher(m)) {
        // A TLS stream reads its socket blocking, for as long as the
        // socket's own timeout, before the connector waits for it (and the
        // sign shows): that first block is cut short. Its writes are left
        // as they are: the server takes what is sent at once.
        m_tlsSocket = static_cast<int>(connector().mysql_get_socket(m));
        timeval moment{0, WaitSign::AgainMilliseconds * 1000};
        setsockopt(m_tlsSocket, SOL_SOCKET, SO_RCVTIMEO, &moment, sizeof moment);
    }
    m_mysql = m;
    m_lost = false;
    m_savepoints = 0;
    m_zoneOffset = zone;
    m_largestValue = -1;
    if (!m_clusterNodeSet)
        m_clusterNode = -1;
    ++m_generation;
    if (m_connected)
        m_connected();
}

void Connection::close()
{
    m_lost = false;
    m_identity.reset(); // the next connection may reach another server by the same name
    if (m_mysql) {
        connector().mysql_close(m_mysql);
        m_mysql = nullptr;
        ++m_generation;
    }
    closeKeptStatements();
}

void Connection::closeKeptStatements()
{
    // After mysql_close the statements are detached from it: closing them
    // only frees them, with nothing sent to a server that may be gone.
    for (auto& kept : m_kept)
        for (MYSQL_STMT* stmt : kept)
            connector().mysql_stmt_close(stmt);
    m_kept.clear();
    m_keptCount = 0;
}

st_mysql_stmt* Connection::takeStatement(const QByteArray& sql)
{
    auto it = m_kept.find(sql);
    if (it == m_kept.end() || it->empty())
        return nullptr;
    MYSQL_STMT* stmt = it->back();
    it->pop_back();
    if (it->empty())
        m_kept.erase(it);
    --m_keptCount;
    return stmt;
}

void Connection::keepStatement(const QByteArray& sql, st_mysql_stmt* stmt)
{
    // A Galera node killed connections whose transactions it aborted for a
    // conflict while they reused statements prepared before (the cluster
    // test's eight workstations): there each query prepares its own, as it
    // always did.
    bool node = true;
    try {
        node = !m_mysql || isClusterNode();
    } catch (const DatabaseError&) {
    }
    if (node || m_keptCount >= KeptStatements) {
        connector().mysql_stmt_close(stmt);
        return;
    }
    m_kept[sql].push_back(stmt);
    ++m_keptCount;
}

bool Connection::inTransaction() const
{
    if (!m_mysql)
        return false;
    unsigned int status = 0;
    connector().mariadb_get_infov(m_mysql, MARIADB_CONNECTION_SERVER_STATUS, &status);
    return (status & SERVER_STATUS_IN_TRANS) != 0;
}

bool Connection::isClusterNode()
{
    if (m_clusterNode < 0) {
        // A server without the variable (no Galera in it) answers with no row.
        m_clusterNode = qstricmp(firstRowValue("SHOW VARIABLES LIKE 'wsrep_on'", 1).constData(), "ON") == 0 ? 1 : 0;
    }
    return m_clusterNode == 1;
}

const DatabaseIdentity& Connection::identity()
{
    if (!m_identity)
        m_identity = ReadDatabaseIdentity(*this);
    return *m_identity;
}

QByteArray Connection::firstRowValue(const char* statement, int column)
{
    MYSQL* m = handle();
    if (connector().mysql_real_query(m, statement, static_cast<unsigned long>(qstrlen(statement))) != 0)
        raise(QString::fromLatin1(statement));
    MYSQL_RES* res = connector().mysql_store_result(m);
    if (!res)
        raise(QString::fromLatin1(statement));
    MYSQL_ROW row = connector().mysql_fetch_row(res);
    QByteArray value = row && row[column] ? QByteArray(row[column]) : QByteArray();
    connector().mysql_free_result(res);
    return value;
}

void Connection::execAll(std::initializer_list<QByteArrayView> statements)
{
    MYSQL* m = statementHandle();
    int sent = 0;
    for (QByteArrayView s : statements) {
        if (connector().mysql_send_query(m, s.data(), static_cast<unsigned long>(s.size())) != 0)
            break;
        ++sent;
    }
    // Every answer is read, so that the connection stays in step with the server.
    std::optional<DatabaseError> first;
    auto it = statements.begin();
    for (int k = 0; k < sent; ++k, ++it) {
        const QString sql = QString::fromUtf8(it->data(), it->size());
        if (connector().mysql_read_query_result(m) != 0) {
            if (!first)
                first = DatabaseError(QString::fromUtf8(connector().mysql_error(m)), connector().mysql_errno(m),
                                      QString::fromLatin1(connector().mysql_sqlstate(m)), sql);
            if (lostServer(connector().mysql_errno(m)))
                break;
            continue;
        }
        if (MYSQL_RES* res = connector().mysql_store_result(m))
            connector().mysql_free_result(res);
    }
    if (first)
        fail(*first);
    if (sent < int(statements.size()))
        raise(QString::fromUtf8(it->data(), it->size()));
}

st_mysql* Connection::handle()
{
    if (!m_mysql && m_lost) {
        // The new connection would run the rest of the transaction on its own, each statement committed.
        if (m_transactions > 0)
            throw DatabaseError(QStringLiteral("The connection to the database was lost in the middle of a "
                                               "transaction: nothing of it was written."),
                                ServerLost, QStringLiteral("HY000"));
        open();
    }
    st_mysql* m = std::as_const(*this).handle();
    t_tlsSocket = m_tlsSocket;
    t_answerSeconds = static_cast<int>(m_params.readWriteTimeoutSeconds);
    followLocalZone();
    return m;
}

st_mysql* Connection::handle() const
{
    if (!m_mysql)
        throw DatabaseError(QStringLiteral("The database connection is not open"));
    return m_mysql;
}

void Connection::raise(const QString& statement)
{
    if (!m_mysql)
        throw DatabaseError(QStringLiteral("The database connection is not open"), 0, {}, statement);
    fail(DatabaseError(QString::fromUtf8(connector().mysql_error(m_mysql)), connector().mysql_errno(m_mysql),
                       QString::fromLatin1(connector().mysql_sqlstate(m_mysql)), statement));
}

void Connection::fail(const DatabaseError& failure)
{
    if (!lostServer(failure.errorNumber()))
        throw failure;
    // A TLS stream that broke on an open connection (the server stopped or
    // ended the session, the network gone, no answer in time) is a lost
    // server as a plain connection reports it: the operator sees the one
    // message whatever the connection, not the TLS library's words.
    const DatabaseError error = failure.errorNumber() == TlsRefused
                                    ? DatabaseError(QString::fromLatin1(LostServerText), ServerLost,
                                                    QStringLiteral("HY000"), failure.statement())
                                    : failure;
    const bool underWay = m_transactions > 0 || inTransaction();
    close();
    m_lost = true;
    if (!underWay)
        throw error;
    // The server rolls back what it had not committed when it sees the
    // connection gone; a commit it was sent may have been done before.
    const bool committing = error.statement() == QLatin1String("COMMIT");
    throw DatabaseError(error.message()
                            + (committing ? QStringLiteral(". The connection was lost while the transaction was being "
                                                           "committed: whether it was written is not known.")
                                          : QStringLiteral(". The connection was lost in the middle of a transaction: "
                                                           "nothing of it was written.")),
                        error.errorNumber(), error.sqlState(), error.statement());
}

qint64 Connection::exec(const QString& sql)
{
    MYSQL* m = statementHandle();
    const QByteArray text = sql.toUtf8();
    if (connector().mysql_real_query(m, text.constData(), static_cast<unsigned long>(text.size())) != 0)
        raise(sql);
    qint64 affected = 0;
    for (;;) {
        if (MYSQL_RES* res = connector().mysql_store_result(m))
            connector().mysql_free_result(res);
        else if (connector().mysql_field_count(m) != 0)
            raise(sql);
        else
            affected = static_cast<qint64>(connector().mysql_affected_rows(m));
        const int more = connector().mysql_next_result(m);
        if (more > 0)
            raise(sql);
        if (more < 0)
            break;
    }
    return affected;
}

void Connection::execScript(const QString& sql)
{
    if (!m_params.multiStatements)
        throw DatabaseError(QStringLiteral("execScript needs a connection opened with multiStatements"));
    exec(sql);
}

qint64 Connection::lastInsertId() const
{
    return static_cast<qint64>(connector().mysql_insert_id(handle()));
}

} // namespace data
