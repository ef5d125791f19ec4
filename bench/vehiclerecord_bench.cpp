// Opening a vehicle record (the vehicle row and the ten history lists)
// against a fleet of 200 vehicles with 200,000 vehicle events, 20,000 damage
// reports and 50,000 stock movements, and the same selects sent by the mysql
// client on the same server, so that the registration keys keep an opening
// quick as the fleet's history grows. Run against any database created from
// schema/, with the server's settings as scripts/dbserver env prints them:
//
//   BRANNOCK_BENCH_DB=b_fleet build/bench/bench_vehiclerecord
//
// The benchmark replaces the vehicles and their history in that database
// (keeping those of an earlier run of the day); BRANNOCK_BENCH_SCALE=10 makes
// ten times the fleet, each vehicle with the history it has at 1x.
#include "clienttimes.h"
#include "data/data.h"
#include "data/serverenvironment.h"
#include "fleet/vehiclescreen.h"
#include "mysqlclient.h"
#include "scale.h"
#include "window.h"

#include <QProcessEnvironment>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

const int Vehicles = bench::scaled(200), Events = bench::scaled(200000), Reports = bench::scaled(20000),
          Moves = bench::scaled(50000);

data::ConnectionParams params()
{
    return data::privateServerParams(QProcessEnvironment::systemEnvironment().value(QStringLiteral("BRANNOCK_BENCH_DB")));
}

QString registration(int i) { return QStringLiteral("BV %1").arg(i % Vehicles, 3, 10, QLatin1Char('0')); }

// Rows in batches of one statement each, every value bound.
void fill(data::Connection& db, int rows, const QString& head, const QString& row,
          const std::function<void(data::Query&, int, int)>& bind)
{
    constexpr int Batch = 500;
    for (int start = 0; start < rows; start += Batch) {
        QStringList values;
        for (int k = 0; k < Batch; ++k)
            values << QString(row).replace(QStringLiteral(":"), QStringLiteral(":r%1_").arg(k));
        data::Query q(db, head + values.join(QStringLiteral(", ")));
        for (int k = 0; k < Batch; ++k)
            bind(q, k, start + k);
        q.execSql();
    }
}

const char* const Tables[] = {"vehicle", "vehevent", "vehhist", "stockmove", "vehwar", "orders", "trip"};

void fillHistory(data::Connection& db)
{
    for (const char* table : Tables)
        db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    fill(db, Vehicles, QStringLiteral("INSERT INTO vehicle (RegNr, branch, `type`) VALUES "),
         QStringLiteral("(:reg, 'Korvash', '2 X 4')"),
         [](data::Query& q, int k, int i) { q.bind(QStringLiteral("r%1_reg").arg(k), registration(i)); });
    static const char* const codes[] = {"1", "2", "4", "5", "6", "7", "8", "41", "111", "21"};
    fill(db, Events, QStringLiteral("INSERT INTO vehevent (vehreg, vehwhat, vehwhen, vehuser, vehres) VALUES "),
         QStringLiteral("(:reg, :what, NOW(), 'Bench', '12')"), [](data::Query& q, int k, int i) {
             q.bind(QStringLiteral("r%1_reg").arg(k), registration(i))
                 .bind(QStringLiteral("r%1_what").arg(k), QString::fromLatin1(codes[(i / Vehicles) % 10]));
         });
    fill(db, Reports, QStringLiteral("INSERT INTO vehhist (vehreg, reqdate, detail) VALUES "),
         QStringLiteral("(:reg, NOW(), 'dent')"),
         [](data::Query& q, int k, int i) { q.bind(QStringLiteral("r%1_reg").arg(k), registration(i)); });
    fill(db, Moves, QStringLiteral("INSERT INTO stockmove (vehreg, description, moveamount, movedate) VALUES "),
         QStringLiteral("(:reg, 'Oil', '1', NOW())"),
         [](data::Query& q, int k, int i) { q.bind(QStringLiteral("r%1_reg").arg(k), registration(i)); });
}

