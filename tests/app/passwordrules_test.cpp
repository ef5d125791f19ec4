/*
 * Checks the rules a new password has to pass and the expiry date it is given. A helper fills a
 * candidate with one operator's fixed data, the tests vary the password, the codes or an earlier
 * password, and the flags of the result tell which message would show. Earlier passwords come in
 * two forms: a hash, which can match only as a whole, and typed text from an older database, which
 * is compared place by place. A second retyping that differs or a password that is too short ends
 * the check before the characters are counted.
 */
#include "app/passwordrules.h"

#include "data/password.h"

#include <gtest/gtest.h>

namespace {

// The operator "jdoe" logged in with "Abc12xyz"; an older password is
// stored as the hash of "Old99pass".
const QString kCurrent = QStringLiteral("Abc12xyz");

// Hashed on the first call and kept, so later candidates share the same stored value.
const QString& oldHash()
{
    static const QString h = data::password::hash(QStringLiteral("Old99pass"));
    return h;
}
// The stored form of kCurrent; the candidate carries the plain text as well, because counting
// places in common needs it.
const QString& currentHash()
{
    static const QString h = data::password::hash(kCurrent);
    return h;
}

// The code boxes are left at their defaults, which means hidden and unchecked, so a test that
// needs them has to switch them on itself.
app::PasswordCandidate candidate(const QString& p, const QString& retyped)
{
    app::PasswordCandidate c;
    c.newPassword = p;
    c.retyped = retyped;
    c.loginName = QStringLiteral("jdoe");
    c.currentPassword = kCurrent;
    c.PassW = currentHash();
    c.prevpassw2 = oldHash();
    return c;
}

// The outcomes exclude one another in the table: a case expects exactly one of the four flags to
// be set.
enum class Shows { Accepted, NotSame, MustContain, Almost };

struct Case
{
    const char* password;
    const char* retyped; // null: typed the same
    Shows shows;
    const char* why;
};

// Places in common are counted position by position. Against "Abc12xyz", "Abq12qqq" shares A, b, 1
// and 2, which makes four and is refused, while "Abq9q8qq" shares just A and b and passes. The
// counting rows sit on both sides of their limits: four characters fail and five pass, one digit
// fails and two pass.
const Case kCases[] = {
    {"Zq7x9w", "Zq7x9W", Shows::NotSame, "retyped differently"},
    {"ab12", nullptr, Shows::MustContain, "four characters"},
    {"7x9yz", nullptr, Shows::Accepted, "five characters, two digits"},
    {"abcdef", nullptr, Shows::MustContain, "no digits"},
    {"12345", nullptr, Shows::MustContain, "no letters"},
    {"ab1cde", nullptr, Shows::MustContain, "one digit"},
    {"LoVe12ab", nullptr, Shows::Almost, "begins LOVE in any case"},
    {"mAr12xy", nullptr, Shows::Almost, "begins with a month in any case"},
    {"GoD77zz", nullptr, Shows::Almost, "begins GOD"},
    {"vlm88qq", nullptr, Shows::Almost, "begins VLM"},
    {"01ab23", nullptr, Shows::Almost, "begins 01"},
    {"ab23x01", nullptr, Shows::Almost, "ends 01"},
    {"x9jan8y", nullptr, Shows::Almost, "contains jan"},
    {"x9JAN8y", nullptr, Shows::Accepted, "JAN in capitals inside"},
    {"qjdoe42", nullptr, Shows::Almost, "contains the login name"},
    {"qJDOE42", nullptr, Shows::Accepted, "the login name in other case"},
    {"Abq12qqq", nullptr, Shows::Almost, "four places in common with the current password"},
    {"Abq9q8qq", nullptr, Shows::Accepted, "two places in common with the current password"},
    {"Abc12xyz", nullptr, Shows::Almost, "the current password again"},
    {"Old99pass", nullptr, Shows::Almost, "an earlier password again (its hash verifies)"},
    {"Old99pasz", nullptr, Shows::Accepted, "near an earlier password: a hash can only match exactly"},
};

TEST(PasswordRulesTest, CandidatesShowTheirMessages)
{
    for (const Case& k : kCases) {
        SCOPED_TRACE(k.why);
        const QString p = QString::fromLatin1(k.password);
        const app::PasswordCheck r = app::CheckNewPassword(candidate(p, k.retyped ? QString::fromLatin1(k.retyped) : p));
        // All four flags are compared, so a case also fails when a second message appears beside
        // the expected one.
        EXPECT_EQ(r.accepted, k.shows == Shows::Accepted);
        EXPECT_EQ(r.notSame, k.shows == Shows::NotSame);
        EXPECT_EQ(r.mustContain, k.shows == Shows::MustContain);
        EXPECT_EQ(r.almostMatches, k.shows == Shows::Almost);
    }
}

TEST(PasswordRulesTest, EveryForbiddenBeginningAndContentIsRefused)
{
    for (const char* start : {"GOD", "SEX", "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT",
                              "NOV", "DEC", "OKT", "DES", "VLM", "QRL", "TES"}) {
        SCOPED_TRACE(start);
        // The added "48q" brings the length to six with two digits, so the counting rules are met
        // and the beginning is left to decide. Lower case is used to show that beginnings are
        // matched in any case.
        const QString p = QString::fromLatin1(start).toLower() + QStringLiteral("48q");
        EXPECT_TRUE(app::CheckNewPassword(candidate(p, p)).almostMatches);
    }
    for (const char* inside : {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec",
                               "okt", "des", "15", "16", "17"}) {
        SCOPED_TRACE(inside);
        const QString p = QStringLiteral("Zw8") + QString::fromLatin1(inside) + QStringLiteral("4k");
        EXPECT_TRUE(app::CheckNewPassword(candidate(p, p)).almostMatches);
        const QString capitals = QStringLiteral("Zw8") + QString::fromLatin1(inside).toUpper() + QStringLiteral("4k");
        // Upper case changes letters but not digits: "Zw8JAN4k" no longer contains "jan" and is
        // accepted, while "Zw8154k" stays as it was and is still refused.
        EXPECT_EQ(app::CheckNewPassword(candidate(capitals, capitals)).accepted, !QChar(inside[0]).isDigit());
    }
}

TEST(PasswordRulesTest, RuleLinesTakeAColourOnlyWhenTheCountIsReached)
{
    // Four characters stop the check before letters and digits are counted, so the rule lines keep
    // their colour. "abcdefg" below is long enough to be counted, has no digits and turns them
    // red.
    app::PasswordCheck shortOne = app::CheckNewPassword(candidate("a1b2", "a1b2"));
    EXPECT_FALSE(shortOne.ruleLinesChecked);
    app::PasswordCheck different = app::CheckNewPassword(candidate("a1b2c3", "a1b2c4"));
    EXPECT_FALSE(different.ruleLinesChecked);
    app::PasswordCheck noDigits = app::CheckNewPassword(candidate("abcdefg", "abcdefg"));
    EXPECT_TRUE(noDigits.ruleLinesChecked);
    EXPECT_TRUE(noDigits.ruleLinesRed);
    // A forbidden beginning is still counted, and its lines turn black.
    app::PasswordCheck love = app::CheckNewPassword(candidate("love12ab", "love12ab"));
    EXPECT_TRUE(love.ruleLinesChecked);
    EXPECT_FALSE(love.ruleLinesRed);
    EXPECT_TRUE(love.almostMatches);
}

TEST(PasswordRulesTest, CodeBoxesNeedFourCharactersOnlyWhenShown)
{
    // One candidate is altered step by step, so each check builds on the values set before it. The
    // password itself is acceptable throughout, until the last step replaces it.
    app::PasswordCandidate c = candidate("7x9yzq", "7x9yzq");
    c.alarmCode = QStringLiteral("12");
    c.safeCode1 = QStringLiteral("1");
    EXPECT_TRUE(app::CheckNewPassword(c).accepted) << "hidden boxes are not checked";
    c.alarmCodeShown = true;
    const app::PasswordCheck shortAlarm = app::CheckNewPassword(c);
    EXPECT_FALSE(shortAlarm.accepted);
    EXPECT_TRUE(shortAlarm.codesTooShort);
    EXPECT_FALSE(shortAlarm.almostMatches) << "the password history is not what failed";
    c.alarmCode = QStringLiteral("1234");
    // safeCode1 still holds a single character here, but its box is hidden and so does not count.
    EXPECT_TRUE(app::CheckNewPassword(c).accepted);
    c.safeCodesShown = true;
    c.safeCode1 = QStringLiteral("5678");
    // The first safe code is now long enough, so the three characters of the second are what
    // fails.
    c.safeCode2 = QStringLiteral("567");
    EXPECT_TRUE(app::CheckNewPassword(c).codesTooShort);
    EXPECT_FALSE(app::CheckNewPassword(c).almostMatches);
    // A forbidden password with short codes names both.
    c.newPassword = c.retyped = QStringLiteral("love12ab");
    const app::PasswordCheck both = app::CheckNewPassword(c);
    EXPECT_TRUE(both.codesTooShort);
    EXPECT_TRUE(both.almostMatches);
}

TEST(PasswordRulesTest, AnOlderDatabasesTypedPasswordsAreComparedPlaceByPlace)
{
    app::PasswordCandidate c = candidate("Wint3r9x", "Wint3r9x");
    // Plain text this time, not a hash. "Wint3r9x" and "Wxnt3y00" agree in W, n, t and 3, four
    // places, and are refused; the next value agrees in W and 3 alone and passes.
    c.prevpassw3 = QStringLiteral("Wxnt3y00");
    EXPECT_TRUE(app::CheckNewPassword(c).almostMatches);
    c.prevpassw3 = QStringLiteral("Wxxx3y00");
    EXPECT_TRUE(app::CheckNewPassword(c).accepted);
}

// The day is cut to 28, a day that exists in every month, so 31 December gives 28 January and 29
// January gives 28 February even in the leap year 2024. The text pads the month just when the year
// rolls over, "2025/01/9" against "2024/4/5", and leaves the day unpadded.
TEST(PasswordRulesTest, ExpiryIsAMonthOnNeverAfterThe28th)
{
    const struct
    {
        QDate today;
        const char* text;
    } cases[] = {
        {QDate(2024, 12, 15), "2025/01/15"}, {QDate(2024, 12, 31), "2025/01/28"},
        {QDate(2024, 1, 29), "2024/2/28"},   {QDate(2024, 11, 30), "2024/12/28"},
        {QDate(2024, 3, 5), "2024/4/5"},     {QDate(2024, 12, 9), "2025/01/9"},
        {QDate(2024, 10, 28), "2024/11/28"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(app::NewExpiryText(c.today), QString::fromLatin1(c.text));
        EXPECT_EQ(app::NewExpiry(c.today), QDate::fromString(QString::fromLatin1(c.text), QStringLiteral("yyyy/M/d")));
        // Two invalid dates compare equal, so without this line a text that failed to parse could
        // hide an invalid result in the check above.
        EXPECT_TRUE(app::NewExpiry(c.today).isValid());
    }
}

} // namespace
