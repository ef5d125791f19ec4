/*
 * Checks the functions that turn stored stock figures into shown text and typed prices into stored
 * text, all on plain strings with no database. A typed price is normalised to digits without a
 * point, and the matching text function puts the point back, so several tests follow a price
 * through both directions. Coffin codes differ from other codes in that their sales price is held
 * in whole rands instead of cents. Most tests walk a table of cases and print the input with a
 * failure, so the failing line can be found.
 */
#include "stock/stocklist.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Short figures are padded to three digits, so "5" becomes "0.05". Seven digits, as in "1234567",
// is the longest figure shown; eight give an empty text.
TEST(StockPriceText, PointBeforeTheLastTwoDigitsUpToSevenDigits)
{
    const struct
    {
        const char* cents;
        const char* shown;
    } cases[] = {
        {"", ""},        {"5", "0.05"},       {"7", "0.07"},          {"70", "0.70"},
        {"700", "7.00"}, {"12345", "123.45"}, {"1234567", "12345.67"}, {"12345678", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stock::StockPriceText(QString::fromLatin1(c.cents)), QString::fromLatin1(c.shown)) << c.cents;
}

TEST(OnHandText, AWholeNumberWithEmptyAsNought)
{
    // Blanks around the figure, leading zeros and a plus sign disappear, so "007" shows as "7".
    // Text of blanks alone counts as 0.
    const struct
    {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"7", "7"}, {"0", "0"}, {"", "0"}, {"  ", "0"}, {"007", "7"}, {" 12 ", "12"}, {"-3", "-3"},
        {"+5", "5"}, {"123456789", "123456789"}, {"1234567890", "1234567890"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stock::OnHandText(QString::fromLatin1(c.stored)), QString::fromLatin1(c.shown)) << c.stored;
    EXPECT_THROW(stock::OnHandText(QStringLiteral("1.5")), std::runtime_error);
    EXPECT_THROW(stock::OnHandText(QStringLiteral("٣")), std::runtime_error); // a digit, but not one a figure is stored with
}

TEST(StockSurplus, OnlyWhatLiesAboveTheFloor)
{
    // The surplus is on hand less floor, given only when positive: 10 over 9 gives "1", while 10
    // over 10 gives nothing. "100" over "9" must compare as numbers, since as text "100" sorts
    // before "9". An empty floor gives no surplus, even with 10 on hand.
    const struct
    {
        const char* onhand;
        const char* minfloor;
        const char* surplus;
    } cases[] = {
        {"10", "9", "1"}, {"9", "10", ""}, {"10", "10", ""}, {"10", "", ""}, {"", "3", ""}, {"100", "9", "91"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stock::StockSurplus(QString::fromLatin1(c.onhand), QString::fromLatin1(c.minfloor)),
                  QString::fromLatin1(c.surplus))
            << c.onhand << " over " << c.minfloor;
}

TEST(StockSurplus, AQuantityThatIsNoNumberFails)
{
    EXPECT_THROW(stock::StockSurplus(QStringLiteral("ten"), QStringLiteral("9")), std::runtime_error);
    EXPECT_THROW(stock::StockSurplus(QStringLiteral("10"), QStringLiteral("1.5")), std::runtime_error);
}

TEST(NormalisePrice, StoresWholeCentsAndRefusesWhatWouldBeShownMangled)
{
    // Comma and point both mark the decimals, and a single decimal is filled up: "12,5" becomes
    // "1250". The point is simply dropped, so "0,07" keeps its zeros as "007". Thousands
    // separators are refused, and the rand part may have nine digits at most.
    const struct
    {
        const char* entered;
        const char* stored; // empty: refused
    } cases[] = {
        {"12,50", "1250"}, {"12,5", "1250"}, {"12.5", "1250"}, {"12", "1200"}, {"12.50", "1250"},
        {" 7 ", "700"},    {"0,07", "007"},  {"", "00"},       {"12.505", ""}, {"1,250.00", ""},
        {"1.250,00", ""},  {"12.", ""},      {",5", ""},       {"-5", ""},     {"R12", ""},
        {"12 50", ""},     {"999999999.99", "99999999999"}, {"1000000000", ""},
        {"12345678901234567890", ""},
    };
    for (const auto& c : cases) {
        const std::optional<QString> stored = stock::NormalisePrice(QString::fromLatin1(c.entered));
        // Looks at the first character of the expected text; an empty entry, stored as "00",
        // therefore still counts as accepted.
        if (*c.stored)
            EXPECT_EQ(stored, QString::fromLatin1(c.stored)) << c.entered;
        else
            EXPECT_FALSE(stored) << c.entered;
    }
    // What is stored shows as typed.
    for (const char* typed : {"12.50", "0.07", "99999.99"})
        EXPECT_EQ(stock::StockPriceText(*stock::NormalisePrice(QString::fromLatin1(typed))), typed);
}

TEST(NormaliseSellPrice, CoffinsInWholeRandsEveryOtherCodeInCents)
{
    // For a coffin "4500,00" loses its zero cents and is stored as "4500", but "4500,50" is
    // refused because whole rands cannot hold it. The same 4500 under SH001 is stored as "450000".
    // The code "C" alone is not a coffin's.
    const struct
    {
        const char* code;
        const char* entered;
        const char* stored; // empty: refused
        const char* shown;
    } cases[] = {
        {"CF001", "4500", "4500", "4500.00"},   {"CF001", "4500,00", "4500", "4500.00"},
        {"cf001", "4500.00", "4500", "4500.00"}, {"CFSP0012", "3200", "3200", "3200.00"},
        {"CF001", "4500,50", "", ""},            {"CF001", "4500.5", "", ""},
        {"CF001", "12.505", "", ""},             {"SH001", "4500", "450000", "4500.00"},
        {"SH001", "90,5", "9050", "90.50"},      {"C", "12", "1200", "12.00"},
        {"UR001", "1,250.00", "", ""},           {"CF001", "999999999", "999999999", "999999999.00"},
        {"CF001", "1000000000", "", ""},           {"CF001", "12345678901234567890", "", ""},
    };
    for (const auto& c : cases) {
        const std::optional<QString> stored =
            stock::NormaliseSellPrice(QString::fromLatin1(c.code), QString::fromLatin1(c.entered));
        if (!*c.stored) {
            EXPECT_FALSE(stored) << c.code << " " << c.entered;
            continue;
        }
        EXPECT_EQ(stored, QString::fromLatin1(c.stored)) << c.code << " " << c.entered;
        // The check above does not stop the test, so this guards the dereference when a price was
        // wrongly refused.
        if (stored) {
            EXPECT_EQ(stock::SellPriceText(QString::fromLatin1(c.code), *stored), QString::fromLatin1(c.shown));
        }
    }
    // An empty price stays empty instead of showing as 0.00.
    EXPECT_EQ(stock::SellPriceText("CF001", ""), "");
    // The two letters count in either case, but only at the start of the code.
    EXPECT_TRUE(stock::IsCoffinCode("cF9"));
    EXPECT_FALSE(stock::IsCoffinCode("SCF"));
}

} // namespace
