// The transfer request list over 50,000 requests, by status and branch: the
// screen's fill of `sg60` (the query and the grid) against the mysql client
// sending the same select on the same server and printing every row. Run
// against any database created from schema/, with the server's settings as
// scripts/dbserver env prints them:
//
//   BRANNOCK_BENCH_DB=b_stock build/bench/bench_transferrequests
//
// The benchmark replaces the requests in that database (keeping those of an
// earlier run of the day); BRANNOCK_BENCH_SCALE=10 makes ten times the
// requests, of ten times the operators and items, between the same branches.
#include "batchrows.h"
#include "data/data.h"
#include "data/serverenvironment.h"
#include "mysqlclient.h"
#include "scale.h"
#include "shell/tform1.h"
#include "stock/stockscreens.h"
#include "stock/stocktransferscreen.h"
#include "window.h"

#include <QProcessEnvironment>

#include <benchmark/benchmark.h>

namespace {

const int Requests = bench::scaled(50000), Operators = bench::scaled(40), Items = bench::scaled(30);
const char* const Statuses[] = {"Waiting", "Completed", "Cancelled", "Damaged"};

data::ConnectionParams params()
{
    return data::privateServerParams(QProcessEnvironment::systemEnvironment().value(QStringLiteral("BRANNOCK_BENCH_DB")));
}

void fill(data::Connection& db)
{
    db.exec(QStringLiteral("DELETE FROM stockman"));
    const QStringList& branches = stock::StockTransferScreen::Branches;
    bench::fillInBatches(db, Requests,
        QStringLiteral("INSERT INTO stockman (user, datedone, tranwhat, tranquan, frombranch, tobranch, status1, "
                       "trandate) VALUES "),
        QStringLiteral("(:user, NOW(), :what, '1', :from, :to, :status, NOW())"),
        [&](data::Query& q, const QString& p, int i) {
            q.bind(p + QLatin1String("user"), QStringLiteral("Operator %1").arg(i % Operators))
                .bind(p + QLatin1String("what"), QStringLiteral("Coffin %1").arg(i % Items))
                .bind(p + QLatin1String("from"), branches[i % 5])
                .bind(p + QLatin1String("to"), branches[(i / 5 + 1 + i) % 5])
                .bind(p + QLatin1String("status"), QString::fromLatin1(Statuses[(i / 7) % 4]));
        });
    db.exec(QStringLiteral("ANALYZE TABLE stockman"));
}

bool prepared = false;

void prepare(data::Connection& db)
{
    if (prepared)
        return;
    prepared = true;
    bench::fillOnce(db, QStringLiteral("transferrequests"), {QStringLiteral("stockman")}, [&db] { fill(db); });
}

struct Window : bench::Window
{
    Window()
    {
        form.db().open(params());
        prepare(form.db());
        form.login.UserName = QStringLiteral("Bench");
        form.login.UserBranch = QStringLiteral("Head Office");
    }};

/** Argument 0: "Waiting" of every branch; 1: "Waiting" to or from "Dravell"; 2: every request. */
const char* const BranchFilter[] = {"All", "Dravell", "All"};
const char* const StatusFilter[] = {"Waiting", "Waiting", "All"};

void BM_TransferList(benchmark::State& state)
{
    Window w;
    stock::StockTransferScreen& s = w.form.stockScreens->stocktrans;
    s.ComboBox248.setText(QString::fromLatin1(BranchFilter[state.range(0)]));
    s.ComboBox249.setText(QString::fromLatin1(StatusFilter[state.range(0)]));
    for (auto _ : state)
        s.ComboBox248Change();
    state.counters["rows"] = s.sg60.rowCount() - 1;
}
BENCHMARK(BM_TransferList)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5);

QByteArray listScript(int which)
{
    QByteArray sql = "SELECT tranid, frombranch, trandate, user, tranwhat FROM stockman WHERE 1 = 1";
    if (QByteArray(BranchFilter[which]) != "All")
        sql += " AND (frombranch = '" + QByteArray(BranchFilter[which]) + "' OR tobranch = '"
               + QByteArray(BranchFilter[which]) + "')";
    if (QByteArray(StatusFilter[which]) != "All")
        sql += " AND status1 = '" + QByteArray(StatusFilter[which]) + "'";
    return sql + ";\n";
}

void BM_MysqlClientTransferList(benchmark::State& state)
{
    data::Connection db(params());
    prepare(db);
    const QByteArray script = listScript(int(state.range(0)));
    for (auto _ : state)
        state.SetIterationTime(bench::mysqlClientSeconds(params(), script));
}
BENCHMARK(BM_MysqlClientTransferList)->DenseRange(0, 2)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
