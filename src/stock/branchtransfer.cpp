/*
 * Books a direct transfer of one stock code between two branches as a single transaction.
 * BookTransfer first locks the stock rows of both branches, then claims the optional unit, then
 * changes the two on-hand figures, and writes the journal last because each journal row carries
 * the figure its change returned. A path that returns before the commit leaves nothing written and
 * reports its reason through the outcome. The two text functions supply the journal descriptions,
 * each naming the branch on the other side.
 */
#include "stock/branchtransfer.h"

#include "data/data.h"
#include "data/transaction.h"

#include <QSet>

namespace stock {

QString TransferredToText(const QString& to, const QString& user)
{
    return QStringLiteral("Transferred to %1 branch by %2").arg(to, user);
}

QString TransferredFromText(const QString& from, const QString& user)
{
    return QStringLiteral("Transferred from %1 branch by %2").arg(from, user);
}

TransferOutcome BookTransfer(data::Connection& db, const DirectTransfer& transfer)
{
    using Kind = TransferOutcome::Kind;
    // Both figures would be computed from one reading: stock made from nothing.
    if (transfer.from == transfer.to)
        return {Kind::SameBranch, {}, {}};

    TransferOutcome outcome;
    // The outcome is cleared at the start of each run of this body, so nothing from an earlier run
    // shows through. A cleared outcome already reads Booked, so every path that leaves before the
    // commit must set its own kind.
    data::RunRefusedAgain(db, [&] {
        outcome = {};
        data::Transaction t(db);
        // Both rows held at once, in the key's order, so two transfers the
        // other way round wait for one another instead of crossing.
        data::Query rows(db, QStringLiteral("SELECT branch FROM stock WHERE stockcode = :code AND "
                                            "branch IN (:from, :to) ORDER BY stockcode, branch FOR UPDATE"));
        rows.bind("code", transfer.code).bind("from", transfer.from).bind("to", transfer.to).open();
        QSet<QString> held;
        for (data::Query& r : rows.rows())
            held.insert(r.field("branch").asString());
        // The branch names as the server compares them (case aside).
        const auto holds = [&](const QString& branch) {
            for (const QString& h : held)
                if (h.compare(branch, Qt::CaseInsensitive) == 0)
                    return true;
            return false;
        };
        if (!holds(transfer.from) || !holds(transfer.to)) {
            outcome.kind = Kind::NoStockRow;
            return; // rolled back: nothing was written
        }
        // Converted after the row check but before the first write, so a missing row is reported
        // ahead of an amount that does not convert.
        const qint64 amount = MoveQuantity(transfer.amount);

        if (!transfer.unit.isEmpty()) {
            // Check and change are one statement: an update count of 0 means the unit is used, at
            // another branch or of another code, and the transfer ends before either figure is
            // touched.
            data::Query unit(db, QStringLiteral("UPDATE stockitem SET branch = :to WHERE itemnr = :unit AND "
                                                "stockcode = :code AND branch = :from AND (used IS NULL OR used = '')"));
            unit.bind("to", transfer.to).bind("unit", transfer.unit).bind("code", transfer.code).bind("from",
                                                                                                     transfer.from);
            if (unit.execSql() == 0) {
                outcome.kind = Kind::UnitNotFree;
                return;
            }
        }
        const std::optional<OnHandFigures> sent = ChangeOnHand(db, StockRows::AllIn(transfer.code, transfer.from),
                                                               -amount);
        // The receiving side is only changed once the sending side succeeded. Moving 5 from a
        // branch with 10 to one with 4 leaves 5 and 9.
        const std::optional<OnHandFigures> received =
            sent ? ChangeOnHand(db, StockRows::AllIn(transfer.code, transfer.to), amount) : std::nullopt;
        if (!sent || !received) {
            outcome.kind = Kind::NoStockRow;
            return;
        }
        const auto journal = [&](const QString& amountText, const QString& description, const QString& branch,
                                 qint64 left) {
            WriteStockJournal(db, StockMoveRow{transfer.code, amountText, description, transfer.day, branch,
                                               QString::number(left), transfer.user, QStringLiteral("999"),
                                               transfer.ctnr, transfer.purord, transfer.pastnr, {}, {}, {}, {}});
        };
        // The journal keeps the amount as typed, with a minus put before it on the sending side:
        // "-5" with 5 left, then "5" with 9 left in the example above.
        journal(QLatin1Char('-') + transfer.amount, TransferredToText(transfer.to, transfer.user), transfer.from,
                sent->after);
        journal(transfer.amount, TransferredFromText(transfer.from, transfer.user), transfer.to, received->after);
        t.commit();
        outcome = {Kind::Booked, *sent, *received};
    });
    return outcome;
}

} // namespace stock
