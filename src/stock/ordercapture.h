#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace data {
class Connection;
}

namespace stock {

/** The categories of the capture form, in list order; "Vehicles" is added for the workshop and head office. */
const QStringList& OrderCategories();
/** The category only the operators of "Workshop" and "Head Office" are offered, at the end of the list. */
inline constexpr char OrderVehiclesCategory[] = "Vehicles";
/** The item that stands for anything described in words. */
inline constexpr char OrderOtherItem[] = "Other";
/** What `ordcat` holds for an order of vehicle parts, the value the vehicle record lists them by. */
inline constexpr char OrderPartsCategory[] = "Parts";

/**
 * Whether a stock code is offered under a category chosen from the list:
 * by the first letters of the code, upper case as written. An empty code is
 * never offered; a code shorter than a prefix does not begin with it. Codes
 * beginning "PCA", "HIR", "FOO" and "CLE" are offered under "Other" too.
 * "Vehicles" and names not in the list offer nothing (the former keeps the
 * item list as it is).
 */
bool OrderCategoryOffers(const QString& category, const QString& stockCode);

/**
 * A line's price as "Add" completes it, rands and two decimals: empty becomes
 * "0.00", "7" 7.00, "7.5" and "7,5" 7.50. Nothing for a text that is no
 * amount with at most two decimals ("7.505", "12,5O", "1,250.00"): the line is
 * refused with PriceRefused.
 */
std::optional<QString> CompleteOrderPrice(const QString& price);

/** Whether an amount may go onto a line: not empty, the digits 0 to 9 only. */
bool OrderAmountAccepted(const QString& amount);

/**
 * The total of the line prices written into a damage report: the digits of
 * each price, in order, read as a whole number of cents (other characters
 * skipped, a price without digits counting 0), summed, and written as rands
 * with two decimals (1205 cents "12.05").
 */
QString OrderPricesTotal(const QStringList& prices);

/**
 * The stock code of an item as the order stores it: the `stockcode` of the
 * first `stock` row (any branch) whose description is the item; empty when
 * there is none.
 */
QString OrderItemStockCode(data::Connection& db, const QString& item);

/**
 * Links a damage report to the order raised for its repair: `ordnr`,
 * `amount` and `repaired` of the `vehhist` row with this key. A key that is
 * not a stored report's (empty while the report is new) changes nothing.
 */
void LinkDamageReportToOrder(data::Connection& db, const QString& reportKey, qint64 orderId, const QString& amount,
                             const QString& company);

} // namespace stock