void prepare(data::Connection& db)
{
    QStringList tables;
    for (const char* table : Tables)
        tables << QLatin1String(table);
    bench::fillOnce(db, QStringLiteral("vehiclerecord"), tables, [&db] { fillHistory(db); });
}

void BM_OpenVehicleRecord(benchmark::State& state)
{
    bench::Window w;
    program::MainWindow& form = w.form;
    form.db().open(params());
    prepare(form.db());
    form.login.UserName = QStringLiteral("Bench");
    form.login.SecureString = QString(200, QLatin1Char('1'));
    fleet::VehicleScreen& s = *form.Vehicles;
    s.Vehicles1Click();
    int i = 0;
    for (auto _ : state) {
        const int row = s.listRowOf(registration(i++));
        s.VehGridSelectCell(0, row);
        benchmark::DoNotOptimize(s.service.sg42.rowCount());
    }
}
BENCHMARK(BM_OpenVehicleRecord)->Unit(benchmark::kMillisecond);

// The opening's selects as literals: the registrations come from this program.
double clientSeconds(int openings, int& next)
{
    QByteArray script;
    for (int k = 0; k < openings; ++k) {
        const QByteArray reg = "'" + registration(next++).toLatin1() + "'";
        script += "SELECT * FROM vehicle WHERE RegNr = " + reg + " ORDER BY tranid LIMIT 1;\n"
                  "SELECT tranid, reqdate, kmread, Repaired, Amount, detail FROM vehhist WHERE vehreg = " + reg +
                  " ORDER BY tranid;\n";
        for (const char* codes : {"'1', '111'", "'2', '3', '10', '21'", "'4', '5', '41', '42', '43'", "'6'", "'7'"})
            script += "SELECT * FROM vehevent WHERE vehreg = " + reg + " AND vehwhat IN (" + codes +
                      ") ORDER BY tranid;\n";
        script += "SELECT description, moveamount, `user`, movedate, vehkm FROM stockmove WHERE vehreg = " + reg +
                  " ORDER BY tranid;\n";
        QByteArrayList lines;
        for (int n = 1; n <= 10; ++n) {
            const QByteArray d = QByteArray::number(n);
            const QByteArray quantity = n == 10 ? "Item10Quan" : "item" + d + "quan";
            const QByteArray received = n == 10 ? "Item10Rec" : "Item" + d + "rec";
            lines << "SELECT " + d + " AS line, tranid, item" + d + ", " + quantity + ", pr" + d + ", " + received +
                         " FROM orders WHERE ordcat = 'Parts' AND veh" + d + " = " + reg;
        }
        script += lines.join(" UNION ALL ") + " ORDER BY line, tranid;\n";
        script += "SELECT vehdate, vehkm, vehpart, vehwho, irnr, repby FROM vehwar WHERE regnr = " + reg +
                  " ORDER BY tranid;\n"
                  "SELECT timestart, `user`, startkm, branch FROM trip WHERE vehreg = " + reg +
                  " AND reason = 'Test Drive' ORDER BY tranid;\n"
                  "SELECT branchname FROM branch ORDER BY branchname;\n"
                  "INSERT INTO accesslog (`User`, `Member`, `Description`, mac) VALUES ('Bench', '', "
                  "CONCAT('Vehicle opened : ', " + reg + "), '');\n";
    }
    return bench::mysqlClientSeconds(params(), script);
}

void BM_MysqlClientSameSelects(benchmark::State& state)
{
    {
        data::Connection db(params());
        prepare(db);
    }
    const int n = int(state.range(0));
    int next = 0;
    for (auto _ : state) {
        const double many = clientSeconds(n + 1, next);
        const double one = clientSeconds(1, next);
        state.SetIterationTime(std::max(0.0, many - one) / n);
    }
}
BENCHMARK(BM_MysqlClientSameSelects)->Arg(200)->UseManualTime()->Iterations(bench::clientIterations())->Unit(benchmark::kMillisecond);

} // namespace
