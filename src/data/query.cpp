#include "data/query.h"
#include "data/connector.h"
#include "data/daytext.h"

#include "data/error.h"

#include <QHash>
#include <QRegularExpression>


#include <cstdint>
#include <cstring>
#include <string>
#include <limits>
#include <optional>
#include <type_traits>

namespace data {

namespace {

constexpr qsizetype kLongDataThreshold = 1024 * 1024; // larger values go by mysql_stmt_send_long_data
constexpr qsizetype kSmallestPacket = 1024;            // the least max_allowed_packet a server takes: smaller values always fit
constexpr qsizetype kLongDataChunk = 1024 * 1024;
constexpr size_t kKeptColumnBuffer = 64 * 1024; // larger result buffers are freed when a result closes

enum class Kind { Integer, Temporal, Text };

/** ":name" placeholders to "?", outside quotes and comments. */
void parseSql(const QString& sql, QByteArray& out, std::vector<QString>& names)
{
    out.clear();
    names.clear();
    const QByteArray in = sql.toUtf8();
    const qsizetype n = in.size();
    out.reserve(n);
    auto isNameStart = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    auto isNameChar = [&](char c) { return isNameStart(c) || (c >= '0' && c <= '9'); };
    qsizetype i = 0;
    while (i < n) {
        const char c = in[i];
        if (c == '\'' || c == '"' || c == '`') {
            // quoted text or name: copy to the closing quote ("''" doubles it, "\" escapes in text)
            out += c;
            ++i;
            while (i < n) {
                const char d = in[i];
                out += d;
                ++i;
                if (d == '\\' && c != '`' && i < n) {
                    out += in[i];
                    ++i;
                } else if (d == c) {
                    break;
                }
            }
        } else if ((c == '-' && i + 1 < n && in[i + 1] == '-' && (i + 2 >= n || in[i + 2] == ' ' || in[i + 2] == '\t'))
                   || c == '#') {
            while (i < n && in[i] != '\n')
                out += in[i++];
        } else if (c == '/' && i + 1 < n && in[i + 1] == '*') {
            const qsizetype end = in.indexOf("*/", i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            out += in.mid(i, stop - i);
            i = stop;
        } else if (c == ':' && i + 1 < n && isNameStart(in[i + 1]) && (i == 0 || in[i - 1] != ':')) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(in[j]))
                ++j;
            names.push_back(QString::fromLatin1(in.mid(i + 1, j - i - 1)).toLower());
            out += '?';
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
}

bool isZero(const MYSQL_TIME& t)
{
    return t.year == 0 && t.month == 0 && t.day == 0;
}

/** A date and a time of day, kept apart: a local QDateTime made of them costs a look at the time zone. */
struct DateAndTime
{
    QDate date;
    QTime time;
};

std::optional<DateAndTime> parseDateTimeText(const QString& raw)
{
    const QString s = raw.trimmed();
    const DateAndTime zero{Field::zeroDate(), QTime(0, 0)};
    if (s.isEmpty())
        return zero;
    static const QRegularExpression ymd(
        QStringLiteral(R"(^(\d{4})[-/](\d{1,2})[-/](\d{1,2})(?:[ T]+(\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:\.(\d{1,6}))?)?)?$)"));
    static const QRegularExpression dmy(
        QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{4})(?:[ T]+(\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:\.(\d{1,6}))?)?)?$)"));
    int y, mo, d;
    QRegularExpressionMatch m = ymd.match(s);
    if (m.hasMatch()) {
        y = m.captured(1).toInt();
        mo = m.captured(2).toInt();
        d = m.captured(3).toInt();
    } else {
        m = dmy.match(s);
        if (!m.hasMatch())
            return std::nullopt;
        d = m.captured(1).toInt();
        mo = m.captured(2).toInt();
        y = m.captured(3).toInt();
    }
    if (y == 0 && mo == 0 && d == 0)
        return zero;
    const QDate date(y, mo, d);
    int ms = 0;
    if (!m.captured(7).isEmpty())
        ms = m.captured(7).left(3).leftJustified(3, u'0').toInt();
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), ms);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return DateAndTime{date, time};
}

} // namespace

std::optional<QDateTime> StoredDateTime(const QString& text)
{
    if (const std::optional<DateAndTime> v = parseDateTimeText(text))
        return QDateTime(v->date, v->time);
    return std::nullopt;
}

