// brannock-seed-operator, run as a branch's administrator runs it: over the
// connection of the program folder's edition.ini, or the private server's.
#include "support/dbfixture.h"

#include "data/data.h"
#include "data/password.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the seeding program as a separate process against a database rebuilt before each test, and
// judges it by its exit code, its two output streams and the users row it leaves. The run helper
// feeds the login name and password through standard input and points the program at a temporary
// folder, and row then reads the table over a connection of its own. The settings file has to be
// written before a run that relies on it, since each test starts with an empty folder. Runs within
// one test share the database, so a later run sees what an earlier one stored.
const QString kDatabase = QStringLiteral("t_data_seed");

// Filled by position in run(), so the order of the members matters: err and out have the same
// type, and a swap would still compile.
struct Ran
{
    // A crash is also reported as -1, which matches neither the 0 nor the 1 that the tests expect.
    int exitCode = -1;
    QString err;
    QString out;
};

class SeedOperator : public ::testing::Test
{
protected:
    // Dropping first clears whatever an earlier test or a broken-off run left behind. A failed
    // ASSERT here keeps the test body from running.
    void SetUp() override
    {
        data::Connection admin(testsupport::testServerParams());
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(kDatabase));
        admin.exec(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci").arg(kDatabase));
        data::ConnectionParams loader = testsupport::testServerParams(kDatabase);
        // The schema file is sent as one script, so this connection must accept several statements
        // at once; the admin connection does without.
        loader.multiStatements = true;
        data::Connection l(loader);
        QFile shared(QDir(QStringLiteral(BRANNOCK_SCHEMA_DIR)).filePath(QStringLiteral("01-shared.sql")));
        ASSERT_TRUE(shared.open(QIODevice::ReadOnly));
        l.execScript(QString::fromUtf8(shared.readAll()));
        ASSERT_TRUE(m_folder.isValid());
    }

    /** The program folder's edition.ini: the test server's account and socket, as a workstation on its machine has. */
    void writeEditionIni()
    {
        const data::ConnectionParams server = testsupport::testServerParams(kDatabase);
        QFile ini(QDir(m_folder.path()).filePath(QStringLiteral("edition.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("LanDbHost=10.0.0.5\nDbUser=" + server.user + "\nDbPassword=" + server.password
                   + "\nDbSocket=" + server.unixSocket + "\n")
                      .toUtf8());
    }

    // The input carries the login name and then the password, one to a line. Nothing is asserted
    // here, so a caller can expect failure as well as success.
    Ran run(const QStringList& args, const QByteArray& input)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The rest of the environment is passed on unchanged; this one entry makes the program
        // look in the test's own folder.
        env.insert(QStringLiteral("BRANNOCK_PROGRAM_DIR"), m_folder.path());
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(BRANNOCK_SEED_OPERATOR), args);
        p.write(input);
        // Gives the program an end of input, so a missing password line is seen as missing instead
        // of being waited for.
        p.closeWriteChannel();
        p.waitForFinished(-1);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError()),
                QString::fromUtf8(p.readAllStandardOutput())};
    }

    /** The operator's row as "Name|Branch|Expire|rights", and its stored password. */
    std::pair<QString, QString> row(const QString& code)
    {
        data::Connection db(testsupport::testServerParams(kDatabase));
        data::Query q(db, QStringLiteral("SELECT `Name`, Branch, Expire, LidNo, PassW FROM users WHERE `Code` = :c"));
        q.bind("c", code).open();
        // An unknown code gives two null strings. A row that exists gives at least the three
        // separating bars, so an empty first part proves that no operator was stored.
        if (q.eof())
            return {};
        // LidNo is summed up as its number of '1' characters: "1101" would give 3.
        return {QStringList{q.field("Name").asString(), q.field("Branch").asString(), q.field("Expire").asString(),
                            QString::number(q.field("LidNo").asString().count(QLatin1Char('1')))}
                    .join(u'|'),
                q.field("PassW").asString()};
    }

    // The test framework makes a new fixture object for each test, so no edition.ini carries over
    // from one to the next.
    QTemporaryDir m_folder;
};

