// The payment import's lines written in batches: a member twice in one
// batch, a file whose last line is a batch of its own, members that equal
// each other only in the server's eyes, a line past the last date in the
// middle of a batch, two desks importing files that share members while
// a cashier takes single numbers from the same counter, and the plans of a
// full batch's statements whatever the server's statistics say.
#include "importfixture.h"

#include "data/branchcounter.h"
#include "receipts/importbatch.h"
#include "receipts/receiptdoubts.h"
#include "support/atonce.h"
#include "support/headlessdesktop.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <set>

namespace {

using receipts::BatchLines;

class ImportBatchTest : public testsupport::PaymentImportTest
{
protected:
    static QString member(int i) { return QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')); }
    static QString grantLine(const QString& lidno, const QString& amount = "70")
    {
        return QStringLiteral("NY,O'Neill \"Zan\" Trust,2024,%1/001,DEDUCTION,%2").arg(lidno, amount);
    }
    QStringList receipts()
    {
        return column("SELECT CONCAT_WS('|', LIDNO, KWITNO, BEDRAG, DATE_FORMAT(Bettot, '%Y-%m-%d')) AS v FROM lidkwit "
                      "ORDER BY tranid");
    }
};

TEST_F(ImportBatchTest, a_member_twice_in_one_batch_moves_on_a_month_from_its_first_line)
{
    // Grants: the half-month rule; the second line moves on from the first's date.
    policy("00000011", QDate(2024, 3, 14), "70");
    policy("00000011", QDate(2024, 3, 14), "70", "6"); // a second row of the number: it takes the dates too
    policy("00000012", QDate(2024, 3, 20), "70");
    run("Nature Conservation", {grantLine("11"), grantLine("12"), grantLine("11"), grantLine("11", "60")});
    EXPECT_EQ(onlyResult().mid(0, 4), (QStringList{"Receipt issued : 00000011 500 70 2024/3/31",
                                                   "Receipt issued : 00000012 501 70 2024/4/30",
                                                   "Receipt issued : 00000011 502 70 2024/4/30",
                                                   "Pay amount wrong : 00000011 60 70"}));
    EXPECT_EQ(receipts(), (QStringList{"00000011|500|70|2024-03-31", "00000012|501|70|2024-04-30",
                                       "00000011|502|70|2024-04-30"}));
    EXPECT_EQ(column("SELECT DATE_FORMAT(bettot, '%Y-%m-%d') AS v FROM lededata WHERE lidno = '00000011'"),
              (QStringList{"2024-04-30", "2024-04-30"}));
    EXPECT_EQ(value("SELECT NextRec AS v FROM branch WHERE branchname = 'Head Office'"), "503");

    // Pensioners: the first line's new premium is the one the second is checked against.
    exec("DELETE FROM lidkwit");
    desktop.fakeClock().set(QDateTime(QDate(2024, 3, 15), QTime(10, 0, 5))); // a result file of its own
    policy("00000021", QDate(2024, 2, 29), "85");
    run("Pensioners", {"X00000021               80", "X00000021               80", "X00000021               75"},
        "pension.txt");
    const QStringList files = resultFiles();
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(resultLines(files.last()).mid(0, 3), (QStringList{"00000021  80  Success !", "00000021  80  Success !",
                                                              "00000021  75  Pay amount wrong !"}));
    EXPECT_EQ(column("SELECT CONCAT_WS('|', KWITNO, OrgID, DATE_FORMAT(Bettot, '%Y-%m-%d')) AS v FROM lidkwit "
                     "ORDER BY tranid"),
              (QStringList{"503|1|2024-03-31", "504|3|2024-04-30"}));
    EXPECT_EQ(value("SELECT CONCAT_WS('|', DATE_FORMAT(bettot, '%Y-%m-%d'), orgid, premie, initialpayment) AS v "
                    "FROM lededata WHERE lidno = '00000021'"),
              "2024-04-30|3|80|80");
}

TEST_F(ImportBatchTest, the_last_line_of_a_file_is_a_batch_of_its_own)
{
    const int lines = BatchLines + 1;
    QStringList file;
    for (int i = 1; i <= lines; ++i) {
        policy(member(i), QDate(2024, 3, 10), "70");
        file << grantLine(QString::number(i));
    }
    run("Nature Conservation", file);
    const QStringList result = onlyResult();
    ASSERT_EQ(result.size(), lines + 5);
    for (int i = 1; i <= lines; ++i)
        EXPECT_EQ(result[i - 1], QStringLiteral("Receipt issued : %1 %2 70 2024/3/31").arg(member(i)).arg(499 + i));
    EXPECT_EQ(result[lines], QStringLiteral("Success : %1").arg(lines));
    EXPECT_EQ(value("SELECT COUNT(DISTINCT KWITNO) AS v FROM lidkwit"), QString::number(lines));
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM lededata WHERE bettot = '2024-03-31'"), QString::number(lines));
    EXPECT_EQ(value("SELECT CONCAT_WS('|', LIDNO, KWITNO) AS v FROM lidkwit ORDER BY tranid DESC LIMIT 1"),
              member(lines) + "|" + QString::number(499 + lines));
    EXPECT_EQ(value("SELECT NextRec AS v FROM branch WHERE branchname = 'Head Office'"), QString::number(500 + lines));
}

TEST_F(ImportBatchTest, members_the_server_takes_for_one_find_the_same_policy_and_chain_its_months)
{
    // As `lidno = :lidno` compares them: letter case and trailing blanks do not count.
    policy("0000ABC1", QDate(2024, 3, 14), "70");
    run("Nature Conservation", {grantLine("0000abc1"), grantLine("0000ABC1 "), grantLine("0000aBc1")});
    EXPECT_EQ(onlyResult().mid(0, 3), (QStringList{"Receipt issued : 0000abc1 500 70 2024/3/31",
                                                   "Receipt issued : 0000ABC1  501 70 2024/4/30",
                                                   "Receipt issued : 0000aBc1 502 70 2024/5/31"}));
    EXPECT_EQ(paidUntil("0000ABC1"), "2024-05-31");
}

TEST_F(ImportBatchTest, a_line_past_the_last_date_mid_batch_stores_the_lines_before_it_and_stops)
{
    policy("00000031", QDate(2024, 3, 14), "70");
    policy("00000032", QDate(9999, 12, 20), "70");
    policy("00000033", QDate(2024, 3, 14), "70");
    run("Nature Conservation", {grantLine("31"), grantLine("99"), grantLine("32"), grantLine("33")});
    const QStringList result = onlyResult();
    EXPECT_EQ(result, (QStringList{"Receipt issued : 00000031 500 70 2024/3/31", "Pol not found : 00000099 70"}));
    EXPECT_EQ(receipts(), QStringList{"00000031|500|70|2024-03-31"});
    EXPECT_EQ(paidUntil("00000033"), "2024-03-14");
    EXPECT_EQ(value("SELECT NextRec AS v FROM branch WHERE branchname = 'Head Office'"), "501");
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().front().contains("31/12/9999")) << desktop.errors().front().toStdString();
}

TEST_F(ImportBatchTest, a_batch_the_server_refuses_is_rolled_back_whole_and_the_run_says_where_it_stopped)
{
    QStringList lines;
    for (int i = 1; i <= 20; ++i) {
        policy(member(i), QDate(2024, 2, 29), "80");
        lines << "X" + member(i) + "               80";
    }
    // The server refuses the receipt of member 19: the second batch (lines 18 to 20, after the first pause) fails.
    exec("CREATE TRIGGER refuse_member_19 BEFORE INSERT ON lidkwit FOR EACH ROW "
         "IF NEW.LIDNO = '00000019' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused by the test'; END IF");
    run("Pensioners", lines);
    exec("DROP TRIGGER refuse_member_19");
    const QString stopped = QString::fromLatin1(receipts::BatchStoppedText).arg(18).arg(20).arg("c:\\imports\\pay.txt");
    const QStringList result = onlyResult();
    ASSERT_EQ(result.size(), 18);
    EXPECT_EQ(result[16], member(17) + "  80  Success !");
    EXPECT_EQ(result[17], stopped);
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().front().startsWith(stopped)) << desktop.errors().front().toStdString();
    EXPECT_TRUE(desktop.errors().front().contains("refused by the test"));
    EXPECT_EQ(rowCount("lidkwit"), 17);
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM lededata WHERE bettot = '2024-02-29'"), "3") << "18 to 20 as they were";
    EXPECT_EQ(value("SELECT NextRec AS v FROM branch WHERE branchname = 'Head Office'"), "517");
    EXPECT_FALSE(QFile::exists(
        form.paths().toLocal(form.paths().inProgramFolder(QString::fromLatin1(receipts::ReceiptsInDoubtFile)))));
}

