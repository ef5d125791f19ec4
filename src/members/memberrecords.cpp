#include "members/memberrecords.h"

#include "data/connection.h"
#include "data/query.h"

namespace members {

namespace {

QDate dateOf(const data::Query& q, const char* column)
{
    const data::Field f = q.field(column);
    return f.isNull() ? QDate() : f.asDate();
}

QString textOf(const data::Query& q, const char* column)
{
    return q.field(column).asString();
}

PolicyRow policyOf(const data::Query& q)
{
    PolicyRow p;
    p.tranid = q.field("tranid").asInt64();
    p.lidno = textOf(q, "lidno");
    p.sur = textOf(q, "sur");
    p.ini = textOf(q, "ini");
    p.shortname = textOf(q, "shortname");
    p.orgid = textOf(q, "orgid");
    p.lidtipe = textOf(q, "lidtipe");
    p.gebdat = dateOf(q, "gebdat");
    p.aanstdat = dateOf(q, "aanstdat");
    p.troustat = textOf(q, "troustat");
    p.pobox = textOf(q, "pobox");
    p.street = textOf(q, "street");
    p.city = textOf(q, "city");
    p.zip = textOf(q, "zip");
    p.physline1 = textOf(q, "physline1");
    p.physline2 = textOf(q, "physline2");
    p.physline3 = textOf(q, "physline3");
    p.physcode = textOf(q, "physcode");
    p.postdate = dateOf(q, "postdate");
    p.idno = textOf(q, "idno");
    p.sex = textOf(q, "sex");
    p.taal = textOf(q, "taal");
    p.telh = textOf(q, "telh");
    p.telw = textOf(q, "telw");
    p.opmaak = textOf(q, "opmaak");
    p.email = textOf(q, "email");
    p.joindat = dateOf(q, "joindat");
    p.eisdat = dateOf(q, "eisdat");
    p.bettot = dateOf(q, "bettot");
    p.betmet = textOf(q, "betmet");
    p.krediet = textOf(q, "krediet");
    p.premie = textOf(q, "premie");
    p.initialpayment = textOf(q, "initialpayment");
    p.insurercontr = textOf(q, "insurercontr");
    p.mndagter = textOf(q, "mndagter");
    p.coveramount = textOf(q, "coveramount");
    p.status = textOf(q, "status");
    p.datadr = dateOf(q, "datadr");
    p.cancode = textOf(q, "cancode");
    p.recruiter = textOf(q, "recruiter");
    const data::Field rd = q.field("recruitdate");
    p.recruitdate = rd.isNull() ? QDateTime() : rd.asDateTime();
    p.benefname = textOf(q, "benefname");
    p.benefid = textOf(q, "benefid");
    p.benefrelation = textOf(q, "benefrelation");
    p.benefdate = dateOf(q, "benefdate");
    p.branch = textOf(q, "branch");
    p.groupsc = textOf(q, "groupsc");
    p.paypoint = textOf(q, "paypoint");
    p.grocery = textOf(q, "grocery");
    p.cardsprinted = textOf(q, "cardsprinted");
    p.newprelidno = textOf(q, "newprelidno");
    return p;
}

} // namespace

QString PolicyRow::shownPremium() const
{
    bool ok = false;
    const qint64 whole = initialpayment.trimmed().toLongLong(&ok);
    return ok && whole == 0 ? premie : initialpayment;
}

std::vector<PolicyRow> readPoliciesByNumber(data::Connection& db, const QString& lidno)
{
    data::Query q(db, QStringLiteral("SELECT * FROM lededata WHERE lidno = :lidno ORDER BY tranid"));
    q.bind("lidno", lidno).open();
    std::vector<PolicyRow> rows;
    for (; !q.eof(); q.next())
        rows.push_back(policyOf(q));
    return rows;
}

std::optional<PolicyRow> readPolicyByRow(data::Connection& db, qint64 tranid)
{
    data::Query q(db, QStringLiteral("SELECT * FROM lededata WHERE tranid = :id"));
    q.bind("id", tranid).open();
    if (q.eof())
        return std::nullopt;
    return policyOf(q);
}

std::optional<QString> readInitialPayment(data::Connection& db, const QString& lidno)
{
    data::Query q(db, QStringLiteral("SELECT initialpayment FROM lededata WHERE lidno = :lidno ORDER BY tranid LIMIT 1"));
    q.bind("lidno", lidno).open();
    if (q.eof())
        return std::nullopt;
    return q.field("initialpayment").asString();
}

std::vector<DependantRow> readDependants(data::Connection& db, const QString& lidno)
{
    data::Query q(db, QStringLiteral("SELECT tranid, lidno, sur, ini, gebdat, verwskap, sex, idno, premie, status, "
                                     "StatusDate FROM afhank WHERE lidno = :lidno ORDER BY tranid"));
    q.bind("lidno", lidno).open();
    std::vector<DependantRow> rows;
    for (; !q.eof(); q.next()) {
        DependantRow d;
        d.tranid = q.field("tranid").asInt64();
        d.lidno = textOf(q, "lidno");
        d.sur = textOf(q, "sur");
        d.ini = textOf(q, "ini");
        d.gebdat = dateOf(q, "gebdat");
        d.verwskap = textOf(q, "verwskap");
        d.sex = textOf(q, "sex");
        d.idno = textOf(q, "idno");
        d.premie = textOf(q, "premie");
        d.status = textOf(q, "status");
        d.statusDate = dateOf(q, "StatusDate");
        rows.push_back(std::move(d));
    }
    return rows;
}

std::optional<ExtraPolicyRow> readExtraPolicies(data::Connection& db, const QString& mainpol)
{
    data::Query q(db, QStringLiteral("SELECT * FROM extrapol WHERE mainpol = :main ORDER BY tranid LIMIT 1"));
    q.bind("main", mainpol).open();
    if (q.eof())
        return std::nullopt;
    ExtraPolicyRow row;
    row.tranid = q.field("tranid").asInt64();
    row.mainpol = textOf(q, "mainpol");
    for (int i = 0; i < 10; ++i) {
        row.number[i] = q.field(QStringLiteral("secpol%1").arg(i + 1)).asString();
        row.premium[i] = q.field(QStringLiteral("secpol%1premie").arg(i + 1)).asString();
    }
    return row;
}

void writeExtraPolicyPremium(data::Connection& db, const QString& mainpol, int slot, const QString& premium)
{
    if (slot < 1 || slot > 10)
        return;
    // The column name comes from the slot number, never from input.
    data::Query q(db, QStringLiteral("UPDATE extrapol SET secpol%1premie = :premium WHERE mainpol = :main").arg(slot));
    q.bind("premium", premium).bind("main", mainpol).execSql();
}

bool hasWaitingPost(data::Connection& db, const QString& lidno)
{
    data::Query q(db, QStringLiteral("SELECT tranid FROM postsend WHERE lidno = :lidno AND recby = 'nobody' LIMIT 1"));
    q.bind("lidno", lidno).open();
    return !q.eof();
}

std::optional<DebitOrderRow> readDebitOrder(data::Connection& db, const QString& lidno)
{
    data::Query q(db, QStringLiteral("SELECT * FROM tbldebitorder WHERE lidno = :lidno ORDER BY tranid LIMIT 1"));
    q.bind("lidno", lidno).open();
    if (q.eof())
        return std::nullopt;
    DebitOrderRow d;
    d.tranid = q.field("tranid").asInt64();
    d.lidno = textOf(q, "lidno");
    d.rekNaam = textOf(q, "Rek_Naam");
    d.rekNo = textOf(q, "Rek_No");
    d.tipeRek = textOf(q, "Tipe_Rek");
    d.bankName = textOf(q, "BankName");
    d.takKode = textOf(q, "TakKode");
    d.dat1 = dateOf(q, "Dat1");
    d.kere = textOf(q, "Kere");
    d.empName1 = textOf(q, "EmpName1");
    d.empName2 = textOf(q, "EmpName2");
    d.salNr = textOf(q, "SalNr");
    d.payerName = textOf(q, "PayerName");
    d.payerId = textOf(q, "PayerID");
    d.startStop = dateOf(q, "StartStop");
    return d;
}

QStringList holdersOfAccount(data::Connection& db, const QString& accountNumber)
{
    data::Query q(db, QStringLiteral("SELECT lidno FROM tbldebitorder WHERE rek_no = :acc ORDER BY tranid"));
    q.bind("acc", accountNumber).open();
    QStringList numbers;
    for (; !q.eof(); q.next())
        numbers << q.field("lidno").asString();
    return numbers;
}

QString dateText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace members
