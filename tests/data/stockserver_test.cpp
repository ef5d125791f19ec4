// The data layer on a server set up as the distribution sets it up, as a
// branch's administrator finds it: letter case kept in table names
// (lower_case_table_names 0), packets of at most 16 MB, and a time zone of
// its own (-05:00). The program starts one for itself (scripts/dbserver
// start --stock) and stops it at the end.
#include "support/dbfixture.h"
#include "support/dbserverscript.h"
#include "support/workstationzone.h"

#include "data/data.h"
#include "data/schemaupgrade.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace su = data::schemaupgrade;

namespace {

std::string str(const QString& s)
{
    return s.toStdString();
}

const QString kDbserver = QStringLiteral(BRANNOCK_SOURCE_DIR "/scripts/dbserver");

/** The program's own stock server, started on first use and stopped when the program ends. */
class StockServer
{
public:
    static StockServer& get()
    {
        static StockServer server;
        return server;
    }

    data::ConnectionParams params(const QString& database = {}) const
    {
        data::ConnectionParams p;
        p.unixSocket = m_dir.filePath(QStringLiteral("mysqld.sock"));
        p.user = QStringLiteral("brannock");
        p.password = m_password;
        p.database = database;
        p.compressed = false;
        return p;
    }

    ~StockServer() { QProcess::execute(kDbserver, {QStringLiteral("stop"), m_dir.path()}); }

private:
    StockServer()
    {
        if (!m_dir.isValid())
            throw std::runtime_error("no temporary folder for the server");
        testsupport::runDbserver(kDbserver, {QStringLiteral("start"), m_dir.path(), QStringLiteral("--throwaway"),
                                             QStringLiteral("--stock")});
        QFile account(m_dir.filePath(QStringLiteral("account")));
        if (!account.open(QIODevice::ReadOnly))
            throw std::runtime_error("the server's account file cannot be read");
        m_password = QString::fromUtf8(account.readLine()).trimmed();
    }

    QTemporaryDir m_dir;
    QString m_password;
};

const QString kDatabase = QStringLiteral("t_data_stock");

/** A new database on the stock server, made as brannock-upgrade-db makes one. */
class OnStockServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        try {
            static bool made = false;
            if (!made) {
                data::Connection admin(StockServer::get().params());
                admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(kDatabase));
                admin.exec(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci")
                               .arg(kDatabase));
                made = true;
            }
            m_db.open(StockServer::get().params(kDatabase));
            su::upgrade(m_db, QStringLiteral(BRANNOCK_SCHEMA_DIR));
        } catch (const std::exception& e) {
            FAIL() << e.what();
        }
    }

    data::Connection& db() { return m_db; }

    su::Outcome upgrade(const su::Options& options = {})
    {
        m_told.clear();
        return su::upgrade(m_db, QStringLiteral(BRANNOCK_SCHEMA_DIR), options,
                           [this](const QString& line) { m_told << line; });
    }
    QString value(const QString& sql)
    {
        data::Query q(m_db, sql);
        q.open();
        return q.field(0).asString();
    }
    /** The database's tables whose names are not all lower case. */
    QStringList mixedCaseTables()
    {
        data::Query q(m_db, QStringLiteral("SELECT table_name AS t FROM information_schema.tables "
                                           "WHERE table_schema = DATABASE() AND BINARY table_name <> LOWER(table_name)"));
        q.open();
        QStringList names;
        for (; !q.eof(); q.next())
            names << q.field("t").asString();
        std::sort(names.begin(), names.end());
        return names;
    }

    QStringList m_told;

private:
    data::Connection m_db;
};

TEST_F(OnStockServer, keeps_letter_case_in_names_sixteen_mb_packets_and_a_zone_of_its_own)
{
    EXPECT_EQ(value(QStringLiteral("SELECT @@lower_case_table_names")), "0");
    EXPECT_EQ(value(QStringLiteral("SELECT @@GLOBAL.max_allowed_packet")), "16777216");
    EXPECT_EQ(value(QStringLiteral("SELECT @@GLOBAL.time_zone")), "-05:00");
    EXPECT_TRUE(mixedCaseTables().isEmpty()) << str(mixedCaseTables().join(' '));
}