TEST_F(ImportBatchTest, a_batch_whose_doubt_cannot_be_kept_is_not_committed_and_the_operator_is_told)
{
    policy("00000011", QDate(2024, 3, 14), "70");
    policy("00000012", QDate(2024, 3, 14), "70");
    // The program folder gone from under the desk: the receipts in doubt cannot be written.
    const QString folder = form.paths().programDir();
    ASSERT_TRUE(QDir().rename(folder, folder + QStringLiteral(".away")));
    run("Nature Conservation", {grantLine("11"), grantLine("12")});
    ASSERT_TRUE(QDir().rename(folder + QStringLiteral(".away"), folder));
    const QString stopped = QString::fromLatin1(receipts::BatchStoppedText).arg(1).arg(2).arg("c:\\imports\\pay.txt");
    ASSERT_EQ(desktop.errors().size(), 1) << desktop.errorsText().toStdString();
    EXPECT_TRUE(desktop.errors().front().startsWith(stopped)) << desktop.errors().front().toStdString();
    EXPECT_TRUE(desktop.errors().front().contains(receipts::DoubtNotKeptText));
    EXPECT_TRUE(desktop.errors().front().contains(receipts::ReceiptsInDoubtFile));
    EXPECT_EQ(onlyResult(), QStringList{stopped});
    EXPECT_EQ(rowCount("lidkwit"), 0) << "money taken with no doubt recordable";
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM lededata WHERE bettot = '2024-03-14'"), "2");
    EXPECT_EQ(value("SELECT NextRec AS v FROM branch WHERE branchname = 'Head Office'"), "500");
}

