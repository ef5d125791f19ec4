// The stock screen over 20,000 stock rows of eight branches with 200,000
// journal rows: the whole list as head office opens it, one branch's list
// from the branch box, and Load Stats over a branch's 500 rows; each beside
// the same selects sent by the mysql client on the same server. Load
// Stats's pauses cost nothing here: the benchmark's desktop does not wait.
// Run against any database created from schema/, with the server's settings
// as scripts/dbserver env prints them:
//
//   BRANNOCK_BENCH_DB=b_stock build/bench/bench_stock
//
// The benchmark replaces the stock, units and journal in that database
// (keeping those of an earlier run of the day); BRANNOCK_BENCH_SCALE=10 makes
// ten times the stock rows, units and journal at the same branches (Load
// Stats's branch 5,000 rows).
#include "batchrows.h"
#include "clienttimes.h"
#include "data/data.h"
#include "data/serverenvironment.h"
#include "mysqlclient.h"
#include "scale.h"
#include "shell/navigation.h"
#include "shell/tform1.h"
#include "stock/stockscreen.h"
#include "stock/stockscreens.h"
#include "window.h"

#include <QProcessEnvironment>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

const int StockRows = bench::scaled(20000), Journal = bench::scaled(200000), Units = bench::scaled(10000),
          SmallBranchRows = bench::scaled(500);
const char* const Branches[] = {"Korvash", "Dravell", "Brimhollow", "Saltrey", "Head Office", "Workshop", "Finance"};
constexpr int BranchCount = int(std::size(Branches));
// The branch whose 500 rows Load Stats reads.
const char* const SmallBranch = "Fenrock";

data::ConnectionParams params()
{
    return data::privateServerParams(QProcessEnvironment::systemEnvironment().value(QStringLiteral("BRANNOCK_BENCH_DB")));
}

QString codeOf(int i) { return (i % 4 == 0 ? QStringLiteral("CF%1") : QStringLiteral("SH%1")).arg(i, 5, 10, QLatin1Char('0')); }
QString branchOf(int i)
{
    return QString::fromLatin1(i < SmallBranchRows ? SmallBranch : Branches[i % BranchCount]);
}

void fill(data::Connection& db)
{
    for (const char* table : {"stock", "stockitem", "stockmove"})
        db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    bench::fillInBatches(db, StockRows,
         QStringLiteral("INSERT INTO stock (stockcode, description, branch, onhand, minstock, minfloor, BuyPrice, "
                        "SellPrice) VALUES "),
         QStringLiteral("(:code, :desc, :branch, '7', '2', '3', '185000', '3200')"),
         [](data::Query& q, const QString& p, int i) {
             q.bind(p + QLatin1String("code"), codeOf(i))
                 .bind(p + QLatin1String("desc"), QStringLiteral("Item %1").arg(i))
                 .bind(p + QLatin1String("branch"), branchOf(i));
         });
    // The units of the coffin rows, most of them taken.
    bench::fillInBatches(db, Units, QStringLiteral("INSERT INTO stockitem (itemnr, stockcode, branch, used) VALUES "),
         QStringLiteral("(:nr, :code, :branch, :used)"), [](data::Query& q, const QString& p, int u) {
             const int i = (u * 4) % StockRows;
             q.bind(p + QLatin1String("nr"), QStringLiteral("vlmg%1/18").arg(u))
                 .bind(p + QLatin1String("code"), codeOf(i))
                 .bind(p + QLatin1String("branch"), branchOf(i));
             if (u % 3 == 0)
                 q.bindNull(p + QLatin1String("used"));
             else
                 q.bind(p + QLatin1String("used"), QStringLiteral("Funeral"));
         });
    // Ten journal rows a stock row over the last two years.
    bench::fillInBatches(db, Journal,
         QStringLiteral("INSERT INTO stockmove (stockcode, branch, moveamount, description, movedate, `user`) VALUES "),
         QStringLiteral("(:code, :branch, '1', 'Incoming', NOW() - INTERVAL :days DAY, 'Bench')"),
         [](data::Query& q, const QString& p, int j) {
             const int i = j % StockRows;
             q.bind(p + QLatin1String("code"), codeOf(i)).bind(p + QLatin1String("branch"), branchOf(i)).bind(p + QLatin1String("days"), (j * 7) % 730);
         });
    db.exec(QStringLiteral("ANALYZE TABLE stock, stockitem, stockmove"));
}

void prepare(data::Connection& db)
{
    bench::fillOnce(db, QStringLiteral("stock"),
                    {QStringLiteral("stock"), QStringLiteral("stockitem"), QStringLiteral("stockmove")},
                    [&db] { fill(db); });
}