namespace {

struct Param
{
    QString name; // lower case
    bool bound = false;
    Value value;
    // what the MYSQL_BIND points at
    QByteArray bytes;
    long long integer = 0;
    MYSQL_TIME time{};
    enum_field_types type = MYSQL_TYPE_NULL;
    unsigned long length = 0;
    bool longData = false;
};

struct Column
{
    QString name;
    QByteArray rawName; // as the server sent it: the next run of the statement compares, not converts
    enum_field_types type = MYSQL_TYPE_NULL;
    Kind kind = Kind::Text;
    bool isUnsigned = false;
    std::vector<char> buffer;
    long long integer = 0;
    MYSQL_TIME time{};
    unsigned long length = 0;
    my_bool isNull = 0;
    my_bool error = 0;
    /**
     * The texts short values were read as, each with its bytes, in slots by
     * the bytes' hash: a value a column repeats down the rows (a branch, a
     * vehicle, a status, a flag) is one shared string, not a string made and
     * freed for each row. A long list's repeats need not be neighbours, so
     * it has more slots (textSlots, set when the result opens).
     */
    struct SharedText
    {
        QString text;
        std::string bytes;
        bool known = false;
    };
    std::vector<SharedText> texts;
    std::size_t textSlots = 1;
    /** The same for the last number and day written as text (a list's days and flags repeat). */
    long long lastInteger = 0;
    bool integerKnown = false;
    QString integerText;
    quint64 lastDay = 0; // packed, 0 for none
    QString dayText;
    /**
     * How often this result's reads found their text kept: a column whose
     * values seldom repeat (a key, a moment) makes each text afresh, as
     * keeping it would cost more than it saves.
     */
    unsigned keptHits = 0, keptMisses = 0;
    bool keepsTexts() const { return keptMisses < 16 || keptMisses < 8 * keptHits; }
};

constexpr unsigned long kSharedTextLength = 64; // longer values are seldom repeated

/** Whether two runs of bytes are the same; a column's name or short value is a few bytes, shorter than a call of memcmp costs. */
inline bool sameBytes(const char* a, const void* b, qsizetype bytes)
{
    const char* c = static_cast<const char*>(b);
    for (qsizetype i = 0; i < bytes; ++i)
        if (a[i] != c[i])
            return false;
    return true;
}

/** The slots of a column's shared texts for a result of this many rows (a power of two). */
std::size_t sharedTextSlots(qint64 rows)
{
    return rows < 64 ? 1 : rows < 4096 ? 64 : 512;
}

/**
 * The hash of a short value's bytes that picks its slot: its length and its
 * first and last eight bytes (the part of a code or a name that differs is
 * mostly at one end), at the same cost for every length.
 */
std::uint64_t sharedTextHash(const char* bytes, unsigned long length)
{
    std::uint64_t head = 0, tail = 0;
    if (length >= 8) {
        std::memcpy(&head, bytes, 8);
        std::memcpy(&tail, bytes + length - 8, 8);
    } else {
        for (unsigned long i = 0; i < length; ++i)
            head = head << 8 | static_cast<unsigned char>(bytes[i]);
    }
    std::uint64_t h = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ length;
    return h ^ (h >> 29) ^ (h >> 47);
}

/** A stored day as one number; 0 for values out of range, which are not kept. */
quint64 packedDay(const MYSQL_TIME& t)
{
    if (t.year > 9999 || t.month > 15 || t.day > 31)
        return 0;
    return (quint64(t.year) << 9 | quint64(t.month) << 5 | t.day) + 1;
}

/**
 * A date a DATE or DATETIME column cannot hold (year 1 to 9999) is never
 * sent: the server would store 0000-00-00 for it, or take another day.
 */
void refuseOutOfColumn(const QString& name, const QDate& d, const QString& sql)
{
    if (d.year() >= 1 && d.year() <= 9999)
        return;
    throw DatabaseError(QStringLiteral("The date %1 given for '%2' lies outside what a date column holds "
                                       "(0001-01-01 to 9999-12-31): nothing was written.")
                            .arg(d.toString(Qt::ISODate), name),
                        0, {}, sql);
}

} // namespace

struct Query::State
{
    QByteArray preparedSql;
    std::vector<int> placeholders; // placeholder occurrence -> params index
    std::vector<Param> params;
    /** Each name's place in params: a batch's statement binds thousands of values, each by its name. */
    QHash<QString, int> paramIndex;
    std::vector<MYSQL_BIND> paramBinds;
    MYSQL_STMT* stmt = nullptr;
    std::uint64_t generation = 0;
    bool longDataPending = false; // sent to the server for an execution that did not run
    /**
     * Its result ended in an error (a locking read refused while its rows
     * came): the connector holds it as still reading a result, and would
     * wait at its next execution for the rest, which never comes, until the
     * answer timeout. Closed, never kept.
     */
    bool resultFailed = false;

    // the open result
    MYSQL_RES* meta = nullptr;
    std::vector<Column> columns;
    std::vector<Column> spareColumns; // the last result's, names and buffers kept for the next run
    std::vector<MYSQL_BIND> resultBinds;
    qint64 rowCount = 0;
    bool hasRow = false;

    /**
     * The names field() was asked for on this result and the columns they
     * found: a list asks for the same names, in the same order, on every row,
     * and a name is compared without regard to case only the first time.
     * Kept by where the name's characters are, checked against a copy of them.
     */
    struct NameHit
    {
        const void* data;
        qsizetype bytes;
        int encoding; // 0 UTF-8, 1 Latin-1, 2 UTF-16
        QByteArray copy;
        int column;
    };
    std::vector<NameHit> nameHits;
    std::size_t nextHit = 0;
};

