#include "data/connection.h"
#include "data/connector.h"

#include "data/error.h"
#include "data/session.h"


#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>
#include <utility>

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>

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
// used, and a host that offers nothing is reached plain (Connection::open).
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

// CR_SSL_CONNECTION_ERROR: at connect, among others, a server that offers no TLS.
constexpr unsigned TlsRefused = 2026;

// CR_SERVER_GONE_ERROR, CR_SERVER_LOST and, on an open connection,
// CR_SSL_CONNECTION_ERROR (a TLS read or write that failed or timed out):
// the connection is of no more use.
bool lostServer(unsigned error)
{
    return error == 2006 || error == 2013 || error == 2026;
}

constexpr unsigned ServerLost = 2013;

thread_local WaitSign* t_sign = nullptr;
// The TLS socket of the connection whose statement runs on this thread, and
// its answer timeout in seconds (Connection::handle): the connector hands
// the wait of a TLS stream that timeout in seconds, every other in milliseconds.
thread_local int t_tlsSocket = -1;
thread_local int t_answerSeconds = 0;

} // namespace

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

MYSQL* Connection::connectOnce(bool tls, int zone)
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
        const QString message = QString::fromUtf8(connector().mysql_error(m));
        const unsigned number = connector().mysql_errno(m);
        const QString state = QString::fromLatin1(connector().mysql_sqlstate(m));
        connector().mysql_close(m);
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
        // none is reached as before.
        try {
            m = connectOnce(true, zone);
        } catch (const DatabaseError& e) {
            if (e.errorNumber() != TlsRefused)
                throw;
            m = connectOnce(false, zone);
        }
    } else {
        m = connectOnce(tcp, zone);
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
}

void Connection::close()
{
    m_lost = false;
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

void Connection::fail(const DatabaseError& error)
{
    if (!lostServer(error.errorNumber()))
        throw error;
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
