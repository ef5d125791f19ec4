// The event log's waiting list over 100,000 events of 200 vehicles (one in
// fifty still waiting) and the km check's list of vehicles still to be read
// over a year of daily readings of the same 200 vehicles, each beside the
// same select sent by the mysql client on the same server, so that the keys
// on (whoconf, date) and (vehreg, kmdate) keep both lists quick as the
// history grows. Run against any database created from schema/, with the
// server's settings as scripts/dbserver env prints them:
//
//   BRANNOCK_BENCH_DB=b_fleet build/bench/bench_fleetlists
//
// The benchmark replaces the vehicles, the events and the readings in that
// database (keeping those of an earlier run of the day); BRANNOCK_BENCH_SCALE=10
// makes ten times the fleet: 2,000 vehicles with ten times the events over
// the same year and a year of their readings.
#include "batchrows.h"
#include "clienttimes.h"
#include "data/data.h"
#include "data/serverenvironment.h"
#include "fleet/kmcheckscreen.h"
#include "fleet/vehiclescreen.h"
#include "mysqlclient.h"
#include "scale.h"
#include "window.h"

#include <QProcessEnvironment>

#include <benchmark/benchmark.h>

namespace {

const int Vehicles = bench::scaled(200), Events = bench::scaled(100000);
constexpr int WaitingOneIn = 50, Days = 365;

data::ConnectionParams params()
{
    return data::privateServerParams(QProcessEnvironment::systemEnvironment().value(QStringLiteral("BRANNOCK_BENCH_DB")));
}

QString registration(int i) { return QStringLiteral("FL %1").arg(i % Vehicles, 3, 10, QLatin1Char('0')); }

void fill(data::Connection& db)
{
    for (const char* table : {"vehicle", "vehlog", "vehkm"})
        db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    bench::fillInBatches(db, Vehicles, QStringLiteral("INSERT INTO vehicle (RegNr, branch, `type`) VALUES "),
         QStringLiteral("(:reg, 'Korvash', '2 X 4')"),
         [](data::Query& q, const QString& p, int i) { q.bind(p + QStringLiteral("reg"), registration(i)); });
    const QDateTime start = QDateTime::currentDateTime().addDays(-Days);
    bench::fillInBatches(db, Events,
         QStringLiteral("INSERT INTO vehlog (vehreg, `user`, `date`, categ, desc1, refnr, tmref, whoconf, whenconf) VALUES "),
         QStringLiteral("(:reg, 'Bench', :at, 'Tyres', 'Worn tyre', :ref, '', :who, :at)"),
         [start](data::Query& q, const QString& p, int i) {
             const bool waiting = i % WaitingOneIn == 0;
             q.bind(p + QStringLiteral("reg"), registration(i))
                 .bind(p + QStringLiteral("at"), start.addSecs(qint64(i) * 300 / bench::scale()))
                 .bind(p + QStringLiteral("ref"), registration(i) + QStringLiteral("/2026/%1").arg(i / Vehicles + 1));
             if (waiting)
                 q.bind(p + QStringLiteral("who"), data::null);
             else
                 q.bind(p + QStringLiteral("who"), QStringLiteral("Completer"));
         });
    // A reading a day of every vehicle up to yesterday, and today's of half of them.
    bench::fillInBatches(db, Vehicles * Days + Vehicles / 2, QStringLiteral("INSERT INTO vehkm (vehreg, kmdate, kmread, `user`) VALUES "),
         QStringLiteral("(:reg, :at, '52000', 'Bench')"), [](data::Query& q, const QString& p, int i) {
             const int day = i / Vehicles;
             q.bind(p + QStringLiteral("reg"), registration(i))
                 .bind(p + QStringLiteral("at"), QDateTime(QDate::currentDate().addDays(day - Days), QTime(7, 30)));
         });
}

bool prepared = false;

void prepare(data::Connection& db)
{
    if (prepared)
        return;
    prepared = true;
    bench::fillOnce(db, QStringLiteral("fleetlists"),
                    {QStringLiteral("vehicle"), QStringLiteral("vehlog"), QStringLiteral("vehkm")}, [&db] { fill(db); });
}

void BM_WaitingEventLog(benchmark::State& state)
{
    bench::Window w;
    w.form.db().open(params());
    prepare(w.form.db());
    w.form.login.UserName = QStringLiteral("Bench");
    w.form.login.SecureString = QString(200, QLatin1Char('1'));
    fleet::VehicleScreen& s = *w.form.Vehicles;
    for (auto _ : state) {
        s.eventLog.open();
        benchmark::DoNotOptimize(s.eventLog.sg209.rowCount());
    }
}
BENCHMARK(BM_WaitingEventLog)->Unit(benchmark::kMillisecond);

void BM_KmCheckList(benchmark::State& state)
{
    data::Connection db(params());
    prepare(db);
    for (auto _ : state)
        benchmark::DoNotOptimize(fleet::VehiclesWithoutKmCheck(db, QDate::currentDate()).size());
}
BENCHMARK(BM_KmCheckList)->Unit(benchmark::kMillisecond);

// The same selects as literals: the dates come from this program.
QByteArray waitingSelect()
{
    return "SELECT tranid, vehreg, `user`, `date`, categ, refnr, tmref FROM vehlog "
           "WHERE whoconf IS NULL OR whoconf = '' ORDER BY tranid;\n";
}

QByteArray kmSelect()
{
    const QByteArray after = "'" + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toLatin1() + " 00:01:00'";
    return "SELECT v.RegNr FROM vehicle v WHERE COALESCE(v.vehsold, '') = '' AND NOT EXISTS "
           "(SELECT 1 FROM vehkm k WHERE k.vehreg = v.RegNr AND k.kmdate > " + after + ") ORDER BY v.RegNr;\n";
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

void BM_MysqlClientWaitingEventLog(benchmark::State& state) { clientTimes(state, waitingSelect()); }
BENCHMARK(BM_MysqlClientWaitingEventLog)->Arg(50)->UseManualTime()->Iterations(bench::clientIterations())->Unit(benchmark::kMillisecond);

void BM_MysqlClientKmCheckList(benchmark::State& state) { clientTimes(state, kmSelect()); }
BENCHMARK(BM_MysqlClientKmCheckList)->Arg(50)->UseManualTime()->Iterations(bench::clientIterations())->Unit(benchmark::kMillisecond);

} // namespace