// ---------------------------------------------------------------- Query

Query::Query(Connection& connection)
    : m_connection(connection)
    , d(std::make_unique<State>())
{
}

Query::Query(Connection& connection, const QString& sql)
    : Query(connection)
{
    setSql(sql);
}

Query::~Query()
{
    freeStatement();
}

void Query::freeStatement()
{
    close();
    if (d->stmt) {
        // A statement of this connection goes back to it for the next query
        // of the same text; one of a connection lost since is only freed.
        if (d->generation == m_connection.generation() && m_connection.isOpen() && !d->longDataPending
            && !d->resultFailed)
            m_connection.keepStatement(d->preparedSql, d->stmt);
        else
            connector().mysql_stmt_close(d->stmt);
        d->stmt = nullptr;
        d->resultFailed = false;
    }
}

void Query::setSql(const QString& sql)
{
    if (sql == m_sql && !d->preparedSql.isEmpty())
        return;
    freeStatement();
    m_sql = sql;
    std::vector<QString> names;
    parseSql(sql, d->preparedSql, names);
    d->params.clear();
    d->paramIndex.clear();
    d->placeholders.clear();
    for (const QString& name : names) {
        const auto known = d->paramIndex.constFind(name);
        int index = known == d->paramIndex.cend() ? -1 : *known;
        if (index < 0) {
            index = int(d->params.size());
            d->params.emplace_back();
            d->params.back().name = name;
            d->paramIndex.insert(name, index);
        }
        d->placeholders.push_back(index);
    }
    d->paramBinds.assign(d->placeholders.size(), MYSQL_BIND{});
}

QStringList Query::paramNames() const
{
    QStringList out;
    for (const Param& p : d->params)
        out << p.name;
    return out;
}

Query& Query::bind(QAnyStringView name, const Value& value)
{
    QString key = name.toString().toLower();
    if (key.startsWith(u':'))
        key.remove(0, 1);
    const auto known = d->paramIndex.constFind(key);
    if (known != d->paramIndex.cend()) {
        Param& p = d->params[std::size_t(*known)];
        p.value = value;
        p.bound = true;
        return *this;
    }
    throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(key), 0, {}, m_sql);
}

void Query::raiseStmt() const
{
    m_connection.fail(DatabaseError(QString::fromUtf8(connector().mysql_stmt_error(d->stmt)), connector().mysql_stmt_errno(d->stmt),
                                    QString::fromLatin1(connector().mysql_stmt_sqlstate(d->stmt)), m_sql));
}

void Query::prepare()
{
    MYSQL* mysql = m_connection.statementHandle();
    if (d->stmt && d->generation == m_connection.generation() && !d->resultFailed)
        return;
    freeStatement();
    if (d->preparedSql.trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("The statement is empty"));
    if ((d->stmt = m_connection.takeStatement(d->preparedSql))) {
        d->generation = m_connection.generation();
        return; // prepared before, its placeholders counted then
    }
    d->stmt = connector().mysql_stmt_init(mysql);
    if (!d->stmt)
        m_connection.raise(m_sql);
    my_bool updateMax = 1;
    connector().mysql_stmt_attr_set(d->stmt, STMT_ATTR_UPDATE_MAX_LENGTH, &updateMax);
    if (connector().mysql_stmt_prepare(d->stmt, d->preparedSql.constData(), static_cast<unsigned long>(d->preparedSql.size())) != 0) {
        try {
            raiseStmt();
        } catch (...) {
            connector().mysql_stmt_close(d->stmt);
            d->stmt = nullptr;
            throw;
        }
    }
    d->generation = m_connection.generation();
    if (connector().mysql_stmt_param_count(d->stmt) != d->placeholders.size()) {
        connector().mysql_stmt_close(d->stmt);
        d->stmt = nullptr;
        throw DatabaseError(QStringLiteral("Use :name placeholders, not \"?\""), 0, {}, m_sql);
    }
}

