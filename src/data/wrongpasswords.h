#pragma once

#include <QtGlobal>

namespace data {

class Connection;

/**
 * Wrong passwords typed in a row at login for the operator `tranid` (one
 * login name: `users`.`Code` is unique), from every workstation, kept by
 * the server in the operator's row (`wrongpasswords`, and `lastwrong`, the
 * time of the last one): a restart of the program or another workstation
 * goes on from the count.
 */
int WrongPasswordsInARow(Connection& db, qint64 tranid);

/** Counts one more wrong password, in one statement: two workstations at once both count. */
void CountWrongPassword(Connection& db, qint64 tranid);

/** A right password: the count starts again from nothing. */
void ForgetWrongPasswords(Connection& db, qint64 tranid);

} // namespace data
