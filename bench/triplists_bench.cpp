// The completed view of the trip screen (eighteen months of one vehicle and
// of every vehicle) and a month's branch report, over 300,000 trips of 200
// vehicles at 12 branches spread over two years, each beside the same select
// sent by the mysql client on the same server. Run against any database
// created from schema/, with the server's settings as scripts/dbserver env
// prints them:
//
//   BRANNOCK_BENCH_DB=b_fleet build/bench/bench_triplists
//
// The benchmark replaces the trips in that database (keeping those of an
// earlier run of the day); the report files go to a temporary folder.
// BRANNOCK_BENCH_SCALE=10 makes ten times the fleet: 2,000 vehicles at the
// same 12 branches with ten times the trips over the same two years, so that
// one vehicle's view keeps its length while the others grow tenfold.
#include "batchrows.h"
#include "clienttimes.h"
#include "data/data.h"
#include "data/serverenvironment.h"
#include "fleet/fleetscreens.h"
#include "fleet/tripopening.h"
#include "fleet/tripscreen.h"
#include "mysqlclient.h"
#include "scale.h"
#include "shell/tform1.h"
#include "window.h"

#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const int Vehicles = bench::scaled(200), Trips = bench::scaled(300000);
constexpr int Branches = 12, Days = 730;
const QString OneVehicle = QStringLiteral("TR 007");
const QString OneBranch = QStringLiteral("Branch 3");

data::ConnectionParams params()
{
    return data::privateServerParams(QProcessEnvironment::systemEnvironment().value(QStringLiteral("BRANNOCK_BENCH_DB")));
}

QString registration(int i) { return QStringLiteral("TR %1").arg(i % Vehicles, 3, 10, QLatin1Char('0')); }

void fill(data::Connection& db)
{
    db.exec(QStringLiteral("DELETE FROM trip"));
    const QDateTime first(QDate::currentDate().addDays(-Days), QTime(6, 0));
    bench::fillInBatches(db, Trips,
         QStringLiteral("INSERT INTO trip (`user`, branch, vehreg, driver, startkm, endkm, timeauth, timestart, timeend, "
                        "reason, deceased, mortno, `member`) VALUES "),
         QStringLiteral("('Bench', :b, :r, 'Bench Driver', :s, :e, :a, :a, :t, 'Banking', 'Jan Botha', 'Ko0000123', "
                        "'00012345')"),
         [first](data::Query& q, const QString& p, int i) {
             const QDateTime at = first.addSecs(qint64(i) * (qint64(Days) * 86400 / Trips));
             q.bind(p + QLatin1String("b"), QStringLiteral("Branch %1").arg(i % Branches))
                 .bind(p + QLatin1String("r"), registration(i))
                 .bind(p + QLatin1String("s"), 10000 + i)
                 .bind(p + QLatin1String("e"), 10000 + i + 40 + i % 60)
                 .bind(p + QLatin1String("a"), at)
                 .bind(p + QLatin1String("t"), at.addSecs(3 * 3600));
         });
}

bool prepared = false;

void prepare(data::Connection& db)
{
    if (prepared)
        return;
    prepared = true;
    bench::fillOnce(db, QStringLiteral("triplists"), {QStringLiteral("trip")}, [&db] { fill(db); });
}

struct Window : bench::Window
{
    Window()
    {
        form.db().open(params());
        prepare(form.db());
        form.login.UserName = QStringLiteral("Bench");
        form.login.UserBranch = QStringLiteral("Workshop");
    }
};

void completedView(benchmark::State& state, const QString& vehicle)
{
    Window w;
    fleet::TripScreen& t = w.form.fleetScreens->tripauth;
    t.ComboBox204.setItems({OneVehicle});
    t.ComboBox204.setText(vehicle);
    for (auto _ : state) {
        t.sg34.show(); // the view is filled on every other press
        t.Button182Click();
        benchmark::DoNotOptimize(t.sg35.rowCount());
    }
}

void BM_CompletedViewOneVehicle(benchmark::State& state) { completedView(state, OneVehicle); }
BENCHMARK(BM_CompletedViewOneVehicle)->Unit(benchmark::kMillisecond);

void BM_CompletedViewAll(benchmark::State& state) { completedView(state, QString()); }
BENCHMARK(BM_CompletedViewAll)->Unit(benchmark::kMillisecond);

void BM_BranchMonthReport(benchmark::State& state)
{
    Window w;
    fleet::TripScreen& t = w.form.fleetScreens->tripauth;
    t.Button106Click();
    t.ComboBox55.setItems({OneBranch});
    t.ComboBox55.setText(OneBranch);
    const QDate today = QDate::currentDate();
    t.dt37.setDate(today.addMonths(-2));
    t.dt38.setDate(today.addMonths(-1));
    for (auto _ : state) {
        state.PauseTiming();
        w.emptyFolder(QStringLiteral("c:\\reports"));
        state.ResumeTiming();
        t.Button107Click();
    }
}
BENCHMARK(BM_BranchMonthReport)->Unit(benchmark::kMillisecond);

QByteArray quoted(const QDateTime& t) { return "'" + t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toLatin1() + "'"; }

QByteArray completedSelect(const QString& vehicle)
{
    const QDateTime from(fleet::CompletedViewFrom(QDate::currentDate()), QTime(0, 0));
    return "SELECT tranid, branch, timeauth, authby, driver, vehreg, timestart, reason FROM trip WHERE timestart > "
           + quoted(from) + (vehicle.isEmpty() ? QByteArray() : " AND vehreg = '" + vehicle.toLatin1() + "'")
           + " ORDER BY tranid DESC;\n";
}

QByteArray reportSelect()
{
    const QDate today = QDate::currentDate();
    return "SELECT tranid, `user`, branch, timestart, startkm, reason, driver, timeend, endkm, deceased, mortno, "
           "`member`, vehreg FROM trip WHERE timestart > "
           + quoted(QDateTime(today.addMonths(-2), QTime(0, 0))) + " AND timestart < "
           + quoted(QDateTime(today.addMonths(-1), QTime(23, 59))) + " AND branch = '" + OneBranch.toLatin1()
           + "' ORDER BY timestart, tranid;\n";
}

// The time of n selects less the time of one: the client's start left out.
// outputFile: the client's rows reach a file, as the report's do.
void clientTimes(benchmark::State& state, const QByteArray& select, const QString& outputFile = QString())
{
    {
        data::Connection db(params());
        prepare(db);
    }
    bench::clientTimes(state, params(), select, int(state.range(0)), outputFile);
}

void BM_MysqlClientCompletedViewOneVehicle(benchmark::State& state) { clientTimes(state, completedSelect(OneVehicle)); }
BENCHMARK(BM_MysqlClientCompletedViewOneVehicle)->Arg(10)->UseManualTime()->Iterations(bench::clientIterations())->Unit(benchmark::kMillisecond);

void BM_MysqlClientCompletedViewAll(benchmark::State& state) { clientTimes(state, completedSelect(QString())); }
BENCHMARK(BM_MysqlClientCompletedViewAll)->Arg(5)->UseManualTime()->Iterations(bench::clientIterations())->Unit(benchmark::kMillisecond);

void BM_MysqlClientBranchMonthReport(benchmark::State& state)
{
    QTemporaryDir out;
    clientTimes(state, reportSelect(), out.filePath(QStringLiteral("rows.txt")));
}
BENCHMARK(BM_MysqlClientBranchMonthReport)->Arg(10)->UseManualTime()->Iterations(bench::clientIterations())->Unit(benchmark::kMillisecond);

} // namespace
