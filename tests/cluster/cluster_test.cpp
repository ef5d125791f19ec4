// Branch counters, and a vehicle's event numbers kept in its own row, on a
// Galera cluster, where every node takes writes and a commit that conflicts
// with one made on another node is refused. The same
// races run against the single test server and against a private two-node
// cluster that this program starts for itself (scripts/dbserver cluster-start)
// with the node settings docs/site.md gives a site, over TLS: its second node
// joins empty and gets the data by the page's encrypted state transfer.
#include "support/dbfixture.h"
#include "support/dbserverscript.h"

#include "data/branchcounter.h"
#include "data/data.h"
#include "data/schemaupgrade.h"
#include "data/serverenvironment.h"
#include "fleet/generatorruns.h"
#include "fleet/vehiclescreen.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

using data::BranchCounter;
using data::TakeBranchCounter;

namespace {

const QString kBranch = QStringLiteral("Korvash");

[[noreturn]] void fail(const QString& why)
{
    throw std::runtime_error(why.toStdString());
}

QString dbserver()
{
    return QStringLiteral(BRANNOCK_SOURCE_DIR "/scripts/dbserver");
}

QString runDbserver(const QStringList& arguments)
{
    return testsupport::runDbserver(dbserver(), arguments);
}

/** The node settings of docs/site.md: the first ini block of its cluster section. */
QString siteNodeSettings()
{
    QFile page(QStringLiteral(BRANNOCK_SOURCE_DIR "/docs/site.md"));
    if (!page.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1").arg(page.fileName()));
    const QString text = QString::fromUtf8(page.readAll());
    const qsizetype section = text.indexOf(QStringLiteral("\n## A MariaDB Galera cluster"));
    const qsizetype open = section < 0 ? -1 : text.indexOf(QStringLiteral("\n```ini\n"), section);
    const qsizetype close = open < 0 ? -1 : text.indexOf(QStringLiteral("\n```"), open + 8);
    if (close < 0)
        fail(QStringLiteral("docs/site.md has no ini block in its section \"A MariaDB Galera cluster\""));
    return text.mid(open + 8, close - open - 8) + u'\n';
}

/**
 * A private two-node cluster for the whole program, started on first use and
 * stopped when the program ends; its database t_cluster holds the tables the
 * races write.
 */
class PrivateCluster
{
public:
    static PrivateCluster& get()
    {
        static PrivateCluster cluster;
        return cluster;
    }

    /** Node k's settings, answers waited for as long as the program's own (a stalled cluster fails the test). */
    data::ConnectionParams node(int k) const { return data::privateClusterParams(k, QStringLiteral("t_cluster")); }
    void stopNode(int k) { runDbserver({QStringLiteral("stop"), m_dir.filePath(QStringLiteral("node%1").arg(k))}); }
    /** Starts the stopped nodes again; they join with what they missed. */
    void restart() { runDbserver({QStringLiteral("cluster-start"), m_dir.path(), QStringLiteral("2")}); }
    /** What node k's server wrote to its log. */
    QString log(int k) const
    {
        QFile f(m_dir.filePath(QStringLiteral("node%1/error.log").arg(k)));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    ~PrivateCluster()
    {
        QProcess::execute(dbserver(), {QStringLiteral("cluster-stop"), m_dir.path()});
    }

private:
    PrivateCluster()
    {
        if (!m_dir.isValid())
            fail(QStringLiteral("no temporary folder for the cluster"));
        const QString settings = m_dir.filePath(QStringLiteral("site-node.ini"));
        QFile out(settings);
        if (!out.open(QIODevice::WriteOnly) || out.write(siteNodeSettings().toUtf8()) < 0)
            fail(QStringLiteral("cannot write %1").arg(settings));
        out.close();
        runDbserver({QStringLiteral("cluster-start"), m_dir.path(), QStringLiteral("2"), QStringLiteral("--settings"),
                     settings});
        for (const QString& line : runDbserver({QStringLiteral("cluster-env"), m_dir.path()}).split('\n')) {
            const qsizetype eq = line.indexOf('=');
            if (eq > 0)
                qputenv(line.left(eq).toUtf8(), line.mid(eq + 1).toUtf8());
        }
        data::ConnectionParams admin = data::privateClusterParams(1, {});
        data::Connection c(admin);
        c.exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS t_cluster CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci"));
        data::ConnectionParams loader = node(1);
        loader.multiStatements = true;
        data::Connection l(loader);
        for (const char* f : {"01-shared.sql", "05-receipts.sql", "15-fleet.sql"}) {
            QFile file(QDir(QStringLiteral(BRANNOCK_SCHEMA_DIR)).filePath(QString::fromLatin1(f)));
            if (!file.open(QIODevice::ReadOnly))
                fail(QStringLiteral("cannot read %1").arg(file.fileName()));
            l.execScript(QString::fromUtf8(file.readAll()));
        }
    }

    QTemporaryDir m_dir;
};

/** The counter receipt: its number taken and its row written in one transaction. */
qint64 issueReceipt(data::Connection& c)
{
    data::CounterProbe write;
    write.use = [&c](qint64 n) {
        data::Query ins(c, QStringLiteral("INSERT INTO lidkwit (LIDNO, KWITNO, BEDRAG) VALUES ('1', :n, '50')"));
        ins.bind("n", QString::number(n));
        ins.execSql();
    };
    return TakeBranchCounter(c, BranchCounter::NextRec, kBranch, write);
}

enum class Servers { OneServer, TwoNodes };

std::string serversName(const ::testing::TestParamInfo<Servers>& info)
{
    return info.param == Servers::OneServer ? "OneServer" : "TwoNodes";
}

/**
 * Stands in for the random pause after a refused commit, which on the fake
 * clock takes no time: the refused workstation waits until another one has
 * taken a number (or has none left to take), as a pause gives the winner of
 * the conflict time to finish. Nobody sleeps, and the race still runs.
 */
class TakeTurns
{
public:
    long now()
    {
        std::lock_guard lock(m_mutex);
        return m_events;
    }
    void happened()
    {
        {
            std::lock_guard lock(m_mutex);
            ++m_events;
        }
        m_changed.notify_all();
    }
    /**
     * Waits for `events` events after `seen`; not when no other workstation
     * is left to make one, nor when every one left is waiting: then one goes
     * on, as the shortest of their pauses would end first.
     */
    void waitAfter(long seen, long events = 1)
    {
        std::unique_lock lock(m_mutex);
        ++m_waiting;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_events >= seen + events || m_present <= 1 || m_waiting == m_present; });
        --m_waiting;
    }
    void arrive()
    {
        std::lock_guard lock(m_mutex);
        ++m_present;
    }
    /** A workstation's end, an event. */
    void leave()
    {
        {
            std::lock_guard lock(m_mutex);
            --m_present;
            ++m_events;
        }
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    long m_events = 0;
    int m_present = 0;
    int m_waiting = 0;
};

/** A workstation of a race: its own connection, pausing by TakeTurns; its end counts as an event. */
struct Workstation
{
    Workstation(TakeTurns& t, const data::ConnectionParams& p)
        : turns(t)
        , db(p)
    {
        turns.arrive();
        // A longer pause lets more of the others through, as the random
        // pauses do: refused workstations that all came back after the same
        // one event would meet again every time and could run out of tries.
        db.setPause([this](int ms) {
            turns.waitAfter(seen, 1 + ms / 25);
            seen = turns.now();
        });
    }
    ~Workstation() { turns.leave(); }

    /** Runs one take (TakeBranchCounter and what it writes) and tells the others. */
    template <class F>
    qint64 take(F&& f)
    {
        seen = turns.now();
        const qint64 n = f();
        turns.happened();
        return n;
    }

    TakeTurns& turns;
    data::Connection db;
    long seen = 0;
};

/** Runs work(i) for i in 0..count-1, each on a thread of its own; rethrows the first failure. */
void atOnce(int count, const std::function<void(int)>& work)
{
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(count));
    {
        std::vector<std::jthread> threads;
        for (int i = 0; i < count; ++i)
            threads.emplace_back([&, i] {
                try {
                    work(i);
                } catch (...) {
                    failures[std::size_t(i)] = std::current_exception();
                }
            });
    }
    for (const auto& f : failures)
        if (f)
            std::rethrow_exception(f);
}

class ClusterCounterTest : public ::testing::TestWithParam<Servers>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Servers::OneServer)
            m_admin = &testsupport::testDatabase();
        else {
            m_owned = std::make_unique<data::Connection>(PrivateCluster::get().node(1));
            m_admin = m_owned.get();
        }
        db().exec(QStringLiteral("CREATE TABLE IF NOT EXISTS cluster_member ("
                                 "tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY, LIDNO INT NOT NULL, KEY (LIDNO))"));
        for (const char* t : {"branch", "lidkwit", "cluster_member"})
            db().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        data::Query b(db(), QStringLiteral("INSERT INTO branch (branchname, NextRec, nextmember, otherrec) "
                                           "VALUES (:b, '100', '300', '0'), ('Head Office', '500', '1000', '0')"));
        b.bind("b", kBranch);
        b.execSql();
    }

    data::Connection& db() { return *m_admin; }

    /** Workstation w's connection settings: all on the one server, or alternately on the two nodes. */
    data::ConnectionParams workstation(int w) const
    {
        if (GetParam() == Servers::OneServer)
            return testsupport::testServerParams(testsupport::testDatabaseName());
        return PrivateCluster::get().node(1 + w % 2);
    }

    QString counter(const char* column)
    {
        data::Query q(db(), QStringLiteral("SELECT `%1` AS c FROM branch WHERE branchname = :b").arg(QLatin1String(column)));
        q.bind("b", kBranch);
        q.open();
        return q.field("c").asString();
    }

    std::multiset<qint64> receiptNumbers(data::Connection& c)
    {
        data::Query q(c, QStringLiteral("SELECT KWITNO FROM lidkwit"));
        q.open();
        std::multiset<qint64> out;
        for (data::Query& r : q.rows())
            out.insert(r.field("KWITNO").asString().toLongLong());
        return out;
    }

