// The stocktake pages and the coffin stock report over 20,000 stock rows of
// eight branches with 50,000 numbered units: the count page's item list,
// the unit stocktake's list of due units, and the whole coffin report (file
// and workbook); each beside the same selects sent by the mysql client on
// the same server. Run against any database created from schema/, with the
// server's settings as scripts/dbserver env prints them:
//
//   BRANNOCK_BENCH_DB=b_stock build/bench/bench_stocktake
//
// The benchmark replaces the stock and the units in that database.
#include "batchrows.h"
#include "clienttimes.h"
#include "data/data.h"
#include "data/serverenvironment.h"
#include "mysqlclient.h"
#include "stock/coffinreport.h"
#include "stock/stocktakescreen.h"
#include "window.h"

#include <QProcessEnvironment>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

constexpr int StockRows = 20000, Units = 50000;
const char* const Branches[] = {"Korvash", "Dravell", "Brimhollow", "Saltrey",
                                "Fenrock", "Head Office", "Workshop", "Finance"};
constexpr int BranchCount = int(std::size(Branches));

data::ConnectionParams params()
{
    return data::privateServerParams(QProcessEnvironment::systemEnvironment().value(QStringLiteral("BRANNOCK_BENCH_DB")));
}

// Every other row a coffin, the rest programmes and shrouds.
QString codeOf(int i)
{
    const char* kind = i % 2 == 0 ? "CF" : (i % 4 == 1 ? "PR" : "SH");
    return QStringLiteral("%1%2").arg(QLatin1String(kind)).arg(i / BranchCount, 5, 10, QLatin1Char('0'));
}
QString branchOf(int i) { return QString::fromLatin1(Branches[i % BranchCount]); }

void prepare(data::Connection& db)
{
    for (const char* table : {"stock", "stockitem", "stocktake", "stocktake2"})
        db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    bench::fillInBatches(db, StockRows,
         QStringLiteral("INSERT INTO stock (stockcode, description, branch, onhand) VALUES "),
         QStringLiteral("(:code, :desc, :branch, :onhand)"), [](data::Query& q, const QString& p, int i) {
             q.bind(p + QLatin1String("code"), codeOf(i))
                 .bind(p + QLatin1String("desc"), QStringLiteral("Item %1").arg(i))
                 .bind(p + QLatin1String("branch"), branchOf(i))
                 .bind(p + QLatin1String("onhand"), QString::number(i % 5));
         });
    // The units of the coffin rows, a third of them free.
    bench::fillInBatches(db, Units, QStringLiteral("INSERT INTO stockitem (itemnr, stockcode, description, branch, used) VALUES "),
         QStringLiteral("(:nr, :code, :desc, :branch, :used)"), [](data::Query& q, const QString& p, int u) {
             const int i = (u * 2) % StockRows;
             q.bind(p + QLatin1String("nr"), QStringLiteral("vlmg%1/18").arg(u))
                 .bind(p + QLatin1String("code"), codeOf(i))
                 .bind(p + QLatin1String("desc"), QStringLiteral("Item %1").arg(i))
                 .bind(p + QLatin1String("branch"), branchOf(i));
             if (u % 3 == 0)
                 q.bind(p + QLatin1String("used"), data::null);
             else
                 q.bind(p + QLatin1String("used"), QStringLiteral("Funeral"));
         });
    db.exec(QStringLiteral("ANALYZE TABLE stock, stockitem"));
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
        paths.makeFolder(QStringLiteral("c:\\reports"));
        form.login.UserName = QStringLiteral("Bench");
        form.login.UserBranch = branch;
        form.login.SecureString = QString(200, QLatin1Char('1'));
    }
};

void BM_StocktakePage(benchmark::State& state)
{
    Window w(QStringLiteral("Korvash"));
    for (auto _ : state)
        w.form.Stocktake->Stocktake1Click();
    state.counters["rows"] = double(stock::CountPageRows);
}
BENCHMARK(BM_StocktakePage)->Unit(benchmark::kMillisecond);

void BM_UnitStocktakePage(benchmark::State& state)
{
    Window w(QStringLiteral("Korvash"));
    for (auto _ : state)
        w.form.Stocktake2->Stoctake21Click();
    state.counters["entries"] = double(w.form.Stocktake2->sg300.rowCount());
}
BENCHMARK(BM_UnitStocktakePage)->Unit(benchmark::kMillisecond);

void BM_CoffinReport(benchmark::State& state)
{
    Window w(QStringLiteral("Head Office"));
    for (auto _ : state)
        stock::RunCoffinReport(w.form.db(), w.paths, w.desktop.clock(), w.desktop);
}
BENCHMARK(BM_CoffinReport)->Unit(benchmark::kMillisecond);

// The same selects as literals (codes and branches made by this program).
QByteArray pageScript()
{
    return "SELECT description FROM stock WHERE branch = 'Korvash' AND (`Kor` = 'N' OR `Kor` IS NULL) "
           "AND (stockcode LIKE 'CF%' OR stockcode LIKE 'PR%') AND canuse IS NULL ORDER BY stockcode LIMIT 19;\n";
}

QByteArray unitsScript()
{
    return "SELECT stockcode, description, onhand FROM stock WHERE branch = 'Korvash' AND stockcode LIKE 'CF%' "
           "ORDER BY CAST(onhand AS SIGNED) DESC, tranid LIMIT 10;\n"
           "SELECT itemnr, stockcode, description FROM stockitem WHERE branch = 'Korvash' "
           "AND (used IS NULL OR used = '') AND (stocktake2 IS NULL OR stocktake2 < NOW() - INTERVAL 1 HOUR) "
           "ORDER BY stockcode, tranid;\n";
}

QByteArray reportScript()
{
    QByteArray script = "SELECT branch, stockcode, description, onhand FROM stock WHERE stockcode LIKE 'cf%' "
                        "AND branch IN ('Korvash', 'Dravell', 'Brimhollow', 'Saltrey') ORDER BY branch, stockcode;\n";
    for (int i = 0; i < StockRows; ++i) {
        if (!codeOf(i).startsWith(QLatin1String("CF")) || i % BranchCount > 3 || i % 5 == 0)
            continue;
        script += "SELECT itemnr FROM stockitem WHERE branch = '" + branchOf(i).toLatin1() + "' AND stockcode = '"
                  + codeOf(i).toLatin1() + "' AND (used IS NULL OR used = '');\n";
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

void BM_MysqlClientStocktakePage(benchmark::State& state) { clientBenchmark(state, pageScript()); }
void BM_MysqlClientUnitStocktakePage(benchmark::State& state) { clientBenchmark(state, unitsScript()); }
void BM_MysqlClientCoffinReport(benchmark::State& state) { clientBenchmark(state, reportScript()); }
BENCHMARK(BM_MysqlClientStocktakePage)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MysqlClientUnitStocktakePage)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MysqlClientCoffinReport)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
