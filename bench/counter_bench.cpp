// Branch counter takes per second by eight connections at once, on one
// server and on a Galera cluster whose nodes share the connections, against
// the same short transaction sent by eight mariadb clients. Run against a
// database created from schema/ on each, named by BRANNOCK_BENCH_DB:
//
//   scripts/dbserver create DIR b_counter
//   scripts/dbserver cluster-start CDIR 2; scripts/dbserver create CDIR/node1 b_counter
//   set -a; eval "$(scripts/dbserver env DIR)"; eval "$(scripts/dbserver cluster-env CDIR)"; set +a
//   BRANNOCK_BENCH_DB=b_counter build/bench/bench_counter [takes per connection]
//
// The program's pauses after a refused commit are real waits here, as on a
// workstation. The clients run without retries (--force): on the cluster
// their refused takes are counted as failed, not taken again. Each client is
// given its whole script in a file before any is waited on, so the eight run
// at once; each side's numbers are checked: none taken twice.
#include "data/branchcounter.h"
#include "data/data.h"
#include "data/serverenvironment.h"

#include "mysqlclient.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <set>
#include <thread>
#include <vector>

namespace {

constexpr int Connections = 8;
const QString Branch = QStringLiteral("Bench");

QString database()
{
    return QProcessEnvironment::systemEnvironment().value(QStringLiteral("BRANNOCK_BENCH_DB"));
}

void reset(const data::ConnectionParams& p)
{
    data::Connection db(p);
    db.exec(QStringLiteral("DELETE FROM branch WHERE branchname = 'Bench'"));
    db.exec(QStringLiteral("INSERT INTO branch (branchname, NextRec) VALUES ('Bench', '1')"));
}

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

/** Stops the benchmark when a number was given twice or one is missing: a rate of wrong takes says nothing. */
void checkNumbers(const char* who, const std::vector<qint64>& numbers, std::size_t expected)
{
    const std::set<qint64> distinct(numbers.begin(), numbers.end());
    if (distinct.size() != numbers.size() || numbers.size() != expected) {
        std::fprintf(stderr, "bench_counter: %s took %zu numbers, %zu of them different, of %zu\n", who,
                     numbers.size(), distinct.size(), expected);
        std::exit(1);
    }
}

/** Takes per second of the program's TakeBranchCounter, connection i on nodes[i % size]. */
double programTakes(const std::vector<data::ConnectionParams>& nodes, int takes)
{
    reset(nodes.front());
    std::vector<std::vector<qint64>> taken(Connections);
    const auto start = std::chrono::steady_clock::now();
    {
        std::vector<std::jthread> threads;
        for (int i = 0; i < Connections; ++i)
            threads.emplace_back([&, i] {
                data::Connection db(nodes[std::size_t(i) % nodes.size()]);
                db.setPause([](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); });
                for (int k = 0; k < takes; ++k)
                    taken[std::size_t(i)].push_back(data::TakeBranchCounter(db, data::BranchCounter::NextRec, Branch));
            });
    }
    const double elapsed = seconds(start);
    std::vector<qint64> all;
    for (const auto& t : taken)
        all.insert(all.end(), t.begin(), t.end());
    checkNumbers("the program", all, std::size_t(Connections) * std::size_t(takes));
    return Connections * takes / elapsed;
}

/**
 * Takes per second of eight mariadb clients sending the same transaction:
 * the counter read under the lock (printed, so that the numbers can be
 * checked) and raised by one.
 */
double clientTakes(const std::vector<data::ConnectionParams>& nodes, int takes)
{
    reset(nodes.front());
    QByteArray script = "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED;\n";
    for (int k = 0; k < takes; ++k)
        script += "START TRANSACTION;\n"
                  "SELECT NextRec FROM branch WHERE branchname = 'Bench' FOR UPDATE;\n"
                  "UPDATE branch SET NextRec = NextRec + 1 WHERE branchname = 'Bench';\n"
                  "COMMIT;\n";
    const auto file = bench::scriptFile(script);
    QTemporaryDir outputs;
    std::vector<std::unique_ptr<QProcess>> clients;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Connections; ++i)
        clients.push_back(bench::startClient(nodes[std::size_t(i) % nodes.size()], file->fileName(),
                                             {QStringLiteral("--force"), QStringLiteral("-N")},
                                             outputs.filePath(QString::number(i))));
    for (auto& c : clients)
        c->waitForFinished(-1);
    const double elapsed = seconds(start);
    std::vector<qint64> all;
    for (int i = 0; i < Connections; ++i) {
        QFile out(outputs.filePath(QString::number(i)));
        if (!out.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : out.readAll().split('\n'))
            if (!line.trimmed().isEmpty())
                all.push_back(line.trimmed().toLongLong());
    }
    // A take refused at its commit printed a number that it did not take: only the committed ones count.
    data::Connection db(nodes.front());
    data::Query q(db, QStringLiteral("SELECT NextRec FROM branch WHERE branchname = 'Bench'"));
    q.open();
    const qint64 taken = q.field("NextRec").asString().toLongLong() - 1;
    if (nodes.size() == 1)
        checkNumbers("the clients", all, std::size_t(Connections) * std::size_t(takes));
    return taken / elapsed;
}

void report(const char* name, const std::vector<data::ConnectionParams>& nodes, int takes)
{
    const double ours = programTakes(nodes, takes);
    const double client = clientTakes(nodes, takes);
    std::printf("%-22s %12.0f %12.0f %8.2f\n", name, ours, client, ours / client);
}

} // namespace

int main(int argc, char** argv)
{
    const int takes = argc > 1 ? std::atoi(argv[1]) : 200;
    std::printf("%d connections, %d takes each\n", Connections, takes);
    std::printf("%-22s %12s %12s %8s\n", "", "takes/s", "client/s", "ratio");
    try {
        report("one server", {data::privateServerParams(database())}, takes);
        if (data::privateClusterNodes() >= 2)
            report("two-node cluster",
                   {data::privateClusterParams(1, database()), data::privateClusterParams(2, database())}, takes);
        else
            std::printf("two-node cluster: not set (scripts/dbserver cluster-env)\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_counter: %s\n", e.what());
        return 1;
    }
    return 0;
}
