#pragma once

#include <QDate>
#include <QString>

namespace data {

class Connection;

/**
 * Operators' passwords. `users`.`PassW` and `prevpassw` to `prevpassw3`
 * hold salted Argon2id hash strings (libsodium, interactive limits: 64 MiB
 * and two passes, some 60 ms per hash or check on a current server's core,
 * bench_passwordcheck), never the typed text. A
 * typed password is never logged, shown or put into a message.
 */
namespace password {

/** Hashes a typed password for storing (a new random salt each time). */
QString hash(const QString& typed);

/**
 * Makes hash() use libsodium's least work and memory from now on, for the
 * test programs, which make hundreds of hashes. A hash string carries its
 * own limits, so verify() is unchanged. The program never calls it.
 */
void useLeastCostForTests();

/** Whether a stored value is one of our hash strings, as opposed to a typed password of an older database. */
bool isHash(const QString& stored);

/** How a typed password compares with a stored value. */
enum class Check {
    Wrong,       ///< does not match (an empty stored value never matches)
    Right,       ///< matches the stored hash
    RightPlain,  ///< matches a stored typed password exactly: rewrite it as a hash
};

/**
 * Compares a typed password with a stored value: a hash is verified; a value
 * that is no hash (a typed password of an older database) must equal the
 * typed text exactly, letter case included.
 */
Check verify(const QString& stored, const QString& typed);

/**
 * Spends the time of one check of a typed password against a hash, for a
 * login name that matches no operator and an operator whose stored password
 * is no hash: their answer comes no sooner than a wrong password's. The
 * first call makes the hash it checks against (the same work as one check).
 */
void spendOneCheck(const QString& typed);

/**
 * How many Argon2 hashes and checks this process has made (hash(), verify()
 * of a hash, spendOneCheck()): the work a login did, which the tests compare
 * between the ways a login is refused.
 */
unsigned long long hashingsDone();

/** True unless verify() gives Wrong. */
bool matches(const QString& stored, const QString& typed);

} // namespace password

/**
 * Checks the password typed at login against the `PassW` just read from the
 * operator's row (key `tranid`), with the work of one check against a hash
 * whatever the row holds. When the row still holds the typed text of an
 * older database and it matches, the row's `PassW` is rewritten as a hash
 * at once. Returns whether the password is right.
 */
bool CheckOperatorPassword(Connection& db, qint64 tranid, const QString& storedPassW, const QString& typed);

/**
 * Gives the operators named `name` a new password (stored as a hash) and the
 * expiry `expire` (a past date forces a change at the next login). Returns
 * the rows matched.
 */
qint64 SetOperatorPassword(Connection& db, const QString& name, const QString& typed, const QDate& expire);

/**
 * Stores a changed password for the operator whose login name is `code`:
 * the previous passwords move down one place (`PassW` to `prevpassw`,
 * `prevpassw` to `prevpassw2`, `prevpassw2` to `prevpassw3`), `PassW` takes
 * the hash of `typed` and `Expire` the new expiry, in one statement. Returns
 * the rows matched.
 */
qint64 ChangeOperatorPassword(Connection& db, const QString& code, const QString& typed, const QDate& expire);

} // namespace data
