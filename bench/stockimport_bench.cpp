// The stock import of an inventory file of 20,000 records into a `stock` of
// 20,000 rows at one branch: 15,000 records of codes the branch holds (their
// figure replaced) and 5,000 new codes (a row made for each), read from the
// file through the stock screen's "Start"; beside it the mysql client
// sending the same statements on the same server. Run against any database
// created from schema/, with the server's settings as scripts/dbserver env
// prints them:
//
//   BRANNOCK_BENCH_DB=b_stock build/bench/bench_stockimport
//
// The benchmark replaces the stock in that database.
#include "batchrows.h"
#include "data/data.h"
#include "data/serverenvironment.h"
#include "mysqlclient.h"
#include "platform/textfile.h"
#include "shell/tform1.h"
#include "stock/stockscreen.h"
#include "stock/stockscreens.h"
#include "window.h"

#include <QDir>
#include <QProcessEnvironment>

#include <benchmark/benchmark.h>

namespace {

constexpr int StockRows = 20000, Records = 20000, NewCodes = 5000;
const char* const Branch = "Korvash";

data::ConnectionParams params()
{
    return data::privateServerParams(QProcessEnvironment::systemEnvironment().value(QStringLiteral("BRANNOCK_BENCH_DB")));
}

QString heldCode(int i) { return QStringLiteral("IT%1").arg(i, 5, 10, QLatin1Char('0')); }
QString newCode(int i) { return QStringLiteral("NW%1").arg(i, 5, 10, QLatin1Char('0')); }
/** Record r's code: the new codes first, then codes the branch holds. */
QString recordCode(int r) { return r < NewCodes ? newCode(r) : heldCode(r); }

void prepare(data::Connection& db)
{
    db.exec(QStringLiteral("DELETE FROM stock"));
    bench::fillInBatches(db, StockRows,
         QStringLiteral("INSERT INTO stock (stockcode, description, branch, onhand) VALUES "),
         QStringLiteral("(:code, :desc, :branch, '7')"), [](data::Query& q, const QString& p, int i) {
             q.bind(p + QLatin1String("code"), heldCode(i))
                 .bind(p + QLatin1String("desc"), QStringLiteral("Item %1").arg(i))
                 .bind(p + QLatin1String("branch"), QString::fromLatin1(Branch));
         });
    db.exec(QStringLiteral("ANALYZE TABLE stock"));
}

/** Back to the prepared rows: the new codes gone, the figures 7. */
void reset(data::Connection& db)
{
    db.exec(QStringLiteral("DELETE FROM stock WHERE stockcode LIKE 'NW%'"));
    db.exec(QStringLiteral("UPDATE stock SET onhand = '7'"));
}

QStringList inventoryLines()
{
    QStringList lines;
    for (int n = 1; n <= 9; ++n)
        lines << QStringLiteral("Inventory heading %1").arg(n);
    for (int r = 0; r < Records; ++r)
        lines << QStringLiteral("%1,Each,0,0,%2,0").arg(recordCode(r)).arg(r % 50)
              << QStringLiteral("\"Item %1\"").arg(r);
    return lines;
}

bool prepared = false;

struct Window : bench::Window
{
    Window()
    {
        form.db().open(params());
        if (!prepared) {
            prepare(form.db());
            prepared = true;
        }
        form.login.UserName = QStringLiteral("Bench");
        form.login.UserBranch = QStringLiteral("Head Office");
        form.login.SecureString = QString(200, QLatin1Char('1'));
        QDir(root.path()).mkpath(QStringLiteral("c"));
        platform::TextFile::write(paths, QStringLiteral("c:\\korinv.txt"), inventoryLines());
    }
    stock::StockScreen& s() { return form.stockScreens->StockMain; }
};

void BM_StockImport(benchmark::State& state)
{
    Window w;
    w.s().ComboBox28.setItems({QString::fromLatin1(Branch)});
    w.s().ComboBox28.setText(QString::fromLatin1(Branch));
    for (auto _ : state) {
        state.PauseTiming();
        reset(w.form.db());
        state.ResumeTiming();
        w.s().StartImpClick();
    }
    state.counters["records"] = Records;
}
BENCHMARK(BM_StockImport)->Unit(benchmark::kMillisecond)->Iterations(3);

// The import's statements as literals (codes made by this program).
QByteArray importScript()
{
    QByteArray script;
    const QByteArray branch = Branch;
    for (int r = 0; r < Records; ++r) {
        const QByteArray code = recordCode(r).toLatin1();
        const QByteArray figure = QByteArray::number(r % 50);
        script += "UPDATE stock SET onhand = '" + figure + "' WHERE stockcode = '" + code + "' AND branch = '" + branch
                  + "';\n";
        if (r < NewCodes)
            script += "START TRANSACTION;\nSELECT tranid FROM stock WHERE stockcode = '" + code + "' AND branch = '"
                      + branch + "' FOR UPDATE;\nINSERT INTO stock (stockcode, description, onhand, creator, branch, "
                      "built, SellPrice, BuyPrice) VALUES ('" + code + "', 'Item " + QByteArray::number(r) + "', '"
                      + figure + "', 'Bench', '" + branch + "', 'N', '1', '1');\nCOMMIT;\n";
    }
    return script;
}

void BM_MysqlClientStockImport(benchmark::State& state)
{
    data::Connection db(params());
    if (!prepared) {
        prepare(db);
        prepared = true;
    }
    const QByteArray script = importScript();
    for (auto _ : state) {
        reset(db);
        state.SetIterationTime(bench::mysqlClientSeconds(params(), script));
    }
    state.counters["records"] = Records;
}
BENCHMARK(BM_MysqlClientStockImport)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