private:
    std::unique_ptr<data::Connection> m_owned;
    data::Connection* m_admin = nullptr;
};

TEST_P(ClusterCounterTest, EightWorkstationsTakingReceiptNumbersAtOnceGetFourHundredDifferentNumbers)
{
    constexpr int workstations = 8, takesEach = 50;
    std::vector<std::vector<qint64>> taken(workstations);
    TakeTurns turns;
    atOnce(workstations, [&](int w) {
        Workstation own(turns, workstation(w));
        for (int i = 0; i < takesEach; ++i)
            taken[std::size_t(w)].push_back(own.take([&] { return issueReceipt(own.db); }));
    });

    std::set<qint64> all;
    for (const auto& t : taken)
        all.insert(t.begin(), t.end());
    ASSERT_EQ(all.size(), std::size_t(workstations * takesEach)) << "no number given twice";
    EXPECT_EQ(*all.begin(), 100);
    EXPECT_EQ(*all.rbegin(), 100 + workstations * takesEach - 1);
    EXPECT_EQ(counter("NextRec"), "500");
    EXPECT_EQ(receiptNumbers(db()), std::multiset<qint64>(all.begin(), all.end())) << "every receipt written once";
}

TEST_P(ClusterCounterTest, EightWorkstationsTakingMemberNumbersAtOnceWriteEveryNumberOnce)
{
    // The seven numbers below the counter are in use, as they are once a
    // branch has been running: the probe then counts on from the counter.
    for (int n = 293; n < 300; ++n) {
        data::Query q(db(), QStringLiteral("INSERT INTO cluster_member (LIDNO) VALUES (:n)"));
        q.bind("n", n);
        q.execSql();
    }
    constexpr int workstations = 8, takesEach = 50;
    TakeTurns turns;
    atOnce(workstations, [&](int w) {
        Workstation ws(turns, workstation(w));
        data::Connection& own = ws.db;
        for (int i = 0; i < takesEach; ++i) {
            data::CounterProbe probe = data::memberNumberProbe([&own](qint64 candidate) {
                data::Query q(own, QStringLiteral("SELECT 1 FROM cluster_member WHERE LIDNO = :n LOCK IN SHARE MODE"));
                q.bind("n", candidate);
                q.open();
                return !q.eof();
            });
            probe.use = [&own](qint64 n) {
                data::Query ins(own, QStringLiteral("INSERT INTO cluster_member (LIDNO) VALUES (:n)"));
                ins.bind("n", n);
                ins.execSql();
            };
            ws.take([&] { return TakeBranchCounter(own, BranchCounter::nextmember, kBranch, probe); });
        }
    });

    data::Query q(db(), QStringLiteral("SELECT COUNT(*) AS n, COUNT(DISTINCT LIDNO) AS d, MIN(LIDNO) AS lo, "
                                       "MAX(LIDNO) AS hi FROM cluster_member WHERE LIDNO >= 300"));
    q.open();
    EXPECT_EQ(q.field("n").asInt(), workstations * takesEach);
    EXPECT_EQ(q.field("d").asInt(), workstations * takesEach);
    EXPECT_EQ(q.field("lo").asInt(), 300);
    EXPECT_EQ(q.field("hi").asInt(), 300 + workstations * takesEach - 1);
    EXPECT_EQ(counter("nextmember"), QString::number(300 + workstations * takesEach));
}

