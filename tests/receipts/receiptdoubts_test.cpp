// The desk's receipts in doubt against the real server: a doubt of one
// receipt or of a batch of several rows kept in the desk's file and found
// again by a new store over it, looked up by its rows' own keys (a batch
// is stored only with every row), settled ones forgotten and the rest,
// another database's among them, left as they were.

#include "data/branchcounter.h"
#include "receipts/receiptdoubts.h"
#include "support/dbfixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using receipts::DoubtRow;
using receipts::ReceiptInDoubt;
using receipts::ReceiptLedger;

class ReceiptDoubtsTest : public testsupport::DbTest
{
protected:
    QString file() const { return dir.filePath("ReceiptsInDoubt.json"); }
    receipts::ReceiptDoubts store(const QString& database = QStringLiteral("live")) const
    {
        return receipts::ReceiptDoubts(file(), QStringLiteral("c:\\DNM\\ReceiptsInDoubt.json"), database);
    }

    qint64 receipt(const char* number, const char* amount)
    {
        return insert("lidkwit", {{"LIDNO", "00005001"}, {"KWITNO", number}, {"BEDRAG", amount}});
    }

    QTemporaryDir dir;
};

TEST_F(ReceiptDoubtsTest, ABatchIsStoredOnlyWithEveryRowAndEachDoubtIsFoundByItsOwnKeys)
{
    const qint64 first = receipt("1001", "100"), second = receipt("1002", "250,50");
    const QString holder = receipts::CounterHolder(data::BranchCounter::NextRec, "Head Office");
    const ReceiptInDoubt batch{"Payment file \"Mar, 2024\".csv", holder, {}, "350,50",
                               {{ReceiptLedger::lidkwit, first, "1001", "100"},
                                {ReceiptLedger::lidkwit, second, "1002", "250,50"}}};
    EXPECT_TRUE(receipts::IsStored(db(), batch));

    struct Case
    {
        const char* name;
        DoubtRow changed;
    };
    const Case cases[] = {
        {"a row the commit never made", {ReceiptLedger::lidkwit, second + 100, "1002", "250,50"}},
        {"another number on the row", {ReceiptLedger::lidkwit, second, "1003", "250,50"}},
        {"another amount on the row", {ReceiptLedger::lidkwit, second, "1002", "250"}},
        {"the key of another ledger", {ReceiptLedger::otherkwit, second, "1002", "250,50"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReceiptInDoubt d = batch;
        d.rows[1] = c.changed;
        EXPECT_FALSE(receipts::IsStored(db(), d));
    }
}

TEST_F(ReceiptDoubtsTest, DoubtsOutliveTheirStoreAndOnlyTheSettledAreForgotten)
{
    const qint64 row = receipt("1001", "100");
    const ReceiptInDoubt onPolicy{receipts::DoubtCounter, receipts::PolicyHolder("00005001"), "00005001", "100",
                                  {{ReceiptLedger::lidkwit, row, "1001", "100"}}};
    const ReceiptInDoubt onCounter{"Tombstone receipt", receipts::CounterHolder(data::BranchCounter::funrec, "Korvash"),
                                   {}, "1500,50", {{ReceiptLedger::funrec, 77, "8101", "1500,50"}}};
    const ReceiptInDoubt elsewhere{receipts::DoubtCounter, receipts::PolicyHolder("00005001"), "00005001", "100",
                                   {{ReceiptLedger::lidkwit, 9, "9", "100"}}};
    store().keep(onPolicy);
    store("test copy").keep(elsewhere);
    store().keep(onCounter);

    // A new store over the same file, as after a restart: each by the row its save held.
    EXPECT_EQ(store().heldBy(receipts::PolicyHolder("00005001")), std::vector<ReceiptInDoubt>{onPolicy});
    EXPECT_EQ(store().heldBy(receipts::CounterHolder(data::BranchCounter::funrec, "Korvash")),
              std::vector<ReceiptInDoubt>{onCounter});
    EXPECT_TRUE(store().heldBy(receipts::PolicyHolder("00005002")).empty());
    EXPECT_EQ(store("test copy").all(), std::vector<ReceiptInDoubt>{elsewhere}) << "each database's own";

    // A save holding the policy's row settles its doubt, whatever it took: that one goes.
    receipts::DoubtsOfSave done;
    done.kept = store().heldBy(receipts::PolicyHolder("00005001"));
    EXPECT_EQ(done.settle(db(), [](const ReceiptInDoubt&) { return false; }), nullptr);
    ASSERT_EQ(done.settled.size(), 1u);
    EXPECT_TRUE(done.settled[0].stored);
    store().settle(done.settled);
    EXPECT_EQ(store().all(), std::vector<ReceiptInDoubt>{onCounter});
    EXPECT_EQ(store("test copy").all(), std::vector<ReceiptInDoubt>{elsewhere});

    // The same payment again, found stored, is the one handed back.
    store().keep(onPolicy);
    done.kept = store().heldBy(receipts::PolicyHolder("00005001"));
    const ReceiptInDoubt* again = receipts::StoredAgain(&done, db(), [](const ReceiptInDoubt& d) { return d.amount == "100"; });
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->receiptNo(), "1001");
}

TEST_F(ReceiptDoubtsTest, AnEntryTheProgramCannotReadIsLeftAsItWas)
{
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"({"doubts": [{"database": "live", "kind": "by hand", "holder": "lededata 1", "rows": "none"}]})");
    }
    const ReceiptInDoubt d{receipts::DoubtCardFee, receipts::CounterHolder(data::BranchCounter::cardrec, "Korvash"),
                           "00005001", "50", {{ReceiptLedger::cardreceipt, 5, "6101", "50"}}};
    store().keep(d);
    EXPECT_EQ(store().all(), std::vector<ReceiptInDoubt>{d});
    store().settle({{d, true}});
    EXPECT_TRUE(store().all().empty());
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("by hand"));
}

} // namespace
