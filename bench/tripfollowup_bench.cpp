// The vigil list and "Driver Km" over 300,000 trips of 120 drivers and 200
// vehicles (one trip in a hundred still waiting for its vigil, one in fifty
// cancelled, the starts spread over two years), each beside the same select
// sent by the mysql client on the same server. Run against any database
// created from schema/, with the server's settings as scripts/dbserver env
// prints them:
//
//   BRANNOCK_BENCH_DB=b_fleet build/bench/bench_tripfollowup
//
// The benchmark replaces the drivers' users rows and the trips in that
// database (keeping those of an earlier run of the day); BRANNOCK_BENCH_SCALE=10
// makes ten times the fleet: 1,200 drivers and 2,000 vehicles with ten times
// the trips over the same two years.
#include "batchrows.h"
#include "clienttimes.h"
#include "data/data.h"
#include "data/serverenvironment.h"
#include "fleet/fleetscreens.h"
#include "fleet/tripscreen.h"
#include "mysqlclient.h"
#include "scale.h"
#include "shell/tform1.h"
#include "window.h"

#include <QProcessEnvironment>

#include <benchmark/benchmark.h>

namespace {

const int Drivers = bench::scaled(120), Vehicles = bench::scaled(200), Trips = bench::scaled(300000);
constexpr int WaitingOneIn = 100, CancelledOneIn = 50, Days = 730;

data::ConnectionParams params()
{
    return data::privateServerParams(QProcessEnvironment::systemEnvironment().value(QStringLiteral("BRANNOCK_BENCH_DB")));
}

QString driverName(int i) { return QStringLiteral("Bench Driver %1").arg(i % Drivers, 3, 10, QLatin1Char('0')); }
QString registration(int i) { return QStringLiteral("TR %1").arg(i % Vehicles, 3, 10, QLatin1Char('0')); }

void fill(data::Connection& db)
{
    db.exec(QStringLiteral("DELETE FROM trip"));
    db.exec(QStringLiteral("DELETE FROM users WHERE `Name` LIKE 'Bench Driver %'"));
    bench::fillInBatches(db, Drivers, QStringLiteral("INSERT INTO users (`Name`, Code, driver, LidNo, Branch) VALUES "),
         QStringLiteral("(:name, :name, 'Y', '1111', :branch)"), [](data::Query& q, const QString& p, int i) {
             q.bind(p + QStringLiteral("name"), driverName(i))
                 .bind(p + QStringLiteral("branch"), QStringLiteral("Branch %1").arg(i % 12));
         });
    const QDateTime first = QDateTime(QDate::currentDate().addDays(-Days), QTime(6, 0));
    bench::fillInBatches(db, Trips,
         QStringLiteral("INSERT INTO trip (`user`, branch, vehreg, driver, startkm, endkm, timeauth, timestart, "
                        "timeend, reason, vigil, tripcan, tripcanwho) VALUES "),
         QStringLiteral("('Bench', 'Korvash', :reg, :driver, :start, :end, :at, :at, :ended, 'Banking', :vigil, "
                        ":can, :canwho)"),
         [first](data::Query& q, const QString& p, int i) {
             const QDateTime at = first.addSecs(qint64(i) * (qint64(Days) * 86400 / Trips));
             const bool cancelled = i % CancelledOneIn == 1;
             q.bind(p + QStringLiteral("reg"), registration(i))
                 .bind(p + QStringLiteral("driver"), driverName(i))
                 .bind(p + QStringLiteral("start"), 10000 + i)
                 .bind(p + QStringLiteral("end"), 10000 + i + 40 + i % 60)
                 .bind(p + QStringLiteral("at"), at)
                 .bind(p + QStringLiteral("ended"), at.addSecs(3 * 3600))
                 .bind(p + QStringLiteral("can"), cancelled ? QStringLiteral("Y") : QString())
                 .bind(p + QStringLiteral("canwho"), cancelled ? QStringLiteral("Bench Canceller") : QString());
             if (i % WaitingOneIn == 0)
                 q.bind(p + QStringLiteral("vigil"), data::null);
             else
                 q.bind(p + QStringLiteral("vigil"), QStringLiteral("Y"));
         });
}

bool prepared = false;

void prepare(data::Connection& db)
{
    if (prepared)
        return;
    prepared = true;
    bench::fillOnce(db, QStringLiteral("tripfollowup"), {QStringLiteral("users"), QStringLiteral("trip")},
                    [&db] { fill(db); });
}

void BM_VigilList(benchmark::State& state)
{
    bench::Window w;
    w.form.db().open(params());
    prepare(w.form.db());
    w.form.login.UserName = QStringLiteral("Bench");
    fleet::TripScreen& t = w.form.fleetScreens->tripauth;
    for (auto _ : state) {
        t.Button343Click();
        benchmark::DoNotOptimize(t.sg111.rowCount());
    }
}
BENCHMARK(BM_VigilList)->Unit(benchmark::kMillisecond);

void BM_DriverKm(benchmark::State& state)
{
    bench::Window w;
    w.form.db().open(params());
    prepare(w.form.db());
    fleet::TripScreen& t = w.form.fleetScreens->tripauth;
    for (auto _ : state) {
        t.Button596Click();
        benchmark::DoNotOptimize(t.sg118.rowCount());
    }
}
BENCHMARK(BM_DriverKm)->Unit(benchmark::kMillisecond);

// The same selects as literals: the dates come from this program.
QByteArray vigilSelect()
{
    return "SELECT tranid, branch, timeauth, `user`, driver, timestart, reason, timeend FROM trip "
           "WHERE timeend > '2007-01-01 01:01:00' AND endkm > 0 AND (vigil IS NULL OR vigil = '') ORDER BY tranid;\n";
}

QByteArray driverKmSelect()
{
    const auto from = [](int days) {
        return "'" + QDate::currentDate().addDays(-days).toString(QStringLiteral("yyyy-MM-dd")).toLatin1() + " 00:00:00'";
    };
    return "SELECT u.Name, u.Branch, k.d30, k.d60, k.d90, k.total FROM users u LEFT JOIN ("
           "SELECT driver, SUM(CASE WHEN timestart > " + from(30) + " THEN GREATEST(endkm - startkm, 0) ELSE 0 END) AS d30, "
           "SUM(CASE WHEN timestart > " + from(60) + " THEN GREATEST(endkm - startkm, 0) ELSE 0 END) AS d60, "
           "SUM(CASE WHEN timestart > " + from(90) + " THEN GREATEST(endkm - startkm, 0) ELSE 0 END) AS d90, "
           "SUM(GREATEST(endkm - startkm, 0)) AS total FROM trip "
           "WHERE tripcanwho IS NULL OR tripcanwho = '' GROUP BY driver) k ON k.driver = u.Name "
           "WHERE u.driver = 'Y' AND u.LidNo LIKE '1%' ORDER BY u.Branch, u.Name;\n";
}

// The time of n selects less the time of one: the client's start left out.
void clientTimes(benchmark::State& state, const QByteArray& select)
{
    {
        data::Connection db(params());
        prepare(db);
    }
    bench::clientTimes(state, params(), select, int(state.range(0)));
}

void BM_MysqlClientVigilList(benchmark::State& state) { clientTimes(state, vigilSelect()); }
BENCHMARK(BM_MysqlClientVigilList)->Arg(10)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_MysqlClientDriverKm(benchmark::State& state) { clientTimes(state, driverKmSelect()); }
BENCHMARK(BM_MysqlClientDriverKm)->Arg(10)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
