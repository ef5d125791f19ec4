#pragma once
// What the benchmarks over many rows share: rows inserted in batches of one
// statement each, every value bound.

#include "data/data.h"
#include "mysqlclient.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>

namespace bench {

/**
 * Inserts `rows` rows: head ("INSERT INTO t (a, b) VALUES ") followed by
 * one `row` (":a, :b" placeholders) per row, about 1,000 values to a
 * statement (a value is bound by looking its name up among the statement's,
 * so a longer statement costs more per row) and at most 500 rows; bind gets
 * the statement, the placeholders' prefix of the row and the row's number.
 * The last statement holds what is left.
 */
inline void fillInBatches(data::Connection& db, int rows, const QString& head, const QString& row,
                          const std::function<void(data::Query&, const QString& prefix, int)>& bind)
{
    const int values = std::max(1, int(row.count(QLatin1Char(':'))));
    const int batch = std::clamp(1000 / values, 1, 500);
    const auto statement = [&](int n) {
        QStringList list;
        for (int k = 0; k < n; ++k)
            list << QString(row).replace(QStringLiteral(":"), QStringLiteral(":r%1_").arg(k));
        return head + list.join(QStringLiteral(", "));
    };
    QStringList prefixes;
    for (int k = 0; k < batch; ++k)
        prefixes << QStringLiteral("r%1_").arg(k);
    const QString full = statement(batch);
    data::Query q(db); // one statement prepared for every full batch
    for (int start = 0; start < rows; start += batch) {
        const int n = std::min(batch, rows - start);
        q.setSql(n == batch ? full : statement(n));
        for (int k = 0; k < n; ++k)
            bind(q, prefixes[k], start + k);
        q.execSql();
    }
}

} // namespace bench
