#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace data {
class Connection;
}

namespace app {

/**
 * The branch alarm codes and safe codes. They are secrets: kept in their own
 * table `branchcodes`, each sealed with the edition's key `BranchCodesKey`
 * (libsodium secretbox, a 32-byte key written as base64), and read only by
 * the screen that shows them. The audit log says which codes were changed
 * for which branch, never the codes.
 */
namespace branchcodes {

/** The newest codes of one branch; empty texts and invalid dates where none were given. */
struct Codes
{
    QString alarmCode;
    QDateTime alarmDate;  ///< when the alarm code was given (server time)
    QString alarmBy;      ///< the operator who gave it
    QString safeCode1;
    QString safeCode2;
    QDateTime safeDate;
    QString safeBy;
};

/** A new random key, as base64 text for `BranchCodesKey`. */
QString generateKey();

/** Whether key is a well-formed key. */
bool isKey(const QString& key);

/**
 * Keeps a new alarm code for the branch, given by the operator user (the
 * operator's name). Throws std::runtime_error when key is not a key.
 */
void StoreAlarmCode(data::Connection& db, const QString& key, const QString& branch, const QString& user,
                    const QString& code);

/** Keeps the two new safe codes of the branch; as StoreAlarmCode. */
void StoreSafeCodes(data::Connection& db, const QString& key, const QString& branch, const QString& user,
                    const QString& code1, const QString& code2);

/**
 * The newest alarm code and the newest safe codes of the branch. Throws
 * std::runtime_error when key is not a key or a row does not open with it
 * (a row sealed with another key, or altered).
 */
Codes ReadNewest(data::Connection& db, const QString& key, const QString& branch);

/**
 * The two newest alarm codes of the branch named in full, newest first
 * (fewer when fewer were given). Throws as ReadNewest.
 */
QStringList ReadLatestAlarmCodes(data::Connection& db, const QString& key, const QString& branch);

} // namespace branchcodes
} // namespace app
