#pragma once

#include "data/connection.h"
#include "data/schemasteps.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace data::schemaupgrade {

struct Options
{
    bool dryRun = false; ///< say what would be done, change nothing
};

/** What a run did (or, dry, would do): the steps by name, in order. */
struct Outcome
{
    QStringList applied;
    QStringList skipped;
    /** The tables renamed to the letter case the steps name them in, by their old names. */
    QStringList renamed;
    /** The keys renamed to the letter case a new database names them in: "table.oldname". */
    QStringList renamedKeys;
    /** The tables moved (or, dry, to be moved) to the engine a new database has them on, rows and all. */
    QStringList engines;
    /**
     * A dry run's ways in which the database would still differ from a new
     * one after the steps ("column stock.description is varchar(120) ...").
     * A run that would leave one throws instead.
     */
    QStringList differences;
    /**
     * A dry run's rights the account lacks on the database for what the run
     * would do ("LOCK TABLES"), as the server's grants tell them: the run
     * would not start without them.
     */
    QStringList missingRights;
};

/**
 * Brings the connection's database up to date: each step whose tables,
 * columns, keys or column types are not all there, as information_schema
 * tells, runs, in the order given (schema/ before schema/upgrade/, as
 * readSchemaFolder reads them); the others are skipped. So a database made
 * by any earlier release, or by hand, is handled, and a second run applies
 * nothing.
 *
 * The data statements between two definitions of a step run in one
 * transaction; each CREATE or ALTER commits on its own. The session is
 * strict for the run, so that a change that would cut a value fails instead.
 * After a step has run, everything it makes must be there.
 *
 * On a server that keeps letter case in table names
 * (lower_case_table_names 0) the tables are compared exactly as named, and
 * first a table that the steps name in another letter case is renamed to
 * their name ("rename"); elsewhere names compare without regard to case.
 *
 * Before the steps, each table of schema/ held on another engine than a new
 * database's (InnoDB: an older site's MyISAM neither locks rows nor rolls
 * back) is moved to it under a write lock, its rows counted before and after
 * ("engine", dry "would move"); a count that differs stops the run. On a
 * Galera cluster node, which copies no MyISAM rows (so that its nodes may
 * hold different rows of such a table), the upgrade, dry or not, throws
 * UpgradeError before anything is changed instead, saying what to do.
 *
 * Then the tables of schema/ are compared with a new database's on every
 * point: each column's type and length, nullability, default, collation and
 * extra, each key's name, uniqueness and columns. A key named in another
 * letter case is renamed ("rename key"); any other difference is listed by a
 * dry run ("differs") and stops a run with UpgradeError naming each, since
 * no step brings it level. Columns, keys and tables a new database lacks are
 * left as they are.
 *
 * First of all the account's grants are read (its own and the database's,
 * from information_schema), and each right that what the run would do needs
 * and the account lacks is told with the GRANT that gives them ("missing":
 * CREATE TEMPORARY TABLES for the comparison, LOCK TABLES for the move to
 * InnoDB, ALTER and DROP for a rename...): a dry run returns them in
 * Outcome::missingRights, a run throws UpgradeError before anything is
 * changed. Without CREATE TEMPORARY TABLES a dry run cannot compare a column
 * type or the whole database: it tells a step of a column type as one that
 * "may apply", and the comparison as not made.
 *
 * say receives a line for each step applied ("apply", "would apply") and
 * each step of schema/upgrade/ skipped ("skip"); the files of schema/ that
 * are skipped are not told. Throws UpgradeError, naming the step, the
 * statement and the server's message, at the first failure: the steps
 * before it stay applied.
 */
Outcome upgrade(Connection& db, const std::vector<Step>& steps, const Options& options = {},
                const std::function<void(const QString&)>& say = {});

/**
 * The lock an upgrade holds on its database for as long as it runs: a named
 * lock of the server, held by the upgrade's own connection and let go when
 * it ends (or when that connection does). A second upgrade of the same
 * database waits for it, saying so first through say ("wait ..."), and then
 * finds what the first one made. A Galera node refuses named locks (they
 * would hold on one node only): there nothing is held and say tells it once.
 * upgrade() takes it itself.
 */
class UpgradeLock
{
public:
    explicit UpgradeLock(Connection& db, const std::function<void(const QString&)>& say = {});
    ~UpgradeLock();
    UpgradeLock(const UpgradeLock&) = delete;
    UpgradeLock& operator=(const UpgradeLock&) = delete;

private:
    Connection& m_db;
    bool m_held = false;
};

/** The same with the steps of readSchemaFolder(schemaDir). */
Outcome upgrade(Connection& db, const QString& schemaDir, const Options& options = {},
                const std::function<void(const QString&)>& say = {});

} // namespace data::schemaupgrade
