/*
 * Runs the SQL of the count by stock code on the connection it is given. A caller first gets the
 * quoted flag column from the branch and mode, then passes it to the listing and the recording,
 * which put it into their statement text as it stands because a column name cannot be bound;
 * branch, description and count are bound. The only state kept between calls is the set of column
 * names.
 */
#include "stock/stocktake.h"

#include "data/data.h"

namespace stock {

namespace {

/** ER_BAD_FIELD_ERROR, as the server reports a column it lacks. */
constexpr unsigned UnknownColumn = 1054;

QString CountTable(CountMode mode)
{
    return mode == CountMode::Real ? QStringLiteral("stocktake") : QStringLiteral("stocktakedemo");
}

// The ranges are plain ASCII, so an accented letter fails. A branch name shorter than three
// characters fails on size, since `left(3)` returns it whole.
bool PlainPrefix(const QString& prefix)
{
    if (prefix.size() != 3)
        return false;
    for (QChar c : prefix)
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return false;
    return true;
}

} // namespace

QString CountFlagColumns::quoted(data::Connection& db, const QString& branch, CountMode mode)
{
    const QString prefix = branch.left(3);
    // "Head Office" gives `Hea` for the real count and `Heademo` for the practice count.
    const QString column = mode == CountMode::Real ? prefix : prefix + QStringLiteral("demo");
    if (!m_columns) {
        data::Query q(db, QStringLiteral("SELECT COLUMN_NAME AS name FROM information_schema.COLUMNS "
                                         "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'stock'"));
        QSet<QString> names;
        for (q.open(); !q.eof(); q.next())
            names.insert(q.field("name").asString().toLower());
        // Stored only after the whole list is read: a query that throws leaves the cache unset and
        // the next call reads again. Once set, a column added to `stock` later is not seen by this
        // object.
        m_columns = std::move(names);
    }
    // The prefix test must stay beside the lookup, as it keeps a backtick or blank out of the
    // quoted name. Names are compared in lower case because the server ignores case in column
    // names.
    if (!PlainPrefix(prefix) || !m_columns->contains(column.toLower()))
        throw data::DatabaseError(QStringLiteral("Unknown column '%1' in 'stock'").arg(column), UnknownColumn);
    return QLatin1Char('`') + column + QLatin1Char('`');
}

QStringList UncountedItems(data::Connection& db, const QString& branch, const QString& quotedFlag, CountMode mode,
                           int limit)
{
    // Both place markers are filled by one `arg` call; the `%` of the LIKE patterns is followed by
    // a quote, not a digit, so it is left alone.
    data::Query q(db, QStringLiteral("SELECT description FROM stock WHERE branch = :branch "
                                     "AND (%1 = 'N' OR %1 IS NULL) AND (stockcode LIKE 'CF%' OR stockcode LIKE 'PR%')%2 "
                                     "ORDER BY stockcode LIMIT :limit")
                          .arg(quotedFlag, mode == CountMode::Real ? QStringLiteral(" AND canuse IS NULL")
                                                                   : QString()));
    q.bind("branch", branch).bind("limit", qint64(limit));
    QStringList out;
    for (q.open(); !q.eof(); q.next())
        out << q.field("description").asString();
    return out;
}

void RecordCount(data::Connection& db, CountMode mode, const QString& quotedFlag, const CountEntry& entry)
{
    data::Query first(db, QStringLiteral("SELECT onhand, stockcode FROM stock WHERE branch = :branch "
                                         "AND description = :description ORDER BY tranid LIMIT 1"));
    first.bind("branch", entry.branch).bind("description", entry.description).open();
    // Read before the count is written, so the count row keeps the quantity on hand as it stood
    // then.
    const qint64 onhand = first.eof() ? 0 : first.field("onhand").asInt64();
    const QString code = first.eof() ? QString() : first.field("stockcode").asString();

    data::Query count(db, QStringLiteral("INSERT INTO %1 (`user`, branch, datedone, desc1, tot1, actonhand, code1) "
                                         "VALUES (:user, :branch, CURRENT_TIMESTAMP, :description, :counted, "
                                         ":onhand, :code)")
                              .arg(CountTable(mode)));
    count.bind("user", entry.user)
        .bind("branch", entry.branch)
        .bind("description", entry.description)
        .bind("counted", entry.counted)
        .bind("onhand", onhand)
        .bind("code", code)
        .execSql();

    // Marked last: if the insert throws, the item stays unmarked and is listed again.
    data::Query mark(db, QStringLiteral("UPDATE stock SET %1 = 'Yes' WHERE branch = :branch "
                                        "AND description = :description")
                             .arg(quotedFlag));
    mark.bind("branch", entry.branch).bind("description", entry.description).execSql();
}

bool PracticeCountOpens(data::Connection& db, const QString& branch, const QDateTime& now)
{
    if (now.date().dayOfWeek() != Qt::Monday)
        return true;
    if (branch == QLatin1String("Finance") || branch == QLatin1String("Head Office"))
        return true;
    data::Query q(db, QStringLiteral("SELECT tranid FROM stocktake WHERE branch = :branch AND datedone > :since "
                                     "LIMIT 1"));
    q.bind("branch", branch).bind("since", QDateTime(now.date(), QTime(0, 1))).open();
    return !q.eof();
}

// "12" fits; "-3", "1.5" and " 4" do not. Empty text passes because the loop never runs.
bool CountTextFits(const QString& text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace stock
