// The lookup of a member by number against the same SELECT from the mysql
// client on the same server. Run against a database made by
// bench/make-members, with the server's settings as scripts/dbserver env
// prints them and BRANNOCK_BENCH_DB naming the database:
//
//   eval "$(scripts/dbserver env DIR)"; export BRANNOCK_DB_SOCKET ...
//   BRANNOCK_BENCH_DB=b_members build/bench/bench_members
//
// The client's cost per statement is measured as the difference between a
// run of N statements and a run of one, so its start-up is not counted.
// BM_ConnectorAloneSameSelect drives the same prepared select straight through
// the connector, the floor under the program's own lookup.
// Each runs on the plain protocol (/compressed:0) and then on the compressed
// one that the login's connection uses (/compressed:1), where the client
// spends most of its time on its heap: the plain figures compare.
#include "data/connection.h"
#include "data/connector.h"
#include "data/serverenvironment.h"
#include "mysqlclient.h"
#include "members/memberrecords.h"
#include "members/memberrules.h"

#include <QProcessEnvironment>

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

namespace {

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

QString randomNumber(std::mt19937& rng)
{
    return members::formatMemberNumber(std::uniform_int_distribution<int>(1, 1000000)(rng));
}

void BM_LookupByNumber(benchmark::State& state)
{
    data::Connection db(params(state));
    members::MemberRecords records(db); // as the member screen keeps it
    std::mt19937 rng(7);
    for (auto _ : state) {
        auto rows = records.policiesByNumber(randomNumber(rng));
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_LookupByNumber)->ArgName("compressed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The floor under the program's lookup: the same prepared select driven
// straight through the connector on the same kind of connection (execute,
// store, step over the rows without reading their values, free), no row made.
// What is left between this and BM_LookupByNumber is the program's own work.
void BM_ConnectorAloneSameSelect(benchmark::State& state)
{
    data::Connection db(params(state));
    const data::Connector& c = data::connector();
    MYSQL_STMT* stmt = c.mysql_stmt_init(db.handle());
    const QByteArray sql = members::MemberRecords::policiesByNumberSql().replace(QStringLiteral(":lidno"), QStringLiteral("?")).toUtf8();
    if (!stmt || c.mysql_stmt_prepare(stmt, sql.constData(), static_cast<unsigned long>(sql.size())) != 0) {
        state.SkipWithError("prepare failed");
        return;
    }
    QByteArray number;
    unsigned long length = 0;
    MYSQL_BIND param{};
    param.buffer_type = MYSQL_TYPE_STRING;
    param.length = &length;
    std::mt19937 rng(7);
    for (auto _ : state) {
        number = randomNumber(rng).toLatin1();
        param.buffer = number.data();
        length = static_cast<unsigned long>(number.size());
        c.mysql_stmt_bind_param(stmt, &param);
        if (c.mysql_stmt_execute(stmt) != 0 || c.mysql_stmt_store_result(stmt) != 0) {
            state.SkipWithError("execute failed");
            break;
        }
        while (c.mysql_stmt_fetch(stmt) == 0) {
        }
        c.mysql_stmt_free_result(stmt);
    }
    c.mysql_stmt_close(stmt);
}
BENCHMARK(BM_ConnectorAloneSameSelect)->ArgName("compressed")->Arg(0)->Unit(benchmark::kMicrosecond);

// The client reads its statements from standard input; the numbers come
// from the generator, never from outside, so they are written as literals.
double clientSeconds(const data::ConnectionParams& p, int statements, std::mt19937& rng)
{
    const QString sql = members::MemberRecords::policiesByNumberSql();
    QByteArray script;
    for (int i = 0; i < statements; ++i) {
        QString statement = sql;
        statement.replace(QStringLiteral(":lidno"), QLatin1Char('\'') + randomNumber(rng) + QLatin1Char('\''));
        script += statement.toUtf8() + ";\n";
    }
    return bench::mysqlClientSeconds(p, script);
}

void BM_MysqlClientSameSelect(benchmark::State& state)
{
    std::mt19937 rng(7);
    const data::ConnectionParams p = params(state);
    const int n = int(state.range(1));
    for (auto _ : state) {
        const double many = clientSeconds(p, n + 1, rng);
        const double one = clientSeconds(p, 1, rng);
        state.SetIterationTime(std::max(0.0, many - one) / n);
    }
}
BENCHMARK(BM_MysqlClientSameSelect)
    ->ArgNames({"compressed", "statements"})
    ->Args({0, 2000})
    ->Args({1, 2000})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
