#pragma once

#include <QString>

#include <stdexcept>

namespace data {

/**
 * A failing connection or statement: the server's message and error number.
 *
 * Raised by everything in data:: that talks to the server, so that the
 * control layer's dispatcher can end the action with the standard error
 * message. The message never holds a password or a bound value; statement()
 * holds the statement's SQL text (with its placeholders) for a log.
 */
class DatabaseError : public std::runtime_error
{
public:
    DatabaseError(const QString& message, unsigned errorNumber = 0, const QString& sqlState = {},
                  const QString& statement = {});

    /** The server's (or the connector's) message; what() is the text shown to the operator. */
    QString message() const { return m_message; }
    /** The server's error number (ER_...), or the connector's (CR_...); 0 for errors of this layer. */
    unsigned errorNumber() const { return m_errorNumber; }
    /** The five-character SQLSTATE, when the server gave one. */
    QString sqlState() const { return m_sqlState; }
    /** The statement's SQL text as written (placeholders, no values), when there was one. */
    QString statement() const { return m_statement; }

    /** ER_DATA_TOO_LONG: a text longer than its column (what() words it for the operator). */
    static constexpr unsigned DataTooLong = 1406;
    /** ER_NET_PACKET_TOO_LARGE: a value larger than the server takes in one statement (Connection::checkFits). */
    static constexpr unsigned TooLarge = 1153;
    /** ER_LOCK_DEADLOCK: a deadlock on one server, or a cluster's refusal of a conflicting commit. */
    static constexpr unsigned RefusedCommit = 1213;
    /**
     * ER_AUTOINC_READ_FAILED: an insert from a select that lost the table's
     * auto-increment lock to another workstation's insert at once.
     */
    static constexpr unsigned AutoIncrementRefused = 1467;
    /** ER_LOCK_WAIT_TIMEOUT: the statement waited for a row lock longer than the server's innodb_lock_wait_timeout. */
    static constexpr unsigned LockWaitTimeout = 1205;
    /**
     * The statement or transaction was refused because it met another at
     * once: a deadlock, a Galera cluster refusing the commit of a transaction
     * that conflicts with one committed on another node, or an insert that
     * lost the auto-increment lock to another's. Running the whole
     * transaction again can succeed.
     */
    bool isRefusedCommit() const { return m_errorNumber == RefusedCommit || m_errorNumber == AutoIncrementRefused; }
    /**
     * The server was lost (gone, a broken TLS stream, or no answer in time):
     * a transaction under way was rolled back by the server...
     */
    bool isServerLost() const { return IsServerLost(m_errorNumber); }
    /** ...unless it was lost in the commit itself: then whether it was written is not known. */
    bool isCommitOutcomeUnknown() const { return isServerLost() && m_statement == QLatin1String("COMMIT"); }
    /** CR_SERVER_GONE_ERROR, CR_SERVER_LOST and, on an open connection, CR_SSL_CONNECTION_ERROR. */
    static bool IsServerLost(unsigned errorNumber)
    {
        return errorNumber == 2006 || errorNumber == 2013 || errorNumber == 2026;
    }

private:
    QString m_message;
    unsigned m_errorNumber;
    QString m_sqlState;
    QString m_statement;
};

} // namespace data
