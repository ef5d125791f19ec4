// Consumables booked against the branch's stock from two workstations at
// once: each booking counted, and each journal row holding the figures its
// own change left.

#include "stock/vehicleconsumables.h"
#include "support/atonce.h"
#include "support/dbfixture.h"

#include <gtest/gtest.h>

namespace {

// Checks that booking consumables in or out keeps the stock figure and its journal in step. One
// test has two connections take different amounts from the same row at once and follows the
// journal from one figure to the next. The other makes bookings that cannot be carried out and
// checks that neither table has changed.
class VehicleConsumables : public testsupport::DbTest
{
};

TEST_F(VehicleConsumables, two_workstations_booking_one_row_out_keep_both_amounts_in_a_chain_of_figures)
{
    // Both rows share code and description and differ just in branch, so a booking that ignored
    // the branch would also change the Dravell figure.
    insert("stock", {{"stockcode", "ve001"}, {"description", "Engine Oil"}, {"branch", "Workshop"}, {"onhand", "10"}});
    insert("stock", {{"stockcode", "ve001"}, {"description", "Engine Oil"}, {"branch", "Dravell"}, {"onhand", "10"}});
    const int booked = testsupport::CountAtOnce(params(), 2, [](data::Connection& c, int i) {
        return stock::BookConsumableOut(c, {QStringLiteral("Engine Oil"), QStringLiteral("Workshop"),
                                            i == 0 ? QStringLiteral("3") : QStringLiteral("4"),
                                            QStringLiteral("CA 12%1").arg(i), QStringLiteral("52340"),
                                            QStringLiteral("ann")})
            .has_value();
    });
    EXPECT_EQ(booked, 2);
    data::Query q(db(), QStringLiteral("SELECT onhand FROM stock ORDER BY tranid"));
    q.open();
    // 10 - 3 - 4 = 3 whichever booking goes first. A lost update would leave 7 or 6.
    EXPECT_EQ(q.field(0).asString(), "3");
    q.next();
    EXPECT_EQ(q.field(0).asString(), "10") << "the other branch untouched";

    // The one booked first moved from 10, the other from what it left.
    data::Query j(db(), QStringLiteral("SELECT moveamount, stockbef, stockaft FROM stockmove ORDER BY CAST(stockbef AS SIGNED) DESC"));
    j.open();
    // Which booking wins is not fixed, so the middle figure is worked out from the first amount:
    // 10, 7, 3 or 10, 6, 3. Two rows that both began at 10 would break the chain.
    const qint64 firstAmount = j.field("moveamount").asInt64();
    EXPECT_EQ(j.field("stockbef").asString(), "10");
    const QString middle = j.field("stockaft").asString();
    EXPECT_EQ(middle, QString::number(10 - firstAmount));
    j.next();
    EXPECT_EQ(j.field("stockbef").asString(), middle);
    EXPECT_EQ(j.field("stockaft").asString(), "3");
}

TEST_F(VehicleConsumables, a_booking_writes_nothing_without_the_branch_row_or_with_an_unreadable_figure)
{
    insert("stock", {{"stockcode", "ve001"}, {"description", "Engine Oil"}, {"branch", "Dravell"}, {"onhand", "10"}});
    insert("stock", {{"stockcode", "ve002"}, {"description", "Coolant"}, {"branch", "Workshop"}, {"onhand", "lots"}});
    const stock::ConsumableOut elsewhere{"Engine Oil", "Workshop", "1", "CA 123", "1", "ann"};
    // A missing branch row is an ordinary outcome, reported by an empty result and not by an
    // exception, even though Dravell stocks the same item.
    EXPECT_FALSE(stock::BookConsumableOut(db(), elsewhere));
    EXPECT_FALSE(stock::BookConsumableIn(db(), QStringLiteral("Engine Oil"), QStringLiteral("Workshop"), "1"));
    const stock::ConsumableOut unreadable{"Coolant", "Workshop", "1", "CA 123", "1", "ann"};
    // A figure that is not a number throws; reading "lots" as 0 would overwrite it with a made-up
    // balance.
    EXPECT_THROW(stock::BookConsumableOut(db(), unreadable), data::DatabaseError);
    EXPECT_THROW(stock::BookConsumableIn(db(), QStringLiteral("Coolant"), QStringLiteral("Workshop"), "1,5"),
                 std::runtime_error);
    EXPECT_EQ(rowCount("stockmove"), 0);
    data::Query q(db(), QStringLiteral("SELECT GROUP_CONCAT(onhand ORDER BY tranid) AS v FROM stock"));
    q.open();
    // Both figures stand as inserted, joined in row order, so the failed calls left no partial
    // change behind.
    EXPECT_EQ(q.field("v").asString(), "10,lots");
}

} // namespace
