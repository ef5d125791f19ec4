// The change review screen's "Debit Order Waiting List" (both of its
// statements, every row read as the grid reads it) against the same
// statements from the mysql client on the same server. Run against a
// database made by bench/make-members (1,000,000 policies); the first run
// adds 100,000 change requests, a tenth of them waiting:
//
//   eval "$(scripts/dbserver env DIR)"; export BRANNOCK_DB_SOCKET ...
//   BRANNOCK_BENCH_DB=b_members build/bench/bench_changereview
//
// Each runs on the plain protocol (/compressed:0) and then on the compressed
// one that the login's connection uses (/compressed:1).
#include "amendments/changereviewrequest.h"
#include "data/connection.h"
#include "data/query.h"
#include "data/serverenvironment.h"
#include "mysqlclient.h"

#include <QProcessEnvironment>

#include <benchmark/benchmark.h>

namespace {

constexpr int Requests = 100000;
const QString View = QStringLiteral("Debit Order Waiting List");

QString env(const char* name)
{
    return QProcessEnvironment::systemEnvironment().value(QString::fromLatin1(name));
}

data::ConnectionParams params(const benchmark::State& state)
{
    data::ConnectionParams p = data::privateServerParams(env("BRANNOCK_BENCH_DB"));
    p.compressed = state.range(0) != 0;
    return p;
}

/** The requests, made by the server from a number sequence when the table holds fewer. */
void fillRequests(data::Connection& db)
{
    data::Query count(db, QStringLiteral("SELECT COUNT(*) AS n FROM branchchanges"));
    count.open();
    if (count.field("n").asInt64() >= Requests)
        return;
    db.exec(QStringLiteral("TRUNCATE TABLE branchchanges"));
    db.exec(QStringLiteral(
        "INSERT INTO branchchanges (lidno, changetype, cv1, cv2, changedate1, `operator`, datemod, `status`, branch) "
        "SELECT LPAD(1 + (seq * 7919) MOD 1000000, 8, '0'), "
        "ELT(1 + seq MOD 9, '2', '4', '6', '7', '8', '9', '10', '11', '26'), CONCAT('Value ', seq), 'Second', "
        "'2026-07-01', 'bongani', NOW(), IF(seq MOD 10 = 0, 'Waiting', IF(seq MOD 3 = 0, 'Rejected', 'Accepted')), "
        "'Korvash' FROM seq_1_to_100000"));
}

void BM_DebitOrderWaitingList(benchmark::State& state)
{
    data::Connection db(params(state));
    fillRequests(db);
    qint64 rows = 0;
    for (auto _ : state) {
        rows = 0;
        data::Query q(db);
        for (const QString& sql : amendments::ReviewListStatements(View)) {
            q.setSql(sql);
            q.bind("status", QStringLiteral("Waiting"));
            for (q.open(); !q.eof(); q.next(), ++rows) {
                QStringList cells{q.field("lidno").asString(), q.field("changetype").asString(),
                                  q.field("changedate1").asString(), q.field("cv1").asString(),
                                  q.field("cv2").asString(), q.field("operator").asString(),
                                  q.field("tranid").asString()};
                benchmark::DoNotOptimize(cells);
            }
        }
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_DebitOrderWaitingList)->ArgName("compressed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The state is the program's own constant, written as a literal for the client.
double clientSeconds(const data::ConnectionParams& p, int runs)
{
    QByteArray script;
    for (int i = 0; i < runs; ++i)
        for (QString sql : amendments::ReviewListStatements(View))
            script += sql.replace(QStringLiteral(":status"), QStringLiteral("'Waiting'")).toUtf8() + ";\n";
    return bench::mysqlClientSeconds(p, script);
}

void BM_MysqlClientSameStatements(benchmark::State& state)
{
    const data::ConnectionParams p = params(state);
    const int n = int(state.range(1));
    for (auto _ : state) {
        const double many = clientSeconds(p, n + 1);
        const double one = clientSeconds(p, 1);
        state.SetIterationTime(std::max(0.0, many - one) / n);
    }
}
BENCHMARK(BM_MysqlClientSameStatements)
    ->ArgNames({"compressed", "runs"})
    ->Args({0, 20})
    ->Args({1, 20})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
