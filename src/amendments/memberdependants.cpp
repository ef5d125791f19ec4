/*
 * Reads a member's dependants from `afhank` and turns them into the text entries the amendment
 * lists show. DependantsOf normalises the rows, DependantFilterOf maps a kind of change to states
 * and relationships, and DependantEntries applies that filter to the rows. ExpressPlanChildren
 * makes its selection in SQL instead. Both entry forms end in the row id, and DependantIdNumber
 * looks a dependant up by such an id together with the member number.
 */
#include "amendments/memberdependants.h"

#include "amendments/changekinds.h"
#include "data/query.h"

#include <algorithm>

namespace amendments {

namespace {

const QString Active = QStringLiteral("ACTIVE");
const QString Rejoined = QStringLiteral("RE-JOINED");

QString Blank()
{
    return QStringLiteral(" ");
}

} // namespace

std::vector<Dependant> DependantsOf(data::Connection& db, const QString& lidno)
{
    data::Query q(db, "SELECT tranid, ini, sur, verwskap, `status`, idno FROM afhank WHERE lidno = :lidno "
                      "ORDER BY tranid");
    q.bind("lidno", lidno);
    q.open();
    std::vector<Dependant> found;
    for (data::Query& r : q.rows()) {
        bool number = false;
        // The status is trimmed and upper-cased below because the filters and ActiveWithRelation
        // compare it exactly with words such as "ACTIVE". A `verwskap` that does not parse becomes
        // 0, which is in none of DependantFilterOf's relation lists.
        const int relation = r.field("verwskap").asString().trimmed().toInt(&number);
        found.push_back({r.field("tranid").asInt64(), r.field("ini").asString(), r.field("sur").asString(),
                         r.field("status").asString().trimmed().toUpper(), r.field("idno").asString(),
                         number ? relation : 0});
    }
    return found;
}

DependantFilter DependantFilterOf(const QString& kind)
{
    if (kind == QLatin1String("Cancel dependent") || kind == QLatin1String("Receive proof of registration, over 21")
        || kind == QLatin1String("Receive proof of disability, over 21"))
        return {{Active, Rejoined}, {}};
    if (kind == QLatin1String("Cancel dependent over 21"))
        return {{Active, Rejoined}, {8, 6, 5, 7, 2}};
    if (kind == QLatin1String("Cancel spouse"))
        return {{Active, Rejoined}, {4, 1, 3}};
    if (kind == QLatin1String("Rejoin dependent"))
        return {{QStringLiteral("CANCELLED")}, {}};
    // Without states DependantEntries passes no dependant at all, unlike an empty relation list,
    // which passes every relationship.
    return {};
}

QString DependantEntry(const Dependant& d)
{
    return d.firstName + Blank() + d.surname + Blank() + RelationWord(d.relation) + Blank() + QString::number(d.tranid);
}

QString ShortDependantEntry(const Dependant& d)
{
    return d.firstName + Blank() + d.surname + Blank() + QString::number(d.tranid);
}

QStringList DependantEntries(const std::vector<Dependant>& dependants, const DependantFilter& filter)
{
    QStringList entries;
    for (const Dependant& d : dependants) {
        if (!filter.states.contains(d.status))
            continue;
        if (!filter.relations.empty()
            && std::find(filter.relations.begin(), filter.relations.end(), d.relation) == filter.relations.end())
            continue;
        entries << DependantEntry(d);
    }
    return entries;
}

// The blank before the id keeps the LIKE exact: row 12 is matched by a request for "Ann Lee 12"
// but not by one for "Ann Lee 112". An entry format without that blank would escape the test, and
// the child would be offered again.
QStringList ExpressPlanChildren(data::Connection& db, const QString& lidno, const QDate& today)
{
    // A waiting request names its child by an entry ending in a blank and the row id.
    data::Query q(db, "SELECT a.tranid, a.ini, a.sur FROM afhank a WHERE a.lidno = :lidno "
                      "AND a.gebdat > :oldest AND a.gebdat < :youngest AND CHAR_LENGTH(a.idno) = 13 "
                      "AND NOT EXISTS (SELECT 1 FROM lededata l WHERE l.idno = a.idno) "
                      "AND NOT EXISTS (SELECT 1 FROM branchchanges b WHERE b.changetype = '23' "
                      "AND b.`status` = 'Waiting' AND b.cv1 LIKE CONCAT('% ', a.tranid)) "
                      "ORDER BY a.tranid");
    // Both bounds are strict. For 15 June 2024 they are 15 August 1994 and 15 January 2004, and a
    // child born on either day is left out.
    q.bind("lidno", lidno).bind("oldest", today.addMonths(-358)).bind("youngest", today.addMonths(-245));
    q.open();
    QStringList entries;
    for (data::Query& r : q.rows()) {
        Dependant d;
        d.tranid = r.field("tranid").asInt64();
        d.firstName = r.field("ini").asString();
        d.surname = r.field("sur").asString();
        entries << ShortDependantEntry(d);
    }
    return entries;
}

int ActiveWithRelation(const std::vector<Dependant>& dependants, std::initializer_list<int> relations)
{
    return int(std::count_if(dependants.begin(), dependants.end(), [&](const Dependant& d) {
        return d.status == Active && std::find(relations.begin(), relations.end(), d.relation) != relations.end();
    }));
}

std::optional<QString> DependantIdNumber(data::Connection& db, const QString& lidno, qint64 tranid)
{
    data::Query q(db, "SELECT idno FROM afhank WHERE tranid = :tranid AND lidno = :lidno");
    // The member number is part of the condition, so a row id that belongs to another member gives
    // nothing.
    q.bind("tranid", tranid).bind("lidno", lidno);
    q.open();
    if (q.eof())
        return std::nullopt;
    return q.field("idno").asString();
}

QStringList AddableRelations(data::Connection& db)
{
    data::Query q(db, "SELECT GenericDescriptionENG FROM generics WHERE GenGroupID = 14 ORDER BY GenericID");
    q.open();
    QStringList words;
    for (data::Query& r : q.rows()) {
        const QString word = r.field("GenericDescriptionENG").asString();
        // Only the comparison uses the trimmed upper-case form; the list gets the word as stored.
        const QString upper = word.trimmed().toUpper();
        if (upper != QLatin1String("HUSBAND") && upper != QLatin1String("WIFE") && upper != QLatin1String("PARENT"))
            words << word;
    }
    return words;
}

} // namespace amendments
