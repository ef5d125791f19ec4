// The payment import's lines written in batches: a member twice in one
// batch, a file whose last line is a batch of its own, members that equal
// each other only in the server's eyes, a line past the last date in the
// middle of a batch, two desks importing files that share members while
// a cashier takes single numbers from the same counter, every column of
// every row each kind writes on files of edge cases, and the plans of a full
// batch's statements whatever the server's statistics say.
#include "importfixture.h"

#include "data/branchcounter.h"
#include "receipts/importbatch.h"
#include "receipts/receiptdoubts.h"
#include "support/atonce.h"
#include "support/headlessdesktop.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <set>

namespace {

using receipts::BatchLines;

// Holds the helpers these tests share: member numbers, grant lines and the stored receipts as
// text. The tests expect the head office counter to start at 500, so the n-th receipt of a run on
// a fresh fixture carries the number 499 + n.
class ImportBatchTest : public testsupport::PaymentImportTest
{
protected:
    // Zero-pads to eight digits, the form in which the policies are stored: member(7) is 00000007.
    static QString member(int i) { return QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')); }
    // The number goes in as given, so grantLine("11") has 11/001 in its fourth field, while the
    // results expect 00000011: the import does the padding. The quotes and the apostrophe in the
    // name check that the line is still split into the right fields. Both values are filled in by
    // one arg call, so a percent sign in one is not taken for a placeholder.
    static QString grantLine(const QString& lidno, const QString& amount = "70")
    {
        return QStringLiteral("NY,O'Neill \"Zan\" Trust,2024,%1/001,DEDUCTION,%2").arg(lidno, amount);
    }
    // The order by tranid makes the order of storing part of what is compared. CONCAT_WS skips
    // nulls, so a receipt with a null column gives a shorter text and fails the comparison.
    QStringList receipts()
    {
        return column("SELECT CONCAT_WS('|', LIDNO, KWITNO, BEDRAG, DATE_FORMAT(Bettot, '%Y-%m-%d')) AS v FROM lidkwit "
                      "ORDER BY tranid");
    }
};

// Within a batch the second line of a member cannot find the first line's date in the table unless
// the import carries it along in memory. This test fails if two lines of a member both start from
// the date stored before the batch.
TEST_F(ImportBatchTest, a_member_twice_in_one_batch_moves_on_a_month_from_its_first_line)
{
    // Grants: the half-month rule; the second line moves on from the first's date.
    policy("00000011", QDate(2024, 3, 14), "70");
    policy("00000011", QDate(2024, 3, 14), "70", "6"); // a second row of the number: it takes the dates too
    policy("00000012", QDate(2024, 3, 20), "70");
    // Member 11 is paid to 14 March, so its first line ends at 31 March; member 12 is paid to the
    // 20th, past the middle of the month, and ends at 30 April. The third line goes on from 31
    // March to 30 April. The fourth offers 60 against a premium of 70 and gets no receipt.
    run("Nature Conservation", {grantLine("11"), grantLine("12"), grantLine("11"), grantLine("11", "60")});
    // Only the first four lines are compared; the summary that closes a completed result file is
    // left out.
    EXPECT_EQ(onlyResult().mid(0, 4), (QStringList{"Receipt issued : 00000011 500 70 2024/3/31",
                                                   "Receipt issued : 00000012 501 70 2024/4/30",
                                                   "Receipt issued : 00000011 502 70 2024/4/30",
                                                   "Pay amount wrong : 00000011 60 70"}));
    EXPECT_EQ(receipts(), (QStringList{"00000011|500|70|2024-03-31", "00000012|501|70|2024-04-30",
                                       "00000011|502|70|2024-04-30"}));
    EXPECT_EQ(column("SELECT DATE_FORMAT(bettot, '%Y-%m-%d') AS v FROM lededata WHERE lidno = '00000011'"),
              (QStringList{"2024-04-30", "2024-04-30"}));
    // Three receipts took 500 to 502. The refused line took no number, or the counter would stand
    // at 504.
    EXPECT_EQ(value("SELECT NextRec AS v FROM branch WHERE branchname = 'Head Office'"), "503");

    // Pensioners: the first line's new premium is the one the second is checked against.
    exec("DELETE FROM lidkwit");
    // The result file's name is made from the clock, down to the second. Without the five seconds
    // the second run would use the first run's name, and the check for two files below would fail.
    desktop.fakeClock().set(QDateTime(QDate(2024, 3, 15), QTime(10, 0, 5))); // a result file of its own
    policy("00000021", QDate(2024, 2, 29), "85");
    // The premium on the policy is 85 and the first line pays 80, which is accepted and becomes
    // the new premium. The second 80 then equals it, and the 75 is refused. The counter was not
    // reset with the receipts, so the numbers go on from 503.
    run("Pensioners", {"X00000021               80", "X00000021               80", "X00000021               75"},
        "pension.txt");
    const QStringList files = resultFiles();
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(resultLines(files.last()).mid(0, 3), (QStringList{"00000021  80  Success !", "00000021  80  Success !",
                                                              "00000021  75  Pay amount wrong !"}));
    // The OrgID shows the state carried from line to line: the first receipt has the 1 the policy
    // held before the run, the second the 3 that the first line gives the policy, though both are
    // written in one batch. The dates go from 29 February to 31 March and on to 30 April.
    EXPECT_EQ(column("SELECT CONCAT_WS('|', KWITNO, OrgID, DATE_FORMAT(Bettot, '%Y-%m-%d')) AS v FROM lidkwit "
                     "ORDER BY tranid"),
              (QStringList{"503|1|2024-03-31", "504|3|2024-04-30"}));
    // The policy is left as after its second payment: the refused third line has changed neither
    // the date nor the two premium columns.
    EXPECT_EQ(value("SELECT CONCAT_WS('|', DATE_FORMAT(bettot, '%Y-%m-%d'), orgid, premie, initialpayment) AS v "
                    "FROM lededata WHERE lidno = '00000021'"),
              "2024-04-30|3|80|80");
}

TEST_F(ImportBatchTest, the_last_line_of_a_file_is_a_batch_of_its_own)
{
    // One line more than a full batch, so that the last line is read, numbered and stored by a
    // second batch holding nothing else. An import that writes only full batches would lose it.
    const int lines = BatchLines + 1;
    QStringList file;
    for (int i = 1; i <= lines; ++i) {
        policy(member(i), QDate(2024, 3, 10), "70");
        file << grantLine(QString::number(i));
    }
    run("Nature Conservation", file);
    const QStringList result = onlyResult();
    // One result line for each line of the file, then five of summary. It is an ASSERT because the
    // loop below indexes into the list.
    ASSERT_EQ(result.size(), lines + 5);
    for (int i = 1; i <= lines; ++i)
        EXPECT_EQ(result[i - 1], QStringLiteral("Receipt issued : %1 %2 70 2024/3/31").arg(member(i)).arg(499 + i));
    EXPECT_EQ(result[lines], QStringLiteral("Success : %1").arg(lines));
    EXPECT_EQ(value("SELECT COUNT(DISTINCT KWITNO) AS v FROM lidkwit"), QString::number(lines));
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM lededata WHERE bettot = '2024-03-31'"), QString::number(lines));
    // The receipt stored last is that of the file's last line, with the highest number, so the
    // order of the file survives the batches.
    EXPECT_EQ(value("SELECT CONCAT_WS('|', LIDNO, KWITNO) AS v FROM lidkwit ORDER BY tranid DESC LIMIT 1"),
              member(lines) + "|" + QString::number(499 + lines));
    EXPECT_EQ(value("SELECT NextRec AS v FROM branch WHERE branchname = 'Head Office'"), QString::number(500 + lines));
}

// The import has to match the members of a batch by the server's rules of comparison and not by
// exact text. Matched by exact text, these three spellings would count as three members, each
// starting from 14 March, and all three receipts would end at 31 March.
TEST_F(ImportBatchTest, members_the_server_takes_for_one_find_the_same_policy_and_chain_its_months)
{
    // As `lidno = :lidno` compares them: letter case and trailing blanks do not count.
    policy("0000ABC1", QDate(2024, 3, 14), "70");
    run("Nature Conservation", {grantLine("0000abc1"), grantLine("0000ABC1 "), grantLine("0000aBc1")});
    // Each result line repeats the spelling of its own file line, hence the two blanks before 501:
    // one belongs to the member number. The dates chain through all three spellings: 31 March, 30
    // April, 31 May.
    EXPECT_EQ(onlyResult().mid(0, 3), (QStringList{"Receipt issued : 0000abc1 500 70 2024/3/31",
                                                   "Receipt issued : 0000ABC1  501 70 2024/4/30",
                                                   "Receipt issued : 0000aBc1 502 70 2024/5/31"}));
    EXPECT_EQ(paidUntil("0000ABC1"), "2024-05-31");
}

// A date that cannot be moved on stops the run, but the lines before it in the batch are sound and
// must still be stored, with their result lines.
TEST_F(ImportBatchTest, a_line_past_the_last_date_mid_batch_stores_the_lines_before_it_and_stops)
{
    policy("00000031", QDate(2024, 3, 14), "70");
    // Paid to the 20th, so the next payment would run to the end of the following month, January
    // of the year 10000, which lies past the last date 31/12/9999.
    policy("00000032", QDate(9999, 12, 20), "70");
    policy("00000033", QDate(2024, 3, 14), "70");
    run("Nature Conservation", {grantLine("31"), grantLine("99"), grantLine("32"), grantLine("33")});
    const QStringList result = onlyResult();
    // The whole list is compared, so this also checks that a stopped run writes no summary. The
    // unknown member 99 stands before the stop and keeps its line; member 33 stands after it and
    // has none.
    EXPECT_EQ(result, (QStringList{"Receipt issued : 00000031 500 70 2024/3/31", "Pol not found : 00000099 70"}));
    EXPECT_EQ(receipts(), QStringList{"00000031|500|70|2024-03-31"});
    EXPECT_EQ(paidUntil("00000033"), "2024-03-14");
    // Only member 31 used a number. Those of the line that stopped the run and of the line after
    // it were not taken.
    EXPECT_EQ(value("SELECT NextRec AS v FROM branch WHERE branchname = 'Head Office'"), "501");
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().front().contains("31/12/9999")) << desktop.errors().front().toStdString();
}

// A batch is one transaction: the receipts, the policies' dates and the counter go back together.
// The batches before it stay, and both the result file and the message name the range of lines
// that was not stored.
TEST_F(ImportBatchTest, a_batch_the_server_refuses_is_rolled_back_whole_and_the_run_says_where_it_stopped)
{
    QStringList lines;
    // The twenty lines fall into two batches, 1 to 17 and 18 to 20. Member 19 is in the middle of
    // the second, so member 18, which the server would have accepted alone, shows whether the
    // rollback covers its neighbours.
    for (int i = 1; i <= 20; ++i) {
        policy(member(i), QDate(2024, 2, 29), "80");
        lines << "X" + member(i) + "               80";
    }
    // The server refuses the receipt of member 19: the second batch (lines 18 to 20, after the first pause) fails.
    exec("CREATE TRIGGER refuse_member_19 BEFORE INSERT ON lidkwit FOR EACH ROW "
         "IF NEW.LIDNO = '00000019' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused by the test'; END IF");
    run("Pensioners", lines);
    // Dropped before the checks, because a failing ASSERT leaves the test at once and would leave
    // the trigger behind.
    exec("DROP TRIGGER refuse_member_19");
    // The text takes the first and the last line of the refused batch and the path of the file as
    // the operator knows it. Lines are counted from 1 over the whole file, not within the batch.
    const QString stopped = QString::fromLatin1(receipts::BatchStoppedText).arg(18).arg(20).arg("c:\\imports\\pay.txt");
    const QStringList result = onlyResult();
    ASSERT_EQ(result.size(), 18);
    EXPECT_EQ(result[16], member(17) + "  80  Success !");
    EXPECT_EQ(result[17], stopped);
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().front().startsWith(stopped)) << desktop.errors().front().toStdString();
    EXPECT_TRUE(desktop.errors().front().contains("refused by the test"));
    // 17 and not 18: the receipt of member 18 went with the rest of its batch.
    EXPECT_EQ(rowCount("lidkwit"), 17);
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM lededata WHERE bettot = '2024-02-29'"), "3") << "18 to 20 as they were";
    // The numbers 517 to 519 were taken within the transaction, so its rollback gives them back
    // and leaves no gap.
    EXPECT_EQ(value("SELECT NextRec AS v FROM branch WHERE branchname = 'Head Office'"), "517");
    // The outcome of the refused batch is known, since nothing of it was stored, so no receipts
    // may be left listed as in doubt.
    EXPECT_FALSE(QFile::exists(
        form.paths().toLocal(form.paths().inProgramFolder(QString::fromLatin1(receipts::ReceiptsInDoubtFile)))));
}

