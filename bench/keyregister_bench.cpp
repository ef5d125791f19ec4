// The key register's opening (the people with their open keys and the keys
// with their holders) over 500 people, 500 keys and 100,000 issues of which
// one in twenty is still held, and its three reports over the same rows and
// 20,000 inventory findings (200 a day), each beside the same selects sent by
// the mysql client on the same server, so that the keys on (`user`,
// `userback`, `keyrec`), (`keyrec`, `userback`) and `infdate` keep both quick
// as the history grows. Run
// against any database created from schema/, with the server's settings as
// scripts/dbserver env prints them:
//
//   BRANNOCK_BENCH_DB=b_keys build/bench/bench_keyregister
//
// The benchmark replaces the users, the keys, the issues and the findings in
// that database (keeping those of an earlier run of the day);
// BRANNOCK_BENCH_SCALE=10 makes ten times the people, the keys and the issues
// over the same three years, and ten times the findings a day.
#include "batchrows.h"
#include "clienttimes.h"
#include "data/data.h"
#include "data/serverenvironment.h"
#include "fleet/keyscreen.h"
#include "platform/clock.h"
#include "platform/editionsettings.h"
#include "platform/paths.h"
#include "platform/workstation.h"
#include "quietdesktop.h"
#include "scale.h"
#include "program/mainwindow.h"
#include "shell/tform1.h"

#include <QGuiApplication>
#include <QDir>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>


