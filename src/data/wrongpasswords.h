#pragma once

#include <QString>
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

/**
 * The login name column `users`.`Code` as the database holds it: its
 * length in characters and how it compares names (character set and
 * collation), with the length of `accesslog`.`User`, where the names typed
 * at login are written.
 */
struct LoginNameColumn
{
    int length = 60;
    QString characterSet = QStringLiteral("utf8mb4");
    QString collation = QStringLiteral("utf8mb4_general_ci");
    int auditLength = 100;

    static LoginNameColumn read(Connection& db);
};

/**
 * Wrong passwords typed in a row at login for a name that matches no
 * operator, from every workstation: counted per name as the login name
 * column compares names (so "BOB", "bob " and "bób" count as one), in
 * `loginguesses`, whose rows are a hash of the name: however many names
 * are tried, the table holds at most a few thousand rows. Names that share
 * a row share its count.
 */
int WrongGuessesInARow(Connection& db, const LoginNameColumn& column, const QString& typedName);

/** Counts one more wrong password for a name that matches no operator, in one statement. */
void CountWrongGuess(Connection& db, const LoginNameColumn& column, const QString& typedName);

} // namespace data