TEST_P(ClusterCounterTest, EightWorkstationsSavingEventsOfOneVehicleAtOnceNumberEveryEventApart)
{
    for (const char* t : {"vehicle", "vehlog"})
        db().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    db().exec(QStringLiteral("INSERT INTO vehicle (RegNr, nextref) VALUES ('CL 1', '7')"));
    constexpr int workstations = 8, savesEach = 10;
    TakeTurns turns;
    atOnce(workstations, [&](int w) {
        Workstation own(turns, workstation(w));
        for (int i = 0; i < savesEach; ++i)
            own.take([&] {
                return fleet::InsertVehicleEvent(own.db,
                                                 {QStringLiteral("CL 1"), QStringLiteral("Tyres"),
                                                  QStringLiteral("Worn %1.%2").arg(w).arg(i), QString(),
                                                  QStringLiteral("Workstation %1").arg(w)},
                                                 2026)
                    .size();
            });
    });

    data::Query q(db(), QStringLiteral("SELECT refnr FROM vehlog"));
    q.open();
    std::multiset<QString> refs;
    for (data::Query& r : q.rows())
        refs.insert(r.field("refnr").asString());
    std::multiset<QString> expected;
    for (int n = 7; n < 7 + workstations * savesEach; ++n)
        expected.insert(QStringLiteral("CL 1/2026/%1").arg(n));
    EXPECT_EQ(refs, expected) << "every event saved once, no number given twice";
    data::Query next(db(), QStringLiteral("SELECT nextref FROM vehicle"));
    next.open();
    EXPECT_EQ(next.field("nextref").asString(), QString::number(7 + workstations * savesEach));
}