namespace {

const int People = bench::scaled(500), Keys = bench::scaled(500), Issues = bench::scaled(100000),
          Findings = bench::scaled(20000), FindingsADay = bench::scaled(200);
constexpr int HeldOneIn = 20;

data::ConnectionParams params()
{
    return data::privateServerParams(QProcessEnvironment::systemEnvironment().value(QStringLiteral("BRANNOCK_BENCH_DB")));
}

QString personName(int i) { return QStringLiteral("Person %1").arg(i % People, 3, 10, QLatin1Char('0')); }
QString keyNumber(int i) { return QStringLiteral("K-%1").arg(i % Keys, 3, 10, QLatin1Char('0')); }

/** The newest day of findings, the one the inventory report is run for. */
QDate inventoryDay() { return QDate::currentDate().addDays(-1); }

void fill(data::Connection& db)
{
    db.exec(QStringLiteral("DELETE FROM users"));
    db.exec(QStringLiteral("DELETE FROM generics WHERE GenGroupID = 40"));
    db.exec(QStringLiteral("DELETE FROM pkeys"));
    db.exec(QStringLiteral("DELETE FROM pkeyinf"));
    bench::fillInBatches(db, People, QStringLiteral("INSERT INTO users (`Name`, `Code`, Branch, LidNo) VALUES "),
                         QStringLiteral("(:name, :name, :branch, '1101')"), [](data::Query& q, const QString& p, int i) {
                             q.bind(p + QStringLiteral("name"), personName(i))
                                 .bind(p + QStringLiteral("branch"), QStringLiteral("Branch %1").arg(i % 12));
                         });
    bench::fillInBatches(db, Keys,
                         QStringLiteral("INSERT INTO generics (GenGroupID, GenericDescriptionAFR, "
                                        "GenericDescriptionENG, BranchDesc) VALUES "),
                         QStringLiteral("(40, :key, 'Store room door', 'Korvash')"),
                         [](data::Query& q, const QString& p, int i) { q.bind(p + QStringLiteral("key"), keyNumber(i)); });
    const QDateTime start = QDateTime::currentDateTime().addDays(-3 * 365);
    bench::fillInBatches(
        db, Issues,
        QStringLiteral("INSERT INTO pkeys (`user`, daterec, userrec, keyrec, keydesc, keybranch, dateback, userback) "
                       "VALUES "),
        QStringLiteral("(:user, :at, 'Bench', :key, 'Store room door', 'Korvash', :back, :who)"),
        [start](data::Query& q, const QString& p, int i) {
            q.bind(p + QStringLiteral("user"), personName(i * 7))
                .bind(p + QStringLiteral("key"), keyNumber(i * 13))
                .bind(p + QStringLiteral("at"), start.addSecs(qint64(i) * 900 / bench::scale()));
            if (i % HeldOneIn == 0)
                q.bind(p + QStringLiteral("back"), data::null).bind(p + QStringLiteral("who"), data::null);
            else
                q.bind(p + QStringLiteral("back"), start.addSecs(qint64(i) * 900 / bench::scale() + 3600))
                    .bind(p + QStringLiteral("who"), QStringLiteral("Bencher"));
        });
    bench::fillInBatches(db, Findings,
                         QStringLiteral("INSERT INTO pkeyinf (`user`, infdate, keyhold, key1, keycond1) VALUES "),
                         QStringLiteral("('Bench', :at, :holder, :key, 'Key is present and is working')"),
                         [](data::Query& q, const QString& p, int i) {
                             q.bind(p + QStringLiteral("at"), QDateTime(inventoryDay().addDays(-(i / FindingsADay)),
                                                                         QTime(10, 0).addSecs(i % FindingsADay)))
                                 .bind(p + QStringLiteral("holder"), personName(i * 3))
                                 .bind(p + QStringLiteral("key"), keyNumber(i));
                         });
}

bool prepared = false;

void prepare(data::Connection& db)
{
    if (prepared)
        return;
    prepared = true;
    bench::fillOnce(db, QStringLiteral("keyregister"),
                    {QStringLiteral("users"), QStringLiteral("generics"), QStringLiteral("pkeys"), QStringLiteral("pkeyinf")},
                    [&db] { fill(db); });
}

/** The main window logged on to the benchmark's database, filled by prepare(). */
struct Window
{
    Window()
    {
        QDir(root.path()).mkpath(QStringLiteral("c/reports"));
        form.db().open(params());
        prepare(form.db());
        form.login.UserName = QStringLiteral("Bench");
        form.login.SecureString = QString(200, QLatin1Char('1'));
    }
    QTemporaryDir root;
    platform::EditionSettings settings = platform::EditionSettings::parse(QString());
    platform::SystemWorkstation workstation;
    platform::Paths paths{root.path(), root.path()};
    bench::QuietDesktop desktop;
    program::MainWindow form{{desktop, paths, settings, workstation}};
};

void BM_KeyRegisterOpening(benchmark::State& state)
{
    Window w;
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

// The client's time for one run of the selects, its start left out.
void BM_MysqlClientKeyRegisterOpening(benchmark::State& state)
{
    {
        data::Connection db(params());
        prepare(db);
    }
    bench::clientTimes(state, params(), openingSelects());
}
BENCHMARK(BM_MysqlClientKeyRegisterOpening)->UseManualTime()->Iterations(bench::clientIterations())->Unit(benchmark::kMillisecond);

void BM_KeyReports(benchmark::State& state)
{
    Window w;
    fleet::KeyRegisterScreen& s = *w.form.KeyRegister;
    s.Keys1Click();
    for (auto _ : state) {
        s.Button524Click();
        for (ui::CheckBox* box : {&s.CheckBox517, &s.CheckBox518, &s.CheckBox519})
            box->setChecked(true);
        s.dt137.setDate(inventoryDay());
        s.Button526Click(); // a name taken in the same second gets "-2": every run writes its files
    }
}
BENCHMARK(BM_KeyReports)->Unit(benchmark::kMillisecond);

// The reports' selects: people, keys, the day's findings and, once a holder of the day, the keys held now.
QByteArray reportSelects()
{
    const QByteArray day = inventoryDay().toString(Qt::ISODate).toLatin1();
    QByteArray script = "SELECT u.tranid, u.`Name`, u.Branch, p.tranid AS given, p.keyrec, p.keydesc, p.daterec, "
                        "p.keybranch, p.userback FROM users u LEFT JOIN pkeys p ON p.`user` = u.`Name` "
                        "ORDER BY u.Branch, u.`Name`, u.tranid, p.tranid;\n"
                        "SELECT g.tranid, g.GenericDescriptionAFR, g.GenericDescriptionENG, g.BranchDesc, "
                        "p.tranid AS given, p.`user`, p.daterec, p.keybranch, p.userback FROM generics g "
                        "LEFT JOIN pkeys p ON p.keyrec = g.GenericDescriptionAFR WHERE g.GenGroupID = 40 "
                        "ORDER BY g.tranid, p.tranid;\n"
                        "SELECT keyhold, key1, key2, key3, key4, key5, key6, key7, key8, key9, key10 FROM pkeyinf "
                        "WHERE infdate > '" + day + " 00:01:00' AND infdate < '" + day + " 23:59:00' ORDER BY tranid;\n";
    data::Connection db(params());
    data::Query holders(db, QStringLiteral("SELECT DISTINCT keyhold FROM pkeyinf WHERE infdate > :after AND "
                                           "infdate < :before"));
    holders.bind("after", QDateTime(inventoryDay(), QTime(0, 1))).bind("before", QDateTime(inventoryDay(), QTime(23, 59)));
    holders.open();
    for (data::Query& r : holders.rows())
        script += "SELECT keyrec FROM pkeys WHERE `user` = '" + r.field(0).asString().toLatin1() +
                  "' AND userback IS NULL ORDER BY tranid;\n";
    return script;
}

void BM_MysqlClientKeyReports(benchmark::State& state)
{
    {
        data::Connection db(params());
        prepare(db);
    }
    const QByteArray script = reportSelects();
    QTemporaryDir out; // the client's rows reach a file, as the reports' do
    bench::clientTimes(state, params(), script, 10, out.filePath(QStringLiteral("rows.txt")));
}
BENCHMARK(BM_MysqlClientKeyReports)->UseManualTime()->Iterations(bench::clientIterations())->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    platform::NameSystemZoneOnce(); // as the program's own start-up does
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
