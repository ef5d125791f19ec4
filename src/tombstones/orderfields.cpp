/*
 * Works out the values behind a tombstone order's fields: stone codes, wording limits and letter
 * charges, costs and totals, dates and stock. The functions keep no state between calls; most work
 * on their arguments alone, while the stock and price lookups only read through the connection
 * they are given. Amounts are computed in whole numbers, without cents.
 */
#include "tombstones/orderfields.h"

#include "data/data.h"
#include "ui/wholenumber.h"

#include <cstdlib>
#include <stdexcept>

namespace tombstones {

namespace {

constexpr int ShortTypingLimit = 60, ShortLeavingLimit = 70, MessageLimit = 80;
// ST003 is charged for extra letters from a lower length than the others.
constexpr int ChargeCodeFrom = 60, ChargeFrom = 80, RandsPerLetter = 3;

QString withStPrefix(const QString& code)
{
    return code.startsWith(QLatin1Char('S')) ? code : QStringLiteral("ST") + code;
}

} // namespace

QString NewOrderStoneCode(const QString& typed)
{
    QString code = typed;
    // Padding comes before the prefix: "7" becomes "007" and then "ST007", and an empty code ends
    // as "ST000".
    while (code.size() < 3)
        code.prepend(QLatin1Char('0'));
    return withStPrefix(code);
}

QString OpenOrderStoneCode(const QString& typed) { return withStPrefix(typed); }

bool ShortMessageCode(const QString& code)
{
    return code == QLatin1String("003") || code == QLatin1String("03");
}

bool MessageTooLong(const StoneWording& w, const QString& code, Measured when)
{
    const int shortLimit = when == Measured::Typing ? ShortTypingLimit : ShortLeavingLimit;
    // The limits themselves still pass: 80 is accepted, 81 is too long. `when` matters for the
    // short codes only.
    return ShortMessageCode(code) ? w.lines() > shortLimit : w.lines() > MessageLimit;
}

QString MessageLengthCaption(const StoneWording& w)
{
    return QStringLiteral("Message Length : ") + QString::number(w.length());
}

std::optional<qint64> ExtraLetterCharge(const StoneWording& w, const QString& code)
{
    // For "ST003", 65 letters cost (65 - 60) * 3 = 15; any other code reaches 15 at 85. At the
    // limit or below, the result is nullopt, not 0.
    const int from = code == QLatin1String("ST003") ? ChargeCodeFrom : ChargeFrom;
    if (w.length() <= from)
        return std::nullopt;
    return qint64(w.length() - from) * RandsPerLetter;
}

// Takes four fifths of the policy's stone price off. Multiplying first keeps the rounding small:
// 3999 * 8 / 10 = 3199, so a price of 5000 leaves 1801.
qint64 MemberStoneCost(qint64 price, qint64 policyStonePrice) { return price - policyStonePrice * 8 / 10; }

QString OrderTotal(const QStringList& boxes)
{
    qint64 total = 0;
    for (const QString& box : boxes)
        if (!box.isEmpty())
            total += ui::wholeNumber(box);
    return QString::number(total);
}

int DaysApart(const QDate& date, const QDate& today) { return int(std::llabs(today.daysTo(date))); }

QDate SameDayNextMonth(const QDate& today)
{
    const int month = today.month() == 12 ? 1 : today.month() + 1;
    const int year = today.month() == 12 ? today.year() + 1 : today.year();
    // The day is kept as it is: 31 January asks for 31 February and throws, where `addMonths`
    // would shorten it to the month's end.
    const QDate d(year, month, today.day());
    if (!d.isValid())
        throw std::runtime_error(
            QStringLiteral("'%1/%2/%3' is not a valid date").arg(today.day()).arg(month).arg(year).toStdString());
    return d;
}

LaybyDates LaybyDatesFrom(const QDate& lastPayment)
{
    // `addMonths` falls back to the month's last day: 30 November gives 28 or 29 February.
    const QDate collection = lastPayment.addMonths(3);
    return {collection, lastPayment.addMonths(3), collection.addDays(UnveilAfterCollection)};
}

std::optional<StoneStock> StockOfCode(data::Connection& db, const QString& code)
{
    data::Query q(db, QStringLiteral("SELECT SellPrice, onhand FROM stock WHERE stockcode = :code ORDER BY tranid LIMIT 1"));
    q.bind("code", code).open();
    if (q.eof())
        return std::nullopt;
    return StoneStock{q.field("SellPrice").asString(), q.field("onhand").asString()};
}

qint64 StonesAvailable(data::Connection& db, const QString& code, const StoneStock& stock)
{
    const qint64 onhand = ui::wholeNumber(stock.onhand);
    // Each authorised order whose stone is not done takes one off the stock, so 5 on hand with 7
    // such orders gives -2. A count yields a row even when nothing matches, hence no `eof` check.
    data::Query q(db, QStringLiteral("SELECT COUNT(*) AS n FROM tombstone WHERE stonenr = :code "
                                     "AND authname <> 'None' AND stonedone = 'None'"));
    q.bind("code", code).open();
    return onhand - q.field("n").asInt64();
}

QString PartPrice(data::Connection& db, const QString& description)
{
    // An empty and an unknown description both give "0", so the caller gets a price text either
    // way.
    if (description.isEmpty())
        return QStringLiteral("0");
    data::Query q(db, QStringLiteral("SELECT SellPrice FROM stock WHERE description = :d ORDER BY tranid LIMIT 1"));
    q.bind("d", description).open();
    return q.eof() ? QStringLiteral("0") : q.field("SellPrice").asString();
}

} // namespace tombstones
