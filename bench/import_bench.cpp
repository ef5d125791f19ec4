// A payment-file import ("Nature Conservation", a payroll deduction file of
// a kind that does not pause) of 10,000 and of 100,000 lines, in rounds
// that interleave four runs on the same server and the same fresh data:
//
// - the program (the import as the window runs it, on the quiet desktop);
// - LOAD DATA of the same file into a temporary table followed by one
//   set-based insert of the receipts and one update of the paid-until dates,
//   the numbers taken from the counter in the same transaction (the bulk
//   load, the goal's measure: the program within 2x of it);
// - the mariadb client sending the statements the program sent a line at a
//   time before batches (a policy read, the counter's take, the receipt
//   insert and the paid-until update a line);
// - the client sending the statements the program sends now, a batch of
//   lines at a time (receipts/importbatch.h; the client needs one statement
//   more a batch to keep the block's first number).
//
// Run against any database created from schema/, with the server's settings
// as scripts/dbserver env prints them and BRANNOCK_BENCH_DB naming it:
//
//   eval "$(scripts/dbserver env DIR)"; export BRANNOCK_DB_SOCKET ...
//   BRANNOCK_BENCH_DB=b_imports BRANNOCK_BENCH_RUNS=5 build/bench/bench_imports [lines...]
//
// Lines: 10000 and 100000 unless given. Rounds: BRANNOCK_BENCH_RUNS (3 unless
// told), after one warm-up round; the order of the four runs turns with each
// round. BRANNOCK_BENCH_ONLY names the contenders to run by the starts of their
// names, split by commas ("program" alone to profile it; "program,load" for the
// goal's pair). Printed: each round's seconds, then the medians, the ratios of
// the program's median to each other's and the median of the rounds' own
// ratios, and the load average before and after.
// The benchmark replaces the database's policies, receipts and "Head Office"
// row with its own.
#include "data/data.h"
#include "data/serverenvironment.h"
#include "mysqlclient.h"
#include "platform/paths.h"
#include "quietdesktop.h"
#include "receipts/importbatch.h"
#include "receipts/paymentimport.h"
#include "ui/ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

using bench::QuietDesktop;

/** Lines a batch of the client's batched script holds: as many as the program's batches. */
constexpr int BatchLines = receipts::BatchLines;

data::ConnectionParams params()
{
    return data::privateServerParams(
        QProcessEnvironment::systemEnvironment().value(QStringLiteral("BRANNOCK_BENCH_DB")));
}

QByteArray policyNumber(int i)
{
    return QByteArray::number(70000000 + i + 1);
}

/** `lines` policies paid until 10 January with premium 70, the receipts emptied, the counter at 1. */
void prepare(data::Connection& db, int lines)
{
    db.exec(QStringLiteral("TRUNCATE TABLE lidkwit"));
    db.exec(QStringLiteral("TRUNCATE TABLE lededata"));
    db.exec(QStringLiteral("DELETE FROM branch WHERE branchname = 'Head Office'"));
    db.exec(QStringLiteral("INSERT INTO branch (branchname, NextRec) VALUES ('Head Office', '1')"));
    // The sequence engine makes the rows on the server: nothing from outside is in the text.
    db.exec(QStringLiteral("INSERT INTO lededata (lidno, initialpayment, premie, bettot, `status`) "
                           "SELECT 70000000 + seq, '70', '70', '2024-01-10', '3' FROM seq_1_to_%1")
                .arg(lines));
}

/** Every line posted once: as many receipts as lines, as many distinct numbers, every policy a month on. */
void expectPosted(data::Connection& db, int lines, const char* who)
{
    data::Query q(db, QStringLiteral("SELECT (SELECT COUNT(*) FROM lidkwit) AS receipts, "
                                     "(SELECT COUNT(DISTINCT KWITNO) FROM lidkwit) AS numbers, "
                                     "(SELECT COUNT(*) FROM lededata WHERE bettot = '2024-01-31') AS paid"));
    q.open();
    if (q.field("receipts").asInt() != lines || q.field("numbers").asInt() != lines || q.field("paid").asInt() != lines)
        throw std::runtime_error(std::string(who) + " did not post every line once");
}

double importSeconds(data::Connection& db, const QTemporaryDir& root, int lines)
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
    if (run.counters.success != lines)
        throw std::runtime_error("the import did not post every line");
    return seconds;
}

// The scripts below hold literals: the values come from this program, never from outside.

