#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace data {
class Connection;
}

/**
 * The key register's rows: the company keys (code group 40 of `generics`,
 * the key number in `GenericDescriptionAFR`), the keys given to holders
 * (`pkeys`, held while `userback` is NULL) and the keys checked at
 * inventories (`pkeyinf`). Key numbers are not unique: every statement by
 * number takes every group 40 row of it, the first in table order where one
 * value is read.
 */
namespace fleet {

/** The code group of the company keys. */
inline constexpr int KeyGroup = 40;

/** A person of the register: a user whose rights string grants "Login Enabled". */
struct KeyPerson
{
    QString name;
    QString branch;
    /** The keys held now, in table order, each as its number, a blank and its description when given. */
    QStringList keys;
};

/** The people (by branch, then name) with the keys they hold. */
std::vector<KeyPerson> KeyPeople(data::Connection& db);

/** The names of the people, in name order (the inventory's "Select Name"). */
QStringList KeyPeopleNames(data::Connection& db);

/** A company key with the holders of its open rows, in table order. */
struct HeldKey
{
    QString number;
    QStringList holders;
};

/** Every company key in table order, with its holders. */
std::vector<HeldKey> KeysWithHolders(data::Connection& db);

/** Every company key's number, in table order. */
QStringList KeyNumbers(data::Connection& db);

/** Every `branch`.`branchname`, in name order. */
QStringList KeyBranches(data::Connection& db);

/** One group 40 row. */
struct CompanyKey
{
    qint64 tranid = 0;
    QString number;
    QString description;
    QString branch;
    QString origkey;
};

/** The first group 40 row of the number, none when no key has it. */
std::optional<CompanyKey> FindCompanyKey(data::Connection& db, const QString& number);

/** Inserts a group 40 row of the key's number, description, branch and original number. */
void AddCompanyKey(data::Connection& db, const CompanyKey& key);

/** Writes the number, description, branch and original number into the group 40 row of the key's `tranid`. */
void UpdateCompanyKey(data::Connection& db, const CompanyKey& key);

enum class KeyRemoval { Removed, InUse };

/**
 * Deletes every group 40 row of the number unless somebody holds the key.
 * The key's rows are held while the test and the delete run, as a give holds
 * them, so a key given meanwhile is never removed and a give that waited
 * finds no key.
 */
KeyRemoval RemoveCompanyKey(data::Connection& db, const QString& number);

/** One row of `pkeys`. */
struct GivenKey
{
    QDateTime given;
    QString number;
    QString description;
    QString branch;
    /** The operator who took it back; empty while held. */
    QString userback;
    /** The operator who gave it. */
    QString userrec;
};

/** The holder's rows in table order: only the held ones, or all. */
std::vector<GivenKey> KeysOf(data::Connection& db, const QString& holder, bool all);

/**
 * The holder's rows given (`back` false) or taken back on the day, after
 * 00:01 and before 23:59, in table order: what the day's key forms list.
 */
std::vector<GivenKey> KeysMovedOn(data::Connection& db, const QString& holder, const QDate& day, bool back);

/**
 * Gives the key to the holder: a row with the key's description and branch
 * as its first group 40 row has them, the server's time and the operator.
 * Nothing is written when the holder already holds the key or no key has
 * the number; the key's rows are held meanwhile, so two workstations giving
 * one key to one holder at once write one row. Returns the row written.
 */
std::optional<GivenKey> GiveKey(data::Connection& db, const QString& holder, const QString& number,
                                const QString& user);

/** Takes the key back from the holder: the open rows get the server's time and the operator. */
void ReceiveKey(data::Connection& db, const QString& holder, const QString& number, const QString& user);

/**
 * The keys the holder holds (table order) that have no inventory row of
 * that holder and key checked on the day after 00:01 and before 23:59.
 */
QStringList KeysToCheck(data::Connection& db, const QString& holder, const QDate& day);

/** A key checked in an inventory, as its list row holds it. */
struct KeyFinding
{
    QString number;
    QString condition;
    QString irnr;
};

/**
 * One `pkeyinf` row: the operator, the server's time, the holder with the
 * branch of the holder's `users` row, the key with the description of its
 * first group 40 row, the condition and the IR number.
 */
void SaveKeyFinding(data::Connection& db, const QString& user, const QString& holder, const KeyFinding& finding);

/** The eight key conditions of an inventory, in list order; every one after the first asks for an IR number. */
const QStringList& KeyConditions();

} // namespace fleet
