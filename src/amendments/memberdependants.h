#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <vector>

namespace data {
class Connection;
}

namespace amendments {

/** A dependant of the member as the amendment screen's lists need it. */
struct Dependant
{
    qint64 tranid = 0;
    QString firstName, surname, status, idno;
    int relation = 0; ///< `verwskap`, 0 when it is no number
};

/** The member's dependants (`afhank` rows of the member number), in row order. */
std::vector<Dependant> DependantsOf(data::Connection& db, const QString& lidno);

/** The states and relationships a kind lists; an empty relation list takes every relationship. */
struct DependantFilter
{
    QStringList states;
    std::vector<int> relations;
};

/** What the kind's dependant list holds ("Cancel dependent" ... "Rejoin dependent"); empty states for other kinds. */
DependantFilter DependantFilterOf(const QString& kind);

/** An entry of a kind's list: first name, surname, relationship word and row id, one blank between each. */
QString DependantEntry(const Dependant& d);
/** An entry without the relationship word (the update list, the express-plan list). */
QString ShortDependantEntry(const Dependant& d);

/** The entries of the dependants that pass the filter, in `DependantEntry` form. */
QStringList DependantEntries(const std::vector<Dependant>& dependants, const DependantFilter& filter);

/**
 * The member's children that may move to a policy of their own, as short
 * entries: born after the day 358 months before today and before the day
 * 245 months before it, with a 13-character identity number that no policy
 * carries, and no waiting express-plan request for them yet.
 */
QStringList ExpressPlanChildren(data::Connection& db, const QString& lidno, const QDate& today);

/** How many of the dependants are in state "ACTIVE" with one of these relationships. */
int ActiveWithRelation(const std::vector<Dependant>& dependants, std::initializer_list<int> relations);

/** The identity number of the member's dependant of that row id; nothing when the member has no such dependant. */
std::optional<QString> DependantIdNumber(data::Connection& db, const QString& lidno, qint64 tranid);

/** The relationship words the add-dependant list offers: code group 14 without "HUSBAND", "WIFE" and "PARENT". */
QStringList AddableRelations(data::Connection& db);

} // namespace amendments
