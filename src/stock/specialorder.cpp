/*
 * Stores a coffin made to order as a stock row; the insert is handed to the counter as a callback,
 * because code and description need the number that is being taken.
 */
#include "stock/specialorder.h"

#include "data/branchcounter.h"
#include "data/data.h"

namespace stock {

std::optional<qint64> CreateSpecialOrderCoffin(data::Connection& db, const SpecialOrderCoffin& coffin)
{
    data::CounterProbe probe;
    // With number 12 the row gets code "CFSP12" and description "Special Order 12".
    probe.use = [&](qint64 number) {
        const QString n = QString::number(number);
        data::Query q(db, QStringLiteral("INSERT INTO stock (onhand, creator, branch, built, sellprice, minsell, maxsell, "
                                         "stockcode, description, canuse) VALUES ('1', :creator, :branch, 'N', :price, "
                                         ":price, :price, :code, :description, NULL)"));
        q.bind("creator", coffin.creator)
            .bind("branch", coffin.branch)
            .bind("price", coffin.price)
            .bind("code", QStringLiteral("CFSP") + n)
            .bind("description", QStringLiteral("Special Order ") + n)
            .execSql();
    };
    try {
        return data::TakeBranchCounter(db, data::BranchCounter::specialord, {}, probe);
    } catch (const data::MissingBranchRow&) {
        // Only the missing branch row becomes an empty result; other exceptions go on to the
        // caller.
        return std::nullopt;
    }
}

} // namespace stock
