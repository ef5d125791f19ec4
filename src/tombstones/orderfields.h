#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace data {
class Connection;
}

namespace tombstones {

// The rules of an order's wording, costing and date fields while the
// operator edits the two detail pages.

/** A new order's stone code: "0" in front up to three characters, then "ST" unless it starts with the capital "S". */
QString NewOrderStoneCode(const QString& typed);
/** An open order's stone code: "ST" in front unless it starts with the capital "S"; no zeros are added. */
QString OpenOrderStoneCode(const QString& typed);

/** "003" and "03": the stones that take a shorter message. */
bool ShortMessageCode(const QString& code);

/** The wording on the stone: the name and the two message lines. */
struct StoneWording
{
    QString name, line1, line2;

    /** L: the two message lines' characters. */
    int lines() const { return int(line1.size() + line2.size()); }
    /** T: L, the name and 20. */
    int length() const { return lines() + int(name.size()) + 20; }
};

/** When the message is measured: the short-code limit is 60 while typing, 70 on leaving the line and on opening. */
enum class Measured { Typing, Leaving };

/** Whether L is too long for the code: above the short-code limit for "003" and "03", above 80 for any other. */
bool MessageTooLong(const StoneWording& w, const QString& code, Measured when);

/** "Message Length : " followed by T. */
QString MessageLengthCaption(const StoneWording& w);

/**
 * The extra-letter charge: 3 rands a letter beyond 60 for "ST003" and
 * beyond 80 for any other code; none (the box keeps its value) within them.
 */
std::optional<qint64> ExtraLetterCharge(const StoneWording& w, const QString& code);

/** A member's stone: its price less 8/10 of the policy's stone, the eighth part rounded toward zero. */
qint64 MemberStoneCost(qint64 price, qint64 policyStonePrice);

/**
 * The order total of the amount boxes in their order, the empty ones
 * skipped, as a plain whole number; a box holding anything but a whole
 * number fails with the standard conversion message.
 */
QString OrderTotal(const QStringList& boxes);

/** The whole days between a date and today, in either direction. */
int DaysApart(const QDate& date, const QDate& today);

/**
 * Today's day number in the following month (January of the next year
 * after December), read as a date; a day the month lacks fails with the
 * standard conversion message ("'31/4/2024' is not a valid date").
 */
QDate SameDayNextMonth(const QDate& today);

/** The lead times branch operators are held to, in days, and the days from a collection to the unveiling. */
inline constexpr int ErectionLeadDays = 30, CollectionLeadDays = 30, UnveilingLeadDays = 37, UnveilAfterCollection = 7;

/** The dates a layby sets from its last payment: collection and erection 3 months on, the unveiling 7 days after. */
struct LaybyDates
{
    QDate collection, erection, unveiling;
};
LaybyDates LaybyDatesFrom(const QDate& lastPayment);

/** A stone's `stock` row: the price and units on hand as stored (text). */
struct StoneStock
{
    QString sellPrice, onhand;
};

/** The first `stock` row of a code, when there is one. */
std::optional<StoneStock> StockOfCode(data::Connection& db, const QString& code);

/**
 * The stones of a code free for a new order: on hand less the orders of
 * that stone authorised and not yet finished.
 */
qint64 StonesAvailable(data::Connection& db, const QString& code, const StoneStock& stock);

/** A part's price: "0" for an empty list text, else the `SellPrice` of the first row of that description, "0" when none. */
QString PartPrice(data::Connection& db, const QString& description);

} // namespace tombstones
