/*
 * Runs the fixed reads behind the member screen and copies the rows into plain structs.
 * MemberRecords keeps one query per read in Statements; a read binds its key, opens the query,
 * copies what it needs and closes it again. Policy and dependant rows are taken by position, so
 * their select lists and the code that reads them must change together, while the debit-order and
 * extra-policy rows are read by column name. Two free functions stand beside it: one updates a
 * single extra-policy premium, the other formats dates for display.
 */
#include "members/memberrecords.h"

#include "data/daytext.h"
#include "data/connection.h"
#include "data/query.h"

#include <iterator>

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

// The columns a policy read selects, in the order policyOf() takes them:
// a named list costs the server and the wire less than every column, and
// each value is taken by its position, not looked up by name.
const char* const PolicyColumns[] = {
    "tranid", "lidno", "sur", "ini", "shortname", "orgid", "lidtipe", "gebdat", "aanstdat", "troustat", "pobox",
    "street", "city", "zip", "physline1", "physline2", "physline3", "physcode", "postdate", "idno", "sex", "taal",
    "telh", "telw", "opmaak", "email", "joindat", "eisdat", "bettot", "betmet", "krediet", "premie",
    "initialpayment", "insurercontr", "mndagter", "coveramount", "status", "datadr", "cancode", "recruiter",
    "recruitdate", "benefname", "benefid", "benefrelation", "benefdate", "branch", "groupsc", "paypoint", "grocery",
    "cardsprinted", "newprelidno"};
// Taken from the array itself, so a column added there makes the assertion in policyOf() fail
// until it is read there too.
constexpr int PolicyColumnCount = int(std::size(PolicyColumns));

// The where text is appended as it stands, so it must bring its own WHERE and ORDER BY, with
// values left to placeholders such as `:lidno`.
QString policySelect(const QString& where)
{
    QStringList names;
    for (const char* c : PolicyColumns)
        names << QLatin1Char('`') + QLatin1String(c) + QLatin1Char('`');
    return QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM lededata ") + where;
}

// Takes the values of the current row one after another.
class Columns
{
public:
    explicit Columns(const data::Query& q) : m_q(q) {}
    data::Field next() { return m_q.field(m_i++); }
    QString text() { return next().asString(); }
    // The field is kept in a local because a second next() for the value would skip a column.
    QDate date()
    {
        const data::Field f = next();
        return f.isNull() ? QDate() : f.asDate();
    }
    int taken() const { return m_i; }

private:
    const data::Query& m_q;
    int m_i = 0;
};

// The order of these statements is the mapping: the nth value taken belongs to the nth name in
// PolicyColumns. Swapping two text lines here still compiles and passes the assertion, but puts
// values in the wrong fields.
PolicyRow policyOf(const data::Query& q)
{
    Columns c(q);
    PolicyRow p;
    p.tranid = c.next().asInt64();
    p.lidno = c.text();
    p.sur = c.text();
    p.ini = c.text();
    p.shortname = c.text();
    p.orgid = c.text();
    p.lidtipe = c.text();
    p.gebdat = c.date();
    p.aanstdat = c.date();
    p.troustat = c.text();
    p.pobox = c.text();
    p.street = c.text();
    p.city = c.text();
    p.zip = c.text();
    p.physline1 = c.text();
    p.physline2 = c.text();
    p.physline3 = c.text();
    p.physcode = c.text();
    p.postdate = c.date();
    p.idno = c.text();
    p.sex = c.text();
    p.taal = c.text();
    p.telh = c.text();
    p.telw = c.text();
    p.opmaak = c.text();
    p.email = c.text();
    p.joindat = c.date();
    p.eisdat = c.date();
    p.bettot = c.date();
    p.betmet = c.text();
    p.krediet = c.text();
    p.premie = c.text();
    p.initialpayment = c.text();
    p.insurercontr = c.text();
    p.mndagter = c.text();
    p.coveramount = c.text();
    p.status = c.text();
    p.datadr = c.date();
    p.cancode = c.text();
    p.recruiter = c.text();
    // Read without date() because this column keeps its time of day; NULL gives an invalid
    // QDateTime.
    const data::Field rd = c.next();
    p.recruitdate = rd.isNull() ? QDateTime() : rd.asDateTime();
    p.benefname = c.text();
    p.benefid = c.text();
    p.benefrelation = c.text();
    p.benefdate = c.date();
    p.branch = c.text();
    p.groupsc = c.text();
    p.paypoint = c.text();
    p.grocery = c.text();
    p.cardsprinted = c.text();
    p.newprelidno = c.text();
    // Compares counts, not order, and is normally compiled out where QT_NO_DEBUG is defined.
    Q_ASSERT(c.taken() == PolicyColumnCount);
    return p;
}

} // namespace

