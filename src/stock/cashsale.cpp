/*
 * Works out the amounts of a cash sale, stores the sale and composes its receipt. Money is
 * calculated in whole cents and only turned into text for display; ShownCents reads such text back
 * so that AmountMatchesTotal can compare what was typed with the total on screen. StoreCashSale
 * takes the receipt number, moves the stock of each line and inserts the receipt row in one
 * transaction. ComposeCashSaleReceipt touches no database and only arranges the values handed to
 * it.
 */
#include "stock/cashsale.h"

#include "data/branchcounter.h"
#include "data/data.h"
#include "data/transaction.h"
#include "receipts/documentrequests.h"
#include "receipts/paiduntil.h"
#include "receipts/receiptdoubts.h"
#include "stock/orderform.h"
#include "stock/stocklist.h"
#include "stock/stockmoves.h"

#include <QRegularExpression>

namespace stock {

namespace {

constexpr char CashSalePaidFor[] = "Stock : Cash Sales";
constexpr char CashSaleComments[] = "Cash Sales";

} // namespace

QString SaleMoneyText(qint64 cents)
{
    return OrderAmountText(cents);
}

// The price of a coffin code counts in units of 100 cents, that of other codes in cents. A price
// of 2500 and a quantity of 2 give 500000 cents for a coffin code and 5000 for another.
qint64 SaleLineCents(const QString& code, qint64 price, qint64 quantity)
{
    return quantity * price * (IsCoffinCode(code) ? 100 : 1);
}

QString SalePriceText(const QString& code, qint64 price)
{
    return SaleMoneyText(SaleLineCents(code, price, 1));
}

std::optional<qint64> ShownCents(const QString& shown)
{
    // Exactly two decimals are required, so removing the point gives cents: "-12.50" becomes
    // -1250. Sixteen digits and two decimals make 18 digits at most, which fits a qint64.
    static const QRegularExpression Money(QStringLiteral("^-?[0-9]{1,16}\\.[0-9]{2}$"));
    if (!Money.match(shown).hasMatch())
        return std::nullopt;
    return QString(shown).remove(QLatin1Char('.')).toLongLong();
}

bool AmountMatchesTotal(const QString& received, const QString& shownTotal)
{
    // Takes a point or a comma, and decimals may be missing or incomplete: "150", "150." and
    // "12,5" all pass. A sign or a thousands separator does not.
    static const QRegularExpression Decimal(QStringLiteral("^([0-9]{1,16})(?:[.,]([0-9]*))?$"));
    const std::optional<qint64> total = ShownCents(shownTotal);
    const QRegularExpressionMatch m = Decimal.match(received.trimmed());
    if (!total || !m.hasMatch())
        return false;
    // Decimals beyond the cents count only when they are noughts.
    const QString decimals = m.captured(2);
    // "12.500" is accepted as 12.50, while "12.505" is refused and not rounded.
    if (decimals.size() > 2 && decimals.mid(2).contains(QRegularExpression(QStringLiteral("[^0]"))))
        return false;
    // The decimals are filled up on the right, so "12,5" counts as 12.50: 1200 + 50 = 1250 cents.
    const qint64 cents = m.captured(1).toLongLong() * 100 + decimals.left(2).leftJustified(2, QLatin1Char('0')).toLongLong();
    return cents == *total;
}

StoredSale StoreCashSale(data::Connection& db, const CashSale& sale, receipts::DoubtsOfSave* doubts)
{
    StoredSale stored;
    // Everything is written while the counter is held, in its transaction:
    // a receipt number is never taken without its sale, nor a sale stored
    // in part.
    data::RunRefusedAgain(db, [&] {
        stored = {};
        data::Transaction t(db, data::Transaction::Isolation::ReadCommitted);
        // Taken first, so that sales of one branch wait for each other here before any stock row
        // is touched.
        const qint64 number = data::TakeHeldBranchCounter(db, data::BranchCounter::otherrec, sale.branch);
        // The lost saves' transactions held this row too: they have ended.
        if (doubts)
            doubts->settle(db);
        const QString receiptNr = QString::number(number);
        data::Query tel(db, QStringLiteral("SELECT BranchTel FROM branch WHERE branchname = :branch LIMIT 1"));
        tel.bind("branch", sale.branch).open();
        // A branch without a row gives an empty telephone number; the sale goes ahead.
        stored.branchTel = tel.eof() ? QString() : tel.field("BranchTel").asString();
        for (const CashSaleLine& line : sale.lines) {
            const qint64 quantity = MoveQuantity(line.quantity);
            // The journal shows the quantity as typed behind a minus, while the stock figure is
            // changed by the converted number. The receipt number ties each move to its sale.
            const StockJournal journal{QStringLiteral("-") + line.quantity,
                                       QString::fromLatin1(CashSaleMove),
                                       QDate(),
                                       sale.branch,
                                       sale.operatorName,
                                       receiptNr};
            // When the branch has no row to change, the journal row is written directly: a sale of
            // 2 shows "-2" with -2 left.
            if (MoveOnHand(db, StockRows::AllIn(line.code, sale.branch), -quantity, journal))
                continue;
            // Not held at the branch: sold all the same, from a count of 0.
            WriteStockJournal(db, StockMoveRow{line.code, journal.amount, journal.description, QDate(), sale.branch,
                                               QString::number(-quantity), sale.operatorName, receiptNr,
                                               {}, {}, {}, {}, {}, {}, {}});
        }
        const qint64 row =
            receipts::InsertOtherReceipt(db, {number, sale.total, QString::fromLatin1(CashSalePaidFor),
                                              QString::fromLatin1(CashSaleComments), sale.operatorName, sale.branch});
        // The row key, receipt number and total of the inserted receipt go along with the commit,
        // so the insert has to come before it.
        receipts::CommitKeepingDoubt(t, doubts, receipts::ReceiptInDoubt{
                QString::fromLatin1(receipts::DoubtCashSale), CashSaleCounterRow(sale.branch), QString(), sale.total,
                {{receipts::ReceiptLedger::otherkwit, row, receiptNr, sale.total}}});
        // Set only after the commit call has returned, so a number in the result belongs to a sale
        // that got that far.
        stored.receiptNr = number;
    });
    return stored;
}

// Must name the same counter and branch that StoreCashSale takes its number from, because the
// doubt is recorded under this text.
QString CashSaleCounterRow(const QString& branch)
{
    return receipts::CounterHolder(data::BranchCounter::otherrec, branch);
}

QStringList ComposeCashSaleReceipt(const CashSaleReceiptValues& v)
{
    QStringList out;
    // value() gives an empty string for a missing line, so the header always takes four lines, as
    // does the footer below. The receipt thus has 24 fixed lines and two for each line sold: 28
    // for a sale of two.
    for (int i = 0; i < 4; ++i)
        out << v.header.value(i);
    out << QStringLiteral(" ") << QStringLiteral("Cash Sales.") << QStringLiteral("Branch :  ") + v.branch
        << QStringLiteral("Tel :  ") + v.branchTel << QStringLiteral("Cashier :  ") + v.cashier << QStringLiteral("  ");
    for (const CashSaleLine& line : v.lines)
        out << line.description + QStringLiteral("  X ") + line.quantity << QStringLiteral("       Sub : ") + line.total;
    out << QStringLiteral("  ") << QStringLiteral(" Total : ") + v.total << QStringLiteral("  ")
        << QStringLiteral(" Receipt Nr : ") + v.receiptNr << QStringLiteral(" Payment Received : R") + v.total
        << QStringLiteral(" Paid On : ") + data::DateDdMmYyyy(v.today) << QStringLiteral(" ")
        << QString(32, QLatin1Char(' ')) + QChar(0x00A4) + QLatin1Char(' ') << QStringLiteral("Thank you for your support.  ")
        << QStringLiteral(" ");
    for (int i = 0; i < 4; ++i)
        out << v.footer.value(i);
    return out;
}

} // namespace stock
