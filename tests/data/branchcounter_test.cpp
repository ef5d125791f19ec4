// Branch counters against the real server: concurrent takers, the counters
// kept in every row, missing rows and the probing takers.
#include "support/dbfixture.h"

#include "data/branchcounter.h"
#include "data/data.h"
#include "support/atonce.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <set>
#include <thread>

using data::BranchCounter;
using data::TakeBranchCounter;

namespace {

// Checks how numbered counters in the branch table are taken, by running real takes and then
// reading the stored text back. Each test starts from the three rows written in SetUp, takes
// numbers through TakeBranchCounter or the TakeHeld calls, and compares both the number returned
// and the text left in the column. Subclasses add a table of used numbers for the probing takes,
// and recorded pauses for takes that are refused and tried again. Tests of concurrency or session
// state open connections of their own; the others work on db().
class BranchCounterTest : public testsupport::DbTest
{
protected:
    // NextRec differs in the three rows, so a take that reads or raises the wrong row shows at
    // once. nextir and cardrec start equal, as befits counters that a take writes to every row.
    // The order of insertion matters too: Head Office is the first row, and the lists from
    // columnInEveryRow are compared in this order.
    void SetUp() override
    {
        DbTest::SetUp();
        insert("branch", {{"branchname", "Head Office"}, {"NextRec", "500"}, {"nextir", "40"}, {"cardrec", "7"},
                          {"nextmember", "1000"}, {"nextfunauth", "20"}});
        insert("branch", {{"branchname", "Korvash"}, {"NextRec", "100"}, {"nextir", "40"}, {"cardrec", "7"},
                          {"nextmember", "300"}});
        insert("branch", {{"branchname", "Dravell"}, {"NextRec", "900"}, {"nextir", "40"}, {"cardrec", "7"}});
    }

    QString counterOf(const QString& branch, const QString& column)
    {
        // A column name cannot be a bound parameter, so it is placed in the text between
        // backticks; the branch name is a value and is bound.
        data::Query q(db(), QStringLiteral("SELECT `%1` AS c FROM branch WHERE branchname = :b").arg(column));
        q.bind("b", branch);
        q.open();
        // The marker keeps a missing row apart from a row whose counter is empty, which would
        // otherwise both read as an empty string.
        return q.eof() ? QStringLiteral("<no row>") : q.field("c").asString();
    }

