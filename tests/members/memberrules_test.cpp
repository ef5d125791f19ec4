/*
 * Checks the member rules as plain functions of text, numbers and dates, with no database or
 * screen. Most tests run a table of inputs on both sides of a limit and name the failing input in
 * the message. The rules lean on each other through text: the age that dependantAgeText writes is
 * what childAgeAlert reads, and a formatted member number has to have a length that isLookupLength
 * accepts. A change to a text's form can therefore break a rule that reads it.
 */
#include "members/memberrules.h"

#include <gtest/gtest.h>

using namespace members;

// Only the length decides: "abcdefgh" passes, while 7, 9, 11 and 13 characters fail.
TEST(MemberNumber, OnlyEightAndTwelveCharactersAreLookedUp)
{
    for (const char* text : {"", "000", "1234567", "123456789", "12345678901", "1234567890123"})
        EXPECT_FALSE(isLookupLength(QString::fromLatin1(text))) << text;
    for (const char* text : {"00001234", "F90000000012", "abcdefgh"})
        EXPECT_TRUE(isLookupLength(QString::fromLatin1(text))) << text;
}

// One capital "P" is taken off, and only when something follows it: "PP1" gives "P1" and "P"
// stays.
TEST(MemberNumber, CardPrefix)
{
    struct Case { const char* in; const char* out; };
    for (const Case& c : std::initializer_list<Case>{
             {"P00001234", "00001234"}, {"P", "P"}, {"p00001234", "p00001234"}, {"PP1", "P1"}, {"", ""},
             {"00001234", "00001234"}})
        EXPECT_EQ(withoutCardPrefix(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
    EXPECT_TRUE(emptiesMemberBox("P"));
    EXPECT_TRUE(emptiesMemberBox("p"));
    EXPECT_TRUE(emptiesMemberBox(" "));
    EXPECT_FALSE(emptiesMemberBox("  "));
    EXPECT_FALSE(emptiesMemberBox("P1"));
}

// Numbers are padded to 8 digits, or to 11 with the first flag, and longer ones are not cut. The
// "F" makes 11 digits into the 12 characters that a lookup accepts.
TEST(MemberNumber, Forms)
{
    EXPECT_EQ(formatMemberNumber(1234), "00001234");
    EXPECT_EQ(formatMemberNumber(123456789), "123456789");
    EXPECT_EQ(formatMemberNumber(1234, true), "00000001234");
    EXPECT_EQ(formatMemberNumber(90000000012LL, true, true), "F90000000012");
    EXPECT_EQ(formatMemberNumber(1234, false, true), "00001234"); // no "F" outside the hospital group
}

TEST(Status, InForceSets)
{
    // Code 4 is where the two sets differ: in force for imports but not for the screens. Codes are
    // compared as text, so "03" is not "3".
    struct Case { const char* code; bool screens; bool imports; };
    for (const Case& c : std::initializer_list<Case>{{"3", true, true}, {"4", false, true}, {"6", false, false},
                                                     {"7", false, false}, {"8", true, true}, {"9", true, true},
                                                     {"", false, false}, {"03", false, false}})
    {
        EXPECT_EQ(policyInForce(QString::fromLatin1(c.code)), c.screens) << c.code;
        EXPECT_EQ(policyInForceForImport(QString::fromLatin1(c.code)), c.imports) << c.code;
    }
    for (const char* w : {"ACTIVE", "Active", "active", "RE-JOINED", "Re-Joined"})
        EXPECT_TRUE(dependantInForce(QString::fromLatin1(w))) << w;
    // Case is ignored but blanks are not, so "ACTIVE " is not in force.
    for (const char* w : {"SUSPENDED", "FULLY PAID UP", "CANCELLED", "DECEASED", "", "ACTIVE "})
        EXPECT_FALSE(dependantInForce(QString::fromLatin1(w))) << w;
}

TEST(Status, OnlyOneReadsAsMale)
{
    EXPECT_EQ(genderText("1"), "Male");
    for (const char* s : {"0", "2", "", "M", " 1"})
        EXPECT_EQ(genderText(QString::fromLatin1(s)), "Female") << s;
}

TEST(Alerts, ShortTextsReadAsPadded)
{
    const QString nine = QStringLiteral("YNYNYNYNY");
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(alertRaised(nine, k), k % 2 == 1) << k;
    // Positions count from 1. Positions 6 to 9 lie beyond this text and must read as not raised.
    const QString five = QStringLiteral("NNNNY");
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(alertRaised(five, k), k == 5) << k;
    for (int k = 0; k <= 10; ++k)
        EXPECT_FALSE(alertRaised(QString(), k)) << k;
    // The tenth character is "Y" but positions end at 9.
    EXPECT_FALSE(alertRaised(QStringLiteral("YYYYYYYYYY"), 10));
    EXPECT_FALSE(alertRaised(QStringLiteral("y"), 1)); // only "Y" raises
}

TEST(Age, DependantTextsAtTheirBounds)
{
    const QDate today(2024, 3, 15);
    // The decimals shrink as the age grows: four below 0.1, three up to 10, two up to 100, then
    // one. Since the rest is cut, 7524 days (20.5996) give 20.59 and 7525 (20.602) give 20.60, the
    // text at which the child alert starts.
    struct Case { qint64 days; const char* text; };
    // days / 365.25, cut: 36525 days are exactly 100 years.
    for (const Case& c : std::initializer_list<Case>{
             {36525, "100.0"}, {37443, "102.5"}, {36524, " 99.99"}, {7524, " 20.59"}, {7525, " 20.60"},
             {7671, " 21.00"}, {3653, " 10.00"}, {3652, " 9.998"}, {2050, " 5.612"}, {366, " 1.002"},
             {365, " 0.999"}, {186, " 0.509"}, {37, " 0.101"}, {36, " 0.0985"}, {19, " 0.0520"}, {0, " 0.0000"}})
        EXPECT_EQ(dependantAgeText(today.addDays(-c.days), today), QString::fromLatin1(c.text)) << c.days;
    EXPECT_EQ(dependantAgeText(today.addDays(3), today), " 0.0000"); // born after today
}

TEST(Age, MemberTextHasTwoDecimals)
{
    const QDate today(2024, 3, 15);
    struct Case { qint64 days; const char* text; };
    // Years are filled to two digits with a zero, not a blank. 2575 days are 7.04997 years, shown
    // as 07.04 because the rest is cut.
    for (const Case& c : std::initializer_list<Case>{
             {16572, "45.37"}, {37443, "102.51"}, {36525, "100.00"}, {2575, "07.04"}, {0, "00.00"}})
        EXPECT_EQ(memberAgeText(today.addDays(-c.days), today), QString::fromLatin1(c.text)) << c.days;
}

TEST(Age, ChildAlertsReadTheAgeText)
{
    struct Case { const char* text; ChildAgeAlert alert; };
    // The text has to be compared as a number: as text, "102.5" would sort before "21.00" and miss
    // the alert.
    for (const Case& c : std::initializer_list<Case>{{" 20.59", ChildAgeAlert::None},
                                                     {" 20.60", ChildAgeAlert::Almost21},
                                                     {" 20.99", ChildAgeAlert::Almost21},
                                                     {" 21.00", ChildAgeAlert::Over21},
                                                     {"102.5", ChildAgeAlert::Over21},
                                                     {" 5.612", ChildAgeAlert::None},
                                                     {"", ChildAgeAlert::None}})
        EXPECT_EQ(childAgeAlert(QString::fromLatin1(c.text)), c.alert) << c.text;
}

TEST(Age, WrongDependantIds)
{
    // The digits after the birth date decide. 9999 is enough, but ones need five in a row: 11111
    // is wrong and 11110 is not. Only numbers of 13 digits are judged, so the same zeros in 12 or
    // 14 digits pass.
    for (const char* id : {"8001010000081", "8001019999081", "8001011111181"})
        EXPECT_TRUE(dependantIdWrong(QString::fromLatin1(id))) << id;
    for (const char* id : {"8001015009087", "800101000008", "", "80010100000812", "8001011111081"})
        EXPECT_FALSE(dependantIdWrong(QString::fromLatin1(id))) << id;
}