// The receipts that might end up in doubt have to be on disk before the commit. If that write
// fails, the batch must not be committed, since a connection lost during the commit would then
// leave money taken with no record to check it by.
TEST_F(ImportBatchTest, a_batch_whose_doubt_cannot_be_kept_is_not_committed_and_the_operator_is_told)
{
    policy("00000011", QDate(2024, 3, 14), "70");
    policy("00000012", QDate(2024, 3, 14), "70");
    // The program folder gone from under the desk: the receipts in doubt cannot be written.
    const QString folder = form.paths().programDir();
    // An ASSERT, because with the folder still in place the import would succeed and the test
    // would prove nothing.
    ASSERT_TRUE(QDir().rename(folder, folder + QStringLiteral(".away")));
    run("Nature Conservation", {grantLine("11"), grantLine("12")});
    // Put back straight after the run, before the first check that can end the test, so that the
    // folder does not stay under its other name.
    ASSERT_TRUE(QDir().rename(folder + QStringLiteral(".away"), folder));
    // Both lines fit in one batch, so the range is 1 to 2 and nothing was stored before it.
    const QString stopped = QString::fromLatin1(receipts::BatchStoppedText).arg(1).arg(2).arg("c:\\imports\\pay.txt");
    ASSERT_EQ(desktop.errors().size(), 1) << desktop.errorsText().toStdString();
    EXPECT_TRUE(desktop.errors().front().startsWith(stopped)) << desktop.errors().front().toStdString();
    EXPECT_TRUE(desktop.errors().front().contains(receipts::DoubtNotKeptText));
    EXPECT_TRUE(desktop.errors().front().contains(receipts::ReceiptsInDoubtFile));
    // The text of the stop is the only line: the two members' successes must not be reported
    // before their batch is committed.
    EXPECT_EQ(onlyResult(), QStringList{stopped});
    EXPECT_EQ(rowCount("lidkwit"), 0) << "money taken with no doubt recordable";
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM lededata WHERE bettot = '2024-03-14'"), "2");
    // The counter still stands at its start, so both numbers were given back.
    EXPECT_EQ(value("SELECT NextRec AS v FROM branch WHERE branchname = 'Head Office'"), "500");
}

