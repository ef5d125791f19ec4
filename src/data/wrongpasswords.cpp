/*
 * Keeps two kinds of count of failed logins on the server: one in the operator's own `users` row,
 * one for unknown names in a `loginguesses` row picked by a hash of the name. Each change is one
 * statement that adds on the server, so no count is read first and written back. The hash depends
 * on the LoginNameColumn passed in: counting and reading must be given the same one, or they may
 * look at different rows.
 */
#include "data/wrongpasswords.h"

#include "data/query.h"

#include <QRegularExpression>

namespace data {

int WrongPasswordsInARow(Connection& db, qint64 tranid)
{
    Query q(db, QStringLiteral("SELECT wrongpasswords FROM users WHERE tranid = :id"));
    q.bind("id", tranid).open();
    return q.eof() ? 0 : q.field("wrongpasswords").asInt();
}

void CountWrongPassword(Connection& db, qint64 tranid)
{
    Query q(db, QStringLiteral("UPDATE users SET wrongpasswords = wrongpasswords + 1, lastwrong = CURRENT_TIMESTAMP "
                               "WHERE tranid = :id"));
    q.bind("id", tranid).execSql();
}

void ForgetWrongPasswords(Connection& db, qint64 tranid)
{
    // The second condition leaves a row already at 0 untouched, so a login without earlier
    // mistakes changes nothing. The time in lastwrong stays.
    Query q(db, QStringLiteral("UPDATE users SET wrongpasswords = 0 WHERE tranid = :id AND wrongpasswords <> 0"));
    q.bind("id", tranid).execSql();
}

LoginNameColumn LoginNameColumn::read(Connection& db)
{
    Query q(db, QStringLiteral("SELECT TABLE_NAME AS t, CHARACTER_MAXIMUM_LENGTH AS length, CHARACTER_SET_NAME AS cs, "
                               "COLLATION_NAME AS coll FROM information_schema.COLUMNS "
                               "WHERE TABLE_SCHEMA = DATABASE() AND ((TABLE_NAME = 'users' AND COLUMN_NAME = 'Code') "
                               "OR (TABLE_NAME = 'accesslog' AND COLUMN_NAME = 'User'))"));
    q.open();
    // Starts from the struct's defaults, which stand for whatever the query does not return or
    // returns unusable.
    LoginNameColumn c;
    // Named into the hash's statement: only a name the server itself could give.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_]+$"));
    for (; !q.eof(); q.next()) {
        const int length = q.field("length").asInt();
        if (q.field("t").asString().compare(QLatin1String("accesslog"), Qt::CaseInsensitive) == 0) {
            if (length > 0)
                c.auditLength = length;
            continue;
        }
        if (length > 0)
            c.length = length;
        const QString cs = q.field("cs").asString(), coll = q.field("coll").asString();
        // Taken as a pair or not at all: a collation belongs to one character set, and one read
        // beside one default could make the COLLATE fail.
        if (name.match(cs).hasMatch() && name.match(coll).hasMatch()) {
            c.characterSet = cs;
            c.collation = coll;
        }
    }
    return c;
}

namespace {

// Buckets run from 0 to 4095. Another number here would send names to other buckets, away from the
// counts already stored.
constexpr int kGuessRows = 4096;

// The row of a typed name: its sort weight under the column's collation,
// padded to the column's length as the column compares (trailing blanks do
// not count), hashed.
QString guessRow(const LoginNameColumn& c)
{
    return QStringLiteral("MOD(CRC32(WEIGHT_STRING(CONVERT(:name USING %1) COLLATE %2 AS CHAR(%3))), %4)")
        .arg(c.characterSet, c.collation)
        .arg(c.length)
        .arg(kGuessRows);
}

} // namespace

int WrongGuessesInARow(Connection& db, const LoginNameColumn& column, const QString& typedName)
{
    Query q(db, QStringLiteral("SELECT wrongpasswords FROM loginguesses WHERE bucket = ") + guessRow(column));
    q.bind("name", typedName).open();
    return q.eof() ? 0 : q.field("wrongpasswords").asInt();
}

void CountWrongGuess(Connection& db, const LoginNameColumn& column, const QString& typedName)
{
    // The first wrong guess in a bucket inserts the row with 1, later ones raise it. This relies
    // on a unique key on bucket: without it each guess would add a row of its own.
    Query q(db, QStringLiteral("INSERT INTO loginguesses (bucket, wrongpasswords, lastwrong) VALUES (")
                    + guessRow(column)
                    + QStringLiteral(", 1, CURRENT_TIMESTAMP) ON DUPLICATE KEY UPDATE "
                                     "wrongpasswords = wrongpasswords + 1, lastwrong = CURRENT_TIMESTAMP"));
    q.bind("name", typedName).execSql();
}

} // namespace data
