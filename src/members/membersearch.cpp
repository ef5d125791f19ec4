/*
 * Collects search results into one list from up to three queries: policies in lededata, then
 * dependants in afhank, then applications in branchmember. A single box selects the policy query,
 * while the other two depend on the identity number box alone, so both can apply in one search.
 * The list is shared by the stages and capped at MaxRows, so earlier stages take the space first.
 * SQL text and bindings are built from the same conditions and must change together.
 */
#include "members/membersearch.h"

#include "data/data.h"

namespace members::search {

namespace {

// A lock of 0 to 2 characters counts as no lock: "AB" leaves the search open, "ABC" restricts it.
// Blanks are counted, since nothing is trimmed.
bool branchLocked(const QString& userLock)
{
    return userLock.size() > 2;
}

// The branch lock compares exactly, as the member lookup does: no letter
// case or trailing blanks ignored.
const char* const PolicyLock = " AND CAST(l.branch AS BINARY) = CAST(:lock AS BINARY)";

// Reads the columns by the aliases of the SELECT in run, so renaming one there means renaming it
// here.
void addPolicyRows(data::Query& q, std::vector<Row>& out)
{
    for (data::Query& r : q.rows()) {
        if (static_cast<int>(out.size()) >= MaxRows)
            return;
        out.push_back({r.field("lidno").asString(), r.field("sur").asString(), r.field("ini").asString(),
                       r.field("statusdesc").asString(), r.field("policydesc").asString(),
                       r.field("tranid").asString()});
    }
}

} // namespace

By chooseQuery(const Boxes& b)
{
    // Each later test overwrites the earlier result, so the order of the tests is the precedence.
    // With both id and surname filled in, By::Id is set first and By::Surname replaces it.
    By by = By::Nothing;
    if (!b.id.isEmpty())
        by = By::Id;
    if (!b.surname.isEmpty())
        by = By::Surname;
    if (!b.bank.isEmpty())
        by = By::Bank;
    if (!b.salary.isEmpty())
        by = By::Salary;
    if (!b.memberNo.isEmpty())
        by = By::MemberNo;
    return by;
}

QString padMemberNumber(const QString& text)
{
    // "123" becomes "00000123"; text of 8 or more characters comes back unchanged, not cut.
    return text.rightJustified(8, QLatin1Char('0'));
}

QString beginsWithPattern(const QString& text)
{
    // "5_a!" becomes "5!_a!!%". Escaping "!" itself keeps a typed one from being read as the
    // escape character. Empty text yields "%", which matches every non-null value, so callers test
    // for an empty box first.
    QString out;
    out.reserve(text.size() + 1);
    for (QChar c : text) {
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('!');
        out += c;
    }
    return out + QLatin1Char('%');
}

std::vector<Row> run(data::Connection& db, const Boxes& boxes, const QString& userLock)
{
    std::vector<Row> out;
    const bool locked = branchLocked(userLock);
    const By by = chooseQuery(boxes);

    if (by != By::Nothing) {
        // The descriptions are subqueries rather than joins, so a policy whose code has no
        // description is still listed. LIMIT 1 keeps each to the single value a column allows.
        QString sql = QStringLiteral(
            "SELECT l.tranid, l.lidno, l.sur, l.ini, "
            "(SELECT g.GenericDescriptionENG FROM generics g WHERE g.GenGroupID = 10 "
            "AND CAST(g.GenericID AS CHAR) = l.`status` LIMIT 1) AS statusdesc, "
            "(SELECT g.GenericDescriptionENG FROM generics g WHERE g.GenGroupID = 33 "
            "AND CAST(g.GenericID AS CHAR) = l.lidtipe LIMIT 1) AS policydesc FROM lededata l");
        switch (by) {
        case By::Id:
            sql += QStringLiteral(" WHERE l.idno LIKE :v ESCAPE '!'");
            break;
        case By::Surname:
            sql += QStringLiteral(" WHERE l.sur LIKE :v ESCAPE '!'");
            if (!boxes.initials.isEmpty())
                sql += QStringLiteral(" AND l.ini LIKE :ini ESCAPE '!'");
            break;
        case By::Bank:
            sql += QStringLiteral(" JOIN tbldebitorder d ON d.lidno = l.lidno WHERE d.Rek_No LIKE :v ESCAPE '!'");
            break;
        case By::Salary:
            sql += QStringLiteral(" JOIN tbldebitorder d ON d.lidno = l.lidno WHERE d.SalNr LIKE :v ESCAPE '!'");
            break;
        case By::MemberNo:
            sql += QStringLiteral(" WHERE l.lidno = :v");
            break;
        case By::Nothing:
            break;
        }
        // The fragment starts with " AND" and names the alias l, so it needs the WHERE that each
        // case above has added.
        if (locked)
            sql += QLatin1String(PolicyLock);
        sql += QStringLiteral(" LIMIT %1").arg(MaxRows);

        data::Query q(db, sql);
        // Mirrors the switch above: every placeholder put into the text gets its value here, with
        // :ini and :lock under the same conditions. The member number is compared with "=", so it
        // is padded instead of turned into a pattern.
        switch (by) {
        case By::Id:
            q.bind("v", beginsWithPattern(boxes.id));
            break;
        case By::Surname:
            q.bind("v", beginsWithPattern(boxes.surname));
            if (!boxes.initials.isEmpty())
                q.bind("ini", beginsWithPattern(boxes.initials));
            break;
        case By::Bank:
            q.bind("v", beginsWithPattern(boxes.bank));
            break;
        case By::Salary:
            q.bind("v", beginsWithPattern(boxes.salary));
            break;
        case By::MemberNo:
            q.bind("v", padMemberNumber(boxes.memberNo));
            break;
        case By::Nothing:
            break;
        }
        if (locked)
            q.bind("lock", userLock);
        q.open();
        addPolicyRows(q, out);
    }

    // Without this test an empty id would give the pattern "%" and list dependants and
    // applications unrelated to the search.
    if (boxes.id.isEmpty() || static_cast<int>(out.size()) >= MaxRows)
        return out;

    const QString pattern = beginsWithPattern(boxes.id);
    QString depSql = QStringLiteral("SELECT a.lidno, a.sur, a.ini, a.`status` FROM afhank a WHERE a.idno LIKE :v ESCAPE '!'");
    // The branch is tested on the policy that shares the dependant's lidno. The inner table is
    // aliased l so that PolicyLock fits unchanged.
    if (locked)
        depSql += QStringLiteral(" AND EXISTS (SELECT 1 FROM lededata l WHERE l.lidno = a.lidno%1)")
                      .arg(QLatin1String(PolicyLock));
    depSql += QStringLiteral(" LIMIT %1").arg(MaxRows);
    data::Query deps(db, depSql);
    deps.bind("v", pattern);
    if (locked)
        deps.bind("lock", userLock);
    deps.open();
    for (data::Query& r : deps.rows()) {
        // LIMIT bounds this query alone; this test bounds the total. After 70 policies, up to 100
        // dependants may be fetched but only 30 are added.
        if (static_cast<int>(out.size()) >= MaxRows)
            return out;
        out.push_back({r.field("lidno").asString(), r.field("sur").asString(), r.field("ini").asString(),
                       r.field("status").asString(), {}, {}});
    }

    QString queueSql = QStringLiteral(
        "SELECT b.SurName, b.FirstName FROM branchmember b WHERE b.IdNo LIKE :v ESCAPE '!' "
        "AND b.`Status` IN ('Waiting', 'Busy')");
    // Applications carry their own branch column under the alias b, so PolicyLock, which names l,
    // cannot be used here.
    if (locked)
        queueSql += QStringLiteral(" AND CAST(b.branch AS BINARY) = CAST(:lock AS BINARY)");
    queueSql += QStringLiteral(" LIMIT %1").arg(MaxRows);
    data::Query queue(db, queueSql);
    queue.bind("v", pattern);
    if (locked)
        queue.bind("lock", userLock);
    queue.open();
    for (data::Query& r : queue.rows()) {
        if (static_cast<int>(out.size()) >= MaxRows)
            return out;
        // The status is not selected, so "Waiting" and "Busy" applications look the same in the
        // list.
        out.push_back({QString::fromLatin1(ImportQueue), r.field("SurName").asString(),
                       r.field("FirstName").asString(), {}, {}, {}});
    }
    return out;
}

} // namespace members::search