/**
 * Every row of every table as text, by table and key: each column named, a
 * time the server stamped in the last hour written "now", so that two runs
 * of the same files compare.
 */
class WholeDatabase
{
public:
    // Reads the table names first, then for each table its columns, and from these builds a select
    // that names every column. A column added to the schema is thus compared without a change
    // here.
    explicit WholeDatabase(data::Connection& db)
    {
        // The type BASE TABLE leaves out views, whose rows would repeat those of the tables under
        // them.
        data::Query tables(db, QStringLiteral("SELECT table_name AS t FROM information_schema.tables "
                                              "WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE' "
                                              "ORDER BY table_name"));
        tables.open();
        QStringList names;
        for (; !tables.eof(); tables.next())
            names << tables.field("t").asString();
        tables.close();
        for (const QString& table : names) {
            // Sorted by ordinal position, so that two snapshots hold a table's columns in the same
            // order; changesFrom compares them by index.
            data::Query columns(db, QStringLiteral("SELECT column_name AS c, data_type AS ty, column_key AS k "
                                                   "FROM information_schema.columns WHERE table_schema = DATABASE() "
                                                   "AND table_name = :t ORDER BY ordinal_position"));
            columns.bind("t", table).open();
            QStringList selected, keys;
            for (; !columns.eof(); columns.next()) {
                const QString c = columns.field("c").asString(), type = columns.field("ty").asString();
                const QString quoted = QLatin1Char('`') + c + QLatin1Char('`');
                // NOW() is the server's clock, not the desktop's fake one, so a time set from the
                // fake clock, such as DATUM 2024-03-15 00:00:00, stays readable as it is. Pure
                // date columns are not replaced at all. The alias keeps the column's own name,
                // which the key lookup below relies on. A null fails the comparison and stays
                // null.
                selected << (type == QLatin1String("datetime") || type == QLatin1String("timestamp")
                                 ? QStringLiteral("IF(%1 > NOW() - INTERVAL 1 HOUR, 'now', %1) AS %1").arg(quoted)
                                 : quoted);
                // A primary key over several columns marks each of them PRI, and all of them make
                // up the row's key.
                if (columns.field("k").asString() == QLatin1String("PRI"))
                    keys << quoted;
            }
            // No order is asked for: the map sorts the rows by key.
            data::Query rows(db, QStringLiteral("SELECT %1 FROM `%2`").arg(selected.join(QStringLiteral(", ")), table));
            rows.open();
            for (; !rows.eof(); rows.next()) {
                QStringList row, key;
                for (int k = 0; k < rows.fieldCount(); ++k) {
                    // Null is spelled out so that a change between null and empty text shows as a
                    // difference.
                    const QString v = rows.field(k).isNull() ? QStringLiteral("NULL") : rows.field(k).asString();
                    row << rows.fieldName(k) + QLatin1Char('=') + v;
                    if (keys.contains(QLatin1Char('`') + rows.fieldName(k) + QLatin1Char('`')))
                        key << v;
                }
                // A table without a primary key uses its whole row as the key. Equal rows then
                // fall together into one entry, and a changed row shows as one removed and one
                // added instead of as a change of a column.
                m_rows[table].insert(key.isEmpty() ? row.join(QLatin1Char('|')) : key.join(QLatin1Char('|')), row);
            }
        }
    }

    /**
     * What changed from `before`: "table key: column before -> after", "table +key: row" (its columns
     * that are not empty text) and "table -key".
     */
    QStringList changesFrom(const WholeDatabase& before) const
    {
        // Goes through the tables and rows of the later snapshot and looks each up in the earlier
        // one. The result is sorted by table and key, as the maps are, so it can be compared with
        // a fixed list.
        QStringList out;
        for (auto t = m_rows.cbegin(); t != m_rows.cend(); ++t) {
            // A table without an entry in the earlier snapshot gives an empty map, so all its rows
            // count as new.
            const auto old = before.m_rows.value(t.key());
            for (auto r = t->cbegin(); r != t->cend(); ++r) {
                if (!old.contains(r.key())) {
                    // Each column is held as "name=value", so one that ends in the equals sign has
                    // an empty value. Leaving these out keeps the expected rows short.
                    QStringList filled; // a new row without its empty texts
                    for (const QString& c : *r)
                        if (!c.endsWith(QLatin1Char('=')))
                            filled << c;
                    out << t.key() + QStringLiteral(" +") + r.key() + QStringLiteral(": ")
                               + filled.join(QLatin1Char('|'));
                    continue;
                }
                // Reading a const QMap by key returns a copy; binding it to a const reference
                // keeps that copy alive for the loop.
                const QStringList& was = old[r.key()];
                // Only the first equals sign separates name from value: section('=', 1) takes
                // everything after it, so a value with an equals sign of its own is reported
                // whole.
                for (int c = 0; c < r->size(); ++c)
                    if (c >= was.size() || was[c] != (*r)[c])
                        out << t.key() + QLatin1Char(' ') + r.key() + QStringLiteral(": ") + (*r)[c].section('=', 0, 0)
                                   + QLatin1Char(' ') + (c < was.size() ? was[c].section('=', 1) : QString())
                                   + QStringLiteral(" -> ") + (*r)[c].section('=', 1);
            }
            // Keys that the earlier snapshot had and this one lacks are rows deleted in between.
            for (auto r = old.cbegin(); r != old.cend(); ++r)
                if (!t->contains(r.key()))
                    out << t.key() + QStringLiteral(" -") + r.key();
        }
        return out;
    }

private:
    // Table name, then row key, then the columns as "name=value". Keys sort as text, so row 10
    // comes before row 2, which is the order the expected changes below are written in.
    QMap<QString, QMap<QString, QStringList>> m_rows;
};

