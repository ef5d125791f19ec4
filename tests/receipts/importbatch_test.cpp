// The payment import's lines written in batches: a member twice in one
// batch, a file whose last line is a batch of its own, members that equal
// each other only in the server's eyes, a line past the last date in the
// middle of a batch, and two desks importing files that share members while
// a cashier takes single numbers from the same counter.
#include "importfixture.h"

#include "data/branchcounter.h"
#include "receipts/importbatch.h"
#include "receipts/receiptdoubts.h"
#include "support/atonce.h"
#include "support/headlessdesktop.h"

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

} // namespace
