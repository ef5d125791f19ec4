#pragma once

#include "data/connection.h"
#include "data/value.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QAnyStringView>
#include <QStringList>
#include <QTime>

#include <concepts>
#include <memory>
#include <optional>
#include <vector>

struct st_mysql_stmt;

namespace data {

class Query;

/**
 * A date and time written as text the way the program's rows hold them:
 * year, month and day joined by "/" or "-" (or day, month and year joined by
 * "/"), with or without leading zeros, then optionally a blank and hour,
 * minute and second joined by ":" ("2018/6/14 9:30", "2018/06/14 09:30:00",
 * "14/06/2018"). Blank text is the zero date (30/12/1899 00:00); any other
 * text, or a day that is not in the calendar, gives nothing. Every reader of
 * a stored date kept as text reads it by this, as Field::asDateTime() does.
 */
std::optional<QDateTime> StoredDateTime(const QString& text);

/**
 * One column of a query's current row, found by name without regard to
 * case. A NULL (or no current row) reads as "", 0, the zero date and no
 * bytes. Cheap to copy; valid while the query stays on its row.
 */
class Field
{
public:
    /** The zero date that an empty date-time reads as: 30/12/1899 00:00. */
    static QDateTime zeroDateTime() { return QDateTime(QDate(1899, 12, 30), QTime(0, 0)); }
    static QDate zeroDate() { return QDate(1899, 12, 30); }

    QString name() const;
    bool isNull() const;
    /**
     * The value as text: text and numbers as stored; a DATE as "dd/mm/yyyy";
     * a DATETIME as "dd/mm/yyyy hh:mm:ss" (just the date at midnight); a TIME
     * as "hh:mm:ss"; NULL and the zero date as "".
     */
    QString asString() const;
    /** A whole number; NULL and blank text are 0; other text that is not a whole number throws DatabaseError. */
    int asInt() const;
    qint64 asInt64() const;
    /** A DECIMAL column's exact text (or a number column's, or text that is a number); NULL reads as 0. */
    Decimal asDecimal() const;
    /** Not for money. */
    double asDouble() const;
    /** A date or the date part of a date-time; NULL, the zero date and blank text read as 30/12/1899. */
    QDate asDate() const;
    /** NULL, the zero date and blank text read as 30/12/1899 00:00. Text columns are parsed ("2018/3/5 9:7:0", "2018-03-05 09:07:00", "05/03/2018"). */
    QDateTime asDateTime() const;
    QTime asTime() const;
    /**
     * What asDate() reads as the lists show it ("17/03/2024"), and what
     * asDate() and asTime() read ("17/03/2024 09:07:03"): the stored day and
     * time written as they are, never made a local time first.
     */
    QString dateText() const;
    QString dateTimeText() const;
    /** The raw bytes (a blob's content; text as UTF-8). */
    QByteArray asBytes() const;
    /**
     * A text column's stored bytes (UTF-8, what asString() reads) without a
     * copy, valid while the query stays on its row; a null view for NULL
     * and for a column of numbers or dates, whose text asString() makes.
     */
    QByteArrayView textBytes() const;

private:
    friend class Query;
    Field(const Query* q, int column) : m_query(q), m_column(column) {}
    const Query* m_query;
    int m_column;
};

/**
 * A statement on a connection, with named placeholders and bound values,
 * prepared on the server once and run as often as needed:
 *
 *     data::Query q(db);
 *     q.setSql("SELECT Name, LidNo FROM users WHERE Code = :code");
 *     q.bind("code", code);
 *     q.open();
 *     for (; !q.eof(); q.next())
 *         names << q.field("name").asString();
 *
 * Placeholders are ":name" (letters, digits, "_"; matched without regard to
 * case; one name may appear several times). A ":" inside quotes, comments or
 * in ":=" is left alone. "?" placeholders are refused. Bound values are kept
 * until the SQL text changes, so a query can be run again with only some
 * values changed. Setting the same SQL text again keeps the prepared
 * statement. A select's rows are held client-side: other statements may run
 * on the same connection while a result is open.
 *
 * Every failure throws DatabaseError with the server's message.
 */
class Query
{
public:
    explicit Query(Connection& connection);
    Query(Connection& connection, const QString& sql);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    /** Sets the statement. Closes an open result; clears bound values when the text changes. */
    void setSql(const QString& sql);
    QString sql() const { return m_sql; }