// Runs all the kinds one after the other on one database and compares everything they left behind:
// each table's changes and each result file. Later runs go on from the dates and the counter of
// earlier ones, so a change to one file of lines can shift the expected numbers and dates of all
// that follow.
TEST_F(ImportBatchTest, every_column_of_every_row_the_kinds_write_on_files_of_edge_cases)
{
    // Policies with the texts a branch stores: commas, quotes, accents; a number of two rows.
    const auto add = [&](const QString& lidno, const QDate& bettot, const QString& premium, const QString& status,
                         const QString& surname) {
        // The same amount goes into premie and initialpayment, so a run that changes one without
        // the other shows up in the changes.
        insert("lededata", {{"lidno", lidno}, {"status", status}, {"initialpayment", premium}, {"premie", premium},
                            {"orgid", "1"}, {"lidtipe", "2"}, {"betmet", "1"}, {"sur", surname},
                            {"ini", "Zé, \"Zee\""}, {"bettot", bettot}});
    };
    // The order of these calls gives the rows their numbers in the expected changes: lededata 1
    // and 2 are member 21, 12 is member 12345, 17 is member 42. Insert a new policy at the end, or
    // those numbers move.
    add("00000021", QDate(2024, 2, 29), "85", "3", "O'Neill, Zanele");
    add("00000021", QDate(2024, 1, 10), "85", "1", "O'Neill, Zanele");   // another status: not read, but dated
    add("00000022", QDate(2024, 2, 29), "80", "3", "Ndlovu \"Nomsa\"");
    add("00000022", QDate(2024, 2, 29), "80", "4", "Ndlovu \"Nomsa\"");  // two policies of the number
    add("00000024", QDate(2024, 2, 10), "90", "8", "Müller");
    add("0000ABC5", QDate(2024, 2, 11), "70", "9", "Smith-Jones");
    add("00000026", QDate(2024, 2, 20), "100", "3", "Dlamini\nNkosi");
    add("00000030", QDate(2024, 1, 25), "70", "3", "Naidoo");
    add("00000011", QDate(2024, 3, 14), "70", "6", "Botha");
    add("00000011", QDate(2024, 3, 14), "70", "6", "Botha");
    add("0000ABC1", QDate(2024, 3, 16), "70", "3", "Khumalo");
    add("00012345", QDate(2023, 12, 15), "100", "6", "Mokoena");
    add("00022222", QDate(2024, 1, 10), "90", "3", "Pillay");
    add("00000100", QDate(2024, 3, 15), "70", "3", "Zulu");
    add("00000041", QDate(2024, 3, 1), "60", "3", "Staff, One");
    add("00000041", QDate(2024, 3, 1), "60", "3", "Staff, One");         // the staff's: the first row alone
    add("00000042", QDate(2024, 1, 1), "45", "3", "Staff, Two");
    // Its two staff payments come out at 31/01/1900 and 28/02/1900: a missing date does not stop
    // the run.
    exec("UPDATE lededata SET bettot = NULL WHERE lidno = '00000042'"); // never paid: from the zero date
    add("00000043", QDate(2024, 3, 20), "30", "3", "Staff, Three");
    add("00000044", QDate(9999, 12, 20), "70", "3", "Paid to the end");
    // Taken after the policies are in place and before the first run, so that only what the
    // imports write shows as a change.
    const WholeDatabase before(db());

    // Each run gets a minute of its own, and with it a result file of its own: 10:01 gives
    // ImportResult3_15_10_1_0.Txt. A minute used twice would make two runs share a name.
    const auto at = [&](int minute) { desktop.fakeClock().set(QDateTime(QDate(2024, 3, 15), QTime(10, minute))); };
    QStringList results;
    const auto reports = [&] { return QDir(local("c/reports")).entryList(QDir::Files, QDir::Name); };
    // Finds a run's files by listing the folder before and after, since a run may write more than
    // one: the staff's leaves an ImportResult file with no lines and a staff_res file. Each name
    // goes in as a heading above the file's lines.
    const auto runAndKeep = [&](const QString& kind, const QStringList& lines, const QString& file) {
        const QStringList old = reports();
        run(kind, lines, file);
        for (const QString& f : reports())
            if (!old.contains(f))
                results << QStringLiteral("== ") + f << resultLines(f);
    };

    // Pensioners: a member twice in a batch and again after the pause before the 18th line, which ends the
    // first batch; numbers not found between.
    QStringList pension = {"X00000021               80", "X00000021               80", "X00000022               80",
                           "X00000023               80", "X00000024               80", "X0000abc5               70",
                           "X00000026               95", "X00000026               90", "X00000030               70"};
    while (pension.size() < 20)
        pension << "X00000099               70";
    // These three members were all in the first batch, so their dates and premiums must now come
    // from what that batch stored: 75 is checked against member 21's new premium of 80, member 30
    // goes on from 28 February to 31 March, and member 24, refused at 80, pays the 90 it owes.
    pension << "X00000021               75" << "X00000030               70" << "X00000024               90";
    at(1);
    runAndKeep("Pensioners", pension, "pension.txt");
    at(2);
    // Member 30 goes on from the pensioners' run, which left it at 31 March, to 30 April and 31
    // May. Member 41 has two policies and is refused here, while the staff's import below accepts
    // it.
    runAndKeep("Brannock Pensioners", {"X00000030               70", "X00000041               60",
                                       "X00000030               70", "X00000099               70"},
               "brannock.txt");
    // Grants: two rows of a number, a member in other letters and with a trailing blank, an unknown number
    // and a wrong amount.
    const QStringList grants = {grantLine("11"),  grantLine("0000abc1"), grantLine("0000ABC1 "), grantLine("11"),
                                grantLine("99"),  grantLine("11", "60"), grantLine("100"),       grantLine("0000Abc1")};
    // The members lie around the middle of the month: 11 is paid to the 14th and ends at 31 March,
    // 100 to the 15th and ABC1 to the 16th, and both end at 30 April. The three spellings of ABC1
    // then go on to 31 May and 30 June.
    at(3);
    runAndKeep("Nature Conservation", grants, "nature.txt");
    at(4);
    // The member is the number after the X, padded to eight digits, and the amount comes from the
    // end of the line: 000100 is 100. Member 22222 owes 90 and is refused; member 12345 pays
    // twice, 15 December to 31 January and on to 28 February.
    runAndKeep("Sassa", {"QR01 PAY GRANT ID:800101500908X12345   RA000100",
                         "QR01 PAY GRANT ID:800101500908X22222   RA000100",
                         "QR01 PAY GRANT ID:800101500908X12345   RA000100",
                         "QR01 PAY GRANT ID:800101500908X99999   RA000100"},
               "sassa.txt");
    at(5);
    // One amount pays for all the members of a line: 105 is 60 + 45 for 41 and 42, and 135 is 30 +
    // 60 + 45. Empty fields and 00000000 are passed over. The last line's 75 equals the premiums
    // of 42 and 43, yet with 99, which has no policy, behind them the whole line is refused under
    // its first member.
    runAndKeep("Staff Policies", {"STAFF,x,y,105,41,42,", "STAFF,x,y,60,41", "STAFF,x,y,135,43,41,42",
                                  "STAFF,x,y,99,43", "STAFF,x,y,30,43,00000000,,", "STAFF,x,y,75,42,43,99"},
               "staff.txt");
    // A line past the last date in the middle of a batch: the lines before it stored, the run stopped.
    at(6);
    // Only the first line is stored, as receipt 523. Member 44 cannot be moved past 9999, and
    // member 11 after it keeps the 30 April of the grants' run.
    runAndKeep("Nature Conservation", {grantLine("100"), grantLine("44"), grantLine("11")}, "last.txt");

    // Every column of every row the runs wrote or changed, and every line of their result files.
    const QStringList changes = {
        "accesslog +1: tranid=1|User=ann|Date=now|Description=Payment import started.|mac=AA-BB-CC-DD-EE-FF",
        "accesslog +10: tranid=10|User=ann|Date=now|Description=Payment import completed.|"
         "mac=AA-BB-CC-DD-EE-FF",
        "accesslog +11: tranid=11|User=ann|Date=now|Description=Payment import started.|mac=AA-BB-CC-DD-EE-FF",
        "accesslog +2: tranid=2|User=ann|Date=now|Description=Payment import completed.|mac=AA-BB-CC-DD-EE-FF",
        "accesslog +3: tranid=3|User=ann|Date=now|Description=Payment import started.|mac=AA-BB-CC-DD-EE-FF",
        "accesslog +4: tranid=4|User=ann|Date=now|Description=Payment import completed.|mac=AA-BB-CC-DD-EE-FF",
        "accesslog +5: tranid=5|User=ann|Date=now|Description=Payment import started.|mac=AA-BB-CC-DD-EE-FF",
        "accesslog +6: tranid=6|User=ann|Date=now|Description=Payment import completed.|mac=AA-BB-CC-DD-EE-FF",
        "accesslog +7: tranid=7|User=ann|Date=now|Description=Payment import started.|mac=AA-BB-CC-DD-EE-FF",
        "accesslog +8: tranid=8|User=ann|Date=now|Description=Payment import completed.|mac=AA-BB-CC-DD-EE-FF",
        "accesslog +9: tranid=9|User=ann|Date=now|Description=Payment import started.|mac=AA-BB-CC-DD-EE-FF",
        "branch 1: NextRec 500 -> 524",
        "lededata 1: orgid 1 -> 3",
        "lededata 1: bettot 29/02/2024 -> 30/04/2024",
        "lededata 1: betmet 1 -> 10",
        "lededata 1: premie 85 -> 80",
        "lededata 1: initialpayment 85 -> 80",
        "lededata 10: bettot 14/03/2024 -> 30/04/2024",
        "lededata 11: bettot 16/03/2024 -> 30/06/2024",
        "lededata 12: bettot 15/12/2023 -> 28/02/2024",
        "lededata 14: bettot 15/03/2024 -> 31/05/2024",
        "lededata 15: bettot 01/03/2024 -> 31/05/2024",
        "lededata 17: bettot NULL -> 28/02/1900",
        "lededata 18: bettot 20/03/2024 -> 31/05/2024",
        "lededata 2: orgid 1 -> 3",
        "lededata 2: bettot 10/01/2024 -> 30/04/2024",
        "lededata 2: betmet 1 -> 10",
        "lededata 2: premie 85 -> 80",
        "lededata 2: initialpayment 85 -> 80",
        "lededata 5: orgid 1 -> 3",
        "lededata 5: bettot 10/02/2024 -> 28/02/2024",
        "lededata 5: betmet 1 -> 10",
        "lededata 6: orgid 1 -> 3",
        "lededata 6: bettot 11/02/2024 -> 31/03/2024",
        "lededata 6: betmet 1 -> 10",
        "lededata 8: orgid 1 -> 3",
        "lededata 8: bettot 25/01/2024 -> 31/05/2024",
        "lededata 8: betmet 1 -> 10",
        "lededata 9: bettot 14/03/2024 -> 30/04/2024",
        "lidkwit +1: tranid=1|LIDNO=00000021|KWITNO=500|DATUM=2024-03-15 00:00:00|BEDRAG=80|"
         "DESCR=Imported Payment|BETMET=10|InitialPayment=0|Operator=ann|Premium=80|OrgID=1|GroupID=2|"
         "InsurerContr=0|Bettot=31/03/2024|mac=AA-BB-CC-DD-EE-FF|datemod=now|cardused=N",
        "lidkwit +10: tranid=10|LIDNO=0000abc1|KWITNO=509|DATUM=now|BEDRAG=70|BETMET=6|InitialPayment=0|"
         "Operator=ann|InsurerContr=0|Bettot=30/04/2024|datemod=now|cardused=N",
        "lidkwit +11: tranid=11|LIDNO=0000ABC1 |KWITNO=510|DATUM=now|BEDRAG=70|BETMET=6|InitialPayment=0|"
         "Operator=ann|InsurerContr=0|Bettot=31/05/2024|datemod=now|cardused=N",
        "lidkwit +12: tranid=12|LIDNO=00000011|KWITNO=511|DATUM=now|BEDRAG=70|BETMET=6|InitialPayment=0|"
         "Operator=ann|InsurerContr=0|Bettot=30/04/2024|datemod=now|cardused=N",
        "lidkwit +13: tranid=13|LIDNO=00000100|KWITNO=512|DATUM=now|BEDRAG=70|BETMET=6|InitialPayment=0|"
         "Operator=ann|InsurerContr=0|Bettot=30/04/2024|datemod=now|cardused=N",
        "lidkwit +14: tranid=14|LIDNO=0000Abc1|KWITNO=513|DATUM=now|BEDRAG=70|BETMET=6|InitialPayment=0|"
         "Operator=ann|InsurerContr=0|Bettot=30/06/2024|datemod=now|cardused=N",
        "lidkwit +15: tranid=15|LIDNO=00012345|KWITNO=514|DATUM=now|BEDRAG=100|BETMET=6|InitialPayment=0|"
         "Operator=ann|InsurerContr=0|Bettot=31/01/2024|datemod=now|cardused=N",
        "lidkwit +16: tranid=16|LIDNO=00012345|KWITNO=515|DATUM=now|BEDRAG=100|BETMET=6|InitialPayment=0|"
         "Operator=ann|InsurerContr=0|Bettot=28/02/2024|datemod=now|cardused=N",
        "lidkwit +17: tranid=17|LIDNO=00000041|KWITNO=516|DATUM=now|BEDRAG=60|BETMET=9|InitialPayment=0|"
         "Operator=ann|InsurerContr=0|Bettot=31/03/2024|datemod=now|cardused=N",
        "lidkwit +18: tranid=18|LIDNO=00000042|KWITNO=517|DATUM=now|BEDRAG=45|BETMET=9|InitialPayment=0|"
         "Operator=ann|InsurerContr=0|Bettot=31/01/1900|datemod=now|cardused=N",
        "lidkwit +19: tranid=19|LIDNO=00000041|KWITNO=518|DATUM=now|BEDRAG=60|BETMET=9|InitialPayment=0|"
         "Operator=ann|InsurerContr=0|Bettot=30/04/2024|datemod=now|cardused=N",
        "lidkwit +2: tranid=2|LIDNO=00000021|KWITNO=501|DATUM=2024-03-15 00:00:00|BEDRAG=80|"
         "DESCR=Imported Payment|BETMET=10|InitialPayment=0|Operator=ann|Premium=80|OrgID=3|GroupID=2|"
         "InsurerContr=0|Bettot=30/04/2024|mac=AA-BB-CC-DD-EE-FF|datemod=now|cardused=N",
        "lidkwit +20: tranid=20|LIDNO=00000043|KWITNO=519|DATUM=now|BEDRAG=30|BETMET=9|InitialPayment=0|"
         "Operator=ann|InsurerContr=0|Bettot=30/04/2024|datemod=now|cardused=N",
        "lidkwit +21: tranid=21|LIDNO=00000041|KWITNO=520|DATUM=now|BEDRAG=60|BETMET=9|InitialPayment=0|"
         "Operator=ann|InsurerContr=0|Bettot=31/05/2024|datemod=now|cardused=N",
        "lidkwit +22: tranid=22|LIDNO=00000042|KWITNO=521|DATUM=now|BEDRAG=45|BETMET=9|InitialPayment=0|"
         "Operator=ann|InsurerContr=0|Bettot=28/02/1900|datemod=now|cardused=N",
        "lidkwit +23: tranid=23|LIDNO=00000043|KWITNO=522|DATUM=now|BEDRAG=30|BETMET=9|InitialPayment=0|"
         "Operator=ann|InsurerContr=0|Bettot=31/05/2024|datemod=now|cardused=N",
        "lidkwit +24: tranid=24|LIDNO=00000100|KWITNO=523|DATUM=now|BEDRAG=70|BETMET=6|InitialPayment=0|"
         "Operator=ann|InsurerContr=0|Bettot=31/05/2024|datemod=now|cardused=N",
        "lidkwit +3: tranid=3|LIDNO=0000ABC5|KWITNO=502|DATUM=2024-03-15 00:00:00|BEDRAG=70|"
         "DESCR=Imported Payment|BETMET=10|InitialPayment=0|Operator=ann|Premium=70|OrgID=1|GroupID=2|"
         "InsurerContr=0|Bettot=31/03/2024|mac=AA-BB-CC-DD-EE-FF|datemod=now|cardused=N",
        "lidkwit +4: tranid=4|LIDNO=00000030|KWITNO=503|DATUM=2024-03-15 00:00:00|BEDRAG=70|"
         "DESCR=Imported Payment|BETMET=10|InitialPayment=0|Operator=ann|Premium=70|OrgID=1|GroupID=2|"
         "InsurerContr=0|Bettot=28/02/2024|mac=AA-BB-CC-DD-EE-FF|datemod=now|cardused=N",
        "lidkwit +5: tranid=5|LIDNO=00000030|KWITNO=504|DATUM=2024-03-15 00:00:00|BEDRAG=70|"
         "DESCR=Imported Payment|BETMET=10|InitialPayment=0|Operator=ann|Premium=70|OrgID=3|GroupID=2|"
         "InsurerContr=0|Bettot=31/03/2024|mac=AA-BB-CC-DD-EE-FF|datemod=now|cardused=N",
        "lidkwit +6: tranid=6|LIDNO=00000024|KWITNO=505|DATUM=2024-03-15 00:00:00|BEDRAG=90|"
         "DESCR=Imported Payment|BETMET=10|InitialPayment=0|Operator=ann|Premium=90|OrgID=1|GroupID=2|"
         "InsurerContr=0|Bettot=28/02/2024|mac=AA-BB-CC-DD-EE-FF|datemod=now|cardused=N",
        "lidkwit +7: tranid=7|LIDNO=00000030|KWITNO=506|DATUM=2024-03-15 00:00:00|BEDRAG=70|"
         "DESCR=Imported Payment|BETMET=10|InitialPayment=0|Operator=ann|Premium=70|OrgID=3|GroupID=2|"
         "InsurerContr=0|Bettot=30/04/2024|mac=AA-BB-CC-DD-EE-FF|datemod=now|cardused=N",
        "lidkwit +8: tranid=8|LIDNO=00000030|KWITNO=507|DATUM=2024-03-15 00:00:00|BEDRAG=70|"
         "DESCR=Imported Payment|BETMET=10|InitialPayment=0|Operator=ann|Premium=70|OrgID=3|GroupID=2|"
         "InsurerContr=0|Bettot=31/05/2024|mac=AA-BB-CC-DD-EE-FF|datemod=now|cardused=N",
        "lidkwit +9: tranid=9|LIDNO=00000011|KWITNO=508|DATUM=now|BEDRAG=70|BETMET=6|InitialPayment=0|"
         "Operator=ann|InsurerContr=0|Bettot=31/03/2024|datemod=now|cardused=N",
    };
    // The counts tie up: 24 receipts move the counter from 500 to 524, and accesslog has 11 rows
    // because the sixth run was started but not completed. Rows missing from the list matter too:
    // lededata 3 and 4, whose number has two policies, and 16, the second row of member 41, must
    // stay untouched. Joined into one text, a failure is shown as a difference by lines.
    EXPECT_EQ(WholeDatabase(db()).changesFrom(before).join('\n').toStdString(), changes.join('\n').toStdString());
    // In the pensioners' summary the 13 not found are the 12 unknown members and the one with more
    // than one policy. With 6 successes and 4 wrong amounts that makes 23 entries, and 6 of 23 is
    // 26%. The staff's counters stay at 0, which also covers the percentage of an empty total. The
    // last file has no summary because its run stopped.
    const QStringList written = {
        "== ImportResult3_15_10_1_0.Txt",
        "00000021  80  Success !",
        "00000021  80  Success !",
        "00000022  80  More then one policy with this id !",
        "00000023  80  Member Not Found !",
        "00000024  80  Pay amount wrong !",
        "0000abc5  70  Success !",
        "00000026  95  Pay amount wrong !",
        "00000026  90  Pay amount wrong !",
        "00000030  70  Success !",
        "00000099  70  Member Not Found !",
        "00000099  70  Member Not Found !",
        "00000099  70  Member Not Found !",
        "00000099  70  Member Not Found !",
        "00000099  70  Member Not Found !",
        "00000099  70  Member Not Found !",
        "00000099  70  Member Not Found !",
        "00000099  70  Member Not Found !",
        "00000099  70  Member Not Found !",
        "00000099  70  Member Not Found !",
        "00000099  70  Member Not Found !",
        "00000021  75  Pay amount wrong !",
        "00000030  70  Success !",
        "00000024  90  Success !",
        "Success : 6",
        "Failed, Member number not found : 13",
        "Failed, Member details not correct : 4",
        "Total Entries : 23",
        "26% Imported Correctly",
        "== ImportResult3_15_10_2_0.Txt",
        "00000030  70  Success !",
        "00000041  60  More then one policy with this id !",
        "00000030  70  Success !",
        "00000099  70  Member Not Found !",
        "Success : 2",
        "Failed, Member number not found : 2",
        "Failed, Member details not correct : 0",
        "Total Entries : 4",
        "50% Imported Correctly",
        "== ImportResult3_15_10_3_0.Txt",
        "Receipt issued : 00000011 508 70 2024/3/31",
        "Receipt issued : 0000abc1 509 70 2024/4/30",
        "Receipt issued : 0000ABC1  510 70 2024/5/31",
        "Receipt issued : 00000011 511 70 2024/4/30",
        "Pol not found : 00000099 70",
        "Pay amount wrong : 00000011 60 70",
        "Receipt issued : 00000100 512 70 2024/4/30",
        "Receipt issued : 0000Abc1 513 70 2024/6/30",
        "Success : 6",
        "Failed, Member number not found : 1",
        "Failed, Member details not correct : 1",
        "Total Entries : 8",
        "75% Imported Correctly",
        "== ImportResult3_15_10_4_0.Txt",
        "Receipt issued : 00012345 514 100 2024/1/31",
        "Pay amount wrong : 00022222 100 90",
        "Receipt issued : 00012345 515 100 2024/2/28",
        "Pol not found : 00099999 100",
        "Success : 2",
        "Failed, Member number not found : 1",
        "Failed, Member details not correct : 1",
        "Total Entries : 4",
        "50% Imported Correctly",
        "== ImportResult3_15_10_5_0.Txt",
        "== staff_res_10_5_0.csv",
        "Receipt Issued : 516 , Member : 00000041",
        "Receipt Issued : 517 , Member : 00000042",
        "Receipt Issued : 518 , Member : 00000041",
        "Receipt Issued : 519 , Member : 00000043",
        "Receipt Issued : 520 , Member : 00000041",
        "Receipt Issued : 521 , Member : 00000042",
        "Payment wrong, Member : 00000043",
        "Receipt Issued : 522 , Member : 00000043",
        "Payment wrong, Member : 00000042",
        "Success : 0",
        "Failed, Member number not found : 0",
        "Failed, Member details not correct : 0",
        "Total Entries : 0",
        "0% Imported Correctly",
        "== ImportResult3_15_10_6_0.Txt",
        "Receipt issued : 00000100 523 70 2024/5/31",
    };
    EXPECT_EQ(results.join('\n').toStdString(), written.join('\n').toStdString());
    // Every batch of the six runs has a known outcome, so none may leave receipts listed as in
    // doubt.
    EXPECT_FALSE(QFile::exists(
        form.paths().toLocal(form.paths().inProgramFolder(QString::fromLatin1(receipts::ReceiptsInDoubtFile)))));
}

