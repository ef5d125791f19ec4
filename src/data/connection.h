#pragma once

#include "data/databaseidentity.h"

#include <QString>

#include <QByteArray>
#include <QHash>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

struct st_mysql;
struct st_mysql_stmt;

namespace data {

class DatabaseError;

/**
 * Where and how to connect. The defaults are those of the login's connection:
 * compressed, max_allowed_packet 200M, blobs of any size. A unix socket, when given, is used instead of host and port.
 */
struct ConnectionParams
{
    QString host = QStringLiteral("localhost");
    unsigned port = 3306;
    QString unixSocket;               ///< optional; when set, host and port are not used
    QString user;
    QString password;                 ///< never shown: not in describe(), messages or logs
    QString database;
    bool compressed = true;           ///< "Compressed=True"
    unsigned long maxAllowedPacket = 200UL * 1024 * 1024; ///< "max_allowed_packet=200M"
    unsigned connectTimeoutSeconds = 15;
    /**
     * How long one read or write of a statement waits for a server that has
     * stopped answering; then the statement fails as on a lost server.
     * 0: no limit. Half a minute: far beyond any statement of a screen at
     * the counter, and as long as an operator watching the hourglass waits
     * before taking the program for hung (README, "Database settings").
     */
    unsigned readWriteTimeoutSeconds = 30;
    /**
     * TLS: the CA file the server's certificate must be signed by. When set
     * the connection is encrypted, the certificate and the host name are
     * verified and a server that cannot be verified is refused. Without it a
     * TCP connection is encrypted when the server offers TLS, unverified;
     * a server that offers none is reached plain only on this machine
     * (isThisMachine) or with plainNetworkAccepted, and refused otherwise.
     * A unix socket is always plain.
     */
    QString sslCa;
    /**
     * The site accepts that a server on another host that offers no TLS is
     * reached plain (`DbPlainNetwork`): the password of the account is then
     * still never sent, but every record is.
     */
    bool plainNetworkAccepted = false;
    QString sslCert;                  ///< optional client certificate (with sslKey)
    QString sslKey;                   ///< the client certificate's key file
    bool multiStatements = false;     ///< only for loading schema scripts (Connection::execScript)

    /** The port the login uses: 84 for the LAN host, 3306 for any other. */
    static unsigned loginPort(const QString& host, const QString& lanDbHost)
    {
        return host == lanDbHost ? 84 : 3306;
    }

    /** "user@host:port/database" (or the socket), without the password: for messages and logs. */
    QString describe() const;

    bool operator==(const ConnectionParams&) const = default;
};

/**
 * Whether host names this machine: "localhost", a loopback address, or a
 * name whose every address is one of this machine's interfaces.
 */
bool isThisMachine(const QString& host);

/**
 * Whether the unix socket at path is served by the database server program
 * itself (`mariadbd` or `mysqld`, by the peer credentials of a connection
 * made to it and closed at once), as opposed to a relay that carries what
 * it is sent elsewhere.
 */
bool isLocalServersSocket(const QString& path);

/** For the tests: the loopback counts as another host (a server on it stands for one on the network). */
void countLoopbackAsAnotherHostForTests(bool another);

/**
 * One connection to the server (libmariadb). Not copyable; Query objects
 * made on it must not outlive it. Every failure throws DatabaseError.
 *
 * A statement that loses the server (gone, a broken TLS stream, or no
 * answer within the read and write timeout) closes the connection: the
 * server rolls back whatever was not committed, and the next statement
 * connects again with the same parameters, as does every one after it
 * while the server cannot be reached, so the action after a lost server
 * works once it answers again. A Transaction under way when the server was
 * lost is not carried on over the new connection: its statements fail until
 * it ends, and the failure says that nothing of it was written (or, lost in
 * the commit itself, that whether it was written is not known).
 *
 * While a statement waits for the server longer than a moment, the
 * thread's WaitSign is shown (the window's hourglass).
 *
 * The password is handed over only to a server that has proven to be
 * itself: the authentication methods that hand it the password (clear
 * text, dialog, caching_sha2_password, sha256_password) are taken part in
 * only over TLS verified with sslCa or on the local server's own unix
 * socket; elsewhere (plain TCP, TLS without a CA, a socket of a relay) only
 * mysql_native_password and client_ed25519, and a server that asks for
 * another is refused before anything of the password is sent.
 *
 * Affected-row counts are rows matched (CLIENT_FOUND_ROWS), as the screens'
 * statements have always counted them, not only rows whose values changed.
 */
class Connection
{
public:
    Connection() = default;
    explicit Connection(const ConnectionParams& params) { open(params); }
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /** Connects (closing any earlier connection first). */
    void open(const ConnectionParams& params);
    /** Connects again with the last parameters; a failure leaves a lost connection to be tried again. */
    void open();
    /** Closes; the next statement does not connect again. */
    void close();
    /**
     * Closes as a lost server does (the server rolls back what was not
     * committed) and the next statement connects again: for a connection
     * whose state the connector can no longer tell.
     */
    void abandon()
    {
        close();
        m_lost = true;
    }
    bool isOpen() const { return m_mysql != nullptr; }
    const ConnectionParams& params() const { return m_params; }

