#pragma once

#include <QDate>
#include <QString>

namespace app {

/** What the password change checks a new password against. */
struct PasswordCandidate
{
    QString newPassword;  ///< `Newpass`
    QString retyped;      ///< `NewPass1`
    QString loginName;    ///< the login name typed on the login panel
    /**
     * The password typed at login, which is the current one. The stored
     * `PassW` is a hash, so the "same characters in the same places" rule is
     * tested against this text.
     */
    QString currentPassword;
    // The operator's stored passwords as read from `users` (hashes, or the
    // typed text of an older database).
    QString prevpassw;
    QString prevpassw2;
    QString PassW;
    QString prevpassw3;
    // The branch code boxes, when the panel shows them.
    bool alarmCodeShown = false;
    QString alarmCode;
    bool safeCodesShown = false;
    QString safeCode1;
    QString safeCode2;
};

/** The outcome of one press of OK: which messages show and how the rule lines are coloured. */
struct PasswordCheck
{
    bool accepted = false;
    bool notSame = false;       ///< "These passwords must be the same."
    bool mustContain = false;   ///< "Must contain 2 numbers and 2 letters."
    bool almostMatches = false; ///< "This password allmost matches ..." and "Please try a different password !"
    bool codesTooShort = false; ///< a branch code box shown holds fewer than 4 characters
    bool ruleLinesChecked = false; ///< the digit and letter count was reached: the rule lines take a colour
    bool ruleLinesRed = false;  ///< fewer than 2 digits or 2 letters (only when ruleLinesChecked)
};

/** Positions, from the first to the end of the shorter text, at which a and b hold the same character (case counts). */
int SamePositions(const QString& a, const QString& b);

/**
 * The rules of a new password, in their order: retyped the same, at least 5
 * characters, none of the forbidden beginnings, contents and endings, not
 * containing the login name, the code boxes filled, 2 digits and 2 other
 * characters, and not (almost) one of the stored passwords: 3 or more
 * characters in the same places as the current password, or exactly one of
 * the three previous ones (verified against their hashes).
 */
PasswordCheck CheckNewPassword(const PasswordCandidate& c);

/**
 * The expiry of a password changed on `today`, as the panel writes it: one
 * month on, on the same day ("2024/4/15"; in December the next year and
 * "/01/", "2025/01/15"), month and day without leading zeros, a day above 28
 * written "28".
 */
QString NewExpiryText(const QDate& today);

/** NewExpiryText as a date. */
QDate NewExpiry(const QDate& today);

} // namespace app
