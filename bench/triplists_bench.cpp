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
// earlier run); the report files go to a temporary folder.
#include "clienttimes.h"
#include "data/data.h"
#include "data/serverenvironment.h"
#include "fleet/fleetscreens.h"
#include "fleet/tripopening.h"
#include "fleet/tripscreen.h"
#include "mysqlclient.h"
#include "shell/tform1.h"
#include "window.h"

#include <QProcessEnvironment>

#include <benchmark/benchmark.h>

namespace {

constexpr int Vehicles = 200, Branches = 12, Trips = 300000, Days = 730;
const QString OneVehicle = QStringLiteral("TR 007");
const QString OneBranch = QStringLiteral("Branch 3");

data::ConnectionParams params()
{
    return data::privateServerParams(QProcessEnvironment::systemEnvironment().value(QStringLiteral("BRANNOCK_BENCH_DB")));
}

QString registration(int i) { return QStringLiteral("TR %1").arg(i % Vehicles, 3, 10, QLatin1Char('0')); }

bool prepared = false;

void prepare(data::Connection& db)
{
    if (prepared)
        return;
    {
        // Trips left by an earlier run are used as they are.
        data::Query count(db, QStringLiteral("SELECT COUNT(*) FROM trip WHERE `user` = 'Bench'"));
        count.open();
        if (count.field(0).asInt64() == Trips) {
            prepared = true;
            return;
        }
    }
    db.exec(QStringLiteral("DELETE FROM trip"));
    constexpr int Batch = 500;
    const QDateTime first(QDate::currentDate().addDays(-Days), QTime(6, 0));
    for (int start = 0; start < Trips; start += Batch) {
        QStringList values;
        for (int k = 0; k < Batch; ++k)
            values << QStringLiteral("('Bench', :b%1, :r%1, 'Bench Driver', :s%1, :e%1, :a%1, :a%1, :t%1, 'Banking', "
                                     "'Jan Botha', 'Ko0000123', '00012345')")
                          .arg(k);
        data::Query q(db, QStringLiteral("INSERT INTO trip (`user`, branch, vehreg, driver, startkm, endkm, timeauth, "
                                         "timestart, timeend, reason, deceased, mortno, `member`) VALUES ")
                              + values.join(QStringLiteral(", ")));
        for (int k = 0; k < Batch; ++k) {
            const int i = start + k;
            const QDateTime at = first.addSecs(qint64(i) * (qint64(Days) * 86400 / Trips));
            const QString n = QString::number(k);
            q.bind("b" + n, QStringLiteral("Branch %1").arg(i % Branches))
                .bind("r" + n, registration(i))
                .bind("s" + n, 10000 + i)
                .bind("e" + n, 10000 + i + 40 + i % 60)
                .bind("a" + n, at)
                .bind("t" + n, at.addSecs(3 * 3600));
        }
        q.execSql();
    }
    prepared = true;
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
    for (auto _ : state)
        t.Button107Click();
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
void clientTimes(benchmark::State& state, const QByteArray& select)
{
    {
        data::Connection db(params());
        prepare(db);
    }
    bench::clientTimes(state, params(), select, int(state.range(0)));
}

void BM_MysqlClientCompletedViewOneVehicle(benchmark::State& state) { clientTimes(state, completedSelect(OneVehicle)); }
BENCHMARK(BM_MysqlClientCompletedViewOneVehicle)->Arg(10)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_MysqlClientCompletedViewAll(benchmark::State& state) { clientTimes(state, completedSelect(QString())); }
BENCHMARK(BM_MysqlClientCompletedViewAll)->Arg(5)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_MysqlClientBranchMonthReport(benchmark::State& state) { clientTimes(state, reportSelect()); }
BENCHMARK(BM_MysqlClientBranchMonthReport)->Arg(10)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
