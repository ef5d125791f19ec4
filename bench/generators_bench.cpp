// The generator details refresh (the totals and the event list) of one
// generator among 20 over 50,000 events, beside the same two selects sent
// by the mysql client on the same server, so that the key on
// (generat, genwhat) keeps the list quick as the history grows. Run against
// any database created from schema/, with the server's settings as
// scripts/dbserver env prints them:
//
//   BRANNOCK_BENCH_DB=b_gen build/bench/bench_generators
//
// The benchmark replaces the generators and their events in that database
// (keeping those of an earlier run of the day); BRANNOCK_BENCH_SCALE=10 makes
// ten times the generators with ten times the events over the same days: the
// refresh's generator keeps its length.
#include "clienttimes.h"
#include "data/data.h"
#include "data/serverenvironment.h"
#include "fleet/generatorscreen.h"
#include "mysqlclient.h"
#include "scale.h"
#include "window.h"

#include <QProcessEnvironment>

#include <benchmark/benchmark.h>

namespace {

constexpr int EventsAt1x = 50000;
const int Generators = bench::scaled(20), Events = bench::scaled(EventsAt1x);
const char* const Kinds[] = {"RUN", "FUEL GEN", "FUEL BRA", "FUEL PLAN", "Ech"};

data::ConnectionParams params()
{
    return data::privateServerParams(QProcessEnvironment::systemEnvironment().value(QStringLiteral("BRANNOCK_BENCH_DB")));
}

void fill(data::Connection& db)
{
    db.exec(QStringLiteral("DELETE FROM genevent"));
    db.exec(QStringLiteral("DELETE FROM generat"));
    qint64 first = 0;
    for (int g = 0; g < Generators; ++g) {
        data::Query q(db, QStringLiteral("INSERT INTO generat (assetnr, branch, fuelatbr, fuelingen, runmin) "
                                         "VALUES (:a, 'Korvash', '100', '400', '9000')"));
        q.bind("a", QStringLiteral("GEN-%1").arg(g, 2, 10, QLatin1Char('0'))).execSql();
        if (g == 0)
            first = q.lastInsertId();
    }
    constexpr int Batch = 500;
    const QDateTime start = QDateTime::currentDateTime().addDays(-EventsAt1x / 50);
    for (int at = 0; at < Events; at += Batch) {
        QStringList rows;
        for (int k = 0; k < Batch; ++k)
            rows << QStringLiteral("(:g%1, :w%1, '20', :s%1, :s%1, 'Bench', '45')").arg(k);
        data::Query q(db, QStringLiteral("INSERT INTO genevent (generat, genwhat, quan, starttime, endtime, genuser, "
                                         "avrun) VALUES ") + rows.join(QStringLiteral(", ")));
        for (int k = 0; k < Batch; ++k) {
            const int i = at + k;
            q.bind(QStringLiteral("g%1").arg(k), first + i % Generators)
                .bind(QStringLiteral("w%1").arg(k), QString::fromLatin1(Kinds[(i / Generators) % 5]))
                .bind(QStringLiteral("s%1").arg(k), start.addSecs(qint64(i) * 1800 / bench::scale()));
        }
        q.execSql();
    }
}

/** The generators and their events; returns the key of the generator the refresh shows. */
qint64 prepare(data::Connection& db)
{
    bench::fillOnce(db, QStringLiteral("generators"), {QStringLiteral("generat"), QStringLiteral("genevent")},
                    [&db] { fill(db); });
    data::Query first(db, QStringLiteral("SELECT MIN(tranid) FROM generat"));
    first.open();
    return first.field(0).asInt64();
}

void BM_GeneratorDetails(benchmark::State& state)
{
    bench::Window w;
    w.form.db().open(params());
    const qint64 id = prepare(w.form.db());
    fleet::GeneratorScreen& s = *w.form.Generators;
    s.details.Label1825.setCaption(QString::number(id));
    for (auto _ : state) {
        s.refreshDetails();
        benchmark::DoNotOptimize(s.details.sg44.rowCount());
    }
}
BENCHMARK(BM_GeneratorDetails)->Unit(benchmark::kMillisecond);

void BM_MysqlClientGeneratorDetails(benchmark::State& state)
{
    qint64 id = 0;
    {
        data::Connection db(params());
        id = prepare(db);
    }
    const QByteArray key = QByteArray::number(id);
    const QByteArray selects =
        "SELECT fuelatbr, fuelingen, runmin, laststart, lastnote, manconf, irnr2 FROM generat WHERE tranid = " + key +
        ";\nSELECT tranid, genwhat, quan, starttime, endtime, genuser, avrun FROM genevent WHERE generat = " + key +
        " AND genwhat IN ('FUEL GEN', 'FUEL BRA', 'RUN') ORDER BY starttime DESC, tranid DESC;\n";
    // The time of n refreshes less the time of one: the client's start left out.
    bench::clientTimes(state, params(), selects, int(state.range(0)));
}
BENCHMARK(BM_MysqlClientGeneratorDetails)->Arg(50)->UseManualTime()->Iterations(bench::clientIterations())->Unit(benchmark::kMillisecond);

} // namespace