void Query::bindParams()
{
    // Fill each distinct value's storage once, then point every occurrence at it.
    for (Param& p : d->params) {
        if (!p.bound)
            throw DatabaseError(QStringLiteral("Parameter '%1' has no value").arg(p.name), 0, {}, m_sql);
        p.longData = false;
        p.bytes.clear();
        std::visit(
            [&p, this](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, Null>) {
                    p.type = MYSQL_TYPE_NULL;
                } else if constexpr (std::is_same_v<T, QString>) {
                    p.bytes = v.toUtf8();
                    p.type = MYSQL_TYPE_STRING;
                } else if constexpr (std::is_same_v<T, qint64>) {
                    p.integer = v;
                    p.type = MYSQL_TYPE_LONGLONG;
                } else if constexpr (std::is_same_v<T, Decimal>) {
                    p.bytes = v.text().toLatin1();
                    p.type = MYSQL_TYPE_NEWDECIMAL;
                } else if constexpr (std::is_same_v<T, QDate>) {
                    if (!v.isValid()) {
                        p.type = MYSQL_TYPE_NULL;
                        return;
                    }
                    refuseOutOfColumn(p.name, v, m_sql);
                    p.time = MYSQL_TIME{};
                    p.time.year = unsigned(v.year());
                    p.time.month = unsigned(v.month());
                    p.time.day = unsigned(v.day());
                    p.time.time_type = MYSQL_TIMESTAMP_DATE;
                    p.type = MYSQL_TYPE_DATE;
                } else if constexpr (std::is_same_v<T, QDateTime>) {
                    if (!v.isValid()) {
                        p.type = MYSQL_TYPE_NULL;
                        return;
                    }
                    const QDate dt = v.date();
                    refuseOutOfColumn(p.name, dt, m_sql);
                    const QTime tm = v.time();
                    p.time = MYSQL_TIME{};
                    p.time.year = unsigned(dt.year());
                    p.time.month = unsigned(dt.month());
                    p.time.day = unsigned(dt.day());
                    p.time.hour = unsigned(tm.hour());
                    p.time.minute = unsigned(tm.minute());
                    p.time.second = unsigned(tm.second());
                    p.time.second_part = static_cast<unsigned long>(tm.msec()) * 1000;
                    p.time.time_type = MYSQL_TIMESTAMP_DATETIME;
                    p.type = MYSQL_TYPE_DATETIME;
                } else if constexpr (std::is_same_v<T, QTime>) {
                    if (!v.isValid()) {
                        p.type = MYSQL_TYPE_NULL;
                        return;
                    }
                    p.time = MYSQL_TIME{};
                    p.time.hour = unsigned(v.hour());
                    p.time.minute = unsigned(v.minute());
                    p.time.second = unsigned(v.second());
                    p.time.second_part = static_cast<unsigned long>(v.msec()) * 1000;
                    p.time.time_type = MYSQL_TIMESTAMP_TIME;
                    p.type = MYSQL_TYPE_TIME;
                } else if constexpr (std::is_same_v<T, QByteArray>) {
                    p.bytes = v; // shared, not copied
                    p.type = MYSQL_TYPE_BLOB;
                }
            },
            p.value);
        if ((p.type == MYSQL_TYPE_STRING || p.type == MYSQL_TYPE_BLOB) && p.bytes.size() > kLongDataThreshold) {
            p.longData = true;
            p.type = MYSQL_TYPE_LONG_BLOB;
        }
        // Refused before anything is sent, with the size and the limit,
        // rather than with the connector's message once it is under way.
        if (p.bytes.size() > kSmallestPacket)
            m_connection.checkFits(p.bytes.size());
        p.length = static_cast<unsigned long>(p.bytes.size());
    }

    for (size_t k = 0; k < d->placeholders.size(); ++k) {
        Param& p = d->params[size_t(d->placeholders[k])];
        MYSQL_BIND& b = d->paramBinds[k];
        b = MYSQL_BIND{};
        b.buffer_type = p.type;
        switch (p.type) {
        case MYSQL_TYPE_NULL:
            break;
        case MYSQL_TYPE_LONGLONG:
            b.buffer = &p.integer;
            break;
        case MYSQL_TYPE_DATE:
        case MYSQL_TYPE_DATETIME:
        case MYSQL_TYPE_TIME:
            b.buffer = &p.time;
            b.buffer_length = sizeof(MYSQL_TIME);
            break;
        default:
            // constData() of an empty QByteArray is "", never null
            b.buffer = const_cast<char*>(p.bytes.constData());
            b.buffer_length = p.length;
            b.length = &p.length;
            break;
        }
    }
    if (!d->placeholders.empty() && connector().mysql_stmt_bind_param(d->stmt, d->paramBinds.data()))
        raiseStmt();
    for (size_t k = 0; k < d->placeholders.size(); ++k) {
        const Param& p = d->params[size_t(d->placeholders[k])];
        if (!p.longData)
            continue;
        for (qsizetype off = 0; off < p.bytes.size(); off += kLongDataChunk) {
            const qsizetype len = std::min(kLongDataChunk, p.bytes.size() - off);
            d->longDataPending = true;
            if (connector().mysql_stmt_send_long_data(d->stmt, unsigned(k), p.bytes.constData() + off, static_cast<unsigned long>(len)))
                raiseStmt();
        }
    }
}

void Query::execute()
{
    close();
    prepare();
    bindParams();
    const int failed = connector().mysql_stmt_execute(d->stmt);
    d->longDataPending = false; // the server drops what it was sent with the execution
    if (failed != 0)
        raiseStmt();
}

bool Query::isOpen() const
{
    return d->meta != nullptr;
}

