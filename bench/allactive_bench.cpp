// The all-active-members report end to end over a database made by
//
//   bench/make-members DIR b_active 1000000 history
//
// against the mysql client writing the same rows to a file from statements
// that rebuild them on the server. The report runs headless on the quiet
// desktop, whose pauses do not wait: their number, and the seconds they
// stand for, are printed beside the ratio. Each side runs once to warm up,
// then BRANNOCK_BENCH_RUNS times (5 unless told); the medians are compared
// and the two files must hold the same lines. Both sides use the plain
// protocol; BRANNOCK_BENCH_COMPRESSED=1 puts both on the compressed one.
//
//   eval "$(scripts/dbserver env DIR)"; export BRANNOCK_DB_SOCKET ...
//   BRANNOCK_BENCH_DB=b_active build-bench/bench/bench_allactive
#include "data/codegroup.h"
#include "data/data.h"
#include "data/reportfile.h"
#include "data/serverenvironment.h"
#include "members/policyondate.h"
#include "mysqlclient.h"
#include "platform/clock.h"
#include "reports/allactivemembers.h"
#include "reports/reportscreen.h"
#include "reports/runframe.h"
#include "shell/tform1.h"
#include "window.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcessEnvironment>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

const QDate From(2023, 1, 1), To(2024, 1, 31);

QString env(const char* name)
{
    return QProcessEnvironment::systemEnvironment().value(QString::fromLatin1(name));
}

data::ConnectionParams params()
{
    data::ConnectionParams p = data::privateServerParams(env("BRANNOCK_BENCH_DB"));
    p.compressed = env("BRANNOCK_BENCH_COMPRESSED") == QLatin1String("1");
    return p;
}

/** The main window of a head-office operator with every right, the report asked for 2023 to 31 January 2024. */
struct Window : bench::Window
{
    Window()
    {
        form.db().open(params());
        form.login.UserName = QStringLiteral("Bench");
        form.login.UserBranch = QStringLiteral("Head Office");
        form.login.SecureString = QString(200, QLatin1Char('1'));
        QDir(root.path()).mkpath(paths.toLocal(QStringLiteral("c:\\reports")));
        reports::ReportScreen& s = *form.Report;
        s.ActiveFrom.setDateTime(QDateTime(From, QTime(10, 15)));
        s.ActiveTo.setDateTime(QDateTime(To, QTime(10, 15)));
        s.ActivePol.setChecked(true);
    }
    /** Runs the report; returns its seconds and leaves its file as the only one. */
    double run(QString& file)
    {
        QDir reportsDir(paths.toLocal(QStringLiteral("c:\\reports")));
        for (const QString& f : reportsDir.entryList(QDir::Files))
            reportsDir.remove(f);
        static const reports::RunRow rows[] = {
            {&reports::ReportScreen::ActivePol, "All active policies    from", 9, &reports::AllActiveMembers}};
        const auto start = std::chrono::steady_clock::now();
        form.Report->runReports(reports::RunKind::Policies, rows);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const QStringList made = reportsDir.entryList(QDir::Files);
        file = made.isEmpty() ? QString() : reportsDir.filePath(made.first());
        return seconds;
    }
};

QByteArray quoted(const QString& text)
{
    return "'" + text.toUtf8().replace("'", "''") + "'";
}

/**
 * The report's rows rebuilt by the server in one statement: the earliest
 * movement of each kind after the day and after the start (window
 * numbering), the dependants and claims counted per number, the code
 * descriptions and the cover of the plans the code list holds.
 */
