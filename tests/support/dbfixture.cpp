/*
 * Makes a test program's database on first use and keeps one open connection to it, which the
 * fixture's helpers share. SetUp runs before each test and goes through testDatabase, so the first
 * test, or DbEnvironment before it, pays for creating the schema and later ones only for emptying
 * tables. Helpers that add or change rows build their SQL from quoted names and bound values. The
 * seed loaders open a connection of their own instead, because they send whole scripts. Errors
 * travel as exceptions up to the SetUp methods, which turn them into test failures.
 */
#include "dbfixture.h"

#include "data/databaseidentity.h"
#include "data/password.h"
#include "data/schemaupgrade.h"
#include "data/serverenvironment.h"
#include "support/racingprocesses.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace testsupport {

namespace {

// Every program that uses the database makes operators with passwords: at the
// interactive limits each hash takes tenths of a second and 64 MiB.
const bool g_leastCostHashes = (data::password::useLeastCostForTests(), true);

QString env(const char* name)
{
    return qEnvironmentVariable(name);
}

// Being noreturn, it can end a function that must return a value, as in testServerParams.
[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

// Names cannot be bound as values, so they are put into the SQL in backticks, with a backtick
// inside doubled: a`b becomes `a``b`.
QString quoteName(const QString& name)
{
    QString n = name;
    n.replace(u'`', QStringLiteral("``"));
    return u'`' + n + u'`';
}

// Both members are empty until the first call of testDatabase; after it, one of them holds the
// outcome.
struct TestDb
{
    std::unique_ptr<data::Connection> connection;
    QString error;
};

TestDb& state()
{
    static TestDb s;
    return s;
}

// The first connection names no database, since the one wanted may not exist yet. Whatever an
// earlier run left under that name is dropped.
void createDatabase()
{
    const QString name = testDatabaseName();
    {
        data::Connection admin(testServerParams());
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(quoteName(name)));
        admin.exec(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci").arg(quoteName(name)));
    }
    // Made as brannock-upgrade-db makes a database: the same steps, read the same way.
    data::Connection loader(testServerParams(name));
    try {
        data::schemaupgrade::upgrade(loader, QStringLiteral(BRANNOCK_SCHEMA_DIR));
    } catch (const data::schemaupgrade::UpgradeError& e) {
        fail(QStringLiteral("schema/ does not load: %1").arg(e.message()));
    }
}

} // namespace

data::ConnectionParams testServerParams(const QString& database)
{
    try {
        return data::privateServerParams(database); // compression off: one data test covers it
    } catch (const std::runtime_error& e) {
        fail(QString::fromStdString(e.what()));
    }
}

// Every character outside letters, digits and underscore becomes an underscore, so a program file
// test_data-export gives t_data_export. The prefix "test_" is taken off the file's name only, not
// off a name from the environment.
QString testDatabaseName()
{
    QString program = env("BRANNOCK_TEST_PROGRAM");
    if (program.isEmpty()) {
        program = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).fileName();
        if (program.startsWith(QStringLiteral("test_")))
            program.remove(0, 5);
    }
    program.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
    return QStringLiteral("t_") + program.toLower();
}

data::Connection& testDatabase()
{
    TestDb& s = state();
    if (s.connection)
        return *s.connection;
    // A failed first attempt is remembered: each later test fails at once with the same message
    // instead of trying to build the database again.
    if (!s.error.isEmpty())
        fail(s.error);
    try {
        // A racer works on the database the test program made, as it stands.
        if (!InRacer())
            createDatabase();
        s.connection = std::make_unique<data::Connection>(testServerParams(testDatabaseName()));
    } catch (const data::DatabaseError& e) {
        s.error = QStringLiteral("test database %1: %2").arg(testDatabaseName(), e.message());
        fail(s.error);
    } catch (const std::exception& e) {
        s.error = QString::fromUtf8(e.what());
        fail(s.error);
    }
    return *s.connection;
}

// A table whose counter has moved past 1 is emptied without a look inside, even if its rows are
// gone, so that keys start from 1 again. The others, among them tables without a counter, are
// probed for a row first, which spares truncating those that are already empty.
void emptyTables(data::Connection& db)
{
    // The database's identity is made with it, as on a site's: it is no test's rows.
    data::Query tables(db, QStringLiteral(
        "SELECT table_name AS name, COALESCE(auto_increment, 1) > 1 AS used FROM information_schema.tables "
        "WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE' AND table_name <> :identity"));
    tables.bind("identity", QString::fromLatin1(data::DatabaseIdentityTable)).open();
    QStringList toEmpty;
    QStringList probe;
    for (; !tables.eof(); tables.next()) {
        const QString name = tables.field("name").asString();
        if (tables.field("used").asInt())
            toEmpty << name;
        else
            probe << name;
    }
    if (!probe.isEmpty()) {
        // One statement probes all these tables: each part yields its table's name if the table
        // has at least one row, and nothing otherwise.
        QStringList parts;
        for (const QString& t : probe)
            parts << QStringLiteral("SELECT %1 AS name FROM (SELECT 1 FROM %2 LIMIT 1) x")
                         .arg(u'\'' + QString(t).replace(u'\'', QStringLiteral("''")) + u'\'', quoteName(t));
        data::Query q(db, parts.join(QStringLiteral(" UNION ALL ")));
        q.open();
        for (; !q.eof(); q.next())
            toEmpty << q.field("name").asString();
    }
    if (toEmpty.isEmpty())
        return;
    // TRUNCATE is refused for a table that another's foreign key refers to, even when both are
    // empty. The setting belongs to the session, so it must be changed on the connection that
    // truncates.
    db.exec(QStringLiteral("SET FOREIGN_KEY_CHECKS = 0"));
    for (const QString& t : toEmpty)
        db.exec(QStringLiteral("TRUNCATE TABLE %1").arg(quoteName(t)));
    db.exec(QStringLiteral("SET FOREIGN_KEY_CHECKS = 1"));
}