TEST_F(SeedOperator, reaches_the_server_of_the_program_folders_edition_settings_and_gives_a_new_first_password_later)
{
    writeEditionIni();
    // The edition's host is on another machine; the empty host box goes through its socket, as the login's does.
    const Ran first = run({QStringLiteral("--host"), QString(), kDatabase, QStringLiteral("Thandi Mokoena-Dlamini")},
                          "thandi\nFirst2024, \"Zoë\"\n");
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains(QStringLiteral("made the operator thandi (\"Thandi Mokoena-Dlamini\") of branch Head "
                                                  "Office, with every right but 83")))
        << first.out.toStdString();
    EXPECT_FALSE((first.out + first.err).contains(QStringLiteral("First2024"))) << "the password never shown";
    auto [shown, stored] = row(QStringLiteral("thandi"));
    EXPECT_EQ(shown, "Thandi Mokoena-Dlamini|Head Office|01/01/2013|149") << "every right but \"Report own only\", expired at once";
    EXPECT_TRUE(data::password::matches(stored, QStringLiteral("First2024, \"Zoë\"")));
    EXPECT_FALSE(stored.contains(QStringLiteral("First2024"))) << "only a hash is stored";

    // This run gives no full name and ends its lines with a carriage return and line feed. The row
    // must keep its earlier name, and the password must match without the carriage return.
    const Ran again = run({QStringLiteral("--private"), kDatabase}, "thandi\r\nSecond2024\r\n");
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_TRUE(again.out.contains(QStringLiteral("the operator thandi has a new first password"))) << again.out.toStdString();
    auto [still, renewed] = row(QStringLiteral("thandi"));
    EXPECT_EQ(still, shown) << "the same operator, given a new first password";
    EXPECT_TRUE(data::password::matches(renewed, QStringLiteral("Second2024")));
}

TEST_F(SeedOperator, without_edition_settings_or_with_wrong_arguments_it_stops_with_a_message_and_writes_nothing)
{
    // Must come before writeEditionIni(), while the folder is still empty.
    const Ran none = run({kDatabase}, "thandi\nFirst2024\n");
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.err.contains(QStringLiteral("there is no edition.ini in"))) << none.err.toStdString();
    writeEditionIni();
    // In turn: no arguments at all, two options that exclude each other, and an unknown option.
    for (const QStringList& wrong : {QStringList{}, QStringList{QStringLiteral("--private"), QStringLiteral("--host"),
                                                                QStringLiteral("h"), kDatabase},
                                     QStringList{QStringLiteral("--frobnicate"), kDatabase}}) {
        const Ran bad = run(wrong, "thandi\nFirst2024\n");
        EXPECT_EQ(bad.exitCode, 1) << wrong.join(u' ').toStdString();
        EXPECT_TRUE(bad.err.startsWith(QStringLiteral("brannock-seed-operator: usage"))) << bad.err.toStdString();
    }
    // Settings and arguments are right this time; the input ends after the login name, with no
    // password line.
    const Ran empty = run({kDatabase}, "thandi\n");
    EXPECT_EQ(empty.exitCode, 1);
    // One look at the end covers all five runs, because each of them gave the same login name.
    EXPECT_EQ(row(QStringLiteral("thandi")).first, QString());
}

TEST_F(SeedOperator, holds_the_first_password_to_the_programs_rules_and_writes_nothing_for_one_refused)
{
    writeEditionIni();
    // The last four passwords satisfy the count rule, so each reaches a later one: "x-thandi-42"
    // has 11 characters, 2 of them numbers and 7 letters. "abcdefgh" is long enough but has no
    // number.
    const struct
    {
        const char* password;
        const char* told;
    } refused[] = {
        {"ab", "at least 5 characters, 2 of them numbers and 2 letters"},
        {"abcdefgh", "at least 5 characters, 2 of them numbers and 2 letters"},
        {"x-thandi-42", "the program refuses that password"}, // the login name
        {"Jan-2024-ok", "the program refuses that password"}, // a forbidden beginning
        {"Pw-1517-ab", "the program refuses that password"},  // "15" and "17"
        {"Pw-2024-01", "the program refuses that password"},  // ends in "01"
    };
    for (const auto& c : refused) {
        const Ran r = run({kDatabase}, QByteArray("thandi\n") + c.password + '\n');
        EXPECT_EQ(r.exitCode, 1) << c.password;
        EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.told))) << c.password << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("nothing was written"))) << r.err.toStdString();
        // The whole message is searched, so for the first case no word in it may contain the
        // letters "ab".
        EXPECT_FALSE(r.err.contains(QString::fromLatin1(c.password))) << "the password never shown";
        EXPECT_EQ(row(QStringLiteral("thandi")).first, QString()) << c.password;
    }
}

} // namespace
