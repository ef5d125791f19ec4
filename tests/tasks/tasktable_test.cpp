// The tasks table: what a row written with few columns reads, the largest
// row a task can be, the branch columns the fixed map names, and the
// upgrade of a table made with only the columns the claim tasks write.
#include "support/dbfixture.h"
#include "tasks/taskrules.h"

#include <QFile>

namespace {

// Works on the table itself, without the main window. columns() tells what the table has now, and
// runScript() changes it with the same files that a real database is made with.
class TaskTable : public testsupport::DbTest
{
protected:
    /** The column names of tasks in this database, in lower case, sorted. */
    QStringList columns()
    {
        // DATABASE() keeps out a table of the same name in another database on the server. The
        // alias gives the field a fixed name however the server spells column_name. Lower case and
        // sorting let two results be compared with ==.
        data::Query q(db(), "SELECT LOWER(column_name) AS c FROM information_schema.columns "
                            "WHERE table_schema = DATABASE() AND table_name = 'tasks' ORDER BY c");
        q.open();
        QStringList names;
        for (; !q.eof(); q.next())
            names << q.field("c").asString();
        return names;
    }
    /** Runs a file of schema/ on the test database. */
    void runScript(const char* file)
    {
        // BRANNOCK_SCHEMA_DIR has to be a string literal set by the build, because it is joined to
        // the "/" at compile time.
        QFile f(QStringLiteral(BRANNOCK_SCHEMA_DIR "/") + QLatin1String(file));
        // This ends only runScript(), not the test that called it. A caller that relies on the
        // script has to look at HasFatalFailure() afterwards.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file;
        data::ConnectionParams p = params();
        // A script holds several statements in one text. The option is set on a copy of the
        // parameters and used for a connection of its own, so db() keeps its usual setting.
        p.multiStatements = true;
        data::Connection loader(p);
        loader.execScript(QString::fromUtf8(f.readAll()));
    }
};

TEST_F(TaskTable, a_row_naming_three_columns_reads_null_in_every_other)
{
    const qint64 id = insert("tasks", {{"taskfrom", "Ann Smith"}, {"taskto1", "Ben Dube"}, {"description", "Call"}});
    data::Query q(db(), "SELECT * FROM tasks WHERE tranid = :id");
    q.bind("id", id);
    q.open();
    ASSERT_FALSE(q.eof());
    // Four names for three written columns: the server fills tranid itself.
    const QStringList named{"tranid", "taskfrom", "taskto1", "description"};
    int others = 0;
    for (const QString& column : columns()) {
        if (named.contains(column))
            continue;
        ++others;
        EXPECT_TRUE(q.field(column).isNull()) << column.toStdString();
    }
    // The count also guards the loop. If columns() came back empty, the loop would check nothing
    // and the test would pass without this line.
    EXPECT_GT(others, 230) << "every column of a task is there";
}

TEST_F(TaskTable, the_largest_task_fits_in_strict_mode)
{
    std::vector<testsupport::Cell> cells;
    // The 36 x and the four letters make 40 characters, but 43 bytes in UTF-8, since three of the
    // letters take two bytes each. A column measured in bytes would be too short.
    const QString name40 = QString(36, QLatin1Char('x')) + QStringLiteral("Ünïé"); // 40 characters, some of two bytes
    const QDateTime when(QDate(2018, 3, 5), QTime(9, 7));
    cells.push_back({"taskfrom", name40});
    // Nine cells for each slot, 135 for the fifteen. In "task%1date" the number stands in the
    // middle, as in task3date, which is why the names are patterns and not prefixes.
    for (int n = 1; n <= tasks::SlotCount; ++n) {
        cells.push_back({QStringLiteral("taskto%1").arg(n), name40});
        cells.push_back({QStringLiteral("taskstat%1").arg(n), "Waiting On Someone Else"});
        for (const char* dated : {"statusday%1", "task%1date", "comadddate%1", "lastopen%1", "recurdate%1"})
            cells.push_back({QString::fromLatin1(dated).arg(n), when});
        cells.push_back({QStringLiteral("newt%1").arg(n), "Y"});
        cells.push_back({QStringLiteral("comadd%1").arg(n), "Y"});
    }
    for (const char* dated : {"startdate", "enddate", "revdate", "taskdate", "statusday", "taskreset", "comadddate",
                              "lastopen"})
        cells.push_back({dated, when});
    // These are the beginnings of column names, so "HeadOffice" has no blank here, while the map
    // below is asked for "Head Office". Seven branches with four cells each give 28.
    for (const char* branch : {"korvash", "dravell", "fenrock", "saltrey", "brimhollow", "workshop", "HeadOffice"}) {
        cells.push_back({QString::fromLatin1(branch) + "stat", "Waiting On Someone Else"});
        cells.push_back({QString::fromLatin1(branch) + "who", name40});
        cells.push_back({QString::fromLatin1(branch) + "when", when});
        cells.push_back({QString::fromLatin1(branch) + "recur", when});
    }
    for (int n = 1; n <= 10; ++n)
        for (const char* link : {"linkup", "linkdo"}) {
            // The greatest signed 32-bit number, so the longest positive key an INT column can
            // give. The names come out as linkup1 and linkupdesc1, up to linkdo10 and
            // linkdodesc10.
            cells.push_back({QString::fromLatin1(link) + QString::number(n), "2147483647"});
            cells.push_back({QString::fromLatin1(link) + "desc" + QString::number(n), QString(30, QLatin1Char('d'))});
        }
    // 102400 characters are more than the 65535 bytes that a TEXT column holds, so the note needs
    // a larger type.
    const QString note = QString(100 * 1024, QLatin1Char('n'));
    cells.push_back({"tasknote", note});
    cells.push_back({"taskfull", QString(30000, QLatin1Char('f'))});
    cells.push_back({"description", QString(30, QLatin1Char('s'))});
    cells.push_back({"taskby", name40});
    cells.push_back({"taskuser", name40});
    cells.push_back({"taskprior", "Very Urgent"});
    cells.push_back({"taskstat", "Waiting On Someone Else"});
    cells.push_back({"irnr", "12345/18"});
    cells.push_back({"recdayofweek", "Wednesday"});
    cells.push_back({"recurday", "28"});
    cells.push_back({"recurgam", "12"});

    // The insert is the main check: in strict mode a value that is too long is an error and is not
    // cut to fit. Reading back afterwards shows that values arrive whole.
    const qint64 id = insertAll("tasks", cells);
    data::Query q(db(), "SELECT taskto15, HeadOfficewho, tasknote, recurdate15, linkdodesc10, taskprior "
                        "FROM tasks WHERE tranid = :id");
    q.bind("id", id);
    q.open();
    EXPECT_EQ(q.field("taskto15").asString(), name40);
    EXPECT_EQ(q.field("HeadOfficewho").asString(), name40);
    EXPECT_EQ(q.field("tasknote").asString().size(), note.size());
    EXPECT_EQ(q.field("recurdate15").asDateTime(), when);
    EXPECT_EQ(q.field("taskprior").asString(), "Very Urgent");
}

TEST_F(TaskTable, low_keeps_its_trailing_blank)
{
    const qint64 id = insert("tasks", {{"taskprior", "Low "}});
    // Many collations ignore trailing blanks in a comparison, so 'Low' could equal 'Low ' as well.
    // The length of 4 is what proves that the blank was stored.
    data::Query q(db(), "SELECT tranid FROM tasks WHERE taskprior = 'Low ' AND CHAR_LENGTH(taskprior) = 4");
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field("tranid").asInt64(), id);
}