TEST_P(ClusterCounterTest, TwoWorkstationsEndingOneOpenGeneratorRunAtOnceCountItOnce)
{
    for (const char* t : {"generat", "genevent"})
        db().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    db().exec(QStringLiteral("INSERT INTO generat (assetnr, runmin, fuelingen) VALUES ('GEN-CL, \"Saltrey\"', '0', '4')"));
    data::Query id(db(), QStringLiteral("SELECT tranid FROM generat"));
    id.open();
    const QString generator = id.field("tranid").asString();
    const QDateTime opened(QDate(2026, 5, 4), QTime(6, 30));
    constexpr int rounds = 20;
    for (int round = 0; round < rounds; ++round) {
        db().exec(QStringLiteral("UPDATE generat SET laststart = '2026-05-04 06:30:00'"));
        std::atomic<int> ended{0};
        TakeTurns turns;
        atOnce(2, [&](int w) {
            Workstation own(turns, workstation(w));
            fleet::GeneratorRun run;
            run.generator = generator;
            run.opened = opened;
            run.start = opened;
            run.end = opened.addSecs(45 * 60);
            run.startAuth = QStringLiteral("A-%1").arg(round);
            run.user = QStringLiteral("Workstation %1").arg(w);
            ended += int(own.take([&] { return qint64(fleet::EndGeneratorRun(own.db, run)); }));
        });
        EXPECT_EQ(ended.load(), 1) << "round " << round;
    }
    data::Query q(db(), QStringLiteral("SELECT runmin, (SELECT COUNT(*) FROM genevent) AS events FROM generat"));
    q.open();
    EXPECT_EQ(q.field("runmin").asString(), QString::number(45 * rounds));
    EXPECT_EQ(q.field("events").asInt(), rounds) << "one \"RUN\" event a run";
}

INSTANTIATE_TEST_SUITE_P(Servers, ClusterCounterTest, ::testing::Values(Servers::OneServer, Servers::TwoNodes),
                         serversName);

