// The underwriter's policy bordereau end to end over a database made by
//
//   bench/make-members DIR b_bord 100000 history
//
// against the mysql client sending the same statements (the counts, the code
// groups, every chunk of policies with its movements and dependants, for
// both passes) and writing their rows to a file. The run goes through the
// System Admin panel's run frame on the quiet desktop, whose pauses do not
// wait: their number, and the seconds they stand for, are printed beside the
// ratio. Each side runs once to warm up, then BRANNOCK_BENCH_RUNS times (5
// unless told); the medians are compared. Both sides use the plain protocol;
// with BRANNOCK_BENCH_COMPRESSED=1 the compressed one is measured after it
// and printed beside it.
//
//   eval "$(scripts/dbserver env DIR)"; export BRANNOCK_DB_SOCKET ...
//   BRANNOCK_BENCH_DB=b_bord build-bench/bench/bench_bordereau
#include "adminwindow.h"
#include "admin/adminrun.h"
#include "admin/bordereau.h"
#include "admin/systemadminscreen.h"
#include "data/data.h"
#include "data/query.h"
#include "data/serverenvironment.h"
#include "mysqlclient.h"
#include "platform/clock.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcessEnvironment>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

/** The quarter: the movements of the made database lie before and after its end. */
const char Quarter[] = "1", Year[] = "2023";
constexpr int Chunk = 5000;

QString env(const char* name)
{
    return QProcessEnvironment::systemEnvironment().value(QString::fromLatin1(name));
}

data::ConnectionParams params(bool compressed)
{
    data::ConnectionParams p = data::privateServerParams(env("BRANNOCK_BENCH_DB"));
    p.compressed = compressed;
    return p;
}

/** The main window of a head-office operator of AdminOperators on the benchmark's database. */
struct Window : bench::AdminWindow
{
    explicit Window(bool compressed)
        : AdminWindow(params(compressed), QStringLiteral("UnderwriterClientId=BENCH\n"))
    {
        QDir(root.path()).mkpath(paths.toLocal(QStringLiteral("c:\\reports")));
    }
    /** Runs the bordereau; returns its seconds and leaves its file as the only one. */
    double run(QString& file)
    {
        QDir reportsDir(paths.toLocal(QStringLiteral("c:\\reports")));
        for (const QString& f : reportsDir.entryList(QDir::Files))
            reportsDir.remove(f);
        const admin::BordereauPeriod period = *admin::BordereauQuarter(Quarter, Year);
        const auto start = std::chrono::steady_clock::now();
        admin::AdminRun::execute(form, *form.SystemAdmin, QStringLiteral("Export VLM"),
                                 [&](admin::AdminRun& r) { admin::RunBordereau(r, period, Chunk); });
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const QStringList made = reportsDir.entryList(QDir::Files);
        file = made.isEmpty() ? QString() : reportsDir.filePath(made.first());
        return seconds;
    }
};

QByteArray day(const QDate& d)
{
    return "'" + d.toString(Qt::ISODate).toLatin1() + "'";
}

/**
 * The statements the run sends, their values written in: for each pass its
 * count and, chunk by chunk, the policies after the last key read, their
 * movements (first pass) and their dependants. The chunks' keys are those
 * the run finds, read here beforehand.
 */
