/*
 * Decides whether a new password may be taken and works out when it expires. CheckNewPassword
 * works in stages and returns at the first that fails: the retyped text, the length, the digits
 * and letters, then the code lengths together with forbidden patterns and earlier passwords.
 * Likeness to a plain-text password is counted place by place by SamePositions. The expiry is
 * built as text first, and the date is parsed from that text.
 */
#include "app/passwordrules.h"

#include "data/password.h"

#include <QStringList>

namespace app {

namespace {

// Beginnings compared upper-cased; contents and endings with case.
const char* const ForbiddenStarts[] = {"GOD", "SEX", "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG",
                                       "SEP", "OCT", "NOV", "DEC", "OKT", "DES", "VLM", "QRL", "TES"};
const char* const ForbiddenContents[] = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep",
                                         "oct", "nov", "dec", "okt", "des", "15",  "16",  "17"};

// One hit is enough to refuse: "Oct77ab" falls by its start, "ab15xy" by the "15" inside it.
bool forbidden(const PasswordCandidate& c)
{
    const QString& p = c.newPassword;
    bool refused = false;
    const QString start3 = p.left(3).toUpper();
    for (const char* s : ForbiddenStarts)
        refused |= start3 == QLatin1String(s);
    refused |= p.left(4).toUpper() == QLatin1String("LOVE");
    refused |= p.startsWith(QLatin1String("01"));
    for (const char* s : ForbiddenContents)
        refused |= p.contains(QLatin1String(s), Qt::CaseSensitive);
    // contains() is true for an empty string, so without the isEmpty test a missing login name
    // would refuse every password.
    refused |= !c.loginName.isEmpty() && p.contains(c.loginName, Qt::CaseSensitive);
    refused |= p.endsWith(QLatin1String("01"));
    return refused;
}

bool codesTooShort(const PasswordCandidate& c)
{
    return (c.alarmCodeShown && c.alarmCode.size() < 4)
        || (c.safeCodesShown && (c.safeCode1.size() < 4 || c.safeCode2.size() < 4));
}

bool tooClose(const QString& candidate, const QString& plain)
{
    // "abc12" against "abd19" agrees in the first, second and fourth places, which makes 3 and is
    // too close.
    return !plain.isEmpty() && SamePositions(candidate, plain) >= 3;
}

// A stored password: one of ours is a hash and can only be matched exactly;
// the typed text of an older database is compared place by place.
bool matchesStored(const QString& candidate, const QString& stored)
{
    if (stored.isEmpty())
        return false;
    if (!data::password::isHash(stored))
        return tooClose(candidate, stored);
    return data::password::verify(stored, candidate) != data::password::Check::Wrong;
}

bool almostPrevious(const PasswordCandidate& c)
{
    const QString& p = c.newPassword;
    // The current one first: it costs no hash.
    if (data::password::isHash(c.PassW) || c.PassW.isEmpty()) {
        // `PassW` is a hash or empty here, so the comparison needs the plain text in
        // `currentPassword`; when that is empty too, tooClose returns false.
        if (tooClose(p, c.currentPassword))
            return true;
    } else if (tooClose(p, c.PassW)) {
        return true;
    }
    for (const QString* s : {&c.prevpassw, &c.prevpassw2, &c.prevpassw3})
        if (matchesStored(p, *s))
            return true;
    return false;
}

} // namespace

int SamePositions(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    int same = 0;
    for (qsizetype i = 0; i < n; ++i)
        same += a.at(i) == b.at(i) ? 1 : 0;
    return same;
}

PasswordCheck CheckNewPassword(const PasswordCandidate& c)
{
    PasswordCheck r;
    const QString& p = c.newPassword;
    if (p != c.retyped) {
        r.notSame = true;
        return r;
    }
    if (p.size() < 5) {
        r.mustContain = true;
        return r;
    }
    const bool refusedByPattern = forbidden(c);
    int digits = 0;
    for (QChar ch : p)
        digits += (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) ? 1 : 0;
    // Anything but 0 to 9 counts as a letter: "ab-12" has 2 digits and 3 letters.
    const int letters = int(p.size()) - digits;
    r.ruleLinesChecked = true;
    r.ruleLinesRed = digits < 2 || letters < 2;
    if (r.ruleLinesRed) {
        r.mustContain = true;
        return r;
    }
    // Short codes have a message of their own: the password history is not what failed.
    r.codesTooShort = codesTooShort(c);
    r.almostMatches = refusedByPattern || (!r.codesTooShort && almostPrevious(c));
    if (r.codesTooShort || r.almostMatches)
        return r;
    r.accepted = true;
    return r;
}

QString NewExpiryText(const QDate& today)
{
    // December rolls into January of the next year: 2024-12-15 gives "2025/01/15". 2025-01-31
    // first gives "2025/2/31"; a day above 28 has two digits, so cutting two characters removes
    // just the day and leaves "2025/2/28".
    QString text = today.month() == 12
                       ? QStringLiteral("%1/01/%2").arg(today.year() + 1).arg(today.day())
                       : QStringLiteral("%1/%2/%3").arg(today.year()).arg(today.month() + 1).arg(today.day());
    // Every month has a 28th.
    if (today.day() > 28)
        text = text.left(text.size() - 2) + QStringLiteral("28");
    return text;
}

QDate NewExpiry(const QDate& today)
{
    return QDate::fromString(NewExpiryText(today), QStringLiteral("yyyy/M/d"));
}

} // namespace app