QByteArray clientScript(data::Connection& db)
{
    QByteArray cover = "CASE";
    for (const data::CodeRow& row : data::LoadCodeGroup(db, {33}, data::CodeOrder::TableOrder))
        cover += " WHEN BINARY plan_desc = " + quoted(row.description) + " THEN IF(method = 'Pensioners', "
            + quoted(members::PlanCover(row.description, QStringLiteral("Pensioners"))) + ", "
            + quoted(members::PlanCover(row.description, QStringLiteral("Cash"))) + ")";
    cover += " ELSE '000000000000000000000000' END";
    const QByteArray from = "'" + From.toString(Qt::ISODate).toLatin1() + "'";
    const QByteArray to = "'" + To.toString(Qt::ISODate).toLatin1() + "'";
    return "WITH mv AS (SELECT m.LidNo, m.LidBeweegKode AS k, m.Prev AS prev, m.currprem AS prem, "
           "m.BeweegDatum > " + to + " AS late, ROW_NUMBER() OVER (PARTITION BY m.LidNo, m.LidBeweegKode, "
           "m.BeweegDatum > " + to + " ORDER BY m.BeweegDatum, m.tranid) AS n FROM lidbeweeg m "
           "WHERE m.LidBeweegKode IN ('2', '3') AND m.BeweegDatum > " + from + "), "
           "firsts AS (SELECT LidNo, MAX(k = '2') AS has_plan, MAX(k = '3') AS has_status, "
           "MAX(IF(k = '2' AND late, prev, NULL)) AS plan_prev, MAX(IF(k = '2' AND late, prem, NULL)) AS plan_late, "
           "MAX(IF(k = '2' AND NOT late, prem, NULL)) AS plan_early, MAX(IF(k = '3' AND late, prev, NULL)) AS status_prev, "
           "MAX(IF(k = '3' AND late, prem, NULL)) AS status_late, MAX(IF(k = '3' AND NOT late, prem, NULL)) AS status_early "
           "FROM mv WHERE n = 1 GROUP BY LidNo), "
           "deps AS (SELECT d.lidno, SUM(IF(BINARY d.`status` IN ('FULLY PAID UP', 'ACTIVE', 'RE-JOINED'), "
           "COALESCE(d.StatusDate, '1899-12-30') <= " + to + ", COALESCE(d.StatusDate, '1899-12-30') > " + to + ")) AS n "
           "FROM afhank d WHERE d.joindate < " + to + " GROUP BY d.lidno), "
           "cl AS (SELECT LidNo, COUNT(*) AS n, SUM(ClaimDate < '2015-09-30') AS early FROM claims GROUP BY LidNo), "
           "pol AS (SELECT l.*, f.has_plan, f.has_status, f.plan_prev, f.plan_late, f.plan_early, f.status_prev, "
           "f.status_late, f.status_early, COALESCE(deps.n, 0) AS counted, COALESCE(cl.n, 0) AS claims_all, "
           "COALESCE(cl.early, 0) AS claims_early, "
           "IF(l.`status` IN ('3', '4', '8', '9'), IF(COALESCE(f.has_status, 0) = 0, 'A', 'B'), 'C') AS path, "
           "COALESCE(f.plan_prev, l.lidtipe) AS plan "
           "FROM lededata l LEFT JOIN firsts f ON f.LidNo = l.lidno LEFT JOIN deps ON deps.lidno = l.lidno "
           "LEFT JOIN cl ON cl.LidNo = l.lidno WHERE l.joindat < " + to + " AND (l.`status` IN ('3', '4', '8', '9') "
           "OR (l.`status` IN ('6', '7') AND l.datadr > '2008-06-01'))), "
           "dated AS (SELECT pol.*, CASE path WHEN 'A' THEN `status` WHEN 'B' THEN COALESCE(status_prev, `status`) "
           "ELSE COALESCE(status_prev, '0') END AS on_status, CASE path WHEN 'A' THEN COALESCE(plan_late, initialpayment) "
           "WHEN 'B' THEN IF(has_plan, COALESCE(plan_early, plan_late), COALESCE(status_early, status_late)) "
           "ELSE COALESCE(plan_late, status_late, initialpayment) END AS premium FROM pol), "
           "named AS (SELECT dated.*, COALESCE(p.d, plan) AS plan_desc, COALESCE(b.d, '') AS method, "
           "COALESCE(o.d, '') AS org FROM dated "
           "LEFT JOIN (SELECT CAST(GenericID AS CHAR) AS c, MIN(GenericDescriptionENG) AS d FROM generics "
           "WHERE GenGroupID = 33 GROUP BY GenericID) p ON p.c = dated.plan "
           "LEFT JOIN (SELECT CAST(GenericID AS CHAR) AS c, MIN(GenericDescriptionENG) AS d FROM generics "
           "WHERE GenGroupID = 3 GROUP BY GenericID) b ON b.c = dated.betmet "
           "LEFT JOIN (SELECT CAST(GenericID AS CHAR) AS c, MIN(GenericDescriptionENG) AS d FROM generics "
           "WHERE GenGroupID = 32 GROUP BY GenericID) o ON o.c = dated.orgid "
           "WHERE on_status IN ('3', '4', '8', '9')) "
           "SELECT CONCAT_WS(' , ', lidno, plan_desc, ELT(FIELD(on_status, '3', '4', '8', '9'), 'ACTIVE', "
           "'FULLY PAID UP', 'RE-JOINED', 'SUSPENDED'), ini, sur, idno, IF(path = 'B', aantafh, counted), org, pobox, "
           "street, city, zip, opmaak, method, DATE_FORMAT(COALESCE(datadr, '1899-12-30'), '%d/%m/%Y')), "
           "DATE_FORMAT(COALESCE(bettot, '1899-12-30'), '%d/%m/%Y'), premium, IF(path = 'A', claims_all, claims_early), "
           + cover + ", CONCAT(DAY(COALESCE(gebdat, '1899-12-30')), '/', MONTH(COALESCE(gebdat, '1899-12-30')), '/', "
           "YEAR(COALESCE(gebdat, '1899-12-30'))), ABS(DATEDIFF(COALESCE(aanstdat, '1899-12-30'), "
           "COALESCE(gebdat, '1899-12-30'))) * 4 DIV 1461 FROM named ORDER BY tranid;\n";
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

/** The report file's lines without its header, as text. */
QByteArrayList programLines(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArrayList lines = data::FromWindows1252(f.readAll()).toUtf8().split('\n');
    if (!lines.isEmpty())
        lines.removeFirst();
    for (QByteArray& l : lines)
        if (l.endsWith('\r'))
            l.chop(1);
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

/** The client's lines, the tab between the fifteen fields joined by the server and the other six made a ",". */
QByteArrayList clientLines(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArrayList lines = f.readAll().split('\n');
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray& l : lines)
        l.replace('\t', ',');
    return lines;
}

} // namespace

