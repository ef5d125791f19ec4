#include "stock/stocklist.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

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

TEST(StockSurplus, OnlyWhatLiesAboveTheFloor)
{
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

} // namespace