    /** Binds a value to every ":name" of that name (the name without its ":"; a leading ":" is allowed too). */
    Query& bind(QAnyStringView name, const Value& value);
    Query& bind(QAnyStringView name, const QString& text) { return bind(name, Value(text)); }
    Query& bind(QAnyStringView name, const char* utf8Text) { return bind(name, Value(QString::fromUtf8(utf8Text))); }
    Query& bind(QAnyStringView name, const QByteArray& blob) { return bind(name, Value(blob)); }
    Query& bind(QAnyStringView name, const QDate& date) { return bind(name, Value(date)); }
    Query& bind(QAnyStringView name, const QDateTime& dateTime) { return bind(name, Value(dateTime)); }
    Query& bind(QAnyStringView name, const QTime& time) { return bind(name, Value(time)); }
    Query& bind(QAnyStringView name, const Decimal& number) { return bind(name, Value(number)); }
    Query& bind(QAnyStringView name, Null) { return bind(name, Value(null)); }
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    Query& bind(QAnyStringView name, T number)
    {
        return bind(name, Value(static_cast<qint64>(number)));
    }
    /** Flags are "Y"/"N" text: a bool is refused at compile time. */
    Query& bind(QAnyStringView name, bool) = delete;
    Query& bindNull(QAnyStringView name) { return bind(name, Value(null)); }
    /** The names of the placeholders, in order of first appearance, lower case. */
    QStringList paramNames() const;

    /** Runs a select; the query stands on its first row (eof() when there is none). */
    void open();
    /** setSql(sql) and open(): for a statement that has no values. */
    void open(const QString& sql);
    /** Runs a change (INSERT, UPDATE, DELETE, ...); returns the rows matched. */
    qint64 execSql();
    qint64 execSql(const QString& sql);
    /** Frees the result (the statement stays prepared). */
    void close();
    bool isOpen() const;

    /** The key of the row the last INSERT of this query made. */
    qint64 lastInsertId() const { return m_lastInsertId; }
    /** Rows matched by the last execSql(). */
    qint64 rowsAffected() const { return m_rowsAffected; }

    // Moving over the result.
    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    /** True when there are no rows or next() has moved past the last row. */
    bool eof() const { return m_eof; }
    /** Position of the current row, 0-based. */
    int recNo() const { return m_row; }
    void first();
    /** Moves to the next row; at the last row it sets eof() and keeps the last row's values. */
    void next();
    /** Moves to row n (0-based); past the end sets eof(). */
    void seek(int n);

    // Fields of the current row.
    /** The field of that name (any case); an unknown name throws DatabaseError ("Field 'x' not found"). */
    Field field(QAnyStringView name) const;
    Field field(int index) const;
    int fieldCount() const;
    QString fieldName(int index) const;
    /** -1 when there is no such field. */
    int fieldIndex(QAnyStringView name) const;

    /**
     * A range over the rows from the first: for (Query& row : q.rows()) row.field("x")...
     * It moves the query itself.
     */
    class RowRange;
    RowRange rows();

    Connection& connection() const { return m_connection; }

private:
    friend class Field;
    struct State;

    void prepare();
    void bindParams();
    void execute();
    void fetchRow(bool seekFirst);
    void freeStatement();
    [[noreturn]] void raiseStmt() const;

    Connection& m_connection;
    QString m_sql;
    std::unique_ptr<State> d;
    bool m_eof = true;
    int m_row = -1;
    qint64 m_lastInsertId = 0;
    qint64 m_rowsAffected = 0;
};

class Query::RowRange
{
public:
    class iterator
    {
    public:
        using difference_type = std::ptrdiff_t;
        using value_type = Query;
        explicit iterator(Query* q = nullptr) : m_q(q) {}
        Query& operator*() const { return *m_q; }
        iterator& operator++()
        {
            m_q->next();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return !m_q || m_q->eof(); }

    private:
        Query* m_q;
    };
    explicit RowRange(Query* q) : m_q(q) {}
    iterator begin()
    {
        m_q->first();
        return iterator(m_q);
    }
    std::default_sentinel_t end() const { return {}; }

private:
    Query* m_q;
};

inline Query::RowRange Query::rows()
{
    return RowRange(this);
}

} // namespace data