int main(int argc, char** argv)
{
    platform::NameSystemZoneOnce(); // as the program's own start-up does
    QGuiApplication app(argc, argv);
    const int runs = std::max(1, env("BRANNOCK_BENCH_RUNS").isEmpty() ? 5 : env("BRANNOCK_BENCH_RUNS").toInt());
    Window w;
    const QByteArray script = clientScript(w.form.db());
    const QString clientFile = QDir(w.root.path()).filePath(QStringLiteral("client.tsv"));

    QString programFile;
    w.run(programFile); // warm-up of both
    bench::mysqlClientSeconds(params(), script, clientFile);
    const int pausesPerRun = w.desktop.pauses();
    const qint64 pacedMsPerRun = w.desktop.pausedMs();

    std::vector<double> program, client;
    for (int i = 0; i < runs; ++i) {
        program.push_back(w.run(programFile));
        client.push_back(bench::mysqlClientSeconds(params(), script, clientFile));
    }
    const QByteArrayList ours = programLines(programFile);
    const QByteArrayList theirs = clientLines(clientFile);
    qsizetype differ = 0;
    for (qsizetype i = 0; i < std::max(ours.size(), theirs.size()); ++i)
        if (i >= ours.size() || i >= theirs.size() || ours[i] != theirs[i]) {
            if (differ++ < 3)
                std::printf("line %lld differs:\n  program: %s\n  client:  %s\n", static_cast<long long>(i + 1),
                            i < ours.size() ? ours[i].constData() : "(none)",
                            i < theirs.size() ? theirs[i].constData() : "(none)");
        }
    const double p = median(program), c = median(client);
    std::printf("all active members, %s protocol: %lld lines; program %.3f s, mysql client %.3f s (medians of %d), "
                "ratio %.2f\n",
                params().compressed ? "compressed" : "plain", static_cast<long long>(ours.size()), p, c, runs,
                c > 0 ? p / c : 0.0);
    std::printf("files: %s (%lld lines differ)\n", differ == 0 ? "the same" : "DIFFER", static_cast<long long>(differ));
    std::printf("pauses: %d a run, standing for %d s (%.1f h) at the workstation; paced here to %.1f s\n", pausesPerRun,
                pausesPerRun, pausesPerRun / 3600.0, pacedMsPerRun / 1000.0);
    return differ == 0 ? 0 : 1;
}