bool prepared = false;

/** The main window signed in at a branch, on the benchmark's database. */
struct Window : bench::Window
{
    explicit Window(const QString& branch)
    {
        form.db().open(params());
        if (!prepared) {
            prepare(form.db());
            prepared = true;
        }
        form.login.UserName = QStringLiteral("Bench");
        form.login.UserBranch = branch;
        form.login.SecureString = QString(200, QLatin1Char('1'));
    }
    stock::StockScreen& s() { return form.stockScreens->StockMain; }
};

void BM_StockListEveryBranch(benchmark::State& state)
{
    Window w(QStringLiteral("Head Office"));
    for (auto _ : state) {
        w.form.navigation->openStock();
        benchmark::DoNotOptimize(w.s().StockGrid.rowCount());
    }
    state.counters["rows"] = double(w.s().StockGrid.rowCount() - 1);
}
BENCHMARK(BM_StockListEveryBranch)->Unit(benchmark::kMillisecond);

void BM_StockListOneBranch(benchmark::State& state)
{
    Window w(QStringLiteral("Head Office"));
    w.form.navigation->openStock(); // the screen in front, its branch box open to the operator
    w.s().ComboBox23.setItems({QStringLiteral("All"), QStringLiteral("Dravell"), QStringLiteral("Korvash")});
    for (auto _ : state) {
        state.PauseTiming();
        w.s().ComboBox23.choose(QStringLiteral("Dravell"));
        state.ResumeTiming();
        w.s().ComboBox23.choose(QStringLiteral("Korvash"));
    }
    state.counters["rows"] = double(w.s().StockGrid.rowCount() - 1);
}
BENCHMARK(BM_StockListOneBranch)->Unit(benchmark::kMillisecond);

void BM_LoadStats(benchmark::State& state)
{
    Window w(QString::fromLatin1(SmallBranch));
    w.form.navigation->openStock();
    for (auto _ : state)
        w.s().Button569Click();
    state.counters["rows"] = double(w.s().StockGrid.rowCount() - 1);
}
BENCHMARK(BM_LoadStats)->Unit(benchmark::kMillisecond);

// The same selects as literals (codes and branches made by this program).
QByteArray everyBranchScript()
{
    return "SELECT StockCode, Description, OnHand, minstock, minfloor, Branch, BuyPrice, sellprice FROM stock "
           "ORDER BY branch, stockcode;\n";
}

QByteArray oneBranchScript()
{
    return "SELECT StockCode, Description, OnHand, minstock, Branch, BuyPrice, SellPrice FROM stock "
           "WHERE Branch = 'Korvash' ORDER BY Description;\n";
}

QByteArray loadStatsScript()
{
    const QDate today = QDate::currentDate();
    const QByteArray six = stock::SixMonthStatsDate(today).toString(Qt::ISODate).toLatin1();
    const QByteArray twelve = stock::TwelveMonthStatsDate(today).toString(Qt::ISODate).toLatin1();
    QByteArray script;
    for (int i = 0; i < SmallBranchRows; ++i) {
        const QByteArray where = "stockcode = '" + codeOf(i).toLatin1() + "' AND branch = '" + SmallBranch + "'";
        script += "SELECT itemnr FROM stockitem WHERE " + where + " AND (used IS NULL OR used = '') ORDER BY tranid;\n"
                  "SELECT COUNT(*) AS n FROM stockmove WHERE " + where + " AND movedate > '" + six + "';\n"
                  "SELECT COUNT(*) AS n FROM stockmove WHERE " + where + " AND movedate > '" + twelve + "';\n";
    }
    return script;
}

void clientBenchmark(benchmark::State& state, const QByteArray& script)
{
    if (!prepared) {
        data::Connection db(params());
        prepare(db);
        prepared = true;
    }
    bench::clientTimes(state, params(), script);
}

void BM_MysqlClientStockListEveryBranch(benchmark::State& state) { clientBenchmark(state, everyBranchScript()); }
void BM_MysqlClientStockListOneBranch(benchmark::State& state) { clientBenchmark(state, oneBranchScript()); }
void BM_MysqlClientLoadStats(benchmark::State& state) { clientBenchmark(state, loadStatsScript()); }
BENCHMARK(BM_MysqlClientStockListEveryBranch)->UseManualTime()->Iterations(bench::clientIterations())->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MysqlClientStockListOneBranch)->UseManualTime()->Iterations(bench::clientIterations())->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MysqlClientLoadStats)->UseManualTime()->Iterations(bench::clientIterations())->Unit(benchmark::kMillisecond);

} // namespace