/** One desk's import of its own file on its own connection, as the window runs it. */
int importAtDesk(data::Connection& db, const QString& root, const QStringList& lines, int desk)
{
    // Desktop, form and files are made anew for each call, since two desks run at the same time on
    // threads of their own and must share nothing but the database.
    testsupport::HeadlessDesktop desktop;
    const platform::Paths paths(root, root);
    // The root is the desk's own folder, and the reports folder has to exist below it before the
    // result file is opened.
    QDir().mkpath(root + "/c/reports");
    QFile f(root + "/pay.txt");
    // Throws because the ASSERT macros can only be used in functions that return void.
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the file");
    f.write(lines.join("\r\n").toUtf8() + "\r\n");
    // Closed before the import opens it by name, so that all the lines are on disk.
    f.close();
    ui::Form form(desktop, QStringLiteral("Desk"));
    ui::ProgressBar bar(form, QStringLiteral("Probar1"));
    data::PaymentFile input(root + "/pay.txt", QStringLiteral("c:\\pay.txt"));
    data::ResultFile result(paths, QString::fromLatin1(data::ReportsFolder), QStringLiteral("result.txt"));
    const receipts::ImportContext context{db, desktop, paths, QStringLiteral("Zanele O'Neill"), QStringLiteral("Korvash"),
                                          QStringLiteral("00-00-00-00-00-0%1").arg(desk), QDate(2024, 3, 15)};
    // Both desks number their receipts from the head office row, the same one the cashier takes
    // from, which is what makes them compete.
    receipts::ImportRun run(context, receipts::CounterRow::HeadOffice, input, result, bar);
    receipts::ImportNatureConservation(run);
    // Comes after the last line was handed over and before the result file is closed.
    run.finish();
    result.close();
    return run.counters.success;
}