// The page's settings as the nodes run them: the second node got the data by
// rsync through stunnel, verifying the other node's certificate, and the nodes
// replicate over TLS; a commit on one is read on the other.
TEST(TwoNodesWithTheSitePagesSettings, TheSecondNodeJoinedByAnEncryptedCopyAndTheNodesSpeakTls)
{
    PrivateCluster& cluster = PrivateCluster::get();
    const QString joined = cluster.log(2);
    EXPECT_TRUE(joined.contains(QStringLiteral("rsync SST completed on joiner"))) << joined.right(3000).toStdString();
    EXPECT_TRUE(joined.contains(QStringLiteral("Using stunnel for SSL encryption")));
    EXPECT_TRUE(joined.contains(QStringLiteral("ssl-mode='VERIFY_CA'")));
    for (int k : {1, 2}) {
        SCOPED_TRACE(k);
        data::Connection node(cluster.node(k));
        data::Query q(node, QStringLiteral("SELECT @@wsrep_provider_options AS o, @@wsrep_sync_wait AS w, "
                                           "@@innodb_lock_wait_timeout AS t, @@wsrep_sst_method AS m"));
        q.open();
        EXPECT_TRUE(q.field("o").asString().contains(QStringLiteral("socket.ssl = YES")));
        EXPECT_EQ(q.field("w").asInt(), 3);
        EXPECT_EQ(q.field("t").asInt(), 10);
        EXPECT_EQ(q.field("m").asString(), "rsync");
    }
    data::Connection one(cluster.node(1)), two(cluster.node(2));
    one.exec(QStringLiteral("DELETE FROM branch WHERE branchname = 'Saltrey'"));
    data::Query add(one, QStringLiteral("INSERT INTO branch (branchname, BranchTel) VALUES ('Saltrey', :tel)"));
    add.bind("tel", QStringLiteral("013 555 'o2'")).execSql();
    data::Query seen(two, QStringLiteral("SELECT BranchTel FROM branch WHERE branchname = 'Saltrey'"));
    seen.open();
    ASSERT_FALSE(seen.eof());
    EXPECT_EQ(seen.field("BranchTel").asString(), "013 555 'o2'");
    one.exec(QStringLiteral("DELETE FROM branch WHERE branchname = 'Saltrey'"));
}

TEST(TwoNodesUpgrade, AClusterNodeHoldsNoUpgradeLockAndSaysSo)
{
    data::Connection node(PrivateCluster::get().node(1));
    QStringList said;
    {
        const data::schemaupgrade::UpgradeLock lock(node, [&](const QString& line) { said << line; });
    }
    EXPECT_EQ(said, QStringList{QStringLiteral("no lock     a cluster node holds no upgrade lock: run one upgrade at a time")});
}

// Refusals made on purpose: while a take on node 1 holds the counter row, a
// write to the same row commits on node 2, so node 1's commit is refused.
class TwoNodesRefusalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_node1 = std::make_unique<data::Connection>(PrivateCluster::get().node(1));
        m_node2 = std::make_unique<data::Connection>(PrivateCluster::get().node(2));
        for (const char* t : {"branch", "lidkwit"})
            m_node1->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        data::Query b(*m_node1, QStringLiteral("INSERT INTO branch (branchname, NextRec, otherrec) VALUES (:b, '100', '0')"));
        b.bind("b", kBranch);
        b.execSql();
        m_node1->setPause([this](int ms) { pauses.push_back(ms); });
    }

    /** A probe whose use(), for the first `refusals` tries, commits a write to the counter's row on node 2. */
    data::CounterProbe conflicting(int refusals)
    {
        data::CounterProbe p;
        p.use = [this, refusals](qint64) {
            if (tries++ >= refusals)
                return;
            data::Query other(*m_node2, QStringLiteral("UPDATE branch SET otherrec = otherrec + 1 WHERE branchname = :b"));
            other.bind("b", kBranch);
            other.execSql();
        };
        return p;
    }

    QString column(const char* name)
    {
        data::Query q(*m_node1, QStringLiteral("SELECT `%1` AS c FROM branch WHERE branchname = :b").arg(QLatin1String(name)));
        q.bind("b", kBranch);
        q.open();
        return q.field("c").asString();
    }

    std::unique_ptr<data::Connection> m_node1, m_node2;
    std::vector<int> pauses;
    int tries = 0;
};

TEST_F(TwoNodesRefusalTest, RefusedCommitIsTakenAgainAfterAPause)
{
    EXPECT_EQ(TakeBranchCounter(*m_node1, BranchCounter::NextRec, kBranch, conflicting(2)), 100);
    EXPECT_EQ(tries, 3);
    ASSERT_EQ(pauses.size(), 2u);
    for (int ms : pauses) {
        EXPECT_GE(ms, 5);
        EXPECT_LT(ms, 200);
    }
    EXPECT_EQ(column("NextRec"), "101");
    EXPECT_EQ(column("otherrec"), "2") << "node 2's writes stand";
}

