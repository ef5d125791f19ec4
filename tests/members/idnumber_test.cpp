// The identity number rules: check digit, dates of birth and the age shown.
#include "members/idnumber.h"

#include <gtest/gtest.h>

namespace {

using namespace members::idnumber;

struct IdCase
{
    const char* id;
    bool valid;
    const char* why;
};

TEST(IdNumberCheckDigit, TableOfNumbers)
{
    const IdCase cases[] = {
        {"8001015009087", true, "valid, born 1980"},
        {"8001015009086", false, "check digit one too low"},
        {"8001015009088", false, "check digit one too high"},
        {"0002290123088", true, "valid, born 29 Feb 2000"},
        {"1012315123087", true, "valid, born after 2000"},
        {"9901019999986", true, "check digit 6"},
        {"8504310123081", true, "impossible date passes the digit check alone"},
        {"8001015009807", false, "two digits swapped"},
        {"800101500908", false, "12 digits"},
        {"80010150090870", false, "14 digits"},
        {"80010150090A7", false, "a letter"},
        {"8001015009O87", false, "letter O for zero"},
        {"", false, "empty"},
        {"800101 009087", false, "a blank"},
    };
    for (const IdCase& c : cases)
        EXPECT_EQ(checkDigitValid(QString::fromLatin1(c.id)), c.valid) << c.id << " (" << c.why << ")";
}

TEST(IdNumberCheckDigit, CheckDigitZeroWhenTheSumEndsInZero)
{
    // Exactly one digit 0..9 passes for any twelve digits, and for these it is 0.
    int passing = 0;
    for (char d = '0'; d <= '9'; ++d)
        if (checkDigitValid(QStringLiteral("011201512308") + QLatin1Char(d)))
            ++passing;
    EXPECT_EQ(passing, 1);
    EXPECT_TRUE(checkDigitValid(QStringLiteral("0112015123089")));
}

struct DateCase
{
    const char* id;
    QDate expected; // invalid: no date
};

TEST(IdNumberBirthDate, MemberNumbersAreAlwaysInThe1900s)
{
    const DateCase cases[] = {
        {"8001015009087", QDate(1980, 1, 1)},
        {"1012315123087", QDate(1910, 12, 31)},  // a child of 2010 reads as 1910 on the member panels
        {"0002290123088", QDate()},              // 29/02/1900 does not exist
        {"8504310123081", QDate()},              // 31 April
        {"8513010123085", QDate()},              // month 13
        {"80010150", QDate(1980, 1, 1)},         // 8 digits: the first six still give the date
        {"80010", QDate()},                      // fewer than six digits
        {"80A101", QDate()},
    };
    for (const DateCase& c : cases) {
        const auto d = memberBirthDate(QString::fromLatin1(c.id));
        if (c.expected.isValid()) {
            ASSERT_TRUE(d.has_value()) << c.id;
            EXPECT_EQ(*d, c.expected) << c.id;
        } else {
            EXPECT_FALSE(d.has_value()) << c.id;
        }
    }
}

TEST(IdNumberBirthDate, ImpossibleMemberDateEndsWithTheConversionMessage)
{
    try {
        memberBirthDateOrThrow(QStringLiteral("8504310123081"));
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "'31/04/1985' is not a valid date");
    }
    EXPECT_EQ(memberBirthDateOrThrow(QStringLiteral("8504150123084")), QDate(1985, 4, 15));
}

TEST(IdNumberBirthDate, DependantCenturyFollowsTheHundredYearRule)
{
    const QDate in2018(2018, 6, 1);
    const DateCase cases[] = {
        {"1012315123087", QDate(2010, 12, 31)}, // 2018 - 1910 >= 100
        {"2006150123086", QDate(1920, 6, 15)},  // 2018 - 1920 = 98
        {"0002290123088", QDate(2000, 2, 29)},  // only 2000 has that day
        {"1801010000000", QDate(2018, 1, 1)},   // born this year
        {"190101", QDate(1919, 1, 1)},          // 99 years: still the 1900s
        {"180101", QDate(2018, 1, 1)},          // 100 years: the 2000s
        {"8504310123081", QDate()},             // 31 April in neither century
        {"85130", QDate()},                     // five digits: nothing happens
        {"", QDate()},
    };
    for (const DateCase& c : cases) {
        const auto d = dependantBirthDate(QString::fromLatin1(c.id), in2018);
        if (c.expected.isValid()) {
            ASSERT_TRUE(d.has_value()) << c.id;
            EXPECT_EQ(*d, c.expected) << c.id;
        } else {
            EXPECT_FALSE(d.has_value()) << c.id;
        }
    }
}

struct AgeCase
{
    QDate birth;
    QDate today;
    const char* text;
};

TEST(IdNumberAge, AroundBirthdaysTheAgeIsCutNotRounded)
{
    const AgeCase cases[] = {
        // Years of 365.25 days: on a 45th birthday with 11 leap days between,
        // the age is 44.9993 years and still shows 44.99.
        {QDate(1981, 6, 15), QDate(2026, 6, 14), " 44.99"},
        {QDate(1981, 6, 15), QDate(2026, 6, 15), " 44.99"},
        {QDate(1981, 6, 15), QDate(2026, 6, 16), " 45.00"},
        // With 12 leap days the birthday itself shows the new year.
        {QDate(1980, 1, 1), QDate(2025, 12, 31), " 45.99"},
        {QDate(1980, 1, 1), QDate(2026, 1, 1), " 46.00"},
        {QDate(1980, 1, 1), QDate(2026, 1, 2), " 46.00"},
        // 45 years and 200 days.
        {QDate(1979, 1, 1), QDate(1979, 1, 1).addDays(45 * 36525 / 100 + 200), " 45.54"},
        // Above 100 years: three digits and one decimal.
        {QDate(1920, 3, 1), QDate(2024, 3, 15), "104.0"},
    };
    for (const AgeCase& c : cases)
        EXPECT_EQ(ageText(c.birth, c.today), QString::fromLatin1(c.text))
            << c.birth.toString(Qt::ISODate).toStdString() << " on " << c.today.toString(Qt::ISODate).toStdString();
}

} // namespace
