// Issuing a counter receipt end to end (paid-until read, receipt number
// under the counter's lock, the receipt row, the paid-until update, the
// audit row) against the same statements sent by the mysql client on the
// same server. Run against any database created from schema/ (for example
// with scripts/dbserver create DIR NAME), with the server's settings as
// scripts/dbserver env prints them and BRANNOCK_BENCH_DB naming it:
//
//   eval "$(scripts/dbserver env DIR)"; export BRANNOCK_DB_SOCKET ...
//   BRANNOCK_BENCH_DB=b_receipts build/bench/bench_receipts
//
// The benchmark adds its own branch "Bench" and policies "B0000001"... to it.
// The client's cost per receipt is the difference between a run of N
// receipts and a run of one, so its start-up is not counted. The client takes
// the number as the program once did (takeInOne:0, a short transaction of its
// own), as it did next on one server (takeInOne:1, one UPDATE under
// autocommit), and as it does now (takeInOne:2: the whole receipt in one
// transaction, the policy's row held from the read of its date, the number
// taken by the one UPDATE inside it): the last is the same statements.
#include "data/data.h"
#include "data/serverenvironment.h"
#include "receipts/counterreceipt.h"
#include "mysqlclient.h"

#include <QProcessEnvironment>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int Policies = 1000;

QString env(const char* name)
{
    return QProcessEnvironment::systemEnvironment().value(QString::fromLatin1(name));
}

data::ConnectionParams params()
{
    return data::privateServerParams(env("BRANNOCK_BENCH_DB"));
}

QString policyNumber(int i)
{
    return QStringLiteral("B%1").arg(i % Policies + 1, 7, 10, QLatin1Char('0'));
}

void prepare(data::Connection& db)
{
    db.exec(QStringLiteral("DELETE FROM branch WHERE branchname = 'Bench'"));
    db.exec(QStringLiteral("INSERT INTO branch (branchname, NextRec) VALUES ('Bench', '1')"));
    db.exec(QStringLiteral("DELETE FROM lededata WHERE lidno LIKE 'B%'"));
    for (int i = 0; i < Policies; ++i) {
        data::Query q(db, QStringLiteral("INSERT INTO lededata (lidno, bettot, `status`) VALUES (:l, '2018-01-31', '3')"));
        q.bind("l", policyNumber(i)).execSql();
    }
}

receipts::CounterReceipt receipt(int i)
{
    receipts::CounterReceipt r;
    r.member = policyNumber(i);
    r.allPremie = QStringLiteral("100");
    r.amount = QStringLiteral("200");
    r.insurerShare = 12;
    r.branch = QStringLiteral("Bench");
    r.operatorName = QStringLiteral("Bench");
    r.mac = QStringLiteral("00-00-00-00-00-01");
    return r;
}

void BM_IssueCounterReceipt(benchmark::State& state)
{
    data::Connection db(params());
    prepare(db);
    receipts::CounterReceiptStatements statements(db);
    int i = 0;
    for (auto _ : state) {
        auto saved = receipts::SaveCounterReceipt(statements, receipt(i++), QStringLiteral("Receipt"));
        benchmark::DoNotOptimize(saved);
    }
}
BENCHMARK(BM_IssueCounterReceipt)->Unit(benchmark::kMicrosecond);

// The same statements as literals: the values come from this program, never from outside.
// The number is taken as the program took it before (the row held in a short
// transaction: four statements), or as it takes it now (oneStatement: one
// UPDATE that leaves the number in LAST_INSERT_ID()).
enum class Take { OwnTransaction, OneStatement, WholeReceipt };

double clientSeconds(int receipts, int& next, Take take)
{
    const data::ConnectionParams p = params();
    const bool oneStatement = take != Take::OwnTransaction;
    QByteArray script = "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED;\n";
    for (int k = 0; k < receipts; ++k) {
        const QByteArray lidno = policyNumber(next++).toLatin1();
        // The insert's own row id is not the number: inside it LAST_INSERT_ID() is still the take's.
        const QByteArray number = oneStatement ? "LAST_INSERT_ID() - 1" : "@n";
        if (take == Take::WholeReceipt)
            script += "START TRANSACTION;\nSELECT bettot FROM lededata WHERE lidno = '" + lidno + "' FOR UPDATE;\n";
        else
            script += "SELECT bettot FROM lededata WHERE lidno = '" + lidno + "';\n";
        if (oneStatement)
            script += "UPDATE branch SET NextRec = CAST(LAST_INSERT_ID(NextRec + 1) AS CHAR) WHERE branchname = 'Bench';\n";
        else
            script += "START TRANSACTION;\n"
                      "SELECT NextRec INTO @n FROM branch WHERE branchname = 'Bench' FOR UPDATE;\n"
                      "UPDATE branch SET NextRec = @n + 1 WHERE branchname = 'Bench';\n"
                      "COMMIT;\n";
        script += "INSERT INTO lidkwit (LIDNO, KWITNO, DATUM, BEDRAG, DESCR, BETMET, InitialPayment, `Operator`, "
                  "Premium, OrgID, GroupID, InsurerContr, Bettot, II, mac, datemod, Payer_Name, Payer_Rel, cardused, "
                  "decsign) VALUES ('" + lidno + "', " + number + ", CURRENT_TIMESTAMP, '200', '', '1', '0', 'Bench', '100', '1', "
                  "'1', '24', '2018-03-31', '', '00-00-00-00-00-01', CURRENT_TIMESTAMP, '', '', 'N', '');\n"
                  // Moved on as the program moves it: a date written again unchanged would cost the server no write.
                  "UPDATE lededata SET bettot = LAST_DAY(bettot + INTERVAL 2 MONTH) WHERE lidno = '" + lidno + "';\n"
                  "INSERT INTO accesslog (`User`, `Date`, `Member`, `Description`, mac) VALUES ('Bench', "
                  "CURRENT_TIMESTAMP, '" + lidno + "', 'Current Printer : Receipt', '00-00-00-00-00-01');\n";
        if (take == Take::WholeReceipt)
            script += "COMMIT;\n";
    }
    return bench::mysqlClientSeconds(p, script);
}

void BM_MysqlClientSameStatements(benchmark::State& state)
{
    {
        data::Connection db(params());
        prepare(db);
    }
    const int n = int(state.range(0));
    const Take take = static_cast<Take>(state.range(1));
    int next = 0;
    for (auto _ : state) {
        const double many = clientSeconds(n + 1, next, take);
        const double one = clientSeconds(1, next, take);
        state.SetIterationTime(std::max(0.0, many - one) / n);
    }
}
BENCHMARK(BM_MysqlClientSameStatements)
    ->ArgNames({"receipts", "takeInOne"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({1000, 2})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