// If both desks read a shared member's date before either writes it, both would issue a receipt
// for March and one month would be lost. The checks below count dates and receipts to show that
// one desk waits for the other's batch.
TEST_F(ImportBatchTest, two_desks_importing_files_that_share_members_lose_and_double_no_month)
{
    // Desk 0 pays members 1 to 600, desk 1 members 301 to 900: 300 members twice, in batches that cross.
    constexpr int Each = 600, Shared = 300, Takes = 100;
    // 600 + 600 - 300 gives 900 different members, each paid to 10 March and so due to move to 31
    // March first.
    for (int i = 1; i <= Each + Each - Shared; ++i)
        policy(member(i), QDate(2024, 3, 10), "70");
    // Line i of desk 1 is member 300 + i. The shared members stand in the second half of desk 0's
    // file and the first half of desk 1's.
    QStringList files[2];
    for (int i = 1; i <= Each; ++i) {
        files[0] << grantLine(QString::number(i));
        files[1] << grantLine(QString::number(Each - Shared + i));
    }
    QTemporaryDir roots[2];
    // One slot for each thread in this array and in posted, so the threads write to different
    // elements and need no lock. They are read only after all three have ended.
    std::vector<qint64> single[3];
    int posted[2] = {0, 0};
    // A cashier at head office takes single numbers from the same counter meanwhile.
    testsupport::CountAtOnce(params(), 3, [&](data::Connection& c, int i) {
        if (i == 2) {
            // Single takes fall between the batches' takes of many numbers at once, so a batch
            // that works out its range from a counter read too early would hand out a number the
            // cashier already has.
            for (int k = 0; k < Takes; ++k)
                single[2].push_back(data::TakeBranchCounter(c, data::BranchCounter::NextRec, "Head Office"));
            return true;
        }
        posted[i] = importAtDesk(c, roots[i].path(), files[i], i);
        return true;
    });
    // Every line must succeed: a batch given up because the other desk held its rows would show as
    // a smaller count.
    EXPECT_EQ(posted[0], Each);
    EXPECT_EQ(posted[1], Each);
    EXPECT_EQ(rowCount("lidkwit"), 2 * Each);
    // Every number once, the cashier's among them.
    std::set<qint64> numbers(single[2].begin(), single[2].end());
    // A set drops repeats, so its size reaches 1200 + 100 = 1300 only if no number was given
    // twice, whether to two receipts or to a receipt and the cashier.
    for (const QString& n : column("SELECT KWITNO AS v FROM lidkwit"))
        numbers.insert(n.toLongLong());
    EXPECT_EQ(numbers.size(), std::size_t(2 * Each + Takes));
    // 500 + 1300 = 1800: together with the distinct numbers above, this shows that none was
    // skipped either.
    EXPECT_EQ(value("SELECT NextRec AS v FROM branch WHERE branchname = 'Head Office'"),
              QString::number(500 + 2 * Each + Takes));
    // A shared member paid twice: March and April, one receipt each; the others March.
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM lededata WHERE bettot = '2024-04-30'"), QString::number(Shared));
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM lededata WHERE bettot = '2024-03-31'"),
              QString::number(2 * (Each - Shared)));
    // The policies' dates alone would not show two receipts for the same month, so the receipts of
    // each shared member are checked too: two of them, the earlier for March and the later for
    // April, whichever desk came first.
    EXPECT_EQ(value("SELECT COUNT(*) AS v FROM (SELECT LIDNO FROM lidkwit GROUP BY LIDNO HAVING COUNT(*) = 2 "
                    "AND MIN(Bettot) = '2024-03-31' AND MAX(Bettot) = '2024-04-30') t"),
              QString::number(Shared));
}