/** The statements of a line at a time, as the program sent them before batches. */
QByteArray lineByLineScript(int lines)
{
    QByteArray script = "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED;\n";
    for (int i = 0; i < lines; ++i) {
        const QByteArray lidno = policyNumber(i);
        script += "SELECT tranid, initialpayment FROM lededata WHERE lidno = '" + lidno
                  + "' ORDER BY tranid LIMIT 1;\n"
                    "START TRANSACTION;\n"
                    "SELECT bettot FROM lededata WHERE tranid = (SELECT MIN(tranid) FROM lededata WHERE lidno = '"
                  + lidno
                  + "') FOR UPDATE;\n"
                    "SELECT tranid, NextRec INTO @t, @n FROM branch WHERE branchname = 'Head Office' ORDER BY tranid "
                    "LIMIT 1 FOR UPDATE;\n"
                    "UPDATE branch SET NextRec = @n + 1 WHERE tranid = @t;\n"
                    "INSERT INTO lidkwit (LIDNO, KWITNO, DATUM, BEDRAG, BETMET, Bettot, `Operator`, datemod) VALUES ('"
                  + lidno
                  + "', @n, CURRENT_TIMESTAMP, '70', '6', '2024-01-31', 'Bench', CURRENT_TIMESTAMP);\n"
                    "UPDATE lededata SET bettot = '2024-01-31' WHERE lidno = '"
                  + lidno + "';\nCOMMIT;\n";
    }
    return script;
}

/** The statements of the program's batches: a batch's policies read, held, numbered, inserted and dated at once. */
QByteArray batchedScript(int lines)
{
    QByteArray script = "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED;\n";
    for (int first = 0; first < lines; first += BatchLines) {
        const int n = std::min(BatchLines, lines - first);
        QByteArrayList members, rows, places, dates;
        for (int k = 0; k < n; ++k) {
            const QByteArray lidno = "'" + policyNumber(first + k) + "'";
            const QByteArray member = "CONVERT(" + lidno + " USING utf8mb4) COLLATE utf8mb4_general_ci";
            members << lidno;
            rows << "(" + lidno + ", @n + " + QByteArray::number(k)
                        + ", '2024-01-31', CURRENT_TIMESTAMP, '70', '6', 'Bench', CURRENT_TIMESTAMP)";
            places << "SELECT " + QByteArray::number(k) + (k == 0 ? " AS batchplace, " : ", ") + member
                          + (k == 0 ? " AS batchmember" : "");
            dates << "SELECT " + member + (k == 0 ? " AS batchkey" : "") + ", CAST('2024-01-31' AS DATE)"
                         + (k == 0 ? " AS batchdate" : "");
        }
        const QByteArray in = members.join(", ");
        script += "SELECT b.batchplace AS k, l.tranid, l.`initialpayment` FROM (" + places.join(" UNION ALL ")
                  + ") b STRAIGHT_JOIN lededata l FORCE INDEX (lededata_lidno) ON l.lidno = b.batchmember "
                    "ORDER BY l.tranid;\nSTART TRANSACTION;\n"
                    "SELECT tranid, bettot FROM lededata FORCE INDEX (lededata_lidno) WHERE lidno IN (" + in
                  + ") FOR UPDATE;\n"
                  "UPDATE branch SET NextRec = LAST_INSERT_ID(CAST(NextRec AS UNSIGNED) + " + QByteArray::number(n)
                  + ") WHERE branchname = 'Head Office' ORDER BY tranid LIMIT 1;\n"
                    "SET @n = LAST_INSERT_ID() - " + QByteArray::number(n) + ";\n"
                  "INSERT INTO lidkwit (LIDNO, KWITNO, Bettot, DATUM, BEDRAG, BETMET, `Operator`, datemod) VALUES "
                  + rows.join(", ") + ";\nUPDATE (" + dates.join(" UNION ALL ")
                  + ") b STRAIGHT_JOIN lededata l FORCE INDEX (lededata_lidno) ON l.lidno = b.batchkey "
                    "SET l.bettot = b.batchdate;\nCOMMIT;\n";
    }
    return script;
}

/**
 * The bulk load: the file into a temporary table, then in one transaction
 * the counter raised by the matching lines, their receipts in one insert
 * and their policies' dates in one update (the half-month rule).
 */
QByteArray loadDataScript(const QString& file)
{
    return "CREATE TEMPORARY TABLE imported (line INT NOT NULL AUTO_INCREMENT PRIMARY KEY, kind VARCHAR(10), "
           "payer VARCHAR(40), yr VARCHAR(10), reference VARCHAR(40), what VARCHAR(40), amount VARCHAR(20), "
           "lidno VARCHAR(20) AS (SUBSTRING_INDEX(reference, '/', 1)) PERSISTENT, KEY (lidno));\n"
           "LOAD DATA LOCAL INFILE '" + file.toUtf8()
           + "' INTO TABLE imported FIELDS TERMINATED BY ',' LINES TERMINATED BY '\\r\\n' "
             "(kind, payer, yr, reference, what, amount);\n"
             "START TRANSACTION;\n"
             "SELECT tranid, NextRec INTO @t, @n FROM branch WHERE branchname = 'Head Office' ORDER BY tranid "
             "LIMIT 1 FOR UPDATE;\n"
             "INSERT INTO lidkwit (LIDNO, KWITNO, DATUM, BEDRAG, BETMET, Bettot, `Operator`, datemod) "
             "SELECT l.lidno, @n + ROW_NUMBER() OVER (ORDER BY i.line) - 1, CURRENT_TIMESTAMP, "
             "CAST(CAST(i.amount AS DECIMAL(12, 2)) AS INTEGER), '6', "
             "LAST_DAY(IF(DAY(l.bettot) >= 15, l.bettot + INTERVAL 1 MONTH, l.bettot)), 'Bench', CURRENT_TIMESTAMP "
             "FROM imported i JOIN lededata l ON l.lidno = i.lidno "
             "WHERE l.initialpayment = CAST(CAST(i.amount AS DECIMAL(12, 2)) AS INTEGER);\n"
             "UPDATE branch SET NextRec = @n + ROW_COUNT() WHERE tranid = @t;\n"
             "UPDATE lededata l JOIN imported i ON l.lidno = i.lidno "
             "SET l.bettot = LAST_DAY(IF(DAY(l.bettot) >= 15, l.bettot + INTERVAL 1 MONTH, l.bettot)) "
             "WHERE l.initialpayment = CAST(CAST(i.amount AS DECIMAL(12, 2)) AS INTEGER);\n"
             "COMMIT;\n";
}

