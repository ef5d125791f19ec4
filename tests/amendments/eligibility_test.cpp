// The age and plan rules of an advice-flow application and the dates the
// flow sets: the first deduction of an authority and the declared join date.
#include "amendments/eligibility.h"

#include <gtest/gtest.h>

namespace {

using amendments::EligibilityCase;

// A day as a fraction of the 365.25-day year. Added to a limit it gives the first age past it: 64
// + OneDay is about 64.0027, so a rule that compared whole years would miss it.
constexpr double OneDay = 1 / 365.25;

// Pads the dependants' ages with zeros to nine rows, so an age's place in the list is its row: {0,
// 0, 0, 0, 65} puts 65 in row 5. Zero stands for an empty row and must not raise an override.
// inForce is not set here.
EligibilityCase applicant(double mainAge, const char* plan, std::vector<double> dependants = {},
                          const char* firstDependant = "")
{
    EligibilityCase c;
    c.mainAge = mainAge;
    c.plan = QString::fromLatin1(plan);
    c.dependantAges = std::move(dependants);
    c.dependantAges.resize(9, 0);
    c.firstDependantName = QString::fromLatin1(firstDependant);
    return c;
}

TEST(Eligibility, TheAgesThePlansTake)
{
    const struct
    {
        const char* what;
        EligibilityCase c;
        bool needs;
    } cases[] = {
        {"64 years on Economy", applicant(64, "Economy"), false},
        {"64 years and a day on Economy", applicant(64 + OneDay, "Economy"), true},
        {"64 years and a day on Luxury", applicant(64 + OneDay, "Luxury"), true},
        {"70 on Pensioner", applicant(70, "Pensioner"), false},
        {"74 and a day on Pensioner", applicant(74 + OneDay, "Pensioner"), true},
        {"84 on OldAge", applicant(84, "OldAge"), false},
        {"84 and a day on OldAge", applicant(84 + OneDay, "OldAge"), true},
        {"29.5 on Express", applicant(29.5, "Express"), true},
        {"28 alone on Express", applicant(28, "Express"), false},
        {"28 on Express with a first dependant", applicant(28, "Express", {}, "Lerato"), true},
        {"dependant of 70 on Pensioner", applicant(40, "Pensioner", {70}), false},
        {"dependant of 70 on OldAge", applicant(40, "OldAge", {70}), false},
        {"dependant of 70 on Luxury", applicant(40, "Luxury", {70}), true},
        {"dependant of 85 on OldAge", applicant(40, "OldAge", {85}), true},
        {"row 5 of 65 on Economy", applicant(40, "Economy", {0, 0, 0, 0, 65}), true},
        {"row 9 of 65 on Luxury", applicant(40, "Luxury", {0, 0, 0, 0, 0, 0, 0, 0, 65}), true},
        {"row 5 of 64 on Economy", applicant(40, "Economy", {0, 0, 0, 0, 64}), false},
    };
    // The streamed text names the failing case, and EXPECT lets the remaining cases run.
    for (const auto& t : cases)
        EXPECT_EQ(amendments::NeedsOverride(t.c), t.needs) << t.what;

    // The same age and plan need no override in the table above, so inForce alone must turn the
    // answer.
    EligibilityCase insured = applicant(40, "Economy");
    insured.inForce = true;
    EXPECT_TRUE(amendments::NeedsOverride(insured)) << "a member in force";
}

TEST(Eligibility, SixtyFourCalendarYearsAreSixtyFourYearsOfTheRule)
{
    // Sixteen leap days in the span: exactly 64 years of 365.25 days.
    EXPECT_DOUBLE_EQ(amendments::AgeInYears(QDate(1960, 3, 1), QDate(2024, 3, 1)), 64.0);
    EXPECT_FALSE(amendments::NeedsOverride(
        applicant(amendments::AgeInYears(QDate(1960, 3, 1), QDate(2024, 3, 1)), "Economy")));
    // Born one day earlier, the applicant has lived 23377 days instead of 23376. That is about
    // 64.0027 years, just past the limit.
    EXPECT_TRUE(amendments::NeedsOverride(
        applicant(amendments::AgeInYears(QDate(1960, 2, 29), QDate(2024, 3, 1)), "Economy")));
}

// The last day that still gives the current month differs by method: the 9th for a stop order, the
// 8th for a debit order. A day later the deduction moves to the first of the next month.
TEST(Eligibility, TheFirstDeductionOfAnAuthority)
{
    const struct
    {
        const char* method;
        int day;
        QDate first;
    } cases[] = {
        {"Stop Order", 9, QDate(2026, 6, 1)},  {"Stop Order", 10, QDate(2026, 7, 1)},
        {"Debit Order", 8, QDate(2026, 6, 1)}, {"Debit Order", 9, QDate(2026, 7, 1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(amendments::FirstDeductionDate(QString::fromLatin1(c.method), QDate(2026, 6, c.day)), c.first)
            << c.method << " on the " << c.day;
    // From December the next month is January of the following year, so the year must move too.
    EXPECT_EQ(amendments::FirstDeductionDate(QStringLiteral("Stop Order"), QDate(2026, 12, 20)), QDate(2027, 1, 1));
}

// Both sides of the limit are tested: the 15th still gives the first of its own month, the 16th
// the first of the next.
TEST(Eligibility, TheDeclaredJoinDateMovesOnFromTheSixteenth)
{
    EXPECT_EQ(amendments::DeclaredJoinDate(QDate(2026, 6, 15)), QDate(2026, 6, 1));
    EXPECT_EQ(amendments::DeclaredJoinDate(QDate(2026, 6, 16)), QDate(2026, 7, 1));
}

} // namespace