// --- Letter case -------------------------------------------------------------

TEST_F(OnStockServer, tables_of_an_earlier_release_named_in_mixed_case_are_renamed_with_their_rows_and_then_nothing_is_left_to_do)
{
    // The database as an earlier release made it: three tables in mixed case, with rows.
    db().exec(QStringLiteral("RENAME TABLE repattrip TO RepatTrip, accesslogold TO accesslogOld, "
                             "accesslogold1 TO accesslogOld1"));
    data::Query trip(db(), QStringLiteral("INSERT INTO RepatTrip (ClaimNr, RegNr, RouteToColl, Driver) "
                                          "VALUES ('4711', 'KOR 123 GP', :route, :driver)"));
    trip.bind("route", QStringLiteral("N4, then \"old\" road\nto Dravell")).bind("driver", "Sipho O'Brien");
    trip.execSql();
    for (const char* table : {"accesslogOld", "accesslogOld1"}) {
        data::Query row(db(), QStringLiteral("INSERT INTO %1 (`User`, `Date`, `Member`, `Description`, mac) "
                                             "VALUES ('Thandi Mokoena', '2019-05-01 07:08:09', '00012345', :d, "
                                             "'AA-01')")
                                  .arg(QLatin1String(table)));
        row.bind("d", QStringLiteral("Opened member, \"Dlamini\" – Zoë")).execSql();
    }

    const su::Outcome dry = upgrade({.dryRun = true});
    EXPECT_EQ(dry.renamed, (QStringList{"RepatTrip", "accesslogOld", "accesslogOld1"}));
    EXPECT_TRUE(dry.applied.isEmpty()) << "a dry run counts the renamed tables as there: " << str(dry.applied.join(' '));
    EXPECT_TRUE(m_told.contains(QStringLiteral("would rename RepatTrip to repattrip (the program names it so)")))
        << str(m_told.join('\n'));
    // The renamed tables are compared as the run finds them: level, as the run ends.
    EXPECT_TRUE(dry.differences.isEmpty()) << str(dry.differences.join('\n'));
    EXPECT_FALSE(m_told.join('\n').contains(QStringLiteral("differs"))) << str(m_told.join('\n'));
    EXPECT_EQ(mixedCaseTables(), (QStringList{"RepatTrip", "accesslogOld", "accesslogOld1"}));

    const su::Outcome done = upgrade();
    EXPECT_EQ(done.renamed, (QStringList{"RepatTrip", "accesslogOld", "accesslogOld1"}));
    EXPECT_TRUE(done.applied.isEmpty()) << str(done.applied.join(' '));
    EXPECT_TRUE(m_told.contains(QStringLiteral("rename       accesslogOld1 to accesslogold1 (the program names it so)")))
        << str(m_told.join('\n'));
    EXPECT_TRUE(mixedCaseTables().isEmpty()) << str(mixedCaseTables().join(' '));
    // The rows are where the program's statements look for them.
    EXPECT_EQ(value(QStringLiteral("SELECT CONCAT(RegNr, '|', RouteToColl, '|', Driver) FROM repattrip")),
              "KOR 123 GP|N4, then \"old\" road\nto Dravell|Sipho O'Brien");
    EXPECT_EQ(value(QStringLiteral("SELECT `Description` FROM accesslogold1")),
              QStringLiteral("Opened member, \"Dlamini\" – Zoë"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM accesslogold")), "1");

    const su::Outcome again = upgrade();
    EXPECT_TRUE(again.renamed.isEmpty());
    EXPECT_TRUE(again.applied.isEmpty());
    db().exec(QStringLiteral("DELETE FROM repattrip"));
    db().exec(QStringLiteral("DELETE FROM accesslogold"));
    db().exec(QStringLiteral("DELETE FROM accesslogold1"));
}

// A table of an earlier release in mixed case and on MyISAM: a single server's dry run tells both its
// rename and its move; a cluster node refuses it before the rename, which would be replicated, and the
// move, which would split the nodes.
TEST_F(OnStockServer, a_mixed_case_table_on_myisam_is_told_by_its_old_name_and_a_cluster_node_refuses_it_before_the_rename)
{
    db().exec(QStringLiteral("RENAME TABLE accesslogold TO accesslogOld"));
    db().exec(QStringLiteral("ALTER TABLE accesslogOld ENGINE = MyISAM"));
    const su::Outcome dry = upgrade({.dryRun = true});
    EXPECT_EQ(dry.renamed, QStringList{"accesslogOld"});
    EXPECT_EQ(dry.engines, QStringList{"accesslogOld"});
    EXPECT_TRUE(m_told.contains(QStringLiteral("would move  accesslogOld from MyISAM to InnoDB (0 rows)")))
        << str(m_told.join('\n'));

    data::Connection node(StockServer::get().params(kDatabase));
    node.setClusterNode(true);
    try {
        su::upgrade(node, QStringLiteral(BRANNOCK_SCHEMA_DIR));
        ADD_FAILURE() << "the upgrade went on";
    } catch (const su::UpgradeError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("not on InnoDB here: accesslogOld (MyISAM)"))) << e.what();
    }
    EXPECT_EQ(mixedCaseTables(), QStringList{"accesslogOld"}) << "not renamed";
    EXPECT_EQ(value(QStringLiteral("SELECT engine FROM information_schema.tables WHERE table_schema = DATABASE() AND "
                                   "table_name = 'accesslogOld'")),
              "MyISAM");

    const su::Outcome done = upgrade();
    EXPECT_EQ(done.renamed, QStringList{"accesslogOld"});
    EXPECT_EQ(done.engines, QStringList{"accesslogold"}) << "moved by its new name";
    EXPECT_TRUE(mixedCaseTables().isEmpty()) << str(mixedCaseTables().join(' '));
    EXPECT_EQ(value(QStringLiteral("SELECT engine FROM information_schema.tables WHERE table_schema = DATABASE() AND "
                                   "table_name = 'accesslogold'")),
              "InnoDB");
}

