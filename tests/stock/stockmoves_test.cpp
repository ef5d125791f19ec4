// The one on-hand move: every take and return counted, however many
// workstations move one row at once, and a journal row for each.

#include "data/data.h"
#include "stock/stockmoves.h"
#include "support/atonce.h"
#include "support/dbfixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class StockMoves : public testsupport::DbTest
{
protected:
    QStringList onHand(const QString& code)
    {
        data::Query q(db(), QStringLiteral("SELECT onhand FROM stock WHERE stockcode = :c ORDER BY tranid"));
        q.bind("c", code).open();
        QStringList out;
        for (data::Query& r : q.rows())
            out << r.field("onhand").asString();
        return out;
    }

    /** The journal's figures sorted, each checked against its own move: one link per move, none missing. */
    void expectUnbrokenChain(const QString& code, qint64 start, int moves)
    {
        data::Query q(db(), QStringLiteral("SELECT moveamount, stockonhand FROM stockmove WHERE stockcode = :c"));
        q.bind("c", code).open();
        std::vector<qint64> figures;
        qint64 sum = 0;
        for (data::Query& r : q.rows()) {
            figures.push_back(r.field("stockonhand").asInt64());
            sum += r.field("moveamount").asInt64();
        }
        ASSERT_EQ(int(figures.size()), moves);
        std::sort(figures.begin(), figures.end());
        const qint64 step = sum < 0 ? -1 : 1;
        // Moves of one unit each: the figures left are every one from start + step to start + sum.
        for (int i = 0; i < moves; ++i)
            EXPECT_EQ(figures[std::size_t(step < 0 ? moves - 1 - i : i)], start + step * (i + 1)) << i;
    }
};

TEST_F(StockMoves, cuts_from_two_workstations_at_once_are_each_counted_on_every_row_of_the_code)
{
    insert("stock", {{"stockcode", "ST012"}, {"branch", "Head Office"}, {"onhand", "200"}});
    insert("stock", {{"stockcode", "ST012"}, {"branch", "Korvash"}, {"onhand", "200"}});
    constexpr int Each = 50;
    EXPECT_EQ(testsupport::CountAtOnce(params(), 2, [](data::Connection& own, int w) {
                  for (int i = 0; i < Each; ++i)
                      if (!stock::MoveOneOut(own, "ST012",
                                             {"Funeral Ann", QDate(2026, 3, 4), "Korvash", QString::number(w)}))
                          return false;
                  return true;
              }),
              2);
    EXPECT_EQ(onHand("ST012"), (QStringList{"100", "100"}));
    expectUnbrokenChain("ST012", 200, 2 * Each);

    EXPECT_EQ(testsupport::CountAtOnce(params(), 2, [](data::Connection& own, int) {
                  for (int i = 0; i < Each; ++i)
                      if (!stock::PutOneBack(own, "ST012"))
                          return false;
                  return true;
              }),
              2);
    EXPECT_EQ(onHand("ST012"), (QStringList{"200", "200"}));
    EXPECT_EQ(rowCount("stockmove"), 2 * Each) << "a return writes no journal row";
}

TEST_F(StockMoves, takes_and_returns_at_once_on_one_branch_row_leave_the_start_plus_every_move)
{
    insert("stock", {{"stockcode", "CF001"}, {"description", "Pine Coffin"}, {"branch", "Korvash"}, {"onhand", "40"}});
    insert("stock", {{"stockcode", "CF001"}, {"description", "Pine Coffin"}, {"branch", "Dravell"}, {"onhand", "7"}});
    constexpr int Each = 40;
    EXPECT_EQ(testsupport::CountAtOnce(params(), 4, [](data::Connection& own, int w) {
                  for (int i = 0; i < Each; ++i) {
                      const stock::StockTake move{"Funeral : Ann 123", "Sipho"};
                      const bool took = w % 2 == 0
                                            ? stock::TakeOut(own, stock::StockBy::Description, "Pine Coffin", "Korvash",
                                                             1, move)
                                                  .has_value()
                                            : stock::PutBack(own, stock::StockBy::Code, "CF001", "Korvash", 1, move)
                                                  .has_value();
                      if (!took)
                          return false;
                  }
                  return true;
              }),
              4);
    EXPECT_EQ(onHand("CF001"), (QStringList{"40", "7"})) << "the other branch's row is not moved";
    EXPECT_EQ(rowCount("stockmove"), 4 * Each);
    data::Query sum(db(), QStringLiteral("SELECT SUM(CAST(moveamount AS SIGNED)) AS s, "
                                         "SUM(moveamount = '-1') AS outs FROM stockmove"));
    sum.open();
    EXPECT_EQ(sum.field("s").asInt64(), 0);
    EXPECT_EQ(sum.field("outs").asInt64(), 2 * Each) << "a take is journalled with its minus";
}

TEST_F(StockMoves, a_move_that_finds_no_row_or_no_whole_number_writes_nothing)
{
    insert("stock", {{"stockcode", "PR001"}, {"description", "Programmes"}, {"branch", "Korvash"}, {"onhand", ""}});
    insert("stock", {{"stockcode", "PR001"}, {"description", "Programmes"}, {"branch", "Korvash"}, {"onhand", "9"}});
    insert("stock", {{"stockcode", "SH001"}, {"description", "Shroud"}, {"branch", "Korvash"}, {"onhand", "a few"}});

    EXPECT_FALSE(stock::TakeOut(db(), stock::StockBy::Description, "Programmes", "Dravell", 1, {"x", "Sipho"}));
    EXPECT_FALSE(stock::PutOneBack(db(), "XX404"));
    EXPECT_FALSE(stock::MoveOneOut(db(), "XX404", {"Funeral Ann", QDate(2026, 3, 4), "Korvash", "Sipho"}));
    EXPECT_THROW(stock::TakeOut(db(), stock::StockBy::Code, "SH001", "Korvash", 1, {"x", "Sipho"}),
                 data::DatabaseError);
    EXPECT_EQ(rowCount("stockmove"), 0);
    EXPECT_EQ(onHand("SH001"), QStringList{"a few"});

    // The first row, empty, counts as 0; its 50 taken leave -50 there alone.
    const stock::StockTake take{"Funeral : Ann", "Sipho"};
    EXPECT_EQ(stock::TakeOut(db(), stock::StockBy::Description, "Programmes", "Korvash", 50, take), -50);
    EXPECT_EQ(onHand("PR001"), (QStringList{"-50", "9"}));
    // Every row of the code takes the first row's figure.
    EXPECT_EQ(stock::MoveOneOut(db(), "PR001", {"Funeral Ann", QDate(2026, 3, 4), "Korvash", "Sipho"}), -51);
    EXPECT_EQ(onHand("PR001"), (QStringList{"-51", "-51"}));
    data::Query j(db(), QStringLiteral("SELECT CONCAT_WS('|', moveamount, description, branch, stockonhand, `user`, "
                                       "IF(DATE(movedate) = '2026-03-04', 'day', movedate IS NOT NULL)) AS v "
                                       "FROM stockmove ORDER BY tranid"));
    j.open();
    EXPECT_EQ(j.field("v").asString(), "-50|Funeral : Ann|Korvash|-50|Sipho|1");
    j.next();
    EXPECT_EQ(j.field("v").asString(), "-1|Funeral Ann|Korvash|-51|Sipho|day");
}

} // namespace