QByteArray clientScript(data::Connection& db)
{
    const admin::BordereauPeriod period = *admin::BordereauQuarter(Quarter, Year);
    const QByteArray end = day(period.endBound), start = day(period.start);
    const QByteArray firstPass = "l.joindat < " + end + " AND (l.`status` IN ('3', '4', '8', '9') OR "
                                 "(l.`status` IN ('6', '7') AND l.datadr > '2008-09-01'))";
    const QByteArray secondPass = "l.joindat < " + end + " AND l.`status` IN ('6', '7') AND l.datadr > " + end;
    QByteArray script = "SELECT GenGroupID, GenericID, GenericDescriptionENG FROM generics "
                        "WHERE GenGroupID IN (32, 33) ORDER BY tranid;\n";
    for (const QByteArray& selection : {firstPass, secondPass}) {
        const bool first = selection == firstPass;
        script += "SELECT COUNT(*) FROM lededata l WHERE " + selection + ";\n";
        data::Query keys(db, QStringLiteral("SELECT l.tranid FROM lededata l WHERE %1 ORDER BY l.tranid")
                                 .arg(QString::fromLatin1(selection)));
        keys.open();
        std::vector<qint64> ids;
        for (; !keys.eof(); keys.next())
            ids.push_back(keys.field("tranid").asInt64());
        qint64 after = 0;
        for (std::size_t from = 0; from < ids.size(); from += Chunk) {
            const std::size_t to = std::min(ids.size(), from + Chunk) - 1;
            const QByteArray numbers = "(SELECT DISTINCT l.lidno FROM lededata l WHERE l.tranid BETWEEN "
                + QByteArray::number(ids[from]) + " AND " + QByteArray::number(ids[to]) + " AND " + selection + ") c";
            script += "SELECT l.* FROM lededata l WHERE l.tranid > " + QByteArray::number(after) + " AND " + selection
                + " ORDER BY l.tranid LIMIT " + QByteArray::number(Chunk) + ";\n";
            if (first)
                script += "SELECT m.LidNo, m.LidBeweegKode, m.BeweegDatum, m.Prev, m.currprem FROM " + numbers
                    + " STRAIGHT_JOIN lidbeweeg m ON m.LidNo = c.lidno WHERE m.LidBeweegKode IN ('2', '3') "
                      "AND m.BeweegDatum > "
                    + start + " ORDER BY m.BeweegDatum DESC, m.tranid DESC;\n";
            script += "SELECT d.lidno, d.`status`, d.StatusDate, d.verwskap, d.sex, d.gebdat FROM " + numbers
                + " STRAIGHT_JOIN afhank d ON d.lidno = c.lidno WHERE d.joindate < " + end + ";\n";
            after = ids[to];
        }
        // The read that finds no more.
        if (ids.size() % Chunk == 0)
            script += "SELECT l.* FROM lededata l WHERE l.tranid > " + QByteArray::number(after) + " AND " + selection
                + " ORDER BY l.tranid LIMIT " + QByteArray::number(Chunk) + ";\n";
    }
    return script;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

qint64 lineCount(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readAll().count('\n');
}

/** One protocol's medians, the lines each side wrote and the pauses of a run. */
struct Figures
{
    double program = 0, client = 0;
    qint64 lines = 0, clientRows = 0;
    int pauses = 0;
    qint64 pacedMs = 0;
    bool made = false;
};

Figures measure(bool compressed, int runs)
{
    Window w(compressed);
    const QByteArray script = clientScript(w.form.db());
    const QString clientFile = QDir(w.root.path()).filePath(QStringLiteral("client.tsv"));

    QString programFile;
    w.run(programFile); // warm-up of both
    bench::mysqlClientSeconds(params(compressed), script, clientFile);
    Figures f;
    f.pauses = w.desktop.pauses();
    f.pacedMs = w.desktop.pausedMs();

    std::vector<double> program, client;
    for (int i = 0; i < runs; ++i) {
        program.push_back(w.run(programFile));
        client.push_back(bench::mysqlClientSeconds(params(compressed), script, clientFile));
    }
    f.program = median(program);
    f.client = median(client);
    f.lines = lineCount(programFile);
    f.clientRows = lineCount(clientFile);
    f.made = !programFile.isEmpty();
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    platform::NameSystemZoneOnce(); // as the program's own start-up does
    QGuiApplication app(argc, argv);
    const int runs = std::max(1, env("BRANNOCK_BENCH_RUNS").isEmpty() ? 5 : env("BRANNOCK_BENCH_RUNS").toInt());
    const Figures plain = measure(false, runs);
    std::printf("bordereau: %lld lines (header included); program %.2f s, mysql client %.2f s on the same "
                "statements (%lld rows; medians of %d), ratio %.2f",
                static_cast<long long>(plain.lines), plain.program, plain.client,
                static_cast<long long>(plain.clientRows), runs, plain.client > 0 ? plain.program / plain.client : 0.0);
    if (env("BRANNOCK_BENCH_COMPRESSED") == QLatin1String("1")) {
        const Figures packed = measure(true, runs);
        std::printf("; compressed protocol: program %.2f s, mysql client %.2f s, ratio %.2f", packed.program,
                    packed.client, packed.client > 0 ? packed.program / packed.client : 0.0);
    }
    std::printf("\npauses: %d a run, standing for %d s (%.1f min) at the workstation; paced here to %.1f s\n",
                plain.pauses, plain.pauses, plain.pauses / 60.0, plain.pacedMs / 1000.0);
    return plain.made ? 0 : 1;
}