/** One desk's import of its own file on its own connection, as the window runs it. */
int importAtDesk(data::Connection& db, const QString& root, const QStringList& lines, int desk)
{
    testsupport::HeadlessDesktop desktop;
    const platform::Paths paths(root, root);
    QDir().mkpath(root + "/c/reports");
    QFile f(root + "/pay.txt");
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the file");
    f.write(lines.join("\r\n").toUtf8() + "\r\n");
    f.close();
    ui::Form form(desktop, QStringLiteral("Desk"));
    ui::ProgressBar bar(form, QStringLiteral("Probar1"));
    data::PaymentFile input(root + "/pay.txt", QStringLiteral("c:\\pay.txt"));
    data::ResultFile result(paths, QString::fromLatin1(data::ReportsFolder), QStringLiteral("result.txt"));
    const receipts::ImportContext context{db, desktop, paths, QStringLiteral("Zanele O'Neill"), QStringLiteral("Korvash"),
                                          QStringLiteral("00-00-00-00-00-0%1").arg(desk), QDate(2024, 3, 15)};
    receipts::ImportRun run(context, receipts::CounterRow::HeadOffice, input, result, bar);
    receipts::ImportNatureConservation(run);
    run.finish();
    result.close();
    return run.counters.success;
}

TEST_F(ImportBatchTest, two_desks_importing_files_that_share_members_lose_and_double_no_month)
{
    // Desk 0 pays members 1 to 600, desk 1 members 301 to 900: 300 members twice, in batches that cross.
    constexpr int Each = 600, Shared = 300, Takes = 100;
    for (int i = 1; i <= Each + Each - Shared; ++i)
        policy(member(i), QDate(2024, 3, 10), "70");
    QStringList files[2];
    for (int i = 1; i <= Each; ++i) {
        files[0] << grantLine(QString::number(i));
        files[1] << grantLine(QString::number(Each - Shared + i));
    }
    QTemporaryDir roots[2];
    std::vector<qint64> single[3];
    int posted[2] = {0, 0};
    // A cashier at head office takes single numbers from the same counter meanwhile.
    testsupport::CountAtOnce(params(), 3, [&](data::Connection& c, int i) {
        if (i == 2) {
            for (int k = 0; k < Takes; ++k)
                single[2].push_back(data::TakeBranchCounter(c, data::BranchCounter::NextRec, "Head Office"));
            return true;
        }
        posted[i] = importAtDesk(c, roots[i].path(), files[i], i);
        return true;
    });
    EXPECT_EQ(posted[0], Each);
    EXPECT_EQ(posted[1], Each);
    EXPECT_EQ(rowCount("lidkwit"), 2 * Each);
    // Every number once, the cashier's among them.
    std::set<qint64> numbers(single[2].begin(), single[2].end());
    for (const QString& n : column("SELECT KWITNO AS v FROM lidkwit"))
        numbers.insert(n.toLongLong());
    EXPECT_EQ(numbers.size(), std::size_t(2 * Each + Takes));
    EXPECT_EQ(value("SELECT NextRec AS v FROM branch WHERE branchname = 'Head Office'"),
              QString::number(500 + 2 * Each + Takes));
    // A shared member paid twice: March and April, one receipt each; the others March.
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM lededata WHERE bettot = '2024-04-30'"), QString::number(Shared));
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM lededata WHERE bettot = '2024-03-31'"),
              QString::number(2 * (Each - Shared)));
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM (SELECT LIDNO FROM lidkwit GROUP BY LIDNO HAVING COUNT(*) = 2 "
                    "AND MIN(Bettot) = '2024-03-31' AND MAX(Bettot) = '2024-04-30') t"),
              QString::number(Shared));
}

