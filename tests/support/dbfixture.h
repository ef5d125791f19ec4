#pragma once
// The database fixture: every test program gets its own database on the
// private test server, named "t_" + BRANNOCK_TEST_PROGRAM (t_data, t_members,
// ...), created fresh when the program first needs it, with schema/*.sql
// loaded once. Each DbTest starts from empty tables and adds its own rows.
// A racer (racingprocesses.h) finds the database as the test program left it:
// nothing is made again and no table is emptied.
//
// The server comes from BRANNOCK_DB_SOCKET, BRANNOCK_DB_PORT, BRANNOCK_DB_USER
// and BRANNOCK_DB_PASSWORD_FILE, which scripts/test exports. Without them
// every database test fails with a message saying so: nothing is skipped.

#include "data/data.h"

#include <gtest/gtest.h>

#include <concepts>
#include <initializer_list>
#include <utility>
#include <vector>

namespace testsupport {

/** The test server's connection settings from the environment; throws std::runtime_error when they are missing. */
data::ConnectionParams testServerParams(const QString& database = {});

/** "t_" + BRANNOCK_TEST_PROGRAM (or the program's own name without "test_"). */
QString testDatabaseName();

/**
 * The program's database, created and loaded on the first call (later calls
 * return the same open connection). Throws std::runtime_error with a clear
 * message when the server cannot be reached or the schema does not load.
 */
data::Connection& testDatabase();

/** Empties every table of the program's database that has rows (or a used auto-increment counter). */
void emptyTables(data::Connection& db);

/** One column's value for DbTest::insert(): {"Name", "Ann"}, {"amount", 120}, {"datum", QDate(...)}. */
struct Cell
{
    template <class T>
    Cell(QString c, T&& v)
        : column(std::move(c))
        , value(toValue(std::forward<T>(v)))
    {
    }
    QString column;
    data::Value value;

private:
    static data::Value toValue(const char* s) { return QString::fromUtf8(s); }
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    static data::Value toValue(I i) { return static_cast<qint64>(i); }
    static data::Value toValue(const data::Value& v) { return v; }
    template <class T>
        requires std::constructible_from<data::Value, T> && (!std::integral<std::decay_t<T>>)
    static data::Value toValue(T&& v) { return data::Value(std::forward<T>(v)); }
};

/** The policy statuses of code list 10 as installations hold them, numbered from 1 ("Active" is 3). */
inline const QStringList kPolicyStatuses = {"New",       "Pending",  "Active",    "Fully Paid Up", "Lapsed",
                                            "Cancelled", "Deceased", "Re-Joined", "Suspended"};

/**
 * Base of every test that touches the database:
 *
 *     class UsersTest : public testsupport::DbTest {};
 *     TEST_F(UsersTest, FindsTheOperator) {
 *         insert("users", {{"Name", "Ann"}, {"Code", "ann"}});
 *         ...
 *     }
 */
class DbTest : public ::testing::Test
{
protected:
    void SetUp() override;

    /** The program's shared connection to its own database. */
    data::Connection& db() { return testDatabase(); }
    /** Settings that reach the same database, for code under test that opens its own connection. */
    data::ConnectionParams params() const { return testServerParams(testDatabaseName()); }

    /** A plain statement without values (DDL and the like). */
    qint64 exec(const QString& sql) { return db().exec(sql); }
    /** Inserts one row with bound values; returns its auto-increment key (0 when the table has none). */
    qint64 insert(const QString& table, std::initializer_list<Cell> cells);
    /** The same for cells gathered at run time. */
    qint64 insertAll(const QString& table, const std::vector<Cell>& cells);
    /** Sets columns of the row whose `tranid` is this key, with bound values. */
    void update(const QString& table, qint64 tranid, std::initializer_list<Cell> cells);
    /** One code list of `generics`: the descriptions in order, numbered from firstId. */
    void insertCodes(int group, int firstId, const QStringList& descriptions);
    /** How many audit rows (`accesslog`) carry exactly this description. */
    qint64 auditCount(const QString& description);
    /** The number of rows in a table. */
    qint64 rowCount(const QString& table);
    /** Runs these files of the demonstration seed (schema/seed/), in this order. */
    void loadSeed(std::initializer_list<const char*> files);
    /** Runs every file of the demonstration seed in the order of their names, as the demo's database is made. */
    void loadWholeSeed();
};

/**
 * Optional: creates the program's database before the first test runs
 * (::testing::AddGlobalTestEnvironment(new testsupport::DbEnvironment)).
 * DbTest works without it.
 */
class DbEnvironment : public ::testing::Environment
{
public:
    void SetUp() override;
};

/** A row's cells: the defaults, each replaced by a cell of the same column (any case) given in more, the others added. */
inline std::vector<Cell> MergedCells(std::vector<Cell> defaults, std::initializer_list<Cell> more)
{
    for (const Cell& c : more) {
        bool replaced = false;
        for (Cell& had : defaults)
            if (had.column.compare(c.column, Qt::CaseInsensitive) == 0) {
                had = c;
                replaced = true;
            }
        if (!replaced)
            defaults.push_back(c);
    }
    return defaults;
}

} // namespace testsupport