// FAIL in SetUp keeps googletest from running the test's body, so no test works on a database that
// is missing or half emptied.
void DbTest::SetUp()
{
    try {
        if (InRacer())
            testDatabase(); // the test program's rows are the race's
        else
            emptyTables(testDatabase());
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
}

qint64 DbTest::insert(const QString& table, std::initializer_list<Cell> cells)
{
    return insertAll(table, std::vector<Cell>(cells));
}

// Placeholders are numbered by position, and the second loop must bind in the same order as the
// first. Cells Name and Code give (`Name`,`Code`) VALUES (:v0,:v1).
qint64 DbTest::insertAll(const QString& table, const std::vector<Cell>& cells)
{
    QStringList columns;
    QStringList marks;
    int i = 0;
    for (const Cell& c : cells) {
        columns << quoteName(c.column);
        marks << QStringLiteral(":v%1").arg(i++);
    }
    data::Query q(db(), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(quoteName(table), columns.join(u','), marks.join(u',')));
    i = 0;
    for (const Cell& c : cells)
        q.bind(QStringLiteral("v%1").arg(i++), c.value);
    q.execSql();
    return q.lastInsertId();
}

void DbTest::update(const QString& table, qint64 tranid, std::initializer_list<Cell> cells)
{
    // Without cells the SET list would be empty, which is not valid SQL.
    if (cells.size() == 0)
        return;
    QStringList sets;
    int i = 0;
    for (const Cell& c : cells)
        sets << QStringLiteral("%1 = :v%2").arg(quoteName(c.column)).arg(i++);
    data::Query q(db(), QStringLiteral("UPDATE %1 SET %2 WHERE tranid = :id").arg(quoteName(table), sets.join(u',')));
    i = 0;
    for (const Cell& c : cells)
        q.bind(QStringLiteral("v%1").arg(i++), c.value);
    q.bind(QStringLiteral("id"), tranid);
    q.execSql();
}

// With firstId 1, the third description gets GenericID 3.
void DbTest::insertCodes(int group, int firstId, const QStringList& descriptions)
{
    int id = firstId;
    for (const QString& d : descriptions)
        insert(QStringLiteral("generics"), {{"GenGroupID", group}, {"GenericID", id++}, {"GenericDescriptionENG", d}});
}

qint64 DbTest::auditCount(const QString& description)
{
    data::Query q(db(), QStringLiteral("SELECT COUNT(*) AS n FROM accesslog WHERE Description = :d"));
    q.bind(QStringLiteral("d"), description).open();
    // COUNT(*) yields one row even when nothing matches, so the field is read without testing for
    // the end.
    return q.field("n").asInt64();
}

qint64 DbTest::rowCount(const QString& table)
{
    data::Query q(db(), QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(quoteName(table)));
    q.open();
    return q.field("n").asInt64();
}

void DbEnvironment::SetUp()
{
    try {
        testDatabase();
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
}

// A seed file holds many statements, which only a connection with multiStatements set takes; the
// shared connection is left as it is. The ASSERT ends this function alone: the calling test goes
// on, with the files before the failing one already loaded.
void DbTest::loadSeed(std::initializer_list<const char*> files)
{
    data::ConnectionParams p = params();
    p.multiStatements = true;
    data::Connection loader(p);
    for (const char* file : files) {
        QFile f(QStringLiteral(BRANNOCK_SCHEMA_DIR "/seed/") + QLatin1String(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file;
        loader.execScript(QString::fromUtf8(f.readAll()));
    }
}

void DbTest::loadWholeSeed()
{
    data::ConnectionParams p = params();
    p.multiStatements = true;
    data::Connection loader(p);
    const QDir seed(QStringLiteral(BRANNOCK_SCHEMA_DIR "/seed"));
    const QStringList files = seed.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    // An empty list would otherwise load nothing and let the test go on without its rows.
    ASSERT_FALSE(files.isEmpty()) << "no seed in " << seed.path().toStdString();
    for (const QString& file : files) {
        QFile f(seed.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        loader.execScript(QString::fromUtf8(f.readAll()));
    }
}

} // namespace testsupport