void Query::close()
{
    if (d->meta) {
        connector().mysql_free_result(d->meta);
        d->meta = nullptr;
        if (d->stmt)
            connector().mysql_stmt_free_result(d->stmt);
    }
    if (!d->columns.empty()) {
        d->spareColumns = std::move(d->columns);
        for (Column& c : d->spareColumns)
            if (c.buffer.capacity() > kKeptColumnBuffer)
                std::vector<char>().swap(c.buffer); // a blob's room is not kept between runs
    }
    d->columns.clear();
    d->nameHits.clear();
    d->resultBinds.clear();
    d->rowCount = 0;
    d->hasRow = false;
    m_eof = true;
    m_row = -1;
}

void Query::open(const QString& sql)
{
    setSql(sql);
    open();
}

void Query::open()
{
    execute();
    MYSQL_RES* meta = connector().mysql_stmt_result_metadata(d->stmt);
    if (!meta) {
        if (connector().mysql_stmt_errno(d->stmt))
            raiseStmt();
        m_rowsAffected = static_cast<qint64>(connector().mysql_stmt_affected_rows(d->stmt));
        throw DatabaseError(QStringLiteral("The statement returned no rows to open (use execSql)"), 0, {}, m_sql);
    }
    d->meta = meta;
    if (connector().mysql_stmt_store_result(d->stmt) != 0) {
        d->resultFailed = true;
        try {
            raiseStmt();
        } catch (...) {
            close();
            throw;
        }
    }
    const unsigned count = connector().mysql_num_fields(meta);
    MYSQL_FIELD* fields = connector().mysql_fetch_fields(meta);
    // A statement run again has the columns of its last run: their names and buffers are reused.
    if (d->spareColumns.size() == count) {
        d->columns = std::move(d->spareColumns);
    } else {
        d->columns.clear();
        d->columns.resize(count);
    }
    d->spareColumns.clear();
    d->rowCount = static_cast<qint64>(connector().mysql_stmt_num_rows(d->stmt));
    const std::size_t textSlots = sharedTextSlots(d->rowCount);
    d->resultBinds.assign(count, MYSQL_BIND{});
    for (unsigned i = 0; i < count; ++i) {
        const MYSQL_FIELD& f = fields[i];
        Column& c = d->columns[i];
        MYSQL_BIND& b = d->resultBinds[i];
        if (c.rawName.size() != qsizetype(f.name_length) || std::memcmp(c.rawName.constData(), f.name, f.name_length) != 0) {
            c.rawName = QByteArray(f.name, qsizetype(f.name_length));
            c.name = QString::fromUtf8(c.rawName);
        }
        c.length = 0;
        c.isNull = 0;
        c.error = 0;
        c.keptHits = c.keptMisses = 0;
        if (c.textSlots != textSlots) {
            c.textSlots = textSlots;
            c.texts.clear(); // made at the first text read
        }
        c.type = f.type;
        c.isUnsigned = (f.flags & UNSIGNED_FLAG) != 0;
        switch (f.type) {
        case MYSQL_TYPE_TINY:
        case MYSQL_TYPE_SHORT:
        case MYSQL_TYPE_INT24:
        case MYSQL_TYPE_LONG:
        case MYSQL_TYPE_LONGLONG:
        case MYSQL_TYPE_YEAR:
            c.kind = Kind::Integer;
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.buffer = &c.integer;
            b.is_unsigned = c.isUnsigned;
            break;
        case MYSQL_TYPE_DATE:
        case MYSQL_TYPE_NEWDATE:
        case MYSQL_TYPE_DATETIME:
        case MYSQL_TYPE_TIMESTAMP:
        case MYSQL_TYPE_TIME:
            c.kind = Kind::Temporal;
            b.buffer_type = f.type == MYSQL_TYPE_TIME ? MYSQL_TYPE_TIME
                          : f.type == MYSQL_TYPE_TIMESTAMP ? MYSQL_TYPE_TIMESTAMP
                                                           : MYSQL_TYPE_DATETIME;
            b.buffer = &c.time;
            b.buffer_length = sizeof(MYSQL_TIME);
            break;
        default: {
            c.kind = Kind::Text;
            const bool stringy = f.type == MYSQL_TYPE_STRING || f.type == MYSQL_TYPE_VAR_STRING
                              || f.type == MYSQL_TYPE_VARCHAR || f.type == MYSQL_TYPE_BLOB
                              || f.type == MYSQL_TYPE_TINY_BLOB || f.type == MYSQL_TYPE_MEDIUM_BLOB
                              || f.type == MYSQL_TYPE_LONG_BLOB || f.type == MYSQL_TYPE_JSON;
            size_t size = f.max_length;
            if (!stringy)
                size = std::max<size_t>(size, 80);
            c.buffer.resize(std::max<size_t>(size, 1));
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = c.buffer.data();
            b.buffer_length = static_cast<unsigned long>(c.buffer.size());
            break;
        }
        }
        b.length = &c.length;
        b.is_null = &c.isNull;
        b.error = &c.error;
    }
    if (count && connector().mysql_stmt_bind_result(d->stmt, d->resultBinds.data())) {
        try {
            raiseStmt();
        } catch (...) {
            close();
            throw;
        }
    }
    m_row = -1;
    m_eof = d->rowCount == 0;
    if (!m_eof)
        fetchRow(false);
    if (!m_eof)
        m_row = 0;
}