    QStringList columnInEveryRow(const QString& column)
    {
        // Without the ordering the server may return rows in any sequence, and the expected lists
        // would not be stable. Sorted by tranid they read Head Office, Korvash, Dravell.
        data::Query q(db(), QStringLiteral("SELECT `%1` AS c FROM branch ORDER BY tranid").arg(column));
        q.open();
        QStringList out;
        for (data::Query& r : q.rows())
            out << r.field("c").asString();
        return out;
    }
};

// Korvash starts at 100 and 8 times 50 takes are made, so the numbers must be exactly 100 to 499
// and the counter must end at 500.
TEST_F(BranchCounterTest, EightWorkstationsTakingReceiptNumbersAtOnceGetFourHundredConsecutiveNumbers)
{
    constexpr int workstations = 8;
    constexpr int takesEach = 50;
    // Both vectors get their full size before a thread starts, and each thread touches only the
    // element at its own index, so no lock is needed.
    std::vector<std::vector<qint64>> taken(workstations);
    std::vector<std::exception_ptr> failures(workstations);
    const data::ConnectionParams p = params();
    {
        // A jthread joins when it is destroyed, so the end of this block waits for all workers.
        // The results below must not be read before that.
        std::vector<std::jthread> threads;
        for (int w = 0; w < workstations; ++w) {
            threads.emplace_back([&, w] {
                // An exception that leaves a thread's function ends the whole process. It is kept
                // here and thrown again on the test's own thread after the join.
                try {
                    // One connection for each thread makes the takes compete as separate server
                    // sessions.
                    data::Connection own(p);
                    for (int i = 0; i < takesEach; ++i)
                        taken[w].push_back(TakeBranchCounter(own, BranchCounter::NextRec, QStringLiteral("Korvash")));
                } catch (...) {
                    failures[w] = std::current_exception();
                }
            });
        }
    }
    for (const auto& f : failures) {
        if (f)
            std::rethrow_exception(f);
    }

    std::vector<qint64> all;
    for (const auto& t : taken) {
        ASSERT_EQ(t.size(), size_t(takesEach));
        EXPECT_TRUE(std::is_sorted(t.begin(), t.end())) << "one workstation's numbers only grow";
        all.insert(all.end(), t.begin(), t.end());
    }
    // Sorted and compared with an unbroken run, the list shows a number given twice as well as a
    // number skipped.
    std::sort(all.begin(), all.end());
    std::vector<qint64> expected(workstations * takesEach);
    for (size_t i = 0; i < expected.size(); ++i)
        expected[i] = 100 + qint64(i);
    EXPECT_EQ(all, expected);
    EXPECT_EQ(counterOf("Korvash", "NextRec"), "500");
    EXPECT_EQ(counterOf("Head Office", "NextRec"), "500") << "other branches' counters are untouched";
    EXPECT_EQ(counterOf("Dravell", "NextRec"), "900");
}

TEST_F(BranchCounterTest, TakeInsideTheCallersTransactionStandsOrFallsWithIt)
{
    // Writes a row and takes a number in one transaction. Without the commit, the transaction is
    // rolled back when the lambda returns. The Extra row is written before the take, so a take
    // that committed on its own would leave that row behind and be noticed.
    const auto takeWithRow = [&](bool commit) {
        data::Transaction caller(db());
        insert("branch", {{"branchname", "Extra"}});
        EXPECT_EQ(TakeBranchCounter(db(), BranchCounter::NextRec, "Korvash"), 100);
        EXPECT_TRUE(db().inTransaction()) << "the caller's transaction goes on after the take";
        if (commit)
            caller.commit();
    };
    // The rolled back run comes first: it must put the counter back to 100, because the second run
    // expects to be given 100 again.
    takeWithRow(false);
    EXPECT_EQ(counterOf("Korvash", "NextRec"), "100") << "rolled back with the caller's transaction";
    EXPECT_EQ(counterOf("Extra", "NextRec"), "<no row>") << "the caller's row was not committed by the take";
    takeWithRow(true);
    EXPECT_EQ(counterOf("Korvash", "NextRec"), "101");
    EXPECT_NE(counterOf("Extra", "NextRec"), "<no row>");

    // A take that fails undoes only itself; what the caller wrote before it stays for the caller to commit.
    data::CounterProbe failing;
    // The callback runs once the number is known and before the take is complete, so throwing here
    // makes the take fail halfway. Korvash must then stay at 101, while the caller's earlier
    // update of Dravell survives and is committed.
    failing.use = [](qint64) { throw data::DatabaseError("the receipt could not be written"); };
    {
        data::Transaction caller(db());
        exec("UPDATE branch SET otherrec = '7' WHERE branchname = 'Dravell'");
        EXPECT_THROW(TakeBranchCounter(db(), BranchCounter::NextRec, "Korvash", failing), data::DatabaseError);
        caller.commit();
    }
    EXPECT_EQ(counterOf("Korvash", "NextRec"), "101");
    EXPECT_EQ(counterOf("Dravell", "otherrec"), "7");
}

TEST_F(BranchCounterTest, TakesPrepareTheirStatementsOnceAndLeaveTheSessionAsFound)
{
    data::Connection own(params());
    // The status is counted per session, so it has to be read on the same connection that makes
    // the takes. Both readings reopen this one Query; a new preparation for the second reading
    // would itself raise the count.
    data::Query prepared(own, QStringLiteral("SHOW SESSION STATUS LIKE 'Com_stmt_prepare'"));
    const auto prepares = [&] {
        prepared.open();
        return prepared.field(1).asInt64();
    };
    // One take of each kind first, so that the statements of both are already prepared when the
    // count is read. NextRec raises one row and cardrec raises every row, which covers both ways
    // of writing.
    TakeBranchCounter(own, BranchCounter::NextRec, "Korvash");
    TakeBranchCounter(own, BranchCounter::cardrec, "Korvash");
    const qint64 before = prepares();
    for (int i = 0; i < 10; ++i) {
        TakeBranchCounter(own, BranchCounter::NextRec, "Korvash");
        TakeBranchCounter(own, BranchCounter::cardrec, "Korvash");
    }
    EXPECT_EQ(prepares(), before) << "the counters' statements are prepared once per connection";
    // One take before the count and ten after it make eleven: 100 becomes 111, and cardrec goes
    // from 7 to 18 in each row.
    EXPECT_EQ(counterOf("Korvash", "NextRec"), "111");
    EXPECT_EQ(columnInEveryRow("cardrec"), QStringList({"18", "18", "18"}));

    // Read after the takes on the same connection, since isolation level and autocommit belong to
    // the session. A take that left either changed would alter how later work on this connection
    // behaves.
    data::Query session(own, QStringLiteral("SELECT @@tx_isolation AS level, @@autocommit AS autocommit"));
    session.open();
    EXPECT_EQ(session.field("level").asString(), "REPEATABLE-READ") << "READ COMMITTED is for the takes only";
    EXPECT_EQ(session.field("autocommit").asInt(), 1);
    EXPECT_FALSE(own.inTransaction());
}

TEST_F(BranchCounterTest, OwnBranchCounterRaisesOnlyThatRowAndIsWrittenAsText)
{
    EXPECT_EQ(TakeBranchCounter(db(), BranchCounter::NextRec, "Dravell"), 900);
    EXPECT_EQ(TakeBranchCounter(db(), BranchCounter::NextRec, "dravell"), 901) << "branch names match in any case";
    EXPECT_EQ(columnInEveryRow("NextRec"), (QStringList{"500", "100", "902"}));
}

TEST_F(BranchCounterTest, IncidentNumberTakenAtOneBranchIsRaisedInEveryRow)
{
    // Rows that drifted apart are brought back together by the next take.
    exec("UPDATE branch SET nextir = '12' WHERE branchname = 'Dravell'");
    // Dravell's own row holds 12, yet the take gives 40 from Head Office's row and writes 41
    // everywhere. The branch named does not choose the row read for this counter, and the next
    // take may leave the name out.
    EXPECT_EQ(TakeBranchCounter(db(), BranchCounter::nextir, "Dravell"), 40) << "read from the first row";
    EXPECT_EQ(columnInEveryRow("nextir"), (QStringList{"41", "41", "41"}));
    EXPECT_EQ(TakeBranchCounter(db(), BranchCounter::nextir), 41);
    EXPECT_EQ(columnInEveryRow("nextir"), (QStringList{"42", "42", "42"}));
}

TEST_F(BranchCounterTest, CardReceiptIsReadFromTheOwnBranchAndWrittenToEveryRow)
{
    // With 60 in Korvash and 7 in the other rows, the result tells which row was read: 60 comes
    // only from the named branch. The write then sets 61 in all three rows, which ends the
    // difference.
    exec("UPDATE branch SET cardrec = '60' WHERE branchname = 'Korvash'");
    EXPECT_EQ(TakeBranchCounter(db(), BranchCounter::cardrec, "Korvash"), 60);
    EXPECT_EQ(columnInEveryRow("cardrec"), (QStringList{"61", "61", "61"}));
}

TEST_F(BranchCounterTest, EmptySpecialOrderCountsAsZeroAndEveryRowThenHoldsOne)
{
    // SetUp never sets specialord, so its rows hold empty text. This counter treats that as 0 and
    // gives 0, unlike a receipt counter, which would give 1.
    EXPECT_EQ(columnInEveryRow("specialord"), (QStringList{"", "", ""}));
    EXPECT_EQ(TakeBranchCounter(db(), BranchCounter::specialord), 0);
    EXPECT_EQ(columnInEveryRow("specialord"), (QStringList{"1", "1", "1"}));
}

TEST_F(BranchCounterTest, MissingBranchRowGivesAClearFailureAndWritesNothing)
{
    const QStringList before = columnInEveryRow("NextRec");
    // Caught by hand instead of with EXPECT_THROW, because the exception must also carry the
    // branch name and a message that names both the branch and the counter.
    try {
        TakeBranchCounter(db(), BranchCounter::NextRec, "Saltrey");
        FAIL() << "a number was given for a branch without a row";
    } catch (const data::MissingBranchRow& e) {
        EXPECT_EQ(e.branchname(), "Saltrey");
        EXPECT_TRUE(e.message().contains("Saltrey")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("NextRec")) << e.message().toStdString();
    }
    // The whole column and the number of rows are compared, so neither a raised counter in another
    // row nor a newly made row for the unknown branch can pass.
    EXPECT_EQ(columnInEveryRow("NextRec"), before);
    EXPECT_EQ(rowCount("branch"), 3);

    // A counter kept in every row, taken at a missing branch, writes no row either.
    EXPECT_THROW(TakeBranchCounter(db(), BranchCounter::cardrec, "Saltrey"), data::MissingBranchRow);
    EXPECT_EQ(columnInEveryRow("cardrec"), (QStringList{"7", "7", "7"}));

    // With the table empty there is no first row to read either, so a counter taken without a
    // branch name fails in the same way.
    exec("DELETE FROM branch");
    EXPECT_THROW(TakeBranchCounter(db(), BranchCounter::nextir), data::MissingBranchRow);
}

TEST_F(BranchCounterTest, CounterThatIsNoNumberFailsAndWritesNothing)
{
    // In arithmetic the server would turn '12a' into 12 with no more than a warning. The take must
    // refuse such text, and the stored value must stay as it was for someone to correct.
    exec("UPDATE branch SET nextclaim = '12a' WHERE branchname = 'Korvash'");
    EXPECT_THROW(TakeBranchCounter(db(), BranchCounter::nextclaim, "Korvash"), data::DatabaseError);
    EXPECT_EQ(counterOf("Korvash", "nextclaim"), "12a");
}

// What a counter holds decides the number and what is written back, whether
// the take is the single statement of a plain counter or the transaction
// that every other text falls back on.
TEST_F(BranchCounterTest, StoredTextGivesTheNumberAndTheTextWrittenBack)
{
    // The text stored before the take, the number the take returns and the text it leaves. The
    // text written is the number plus one in plain digits, so " 12 " gives 12 and leaves "13".
    struct Case
    {
        const char* stored;
        qint64 number;
        const char* written;
    };
    const Case cases[] = {
        {"100", 100, "101"},
        {"007", 7, "8"},                              // leading noughts are dropped, as they always were
        {"", 1, "2"},                                 // a receipt is never numbered 0: empty gives 1
        {"   ", 1, "2"},                              // so does a counter of spaces
        {"0", 1, "2"},                                // and one holding 0
        {" 12 ", 12, "13"},                           // spaces around the digits are not part of it
        {"12\\n", 12, "13"},                          // nor is a line end
        {"999999999999999999", 999999999999999999, "1000000000000000000"},    // 18 digits
        {"1000000000000000000", 1000000000000000000, "1000000000000000001"}, // 19 digits
    };
    for (const Case& c : cases) {
        // The text goes into the statement as a literal, so the server resolves escapes: the case
        // with a backslash and n is stored as 12 followed by a real line end.
        exec(QStringLiteral("UPDATE branch SET NextRec = '%1' WHERE branchname = 'Korvash'").arg(QLatin1String(c.stored)));
        EXPECT_EQ(TakeBranchCounter(db(), BranchCounter::NextRec, "Korvash"), c.number) << c.stored;
        EXPECT_EQ(counterOf("Korvash", "NextRec"), QLatin1String(c.written)) << c.stored;
    }
    // Letters, signs, a space between digits and a value of 20 digits, which is more than a qint64
    // can hold, are all refused.
    for (const char* bad : {"12a", "-3", "+4", "1 2", "99999999999999999999"}) {
        exec(QStringLiteral("UPDATE branch SET NextRec = '%1' WHERE branchname = 'Korvash'").arg(QLatin1String(bad)));
        // The column is read back before the take, so the comparison is with what the server
        // really stored and not with the literal sent.
        const QString stored = counterOf("Korvash", "NextRec");
        EXPECT_THROW(TakeBranchCounter(db(), BranchCounter::NextRec, "Korvash"), data::DatabaseError) << bad;
        EXPECT_EQ(counterOf("Korvash", "NextRec"), stored) << bad << ": nothing is written";
    }
    EXPECT_EQ(counterOf("Dravell", "NextRec"), "900") << "no other branch is touched";
}

// Empty, a receipt counter gives 1 and every other counter 0, whichever
// way it is taken: alone or inside a receipt's transaction (a block: below).
TEST_F(BranchCounterTest, AnEmptyCounterGivesNoReceiptNumberedNought)
{
    struct Case
    {
        BranchCounter counter;
        const char* column;
        qint64 number;
    };
    const Case cases[] = {
        {BranchCounter::NextRec, "NextRec", 1},    {BranchCounter::funrec, "funrec", 1},
        {BranchCounter::otherrec, "otherrec", 1},  {BranchCounter::cardrec, "cardrec", 1},
        {BranchCounter::nextclaim, "nextclaim", 0}, {BranchCounter::namend, "namend", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // Clears the column in every row, since cardrec is written to every row. It runs again
        // before the second way of taking, so that both start from the same empty counter.
        const auto empty = [&] { exec(QStringLiteral("UPDATE branch SET `%1` = ''").arg(QLatin1String(c.column))); };
        empty();
        EXPECT_EQ(TakeBranchCounter(db(), c.counter, "Korvash"), c.number);
        EXPECT_EQ(counterOf("Korvash", c.column), QString::number(c.number + 1));
        empty();
        {
            // TakeHeldBranchCounter works within a transaction that is already open and does not
            // commit; the raised value lasts only because of the commit here.
            data::Transaction t(db());
            EXPECT_EQ(data::TakeHeldBranchCounter(db(), c.counter, "Korvash"), c.number);
            t.commit();
        }
        EXPECT_EQ(counterOf("Korvash", c.column), QString::number(c.number + 1));
    }
}

// A counter at its last value gives no number and is left as it is, however
// it is taken; the value before it is the last number given.
TEST_F(BranchCounterTest, ACounterAtItsLastValueRefusesAndWritesNothing)
{
    const QString last = QString::number(data::LargestCounterValue); // 9223372036854775807
    // From 9223372036854775806 one more take succeeds and leaves 9223372036854775807. Raising that
    // value again would overflow a qint64, so it can be stored but not given out.
    const QString before = QString::number(data::LargestCounterValue - 1);
    exec(QStringLiteral("UPDATE branch SET NextRec = '%1' WHERE branchname = 'Korvash'").arg(before));
    EXPECT_EQ(TakeBranchCounter(db(), BranchCounter::NextRec, "Korvash"), data::LargestCounterValue - 1);
    EXPECT_EQ(counterOf("Korvash", "NextRec"), last);

    // The same refusal is expected from a plain take, a held take, a held block of one and a
    // probing take. The probe here reports every candidate as unused, so only the limit can stop
    // it. In the two held forms the exception leaves before the commit.
    const std::function<qint64()> takes[] = {
        [&] { return TakeBranchCounter(db(), BranchCounter::NextRec, "Korvash"); },
        [&] {
            data::Transaction t(db());
            const qint64 n = data::TakeHeldBranchCounter(db(), BranchCounter::NextRec, "Korvash");
            t.commit();
            return n;
        },
        [&] {
            data::Transaction t(db());
            const qint64 n = data::TakeHeldBranchCounterBlock(db(), BranchCounter::NextRec, "Korvash", 1);
            t.commit();
            return n;
        },
        [&] { return TakeBranchCounter(db(), BranchCounter::NextRec, "Korvash", data::funeralAuthProbe([](qint64) {
                                           return false;
                                       })); },
    };
    for (const auto& take : takes) {
        try {
            take();
            // ADD_FAILURE records the failure and lets the loop go on to the other ways of taking,
            // where FAIL would end the test.
            ADD_FAILURE() << "a number was given past the counter's last value";
        } catch (const data::CounterAtItsEnd& e) {
            EXPECT_TRUE(e.message().contains(last)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains("Korvash")) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains("no number was taken")) << e.message().toStdString();
        }
        EXPECT_EQ(counterOf("Korvash", "NextRec"), last) << "nothing is written back";
    }

    // A block that would run past the end is refused whole.
    exec(QStringLiteral("UPDATE branch SET NextRec = '%1' WHERE branchname = 'Korvash'")
             .arg(data::LargestCounterValue - 5));
    {
        data::Transaction t(db());
        // The counter holds 9223372036854775802, and ten numbers would need 9223372036854775812
        // written back. The five that still fit are not given out either.
        EXPECT_THROW(data::TakeHeldBranchCounterBlock(db(), BranchCounter::NextRec, "Korvash", 10),
                     data::CounterAtItsEnd);
    }
    EXPECT_EQ(counterOf("Korvash", "NextRec"), QString::number(data::LargestCounterValue - 5));

    // A counter kept in every row is left in every row.
    exec(QStringLiteral("UPDATE branch SET cardrec = '%1'").arg(last));
    EXPECT_THROW(TakeBranchCounter(db(), BranchCounter::cardrec, "Korvash"), data::CounterAtItsEnd);
    EXPECT_EQ(columnInEveryRow("cardrec"), (QStringList{last, last, last}));
}

// A block of numbers for a batch of receipts: taken inside the caller's
// transaction whatever the counter holds, gone with its rollback, and never
// overlapping the single takes of other workstations meanwhile.
TEST_F(BranchCounterTest, BlockOfNumbersStandsOrFallsWithTheCallerAndNeverOverlapsSingleTakes)
{
    // The counter ends at the first number plus the count: 100 with a block of 250 gives 100 to
    // 349 and leaves 350. Empty or 0 starts at 1, so a block of three from an empty counter is 1
    // to 3 and leaves 4.
    struct Case
    {
        const char* stored;
        qint64 count;
        qint64 first;
        const char* written;
    };
    const Case cases[] = {
        {"100", 250, 100, "350"}, {"", 3, 1, "4"}, {"0", 2, 1, "3"}, {" 12 ", 2, 12, "14"}, {"007", 1, 7, "8"},
    };
    for (const Case& c : cases) {
        exec(QStringLiteral("UPDATE branch SET NextRec = '%1' WHERE branchname = 'Korvash'").arg(QLatin1String(c.stored)));
        data::Transaction t(db());
        EXPECT_EQ(data::TakeHeldBranchCounterBlock(db(), BranchCounter::NextRec, "Korvash", c.count), c.first) << c.stored;
        t.commit();
        EXPECT_EQ(counterOf("Korvash", "NextRec"), QLatin1String(c.written)) << c.stored;
    }
    {
        // The last case above left 8 in the counter. This block starts there but is never
        // committed, so leaving the scope puts 8 back.
        data::Transaction t(db());
        EXPECT_EQ(data::TakeHeldBranchCounterBlock(db(), BranchCounter::NextRec, "Korvash", 10), 8);
    }
    EXPECT_EQ(counterOf("Korvash", "NextRec"), "8") << "rolled back with the caller";
    // A block must be taken in a transaction that the caller holds; with none open the call
    // throws.
    EXPECT_THROW(data::TakeHeldBranchCounterBlock(db(), BranchCounter::NextRec, "Korvash", 10), data::DatabaseError)
        << "outside a transaction";
    exec("UPDATE branch SET NextRec = '12a' WHERE branchname = 'Korvash'");
    {
        data::Transaction t(db());
        EXPECT_THROW(data::TakeHeldBranchCounterBlock(db(), BranchCounter::NextRec, "Korvash", 10), data::DatabaseError);
    }
    EXPECT_EQ(counterOf("Korvash", "NextRec"), "12a");

    // Four workstations taking blocks of 25 and four taking single numbers, at once: every number once.
    exec("UPDATE branch SET NextRec = '100' WHERE branchname = 'Korvash'");
    std::vector<std::vector<qint64>> taken(8);
    testsupport::CountAtOnce(params(), 8, [&](data::Connection& c, int w) {
        for (int i = 0; i < 10; ++i) {
            // Even workers take single numbers and odd workers take blocks, so the two kinds meet
            // on the same row.
            if (w % 2 == 0) {
                taken[std::size_t(w)].push_back(TakeBranchCounter(c, BranchCounter::NextRec, "Korvash"));
                continue;
            }
            data::RunRefusedAgain(c, [&] {
                data::Transaction t(c);
                const qint64 first = data::TakeHeldBranchCounterBlock(c, BranchCounter::NextRec, "Korvash", 25);
                t.commit();
                // The numbers are recorded only after the commit has succeeded. A try that throws
                // earlier leaves none of its numbers in the list, so they cannot appear twice when
                // they are given out again.
                for (qint64 n = first; n < first + 25; ++n)
                    taken[std::size_t(w)].push_back(n);
            });
        }
        return true;
    });
    std::vector<qint64> all;
    for (const auto& t : taken)
        all.insert(all.end(), t.begin(), t.end());
    std::sort(all.begin(), all.end());
    std::vector<qint64> expected(all.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        expected[i] = 100 + qint64(i);
    // 40 single numbers and 40 blocks of 25 make 1040, so the counter ends at 1140. The size needs
    // its own check because the expected list is built as long as the list that was taken.
    EXPECT_EQ(all.size(), std::size_t(4 * 10 + 4 * 10 * 25));
    EXPECT_EQ(all, expected);
    EXPECT_EQ(counterOf("Korvash", "NextRec"), QString::number(100 + all.size()));
}

TEST_F(BranchCounterTest, PlainTakeOnOneServerIsOneStatementAndRaisesOnlyItsBranch)
{
    data::Connection own(params());
    // This take uses up 100 and gets the preparation out of the way, so that the count below
    // covers an ordinary repeated take.
    TakeBranchCounter(own, BranchCounter::NextRec, "Korvash"); // prepares its statement
    data::Query questions(own, QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'"));
    const auto sent = [&] {
        questions.open();
        return questions.field(1).asInt64();
    };
    const qint64 before = sent();
    EXPECT_EQ(TakeBranchCounter(own, BranchCounter::NextRec, "Korvash"), 101);
    // The second reading counts itself, which leaves one statement for the take. A separate read
    // and write, or a transaction around them, would make the difference larger.
    EXPECT_EQ(sent() - before, 2) << "the take and the count's own statement";
    EXPECT_FALSE(own.inTransaction());
    EXPECT_EQ(TakeBranchCounter(own, BranchCounter::NextRec, "korvash"), 102) << "branch names match in any case";
    EXPECT_EQ(columnInEveryRow("NextRec"), QStringList({"500", "103", "900"})) << "only the branch's own row";
}

// Adds a table of numbers already in use, which the probes consult before they accept a candidate.
// A probe supplies the test for a used number and may supply a use step that runs before the take
// is committed.
class ProbeTest : public BranchCounterTest
{
protected:
    void SetUp() override
    {
        BranchCounterTest::SetUp();
        // SetUp runs before each test, so the table may already exist from an earlier one.
        exec("CREATE TABLE IF NOT EXISTS probe_used (tranid INT AUTO_INCREMENT PRIMARY KEY, n INT NOT NULL)");
    }

    void use(std::initializer_list<int> numbers)
    {
        for (int n : numbers)
            insert("probe_used", {{"n", n}});
    }

    // Looks into the other table on the taker's own connection, under the lock.
    std::function<bool(qint64)> usedIn(data::Connection& c)
    {
        // The lambda holds the connection by reference, so the connection must outlive the probe.
        // Running on the taker's connection, it also sees rows that the same transaction has
        // written but not yet committed.
        return [&c](qint64 candidate) {
            data::Query q(c, QStringLiteral("SELECT 1 FROM probe_used WHERE n = :n"));
            q.bind("n", candidate);
            q.open();
            return !q.eof();
        };
    }
};

TEST_F(ProbeTest, MemberNumberStartsSevenBelowAndSkipsNumbersAlreadyUsed)
{
    exec("UPDATE branch SET nextmember = '1000' WHERE branchname = 'Korvash'");
    use({993, 994, 995});
    // The search starts at 1000 less 7, which is 993. 993 to 995 are used, so 996 is given and 997
    // is written.
    EXPECT_EQ(TakeBranchCounter(db(), BranchCounter::nextmember, "Korvash", data::memberNumberProbe(usedIn(db()))),
              996);
    EXPECT_EQ(counterOf("Korvash", "nextmember"), "997");

    // Now the search starts at 990. With these four added, 990 to 996 are all used and 997 is the
    // first free number.
    use({990, 991, 992, 996});
    EXPECT_EQ(TakeBranchCounter(db(), BranchCounter::nextmember, "Korvash", data::memberNumberProbe(usedIn(db()))),
              997);
    EXPECT_EQ(counterOf("Korvash", "nextmember"), "998");
    EXPECT_EQ(counterOf("Head Office", "nextmember"), "1000");
}

TEST_F(ProbeTest, MemberNumberWrittenToEveryRowWhenTheDatabaseKeepsOneSeries)
{
    data::CounterProbe p = data::memberNumberProbe(usedIn(db()));
    // Korvash holds 300, so the search starts at 293, which is free. 294 then replaces the value
    // in every row, even the higher 1000 of Head Office.
    p.everyRow = true;
    EXPECT_EQ(TakeBranchCounter(db(), BranchCounter::nextmember, "Korvash", p), 293);
    EXPECT_EQ(columnInEveryRow("nextmember"), (QStringList{"294", "294", "294"}));
}

TEST_F(ProbeTest, FuneralAuthorisationStartsAtTheCounterNeverBelowItNorBelowOne)
{
    // The counter holds 20. 20 and 21 are used, so 22 is given. A search that began below the
    // counter, as the one for member numbers does, would find a free number under 20 and fail
    // here.
    use({15, 16, 20, 21});
    EXPECT_EQ(TakeBranchCounter(db(), BranchCounter::nextfunauth, "Head Office", data::funeralAuthProbe(usedIn(db()))),
              22);
    EXPECT_EQ(counterOf("Head Office", "nextfunauth"), "23");

    // An empty counter starts this search at 1, never at 0.
    exec("UPDATE branch SET nextfunauth = '' WHERE branchname = 'Head Office'");
    EXPECT_EQ(TakeBranchCounter(db(), BranchCounter::nextfunauth, "Head Office", data::funeralAuthProbe(usedIn(db()))),
              1);
    EXPECT_EQ(counterOf("Head Office", "nextfunauth"), "2");
}

TEST_F(ProbeTest, RowWrittenUnderTheLockKeepsConcurrentProbesFromReusingItsNumber)
{
    // Each workstation takes a member number and writes the row that uses it
    // before the lock is released: no two get the same number.
    use({286, 287, 288, 289, 290, 291, 292}); // the numbers below the counter are taken
    constexpr int workstations = 4;
    constexpr int takesEach = 10;
    const data::ConnectionParams p = params();
    std::vector<std::exception_ptr> failures(workstations);
    {
        std::vector<std::jthread> threads;
        for (int w = 0; w < workstations; ++w) {
            threads.emplace_back([&, w] {
                try {
                    data::Connection own(p);
                    for (int i = 0; i < takesEach; ++i) {
                        data::CounterProbe probe = data::memberNumberProbe(usedIn(own));
                        // The row is inserted on the taker's own connection as part of the take.
                        // If it were written after the take had ended, another workstation could
                        // search the same range and find the number still free.
                        probe.use = [&own](qint64 n) {
                            data::Query ins(own, QStringLiteral("INSERT INTO probe_used (n) VALUES (:n)"));
                            ins.bind("n", n);
                            ins.execSql();
                        };
                        TakeBranchCounter(own, BranchCounter::nextmember, QStringLiteral("Korvash"), probe);
                    }
                } catch (...) {
                    failures[w] = std::current_exception();
                }
            });
        }
    }
    for (const auto& f : failures) {
        if (f)
            std::rethrow_exception(f);
    }
    data::Query q(db(), "SELECT COUNT(*) AS n, COUNT(DISTINCT n) AS d, MIN(n) AS lo, MAX(n) AS hi FROM probe_used");
    q.open();
    // 7 rows from the start and 40 takes make 47 rows. 47 distinct values between 286 and 332
    // leave no room for a gap or a repeat.
    EXPECT_EQ(q.field("n").asInt(), 7 + workstations * takesEach);
    EXPECT_EQ(q.field("d").asInt(), 7 + workstations * takesEach);
    EXPECT_EQ(q.field("lo").asInt(), 286);
    EXPECT_EQ(q.field("hi").asInt(), 293 + workstations * takesEach - 1);
}

TEST_F(ProbeTest, FailureWhileUsingTheNumberLeavesTheCounterAsItWas)
{
    data::CounterProbe probe = data::memberNumberProbe(usedIn(db()));
    probe.use = [](qint64) { throw data::DatabaseError("the member row could not be written"); };
    EXPECT_THROW(TakeBranchCounter(db(), BranchCounter::nextmember, "Korvash", probe), data::DatabaseError);
    EXPECT_EQ(counterOf("Korvash", "nextmember"), "300");
}

// A refused commit (a deadlock here; a cluster's certification conflict on
// Galera) is taken again from the read; anything else is not.
class RefusedTakeTest : public BranchCounterTest
{
protected:
    void SetUp() override
    {
        BranchCounterTest::SetUp();
        db().setPause([this](int ms) { pauses.push_back(ms); });
    }
    // The callback captures this fixture, so it must not stay on the connection once the fixture
    // is gone.
    void TearDown() override { db().setPause({}); }

    /** A probe whose use() fails with error `number` on its first `failures` calls, after writing a row. */
    data::CounterProbe failing(int failures, unsigned number)
    {
        data::CounterProbe p;
        p.use = [this, failures, number](qint64 n) {
            uses.push_back(n);
            // The row is written before the throw, so that a try that was not fully rolled back
            // would leave a visible extra row.
            insert("branch", {{"branchname", QStringLiteral("Try %1").arg(uses.size())}});
            // uses counts the calls made so far, this one included: with failures at 2 the first
            // two calls throw and the third succeeds.
            if (int(uses.size()) <= failures)
                throw data::DatabaseError("Deadlock found when trying to get lock; try restarting transaction",
                                          number, "40001");
        };
        return p;
    }

    std::vector<int> pauses;
    std::vector<qint64> uses;
};

TEST_F(RefusedTakeTest, RefusedTwiceIsTakenOnTheThirdTryWithGrowingRandomPauses)
{
    EXPECT_EQ(TakeBranchCounter(db(), BranchCounter::NextRec, "Korvash", failing(2, data::DatabaseError::RefusedCommit)),
              100);
    EXPECT_EQ(uses, (std::vector<qint64>{100, 100, 100})) << "each try reads the counter again";
    // Two pauses lie between three tries. Each is random from 5 ms upwards, and the upper bound
    // grows from 25 to 45.
    ASSERT_EQ(pauses.size(), 2u);
    EXPECT_GE(pauses[0], 5);
    EXPECT_LT(pauses[0], 25);
    EXPECT_GE(pauses[1], 5);
    EXPECT_LT(pauses[1], 45);
    EXPECT_EQ(counterOf("Korvash", "NextRec"), "101");
    // The three rows from SetUp and the one row of the successful third try.
    EXPECT_EQ(rowCount("branch"), 4) << "the refused tries' writes were rolled back";
}

TEST_F(RefusedTakeTest, RefusedEveryTimeRaisesTheRefusalAfterTheLastTryAndWritesNothing)
{
    try {
        // 1000 failures are meant to exceed the number of tries, so no try can succeed.
        TakeBranchCounter(db(), BranchCounter::NextRec, "Korvash", failing(1000, data::DatabaseError::RefusedCommit));
        FAIL() << "a number was given though every try was refused";
    } catch (const data::DatabaseError& e) {
        EXPECT_TRUE(e.isRefusedCommit());
    }
    EXPECT_EQ(uses.size(), std::size_t(data::CounterTries));
    // A pause comes only between two tries, so there is one fewer than there are tries and none
    // after the last.
    EXPECT_EQ(pauses.size(), std::size_t(data::CounterTries - 1));
    EXPECT_EQ(counterOf("Korvash", "NextRec"), "100");
    EXPECT_EQ(rowCount("branch"), 3);
}

TEST_F(RefusedTakeTest, OtherErrorsAreNotTriedAgain)
{
    for (unsigned number : {1205u /* lock wait timeout */, 1062u /* duplicate key */, 0u}) {
        // The failing probe counts its calls by the size of this list. Left uncleared, the second
        // round's first call would count as a later one and succeed.
        uses.clear();
        pauses.clear();
        EXPECT_THROW(TakeBranchCounter(db(), BranchCounter::NextRec, "Korvash", failing(1, number)),
                     data::DatabaseError);
        EXPECT_EQ(uses.size(), 1u) << number;
        EXPECT_TRUE(pauses.empty()) << number;
    }
    EXPECT_EQ(counterOf("Korvash", "NextRec"), "100");
}

// A Galera cluster replicates only tables with a primary key: every table
// the schema makes has one, now and as tables are added.
TEST(SchemaTables, EveryTableHasAPrimaryKey)
{
    data::Connection& db = testsupport::testDatabase();
    // Two plain reads: a subquery per table on the constraints opens every
    // table of the schema once for each table, which takes minutes on a
    // cold server.
    data::Query keys(db, QStringLiteral("SELECT TABLE_NAME AS name FROM information_schema.TABLE_CONSTRAINTS "
                                        "WHERE CONSTRAINT_SCHEMA = DATABASE() AND CONSTRAINT_TYPE = 'PRIMARY KEY'"));
    keys.open();
    std::set<QString> withKey;
    for (data::Query& r : keys.rows())
        withKey.insert(r.field("name").asString());
    // Restricted to base tables, because a view has no primary key and would be reported wrongly.
    data::Query q(db, QStringLiteral("SELECT TABLE_NAME AS name FROM information_schema.TABLES "
                                     "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_TYPE = 'BASE TABLE'"));
    q.open();
    int tables = 0;
    QStringList without;
    for (data::Query& r : q.rows()) {
        ++tables;
        if (!withKey.contains(r.field("name").asString()))
            without << r.field("name").asString();
    }
    // With an empty schema the check below would pass without having looked at a table.
    EXPECT_GT(tables, 100) << "the whole schema is loaded";
    EXPECT_TRUE(without.isEmpty()) << "tables without a primary key: " << without.join(", ").toStdString();
}

TEST_F(ProbeTest, SecondCounterOfTheHeldRowIsCommittedOrTakenBackWithTheFirst)
{
    exec("UPDATE branch SET namend = '500' WHERE branchname = 'Head Office'");
    use({993});
    const auto takeBoth = [&](bool failAfter) {
        qint64 member = 0;
        data::CounterProbe outer;
        // Takes nextmember while the take of namend is still open, so both counters change in one
        // transaction. An exception thrown after the inner take must undo both.
        outer.use = [&](qint64) {
            member = data::TakeHeldBranchCounter(db(), BranchCounter::nextmember, "Head Office",
                                                 data::memberNumberProbe(usedIn(db())));
            if (failAfter)
                throw data::DatabaseError("the request could not be written");
        };
        // Braces evaluate their elements from left to right, so the take has run and set member
        // before member is read.
        return std::pair{TakeBranchCounter(db(), BranchCounter::namend, "Head Office", outer), member};
    };

    EXPECT_THROW(takeBoth(true), data::DatabaseError);
    EXPECT_EQ(counterOf("Head Office", "namend"), "500");
    EXPECT_EQ(counterOf("Head Office", "nextmember"), "1000");

    // The failed run must have restored 500 and 1000. The member search then starts at 993, which
    // is used, and gives 994.
    EXPECT_EQ(takeBoth(false), (std::pair<qint64, qint64>{500, 994}));
    EXPECT_EQ(counterOf("Head Office", "namend"), "501");
    EXPECT_EQ(counterOf("Head Office", "nextmember"), "995");

    // Outside a taker's transaction it takes nothing.
    EXPECT_THROW(data::TakeHeldBranchCounter(db(), BranchCounter::nextmember, "Head Office"), data::DatabaseError);
    EXPECT_EQ(counterOf("Head Office", "nextmember"), "995");
}

} // namespace
