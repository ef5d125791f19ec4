/*
 * Works out what a policy costs and writes it to the policy and its dependants. Rates come from
 * tblpremium by plan, member type and, when given, organisation; the main member's rate is then
 * adjusted for pensioners and groceries, while dependants pay the table rate. recalculatePolicy
 * joins these steps in one transaction and policyTotals adds up the result. The small rule
 * functions touch no database, so they can be used on their own.
 */
#include "members/premium.h"

#include "data/data.h"
#include "ui/wholenumber.h"

namespace members::premium {

// No value means that the plan has no special price, and mainMemberPremium then keeps the table's.
std::optional<int> pensionerPrice(int plan)
{
    switch (plan) {
    case 17:
    case 18:
        return 50;
    case 21:
    case 22:
        return 70;
    case 26:
    case 31:
        return 40;
    default:
        return std::nullopt;
    }
}

// The text must match exactly; an amount outside these four, such as "2500", or an empty text adds
// nothing.
int groceryAddOn(const QString& grocery)
{
    if (grocery == QLatin1String("500"))
        return 5;
    if (grocery == QLatin1String("1000"))
        return 10;
    if (grocery == QLatin1String("1500"))
        return 15;
    if (grocery == QLatin1String("2000"))
        return 20;
    return 0;
}

// Gives the first day of the month after the paid-to date, with the month not padded: 2023/12/31
// gives "2024/1/01". An invalid date gives "0/0/01".
QString groceryMovementDate(const QDate& paidTo)
{
    const QDate next = QDate(paidTo.year(), paidTo.month(), 1).addMonths(1);
    return QStringLiteral("%1/%2/01").arg(next.year()).arg(next.month());
}

// The pensioner price replaces the table premium, but the grocery amount is added in both cases. A
// table premium of 90 on plan 21 with grocery "1000" gives 70 + 10 = 80 for "Pensioners" and 90 +
// 10 = 100 for other methods.
int mainMemberPremium(int tablePremium, int plan, const QString& paymentMethod, const QString& grocery)
{
    int premium = tablePremium;
    if (paymentMethod == QLatin1String("Pensioners"))
        premium = pensionerPrice(plan).value_or(tablePremium);
    return premium + groceryAddOn(grocery);
}

// Any status other than this word counts, an empty one included.
bool countsInTotals(const QString& dependantStatus)
{
    return dependantStatus.compare(QLatin1String("CANCELLED"), Qt::CaseInsensitive) != 0;
}

// The main member is counted whatever its status; only dependants are tested. Insurer shares are
// text, so each is turned into a whole number before it is added.
Totals policyTotals(const PersonAmounts& mainMember, const std::vector<PersonAmounts>& dependants)
{
    Totals t{mainMember.premium, ui::wholeNumber(mainMember.insurerShare)};
    for (const PersonAmounts& d : dependants) {
        if (!countsInTotals(d.status))
            continue;
        t.premium += d.premium;
        t.insurerShare += ui::wholeNumber(d.insurerShare);
    }
    return t;
}

namespace {

/** The rate of the statement's first row (opened here); all 0 without one. */
TableRate PremiumRateRead(data::Query& q)
{
    q.open();
    TableRate r;
    // Leaving found unset lets a caller tell a missing rate from a rate of 0.
    if (q.eof())
        return r;
    r.found = true;
    r.premium = q.field("prempremium").asInt();
    r.insurerShare = q.field("insurercontr").asString();
    // An empty share becomes "0", so that recalculatePolicy writes a number and not a blank.
    if (r.insurerShare.isEmpty())
        r.insurerShare = QStringLiteral("0");
    r.coverAmount = q.field("coveramount").asInt();
    return r;
}

} // namespace

// Without an organisation the rows of all organisations are candidates. Type 0 is the main member;
// for dependants recalculatePolicy passes their verwskap.
TableRate lookup(data::Connection& db, std::optional<int> organisation, int plan, int memberType)
{
    data::Query q(db);
    if (organisation) {
        q.setSql(QStringLiteral("SELECT prempremium, insurercontr, coveramount FROM tblpremium "
                                "WHERE groupid = :plan AND membertypeid = :type AND orgid = :org ORDER BY tranid LIMIT 1"));
        q.bind("org", QString::number(*organisation));
    } else {
        q.setSql(QStringLiteral("SELECT prempremium, insurercontr, coveramount FROM tblpremium "
                                "WHERE groupid = :plan AND membertypeid = :type ORDER BY tranid LIMIT 1"));
    }
    // The columns hold decimal text: compare as text so that no row is
    // matched by a numeric conversion of some other text. Of several rows
    // the first added is used, whatever index the server reads them by.
    q.bind("plan", QString::number(plan)).bind("type", QString::number(memberType));
    return PremiumRateRead(q);
}

// Neither member type nor organisation narrows this search, so when several rows of a plan share a
// premium the one with the lowest tranid decides the share and cover.
TableRate lookupByPremium(data::Connection& db, const QString& plan, const QString& premium)
{
    data::Query q(db, QStringLiteral("SELECT prempremium, insurercontr, coveramount FROM tblpremium "
                                     "WHERE groupid = :plan AND prempremium = :premium ORDER BY tranid LIMIT 1"));
    q.bind("plan", plan).bind("premium", premium);
    return PremiumRateRead(q);
}

Recalculation recalculatePolicy(data::Connection& db, qint64 cmemb, const QString& memberNumber, int organisation,
                                int plan, const QString& paymentMethod, const QString& grocery)
{
    const TableRate main = lookup(db, organisation, plan, 0);
    Recalculation out;
    out.mainPremium = mainMemberPremium(main.premium, plan, paymentMethod, grocery);
    out.mainInsurerShare = main.insurerShare;
    out.coverAmount = main.coverAmount;

    // The policy's row held while its dependants are read and its total written, so that
    // a dependant added at another desk (which holds the row too) is counted or waits.
    data::Transaction t(db);
    data::Query held(db, QStringLiteral("SELECT tranid FROM lededata WHERE tranid = :id FOR UPDATE"));
    held.bind("id", cmemb).open();
    // Closing the query does not give up the row: the lock lasts until the transaction ends.
    held.close();

    // Here initialpayment receives the main member's premium only; the last update replaces it
    // with the policy's total, while premie keeps this value.
    data::Query up(db, QStringLiteral("UPDATE lededata SET premie = :p, initialpayment = :p, insurercontr = :i, "
                                      "coveramount = :c WHERE tranid = :id"));
    up.bind("p", QString::number(out.mainPremium))
        .bind("i", out.mainInsurerShare)
        .bind("c", QString::number(out.coverAmount))
        .bind("id", cmemb);
    up.execSql();

    PersonAmounts mainAmounts{out.mainPremium, out.mainInsurerShare, {}};
    std::vector<PersonAmounts> dependants;
    // A locking read: the dependants as committed now, not as an earlier snapshot had them.
    data::Query deps(db, QStringLiteral("SELECT tranid, verwskap, status FROM afhank WHERE lidno = :lidno FOR UPDATE"));
    deps.bind("lidno", memberNumber);
    deps.open();
    data::Query upDep(db, QStringLiteral("UPDATE afhank SET premie = :p, insurercontr = :i WHERE tranid = :id"));
    for (data::Query& row : deps.rows()) {
        const QString status = row.field("status").asString();
        if (!countsInTotals(status))
            continue; // a cancelled dependant keeps what it holds
        const TableRate rate = lookup(db, organisation, plan, row.field("verwskap").asInt());
        upDep.bind("p", QString::number(rate.premium))
            .bind("i", rate.insurerShare)
            .bind("id", row.field("tranid").asInt64());
        upDep.execSql();
        // Only dependants that were given a rate are collected, so the totals match what was just
        // written.
        dependants.push_back({rate.premium, rate.insurerShare, status});
    }
    out.totals = policyTotals(mainAmounts, dependants);

    // With a main premium of 100, dependants at 20 and 30 and a cancelled one, premie stays 100
    // and initialpayment becomes 150.
    data::Query total(db, QStringLiteral("UPDATE lededata SET initialpayment = :t WHERE tranid = :id"));
    total.bind("t", QString::number(out.totals.premium)).bind("id", cmemb);
    total.execSql();
    // Everything is committed at once, so other connections reading committed data never see new
    // premiums beside an old total.
    t.commit();
    return out;
}

// Gives the main member's bare table premium, without pensioner price or grocery amount, and no
// value when the table has no row for the plan.
std::optional<int> planPreview(data::Connection& db, int organisation, int plan)
{
    const TableRate r = lookup(db, organisation, plan, 0);
    if (!r.found)
        return std::nullopt;
    return r.premium;
}

} // namespace members::premium