/**
 * A full batch's statements explained by the server, over 10,000 policies and
 * their receipts, while the tables' statistics are as counted and while they
 * mislead the server as those taken before a refill of the policies do (the
 * server's own statistics tables, which it prefers to the engine's, hold what
 * each case says, and are forgotten again after the test).
 */
class BatchPlanTest : public testsupport::DbTest
{
protected:
    // The share matters: for a batch that covers most of the table, a full scan would be the
    // cheaper plan and the expected plans would no longer hold.
    static constexpr int Policies = 20 * BatchLines; // a batch a twentieth of the table: its keys the cheaper read
    // Integer division makes this 19 whatever the size of a batch, so the members looked up are 1,
    // 20, 39 and so on. Neighbouring numbers would lie close together in the key and be an easier
    // case.
    static constexpr int Spread = (Policies - 1) / BatchLines; // a full batch's members, over the whole table

    void SetUp() override
    {
        DbTest::SetUp();
        // A failed ASSERT in the base class returns only from its own SetUp, so without this check
        // the inserts would run on a database that was not set up.
        if (HasFatalFailure())
            return;
        // An earlier run that broke off may have left its statistics behind, and they would
        // mislead the server from the start.
        forgetStatistics();
        // seq_1_to_N is a virtual table of MariaDB's sequence engine with the numbers 1 to N, so
        // one statement fills the table.
        exec(QStringLiteral("INSERT INTO lededata (lidno, `status`, bettot, initialpayment, premie, orgid, lidtipe) "
                            "SELECT LPAD(seq, 8, '0'), '3', '2024-02-29', '70', '70', '1', '2' "
                            "FROM seq_1_to_%1").arg(Policies));
        exec(QStringLiteral("INSERT INTO lidkwit (LIDNO, KWITNO, DATUM, BEDRAG, Bettot) SELECT LPAD(seq, 8, '0'), "
                            "seq, '2024-02-01', '70', '2024-02-29' FROM seq_1_to_%1").arg(Policies));
        // Run after the inserts, so that it counts the full tables.
        exec(QStringLiteral("ANALYZE TABLE lededata, lidkwit"));
    }
    void TearDown() override
    {
        // The statistics lie in the mysql schema, outside the test's own tables, so they have to
        // be deleted by hand or later tests would plan by them.
        forgetStatistics();
        DbTest::TearDown();
    }