TEST_F(OnStockServer, a_table_held_in_two_letter_cases_stops_the_upgrade_naming_both_and_changes_nothing)
{
    db().exec(QStringLiteral("CREATE TABLE RepatTrip LIKE repattrip"));
    try {
        upgrade();
        ADD_FAILURE() << "the upgrade went on";
    } catch (const su::UpgradeError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("RepatTrip"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("repattrip 2 times"))) << e.what();
    }
    EXPECT_EQ(mixedCaseTables(), QStringList{"RepatTrip"});
    db().exec(QStringLiteral("DROP TABLE RepatTrip"));
}

// --- Packet size -------------------------------------------------------------

/** A scratch table of this test: a row and its bytes. */
class PacketSize : public OnStockServer
{
protected:
    void SetUp() override
    {
        OnStockServer::SetUp();
        if (HasFatalFailure())
            return;
        db().exec(QStringLiteral("CREATE TABLE IF NOT EXISTS scans (tranid INT AUTO_INCREMENT PRIMARY KEY, "
                                 "Description VARCHAR(100), ImageBlob LONGBLOB) ENGINE=InnoDB"));
        db().exec(QStringLiteral("DELETE FROM scans"));
    }

    /** Stores the bytes as a new row's blob on the connection; the row's key. */
    static qint64 store(data::Connection& c, const QByteArray& bytes)
    {
        data::Transaction both(c);
        data::Query ins(c, QStringLiteral("INSERT INTO scans (Description) VALUES ('Cancel Letter, \"signed\"')"));
        ins.execSql();
        data::Query blob(c, QStringLiteral("UPDATE scans SET ImageBlob = :bytes WHERE tranid = :id"));
        blob.bind("bytes", bytes).bind("id", ins.lastInsertId()).execSql();
        both.commit();
        return ins.lastInsertId();
    }
    static QByteArray readBack(data::Connection& c, qint64 id)
    {
        data::Query q(c, QStringLiteral("SELECT tranid, Description, ImageBlob FROM scans WHERE tranid = :id"));
        q.bind("id", id).open();
        return q.field("ImageBlob").asBytes();
    }
    /** A file of that many bytes that is not all one byte. */
    static QByteArray file(qint64 size)
    {
        QByteArray bytes(size, 'x');
        for (qint64 i = 0; i < size; i += 4093)
            bytes[i] = char(i % 251);
        return bytes;
    }