void Query::fetchRow(bool seek)
{
    if (seek)
        connector().mysql_stmt_data_seek(d->stmt, static_cast<unsigned long long>(m_row));
    int rc = connector().mysql_stmt_fetch(d->stmt);
    if (rc == MYSQL_DATA_TRUNCATED) {
        bool rebind = false;
        for (size_t i = 0; i < d->columns.size(); ++i) {
            Column& c = d->columns[i];
            if (!c.error || c.kind != Kind::Text)
                continue;
            c.buffer.resize(c.length + 1);
            MYSQL_BIND& b = d->resultBinds[i];
            b.buffer = c.buffer.data();
            b.buffer_length = static_cast<unsigned long>(c.buffer.size());
            if (connector().mysql_stmt_fetch_column(d->stmt, &b, unsigned(i), 0))
                raiseStmt();
            c.error = 0;
            rebind = true;
        }
        if (rebind && connector().mysql_stmt_bind_result(d->stmt, d->resultBinds.data()))
            raiseStmt();
        rc = 0;
    }
    if (rc == 1)
        raiseStmt();
    if (rc == MYSQL_NO_DATA) {
        m_eof = true;
        return;
    }
    d->hasRow = true;
}

int Query::recordCount() const
{
    return static_cast<int>(d->rowCount);
}

void Query::first()
{
    seek(0);
}

void Query::seek(int n)
{
    if (!d->meta)
        throw DatabaseError(QStringLiteral("The query is not open"), 0, {}, m_sql);
    if (n < 0 || n >= d->rowCount) {
        m_eof = true;
        return;
    }
    m_row = n;
    m_eof = false;
    fetchRow(true);
}

void Query::next()
{
    if (!d->meta || m_eof)
        return;
    if (m_row + 1 >= d->rowCount) {
        m_eof = true;
        return;
    }
    ++m_row;
    fetchRow(false);
}

qint64 Query::execSql(const QString& sql)
{
    setSql(sql);
    return execSql();
}

qint64 Query::execSql()
{
    execute();
    if (MYSQL_RES* meta = connector().mysql_stmt_result_metadata(d->stmt)) {
        const bool failed = connector().mysql_stmt_store_result(d->stmt) != 0;
        if (failed) {
            d->resultFailed = true;
            connector().mysql_free_result(meta);
            raiseStmt();
        }
        connector().mysql_stmt_free_result(d->stmt);
        connector().mysql_free_result(meta);
    }
    m_rowsAffected = static_cast<qint64>(connector().mysql_stmt_affected_rows(d->stmt));
    if (m_rowsAffected < 0)
        m_rowsAffected = 0;
    m_lastInsertId = static_cast<qint64>(connector().mysql_stmt_insert_id(d->stmt));
    while (connector().mysql_stmt_more_results(d->stmt)) {
        if (connector().mysql_stmt_next_result(d->stmt) > 0) {
            d->resultFailed = true;
            raiseStmt();
        }
        connector().mysql_stmt_free_result(d->stmt);
    }
    return m_rowsAffected;
}

int Query::fieldCount() const
{
    return int(d->columns.size());
}

QString Query::fieldName(int index) const
{
    field(index); // range check
    return d->columns[size_t(index)].name;
}

namespace {

/** QString::number's text of a whole number, written digit by digit (a list's keys are one a row). */
QString NumberText(long long value, bool isUnsigned)
{
    const bool negative = !isUnsigned && value < 0;
    unsigned long long v = negative ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    char16_t text[21];
    char16_t* at = text + 21;
    do {
        *--at = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v);
    if (negative)
        *--at = u'-';
    return QString(reinterpret_cast<const QChar*>(at), qsizetype(text + 21 - at));
}

} // namespace

int Query::fieldIndex(QAnyStringView name) const
{
    const void* data = name.data();
    const qsizetype bytes = name.size_bytes();
    const int encoding = name.visit([](auto view) {
        using View = decltype(view);
        return std::is_same_v<View, QStringView> ? 2 : std::is_same_v<View, QLatin1StringView> ? 1 : 0;
    });
    std::vector<State::NameHit>& hits = d->nameHits;
    // The name after the last one found first: the order a row is read in.
    const std::size_t n = hits.size();
    std::size_t at = d->nextHit < n ? d->nextHit : 0;
    for (std::size_t k = 0; k < n; ++k) {
        const State::NameHit& h = hits[at];
        if (h.data == data && h.bytes == bytes && h.encoding == encoding && sameBytes(h.copy.constData(), data, bytes)) {
            d->nextHit = at + 1;
            return h.column;
        }
        if (++at == n)
            at = 0;
    }
    int column = -1;
    for (size_t i = 0; i < d->columns.size(); ++i)
        if (QAnyStringView::compare(name, d->columns[i].name, Qt::CaseInsensitive) == 0) {
            column = int(i);
            break;
        }
    constexpr std::size_t kKeptNames = 128; // names made afresh on every row are not all kept
    if (hits.size() < kKeptNames && d->meta) {
        hits.push_back({data, bytes, encoding, QByteArray(static_cast<const char*>(data), bytes), column});
        d->nextHit = hits.size();
    }
    return column;
}