    void forgetStatistics()
    {
        for (const char* table : {"table_stats", "index_stats"})
            exec(QStringLiteral("DELETE FROM mysql.%1 WHERE db_name = DATABASE() AND table_name IN "
                                "('lededata', 'lidkwit')").arg(QLatin1String(table)));
        // The server keeps the statistics of an open table in memory. Closing the tables makes it
        // read the changed rows the next time it opens them; without this the delete would have no
        // effect yet.
        exec(QStringLiteral("FLUSH TABLES lededata, lidkwit"));
    }
    /** The statistics say the tables hold `rows` rows each and a member number `perNumber` of them. */
    void mislead(qint64 rows, qint64 perNumber)
    {
        // REPLACE overwrites the row of an earlier call, so several cases can follow one another
        // in one test.
        data::Query tables(db(), QStringLiteral("REPLACE INTO mysql.table_stats (db_name, table_name, cardinality) "
                                                "VALUES (DATABASE(), 'lededata', :rows), (DATABASE(), 'lidkwit', :rows)"));
        tables.bind("rows", rows).execSql();
        // The average frequency is how many rows the server expects for one key value. At the size
        // of the whole table the key seems useless, and a scan looks cheaper. The receipts' key
        // stays at 1 in every case.
        data::Query keys(db(), QStringLiteral("REPLACE INTO mysql.index_stats (db_name, table_name, index_name, "
                                              "prefix_arity, avg_frequency) VALUES "
                                              "(DATABASE(), 'lededata', 'lededata_lidno', 1, :per), "
                                              "(DATABASE(), 'lidkwit', 'lidkwit_number', 1, 1)"));
        keys.bind("per", perNumber).execSql();
        exec(QStringLiteral("FLUSH TABLES lededata, lidkwit"));
    }

    /** Each table the plan reads, as "table: type key"; the batch's own rows (a derived table) as "batch". */
    QStringList plan(const QString& sql)
    {
        // Splits a placeholder into its letters, which say what kind of value it needs, and its
        // digits, which say which line of the batch it belongs to: :m12 gives m and 12.
        static const QRegularExpression placeholder(QStringLiteral(":([a-z]+)([0-9]*)"));
        // EXPLAIN only plans the statement, so the updates change no rows and the cases can run
        // one after the other on the same data.
        data::Query explain(db(), QStringLiteral("EXPLAIN ") + sql);
        // A name may occur several times in a statement; it gets its value once.
        QSet<QString> bound;
        for (const QRegularExpressionMatch& m : placeholder.globalMatch(sql)) {
            const QString name = m.captured(1) + m.captured(2);
            if (bound.contains(name))
                continue;
            bound.insert(name);
            // A name without digits, such as :first, gives 0 here.
            const int k = m.captured(2).toInt();
            // The type of the value must fit the column. The update by row joins on tranid and
            // gets whole numbers; the others compare the member number and get text. A number
            // compared with a text column would keep the server from using the key, and the plan
            // would be wrong for a reason that has nothing to do with the statement.
            const QString letters = m.captured(1);
            // The batch's members, spread over the table, and its receipts, the last of theirs.
            if (letters == QLatin1String("m") || letters == QLatin1String("u"))
                explain.bind(name, sql.contains(QLatin1String("ON l.tranid")) ? data::Value(qint64(1 + Spread * k))
                                                                               : data::Value(member(1 + Spread * k)));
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
        // A placeholder of an unknown kind has already failed the test above, so a statement that
        // gains a new one cannot pass unnoticed.
        explain.open();
        QStringList out;
        for (; !explain.eof(); explain.next()) {
            QString table = explain.field("table").asString();
            if (table.isEmpty())
                continue; // a one-row select of the batch's rows: no table
            // The server numbers its derived tables, as in <derived2>; one fixed name keeps the
            // expected plans independent of that.
            if (table.startsWith(QLatin1String("<derived")))
                table = QStringLiteral("batch");
            // Without a key the text ends in a blank, which is why the expected plans read "batch:
            // ALL ; l: ref" with a blank before the semicolon.
            out << table + QStringLiteral(": ") + explain.field("type").asString() + QLatin1Char(' ')
                       + explain.field("key").asString();
        }
        return out;
    }
    static QString member(int i) { return QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')); }
};

// Checks each statement twice for each case: as the import sends it, where the plan must use the
// named key, and with the key's name taken out, where misleading statistics must lead at least one
// statement into a scan.
TEST_F(BatchPlanTest, every_statement_of_a_full_batch_looks_its_list_up_in_its_key_whatever_the_statistics_say)
{
    receipts::BatchWrite byNumber; // the pensioners': every row of the number, with its premium
    byNumber.memberSet = QStringLiteral("orgid = '3', betmet = '10'");
    byNumber.memberColumns = QStringList{QStringLiteral("premie"), QStringLiteral("initialpayment")};
    receipts::BatchWrite byRow; // the staff's: the policy's row alone
    byRow.byRow = true;
    // In the plans, ref is a lookup by key for each row of the batch, eq_ref the same on a unique
    // key with one row at most, and range a walk through a list of key values. ALL is a full scan,
    // accepted only for the batch's own short list.
    const struct
    {
        const char* what;
        QString sql;
        const char* plan;
    } statements[] = {
        {"the policies read",
         receipts::PoliciesOfSql(BatchLines, {"lidno", "initialpayment", "orgid", "lidtipe"},
                                 QStringLiteral("`status` IN ('4', '3', '8', '9')")),
         "batch: ALL ; l: ref lededata_lidno"},
        {"the members' rows held", receipts::BatchHoldSql(BatchLines), "lededata: range lededata_lidno"},
        {"the members' rows held with the premium", receipts::BatchHoldSql(BatchLines, "initialpayment"),
         "lededata: range lededata_lidno"},
        {"the dates moved on by number", receipts::BatchUpdateSql(byNumber, BatchLines),
         "batch: ALL ; l: ref lededata_lidno"},
        {"the dates moved on by row", receipts::BatchUpdateSql(byRow, BatchLines), "batch: ALL ; l: eq_ref PRIMARY"},
        {"the receipts read back", receipts::BatchReadBackSql(BatchLines), "lidkwit: range PRIMARY"},
    };
    // The case as counted has to come first: mislead leaves its statistics in place until the next
    // case overwrites them or TearDown deletes them.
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
    // Matches the hint with its leading blank and whatever key it names, so removing it leaves a
    // valid statement.
    static const QRegularExpression hint(QStringLiteral(" FORCE INDEX \\([^)]*\\)"));
    for (const auto& s : statistics) {
        SCOPED_TRACE(s.what);
        if (s.rows > 0)
            mislead(s.rows, s.perNumber);
        // Collects the full scans of a real table (ALL) or of a whole index. The blank after
        // "index" keeps other plan types that begin with that word from matching.
        QStringList scansUnnamed;
        for (const auto& st : statements) {
            EXPECT_EQ(plan(st.sql).join(QStringLiteral("; ")).toStdString(), st.plan) << st.what;
            // The same statement without its key named, to show the statistics mislead the server.
            for (const QString& row : plan(QString(st.sql).remove(hint)))
                if (!row.startsWith(QLatin1String("batch:"))
                    && (row.contains(QLatin1String(": ALL")) || row.contains(QLatin1String(": index "))))
                    scansUnnamed << QString::fromLatin1(st.what) + QStringLiteral(" (") + row + QLatin1Char(')');
        }
        // If no statement falls into a scan without its hint, the statistics did not take effect
        // and the passing plans above would prove nothing. With the counted ones the reverse must
        // hold: the server finds the keys by itself.
        if (s.rows > 0)
            EXPECT_FALSE(scansUnnamed.isEmpty()) << "statistics that mislead no statement";
        else
            EXPECT_EQ(scansUnnamed.join(QStringLiteral("; ")).toStdString(), "")
                << "counted statistics already read through the keys";
    }
}

} // namespace