    /** What a session of this packet limit takes: the limit less room for the row's other columns. */
    static qint64 largestFor(qint64 limit) { return limit - 64 * 1024; }

    /** One byte over what the session takes: refused with the size and the limits, leaving no row. */
    void expectOneByteOverRefused(data::Connection& c, qint64 limit)
    {
        const qint64 size = largestFor(limit) + 1;
        EXPECT_EQ(c.largestValue(), largestFor(limit));
        try {
            store(c, file(size));
            ADD_FAILURE() << size << " bytes were stored";
        } catch (const data::DatabaseError& e) {
            EXPECT_EQ(e.errorNumber(), data::DatabaseError::TooLarge);
            EXPECT_TRUE(e.message().contains(QStringLiteral("it has %1 bytes").arg(size))) << e.what();
            EXPECT_TRUE(e.message().contains(QStringLiteral("at most %1 bytes").arg(size - 1))) << e.what();
            EXPECT_TRUE(e.message().contains(QStringLiteral("max_allowed_packet of %1 bytes").arg(limit))) << e.what();
        }
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM scans")), "0") << "the row went with its bytes";
    }
    /** As much as the session takes: stored, and read back whole with its row. */
    void expectLargestReadBack(data::Connection& c, qint64 limit)
    {
        const QByteArray whole = file(largestFor(limit));
        EXPECT_TRUE(readBack(c, store(c, whole)) == whole);
        c.exec(QStringLiteral("DELETE FROM scans"));
    }
};

TEST_F(PacketSize, a_file_one_byte_over_the_sessions_limit_is_refused_leaving_no_row_and_one_at_the_limit_reads_back_whole)
{
    const qint64 limit = 16 * 1024 * 1024;
    expectOneByteOverRefused(db(), limit);
    expectLargestReadBack(db(), limit);
}

TEST_F(PacketSize, the_limit_is_the_sessions_as_the_server_was_set_when_it_began_and_this_sides_own_when_smaller)
{
    {
        data::Connection admin(StockServer::get().params());
        admin.exec(QStringLiteral("SET GLOBAL max_allowed_packet = 2097152"));
    }
    data::Connection later(StockServer::get().params(kDatabase));
    {
        data::Connection admin(StockServer::get().params());
        admin.exec(QStringLiteral("SET GLOBAL max_allowed_packet = 16777216"));
    }
    // The session keeps the value it began with.
    expectOneByteOverRefused(later, 2097152);
    expectLargestReadBack(later, 2097152);

    data::ConnectionParams small = StockServer::get().params(kDatabase);
    small.maxAllowedPacket = 1024 * 1024;
    data::Connection own(small);
    expectOneByteOverRefused(own, 1024 * 1024);
    expectLargestReadBack(own, 1024 * 1024);
}

// --- Time zone ---------------------------------------------------------------

TEST_F(OnStockServer, the_servers_times_read_as_the_workstations_local_time_and_follow_it_when_its_offset_changes)
{
    const qint64 instant = QDateTime(QDate(2024, 3, 15), QTime(0, 30), QTimeZone::utc()).toSecsSinceEpoch();
    auto nowReads = [&](data::Connection& c) {
        c.exec(QStringLiteral("SET timestamp = %1").arg(instant));
        data::Query q(c, QStringLiteral("SELECT NOW() AS n, CURDATE() AS d"));
        q.open();
        return q.field("n").asDateTime();
    };
    for (const int east : {2 * 3600, -3 * 3600 - 1800}) {
        SCOPED_TRACE(east);
        testsupport::WorkstationZone zone(east);
        // A session begun in this zone, and one begun before it.
        data::Connection fresh(StockServer::get().params(kDatabase));
        EXPECT_EQ(fresh.sessionZoneOffset(), east);
        EXPECT_EQ(nowReads(fresh), QDateTime::fromSecsSinceEpoch(instant));
        EXPECT_EQ(nowReads(db()), QDateTime::fromSecsSinceEpoch(instant)) << "the older session follows the change";
        EXPECT_EQ(db().sessionZoneOffset(), east);
    }
    db().exec(QStringLiteral("SET timestamp = DEFAULT"));
}

} // namespace
