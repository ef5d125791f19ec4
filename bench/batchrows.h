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
 * one `row` (":a, :b" placeholders) per row, 500 to a statement; bind gets
 * the statement, the placeholders' prefix of the row and the row's number.
 * The last statement holds what is left.
 */
inline void fillInBatches(data::Connection& db, int rows, const QString& head, const QString& row,
                          const std::function<void(data::Query&, const QString& prefix, int)>& bind)
{
    constexpr int Batch = 500;
    for (int start = 0; start < rows; start += Batch) {
        const int n = std::min(Batch, rows - start);
        QStringList values;
        for (int k = 0; k < n; ++k)
            values << QString(row).replace(QStringLiteral(":"), QStringLiteral(":r%1_").arg(k));
        data::Query q(db, head + values.join(QStringLiteral(", ")));
        for (int k = 0; k < n; ++k)
            bind(q, QStringLiteral("r%1_").arg(k), start + k);
        q.execSql();
    }
}

} // namespace bench