TEST_F(TaskTable, every_branch_column_the_map_names_exists)
{
    const QStringList have = columns();
    for (const char* branch : {"Head Office", "Korvash", "Dravell", "Fenrock", "Saltrey", "Brimhollow", "Workshop"}) {
        const std::optional<tasks::BranchColumns> c = tasks::BranchColumnsFor(QString::fromLatin1(branch));
        // Fatal, because the loop below reads through the optional, which must hold a value.
        ASSERT_TRUE(c.has_value()) << branch;
        // The map may spell a column with capitals, as in HeadOfficewho, while columns() returns
        // lower case.
        for (const QString& column : {c->stat, c->when, c->who, c->recur})
            EXPECT_TRUE(have.contains(column.toLower())) << column.toStdString();
    }
}

/** A database whose tasks table holds only the columns the claim tasks write. */
class TaskTableUpgrade : public TaskTable
{
protected:
    // The test framework runs this after a fatal failure in the test too. The drop comes first
    // because the table may be the small one, the upgraded one or gone, depending on where the
    // test stopped.
    void TearDown() override
    {
        // The table as the schema makes it, for the tests after this one.
        exec("DROP TABLE IF EXISTS tasks");
        runScript("11-tasks.sql");
    }
};

TEST_F(TaskTableUpgrade, adds_every_column_and_keeps_the_claim_task)
{
    // Read before the table is dropped: this is the list the upgraded table has to reach. It
    // compares names only, not types.
    const QStringList fresh = columns();
    exec("DROP TABLE tasks");
    QString create = QStringLiteral("CREATE TABLE tasks (tranid INT NOT NULL AUTO_INCREMENT PRIMARY KEY, "
                                    "taskfrom VARCHAR(60) NULL DEFAULT NULL, ");
    for (int n = 1; n <= tasks::SlotCount; ++n)
        create += QStringLiteral("taskto%1 VARCHAR(60) NULL DEFAULT NULL, ").arg(n);
    create += QStringLiteral("description VARCHAR(255) NULL DEFAULT NULL, recur VARCHAR(1) NULL DEFAULT NULL, "
                             "startdate DATETIME NULL DEFAULT NULL, enddate DATETIME NULL DEFAULT NULL, "
                             "revdate DATETIME NULL DEFAULT NULL, taskprior VARCHAR(20) NULL DEFAULT NULL, "
                             "taskstat VARCHAR(30) NULL DEFAULT NULL, taskfull TEXT NULL DEFAULT NULL, "
                             "taskdate DATETIME NULL DEFAULT NULL, irnr VARCHAR(20) NULL DEFAULT NULL) "
                             "ENGINE=InnoDB DEFAULT CHARSET=utf8mb4");
    exec(create);
    const qint64 claimTask = insert("tasks", {{"taskfrom", "System Attendant"}, {"taskto1", "Ben Dube"},
                                              {"description", "Claim 00002001"}, {"recur", "0"},
                                              {"taskprior", "Normal"}, {"taskstat", "Not Started"},
                                              {"taskfull", "Member : 00002001~"}, {"irnr", "41"}});
    // The table made above has 27 columns: the key, taskfrom, fifteen slots and ten more. The
    // check makes sure that the upgrade starts from the small table and has something to add.
    ASSERT_LT(columns().size(), 40);

    runScript("upgrade/11-tasks-columns.sql");
    if (HasFatalFailure())
        return;
    EXPECT_EQ(columns(), fresh);

    // The first four fields were written before the upgrade and must keep their values. The other
    // three are columns it adds, so the old row must read NULL in them.
    data::Query q(db(), "SELECT taskfrom, taskto1, taskfull, irnr, newt1, korvashstat, tasknote FROM tasks "
                        "WHERE tranid = :id");
    q.bind("id", claimTask);
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field("taskfrom").asString(), "System Attendant");
    EXPECT_EQ(q.field("taskto1").asString(), "Ben Dube");
    EXPECT_EQ(q.field("taskfull").asString(), "Member : 00002001~");
    EXPECT_EQ(q.field("irnr").asString(), "41");
    EXPECT_TRUE(q.field("newt1").isNull());
    EXPECT_TRUE(q.field("korvashstat").isNull());
    EXPECT_TRUE(q.field("tasknote").isNull());

    // On this run the columns are there already, and adding an existing column is an error on the
    // server, so the script has to pass over them.
    runScript("upgrade/11-tasks-columns.sql");
    EXPECT_EQ(columns(), fresh) << "a second run changes nothing";
}

} // namespace