/** The client's time for the bulk load, its start left out, the client allowed to send a file of its own. */
double loadDataSeconds(const QByteArray& script)
{
    const double start = bench::mysqlClientStartSeconds(params());
    const auto file = bench::scriptFile(script);
    const auto began = std::chrono::steady_clock::now();
    const auto client = bench::startClient(params(), file->fileName(), {QStringLiteral("--local-infile=1")});
    client->waitForFinished(-1);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return std::max(0.0, wall - start);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2)
                                       : QStringLiteral("unknown");
}

void benchmark(int lines, int rounds)
{
    QTemporaryDir root;
    const QString file = root.filePath(QStringLiteral("c/nature.csv"));
    {
        QDir().mkpath(root.filePath(QStringLiteral("c")));
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write the import file");
        for (int i = 0; i < lines; ++i)
            f.write("NY,PAYROLL,2024," + policyNumber(i) + "/001,DEDUCTION,70.00\r\n");
    }
    const QByteArray oneAtATime = lineByLineScript(lines), batched = batchedScript(lines);
    const QByteArray load = loadDataScript(file);
    data::Connection db(params());
    struct Contender
    {
        const char* name;
        std::function<double()> run;
        std::vector<double> seconds;
    };
    std::vector<Contender> all = {
        {"program", [&] { return importSeconds(db, root, lines); }, {}},
        {"load data", [&] { return loadDataSeconds(load); }, {}},
        {"client, a line at a time", [&] { return bench::mysqlClientSeconds(params(), oneAtATime); }, {}},
        {"client, batched", [&] { return bench::mysqlClientSeconds(params(), batched); }, {}},
    };
    // BRANNOCK_BENCH_ONLY: the contenders to run, the starts of their names split by commas ("program" to
    // profile it alone, "program,load" for the goal's pair).
    const QStringList only = QProcessEnvironment::systemEnvironment()
                                 .value(QStringLiteral("BRANNOCK_BENCH_ONLY"))
                                 .split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (!only.isEmpty())
        std::erase_if(all, [&](const Contender& c) {
            return std::none_of(only.begin(), only.end(),
                                [&](const QString& o) { return QString::fromLatin1(c.name).startsWith(o); });
        });
    if (all.empty())
        throw std::runtime_error("BRANNOCK_BENCH_ONLY names no contender");
    std::printf("%d lines, load average before: %s\n", lines, qPrintable(loadAverage()));
    for (int round = 0; round <= rounds; ++round) {
        std::printf(round == 0 ? "  warm-up:" : "  round %d:", round);
        for (std::size_t k = 0; k < all.size(); ++k) {
            Contender& c = all[(k + std::size_t(round)) % all.size()];
            prepare(db, lines);
            const double s = c.run();
            expectPosted(db, lines, c.name);
            if (round > 0)
                c.seconds.push_back(s);
            std::printf(" %s %.3f s;", c.name, s);
            std::fflush(stdout);
        }
        std::printf("\n");
    }
    const double program = median(all[0].seconds);
    std::printf("%d lines, medians of %d rounds: %s %.3f s", lines, rounds, all[0].name, program);
    for (std::size_t k = 1; k < all.size(); ++k) {
        const double m = median(all[k].seconds);
        // Each round's own ratio too: its two runs are next to each other, so a load that comes and
        // goes moves both.
        std::vector<double> ratios;
        for (std::size_t r = 0; r < all[k].seconds.size() && r < all[0].seconds.size(); ++r)
            if (all[k].seconds[r] > 0)
                ratios.push_back(all[0].seconds[r] / all[k].seconds[r]);
        std::printf("; %s %.3f s (program %.2fx, median of the rounds' ratios %.2fx)", all[k].name, m,
                    m > 0 ? program / m : 0.0, median(ratios));
    }
    std::printf("\n%d lines, load average after: %s\n", lines, qPrintable(loadAverage()));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString told = QProcessEnvironment::systemEnvironment().value(QStringLiteral("BRANNOCK_BENCH_RUNS"));
    const int rounds = std::max(1, told.isEmpty() ? 3 : told.toInt());
    std::vector<int> sizes;
    for (int k = 1; k < argc; ++k)
        sizes.push_back(QByteArray(argv[k]).toInt());
    if (sizes.empty())
        sizes = {10'000, 100'000};
    try {
        for (int lines : sizes)
            benchmark(lines, rounds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