    /**
     * Runs one plain statement that has no values in it (DDL, "SET ...",
     * "TRUNCATE t"); any result is discarded. Returns the affected rows.
     * Anything with a value in it goes through a Query with bound values.
     */
    qint64 exec(const QString& sql);

    /**
     * Runs plain statements as exec() does, all sent before the first answer
     * is read: one round trip for the lot. Every statement runs even when
     * one before it fails; then the first failure is thrown once every
     * answer is in. For statements that need no answer to go on (SET ...,
     * START TRANSACTION).
     */
    void execAll(std::initializer_list<QByteArrayView> statements);

    /** Whether a transaction is open on the server (as its last answer told). */
    bool inTransaction() const;
    /** Whether the server is a node of a Galera cluster (asked once per connection). */
    bool isClusterNode();
    /** Which database and server the connection reached (data/databaseidentity.h), asked once per connection. */
    const DatabaseIdentity& identity();
    /**
     * What isClusterNode() answers from now on, without asking: for a
     * server known to be a node, or a single server standing in for one.
     */
    void setClusterNode(bool node)
    {
        m_clusterNode = node ? 1 : 0;
        m_clusterNodeSet = true;
    }

    /**
     * Statements prepared before, kept for the next Query of the same text
     * (a screen that makes its statements anew on each action prepares each
     * once): take one, or nullptr when none is kept...
     */
    st_mysql_stmt* takeStatement(const QByteArray& sql);
    /** ...and hand it back when done; it is closed when too many are kept. Closed with the connection. */
    void keepStatement(const QByteArray& sql, st_mysql_stmt* stmt);
    /** How many prepared statements are kept at most. */
    static constexpr int KeptStatements = 256;

    /**
     * Told by Transaction when one begins and ends on the connection (not
     * its savepoints): a server lost in between fails its statements.
     */
    void beginTransaction() { ++m_transactions; }
    void endTransaction() { --m_transactions; }

    /** The name of the next savepoint of a transaction begun inside another one. */
    int enterSavepoint() { return ++m_savepoints; }
    void leaveSavepoint() { --m_savepoints; }

    /**
     * Runs a script of several statements separated by ";" (a schema file;
     * no DELIMITER lines). Needs ConnectionParams::multiStatements.
     */
    void execScript(const QString& sql);

    /** The key of the row that the last INSERT on this connection made. */
    qint64 lastInsertId() const;

    /**
     * The most bytes one value of a statement may hold (a file into a blob
     * column): the lesser of the session's max_allowed_packet and this
     * side's own (ConnectionParams::maxAllowedPacket), less 64 KB for the
     * row's other columns, so that what is stored can be read back with its
     * row. Asked of the server once per session.
     */
    qint64 largestValue();
    /**
     * Throws DatabaseError (TooLarge), naming the size and the limit, for a
     * value of more than largestValue() bytes: refused before it is sent.
     */
    void checkFits(qint64 bytes);

    /**
     * The workstation's offset from UTC, in seconds, that the session's time
     * zone is set to: NOW() and the times the server stores read as the
     * workstation's local time, whatever the server's own zone. Set at
     * connect and again before the next statement once the workstation's
     * offset has changed (summer time).
     */
    int sessionZoneOffset() const { return m_zoneOffset; }
    /**
     * The "SET time_zone = '+02:00'" statement for an offset in seconds east
     * of UTC; beyond the offsets the server takes (-12:59 to +13:00) its
     * nearest one, the rest being clockShiftSeconds.
     */
    static QByteArray timeZoneStatement(int offsetSeconds);
    /**
     * What the session's clock is put ahead (or behind) by for an offset
     * beyond those the server takes: +14:00 is +13:00 and one hour. Zero
     * within them.
     */
    static int clockShiftSeconds(int offsetSeconds);