/**
 * A full batch's statements explained by the server, over 5,000 policies and
 * their receipts, while the tables' statistics are as counted and while they
 * mislead the server as those taken before a refill of the policies do (the
 * server's own statistics tables, which it prefers to the engine's, hold what
 * each case says, and are forgotten again after the test).
 */
class BatchPlanTest : public testsupport::DbTest
{
protected:
    static constexpr int Policies = 5000;

    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        forgetStatistics();
        exec(QStringLiteral("INSERT INTO lededata (lidno, `status`, bettot, initialpayment, premie, orgid, lidtipe) "
                            "SELECT LPAD(seq, 8, '0'), '3', '2024-02-29', '70', '70', '1', '2' "
                            "FROM seq_1_to_%1").arg(Policies));
        exec(QStringLiteral("INSERT INTO lidkwit (LIDNO, KWITNO, DATUM, BEDRAG, Bettot) SELECT LPAD(seq, 8, '0'), "
                            "seq, '2024-02-01', '70', '2024-02-29' FROM seq_1_to_%1").arg(Policies));
        exec(QStringLiteral("ANALYZE TABLE lededata, lidkwit"));
    }
    void TearDown() override
    {
        forgetStatistics();
        DbTest::TearDown();
    }

    void forgetStatistics()
    {
        for (const char* table : {"table_stats", "index_stats"})
            exec(QStringLiteral("DELETE FROM mysql.%1 WHERE db_name = DATABASE() AND table_name IN "
                                "('lededata', 'lidkwit')").arg(QLatin1String(table)));
        exec(QStringLiteral("FLUSH TABLES lededata, lidkwit"));
    }
    /** The statistics say the tables hold `rows` rows each and a member number `perNumber` of them. */
    void mislead(qint64 rows, qint64 perNumber)
    {
        data::Query tables(db(), QStringLiteral("REPLACE INTO mysql.table_stats (db_name, table_name, cardinality) "
                                                "VALUES (DATABASE(), 'lededata', :rows), (DATABASE(), 'lidkwit', :rows)"));
        tables.bind("rows", rows).execSql();
        data::Query keys(db(), QStringLiteral("REPLACE INTO mysql.index_stats (db_name, table_name, index_name, "
                                              "prefix_arity, avg_frequency) VALUES "
                                              "(DATABASE(), 'lededata', 'lededata_lidno', 1, :per), "
                                              "(DATABASE(), 'lidkwit', 'lidkwit_number', 1, 1)"));
        keys.bind("per", perNumber).execSql();
        exec(QStringLiteral("FLUSH TABLES lededata, lidkwit"));
    }

    /** Each table the plan reads, as "table: type key". */
    QStringList plan(const QString& sql)
    {
        static const QRegularExpression placeholder(QStringLiteral(":([a-z]+)([0-9]*)"));
        data::Query explain(db(), QStringLiteral("EXPLAIN ") + sql);
        QSet<QString> bound;
        for (const QRegularExpressionMatch& m : placeholder.globalMatch(sql)) {
            const QString name = m.captured(1) + m.captured(2);
            if (bound.contains(name))
                continue;
            bound.insert(name);
            const int k = m.captured(2).toInt();
            const QString letters = m.captured(1);
            // The batch's members, spread over the table, and its receipts, the last of theirs.
            if (letters == QLatin1String("m") || letters == QLatin1String("u"))
                explain.bind(name, sql.contains(QLatin1String("CASE tranid")) ? data::Value(qint64(1 + 19 * k))
                                                                               : data::Value(member(1 + 19 * k)));
            else if (letters == QLatin1String("d"))
                explain.bind(name, QDate(2024, 3, 31));
            else if (letters == QLatin1String("x"))
                explain.bind(name, QStringLiteral("70"));
            else if (letters == QLatin1String("n"))
                explain.bind(name, QString::number(Policies - BatchLines + 1 + k));
            else if (letters == QLatin1String("first"))
                explain.bind(name, qint64(Policies - BatchLines + 1));
            else
                ADD_FAILURE() << "no value for :" << name.toStdString();
        }
        explain.open();
        QStringList out;
        for (; !explain.eof(); explain.next())
            out << explain.field("table").asString() + QStringLiteral(": ") + explain.field("type").asString()
                       + QLatin1Char(' ') + explain.field("key").asString();
        return out;
    }
    static QString member(int i) { return QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')); }
};

