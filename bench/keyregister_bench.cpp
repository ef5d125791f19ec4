// The key register's opening (the people with their open keys and the keys
// with their holders) over 500 people, 300 keys and 100,000 issues of which
// one in twenty is still held, beside the same two selects sent by the mysql
// client on the same server, so that the keys on (`user`, `keyrec`) and
// (`keyrec`, `userback`) keep the opening quick as the history grows. Run
// against any database created from schema/, with the server's settings as
// scripts/dbserver env prints them:
//
//   BRANNOCK_BENCH_DB=b_keys build/bench/bench_keyregister
//
// The benchmark replaces the users, the keys and the issues in that database.
#include "data/data.h"
#include "data/serverenvironment.h"
#include "fleet/keyscreen.h"
#include "mysqlclient.h"
#include "platform/editionsettings.h"
#include "platform/paths.h"
#include "platform/workstation.h"
#include "quietdesktop.h"
#include "shell/tform1.h"

#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

constexpr int People = 500, Keys = 300, Issues = 100000, HeldOneIn = 20;

data::ConnectionParams params()
{
    return data::privateServerParams(QProcessEnvironment::systemEnvironment().value(QStringLiteral("BRANNOCK_BENCH_DB")));
}

QString personName(int i) { return QStringLiteral("Person %1").arg(i % People, 3, 10, QLatin1Char('0')); }
QString keyNumber(int i) { return QStringLiteral("K-%1").arg(i % Keys, 3, 10, QLatin1Char('0')); }

// Rows in batches of one statement each, every value bound.
void fill(data::Connection& db, int rows, const QString& head, const QString& row,
          const std::function<void(data::Query&, int, int)>& bind)
{
    constexpr int Batch = 500;
    for (int start = 0; start < rows; start += Batch) {
        const int n = std::min(Batch, rows - start);
        QStringList values;
        for (int k = 0; k < n; ++k)
            values << QString(row).replace(QStringLiteral(":"), QStringLiteral(":r%1_").arg(k));
        data::Query q(db, head + values.join(QStringLiteral(", ")));
        for (int k = 0; k < n; ++k)
            bind(q, k, start + k);
        q.execSql();
    }
}

void prepare(data::Connection& db)
{
    db.exec(QStringLiteral("DELETE FROM users"));
    db.exec(QStringLiteral("DELETE FROM generics WHERE GenGroupID = 40"));
    db.exec(QStringLiteral("DELETE FROM pkeys"));
    fill(db, People, QStringLiteral("INSERT INTO users (`Name`, `Code`, Branch, LidNo) VALUES "),
         QStringLiteral("(:name, :name, :branch, '1101')"), [](data::Query& q, int k, int i) {
             const QString p = QStringLiteral("r%1_").arg(k);
             q.bind(p + QStringLiteral("name"), personName(i))
                 .bind(p + QStringLiteral("branch"), QStringLiteral("Branch %1").arg(i % 12));
         });
    fill(db, Keys,
         QStringLiteral("INSERT INTO generics (GenGroupID, GenericDescriptionAFR, GenericDescriptionENG, BranchDesc) "
                        "VALUES "),
         QStringLiteral("(40, :key, 'Store room door', 'Korvash')"),
         [](data::Query& q, int k, int i) { q.bind(QStringLiteral("r%1_key").arg(k), keyNumber(i)); });
    const QDateTime start = QDateTime::currentDateTime().addDays(-3 * 365);
    fill(db, Issues,
         QStringLiteral("INSERT INTO pkeys (`user`, daterec, userrec, keyrec, keydesc, keybranch, dateback, userback) "
                        "VALUES "),
         QStringLiteral("(:user, :at, 'Bench', :key, 'Store room door', 'Korvash', :back, :who)"),
         [start](data::Query& q, int k, int i) {
             const QString p = QStringLiteral("r%1_").arg(k);
             const bool held = i % HeldOneIn == 0;
             q.bind(p + QStringLiteral("user"), personName(i * 7))
                 .bind(p + QStringLiteral("key"), keyNumber(i * 13))
                 .bind(p + QStringLiteral("at"), start.addSecs(qint64(i) * 900));
             if (held)
                 q.bind(p + QStringLiteral("back"), data::null).bind(p + QStringLiteral("who"), data::null);
             else
                 q.bind(p + QStringLiteral("back"), start.addSecs(qint64(i) * 900 + 3600))
                     .bind(p + QStringLiteral("who"), QStringLiteral("Bencher"));
         });
}

struct Window
{
    QTemporaryDir root;
    platform::EditionSettings settings = platform::EditionSettings::parse(QString());
    platform::SystemWorkstation workstation;
    platform::Paths paths{root.path(), root.path()};
    bench::QuietDesktop desktop;
    shell::TForm1 form{{desktop, paths, settings, workstation}};
};

void BM_KeyRegisterOpening(benchmark::State& state)
{
    Window w;
    w.form.db().open(params());
    prepare(w.form.db());
    w.form.login.UserName = QStringLiteral("Bench");
    w.form.login.SecureString = QString(200, QLatin1Char('1'));
    fleet::KeyRegisterScreen& s = *w.form.KeyRegister;
    for (auto _ : state) {
        s.Keys1Click();
        benchmark::DoNotOptimize(s.sg64.rowCount() + s.sg65.rowCount());
    }
}
BENCHMARK(BM_KeyRegisterOpening)->Unit(benchmark::kMillisecond);

// The same two selects as the opening sends.
QByteArray openingSelects()
{
    return "SELECT u.tranid, u.`Name`, u.Branch, p.keyrec, p.keydesc FROM users u "
           "LEFT JOIN pkeys p ON p.`user` = u.`Name` AND p.userback IS NULL "
           "WHERE u.LidNo LIKE '1%' ORDER BY u.Branch, u.`Name`, u.tranid, p.tranid;\n"
           "SELECT g.tranid, g.GenericDescriptionAFR, p.`user` FROM generics g "
           "LEFT JOIN pkeys p ON p.keyrec = g.GenericDescriptionAFR AND p.userback IS NULL "
           "WHERE g.GenGroupID = 40 ORDER BY g.tranid, p.tranid;\n";
}

// The time of n runs less the time of one: the client's start left out.
void BM_MysqlClientKeyRegisterOpening(benchmark::State& state)
{
    {
        data::Connection db(params());
        prepare(db);
    }
    const int n = int(state.range(0));
    const QByteArray selects = openingSelects();
    for (auto _ : state) {
        const double many = bench::mysqlClientSeconds(params(), selects.repeated(n + 1));
        const double one = bench::mysqlClientSeconds(params(), selects);
        state.SetIterationTime(std::max(0.0, many - one) / n);
    }
}
BENCHMARK(BM_MysqlClientKeyRegisterOpening)->Arg(50)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
