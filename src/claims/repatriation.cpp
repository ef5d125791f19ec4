/*
 * Inserts, updates and reads rows of `claimsrepat` through one shared list of column names. The
 * names are indexed by `RepatText` and in lower case serve as the placeholders, so the SQL text
 * and the binding cannot drift apart as long as both use the list. An insert also sets the member
 * and the time of receipt, which an update leaves alone.
 */
#include "claims/repatriation.h"

#include "data/data.h"

#include <QStringList>

namespace claims {

namespace {

// In the order of RepatText: the insert, the update and the read all go
// through this list.
constexpr const char* RepatTextColumns[RepatTextCount] = {
    "ReportBy", "CompName", "ContactTel", "FaxEmail",
    "DecName", "DecId", "Payroll", "CauseDeath", "TownDeath", "TownBurial",
    "ChargeName", "ChargeId", "ChargeTell", "ChargeHome", "ChargeWork", "ChargeRelate",
    "CurrCity", "CurrProvince", "CurrNameHosp", "CurrAddress", "CurrTel", "CurrCont",
    "NextCity", "NextProvince", "NextNameHosp", "NextAddress", "NextTel", "NextCont", "NextContAH",
    "FamName", "FamCont", "FamAccHold", "FamBank", "FamBranch", "FamAccNum", "FamAccType", "FamVenue",
    "FamVenueAddress",
    "ClaimStatus",
};

/** The panel's columns, each with its placeholder (its name in lower case). */
QStringList repatPanelColumns()
{
    QStringList columns;
    for (const char* c : RepatTextColumns)
        columns << QLatin1String(c);
    // The two dates are not in the text list, so they are added here and bound by hand in
    // `bindRepatPanel`; a further column of this sort needs both.
    columns << QStringLiteral("DateDeath") << QStringLiteral("DateFun");
    return columns;
}

void bindRepatPanel(data::Query& q, const RepatValues& v)
{
    for (std::size_t i = 0; i < RepatTextCount; ++i)
        q.bind(QString::fromLatin1(RepatTextColumns[i]).toLower(), v.texts[i]);
    q.bind("datedeath", v.dateDeath).bind("datefun", v.dateFun);
}

} // namespace

const char* RepatColumn(RepatText text)
{
    // The array is sized from `ClaimStatus`, which must stay the last enumerator. A new enumerator
    // without a name in the list still compiles, but leaves a null pointer at the end.
    return RepatTextColumns[std::size_t(text)];
}

qint64 InsertRepatClaim(data::Connection& db, const QString& lidno, const RepatValues& v)
{
    QStringList columns = repatPanelColumns(), values;
    for (const QString& c : columns)
        values << QLatin1Char(':') + c.toLower();
    // Added only after the loop has made the placeholders, because `DateReceived` takes an SQL
    // expression and not a bound value.
    columns << QStringLiteral("LidNo") << QStringLiteral("DateReceived");
    values << QStringLiteral(":lidno") << QStringLiteral("CURRENT_TIMESTAMP");
    data::Query q(db, QStringLiteral("INSERT INTO claimsrepat (%1) VALUES (%2)")
                          .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    bindRepatPanel(q, v);
    q.bind("lidno", lidno);
    q.execSql();
    return q.lastInsertId();
}

qint64 UpdateRepatClaim(data::Connection& db, qint64 tranid, const RepatValues& v)
{
    QStringList sets;
    for (const QString& c : repatPanelColumns())
        sets << c + QStringLiteral(" = :") + c.toLower();
    // The assignments read "ReportBy = :reportby, CompName = :compname" and so on. Every panel
    // column is overwritten, with empty texts too.
    data::Query q(db, QStringLiteral("UPDATE claimsrepat SET %1 WHERE tranid = :tranid").arg(sets.join(QStringLiteral(", "))));
    bindRepatPanel(q, v);
    q.bind("tranid", tranid);
    return q.execSql();
}

std::optional<RepatClaim> ReadRepatClaim(data::Connection& db, qint64 tranid)
{
    data::Query q(db, QStringLiteral("SELECT * FROM claimsrepat WHERE tranid = :tranid"));
    q.bind("tranid", tranid);
    q.open();
    if (q.eof())
        return std::nullopt;
    RepatClaim c;
    c.tranid = tranid;
    c.lidno = q.field("LidNo").asString();
    // A null leaves `dateReceived` invalid, which callers can test for.
    if (!q.field("DateReceived").isNull())
        c.dateReceived = q.field("DateReceived").asDateTime();
    for (std::size_t i = 0; i < RepatTextCount; ++i)
        c.values.texts[i] = q.field(RepatTextColumns[i]).asString();
    // An empty date stays invalid rather than becoming the zero date.
    for (auto [column, date] : {std::pair{"DateDeath", &c.values.dateDeath}, std::pair{"DateFun", &c.values.dateFun}})
        if (!q.field(column).isNull())
            *date = q.field(column).asDate();
    return c;
}

} // namespace claims
