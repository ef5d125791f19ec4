// The seven lists of the order screen over 100,000 order requests of eight
// branches and 300 operators, each filled into the grid as an operator
// chooses it, and the same selects sent by the mysql client on the same
// server, so that the list keys keep every list quick as the requests pile
// up. Run against any database created from schema/, with the server's
// settings as scripts/dbserver env prints them:
//
//   BRANNOCK_BENCH_DB=b_orders build/bench/bench_orders
//
// The benchmark replaces the order requests in that database (keeping those
// of an earlier run of the day); BRANNOCK_BENCH_SCALE=10 makes ten times the
// requests of ten times the operators, at the same branches.
#include "batchrows.h"
#include "clienttimes.h"
#include "data/data.h"
#include "data/serverenvironment.h"
#include "mysqlclient.h"
#include "scale.h"
#include "shell/tform1.h"
#include "stock/orderscreen.h"
#include "stock/stockscreens.h"
#include "window.h"

#include <QProcessEnvironment>

#include <benchmark/benchmark.h>

namespace {

const int Orders = bench::scaled(100000), Operators = bench::scaled(300);
const char* const Branches[] = {"Korvash", "Dravell",     "Brimhollow", "Saltrey",
                                "Fenrock", "Head Office", "Workshop",   "Finance"};
constexpr int BranchCount = int(std::size(Branches));

constexpr stock::OrderList Lists[] = {
    stock::OrderList::DoneWaiting,       stock::OrderList::DoneCompleted,     stock::OrderList::DoneReceived,
    stock::OrderList::AssignedWaiting,   stock::OrderList::AssignedCompleted, stock::OrderList::AssignedReceived,
    stock::OrderList::WaitingAuthority,
};

data::ConnectionParams params()
{
    return data::privateServerParams(QProcessEnvironment::systemEnvironment().value(QStringLiteral("BRANNOCK_BENCH_DB")));
}

QString operatorName(int k) { return QStringLiteral("Operator %1").arg(k % Operators, 3, 10, QLatin1Char('0')); }
QString branchOf(int k) { return QString::fromLatin1(Branches[(k % Operators) % BranchCount]); }

// Of every ten requests: one waiting for authority, two authorised, three
// issued and four received; seven in ten go to a branch, the rest to an operator.
void fill(data::Connection& db)
{
    db.exec(QStringLiteral("DELETE FROM orders"));
    bench::fillInBatches(db, Orders,
        QStringLiteral("INSERT INTO orders (OrdFrom, OrdTo, OrdDate, authby, Completed, Received, Status, Item1, "
                       "Item1Quan) VALUES "),
        QStringLiteral("(:f, :t, '2018-03-01', :a, :c, :r, :s, 'Paper', '1')"),
        [](data::Query& q, const QString& p, int i) {
            const int stage = i % 10;
            const QString to = (i / 10) % 10 < 7 ? QString::fromLatin1(Branches[(i / 7) % BranchCount])
                                                 : operatorName(i / 3 + 1);
            q.bind(p + QLatin1String("f"), operatorName(i))
                .bind(p + QLatin1String("t"), to)
                .bind(p + QLatin1String("a"), stage == 0 ? QStringLiteral("None") : QStringLiteral("Auth"))
                .bind(p + QLatin1String("c"), stage < 3 ? QStringLiteral("N") : QStringLiteral("Y"))
                .bind(p + QLatin1String("r"), stage < 6 ? QStringLiteral("N") : QStringLiteral("Y"))
                .bind(p + QLatin1String("s"), stage < 3 ? QStringLiteral("Waiting") : QStringLiteral("Completed"));
        });
    db.exec(QStringLiteral("ANALYZE TABLE orders"));
}

void prepare(data::Connection& db)
{
    bench::fillOnce(db, QStringLiteral("orders"), {QStringLiteral("orders")}, [&db] { fill(db); });
}

ui::RadioButton& buttonOf(stock::OrderScreen& s, stock::OrderList list)
{
    switch (list) {
    case stock::OrderList::DoneWaiting: return s.RadioButton4;
    case stock::OrderList::DoneCompleted: return s.RadioButton5;
    case stock::OrderList::DoneReceived: return s.RadioButton8;
    case stock::OrderList::AssignedWaiting: return s.RadioButton6;
    case stock::OrderList::AssignedCompleted: return s.RadioButton7;
    case stock::OrderList::AssignedReceived: return s.RadioButton9;
    case stock::OrderList::WaitingAuthority: return s.RadioButton10;
    }
    throw std::logic_error("no such list");
}

bool prepared = false;

void BM_OrderList(benchmark::State& state)
{
    const stock::OrderList list = Lists[state.range(0)];
    bench::Window w;
    program::MainWindow& form = w.form;
    form.db().open(params());
    if (!prepared) {
        prepare(form.db());
        prepared = true;
    }
    stock::OrderScreen& s = form.stockScreens->OrderPan;
    int k = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        form.login.UserName = operatorName(k);
        form.login.UserBranch = branchOf(k);
        ++k;
        // Chosen anew each time: another list first, as an operator comes back to it; only this list is measured.
        state.PauseTiming();
        buttonOf(s, list == stock::OrderList::DoneWaiting ? stock::OrderList::DoneCompleted
                                                           : stock::OrderList::DoneWaiting)
            .setChecked(true);
        state.ResumeTiming();
        buttonOf(s, list).setChecked(true);
        state.PauseTiming();
        for (int row = 1; row < s.SG5.rowCount() && !s.SG5.cell(0, row).isEmpty(); ++row)
            ++rows;
        state.ResumeTiming();
    }
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

// The list's select with the operator's values as literals (names made by this program).
QByteArray clientScript(stock::OrderList list, int first, int count)
{
    QByteArray script;
    for (int k = first; k < first + count; ++k) {
        QString sql = stock::OrderListSql(list);
        for (const auto& [name, value] : stock::OrderListValues(list, operatorName(k), branchOf(k)))
            sql.replace(u':' + name, u'\'' + value + u'\'');
        script += sql.toUtf8() + ";\n";
    }
    return script;
}

void BM_MysqlClientSameSelect(benchmark::State& state)
{
    const stock::OrderList list = Lists[state.range(0)];
    if (!prepared) {
        data::Connection db(params());
        prepare(db);
        prepared = true;
    }
    // At a larger scale the lists are longer: fewer runs leave the client's start out as well.
    const int Runs = std::max(10, 100 / bench::scale());
    int next = 0;
    for (auto _ : state) {
        const double many = bench::mysqlClientWallSeconds(params(), clientScript(list, next, Runs + 1));
        const double one = bench::mysqlClientWallSeconds(params(), clientScript(list, next + Runs + 1, 1));
        next += Runs + 2;
        state.SetIterationTime(std::max(0.0, many - one) / Runs);
    }
}

} // namespace

// One benchmark per list, the program's and the client's side by side.
BENCHMARK(BM_OrderList)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MysqlClientSameSelect)->DenseRange(0, 6)->UseManualTime()->Iterations(bench::clientIterations())->Unit(benchmark::kMillisecond);
