#pragma once
// How large the benchmarks' data is, and a fill kept from one run to the next.
//
// BRANNOCK_BENCH_SCALE=10 makes every benchmark of the lists ten times its
// own size: ten times the business behind the list (vehicles, people, keys,
// items, requests and their history), each at the pace of the 1x data,
// while what a screen shows by choice stays what it is (one vehicle, one
// branch, one day, one month). docs/benchmarks.md says what grows in each.
//
// A fill of millions of rows takes a minute or more, so a benchmark program
// fills its tables once: the tables keep a mark of who filled them, at
// which scale and on which day (dates are made from today), with their row
// counts, and a later run that finds its own mark and the same counts uses
// the rows as they are.

#include "data/data.h"

#include <QDate>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace bench {

/** BRANNOCK_BENCH_SCALE: a whole number from 1 up, 1 unless told. */
inline int scale()
{
    static const int s = [] {
        const QString text = QProcessEnvironment::systemEnvironment().value(QStringLiteral("BRANNOCK_BENCH_SCALE"));
        if (text.isEmpty())
            return 1;
        bool ok = false;
        const int n = text.toInt(&ok);
        if (!ok || n < 1 || n > 1000)
            throw std::invalid_argument("BRANNOCK_BENCH_SCALE must be a whole number from 1 to 1000");
        return n;
    }();
    return s;
}

/** n times the scale. */
inline int scaled(int n) { return n * scale(); }

namespace detail {

inline QString fillMark(const QString& filler)
{
    return QStringLiteral("%1 x%2 %3").arg(filler).arg(scale()).arg(QDate::currentDate().toString(Qt::ISODate));
}

inline qint64 rowsOf(data::Connection& db, const QString& table)
{
    data::Query q(db, QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(table));
    q.open();
    return q.field(0).asInt64();
}

} // namespace detail

/**
 * Runs fill unless every one of tables still holds what fill left in it
 * today at this scale (filler names the benchmark); afterwards marks the
 * tables as filled. fill replaces the rows of those tables.
 */
inline void fillOnce(data::Connection& db, const QString& filler, const QStringList& tables,
                     const std::function<void()>& fill)
{
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS bench_filled (tablename VARCHAR(64) NOT NULL PRIMARY KEY, "
                           "filler VARCHAR(200) NOT NULL, tablerows BIGINT NOT NULL)"));
    const QString mark = detail::fillMark(filler);
    bool kept = true;
    for (const QString& table : tables) {
        data::Query q(db, QStringLiteral("SELECT filler, tablerows FROM bench_filled WHERE tablename = :t"));
        q.bind("t", table).open();
        if (q.eof() || q.field(0).asString() != mark || q.field(1).asInt64() != detail::rowsOf(db, table)) {
            kept = false;
            break;
        }
    }
    if (kept)
        return;
    for (const QString& table : tables) {
        data::Query forget(db, QStringLiteral("DELETE FROM bench_filled WHERE tablename = :t"));
        forget.bind("t", table).execSql();
    }
    fill();
    for (const QString& table : tables) {
        data::Query q(db, QStringLiteral("INSERT INTO bench_filled (tablename, filler, tablerows) VALUES (:t, :f, :n)"));
        q.bind("t", table).bind("f", mark).bind("n", detail::rowsOf(db, table)).execSql();
    }
}

} // namespace bench