// Blanks around the number are ignored, so "0", " 0 " and "000" all give `premie`, while "150" is
// returned as stored. toLongLong() also yields 0 for text it can't parse, which is why ok is
// tested: an empty `initialpayment` comes back empty and is not replaced.
QString PolicyRow::shownPremium() const
{
    bool ok = false;
    const qint64 whole = initialpayment.trimmed().toLongLong(&ok);
    return ok && whole == 0 ? premie : initialpayment;
}

// One query object per read, so a lookup does not disturb the result of another.
struct MemberRecords::Statements
{
    explicit Statements(data::Connection& db)
        : byNumber(db, policiesByNumberSql())
        , byRow(db, policySelect(QStringLiteral("WHERE tranid = :id")))
        , initialPayment(db, QStringLiteral("SELECT initialpayment FROM lededata WHERE lidno = :lidno "
                                            "ORDER BY tranid LIMIT 1"))
        , dependants(db, QStringLiteral("SELECT tranid, lidno, sur, ini, gebdat, verwskap, sex, idno, premie, "
                                        "status, StatusDate FROM afhank WHERE lidno = :lidno ORDER BY tranid"))
        , extraPolicies(db, QStringLiteral("SELECT * FROM extrapol WHERE mainpol = :main ORDER BY tranid LIMIT 1"))
        , waitingPost(db, QStringLiteral("SELECT tranid FROM postsend WHERE lidno = :lidno AND recby = 'nobody' "
                                         "LIMIT 1"))
        , debitOrder(db, QStringLiteral("SELECT * FROM tbldebitorder WHERE lidno = :lidno ORDER BY tranid LIMIT 1"))
        , accountHolders(db, QStringLiteral("SELECT lidno FROM tbldebitorder WHERE rek_no = :acc ORDER BY tranid"))
    {
    }

    data::Query byNumber, byRow, initialPayment, dependants, extraPolicies, waitingPost, debitOrder, accountHolders;
};

MemberRecords::MemberRecords(data::Connection& db)
    : m_q(std::make_unique<Statements>(db))
{
}

// Defined here because the unique_ptr can delete Statements only where that type is complete.
MemberRecords::~MemberRecords() = default;

QString MemberRecords::policiesByNumberSql()
{
    return policySelect(QStringLiteral("WHERE lidno = :lidno ORDER BY tranid"));
}

std::vector<PolicyRow> MemberRecords::policiesByNumber(const QString& lidno)
{
    data::Query& q = m_q->byNumber;
    q.bind("lidno", lidno).open();
    std::vector<PolicyRow> rows;
    rows.reserve(size_t(q.recordCount()));
    for (; !q.eof(); q.next())
        rows.push_back(policyOf(q));
    q.close();
    return rows;
}

std::optional<PolicyRow> MemberRecords::policyByRow(qint64 tranid)
{
    data::Query& q = m_q->byRow;
    q.bind("id", tranid).open();
    std::optional<PolicyRow> row;
    if (!q.eof())
        row = policyOf(q);
    q.close();
    return row;
}

// Reads one column of the row policiesByNumber() puts first, as both order by `tranid`. An empty
// optional means no row matched; a row with empty text still gives a value.
std::optional<QString> MemberRecords::initialPayment(const QString& lidno)
{
    data::Query& q = m_q->initialPayment;
    q.bind("lidno", lidno).open();
    std::optional<QString> value;
    if (!q.eof())
        value = q.field(0).asString();
    q.close();
    return value;
}

