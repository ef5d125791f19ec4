/*
 * Holds the rules of order capture that need no screen: which stock codes a category offers, which
 * prices and amounts a line takes, and how prices add up, together with two small database steps.
 * The price functions depend on each other: CompleteOrderPrice gives a price its two decimals, and
 * OrderPricesTotal counts on them when it reads the bare digits as cents.
 */
#include "stock/ordercapture.h"

#include "data/data.h"
#include "stock/stocklist.h"

#include <algorithm>

namespace stock {

namespace {

// True for an empty text as well, so both callers test for that themselves.
bool orderDigitsOnly(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool beginsWithAny(const QString& code, std::initializer_list<const char*> prefixes)
{
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&code](const char* p) { return code.startsWith(QLatin1String(p)); });
}

// The codes of funeral goods, "ST" tombstones among them.
constexpr std::initializer_list<const char*> kFuneralPrefixes = {"CF", "SH", "HA", "PL", "BL", "CM",
                                                                 "FR", "PR", "TC", "TO", "W2", "WR"};

} // namespace

const QStringList& OrderCategories()
{
    static const QStringList categories = {"Colddrinks", "Cleaning", "Groceries",  "Hire", "Funeral",
                                           "Print Cartridge", "Stationary", "Vehicle", "Other"};
    return categories;
}

bool OrderCategoryOffers(const QString& category, const QString& code)
{
    // Without this an empty code would be offered under "Other", since it begins with none of the
    // prefixes shut out there.
    if (code.isEmpty())
        return false;
    const struct
    {
        const char* category;
        const char* prefix;
    } single[] = {{"Print Cartridge", "PCA"}, {"Hire", "HIR"},       {"Groceries", "FOO"}, {"Colddrinks", "CD"},
                  {"Cleaning", "CLE"},        {"Stationary", "STA"}, {"Vehicle", "VEH"}};
    for (const auto& s : single)
        if (category == QLatin1String(s.category))
            return code.startsWith(QLatin1String(s.prefix));
    // "ST" is a tombstone but "STA" is stationery: "ST01" is offered here, "STA01" is not.
    if (category == QLatin1String("Funeral"))
        return beginsWithAny(code, kFuneralPrefixes) || (code.startsWith(u"ST") && !code.startsWith(u"STA"));
    // "ST" shuts out the "STA" codes too.
    if (category == QLatin1String("Other"))
        return !beginsWithAny(code, kFuneralPrefixes) && !beginsWithAny(code, {"ST", "CD", "VEH"});
    return false;
}

std::optional<QString> CompleteOrderPrice(const QString& price)
{
    const std::optional<QString> cents = NormalisePrice(price);
    if (!cents)
        return std::nullopt;
    // Cents "750" split into "7" and "50" and give "7.50"; "50" leaves no rands, so a "0" is put
    // before the point: "0.50".
    const QString rands = cents->chopped(2);
    return (rands.isEmpty() ? QStringLiteral("0") : rands) + u'.' + cents->right(2);
}

bool OrderAmountAccepted(const QString& amount)
{
    return !amount.isEmpty() && orderDigitsOnly(amount);
}

// "7.50" and "4.55" are read as 750 and 455, together 1205, written "12.05". A price with one
// decimal would count wrongly ("7.5" as 75 cents), so prices must have been completed first.
QString OrderPricesTotal(const QStringList& prices)
{
    qint64 cents = 0;
    for (const QString& price : prices) {
        QString digits;
        for (QChar c : price)
            if (c >= u'0' && c <= u'9')
                digits += c;
        // Fifteen digits a line keep any number of lines within range; no one types a longer price.
        cents += digits.left(15).toLongLong();
    }
    return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

QString OrderItemStockCode(data::Connection& db, const QString& item)
{
    // Descriptions may repeat across branches; the lowest `tranid` makes the choice the same each
    // time.
    data::Query q(db, QStringLiteral("SELECT stockcode FROM stock WHERE description = :item ORDER BY tranid LIMIT 1"));
    q.bind("item", item);
    q.open();
    return q.eof() ? QString() : q.field("stockcode").asString();
}

void LinkDamageReportToOrder(data::Connection& db, const QString& reportKey, qint64 orderId, const QString& amount,
                             const QString& company)
{
    // Eighteen digits always fit a qint64, so the conversion below cannot overflow.
    if (reportKey.isEmpty() || reportKey.size() > 18 || !orderDigitsOnly(reportKey))
        return;
    data::Query up(db, QStringLiteral("UPDATE vehhist SET ordnr = :order, amount = :amount, repaired = :company "
                                      "WHERE tranid = :report"));
    up.bind("order", QString::number(orderId))
        .bind("amount", amount)
        .bind("company", company)
        .bind("report", reportKey.toLongLong());
    up.execSql();
}

} // namespace stock
