// The vehicle consumables' reports over 200,000 consumables journal rows
// (and 50,000 of other stock) and 2,000 vehicle stock items a branch at four
// branches: the movement report over a year and the on-hand report of one
// branch, each written to its file; beside them the same selects sent by
// the mysql client on the same server, its rows written to a file. Run
// against any database created from schema/, with the server's settings as
// scripts/dbserver env prints them:
//
//   BRANNOCK_BENCH_DB=b_cons build/bench/bench_consumables
//
// The benchmark replaces the stock and the journal in that database (keeping
// those of an earlier run of the day); BRANNOCK_BENCH_SCALE=10 makes ten times
// the items a branch and ten times the journal over the same year, of ten
// times the vehicles.
#include "batchrows.h"
#include "data/data.h"
#include "data/serverenvironment.h"
#include "fleet/consumables.h"
#include "mysqlclient.h"
#include "scale.h"
#include "platform/clock.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const int Items = bench::scaled(2000), ConsumableMoves = bench::scaled(200000), OtherMoves = bench::scaled(50000),
          Vehicles = bench::scaled(300);
constexpr int Days = 365;
const char* const ItemBranches[] = {"Workshop", "Dravell", "Korvash", "Saltrey"};
constexpr int BranchCount = int(std::size(ItemBranches));

data::ConnectionParams params()
{
    return data::privateServerParams(QProcessEnvironment::systemEnvironment().value(QStringLiteral("BRANNOCK_BENCH_DB")));
}

QString codeOf(int i) { return QStringLiteral("ve%1").arg(i, 5, 10, QLatin1Char('0')); }

void fill(data::Connection& db)
{
    for (const char* table : {"stock", "stockmove"})
        db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    bench::fillInBatches(db, Items * BranchCount,
        QStringLiteral("INSERT INTO stock (stockcode, description, branch, onhand, stockmeas) VALUES "),
        QStringLiteral("(:code, :desc, :branch, '12', 'Litre')"), [](data::Query& q, const QString& p, int i) {
            q.bind(p + QLatin1String("code"), codeOf(i / BranchCount))
                .bind(p + QLatin1String("desc"), QStringLiteral("Consumable %1").arg(i / BranchCount))
                .bind(p + QLatin1String("branch"), QString::fromLatin1(ItemBranches[i % BranchCount]));
        });
    bench::fillInBatches(db, ConsumableMoves + OtherMoves,
        QStringLiteral("INSERT INTO stockmove (stockcode, moveamount, description, movedate, `user`, vehreg, "
                       "stockbef, stockaft, vehkm) VALUES "),
        QStringLiteral("(:code, '2', :desc, NOW() - INTERVAL :minutes MINUTE, 'Bench', :reg, '12', '10', '52340')"),
        [](data::Query& q, const QString& p, int j) {
            const bool consumable = j < ConsumableMoves;
            q.bind(p + QLatin1String("code"), consumable ? codeOf(j % Items) : QStringLiteral("CF%1").arg(j))
                .bind(p + QLatin1String("desc"), QStringLiteral("Consumable %1").arg(j % Items))
                .bind(p + QLatin1String("minutes"), (j * 37) % (Days * 24 * 60))
                .bind(p + QLatin1String("reg"), QStringLiteral("CA %1").arg(j % Vehicles));
        });
    db.exec(QStringLiteral("ANALYZE TABLE stock, stockmove"));
}

void prepare(data::Connection& db)
{
    bench::fillOnce(db, QStringLiteral("consumables"), {QStringLiteral("stock"), QStringLiteral("stockmove")},
                    [&db] { fill(db); });
}

bool prepared = false;

struct Reports
{
    Reports()
        : db(params())
    {
        if (!prepared) {
            prepare(db);
            prepared = true;
        }
        QDir(root.path()).mkpath(QStringLiteral("c/reports"));
    }
    /** The reports written so far taken away, so each run makes its file afresh. */
    void clear()
    {
        QDir(root.path() + QStringLiteral("/c/reports")).removeRecursively();
        QDir(root.path()).mkpath(QStringLiteral("c/reports"));
    }

    data::Connection db;
    QTemporaryDir root;
    platform::Paths paths{root.path(), root.path()};
    platform::SystemClock clock;
};

qint64 linesOf(const platform::Paths& paths, const QString& windowsName)
{
    QFile f(paths.toLocal(windowsName));
    return f.open(QIODevice::ReadOnly) ? f.readAll().count('\n') : -1;
}

void BM_MovementReport(benchmark::State& state)
{
    Reports r;
    const QDate today = QDate::currentDate();
    QString name;
    for (auto _ : state) {
        state.PauseTiming();
        r.clear();
        state.ResumeTiming();
        name = fleet::WriteConsumablesMovementReport(r.db, r.paths, r.clock, today.addDays(-Days), today);
    }
    state.counters["lines"] = double(linesOf(r.paths, name));
}
BENCHMARK(BM_MovementReport)->Unit(benchmark::kMillisecond);

void BM_OnHandReport(benchmark::State& state)
{
    Reports r;
    QString name;
    for (auto _ : state) {
        state.PauseTiming();
        r.clear();
        state.ResumeTiming();
        name = fleet::WriteConsumablesOnHandReport(r.db, r.paths, r.clock, QStringLiteral("Workshop"));
    }
    state.counters["lines"] = double(linesOf(r.paths, name));
}
BENCHMARK(BM_OnHandReport)->Unit(benchmark::kMillisecond);

// The same selects as literals, the client writing its rows to a file.
QByteArray movementScript()
{
    const QDate today = QDate::currentDate();
    return "SELECT COALESCE(vehreg, ''), description, moveamount, COALESCE(DATE_FORMAT(movedate, '%d/%m/%Y'), ''), "
           "`user`, COALESCE(stockaft, '') FROM stockmove WHERE stockcode LIKE 've%' AND movedate > '" +
           today.addDays(-Days).toString(Qt::ISODate).toLatin1() + " 00:00' AND movedate < '" +
           today.toString(Qt::ISODate).toLatin1() + " 23:59' ORDER BY tranid;\n";
}

QByteArray onHandScript()
{
    return "SELECT description, onhand FROM stock WHERE stockcode LIKE 've%' AND branch = 'Workshop' "
           "ORDER BY stockcode, tranid;\n";
}

void clientBenchmark(benchmark::State& state, const QByteArray& script)
{
    if (!prepared) {
        data::Connection db(params());
        prepare(db);
        prepared = true;
    }
    QTemporaryDir out;
    const QString file = out.path() + QStringLiteral("/rows.txt");
    for (auto _ : state)
        state.SetIterationTime(bench::mysqlClientSeconds(params(), script, file));
    QFile f(file);
    state.counters["lines"] = f.open(QIODevice::ReadOnly) ? double(f.readAll().count('\n')) : -1;
}

void BM_MysqlClientMovementReport(benchmark::State& state) { clientBenchmark(state, movementScript()); }
void BM_MysqlClientOnHandReport(benchmark::State& state) { clientBenchmark(state, onHandScript()); }
BENCHMARK(BM_MysqlClientMovementReport)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MysqlClientOnHandReport)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
