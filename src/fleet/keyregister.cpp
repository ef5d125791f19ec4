/*
 * Holds the SQL behind the key register, run on the connection the caller passes, with no state
 * kept between calls. The listing functions run one select each, and the two that join `pkeys`
 * fold several result rows into one person or key. Giving and removing a key go through a
 * transaction that first locks the key's `generics` rows with HoldCompanyKey, so that the two wait
 * for each other. A holding is tied to its key and its holder by number and name, not by `tranid`,
 * and is open while `userback` is NULL.
 */
#include "fleet/keyregister.h"

#include "data/codegroup.h"
#include "data/data.h"
#include "data/transaction.h"

namespace fleet {

namespace {

/** The people of the register: the users whose rights string begins with "1" (Login Enabled). */
constexpr auto PeopleWhere = "u.LidNo LIKE '1%'";

// Reads the current row by column name, so a select handed to it needs these five columns. The
// order of the values must follow the fields of CompanyKey: `tranid`, number, description, branch,
// original number.
CompanyKey companyKeyOf(data::Query& r)
{
    return {r.field("tranid").asInt64(), r.field("GenericDescriptionAFR").asString(),
            r.field("GenericDescriptionENG").asString(), r.field("BranchDesc").asString(),
            r.field("origkey").asString()};
}

/**
 * Holds the key's group 40 rows until the transaction ends and returns them
 * in table order; none when no key has the number. Read committed, so a
 * workstation that waited sees what the other wrote. What follows writes
 * only the rows held (by their `tranid`), so that it waits for no other row
 * a waiting workstation may hold while it reads past it.
 */
std::vector<CompanyKey> HoldCompanyKey(data::Connection& db, const QString& number)
{
    data::Query q(db, QStringLiteral("SELECT tranid, GenericDescriptionAFR, GenericDescriptionENG, BranchDesc, origkey "
                                     "FROM generics WHERE GenGroupID = :grp AND GenericDescriptionAFR = :key "
                                     "ORDER BY tranid FOR UPDATE"));
    q.bind("grp", KeyGroup).bind("key", number).open();
    std::vector<CompanyKey> rows;
    for (data::Query& r : q.rows())
        rows.push_back(companyKeyOf(r));
    return rows;
}

} // namespace

// The join yields a row for each open key, or one row with a NULL `keyrec` for a person who holds
// none. Consecutive rows of one `u.tranid` are folded into one person: a user holding keys 12 and
// 15 comes as two rows and leaves as one KeyPerson with two keys. The ORDER BY must keep a user's
// rows together, or the person would be listed twice.
std::vector<KeyPerson> KeyPeople(data::Connection& db)
{
    data::Query q(db, QStringLiteral("SELECT u.tranid, u.`Name`, u.Branch, p.keyrec, p.keydesc FROM users u "
                                     "LEFT JOIN pkeys p ON p.`user` = u.`Name` AND p.userback IS NULL "
                                     "WHERE %1 ORDER BY u.Branch, u.`Name`, u.tranid, p.tranid")
                          .arg(QLatin1String(PeopleWhere)));
    q.open();
    std::vector<KeyPerson> people;
    // Must differ from the first row's `tranid`, so that the first row opens a person before
    // `people.back()` is used.
    qint64 last = -1;
    for (data::Query& r : q.rows()) {
        const qint64 id = r.field("tranid").asInt64();
        // Compared by `tranid` and not by name: two users of one name stay two people, and as the
        // join goes by name, both show the same keys.
        if (id != last) {
            people.push_back({r.field("Name").asString(), r.field("Branch").asString(), {}});
            last = id;
        }
        if (!r.field("keyrec").isNull())
            people.back().keys << r.field("keyrec").asString() + QLatin1Char(' ') + r.field("keydesc").asString();
    }
    return people;
}

QStringList KeyPeopleNames(data::Connection& db)
{
    data::Query q(db, QStringLiteral("SELECT u.`Name` FROM users u WHERE %1 ORDER BY u.`Name`, u.tranid")
                          .arg(QLatin1String(PeopleWhere)));
    q.open();
    QStringList names;
    for (data::Query& r : q.rows())
        names << r.field(0).asString();
    return names;
}

// Folds its rows as KeyPeople does, here by the key's `tranid`. The join goes by number, so two
// group 40 rows of one number each list all the holders of that number.
std::vector<HeldKey> KeysWithHolders(data::Connection& db)
{
    data::Query q(db, QStringLiteral("SELECT g.tranid, g.GenericDescriptionAFR, p.`user` FROM generics g "
                                     "LEFT JOIN pkeys p ON p.keyrec = g.GenericDescriptionAFR AND p.userback IS NULL "
                                     "WHERE g.GenGroupID = :grp ORDER BY g.tranid, p.tranid"));
    q.bind("grp", KeyGroup).open();
    std::vector<HeldKey> keys;
    qint64 last = -1;
    for (data::Query& r : q.rows()) {
        const qint64 id = r.field("tranid").asInt64();
        if (id != last) {
            keys.push_back({r.field("GenericDescriptionAFR").asString(), {}});
            last = id;
        }
        if (!r.field("user").isNull())
            keys.back().holders << r.field("user").asString();
    }
    return keys;
}

QStringList KeyNumbers(data::Connection& db)
{
    // A number that stands in two rows is listed twice, as nothing here removes duplicates.
    QStringList numbers;
    for (const data::CodeRow& row : data::LoadCodeGroup(db, {KeyGroup}, data::CodeOrder::TableOrder))
        numbers << row.descriptionAfr;
    return numbers;
}

QStringList KeyBranches(data::Connection& db)
{
    data::Query q(db, QStringLiteral("SELECT branchname FROM branch ORDER BY branchname"));
    q.open();
    QStringList names;
    for (data::Query& r : q.rows())
        names << r.field(0).asString();
    return names;
}

// The ORDER BY with LIMIT 1 makes the choice among several rows of one number a fixed one, the
// lowest `tranid`. The row is read straight from the opened query, without a loop.
std::optional<CompanyKey> FindCompanyKey(data::Connection& db, const QString& number)
{
    data::Query q(db, QStringLiteral("SELECT tranid, GenericDescriptionAFR, GenericDescriptionENG, BranchDesc, origkey "
                                     "FROM generics WHERE GenGroupID = :grp AND GenericDescriptionAFR = :key "
                                     "ORDER BY tranid LIMIT 1"));
    q.bind("grp", KeyGroup).bind("key", number).open();
    if (q.eof())
        return std::nullopt;
    return companyKeyOf(q);
}

// The key's `tranid` is not used, and the number is not looked up first: adding a number that
// exists makes a second row of it.
void AddCompanyKey(data::Connection& db, const CompanyKey& key)
{
    data::Query q(db, QStringLiteral("INSERT INTO generics (GenGroupID, GenericDescriptionAFR, GenericDescriptionENG, "
                                     "BranchDesc, origkey) VALUES (:grp, :key, :desc, :branch, :orig)"));
    q.bind("grp", KeyGroup)
        .bind("key", key.number)
        .bind("desc", key.description)
        .bind("branch", key.branch)
        .bind("orig", key.origkey)
        .execSql();
}

// The row is found by `tranid`, so the number itself can be changed. The test on the group keeps a
// `tranid` of another code group from being overwritten. Rows of `pkeys` keep the number,
// description and branch they were given with.
void UpdateCompanyKey(data::Connection& db, const CompanyKey& key)
{
    data::Query q(db, QStringLiteral("UPDATE generics SET GenericDescriptionAFR = :key, GenericDescriptionENG = :desc, "
                                     "BranchDesc = :branch, origkey = :orig WHERE tranid = :id AND GenGroupID = :grp"));
    q.bind("key", key.number)
        .bind("desc", key.description)
        .bind("branch", key.branch)
        .bind("orig", key.origkey)
        .bind("id", key.tranid)
        .bind("grp", KeyGroup)
        .execSql();
}

// Locks the key's rows, looks for an open holding and deletes, all in one transaction. Both
// outcomes set `result`, so a repeated run of the block leaves no answer from an earlier one. A
// number without rows and without an open holding gives Removed.
KeyRemoval RemoveCompanyKey(data::Connection& db, const QString& number)
{
    KeyRemoval result = KeyRemoval::Removed;
    data::RunRefusedAgain(db, [&] {
        data::Transaction t(db, data::Transaction::Isolation::ReadCommitted);
        // Must come before the test for holders. GiveKey locks the same rows, so its holding is
        // either committed and seen by the test below, or it waits until the delete is done; with
        // the test first, a key could be given between the two.
        const std::vector<CompanyKey> rows = HoldCompanyKey(db, number);
        data::Query held(db, QStringLiteral("SELECT 1 FROM pkeys WHERE keyrec = :key AND userback IS NULL LIMIT 1"));
        held.bind("key", number).open();
        if (!held.eof()) {
            result = KeyRemoval::InUse;
            return;
        }
        data::Query del(db, QStringLiteral("DELETE FROM generics WHERE tranid = :id"));
        // Deletes by the `tranid` values locked above, so a row of the same number added since
        // then stays.
        for (const CompanyKey& row : rows)
            del.bind("id", row.tranid).execSql();
        t.commit();
        result = KeyRemoval::Removed;
    });
    return result;
}

namespace {

// Takes a query with its parameters bound but not yet opened. A NULL `daterec` becomes an invalid
// QDateTime, which the screen shows as an empty date.
std::vector<GivenKey> givenKeys(data::Query& q)
{
    q.open();
    std::vector<GivenKey> keys;
    for (data::Query& r : q.rows())
        keys.push_back({r.field("daterec").isNull() ? QDateTime() : r.field("daterec").asDateTime(),
                        r.field("keyrec").asString(), r.field("keydesc").asString(), r.field("keybranch").asString(),
                        r.field("userback").asString(), r.field("userrec").asString()});
    return keys;
}

} // namespace

// With `all` the condition on `userback` is left out, so keys already returned are listed among
// the held ones.
std::vector<GivenKey> KeysOf(data::Connection& db, const QString& holder, bool all)
{
    data::Query q(db, QStringLiteral("SELECT daterec, keyrec, keydesc, keybranch, userback, userrec FROM pkeys "
                                     "WHERE `user` = :holder%1 ORDER BY tranid")
                          .arg(all ? QString() : QStringLiteral(" AND userback IS NULL")));
    q.bind("holder", holder);
    return givenKeys(q);
}

std::vector<GivenKey> KeysMovedOn(data::Connection& db, const QString& holder, const QDate& day, bool back)
{
    // The day as the register has always counted it: after 00:01 and before 23:59.
    data::Query q(db, QStringLiteral("SELECT daterec, keyrec, keydesc, keybranch, userback, userrec FROM pkeys "
                                     "WHERE `user` = :holder AND %1 > :after AND %1 < :before ORDER BY tranid")
                          .arg(back ? QLatin1String("dateback") : QLatin1String("daterec")));
    // Both bounds are exclusive: a row stamped 00:01:01 counts and one stamped 23:59:00 does not.
    // With `back`, a key still out has a NULL `dateback`, which fails the comparisons, so it is
    // not listed as returned.
    q.bind("holder", holder).bind("after", QDateTime(day, QTime(0, 1))).bind("before", QDateTime(day, QTime(23, 59)));
    return givenKeys(q);
}

std::optional<GivenKey> GiveKey(data::Connection& db, const QString& holder, const QString& number,
                                const QString& user)
{
    std::optional<GivenKey> given;
    data::RunRefusedAgain(db, [&] {
        // The block may run more than once; whatever an earlier run left must not be returned when
        // this one gives nothing.
        given.reset();
        data::Transaction t(db, data::Transaction::Isolation::ReadCommitted);
        // A second workstation giving the same key waits here. Once it goes on, read committed
        // lets its test below see the row the first one wrote.
        const std::vector<CompanyKey> rows = HoldCompanyKey(db, number);
        if (rows.empty())
            return;
        const CompanyKey& key = rows.front();
        // Looks at this holder alone: another person's open row for the same number does not
        // prevent the give.
        data::Query held(db, QStringLiteral("SELECT 1 FROM pkeys WHERE `user` = :holder AND keyrec = :key "
                                            "AND userback IS NULL LIMIT 1"));
        held.bind("holder", holder).bind("key", number).open();
        if (!held.eof())
            return;
        data::Query add(db, QStringLiteral("INSERT INTO pkeys (`user`, daterec, userrec, keyrec, keydesc, keybranch) "
                                           "VALUES (:holder, CURRENT_TIMESTAMP, :user, :key, :desc, :branch)"));
        add.bind("holder", holder)
            .bind("user", user)
            .bind("key", number)
            .bind("desc", key.description)
            .bind("branch", key.branch)
            .execSql();
        t.commit();
        // Set after the commit, so a caller never gets a row that was not kept. The time stays
        // invalid, because the server filled it in and it is not read back.
        given = GivenKey{QDateTime(), number, key.description, key.branch, QString(), user};
    });
    return given;
}

// Closes all open rows of this holder and number, and changes nothing when there are none. The
// test on `userback` keeps the time and operator of earlier returns.
void ReceiveKey(data::Connection& db, const QString& holder, const QString& number, const QString& user)
{
    data::Query q(db, QStringLiteral("UPDATE pkeys SET dateback = CURRENT_TIMESTAMP, userback = :user "
                                     "WHERE `user` = :holder AND keyrec = :key AND userback IS NULL"));
    q.bind("user", user).bind("holder", holder).bind("key", number).execSql();
}

// A key drops out once a finding of this holder names it in `key1` within the day's bounds:
// checked at 10:00, it is gone for the rest of that day and listed again the next, if still held.
QStringList KeysToCheck(data::Connection& db, const QString& holder, const QDate& day)
{
    // The day as the register has always counted it: after 00:01 and before 23:59.
    data::Query q(db, QStringLiteral("SELECT p.keyrec FROM pkeys p WHERE p.`user` = :holder AND p.userback IS NULL "
                                     "AND NOT EXISTS (SELECT 1 FROM pkeyinf i WHERE i.keyhold = :holder "
                                     "AND i.key1 = p.keyrec AND i.infdate > :after AND i.infdate < :before) "
                                     "ORDER BY p.tranid"));
    q.bind("holder", holder)
        .bind("after", QDateTime(day, QTime(0, 1)))
        .bind("before", QDateTime(day, QTime(23, 59)))
        .open();
    QStringList keys;
    for (data::Query& r : q.rows())
        keys << r.field(0).asString();
    return keys;
}

// Branch and description are looked up inside the insert. COALESCE turns a missing match into an
// empty text, as for a holder without a `users` row or a number that is no longer in group 40, so
// the finding is still written.
void SaveKeyFinding(data::Connection& db, const QString& user, const QString& holder, const KeyFinding& finding)
{
    data::Query q(db, QStringLiteral(
        "INSERT INTO pkeyinf (`user`, infdate, keyhold, holdbranch, key1, key1desc, keycond1, irnr) VALUES "
        "(:user, CURRENT_TIMESTAMP, :holder, "
        "COALESCE((SELECT Branch FROM users WHERE `Name` = :holder ORDER BY tranid LIMIT 1), ''), :key, "
        "COALESCE((SELECT GenericDescriptionENG FROM generics WHERE GenGroupID = :grp "
        "AND GenericDescriptionAFR = :key ORDER BY tranid LIMIT 1), ''), :cond, :ir)"));
    q.bind("user", user)
        .bind("holder", holder)
        .bind("key", finding.number)
        .bind("grp", KeyGroup)
        .bind("cond", finding.condition)
        .bind("ir", finding.irnr)
        .execSql();
}

// The texts themselves are saved in `pkeyinf`, so a reworded entry no longer matches the rows
// written before. The first entry must stay the one that needs no IR number, since the screen
// compares with `first()`.
const QStringList& KeyConditions()
{
    static const QStringList conditions = {
        QStringLiteral("Key is present and is working"),
        QStringLiteral("Key is present but not working"),
        QStringLiteral("Key is not stamped"),
        QStringLiteral("Key is not present"),
        QStringLiteral("Key is damaged but working"),
        QStringLiteral("Key is damaged and not working"),
        QStringLiteral("Key requires attention but still works"),
        QStringLiteral("key requires attention and not working"),
    };
    return conditions;
}

} // namespace fleet