// Values are taken in the order of the select list in Statements. No assertion checks that here.
std::vector<DependantRow> MemberRecords::dependants(const QString& lidno)
{
    data::Query& q = m_q->dependants;
    q.bind("lidno", lidno).open();
    std::vector<DependantRow> rows;
    rows.reserve(size_t(q.recordCount()));
    for (; !q.eof(); q.next()) {
        // A new reader for each row starts again at column 0.
        Columns c(q);
        DependantRow d;
        d.tranid = c.next().asInt64();
        d.lidno = c.text();
        d.sur = c.text();
        d.ini = c.text();
        d.gebdat = c.date();
        d.verwskap = c.text();
        d.sex = c.text();
        d.idno = c.text();
        d.premie = c.text();
        d.status = c.text();
        d.statusDate = c.date();
        rows.push_back(std::move(d));
    }
    q.close();
    return rows;
}

std::optional<ExtraPolicyRow> MemberRecords::extraPolicies(const QString& mainpol)
{
    data::Query& q = m_q->extraPolicies;
    q.bind("main", mainpol).open();
    std::optional<ExtraPolicyRow> row;
    if (!q.eof()) {
        row.emplace();
        row->tranid = q.field("tranid").asInt64();
        row->mainpol = textOf(q, "mainpol");
        // Column names count from 1 and the arrays from 0: i = 0 reads `secpol1` and
        // `secpol1premie` into element 0, i = 9 reads `secpol10` into element 9.
        for (int i = 0; i < 10; ++i) {
            row->number[i] = q.field(QStringLiteral("secpol%1").arg(i + 1)).asString();
            row->premium[i] = q.field(QStringLiteral("secpol%1premie").arg(i + 1)).asString();
        }
    }
    q.close();
    return row;
}

// Slots count from 1 like the column names, so slot 3 sets `secpol3premie`, which extraPolicies()
// returns as premium[2]. A slot outside 1 to 10 is ignored without notice, and a main policy
// without a row stays without one, as this is an update and not an insert.
void writeExtraPolicyPremium(data::Connection& db, const QString& mainpol, int slot, const QString& premium)
{
    if (slot < 1 || slot > 10)
        return;
    // The column name comes from the slot number, never from input.
    data::Query q(db, QStringLiteral("UPDATE extrapol SET secpol%1premie = :premium WHERE mainpol = :main").arg(slot));
    q.bind("premium", premium).bind("main", mainpol).execSql();
}

bool MemberRecords::hasWaitingPost(const QString& lidno)
{
    data::Query& q = m_q->waitingPost;
    q.bind("lidno", lidno).open();
    const bool waiting = !q.eof();
    q.close();
    return waiting;
}

std::optional<DebitOrderRow> MemberRecords::debitOrder(const QString& lidno)
{
    data::Query& q = m_q->debitOrder;
    q.bind("lidno", lidno).open();
    std::optional<DebitOrderRow> row;
    // The statement selects every column, so values are looked up by name and the table's column
    // order does not matter.
    if (!q.eof()) {
        DebitOrderRow& d = row.emplace();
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
    }
    q.close();
    return row;
}

// A member number with two rows for the account appears twice, as duplicates are kept.
QStringList MemberRecords::holdersOfAccount(const QString& accountNumber)
{
    data::Query& q = m_q->accountHolders;
    q.bind("acc", accountNumber).open();
    QStringList numbers;
    for (; !q.eof(); q.next())
        numbers << q.field(0).asString();
    q.close();
    return numbers;
}

QString dateText(const QDate& date)
{
    if (!date.isValid())
        return QString();
    // The fixed pattern applies only when DayText() gives no text; it writes 5 March 2024 as
    // 05/03/2024.
    const QString text = data::DayText(date);
    return text.isEmpty() ? date.toString(QStringLiteral("dd/MM/yyyy")) : text;
}

} // namespace members
