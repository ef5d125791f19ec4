/*
 * Moves stock on hand and records moves in the stockmove journal. ChangeOnHand does the work for a
 * move: it finds the first matching row, lets one UPDATE compute the new figure, and reads the old
 * and new figures back from the session. MoveOnHand adds an optional journal row holding the
 * figure left, and the helpers for taking out and putting back choose the rows and the sign for
 * it. MoveStock calls ChangeOnHand itself and returns both figures.
 */
#include "stock/stockmoves.h"

#include "data/data.h"
#include "ui/wholenumber.h"

#include <QRegularExpression>

#include <utility>

namespace stock {

namespace {

// The stored figure as a number inside a statement; empty counts as 0. A
// figure that is no whole number is refused by the read before the move.
constexpr char StoredFigure[] = "CASE WHEN TRIM(onhand) REGEXP '^[-+]?[0-9]{1,18}$' THEN CAST(TRIM(onhand) AS SIGNED) "
                                "ELSE 0 END";

} // namespace

// With everyRow, two rows of one code holding 10 and 7 and a change of -3 both end at 7: the first
// gives 10 - 3 and the second copies it. The row found first also supplies the code, so a search
// by description still moves the rows of one code.
std::optional<OnHandFigures> ChangeOnHand(data::Connection& db, const StockRows& rows, qint64 change)
{
    const QString column = rows.by == StockBy::Code ? QStringLiteral("stockcode") : QStringLiteral("description");
    const bool inBranch = rows.branch.has_value();
    const QString branchTest = inBranch ? QStringLiteral(" AND branch = :branch") : QString();
    data::Query first(db, QStringLiteral("SELECT tranid, stockcode, onhand FROM stock WHERE %1 = :value%2 "
                                         "ORDER BY tranid LIMIT 1")
                              .arg(column, branchTest));
    first.bind("value", rows.value);
    if (inBranch)
        first.bind("branch", *rows.branch);
    first.open();
    if (first.eof())
        return std::nullopt;
    // Read only for its exception, before anything is written. With unreadableAsZero the read is
    // left out and StoredFigure turns such a figure into 0, so a change of 5 leaves 5.
    if (!rows.unreadableAsZero)
        first.field("onhand").asInt64(); // a figure that is no whole number stops here
    const QString code = first.field("stockcode").asString();

    // The new figure is computed by the statement from the row as it stands
    // under its lock, and kept in the session with the one it replaced,
    // whatever another workstation moves next.
    db.exec(QStringLiteral("SET @stock_before = NULL, @stock_left = NULL"));
    qint64 changed = 0;
    // The statement knows the first row by @stock_left being NULL, so the reset above must run
    // before each move: a value left by an earlier move on this connection would be copied to the
    // rows.
    if (rows.everyRow) {
        // In key order the first row sets the figure and the others copy it.
        data::Query move(db, QStringLiteral("UPDATE stock SET onhand = (@stock_left := IF(@stock_left IS NULL, "
                                            "(@stock_before := %1) + :change, @stock_left)) "
                                            "WHERE stockcode = :code%2 ORDER BY tranid")
                                 .arg(QLatin1String(StoredFigure), branchTest));
        move.bind("change", change).bind("code", code);
        if (inBranch)
            move.bind("branch", *rows.branch);
        changed = move.execSql();
    } else {
        data::Query move(db, QStringLiteral("UPDATE stock SET onhand = (@stock_left := (@stock_before := %1) + "
                                            ":change) WHERE tranid = :key")
                                 .arg(QLatin1String(StoredFigure)));
        changed = move.bind("change", change).bind("key", first.field("tranid").asInt64()).execSql();
    }
    if (changed == 0)
        return std::nullopt; // the row went meanwhile
    // Session variables belong to one connection, so this must run on the same db, before another
    // move there overwrites them.
    data::Query figures(db, QStringLiteral("SELECT @stock_before AS stockbefore, @stock_left AS stockleft"));
    figures.open();
    return OnHandFigures{figures.field("stockbefore").asInt64(), figures.field("stockleft").asInt64(), code};
}

// The stored figure is not looked at, so one that is no whole number is overwritten here, where
// ChangeOnHand would refuse it.
qint64 SetOnHand(data::Connection& db, const QString& code, const QString& branch, qint64 figure)
{
    data::Query q(db, QStringLiteral("UPDATE stock SET onhand = :figure WHERE stockcode = :code AND branch = :branch"));
    return q.bind("figure", QString::number(figure)).bind("code", code).bind("branch", branch).execSql();
}

void WriteStockJournal(data::Connection& db, const StockMoveRow& row)
{
    // The placeholder :movedate stands in the text only when a date was given; the bind further
    // down repeats the same test and must stay in step with it.
    data::Query q(db, QStringLiteral("INSERT INTO stockmove (stockcode, moveamount, description, movedate, branch, "
                                     "stockonhand, `user`, receiptnr, ctnr, purord, pastnr, stockbef, stockaft, vehreg, vehkm) "
                                     "VALUES (:code, :amount, :description, %1, :branch, :onhand, :user, :receiptnr, "
                                     ":ctnr, :purord, :pastnr, :stockbef, :stockaft, :vehreg, :vehkm)")
                          .arg(row.movedate.isNull() ? QStringLiteral("CURRENT_TIMESTAMP")
                                                     : QStringLiteral(":movedate")));
    q.bind("code", row.stockcode)
        .bind("amount", row.moveamount)
        .bind("description", row.description)
        .bind("branch", row.branch)
        .bind("onhand", row.stockonhand)
        .bind("user", row.user)
        .bind("receiptnr", row.receiptnr);
    // Pointers to the row's optionals, so that one loop binds either the value or null. Each name
    // must match a placeholder in the VALUES list.
    const std::pair<const char*, const std::optional<QString>*> optional[] = {
        {"ctnr", &row.ctnr},         {"purord", &row.purord},     {"pastnr", &row.pastnr},
        {"stockbef", &row.stockbef}, {"stockaft", &row.stockaft}, {"vehreg", &row.vehreg},
        {"vehkm", &row.vehkm},
    };
    for (const auto& [name, value] : optional) {
        if (*value)
            q.bind(name, **value);
        else
            q.bind(name, data::null);
    }
    if (!row.movedate.isNull())
        q.bind("movedate", row.movedate);
    q.execSql();
}

std::optional<qint64> MoveOnHand(data::Connection& db, const StockRows& rows, qint64 change,
                                 const std::optional<StockJournal>& journal)
{
    // The change comes first because the journal row records the figure it leaves; when no row
    // matched, no journal row is written.
    const std::optional<OnHandFigures> figures = ChangeOnHand(db, rows, change);
    if (!figures)
        return std::nullopt;
    if (journal) {
        // The code as the caller named it (the journal has always kept it
        // so), or, for a move by description, the first row's own.
        const QString& code = rows.by == StockBy::Code ? rows.value : figures->stockcode;
        WriteStockJournal(db, StockMoveRow{code, journal->amount, journal->description, journal->date,
                                           journal->branch, QString::number(figures->after), journal->user,
                                           journal->receiptnr, {}, {}, {}, {}, {}, {}, {}});
    }
    return figures->after;
}

qint64 WholeQuantity(const QString& text)
{
    // No "+" and at most 18 digits in a quantity.
    static const QRegularExpression Whole(QStringLiteral("^-?[0-9]{1,18}$"));
    // Eighteen digits stay below the qint64 limit of about 9.2 * 10^18, so the conversion cannot
    // overflow. " 12 " passes, while "+5", "1.5" and an empty text throw.
    if (!Whole.match(text.trimmed()).hasMatch())
        throw ui::NotWholeNumber(text);
    return ui::wholeNumber64(text);
}

// MoveQuantity throws this after WholeQuantity has accepted the text, which then holds only digits
// and perhaps a minus, so it cannot bring in a place marker for the second arg to fill.
QuantityOutOfRange::QuantityOutOfRange(const QString& text)
    : std::runtime_error(QStringLiteral("The quantity %1 is more than one move of stock can carry (at most %2): "
                                        "nothing was stored.")
                             .arg(text.trimmed())
                             .arg(LargestMoveQuantity)
                             .toStdString())
{
}

qint64 MoveQuantity(const QString& text)
{
    const qint64 quantity = WholeQuantity(text);
    // 999999999 and -999999999 still pass, 1000000000 throws. The limit also lets MoveStock negate
    // the result without overflow.
    if (quantity > LargestMoveQuantity || quantity < -LargestMoveQuantity)
        throw QuantityOutOfRange(text);
    return quantity;
}

std::optional<OnHandFigures> MoveStock(data::Connection& db, const BranchMove& move)
{
    const qint64 quantity = MoveQuantity(move.quantity);
    const bool out = move.direction == StockDirection::Out;
    const std::optional<OnHandFigures> figures =
        ChangeOnHand(db, StockRows::AllIn(move.code, move.branch), out ? -quantity : quantity);
    if (!figures)
        return std::nullopt;
    // With 12 on hand, "5" going out changes the figure by -5 and journals "-5" with 7 left. The
    // receipt number stays empty and the optional columns null.
    WriteStockJournal(db, StockMoveRow{move.code, out ? QLatin1Char('-') + move.quantity : move.quantity,
                                       move.description, move.date, move.branch, QString::number(figures->after),
                                       move.user, {}, {}, {}, {}, {}, {}, {}, {}});
    return figures;
}

std::optional<qint64> MoveOneOut(data::Connection& db, const QString& code, const StockMoveOut& move)
{
    // The rows are those of the code in any branch; move.branch goes into the journal row alone.
    return MoveOnHand(db, StockRows::EveryRowOf(code), -1,
                      StockJournal{QStringLiteral("-1"), move.description, move.date, move.branch, move.user, {}});
}

bool PutOneBack(data::Connection& db, const QString& code)
{
    // has_value tells whether a row was found, so a figure of 0 left on hand still counts as
    // success.
    return MoveOnHand(db, StockRows::EveryRowOf(code), 1).has_value();
}

std::optional<qint64> TakeOut(data::Connection& db, StockBy by, const QString& value, const QString& branch,
                              qint64 quantity, const StockTake& move)
{
    // The minus is put on here for both the change and the journal, so quantity comes in as a
    // positive number: 3 gives -3 in both places. The empty date makes the journal take the
    // server's moment.
    return MoveOnHand(db, StockRows::FirstIn(by, value, branch), -quantity,
                      StockJournal{QString::number(-quantity), move.description, {}, branch, move.user, {}});
}

std::optional<qint64> PutBack(data::Connection& db, StockBy by, const QString& value, const QString& branch,
                              qint64 quantity, const StockTake& move, const QString& journalAmount)
{
    // journalAmount alters the journal text alone; the figure on hand moves by quantity either
    // way.
    return MoveOnHand(db, StockRows::FirstIn(by, value, branch), quantity,
                      StockJournal{journalAmount.isEmpty() ? QString::number(quantity) : journalAmount,
                                   move.description, {}, branch, move.user, {}});
}

} // namespace stock
