// A payment-file import of 100,000 lines ("Nature Conservation", a kind that
// does not pause) against the same statements sent by the mysql client on
// the same server and data: the policy read, the receipt number under the
// counter's row lock, the receipt insert and the paid-until update. Run
// against any database created from schema/, with the server's settings as
// scripts/dbserver env prints them and BRANNOCK_BENCH_DB naming it:
//
//   eval "$(scripts/dbserver env DIR)"; export BRANNOCK_DB_SOCKET ...
//   BRANNOCK_BENCH_DB=b_imports build/bench/bench_imports
//
// The benchmark replaces the database's policies, receipts and "Head Office"
// row with its own. Reported: both times and their ratio (goal: within 2x).
#include "data/data.h"
#include "data/serverenvironment.h"
#include "mysqlclient.h"
#include "platform/paths.h"
#include "quietdesktop.h"
#include "receipts/paymentimport.h"
#include "ui/ui.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using bench::QuietDesktop;

constexpr int Lines = 100'000;

data::ConnectionParams params()
{
    return data::privateServerParams(
        QProcessEnvironment::systemEnvironment().value(QStringLiteral("BRANNOCK_BENCH_DB")));
}

QByteArray policyNumber(int i)
{
    return QByteArray::number(70000000 + i + 1);
}

/** 100,000 policies paid until 10 January with premium 70, the receipts emptied, the counter at 1. */
void prepare(data::Connection& db)
{
    db.exec(QStringLiteral("DELETE FROM lidkwit"));
    db.exec(QStringLiteral("DELETE FROM lededata"));
    db.exec(QStringLiteral("DELETE FROM branch WHERE branchname = 'Head Office'"));
    db.exec(QStringLiteral("INSERT INTO branch (branchname, NextRec) VALUES ('Head Office', '1')"));
    // The sequence engine makes the rows on the server: nothing from outside is in the text.
    db.exec(QStringLiteral("INSERT INTO lededata (lidno, initialpayment, premie, bettot, `status`) "
                           "SELECT 70000000 + seq, '70', '70', '2024-01-10', '3' FROM seq_1_to_100000"));
}

double importSeconds(data::Connection& db, const QTemporaryDir& root)
{
    const platform::Paths paths(root.path(), root.path());
    const QString file = root.filePath(QStringLiteral("c/nature.csv"));
    QuietDesktop desktop;
    ui::Form form(desktop, QStringLiteral("Bench"));
    ui::ProgressBar bar(form, QStringLiteral("Probar1"));
    const auto start = std::chrono::steady_clock::now();
    data::PaymentFile input(file, QStringLiteral("c:\\nature.csv"));
    data::ResultFile result(paths, QString::fromLatin1(data::ReportsFolder),
                                receipts::ImportResultName(QDateTime::currentDateTime()));
    const receipts::ImportContext context{db, desktop, paths, QStringLiteral("Bench"), QStringLiteral("Head Office"),
                                          QStringLiteral("00-00-00-00-00-01"), QDate::currentDate()};
    receipts::ImportRun run(context, receipts::CounterRow::HeadOffice, input, result, bar);
    receipts::ImportNatureConservation(run);
    result.close();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (run.counters.success != Lines)
        throw std::runtime_error("the import did not post every line");
    return seconds;
}

// The same statements as literals: the values come from this program, never from outside.
double clientSeconds()
{
    QByteArray script = "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED;\n";
    for (int i = 0; i < Lines; ++i) {
        const QByteArray lidno = policyNumber(i);
        script += "SELECT initialpayment, bettot FROM lededata WHERE lidno = '" + lidno + "' ORDER BY tranid LIMIT 1;\n"
                  "START TRANSACTION;\n"
                  "SELECT tranid, NextRec INTO @t, @n FROM branch WHERE branchname = 'Head Office' ORDER BY tranid "
                  "LIMIT 1 FOR UPDATE;\n"
                  "UPDATE branch SET NextRec = @n + 1 WHERE tranid = @t;\n"
                  "COMMIT;\n"
                  "INSERT INTO lidkwit (LIDNO, KWITNO, DATUM, BEDRAG, BETMET, Bettot, `Operator`, datemod) VALUES ('"
                  + lidno + "', @n, CURRENT_TIMESTAMP, '70', '6', '2024-01-31', 'Bench', CURRENT_TIMESTAMP);\n"
                  "UPDATE lededata SET bettot = '2024-01-31' WHERE lidno = '" + lidno + "';\n";
    }
    return bench::mysqlClientSeconds(params(), script);
}

void BM_NatureConservationImport(benchmark::State& state)
{
    QTemporaryDir root;
    {
        QFile f(root.filePath(QStringLiteral("c/nature.csv")));
        QDir().mkpath(root.filePath(QStringLiteral("c")));
        if (!f.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write the import file");
        for (int i = 0; i < Lines; ++i)
            f.write("NY,PAYROLL,2024," + policyNumber(i) + "/001,DEDUCTION,70.00\r\n");
    }
    for (auto _ : state) {
        data::Connection db(params());
        prepare(db);
        const double import = importSeconds(db, root);
        prepare(db);
        const double client = clientSeconds();
        state.SetIterationTime(import);
        state.counters["import_s"] = import;
        state.counters["mysql_client_s"] = client;
        state.counters["ratio"] = import / client;
    }
}
BENCHMARK(BM_NatureConservationImport)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
