/*
 * Looks an identity number up in the queue of applications, among the policies and among the
 * dependants, and gives back where it was found. Each policy or dependant search only chooses its
 * SQL text and leaves the binding, the opening and the exact comparison to one shared helper, so
 * each such text must select lidno and idno and take :id. The combined search for a new member
 * asks these places in turn and stops at the first hit.
 */
#include "members/idinuse.h"

#include "data/data.h"

namespace members::idinuse {

namespace {

// The server's collation also matches other letter case and trailing blanks;
// only the exact number counts. Every row is looked at, so that a row passed
// over (the new policy's own, say) does not hide another one.
std::optional<QString> exactHolder(data::Query& q, const QString& id,
                                   const std::optional<QString>& exceptNumber = std::nullopt)
{
    q.bind("id", id);
    q.open();
    for (data::Query& row : q.rows()) {
        const QString lidno = row.field("lidno").asString();
        // Without an excepted number the optional is empty, and a string never equals an empty
        // optional, so no holder is passed over. With "A1" excepted, rows of A1 and B2 give B2.
        if (row.field("idno").asString() == id && lidno != exceptNumber)
            return lidno;
    }
    return std::nullopt;
}

} // namespace

bool inApplicationQueue(data::Connection& db, const QString& id)
{
    data::Query q(db, QStringLiteral(
        "SELECT tranid FROM branchmember WHERE `Status` IN ('Waiting', 'Busy') AND "
        "(IdNo = :id OR Depen1Id = :id OR Depen2Id = :id OR Depen3Id = :id OR Depen4Id = :id "
        "OR Depen5Id = :id OR Depen6Id = :id) LIMIT 1"));
    q.bind("id", id);
    q.open();
    return !q.eof();
}

std::optional<QString> policyHolding(data::Connection& db, const QString& id, const QString& exceptNumber)
{
    data::Query q(db, QStringLiteral("SELECT lidno, idno FROM lededata WHERE idno = :id"));
    return exactHolder(q, id, exceptNumber);
}

std::optional<QString> inForcePolicyHolding(data::Connection& db, const QString& id)
{
    data::Query q(db, QStringLiteral(
        "SELECT lidno, idno FROM lededata WHERE idno = :id AND `status` IN ('3', '8', '9')"));
    return exactHolder(q, id);
}

std::optional<QString> dependantHolding(data::Connection& db, const QString& id, bool policyInForce)
{
    // EXISTS only tests the policy and adds no rows, so a dependant comes back once even if
    // several lededata rows match.
    data::Query q(db);
    if (policyInForce)
        q.setSql(QStringLiteral(
            "SELECT a.lidno, a.idno FROM afhank a WHERE a.idno = :id AND a.`status` IN ('ACTIVE', 'RE-JOINED') "
            "AND EXISTS (SELECT 1 FROM lededata l WHERE l.lidno = a.lidno AND l.`status` IN ('3', '8', '9'))"));
    else
        q.setSql(QStringLiteral(
            "SELECT a.lidno, a.idno FROM afhank a WHERE a.idno = :id AND a.`status` IN ('ACTIVE', 'RE-JOINED')"));
    return exactHolder(q, id);
}

std::optional<QString> activeDependantHolding(data::Connection& db, const QString& id)
{
    data::Query q(db, QStringLiteral("SELECT lidno, idno FROM afhank WHERE idno = :id AND `status` = 'ACTIVE'"));
    return exactHolder(q, id);
}

std::optional<QString> anyDependantHolding(data::Connection& db, const QString& id)
{
    data::Query q(db, QStringLiteral("SELECT lidno, idno FROM afhank WHERE idno = :id"));
    return exactHolder(q, id);
}

std::optional<QString> newMemberIdInUse(data::Connection& db, const QString& id, const QString& newMemberNumber,
                                        bool addingFromBranch)
{
    // The queue is asked first, so a number that is both queued and on a policy gives the queue
    // text.
    if (!addingFromBranch && inApplicationQueue(db, id))
        return QString::fromLatin1(ImportQueue);
    if (auto lidno = policyHolding(db, id, newMemberNumber))
        return lidno;
    return dependantHolding(db, id, true);
}

} // namespace members::idinuse
