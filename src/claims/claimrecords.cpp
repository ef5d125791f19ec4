#include "claims/claimrecords.h"

#include "data/data.h"
#include "members/detailssave.h"
#include "members/movements.h"
#include "receipts/paiduntil.h"

namespace claims {

namespace {

// The columns the panel writes, in the order of their placeholders: the
// insert and the update name the same ones, so they cannot drift apart.
const char* const PanelColumns[][2] = {
    {"tombnr", "tombnr"},
    {"ClaimDate", "claimdate"},
    {"ClaimAmount", "claimamount"},
    {"Grocery", "grocery"},
    {"FuneralAmount", "funeralamount"},
    {"cashfuneral", "cashfuneral"},
    {"DeceasedIni", "deceasedini"},
    {"DeceasedSur", "deceasedsur"},
    {"DeceasedId", "deceasedid"},
    {"ClaimRelate", "claimrelate"},
    {"CauseDeath", "causedeath"},
    {"CauseDeath2", "causedeath2"},
    {"DateOfDeath", "dateofdeath"},
    {"BenefName", "benefname"},
    {"BenefId", "benefid"},
    {"ClaimSur", "claimsur"},
    {"ClaimID", "claimid"},
    {"ClaimRel", "claimrel"},
    {"claimtel", "claimtel"},
    {"claimadd1", "claimadd1"},
    {"claimadd2", "claimadd2"},
    {"claimadd3", "claimadd3"},
    {"Bank", "bank"},
    {"BranchNr", "branchnr"},
    {"AccTipe", "acctipe"},
    {"AccHolder", "accholder"},
    {"AccountNr", "accountnr"},
    {"Appovaldate", "appovaldate"},
    {"EffectiveDate", "effectivedate"},
    {"ClaimStatus", "claimstatus"},
    {"claimstat2", "claimstat2"},
    {"ClaimApp", "claimapp"},
    {"ClaimSettled", "claimsettled"},
    {"stoneir", "stoneir"},
    {"Comments", "comments"},
    {"paid", "paid"},
};

void bindPanel(data::Query& q, const ClaimValues& v)
{
    q.bind("tombnr", v.tombnr)
        .bind("claimdate", v.claimDate)
        .bind("claimamount", v.claimAmount)
        .bind("grocery", v.grocery)
        .bind("funeralamount", v.funeralAmount)
        .bind("cashfuneral", v.cashfuneral)
        .bind("deceasedini", v.deceasedIni)
        .bind("deceasedsur", v.deceasedSur)
        .bind("deceasedid", v.deceasedId)
        .bind("claimrelate", v.claimRelate)
        .bind("causedeath", v.causeDeath)
        .bind("causedeath2", v.causeDeath2)
        .bind("dateofdeath", v.dateOfDeath)
        .bind("benefname", v.benefName)
        .bind("benefid", v.benefId)
        .bind("claimsur", v.claimSur)
        .bind("claimid", v.claimId)
        .bind("claimrel", v.claimRel)
        .bind("claimtel", v.claimtel)
        .bind("claimadd1", v.claimadd1)
        .bind("claimadd2", v.claimadd2)
        .bind("claimadd3", v.claimadd3)
        .bind("bank", v.bank)
        .bind("branchnr", v.branchNr)
        .bind("acctipe", v.accTipe)
        .bind("accholder", v.accHolder)
        .bind("accountnr", v.accountNr)
        .bind("appovaldate", v.appovaldate)
        .bind("effectivedate", v.effectiveDate)
        .bind("claimstatus", v.claimStatus)
        .bind("claimstat2", v.claimstat2)
        .bind("claimapp", v.claimApp)
        .bind("claimsettled", v.claimSettled)
        .bind("stoneir", v.stoneir)
        .bind("comments", v.comments)
        .bind("paid", v.paid);
}

QDate dateOrNone(const data::Field& f)
{
    return f.isNull() ? QDate() : f.asDate();
}

QDateTime momentOrNone(const data::Field& f)
{
    return f.isNull() ? QDateTime() : f.asDateTime();
}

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
    QStringList columns{QStringLiteral("LidNo"), QStringLiteral("ClaimNr"), QStringLiteral("polduration"),
                        QStringLiteral("claimuser"), QStringLiteral("claimdone")};
    QStringList values{QStringLiteral(":lidno"), QStringLiteral(":claimnr"), QStringLiteral(":polduration"),
                       QStringLiteral(":claimuser"), QStringLiteral("CURRENT_TIMESTAMP")};
    for (const auto& [column, placeholder] : PanelColumns) {
        columns << QLatin1String(column);
        values << QLatin1Char(':') + QLatin1String(placeholder);
    }
    data::Query q(db, QStringLiteral("INSERT INTO claims (%1) VALUES (%2)")
                          .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    q.bind("lidno", lidno).bind("claimnr", claimNr).bind("polduration", v.polduration).bind("claimuser", user);
    bindPanel(q, v);
    q.execSql();
    return q.lastInsertId();
}

qint64 UpdateClaim(data::Connection& db, qint64 tranid, const ClaimValues& v)
{
    QStringList sets;
    for (const auto& [column, placeholder] : PanelColumns)
        sets << QStringLiteral("%1 = :%2").arg(QLatin1String(column), QLatin1String(placeholder));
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
    v.tombnr = q.field("tombnr").asString();
    v.claimDate = dateOrNone(q.field("ClaimDate"));
    v.claimAmount = q.field("ClaimAmount").asString();
    v.grocery = q.field("Grocery").asString();
    v.funeralAmount = q.field("FuneralAmount").asString();
    v.cashfuneral = q.field("cashfuneral").asInt();
    v.deceasedIni = q.field("DeceasedIni").asString();
    v.deceasedSur = q.field("DeceasedSur").asString();
    v.deceasedId = q.field("DeceasedId").asString();
    v.claimRelate = q.field("ClaimRelate").asString();
    v.causeDeath = q.field("CauseDeath").asString();
    v.causeDeath2 = q.field("CauseDeath2").asString();
    v.dateOfDeath = dateOrNone(q.field("DateOfDeath"));
    v.benefName = q.field("BenefName").asString();
    v.benefId = q.field("BenefId").asString();
    v.claimSur = q.field("ClaimSur").asString();
    v.claimId = q.field("ClaimID").asString();
    v.claimRel = q.field("ClaimRel").asString();
    v.claimtel = q.field("claimtel").asString();
    v.claimadd1 = q.field("claimadd1").asString();
    v.claimadd2 = q.field("claimadd2").asString();
    v.claimadd3 = q.field("claimadd3").asString();
    v.bank = q.field("Bank").asString();
    v.branchNr = q.field("BranchNr").asString();
    v.accTipe = q.field("AccTipe").asString();
    v.accHolder = q.field("AccHolder").asString();
    v.accountNr = q.field("AccountNr").asString();
    v.polduration = q.field("polduration").asString();
    v.appovaldate = dateOrNone(q.field("Appovaldate"));
    v.effectiveDate = dateOrNone(q.field("EffectiveDate"));
    v.claimStatus = q.field("ClaimStatus").asString();
    v.claimstat2 = q.field("claimstat2").asString();
    v.claimApp = q.field("ClaimApp").asString();
    v.claimSettled = q.field("ClaimSettled").asInt();
    v.stoneir = q.field("stoneir").asString();
    v.comments = q.field("Comments").asString();
    v.paid = q.field("paid").asString();
    r.paidwho = q.field("paidwho").asString();
    r.paidwhen = momentOrNone(q.field("paidwhen"));
    r.grocpaid = q.field("grocpaid").asString();
    r.grocwho = q.field("grocwho").asString();
    r.grocwhen = momentOrNone(q.field("grocwhen"));
    r.memage = q.field("memage").asString();
    r.claimuser = q.field("claimuser").asString();
    r.claimdone = momentOrNone(q.field("claimdone"));
    if (!q.field("summid").isNull())
        r.summid = q.field("summid").asInt64();
    return r;
}

bool ClaimIdAcceptable(const QString& id, const QDate& today)
{
    if (id.size() == 13)
        return true;
    if (id.size() != 6)
        return false;
    const auto yy = [](const QDate& d) { return QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0')); };
    const QString first = id.left(2);
    return first == yy(today) || first == yy(today.addMonths(-12));
}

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

bool ClaimFinanceAllowed(const QString& userBranch, const QString& userName, const QStringList& financeOperators)
{
    return userBranch == QLatin1String("Finance") || financeOperators.contains(userName);
}

QString PolicyStatus(data::Connection& db, const QString& lidno, qint64 policyRow)
{
    const std::optional<PolicyState> p = policyOf(db, lidno, policyRow);
    return p ? p->status.trimmed() : QString();
}

bool ApplyMainMemberDeath(data::Connection& db, const Death& death)
{
    const QString date = receipts::DateYmd(death.date);
    const std::optional<PolicyState> p = policyOf(db, death.lidno, death.policyRow);
    if (p) {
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
    members::CancelDependantsInForce(db, death.lidno, date);
    return p.has_value();
}

int MarkDependantsDeceased(data::Connection& db, const Death& death)
{
    // An empty number would match every dependant whose number was never captured.
    if (death.deceasedId.trimmed().isEmpty())
        return 0;
    data::Query q(db, QStringLiteral("UPDATE afhank SET status = 'DECEASED', StatusDate = :d "
                                     "WHERE lidno = :lidno AND idno = :idno"));
    q.bind("d", death.date).bind("lidno", death.lidno).bind("idno", death.deceasedId);
    return int(q.execSql());
}

} // namespace claims
