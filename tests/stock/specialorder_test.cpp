// Special-order coffins: one stock row each, numbered from the company-wide
// counter kept alike in every branch row.

#include "data/data.h"
#include "stock/specialorder.h"
#include "support/atonce.h"
#include "support/dbfixture.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>

namespace {

// Fixture with one helper, which reads the counter back from the branch table so that a test can
// see whether the rows still agree.
class SpecialOrder : public testsupport::DbTest
{
protected:
    // Gives one entry per branch row in tranid order. A counter that was never set comes back as
    // an empty string, not as "0".
    QStringList counters()
    {
        data::Query q(db(), QStringLiteral("SELECT specialord FROM branch ORDER BY tranid"));
        q.open();
        QStringList out;
        for (data::Query& r : q.rows())
            out << r.field("specialord").asString();
        return out;
    }
};

TEST_F(SpecialOrder, the_first_coffin_is_number_0_and_leaves_1_in_every_branch_row)
{
    // The rows go in without a specialord, so the counter starts unset; the first creation has to
    // read that as 0 and leave 1.
    for (const char* b : {"Head Office", "Korvash", "Dravell"})
        insert("branch", {{"branchname", b}});
    ASSERT_EQ(counters(), (QStringList{"", "", ""}));

    EXPECT_EQ(stock::CreateSpecialOrderCoffin(db(), {"4500.00", "Korvash", "Ann"}), 0);
    EXPECT_EQ(counters(), (QStringList{"1", "1", "1"}));
    data::Query q(db(), QStringLiteral("SELECT * FROM stock"));
    q.open();
    // A fatal check, because the field reads below need a current row.
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field("stockcode").asString(), "CFSP0");
    EXPECT_EQ(q.field("description").asString(), "Special Order 0");
    EXPECT_EQ(q.field("onhand").asString(), "1");
    EXPECT_EQ(q.field("built").asString(), "N");
    // The single price passed in is stored in all three price columns.
    for (const char* price : {"SellPrice", "minsell", "maxsell"})
        EXPECT_EQ(q.field(price).asString(), "4500.00") << price;
    EXPECT_EQ(q.field("creator").asString(), "Ann");
    EXPECT_EQ(q.field("branch").asString(), "Korvash");
    EXPECT_TRUE(q.field("canuse").isNull());
    // Stepping once and finding the end proves that one creation adds exactly one stock row.
    q.next();
    EXPECT_TRUE(q.eof());

    // Another branch continues the same series: the counter stands at 1, so this coffin is number
    // 1 and 2 is left in all three rows.
    EXPECT_EQ(stock::CreateSpecialOrderCoffin(db(), {"4600.00", "Dravell", "Ann"}), 1);
    EXPECT_EQ(counters(), (QStringList{"2", "2", "2"}));
}

TEST_F(SpecialOrder, takes_its_number_from_the_first_branch_row)
{
    // The two counters disagree on purpose. The row inserted first supplies 17, and the 18 written
    // afterwards also replaces the other row's 3.
    insert("branch", {{"branchname", "Korvash"}, {"specialord", "17"}});
    insert("branch", {{"branchname", "Head Office"}, {"specialord", "3"}});
    EXPECT_EQ(stock::CreateSpecialOrderCoffin(db(), {"999", "Korvash", "Ann"}), 17);
    EXPECT_EQ(counters(), (QStringList{"18", "18"}));
}

TEST_F(SpecialOrder, creates_nothing_without_a_branch_row)
{
    EXPECT_EQ(stock::CreateSpecialOrderCoffin(db(), {"999", "Korvash", "Ann"}), std::nullopt);
    EXPECT_EQ(rowCount("stock"), 0);
}

TEST_F(SpecialOrder, workstations_creating_at_once_get_numbers_of_their_own)
{
    for (const char* b : {"Head Office", "Korvash", "Dravell"})
        insert("branch", {{"branchname", b}});
    constexpr int Workstations = 4;
    std::mutex m;
    std::set<qint64> numbers;
    const int made = testsupport::CountAtOnce(params(), Workstations, [&](data::Connection& own, int i) {
        const auto n = stock::CreateSpecialOrderCoffin(own, {"1000", "Korvash", QStringLiteral("op%1").arg(i)});
        // The lock covers the shared set and is taken after the creation, so the creations
        // themselves can still overlap.
        std::lock_guard lock(m);
        if (n)
            numbers.insert(*n);
        return n.has_value();
    });
    EXPECT_EQ(made, Workstations);
    // Four successes and four different numbers from 0 to 3 mean that no number was given twice
    // and none was skipped.
    EXPECT_EQ(numbers, (std::set<qint64>{0, 1, 2, 3}));
    data::Query codes(db(), QStringLiteral("SELECT COUNT(DISTINCT stockcode) AS n FROM stock"));
    codes.open();
    EXPECT_EQ(codes.field("n").asInt(), Workstations);
    EXPECT_EQ(counters(), (QStringList{"4", "4", "4"}));
}

} // namespace