Field Query::field(QAnyStringView name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name.toString()), 0, {}, m_sql);
    return Field(this, i);
}

Field Query::field(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw DatabaseError(QStringLiteral("Field index %1 out of range").arg(index), 0, {}, m_sql);
    return Field(this, index);
}

// ---------------------------------------------------------------- Field

#define COLUMN (m_query->d->columns[size_t(m_column)])

QString Field::name() const
{
    return COLUMN.name;
}

bool Field::isNull() const
{
    return !m_query->d->hasRow || COLUMN.isNull;
}

QString Field::asString() const
{
    if (isNull())
        return {};
    const Column& c = COLUMN;
    switch (c.kind) {
    case Kind::Integer: {
        Column& kept = COLUMN;
        if (kept.integerKnown && kept.lastInteger == c.integer) {
            ++kept.keptHits;
            return kept.integerText;
        }
        if (!kept.keepsTexts())
            return NumberText(c.integer, c.isUnsigned);
        ++kept.keptMisses;
        kept.integerText = NumberText(c.integer, c.isUnsigned);
        kept.lastInteger = c.integer;
        kept.integerKnown = true;
        return kept.integerText;
    }
    case Kind::Temporal: {
        const MYSQL_TIME& t = c.time;
        if (c.type == MYSQL_TYPE_TIME)
            return QStringLiteral("%1%2:%3:%4")
                .arg(t.neg ? QStringLiteral("-") : QString())
                .arg(t.hour, 2, 10, QLatin1Char('0'))
                .arg(t.minute, 2, 10, QLatin1Char('0'))
                .arg(t.second, 2, 10, QLatin1Char('0'));
        if (isZero(t))
            return {};
        const bool withTime =
            c.type != MYSQL_TYPE_DATE && c.type != MYSQL_TYPE_NEWDATE && (t.hour || t.minute || t.second);
        // Digit by digit: a list shows thousands of dates, and a pass of
        // arg() a value cost more than fetching the row.
        const QString text = withTime ? DayTimeText(int(t.year), int(t.month), int(t.day), int(t.hour),
                                                    int(t.minute), int(t.second))
                                      : DayText(int(t.year), int(t.month), int(t.day));
        if (!text.isEmpty())
            return text;
        QString s = QStringLiteral("%1/%2/%3")
                        .arg(t.day, 2, 10, QLatin1Char('0'))
                        .arg(t.month, 2, 10, QLatin1Char('0'))
                        .arg(t.year, 4, 10, QLatin1Char('0'));
        if (withTime)
            s += QStringLiteral(" %1:%2:%3")
                     .arg(t.hour, 2, 10, QLatin1Char('0'))
                     .arg(t.minute, 2, 10, QLatin1Char('0'))
                     .arg(t.second, 2, 10, QLatin1Char('0'));
        return s;
    }
    case Kind::Text: {
        if (c.length > kSharedTextLength)
            return QString::fromUtf8(c.buffer.data(), qsizetype(c.length));
        Column& kept = COLUMN;
        if (!kept.keepsTexts())
            return QString::fromUtf8(c.buffer.data(), qsizetype(c.length));
        if (kept.texts.empty())
            kept.texts.resize(kept.textSlots);
        const std::size_t mask = kept.texts.size() - 1;
        Column::SharedText& slot = kept.texts[sharedTextHash(c.buffer.data(), c.length) & mask];
        if (slot.known && slot.bytes.size() == c.length && std::memcmp(slot.bytes.data(), c.buffer.data(), c.length) == 0) {
            ++kept.keptHits;
            return slot.text;
        }
        ++kept.keptMisses;
        slot.text = QString::fromUtf8(c.buffer.data(), qsizetype(c.length));
        slot.bytes.assign(c.buffer.data(), c.length);
        slot.known = true;
        return slot.text;
    }
    }
    return {};
}

QByteArray Field::asBytes() const
{
    if (isNull())
        return {};
    const Column& c = COLUMN;
    if (c.kind == Kind::Text)
        return QByteArray(c.buffer.data(), qsizetype(c.length));
    return asString().toUtf8();
}

QByteArrayView Field::textBytes() const
{
    if (isNull() || COLUMN.kind != Kind::Text)
        return {};
    return QByteArrayView(COLUMN.buffer.data(), qsizetype(COLUMN.length));
}

