// The bookings screen's day list over 100,000 vehicle bookings (a hundred a
// day over 1,000 days) and the vehicle record's Fuel tab of one vehicle over
// 300,000 trips of 500 vehicles (every third a re-fuel), each beside the same
// select sent by the mysql client on the same server, so that the keys on
// (bookwhat, starttime) and on the trip's registration keep both quick as the
// registers grow. Run against any database created from schema/, with the
// server's settings as scripts/dbserver env prints them:
//
//   BRANNOCK_BENCH_DB=b_fleet build/bench/bench_bookings
//
// The benchmark replaces the vehicles, the bookings and the trips in that
// database (keeping those of an earlier run of the day); BRANNOCK_BENCH_SCALE=10
// makes ten times the fleet: 5,000 vehicles, a thousand bookings a day over
// the same 1,000 days and ten times the trips, each vehicle's as many as at 1x.
#include "batchrows.h"
#include "clienttimes.h"
#include "data/data.h"
#include "data/serverenvironment.h"
#include "fleet/vehiclebookingscreen.h"
#include "fleet/vehiclefigures.h"
#include "fleet/vehiclescreen.h"
#include "mysqlclient.h"
#include "scale.h"
#include "window.h"

#include <QProcessEnvironment>

#include <benchmark/benchmark.h>

namespace {

const int Vehicles = bench::scaled(500), Bookings = bench::scaled(100000), Trips = bench::scaled(300000);
constexpr int BookingDays = 1000;
const QDate FirstDay(2023, 1, 1);
/** The day listed: one in the middle of the bookings. */
const QDate ListedDay = FirstDay.addDays(BookingDays / 2);
const QString FuelVehicle = QStringLiteral("FL 007");

data::ConnectionParams params()
{
    return data::privateServerParams(QProcessEnvironment::systemEnvironment().value(QStringLiteral("BRANNOCK_BENCH_DB")));
}

QString registration(int i) { return QStringLiteral("FL %1").arg(i % Vehicles, 3, 10, QLatin1Char('0')); }

void fill(data::Connection& db)
{
    for (const char* table : {"vehicle", "bookings", "trip"})
        db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    bench::fillInBatches(db, Vehicles, QStringLiteral("INSERT INTO vehicle (RegNr, branch, `type`, Available, funeral) VALUES "),
         QStringLiteral("(:reg, 'Korvash', 'Executive', 'Y', 'Y')"),
         [](data::Query& q, const QString& p, int i) { q.bind(p + QStringLiteral("reg"), registration(i)); });
    bench::fillInBatches(db, Bookings,
         QStringLiteral("INSERT INTO bookings (bookwhat, branch, bookwho, bookwhere, starttime, endtime, bookdate, "
                        "whatnr) VALUES "),
         QStringLiteral("('1', 'Korvash', 'Bench', 'Korvash', :start, :end, :start, :reg)"),
         [](data::Query& q, const QString& p, int i) {
             const QDateTime start(FirstDay.addDays(i % BookingDays), QTime(6 + i % 12, 0));
             q.bind(p + QStringLiteral("start"), start)
                 .bind(p + QStringLiteral("end"), start.addSecs(3600))
                 .bind(p + QStringLiteral("reg"), registration(i));
         });
    bench::fillInBatches(db, Trips,
         QStringLiteral("INSERT INTO trip (vehreg, timestart, startkm, endkm, driver, reason, fuell) VALUES "),
         QStringLiteral("(:reg, :start, :from, :to, 'Bench Driver', :reason, :litres)"),
         [](data::Query& q, const QString& p, int i) {
             const int n = i / Vehicles; // the vehicle's n-th trip
             const bool refuel = n % 3 == 0;
             q.bind(p + QStringLiteral("reg"), registration(i))
                 .bind(p + QStringLiteral("start"), QDateTime(FirstDay, QTime(8, 0)).addSecs(qint64(n) * 3600 * 20))
                 .bind(p + QStringLiteral("from"), qint64(n) * 100)
                 .bind(p + QStringLiteral("to"), qint64(n) * 100 + 80)
                 .bind(p + QStringLiteral("reason"), refuel ? QStringLiteral("Re-Fuel") : QStringLiteral("Banking"))
                 .bind(p + QStringLiteral("litres"), refuel ? QStringLiteral("45.50") : QString());
         });
}

bool prepared = false;

// Made once: every benchmark of a run reads the same registers.
void prepare(data::Connection& db)
{
    if (prepared)
        return;
    prepared = true;
    bench::fillOnce(db, QStringLiteral("bookings"),
                    {QStringLiteral("vehicle"), QStringLiteral("bookings"), QStringLiteral("trip")}, [&db] { fill(db); });
}

void BM_BookingsDayList(benchmark::State& state)
{
    bench::Window w;
    w.form.db().open(params());
    prepare(w.form.db());
    w.form.login.UserName = QStringLiteral("Bench");
    w.form.login.SecureString = QString(200, QLatin1Char('1'));
    fleet::VehicleBookingScreen& b = *w.form.VehBookings;
    b.dt29.setDate(ListedDay);
    for (auto _ : state) {
        b.dt29Change();
        benchmark::DoNotOptimize(b.sg14.rowCount());
    }
}
BENCHMARK(BM_BookingsDayList)->Unit(benchmark::kMillisecond);

void BM_FuelTab(benchmark::State& state)
{
    bench::Window w;
    w.form.db().open(params());
    prepare(w.form.db());
    w.form.login.UserName = QStringLiteral("Bench");
    fleet::VehicleScreen& s = *w.form.Vehicles;
    s.NewReg.setText(FuelVehicle);
    for (auto _ : state) {
        s.reloadFigures();
        s.fuel.TabSheet26Enter();
        benchmark::DoNotOptimize(s.fuel.sg102.rowCount());
    }
}
BENCHMARK(BM_FuelTab)->Unit(benchmark::kMillisecond);

// The same selects as literals: the dates come from this program.
QByteArray daySelect()
{
    const QByteArray day = ListedDay.toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
    return "SELECT tranid, whatnr, branch, bookwho, bookdate FROM bookings WHERE bookwhat = '1' AND starttime > '" + day +
           " 00:00:00' AND starttime < '" + day + " 23:59:00' ORDER BY starttime, tranid;\n";
}

QByteArray fuelSelect()
{
    return "SELECT timestart, driver, fuell, startkm, endkm FROM trip WHERE vehreg = '" + FuelVehicle.toLatin1() +
           "' AND tripcan IS NULL AND fuell IS NOT NULL AND fuell <> '' AND (reason = 'Re-Fuel' OR fuell <> 'Edit536' "
           "OR COALESCE(`2lit`, '') <> '') ORDER BY tranid;\n";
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

void BM_MysqlClientBookingsDayList(benchmark::State& state) { clientTimes(state, daySelect()); }
BENCHMARK(BM_MysqlClientBookingsDayList)->Arg(50)->UseManualTime()->Iterations(bench::clientIterations())->Unit(benchmark::kMillisecond);

void BM_MysqlClientFuelTab(benchmark::State& state) { clientTimes(state, fuelSelect()); }
BENCHMARK(BM_MysqlClientFuelTab)->Arg(50)->UseManualTime()->Iterations(bench::clientIterations())->Unit(benchmark::kMillisecond);

} // namespace
