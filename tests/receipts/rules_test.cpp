// The receipt rules without the database: amounts, months, month ends,
// the arrears rules and the amount box's limit.
#include "receipts/paiduntil.h"

using namespace receipts;

namespace {

TEST(Money, AmountsAsCentsAndBack)
{
    EXPECT_EQ(ToCents("120"), 12000);
    EXPECT_EQ(ToCents("120.5"), 12050);
    // Spaces around the figure are tolerated, and a single decimal counts as tens of cents: 120.5
    // above is 12050, not 12005.
    EXPECT_EQ(ToCents(" 85.25 "), 8525);
    // Unreadable text gives an empty optional, not zero, so a caller can tell a bad entry from an
    // amount of nothing.
    for (const char* bad : {"", "R120", "12,50", "-5", "1.234", "12a"})
        EXPECT_EQ(ToCents(bad), std::nullopt) << bad;
    // Whole rands lose their decimals, while any odd cents bring back both digits: 8550 becomes
    // 85.50, not 85.5.
    EXPECT_EQ(RandText(24000), "240");
    EXPECT_EQ(RandText(17100), "171");
    EXPECT_EQ(RandText(8550), "85.50");
}

TEST(WholePremiums, OnlyNonZeroMultiplesOfAPositivePremium)
{
    EXPECT_TRUE(IsWholePremiums(20000, 10000));
    EXPECT_TRUE(IsWholePremiums(17100, 8550));
    EXPECT_FALSE(IsWholePremiums(15000, 10000));
    // Zero divides evenly by any premium, so it has to be refused by a rule of its own.
    EXPECT_FALSE(IsWholePremiums(0, 10000));
    EXPECT_FALSE(IsWholePremiums(10000, 0)) << "a zero premium is refused, not divided by";
}

// Each row checks two steps in turn: the months that an amount buys, then the month end those
// months lead to.
TEST(PaidUntil, TrueMonthEndsForEveryCase)
{
    struct Case { QDate paidTo; qint64 amount; int months; QDate until; };
    // The premium is R100 in every row. A paid-to day before the 15th uses up one month on its own
    // month: R100 from 14 January buys 0 further months and ends on 31 January, while R100 from
    // the 15th buys 1 and ends on 28 February. The result is the last day of the target month, not
    // the same day number, so 30 November plus one month is 31 December.
    const Case cases[] = {
        {QDate(2018, 1, 31), 100, 1, QDate(2018, 2, 28)},  {QDate(2018, 1, 31), 200, 2, QDate(2018, 3, 31)},
        {QDate(2018, 1, 31), 400, 4, QDate(2018, 5, 31)},  {QDate(2018, 1, 14), 100, 0, QDate(2018, 1, 31)},
        {QDate(2018, 1, 15), 100, 1, QDate(2018, 2, 28)},  {QDate(2018, 1, 10), 200, 1, QDate(2018, 2, 28)},
        {QDate(2018, 11, 30), 300, 3, QDate(2019, 2, 28)}, {QDate(2019, 12, 31), 200, 2, QDate(2020, 2, 29)},
        {QDate(2018, 10, 31), 400, 4, QDate(2019, 2, 28)}, {QDate(2018, 11, 30), 100, 1, QDate(2018, 12, 31)},
        {QDate(2018, 1, 31), 2400, 24, QDate(2020, 1, 31)}, {QDate(2018, 1, 31), 3700, 37, QDate(2021, 2, 28)},
        {QDate(2020, 2, 29), 100, 1, QDate(2020, 3, 31)},
    };
    for (const Case& c : cases) {
        // The table holds rands and the function takes cents, so R400 goes in as 40000 against a
        // premium of 10000.
        const int months = MonthsPaidFor(c.amount * 100, 10000, c.paidTo);
        EXPECT_EQ(months, c.months) << c.paidTo.toString().toStdString() << " R" << c.amount;
        // This uses the computed months, not the expected ones, so a wrong count usually fails
        // both checks.
        EXPECT_EQ(PaidUntilAfter(c.paidTo, months), c.until) << c.paidTo.toString().toStdString() << " R" << c.amount;
    }
    EXPECT_EQ(data::DateYmd(QDate(2020, 2, 29)), "2020/2/29") << "the slip shows the true month end too";
    EXPECT_EQ(data::DateDmy(QDate(2018, 3, 31)), "31/3/2018");
}

TEST(PaidUntil, DayMonthYearWithoutLeadingZerosAtEveryWidth)
{
    // Years are neither padded nor shortened, a negative year keeps its sign, and an invalid date
    // gives zeros instead of empty text.
    const std::pair<QDate, const char*> cases[] = {
        {QDate(1899, 12, 30), "30/12/1899"}, {QDate(2000, 1, 1), "1/1/2000"},    {QDate(2024, 10, 9), "9/10/2024"},
        {QDate(1, 1, 1), "1/1/1"},           {QDate(99, 2, 3), "3/2/99"},        {QDate(999, 11, 20), "20/11/999"},
        {QDate(1000, 1, 10), "10/1/1000"},   {QDate(9999, 12, 31), "31/12/9999"}, {QDate(10000, 1, 1), "1/1/10000"},
        {QDate(-44, 3, 15), "15/3/-44"},     {QDate(), "0/0/0"},
    };
    for (const auto& [day, text] : cases)
        EXPECT_EQ(data::DateDmy(day), QString::fromLatin1(text)) << text;
}

TEST(Arrears, RulesOnTheDueDateAndADayEitherSide)
{
    const QDate paid(2018, 3, 20); // due 20/4, second due 20/5, third due 20/6
    // The expected amount is held as a number of premiums and multiplied by 8550 cents in the
    // check, so 2 stands for 17100.
    struct Case { QDate today; ArrearsRule rule; qint64 premiums; QString kind; bool sign; };
    // Each due date still belongs to the period before it: 20 May asks for two premiums and 21 May
    // for three. The kind stays "2" while the amount grows to three and four premiums, so the
    // amount cannot be derived from the kind. Only the last row combines an amount owed with
    // signing disabled.
    const Case cases[] = {
        {QDate(2018, 3, 20), ArrearsRule::None, 0, "", false},   // paid to today
        {QDate(2018, 3, 25), ArrearsRule::A, 2, "2", true},      // after the 15th, before the due date
        {QDate(2018, 4, 10), ArrearsRule::B, 1, "1", true},      // after the 7th
        {QDate(2018, 4, 5), ArrearsRule::None, 0, "", false},    // early in the month
        {QDate(2018, 4, 19), ArrearsRule::A, 2, "2", true},      // the day before the due date
        {QDate(2018, 4, 20), ArrearsRule::None, 0, "", false},   // the due date itself
        {QDate(2018, 4, 21), ArrearsRule::C, 2, "2", true},      // the day after
        {QDate(2018, 5, 20), ArrearsRule::C, 2, "2", true},      // the second due date
        {QDate(2018, 5, 21), ArrearsRule::C, 3, "2", true},
        {QDate(2018, 6, 20), ArrearsRule::C, 3, "2", true},      // the third due date
        {QDate(2018, 6, 21), ArrearsRule::C, 4, "2", false},     // after it: cannot be receipted here
    };
    for (const Case& c : cases) {
        const ArrearsDeclaration d = ArrearsRuleFor(c.today, paid, 8550);
        const std::string at = c.today.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(d.rule, c.rule) << at;
        EXPECT_EQ(d.amountCents, c.premiums * 8550) << at;
        EXPECT_EQ(d.kind, c.kind) << at;
        EXPECT_EQ(d.signEnabled, c.sign) << at;
    }
}

TEST(Arrears, AppliedOnlyAfterJanuary2016AndNotAtTheExemptBranches)
{
    // The two dates pin the boundary: 31 January 2016 is still outside the rules and 1 February is
    // the first day inside.
    EXPECT_TRUE(ArrearsRulesApply(QDate(2016, 2, 1), "Dravell"));
    EXPECT_FALSE(ArrearsRulesApply(QDate(2016, 1, 31), "Dravell"));
    for (const char* b : {"Head Office", "Quellmar", "Finance"})
        EXPECT_FALSE(ArrearsRulesApply(QDate(2020, 1, 1), b)) << b;
    // Workshop is subject to the arrears rules although the payment box below sets it no limit, so
    // the two exemption lists must stay separate.
    EXPECT_TRUE(ArrearsRulesApply(QDate(2020, 1, 1), "Workshop"));
}

TEST(PaymentBox, FivePremiumsAtABranchFallBackToOne)
{
    struct Case { const char* payment; const char* premium; const char* branch; const char* after; };
    // The limit starts at exactly five premiums: 500 against 100 falls back to 100, but 499 stays.
    // With a premium of 85.50 the limit is 427.50, so 430 falls back and 342, four premiums,
    // stays. Text that is no amount empties the box.
    const Case cases[] = {
        {"500", "100", "Dravell", "100"},       {"400", "100", "Dravell", "400"},
        {"499", "100", "Dravell", "499"},       {"500", "100", "Head Office", "500"},
        {"900", "100", "Finance", "900"},       {"900", "100", "Workshop", "900"},
        {"5", "1", "Dravell", "5"},             // one character: no limit
        {"12a", "100", "Dravell", ""},          {"1 0", "100", "Dravell", ""},
        {"430", "85.50", "Dravell", "85.50"},   {"342", "85.50", "Dravell", "342"},
        {"500", "0", "Dravell", "500"},         // a zero premium sets no limit
    };
    for (const Case& c : cases)
        EXPECT_EQ(LimitedPayment(c.payment, c.premium, c.branch), c.after) << c.payment << " " << c.branch;
}

} // namespace
