#include "admin/premiumsettings.h"

#include "data/connection.h"
#include "data/error.h"
#include "data/query.h"
#include "data/transaction.h"

namespace admin::premium {

namespace {

constexpr int TypesGroup = 33;
constexpr int RandPlaces = 3;
constexpr int AmountPlaces = 5;

QString digitsOf(const QString& text)
{
    QString out;
    for (const QChar c : text)
        if (c.isDigit())
            out += c;
    return out;
}

} // namespace

QString centsAsRands(const QString& cents)
{
    if (cents.isEmpty())
        return QStringLiteral("0.00");
    if (cents.size() == 1)
        return QStringLiteral("0.0") + cents;
    if (cents.size() == 2)
        return QStringLiteral("0.") + cents;
    return cents.left(cents.size() - 2) + QLatin1Char('.') + cents.right(2);
}

QString randsAsPlaces(const QString& rands)
{
    QString digits = rands;
    digits.remove(QLatin1Char('.'));
    if (digits.isEmpty())
        digits = QStringLiteral("000");
    return digits.right(AmountPlaces).rightJustified(AmountPlaces, QLatin1Char(' '));
}

Premium readPremium(const QString& yielded)
{
    const QString rands = digitsOf(yielded.left(RandPlaces));
    const QString cents = digitsOf(yielded.mid(RandPlaces));
    if (cents.count(QLatin1Char('0')) != cents.size())
        return {Premium::Outcome::NotWhole, {}};
    if (rands.isEmpty())
        return {Premium::Outcome::Empty, {}};
    return {Premium::Outcome::Rands, QString::number(rands.toInt())};
}

namespace {

int addPolicyTypeOnce(data::Connection& db, const QString& name)
{
    data::Transaction tx(db);
    // Locks the group's rows (and the gap after the last) so that a second
    // workstation waits here and then reads the id this one takes.
    data::Query last(db, QStringLiteral("SELECT GenericID FROM generics WHERE GenGroupID = :grp "
                                        "ORDER BY GenericID FOR UPDATE"));
    last.bind("grp", TypesGroup);
    last.open();
    int highest = 0;
    for (data::Query& r : last.rows())
        highest = r.field("GenericID").asInt();
    const int id = highest + 1;
    data::Query add(db, QStringLiteral("INSERT INTO generics (GenGroupID, GenericID, GenericDescriptionENG, "
                                       "GenericDescriptionAFR) VALUES (:grp, :id, :name, '0')"));
    add.bind("grp", TypesGroup).bind("id", id).bind("name", name);
    add.execSql();
    tx.commit();
    return id;
}

} // namespace

int addPolicyType(data::Connection& db, const QString& name)
{
    // Two workstations that find the group's end at once (an empty group
    // locks only its gap) meet in a deadlock; the one refused runs again
    // and reads the other's row.
    int id = 0;
    data::RunRefusedAgain(db, [&] { id = addPolicyTypeOnce(db, name); });
    return id;
}

} // namespace admin::premium
