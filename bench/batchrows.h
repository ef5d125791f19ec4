#pragma once
// What the benchmarks over many rows share: rows inserted in batches of one
// statement each, every value bound; and the time the mysql client takes
// for one run of a script, apart from its start.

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
 */
inline void fillInBatches(data::Connection& db, int rows, const QString& head, const QString& row,
                          const std::function<void(data::Query&, const QString& prefix, int)>& bind)
{
    constexpr int Batch = 500;
    for (int start = 0; start < rows; start += Batch) {
        QStringList values;
        for (int k = 0; k < Batch; ++k)
            values << QString(row).replace(QStringLiteral(":"), QStringLiteral(":r%1_").arg(k));
        data::Query q(db, head + values.join(QStringLiteral(", ")));
        for (int k = 0; k < Batch; ++k)
            bind(q, QStringLiteral("r%1_").arg(k), start + k);
        q.execSql();
    }
}

/** The client's seconds for one run of the script: eleven runs in one client less one run, over ten. */
inline double mysqlClientSecondsPerRun(const data::ConnectionParams& p, const QByteArray& script)
{
    constexpr int Runs = 10;
    QByteArray many;
    for (int k = 0; k < Runs + 1; ++k)
        many += script;
    const double all = mysqlClientSeconds(p, many);
    const double one = mysqlClientSeconds(p, script);
    return std::max(0.0, all - one) / Runs;
}

} // namespace bench
