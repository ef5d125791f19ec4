// The inspection report of the vehicle inspection screen over a year of
// daily inspections of 200 vehicles (73,000 rows): one vehicle's year and
// every vehicle's year, each beside the same select sent by the mysql
// client on the same server. Run against any database created from
// schema/, with the server's settings as scripts/dbserver env prints them:
//
//   BRANNOCK_BENCH_DB=b_fleet build/bench/bench_vehicleinspection
//
// The benchmark replaces the inspections in that database (keeping those of
// an earlier run of the day); the report files go to a temporary folder.
// BRANNOCK_BENCH_SCALE=10 makes ten times the fleet (2,000 vehicles, 730,000
// inspections over the same year): one vehicle's report keeps its length.
#include "clienttimes.h"
#include "data/data.h"
#include "data/serverenvironment.h"
#include "fleet/inspectionchecklist.h"
#include "fleet/vehicleinspectionscreen.h"
#include "batchrows.h"
#include "fleet/fleetscreens.h"
#include "shell/tform1.h"
#include "scale.h"
#include "window.h"

#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const int Vehicles = bench::scaled(200);
constexpr int Days = 365;
const int Inspections = Vehicles * Days;
const QString OneVehicle = QStringLiteral("IN 007");
const QDate FirstDay(2025, 1, 1);
const QDate LastDay = FirstDay.addDays(Days - 1);

data::ConnectionParams params()
{
    return data::privateServerParams(QProcessEnvironment::systemEnvironment().value(QStringLiteral("BRANNOCK_BENCH_DB")));
}

QString registration(int i) { return QStringLiteral("IN %1").arg(i % Vehicles, 3, 10, QLatin1Char('0')); }

/** Most inspections find nothing; every seventh finds a few faults. */
QString answers(int i)
{
    QString insp(fleet::RequiredInspectionItems, QLatin1Char('1'));
    insp += QStringLiteral("10");
    if (i % 7 == 0)
        for (int p : {7, 21, 92})
            insp[p - 1] = QLatin1Char('0');
    return insp;
}

void fill(data::Connection& db)
{
    db.exec(QStringLiteral("DELETE FROM vehinsp"));
    // Vehicle i % 200 on day i / 200, through the working day.
    bench::fillInBatches(db, Inspections,
                         QStringLiteral("INSERT INTO vehinsp (`user`, vehreg, driver, branch, insp, report, reso, "
                                        "resu, licexp, insdate, irnr) VALUES "),
                         QStringLiteral("('Bench', :reg, 'Bench Driver', 'Workshop', :insp, 'Checked before the run', "
                                        "'Good', 'None', '2026-02-28', :at, '')"),
                         [](data::Query& q, const QString& prefix, int i) {
                             const QDateTime at(FirstDay.addDays(i / Vehicles),
                                                QTime(7, 0).addSecs((i % Vehicles) * 120));
                             q.bind(prefix + "reg", registration(i)).bind(prefix + "insp", answers(i))
                                 .bind(prefix + "at", at);
                         });
}

bool prepared = false;

void prepare(data::Connection& db)
{
    if (prepared)
        return;
    prepared = true;
    bench::fillOnce(db, QStringLiteral("vehicleinspection"), {QStringLiteral("vehinsp")}, [&db] { fill(db); });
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

void report(benchmark::State& state, const QString& entry)
{
    Window w;
    fleet::VehicleInspectionScreen& s = w.form.fleetScreens->vehinsp;
    s.ComboBox59.setItems({QStringLiteral("All"), OneVehicle});
    s.ComboBox59.setText(entry);
    s.DT92.setDate(FirstDay);
    s.dt93.setDate(LastDay);
    for (auto _ : state) {
        state.PauseTiming();
        w.emptyFolder(QStringLiteral("c:\\reports"));
        state.ResumeTiming();
        s.Button129Click();
    }
}

void BM_InspectionReportOneVehicle(benchmark::State& state) { report(state, OneVehicle); }
BENCHMARK(BM_InspectionReportOneVehicle)->Unit(benchmark::kMillisecond);

void BM_InspectionReportAll(benchmark::State& state) { report(state, QStringLiteral("All")); }
BENCHMARK(BM_InspectionReportAll)->Unit(benchmark::kMillisecond);

QByteArray reportSelect(const QString& vehicle)
{
    const auto quoted = [](const QDateTime& t) {
        return "'" + t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toLatin1() + "'";
    };
    return "SELECT `user`, driver, branch, reso, resu, report, insp, licexp, insdate FROM vehinsp WHERE insdate > "
           + quoted(QDateTime(FirstDay, QTime(1, 0))) + " AND insdate < "
           + quoted(QDateTime(LastDay, QTime(23, 59)))
           + (vehicle.isEmpty() ? QByteArray() : " AND vehreg = '" + vehicle.toLatin1() + "'")
           + " ORDER BY insdate, tranid;\n";
}

void clientTimes(benchmark::State& state, const QByteArray& select)
{
    {
        data::Connection db(params());
        prepare(db);
    }
    QTemporaryDir out; // the client's rows reach a file, as the report's do
    bench::clientTimes(state, params(), select, 10, out.filePath(QStringLiteral("rows.txt")));
}

void BM_MysqlClientInspectionReportOneVehicle(benchmark::State& state) { clientTimes(state, reportSelect(OneVehicle)); }
BENCHMARK(BM_MysqlClientInspectionReportOneVehicle)->UseManualTime()->Iterations(bench::clientIterations())->Unit(benchmark::kMillisecond);

void BM_MysqlClientInspectionReportAll(benchmark::State& state) { clientTimes(state, reportSelect(QString())); }
BENCHMARK(BM_MysqlClientInspectionReportAll)->UseManualTime()->Iterations(bench::clientIterations())->Unit(benchmark::kMillisecond);

} // namespace
