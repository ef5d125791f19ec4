/*
 * Stores and reads claims, checks the rules for recording one, and applies a death to the member's
 * policy and dependants. A table of column names and member pointers yields the SQL text, the
 * bound values and the fields read back, while columns outside the panel are handled by hand
 * beside it. The status query and the main member's death find the policy row through the same
 * lookup, so they agree on which row is meant. The ID and duration rules use no database and take
 * today's date as an argument.
 */
#include "claims/claimrecords.h"
#include "claims/storedvalues.h"

#include "data/data.h"
#include "members/detailssave.h"
#include "members/movements.h"
#include "receipts/paiduntil.h"

#include <type_traits>
#include <variant>

namespace claims {

namespace {

// The columns the panel writes and where each stands in ClaimValues: the
// insert, the update and the read go through this one list, so they cannot
// drift apart. Each column's placeholder is its name in lower case.
using Member = std::variant<QString ClaimValues::*, QDate ClaimValues::*, int ClaimValues::*>;
struct Column
{
    // Goes into the SQL text as it stands, so it must stay a constant and never come from input.
    const char* name;
    // The pointer's type also picks the conversion in ReadClaim. A field of a new type needs an
    // alternative here and its own branch there, because the last branch reads text.
    Member member;
};
// `polduration` is absent because UpdateClaim writes every column listed here, and the duration
// must keep the value it got at the insert.
const Column PanelColumns[] = {
    {"tombnr", &ClaimValues::tombnr},
    {"ClaimDate", &ClaimValues::claimDate},
    {"ClaimAmount", &ClaimValues::claimAmount},
    {"Grocery", &ClaimValues::grocery},
    {"FuneralAmount", &ClaimValues::funeralAmount},
    {"cashfuneral", &ClaimValues::cashfuneral},
    {"DeceasedIni", &ClaimValues::deceasedIni},
    {"DeceasedSur", &ClaimValues::deceasedSur},
    {"DeceasedId", &ClaimValues::deceasedId},
    {"ClaimRelate", &ClaimValues::claimRelate},
    {"CauseDeath", &ClaimValues::causeDeath},
    {"CauseDeath2", &ClaimValues::causeDeath2},
    {"DateOfDeath", &ClaimValues::dateOfDeath},
    {"BenefName", &ClaimValues::benefName},
    {"BenefId", &ClaimValues::benefId},
    {"ClaimSur", &ClaimValues::claimSur},
    {"ClaimID", &ClaimValues::claimId},
    {"ClaimRel", &ClaimValues::claimRel},
    {"claimtel", &ClaimValues::claimtel},
    {"claimadd1", &ClaimValues::claimadd1},
    {"claimadd2", &ClaimValues::claimadd2},
    {"claimadd3", &ClaimValues::claimadd3},
    {"Bank", &ClaimValues::bank},
    {"BranchNr", &ClaimValues::branchNr},
    {"AccTipe", &ClaimValues::accTipe},
    {"AccHolder", &ClaimValues::accHolder},
    {"AccountNr", &ClaimValues::accountNr},
    {"Appovaldate", &ClaimValues::appovaldate},
    {"EffectiveDate", &ClaimValues::effectiveDate},
    {"ClaimStatus", &ClaimValues::claimStatus},
    {"claimstat2", &ClaimValues::claimstat2},
    {"ClaimApp", &ClaimValues::claimApp},
    {"ClaimSettled", &ClaimValues::claimSettled},
    {"stoneir", &ClaimValues::stoneir},
    {"Comments", &ClaimValues::comments},
    {"paid", &ClaimValues::paid},
};

// "ClaimDate" is bound as "claimdate". A new column must not come out as lidno, claimnr,
// polduration, claimuser or tranid, which are bound separately in the same statements.
QString placeholder(const Column& c)
{
    return QString::fromLatin1(c.name).toLower();
}

void bindPanel(data::Query& q, const ClaimValues& v)
{
    for (const Column& c : PanelColumns)
        std::visit([&](auto member) { q.bind(placeholder(c), v.*member); }, c.member);
}

// Gives 0 for text that is empty, out of range or not a whole number: " 120 " gives 120, "120.50"
// gives 0.
qint64 wholeNumber(const QString& text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

/** The policy row a death applies to: the row given, else the first stored under the number. */
struct PolicyState
{
    qint64 tranid = 0;
    QString status, lidtipe, initialpayment;
};

std::optional<PolicyState> policyOf(data::Connection& db, const QString& lidno, qint64 policyRow)
{
    // The comparison sorts as 1 for the wanted row and 0 for the rest, so that row comes first and
    // the lowest `tranid` is the fallback. With rows 5 and 9, asking for 9 gives 9 and asking for
    // 42 gives 5. The filter on `lidno` keeps another member's row from being chosen.
    data::Query q(db, QStringLiteral("SELECT tranid, status, lidtipe, initialpayment FROM lededata WHERE lidno = :lidno "
                                     "ORDER BY tranid = :row DESC, tranid LIMIT 1"));
    q.bind("lidno", lidno).bind("row", policyRow);
    q.open();
    if (q.eof())
        return std::nullopt;
    return PolicyState{q.field("tranid").asInt64(), q.field("status").asString(), q.field("lidtipe").asString(),
                       q.field("initialpayment").asString()};
}

} // namespace

qint64 InsertClaim(data::Connection& db, const QString& lidno, const QString& claimNr, const ClaimValues& v,
                   const QString& user)
{
    // The two lists are matched by position, so an entry added to one needs its partner at the
    // same place in the other. `claimdone` has no placeholder because the server fills it in.
    QStringList columns{QStringLiteral("LidNo"), QStringLiteral("ClaimNr"), QStringLiteral("polduration"),
                        QStringLiteral("claimuser"), QStringLiteral("claimdone")};
    QStringList values{QStringLiteral(":lidno"), QStringLiteral(":claimnr"), QStringLiteral(":polduration"),
                       QStringLiteral(":claimuser"), QStringLiteral("CURRENT_TIMESTAMP")};
    for (const Column& c : PanelColumns) {
        columns << QLatin1String(c.name);
        values << QLatin1Char(':') + placeholder(c);
    }
    data::Query q(db, QStringLiteral("INSERT INTO claims (%1) VALUES (%2)")
                          .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    q.bind("lidno", lidno).bind("claimnr", claimNr).bind("polduration", v.polduration).bind("claimuser", user);
    bindPanel(q, v);
    q.execSql();
    // Must follow execSql on the same query, since the key exists only once the row is inserted.
    return q.lastInsertId();
}

// The SET list and the bound values both come from PanelColumns, so every panel column is
// overwritten, including those the operator left unchanged. The caller must therefore pass a
// complete ClaimValues, not just the changed fields.
qint64 UpdateClaim(data::Connection& db, qint64 tranid, const ClaimValues& v)
{
    QStringList sets;
    for (const Column& c : PanelColumns)
        sets << QStringLiteral("%1 = :%2").arg(QLatin1String(c.name), placeholder(c));
    data::Query q(db, QStringLiteral("UPDATE claims SET %1 WHERE tranid = :tranid").arg(sets.join(QStringLiteral(", "))));
    bindPanel(q, v);
    q.bind("tranid", tranid);
    return q.execSql();
}

std::optional<ClaimRow> ReadClaim(data::Connection& db, qint64 tranid)
{
    data::Query q(db, QStringLiteral("SELECT * FROM claims WHERE tranid = :tranid"));
    q.bind("tranid", tranid);
    q.open();
    if (q.eof())
        return std::nullopt;
    ClaimRow r;
    r.tranid = q.field("tranid").asInt64();
    r.lidno = q.field("LidNo").asString();
    r.claimNr = q.field("ClaimNr").asString();
    ClaimValues& v = r.values;
    for (const Column& c : PanelColumns) {
        const data::Field f = q.field(c.name);
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(v.*member)>;
                // The type of the member decides the conversion at compile time; each branch must
                // stay `if constexpr`, as the assignments of the other branches would not compile
                // for that type.
                if constexpr (std::is_same_v<T, QDate>)
                    v.*member = dateOrNone(f);
                else if constexpr (std::is_same_v<T, int>)
                    v.*member = f.asInt();
                else
                    v.*member = f.asString();
            },
            c.member);
    }
    v.polduration = q.field("polduration").asString();
    r.paidwho = q.field("paidwho").asString();
    r.paidwhen = momentOrNone(q.field("paidwhen"));
    r.grocpaid = q.field("grocpaid").asString();
    r.grocwho = q.field("grocwho").asString();
    r.grocwhen = momentOrNone(q.field("grocwhen"));
    r.memage = q.field("memage").asString();
    r.claimuser = q.field("claimuser").asString();
    r.claimdone = momentOrNone(q.field("claimdone"));
    // A null stays an empty optional, so a claim without a `summid` can be told from one that
    // holds 0.
    if (!q.field("summid").isNull())
        r.summid = q.field("summid").asInt64();
    return r;
}

// Only the length and, for six characters, the first two are examined. On 10 January 2025 a
// six-character number may start with "25" or "24", so a birth late in the previous year still
// passes.
bool ClaimIdAcceptable(const QString& id, const QDate& today)
{
    if (id.size() == 13)
        return true;
    if (id.size() != 6)
        return false;
    // Padded to two digits so that 2005 gives "05" and can match the text; unpadded it would be
    // "5".
    const auto yy = [](const QDate& d) { return QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0')); };
    const QString first = id.left(2);
    return first == yy(today) || first == yy(today.addMonths(-12));
}

// From November 2020 to August 2024 the year difference is 4, less 1 because August comes before
// November; the month difference is -3, plus 12. The result is "3 Years 9 Months".
QString PolicyDuration(const QDate& statusDate, const QDate& today)
{
    int years = today.year() - statusDate.year();
    if (today.month() < statusDate.month())
        --years;
    int months = today.month() - statusDate.month();
    if (months < 0)
        months += 12;
    return QStringLiteral("%1 Years %2 Months").arg(years).arg(months);
}

// Either condition is enough, and both compare exactly, including upper and lower case.
bool ClaimFinanceAllowed(const QString& userBranch, const QString& userName, const QStringList& financeOperators)
{
    return userBranch == QLatin1String("Finance") || financeOperators.contains(userName);
}

QString PolicyStatus(data::Connection& db, const QString& lidno, qint64 policyRow)
{
    const std::optional<PolicyState> p = policyOf(db, lidno, policyRow);
    // An empty result stands for a missing row as well as for a blank status.
    return p ? p->status.trimmed() : QString();
}

bool ApplyMainMemberDeath(data::Connection& db, const Death& death)
{
    const QString date = data::DateYmd(death.date);
    // Read before the update below, because the movement needs the status as it was before it
    // became "7".
    const std::optional<PolicyState> p = policyOf(db, death.lidno, death.policyRow);
    if (p) {
        // Updates by the `tranid` just found, so the member's other policy rows keep their status.
        data::Query st(db, QStringLiteral("UPDATE lededata SET status = '7', datadr = :d WHERE tranid = :row"));
        st.bind("d", death.date).bind("row", p->tranid);
        st.execSql();
        members::Movement m;
        m.code = QString::fromLatin1(members::movement::StatusChanged);
        m.lidno = death.lidno;
        m.now = QStringLiteral("7");
        m.prev = p->status.trimmed();
        m.blank = p->lidtipe.trimmed();
        m.beweegDatum = date;
        m.user = death.user;
        m.currprem = QString::number(wholeNumber(p->initialpayment));
        members::WriteMovement(db, m);
    }
    // Outside the check above, so dependants are cancelled even when the member has no policy row.
    members::CancelDependantsInForce(db, death.lidno, date);
    return p.has_value();
}

int MarkDependantsDeceased(data::Connection& db, const Death& death)
{
    // An empty number would match every dependant whose number was never captured.
    if (death.deceasedId.trimmed().isEmpty())
        return 0;
    // Every dependant of this member with the number is marked, so the count can exceed 1. The
    // number is bound untrimmed, although the check above trims it.
    data::Query q(db, QStringLiteral("UPDATE afhank SET status = 'DECEASED', StatusDate = :d "
                                     "WHERE lidno = :lidno AND idno = :idno"));
    q.bind("d", death.date).bind("lidno", death.lidno).bind("idno", death.deceasedId);
    return int(q.execSql());
}

} // namespace claims
