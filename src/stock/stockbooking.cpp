#include "stock/stockbooking.h"

#include "data/data.h"
#include "data/uniquekey.h"
#include "stock/stocklist.h"
#include "stock/unitnumbers.h"

namespace stock {

namespace {

/** ":u0, :u1, ..." for the numbers, each bound by bindUnits. */
QString unitPlaceholders(const QStringList& units)
{
    QStringList names;
    for (qsizetype i = 0; i < units.size(); ++i)
        names << QStringLiteral(":u%1").arg(i);
    return names.join(QStringLiteral(", "));
}

void bindUnits(data::Query& q, const QStringList& units)
{
    for (qsizetype i = 0; i < units.size(); ++i)
        q.bind(QStringLiteral("u%1").arg(i), units[i]);
}

/** The first number typed twice, or held by a unit already; empty when every one is free. */
QString unitHeld(data::Connection& db, const QStringList& units)
{
    for (qsizetype i = 1; i < units.size(); ++i)
        for (qsizetype j = 0; j < i; ++j)
            if (units[i].trimmed().compare(units[j].trimmed(), Qt::CaseInsensitive) == 0)
                return units[i];
    if (units.isEmpty())
        return {};
    const QString in = unitPlaceholders(units);
    data::Query q(db, QStringLiteral("SELECT itemnr FROM stockitem WHERE itemnr IN (%1) OR unitkey IN (%1) "
                                     "ORDER BY tranid LIMIT 1")
                          .arg(in));
    bindUnits(q, units);
    q.open();
    return q.eof() ? QString() : q.field("itemnr").asString();
}

/** The first row of the code at the branch, or an empty query. */
void openStockRow(data::Query& q, const BranchMove& move)
{
    q.bind("code", move.code).bind("branch", move.branch).open();
}

constexpr char StockRowSql[] =
    "SELECT description FROM stock WHERE stockcode = :code AND branch = :branch ORDER BY tranid LIMIT 1";

} // namespace

bool MayBookForBranch(const QString& userBranch, const QString& branch)
{
    return userBranch == QLatin1String("Head Office") || userBranch == QLatin1String("Finance")
        || userBranch == QLatin1String("Workshop") || branch == userBranch;
}

IntakeOutcome BookIntake(data::Connection& db, const Intake& intake)
{
    const BranchMove& move = intake.move;
    data::Query row(db, QLatin1String(StockRowSql));
    openStockRow(row, move);
    if (row.eof())
        return {IntakeOutcome::Kind::NoStockRow, {}, {}, {}};
    MoveQuantity(move.quantity);
    const bool numbered = IsCoffinCode(move.code) && !intake.units.isEmpty();
    if (numbered)
        UnitCounterPart(intake.units.last()); // a counter part that is no number stops here, before any write
    if (const QString held = unitHeld(db, intake.units); !held.isEmpty())
        return {IntakeOutcome::Kind::UnitInUse, {}, held, {}};

    if (!intake.units.isEmpty()) {
        // One statement for every unit: all of them are stored or, when
        // another workstation has just stored one of the numbers, none.
        QStringList rows;
        for (qsizetype i = 0; i < intake.units.size(); ++i)
            rows << QStringLiteral("(:code, :description, :u%1, :u%1, CURRENT_DATE, :branch)").arg(i);
        data::Query units(db, QStringLiteral("INSERT INTO stockitem (stockcode, description, itemnr, unitkey, "
                                             "daterec, branch) VALUES ")
                                  + rows.join(QStringLiteral(", ")));
        units.bind("code", move.code)
            .bind("description", row.field("description").asString())
            .bind("branch", move.branch);
        bindUnits(units, intake.units);
        if (!data::ExecUnlessKeyTaken(units)) {
            const QString held = unitHeld(db, intake.units);
            return {IntakeOutcome::Kind::UnitInUse, {}, held.isEmpty() ? intake.units.first() : held, {}};
        }
    }
    const std::optional<OnHandFigures> figures = MoveStock(db, move);
    if (!figures) {
        // The row went since it was read: the units it would have held go too.
        if (!intake.units.isEmpty()) {
            data::Query drop(db, QStringLiteral("DELETE FROM stockitem WHERE unitkey IN (%1) AND branch = :branch")
                                     .arg(unitPlaceholders(intake.units)));
            bindUnits(drop, intake.units);
            drop.bind("branch", move.branch).execSql();
        }
        return {IntakeOutcome::Kind::NoStockRow, {}, {}, {}};
    }
    IntakeOutcome booked{IntakeOutcome::Kind::Booked, *figures, {}, {}};
    if (numbered)
        booked.counter = CommitUnitNumber(db, intake.units.last());
    return booked;
}

QString IssuedUnitMark(const QString& description)
{
    return QStringLiteral("Stock out :") + description;
}

IssueOutcome BookIssue(data::Connection& db, const Issue& issue)
{
    const BranchMove& move = issue.move;
    data::Query row(db, QLatin1String(StockRowSql));
    openStockRow(row, move);
    if (row.eof())
        return {IssueOutcome::Kind::NoStockRow, {}};
    MoveQuantity(move.quantity);

    const QString mark = IssuedUnitMark(move.description);
    const bool named = !issue.unit.isEmpty();
    if (named) {
        // The test for a free unit is in the update, so that the row lock
        // decides between two workstations issuing it at once.
        data::Query claim(db, QStringLiteral("UPDATE stockitem SET used = :mark WHERE itemnr = :unit AND "
                                             "branch = :branch AND stockcode = :code AND (used IS NULL OR used = '') "
                                             "ORDER BY tranid LIMIT 1"));
        claim.bind("mark", mark).bind("unit", issue.unit).bind("branch", move.branch).bind("code", move.code);
        if (claim.execSql() == 0)
            return {IssueOutcome::Kind::UnitNotFree, {}};
    }
    const std::optional<OnHandFigures> figures = MoveStock(db, move);
    if (!figures) {
        if (named) {
            data::Query release(db, QStringLiteral("UPDATE stockitem SET used = NULL WHERE itemnr = :unit AND "
                                                   "branch = :branch AND stockcode = :code AND used = :mark "
                                                   "ORDER BY tranid LIMIT 1"));
            release.bind("unit", issue.unit).bind("branch", move.branch).bind("code", move.code).bind("mark", mark);
            release.execSql();
        }
        return {IssueOutcome::Kind::NoStockRow, {}};
    }
    return {IssueOutcome::Kind::Booked, *figures};
}

bool StockCodeExists(data::Connection& db, const QString& code)
{
    data::Query q(db, QStringLiteral("SELECT tranid FROM stock WHERE stockcode = :code LIMIT 1"));
    q.bind("code", code).open();
    return !q.eof();
}

bool AddStockItem(data::Connection& db, const NewStockItem& item)
{
    // Two workstations adding one code at once meet on the code's gap (a
    // deadlock, or the table's auto-increment lock refused to the one
    // waiting); the one refused runs again and finds the other's row.
    bool stored = false;
    data::RunRefusedAgain(db, [&] {
        data::Query q(db, QStringLiteral("INSERT INTO stock (stockcode, description, onhand, creator, branch, "
                                         "BuyPrice, SellPrice) SELECT :code, :description, :onhand, :creator, "
                                         ":branch, :buy, :sell FROM DUAL "
                                         "WHERE NOT EXISTS (SELECT 1 FROM stock WHERE stockcode = :code)"));
        q.bind("code", item.code)
            .bind("description", item.description)
            .bind("onhand", item.onhand)
            .bind("creator", item.creator)
            .bind("branch", item.branch)
            .bind("buy", item.buyPrice)
            .bind("sell", item.sellPrice);
        stored = q.execSql() > 0;
    });
    return stored;
}

StockDeletion DeleteEmptyStock(data::Connection& db, const QString& code, const QString& branch)
{
    data::Query row(db, QStringLiteral("SELECT onhand FROM stock WHERE stockcode = :code AND branch = :branch "
                                       "ORDER BY tranid LIMIT 1"));
    row.bind("code", code).bind("branch", branch).open();
    if (row.eof())
        return StockDeletion::NoRow;
    if (row.field("onhand").asInt64() != 0)
        return StockDeletion::NotEmpty;
    // The test for nothing on hand is in the delete itself: a row another
    // workstation has just moved stays.
    data::Query del(db, QStringLiteral("DELETE FROM stock WHERE stockcode = :code AND branch = :branch AND "
                                       "(onhand IS NULL OR TRIM(onhand) REGEXP '^[-+]?0*$')"));
    if (del.bind("code", code).bind("branch", branch).execSql() > 0)
        return StockDeletion::Deleted;
    row.bind("code", code).bind("branch", branch).open();
    return row.eof() ? StockDeletion::NoRow : StockDeletion::NotEmpty;
}

qint64 RepriceStock(data::Connection& db, const QString& code, const QString& buyPrice, const QString& sellPrice)
{
    data::Query q(db, QStringLiteral("UPDATE stock SET BuyPrice = :buy, SellPrice = :sell WHERE stockcode = :code"));
    return q.bind("buy", buyPrice).bind("sell", sellPrice).bind("code", code).execSql();
}

} // namespace stock
