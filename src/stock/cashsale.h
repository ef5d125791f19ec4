#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace data {
class Connection;
}

namespace receipts {
struct DoubtsOfSave;
}

namespace stock {

/** The reason a cash sale's journal rows give. */
inline constexpr char CashSaleMove[] = "Cash Sale From Branch";

/**
 * Cents as the sale screen, its receipt and `otherkwit` write money: always
 * a point before the last two digits, at any length (12345 "123.45", 5
 * "0.05", 12345678 "123456.78"), so that `RecAmount` reads as rands.
 */
QString SaleMoneyText(qint64 cents);

/**
 * A line's worth in cents: quantity x price, the price of a coffin ("CF")
 * code being whole rands and so taken x 100.
 */
qint64 SaleLineCents(const QString& code, qint64 price, qint64 quantity);

/** The price as the sale shows it: a coffin code's whole rands with ".00", any other code's cents as money. */
QString SalePriceText(const QString& code, qint64 price);

/** Money as shown read back as cents, its point dropped ("123.45" is 12345); nothing for other text. */
std::optional<qint64> ShownCents(const QString& shown);

/**
 * Whether the amount received, read as a decimal number ("123.45", "123.4",
 * "123"), is the shown total; text that is no such number never is.
 */
bool AmountMatchesTotal(const QString& received, const QString& shownTotal);

/** One line of a sale as the grid shows it. */
struct CashSaleLine
{
    QString code;
    QString description;
    QString price;
    QString quantity; ///< a whole number, as typed
    QString total;
};

/** A sale ready to be stored. */
struct CashSale
{
    QString branch;       ///< `UserBranch`
    QString operatorName; ///< `UserName`
    std::vector<CashSaleLine> lines;
    QString total;        ///< the sale total as shown
};

/** What storing a sale hands back for its receipt. */
struct StoredSale
{
    qint64 receiptNr = 0;
    QString branchTel; ///< the branch's `branchtel`
};

/**
 * Stores a sale in one short transaction while the branch's `otherrec`
 * counter is held: the receipt number, each line out of the branch's stock
 * through the one on-hand move with its journal row ("-" + quantity,
 * CashSaleMove, the server's moment, the receipt number), and one
 * `otherkwit` row of the total. A line whose code the branch holds no row
 * of changes no row and is journalled with the count 0 less its quantity;
 * stock may go below nought. Either all is written or nothing: a branch
 * without a `branch` row throws data::MissingBranchRow, a failing statement
 * its DatabaseError, and the counter stays as it was.
 *
 * doubts, when given, holds the desk's doubts on the branch's `otherrec`
 * row (cash sales and document requests whose commit went unanswered):
 * once the row is held each is looked up and settled; none is ever taken
 * for this sale. Lost in the commit itself, doubts->committing holds the
 * sale's receipt sent.
 */
StoredSale StoreCashSale(data::Connection& db, const CashSale& sale, receipts::DoubtsOfSave* doubts = nullptr);

/** The row a cash sale's transaction holds, as a doubt names it. */
QString CashSaleCounterRow(const QString& branch);

/** What a sale's receipt says besides its fixed lines. */
struct CashSaleReceiptValues
{
    QStringList header; ///< the four receipt header lines
    QStringList footer; ///< the four receipt footer lines
    QString branch;
    QString branchTel;
    QString cashier;
    std::vector<CashSaleLine> lines;
    QString total;
    QString receiptNr;
    QDate today;
};

/** The receipt's lines, line 0 first. */
QStringList ComposeCashSaleReceipt(const CashSaleReceiptValues& v);

} // namespace stock