    /**
     * The libmariadb handle, connecting again when the server was lost;
     * throws DatabaseError when not open.
     */
    st_mysql* handle();
    /** The libmariadb handle as it is; throws DatabaseError when not open. */
    st_mysql* handle() const;
    /**
     * handle(), for a statement sent next: the session's clock set ahead
     * first where the workstation's offset is beyond the server's zones.
     */
    st_mysql* statementHandle();
    /** Raised by Query to tell that statements prepared earlier are gone. */
    std::uint64_t generation() const { return m_generation; }
    /**
     * Throws the connection's current error as DatabaseError; a lost server
     * closes the connection first (see the class comment).
     */
    [[noreturn]] void raise(const QString& statement = {});
    /** Throws error, a failure of a statement on this connection, closing first when it lost the server. */
    [[noreturn]] void fail(const DatabaseError& error);

    /**
     * Called once a connection is made (the first, and each one after a
     * lost server), after everything is set up: for the program's own
     * house-keeping that waits for the server to answer (the desk's
     * receipts in doubt). It must run no statement: it only notes it.
     */
    void setConnectedHook(std::function<void()> hook) { m_connected = std::move(hook); }

    /**
     * How a caller that runs a refused transaction again waits before it
     * does: the desktop's pause, so that the window keeps repainting and
     * tests run on their fake clock. Without one there is no wait.
     */
    void setPause(std::function<void(int milliseconds)> pause) { m_pause = std::move(pause); }
    void pause(int milliseconds) const
    {
        if (m_pause)
            m_pause(milliseconds);
    }

private:
    void closeKeptStatements();
    /** A plain statement's first row's value in that column (0-based); null when there is no row or it is NULL. */
    QByteArray firstRowValue(const char* statement, int column);
    /** Sets the session's time zone again when the workstation's offset is no longer the one set. */
    void followLocalZone();
    /** Sets the session's clock ahead by clockShiftSeconds of the session's offset, when that is not zero. */
    void shiftClock();
    /**
     * One attempt to connect, with TLS or without, the session's time zone
     * set to that UTC offset; everyMethod: the authentication methods that
     * hand the server the password itself are among those taken part in.
     */
    st_mysql* connectOnce(bool tls, int zone, bool everyMethod);

    st_mysql* m_mysql = nullptr;
    QHash<QByteArray, std::vector<st_mysql_stmt*>> m_kept;
    int m_keptCount = 0;
    int m_savepoints = 0;
    int m_transactions = 0; ///< Transactions under way (beginTransaction)
    int m_tlsSocket = -1;   ///< the socket, when it carries TLS
    int m_clusterNode = -1; ///< -1: not asked yet on this connection
    bool m_clusterNodeSet = false;
    std::optional<DatabaseIdentity> m_identity; ///< none: not asked yet on this connection
    bool m_lost = false; ///< closed by a lost server: the next handle() connects again
    ConnectionParams m_params;
    std::uint64_t m_generation = 0;
    qint64 m_largestValue = -1; ///< -1: not asked yet in this session
    qint64 m_packetLimit = 0;   ///< the lesser of the session's max_allowed_packet and this side's
    static constexpr qint64 kRowRoom = 64 * 1024; ///< kept for a row's other columns beside its largest value
    int m_zoneOffset = 0;
    std::function<void(int)> m_pause;
    std::function<void()> m_connected;
};

/**
 * What the thread shows while one of its statements waits for the server
 * longer than a moment (the window's hourglass, repainting): `sign(true)`
 * then, and again each moment after, `sign(false)` once the answer comes
 * or the wait gives up. Made on the thread it is for, the latest one
 * counting, until it goes.
 */
class WaitSign
{
public:
    explicit WaitSign(std::function<void(bool waiting)> sign);
    ~WaitSign();
    WaitSign(const WaitSign&) = delete;
    WaitSign& operator=(const WaitSign&) = delete;

    /** How long a statement waits before the sign shows, and how often it is shown again. */
    static constexpr int MomentMilliseconds = 400;
    static constexpr int AgainMilliseconds = 100;

private:
    std::function<void(bool)> m_sign;
    WaitSign* m_previous;
    friend struct WaitSignAccess;
};

} // namespace data
