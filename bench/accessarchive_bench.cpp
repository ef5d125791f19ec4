// "MoveAccess" over 200,000 audit rows: the run as the System Admin panel
// starts it (batches by key, one short transaction a row, its paced pauses;
// this benchmark's desktop does not wait), beside the same statements sent
// by the mysql client on the same server and data: each row's delete and
// insert in a transaction of its own, and the batch selects. The rows are
// made again before each side runs. Run against any database created from
// schema/, with the server's settings as scripts/dbserver env prints them:
//
//   BRANNOCK_BENCH_DB=b_access build/bench/bench_accessarchive
//
// BRANNOCK_BENCH_ROWS sets another number of rows. The benchmark replaces
// the audit rows, both archives and the admin runs in that database.
#include "admin/adminrun.h"
#include "admin/archiveruns.h"
#include "data/data.h"
#include "data/serverenvironment.h"
#include "adminwindow.h"
#include "mysqlclient.h"

#include <QProcessEnvironment>

#include <benchmark/benchmark.h>


namespace {

data::ConnectionParams params()
{
    return data::privateServerParams(QProcessEnvironment::systemEnvironment().value(QStringLiteral("BRANNOCK_BENCH_DB")));
}

int rows()
{
    bool ok = false;
    const int n = QProcessEnvironment::systemEnvironment().value(QStringLiteral("BRANNOCK_BENCH_ROWS")).toInt(&ok);
    return ok && n > 0 ? n : 200000;
}

/** The audit rows, made by the server from its number sequence; the archives and runs empty. */
void prepare(data::Connection& db)
{
    for (const char* table : {"accesslog", "accesslogold", "accesslogold1", "adminrun", "adminrunrow"})
        db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    db.exec(QStringLiteral("INSERT INTO accesslog (tranid, `User`, `Date`, `Member`, `Description`, mac) "
                           "SELECT seq, ELT(1 + seq MOD 3, 'ann', 'bob', 'cid'), "
                           "'2015-07-03 08:00:00' + INTERVAL seq SECOND, LPAD(seq MOD 50000, 8, '0'), "
                           "CONCAT('Member viewed : ', seq), 'AA-BB-CC-DD-EE-FF' FROM seq_1_to_%1")
                .arg(rows()));
    db.exec(QStringLiteral("ANALYZE TABLE accesslog"));
}

/** The run's statements as the client sends them, for the rows prepare() makes. */
QByteArray clientScript(data::Connection& db)
{
    QByteArray script;
    data::Query all(db, QStringLiteral("SELECT tranid, `User`, `Date`, `Member`, `Description`, mac FROM accesslog "
                                       "ORDER BY tranid"));
    all.open();
    const auto quoted = [](const QString& text) { return '\'' + text.toUtf8() + '\''; };
    qint64 count = 0, after = 0;
    for (; !all.eof(); all.next()) {
        const qint64 id = all.field("tranid").asInt64();
        if (count++ % admin::AuditMoveBatch == 0)
            script += "SELECT tranid, `User`, `Date`, `Member`, `Description`, mac FROM accesslog WHERE tranid > " +
                      QByteArray::number(after) + " AND tranid < 550531960 ORDER BY tranid LIMIT " +
                      QByteArray::number(admin::AuditMoveBatch) + ";\n";
        after = id;
        script += "START TRANSACTION;\nDELETE FROM accesslog WHERE tranid = " + QByteArray::number(id) + ";\n";
        script += "INSERT INTO accesslogold (`User`, `Date`, `Member`, `Description`, mac) VALUES (" +
                  quoted(all.field("User").asString()) + ", " +
                  quoted(all.field("Date").asDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) + ", " +
                  quoted(all.field("Member").asString()) + ", " + quoted(all.field("Description").asString()) + ", " +
                  quoted(all.field("mac").asString()) + ");\nCOMMIT;\n";
    }
    return script;
}

void BM_MoveAccess(benchmark::State& state)
{
    bench::AdminWindow w(params());
    data::Connection& db = w.form.db();
    prepare(db);
    const QByteArray script = clientScript(db);
    double program = 0, client = 0;
    qint64 moved = 0;
    for (auto _ : state) {
        prepare(db);
        const double one = bench::seconds([&] { w.form.SystemAdmin->MoveAccessClick(); });
        state.SetIterationTime(one);
        bench::requireFinishedRun(db, 0, "MoveAccess");
        program += one;
        data::Query count(db, QStringLiteral("SELECT COUNT(*) AS n FROM accesslogold"));
        count.open();
        moved = count.field("n").asInt64();
        if (moved != rows()) {
            state.SkipWithError("the run did not move every row");
            break;
        }
        prepare(db);
        client += bench::mysqlClientSeconds(params(), script);
    }
    state.counters["rows"] = rows();
    state.counters["client_s"] = client / double(state.iterations());
    state.counters["ratio"] = program / client;
}
BENCHMARK(BM_MoveAccess)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