TEST_F(BatchPlanTest, every_statement_of_a_full_batch_looks_its_list_up_in_its_key_whatever_the_statistics_say)
{
    receipts::BatchWrite byNumber; // the pensioners': every row of the number, with its premium
    byNumber.memberSet = QStringLiteral("orgid = '3', betmet = '10'");
    byNumber.memberColumns = QStringList{QStringLiteral("premie"), QStringLiteral("initialpayment")};
    receipts::BatchWrite byRow; // the staff's: the policy's row alone
    byRow.byRow = true;
    const struct
    {
        const char* what;
        QString sql;
        const char* plan;
    } statements[] = {
        {"the policies read",
         receipts::PoliciesOfSql(BatchLines, {"lidno", "initialpayment", "orgid", "lidtipe"},
                                 QStringLiteral("`status` IN ('4', '3', '8', '9')")),
         "lededata: range lededata_lidno"},
        {"the members' rows held", receipts::BatchHoldSql(BatchLines), "lededata: range lededata_lidno"},
        {"the members' rows held with the premium", receipts::BatchHoldSql(BatchLines, "initialpayment"),
         "lededata: range lededata_lidno"},
        {"the dates moved on by number", receipts::BatchUpdateSql(byNumber, BatchLines),
         "lededata: range lededata_lidno"},
        {"the dates moved on by row", receipts::BatchUpdateSql(byRow, BatchLines), "lededata: range PRIMARY"},
        {"the receipts read back", receipts::BatchReadBackSql(BatchLines), "lidkwit: range PRIMARY"},
    };
    const struct
    {
        const char* what;
        qint64 rows, perNumber; // 0: as counted
    } statistics[] = {
        {"as counted", 0, 0},
        {"every policy taken for one number", Policies, Policies},
        {"a table of one row", 1, 1},
        {"a table of ten rows", 10, 1},
    };
    static const QRegularExpression hint(QStringLiteral(" FORCE INDEX \\([^)]*\\)"));
    for (const auto& s : statistics) {
        SCOPED_TRACE(s.what);
        if (s.rows > 0)
            mislead(s.rows, s.perNumber);
        QStringList scansUnnamed;
        for (const auto& st : statements) {
            EXPECT_EQ(plan(st.sql).join(QStringLiteral("; ")).toStdString(), st.plan) << st.what;
            // The same statement without its key named, to show the statistics mislead the server.
            for (const QString& row : plan(QString(st.sql).remove(hint)))
                if (row.contains(QLatin1String(": ALL")) || row.contains(QLatin1String(": index ")))
                    scansUnnamed << QString::fromLatin1(st.what) + QStringLiteral(" (") + row + QLatin1Char(')');
        }
        if (s.rows > 0)
            EXPECT_FALSE(scansUnnamed.isEmpty()) << "statistics that mislead no statement";
        else
            EXPECT_EQ(scansUnnamed.join(QStringLiteral("; ")).toStdString(), "")
                << "counted statistics already read through the keys";
    }
}

} // namespace