qint64 Field::asInt64() const
{
    if (isNull())
        return 0;
    const Column& c = COLUMN;
    if (c.kind == Kind::Integer)
        return c.integer;
    if (c.kind == Kind::Text) {
        const QByteArray s = QByteArray(c.buffer.data(), qsizetype(c.length)).trimmed();
        if (s.isEmpty())
            return 0;
        bool ok = false;
        const qint64 v = s.toLongLong(&ok);
        if (ok)
            return v;
        if (c.type == MYSQL_TYPE_NEWDECIMAL || c.type == MYSQL_TYPE_DECIMAL || c.type == MYSQL_TYPE_FLOAT
            || c.type == MYSQL_TYPE_DOUBLE) {
            const double dv = s.toDouble(&ok);
            if (ok)
                return qRound64(dv);
        }
    }
    throw DatabaseError(QStringLiteral("'%1' is not a valid integer value for field '%2'").arg(asString(), c.name));
}

int Field::asInt() const
{
    const qint64 v = asInt64();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw DatabaseError(QStringLiteral("'%1' is out of range for field '%2'").arg(v).arg(COLUMN.name));
    return int(v);
}

Decimal Field::asDecimal() const
{
    if (isNull())
        return Decimal();
    const Column& c = COLUMN;
    if (c.kind == Kind::Text) {
        const QString s = asString().trimmed();
        if (s.isEmpty())
            return Decimal();
        try {
            return Decimal(s);
        } catch (const DatabaseError&) {
            throw DatabaseError(QStringLiteral("'%1' is not a valid decimal value for field '%2'").arg(s, c.name));
        }
    }
    if (c.kind == Kind::Integer)
        return Decimal(asString());
    throw DatabaseError(QStringLiteral("Field '%1' is not a number").arg(c.name));
}

double Field::asDouble() const
{
    if (isNull())
        return 0;
    const Column& c = COLUMN;
    if (c.kind == Kind::Integer)
        return c.isUnsigned ? double(static_cast<qulonglong>(c.integer)) : double(c.integer);
    if (c.kind == Kind::Text) {
        const QByteArray s = asBytes().trimmed();
        if (s.isEmpty())
            return 0;
        bool ok = false;
        const double v = s.toDouble(&ok);
        if (ok)
            return v;
    }
    throw DatabaseError(QStringLiteral("'%1' is not a valid number for field '%2'").arg(asString(), c.name));
}

namespace {

/** A column's date and time; text is parsed. Throws when it holds neither. */
DateAndTime dateAndTimeOf(const Field& f, const Column* c)
{
    const DateAndTime zero{Field::zeroDate(), QTime(0, 0)};
    if (!c)
        return zero;
    if (c->kind == Kind::Temporal) {
        const MYSQL_TIME& t = c->time;
        if (c->type == MYSQL_TYPE_TIME)
            return {Field::zeroDate(), QTime(int(t.hour % 24), int(t.minute), int(t.second), int(t.second_part / 1000))};
        if (isZero(t))
            return zero;
        const QDate date(int(t.year), int(t.month), int(t.day));
        if (!date.isValid())
            return zero;
        return {date, QTime(int(t.hour), int(t.minute), int(t.second), int(t.second_part / 1000))};
    }
    if (c->kind == Kind::Text)
        if (const std::optional<DateAndTime> v = parseDateTimeText(f.asString()))
            return *v;
    throw DatabaseError(QStringLiteral("'%1' is not a valid date and time for field '%2'").arg(f.asString(), c->name));
}

} // namespace

QDateTime Field::asDateTime() const
{
    const DateAndTime v = dateAndTimeOf(*this, isNull() ? nullptr : &COLUMN); // NULL: the zero date
    return QDateTime(v.date, v.time);
}

QString Field::dateText() const
{
    if (!isNull() && COLUMN.kind == Kind::Temporal && COLUMN.type != MYSQL_TYPE_TIME) {
        Column& c = COLUMN;
        const MYSQL_TIME& t = c.time;
        const quint64 day = packedDay(t);
        if (day && day == c.lastDay) {
            ++c.keptHits;
            return c.dayText;
        }
        QString text = DayText(int(t.year), int(t.month), int(t.day));
        if (text.isEmpty())
            text = DayText(zeroDate()); // the zero date, or a day not in the calendar
        if (day && c.keepsTexts()) {
            ++c.keptMisses;
            c.dayText = text;
            c.lastDay = day;
        }
        return text;
    }
    return DayText(asDate());
}

QString Field::dateTimeText() const
{
    if (!isNull() && COLUMN.kind == Kind::Temporal && COLUMN.type != MYSQL_TYPE_TIME) {
        const MYSQL_TIME& t = COLUMN.time;
        const QString text = DayTimeText(int(t.year), int(t.month), int(t.day), int(t.hour), int(t.minute),
                                         int(t.second));
        return text.isEmpty() ? DayTimeText(zeroDate(), QTime(0, 0)) : text;
    }
    const DateAndTime v = dateAndTimeOf(*this, isNull() ? nullptr : &COLUMN);
    return DayTimeText(v.date, v.time);
}

QDate Field::asDate() const
{
    return dateAndTimeOf(*this, isNull() ? nullptr : &COLUMN).date;
}

QTime Field::asTime() const
{
    return dateAndTimeOf(*this, isNull() ? nullptr : &COLUMN).time;
}

#undef COLUMN

} // namespace data
