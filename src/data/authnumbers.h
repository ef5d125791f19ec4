#pragma once

#include <QString>

namespace data {

class Connection;

/** The tables of one-time authorisation numbers. */
enum class AuthTable {
    premauth,   ///< wrong-amount receipts; spare while `user` is "None"
    bfauth,     ///< bank-fee receipts; spare while `user` is "None"
    newmemauth, ///< new-member age overrides; spare while `user` is null
    tombauth,   ///< no-stock tombstone orders; spare while `used` is "N"
};

/** The table's name. */
QString authTableName(AuthTable table);

/** What the use of a number records. */
struct AuthUse
{
    QString user;   ///< the operator's login name
    QString branch; ///< the operator's branch
    QString lidno;  ///< premauth, bfauth: the member number of the receipt
    QString amount; ///< premauth, bfauth: the amount receipted
    QString idno;   ///< newmemauth: the applicant's identity number
};

/**
 * Spends a spare number: one conditional update that writes the use (and
 * `dateused`, the server's timestamp) into the row whose `authno` is the
 * number, only while that row is still spare. True when exactly this call
 * spent it; false for a number that is used, unknown or not six digits.
 * Two workstations spending one number at the same moment: one of them wins.
 * A tombauth number records no use: `used` becomes "Y" and `use` is ignored.
 */
bool SpendAuthNumber(Connection& db, AuthTable table, const QString& authno, const AuthUse& use);

} // namespace data
