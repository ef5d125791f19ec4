// The premium rules that need no database: pensioner prices, the grocery
// add-on and the totals of a policy.
#include "members/premium.h"

#include <gtest/gtest.h>

namespace {

using namespace members::premium;

struct MainCase
{
    int tablePremium;
    int plan;
    const char* method;
    const char* grocery;
    int expected;
};

TEST(PremiumRules, MainMemberPremiumTable)
{
    const MainCase cases[] = {
        {120, 21, "Pensioners", "2000", 90},   // fixed 70 + 20, whatever the table holds
        {120, 21, "Cash", "2000", 140},        // any other method keeps the table premium
        {120, 21, "pensioners", "", 120},      // the method must match exactly
        {120, 19, "Pensioners", "500", 125},   // a plan outside the six keeps the table premium
        {0, 17, "Pensioners", "", 50},         // no table row: still the fixed price
        {80, 18, "Pensioners", "1000", 60},
        {80, 22, "Pensioners", "1500", 85},
        {80, 26, "Pensioners", "", 40},
        {80, 31, "Pensioners", "", 40},
        {80, 26, "Debit Order", "750", 80},    // an unknown grocery text adds nothing
        {80, 26, "Debit Order", "500 ", 80},
    };
    for (const MainCase& c : cases)
        EXPECT_EQ(mainMemberPremium(c.tablePremium, c.plan, QString::fromLatin1(c.method),
                                    QString::fromLatin1(c.grocery)),
                  c.expected)
            << c.plan << " " << c.method << " " << c.grocery;
}

TEST(PremiumRules, GroceryAddOns)
{
    EXPECT_EQ(groceryAddOn("500"), 5);
    EXPECT_EQ(groceryAddOn("1000"), 10);
    EXPECT_EQ(groceryAddOn("1500"), 15);
    EXPECT_EQ(groceryAddOn("2000"), 20);
    EXPECT_EQ(groceryAddOn(""), 0);
    EXPECT_EQ(groceryAddOn("R500"), 0);
}

TEST(PremiumRules, TotalsLeaveOutCancelledDependantsOnly)
{
    const PersonAmounts main{90, "30", {}};
    const std::vector<PersonAmounts> deps{
        {20, "5", "ACTIVE"},
        {15, "4", "CANCELLED"},
        {15, "4", "Cancelled"},   // status words compare without regard to case
        {10, "3", "DECEASED"},    // still priced and counted
        {0, "0", "ACTIVE"},       // a relationship without a table row counts as 0
    };
    const Totals t = policyTotals(main, deps);
    EXPECT_EQ(t.premium, 120);
    EXPECT_EQ(t.insurerShare, 38);
}

TEST(PremiumRules, InsurerShareThatIsNotAWholeNumberStopsTheTotals)
{
    EXPECT_THROW(policyTotals({90, "12.5", {}}, {}), std::runtime_error);
    EXPECT_THROW(policyTotals({90, "3", {}}, {{10, "x", "ACTIVE"}}), std::runtime_error);
    // A cancelled dependant's stored share is never read.
    EXPECT_EQ(policyTotals({90, "3", {}}, {{10, "x", "CANCELLED"}}).insurerShare, 3);
}

} // namespace
