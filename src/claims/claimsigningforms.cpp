/*
 * Works out what the claim signing forms are filled with and whether they hold enough to be
 * signed. The deceased's class and the payment kind, together with the plan, form the key to the
 * claim amount table. The lookups only read, and report a missing row as an empty result. The
 * completeness checks look at the entered text alone and use no database.
 */
#include "claims/claimsigningforms.h"

#include "data/query.h"

#include <algorithm>
#include <cmath>

namespace claims {

// The comparison is exact, so the code must arrive trimmed, as ReadClaimBeneficiary returns it.
QString ClaimPaymentKind(const QString& betmet)
{
    return betmet == QLatin1String("10") ? QStringLiteral("PENSIONER") : QStringLiteral("CASH");
}

QString DependantClassOf(const QString& verwskap, const QDate& birth, const QDate& today)
{
    // Tested before the birth date, so these relationships get their class even without one.
    if (verwskap == QLatin1String("1") || verwskap == QLatin1String("3") || verwskap == QLatin1String("4"))
        return QStringLiteral("MAIN MEMBER");
    if (!birth.isValid())
        return QString();
    // An average year makes the limits approximate to a day: 5113 days give 13 years and 5114 give
    // 14.
    const double years = std::floor(double(birth.daysTo(today)) / 365.25);
    if (years >= 14)
        return QStringLiteral("14-21");
    if (years >= 6)
        return QStringLiteral("6-13");
    return QStringLiteral("0-15");
}

QString DeceasedClass(data::Connection& db, const QString& lidno, const QString& relate, const QString& decid,
                      const QDate& today)
{
    if (relate == QLatin1String("MainMember"))
        return QStringLiteral("MAIN MEMBER");
    if (relate == QLatin1String("Stillborn"))
        return QStringLiteral("STILL");
    // An empty number would find every dependant captured without one.
    if (decid.trimmed().isEmpty())
        return QString();
    // Two rows are enough to tell a single match from several, so no more are fetched.
    data::Query q(db, QStringLiteral("SELECT verwskap, gebdat FROM afhank WHERE lidno = :lidno AND idno = :idno LIMIT 2"));
    q.bind("lidno", lidno);
    q.bind("idno", decid);
    q.open();
    if (q.eof())
        return QString();
    // Both fields are copied before next(), which moves the query off this row.
    const QString verwskap = q.field("verwskap").asString();
    const QDate birth = q.field("gebdat").asDate();
    q.next();
    if (!q.eof())
        return QString(); // several dependants share the number: no class
    return DependantClassOf(verwskap.trimmed(), birth, today);
}

std::optional<ClaimAmounts> ReadClaimAmounts(data::Connection& db, const QString& plan, const QString& depen,
                                             const QString& paymeth)
{
    data::Query q(db, QStringLiteral("SELECT cover, tent, grocery FROM claimamount "
                                     "WHERE plan = :plan AND depen = :depen AND paymeth = :paymeth"));
    // Only the argument is put in upper case; the column is compared as stored.
    q.bind("plan", plan.toUpper());
    q.bind("depen", depen);
    q.bind("paymeth", paymeth);
    q.open();
    if (q.eof())
        return std::nullopt;
    return ClaimAmounts{q.field("cover").asString(), q.field("tent").asString(), q.field("grocery").asString()};
}

bool DeathClaimComplete(const DeathClaimEntries& e)
{
    // Only empty text fails here; a box holding just spaces counts as filled.
    if (std::any_of(e.required.begin(), e.required.end(), [](const QString& s) { return s.isEmpty(); }))
        return false;
    if (e.document == QLatin1String(CashDeathClaimDocument))
        return !e.cash.isEmpty();
    if (e.document == QLatin1String(FuneralDeathClaimDocument))
        return !e.tent.isEmpty() && !e.grocery.isEmpty();
    // A document of any other name is never complete.
    return false;
}

bool ManagementCommentsComplete(const QString& mortuaryNo, const QString& comments)
{
    // "A1" with a comment of six characters passes; "7" or a comment of five does not.
    return mortuaryNo.size() > 1 && comments.size() > 5;
}

bool InsurerClaimComplete(std::initializer_list<QString> required)
{
    // An empty list would pass, so the caller must hand over every box that counts.
    return std::all_of(required.begin(), required.end(), [](const QString& s) { return s.size() > 2; });
}

} // namespace claims

namespace claims {

ClaimBeneficiary ReadClaimBeneficiary(data::Connection& db, const QString& lidno)
{
    // With several rows under the number, the one with the lowest `tranid` is used.
    data::Query q(db, QStringLiteral("SELECT benefname, benefid, betmet FROM lededata WHERE lidno = :lidno "
                                     "ORDER BY tranid LIMIT 1"));
    q.bind("lidno", lidno);
    q.open();
    if (q.eof())
        return {};
    return {q.field("benefname").asString(), q.field("benefid").asString(), q.field("betmet").asString().trimmed()};
}

std::optional<QString> RegisteredBodyTag(data::Connection& db, const QString& idno)
{
    // An empty number would find every body admitted without one.
    if (idno.trimmed().isEmpty())
        return std::nullopt;
    data::Query q(db, QStringLiteral("SELECT bodytag FROM body WHERE idno = :idno ORDER BY tranid LIMIT 1"));
    q.bind("idno", idno);
    q.open();
    if (q.eof())
        return std::nullopt;
    // A body whose tag is empty still returns a value, which differs from finding no body.
    return q.field("bodytag").asString();
}

} // namespace claims
