// The money on one policy taken at two desks at once, each on its own
// connection: every receipt moves the policy by its own months and credit,
// and the receipt, the policy and the audit row are stored together.
#include "support/atonce.h"
#include "support/dbfixture.h"

#include "data/branchcounter.h"
#include "receipts/counterreceipt.h"
#include "receipts/wrongamount.h"

using namespace receipts;

namespace {

// Each round has a policy of its own and gives the two desks one chance to collide, so this is how
// often the race is tried.
constexpr int PolicyRounds = 50;

class PolicyMoneyTest : public testsupport::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion in DbTest::SetUp leaves that function but not this one; without the
        // return the inserts would run on after a failed setup.
        if (HasFatalFailure())
            return;
        insert("branch", {{"branchname", "Korvash"}, {"NextRec", "9001"}});
        insert("branch", {{"branchname", "Dravell"}, {"NextRec", "501"}});
    }

    static QString lidno(int round) { return QStringLiteral("%1").arg(20000001 + round); }

    // A payment of R 100 against an allPremie of 100 pays one month. The comma, quotes, apostrophe
    // and accented letter put awkward text through the save from both desks.
    CounterReceipt counter(int round, int desk) const
    {
        CounterReceipt r;
        r.member = lidno(round);
        r.allPremie = "100";
        r.amount = "100";
        r.description = "Paid by \"Gogo\", cash";
        r.insurerShare = 12;
        r.payerName = desk == 0 ? "Mkhize, Nomsa" : "Zo\u00eb O'Brien";
        r.payerRelation = "Daughter";
        r.branch = desk == 0 ? "Korvash" : "Dravell";
        r.operatorName = desk == 0 ? "Nomsa Khumalo" : "Pieter de Villiers-Ngcobo";
        r.mac = desk == 0 ? "00-1A-2B-3C-4D-5E" : "00-1A-2B-3C-4D-5F";
        return r;
    }

    // R 30 is below the premium of 100, so one such receipt buys no month and goes to the policy's
    // credit.
    WrongAmountReceipt wrongAmount(int round, int desk) const
    {
        WrongAmountReceipt r;
        r.member = lidno(round);
        r.premium = 100;
        r.amount = 30;
        r.description = "Short, \"R30\"";
        r.paidTo = QDate(2024, 3, 31);
        r.branch = desk == 0 ? "Korvash" : "Dravell";
        r.operatorName = desk == 0 ? "Nomsa Khumalo" : "Pieter de Villiers-Ngcobo";
        r.mac = desk == 0 ? "00-1A-2B-3C-4D-5E" : "00-1A-2B-3C-4D-5F";
        return r;
    }

    QString value(const QString& sql, const QString& lidno)
    {
        data::Query q(db(), sql);
        q.bind("l", lidno).open();
        return q.eof() ? QStringLiteral("<none>") : q.field("v").asString();
    }
};

TEST_F(PolicyMoneyTest, TwoCounterReceiptsAtOnceMoveThePolicyTwoMonths)
{
    int wrong = 0;
    for (int round = 0; round < PolicyRounds; ++round) {
        insert("lededata", {{"lidno", lidno(round)}, {"bettot", QDate(2024, 1, 31)}, {"status", "3"},
                            {"sur", "O'Neill, \"Zan\""}});
        // Both saves must report success: one turned away because the other got there first would
        // leave the count at 1.
        const int saved = testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int desk) {
            return SaveCounterReceipt(own, counter(round, desk), "Receipt").outcome == SaveOutcome::Saved;
        });
        EXPECT_EQ(saved, 2);
        const QString until = value("SELECT bettot AS v FROM lededata WHERE lidno = :l", lidno(round));
        // If both desks read 31/01 before either wrote, both would write 29/02 and a paid month
        // would be lost. One after the other they reach 29/02 and then 31/03.
        if (until != "31/03/2024")
            ++wrong;
        // Each receipt row holds the date it took the policy to.
        EXPECT_EQ(value("SELECT GROUP_CONCAT(Bettot ORDER BY Bettot) AS v FROM lidkwit WHERE LIDNO = :l", lidno(round)),
                  "2024-02-29,2024-03-31");
        EXPECT_EQ(value("SELECT COUNT(*) AS v FROM accesslog WHERE Member = :l", lidno(round)), "2");
    }
    EXPECT_EQ(wrong, 0) << "rounds of " << PolicyRounds << " in which two payments moved the policy one month";
}

TEST_F(PolicyMoneyTest, TwoWrongAmountReceiptsAtOnceKeepBothCredits)
{
    int wrong = 0;
    for (int round = 0; round < PolicyRounds; ++round) {
        insert("lededata", {{"lidno", lidno(round)}, {"bettot", QDate(2024, 3, 31)}, {"status", "3"},
                            {"krediet", "0"}});
        const int saved = testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int desk) {
            return SaveWrongAmountReceipt(own, wrongAmount(round, desk)).saved;
        });
        EXPECT_EQ(saved, 2);
        // 0 + 30 + 30 is 60; a desk that wrote its sum over the other's would leave 30. As 60 is
        // still below the premium of 100, the date checked next stays at 31/03.
        if (value("SELECT krediet AS v FROM lededata WHERE lidno = :l", lidno(round)) != "60")
            ++wrong;
        EXPECT_EQ(value("SELECT bettot AS v FROM lededata WHERE lidno = :l", lidno(round)), "31/03/2024");
        EXPECT_EQ(value("SELECT COUNT(*) AS v FROM lidkwit WHERE LIDNO = :l", lidno(round)), "2");
    }
    EXPECT_EQ(wrong, 0) << "rounds of " << PolicyRounds << " in which R30 of credit was lost";
}

TEST_F(PolicyMoneyTest, AWrongAmountThatCompletesAMonthTakesThePolicyFromItsStoredDate)
{
    // The screen loaded the policy paid to March; a counter receipt since took it to April.
    insert("lededata", {{"lidno", lidno(0)}, {"bettot", QDate(2024, 4, 30)}, {"status", "3"}, {"krediet", "80"}});
    WrongAmountReceipt r = wrongAmount(0, 0);
    // 80 + 30 is 110: one premium of 100 buys a month and 10 stays as credit. Counted from the
    // stored 30/04 that gives 31/05; counted from this stale 31/03 it would give 30/04 and swallow
    // the month paid in between.
    r.paidTo = QDate(2024, 3, 31);
    data::Connection own(params());
    const WrongAmountSaved saved = SaveWrongAmountReceipt(own, r);
    ASSERT_TRUE(saved.saved);
    EXPECT_EQ(saved.credit.paidUntil, QDate(2024, 5, 31));
    EXPECT_EQ(value("SELECT bettot AS v FROM lededata WHERE lidno = :l", lidno(0)), "31/05/2024");
    EXPECT_EQ(value("SELECT krediet AS v FROM lededata WHERE lidno = :l", lidno(0)), "10");
}

} // namespace