TEST_F(TwoNodesRefusalTest, CommitRefusedMoreTimesThanTheTriesAllowReachesTheCallerAsItIs)
{
    try {
        TakeBranchCounter(*m_node1, BranchCounter::NextRec, kBranch, conflicting(1000));
        FAIL() << "a number was given though every commit was refused";
    } catch (const data::DatabaseError& e) {
        EXPECT_TRUE(e.isRefusedCommit()) << e.errorNumber() << " " << e.message().toStdString();
    }
    EXPECT_EQ(tries, data::CounterTries);
    EXPECT_EQ(pauses.size(), std::size_t(data::CounterTries - 1));
    EXPECT_EQ(column("NextRec"), "100") << "no number was taken";
}

TEST(TwoNodesLosingANode, EveryCommittedReceiptIsOnTheSurvivorAndNoNumberIsGivenTwice)
{
    PrivateCluster& cluster = PrivateCluster::get();
    {
        data::Connection c(cluster.node(1));
        for (const char* t : {"branch", "lidkwit"})
            c.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        data::Query b(c, QStringLiteral("INSERT INTO branch (branchname, NextRec) VALUES (:b, '100')"));
        b.bind("b", kBranch);
        b.execSql();
    }

    constexpr int workstations = 4, survivorTakes = 60, takesBeforeTheStop = 40;
    std::mutex m;
    std::condition_variable enoughTaken;
    int taken = 0;
    std::vector<std::vector<qint64>> committed(workstations);
    std::vector<QString> lastError(workstations);
    std::atomic<bool> stopped{false};
    bool workstationsDone = false;

    std::jthread stopper([&] {
        std::unique_lock lock(m);
        enoughTaken.wait(lock, [&] { return taken >= takesBeforeTheStop || workstationsDone; });
        lock.unlock();
        cluster.stopNode(2);
        stopped = true;
    });
    // Also when a workstation fails early: the stopper would otherwise wait, and the test with it, for good.
    struct Done
    {
        std::mutex& m;
        std::condition_variable& cv;
        bool& done;
        ~Done()
        {
            {
                std::lock_guard lock(m);
                done = true;
            }
            cv.notify_all();
        }
    };
    {
        const Done done{m, enoughTaken, workstationsDone};
        TakeTurns turns;
        atOnce(workstations, [&](int w) {
            const int node = 1 + w % 2;
            Workstation own(turns, cluster.node(node));
            // Node 2's workstations go on until their node is gone; node 1's take a fixed number.
            for (int i = 0; node == 2 || i < survivorTakes; ++i) {
                try {
                    committed[std::size_t(w)].push_back(own.take([&] { return issueReceipt(own.db); }));
                } catch (const data::DatabaseError& e) {
                    lastError[std::size_t(w)] = e.message();
                    if (node == 2)
                        return; // the standard error: this workstation logs in again elsewhere
                    throw;
                }
                {
                    std::lock_guard lock(m);
                    ++taken;
                }
                enoughTaken.notify_all();
            }
        });
    }
    stopper.join();
    ASSERT_TRUE(stopped);

    data::Connection survivor(cluster.node(1));
    data::Query q(survivor, QStringLiteral("SELECT KWITNO FROM lidkwit"));
    q.open();
    std::multiset<qint64> stored;
    for (data::Query& r : q.rows())
        stored.insert(r.field("KWITNO").asString().toLongLong());
    std::set<qint64> distinct(stored.begin(), stored.end());
    EXPECT_EQ(distinct.size(), stored.size()) << "no receipt number twice";

    std::set<qint64> all;
    for (int w = 0; w < workstations; ++w) {
        for (qint64 n : committed[std::size_t(w)]) {
            EXPECT_TRUE(stored.count(n)) << "receipt " << n << " committed on node " << 1 + w % 2 << " is lost";
            EXPECT_TRUE(all.insert(n).second) << "receipt " << n << " given twice";
        }
    }
    EXPECT_EQ(committed[0].size(), std::size_t(survivorTakes));
    EXPECT_EQ(committed[2].size(), std::size_t(survivorTakes));
    EXPECT_FALSE(lastError[1].isEmpty()) << "node 2's workstations got the standard error";
    EXPECT_FALSE(lastError[3].isEmpty());

    cluster.restart(); // for the tests that may run after this one
}

} // namespace
