// The premium increase run "Prem Inc VLM" over 100,000 policies of its
// eight types with two dependants each and 20,000 additional-policy rows:
// the run as the System Admin panel starts it, with its record rows and
// paced pauses (this benchmark's desktop does not wait), beside the same
// statements the run would send one by one without a record, sent by the
// mysql client on the same server. The run leaves the premiums as it finds
// them after the first time, so every iteration does the same work. Run
// against any database created from schema/, with the server's settings as
// scripts/dbserver env prints them:
//
//   BRANNOCK_BENCH_DB=b_prem build/bench/bench_premiums
//
// BRANNOCK_BENCH_MEMBERS sets another number of policies. The benchmark
// replaces the members, dependants, additional policies, premium table and
// admin runs in that database.
#include "admin/adminrun.h"
#include "admin/premiumincrease.h"
#include "data/data.h"
#include "data/serverenvironment.h"
#include "adminwindow.h"
#include "mysqlclient.h"

#include <QHash>
#include <QProcessEnvironment>

#include <benchmark/benchmark.h>


namespace {

constexpr int SlotRows = 20000;

data::ConnectionParams params()
{
    return data::privateServerParams(QProcessEnvironment::systemEnvironment().value(QStringLiteral("BRANNOCK_BENCH_DB")));
}

int members()
{
    bool ok = false;
    const int n = QProcessEnvironment::systemEnvironment().value(QStringLiteral("BRANNOCK_BENCH_MEMBERS")).toInt(&ok);
    return ok && n > 0 ? n : 100000;
}

/** The rows, made by the server from its number sequences. */
void prepare(data::Connection& db)
{
    for (const char* table : {"lededata", "afhank", "extrapol", "tblpremium", "adminrun", "adminrunrow"})
        db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    const QString n = QString::number(members());
    // A quarter pensioners; the types in turn.
    db.exec(QStringLiteral("INSERT INTO lededata (lidno, lidtipe, betmet, `status`, premie, initialpayment) "
                           "SELECT LPAD(seq, 8, '0'), ELT(1 + seq MOD 8, '17', '18', '21', '22', '26', '31', '34', '39'), "
                           "IF(seq MOD 4 = 0, '10', '3'), '3', '50', '50' FROM seq_1_to_%1")
                .arg(n));
    // Two dependants each, one in five cancelled.
    db.exec(QStringLiteral("INSERT INTO afhank (lidno, premie, `status`) "
                           "SELECT LPAD(1 + (seq - 1) DIV 2, 8, '0'), '20', IF(seq MOD 5 = 0, 'CANCELLED', 'ACTIVE') "
                           "FROM seq_1_to_%1")
                .arg(QString::number(2 * members())));
    // Slots 1, 2, 3 and 6 of each row carry four policies; slot 7 one more.
    QStringList carriers, premiums;
    for (int k : {1, 2, 3, 6, 7}) {
        carriers << QStringLiteral("secpol%1").arg(k);
        premiums << QStringLiteral("secpol%1premie").arg(k);
    }
    db.exec(QStringLiteral("INSERT INTO extrapol (mainpol, %1, %2) "
                           "SELECT LPAD(seq, 8, '0'), LPAD(1 + (seq * 5) MOD %3, 8, '0'), "
                           "LPAD(1 + (seq * 5 + 1) MOD %3, 8, '0'), LPAD(1 + (seq * 5 + 2) MOD %3, 8, '0'), "
                           "LPAD(1 + (seq * 5 + 3) MOD %3, 8, '0'), LPAD(1 + (seq * 5 + 4) MOD %3, 8, '0'), "
                           "'50', '50', '50', '50', '50' FROM seq_1_to_%4")
                .arg(carriers.join(QStringLiteral(", ")), premiums.join(QStringLiteral(", ")), n,
                     QString::number(SlotRows)));
    // Each type's main-member and two dependant rows for three organisations.
    db.exec(QStringLiteral("INSERT INTO tblpremium (OrgID, GroupID, MemberTypeID, PremPremium) "
                           "SELECT 1 + seq MOD 3, ELT(1 + (seq DIV 3) MOD 8, '17', '18', '21', '22', '26', '31', '34', "
                           "'39'), ELT(1 + seq DIV 24, '0', '1', '2'), '45' FROM seq_0_to_71"));
    db.exec(QStringLiteral("ANALYZE TABLE lededata, afhank, extrapol, tblpremium"));
}

QByteArray quoted(const QString& text)
{
    return '\'' + text.toLatin1() + '\'';
}

/**
 * The statements of the run as the mysql client would send them, with the
 * premiums the run wrote (it writes the same ones every time), no
 * transaction and no record.
 */
QByteArray clientScript(data::Connection& db)
{
    const admin::PremiumIncreaseRun& run = admin::PremIncVlm();
    QHash<QString, QList<QPair<int, qint64>>> carried; // member -> (slot, extrapol row)
    data::Query carriers(db, QStringLiteral("SELECT tranid, secpol1, secpol2, secpol3, secpol4, secpol5, secpol6 FROM extrapol"));
    for (carriers.open(); !carriers.eof(); carriers.next())
        for (int k = 1; k <= 6; ++k)
            carried[carriers.field(k).asString()].append({k, carriers.field(0).asInt64()});

    QByteArray script;
    data::Query typeMembers(db, QStringLiteral("SELECT tranid, lidno, premie FROM lededata WHERE lidtipe = :type ORDER BY tranid"));
    for (const admin::PremiumIncreaseType& t : run.types) {
        const QByteArray type = quoted(QString::number(t.type));
        script += "SELECT tranid, lidno, premie, initialpayment, betmet FROM lededata WHERE lidtipe = " + type + ";\n";
        script += "UPDATE tblpremium SET PremPremium = " + quoted(QString::number(t.premium)) + " WHERE GroupID = " +
                  type + " AND MemberTypeID = 0;\n";
        for (typeMembers.bind("type", QString::number(t.type)).open(); !typeMembers.eof(); typeMembers.next()) {
            const QString lidno = typeMembers.field("lidno").asString();
            const QByteArray member = quoted(lidno), premium = quoted(typeMembers.field("premie").asString());
            script += "SELECT premie FROM afhank WHERE lidno = " + member +
                      " AND (status = 'ACTIVE' OR status = 'RE-JOINED' OR status = 'SUSPENDED') AND premie > 0;\n";
            script += "UPDATE lededata SET premie = " + premium + ", initialpayment = " + premium +
                      " WHERE tranid = " + QByteArray::number(typeMembers.field("tranid").asInt64()) + ";\n";
            const auto& in = carried.value(lidno);
            for (int k = 1; k <= 6; ++k) {
                script += "SELECT tranid FROM extrapol WHERE secpol" + QByteArray::number(k) + " = " + member + ";\n";
                for (const auto& [slot, row] : in)
                    if (slot == k)
                        script += "UPDATE extrapol SET secpol" + QByteArray::number(k) + "premie = " + premium +
                                  " WHERE tranid = " + QByteArray::number(row) + ";\n";
            }
        }
    }
    return script;
}

void BM_PremIncVlm(benchmark::State& state)
{
    bench::AdminWindow w(params());
    prepare(w.form.db());
    qint64 lastRun = bench::lastRunId(w.form.db());
    w.form.SystemAdmin->Button305Click(); // the premiums as every later run leaves them
    bench::requireFinishedRun(w.form.db(), lastRun, "Prem Inc VLM");
    const QByteArray script = clientScript(w.form.db());
    double program = 0, client = 0;
    for (auto _ : state) {
        lastRun = bench::lastRunId(w.form.db());
        const double one = bench::seconds([&] { w.form.SystemAdmin->Button305Click(); });
        state.SetIterationTime(one);
        bench::requireFinishedRun(w.form.db(), lastRun, "Prem Inc VLM");
        program += one;
        client += bench::mysqlClientSeconds(params(), script);
    }
    data::Query check(w.form.db(), QStringLiteral("SELECT rowsdone FROM adminrun ORDER BY tranid DESC LIMIT 1"));
    check.open();
    state.counters["members"] = members();
    state.counters["changes"] = check.field("rowsdone").asDouble();
    state.counters["client_s"] = client / double(state.iterations());
    state.counters["ratio"] = program / client;
}
BENCHMARK(BM_PremIncVlm)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
